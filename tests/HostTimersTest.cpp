// Timers on the headless host's virtual clock: when the first tick comes, the
// order of ticks across timers, and handlers that switch timers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using host::TimerIndex;

// One tick as the tests compare it: which timer fired and the virtual time at which its handler
// ran.
struct Tick {
    TimerIndex timer;
    int64_t atMs;
    bool operator==(const Tick&) const = default;
};

// Lets a failed comparison print readable ticks, such as 2@100 for timer 2 at 100 ms.
std::ostream& operator<<(std::ostream& os, const Tick& t) { return os << int(t.timer) << "@" << t.atMs; }

// Records the ticks of one site's timers in the order they come. A test may set inTick to act from
// inside a tick, as a control's handler would.
class HostTimers : public ::testing::Test {
protected:
    HostTimers() {
        site.Attach(&control);
        control.onTick = [this](TimerIndex t) {
            // Recorded before inTick runs, so a handler that looks at ticks.size() already counts
            // the tick it is in.
            ticks.push_back({t, desk.NowMs()});
            if (inTick) inTick(t);
        };
    }
    // Done in the destructor's body, before any member goes, because the control and the tick list
    // its handler writes to are destroyed before the site.
    ~HostTimers() override { site.Attach(nullptr); }

    host::HostTimer& T(TimerIndex t) { return site.Timer(t); }

    headless::Desktop desk;
    headless::HeadlessSite site{desk, RecordingDesign};
    RecordingControl control;
    std::vector<Tick> ticks;
    std::function<void(TimerIndex)> inTick;
};

TEST_F(HostTimers, TimersStartDisabledAndNeverTickUntilEnabled) {
    desk.Advance(10000);
    EXPECT_TRUE(ticks.empty());
    for (int i = 0; i < host::DesignTimerCount; ++i) EXPECT_FALSE(T(TimerIndex(i)).Enabled());
}

TEST_F(HostTimers, FirstTickComesOneIntervalAfterEnabling) {
    struct Case {
        TimerIndex timer;
        int64_t intervalMs;
    };
    // Both cases run on one clock that is not reset: tmUp is enabled at 37 and ticks at 137,
    // Tracking2 is enabled at 174 and ticks at 175. The intervals are those the timers have by
    // design; nothing here sets them.
    for (const Case c : {Case{TimerIndex::tmUp, 100}, Case{TimerIndex::Tracking2, 1}}) {
        ticks.clear();
        desk.Advance(37);
        const int64_t enabledAt = desk.NowMs();
        T(c.timer).SetEnabled(true);
        desk.Advance(c.intervalMs - 1);
        EXPECT_TRUE(ticks.empty()) << int(c.timer);
        desk.Advance(1);
        EXPECT_EQ(ticks, (std::vector<Tick>{{c.timer, enabledAt + c.intervalMs}}));
        // Without this the timer would run on into the next case and add its ticks there.
        T(c.timer).SetEnabled(false);
    }
}

TEST_F(HostTimers, HeldForThreeAndAHalfIntervalsTicksThreeTimes) {
    T(TimerIndex::tmDn).SetEnabled(true);
    desk.Advance(350);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmDn, 100}, {TimerIndex::tmDn, 200}, {TimerIndex::tmDn, 300}}));
    // The clock ends at the time asked for, not at the last tick.
    EXPECT_EQ(desk.NowMs(), 350);
}

TEST_F(HostTimers, TicksOfSeveralTimersComeInTimeOrder) {
    T(TimerIndex::tmUp).SetEnabled(true);  // 100, 200
    desk.Advance(30);
    T(TimerIndex::tmDn).SetEnabled(true);  // 130, 230
    T(TimerIndex::tmUp2).SetInterval(45);
    T(TimerIndex::tmUp2).SetEnabled(true);  // 75, 120, 165, 210, (255)
    // Takes the clock from 30 to 250, so the tick due at 255 stays out.
    desk.Advance(220);
    const std::vector<Tick> expected = {
        {TimerIndex::tmUp2, 75},  {TimerIndex::tmUp, 100}, {TimerIndex::tmUp2, 120}, {TimerIndex::tmDn, 130},
        {TimerIndex::tmUp2, 165}, {TimerIndex::tmUp, 200}, {TimerIndex::tmUp2, 210}, {TimerIndex::tmDn, 230},
    };
    EXPECT_EQ(ticks, expected);
}

TEST_F(HostTimers, AdvancingInSmallStepsGivesTheSameTicksAsOneLongStep) {
    T(TimerIndex::tmUp).SetEnabled(true);
    T(TimerIndex::Tracking1).SetInterval(30);
    T(TimerIndex::Tracking1).SetEnabled(true);
    // The steps of 10 ms end exactly on each due time, so this also shows that a tick due at the
    // very end of an advance belongs to that advance.
    for (int i = 0; i < 31; ++i) desk.Advance(10);
    const std::vector<Tick> stepped = ticks;

    headless::Desktop desk2;
    headless::HeadlessSite site2(desk2, RecordingDesign);
    RecordingControl control2;
    site2.Attach(&control2);
    std::vector<Tick> once;
    control2.onTick = [&](TimerIndex t) { once.push_back({t, desk2.NowMs()}); };
    site2.Timer(TimerIndex::tmUp).SetEnabled(true);
    site2.Timer(TimerIndex::Tracking1).SetInterval(30);
    site2.Timer(TimerIndex::Tracking1).SetEnabled(true);
    desk2.Advance(310);
    // This control and its tick list are declared after the site and destroyed before it, so it is
    // detached by hand.
    site2.Attach(nullptr);

    // At 300 both timers are due together, so equal lists also mean that the tie is settled the
    // same way in both runs.
    EXPECT_EQ(stepped, once);
    EXPECT_EQ(stepped.size(), 13u);  // 3 of tmUp, 10 of the 30 ms timer
}

TEST_F(HostTimers, TimersDueTogetherTickInTheOrderTheyWereEnabled) {
    // Enabled first, and so first to tick when both fall due at 100.
    T(TimerIndex::tmDn2).SetEnabled(true);
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(100);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmDn2, 100}, {TimerIndex::tmUp, 100}}));
}

TEST_F(HostTimers, HandlerDisablingATimerDueAtTheSameTimeStopsItsTick) {
    T(TimerIndex::tmUp).SetEnabled(true);
    T(TimerIndex::tmDn).SetEnabled(true);
    // tmUp was enabled first, so its handler runs while tmDn's tick at 100 is due but not yet
    // delivered. That tick must be dropped, which means that due timers cannot be collected once
    // and then all fired.
    inTick = [&](TimerIndex t) {
        if (t == TimerIndex::tmUp) T(TimerIndex::tmDn).SetEnabled(false);
    };
    desk.Advance(300);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmUp, 100}, {TimerIndex::tmUp, 200}, {TimerIndex::tmUp, 300}}));
}

TEST_F(HostTimers, HandlerEnablingATimerGetsItsTicksWithinTheSameAdvance) {
    T(TimerIndex::tmUp).SetEnabled(true);
    inTick = [&](TimerIndex t) {
        if (t == TimerIndex::tmUp) T(TimerIndex::Tracking1).SetEnabled(true);
    };
    // Tracking1 is enabled at 100, halfway through this call, and has an interval of 1 ms. Its
    // ticks at 101 and 102 come only if the advance looks again for due timers after each handler.
    desk.Advance(102);
    EXPECT_EQ(ticks,
              (std::vector<Tick>{{TimerIndex::tmUp, 100}, {TimerIndex::Tracking1, 101}, {TimerIndex::Tracking1, 102}}));
}

TEST_F(HostTimers, HandlerDisablingItsOwnTimerGetsNoMoreTicks) {
    T(TimerIndex::Tracking3).SetEnabled(true);
    inTick = [&](TimerIndex t) {
        // True in the second tick itself, at 2 ms, leaving 48 ms in which nothing more may come.
        if (ticks.size() == 2) T(t).SetEnabled(false);
    };
    desk.Advance(50);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::Tracking3, 1}, {TimerIndex::Tracking3, 2}}));
}

TEST_F(HostTimers, HandlerRestartingItsOwnTimerPutsTheNextTickOneIntervalLater) {
    T(TimerIndex::tmUp).SetEnabled(true);
    inTick = [&](TimerIndex t) {
        if (ticks.size() == 1) {
            // The restart happens at 100, so the next tick is due at 200. Exactly one tick there
            // shows that the old schedule does not go on beside the new one.
            T(t).SetEnabled(false);
            T(t).SetEnabled(true);
        }
    };
    desk.Advance(250);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmUp, 100}, {TimerIndex::tmUp, 200}}));
}

TEST_F(HostTimers, EnablingARunningTimerChangesNothing) {
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(60);
    // Enabled again at 60 while running: the tick still comes at 100. Had this restarted the
    // interval, it would come at 160.
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(40);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmUp, 100}}));
}

TEST_F(HostTimers, DisablingAndEnablingAgainStartsAFreshInterval) {
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(60);
    // Switching off in between is what makes the difference from the test above: the 60 ms already
    // waited are lost, and the tick comes at 60 + 100 = 160.
    T(TimerIndex::tmUp).SetEnabled(false);
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(99);
    EXPECT_TRUE(ticks.empty());
    desk.Advance(1);
    EXPECT_EQ(ticks, (std::vector<Tick>{{TimerIndex::tmUp, 160}}));
}

TEST_F(HostTimers, ZeroIntervalNeverTicks) {
    T(TimerIndex::tmUp).SetInterval(0);
    // Enabled with a zero interval is a permitted state that stays silent. Treated as due at once,
    // it would be due again at the same instant and the clock could not move on.
    T(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(HostTimers, HandlerThatWaitsInsideATickNeverTurnsTheClockBack) {
    T(TimerIndex::tmUp).SetEnabled(true);
    inTick = [&](TimerIndex) {
        // Only the first tick waits, or each nested tick would wait in turn. The inner advance
        // runs from 100 to 600 and delivers the ticks from 200 on; the outer one, meant to end at
        // 200, then finds the clock past its goal and must leave it at 600.
        if (ticks.size() == 1) desk.Advance(500);  // a host handler that waits
    };
    desk.Advance(200);
    EXPECT_EQ(desk.NowMs(), 600);
    std::vector<int64_t> times;
    for (const Tick& t : ticks) times.push_back(t.atMs);
    EXPECT_EQ(times, (std::vector<int64_t>{100, 200, 300, 400, 500, 600}));
}

TEST_F(HostTimers, ATimerDestroyedWithItsControlNoLongerTicks) {
    auto other = std::make_unique<headless::HeadlessSite>(desk, RecordingDesign);
    RecordingControl otherControl;
    other->Attach(&otherControl);
    other->Timer(TimerIndex::tmUp).SetEnabled(true);
    desk.Advance(100);
    ASSERT_EQ(otherControl.log.size(), 1u);
    // The site goes while its timer is enabled and its control still attached. The desk lives on,
    // so the 500 ms that follow would bring five more ticks if the timer were still known to it.
    other.reset();
    desk.Advance(500);
    EXPECT_EQ(otherControl.log.size(), 1u);
}

}  // namespace
}  // namespace velmora::testing
