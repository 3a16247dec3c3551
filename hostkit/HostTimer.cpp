/*
 * Holds one timer's state and due time, while the queue it registers with fires it. Enabling it or
 * changing its interval measures the due time from the queue's current moment.
 */
#include "hostkit/HostTimer.h"

#include <velmora1/host/HostError.h>
#include "hostkit/SaturatingMs.h"
#include "hostkit/TimerQueue.h"

namespace velmora::host {

namespace {
int32_t CheckedInterval(int32_t intervalMs) {
    if (intervalMs < 0) throw HostError(ErrorNumber::InvalidPropertyValue, "Invalid property value: timer interval");
    return intervalMs;
}
}  // namespace

HostTimer::HostTimer(TimerQueue& queue, TimerIndex index, std::string name, int32_t intervalMs,
                     std::function<void()> onTick)
    : queue_(queue),
      name_(std::move(name)),
      intervalMs_(CheckedInterval(intervalMs)),
      onTick_(std::move(onTick)),
      quiet_(index) {
    // A negative interval throws in the initializers above, so the queue never holds a timer that
    // failed to construct.
    queue_.Register(*this);
}

HostTimer::~HostTimer() { queue_.Unregister(*this); }

void HostTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling a running timer changes nothing
    enabled_ = enabled;
    if (enabled_) {
        dueMs_ = AddSaturating(queue_.NowMs(), intervalMs_);
        sequence_ = queue_.NextEnableSequence();
        quiet_.Restarted();
    }
}

void HostTimer::SetInterval(int32_t intervalMs) {
    intervalMs_ = CheckedInterval(intervalMs);
    // Counts from now, not from the old phase: set to 200 at 1030, a timer due at 1050 becomes due
    // at 1230.
    if (enabled_) dueMs_ = AddSaturating(queue_.NowMs(), intervalMs_);
}

}  // namespace velmora::host
