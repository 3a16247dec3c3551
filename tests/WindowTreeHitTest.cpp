// The window tree every host hit-tests its own windows with: which window
// lies under a point for stacking, nesting, hidden and empty windows and
// positions anywhere in 32 bits, and how the tree changes when windows are
// restacked, moved to another parent or destroyed.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/WindowTree.h"

namespace velmora::testing {
namespace {

using host::TreeWindow;

constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// One window of a tree: its parent is named (nullptr: the root), and the
// windows of one parent stack in the order they are listed, bottom to top.
struct WindowSpec {
    const char* name;
    const char* parent;
    int32_t x, y, width, height;
    bool visible = true;
};

class Tree {
public:
    Tree(int32_t width, int32_t height, std::initializer_list<WindowSpec> windows, bool rootVisible = true) {
        root_.width = width;
        root_.height = height;
        root_.visible = rootVisible;
        names_.push_back("root");
        for (const WindowSpec& spec : windows) {
            auto w = std::make_unique<TreeWindow>();
            w->hwnd = host::HWND(names_.size());
            w->x = spec.x;
            w->y = spec.y;
            w->width = spec.width;
            w->height = spec.height;
            w->visible = spec.visible;
            host::StackOnTop(*w, spec.parent ? Get(spec.parent) : root_);
            names_.push_back(spec.name);
            windows_.push_back(std::move(w));
        }
    }

    TreeWindow& Root() { return root_; }
    TreeWindow& Get(const std::string& name) {
        for (size_t i = 1; i < names_.size(); ++i)
            if (names_[i] == name) return *windows_[i - 1];
        ADD_FAILURE() << "no window " << name;
        return root_;
    }
    void Destroy(const std::string& name) {
        for (size_t i = 1; i < names_.size(); ++i)
            if (names_[i] == name) windows_[i - 1].reset();
    }
    // The name of the window hit at the point of the root, "" for none.
    std::string At(int32_t x, int32_t y) {
        const TreeWindow* hit = host::DeepestAt(root_, x, y);
        return hit ? names_[size_t(hit->hwnd)] : "";
    }

private:
    TreeWindow root_;  // hwnd 0
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<TreeWindow>> windows_;
};

// A 100 x 100 root. Two overlapping siblings, the later on top; each has a
// child, and `ear` reaches past the right edge of its parent.
Tree Overlapping() {
    return Tree(100, 100, {{"low", nullptr, 0, 0, 60, 60},
                           {"high", nullptr, 40, 40, 60, 60},
                           {"inLow", "low", 10, 10, 20, 20},
                           {"ear", "low", 55, 0, 20, 10},
                           {"inHigh", "high", 10, 10, 10, 10}});
}

TEST(WindowTreeHit, TheDeepestTopmostVisibleWindowAtAPointIsHit) {
    struct Case {
        const char* what;
        int32_t x, y;
        const char* expected;
    };
    const Case cases[] = {
        {"a window's own pixels", 5, 5, "low"},
        {"the last pixel before a sibling", 39, 39, "low"},
        {"the later sibling lies over the earlier", 40, 40, "high"},
        {"a child inside its parent", 20, 20, "inLow"},
        {"a child's position is in its parent", 55, 55, "inHigh"},
        {"a child past its parent's edge is hit inside the parent", 57, 5, "ear"},
        {"and not outside it", 65, 5, "root"},
        {"a child's right edge is not its own", 30, 20, "low"},
        {"the root where no window lies", 95, 5, "root"},
        {"the root's last pixel", 99, 99, "high"},
        {"past the root's right edge", 100, 50, ""},
        {"past its bottom edge", 50, 100, ""},
        {"left of the root", -1, 0, ""},
        {"above it", 0, -1, ""},
        {"far off both ways", Min32, Max32, ""},
    };
    Tree tree = Overlapping();
    for (const Case& c : cases) EXPECT_EQ(tree.At(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;
}

TEST(WindowTreeHit, HiddenAndEmptyWindowsCoverNothing) {
    struct Case {
        const char* what;
        Tree tree;
        int32_t x, y;
        const char* expected;
    };
    Case cases[] = {
        {"a hidden window lets the one below show",
         Tree(100, 100, {{"below", nullptr, 0, 0, 50, 50}, {"hidden", nullptr, 0, 0, 50, 50, false}}), 10, 10,
         "below"},
        {"a hidden window hides its children",
         Tree(100, 100, {{"hidden", nullptr, 0, 0, 50, 50, false}, {"child", "hidden", 0, 0, 50, 50}}), 10, 10,
         "root"},
        {"a visible child of a visible window shows",
         Tree(100, 100, {{"shown", nullptr, 0, 0, 50, 50}, {"child", "shown", 0, 0, 50, 50}}), 10, 10, "child"},
        {"a hidden root is under no point", Tree(100, 100, {{"window", nullptr, 0, 0, 50, 50}}, false), 10, 10, ""},
        {"a window of no width", Tree(100, 100, {{"flat", nullptr, 10, 10, 0, 50}}), 10, 20, "root"},
        {"a window of no height", Tree(100, 100, {{"flat", nullptr, 10, 10, 50, 0}}), 20, 10, "root"},
        {"a window of negative width", Tree(100, 100, {{"flat", nullptr, 10, 10, -5, 50}}), 8, 20, "root"},
    };
    for (Case& c : cases) EXPECT_EQ(c.tree.At(c.x, c.y), c.expected) << c.what;
}

// Positions and sizes are whatever a surface was given: a window may start
// far off its parent or reach past 2^31, and sums must not wrap into a hit.
TEST(WindowTreeHit, PositionsAnywhereIn32BitsAreTakenAsTheyAre) {
    struct Case {
        const char* what;
        int32_t x, y;
        const char* expected;
    };
    Tree tree(Max32, Max32,
              {{"farLeft", nullptr, Min32, 0, Max32, 10},
               {"farRight", nullptr, Max32 - 10, 0, 100, 10},
               {"straddling", nullptr, -5, 20, 10, 10}});
    const Case cases[] = {
        {"a window ending left of the root", 0, 5, "root"},
        {"a window beyond the root, inside it", Max32 - 5, 5, "farRight"},
        {"its start", Max32 - 10, 5, "farRight"},
        {"just before it", Max32 - 11, 5, "root"},
        {"a window starting left of the root, inside it", 4, 25, "straddling"},
        {"past its right edge", 5, 25, "root"},
        {"the root's width is exclusive", Max32, 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tree.At(c.x, c.y), c.expected) << c.what;
}

TEST(WindowTreeHit, StackingOnTopRaisesOrMovesAWindow) {
    Tree tree = Overlapping();
    host::StackOnTop(tree.Get("low"), tree.Root());
    EXPECT_EQ(tree.At(45, 45), "low") << "raised over its sibling";
    EXPECT_EQ(tree.At(70, 70), "high") << "the sibling still shows where it is not covered";
    ASSERT_EQ(tree.Root().children.size(), 2u) << "raising does not add the window twice";

    host::StackOnTop(tree.Get("inLow"), tree.Get("high"));
    EXPECT_EQ(tree.Get("inLow").parent, &tree.Get("high"));
    EXPECT_EQ(tree.Get("low").children.size(), 1u) << "only the ear is left in its old parent";
    EXPECT_EQ(tree.At(65, 65), "inLow") << "placed in its new parent, topmost there";
    EXPECT_EQ(tree.At(20, 20), "low") << "and gone from the old one";

    host::Detach(tree.Get("high"));
    EXPECT_EQ(tree.Get("high").parent, nullptr);
    EXPECT_EQ(tree.At(65, 65), "root") << "a detached window takes its children with it";
    EXPECT_EQ(tree.At(55, 55), "low");
}

// Hosts destroy windows child first or parent first; either way the tree
// keeps no pointer to a window that is gone.
TEST(WindowTreeHit, AWindowLeavesTheTreeWhenDestroyed) {
    Tree tree = Overlapping();
    tree.Destroy("high");
    EXPECT_EQ(tree.Root().children.size(), 1u);
    EXPECT_EQ(tree.Get("inHigh").parent, nullptr) << "its child is left without a parent";
    EXPECT_EQ(tree.At(55, 55), "low");
    tree.Destroy("inHigh");

    tree.Destroy("inLow");
    EXPECT_EQ(tree.Get("low").children.size(), 1u);
    EXPECT_EQ(tree.At(20, 20), "low");
}

}  // namespace
}  // namespace velmora::testing
