// Steps of either sign stay within the bar. A negative SmallChange or
// LargeChange, or Max below Min, turns the arrows and the paging round, and
// the thumb then stops at the other end of the track: whatever the signs,
// Value stays within its range and the thumb within its track. A thumb as
// long as its track or longer has no travel: it stays at the start of the
// track and the steps move Value itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "raster/RasterPicture.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

// ---- every sign of step and range ---------------------------------------------

struct SignCase {
    const char* name;
    double min, max;
    int16_t smallChange, largeChange;
};

// The bar's 200 px of travel over each range; 2 px per unit unless noted.
const SignCase Signs[] = {
    {"Positive", 0, 100, 5, 20},
    {"NegativeSmallChange", 0, 100, -3, 20},
    {"NegativeLargeChange", 0, 100, 5, -20},
    {"BothNegative", 0, 100, -3, -20},
    {"MaxBelowMin", 100, 0, 5, 20},
    {"MaxBelowMinAndNegativeChanges", 100, 0, -3, -20},
    {"RangeAwayFromZero", 900, 1000, -7, 30},
    {"RangeAwayFromZeroReversed", 1000, 900, 7, -30},
    {"NegativeRangeOfOddPixels", -40, -10, -1, 7},  // 6.67 px per unit
};

enum class Action { UpArrow, DownArrow, PageBefore, PageAfter };

const char* ActionName(Action a) {
    switch (a) {
        case Action::UpArrow: return "UpArrow";
        case Action::DownArrow: return "DownArrow";
        case Action::PageBefore: return "PageBeforeTheThumb";
        case Action::PageAfter: break;
    }
    return "PageAfterTheThumb";
}

// Value units one step adds: the down arrow and paging after the thumb add
// the change, the up arrow and paging before the thumb take it away. A
// negative change or a reversed range then moves the thumb the other way
// along the track; the range bounds Value either way.
double UnitsPerStep(Action a, const SignCase& c) {
    switch (a) {
        case Action::UpArrow: return -c.smallChange;
        case Action::DownArrow: return c.smallChange;
        case Action::PageBefore: return -c.largeChange;
        case Action::PageAfter: break;
    }
    return c.largeChange;
}

void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

class EverySign : public ::testing::TestWithParam<SignCase> {};
std::string SignName(const ::testing::TestParamInfo<SignCase>& info) { return info.param.name; }

// A vertical bar with the case's range and changes, its thumb at startPx.
// The thumb is placed over the usual range first, since assigning Value in
// a reversed range always gives Max.
struct SignedBar : TestBar {
    SignedBar(const SignCase& c, double startPx) : TestBar(17, TallBarHeightPx) {
        Control().Value(startPx / 2);
        Control().Max(std::max(c.min, c.max) + 1e6);  // keeps Min below Max while both move
        Control().Min(c.min);
        Control().Max(c.max);
        Control().SmallChange(c.smallChange);
        Control().LargeChange(c.largeChange);
    }
    double Lo() { return std::min(Rec().Min, Rec().Max); }
    double Hi() { return std::max(Rec().Min, Rec().Max); }

    // The pointer where the action presses: the middle of an arrow, or the
    // first or last pixel of the track.
    void PointAt(Action a) {
        const int trackPx = int(Surface(SurfaceIndex::Picture4).ScaleHeight());
        switch (a) {
            case Action::UpArrow: return MoveOver(SurfaceIndex::Picture1);
            case Action::DownArrow: return MoveOver(SurfaceIndex::Picture3);
            case Action::PageBefore: return MoveOver(SurfaceIndex::Picture4, 8, 0);
            case Action::PageAfter: return MoveOver(SurfaceIndex::Picture4, 8, trackPx - 1);
        }
    }

    // Value in its range, ThumbPos in its travel, and the thumb's surface
    // inside the track's.
    void ExpectWithinTheBar(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_GE(Control().Value(), Lo());
        EXPECT_LE(Control().Value(), Hi());
        EXPECT_GE(Rec().ThumbPos, 0);
        EXPECT_LE(Rec().ThumbPos, TravelPx);
        auto& thumb = Surface(SurfaceIndex::Picture2);
        EXPECT_GE(thumb.Top(), 0);
        EXPECT_LE(thumb.Top() + thumb.Height(), Surface(SurfaceIndex::Picture4).ScaleHeight());
    }

    // Every step so far moved Value by the same units, each clamped to the
    // range; steps of one sign add up and are clamped once.
    void ExpectValueAfterSteps(double startValue, double unitsPerStep) {
        const double expected = std::clamp(startValue + Changes() * unitsPerStep, Lo(), Hi());
        EXPECT_NEAR(Control().Value(), expected, 1e-9);
    }
};

constexpr double StartsPx[] = {0, 100, TravelPx};
constexpr Action Actions[] = {Action::UpArrow, Action::DownArrow, Action::PageBefore, Action::PageAfter};

TEST_P(EverySign, AClickStepsOnceWithinTheRangeAndTheTrack) {
    const SignCase& c = GetParam();
    for (double startPx : StartsPx) {
        for (Action a : Actions) {
            SCOPED_TRACE(std::string(ActionName(a)) + " from " + std::to_string(startPx) + " px");
            SignedBar bar(c, startPx);
            const double startValue = bar->Value();
            bar.PointAt(a);
            bar.Click();
            bar.ExpectWithinTheBar("after the click");
            bar.ExpectValueAfterSteps(startValue, UnitsPerStep(a, c));
        }
    }
}

TEST_P(EverySign, AHeldArrowRunsToOneEndAndStaysThere) {
    const SignCase& c = GetParam();
    for (double startPx : StartsPx) {
        for (Action a : {Action::UpArrow, Action::DownArrow}) {
            SCOPED_TRACE(std::string(ActionName(a)) + " from " + std::to_string(startPx) + " px");
            SignedBar bar(c, startPx);
            const double startValue = bar->Value();
            bar.PointAt(a);
            bar.Press();
            // Long enough to cross the whole track at the smallest step.
            for (int tick = 0; tick < 80; ++tick) {
                bar.Wait(RepeatIntervalMs);
                bar.ExpectWithinTheBar("while held");
                if (::testing::Test::HasFailure()) return;
            }
            bar.Release();
            bar.ExpectWithinTheBar("after the release");
            EXPECT_EQ(bar.Changes(), 81);
            bar.ExpectValueAfterSteps(startValue, UnitsPerStep(a, c));
            // At an end of the track, and at the end of the range that lies there.
            const double end = UnitsPerStep(a, c) > 0 ? std::max(c.min, c.max) : std::min(c.min, c.max);
            EXPECT_EQ(bar->Value(), end);
            EXPECT_EQ(bar.Rec().ThumbPos, end == c.min ? 0 : TravelPx);
        }
    }
}

TEST_P(EverySign, HeldPagingStaysWithinTheRangeAndTheTrack) {
    const SignCase& c = GetParam();
    for (double startPx : StartsPx) {
        for (Action a : {Action::PageBefore, Action::PageAfter}) {
            SCOPED_TRACE(std::string(ActionName(a)) + " from " + std::to_string(startPx) + " px");
            SignedBar bar(c, startPx);
            const double startValue = bar->Value();
            bar.PointAt(a);
            bar.Press();
            for (int tick = 0; tick < 40; ++tick) {
                bar.Wait(RepeatIntervalMs);
                bar.ExpectWithinTheBar("while held");
                if (::testing::Test::HasFailure()) return;
            }
            bar.Release();
            bar.ExpectWithinTheBar("after the release");
            bar.ExpectValueAfterSteps(startValue, UnitsPerStep(a, c));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StepBounds, EverySign, ::testing::ValuesIn(Signs), SignName);

// ---- a thumb with no travel ------------------------------------------------------

struct LongThumbCase {
    const char* name;
    bool vertical;
    int thumbLengthPx;  // the bar is 320 px long: a 286 px track
};

const LongThumbCase LongThumbs[] = {
    {"VerticalLongerThanTheTrack", true, 400},
    {"HorizontalLongerThanTheTrack", false, 400},
    {"VerticalAsLongAsTheTrack", true, 286},
    {"HorizontalAsLongAsTheTrack", false, 286},
};

void PrintTo(const LongThumbCase& c, std::ostream* os) { *os << c.name; }

class EachLongThumb : public ::testing::TestWithParam<LongThumbCase> {};
std::string LongThumbName(const ::testing::TestParamInfo<LongThumbCase>& info) { return info.param.name; }

// A 320 px bar whose thumb picture is set after the bar was laid out, so
// that the minimum length does not lengthen the bar for it.
struct LongThumbBar : TestBar {
    explicit LongThumbBar(const LongThumbCase& c) : TestBar(c.vertical ? 17 : 320, c.vertical ? 320 : 17) {
        if (!c.vertical) Control().Orientation(Horizontal);
        const host::PictureRef thumb = c.vertical
                                           ? raster::MakeSolidPicture(17, c.thumbLengthPx, raster::Rgb(90, 90, 200))
                                           : raster::MakeSolidPicture(c.thumbLengthPx, 17, raster::Rgb(90, 90, 200));
        Control().ThumbButtonNormal(thumb);
        Control().ThumbButtonHover(thumb);
        Control().ThumbButtonDown(thumb);
        Control().UsePictureThumb(True);
    }
    Single ThumbStart(bool vertical) {
        auto& thumb = Surface(SurfaceIndex::Picture2);
        return vertical ? thumb.Top() : thumb.Left();
    }
    // The arrow's own window is the one under its middle: nothing covers it.
    bool ArrowUncovered(SurfaceIndex arrow) {
        const host::POINT p = ClientPointOf(arrow, -1, -1);
        const host::POINT screen{p.x + headless::HeadlessSite::ClientScreenX,
                                 p.y + headless::HeadlessSite::ClientScreenY};
        return Desk().WindowFromPoint(screen) == Surface(arrow).hWnd();
    }
};

TEST_P(EachLongThumb, ArrowsStepValueThroughItsRangeWhileTheThumbStaysAtTheStart) {
    const LongThumbCase& c = GetParam();
    LongThumbBar bar(c);
    // Not lengthened for the thumb: the picture came after the layout.
    ASSERT_EQ(c.vertical ? bar.Site().ClientHeightPx() : bar.Site().ClientWidthPx(), 320);
    EXPECT_EQ(bar.Rec().PixelsPerUnit, 0);

    bar->SmallChange(3);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Click();
    EXPECT_EQ(bar->Value(), 3);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
    EXPECT_EQ(bar.ThumbStart(c.vertical), 0);

    // Held, the down arrow steps on to Max and stays there.
    bar.Press();
    bar.Wait(40 * RepeatIntervalMs);
    bar.Release();
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_EQ(bar.Changes(), 1 + 41);

    bar.MoveOver(SurfaceIndex::Picture1);
    bar.Click();
    EXPECT_EQ(bar->Value(), 97);
    bar.Press();
    bar.Wait(40 * RepeatIntervalMs);
    bar.Release();
    EXPECT_EQ(bar->Value(), 0);

    EXPECT_EQ(bar.ThumbStart(c.vertical), 0);
    EXPECT_GE(bar.Rec().PixelsPerUnit, 0);
    EXPECT_TRUE(bar.ArrowUncovered(SurfaceIndex::Picture1));
    EXPECT_TRUE(bar.ArrowUncovered(SurfaceIndex::Picture3));
}

TEST_P(EachLongThumb, StepsStayInAReversedRangeWithChangesOfEitherSign) {
    const LongThumbCase& c = GetParam();
    for (int16_t change : {int16_t(7), int16_t(-7)}) {
        SCOPED_TRACE(change);
        LongThumbBar bar(c);
        bar->Min(50);
        bar->Max(10);
        bar->SmallChange(change);
        for (SurfaceIndex arrow : {SurfaceIndex::Picture1, SurfaceIndex::Picture3}) {
            bar.MoveOver(arrow);
            for (int click = 0; click < 10; ++click) {
                bar.Click();
                EXPECT_GE(bar->Value(), 10);
                EXPECT_LE(bar->Value(), 50);
                EXPECT_EQ(bar.Rec().ThumbPos, 0);
            }
        }
        // The down arrow adds the change, the up arrow takes it away: ten
        // clicks of the down arrow, last, leave Value at an end of the range.
        EXPECT_EQ(bar->Value(), change > 0 ? 50 : 10);
    }
}

TEST_P(EachLongThumb, AThumbThatGrowsPastTheTrackGoesToTheStartAtTheNextStep) {
    const LongThumbCase& c = GetParam();
    TestBar bar(c.vertical ? 17 : 320, c.vertical ? 320 : 17);
    if (!c.vertical) bar->Orientation(Horizontal);
    bar->Value(50);
    const double before = bar->Value();
    const host::PictureRef thumb = c.vertical ? raster::MakeSolidPicture(17, c.thumbLengthPx, raster::Rgb(1, 2, 3))
                                              : raster::MakeSolidPicture(c.thumbLengthPx, 17, raster::Rgb(1, 2, 3));
    bar->ThumbButtonNormal(thumb);
    bar->UsePictureThumb(True);
    // With no travel the repaint cannot derive Value: it keeps the last one.
    EXPECT_EQ(bar->Value(), before);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Click();
    EXPECT_EQ(bar->Value(), before + 1);
    EXPECT_EQ(bar.Rec().ThumbPos, 0);
}

INSTANTIATE_TEST_SUITE_P(StepBounds, EachLongThumb, ::testing::ValuesIn(LongThumbs), LongThumbName);

}  // namespace
}  // namespace velmora::testing
