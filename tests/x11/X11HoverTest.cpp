// The hover look in a real X server: it comes with a move over a part and
// goes when the server says the pointer is no longer over it, whether the
// pointer left or another window came over it.
#include "X11Session.h"

#include "host/raster/SystemColors.h"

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
