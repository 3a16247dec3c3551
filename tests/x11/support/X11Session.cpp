/*
 * Runs bars on a real X server and works them with its pointer. Input made with XTest goes out on
 * the host's own connection, the server picks the window it falls on, and the events come back to
 * the queue that Settle has the host work through. Most pointer helpers settle before they return,
 * so a test can check the bar right after; SendMove and FakeButton do not, which lets several
 * inputs pile up first. ClientPointOf answers in the form's coordinates, while MoveToScreen wants
 * the screen's.
 */
#include "X11Session.h"

#include <cstdio>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora::testing {

namespace {
constexpr int OutsideX = 1000, OutsideY = 740;  // on the screen, off every form
}

// The site and the control are taken out of placed_, so it has to be built before them. The cast
// is to a reference and throws std::bad_cast if the place is not an X11Site.
X11Bar::X11Bar(x11::X11Host& host, x11::XWindowId form, int x, int y, int widthPx, int heightPx)
    : places_(host, form, x, y),
      placed_(places_, {.widthPx = widthPx, .heightPx = heightPx, .valueRule = ValueRule::FollowsThumb}),
      site_(&dynamic_cast<x11::X11Site&>(placed_.Place())),
      bar_(&placed_.Control()) {}

// A negative x or y stands for the middle of the surface. With a track at top 17 and the thumb at
// 20 inside it, y = 8 on the thumb gives 17 + 20 + 8 = 45.
host::POINT X11Bar::ClientPointOf(SurfaceIndex surface, int x, int y) {
    x11::X11Surface& s = Surface(surface);
    int left = s.DeviceLeft(), top = s.DeviceTop();
    if (surface == SurfaceIndex::Picture2) {  // the thumb lies inside the track
        left += Surface(SurfaceIndex::Picture4).DeviceLeft();
        top += Surface(SurfaceIndex::Picture4).DeviceTop();
    }
    return {left + (x < 0 ? s.DeviceWidth() / 2 : x), top + (y < 0 ? s.DeviceHeight() / 2 : y)};
}

// A skip or a failed assertion returns at once, leaving the later members null.
void X11Session::SetUp() {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server_->Running()) << server_->Failure();
    host_ = std::make_unique<x11::X11Host>(server_->DisplayName().c_str());
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(host_->Display(), &event, &error, &major, &minor)) << "no XTest on the server";
    form_ = std::make_unique<x11::X11Form>(*host_, FormX, FormY, FormWidth, FormHeight, "test form");
    form_->Show();
    form_->WaitUntilShown();
    MoveOffTheForm();
}

// Undone in reverse order: the form was made on the host, and the host is connected to the server.
void X11Session::TearDown() {
    form_.reset();
    host_.reset();
    server_.reset();
}

// The pointer leaves first, so that the new bar does not appear beneath it and start out hovered.
std::unique_ptr<X11Bar> X11Session::PlaceBar(int widthPx, int heightPx, int x, int y) {
    MoveOffTheForm();
    auto bar = std::make_unique<X11Bar>(*host_, form_->Window(), x, y, widthPx, heightPx);
    Settle();
    return bar;
}

void X11Session::Settle() {
    // XTest delivers the events it makes before it answers the next request,
    // so after a round trip they are in our queue.
    for (int i = 0; i < 3; ++i) host_->ProcessPending();
}

void X11Session::MoveToScreen(int x, int y) {
    XTestFakeMotionEvent(host_->Display(), -1, x, y, CurrentTime);
    Settle();
}

// The delay is waited out by the server, before it makes the move. Without a Settle here, a run of
// moves can be queued before the host handles the first.
void X11Session::SendMove(int x, int y, unsigned delayMs) {
    XTestFakeMotionEvent(host_->Display(), -1, x, y, delayMs);
}

void X11Session::MoveOver(x11::X11Surface& surface, int x, int y) {
    if (x < 0) x = surface.DeviceWidth() / 2;
    if (y < 0) y = surface.DeviceHeight() / 2;
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The server is asked where the window lies now, so a thumb that has been dragged is still
    // hit.
    XTranslateCoordinates(host_->Display(), surface.Window(), host_->Root(), x, y, &rootX, &rootY, &child);
    MoveToScreen(rootX, rootY);
}

void X11Session::MoveOffTheForm() { MoveToScreen(OutsideX, OutsideY); }

// Any value other than Right or Middle presses button 1.
void X11Session::FakeButton(int16_t button, bool down) {
    const unsigned xButton = button == host::MouseButton::Right ? 3u : button == host::MouseButton::Middle ? 2u : 1u;
    XTestFakeButtonEvent(host_->Display(), xButton, down ? 1 : 0, CurrentTime);
}

void X11Session::Press(int16_t button) {
    FakeButton(button, true);
    Settle();
}

void X11Session::Release(int16_t button) {
    FakeButton(button, false);
    Settle();
}

// Both halves are sent before the host handles either; Press followed by Release would settle in
// between.
void X11Session::Click(int16_t button) {
    FakeButton(button, true);
    FakeButton(button, false);
    Settle();
}

// Uses a connection of its own, so to the host this is another client's window. Override-redirect
// keeps a window manager from placing it, and the XSync makes sure the server has handled the
// mapping before the constructor returns. If the display does not open, no window is made and the
// destructor does nothing.
ForeignWindow::ForeignWindow(const std::string& displayName, int x, int y, int width, int height) {
    display_ = XOpenDisplay(displayName.c_str());
    if (!display_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = 1;
    attributes.background_pixel = 0xffffe1;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, unsigned(width), unsigned(height), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                            &attributes);
    XMapRaised(display_, window_);
    XSync(display_, 0);
}

ForeignWindow::~ForeignWindow() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

// NextRequest is the serial number the next request will get, so one less is the last one issued.
// Reading it sends nothing, so the check does not disturb the count.
unsigned long RequestsSent(x11::XDisplay* display) { return NextRequest(display) - 1; }

// X reports a wheel notch as a press and release of a button: 4 and 5 for up and down, 6 and 7 for
// sideways.
void X11Session::Wheel(unsigned xButton) {
    XTestFakeButtonEvent(host_->Display(), xButton, 1, CurrentTime);
    XTestFakeButtonEvent(host_->Display(), xButton, 0, CurrentTime);
    Settle();
}

// Leaves out the top byte: 0x3366CC gives (51, 102, 204).
std::string RgbText(uint32_t rgb) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u, %u, %u)", (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    return text;
}

}  // namespace velmora::testing
