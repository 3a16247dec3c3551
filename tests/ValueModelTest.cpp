// The thumb position in pixels is the primary state; every repaint derives
// the scale and Value from it, and assigning Value places the thumb.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <velmora1/host/HostError.h>
#include "support/FakePicture.h"
#include "support/HostErrors.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

// A vertical bar 251 pixels tall: three bevelled parts of 17 pixels leave a
// track of 217 pixels and a thumb travel of 200.
constexpr int TallBarHeight = 251;
constexpr double TallBarTravel = 200;

double ThumbTop(TestBar& bar) { return bar.Surface(SurfaceIndex::Picture2).Top(); }

}  // namespace

TEST(ValueScale, TwoHundredPixelsOfTravelOverOneHundredUnitsIsTwoPixelsPerUnit) {
    TestBar bar(17, TallBarHeight);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), 217);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, 2.0);
}

TEST(ValueAssignment, ClampsToTheRangeAndPlacesTheThumb) {
    struct Case {
        double assigned, value, thumbPos;
    };
    const Case cases[] = {{37, 37, 74}, {150, 100, 200}, {-5, 0, 0}, {100, 100, 200}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        TestBar bar(17, TallBarHeight);
        bar->Value(c.assigned);
        EXPECT_EQ(bar->Value(), c.value);
        EXPECT_EQ(bar.Rec().ThumbPos, c.thumbPos);
        EXPECT_EQ(ThumbTop(bar), c.thumbPos);
    }
}

TEST(ValueAssignment, NotifiesTheHostAndRaisesNoEvent) {
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    ASSERT_EQ(bar.Site().ChangedLog().size(), 1u);
    EXPECT_EQ(bar.Site().ChangedLog()[0], "Value");
    EXPECT_EQ(bar.Changes(), 0);
    EXPECT_EQ(bar.Scrolls(), 0);
}

// With two pixels per unit, a thumb position of an odd number of pixels lies
// halfway between two units. Positions come from assigning fractional values.
TEST(ValueDerivation, HalfwayPositionsRoundUpAndOthersToNearest) {
    struct Case {
        double assigned, thumbPos, derived;
    };
    const Case cases[] = {
        {37.5, 75, 38},  // 37.5 units: halfway, up
        {36.5, 73, 37},  // 36.5 units: halfway, up
        {2.5, 5, 3},     // not to even
        {1.5, 3, 2},
        {1.45, 2.9, 1},
        {0.5, 1, 1},
        {0.2, 0.4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        TestBar bar(17, TallBarHeight);
        bar->Value(c.assigned);
        EXPECT_DOUBLE_EQ(bar.Rec().ThumbPos, c.thumbPos);
        EXPECT_EQ(bar->Value(), c.derived);
    }
}

TEST(ValueDerivation, NegativeHalvesRoundTowardsPlusInfinity) {
    // Thumb at 5 px, then the range turned to 0..-100: -2 px per unit, so the
    // thumb stands at -2.5 units, which rounds to -2 (not -3, not to even).
    TestBar bar(17, TallBarHeight);
    bar->Value(2.5);
    ASSERT_EQ(bar.Rec().ThumbPos, 5);
    bar->Max(-100);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, -2.0);
    EXPECT_EQ(bar->Value(), -2);
}

TEST(ValueDerivation, FractionalMinGivesValuesAWholeNumberOfUnitsAboveIt) {
    TestBar bar(17, TallBarHeight);
    bar->Min(10.5);
    bar->Max(20.5);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, 20.0);
    struct Case {
        double assigned, derived;
    };
    const Case cases[] = {{10.5, 10.5}, {13.7, 13.5}, {14.1, 14.5}, {20.5, 20.5}, {99, 20.5}, {0, 10.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        bar->Value(c.assigned);
        EXPECT_EQ(bar->Value(), c.derived);
    }
}

TEST(ValueDerivation, FractionalRangeRoundsUpAtTheEndOfTheTrack) {
    // 10.5 units over the whole travel: the thumb at the end reads 11.
    TestBar bar(17, TallBarHeight);
    bar->Max(10.5);
    bar->Value(10.5);
    EXPECT_DOUBLE_EQ(bar.Rec().ThumbPos, TallBarTravel);
    EXPECT_EQ(bar->Value(), 11);
}

TEST(ReversedRange, AssignmentAlwaysEndsAtMaxWithTheThumbAtTheEnd) {
    TestBar bar(17, TallBarHeight);
    bar->Max(0);
    bar->Min(100);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar->Value(), 100);  // thumb at the start reads Min
    for (double assigned : {50.0, -5.0, 150.0, 0.0, 100.0}) {
        SCOPED_TRACE(assigned);
        bar->Value(assigned);
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(bar.Rec().ThumbPos, TallBarTravel);
    }
}

TEST(ReversedRange, ValueFallsFromMinTowardsMaxAlongTheTrack) {
    // Travel 100, Min 10, Max 0: -10 px per unit.
    TestBar bar(17, 151);
    bar->Max(10);
    bar->Value(5);  // thumb at 50 px with the ordinary range
    ASSERT_EQ(bar.Rec().ThumbPos, 50);
    bar->Max(0);
    bar->Min(10);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, -10.0);
    EXPECT_EQ(bar->Value(), 5);
    bar->Value(0);
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar->Value(), 0);
}

TEST(EmptyRange, ValueIsMinWhereverTheThumbStands) {
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    bar->Min(5);
    bar->Max(5);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, std::numeric_limits<double>::infinity());
    EXPECT_EQ(bar->Value(), 5);
    for (double assigned : {0.0, 5.0, 37.0, -1e9}) {
        SCOPED_TRACE(assigned);
        bar->Value(assigned);
        EXPECT_EQ(bar->Value(), 5);
        // The thumb goes to the start of the track and stays usable.
        EXPECT_EQ(bar.Rec().ThumbPos, 0);
        EXPECT_EQ(ThumbTop(bar), 0);
    }
    // Widening the range again reads the value from the thumb as usual.
    bar->Max(105);
    bar->Value(42);
    EXPECT_EQ(bar->Value(), 42);
}

TEST(EmptyRange, FirstRepaintOfANewInstanceMeetsMinAndMaxBothZero) {
    TestBar bar(Placement{17, 81, false});
    EXPECT_NO_THROW(bar->Initialize());
    EXPECT_EQ(bar.Rec().PixelsPerUnit, std::numeric_limits<double>::infinity());
    EXPECT_EQ(bar->Value(), 0);
}

TEST(ZeroTravel, ValueKeepsItsLastValueAndAssignmentPlacesTheThumbAtZero) {
    // A thumb picture as tall as the 217-pixel track leaves no travel.
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    bar->ThumbButtonNormal(MakeFakePicture({.widthHimetric = 450, .heightHimetric = 5741}));
    bar->UsePictureThumb(host::True);
    ASSERT_EQ(bar.Surface(SurfaceIndex::Picture2).Height(), 217);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, 0.0);
    EXPECT_EQ(bar->Value(), 37);
    EXPECT_EQ(bar.Rec().ThumbPos, 74);

    bar->Value(50);
    EXPECT_EQ(bar->Value(), 50);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(ThumbTop(bar), 0);
}

TEST(ZeroTravel, WithAnEmptyRangeValueIsKeptAndTheThumbStaysOnTheTrack) {
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    bar->ThumbButtonNormal(MakeFakePicture({.widthHimetric = 450, .heightHimetric = 5741}));
    bar->UsePictureThumb(host::True);
    bar->Max(0);
    EXPECT_EQ(bar->Value(), 37);
    bar->Value(20);  // clamped to 0
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(ThumbTop(bar), 0);
}

TEST(KeptThumb, ChangingMaxMovesValueAndNotTheThumb) {
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    bar->Max(200);
    EXPECT_EQ(bar.Rec().ThumbPos, 74);
    EXPECT_EQ(ThumbTop(bar), 74);
    EXPECT_EQ(bar->Value(), 74);
}

TEST(KeptThumb, DoublingTheTravelHalvesTheOffsetToTheNearestUnit) {
    TestBar bar(17, TallBarHeight);
    bar->Value(37);
    bar.Site().ResizeClient(17, TallBarHeight + 200);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, 4.0);
    EXPECT_EQ(bar.Rec().ThumbPos, 74);
    EXPECT_EQ(bar->Value(), 19);  // 18.5 units, rounded up
}

TEST(KeptThumb, ShrinkingBelowTheThumbLeavesItBeyondTheTrackAndValueAboveMax) {
    TestBar bar(17, TallBarHeight);
    bar->Value(100);
    bar.Site().ResizeClient(17, 151);  // travel 100
    EXPECT_EQ(bar.Rec().ThumbPos, 200);
    EXPECT_EQ(ThumbTop(bar), 200);
    EXPECT_EQ(bar->Value(), 200);
    bar->Value(100);  // an assignment brings it back
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar->Value(), 100);
}

TEST(StepGetters, RoundHalfToEvenAndOverflowOutsideSixteenBits) {
    struct Case {
        double saved;
        int16_t read;
    };
    const Case cases[] = {{3, 3}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {32767.4, 32767}, {-32768, -32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        TestBar bar;
        headless::MemoryPropertyBag bag;
        bag.Set("SmallChange", c.saved);
        bag.Set("LargeChange", c.saved);
        bar->ReadProperties(bag);
        EXPECT_EQ(bar->SmallChange(), c.read);
        EXPECT_EQ(bar->LargeChange(), c.read);
        EXPECT_EQ(bar.Rec().SmallChange, c.saved);  // the steps use the saved value
    }
    for (double saved : {32767.5, 40000.0, -32768.6}) {
        SCOPED_TRACE(saved);
        TestBar bar;
        headless::MemoryPropertyBag bag;
        bag.Set("SmallChange", saved);
        bar->ReadProperties(bag);
        EXPECT_EQ(HostErrorNumberOf([&] { bar->SmallChange(); }), host::ErrorNumber::Overflow);
        EXPECT_EQ(bar.Rec().SmallChange, saved);
    }
}

TEST(RecordInvariant, AfterAnyAssignmentValueIsAWholeNumberOfUnitsAboveMinAndInRange) {
    TestBar bar(17, TallBarHeight);
    bar->Min(-7.25);
    bar->Max(93.5);
    uint32_t seed = 12345;
    for (int i = 0; i < 500; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double assigned = double(seed % 20000) / 100.0 - 50.0;
        bar->Value(assigned);
        const double offset = bar->Value() - bar->Min();
        ASSERT_EQ(offset, std::floor(offset)) << assigned;
        ASSERT_GE(bar->Value(), bar->Min()) << assigned;
        ASSERT_LE(bar->Value(), bar->Min() + std::floor(100.75 + 0.5)) << assigned;
        ASSERT_GE(bar.Rec().ThumbPos, 0);
        ASSERT_LE(bar.Rec().ThumbPos, TallBarTravel);
    }
}

}  // namespace velmora::testing
