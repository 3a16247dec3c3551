// The headless window tree: which window is under a point, how a control's
// design becomes windows, sizes a surface refuses, and the screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/ImageCodec.h"
#include "raster/PixelImage.h"
#include "support/HostErrors.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using headless::HeadlessSite;
using host::SurfaceIndex;
using raster::Rgb;

// Expected colours are built with Rgb(red, green, blue), while SetBackColor and Line take the red
// in the lowest byte, so 0x000000FF reads back as Rgb(255, 0, 0).
constexpr uint32_t ButtonFaceRgb = Rgb(212, 208, 200);

// The member order matters: the desktop is built before the site that is handed it and outlives
// that site. The control is declared last, so it is destroyed before the site.
class HostWindows : public ::testing::Test {
protected:
    // Attaching waits for the constructor body, since control is built after site and does not
    // exist yet in the initialiser list.
    HostWindows() { site.Attach(&control); }
    // Detaching comes before any member is destroyed. Otherwise the site would still have the
    // control attached after the control, which goes first, was gone.
    ~HostWindows() override { site.Attach(nullptr); }

    // A point of the control's client area on the screen.
    static host::POINT Client(int x, int y) { return {HeadlessSite::ClientScreenX + x, HeadlessSite::ClientScreenY + y}; }
    host::HWND HwndOf(SurfaceIndex s) { return site.Surface(s).hWnd(); }

    headless::Desktop desk;
    HeadlessSite site{desk, RecordingDesign};
    RecordingControl control;
};

// The points sit on the first and last rows of the surfaces: 19 and 20 part Picture1 from the
// track, 29 and 30 the track from the thumb, 49 and 50 the thumb from the track, 79 and 80 the
// track from Picture3.
TEST_F(HostWindows, EachSurfaceIsADistinctWindowUnderItsOwnPixels) {
    struct Case {
        int x, y;
        SurfaceIndex expected;
    };
    // Track at client y 20..79, thumb at y 10..29 of the track (client 30..49).
    const Case cases[] = {
        {5, 5, SurfaceIndex::Picture1},   {19, 19, SurfaceIndex::Picture1}, {5, 20, SurfaceIndex::Picture4},
        {5, 29, SurfaceIndex::Picture4},  {5, 30, SurfaceIndex::Picture2},  {5, 49, SurfaceIndex::Picture2},
        {5, 50, SurfaceIndex::Picture4},  {5, 79, SurfaceIndex::Picture4},  {0, 80, SurfaceIndex::Picture3},
        {19, 99, SurfaceIndex::Picture3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desk.WindowFromPoint(Client(c.x, c.y)), HwndOf(c.expected)) << "at " << c.x << ", " << c.y;
    // The loop compares handles with handles, so it would also pass if surfaces shared one or had
    // none. These checks rule that out for the pairs they name.
    EXPECT_NE(HwndOf(SurfaceIndex::Picture1), 0);
    EXPECT_NE(HwndOf(SurfaceIndex::Picture1), HwndOf(SurfaceIndex::Picture3));
    EXPECT_NE(HwndOf(SurfaceIndex::Picture2), HwndOf(SurfaceIndex::Picture4));
}

TEST_F(HostWindows, ThumbFollowsItsTrackWhenTheTrackMoves) {
    // The client is 20 pixels wide by design. Without the extra width a track moved to column 30
    // would lie outside it and could not be hit.
    site.ResizeClient(60, 100);
    site.Surface(SurfaceIndex::Picture4).SetLeft(30);
    // The thumb's position is relative to the track, so it now covers client columns 30..49 with
    // its rows still 30..49. Row 35 meets the thumb and row 25 the bare track.
    EXPECT_EQ(desk.WindowFromPoint(Client(35, 35)), HwndOf(SurfaceIndex::Picture2));
    EXPECT_EQ(desk.WindowFromPoint(Client(35, 25)), HwndOf(SurfaceIndex::Picture4));
    // The place the track has left shows the client window itself.
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), site.ClientWindow().hwnd);
}

TEST_F(HostWindows, WindowOpenedOverTheControlWins) {
    // The dialog covers client rows 25..44, so row 35 is under it while rows 22 and 45 lie just
    // outside.
    headless::Window& dialog = desk.OpenCoveringWindow(HeadlessSite::ClientScreenX, HeadlessSite::ClientScreenY + 25, 50, 20);
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), dialog.hwnd);
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 22)), HwndOf(SurfaceIndex::Picture4));  // above the dialog
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 45)), HwndOf(SurfaceIndex::Picture2));  // below it

    desk.DestroyWindow(dialog);
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), HwndOf(SurfaceIndex::Picture2));
}

TEST_F(HostWindows, TopmostOfOverlappingWindowsWinsAndBringToTopChangesIt) {
    // The two windows share columns and rows 50..299. The point 60, 60 is in both and goes to the
    // one opened last, while 10, 10 is in the first alone.
    headless::Window& first = desk.OpenCoveringWindow(0, 0, 300, 300);
    headless::Window& second = desk.OpenCoveringWindow(50, 50, 300, 300);
    EXPECT_EQ(desk.WindowFromPoint({60, 60}), second.hwnd);
    EXPECT_EQ(desk.WindowFromPoint({10, 10}), first.hwnd);
    desk.BringToTop(first);
    EXPECT_EQ(desk.WindowFromPoint({60, 60}), first.hwnd);
}

TEST_F(HostWindows, HiddenWindowsAndTheirChildrenAreNotHit) {
    // A host that shows or hides a window says so, as it does for a move.
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), HwndOf(SurfaceIndex::Picture2));
    site.Surface(SurfaceIndex::Picture2).GetWindow().visible = false;
    desk.WindowsChanged();
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), HwndOf(SurfaceIndex::Picture4));
    // The thumb is made visible again first, so that the next miss can only come from its hidden
    // parent.
    site.Surface(SurfaceIndex::Picture2).GetWindow().visible = true;
    site.Surface(SurfaceIndex::Picture4).GetWindow().visible = false;  // hides the thumb with it
    desk.WindowsChanged();
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 35)), site.ClientWindow().hwnd);
}

TEST_F(HostWindows, PointsOffTheScreenAreUnderNoWindow) {
    EXPECT_EQ(desk.WindowFromPoint({-1, 10}), 0);
    EXPECT_EQ(desk.WindowFromPoint({10, -1}), 0);
    // Columns run from 0 to ScreenWidth - 1, so ScreenWidth is the first one off the screen.
    EXPECT_EQ(desk.WindowFromPoint({headless::Desktop::ScreenWidth, 10}), 0);
    EXPECT_EQ(desk.WindowFromPoint({std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}), 0);
    EXPECT_EQ(desk.WindowFromPoint({0, 0}), desk.Root().hwnd);
}

// A window may lie anywhere in the 32-bit range and be as wide as it; it is
// hit on its own columns only, and never when its width is zero or less.
TEST_F(HostWindows, WindowsAtTheLimitsOfTheRangeAreHitOnTheirOwnColumnsOnly) {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t x, width;
        int32_t pointX;  // in the parent, which spans 0..99
        bool hit;
    };
    // The last column is x + width - 1. Min + Max is -1, so the first row ends at -2 and the third
    // at 0, its only column inside the parent. For 99 and Max the sum does not fit in 32 bits, and
    // a wrapped sum would make the window look empty.
    const Case cases[] = {
        {Min, Max, 0, false},       // ends at -2, left of the parent
        {Min + 1, Max, 0, false},   // ends at -1
        {Min + 2, Max, 0, true},    // ends at 0
        {Min + 2, Max, 1, false},
        {-1000, Max, 0, true},      // covers the whole parent
        {-1000, Max, 99, true},
        {99, Max, 98, false},       // starts at the parent's last column
        {99, Max, 99, true},
        {Max, Max, 99, false},      // starts far right of it
        {Max, 1, 99, false},
        {50, 0, 50, false},         // empty
        {50, -10, 50, false},       // a negative width is empty too
        {50, -10, 45, false},
        {50, Min, 0, false},
    };
    // Column 0 of the parent is screen column 2000, and screen row 2050 is its row 50, which lies
    // within the children's 100 rows.
    headless::Window& parent = desk.CreateWindow(desk.Root(), 2000, 2000, 100, 100, 0);
    for (const Case& c : cases) {
        headless::Window& child = desk.CreateWindow(parent, c.x, 0, c.width, 100, 0);
        EXPECT_EQ(desk.WindowFromPoint({2000 + c.pointX, 2050}), c.hit ? child.hwnd : parent.hwnd)
            << "a window at " << c.x << ", " << c.width << " wide, at column " << c.pointX;
        // Each child goes before the next is made, so a miss in the next case falls through to the
        // parent and not to an older child.
        desk.DestroyWindow(child);
    }

    // A window that starts far left and reaches columns 0..8 of the parent
    // has its children placed from that far start: one at Max - 8 in it
    // stands on columns 1..5.
    headless::Window& wide = desk.CreateWindow(parent, Min + 10, 0, Max, 100, 0);
    // Min + 10 plus Max - 8 is 1, so five columns from there are 1..5. Rows 40..59 take in the row
    // 50 that is probed.
    headless::Window& inner = desk.CreateWindow(wide, Max - 8, 40, 5, 20, 0);
    // The columns lie on both sides of each edge: 0 and 1, 5 and 6 for the inner window, 8 and 9
    // for the right end of the wide one.
    const std::pair<int32_t, host::HWND> columns[] = {{0, wide.hwnd},  {1, inner.hwnd}, {5, inner.hwnd},
                                                      {6, wide.hwnd},  {8, wide.hwnd},  {9, parent.hwnd}};
    for (const auto& [column, hwnd] : columns)
        EXPECT_EQ(desk.WindowFromPoint({2000 + column, 2050}), hwnd) << "at column " << column;
}

TEST_F(HostWindows, MovedSurfaceIsHitAtItsNewPlaceRoundedHalfToEven) {
    headless::HeadlessSurface& thumb = site.Surface(SurfaceIndex::Picture2);
    // With the track at client row 20, window row 20 puts the thumb's top at client row 40, so row
    // 39 is still track.
    thumb.SetTop(20.5f);  // the window goes to 20, the property keeps 20.5
    EXPECT_EQ(thumb.Top(), 20.5f);
    EXPECT_EQ(thumb.GetWindow().y, 20);
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 40)), thumb.hWnd());
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 39)), HwndOf(SurfaceIndex::Picture4));
    // This second half tells the rounding rules apart: rounding halves up would have made 21 of
    // 20.5, and cutting off the fraction would make 21 of 21.5. Only half to even gives 20 and 22.
    thumb.SetTop(21.5f);
    EXPECT_EQ(thumb.GetWindow().y, 22);
}

// ---- sizes a surface or the container refuses ------------------------------

TEST_F(HostWindows, NegativeSurfaceSizeIsRefusedWithError380AndChangesNothing) {
    headless::HeadlessSurface& track = site.Surface(SurfaceIndex::Picture4);
    track.SetBackColor(0x000000FF);  // red, so that a cleared image would show
    // -0.25 would round to zero, which is a size that is accepted, so the sign has to be judged
    // before rounding. NaN is neither below nor above zero, so a plain "less than zero" test would
    // let it pass.
    const float refused[] = {-1.0f, -0.25f, -1000.0f, -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float size : refused) {
        // Width and height are tried separately, since each has its own setter, and both lengths
        // are checked after each attempt.
        for (bool width : {true, false}) {
            EXPECT_EQ(HostErrorNumberOf([&] { width ? track.SetWidth(size) : track.SetHeight(size); }), 380);
            EXPECT_EQ(track.Width(), 20);
            EXPECT_EQ(track.Height(), 60);
            EXPECT_EQ(track.GetWindow().width, 20);
            EXPECT_EQ(track.GetWindow().height, 60);
            // The size is asserted rather than expected, because the next check reads the last
            // pixel, 19, 59, which must exist.
            ASSERT_EQ(track.Image().width, 20);
            ASSERT_EQ(track.Image().height, 60);
            EXPECT_EQ(track.Image().At(19, 59), Rgb(255, 0, 0));
        }
    }
}

TEST_F(HostWindows, SizeTooLargeForMemoryIsRefusedAndChangesNothing) {
    headless::HeadlessSurface& track = site.Surface(SurfaceIndex::Picture4);
    // The first two values do not even fit a 32-bit integer. The last, 2 to the power of 24, does,
    // but with 60 rows it would need about a thousand million pixels.
    for (float size : {1.0e30f, 3.0e9f, 16777216.0f}) {
        EXPECT_EQ(HostErrorNumberOf([&] { track.SetWidth(size); }), 380);
        EXPECT_EQ(track.Width(), 20);
        EXPECT_EQ(track.Image().width, 20);
    }
}

TEST_F(HostWindows, ZeroSizeIsAcceptedAndLeavesNothingToHit) {
    headless::HeadlessSurface& thumb = site.Surface(SurfaceIndex::Picture2);
    thumb.SetHeight(0);
    EXPECT_EQ(thumb.Height(), 0);
    EXPECT_EQ(thumb.ScaleHeight(), 0);
    // Row 30 was the thumb's top row. With no height left the thumb has no rows, and the point
    // falls to the track behind it.
    EXPECT_EQ(desk.WindowFromPoint(Client(5, 30)), HwndOf(SurfaceIndex::Picture4));
}

TEST_F(HostWindows, GrowingASurfaceKeepsItsPictureAndShowsTheBackColourInTheNewRoom) {
    headless::HeadlessSurface& arrow = site.Surface(SurfaceIndex::Picture1);
    // The line runs to 20, past the last column 19. Row 0 shows that the old picture survives the
    // growth, and row 25 lies in the ten rows that are new.
    arrow.Line(0, 0, 20, 0, 0x00FF0000);  // a blue top row
    arrow.SetHeight(30);
    EXPECT_EQ(arrow.Image().At(10, 0), Rgb(0, 0, 255));
    EXPECT_EQ(arrow.Image().At(10, 25), ButtonFaceRgb);
}

TEST_F(HostWindows, SettingTheLengthsASurfaceAlreadyHasKeepsItsPictureAndWindow) {
    headless::HeadlessSurface& track = site.Surface(SurfaceIndex::Picture4);
    track.Line(0, 0, 20, 0, 0x00FF0000);  // a blue top row
    // 20.4 and 19.6 both round to 20, so the window and image keep their size while the property
    // reports the fraction it was given. 20.4 comes twice to cover setting the very same value
    // again.
    for (float width : {20.0f, 20.4f, 20.4f, 19.6f, 20.0f}) {
        track.SetWidth(width);
        track.SetHeight(60.0f);
        EXPECT_EQ(track.Width(), width);
        EXPECT_EQ(track.Height(), 60);
        EXPECT_EQ(track.GetWindow().width, 20);
        EXPECT_EQ(track.GetWindow().height, 60);
        ASSERT_EQ(track.Image().width, 20);
        ASSERT_EQ(track.Image().height, 60);
        EXPECT_EQ(track.Image().At(19, 0), Rgb(0, 0, 255));
        // Row 1 has to stay in the back colour, which shows that the picture was not shifted or
        // smeared.
        EXPECT_EQ(track.Image().At(19, 1), ButtonFaceRgb);
    }
}

TEST_F(HostWindows, NegativeControlSizeIsRefusedWithoutAResize) {
    // There are 15 twips to a pixel, so -15 is one pixel below zero.
    for (float twips : {-15.0f, -1.0e9f}) {
        EXPECT_EQ(HostErrorNumberOf([&] { site.SetHeight(twips); }), 380);
    }
    EXPECT_EQ(site.ScaleHeight(), 100);
    EXPECT_EQ(site.Height(), 1500);
    // An empty log means the control was not told of the refused sizes.
    EXPECT_TRUE(control.log.empty());

    site.SetHeight(1200);  // 80 pixels
    EXPECT_EQ(site.ScaleHeight(), 80);
    // Exactly one Resize shows that the log does record accepted sizes, and that the refused ones
    // left no late event behind.
    EXPECT_EQ(control.Kinds(), std::vector<std::string>{"Resize"});
}

TEST_F(HostWindows, ScaleConvertsPixelsAndTwips) {
    // 17 pixels times 15 twips is 255, and 1215 twips divided by 15 is 81 pixels.
    EXPECT_EQ(site.ScaleX(17, host::ScaleUnit::Pixels, host::ScaleUnit::Twips), 255);
    EXPECT_EQ(site.ScaleY(1215, host::ScaleUnit::Twips, host::ScaleUnit::Pixels), 81);
}

// ---- the screenshot --------------------------------------------------------

TEST_F(HostWindows, ScreenshotComposesTheSurfacesAtTheirPlacesWithTheThumbOverTheTrack) {
    site.Surface(SurfaceIndex::Picture4).SetBackColor(0x00FF0000);  // blue
    site.Surface(SurfaceIndex::Picture2).SetBackColor(0x000000FF);  // red
    site.Surface(SurfaceIndex::Picture3).SetBackColor(0x0000FF00);  // green
    const raster::PixelImage shot = site.Screenshot();
    ASSERT_EQ(shot.width, 20);
    ASSERT_EQ(shot.height, 100);
    EXPECT_EQ(shot.At(10, 10), ButtonFaceRgb);  // Picture1 keeps the default back colour
    // The rows walk down the control: 25 is track above the thumb, 30 and 49 are the thumb's first
    // and last rows, 50 is track again and 80 is the first row of Picture3.
    EXPECT_EQ(shot.At(10, 25), Rgb(0, 0, 255));
    EXPECT_EQ(shot.At(10, 30), Rgb(255, 0, 0));
    EXPECT_EQ(shot.At(10, 49), Rgb(255, 0, 0));
    EXPECT_EQ(shot.At(10, 50), Rgb(0, 0, 255));
    EXPECT_EQ(shot.At(10, 80), Rgb(0, 255, 0));

    // A window opened over the control is no part of the control's picture.
    desk.OpenCoveringWindow(0, 0, 400, 400);
    EXPECT_EQ(site.Screenshot().pixels, shot.pixels);
}

TEST_F(HostWindows, ScreenshotPngDecodesToTheScreenshot) {
    // The three channels differ, so a swap of red and blue on the way through the PNG would show:
    // the low byte 0x99 is the red.
    site.Surface(SurfaceIndex::Picture2).SetBackColor(0x00336699);
    const raster::PixelImage shot = site.Screenshot();
    const raster::PixelImage decoded = raster::DecodeImage(site.ScreenshotPng());
    ASSERT_EQ(decoded.width, shot.width);
    ASSERT_EQ(decoded.height, shot.height);
    // Decoded pixels carry a full alpha in their top byte, so it is set in the screenshot's pixels
    // before comparing. The sizes asserted above keep the index valid for both images.
    for (size_t i = 0; i < shot.pixels.size(); ++i) ASSERT_EQ(decoded.pixels[i], 0xFF000000u | shot.pixels[i]) << i;
    EXPECT_EQ(decoded.At(10, 35), 0xFF000000u | Rgb(0x99, 0x66, 0x33));
}

TEST_F(HostWindows, ScreenshotShowsASurfaceBorderAsASunkenBevel) {
    headless::HeadlessSurface& arrow = site.Surface(SurfaceIndex::Picture1);
    arrow.SetBorderStyle(1);
    arrow.SetBackColor(0x00FFFFFF);
    // The border takes two pixels on each side, so 20 - 4 leaves 16 to draw in.
    EXPECT_EQ(arrow.ScaleWidth(), 16);
    const raster::PixelImage shot = site.Screenshot();
    EXPECT_EQ(shot.At(5, 0), Rgb(128, 128, 128));  // outer ring, top: button shadow
    EXPECT_EQ(shot.At(5, 1), Rgb(64, 64, 64));     // inner ring, top: dark shadow
    EXPECT_EQ(shot.At(5, 19), Rgb(255, 255, 255));  // outer ring, bottom: highlight
    // Row 18 is what proves the lower bevel, because the highlight in row 19 has the same white as
    // the back colour.
    EXPECT_EQ(shot.At(5, 18), Rgb(212, 208, 200));  // inner ring, bottom: light
    EXPECT_EQ(shot.At(5, 5), Rgb(255, 255, 255));   // the drawing area
}

// ---- the scrollbar's design ------------------------------------------------

TEST(HostDesign, ScrollbarDesignGivesFourSurfacesAndSevenDisabledTimers) {
    headless::Desktop desk;
    HeadlessSite site(desk, ctlScrollbar::Design());
    EXPECT_EQ(site.ScaleWidth(), 17);
    EXPECT_EQ(site.ScaleHeight(), 81);
    struct SurfaceCase {
        const char* name;
        int x, y, width, height;  // pixels, in the parent
        const char* parent;       // nullptr: the control
    };
    // Neighbours overlap by a row: Picture1 covers rows 0..16 and the track starts at 16 and ends
    // at 68, where Picture3 starts. Picture3 reaches row 84, beyond the 81 rows of the control,
    // and the design's lengths are kept as they are.
    const SurfaceCase surfaces[] = {
        {"Picture1", 0, 0, 17, 17, nullptr},
        {"Picture4", 0, 16, 17, 53, nullptr},
        {"Picture2", 0, 0, 17, 17, "Picture4"},
        {"Picture3", 0, 68, 17, 17, nullptr},
    };
    for (const SurfaceCase& c : surfaces) {
        headless::HeadlessSurface* s = site.SurfaceByName(c.name);
        // The lookup gives a pointer, so it is asserted before the checks below go through it.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->Left(), c.x) << c.name;
        EXPECT_EQ(s->Top(), c.y) << c.name;
        EXPECT_EQ(s->Width(), c.width) << c.name;
        EXPECT_EQ(s->Height(), c.height) << c.name;
        const host::TreeWindow* parent = s->GetWindow().parent;
        // Parents are compared by address, so it must be the very window in this site's tree and
        // not one that merely looks alike.
        const host::TreeWindow* expectedParent =
            c.parent ? &site.SurfaceByName(c.parent)->GetWindow() : &site.ClientWindow();
        EXPECT_EQ(parent, expectedParent) << c.name;
    }
    struct TimerCase {
        const char* name;
        int intervalMs;
    };
    const TimerCase timers[] = {{"tmUp", 100},     {"tmDn", 100},      {"tmUp2", 100},     {"tmDn2", 100},
                                {"Tracking1", 1}, {"Tracking2", 1}, {"Tracking3", 1}};
    for (const TimerCase& c : timers) {
        host::HostTimer* t = site.TimerByName(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->Interval(), c.intervalMs) << c.name;
        EXPECT_FALSE(t->Enabled()) << c.name;
    }
}

TEST(HostDesign, TwoControlsOnOneDesktopHaveTheirOwnWindows) {
    headless::Desktop desk;
    // Both sites come from one design on one desktop, so their surfaces agree in all but their
    // handles. Being declared after the desktop, the sites are also destroyed before it.
    HeadlessSite a(desk, RecordingDesign), b(desk, RecordingDesign);
    for (int i = 0; i < host::DesignSurfaceCount; ++i) {
        const auto s = static_cast<SurfaceIndex>(i);
        EXPECT_NE(a.Surface(s).hWnd(), b.Surface(s).hWnd());
        EXPECT_NE(a.Surface(s).hDC(), b.Surface(s).hDC());
    }
}

}  // namespace
}  // namespace velmora::testing
