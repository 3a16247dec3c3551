// What a resting pointer and a repaint cost on a real server: a watch tick
// asks the server nothing, a watch with nothing to find sets no deadline,
// and a repaint pushes only the pixels that changed.
#include "X11Session.h"

namespace velmora::testing {
namespace {

class X11Rest : public X11Session {};

TEST_F(X11Rest, WatchTicksOverARestingPointerMakeNoRequest) {
    Host().SetSkipQuietTicks(false);  // every tick fires, so that they can be looked at
    auto bar = PlaceBar(17, 121);
    for (auto [part, watch] : {std::pair{SurfaceIndex::Picture3, TimerIndex::Tracking3},
                               std::pair{SurfaceIndex::Picture2, TimerIndex::Tracking2}}) {
        SCOPED_TRACE(int(part));
        MoveOver(bar->Surface(part));
        host::HostTimer& timer = bar->Timer(watch);
        const unsigned long requests = RequestsSent(Host().Display());
        const uint64_t fired = timer.FiredCount();
        Hold(100ms);
        EXPECT_GT(timer.FiredCount() - fired, 10u);
        EXPECT_TRUE(timer.Enabled());
        EXPECT_EQ(RequestsSent(Host().Display()), requests) << "no request from any tick";
    }
}

TEST_F(X11Rest, RestingOnAPartLeavesNothingToWakeFor) {
    auto bar = PlaceBar(17, 121);
    host::HostTimer& watch = bar->Timer(TimerIndex::Tracking3);
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    Hold(20ms);
    ASSERT_TRUE(watch.Enabled());
    EXPECT_FALSE(Host().NextDeadline().has_value()) << "the watch has nothing to find until an event comes";
    const uint64_t fired = watch.FiredCount(), ticks = watch.TickCount();
    Hold(100ms);
    EXPECT_EQ(watch.FiredCount(), fired);
    EXPECT_GT(watch.TickCount(), ticks) << "the quiet ticks are passed over, keeping the timer's phase";

    // A press arms the repeat, which has something to do.
    Press();
    EXPECT_TRUE(Host().NextDeadline().has_value());
    Release();
}

TEST_F(X11Rest, RepaintPushesOnlyTheSurfacesWhosePixelsChanged) {
    auto bar = PlaceBar(17, 121);
    bar->Bar().StateOver(FlatSunken);
    Settle();
    std::array<uint64_t, host::DesignSurfaceCount> before{};
    for (int i = 0; i < host::DesignSurfaceCount; ++i) before[i] = bar->Surface(SurfaceIndex(i)).PushCount();
    // The move repaints all four surfaces; only the down arrow looks different.
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    for (int i = 0; i < host::DesignSurfaceCount; ++i) {
        SCOPED_TRACE(i);
        const uint64_t expected = before[i] + (SurfaceIndex(i) == SurfaceIndex::Picture3 ? 1 : 0);
        EXPECT_EQ(bar->Surface(SurfaceIndex(i)).PushCount(), expected);
    }
}

// Press and release arrive together and are handled in one pass: the arrow
// ends as it began, so nothing of it is pushed, neither its pressed look nor
// its release.
TEST_F(X11Rest, EventsHandledInOnePassPushOneFrame) {
    auto bar = PlaceBar(17, 121);
    x11::X11Surface& arrow = bar->Surface(SurfaceIndex::Picture3);
    MoveOver(arrow);
    const uint64_t pushes = arrow.PushCount();
    const double value = bar->Bar().Value();
    Click();
    ASSERT_EQ(bar->Bar().Value(), value + 1) << "the click was handled";
    EXPECT_EQ(arrow.PushCount(), pushes);
    // Pressed and held, the arrow shows its pressed look, once.
    Press();
    EXPECT_EQ(arrow.PushCount(), pushes + 1);
    Release();
}

TEST_F(X11Rest, ThumbMovePushesOnlyTheStripItUncovers) {
    auto bar = PlaceBar(17, 121);
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    x11::X11Surface& track = bar->Surface(SurfaceIndex::Picture4);
    const host::POINT grab = bar->ClientPointOf(SurfaceIndex::Picture2, 8, 8);
    MoveToScreen(FormX + BarX + grab.x, FormY + BarY + grab.y);
    Press();
    Settle();
    const uint64_t thumbPushes = thumb.PushCount(), trackPixels = track.PushedPixels();
    MoveToScreen(FormX + BarX + grab.x, FormY + BarY + grab.y + 4);
    ASSERT_EQ(thumb.DeviceTop(), 4);
    EXPECT_EQ(thumb.PushCount(), thumbPushes) << "the server moves the thumb's pixels with its window";
    EXPECT_GT(track.PushedPixels(), trackPixels);
    EXPECT_LE(track.PushedPixels() - trackPixels, uint64_t(track.DeviceWidth() * 4));
    // And the strip shows the track again.
    const raster::PixelImage shot = bar->Shot();
    const host::POINT strip{track.DeviceLeft() + track.DeviceWidth() / 2, track.DeviceTop() + 1};
    EXPECT_EQ(shot.At(strip.x, strip.y), track.Render().At(track.DeviceWidth() / 2, 1));
    Release();
}

}  // namespace
}  // namespace velmora::testing
