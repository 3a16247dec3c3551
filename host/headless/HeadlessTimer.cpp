/*
 * Tracks when a repeating timer is next due on the desktop's clock, staying registered there for
 * its lifetime. Enabling it or changing its interval counts from now, while a tick counts from the
 * previous due time.
 */
#include "host/headless/HeadlessTimer.h"

#include "host/headless/Desktop.h"

namespace velmora::headless {

HeadlessTimer::HeadlessTimer(Desktop& desktop, std::string name, int32_t intervalMs, std::function<void()> onTick)
    : desktop_(desktop), name_(std::move(name)), intervalMs_(intervalMs), onTick_(std::move(onTick)) {
    desktop_.RegisterTimer(*this);
}

HeadlessTimer::~HeadlessTimer() { desktop_.UnregisterTimer(*this); }

void HeadlessTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling a running timer changes nothing
    enabled_ = enabled;
    if (enabled_) {
        dueMs_ = desktop_.NowMs() + intervalMs_;
        sequence_ = desktop_.NextEnableSequence();
    }
}

void HeadlessTimer::SetInterval(int32_t intervalMs) {
    intervalMs_ = intervalMs < 0 ? 0 : intervalMs;
    if (enabled_) dueMs_ = desktop_.NowMs() + intervalMs_;
}

void HeadlessTimer::Fire() {
    // Due at 100 with interval 50 gives 150 even when fired at 120, so lateness does not add up.
    // Done before the handler runs, so that a new interval set there is not overwritten.
    dueMs_ += intervalMs_;
    ++ticks_;
    if (onTick_) onTick_();
}

}  // namespace velmora::headless
