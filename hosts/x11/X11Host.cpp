// The connection to the X server and the routing of its events.
#include "hosts/x11/X11Host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "raster/RasterSurface.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

// Xlib's handlers are process-wide; they name the display we talk to.
std::string& ConnectedDisplayName() {
    static std::string name;
    return name;
}

// A lost connection cannot be recovered by Xlib: the handler must not
// return. The message says what happened instead of a bare crash.
int OnConnectionLost(Display*) {
    std::fprintf(stderr, "velmora: lost the connection to the X server on display %s; exiting\n",
                 ConnectedDisplayName().c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// A protocol error (a window destroyed by another client, for one) is
// reported and the program goes on.
int OnProtocolError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "velmora: X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
                 error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

X11Host::X11Host(const char* displayName) {
    display_ = XOpenDisplay(displayName);
    const char* shown = displayName ? displayName : std::getenv("DISPLAY");
    displayName_ = shown ? shown : "";
    if (!display_) throw std::runtime_error("cannot open X display \"" + displayName_ + "\"");
    ConnectedDisplayName() = displayName_;
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);
    root_ = DefaultRootWindow(display_);
    timers_.SetSkipQuietTicks(true);
}

X11Host::X11Host(XDisplay* display) : display_(display), ownsDisplay_(false) {
    if (!display_) throw std::runtime_error("no X display given");
    const char* name = DisplayString(display_);
    displayName_ = name ? name : "";
    root_ = DefaultRootWindow(display_);
    timers_.SetSkipQuietTicks(true);
}

X11Host::~X11Host() {
    if (display_ && ownsDisplay_) XCloseDisplay(display_);
}

int X11Host::ConnectionFd() const { return ConnectionNumber(display_); }

int32_t X11Host::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int32_t X11Host::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

void X11Host::Listen(XWindowId window, EventTarget& target) { targets_[window] = &target; }

void X11Host::Forget(XWindowId window) {
    targets_.erase(window);
    doubleClick_.Forget(uintptr_t(window));
}

void X11Host::AddPresenter(Presenter& presenter) { presenters_.push_back(&presenter); }

void X11Host::RemovePresenter(Presenter& presenter) {
    presenters_.erase(std::remove(presenters_.begin(), presenters_.end(), &presenter), presenters_.end());
}

void X11Host::PresentAll() {
    for (Presenter* p : std::vector<Presenter*>(presenters_)) p->Present();
}

bool X11Host::IsDoubleClick(int16_t button, unsigned long timeMs, int32_t rootX, int32_t rootY, XWindowId window) {
    // Server time is 32-bit milliseconds that wrap; the time since the last
    // press is taken modulo 2^32 and added to a clock that does not.
    pressClockMs_ += uint32_t(timeMs) - lastPressServerMs_;
    lastPressServerMs_ = uint32_t(timeMs);
    return doubleClick_.Press(button, pressClockMs_, rootX, rootY, uintptr_t(window));
}

host::HDC X11Host::RegisterDrawingContext(raster::RasterSurface& surface) { return contexts_.Register(surface); }

void X11Host::UnregisterDrawingContext(host::HDC hdc) { contexts_.Unregister(hdc); }

void X11Host::ReportError(const std::string& message) {
    if (onError) onError(message);
    else std::cerr << "velmora: " << message << "\n";
}

void X11Host::Sync() { XSync(display_, 0); }

namespace {

bool ChangesPlaces(int type) {
    return type == ConfigureNotify || type == ReparentNotify || type == MapNotify || type == UnmapNotify ||
           type == GravityNotify;
}

}  // namespace

// Consecutive moves in one window with the same buttons and keys held
// collapse into the last, as toolkits do: each handler sees where the
// pointer is, not where it was. Presses, releases and crossings are never
// merged or reordered; only an event already read is looked at.
bool X11Host::Superseded(const XEventRef& event) {
    if (event.type != MotionNotify || XEventsQueued(display_, QueuedAlready) == 0) return false;
    XEvent next;
    XPeekEvent(display_, &next);
    return next.type == MotionNotify && next.xmotion.window == event.xmotion.window &&
           next.xmotion.state == event.xmotion.state && next.xmotion.same_screen == event.xmotion.same_screen;
}

bool X11Host::Dispatch(const XEventRef& event) {
    if (!Handle(event)) return false;
    XFlush(display_);
    return true;
}

bool X11Host::Handle(const XEventRef& event) {
    // A window moved or changed somewhere, perhaps one our windows lie in.
    if (ChangesPlaces(event.type)) {
        for (PointerRegion* r : regions_) r->ForgetPlace();
        world_.Changed();
    }
    const auto it = targets_.find(event.xany.window);
    if (it == targets_.end()) return false;
    // Due quiet ticks belong to the world before this event.
    timers_.PassOverQuietTicks(NowMs());
    world_.Changed();
    if (Superseded(event)) return true;
    if (watcher_) watcher_->HandleEvent(event);
    // Another client's XSendEvent says nothing true about the pointer.
    if (!event.xany.send_event) NotePointer(event);
    it->second->HandleEvent(event);
    PresentAll();
    return true;
}

void X11Host::FireDue() {
    FireDueTimers();
    PresentAll();
    XFlush(display_);
}

void X11Host::DispatchQueued() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (!Handle(event) && onOtherEvent) onOtherEvent(event);
    }
}

}  // namespace velmora::x11
