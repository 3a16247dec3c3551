#pragma once
// The timers of one host and when they tick, on plain int64 milliseconds of
// a clock the host gives. Ticks due together fire earliest first, ties in
// the order their timers were enabled; a tick's handler may enable, disable
// or destroy any timer, so the next tick is chosen afresh each time.
//
// A hover-watch tick that could change nothing (hostkit/QuietTicks.h) is
// passed over instead of fired, when the host asks for that: it sets no
// deadline, and the timer keeps its phase. Passed-over ticks count in the
// timer's TickCount and not in its FiredCount, on every host.
//
// Ticks that came due while nobody looked are the host's policy:
// - Replay: every tick fires at its own time. For a virtual clock that only
//   moves when told to, where nothing is ever late.
// - Coalesce: each due timer fires once per pass, however late. A tick late
//   by less than its interval keeps the phase; one late by a whole interval
//   or more puts the next one interval after now. For a real clock: a loop
//   that fell behind, or a clock that jumped, costs one tick, not a burst.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "hostkit/QuietTicks.h"

namespace velmora::host {

class HostTimer;

enum class OverdueTicks { Replay, Coalesce };

class TimerQueue {
public:
    // `world` is the host's count of pointer and window events, `nowMs` its
    // clock; both outlive the queue.
    TimerQueue(OverdueTicks overdue, const PointerWorld& world, std::function<int64_t()> nowMs);
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    int64_t NowMs() const { return nowMs_(); }
    OverdueTicks Overdue() const { return overdue_; }
    // Off by default: every tick fires.
    void SetSkipQuietTicks(bool skip) { skipQuietTicks_ = skip; }

    // The earliest tick still to come, if any timer runs; a quiet tick that
    // is passed over does not count.
    std::optional<int64_t> NextDueMs() const;

    // Fires the ticks due by `untilMs`. Before each handler, `at` learns the
    // tick's time: its due time (Replay) or `untilMs` (Coalesce); after
    // each, `after` runs. Either may be empty.
    void FireDue(int64_t untilMs, const std::function<void(int64_t)>& at = {},
                 const std::function<void()>& after = {});
    // Passes over the quiet ticks due by `nowMs`: they belong to the world
    // before an event that is about to change it.
    void PassOverQuietTicks(int64_t nowMs);

private:
    friend class HostTimer;
    void Register(HostTimer& timer) { timers_.push_back(&timer); }
    void Unregister(HostTimer& timer);
    uint64_t NextEnableSequence() { return ++enableSequence_; }

    bool Skips(const HostTimer& timer) const;
    // The armed timer due first by `untilMs`, leaving out those in `done`
    // and, unless asked for, the quiet ones.
    HostTimer* Earliest(int64_t untilMs, const std::vector<HostTimer*>& done, bool includeQuiet) const;
    // Moves a quiet timer past every tick due by `throughMs`, counting them.
    void PassOver(HostTimer& timer, int64_t throughMs);
    // Moves the timer to its next tick after one fired at `nowMs`.
    void Reschedule(HostTimer& timer, int64_t nowMs);

    OverdueTicks overdue_;
    const PointerWorld& world_;
    std::function<int64_t()> nowMs_;
    std::vector<HostTimer*> timers_;
    uint64_t enableSequence_ = 0;
    bool skipQuietTicks_ = false;
};

}  // namespace velmora::host
