// The two arrow buttons and the thumb, each in its normal, hover or pressed
// look: a bevel with the edge flags of the look, or the picture of the look
// at the picture's own size. Painting the hover look starts the part's
// hover watch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "raster/PixelImage.h"
#include "support/FakePicture.h"
#include "support/SpiedBar.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

using host::SurfaceIndex;
using host::TimerIndex;
namespace Edge = host::Edge;

// Readable names for the four painted surfaces. Up, Thumb and Down pair with the timers Tracking1,
// Tracking2 and Tracking3 in that order, which is why hovering the down arrow is expected to start
// watch "3".
constexpr SurfaceIndex Up = SurfaceIndex::Picture1;
constexpr SurfaceIndex Thumb = SurfaceIndex::Picture2;
constexpr SurfaceIndex Down = SurfaceIndex::Picture3;
constexpr SurfaceIndex Track = SurfaceIndex::Picture4;

// The bare background of a part. Seeing it where a bevel, arrow or picture would be means that
// nothing was painted there.
constexpr uint32_t ButtonFace = raster::Rgb(212, 208, 200);

// A watch started by an earlier hover look would still read as enabled after a later action, so
// tests that ask what the later action started clear all three timers first.
void StopHoverWatches(SpiedBar& bar) {
    for (TimerIndex t : {TimerIndex::Tracking1, TimerIndex::Tracking2, TimerIndex::Tracking3})
        bar.Timer(t).SetEnabled(false);
}

// The digits come out in timer order, so one string comparison checks all three watches at once:
// "13" would mean both arrows and not the thumb, and "" means none.
std::string WatchesRunning(SpiedBar& bar) {
    std::string out;
    if (bar.Timer(TimerIndex::Tracking1).Enabled()) out += "1";
    if (bar.Timer(TimerIndex::Tracking2).Enabled()) out += "2";
    if (bar.Timer(TimerIndex::Tracking3).Enabled()) out += "3";
    return out;
}

// Mismatches are counted and checked once, so a wrong image gives one failure instead of hundreds.
// The whole 32-bit value is compared, and an image without pixels passes.
void ExpectSolid(const raster::PixelImage& image, uint32_t rgb) {
    int wrong = 0;
    for (uint32_t p : image.pixels) wrong += p != rgb;
    EXPECT_EQ(wrong, 0) << "of " << image.pixels.size() << " pixels";
}

}  // namespace

// Runs the same edge type through all three looks, because each look has its own property. The
// type is a plain integer cast to EdgeType, so values outside 0 to 5 reach the control and must
// come out as flags 0 instead of an error.
TEST(EdgeFlags, EachEdgeTypeMapsToItsBevelAndOtherValuesToNone) {
    struct Case {
        int32_t edgeType;
        uint32_t flags;
    };
    const Case cases[] = {
        {0, Edge::EDGE_RAISED},      {1, Edge::EDGE_SUNKEN},      {2, Edge::EDGE_BUMP}, {3, Edge::EDGE_ETCHED},
        {4, Edge::BDR_RAISEDOUTER},  {5, Edge::BDR_SUNKENOUTER},  {6, 0},               {-1, 0},
        {0x7fffffff, 0},             {int32_t(0x80000000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edgeType);
        SpiedBar bar(17, 120);

        // The pointer has not been moved over the control yet, so all three parts are in the
        // normal look. The flags are read right after the setter, which therefore has to repaint
        // by itself.
        bar->StateNormal(EdgeType(c.edgeType));
        for (SurfaceIndex part : {Up, Thumb, Down}) EXPECT_EQ(bar.LastEdge(part), c.flags);

        bar.MoveOver(Down);  // hover look
        bar->StateOver(EdgeType(c.edgeType));
        EXPECT_EQ(bar.LastEdge(Down), c.flags);

        // The pressed look needs the button held and the pointer over the held part, hence the
        // move before the press.
        bar.MoveOver(Thumb);
        bar.Press();  // pressed look
        bar->StateDown(EdgeType(c.edgeType));
        EXPECT_EQ(bar.LastEdge(Thumb), c.flags);
        bar.Release();
    }
}

// LastEdge yields just the edge value; here the whole recorded call is examined, so that the sides
// are covered too. The ASSERT guards the dereference for a part that never drew a bevel.
TEST(EdgeFlags, NewControlBevelsAllThreePartsRaisedOnAllFourSides) {
    SpiedBar bar(17, 120);
    for (SurfaceIndex part : {Up, Thumb, Down}) {
        const auto* call = bar.LastEdgeCall(part);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->edge, Edge::EDGE_RAISED);
        EXPECT_EQ(call->flags, Edge::BF_RECT);
    }
}

// Across the bar a part takes the control's size, along the bar it stays 17 pixels: a vertical bar
// 25 wide gives 25 by 17, a horizontal one 20 high gives 17 by 20.
TEST(BevelRectangle, CoversTheWholePartInEitherOrientation) {
    struct Case {
        int width, height;
        OrientType orientation;
        host::RECT rect;
    };
    const Case cases[] = {{25, 120, Verticle, {0, 0, 25, 17}}, {120, 20, Horizontal, {0, 0, 17, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SpiedBar bar(c.width, c.height);
        bar->Orientation(c.orientation);
        // A bar starts vertical, and a Resize in that state would stretch a height of 20 to the
        // 61-pixel minimum. Sizing the client again after Orientation is set makes 120 by 20 the
        // size at which the horizontal layout is painted.
        bar.Site().ResizeClient(c.width, c.height);
        for (SurfaceIndex part : {Up, Thumb, Down}) {
            const auto* call = bar.LastEdgeCall(part);
            ASSERT_NE(call, nullptr);
            EXPECT_EQ(call->rect, c.rect);
        }
    }
}

// Normal Raised (5), hover Etched (6), pressed Sunken (10) tell the looks
// apart. Each scenario sets up, stops the hover watches, then does its last
// action; the looks and the watches started are those of that action.
TEST(LookSelection, PointerAndPressedFlagsChooseEachPartsLook) {
    constexpr int64_t N = Edge::EDGE_RAISED, O = Edge::EDGE_ETCHED, D = Edge::EDGE_SUNKEN;
    struct Case {
        const char* name;
        std::function<void(SpiedBar&)> setUp, act;
        int64_t up, thumb, down;
        // In the format of WatchesRunning. A digit is expected just where the part ends in the
        // hover look; a held button suppresses that look on all parts, even when the press began
        // on the bare track.
        const char* watches;
    };
    // Presses wherever the pointer is, so a scenario that uses it has to move the pointer in its
    // setup.
    auto press = [](SpiedBar& b) { b.Press(); };
    // The surface is captured by value because the returned action runs after this call has ended.
    auto over = [](SurfaceIndex s) { return [s](SpiedBar& b) { b.MoveOver(s); }; };
    auto nothing = [](SpiedBar&) {};
    const Case cases[] = {
        {"pointer outside", nothing, [](SpiedBar& b) { b.MoveOutside(); }, N, N, N, ""},
        {"over the up arrow", nothing, over(Up), O, N, N, "1"},
        {"over the thumb", nothing, over(Thumb), N, O, N, "2"},
        {"over the down arrow", nothing, over(Down), N, N, O, "3"},
        {"over the bare track", nothing, over(Track), N, N, N, ""},
        {"up arrow held, over it", over(Up), press, D, N, N, ""},
        {"up arrow held, dragged over the thumb", [&](SpiedBar& b) { over(Up)(b); press(b); }, over(Thumb), N, N, N,
         ""},
        {"down arrow held, dragged off", [&](SpiedBar& b) { over(Down)(b); press(b); },
         [](SpiedBar& b) { b.MoveOutside(); }, N, N, N, ""},
        {"thumb grabbed, over it", over(Thumb), press, N, D, N, ""},
        {"thumb grabbed, dragged over the down arrow", [&](SpiedBar& b) { over(Thumb)(b); press(b); }, over(Down), N,
         N, N, ""},
        {"track pressed", over(Track), press, N, N, N, ""},
        {"track pressed, dragged over the up arrow", [&](SpiedBar& b) { over(Track)(b); press(b); }, over(Up), N, N,
         N, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpiedBar bar(17, 120);
        // The hover edge is Raised by default, the same as the normal one, and has to differ for
        // the two looks to be told apart. The normal and pressed edges keep their defaults.
        bar->StateOver(Etched);
        bar->Value(0);  // the thumb at the top of the track, the middle of the track bare
        c.setUp(bar);
        // Has to come after the setup: in "up arrow held, over it" the setup's move starts
        // Tracking1, and the expected "" then shows that the press did not start it again.
        StopHoverWatches(bar);
        c.act(bar);
        EXPECT_EQ(bar.LastEdge(Up), c.up);
        EXPECT_EQ(bar.LastEdge(Thumb), c.thumb);
        EXPECT_EQ(bar.LastEdge(Down), c.down);
        EXPECT_EQ(WatchesRunning(bar), c.watches);
    }
}

// A probe that fails counts as a yes for the test that asked, so a part can look pressed or
// hovered with no button down and the pointer elsewhere. The error itself must not leave the
// setter.
TEST(LookSelection, AFailingProbeMakesItsTestHold) {
    constexpr int64_t N = Edge::EDGE_RAISED, O = Edge::EDGE_ETCHED, D = Edge::EDGE_SUNKEN;
    struct Case {
        const char* name;
        std::function<bool(int)> fail;
        // Probes made in one repaint, which depends on where the tests stop. If all fail, each
        // part is done after its pressed test: 3. If only probe 1 fails, the up arrow stops at
        // once and the other two parts need two each: 1 + 2 + 2 = 5. If the even ones fail, each
        // part gets as far as its hover test: 6.
        int probes;
        int64_t up, thumb, down;
        const char* watches;
    };
    // Nothing pressed and the pointer elsewhere: each part probes for the
    // pressed test, and when that does not hold, again for the hover test.
    const Case cases[] = {
        {"every probe fails", [](int) { return true; }, 3, D, D, D, ""},
        {"the first pressed probe fails", [](int n) { return n == 1; }, 5, D, N, N, ""},
        {"the hover probes fail", [](int n) { return n % 2 == 0; }, 6, O, O, O, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpiedBar bar(17, 120);
        bar->StateOver(Etched);
        StopHoverWatches(bar);
        // Restarting the count makes probe 1 the first one of the repaint below; the probes of
        // earlier repaints would shift the numbers that the cases fail on.
        bar.windows.probes = 0;
        bar.windows.failProbe = c.fail;
        // Raised is the value the property already has. The assignment is made for its repaint,
        // which happens even when nothing changes.
        EXPECT_NO_THROW(bar->StateNormal(Raised));
        EXPECT_EQ(bar.windows.probes, c.probes);
        EXPECT_EQ(bar.LastEdge(Up), c.up);
        EXPECT_EQ(bar.LastEdge(Thumb), c.thumb);
        EXPECT_EQ(bar.LastEdge(Down), c.down);
        EXPECT_EQ(WatchesRunning(bar), c.watches);
    }
}

TEST(LookSelection, AProbeThatThrowsShowsBothArrowsPressed) {
    SpiedBar bar(17, 81);
    bar.windows.failProbe = [](int) { return true; };
    bar->Show();
    // Row 8 of the 17-wide up arrow is x = 7 to 9 at rest; pressed, it is
    // row 9, x = 8 to 10. The apex of the down arrow is row 9, x = 8; pressed,
    // row 10, x = 9, where nothing is painted at rest.
    const auto& up = bar.Surface(Up).Image();
    // A pressed arrow moves one pixel right and one down. In row 9 the pressed up arrow begins at
    // x = 8, so x = 7 must be background while x = 10, its right end, is black.
    EXPECT_EQ(up.At(7, 9), ButtonFace);
    EXPECT_EQ(up.At(10, 9), raster::Rgb(0, 0, 0));
    const auto& down = bar.Surface(Down).Image();
    EXPECT_EQ(down.At(8, 10), ButtonFace);
    EXPECT_EQ(down.At(9, 10), raster::Rgb(0, 0, 0));
}

TEST(PictureLook, EachLookShowsItsOwnPictureAndOnlyHoverStartsTheWatch) {
    const uint32_t red = raster::Rgb(200, 0, 0), green = raster::Rgb(0, 200, 0), blue = raster::Rgb(0, 0, 200);
    auto picture = [](uint32_t rgb) {
        // 450 HIMETRIC come to 17 pixels, the size of the image, so the picture covers the thumb
        // completely and ExpectSolid can hold.
        return MakeFakePicture({.widthHimetric = 450, .heightHimetric = 450, .pixels = OpaqueImage(17, 17, rgb)});
    };
    TestBar bar(17, 120);
    bar->ThumbButtonNormal(picture(red));
    bar->ThumbButtonHover(picture(green));
    bar->ThumbButtonDown(picture(blue));
    bar->UsePictureThumb(host::True);
    bar->Value(50);
    auto& thumb = bar.Surface(SurfaceIndex::Picture2);
    auto& watch = bar.Timer(TimerIndex::Tracking2);

    ExpectSolid(thumb.Image(), red);
    EXPECT_FALSE(watch.Enabled());

    bar.MoveOver(SurfaceIndex::Picture2);
    ExpectSolid(thumb.Image(), green);
    EXPECT_TRUE(watch.Enabled());

    // The hover look has just started this watch. Without stopping it here, the check after the
    // press could not tell an old start from a new one.
    watch.SetEnabled(false);
    bar.Press();
    ExpectSolid(thumb.Image(), blue);
    EXPECT_FALSE(watch.Enabled());

    // The button is still down and the thumb still grabbed, but the pointer is far below the
    // 120-pixel control, so the pressed test no longer holds and the normal picture returns.
    bar.MoveTo(8, 500);  // dragged beyond the end of the track
    ExpectSolid(thumb.Image(), red);
    bar.Release();
}

// A pixel is about 26.45 HIMETRIC, and the result is rounded to nearest: 423 gives 15.99, so 16;
// 14 gives 0.53, so 1; 13 gives 0.49, so 0. A size of zero is accepted, and the track then begins
// at the very top.
TEST(PictureSizing, PartTakesThePicturesSizeConvertedFromHimetric) {
    struct Case {
        int32_t widthHimetric, heightHimetric;
        float width, height;
    };
    const Case cases[] = {{423, 423, 16, 16}, {847, 450, 32, 17}, {2646, 14, 100, 1}, {13, 13, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthHimetric);
        TestBar bar(25, 120);
        bar->UpButtonNormal(MakeFakePicture({.widthHimetric = c.widthHimetric, .heightHimetric = c.heightHimetric}));
        bar->UsePictureUp(host::True);
        EXPECT_EQ(bar.Surface(Up).Width(), c.width);
        EXPECT_EQ(bar.Surface(Up).Height(), c.height);
        EXPECT_EQ(bar.Surface(Track).Top(), c.height);  // the track starts right after the button
        // Across the bar the track keeps the control's 25 pixels, whether the picture is 100 wide
        // or has no width at all.
        EXPECT_EQ(bar.Surface(Track).Width(), 25);
    }
}

TEST(PictureSizing, PictureIsPaintedAtItsOwnSizeFromTheTopLeftCorner) {
    raster::PixelImage image = OpaqueImage(16, 16, raster::Rgb(0, 0, 255));
    // One odd pixel in the corner reveals a shifted or centred picture. Source pixels need their
    // top byte set to be opaque, while the surface is compared with the plain colour.
    image.At(0, 0) = 0xFF000000u | raster::Rgb(255, 0, 0);
    TestBar bar(25, 120);
    bar->UpButtonNormal(MakeFakePicture({.widthHimetric = 423, .heightHimetric = 423, .pixels = image}));
    bar->UsePictureUp(host::True);
    const auto& shown = bar.Surface(Up).Image();
    ASSERT_EQ(shown.width, 16);
    EXPECT_EQ(shown.At(0, 0), raster::Rgb(255, 0, 0));
    EXPECT_EQ(shown.At(15, 15), raster::Rgb(0, 0, 255));
}

TEST(PictureSizing, MissingPictureKeepsTheSizeShowsOnlyTheBackgroundAndStillWatchesHover) {
    TestBar bar(17, 120);
    bar->UsePictureUp(host::True);
    EXPECT_EQ(bar.Surface(Up).Width(), 17);
    EXPECT_EQ(bar.Surface(Up).Height(), 17);
    ExpectSolid(bar.Surface(Up).Image(), ButtonFace);  // no picture, no arrow, no bevel
    EXPECT_EQ(bar.Surface(Track).Top(), 17);

    // There is no hover picture either, so the pixels do not change. The watch must start all the
    // same, since it follows from the look chosen and not from what could be painted.
    bar.MoveOver(Up);
    ExpectSolid(bar.Surface(Up).Image(), ButtonFace);
    EXPECT_TRUE(bar.Timer(TimerIndex::Tracking1).Enabled());
}

TEST(PictureSizing, MissingHoverPictureKeepsTheSizeOfTheNormalOne) {
    TestBar bar(17, 120);
    bar->DownButtonNormal(MakeFakePicture({.widthHimetric = 847,
                                           .heightHimetric = 847,
                                           .pixels = OpaqueImage(32, 32, raster::Rgb(9, 9, 9))}));
    bar->UsePictureDown(host::True);
    // The normal picture has to have changed the size from 17 to 32 first; otherwise the checks
    // after the hover would prove nothing about keeping it.
    ASSERT_EQ(bar.Surface(Down).Height(), 32);
    bar.MoveOver(Down);
    EXPECT_EQ(bar.Surface(Down).Width(), 32);
    EXPECT_EQ(bar.Surface(Down).Height(), 32);
    ExpectSolid(bar.Surface(Down).Image(), ButtonFace);
    EXPECT_TRUE(bar.Timer(TimerIndex::Tracking3).Enabled());
}

// Each direction is judged alone: 423 by 866850 takes the new width of 16 and keeps the height of
// 17, and the swapped picture does the reverse.
TEST(PictureSizing, TooLargeALengthKeepsThePreviousLengthInThatDirectionOnly) {
    struct Case {
        int32_t widthHimetric, heightHimetric;
        float width, height;
    };
    // 866849 HIMETRIC is 32767 pixels, the longest a part can be; 866850 is
    // one pixel more.
    const Case cases[] = {{423, 866850, 16, 17}, {866850, 423, 17, 16}, {423, 866849, 16, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heightHimetric);
        TestBar bar(17, 120);
        bar->UpButtonNormal(MakeFakePicture({.widthHimetric = c.widthHimetric,
                                             .heightHimetric = c.heightHimetric,
                                             .pixels = OpaqueImage(16, 16, raster::Rgb(1, 2, 3))}));
        bar->UsePictureUp(host::True);
        EXPECT_EQ(bar.Surface(Up).Width(), c.width);
        EXPECT_EQ(bar.Surface(Up).Height(), c.height);
        EXPECT_EQ(bar.Surface(Up).Image().At(0, 0), raster::Rgb(1, 2, 3));  // still painted
    }
}

// Size and image fail separately. With handle 0 the size is still readable, so the button grows to
// 32 by 32; with sizeFails it keeps its 17 by 17. Neither error may leave the property setter.
TEST(PictureSizing, EmptyOrUnreadablePictureLeavesTheRestOfTheRepaintDone) {
    struct Case {
        const char* name;
        FakePicture::Options options;
        float width, height;
    };
    const Case cases[] = {
        {"no image to paint", {.widthHimetric = 847, .heightHimetric = 847, .handle = 0}, 32, 32},
        {"size cannot be read", {.widthHimetric = 847, .heightHimetric = 847, .sizeFails = true}, 17, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(17, 251);
        bar->UpButtonNormal(MakeFakePicture(c.options));
        EXPECT_NO_THROW(bar->UsePictureUp(host::True));
        EXPECT_EQ(bar.Surface(Up).Width(), c.width);
        EXPECT_EQ(bar.Surface(Up).Height(), c.height);
        // The track sits directly after the button even though the picture failed, so the layout
        // went on past the error.
        EXPECT_EQ(bar.Surface(Track).Top(), c.height);
        // The control must still work afterwards: the value has to survive with 185 pixels of
        // travel beside the 32-pixel button and with 200 beside the 17-pixel one.
        bar->Value(37);
        EXPECT_EQ(bar->Value(), 37);
    }
}

}  // namespace velmora::testing
