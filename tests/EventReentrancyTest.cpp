// What a host's event handler sees and may do. Change and Scroll are raised
// before the control repaints, so the handler reads Value as it stood before
// the step; and a handler that assigns Value has it in force when the
// control's own repaint follows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/TestBar.h"

namespace velmora::testing {
namespace {

// Gestures that raise events, each starting from Value 50 (thumb at 100..116
// of the track, 2 px per unit).
struct Gesture {
    const char* name;
    host::ControlEvent event;
    std::function<void(TestBar&)> perform;
    double valueStep;  // units each event moves Value, when no handler interferes
    int events;
};

void HoldArrow(TestBar& bar, SurfaceIndex arrow) {
    bar.MoveOver(arrow);
    bar.Press();
    bar.Wait(250);
    bar.Release();
}

void HoldTrack(TestBar& bar, int trackY) {
    bar.MoveOver(SurfaceIndex::Picture4, 8, trackY);
    bar.Press();
    bar.Wait(150);
    bar.Release();
}

void DragThumb(TestBar& bar) {
    bar.MoveOver(SurfaceIndex::Picture2, 8, 8);
    const host::POINT grab = bar.ClientPointOf(SurfaceIndex::Picture2, 8, 8);
    bar.Press();
    // Each move is 10 px further on than the thumb has got to.
    for (int i = 1; i <= 3; ++i) {
        const host::POINT now = bar.ClientPointOf(SurfaceIndex::Picture2, 8, 8);
        bar.MoveTo(grab.x, now.y + 10);
    }
    bar.Release();
}

const Gesture Gestures[] = {
    {"DownArrowHeld", host::ControlEvent::Change, [](TestBar& b) { HoldArrow(b, SurfaceIndex::Picture3); }, +1, 3},
    {"UpArrowHeld", host::ControlEvent::Change, [](TestBar& b) { HoldArrow(b, SurfaceIndex::Picture1); }, -1, 3},
    {"TrackHeldBeforeTheThumb", host::ControlEvent::Change, [](TestBar& b) { HoldTrack(b, 20); }, -10, 2},
    {"TrackHeldAfterTheThumb", host::ControlEvent::Change, [](TestBar& b) { HoldTrack(b, 190); }, +10, 2},
    {"ThumbDragged", host::ControlEvent::Scroll, DragThumb, +5, 3},
};

class EachGesture : public ::testing::TestWithParam<Gesture> {};
std::string GestureName(const ::testing::TestParamInfo<Gesture>& info) { return info.param.name; }
// A failing case is reported by its name, not by its bytes.
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

TEST_P(EachGesture, HandlerReadsTheValueFromBeforeEachStep) {
    const Gesture& g = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(50);
    std::vector<double> seen;
    bar.Site().onEvent = [&](host::ControlEvent e) {
        EXPECT_EQ(e, g.event);
        seen.push_back(bar->Value());
    };
    g.perform(bar);
    ASSERT_EQ(seen.size(), size_t(g.events));
    for (int i = 0; i < g.events; ++i) EXPECT_EQ(seen[i], 50 + i * g.valueStep) << "event " << i;
    EXPECT_EQ(bar->Value(), 50 + g.events * g.valueStep);
}

TEST_P(EachGesture, ValueAssignedByTheHandlerIsInForceForTheControlsRepaint) {
    const Gesture& g = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(50);
    int handled = 0;
    bar.Site().onEvent = [&](host::ControlEvent) {
        ++handled;
        bar->Value(10);
    };
    auto& thumb = bar.Surface(SurfaceIndex::Picture2);
    g.perform(bar);
    // (The thumb sent back may come to lie under the pointer and stop paging early.)
    EXPECT_GE(handled, 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 20);
    EXPECT_EQ(bar->Value(), 10);
    EXPECT_EQ(thumb.Top(), 20);
    // Assigning Value raises nothing of its own.
    EXPECT_EQ(bar.Changes() + bar.Scrolls(), handled);
}

INSTANTIATE_TEST_SUITE_P(EventReentrancy, EachGesture, ::testing::ValuesIn(Gestures), GestureName);

TEST(EventReentrancy, ReentrantAssignmentRepaintsAndTheStepStillRepaintsAfterIt) {
    // Every repaint clears each surface once, so Cls counts repaints: the
    // click's release repaints once, the assignment inside Change once more.
    TestBar bar(17, TallBarHeightPx);
    bar->Value(50);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Press();
    auto& counts = bar.Surface(SurfaceIndex::Picture1).Counts();
    const int before = counts.cls;
    int repaintsSeenByHandler = -1;
    bar.Site().onEvent = [&](host::ControlEvent) {
        bar->Value(75);
        repaintsSeenByHandler = counts.cls - before;
    };
    bar.Release();
    EXPECT_EQ(repaintsSeenByHandler, 1);
    EXPECT_EQ(counts.cls - before, 2);
    EXPECT_EQ(bar->Value(), 75);
}

TEST(EventReentrancy, PagingGoesOnFromWhereTheHandlerPutTheThumb) {
    // The first page moves the thumb to 120; the handler sends it back to 0.
    // The pointer at 150 is still after the thumb, so paging carries on from
    // there: 20, 40, and the release adds 60.
    TestBar bar(17, TallBarHeightPx);
    bar->Value(50);
    bool first = true;
    bar.Site().onEvent = [&](host::ControlEvent) {
        if (first) bar->Value(0);
        first = false;
    };
    bar.MoveOver(SurfaceIndex::Picture4, 8, 150);
    bar.Press();
    bar.Wait(350);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, 60);
    EXPECT_EQ(bar->Value(), 30);
    EXPECT_EQ(bar.Changes(), 4);
}

}  // namespace
}  // namespace velmora::testing
