// Dragging the thumb. The bar's thumb travels 200 px over the default range
// 0..100; it starts at Value 50, 100 px down the track, and is grabbed 8 px
// into its own length.
#include <gtest/gtest.h>

#include "support/TestBar.h"

namespace velmora::testing {
namespace {

constexpr int LongSidePx = 251;
constexpr int ThicknessPx = 17;
constexpr int GrabPx = 8;

struct DragBar : TestBar {
    explicit DragBar(OrientType orientation = Verticle)
        : TestBar(orientation == Verticle ? ThicknessPx : LongSidePx, orientation == Verticle ? LongSidePx : ThicknessPx),
          vertical(orientation == Verticle) {
        if (!vertical) Control().Orientation(Horizontal);
        Control().Value(50);
    }
    // Presses the left button 8 px into the thumb and remembers that point.
    void Grab(int16_t button = host::MouseButton::Left) {
        MoveOver(SurfaceIndex::Picture2, GrabPx, GrabPx);
        grab = ClientPointOf(SurfaceIndex::Picture2, GrabPx, GrabPx);
        Press(button);
    }
    // The pointer `alongPx` from the grab point along the bar, `acrossPx` across it.
    void PointerAt(int alongPx, int acrossPx = 0) {
        if (vertical) MoveTo(grab.x + acrossPx, grab.y + alongPx);
        else MoveTo(grab.x + alongPx, grab.y + acrossPx);
    }
    Single ThumbStart() {
        auto& thumb = Surface(SurfaceIndex::Picture2);
        return vertical ? thumb.Top() : thumb.Left();
    }
    bool vertical;
    host::POINT grab{};
};

TEST(ThumbDrag, EachMoveShiftsTheThumbByThePointersDisplacementAndRaisesScrollOnly) {
    DragBar bar;
    bar.Grab();
    EXPECT_EQ(bar.Rec().ThumbGrabbed, True);
    const struct {
        int pointerPx;
        double thumbPos;
    } moves[] = {{30, 130}, {40, 140}, {-10, 90}, {-9, 91}};
    int scrolls = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.pointerPx);
        bar.PointerAt(m.pointerPx);
        EXPECT_EQ(bar.Rec().ThumbPos, m.thumbPos);
        // The repaint moves the thumb along, so the grab point is under the pointer again.
        EXPECT_EQ(bar.ThumbStart(), m.thumbPos);
        EXPECT_EQ(bar.Scrolls(), ++scrolls);
    }
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbGrabbed, False);
    EXPECT_EQ(bar.Scrolls(), scrolls);
    EXPECT_EQ(bar.Changes(), 0);
    EXPECT_EQ(bar->Value(), 46);  // 91 px is 45.5 units, halves rounding up

    bar.PointerAt(60);
    EXPECT_EQ(bar.Rec().ThumbPos, 91);
    EXPECT_EQ(bar.Scrolls(), scrolls);
}

TEST(ThumbDrag, HorizontalBarDragsAlongXAndIgnoresY) {
    DragBar bar(Horizontal);
    ASSERT_EQ(bar.ThumbStart(), 100);
    bar.Grab();
    bar.PointerAt(25, 5);
    EXPECT_EQ(bar.Rec().ThumbPos, 125);
    bar.PointerAt(25, -3);
    EXPECT_EQ(bar.Rec().ThumbPos, 125);
    EXPECT_EQ(bar.Scrolls(), 1);
}

TEST(ThumbDrag, MoveThatKeepsTheGrabPointChangesAndRaisesNothing) {
    for (OrientType orientation : {Verticle, Horizontal}) {
        SCOPED_TRACE(orientation);
        DragBar bar(orientation);
        bar.Grab();
        bar.PointerAt(0, 3);  // across the bar only
        bar.PointerAt(0, -2);
        EXPECT_EQ(bar.Scrolls(), 0);
        EXPECT_EQ(bar.Rec().ThumbPos, 100);
    }
}

TEST(ThumbDrag, ClampsAtTheStartAndEveryFurtherMoveBackRaisesScrollAgain) {
    DragBar bar;
    bar.Grab();
    bar.PointerAt(-150);  // beyond the top of the control
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar.Scrolls(), 1);
    // The thumb no longer follows, so each move there is still a move back.
    bar.PointerAt(-160);
    bar.PointerAt(-160);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar.Scrolls(), 3);
    EXPECT_EQ(bar->Value(), 0);
}

TEST(ThumbDrag, ClampsAtTheTravel) {
    const struct {
        int pointerPx;
        double thumbPos;
    } cases[] = {{99, 199}, {100, TravelPx}, {101, TravelPx}, {400, TravelPx}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointerPx);
        DragBar bar;
        bar.Grab();
        bar.PointerAt(c.pointerPx);
        EXPECT_EQ(bar.Rec().ThumbPos, c.thumbPos);
        EXPECT_EQ(bar.Scrolls(), 1);
    }
}

TEST(ThumbDrag, DoesNotDependOnTheScale) {
    const struct {
        double min, max;
    } scales[] = {{0, 100}, {0, 0}, {100, 0}, {-1e300, 1e300}};
    for (const auto& s : scales) {
        SCOPED_TRACE(s.max);
        DragBar bar;
        bar->Min(s.min);
        bar->Max(s.max);
        ASSERT_EQ(bar.Rec().ThumbPos, 100);
        bar.Grab();
        bar.PointerAt(30);
        EXPECT_EQ(bar.Rec().ThumbPos, 130);
        EXPECT_EQ(bar.Scrolls(), 1);
    }
}

// ---- which presses grab, and what ends a drag ---------------------------------

TEST(ThumbGrab, MoveWithLeftAndRightHeldDoesNotDragAndTheRightReleaseFreesTheThumb) {
    DragBar bar;
    bar.Grab();
    bar.Press(host::MouseButton::Right);
    bar.PointerAt(30);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar.Scrolls(), 0);

    bar.Release(host::MouseButton::Right);
    EXPECT_EQ(bar.Rec().ThumbGrabbed, False);
    // The left button is still held, but the drag is over.
    bar.PointerAt(50);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    bar.Release();
    EXPECT_EQ(bar.Scrolls(), 0);

    // The next left press grabs again.
    bar.Wait(600);
    bar.Grab();
    bar.PointerAt(10);
    EXPECT_EQ(bar.Rec().ThumbPos, 110);
    EXPECT_EQ(bar.Scrolls(), 1);
}

TEST(ThumbGrab, RightClickDuringALeftDragEndsIt) {
    DragBar bar;
    bar.Grab();
    bar.PointerAt(20);
    ASSERT_EQ(bar.Rec().ThumbPos, 120);
    bar.Click(host::MouseButton::Right);
    bar.PointerAt(40);
    EXPECT_EQ(bar.Rec().ThumbPos, 120);
    EXPECT_EQ(bar.Scrolls(), 1);
    EXPECT_EQ(bar.Changes(), 0);
}

TEST(ThumbGrab, OnlyTheLeftButtonGrabs) {
    for (int16_t button : {host::MouseButton::Right, host::MouseButton::Middle}) {
        SCOPED_TRACE(button);
        DragBar bar;
        bar.Grab(button);
        EXPECT_EQ(bar.Rec().ThumbGrabbed, False);
        // The held set is not the left button alone, and nothing is grabbed.
        bar.PointerAt(30);
        EXPECT_EQ(bar.Rec().ThumbPos, 100);
        EXPECT_EQ(bar.Scrolls(), 0);
    }
}

TEST(ThumbGrab, SecondPressOfADoubleClickDoesNotGrab) {
    DragBar bar;
    bar.Grab();
    bar.Release();
    bar.Wait(50);
    bar.Press();  // reported as a double-click, which the thumb ignores
    EXPECT_EQ(bar.Rec().ThumbGrabbed, False);
    bar.PointerAt(30);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar.Scrolls(), 0);
}

}  // namespace
}  // namespace velmora::testing
