#include "hostkit/WindowTree.h"

#include <algorithm>

namespace velmora::host {

TreeWindow::~TreeWindow() {
    Detach(*this);
    for (TreeWindow* child : children) child->parent = nullptr;
}

void Detach(TreeWindow& window) {
    if (!window.parent) return;
    auto& siblings = window.parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &window), siblings.end());
    window.parent = nullptr;
}

void StackOnTop(TreeWindow& window, TreeWindow& parent) {
    Detach(window);
    window.parent = &parent;
    parent.children.push_back(&window);
}

namespace {

// How far `at` lies into [start, start + length), if it does, in one
// unsigned comparison that cannot overflow. With start 0 that is plainly
// 0 <= at < length. For `at` in [0, INT32_MAX] (a point inside the parent)
// and any start, the true difference lies in [1 - 2^31, 2^32 - 1]: modulo
// 2^32 its negative part lands at 2^31 and above, beyond any length, and the
// rest is itself.
bool Inside(int32_t at, int32_t start, int32_t length, int32_t& offset) {
    const uint32_t d = uint32_t(at) - uint32_t(start);
    if (length <= 0 || d >= uint32_t(length)) return false;
    offset = int32_t(d);
    return true;
}

// Below the root every point lies inside its window, so in [0, INT32_MAX].
const TreeWindow* DeepestIn(const TreeWindow& window, int32_t x, int32_t y) {
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        const TreeWindow& child = **it;
        int32_t childX, childY;
        if (child.visible && Inside(x, child.x, child.width, childX) && Inside(y, child.y, child.height, childY))
            return DeepestIn(child, childX, childY);
    }
    return &window;
}

}  // namespace

// The point is checked against the root once, and every step below stays
// in 32 bits.
const TreeWindow* DeepestAt(const TreeWindow& root, int32_t x, int32_t y) {
    int32_t inX, inY;
    if (!root.visible || !Inside(x, 0, root.width, inX) || !Inside(y, 0, root.height, inY)) return nullptr;
    return DeepestIn(root, inX, inY);
}

}  // namespace velmora::host
