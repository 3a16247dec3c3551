// Frames on a real server: however many moves a drag brings, what they
// changed goes out at most once a frame interval, the thumb's new place and
// the track it uncovered in the same frame, and the server then shows what
// the host composed.
#include "X11Session.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora::testing {
namespace {

class X11Frames : public X11Session {
protected:
    // The thumb's top as the server has it.
    int ServerTop(x11::X11Surface& surface) {
        Window root;
        int x = 0, y = 0;
        unsigned width, height, border, depth;
        XGetGeometry(Host().Display(), surface.Window(), &root, &x, &y, &width, &height, &border, &depth);
        return y;
    }
    // The loop's own passes, never forcing a frame, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition) { return Host().RunUntil(condition, 5s); }

    // Presses on the thumb.
    void GrabThumb(X11Bar& bar) {
        const host::POINT grab = bar.ClientPointOf(SurfaceIndex::Picture2, 8, 8);
        pointerX_ = FormX + BarX + grab.x;
        pointerY_ = FormY + BarY + grab.y;
        MoveToScreen(pointerX_, pointerY_);
        Press();
    }
    // Drags it `moves` times `step` pixels down, each move sent and handled
    // by the loop on its own.
    void DragThumb(X11Bar& bar, int moves, int step = 2) {
        x11::X11Surface& thumb = bar.Surface(SurfaceIndex::Picture2);
        for (int i = 1; i <= moves; ++i) {
            const int top = thumb.DeviceTop();
            pointerY_ += step;
            SendMove(pointerX_, pointerY_);
            ASSERT_TRUE(RunUntil([&] { return thumb.DeviceTop() == top + step; })) << "move " << i;
        }
    }

    // The client area as the server shows it against the host's own
    // composition of the four surfaces.
    void ExpectShownAsComposed(X11Bar& bar) {
        const raster::PixelImage shot = bar.Shot();
        x11::X11Surface& track = bar.Surface(SurfaceIndex::Picture4);
        x11::X11Surface& thumb = bar.Surface(SurfaceIndex::Picture2);
        const raster::PixelImage trackImage = track.Render(), thumbImage = thumb.Render();
        for (int y = 0; y < track.DeviceHeight(); ++y) {
            const bool onThumb = y >= thumb.DeviceTop() && y < thumb.DeviceTop() + thumb.DeviceHeight();
            const int x = track.DeviceWidth() / 2;
            const uint32_t want = onThumb ? thumbImage.At(x - thumb.DeviceLeft(), y - thumb.DeviceTop())
                                          : trackImage.At(x, y);
            const uint32_t got = shot.At(track.DeviceLeft() + x, track.DeviceTop() + y);
            ASSERT_EQ(got, want) << "track row " << y << ": " << RgbText(got) << " for " << RgbText(want);
        }
    }

    int pointerX_ = 0, pointerY_ = 0;
};

// Twenty moves, each handled in a pass of its own, all within one frame
// interval: the server is given nothing of them until the frame is due.
TEST_F(X11Frames, MovesWithinOneFrameIntervalWaitForTheFrame) {
    Host().SetFrameInterval(std::chrono::hours(1));
    auto bar = PlaceBar(17, 251);
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    GrabThumb(*bar);  // settled: its frame goes out at once
    const uint64_t frames = Host().FrameCount();
    const int top = thumb.DeviceTop(), shownTop = ServerTop(thumb);
    ASSERT_EQ(shownTop, top);
    DragThumb(*bar, 20);
    ASSERT_EQ(thumb.DeviceTop(), top + 40);
    EXPECT_EQ(Host().FrameCount(), frames);
    EXPECT_EQ(ServerTop(thumb), shownTop) << "the server has the thumb where the last frame put it";
    EXPECT_TRUE(Host().NextDeadline().has_value()) << "the loop wakes for the frame that waits";

    // The frame: one, with the thumb's new place and the strip it uncovered.
    Settle();
    EXPECT_EQ(Host().FrameCount(), frames + 1);
    EXPECT_EQ(ServerTop(thumb), top + 40);
    ExpectShownAsComposed(*bar);
    Release();
}

// With a frame after every pass, a move is one frame: the thumb's place and
// the strip of track it uncovered go out together, and the exposure the
// server then reports for that strip is already repaired (no second frame).
TEST_F(X11Frames, AMoveIsOneFrameWithTheStripItUncovers) {
    Host().SetFrameInterval(std::chrono::microseconds(0));
    auto bar = PlaceBar(17, 251);
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    x11::X11Surface& track = bar->Surface(SurfaceIndex::Picture4);
    GrabThumb(*bar);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const uint64_t frames = Host().FrameCount(), trackPushes = track.PushCount();
        const int top = thumb.DeviceTop();
        DragThumb(*bar, 1, 3);
        // The server's exposure comes back after the frame; let it arrive.
        Host().Sync();
        Host().RunFor(20ms);
        EXPECT_EQ(Host().FrameCount(), frames + 1);
        EXPECT_EQ(track.PushCount(), trackPushes + 1);
        EXPECT_EQ(ServerTop(thumb), top + 3);
        ExpectShownAsComposed(*bar);
    }
    Release();
}

// The last button up frees the pointer: the places that waited go out at
// once, so that the server routes the next moves by the windows as placed.
TEST_F(X11Frames, TheReleaseSendsThePlacesThatWaited) {
    Host().SetFrameInterval(std::chrono::hours(1));
    auto bar = PlaceBar(17, 251);
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    GrabThumb(*bar);
    DragThumb(*bar, 5);
    ASSERT_TRUE(Host().PointerHeld());
    const int top = thumb.DeviceTop();
    ASSERT_NE(ServerTop(thumb), top);
    XTestFakeButtonEvent(Host().Display(), 1, False, CurrentTime);
    XFlush(Host().Display());
    ASSERT_TRUE(RunUntil([&] { return !Host().PointerHeld(); }));
    EXPECT_EQ(ServerTop(thumb), top);
    ExpectShownAsComposed(*bar);
}

}  // namespace
}  // namespace velmora::testing
