// The headless host's public face: an application drives a bar through it
// in the place's client pixels, with no cast to the host's own types, and
// reads back the same pixels the host's site composes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <velmora1/Bar.h>
#include <velmora1/headless/HeadlessHost.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/ImageCodec.h"
#include "support/HostErrors.h"

namespace velmora::testing {
namespace {

using headless::Area;
using headless::HeadlessHost;
using host::SurfaceIndex;

BarOptions Horizontal(double value = 50) {
    return {.orientation = Orientation::Horizontal, .widthPx = 251, .heightPx = 17, .maximum = 200, .value = value};
}

BarOptions Vertical(double value = 50) { return {.widthPx = 17, .heightPx = 251, .maximum = 200, .value = value}; }

// The pointer to the middle of one of the bar's surfaces.
void PointAt(HeadlessHost& host, Bar& bar, SurfaceIndex surface) {
    const Area a = host.SurfaceArea(bar.Place(), surface);
    host.MovePointer(bar.Place(), a.x + a.width / 2, a.y + a.height / 2);
}

TEST(HeadlessHost, AClickOnEitherArrowStepsTheBarItLiesOn) {
    struct Case {
        const char* what;
        BarOptions options;
        SurfaceIndex arrow;
        double after;
    };
    for (const Case& c : {Case{"left arrow", Horizontal(), SurfaceIndex::Picture1, 49},
                          Case{"right arrow", Horizontal(), SurfaceIndex::Picture3, 51},
                          Case{"up arrow", Vertical(), SurfaceIndex::Picture1, 49},
                          Case{"down arrow", Vertical(), SurfaceIndex::Picture3, 51}}) {
        SCOPED_TRACE(c.what);
        HeadlessHost host;
        Bar bar(host, c.options);
        double changedTo = -1;
        bar.onChange = [&](double value) { changedTo = value; };
        PointAt(host, bar, c.arrow);
        host.Click();
        EXPECT_EQ(bar.Value(), c.after);
        EXPECT_EQ(changedTo, c.after);
    }
}

// The arrows lie at the two ends of the client area, across its whole
// breadth, and the thumb between them.
TEST(HeadlessHost, SurfaceAreasAreInTheClientPixelsOfThePlace) {
    HeadlessHost host;
    Bar tall(host, Vertical(0));
    Bar wide(host, Horizontal(0));
    const Area up = host.SurfaceArea(tall.Place(), SurfaceIndex::Picture1);
    const Area down = host.SurfaceArea(tall.Place(), SurfaceIndex::Picture3);
    const Area thumb = host.SurfaceArea(tall.Place(), SurfaceIndex::Picture2);
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.y, 0);
    EXPECT_EQ(up.width, 17);
    EXPECT_EQ(down.y + down.height, 251);
    EXPECT_EQ(down.width, 17);
    EXPECT_EQ(thumb.y, up.height);  // at Value 0, against the up arrow
    const Area left = host.SurfaceArea(wide.Place(), SurfaceIndex::Picture1);
    const Area right = host.SurfaceArea(wide.Place(), SurfaceIndex::Picture3);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(right.x + right.width, 251);
    EXPECT_EQ(right.height, 17);
}

// Every place lies at the same spot of the screen: pointing into the older
// one must reach it, not the newer one over it.
TEST(HeadlessHost, PointingIntoAPlaceReachesItWhateverLiesOverIt) {
    HeadlessHost host;
    Bar first(host, Vertical());
    Bar second(host, Vertical());
    PointAt(host, first, SurfaceIndex::Picture3);
    host.Click();
    EXPECT_EQ(first.Value(), 51);
    EXPECT_EQ(second.Value(), 50);
    PointAt(host, second, SurfaceIndex::Picture1);
    host.Click();
    EXPECT_EQ(first.Value(), 51);
    EXPECT_EQ(second.Value(), 49);
}

// A press arms the arrow's repeat, whose ticks fire only as the clock is
// advanced; the release stops it.
TEST(HeadlessHost, AHeldArrowRepeatsOnTheVirtualClockOnly) {
    HeadlessHost host;
    Bar bar(host, Vertical());
    PointAt(host, bar, SurfaceIndex::Picture3);
    host.PressButton();
    ASSERT_TRUE(host.NextDueMs().has_value());
    host.Advance(0);
    EXPECT_EQ(bar.Value(), 50);
    host.Advance(1000);
    EXPECT_EQ(host.NowMs(), 1000);
    const double held = bar.Value();
    EXPECT_GT(held, 51) << "a second of holding repeats more than once";
    host.ReleaseButton();
    EXPECT_EQ(bar.Value(), held + 1);
    host.Advance(1000);
    EXPECT_EQ(bar.Value(), held + 1);
}

TEST(HeadlessHost, TheWheelStepsTheBarUnderThePointerByNotches) {
    struct Case {
        int notches;
        double after;
    };
    for (const Case& c : {Case{1, 51}, Case{3, 53}, Case{-2, 48}, Case{0, 50}}) {
        SCOPED_TRACE(c.notches);
        HeadlessHost host;
        Bar bar(host, Vertical());
        PointAt(host, bar, SurfaceIndex::Picture4);
        host.TurnWheel(c.notches);
        EXPECT_EQ(bar.Value(), c.after);
    }
}

// The screenshot is what the host's own site composes for the same bar.
TEST(HeadlessHost, ScreenshotHoldsThePixelsTheSiteComposes) {
    HeadlessHost host;
    Bar bar(host, Horizontal(120));
    headless::Desktop desktop;
    Bar reference(desktop, Horizontal(120));
    const raster::PixelImage expected = dynamic_cast<headless::HeadlessSite&>(reference.Place()).Screenshot();

    const headless::Pixels shot = host.Screenshot(bar.Place());
    EXPECT_EQ(shot.width, 251);
    EXPECT_EQ(shot.height, 17);
    EXPECT_EQ(shot.pixels, expected.pixels);
    EXPECT_EQ(shot.At(250, 16), expected.At(250, 16));

    const raster::PixelImage decoded = raster::DecodeImage(host.ScreenshotPng(bar.Place()));
    ASSERT_EQ(decoded.width, 251);
    ASSERT_EQ(decoded.height, 17);
    for (size_t i = 0; i < decoded.pixels.size(); ++i) ASSERT_EQ(decoded.pixels[i] & 0xFFFFFFu, shot.pixels[i]) << i;
}

TEST(HeadlessHost, APlaceItDidNotMakeOrThatIsGoneIsRefused) {
    HeadlessHost host;
    HeadlessHost other;
    headless::Desktop desktop;
    Bar foreign(other, Vertical());
    Bar onDesktop(desktop, Vertical());
    auto gone = std::make_unique<Bar>(host, Vertical());
    const host::ControlPlace* stale = &gone->Place();
    gone.reset();
    const std::vector<const host::ControlPlace*> notMine{&foreign.Place(), &onDesktop.Place(), stale};
    for (const host::ControlPlace* place : notMine) {
        EXPECT_EQ(HostErrorNumberOf([&] { host.MovePointer(*place, 1, 1); }), 5);
        EXPECT_EQ(HostErrorNumberOf([&] { host.Screenshot(*place); }), 5);
        EXPECT_EQ(HostErrorNumberOf([&] { host.SurfaceArea(*place, SurfaceIndex::Picture1); }), 5);
    }
}

}  // namespace
}  // namespace velmora::testing
