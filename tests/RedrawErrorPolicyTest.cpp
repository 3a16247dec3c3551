// Every repaint step runs on its own: a host operation that fails abandons
// only its own step, the repaint goes on with the next one, and nothing
// reaches the caller. A fault that is no host error is not hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "raster/PixelImage.h"
#include "support/FakePicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

constexpr SurfaceIndex Thumb = SurfaceIndex::Picture2;
constexpr SurfaceIndex Track = SurfaceIndex::Picture4;
constexpr host::OleColor OleRed = 0x000000FFu;

const char* const EveryHostOperation[] = {
    "Picture1.Cls",       "Picture2.Cls",        "Picture3.Cls",         "Picture4.Cls",
    "Picture1.SetLeft",   "Picture1.SetTop",     "Picture1.SetWidth",    "Picture1.SetHeight",
    "Picture2.SetLeft",   "Picture2.SetTop",     "Picture2.SetWidth",    "Picture2.SetHeight",
    "Picture3.SetLeft",   "Picture3.SetTop",     "Picture3.SetWidth",    "Picture3.SetHeight",
    "Picture4.SetLeft",   "Picture4.SetTop",     "Picture4.SetWidth",    "Picture4.SetHeight",
    "Picture1.Line",      "Picture3.Line",       "Picture4.Line",        "Picture4.SetBackColor",
    "Picture4.PaintPicture", "DrawEdge",         "GetCursorPos",         "WindowFromPoint",
};

}  // namespace

// The bar is 251 pixels tall with 200 pixels of travel; one operation fails
// on every call while Value is assigned. The value is still derived, the
// thumb still placed and the track still painted, unless that is what failed.
TEST(RedrawErrorPolicy, AnyOneFailingHostOperationLeavesTheRestOfTheRepaintDone) {
    for (const std::string operation : EveryHostOperation) {
        SCOPED_TRACE(operation);
        TestBar bar(17, 251);
        bar->TrackColor(OleRed);
        bar->BackgroundPicture(MakeFakePicture(
            {.widthHimetric = 265, .heightHimetric = 265, .pixels = OpaqueImage(10, 10, raster::Rgb(0, 0, 160))}));
        bar->Value(37);
        bar.Surface(Track).Counts() = {};
        bar.Desk().Faults().Fail(operation);

        EXPECT_NO_THROW(bar->Value(50));
        EXPECT_NO_THROW(bar->Show());
        bar.Desk().Faults().Clear();

        EXPECT_EQ(bar->Value(), 50);
        EXPECT_EQ(bar.Rec().PixelsPerUnit, 2.0);
        EXPECT_EQ(bar.Surface(Thumb).Top(), operation == "Picture2.SetTop" ? 74 : 100);
        EXPECT_EQ(bar.Surface(Track).BackColor(), OleRed);
        EXPECT_EQ(bar.Surface(Track).Counts().line, operation == "Picture4.Line" ? 0 : 4);
        EXPECT_EQ(bar.Surface(Track).Counts().paintPicture, operation == "Picture4.PaintPicture" ? 0 : 2 * 44);
    }
}

TEST(RedrawErrorPolicy, EveryOperationFailingAtOnceStillReachesNoCaller) {
    TestBar bar(17, 251);
    for (const char* operation : EveryHostOperation) bar.Desk().Faults().Fail(operation);
    EXPECT_NO_THROW(bar->Show());
    EXPECT_NO_THROW(bar->Value(37));
    EXPECT_NO_THROW(bar->UsePictureThumb(host::True));
    EXPECT_NO_THROW(bar->Orientation(Horizontal));
    bar.Desk().Faults().Clear();
    EXPECT_EQ(bar->Value(), 37);  // derived from the thumb position alone
}

TEST(RedrawErrorPolicy, RefusedThumbMoveKeepsTheThumbWhereItWasAndValueFollowsThePosition) {
    TestBar bar(17, 251);
    bar->Value(37);
    bar.Desk().Faults().Fail("Picture2.SetTop");
    bar->Value(50);
    bar.Desk().Faults().Clear();
    EXPECT_EQ(bar.Rec().ThumbPos, 100);
    EXPECT_EQ(bar.Surface(Thumb).Top(), 74);
    EXPECT_EQ(bar->Value(), 50);
    bar->Show();
    EXPECT_EQ(bar.Surface(Thumb).Top(), 100);
}

TEST(RedrawErrorPolicy, FailedArrowLineEndsTheGlyphButTheBevelIsStillDrawn) {
    TestBar bar(17, 81);
    bar.Desk().Faults().Fail("Picture1.Line", 1);
    bar->Show();
    const auto& up = bar.Surface(SurfaceIndex::Picture1).Image();
    const uint32_t face = raster::Rgb(212, 208, 200);
    // The four lines are rows 7 to 10; the first failed, so none was drawn.
    for (int y = 7; y <= 10; ++y)
        for (int x = 5; x <= 11; ++x) EXPECT_EQ(up.At(x, y), face) << x << "," << y;
    // The raised bevel's dark outer edge on the right side.
    EXPECT_EQ(up.At(16, 8), raster::Rgb(64, 64, 64));
}

TEST(RedrawErrorPolicy, PicturesWhoseAccessorsFailNeverReachTheCaller) {
    TestBar bar(17, 251);
    auto broken = MakeFakePicture({.sizeFails = true, .handleFails = true});
    EXPECT_NO_THROW(bar->UpButtonNormal(broken));
    EXPECT_NO_THROW(bar->ThumbButtonNormal(broken));
    EXPECT_NO_THROW(bar->DownButtonNormal(broken));
    EXPECT_NO_THROW(bar->BackgroundPicture(broken));
    EXPECT_NO_THROW(bar->UsePictureUp(host::True));
    EXPECT_NO_THROW(bar->UsePictureThumb(host::True));
    EXPECT_NO_THROW(bar->UsePictureDown(host::True));
    bar->Value(37);
    EXPECT_EQ(bar->Value(), 37);
}

// The policy covers what the host refuses, not faults: an exception of any
// other kind leaves the repaint, so that it is seen where it happens.
TEST(RedrawErrorPolicy, AFaultThatIsNoHostErrorReachesTheCaller) {
    TestBar bar(17, 251);
    EXPECT_NO_THROW(bar->ThumbButtonNormal(MakeFakePicture({.sizeIsFaulty = true})));
    EXPECT_THROW(bar->UsePictureThumb(host::True), std::logic_error);
}

// No step may hand an infinity or a NaN to a surface: whatever the range,
// the thumb's coordinates stay finite and the scale follows its own rules.
TEST(RedrawErrorPolicy, RangesWithoutAFiniteScaleKeepTheSurfacesFinite) {
    struct Case {
        const char* name;
        double min, max, assigned;
        bool keepsScale;  // the scale stays as the repaint before left it
        double expectedScale;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"empty range", 5, 5, 40, false, inf},
        // The quotient overflows and is kept; any position is then 0 units.
        {"range too small for the travel", 0, 1e-310, 1, false, inf},
        // The range itself overflows: the scale of the last repaint stays.
        {"range too wide for a Double", -1e308, 1e308, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(17, 251);
        bar->Value(37);
        bar->Min(c.min);
        const double scaleBefore = bar.Rec().PixelsPerUnit;
        bar->Max(c.max);
        EXPECT_NO_THROW(bar->Value(c.assigned));
        EXPECT_EQ(bar.Rec().PixelsPerUnit, c.keepsScale ? scaleBefore : c.expectedScale);
        EXPECT_TRUE(std::isfinite(bar.Rec().ThumbPos));
        EXPECT_TRUE(std::isfinite(bar.Surface(Thumb).Top()));
        EXPECT_TRUE(std::isfinite(bar->Value()));
        // The arrows still work without moving the thumb off the track.
        bar.MoveOver(SurfaceIndex::Picture3);
        bar.Click();
        EXPECT_TRUE(std::isfinite(bar.Rec().ThumbPos));
        EXPECT_GE(bar.Surface(Thumb).Top(), 0);
        EXPECT_LE(bar.Surface(Thumb).Top(), 200);
    }
}

}  // namespace velmora::testing
