// The hover look in a real X server: it comes with a move over a part and
// goes when the pointer is no longer over it, whether the pointer left,
// another window came over it, or a press carried it off.
#include "X11Session.h"

#include "raster/SystemColors.h"

#include <X11/Xlib.h>

namespace velmora::testing {
namespace {

uint32_t Sys(uint32_t index) { return raster::ResolveOleColor(host::SystemColor(index)); }

// With a flat sunken hover edge the arrow's corner pixel is the button
// shadow; the raised normal edge puts the 3D light there and the highlight
// one pixel in.
class X11Hover : public X11Session {
protected:
    std::unique_ptr<X11Bar> PlaceHoverBar() {
        auto bar = PlaceBar(17, 121);
        bar->Bar().StateOver(FlatSunken);
        return bar;
    }
    uint32_t DownArrowPixel(X11Bar& bar, int x, int y) {
        const host::POINT p = bar.ClientPointOf(SurfaceIndex::Picture3, x, y);
        return bar.Shot().At(p.x, p.y);
    }
    // The screen point of a client-area point of the bar.
    static host::POINT OnScreen(host::POINT client) { return {FormX + BarX + client.x, FormY + BarY + client.y}; }
    // Rests over the down arrow long enough for the watch to have looked.
    void RestOverDownArrow(X11Bar& bar) {
        MoveOver(bar.Surface(SurfaceIndex::Picture3));
        Hold(20ms);
        ASSERT_TRUE(bar.Timer(TimerIndex::Tracking3).Enabled());
    }
    // How many times the down arrow's watch ticks for real from `action`
    // until it stops: one tick must be enough once the pointer has gone.
    uint64_t WatchTicksUntilHoverEnds(X11Bar& bar, const std::function<void()>& action) {
        host::HostTimer& watch = bar.Timer(TimerIndex::Tracking3);
        const uint64_t before = watch.FiredCount();
        action();
        EXPECT_TRUE(WaitUntil([&] { return !watch.Enabled(); }));
        return watch.FiredCount() - before;
    }
};

TEST_F(X11Hover, HoverLookAppearsOverArrowAndGoesWhenPointerLeavesWindow) {
    auto bar = PlaceHoverBar();
    using namespace raster::SystemColorIndex;
    ASSERT_EQ(DownArrowPixel(*bar, 1, 1), Sys(Highlight3D));

    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(ButtonShadow)) << RgbText(DownArrowPixel(*bar, 0, 0));
    EXPECT_TRUE(bar->Timer(TimerIndex::Tracking3).Enabled());

    // Off the form: no notification reaches the control; the watch sees it.
    MoveOffTheForm();
    EXPECT_TRUE(WaitUntil([&] { return !bar->Timer(TimerIndex::Tracking3).Enabled(); }));
    Settle();
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D));
    EXPECT_EQ(DownArrowPixel(*bar, 1, 1), Sys(Highlight3D));
}

TEST_F(X11Hover, RestingPointerKeepsHoverWithoutRepainting) {
    auto bar = PlaceHoverBar();
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    const uint64_t pushes = bar->Surface(SurfaceIndex::Picture3).PushCount();
    Hold(200ms);
    EXPECT_TRUE(bar->Timer(TimerIndex::Tracking3).Enabled());
    EXPECT_GT(bar->Timer(TimerIndex::Tracking3).TickCount(), 10u);
    EXPECT_EQ(bar->Surface(SurfaceIndex::Picture3).PushCount(), pushes) << "a resting pointer costs no repaint";
}

TEST_F(X11Hover, WindowMappedOverControlUnderRestingPointerEndsHover) {
    auto bar = PlaceHoverBar();
    x11::X11Surface& arrow = bar->Surface(SurfaceIndex::Picture3);
    MoveOver(arrow);
    ASSERT_TRUE(bar->Timer(TimerIndex::Tracking3).Enabled());

    // Another client's window, as a dialog opening over the control.
    x11::XDisplay* other = XOpenDisplay(Host().DisplayName().c_str());
    ASSERT_NE(other, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = 1;
    attributes.background_pixel = 0xffffe1;
    const host::POINT p = bar->ClientPointOf(SurfaceIndex::Picture3, 0, 0);
    const ::Window dialog = XCreateWindow(other, DefaultRootWindow(other), FormX + BarX + p.x - 10,
                                          FormY + BarY + p.y - 10, 60, 40, 0, CopyFromParent, InputOutput,
                                          CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(other, dialog);
    XSync(other, 0);

    EXPECT_TRUE(WaitUntil([&] { return !bar->Timer(TimerIndex::Tracking3).Enabled(); }));
    using namespace raster::SystemColorIndex;
    EXPECT_EQ(arrow.Image().At(0, 0), Sys(Light3D)) << "repainted in the normal look";

    // Once the dialog goes, the server shows the normal look it was given.
    XDestroyWindow(other, dialog);
    XCloseDisplay(other);
    Settle();
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D));
}

TEST_F(X11Hover, MovingFromArrowOntoTrackEndsArrowHover) {
    auto bar = PlaceHoverBar();
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    x11::X11Surface& track = bar->Surface(SurfaceIndex::Picture4);
    MoveOver(track, 8, track.DeviceHeight() - 3);
    using namespace raster::SystemColorIndex;
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D));
    EXPECT_TRUE(WaitUntil([&] { return !bar->Timer(TimerIndex::Tracking3).Enabled(); }));
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

TEST_F(X11Hover, LeavingForAnotherClientsWindowEndsHoverAtTheNextTick) {
    auto bar = PlaceHoverBar();
    // Another program's window beside the bar, over the form.
    const host::POINT beside = OnScreen(bar->ClientPointOf(SurfaceIndex::Picture3, 30, 0));
    ForeignWindow other(Host().DisplayName(), beside.x, beside.y, 60, 40);
    ASSERT_TRUE(other.Open());
    RestOverDownArrow(*bar);

    EXPECT_EQ(WatchTicksUntilHoverEnds(*bar, [&] { MoveToScreen(beside.x + 10, beside.y + 10); }), 1u);
    using namespace raster::SystemColorIndex;
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D));
}

TEST_F(X11Hover, WindowMappedOverRestingPointerEndsHoverAtTheNextTick) {
    auto bar = PlaceHoverBar();
    RestOverDownArrow(*bar);
    const host::POINT corner = OnScreen(bar->ClientPointOf(SurfaceIndex::Picture3, 0, 0));
    std::unique_ptr<ForeignWindow> dialog;
    EXPECT_EQ(WatchTicksUntilHoverEnds(*bar,
                                       [&] {
                                           dialog = std::make_unique<ForeignWindow>(Host().DisplayName(), corner.x - 10,
                                                                                    corner.y - 10, 60, 40);
                                       }),
              1u);
    ASSERT_TRUE(dialog->Open());
    using namespace raster::SystemColorIndex;
    EXPECT_EQ(bar->Surface(SurfaceIndex::Picture3).Image().At(0, 0), Sys(Light3D));
}

// The press's grab sends every move to the arrow and no crossing to the
// rest of the control; the pointer is followed all the same.
TEST_F(X11Hover, PressCarriedOntoAnotherWindowEndsTheLookDuringAndAfterTheGrab) {
    auto bar = PlaceHoverBar();
    const host::POINT beside = OnScreen(bar->ClientPointOf(SurfaceIndex::Picture3, 30, 0));
    ForeignWindow other(Host().DisplayName(), beside.x, beside.y, 60, 40);
    ASSERT_TRUE(other.Open());
    RestOverDownArrow(*bar);
    Press();
    using namespace raster::SystemColorIndex;
    ASSERT_EQ(DownArrowPixel(*bar, 0, 0), Sys(ButtonShadow)) << "pressed";

    MoveToScreen(beside.x + 10, beside.y + 10);
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D)) << "neither pressed nor hover while held away";
    Hold(250ms);
    EXPECT_EQ(bar->Changes(), 0) << "the repeat does not step while the pointer is away";
    EXPECT_FALSE(bar->Timer(TimerIndex::Tracking3).Enabled());

    Release();
    Hold(50ms);
    EXPECT_EQ(bar->Changes(), 1) << "the release steps once, wherever it is";
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(Light3D));
    EXPECT_FALSE(bar->Timer(TimerIndex::Tracking3).Enabled());

    // Once the grab is over the pointer is followed by its crossings again.
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(ButtonShadow)) << "hover again";
    EXPECT_TRUE(bar->Timer(TimerIndex::Tracking3).Enabled());
}

// The thumb is a window inside the track: over it the pointer is not over
// the track, and the other way round.
TEST_F(X11Hover, ThumbInsideTheTrackHoversOnlyWhereItLies) {
    auto bar = PlaceHoverBar();
    x11::X11Surface& thumb = bar->Surface(SurfaceIndex::Picture2);
    x11::X11Surface& track = bar->Surface(SurfaceIndex::Picture4);
    using namespace raster::SystemColorIndex;
    MoveOver(thumb);
    EXPECT_EQ(thumb.Image().At(0, 0), Sys(ButtonShadow));
    EXPECT_TRUE(bar->Timer(TimerIndex::Tracking2).Enabled());

    MoveOver(track, 8, 40);
    EXPECT_EQ(thumb.Image().At(0, 0), Sys(Light3D));
    EXPECT_TRUE(WaitUntil([&] { return !bar->Timer(TimerIndex::Tracking2).Enabled(); }));

    // The program moves the thumb under the resting pointer: before any
    // event says so, the probe finds the thumb where the host put it, as
    // the server does once it has the move.
    const double travel = track.ScaleHeight() - thumb.Height();
    bar->Bar().Value(40.0 * bar->Bar().Max() / travel);
    ASSERT_LE(thumb.DeviceTop(), 40);
    ASSERT_GT(thumb.DeviceTop() + thumb.DeviceHeight(), 40);
    host::POINT pointer;
    ASSERT_EQ(Host().GetCursorPos(pointer), 1);
    EXPECT_EQ(Host().WindowFromPoint(pointer), thumb.hWnd());
    Host().Sync();
    EXPECT_EQ(Host().ServerWindowFromPoint(pointer), thumb.hWnd());
}

// Another client may send any event to our windows; only the server's own
// say where the pointer is.
TEST_F(X11Hover, EventsSentByAnotherClientDoNotMoveThePointer) {
    auto bar = PlaceHoverBar();
    RestOverDownArrow(*bar);
    host::POINT before;
    ASSERT_EQ(Host().GetCursorPos(before), 1);

    x11::XDisplay* other = XOpenDisplay(Host().DisplayName().c_str());
    ASSERT_NE(other, nullptr);
    XEvent leave{};
    leave.xcrossing.type = LeaveNotify;
    leave.xcrossing.window = bar->Site().ClientWindow();
    leave.xcrossing.detail = NotifyNonlinear;
    leave.xcrossing.same_screen = 1;
    XSendEvent(other, bar->Site().ClientWindow(), 0, LeaveWindowMask, &leave);
    XEvent move{};
    move.xmotion.type = MotionNotify;
    move.xmotion.window = bar->Surface(SurfaceIndex::Picture3).Window();
    move.xmotion.x_root = 900;
    move.xmotion.y_root = 700;
    move.xmotion.same_screen = 1;
    XSendEvent(other, move.xmotion.window, 0, PointerMotionMask, &move);
    XSync(other, 0);
    XCloseDisplay(other);
    const unsigned long requests = RequestsSent(Host().Display());
    Hold(50ms);
    EXPECT_EQ(RequestsSent(Host().Display()), requests) << "the pointer is still followed, not asked for";

    host::POINT after;
    ASSERT_EQ(Host().GetCursorPos(after), 1);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(bar->Timer(TimerIndex::Tracking3).Enabled()) << "still over the arrow";
    using namespace raster::SystemColorIndex;
    EXPECT_EQ(DownArrowPixel(*bar, 0, 0), Sys(ButtonShadow));
}

}  // namespace
}  // namespace velmora::testing
