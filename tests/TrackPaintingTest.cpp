// The track: its colour, a shadow line along each long edge, and the
// background picture tiled from the top-left corner over both.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "raster/PixelImage.h"
#include "support/FakePicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

constexpr SurfaceIndex Track = SurfaceIndex::Picture4;
constexpr uint32_t Shadow = raster::Rgb(128, 128, 128);
constexpr host::OleColor OleRed = 0x000000FFu;  // red in the low byte
// The same red as OleRed in the form that image pixels are compared in; the two constants hold
// their bytes in opposite order.
constexpr uint32_t Red = raster::Rgb(255, 0, 0);
constexpr uint32_t TileColour = raster::Rgb(0, 0, 160);
// Must differ from the tile, track and shadow colours, because Markers finds tile corners by this
// colour alone.
constexpr uint32_t Marker = raster::Rgb(255, 255, 0);

// A vertical bar whose track is 17 x 200 pixels.
constexpr int BarHeightFor200PxTrack = 234;

// HIMETRIC lengths that convert to the pixel lengths used here.
int32_t Himetric(int px) {
    // At 96 pixels to the inch and 2540 HIMETRIC to the inch, 265 gives 10.02 px, while 5291 gives
    // 199.97 and 7937 gives 299.98. The last two reach 200 and 300 only if the conversion rounds
    // to the nearest pixel.
    switch (px) {
        case 10: return 265;
        case 30: return 794;
        case 32: return 847;
        case 200: return 5291;
        case 300: return 7937;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "no HIMETRIC length for " << px;
    return 0;
}

// A tile whose top-left pixel is marked, so that every paint shows where it went.
host::PictureRef Tile(int widthPx, int heightPx) {
    raster::PixelImage image = OpaqueImage(widthPx, heightPx, TileColour);
    // The picture's pixel carries a full top byte, whereas Markers compares the painted surface
    // with the bare colour.
    image.At(0, 0) = 0xFF000000u | Marker;
    return MakeFakePicture({.widthHimetric = Himetric(widthPx), .heightHimetric = Himetric(heightPx), .pixels = image});
}

// Collects where tile corners can be seen. A tile that starts outside the surface leaves no entry,
// nor does a corner painted over by a later tile, so this can be fewer than the number of paints.
std::set<std::pair<int, int>> Markers(const raster::PixelImage& image) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == Marker) out.insert({x, y});
    return out;
}

// Clears the counters first, since setting the picture has already repainted the track. The result
// counts successful paint calls, including those clipped away entirely.
int PaintsOfOneRepaint(TestBar& bar) {
    bar.Surface(Track).Counts() = {};
    bar->Show();
    return bar.Surface(Track).Counts().paintPicture;
}

}  // namespace

TEST(TrackTiling, TilesFromTheCornerWithBoundsIncludingTheFarEdges) {
    struct Case {
        int tileWidth, tileHeight, paints;
        std::set<std::pair<int, int>> visibleCorners;
    };
    std::set<std::pair<int, int>> tenByTen;
    // The comma joins two inserts into one loop body: 20 rows of two corners give 40 visible
    // corners, against 42 paints.
    for (int y = 0; y < 200; y += 10) tenByTen.insert({0, y}), tenByTen.insert({10, y});
    const Case cases[] = {
        // 21 rows at y = 0 to 200, two tiles each at x = 0 and 10; the row at
        // y = 200 starts on the far edge and is clipped away.
        {10, 10, 42, tenByTen},
        // 7 rows at y = 0 to 192, one tile each: 17 is not wider than 32.
        {32, 32, 7, {{0, 0}, {0, 32}, {0, 64}, {0, 96}, {0, 128}, {0, 160}, {0, 192}}},
        // Exactly as tall as the track: a single row.
        {10, 200, 2, {{0, 0}, {10, 0}}},
        // Larger both ways: one paint, clipped by the surface.
        {30, 300, 1, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tileWidth << " x " << c.tileHeight);
        TestBar bar(17, BarHeightFor200PxTrack);
        ASSERT_EQ(bar.Surface(Track).Height(), 200);
        bar->BackgroundPicture(Tile(c.tileWidth, c.tileHeight));
        EXPECT_EQ(PaintsOfOneRepaint(bar), c.paints);
        EXPECT_EQ(Markers(bar.Surface(Track).Image()), c.visibleCorners);
    }
}

TEST(TrackTiling, TilesCoverTheShadowLines) {
    TestBar bar(17, BarHeightFor200PxTrack);
    bar->BackgroundPicture(Tile(10, 10));
    const auto& image = bar.Surface(Track).Image();
    // Starts at 1 because pixel (0, 0) holds the marker. Columns 0 and 16 are where the shadow
    // lines run on a track 17 px wide.
    for (int y = 1; y < 10; ++y) {
        EXPECT_EQ(image.At(0, y), TileColour);
        EXPECT_EQ(image.At(16, y), TileColour);
    }
}

TEST(TrackTiling, HorizontalTrackTilesAlongX) {
    TestBar bar(17, 234);
    bar->Orientation(Horizontal);
    // The bar was built upright, so its client area has to be turned as well for the track to
    // become 200 px long in x.
    bar.Site().ResizeClient(234, 17);
    ASSERT_EQ(bar.Surface(Track).Width(), 200);
    bar->BackgroundPicture(Tile(32, 32));
    // 17 is not taller than 32: one row; x = 0 to 192 in steps of 32.
    EXPECT_EQ(PaintsOfOneRepaint(bar), 7);
    EXPECT_EQ(Markers(bar.Surface(Track).Image()),
              (std::set<std::pair<int, int>>{{0, 0}, {32, 0}, {64, 0}, {96, 0}, {128, 0}, {160, 0}, {192, 0}}));
}

TEST(TrackColour, PlainTrackShowsItsColourWithShadowLinesAlongTheLongEdges) {
    struct Case {
        OrientType orientation;
        int width, height;
    };
    for (const Case& c : {Case{Verticle, 17, 234}, Case{Horizontal, 234, 17}}) {
        SCOPED_TRACE(c.orientation);
        TestBar bar(17, 234);
        bar->Orientation(c.orientation);
        bar.Site().ResizeClient(c.width, c.height);
        bar->TrackColor(OleRed);
        const auto& image = bar.Surface(Track).Image();
        const bool vertical = c.orientation == Verticle;
        ASSERT_EQ(image.width, vertical ? 17 : 200);
        ASSERT_EQ(image.height, vertical ? 200 : 17);
        // Mismatches are summed and checked once, so a wrong colour gives one failure instead of
        // up to 3400, one for each pixel of the 17 x 200 track.
        int wrong = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Only the long edges carry a shadow. The two short ends, apart from their corner
                // pixels, show the track colour.
                const bool edge = vertical ? (x == 0 || x == image.width - 1) : (y == 0 || y == image.height - 1);
                wrong += image.At(x, y) != (edge ? Shadow : Red);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TrackTiling, NothingIsTiledWithoutAnImageOrWithATileOfNoPixels) {
    struct Case {
        const char* name;
        FakePicture::Options options;
    };
    // A length of 13 HIMETRIC is about 0.49 px and rounds to 0, and a tile of no width or height
    // could never advance the tiling. The readable pictures hold black pixels, which would show up
    // against the red track.
    const Case cases[] = {
        {"handle 0", {.widthHimetric = 265, .heightHimetric = 265, .handle = 0, .pixels = OpaqueImage(10, 10, 0)}},
        {"width under half a pixel", {.widthHimetric = 13, .heightHimetric = 265, .pixels = OpaqueImage(10, 10, 0)}},
        {"height under half a pixel", {.widthHimetric = 265, .heightHimetric = 13, .pixels = OpaqueImage(10, 10, 0)}},
        {"nothing readable", {.sizeFails = true, .handleFails = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(17, BarHeightFor200PxTrack);
        bar->TrackColor(OleRed);
        // A picture whose size and handle cannot be read must not make the property setter throw;
        // the track is then painted plain.
        EXPECT_NO_THROW(bar->BackgroundPicture(MakeFakePicture(c.options)));
        EXPECT_EQ(PaintsOfOneRepaint(bar), 0);
        EXPECT_EQ(bar.Surface(Track).Image().At(8, 100), Red);
        EXPECT_EQ(bar.Surface(Track).Image().At(0, 100), Shadow);
    }
}

TEST(TrackTiling, AnUnreadableHandleAloneDoesNotStopTheTiling) {
    TestBar bar(17, BarHeightFor200PxTrack);
    bar->BackgroundPicture(MakeFakePicture(
        {.widthHimetric = 265, .heightHimetric = 265, .pixels = OpaqueImage(10, 10, TileColour), .handleFails = true}));
    // The same count as for a readable 10 x 10 tile. A handle that reads as 0 means there is no
    // image, but one that merely fails to be read does not.
    EXPECT_EQ(PaintsOfOneRepaint(bar), 42);
}

TEST(TrackFailures, RefusedColourKeepsThePreviousOneAndTheRestIsStillPainted) {
    TestBar bar(17, BarHeightFor200PxTrack);
    bar->TrackColor(OleRed);
    // This fault lasts until Clear, so it also hits the repaint that setting the background
    // picture causes.
    bar.Desk().Faults().Fail("Picture4.SetBackColor");
    bar.Surface(Track).Counts() = {};
    bar->TrackColor(0x0000FF00u);  // green, refused
    bar->BackgroundPicture(Tile(10, 10));
    bar.Desk().Faults().Clear();
    EXPECT_EQ(bar.Surface(Track).BackColor(), OleRed);
    EXPECT_EQ(bar.Surface(Track).Counts().line, 4);  // two repaints, two lines each
    EXPECT_EQ(Markers(bar.Surface(Track).Image()).size(), 40u);

    // Removing the picture repaints the track with the fault gone. Green now appears without being
    // set again, so the control kept the requested colour while the surface was still red.
    bar->BackgroundPicture(nullptr);
    EXPECT_EQ(bar.Surface(Track).Image().At(8, 100), raster::Rgb(0, 255, 0));
}

TEST(TrackFailures, AFailedTileLeavesOnlyThatTileUnpainted) {
    TestBar bar(17, BarHeightFor200PxTrack);
    bar->TrackColor(OleRed);
    bar->BackgroundPicture(Tile(10, 10));
    // The 1 limits the fault to a single call, which is the first tile of the next repaint: 42 - 1
    // = 41. It is set after the picture so that the repaint done by the setter does not use it up.
    bar.Desk().Faults().Fail("Picture4.PaintPicture", 1);
    EXPECT_EQ(PaintsOfOneRepaint(bar), 41);
    const auto& image = bar.Surface(Track).Image();
    // The earlier repaint had put a tile here, so red shows that each repaint starts again from
    // the track colour and the shadow lines.
    EXPECT_EQ(image.At(5, 5), Red);  // the first tile
    EXPECT_EQ(image.At(0, 5), Shadow);
    EXPECT_EQ(image.At(15, 5), TileColour);
    EXPECT_EQ(image.At(5, 15), TileColour);
}

TEST(TrackFailures, FailedLinesLeaveTheColourAndTheTiles) {
    TestBar bar(17, BarHeightFor200PxTrack);
    bar->TrackColor(OleRed);
    bar.Desk().Faults().Fail("Picture4.Line");
    bar->Show();
    // A reference, so the check at the end sees the tiles painted after it was taken.
    const auto& image = bar.Surface(Track).Image();
    EXPECT_EQ(image.At(0, 100), Red);
    EXPECT_EQ(image.At(16, 100), Red);
    // The line fault is still in force here, so the 40 corners show that failing lines do not keep
    // the tiling from running.
    bar->BackgroundPicture(Tile(10, 10));
    EXPECT_EQ(Markers(image).size(), 40u);
}

}  // namespace velmora::testing
