// Hover-watch ticks that can change nothing are left unfired: the same
// interaction on two bars, one firing every tick and one skipping the quiet
// ones, shows the same pixels and raises the same events at every step,
// while the skipping one has nothing due as long as the pointer rests.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/PartLook.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

struct Pair {
    TestBar every{17, 251};
    TestBar quiet{17, 251};
    Pair() {
        quiet.Desk().SetSkipQuietTicks(true);
        for (TestBar* bar : {&every, &quiet}) {
            UseDistinctBevels(*bar);
            bar->Control().Value(50);
            bar->Site().ClearLogs();
        }
    }
    void Both(const std::function<void(TestBar&)>& step) {
        step(every);
        step(quiet);
    }
    void ExpectSame(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(every.Shot().pixels, quiet.Shot().pixels);
        EXPECT_EQ(every.Changes(), quiet.Changes());
        EXPECT_EQ(every.Scrolls(), quiet.Scrolls());
        EXPECT_EQ(every.Desk().NowMs(), quiet.Desk().NowMs());
    }
};

TEST(QuietTicks, ARestingPointerOnAPartLeavesNothingDueAndLeavingStillEndsTheHover) {
    for (SurfaceIndex part : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3}) {
        SCOPED_TRACE(static_cast<int>(part));
        Pair pair;
        pair.Both([&](TestBar& b) { b.MoveOver(part); });
        // The first tick after the move still runs.
        ASSERT_TRUE(pair.quiet.Desk().NextDueMs().has_value());
        pair.Both([](TestBar& b) { b.Wait(1); });
        EXPECT_FALSE(pair.quiet.Desk().NextDueMs().has_value());
        EXPECT_TRUE(pair.every.Desk().NextDueMs().has_value());
        pair.Both([](TestBar& b) { b.Wait(5000); });
        pair.ExpectSame("resting");
        EXPECT_EQ(LookShown(pair.quiet, part), Shown::Hover);

        pair.Both([](TestBar& b) { b.MoveOutside(); });
        ASSERT_TRUE(pair.quiet.Desk().NextDueMs().has_value());
        EXPECT_EQ(*pair.quiet.Desk().NextDueMs(), *pair.every.Desk().NextDueMs());
        pair.Both([](TestBar& b) { b.Wait(1); });
        pair.ExpectSame("after leaving");
        EXPECT_EQ(LookShown(pair.quiet, part), Shown::Normal);
        EXPECT_FALSE(pair.quiet.Desk().NextDueMs().has_value());
    }
}

TEST(QuietTicks, AThumbThatMovesAwayFromARestingPointerLosesItsHover) {
    Pair pair;
    pair.Both([](TestBar& b) { b.MoveOver(SurfaceIndex::Picture2); });
    pair.Both([](TestBar& b) { b.Wait(20); });
    // The application moves the thumb: a window event, though the pointer
    // stayed where it was.
    pair.Both([](TestBar& b) { b.Control().Value(0); });
    pair.Both([](TestBar& b) { b.Wait(3); });
    pair.ExpectSame("thumb moved away");
    EXPECT_EQ(LookShown(pair.quiet, SurfaceIndex::Picture2), Shown::Normal);
}

TEST(QuietTicks, AThumbDraggedUnderThePointerNeedsNoTickAndStillEndsItsHoverOutside) {
    Pair pair;
    pair.Both([](TestBar& b) { b.MoveOver(SurfaceIndex::Picture2); });
    pair.Both([](TestBar& b) { b.Wait(1); });
    pair.Both([](TestBar& b) { b.Press(); });
    const int grabbedAt = pair.quiet.ClientPointOf(SurfaceIndex::Picture2, -1, -1).y;
    for (int dy : {5, 10, 30, 60}) {
        pair.Both([&](TestBar& b) { b.MoveTo(8, grabbedAt + dy); });
        // The thumb moved, but the window under the pointer is still the thumb.
        EXPECT_FALSE(pair.quiet.Desk().NextDueMs().has_value());
        pair.Both([](TestBar& b) { b.Wait(3); });
        pair.ExpectSame("dragging");
    }
    pair.Both([](TestBar& b) { b.Release(); });
    pair.Both([](TestBar& b) { b.MoveTo(60, 60); });  // off the bar
    ASSERT_TRUE(pair.quiet.Desk().NextDueMs().has_value());
    pair.Both([](TestBar& b) { b.Wait(2); });
    pair.ExpectSame("released off the bar");
    EXPECT_EQ(LookShown(pair.quiet, SurfaceIndex::Picture2), Shown::Normal);
}

TEST(QuietTicks, HoldingAnArrowRepeatsAsWhenEveryTickFires) {
    Pair pair;
    pair.Both([](TestBar& b) { b.MoveOver(SurfaceIndex::Picture3); });
    pair.Both([](TestBar& b) { b.Press(); });
    for (int ms : {1, 99, 100, 250, 37, 1000}) {
        pair.Both([&](TestBar& b) { b.Wait(ms); });
        pair.ExpectSame("holding");
    }
    pair.Both([](TestBar& b) { b.Release(); });
    pair.Both([](TestBar& b) { b.MoveOver(SurfaceIndex::Picture4, 8, 30); });
    pair.Both([](TestBar& b) { b.Wait(2); });
    pair.ExpectSame("released and moved to the track");
    EXPECT_GT(pair.quiet.Changes(), 10);
}

}  // namespace
}  // namespace velmora::testing
