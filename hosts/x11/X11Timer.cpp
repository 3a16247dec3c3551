/*
 * Tracks when a timer is next due and counts its ticks; Fire also runs the handler, PassOver only
 * counts.
 */
#include "hosts/x11/X11Timer.h"

namespace velmora::x11 {

X11Timer::X11Timer(X11Host& host, host::TimerIndex index, std::string name, int32_t intervalMs,
                   std::function<void()> onTick)
    : host_(host),
      name_(std::move(name)),
      intervalMs_(intervalMs < 0 ? 0 : intervalMs),
      onTick_(std::move(onTick)),
      quiet_(index) {
    host_.RegisterTimer(*this);
}

X11Timer::~X11Timer() { host_.UnregisterTimer(*this); }

void X11Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling a running timer changes nothing
    enabled_ = enabled;
    if (enabled_) {
        due_ = Clock::now() + std::chrono::milliseconds(intervalMs_);
        sequence_ = host_.NextEnableSequence();
        quiet_.Restarted();
    }
}

void X11Timer::SetInterval(int32_t intervalMs) {
    intervalMs_ = intervalMs < 0 ? 0 : intervalMs;
    // A running timer starts its wait over; a stopped one gets its due time when enabled.
    if (enabled_) due_ = Clock::now() + std::chrono::milliseconds(intervalMs_);
}

void X11Timer::Fire(Clock::time_point now) {
    const auto interval = std::chrono::milliseconds(intervalMs_);
    due_ += interval;
    // When a whole interval behind, the phase restarts: due 1000, interval 100, now 1250 gives
    // 1350.
    if (due_ <= now) due_ = now + interval;
    ++ticks_;
    ++fired_;
    quiet_.Ticked(host_.World());
    // Last, so that a due time the handler sets is not overwritten.
    if (onTick_) onTick_();
}

void X11Timer::PassOver(Clock::time_point now) {
    // Armed() also keeps a zero interval out of the division.
    if (!Armed() || due_ > now) return;
    const auto interval = std::chrono::milliseconds(intervalMs_);
    // Due 1000, interval 100, now 1250: 3 ticks, next due 1300, in phase.
    const auto missed = (now - due_) / interval + 1;
    due_ += missed * interval;
    ticks_ += uint64_t(missed);
}

}  // namespace velmora::x11
