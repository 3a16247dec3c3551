// The embedded host: a bar driven by what an application reports shows the
// same pixels as the headless host for the same interaction, tells the
// application what changed and when it must next wake, and needs no wake-up
// while the pointer rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/ctlScrollbar.h"
#include "hostkit/SaturatingMs.h"
#include <velmora1/host/HostError.h>
#include "support/HostErrors.h"
#include "support/TestBar.h"
#include <velmora1/embedded/EmbeddedHost.h>

#include <velmora1/Bar.h>

namespace velmora::testing {
namespace {

using embedded::Button;
using embedded::EmbeddedHost;
using embedded::Rect;

// Application clock values far from 0, so that a mix-up of clocks shows.
constexpr int64_t StartMs = 5'000'000;

// A bar on the host, under the control's own value rule, as the headless
// reference is; its events counted as the control raises them.
struct EmbeddedBar {
    EmbeddedHost host;
    Bar placed;
    ctlScrollbar& bar;
    host::ControlPlace* place;
    int changes = 0, scrolls = 0;
    EmbeddedBar(int w, int h, int64_t startMs = StartMs)
        : host(startMs),
          placed(host, {.widthPx = w, .heightPx = h, .valueRule = ValueRule::FollowsThumb}),
          bar(placed.Control()),
          place(&placed.Place()) {
        placed.onRawEvent = [this](BarEvent e) { ++(e == BarEvent::Change ? changes : scrolls); };
    }
    // As the headless host keeps them, without the alpha of an opaque image.
    std::vector<uint32_t> Pixels() {
        const embedded::ImageView view = host.Image();
        std::vector<uint32_t> rgb(view.pixels, view.pixels + size_t(view.width) * size_t(view.height));
        for (uint32_t& p : rgb) {
            EXPECT_EQ(p >> 24, 0xFFu);
            p &= 0xFFFFFFu;
        }
        return rgb;
    }
};

// One step of an interaction, given to both hosts.
struct Step {
    std::function<void(TestBar&)> headless;
    std::function<void(EmbeddedBar&, int64_t& nowMs)> embedded;
};

Step MoveTo(int x, int y) {
    return {[=](TestBar& b) { b.MoveTo(x, y); }, [=](EmbeddedBar& e, int64_t&) { e.host.PointerMoved(x, y); }};
}
Step Press() {
    return {[](TestBar& b) { b.Press(); }, [](EmbeddedBar& e, int64_t&) { e.host.ButtonPressed(Button::Left); }};
}
Step Release() {
    return {[](TestBar& b) { b.Release(); }, [](EmbeddedBar& e, int64_t&) { e.host.ButtonReleased(Button::Left); }};
}
// The application wakes at each deadline on the way, as its loop would.
Step Wait(int ms) {
    return {[=](TestBar& b) { b.Wait(ms); },
            [=](EmbeddedBar& e, int64_t& now) {
                const int64_t until = now + ms;
                for (auto due = e.host.NextDeadline(); due && *due <= until; due = e.host.NextDeadline())
                    e.host.FireDue(*due);
                now = until;
                e.host.FireDue(now);
            }};
}
Step Leave() {
    return {[](TestBar& b) { b.MoveOutside(); }, [](EmbeddedBar& e, int64_t&) { e.host.PointerLeft(); }};
}

struct Interaction {
    const char* name;
    int width, height;
    std::function<void(ctlScrollbar&)> setUp;
    std::vector<Step> steps;
};

void PrintTo(const Interaction& it, std::ostream* os) { *os << it.name; }

class SameAsHeadless : public ::testing::TestWithParam<Interaction> {};

TEST_P(SameAsHeadless, EveryStepShowsTheSamePixelsAndRaisesTheSameEvents) {
    const Interaction& it = GetParam();
    TestBar reference(it.width, it.height);
    EmbeddedBar bar(it.width, it.height);
    if (it.setUp) {
        it.setUp(reference.Control());
        it.setUp(bar.bar);
        reference.Site().ClearLogs();
        bar.changes = bar.scrolls = 0;
    }
    int64_t now = StartMs;
    ASSERT_EQ(bar.Pixels(), reference.Shot().pixels);
    for (size_t i = 0; i < it.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        it.steps[i].headless(reference);
        it.steps[i].embedded(bar, now);
        ASSERT_EQ(bar.Pixels(), reference.Shot().pixels);
        EXPECT_EQ(bar.changes, reference.Changes());
        EXPECT_EQ(bar.scrolls, reference.Scrolls());
    }
}

const Interaction Interactions[] = {
    {"ClickHoldAndLeaveTheDownArrow", 17, 251, nullptr,
     {MoveTo(8, 242), Press(), Release(), Press(), Wait(350), Release(), Wait(5), Leave(), Wait(1), Wait(1)}},
    {"DragTheThumbOutsideAndBack", 17, 251, nullptr,
     {MoveTo(8, 25), Wait(3), Press(), MoveTo(8, 80), MoveTo(-40, 140), MoveTo(30, 400), MoveTo(8, 60), Release(),
      Wait(2), Leave(), Wait(2)}},
    {"PageTheTrackOfAHorizontalBar", 251, 17, [](ctlScrollbar& b) { b.Orientation(Horizontal); },
     {MoveTo(200, 8), Press(), Wait(1000), Release(), MoveTo(8, 8), Wait(1), MoveTo(120, 8), Wait(1), Leave(), Wait(1)}},
    {"DoubleClickAnArrow", 17, 81, nullptr,
     {MoveTo(8, 8), Press(), Release(), Wait(100), Press(), Release(), Wait(600), Press(), Release()}},
};

INSTANTIATE_TEST_SUITE_P(Embedded, SameAsHeadless, ::testing::ValuesIn(Interactions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmbeddedHost, NextDeadlineIsOnTheApplicationsClockAndNoneWhileThePointerRests) {
    EmbeddedBar bar(17, 251);
    EXPECT_FALSE(bar.host.NextDeadline().has_value());  // nothing runs
    EXPECT_EQ(bar.host.NowMs(), StartMs);

    bar.host.PointerMoved(8, 8);  // over the up arrow: its hover watch starts
    ASSERT_TRUE(bar.host.NextDeadline().has_value());
    EXPECT_EQ(*bar.host.NextDeadline(), StartMs + HoverWatchIntervalMs);
    bar.host.FireDue(*bar.host.NextDeadline());
    EXPECT_FALSE(bar.host.NextDeadline().has_value());  // resting: no wake-up

    // Held, the arrow repeats every 100 ms; the application sleeps to each.
    bar.host.ButtonPressed(Button::Left);
    EXPECT_EQ(bar.changes, 0);
    bar.host.FireDue(bar.host.NowMs() + 1);  // the watch's one tick after the press
    ASSERT_TRUE(bar.host.NextDeadline().has_value());
    const int64_t pressedAt = StartMs + 1;
    EXPECT_EQ(*bar.host.NextDeadline(), pressedAt + RepeatIntervalMs);
    for (int i = 1; i <= 3; ++i) bar.host.FireDue(*bar.host.NextDeadline());
    EXPECT_EQ(bar.host.NowMs(), pressedAt + 3 * RepeatIntervalMs);
    EXPECT_EQ(bar.changes, 3);
    bar.host.ButtonReleased(Button::Left);
    EXPECT_EQ(bar.changes, 4);

    // Gone from the bar: one tick ends the hover, then nothing is due.
    bar.host.PointerLeft();
    ASSERT_TRUE(bar.host.NextDeadline().has_value());
    bar.host.FireDue(bar.host.NowMs() + 10'000);
    EXPECT_FALSE(bar.host.NextDeadline().has_value());
}

// A held arrow steps once per tick. However the application's clock jumps,
// a call costs at most one step and returns at once, and the arrow goes on
// repeating from the time it was given.
TEST(EmbeddedHost, AClockThatJumpsCostsOneStepWithAnArrowHeld) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max(), Min = std::numeric_limits<int64_t>::min();
    constexpr int64_t HourMs = 3'600'000;
    struct Case {
        const char* what;
        int64_t startMs;
        int64_t jumpTo;
        int steps;       // made by the jump
        bool repeatsAfter;  // there is a deadline within one interval of the jump
    };
    const Case cases[] = {
        {"an hour on", StartMs, StartMs + HourMs, 1, true},
        {"a day on", StartMs, StartMs + 24 * HourMs, 1, true},
        {"a day back", StartMs, StartMs - 24 * HourMs, 0, true},
        {"to the end of the clock", StartMs, Max, 1, false},
        {"to the start of the clock", StartMs, Min, 0, true},
        {"from the start of the clock to its end", Min, Max, 1, false},
        // The arrow's first tick would come after the end of the clock.
        {"from near the end to the end", Max - 50, Max, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmbeddedBar bar(17, 251, c.startMs);
        bar.host.PointerMoved(8, 242);  // the down arrow
        bar.host.ButtonPressed(Button::Left);
        bar.host.FireDue(host::AddSaturating(c.startMs, HoverWatchIntervalMs));  // the watch's one tick
        int changes = bar.changes;
        bar.host.FireDue(c.jumpTo);
        EXPECT_EQ(bar.changes - changes, c.steps);
        EXPECT_EQ(bar.host.NowMs(), c.jumpTo);
        const std::optional<int64_t> due = bar.host.NextDeadline();
        ASSERT_TRUE(due.has_value()) << "the arrow is still held";
        EXPECT_GE(*due, bar.host.NowMs());
        if (!c.repeatsAfter) continue;
        EXPECT_LE(*due - bar.host.NowMs(), RepeatIntervalMs);
        changes = bar.changes;
        bar.host.FireDue(*due);
        EXPECT_EQ(bar.changes - changes, 1) << "the next step one interval on";
    }
}

TEST(EmbeddedHost, TheChangedRectangleCoversWhatWasRepaintedAndNothingElse) {
    EmbeddedBar bar(17, 251);
    bar.bar.StateOver(Sunken);  // the hover look differs from the normal one
    EXPECT_EQ(bar.host.TakeChanged(), (Rect{0, 0, 17, 251}));  // first look: all of it
    EXPECT_TRUE(bar.host.TakeChanged().Empty());

    bar.host.PointerMoved(8, 242);  // the down arrow takes its hover look
    const Rect arrow = bar.host.TakeChanged();
    EXPECT_FALSE(arrow.Empty());
    EXPECT_GE(arrow.y, 251 - BevelLength);
    EXPECT_LE(arrow.y + arrow.height, 251);

    bar.host.PointerMoved(9, 243);  // moved on the same arrow: repainted, the same pixels
    EXPECT_TRUE(bar.host.TakeChanged().Empty());

    bar.bar.Value(50);  // the thumb moves down the track
    const Rect moved = bar.host.TakeChanged();
    EXPECT_LE(moved.y, BevelLength);  // where it was
    EXPECT_GE(moved.y + moved.height, 117);  // and where it is (100..116)

    bar.place->ResizeClient(17, 300);
    EXPECT_EQ(bar.host.TakeChanged(), (Rect{0, 0, 17, 300}));
}

TEST(EmbeddedHost, AWindowOfTheApplicationOverThePartEndsItsHover) {
    EmbeddedBar bar(17, 81);
    bar.bar.StateOver(Sunken);
    const std::vector<uint32_t> normal = bar.Pixels();
    bar.host.PointerMoved(8, 8);
    bar.host.FireDue(StartMs + 1);
    EXPECT_NE(bar.Pixels(), normal);
    EXPECT_FALSE(bar.host.NextDeadline().has_value());

    // A menu opens over the arrow, under the resting pointer: the watch runs
    // again, finds the pointer over another window, and repaints.
    bar.host.Covered(Rect{0, 0, 17, 30});
    ASSERT_TRUE(bar.host.NextDeadline().has_value());
    bar.host.FireDue(*bar.host.NextDeadline());
    EXPECT_EQ(bar.Pixels(), normal);
    EXPECT_FALSE(bar.host.NextDeadline().has_value());
    bar.host.Uncovered();
    EXPECT_FALSE(bar.host.NextDeadline().has_value());  // no notification reached the control
}

TEST(EmbeddedHost, RefusesASizeBelowZeroAndASecondBar) {
    EmbeddedHost host;
    EXPECT_THROW(host.CreatePlace(ctlScrollbar::Design(), -1, 10), host::HostError);
    EXPECT_EQ(host.Image().pixels, nullptr);
    EmbeddedBar bar(17, 81);
    EXPECT_EQ(HostErrorNumberOf([&] { bar.place->ResizeClient(17, -5); }),
              host::ErrorNumber::InvalidPropertyValue);
    EXPECT_EQ(bar.place->ClientHeightPx(), 81);
    EXPECT_THROW(bar.host.CreatePlace(ctlScrollbar::Design(), 17, 81), host::HostError);
    // Once the first place is gone, another may come.
    bar.place->Attach(nullptr);
    EmbeddedHost again;
    { auto first = again.CreatePlace(ctlScrollbar::Design(), 17, 81); }
    EXPECT_NO_THROW(again.CreatePlace(ctlScrollbar::Design(), 17, 81));
}

TEST(EmbeddedHost, ABarRunsOnItWithItsCallbacksAfterEachStep) {
    EmbeddedHost host(StartMs);
    Bar bar(host, BarOptions{.orientation = Orientation::Horizontal, .widthPx = 251, .heightPx = 17});
    std::vector<double> changes;
    bar.onChange = [&](double v) { changes.push_back(v); };
    EXPECT_EQ(host.Image().width, 251);
    EXPECT_EQ(host.Image().height, 17);
    host.PointerMoved(245, 8);  // the right arrow
    host.ButtonPressed(Button::Left);
    host.ButtonReleased(Button::Left);
    EXPECT_EQ(changes, (std::vector<double>{1}));
    EXPECT_EQ(bar.Value(), 1);
}

// Coordinates anywhere in 32 bits, as an application may report them from a
// window far off its screen: a drag still ends at the end of the range it
// points to, and a window of the application anywhere is no overflow.
TEST(EmbeddedHost, PointsAndWindowsAtThe32BitLimitsAreTakenAtTheirEdge) {
    constexpr int32_t Low = INT32_MIN, High = INT32_MAX;
    struct Case {
        const char* what;
        int32_t x, y;
        double value;  // after a drag of the thumb there
    };
    const Case cases[] = {
        {"far below", 8, High, 100},
        {"far above", 8, Low, 0},
        {"far to the right and below", High, High, 100},
        {"far to the left and above", Low, Low, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmbeddedBar bar(17, 251);
        bar.bar.Value(50);
        bar.host.Covered(Rect{High - 1, High - 1, High, High});
        bar.host.Covered(Rect{Low, Low, High, High});
        bar.host.PointerMoved(8, 125);  // the thumb, in the middle of the track
        bar.host.ButtonPressed(Button::Left);
        bar.host.PointerMoved(c.x, c.y);
        bar.host.ButtonReleased(Button::Left);
        EXPECT_EQ(bar.bar.Value(), c.value);
        // Neither window lies over the bar: its down arrow still steps.
        bar.host.PointerMoved(8, 245);
        bar.host.ButtonPressed(Button::Left);
        bar.host.ButtonReleased(Button::Left);
        EXPECT_EQ(bar.bar.Value(), std::min(c.value + 1, 100.0));
        bar.host.Uncovered();
    }
}

}  // namespace
}  // namespace velmora::testing
