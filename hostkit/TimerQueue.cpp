#include "hostkit/TimerQueue.h"

#include <algorithm>
#include <limits>

#include "hostkit/HostTimer.h"
#include "hostkit/SaturatingMs.h"

namespace velmora::host {

namespace {
// The first tick on the timer's phase after `throughMs` (from a due time at
// or before it), or the last representable moment if it lies beyond. The
// differences are taken unsigned, where they are exact.
int64_t FirstTickAfter(int64_t dueMs, int32_t intervalMs, int64_t throughMs) {
    const uint64_t interval = uint64_t(intervalMs);
    const uint64_t steps = (uint64_t(throughMs) - uint64_t(dueMs)) / interval;  // whole intervals passed
    const uint64_t room = uint64_t(std::numeric_limits<int64_t>::max()) - uint64_t(dueMs);
    if (steps >= room / interval) return std::numeric_limits<int64_t>::max();
    return int64_t(uint64_t(dueMs) + (steps + 1) * interval);
}
}  // namespace

TimerQueue::TimerQueue(OverdueTicks overdue, const PointerWorld& world, std::function<int64_t()> nowMs)
    : overdue_(overdue), world_(world), nowMs_(std::move(nowMs)) {}

void TimerQueue::Unregister(HostTimer& timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

bool TimerQueue::Skips(const HostTimer& timer) const { return skipQuietTicks_ && timer.quiet_.Quiet(world_); }

HostTimer* TimerQueue::Earliest(int64_t untilMs, const std::vector<HostTimer*>& done, bool includeQuiet) const {
    HostTimer* next = nullptr;
    for (HostTimer* t : timers_) {
        if (!t->Armed() || t->dueMs_ > untilMs || (!includeQuiet && Skips(*t))) continue;
        if (std::find(done.begin(), done.end(), t) != done.end()) continue;
        if (!next || t->dueMs_ < next->dueMs_ || (t->dueMs_ == next->dueMs_ && t->sequence_ < next->sequence_))
            next = t;
    }
    return next;
}

std::optional<int64_t> TimerQueue::NextDueMs() const {
    const HostTimer* next = Earliest(std::numeric_limits<int64_t>::max(), {}, false);
    if (!next) return std::nullopt;
    return next->dueMs_;
}

void TimerQueue::PassOver(HostTimer& timer, int64_t throughMs) {
    if (timer.dueMs_ > throughMs) return;
    const int64_t from = timer.dueMs_;
    timer.dueMs_ = FirstTickAfter(from, timer.intervalMs_, throughMs);
    const uint64_t passed = (uint64_t(throughMs) - uint64_t(from)) / uint64_t(timer.intervalMs_) + 1;
    timer.ticks_ += passed;
    timer.quiet_.Ticked(world_);
}

void TimerQueue::Reschedule(HostTimer& timer, int64_t nowMs) {
    timer.dueMs_ = AddSaturating(timer.dueMs_, timer.intervalMs_);
    if (overdue_ == OverdueTicks::Coalesce && timer.dueMs_ <= nowMs)
        timer.dueMs_ = AddSaturating(nowMs, timer.intervalMs_);
}

void TimerQueue::PassOverQuietTicks(int64_t nowMs) {
    for (HostTimer* t : timers_)
        if (t->Armed() && Skips(*t)) PassOver(*t, nowMs);
}

void TimerQueue::FireDue(int64_t untilMs, const std::function<void(int64_t)>& at,
                         const std::function<void()>& after) {
    // Timers this pass is done with: under Coalesce every one it fired or
    // passed over; under Replay only one whose next tick cannot be written,
    // at the end of the clock, which would otherwise be due forever.
    std::vector<HostTimer*> done;
    const bool coalesce = overdue_ == OverdueTicks::Coalesce;
    while (HostTimer* next = Earliest(untilMs, done, true)) {
        if (Skips(*next)) {
            // Its ticks change nothing until another tick or an event comes;
            // with none other due, pass over all of them at once.
            const int64_t through = coalesce || !Earliest(untilMs, done, false) ? untilMs : next->dueMs_;
            PassOver(*next, through);
            if (coalesce || next->dueMs_ <= through) done.push_back(next);
            continue;
        }
        const int64_t dueMs = next->dueMs_;
        const int64_t tickMs = coalesce ? untilMs : dueMs;
        Reschedule(*next, tickMs);
        if (coalesce || next->dueMs_ <= dueMs) done.push_back(next);
        ++next->ticks_;
        ++next->fired_;
        next->quiet_.Ticked(world_);
        if (at) at(tickMs);
        // The handler may destroy the timer: nothing of it is touched after.
        if (next->onTick_) {
            const std::function<void()> onTick = next->onTick_;
            onTick();
        }
        if (after) after();
    }
}

}  // namespace velmora::host
