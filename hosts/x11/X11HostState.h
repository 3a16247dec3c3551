#pragma once
// What an X11Host holds: the connection, who hears the events of which
// window, the timers, and what the pointer events of our windows told.
// Known to the host's own files only, so that its public header needs no
// header of the host kit or the raster.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <velmora1/x11/X11Host.h>
#include "hostkit/DoubleClickRule.h"
#include "hostkit/QuietTicks.h"
#include "hostkit/TimerQueue.h"
#include "raster/DrawingContexts.h"

namespace velmora::x11 {

struct X11Host::State {
    XDisplay* display_ = nullptr;
    bool ownsDisplay_ = true;
    XWindowId root_ = 0;
    std::string displayName_;
    std::unordered_map<XWindowId, EventTarget*> targets_;
    std::vector<Presenter*> presenters_;
    // Frames: at most one an interval; what comes sooner waits for the
    // next (pending), and the loop wakes for it.
    Clock::duration frameInterval_ = std::chrono::microseconds(16'667);
    Clock::time_point lastFrame_{};
    bool framePending_ = false;
    // The pointer is free again: the windows' places go out with the next
    // frame, at once, so that the server routes the pointer by them.
    bool frameNow_ = false;
    uint64_t frames_ = 0;
    EventTarget* watcher_ = nullptr;
    raster::DrawingContexts contexts_;
    bool quit_ = false;
    host::DoubleClickRule doubleClick_;
    // Server time of the last press, and the same on a clock that does not wrap.
    uint32_t lastPressServerMs_ = 0;
    int64_t pressClockMs_ = 0;

    host::PointerWorld world_;
    host::TimerQueue timers_{host::OverdueTicks::Coalesce, world_, &X11Host::NowMs};
    std::vector<PointerRegion*> regions_;
    // The pointer as our windows' events last placed it.
    struct Pointer {
        bool seen = false;         // an event of ours gave its place
        bool otherScreen = false;  // it went to another screen
        bool foreignGrab = false;  // another client grabbed it
        unsigned heldButtons = 0;  // buttons pressed on our windows, still down
        int32_t rootX = 0, rootY = 0;
    } pointer_;
    // The last answer the server gave for a point, good until the next
    // pointer or window event.
    struct ServerAnswer {
        uint64_t generation = 0;
        host::POINT point;
        host::HWND window = 0;
    } serverAnswer_;
};

}  // namespace velmora::x11
