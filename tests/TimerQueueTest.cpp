// The timer queue every host runs its timers on, driven on a clock the test
// moves: what a late timer does under each overdue policy, ticks at the end
// of the clock, intervals below 0, and how passed-over quiet ticks count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hostkit/HostTimer.h"
#include "hostkit/TimerQueue.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "support/HostErrors.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using host::HostTimer;
using host::OverdueTicks;
using host::TimerIndex;

// The largest time the clock can hold. A due time that would pass it is expected to stop on it,
// since adding an interval here would overflow the signed 64-bit value.
constexpr int64_t EndOfClock = std::numeric_limits<int64_t>::max();
constexpr int64_t OneHourMs = 3'600'000;

const char* NameOf(OverdueTicks overdue) { return overdue == OverdueTicks::Replay ? "replay" : "coalesce"; }

// A queue on a clock that moves only when a tick or the test moves it.
struct Clocked {
    // The queue reads the clock through a lambda that captures this, so a Clocked has to stay
    // where it was built. The clock and the world stand before the queue because members are
    // initialised in declaration order and the queue's constructor is handed the world.
    int64_t nowMs;
    host::PointerWorld world;
    host::TimerQueue queue;
    std::vector<int64_t> ticks;  // the clock at each tick
    explicit Clocked(OverdueTicks overdue, int64_t startMs = 0)
        : nowMs(startMs), queue(overdue, world, [this] { return nowMs; }) {}
    // The callback writes to this object's ticks, so the timer must not outlive its Clocked. The
    // tests declare their timers after it, which destroys them first.
    std::unique_ptr<HostTimer> Timer(int32_t intervalMs, TimerIndex index = TimerIndex::tmUp) {
        return std::make_unique<HostTimer>(queue, index, "timer", intervalMs, [this] { ticks.push_back(nowMs); });
    }
    // Runs one pass up to untilMs. The queue hands over each tick's time before the timer's
    // callback runs, so a replayed tick logs 100 or 200 rather than the end of the pass. The last
    // line brings the clock to untilMs even when nothing was due.
    void RunTo(int64_t untilMs) {
        queue.FireDue(untilMs, [this](int64_t tickMs) { nowMs = tickMs; });
        nowMs = untilMs;
    }
};

TEST(TimerQueue, ALateTimerReplaysEveryTickOrFiresOnceAsItsPolicySays) {
    struct Case {
        const char* what;
        OverdueTicks overdue;
        int64_t startMs, untilMs;
        std::vector<int64_t> ticks;
        // What DueMs gives after the pass. Coalescing at 150 is 50 ms late, less than the
        // interval, so the next tick keeps its phase at 200. At 350 it is 250 ms late, so the
        // phase starts anew at 350 + 100 = 450. Counting from -EndOfClock, the lateness itself is
        // too large for int64_t.
        int64_t nextDueMs;
    };
    // A 100 ms timer enabled at startMs, first due 100 ms later.
    const Case cases[] = {
        {"on time", OverdueTicks::Coalesce, 0, 100, {100}, 200},
        {"late by less than an interval keeps the phase", OverdueTicks::Coalesce, 0, 150, {150}, 200},
        {"late by exactly an interval", OverdueTicks::Coalesce, 0, 200, {200}, 300},
        {"late by two and a half intervals", OverdueTicks::Coalesce, 0, 350, {350}, 450},
        {"a clock that jumped an hour", OverdueTicks::Coalesce, 0, OneHourMs, {OneHourMs}, OneHourMs + 100},
        {"a clock that jumped to its end", OverdueTicks::Coalesce, 0, EndOfClock, {EndOfClock}, EndOfClock},
        {"from far below 0 to the end", OverdueTicks::Coalesce, -EndOfClock, EndOfClock, {EndOfClock}, EndOfClock},
        {"replayed at their own times", OverdueTicks::Replay, 0, 350, {100, 200, 300}, 400},
        {"replayed up to the end of the clock, where the phase stops", OverdueTicks::Replay, EndOfClock - 250,
         EndOfClock, {EndOfClock - 150, EndOfClock - 50, EndOfClock}, EndOfClock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.overdue)) + ": " + c.what);
        Clocked clocked(c.overdue, c.startMs);
        auto timer = clocked.Timer(100);
        timer->SetEnabled(true);
        clocked.RunTo(c.untilMs);
        EXPECT_EQ(clocked.ticks, c.ticks);
        EXPECT_EQ(timer->DueMs(), c.nextDueMs);
        // Ticks merged by coalescing are not counted as fired: a pass to 350 gives 1 under
        // Coalesce and 3 under Replay.
        EXPECT_EQ(timer->FiredCount(), c.ticks.size());
    }
}

TEST(TimerQueue, LateTimersStillFireInDueOrderAtTheirFirstPassAndTheirPhasesCarryOn) {
    Clocked clocked(OverdueTicks::Coalesce);
    std::vector<std::string> order;
    auto slow = std::make_unique<HostTimer>(clocked.queue, TimerIndex::tmUp, "slow", 100, [&] { order.push_back("slow"); });
    auto fast = std::make_unique<HostTimer>(clocked.queue, TimerIndex::tmDn, "fast", 30, [&] { order.push_back("fast"); });
    // The timer due later is enabled first, so the expected order can only come from the due
    // times, not from the order of enabling.
    slow->SetEnabled(true);  // due 100
    fast->SetEnabled(true);  // due 30
    clocked.RunTo(120);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(fast->DueMs(), 150) << "late by three intervals: one interval after now";
    EXPECT_EQ(slow->DueMs(), 200) << "late by less than one: on its phase";
}

TEST(TimerQueue, AHandlerThatReenablesItsTimerAtTheEndOfTheClockEndsThePass) {
    struct Case {
        OverdueTicks overdue;
        std::vector<int64_t> ticks;
    };
    // Under Replay the first tick at EndOfClock - 5 sets the next one to EndOfClock. The tick
    // there is set to EndOfClock again, which is still due within the pass, so a pass that ran
    // until nothing was due would never return.
    const Case cases[] = {{OverdueTicks::Replay, {EndOfClock - 5, EndOfClock}}, {OverdueTicks::Coalesce, {EndOfClock}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.overdue));
        Clocked clocked(c.overdue, EndOfClock - 10);
        // Declared before it is assigned because the handler captures the variable by reference
        // and switches the timer through it.
        std::unique_ptr<HostTimer> timer;
        timer = std::make_unique<HostTimer>(clocked.queue, TimerIndex::tmUp, "timer", 5, [&] {
            clocked.ticks.push_back(clocked.nowMs);
            timer->SetEnabled(false);
            timer->SetEnabled(true);  // one interval after now, which is no later than the end
        });
        timer->SetEnabled(true);
        clocked.RunTo(EndOfClock);
        EXPECT_EQ(clocked.ticks, c.ticks);
        EXPECT_EQ(timer->DueMs(), EndOfClock);
    }
}

TEST(TimerQueue, AnIntervalBelowZeroIsRefusedAndLeavesTheTimerAsItWas) {
    Clocked clocked(OverdueTicks::Coalesce);
    for (const int32_t refused : {-1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(HostErrorNumberOf([&] { clocked.Timer(refused); }), host::ErrorNumber::InvalidPropertyValue);

        auto timer = clocked.Timer(100);
        timer->SetEnabled(true);
        // Moves 40 ms into the interval, so that a refused SetInterval that restarted the timer
        // would show as a later due time: 140 instead of 100 in the first round. The second round
        // starts with the clock at 40, hence the relative time.
        clocked.RunTo(clocked.nowMs + 40);
        const int64_t due = timer->DueMs();
        EXPECT_EQ(HostErrorNumberOf([&] { timer->SetInterval(refused); }), host::ErrorNumber::InvalidPropertyValue);
        EXPECT_EQ(timer->Interval(), 100);
        EXPECT_EQ(timer->DueMs(), due);
        EXPECT_TRUE(timer->Armed());
    }
}

TEST(TimerQueue, ADesignWithAnIntervalBelowZeroPlacesNoControl) {
    headless::Desktop desk;
    // A copy, so the interval spoilt below does not reach the design that other tests share.
    host::ControlDesign design = RecordingDesign;
    design.timers[2].intervalMs = -100;
    // Counted once the desktop exists, so that only windows added by the failed placement could
    // make a difference.
    const size_t windowsBefore = desk.Root().children.size();
    EXPECT_EQ(HostErrorNumberOf([&] { headless::HeadlessSite site(desk, design); }),
              host::ErrorNumber::InvalidPropertyValue);
    EXPECT_EQ(desk.Root().children.size(), windowsBefore) << "no form window is left behind";
}

// A hover watch over a world in which nothing happens after its first tick:
// every later tick is quiet.
TEST(TimerQueue, PassedOverQuietTicksCountAsTicksButNotAsFiredOnesUnderEitherPolicy) {
    struct Case {
        OverdueTicks overdue;
        bool byEvent;  // passed over when an event comes, rather than by a pass
    };
    for (const Case c : {Case{OverdueTicks::Replay, false}, Case{OverdueTicks::Coalesce, false},
                         Case{OverdueTicks::Coalesce, true}}) {
        SCOPED_TRACE(std::string(NameOf(c.overdue)) + (c.byEvent ? ", before an event" : ""));
        Clocked clocked(c.overdue);
        clocked.queue.SetSkipQuietTicks(true);
        auto watch = clocked.Timer(1, TimerIndex::Tracking1);
        watch->SetEnabled(true);
        clocked.RunTo(1);  // a watch's first tick always runs
        ASSERT_EQ(clocked.ticks, (std::vector<int64_t>{1}));
        // The watch is still enabled. Its coming ticks are quiet, and quiet ticks give the host no
        // reason to wake.
        EXPECT_FALSE(clocked.queue.NextDueMs().has_value()) << "nothing to wake for";

        if (c.byEvent) {
            // Passing over ticks runs no callback that could move the clock, so the test sets it
            // by hand before the call.
            clocked.nowMs = 1000;
            clocked.queue.PassOverQuietTicks(1000);
        } else {
            clocked.RunTo(1000);
        }
        EXPECT_EQ(watch->FiredCount(), 1u);
        // One tick fired at 1 and 999 were passed over, which makes 1000 although FiredCount stays
        // at 1.
        EXPECT_EQ(watch->TickCount(), 1000u) << "ticks 2 to 1000 were passed over";
        EXPECT_EQ(watch->DueMs(), 1001) << "on its phase";

        clocked.world.Changed();  // the pointer moved: the next tick runs
        ASSERT_TRUE(clocked.queue.NextDueMs().has_value());
        EXPECT_EQ(*clocked.queue.NextDueMs(), 1001);
        // The change in the world ends the quiet, so this tick fires instead of being passed over,
        // and both counts grow by one.
        clocked.RunTo(1001);
        EXPECT_EQ(clocked.ticks, (std::vector<int64_t>{1, 1001}));
        EXPECT_EQ(watch->TickCount(), 1001u);
    }
}

TEST(TimerQueue, QuietTicksPassedOverToTheEndOfTheClockStopThere) {
    for (const OverdueTicks overdue : {OverdueTicks::Replay, OverdueTicks::Coalesce}) {
        SCOPED_TRACE(NameOf(overdue));
        Clocked clocked(overdue);
        clocked.queue.SetSkipQuietTicks(true);
        auto watch = clocked.Timer(7, TimerIndex::Tracking2);
        watch->SetEnabled(true);
        clocked.RunTo(7);
        clocked.RunTo(EndOfClock);
        EXPECT_EQ(watch->FiredCount(), 1u);
        EXPECT_EQ(watch->DueMs(), EndOfClock);
        // EndOfClock is a multiple of 7, so the last quiet tick falls exactly on it and has to be
        // counted once, though the due time stays there. The total is above 10 to the 18th, far
        // too many to step through one at a time.
        EXPECT_EQ(watch->TickCount(), uint64_t(EndOfClock) / 7) << "every tick on its phase up to the end";
    }
}

}  // namespace
}  // namespace velmora::testing
