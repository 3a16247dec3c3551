#pragma once
// A tree of windows as a host places them: each window at a position in its
// parent with a size and a visibility, its children in stacking order. The
// one hit test of every host that answers "which window is under this
// point" from its own windows rather than asking a window system.
#include <cstdint>
#include <vector>

#include <velmora1/host/Types.h>

namespace velmora::host {

struct TreeWindow {
    TreeWindow() = default;
    // Leaves the tree: out of its parent's children, and its own children
    // without a parent, so that windows may go in any order.
    ~TreeWindow();
    TreeWindow(const TreeWindow&) = delete;
    TreeWindow& operator=(const TreeWindow&) = delete;

    HWND hwnd = 0;
    TreeWindow* parent = nullptr;
    int32_t x = 0, y = 0;           // pixels, in the parent
    int32_t width = 0, height = 0;  // pixels; a window of no width or height covers nothing
    bool visible = true;            // a hidden window hides its children with it
    std::vector<TreeWindow*> children;  // bottom to top
};

// Makes `window` the topmost child of `parent`, taking it out of the parent
// it had (its own parent too: it goes to the top there).
void StackOnTop(TreeWindow& window, TreeWindow& parent);
// Takes `window`, with its children, out of its parent.
void Detach(TreeWindow& window);

// The deepest visible window at (x, y) of `root`'s own pixels: the topmost
// child containing the point, then its topmost child there, and so on. A
// child is hit only inside its parent, and a point outside a visible root
// (or any point of a hidden one) is under no window: nullptr. Any 32-bit
// position and size is taken as it is, without overflow.
const TreeWindow* DeepestAt(const TreeWindow& root, int32_t x, int32_t y);
inline TreeWindow* DeepestAt(TreeWindow& root, int32_t x, int32_t y) {
    return const_cast<TreeWindow*>(DeepestAt(static_cast<const TreeWindow&>(root), x, y));
}

}  // namespace velmora::host
