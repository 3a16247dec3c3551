/*
 * Keeps a timer's next due time on the virtual clock; enabling it or changing its interval while
 * enabled counts a full interval from now.
 */
#include "hosts/headless/HeadlessTimer.h"

#include "hosts/headless/Desktop.h"

namespace velmora::headless {

HeadlessTimer::HeadlessTimer(Desktop& desktop, host::TimerIndex index, std::string name, int32_t intervalMs,
                             std::function<void()> onTick)
    : desktop_(desktop), name_(std::move(name)), intervalMs_(intervalMs), onTick_(std::move(onTick)), quiet_(index) {
    desktop_.RegisterTimer(*this);
}

HeadlessTimer::~HeadlessTimer() { desktop_.UnregisterTimer(*this); }

void HeadlessTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // enabling a running timer changes nothing
    enabled_ = enabled;
    if (enabled_) {
        dueMs_ = desktop_.NowMs() + intervalMs_;
        sequence_ = desktop_.NextEnableSequence();
        quiet_.Restarted();
    }
}

void HeadlessTimer::SetInterval(int32_t intervalMs) {
    intervalMs_ = intervalMs < 0 ? 0 : intervalMs;
    if (enabled_) dueMs_ = desktop_.NowMs() + intervalMs_;
}

void HeadlessTimer::Fire() {
    // Counts from the due time, not from now, so the phase holds. It moves before the handler
    // runs, so a due time the handler sets stands.
    dueMs_ += intervalMs_;
    ++ticks_;
    quiet_.Ticked(desktop_.World());
    if (onTick_) onTick_();
}

void HeadlessTimer::SkipQuietTicks(const host::PointerWorld& world, int64_t untilMs) {
    quiet_.Ticked(world);
    // Due at 100 every 30 with untilMs 200, this skips 100/30 + 1 = 4 ticks, to 220. The interval
    // must be above zero.
    const int64_t skipped = untilMs > dueMs_ ? (untilMs - dueMs_) / intervalMs_ + 1 : 1;
    dueMs_ += skipped * intervalMs_;
}

}  // namespace velmora::headless
