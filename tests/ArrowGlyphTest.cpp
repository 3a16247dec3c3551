// The arrow on a bevelled button: a solid triangle in the button-text colour,
// pointing to the end of the bar its button sits at, one pixel further right
// and down while the button is shown pressed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/PixelImage.h"
#include "support/FakePicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

constexpr uint32_t ButtonText = raster::Rgb(0, 0, 0);
constexpr uint32_t ButtonFace = raster::Rgb(212, 208, 200);

// One painted run: along position and the first and last across position.
struct Run {
    int along, from, to;
};
using Glyph = std::vector<Run>;

// A vertical bar 17 pixels wide, not pressed, as the design gives it.
const Glyph UpArrow17 = {{7, 8, 8}, {8, 7, 9}, {9, 6, 10}, {10, 5, 11}};
const Glyph DownArrow17 = {{6, 5, 11}, {7, 6, 10}, {8, 7, 9}, {9, 8, 8}};
// 16 pixels wide: centred on across position 7, half a pixel before the middle.
const Glyph UpArrow16 = {{7, 7, 7}, {8, 6, 8}, {9, 5, 9}, {10, 4, 10}};
const Glyph DownArrow16 = {{6, 4, 10}, {7, 5, 9}, {8, 6, 8}, {9, 7, 7}};

Glyph Shifted(const Glyph& glyph) {
    Glyph out;
    for (const Run& r : glyph) out.push_back({r.along + 1, r.from + 1, r.to + 1});
    return out;
}

// (x, y) of every glyph pixel on the surface.
std::set<std::pair<int, int>> Pixels(const Glyph& glyph, bool vertical) {
    std::set<std::pair<int, int>> out;
    for (const Run& r : glyph)
        for (int across = r.from; across <= r.to; ++across)
            out.insert(vertical ? std::pair{across, r.along} : std::pair{r.along, across});
    return out;
}

// Inside the two bevel rings every pixel is either the glyph or the face.
void ExpectGlyph(const raster::PixelImage& image, const Glyph& glyph, bool vertical) {
    const auto expected = Pixels(glyph, vertical);
    std::string wrong;
    for (int y = 2; y < image.height - 2; ++y)
        for (int x = 2; x < image.width - 2; ++x) {
            const uint32_t want = expected.count({x, y}) ? ButtonText : ButtonFace;
            if (image.At(x, y) != want) wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    EXPECT_TRUE(wrong.empty()) << "wrong pixels:" << wrong;
}

// A new control is laid out vertically, and the minimum length makes it
// taller; turned and sized back it is a horizontal bar 81 x 17.
void TurnHorizontal(TestBar& bar) {
    bar->Orientation(Horizontal);
    bar.Site().ResizeClient(81, 17);
}

}  // namespace

TEST(ArrowGlyph, SeventeenWideVerticalBarShowsTheDesignedTriangles) {
    TestBar bar(17, 81);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture1).Image(), UpArrow17, true);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), DownArrow17, true);
}

TEST(ArrowGlyph, SixteenWideBarCentresTheGlyphHalfAPixelBeforeTheMiddle) {
    TestBar bar(16, 81);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture1).Image(), UpArrow16, true);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), DownArrow16, true);
}

TEST(ArrowGlyph, HorizontalBarTurnsTheSameTrianglesToPointLeftAndRight) {
    TestBar bar(81, 17);
    TurnHorizontal(bar);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture1).Image(), UpArrow17, false);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), DownArrow17, false);
}

TEST(ArrowGlyph, PressedButtonShiftsItsWholeGlyphOnePixelRightAndDown) {
    struct Case {
        bool vertical;
        SurfaceIndex button;
        const Glyph* glyph;
    };
    const Case cases[] = {
        {true, SurfaceIndex::Picture1, &UpArrow17},
        {true, SurfaceIndex::Picture3, &DownArrow17},
        {false, SurfaceIndex::Picture1, &UpArrow17},
        {false, SurfaceIndex::Picture3, &DownArrow17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "vertical " : "horizontal ") +
                     (c.button == SurfaceIndex::Picture1 ? "first" : "second"));
        TestBar bar(c.vertical ? 17 : 81, c.vertical ? 81 : 17);
        if (!c.vertical) TurnHorizontal(bar);
        bar.MoveOver(c.button);
        ExpectGlyph(bar.Surface(c.button).Image(), *c.glyph, c.vertical);  // hover: not shifted
        bar.Press();
        ExpectGlyph(bar.Surface(c.button).Image(), Shifted(*c.glyph), c.vertical);
        bar.Release();
        ExpectGlyph(bar.Surface(c.button).Image(), *c.glyph, c.vertical);
    }
}

TEST(ArrowGlyph, HeldButtonWithThePointerDraggedOffShowsTheRestingGlyph) {
    TestBar bar(17, 81);
    bar.MoveOver(SurfaceIndex::Picture3);
    bar.Press();
    bar.MoveOutside();
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), DownArrow17, true);
    bar.MoveOver(SurfaceIndex::Picture3);
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), Shifted(DownArrow17), true);
}

TEST(ArrowGlyph, WiderBarMovesTheGlyphAcrossButNotAlong) {
    // 31 pixels wide: centred on across position 15, still on rows 6 to 9.
    TestBar bar(31, 120);
    const Glyph down31 = {{6, 12, 18}, {7, 13, 17}, {8, 14, 16}, {9, 15, 15}};
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture3).Image(), down31, true);
}

TEST(ArrowGlyph, NeitherThePictureButtonNorTheBevelledThumbShowsAnArrow) {
    TestBar bar(17, 81);
    bar->UpButtonNormal(MakeFakePicture({.widthHimetric = 450, .heightHimetric = 450,
                                         .pixels = OpaqueImage(17, 17, raster::Rgb(0, 128, 0))}));
    bar->UsePictureUp(host::True);
    const auto& up = bar.Surface(SurfaceIndex::Picture1).Image();
    for (int y = 0; y < up.height; ++y)
        for (int x = 0; x < up.width; ++x) ASSERT_EQ(up.At(x, y), raster::Rgb(0, 128, 0)) << x << "," << y;
    ExpectGlyph(bar.Surface(SurfaceIndex::Picture2).Image(), {}, true);
}

}  // namespace velmora::testing
