#pragma once
// A host timer run by the X11 event loop on a monotonic clock. The first
// tick comes one interval after enabling; enabling a running timer changes
// nothing. A loop that falls behind skips the ticks it missed instead of
// firing them in a burst, as window-system timers do.
//
// A hover-watch tick that could change nothing (hostkit/QuietTicks.h) is
// passed over instead of fired: the loop does not wake for it, and passes
// over every such tick that came due when it next wakes for anything else,
// before it dispatches what woke it. The timer keeps its phase.
#include <cstdint>
#include <functional>
#include <string>

#include <velmora1/host/HostedControl.h>
#include "hostkit/QuietTicks.h"
#include <velmora1/host/Timer.h>
#include <velmora1/x11/X11Host.h>

namespace velmora::x11 {

class X11Timer final : public host::Timer {
public:
    X11Timer(X11Host& host, host::TimerIndex index, std::string name, int32_t intervalMs,
             std::function<void()> onTick);
    ~X11Timer() override;
    X11Timer(const X11Timer&) = delete;
    X11Timer& operator=(const X11Timer&) = delete;

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int32_t Interval() const override { return intervalMs_; }
    void SetInterval(int32_t intervalMs) override;

    const std::string& Name() const { return name_; }
    bool Armed() const { return enabled_ && intervalMs_ > 0; }
    Clock::time_point Due() const { return due_; }
    uint64_t Sequence() const { return sequence_; }
    // Ticks so far, the quiet ones passed over included: each of them
    // happened, with nothing to show for it.
    uint64_t TickCount() const { return ticks_; }
    // Ticks whose handler ran.
    uint64_t FiredCount() const { return fired_; }
    // Whether the tick due next would change nothing.
    bool Quiet(const host::PointerWorld& world) const { return quiet_.Quiet(world); }
    // Called by the loop once the due time has come.
    void Fire(Clock::time_point now);
    // Passes over the quiet ticks due up to `now`, keeping the phase.
    void PassOver(Clock::time_point now);

private:
    X11Host& host_;
    std::string name_;
    int32_t intervalMs_;
    bool enabled_ = false;
    Clock::time_point due_{};
    uint64_t sequence_ = 0;
    uint64_t ticks_ = 0;
    uint64_t fired_ = 0;
    std::function<void()> onTick_;
    host::QuietTickState quiet_;
};

}  // namespace velmora::x11
