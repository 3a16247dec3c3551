// Paging by presses on the bare track. The bar's track is 217 px long and
// its thumb 17 px, so the thumb travels 200 px over the default range 0..100
// (2 px per unit): a LargeChange of 10 pages 20 px. With Value 50 the thumb
// covers track pixels 100 to 116, its end at 117.
#include <gtest/gtest.h>

#include "support/TestBar.h"

namespace velmora::testing {
namespace {

constexpr int TrackX = 8;  // any column of the track

struct PagingBar : TestBar {
    PagingBar() : TestBar(17, TallBarHeightPx) { Control().Value(50); }
    void PointAtTrack(int trackY) { MoveOver(SurfaceIndex::Picture4, TrackX, trackY); }
    // Either pressed flag set or either paging timer running.
    bool Paging() {
        return Rec().PageUpPressed != False || Rec().PageDownPressed != False ||
               Timer(TimerIndex::tmUp2).Enabled() || Timer(TimerIndex::tmDn2).Enabled();
    }
};

struct SideCase {
    const char* name;
    int trackY;         // where the pointer rests on the bare track
    double pagePx;      // signed movement of one page from the thumb at 100 px
    double coveredAt;   // where the ticks leave the thumb once it lies under the pointer
    int stepsToCover;
};

const SideCase BothSides[] = {
    {"BeforeTheThumb", 50, -20, 40, 3},  // 80, 60, 40: the thumb covers 40..56
    {"AfterTheThumb", 170, +20, 160, 3},  // 120, 140, 160: the thumb covers 160..176
};

class EachSide : public ::testing::TestWithParam<SideCase> {};
std::string SideName(const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; }
// A failing case is reported by its name, not by its bytes.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

TEST_P(EachSide, ClickShorterThanAnIntervalPagesOnceAtTheRelease) {
    const SideCase& c = GetParam();
    PagingBar bar;
    bar.PointAtTrack(c.trackY);
    bar.Press();
    bar.Wait(RepeatIntervalMs - 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar.Changes(), 0);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, 100 + c.pagePx);
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_FALSE(bar.Paging());
}

TEST_P(EachSide, HeldPagesUntilTheThumbCoversThePointerAndTheReleaseAddsNothing) {
    const SideCase& c = GetParam();
    PagingBar bar;
    bar.PointAtTrack(c.trackY);
    bar.Press();
    bar.Wait(RepeatIntervalMs * c.stepsToCover + 50);
    EXPECT_EQ(bar.Rec().ThumbPos, c.coveredAt);
    EXPECT_EQ(bar.Changes(), c.stepsToCover);
    // Under the thumb the ticks only repaint.
    bar.Wait(1000);
    EXPECT_EQ(bar.Rec().ThumbPos, c.coveredAt);
    EXPECT_EQ(bar.Changes(), c.stepsToCover);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, c.coveredAt);
    EXPECT_EQ(bar.Changes(), c.stepsToCover);
    EXPECT_FALSE(bar.Paging());
}

INSTANTIATE_TEST_SUITE_P(TrackPaging, EachSide, ::testing::ValuesIn(BothSides), SideName);

TEST(TrackPaging, PageLongerThanTheThumbJumpsOverThePointerAndRunsToTheStart) {
    // 60 px pages: from 100 the thumb lands at 40..56, past the pointer at
    // 60, which is bare track again; paging goes on and clamps at 0, every
    // tick still raising Change.
    PagingBar bar;
    bar->LargeChange(30);
    bar.PointAtTrack(60);
    bar.Press();
    bar.Wait(150);
    EXPECT_EQ(bar.Rec().ThumbPos, 40);
    bar.Wait(400);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar.Changes(), 5);
    // The pointer now lies after the thumb: not the pressed side.
    bar.Release();
    EXPECT_EQ(bar.Changes(), 5);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar->Value(), 0);
}

TEST(TrackPaging, PageLongerThanTheThumbJumpsOverThePointerAndRunsToTheEnd) {
    PagingBar bar;
    bar->LargeChange(30);
    bar.PointAtTrack(140);
    bar.Press();
    bar.Wait(150);
    EXPECT_EQ(bar.Rec().ThumbPos, 160);
    bar.Wait(400);
    EXPECT_EQ(bar.Rec().ThumbPos, TravelPx);
    EXPECT_EQ(bar.Changes(), 5);
    bar.Release();
    EXPECT_EQ(bar.Changes(), 5);
    EXPECT_EQ(bar->Value(), 100);
}

TEST(TrackPaging, HorizontalBarPagesByTheXCoordinate) {
    // Thumb at 100..116 along x; the y coordinate lies across the bar.
    for (auto [trackX, afterRelease] : {std::pair{50, 80.0}, std::pair{150, 120.0}}) {
        SCOPED_TRACE(trackX);
        TestBar bar(TallBarHeightPx, 17);
        bar->Orientation(Horizontal);
        bar->Value(50);
        ASSERT_EQ(bar.Surface(SurfaceIndex::Picture2).Left(), 100);
        bar.MoveOver(SurfaceIndex::Picture4, trackX, 8);
        bar.Click();
        EXPECT_EQ(bar.Rec().ThumbPos, afterRelease);
        EXPECT_EQ(bar.Changes(), 1);
    }
}

// ---- where a press pages ----------------------------------------------------

TEST(TrackPress, FirstTrackPixelAfterTheThumbPagesNothing) {
    // The thumb ends at 117, so pixel 117 is bare track but not after the end.
    PagingBar bar;
    bar.PointAtTrack(117);
    bar.Press();
    EXPECT_FALSE(bar.Paging());
    bar.Wait(500);
    bar.Release();
    EXPECT_EQ(bar.Changes(), 0);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
}

TEST(TrackPress, PixelsJustOutsideTheThumbPage) {
    for (auto [trackY, afterRelease] : {std::pair{99, 80.0}, std::pair{118, 120.0}}) {
        SCOPED_TRACE(trackY);
        PagingBar bar;
        bar.PointAtTrack(trackY);
        bar.Click();
        EXPECT_EQ(bar.Changes(), 1);
        EXPECT_EQ(bar.Rec().ThumbPos, afterRelease);
    }
}

struct EdgeCase {
    Single c;  // coordinate the notification carries, track pixels
    bool pagesBack, pagesForward;
};

TEST(TrackPress, BothThumbComparisonsAreStrict) {
    // Host coordinates need not be whole pixels: the press and release are
    // delivered with a given coordinate while the pointer rests on bare
    // track, so only the comparison with the thumb decides.
    const EdgeCase cases[] = {
        {99.5f, true, false}, {100.0f, false, false}, {108.0f, false, false},
        {117.0f, false, false}, {117.5f, false, true},
    };
    for (const EdgeCase& e : cases) {
        SCOPED_TRACE(e.c);
        PagingBar bar;
        bar.PointAtTrack(20);
        bar->MouseDown(SurfaceIndex::Picture4, host::MouseButton::Left, 0, TrackX, e.c);
        EXPECT_EQ(bar.Rec().PageUpPressed != False, e.pagesBack);
        EXPECT_EQ(bar.Rec().PageDownPressed != False, e.pagesForward);
        EXPECT_EQ(bar.Timer(TimerIndex::tmUp2).Enabled(), e.pagesBack);
        EXPECT_EQ(bar.Timer(TimerIndex::tmDn2).Enabled(), e.pagesForward);
        bar->MouseUp(SurfaceIndex::Picture4, host::MouseButton::Left, 0, TrackX, e.c);
        const double expected = e.pagesBack ? 80 : e.pagesForward ? 120 : 100;
        EXPECT_EQ(bar.Rec().ThumbPos, expected);
        EXPECT_EQ(bar.Changes(), (e.pagesBack || e.pagesForward) ? 1 : 0);
    }
}

TEST(TrackPress, OnlyTheLeftButtonPages) {
    for (int16_t button : {host::MouseButton::Right, host::MouseButton::Middle}) {
        SCOPED_TRACE(button);
        PagingBar bar;
        bar.PointAtTrack(50);
        bar.Press(button);
        EXPECT_FALSE(bar.Paging());
        bar.Wait(300);
        bar.Release(button);
        EXPECT_EQ(bar.Changes(), 0);
        EXPECT_EQ(bar.Rec().ThumbPos, 100);
    }
}

TEST(TrackPress, DoubleClickPagesOnce) {
    PagingBar bar;
    bar.PointAtTrack(50);
    bar.Click();
    bar.Wait(50);
    bar.Click();  // reported as a double-click, which the track ignores
    EXPECT_FALSE(bar.Paging());
    bar.Wait(300);
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 80);
}

// ---- how paging ends --------------------------------------------------------

struct ReleaseCase {
    const char* name;
    void (*moveAway)(PagingBar&);
};

TEST(TrackRelease, AwayFromThePressedSideAddsNoStepAndStopsPaging) {
    const ReleaseCase cases[] = {
        {"OverTheThumb", [](PagingBar& bar) { bar.MoveOver(SurfaceIndex::Picture2); }},
        {"OutsideTheControl", [](PagingBar& bar) { bar.MoveOutside(); }},
        {"OnTheOtherSideOfTheThumb", [](PagingBar& bar) { bar.PointAtTrack(150); }},
        {"OverAnArrow", [](PagingBar& bar) { bar.MoveOver(SurfaceIndex::Picture1); }},
    };
    for (const ReleaseCase& r : cases) {
        SCOPED_TRACE(r.name);
        PagingBar bar;
        bar.PointAtTrack(50);
        bar.Press();
        r.moveAway(bar);
        bar.Release();
        EXPECT_EQ(bar.Changes(), 0);
        EXPECT_EQ(bar.Rec().ThumbPos, 100);
        EXPECT_FALSE(bar.Paging());
    }
}

TEST(TrackRelease, PointerOffTheTrackOnlyRepaintsAndBackOnItPagingResumes) {
    PagingBar bar;
    bar.PointAtTrack(20);
    bar.Press();
    bar.Wait(150);
    ASSERT_EQ(bar.Rec().ThumbPos, 80);
    bar.MoveOutside();
    bar.Wait(300);
    EXPECT_EQ(bar.Rec().ThumbPos, 80);
    EXPECT_TRUE(bar.Paging());
    bar.PointAtTrack(20);
    bar.Wait(100);
    EXPECT_EQ(bar.Rec().ThumbPos, 60);
    EXPECT_EQ(bar.Changes(), 2);
}

TEST(TrackRelease, RightButtonReleaseStopsLeftButtonPagingWithoutAStep) {
    PagingBar bar;
    bar.PointAtTrack(20);
    bar.Press(host::MouseButton::Left);
    bar.Wait(150);
    ASSERT_EQ(bar.Changes(), 1);
    bar.Click(host::MouseButton::Right);
    EXPECT_FALSE(bar.Paging());
    bar.Wait(500);
    bar.Release(host::MouseButton::Left);  // finds paging already stopped
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 80);
}

TEST(TrackRelease, StrayPagingTickAfterTheReleaseOnlyStopsItsTimer) {
    for (TimerIndex timer : {TimerIndex::tmUp2, TimerIndex::tmDn2}) {
        SCOPED_TRACE(int(timer));
        PagingBar bar;
        bar.PointAtTrack(20);
        const auto& counts = bar.Surface(SurfaceIndex::Picture4).Counts();
        const int repaints = counts.cls;
        bar.Timer(timer).SetEnabled(true);
        bar->TimerTick(timer);
        EXPECT_FALSE(bar.Timer(timer).Enabled());
        EXPECT_EQ(counts.cls, repaints);
        EXPECT_EQ(bar.Changes(), 0);
    }
}

// ---- page steps that run the other way, or have no size ---------------------

TEST(NegativePageStep, NegativeLargeChangeMovesTheThumbAwayWithoutBound) {
    // A -20 px page: pressed before the thumb, the thumb runs away from the
    // pointer, past the end of the track, and never comes to cover it.
    PagingBar bar;
    bar->LargeChange(-10);
    bar.PointAtTrack(50);
    bar.Press();
    bar.Wait(1050);
    EXPECT_EQ(bar.Rec().ThumbPos, 100 + 10 * 20);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, 100 + 11 * 20);
    EXPECT_EQ(bar.Changes(), 11);
}

TEST(NegativePageStep, MaxBelowMinPagesBackPastTheEnd) {
    // Max below Min: -2 px per unit, the thumb at the end of the track.
    PagingBar bar;
    bar->Min(100);
    bar->Max(0);
    bar->Value(0);
    ASSERT_EQ(bar.Rec().ThumbPos, TravelPx);
    bar.PointAtTrack(50);
    bar.Press();
    bar.Wait(250);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, TravelPx + 3 * 20);
    EXPECT_EQ(bar.Changes(), 3);
}

TEST(UnboundedScale, PagingWithMaxEqualToMinRaisesChangeAndTheControlRecovers) {
    PagingBar bar;
    bar->Max(0);  // Min and Max both 0
    bar.PointAtTrack(50);
    bar.Press();
    bar.Wait(250);
    bar.Release();
    EXPECT_EQ(bar.Changes(), 3);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_FALSE(bar.Paging());

    bar->Max(100);
    bar.Wait(600);
    bar.Click();
    EXPECT_EQ(bar.Rec().ThumbPos, 80);
    EXPECT_EQ(bar->Value(), 40);
}

}  // namespace
}  // namespace velmora::testing
