// Dragging the thumb and paging the track with the server's pointer.
#include "X11Session.h"

namespace velmora::testing {
namespace {

class X11ThumbDrag : public X11Session {};

TEST_F(X11ThumbDrag, DraggingThumbRaisesScrollOnlyAndFollowsPointer) {
    auto bar = PlaceBar(17, 121);
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    MoveOver(thumb);
    Press();
    // Small moves, each handled before the next: the thumb window moves under
    // the pointer and the next move is measured from where it now lies.
    for (int i = 0; i < 5; ++i) {
        const host::POINT p = bar->ClientPointOf(SurfaceIndex::Picture2, -1, -1);
        MoveToScreen(FormX + BarX + p.x, FormY + BarY + p.y + 4);
    }
    Release();
    EXPECT_EQ(bar->Rec().ThumbPos, 20.0);
    EXPECT_EQ(thumb.DeviceTop(), 20);
    EXPECT_GE(bar->Scrolls(), 5);
    EXPECT_EQ(bar->Changes(), 0);
    EXPECT_EQ(bar->Rec().ThumbGrabbed, host::False);
}

// A fast mouse: the moves reach the client faster than it handles them.
// Each queued move was made when the thumb window had not yet moved on the
// server; the thumb must still end 40 pixels down, not at the track's end.
TEST_F(X11ThumbDrag, FastDragOfFortyPixelsMovesTheThumbFortyPixels) {
    for (unsigned pauseMs : {1u, 0u}) {
        SCOPED_TRACE(::testing::Message() << pauseMs << " ms between moves");
        auto bar = PlaceBar(17, 251);
        const host::POINT grab = bar->ClientPointOf(SurfaceIndex::Picture2, 8, 8);
        const int x = FormX + BarX + grab.x, y = FormY + BarY + grab.y;
        MoveToScreen(x, y);
        Press();
        // Twenty moves of 2 pixels, sent at once, spaced by the server.
        for (int i = 1; i <= 20; ++i) SendMove(x, y + 2 * i, pauseMs);
        Settle();
        Release();
        EXPECT_EQ(bar->Rec().ThumbPos, 40.0);
        EXPECT_EQ(bar->Surface(SurfaceIndex::Picture2).DeviceTop(), 40);
        EXPECT_GE(bar->Scrolls(), 1);
        MoveOffTheForm();
    }
}

TEST_F(X11ThumbDrag, DragPastTheTrackEndStopsAtTheTravel) {
    auto bar = PlaceBar(17, 121);
    MoveOver(bar->Surface(SurfaceIndex::Picture2));
    Press();
    // Far below the control: the grab keeps the moves coming to the thumb.
    MoveToScreen(FormX + BarX + 8, FormY + BarY + 260);
    Release();
    const double travel = bar->Surface(SurfaceIndex::Picture4).ScaleHeight() -
                          bar->Surface(SurfaceIndex::Picture2).Height();
    EXPECT_EQ(bar->Rec().ThumbPos, travel);
    EXPECT_EQ(bar->Bar().Value(), bar->Bar().Max());
    EXPECT_EQ(bar->Changes(), 0);
}

TEST_F(X11ThumbDrag, ClickOnTrackBelowThumbPagesOnce) {
    auto bar = PlaceBar(17, 121);
    x11::X11Surface& track = bar->Surface(SurfaceIndex::Picture4);
    MoveOver(track, 8, track.DeviceHeight() - 4);
    Click();
    Hold(300ms);
    EXPECT_EQ(bar->Changes(), 1);
    EXPECT_EQ(bar->Bar().Value(), double(bar->Bar().LargeChange()));
}

}  // namespace
}  // namespace velmora::testing
