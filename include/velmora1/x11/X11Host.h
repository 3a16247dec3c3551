#pragma once
// The X11 host: one connection to an X server, the window-system calls of
// the control answered by that server, and the event loop that delivers X
// events and timer ticks one at a time on the calling thread.
//
// An application uses the constructors, the loop (Run, or its own loop with
// ConnectionFd, NextDeadline, Dispatch and FireDue) and the error report;
// the rest serves the host's own sites, surfaces and timers.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <velmora1/host/WindowSystem.h>
#include <velmora1/x11/X11Types.h>

namespace velmora::host {
class PointerWorld;
class TimerQueue;
}
namespace velmora::raster {
class RasterSurface;
}

namespace velmora::x11 {

// Something that wants the X events of one or more windows.
class EventTarget {
public:
    virtual ~EventTarget() = default;
    virtual void HandleEvent(const XEventRef& event) = 0;
};

// Something that pushes its pixels to the server with every frame: once
// the handlers of a pass are done, at most once a frame interval.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void Present() = 0;
};

// A set of windows that answers the pointer probe from what it knows: a
// control's client area and the surfaces in it.
class PointerRegion {
public:
    virtual ~PointerRegion() = default;
    // Whether, as the crossing events tell, the pointer is inside the
    // region's top window with nothing of another client over it.
    virtual bool HoldsPointer() const = 0;
    // The deepest of the region's windows at a screen point, by the
    // geometry and stacking the host gave them; 0 when the point lies
    // outside the region.
    virtual XWindowId WindowAt(int32_t rootX, int32_t rootY) = 0;
    // The region's place on the screen may have changed: learn it afresh.
    virtual void ForgetPlace() = 0;
};

using Clock = std::chrono::steady_clock;

class X11Host final : public host::WindowSystem {
public:
    // Opens the display (DISPLAY when null). Throws std::runtime_error when
    // there is no server to talk to. A connection lost later ends the
    // program with a message on stderr.
    explicit X11Host(const char* displayName = nullptr);
    // On an application's own connection: the host neither closes it nor
    // installs Xlib's process-wide error handlers, which stay the
    // application's. The application either runs the host's loop or reads
    // the events itself and hands each to Dispatch (see below).
    explicit X11Host(XDisplay* display);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    XDisplay* Display() const;
    XWindowId Root() const;
    const std::string& DisplayName() const;
    int32_t ScreenWidth() const;
    int32_t ScreenHeight() const;

    // ---- window-system calls
    // The pointer's own position, and the window there, come from the
    // pointer events of our windows while the pointer is inside one of our
    // regions (or held by a press on one of our windows): no request is
    // made. Any other point, or a pointer we cannot follow (outside our
    // windows, on another screen, during another client's grab), is asked
    // of the server.
    int32_t DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) override;
    int32_t GetCursorPos(host::POINT& point) override;
    host::HWND WindowFromPoint(host::POINT point) override;
    // The deepest mapped window at a screen point, asked of the server.
    host::HWND ServerWindowFromPoint(host::POINT point);
    void AddPointerRegion(PointerRegion& region);
    void RemovePointerRegion(PointerRegion& region);
    // Pointer and window events seen so far: a count that moves with each
    // X event dispatched and each change of our windows' geometry.
    const host::PointerWorld& World() const;
    void WindowsChanged();
    host::HDC RegisterDrawingContext(raster::RasterSurface& surface);
    void UnregisterDrawingContext(host::HDC hdc);

    // ---- who hears what
    void Listen(XWindowId window, EventTarget& target);
    void Forget(XWindowId window);
    // Sees every X event of our windows just before it is dispatched (a
    // motion that a queued one supersedes is not), e.g. to record a
    // session; one watcher at a time, null for none.
    void Watch(EventTarget* watcher);
    void AddPresenter(Presenter& presenter);
    void RemovePresenter(Presenter& presenter);
    // A frame: every presenter sends what changed (windows' places, then
    // pixels). However many events and ticks a pass handles, and however
    // many passes come within one frame interval, what they changed goes
    // out as one frame; a change that comes sooner than an interval after
    // the last frame waits for the next (NextDeadline says when), and the
    // first change after a quiet interval goes out at once.
    void PresentAll();
    // A frame now, whatever the interval.
    void PresentNow();
    // The shortest time between two frames; 1/60 s by default, a display's
    // refresh. Zero sends a frame after every pass of the loop.
    void SetFrameInterval(std::chrono::microseconds interval);
    // Frames that sent anything, so far.
    uint64_t FrameCount() const;
    // A press on one of our windows holds the pointer: until its last
    // button is up, every pointer event comes to the pressed window.
    bool PointerHeld() const;

    // The second press of the same button on the same window within the
    // double-click time and distance is a double-click; a third starts over.
    // Times are the server's milliseconds.
    bool IsDoubleClick(int16_t button, unsigned long timeMs, int32_t rootX, int32_t rootY, XWindowId window);

    // ---- timers on the monotonic clock, in its milliseconds; a loop that
    // falls behind fires a late timer once (hostkit/TimerQueue.h)
    host::TimerQueue& Timers();
    static int64_t NowMs();

    // Quiet hover-watch ticks are passed over (hostkit/QuietTicks.h); on by
    // default. Off, every tick fires, for a look at what one tick does.
    void SetSkipQuietTicks(bool skip);

    // ---- an application's own loop
    // Wait until the connection is readable or the deadline has come, then
    // read the events (XPending, XNextEvent), hand each to Dispatch, and
    // call FireDue. With the pointer resting on a part
    // there is no deadline.
    int ConnectionFd() const;
    // The next tick that must fire, or the next frame that waits, if any.
    std::optional<Clock::time_point> NextDeadline() const;
    // Handles one event read by the application: true when it was for one
    // of our windows (and has been handled and its result pushed), false
    // for the application's own.
    bool Dispatch(const XEventRef& event);
    // Fires the ticks that are due and pushes what they changed, with any
    // frame that waited.
    void FireDue();

    // ---- the event loop
    // Runs until Quit(). Events for windows that are not ours go to
    // onOtherEvent when it is set.
    std::function<void(const XEventRef&)> onOtherEvent;
    void Run();
    void Quit();
    // Handles what is queued and what is due, without waiting, and sends a
    // frame of it at once.
    void ProcessPending();
    // Runs the loop for a span of real time.
    void RunFor(std::chrono::milliseconds span);
    // Runs the loop until the condition holds or the span has passed;
    // returns the condition.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds span);
    // Waits until the server has handled every request sent so far.
    void Sync();

    // A message from the host about a handler that failed; stderr by default.
    std::function<void(const std::string&)> onError;
    void ReportError(const std::string& message);

private:
    // One pass: every queued event, then every due tick, then a wait of at
    // most until the next deadline (or until `limit`).
    void Iterate(Clock::time_point limit, bool wait);
    void DispatchQueued();
    // Dispatch without the flush.
    bool Handle(const XEventRef& event);
    void FireDueTimers();
    void Present(bool now);
    std::optional<Clock::time_point> NextTickDeadline() const;
    // The event is a move that the next queued event supersedes.
    bool Superseded(const XEventRef& event);
    // What the pointer events of our windows tell of the pointer, before
    // the event goes to its handler.
    void NotePointer(const XEventRef& event);
    bool FollowsPointer() const;

    // The connection, the listeners, the timers and what the pointer
    // events told (hosts/x11/X11HostState.h).
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmora::x11
