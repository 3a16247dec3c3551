#pragma once
// The X11 host: one connection to an X server, the window-system calls of
// the control answered by that server, and the event loop that delivers X
// events and timer ticks one at a time on the calling thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/DoubleClickRule.h"
#include "host/WindowSystem.h"
#include "host/raster/DrawingContexts.h"
#include "host/x11/X11Types.h"

namespace velmora::raster {
class RasterSurface;
}

namespace velmora::x11 {

class X11Timer;

// Something that wants the X events of one or more windows.
class EventTarget {
public:
    virtual ~EventTarget() = default;
    virtual void HandleEvent(const XEventRef& event) = 0;
};

// Something that pushes its pixels to the server after every handler.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void Present() = 0;
};

using Clock = std::chrono::steady_clock;

class X11Host final : public host::WindowSystem {
public:
    static constexpr int64_t DoubleClickTimeMs = host::DoubleClickRule::TimeMs;
    static constexpr int32_t DoubleClickDistancePx = host::DoubleClickRule::DistancePx;

    // Opens the display (DISPLAY when null). Throws std::runtime_error when
    // there is no server to talk to. A connection lost later ends the
    // program with a message on stderr.
    explicit X11Host(const char* displayName = nullptr);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    XDisplay* Display() const { return display_; }
    XWindowId Root() const { return root_; }
    const std::string& DisplayName() const { return displayName_; }
    int32_t ScreenWidth() const;
    int32_t ScreenHeight() const;

    // ---- window-system calls, answered by the server
    int32_t DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) override;
    int32_t GetCursorPos(host::POINT& point) override;
    host::HWND WindowFromPoint(host::POINT point) override;
    host::HDC RegisterDrawingContext(raster::RasterSurface& surface);
    void UnregisterDrawingContext(host::HDC hdc);

    // ---- who hears what
    void Listen(XWindowId window, EventTarget& target);
    void Forget(XWindowId window);
    void AddPresenter(Presenter& presenter);
    void RemovePresenter(Presenter& presenter);
    void PresentAll();

    // The second press of the same button on the same window within the
    // double-click time and distance is a double-click; a third starts over.
    // Times are the server's milliseconds.
    bool IsDoubleClick(int16_t button, unsigned long timeMs, int32_t rootX, int32_t rootY, XWindowId window);

    // ---- timers on a monotonic clock
    void RegisterTimer(X11Timer& timer);
    void UnregisterTimer(X11Timer& timer);
    uint64_t NextEnableSequence() { return ++enableSequence_; }

    // ---- the event loop
    // Runs until Quit().
    void Run();
    void Quit() { quit_ = true; }
    // Handles what is queued and what is due, without waiting.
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
    void FireDueTimers();

    XDisplay* display_ = nullptr;
    XWindowId root_ = 0;
    std::string displayName_;
    std::unordered_map<XWindowId, EventTarget*> targets_;
    std::vector<Presenter*> presenters_;
    raster::DrawingContexts contexts_;
    std::vector<X11Timer*> timers_;
    uint64_t enableSequence_ = 0;
    bool quit_ = false;
    host::DoubleClickRule doubleClick_;
    // Server time of the last press, and the same on a clock that does not wrap.
    uint32_t lastPressServerMs_ = 0;
    int64_t pressClockMs_ = 0;
};

}  // namespace velmora::x11
