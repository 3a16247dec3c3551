#pragma once
// Which timer ticks a host may leave unfired without changing anything.
//
// A hover-watch tick (Tracking1 to Tracking3) asks the window system where
// the pointer is and which window is under it, and acts only when the
// pointer has left its part. Those answers change only with a pointer or
// window event: the pointer moved, a button changed, a window moved, was
// resized, opened, closed or restacked. So once a watch has ticked after the
// last such event, each further tick finds what that one found and changes
// nothing, until the next event. A host that skips those quiet ticks (and
// keeps the timer's phase) shows exactly what firing them would, with no
// wake-up while the pointer rests on a part.
//
// Other timers (auto-repeat) change the value on every tick and always fire.
#include <cstdint>

#include "host/HostedControl.h"

namespace velmora::host {

constexpr bool IsHoverWatch(TimerIndex timer) {
    return timer == TimerIndex::Tracking1 || timer == TimerIndex::Tracking2 || timer == TimerIndex::Tracking3;
}

// The count of pointer and window events a host has seen.
class PointerWorld {
public:
    // A pointer or window event: the next watch tick must run.
    void Changed() { ++generation_; }
    uint64_t Generation() const { return generation_; }

private:
    uint64_t generation_ = 1;
};

// One timer's side of the rule.
class QuietTickState {
public:
    explicit QuietTickState(TimerIndex timer) : hoverWatch_(IsHoverWatch(timer)) {}

    // Whether the tick due now would change nothing.
    bool Quiet(const PointerWorld& world) const { return hoverWatch_ && seen_ == world.Generation(); }
    // The tick ran (or was skipped as quiet).
    void Ticked(const PointerWorld& world) { seen_ = world.Generation(); }
    // Enabled afresh: its first tick always runs.
    void Restarted() { seen_ = 0; }

private:
    bool hoverWatch_;
    uint64_t seen_ = 0;
};

}  // namespace velmora::host
