// The arrow buttons as a person uses them: clicks, holds, double-clicks and
// presses that wander off the arrow, on a bar whose thumb travels 200 px over
// the default range 0..100 (2 px per unit, so a SmallChange of 1 is 2 px).
#include <gtest/gtest.h>

#include "raster/RasterPicture.h"
#include "support/PartLook.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

struct ArrowCase {
    const char* name;
    SurfaceIndex arrow;
    TimerIndex repeatTimer;
    double startValue;
    double stepPx;  // signed thumb movement of one step from there
};

const ArrowCase BothArrows[] = {
    {"UpArrow", SurfaceIndex::Picture1, TimerIndex::tmUp, 50, -2},
    {"DownArrow", SurfaceIndex::Picture3, TimerIndex::tmDn, 50, +2},
};

class EachArrow : public ::testing::TestWithParam<ArrowCase> {};

std::string CaseName(const ::testing::TestParamInfo<ArrowCase>& info) { return info.param.name; }
// A failing case is reported by its name, not by its bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

TEST_P(EachArrow, ClickWithinOneIntervalStepsOnceAtTheRelease) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar.Press();
    bar.Wait(99);
    // The press itself does not step.
    EXPECT_EQ(bar.Rec().ThumbPos, start);
    EXPECT_EQ(bar.Changes(), 0);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, start + c.stepPx);
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_FALSE(bar.Timer(c.repeatTimer).Enabled());
}

TEST_P(EachArrow, HeldForKIntervalsStepsKPlusOneTimes) {
    const ArrowCase& c = GetParam();
    for (int k : {1, 3, 7}) {
        SCOPED_TRACE(k);
        TestBar bar(17, TallBarHeightPx);
        bar->Value(c.startValue);
        const double start = bar.Rec().ThumbPos;
        bar.MoveOver(c.arrow);
        bar.Press();
        bar.Wait(k * RepeatIntervalMs + 50);
        EXPECT_EQ(bar.Changes(), k);
        EXPECT_EQ(bar.Rec().ThumbPos, start + k * c.stepPx);
        bar.Release();
        EXPECT_EQ(bar.Changes(), k + 1);
        EXPECT_EQ(bar.Rec().ThumbPos, start + (k + 1) * c.stepPx);
        EXPECT_DOUBLE_EQ(bar->Value(), c.startValue + (k + 1) * c.stepPx / 2);
    }
}

TEST_P(EachArrow, FirstRepeatComesOneIntervalAfterThePressWithNoOtherDelay) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    bar.MoveOver(c.arrow);
    bar.Press();
    bar.Wait(RepeatIntervalMs - 1);
    EXPECT_EQ(bar.Changes(), 0);
    bar.Wait(1);
    EXPECT_EQ(bar.Changes(), 1);
    bar.Wait(RepeatIntervalMs);
    EXPECT_EQ(bar.Changes(), 2);
}

TEST_P(EachArrow, DoubleClickStepsTwice) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar.Click();
    bar.Wait(50);
    bar.Click();  // the host reports this second press as a double-click
    EXPECT_EQ(bar.Changes(), 2);
    EXPECT_EQ(bar.Rec().ThumbPos, start + 2 * c.stepPx);
}

TEST_P(EachArrow, SecondPressOfADoubleClickHeldAutoRepeats) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar.Click();
    bar.Wait(50);
    bar.Press();
    bar.Wait(250);
    bar.Release();
    // One step for the first click, two ticks and a release for the second press.
    EXPECT_EQ(bar.Changes(), 4);
    EXPECT_EQ(bar.Rec().ThumbPos, start + 4 * c.stepPx);
}

TEST_P(EachArrow, HeldAndMovedOffOnlyRepaintsAndMovedBackResumes) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    UseDistinctBevels(bar);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar.Press();
    EXPECT_EQ(LookShown(bar, c.arrow), Shown::Pressed);
    bar.Wait(150);
    EXPECT_EQ(bar.Changes(), 1);

    bar.MoveOver(SurfaceIndex::Picture4, 8, 5);
    bar.Wait(300);
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, start + c.stepPx);
    // Still held, but a held arrow away from the pointer shows its normal look.
    EXPECT_TRUE(bar.Timer(c.repeatTimer).Enabled());
    EXPECT_EQ(LookShown(bar, c.arrow), Shown::Normal);

    bar.MoveOver(c.arrow);
    EXPECT_EQ(LookShown(bar, c.arrow), Shown::Pressed);
    bar.Wait(100);  // the next tick, at 500 ms
    EXPECT_EQ(bar.Changes(), 2);
    EXPECT_EQ(bar.Rec().ThumbPos, start + 2 * c.stepPx);
}

TEST_P(EachArrow, LeftReleaseAwayFromTheArrowStillStepsOnce) {
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar.Press();
    bar.MoveOutside();
    bar.Wait(250);
    bar.Release();
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, start + c.stepPx);
    EXPECT_FALSE(bar.Timer(c.repeatTimer).Enabled());
}

TEST_P(EachArrow, RightOrMiddleButtonAutoRepeatsButItsReleaseAddsNoStep) {
    const ArrowCase& c = GetParam();
    for (int16_t button : {host::MouseButton::Right, host::MouseButton::Middle}) {
        SCOPED_TRACE(button);
        TestBar bar(17, TallBarHeightPx);
        bar->Value(c.startValue);
        const double start = bar.Rec().ThumbPos;
        bar.MoveOver(c.arrow);
        bar.Press(button);
        bar.Wait(350);
        EXPECT_EQ(bar.Changes(), 3);
        bar.Release(button);
        EXPECT_EQ(bar.Changes(), 3);
        EXPECT_EQ(bar.Rec().ThumbPos, start + 3 * c.stepPx);
        EXPECT_FALSE(bar.Timer(c.repeatTimer).Enabled());
        bar.Wait(500);
        EXPECT_EQ(bar.Changes(), 3);
    }
}

TEST_P(EachArrow, MoveWithNoButtonHeldStopsTheRepeatWithoutAStep) {
    // The release went to another window: the next plain move over the
    // arrow is the first sign of it.
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    const double start = bar.Rec().ThumbPos;
    bar.MoveOver(c.arrow);
    bar->MouseDown(c.arrow, host::MouseButton::Left, 0, 8, 8);
    bar.Wait(150);
    bar->MouseMove(c.arrow, 0, 0, 8, 8);
    EXPECT_FALSE(bar.Timer(c.repeatTimer).Enabled());
    bar.Wait(500);
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, start + c.stepPx);
}

TEST_P(EachArrow, StrayTickOfAReleasedArrowOnlyStopsItsTimer) {
    // A tick already due when the arrow was released: no step, no repaint.
    const ArrowCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    bar.MoveOver(c.arrow);
    const auto& counts = bar.Surface(SurfaceIndex::Picture4).Counts();
    const int repaints = counts.cls;
    bar.Timer(c.repeatTimer).SetEnabled(true);
    bar->TimerTick(c.repeatTimer);
    EXPECT_FALSE(bar.Timer(c.repeatTimer).Enabled());
    EXPECT_EQ(counts.cls, repaints);
    EXPECT_EQ(bar.Changes(), 0);
}

INSTANTIATE_TEST_SUITE_P(ArrowButtons, EachArrow, ::testing::ValuesIn(BothArrows), CaseName);

// ---- clamping ----------------------------------------------------------------

struct ClampCase {
    const char* name;
    SurfaceIndex arrow;
    double startValue;
    double expectedThumbPos;
};

class ArrowClamp : public ::testing::TestWithParam<ClampCase> {};

std::string ClampName(const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; }
// A failing case is reported by its name, not by its bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ArrowClamp, EveryStepRaisesChangeAlsoWhenTheClampHoldsTheThumb) {
    const ClampCase& c = GetParam();
    TestBar bar(17, TallBarHeightPx);
    bar->Value(c.startValue);
    bar.MoveOver(c.arrow);
    bar.Press();
    bar.Wait(350);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, c.expectedThumbPos);
    EXPECT_EQ(bar.Changes(), 4);
}

const ClampCase ClampCases[] = {
    {"UpArrowAtTheStart", SurfaceIndex::Picture1, 0, 0},
    {"UpArrowLandingExactlyOnZero", SurfaceIndex::Picture1, 4, 0},  // 8 px: 6, 4, 2, 0
    {"UpArrowOvershootingZero", SurfaceIndex::Picture1, 3, 0},      // 6 px: 4, 2, 0, 0
    {"DownArrowAtTheEnd", SurfaceIndex::Picture3, 100, TravelPx},
    {"DownArrowLandingExactlyOnTheTravel", SurfaceIndex::Picture3, 96, TravelPx},
    {"DownArrowOvershootingTheTravel", SurfaceIndex::Picture3, 97, TravelPx},
};

INSTANTIATE_TEST_SUITE_P(ArrowButtons, ArrowClamp, ::testing::ValuesIn(ClampCases), ClampName);

TEST(ArrowClamp, ClickAtTheStartLeavesValueAtMinAndRaisesChange) {
    TestBar bar(17, TallBarHeightPx);
    bar.MoveOver(SurfaceIndex::Picture1);
    bar.Click();
    EXPECT_EQ(bar.Changes(), 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar->Value(), 0);
}

TEST(ArrowClamp, ForwardStepPullsAThumbBeyondAShrunkenTravelBackToIt) {
    // The thumb grows from 17 to 37 px while it sits at the old end of the
    // track: the next forward step clamps it to the new, shorter travel,
    // which moves it backwards.
    TestBar bar(17, TallBarHeightPx);
    bar->Value(100);
    ASSERT_EQ(bar.Rec().ThumbPos, TravelPx);
    const host::PictureRef tall = raster::MakeSolidPicture(17, 37, raster::Rgb(90, 90, 200));
    bar->ThumbButtonNormal(tall);
    bar->ThumbButtonHover(tall);
    bar->ThumbButtonDown(tall);
    bar->UsePictureThumb(True);
    ASSERT_EQ(bar.Rec().ThumbPos, TravelPx);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Click();
    EXPECT_EQ(bar.Rec().ThumbPos, TravelPx - 20);
    EXPECT_EQ(bar.Changes(), 1);
}

TEST(ArrowClamp, BackStepDoesNotLookAtTheTravel) {
    // A thumb left beyond the end of the track comes back one step at a
    // time, not in one jump to the end.
    TestBar bar(17, TallBarHeightPx);
    bar->Value(100);
    const host::PictureRef tall = raster::MakeSolidPicture(17, 37, raster::Rgb(90, 90, 200));
    bar->ThumbButtonNormal(tall);
    bar->UsePictureThumb(True);
    bar.MoveOver(SurfaceIndex::Picture1);
    bar.Click();
    // The taller thumb leaves 180 px of travel: 1.8 px per unit.
    EXPECT_DOUBLE_EQ(bar.Rec().ThumbPos, TravelPx - 1.8);
}

// ---- steps that run the other way, or have no size ---------------------------

TEST(NegativeArrowStep, NegativeSmallChangeReversesBothArrowsWithoutBound) {
    TestBar bar(17, TallBarHeightPx);
    bar->SmallChange(-5);  // -10 px per step

    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Press();
    bar.Wait(350);
    bar.Release();
    // Four forward steps of -10 px from 0, past the start of the track.
    EXPECT_EQ(bar.Rec().ThumbPos, -40);
    EXPECT_EQ(bar.Changes(), 4);

    bar->Value(100);
    bar.MoveOver(SurfaceIndex::Picture1);
    bar.Press();
    bar.Wait(350);
    bar.Release();
    // Four back steps of -10 px from the end, past the end of the track.
    EXPECT_EQ(bar.Rec().ThumbPos, TravelPx + 40);
    EXPECT_EQ(bar.Changes(), 8);
}

TEST(NegativeArrowStep, MaxBelowMinMakesTheUpArrowRunPastTheEnd) {
    // Max below Min gives a negative scale (-2 px per unit), and the step
    // length of the up arrow turns negative with it.
    TestBar bar(17, TallBarHeightPx);
    bar->Min(100);
    bar->Max(0);
    bar->Value(0);  // a reversed range clamps to its upper bound: thumb at 200 px
    ASSERT_EQ(bar.Rec().ThumbPos, TravelPx);
    ASSERT_EQ(bar.Rec().PixelsPerUnit, -2);
    bar.MoveOver(SurfaceIndex::Picture1);
    bar.Press();
    bar.Wait(250);
    bar.Release();
    EXPECT_EQ(bar.Rec().ThumbPos, TravelPx + 6);
    EXPECT_EQ(bar.Changes(), 3);
}

TEST(UnboundedScale, ArrowStepsWithMaxEqualToMinRaiseChangeAndTheControlRecovers) {
    // With Max equal to Min every step length is infinite: the thumb stays
    // where it is, Change is still raised, and Value stays at Min.
    TestBar bar(17, TallBarHeightPx);
    bar->Value(30);
    bar->Min(50);
    bar->Max(50);
    const double parked = bar.Rec().ThumbPos;
    for (SurfaceIndex arrow : {SurfaceIndex::Picture1, SurfaceIndex::Picture3}) {
        bar.MoveOver(arrow);
        bar.Press();
        bar.Wait(250);
        bar.Release();
        bar.Wait(600);
    }
    EXPECT_EQ(bar.Changes(), 6);
    EXPECT_EQ(bar.Rec().ThumbPos, parked);
    EXPECT_EQ(bar->Value(), 50);

    // A range again: the arrows step normally from where the thumb stands.
    bar->Max(150);
    ASSERT_EQ(bar.Rec().PixelsPerUnit, 2);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Click();
    EXPECT_EQ(bar.Rec().ThumbPos, parked + 2);
    EXPECT_EQ(bar.Changes(), 7);
}

}  // namespace
}  // namespace velmora::testing
