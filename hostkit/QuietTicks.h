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
// The probe compares window identities only, so a host that can tell which
// window is under the pointer without asking a server (the headless and
// embedded hosts keep the window tree themselves) may do better: a watch tick
// is also quiet when that window is the one its last tick found, whatever
// moved in between. A thumb dragged under the pointer then costs no tick.
//
// Other timers (auto-repeat) change the value on every tick and always fire.
#include <cstdint>
#include <functional>
#include <optional>

#include <velmora1/host/HostedControl.h>
#include <velmora1/host/Types.h>

namespace velmora::host {

constexpr bool IsHoverWatch(TimerIndex timer) {
    return timer == TimerIndex::Tracking1 || timer == TimerIndex::Tracking2 || timer == TimerIndex::Tracking3;
}

// The count of pointer and window events a host has seen.
class PointerWorld {
public:
    // A pointer or window event: the next watch tick must run, unless the
    // window under the pointer is known and the same.
    void Changed() { ++generation_; }
    uint64_t Generation() const { return generation_; }

    // For a host that knows the window under the pointer at no cost.
    void KnowWindowUnderPointer(std::function<HWND()> query) {
        query_ = std::move(query);
        cachedGeneration_ = 0;
    }
    // Asked once per generation.
    std::optional<HWND> WindowUnderPointer() const {
        if (!query_) return std::nullopt;
        if (cachedGeneration_ != generation_) {
            cached_ = query_();
            cachedGeneration_ = generation_;
        }
        return cached_;
    }

private:
    uint64_t generation_ = 1;
    std::function<HWND()> query_;
    mutable HWND cached_ = 0;
    mutable uint64_t cachedGeneration_ = 0;
};

// One timer's side of the rule.
class QuietTickState {
public:
    explicit QuietTickState(TimerIndex timer) : hoverWatch_(IsHoverWatch(timer)) {}

    // Whether the tick due now would change nothing.
    bool Quiet(const PointerWorld& world) const {
        if (!hoverWatch_ || seen_ == 0) return false;
        if (seen_ == world.Generation()) return true;
        return seenWindow_ && world.WindowUnderPointer() == seenWindow_;
    }
    // The tick ran (or was skipped as quiet).
    void Ticked(const PointerWorld& world) {
        seen_ = world.Generation();
        seenWindow_ = world.WindowUnderPointer();
    }
    // Enabled afresh: its first tick always runs.
    void Restarted() {
        seen_ = 0;
        seenWindow_.reset();
    }

private:
    bool hoverWatch_;
    uint64_t seen_ = 0;
    std::optional<HWND> seenWindow_;
};

}  // namespace velmora::host
