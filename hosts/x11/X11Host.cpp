// The connection to the X server and the routing of its events.
#include <velmora1/x11/X11Host.h>
#include "hosts/x11/X11HostState.h"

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

X11Host::X11Host(const char* displayName) : state_(std::make_unique<State>()) {
    state_->display_ = XOpenDisplay(displayName);
    const char* shown = displayName ? displayName : std::getenv("DISPLAY");
    state_->displayName_ = shown ? shown : "";
    if (!state_->display_) throw std::runtime_error("cannot open X display \"" + state_->displayName_ + "\"");
    ConnectedDisplayName() = state_->displayName_;
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);
    state_->root_ = DefaultRootWindow(state_->display_);
    state_->timers_.SetSkipQuietTicks(true);
}

X11Host::X11Host(XDisplay* display) : state_(std::make_unique<State>()) {
    state_->display_ = display;
    state_->ownsDisplay_ = false;
    if (!state_->display_) throw std::runtime_error("no X display given");
    const char* name = DisplayString(state_->display_);
    state_->displayName_ = name ? name : "";
    state_->root_ = DefaultRootWindow(state_->display_);
    state_->timers_.SetSkipQuietTicks(true);
}

X11Host::~X11Host() {
    if (state_->display_ && state_->ownsDisplay_) XCloseDisplay(state_->display_);
}

XDisplay* X11Host::Display() const { return state_->display_; }
XWindowId X11Host::Root() const { return state_->root_; }
const std::string& X11Host::DisplayName() const { return state_->displayName_; }

const host::PointerWorld& X11Host::World() const { return state_->world_; }
void X11Host::WindowsChanged() { state_->world_.Changed(); }
void X11Host::Watch(EventTarget* watcher) { state_->watcher_ = watcher; }
host::TimerQueue& X11Host::Timers() { return state_->timers_; }
void X11Host::SetSkipQuietTicks(bool skip) { state_->timers_.SetSkipQuietTicks(skip); }
void X11Host::Quit() { state_->quit_ = true; }

int X11Host::ConnectionFd() const { return ConnectionNumber(state_->display_); }

int32_t X11Host::ScreenWidth() const { return DisplayWidth(state_->display_, DefaultScreen(state_->display_)); }
int32_t X11Host::ScreenHeight() const { return DisplayHeight(state_->display_, DefaultScreen(state_->display_)); }

void X11Host::Listen(XWindowId window, EventTarget& target) { state_->targets_[window] = &target; }

void X11Host::Forget(XWindowId window) {
    state_->targets_.erase(window);
    state_->doubleClick_.Forget(uintptr_t(window));
}

void X11Host::AddPresenter(Presenter& presenter) { state_->presenters_.push_back(&presenter); }

void X11Host::RemovePresenter(Presenter& presenter) {
    std::vector<Presenter*>& presenters = state_->presenters_;
    presenters.erase(std::remove(presenters.begin(), presenters.end(), &presenter), presenters.end());
}

void X11Host::PresentAll() { Present(false); }
void X11Host::PresentNow() { Present(true); }

void X11Host::SetFrameInterval(std::chrono::microseconds interval) {
    state_->frameInterval_ = std::max(interval, std::chrono::microseconds(0));
}

uint64_t X11Host::FrameCount() const { return state_->frames_; }

bool X11Host::PointerHeld() const { return state_->pointer_.heldButtons != 0; }

// Whether anything changed is known only by asking each presenter to send
// it: a pass within the interval marks a frame as waiting, and when it is
// due and nothing was sent, no frame went out and the next change may go
// out at once.
void X11Host::Present(bool now) {
    State& s = *state_;
    const Clock::time_point t = Clock::now();
    if (!now && !s.frameNow_ && s.frameInterval_.count() > 0 && s.frames_ > 0 && t < s.lastFrame_ + s.frameInterval_) {
        s.framePending_ = true;
        return;
    }
    s.framePending_ = false;
    s.frameNow_ = false;
    const unsigned long before = NextRequest(s.display_);
    for (Presenter* p : std::vector<Presenter*>(s.presenters_)) p->Present();
    if (NextRequest(s.display_) == before) return;
    ++s.frames_;
    s.lastFrame_ = t;
}

bool X11Host::IsDoubleClick(int16_t button, unsigned long timeMs, int32_t rootX, int32_t rootY, XWindowId window) {
    // Server time is 32-bit milliseconds that wrap; the time since the last
    // press is taken modulo 2^32 and added to a clock that does not.
    state_->pressClockMs_ += uint32_t(timeMs) - state_->lastPressServerMs_;
    state_->lastPressServerMs_ = uint32_t(timeMs);
    return state_->doubleClick_.Press(button, state_->pressClockMs_, rootX, rootY, uintptr_t(window));
}

host::HDC X11Host::RegisterDrawingContext(raster::RasterSurface& surface) { return state_->contexts_.Register(surface); }

void X11Host::UnregisterDrawingContext(host::HDC hdc) { state_->contexts_.Unregister(hdc); }

void X11Host::ReportError(const std::string& message) {
    if (onError) onError(message);
    else std::cerr << "velmora: " << message << "\n";
}

void X11Host::Sync() { XSync(state_->display_, 0); }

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
    if (event.type != MotionNotify || XEventsQueued(state_->display_, QueuedAlready) == 0) return false;
    XEvent next;
    XPeekEvent(state_->display_, &next);
    return next.type == MotionNotify && next.xmotion.window == event.xmotion.window &&
           next.xmotion.state == event.xmotion.state && next.xmotion.same_screen == event.xmotion.same_screen;
}

bool X11Host::Dispatch(const XEventRef& event) {
    if (!Handle(event)) return false;
    PresentAll();
    XFlush(state_->display_);
    return true;
}

bool X11Host::Handle(const XEventRef& event) {
    // A window moved or changed somewhere, perhaps one our windows lie in.
    if (ChangesPlaces(event.type)) {
        for (PointerRegion* r : state_->regions_) r->ForgetPlace();
        state_->world_.Changed();
    }
    const auto it = state_->targets_.find(event.xany.window);
    if (it == state_->targets_.end()) return false;
    // Due quiet ticks belong to the world before this event.
    state_->timers_.PassOverQuietTicks(NowMs());
    state_->world_.Changed();
    if (Superseded(event)) return true;
    if (state_->watcher_) state_->watcher_->HandleEvent(event);
    // Another client's XSendEvent says nothing true about the pointer.
    if (!event.xany.send_event) {
        const bool held = PointerHeld();
        NotePointer(event);
        if (held && !PointerHeld()) state_->frameNow_ = true;
    }
    // Pushed once all the queued events are handled (Dispatch, Iterate):
    // a burst of them is one frame, not one each.
    it->second->HandleEvent(event);
    return true;
}

void X11Host::FireDue() {
    FireDueTimers();
    PresentAll();
    XFlush(state_->display_);
}

void X11Host::DispatchQueued() {
    while (XPending(state_->display_) > 0) {
        XEvent event;
        XNextEvent(state_->display_, &event);
        if (!Handle(event) && onOtherEvent) onOtherEvent(event);
    }
}

}  // namespace velmora::x11
