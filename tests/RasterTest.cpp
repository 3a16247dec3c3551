// The software raster every host draws with: lines, bevels, picture blits,
// OLE colours and the surface operations built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/PixelImage.h"
#include "raster/Raster.h"
#include "raster/RasterPicture.h"
#include "raster/SystemColors.h"
#include "support/HostErrors.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using raster::PixelImage;
using raster::Rgb;

// The classic scheme, as red, green, blue.
constexpr uint32_t ButtonFace = Rgb(212, 208, 200);
constexpr uint32_t ButtonShadow = Rgb(128, 128, 128);
constexpr uint32_t Highlight = Rgb(255, 255, 255);
constexpr uint32_t DarkShadow = Rgb(64, 64, 64);
// Light has the same value as ButtonFace, so a light line on a fresh surface looks like no line at
// all. The ring tests therefore draw on Paper.
constexpr uint32_t Light = Rgb(212, 208, 200);

// Paper and Ink differ from each scheme colour above, so an untouched pixel cannot be mistaken for
// a drawn one.
constexpr uint32_t Paper = Rgb(1, 2, 3);
constexpr uint32_t Ink = Rgb(250, 0, 250);

using PixelSet = std::set<std::pair<int, int>>;

// Collects the pixels that are exactly Ink, as (x, y). A set has no order, so a comparison tells
// which pixels were painted but not in what sequence.
PixelSet Painted(const PixelImage& image) {
    PixelSet painted;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == Ink) painted.insert({x, y});
    return painted;
}

// ---- lines ------------------------------------------------------------------

TEST(LineEndPoint, PaintsTheStartPointAndNotTheEndPoint) {
    // The end point is left out, so a line and its reverse paint different sets: (2,5) to (6,5)
    // covers columns 2 to 5, and the way back covers 6 to 3.
    struct Case {
        int x1, y1, x2, y2;
        PixelSet expected;
    };
    const Case cases[] = {
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},  // right
        {6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},  // left
        {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},          // down
        {4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},          // up
        {1, 1, 5, 5, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},  // down-right
        {5, 5, 1, 1, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},  // up-left
        {1, 5, 5, 1, {{1, 5}, {2, 4}, {3, 3}, {4, 2}}},  // up-right
        {5, 1, 1, 5, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},  // down-left
        {3, 3, 4, 3, {{3, 3}}},                          // one pixel long
        {3, 3, 3, 3, {}},                                // no length
    };
    for (const Case& c : cases) {
        PixelImage image(10, 10, Paper);
        raster::DrawLine(image, c.x1, c.y1, c.x2, c.y2, Ink);
        EXPECT_EQ(Painted(image), c.expected) << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
    }
}

// Vertical lines of every length up to well past a step of eight rows, each
// way, paint exactly their column from the start to just before the end.
TEST(LineEndPoint, VerticalLinesOfEveryLengthPaintTheirWholeColumn) {
    // The longest line, 27 rows, is three steps of eight and a rest of three. It ends at row 28 at
    // most, so the 30-row image never clips it.
    for (int length = 0; length <= 27; ++length) {
        for (bool down : {true, false}) {
            PixelImage image(5, 30, Paper);
            // For length 9 the downward line goes from row 1 to 10 and paints 1 to 9; the upward
            // one goes from 10 to 1 and paints 10 to 2.
            const int from = down ? 1 : 1 + length, to = down ? 1 + length : 1;
            raster::DrawLine(image, 3, from, 3, to, Ink);
            PixelSet expected;
            for (int i = 0; i < length; ++i) expected.insert({3, down ? from + i : from - i});
            EXPECT_EQ(Painted(image), expected) << "length " << length << (down ? " down" : " up");
        }
    }
}

// Any line: one pixel per step along its longer axis, the start painted, the
// end not, each pixel within half a pixel of the true line, no gaps.
TEST(LineEndPoint, EveryLineWalksOnePixelPerStepFromItsStartToJustBeforeItsEnd) {
    // The fixed seed gives the same lines on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 39);
    for (int n = 0; n < 500; ++n) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        PixelImage image(40, 40, Paper);
        raster::DrawLine(image, x1, y1, x2, y2, Ink);
        const PixelSet painted = Painted(image);
        // The longer of the two axis distances is the number of steps: (0,0) to (4,2) takes 4
        // steps and so paints 4 pixels.
        const int length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        SCOPED_TRACE(::testing::Message() << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")");
        ASSERT_EQ(int(painted.size()), length);
        // A line without length has dx and dy both zero, and the division below would have no
        // meaning.
        if (length == 0) continue;
        EXPECT_TRUE(painted.count({x1, y1}));
        EXPECT_FALSE(painted.count({x2, y2}));
        const double dx = x2 - x1, dy = y2 - y1;
        for (const auto& [x, y] : painted) {
            // Distance along the minor axis from the true line.
            const double off = std::abs(dx) >= std::abs(dy) ? std::abs(y1 + dy * (x - x1) / dx - y)
                                                             : std::abs(x1 + dx * (y - y1) / dy - x);
            // Exactly half a pixel is allowed because a tie may go either way: on the line (0,0)
            // to (4,2) the true y at x = 1 is 0.5, and rows 0 and 1 are equally near.
            EXPECT_LE(off, 0.5) << "pixel " << x << ", " << y;
            // The start pixel passes at once. Any other pixel needs a painted one among the eight
            // around it.
            bool neighbour = (x == x1 && y == y1);
            for (int ny = y - 1; ny <= y + 1 && !neighbour; ++ny)
                for (int nx = x - 1; nx <= x + 1 && !neighbour; ++nx)
                    neighbour = (nx != x || ny != y) && painted.count({nx, ny});
            EXPECT_TRUE(neighbour || length == 1) << "gap at " << x << ", " << y;
        }
    }
}

TEST(LineClipping, LineFromFarOffTheImagePaintsWhatTheWholeLineWouldPaintThere) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-300, 310);
    for (int n = 0; n < 200; ++n) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        PixelImage small(12, 9, Paper), whole(700, 700, Paper);
        raster::DrawLine(small, x1, y1, x2, y2, Ink);
        // The reference is the same line moved by 300 on both axes. Coordinates from -300 to 310
        // become 0 to 610, which fit the 700-pixel image, so nothing is clipped here. The small
        // image must agree pixel for pixel, so clipping may not restart the line at the image
        // border, where its rounding would shift.
        raster::DrawLine(whole, x1 + 300, y1 + 300, x2 + 300, y2 + 300, Ink);
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x)
                ASSERT_EQ(small.At(x, y), whole.At(x + 300, y + 300))
                    << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") at " << x << ", " << y;
    }
}

TEST(LineClipping, LineBetweenTheEndsOfTheCoordinateRangeCrossesTheImage) {
    PixelImage image(10, 10, Paper);
    // The distance of 2,000,000,000 on each axis still fits a signed 32-bit integer, but twice
    // that distance does not. Walking every step would also take far too long; only ten of them
    // touch the image.
    raster::DrawLine(image, -1000000000, -1000000000, 1000000000, 1000000000, Ink);
    PixelSet diagonal;
    for (int i = 0; i < 10; ++i) diagonal.insert({i, i});
    EXPECT_EQ(Painted(image), diagonal);

    PixelImage far(10, 10, Paper);
    // Here even the distance along x, 4,294,967,295, is too large for a signed 32-bit integer. The
    // image lies about halfway, where the true y is close to 1.5, so the check below counts one
    // pixel per column and does not fix the row.
    raster::DrawLine(far, INT32_MIN, 0, INT32_MAX, 3, Ink);  // nearly flat, row 1 or 2 here
    EXPECT_EQ(Painted(far).size(), 10u);
}

// ---- DrawEdge ----------------------------------------------------------------

struct EdgeCase {
    // The zero marker works because none of the ring colours is black; a scheme with a black ring
    // would need another marker.
    const char* name;
    uint32_t edge;
    // Top-left and bottom-right colours of the outer and inner rings; 0 for a
    // ring the edge does not draw.
    uint32_t outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// Each edge value is a sum of bits: 1 or 2 picks a raised or sunken outer ring, 4 or 8 a raised or
// sunken inner one. So 5 is raised in both, 9 is a raised outer ring around a sunken inner one,
// and 1 or 2 alone has no inner ring. The inside-the-image test picks the sunken row by its index,
// so the order of the rows matters.
const EdgeCase EdgeCases[] = {
    {"EDGE_RAISED", 5, Light, DarkShadow, Highlight, ButtonShadow},
    {"EDGE_SUNKEN", 10, ButtonShadow, Highlight, DarkShadow, Light},
    {"EDGE_ETCHED", 6, ButtonShadow, Highlight, Highlight, ButtonShadow},
    {"EDGE_BUMP", 9, Light, DarkShadow, DarkShadow, Light},
    {"BDR_RAISEDOUTER", 1, Light, DarkShadow, 0, 0},
    {"BDR_SUNKENOUTER", 2, ButtonShadow, Highlight, 0, 0},
};

// The colour a bevel gives pixel (x, y) of a w x h rectangle: ring k lies k
// pixels in; its bottom and right lines, which own the bottom-left and
// top-right corners, take the bottom-right colour.
uint32_t ExpectedEdgePixel(const EdgeCase& c, int x, int y, int w, int h) {
    // The distance to the nearest side is the ring number. In a 9 x 7 rectangle pixel (1, 5) is
    // one pixel from the left and one from the bottom, so it lies in ring 1; y equals 7 - 1 - 1,
    // which makes it a bottom-right pixel.
    const int ring = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    if (ring > 1) return Paper;
    // The bottom-right test wins whenever a pixel is on both kinds of line. A rectangle one pixel
    // wide or high is thus wholly in the outer bottom-right colour.
    const bool bottomRight = x == w - 1 - ring || y == h - 1 - ring;
    const uint32_t colour = ring == 0 ? (bottomRight ? c.outerBottomRight : c.outerTopLeft)
                                      : (bottomRight ? c.innerBottomRight : c.innerTopLeft);
    return colour ? colour : Paper;
}

TEST(DrawEdgeRings, EachEdgeDrawsItsClassicRingColours) {
    // Nine by seven leaves a 5 x 3 middle inside both rings, which must stay Paper, and the
    // unequal sides would show a mix-up of width and height.
    constexpr int W = 9, H = 7;
    for (const EdgeCase& c : EdgeCases) {
        PixelImage image(W, H, Paper);
        host::RECT rect;
        host::SetRect(rect, 0, 0, W, H);
        raster::DrawEdgeRings(image, rect, c.edge, host::Edge::BF_RECT);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                EXPECT_EQ(image.At(x, y), ExpectedEdgePixel(c, x, y, W, H)) << c.name << " at " << x << ", " << y;
    }
}

// Every size from one pixel up, wholly on the image or hanging off its
// top-left corner: the same rings, clipped where they leave the image.
TEST(DrawEdgeRings, EverySmallRectangleOnOrPartlyOffTheImageGetsItsRings) {
    for (const EdgeCase& c : EdgeCases)
        for (int w = 1; w <= 7; ++w)
            for (int h = 1; h <= 7; ++h)
                for (int at : {1, -1}) {
                    // At 1 the largest rectangle ends at 8 and fits the image. At -1 its first row
                    // and column are cut off, and a 1 x 1 rectangle misses the image altogether.
                    PixelImage image(10, 10, Paper);
                    host::RECT rect{at, at, at + w, at + h};
                    raster::DrawEdgeRings(image, rect, c.edge, host::Edge::BF_RECT);
                    for (int y = 0; y < 10; ++y)
                        for (int x = 0; x < 10; ++x) {
                            const bool inside = x >= at && x < at + w && y >= at && y < at + h;
                            // The expected colour is looked up in the rectangle's own coordinates.
                            // Clipping may hide part of a ring but must not move it to the image
                            // border.
                            const uint32_t expected = inside ? ExpectedEdgePixel(c, x - at, y - at, w, h) : Paper;
                            ASSERT_EQ(image.At(x, y), expected)
                                << c.name << " " << w << " x " << h << " at " << at << ": pixel " << x << ", " << y;
                        }
                }
}

TEST(DrawEdgeRings, CornersBelongToTheBottomAndRightLines) {
    PixelImage image(6, 5, Paper);
    host::RECT rect{0, 0, 6, 5};
    raster::DrawEdgeRings(image, rect, host::Edge::EDGE_RAISED, host::Edge::BF_RECT);
    EXPECT_EQ(image.At(0, 0), Light);       // top-left: the top and left lines
    EXPECT_EQ(image.At(5, 0), DarkShadow);  // top-right: the right line
    EXPECT_EQ(image.At(0, 4), DarkShadow);  // bottom-left: the bottom line
    // The inner ring of this 6 x 5 rectangle runs from (1, 1) to (4, 3), so the three checks are
    // its top-left, top-right and bottom-left corners, and they follow the same rule as the outer
    // ones.
    EXPECT_EQ(image.At(1, 1), Highlight);
    EXPECT_EQ(image.At(4, 1), ButtonShadow);
    EXPECT_EQ(image.At(1, 3), ButtonShadow);
}

TEST(DrawEdgeRings, RectangleInsideTheImageLeavesTheRestAlone) {
    PixelImage image(12, 12, Paper);
    host::RECT rect{3, 2, 9, 10};
    raster::DrawEdgeRings(image, rect, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 10;
            const uint32_t expected = inside ? ExpectedEdgePixel(EdgeCases[1], x - 3, y - 2, 6, 8) : Paper;
            EXPECT_EQ(image.At(x, y), expected) << x << ", " << y;
        }
}

TEST(DrawEdgeRings, RectanglesPartlyOffTheImageOrEmptyAreSafe) {
    PixelImage image(4, 4, Paper);
    // Right and bottom are exclusive, so the outer ring's right line is column 2 and its bottom
    // line row 2. Pixel (3, 3) lies just outside.
    host::RECT off{-2, -2, 3, 3};
    raster::DrawEdgeRings(image, off, host::Edge::EDGE_RAISED, host::Edge::BF_RECT);
    EXPECT_EQ(image.At(2, 0), DarkShadow);  // the right line of the outer ring
    EXPECT_EQ(image.At(3, 3), Paper);

    PixelImage untouched(4, 4, Paper);
    // In order: no width, right before left, an empty rectangle at the top of the integer range
    // and a single pixel at its bottom. None of them covers a pixel of the image, so each pixel
    // must stay Paper.
    const host::RECT strange[] = {{2, 2, 2, 4}, {3, 0, 1, 4}, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                                  {INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MIN + 1}};
    for (host::RECT r : strange) raster::DrawEdgeRings(untouched, r, host::Edge::EDGE_BUMP, host::Edge::BF_RECT);
    EXPECT_EQ(Painted(untouched).size(), 0u);
    for (uint32_t p : untouched.pixels) EXPECT_EQ(p, Paper);
}

TEST(DrawEdgeRings, DrawnThroughASurfacesDrawingContextOnTheDesktop) {
    headless::Desktop desk;
    headless::HeadlessSite site(desk, RecordingDesign);
    headless::HeadlessSurface& arrow = site.Surface(host::SurfaceIndex::Picture1);
    host::RECT rect;
    host::SetRect(rect, 0, 0, 20, 20);
    // The result tells whether the context was known: not zero when the edge was drawn, zero for a
    // handle that belongs to no surface.
    EXPECT_NE(desk.DrawEdge(arrow.hDC(), rect, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT), 0);
    EXPECT_EQ(arrow.Image().At(5, 0), ButtonShadow);
    EXPECT_EQ(arrow.Image().At(19, 5), Highlight);
    EXPECT_EQ(arrow.Image().At(5, 1), DarkShadow);
    EXPECT_EQ(arrow.Image().At(18, 5), Light);
    EXPECT_EQ(site.Surface(host::SurfaceIndex::Picture3).Image().At(5, 0), ButtonFace);

    // An unknown drawing context draws nowhere.
    EXPECT_EQ(desk.DrawEdge(0x1234567, rect, host::Edge::EDGE_RAISED, host::Edge::BF_RECT), 0);
    EXPECT_EQ(arrow.Image().At(5, 0), ButtonShadow);
}

// Contexts of controls created and destroyed in any order each still reach
// their own surface, and a destroyed control's context reaches none.
TEST(DrawEdgeRings, EachDrawingContextReachesItsOwnSurfaceAfterOthersAreGone) {
    // Declared before the sites and so destroyed after them, because every site is built on this
    // desktop.
    headless::Desktop desk;
    std::vector<std::unique_ptr<headless::HeadlessSite>> sites;
    for (int i = 0; i < 5; ++i) sites.push_back(std::make_unique<headless::HeadlessSite>(desk, RecordingDesign));
    auto arrowOf = [&](int i) -> headless::HeadlessSurface& { return sites[i]->Surface(host::SurfaceIndex::Picture1); };
    // The handles have to be read while their controls exist; after the resets, arrowOf(1) and
    // arrowOf(3) would go through null pointers.
    const host::HDC gone = arrowOf(1).hDC(), goneToo = arrowOf(3).hDC();
    // Resetting instead of erasing keeps the indices of the other controls, so 0, 2 and 4 still
    // name the same sites.
    sites[1].reset();
    sites[3].reset();
    host::RECT rect{0, 0, 20, 20};
    EXPECT_EQ(desk.DrawEdge(gone, rect, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT), 0);
    EXPECT_EQ(desk.DrawEdge(goneToo, rect, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT), 0);
    std::set<int> drawn;
    // The order differs from that of creation, and all three remaining surfaces are checked after
    // each draw. A handle that reached the wrong surface would show at that very step.
    for (int i : {4, 0, 2}) {
        EXPECT_EQ(desk.DrawEdge(arrowOf(i).hDC(), rect, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT), 1) << i;
        drawn.insert(i);
        for (int any : {0, 2, 4})
            EXPECT_EQ(arrowOf(any).Image().At(5, 0), drawn.count(any) ? ButtonShadow : ButtonFace)
                << "surface " << any << " after drawing through " << i;
    }
}

// ---- blits -------------------------------------------------------------------

PixelImage Picture(int w, int h) {
    // Every pixel's colour holds its own column and row, so a blit that shifts, mirrors or repeats
    // pixels gives a wrong colour. With at most 11 columns and 4 rows the factor of 10 stays
    // within a byte.
    PixelImage p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.At(x, y) = 0xFF000000u | Rgb(10 * x, 10 * y, 100);
    return p;
}

// Every picture width from 1 to 11 pixels (rows copied a few pixels at a
// time, with a tail), placed on, partly off and wholly off the target.
TEST(PictureBlit, DrawsAtItsOwnSizeClippedToTheTarget) {
    constexpr int W = 12, H = 5;
    for (int w = 1; w <= 11; ++w)
        for (int h : {1, 2, 4}) {
            const PixelImage picture = Picture(w, h);
            // The row is half the column, rounded towards zero: -3 gives row -1, and W - 2 = 10
            // gives row 5, just below the target. At W and at -w the picture lies wholly beside
            // it.
            for (int at : {0, 1, -1, -3, 4, W - 2, W, -w}) {
                PixelImage target(W, H, Paper);
                raster::Blit(target, picture, at, at / 2);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const int px = x - at, py = y - at / 2;
                        // The expected colour has no alpha byte although the picture's pixels
                        // carry 0xFF there: an opaque pixel arrives on the target as plain RGB.
                        const uint32_t expected =
                            (px >= 0 && px < w && py >= 0 && py < h) ? Rgb(10 * px, 10 * py, 100) : Paper;
                        ASSERT_EQ(target.At(x, y), expected)
                            << w << " x " << h << " at " << at << ", " << at / 2 << ": pixel " << x << ", " << y;
                    }
            }
        }
}

TEST(PictureBlit, TransparentPixelsShowTheTargetAndHalfTransparentOnesMixWithIt) {
    PixelImage picture(3, 1);
    picture.At(0, 0) = 0x00FF0000u;                 // fully transparent red
    // The colour is stored in full and not yet multiplied by its alpha. 255 * 128 / 255 gives red
    // 128, and the remaining 127 parts of the blue target show through. The tolerance of one
    // leaves the rounding open.
    picture.At(1, 0) = 0x80000000u | Rgb(255, 0, 0);  // half transparent red
    picture.At(2, 0) = 0xFF000000u | Rgb(255, 0, 0);
    PixelImage target(3, 1, Rgb(0, 0, 255));
    raster::Blit(target, picture, 0, 0);
    EXPECT_EQ(target.At(0, 0), Rgb(0, 0, 255));
    const uint32_t mixed = target.At(1, 0);
    EXPECT_NEAR(int(mixed >> 16), 128, 1);
    EXPECT_EQ(int((mixed >> 8) & 0xFF), 0);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 1);
    EXPECT_EQ(target.At(2, 0), Rgb(255, 0, 0));
}

// ---- OLE colours -------------------------------------------------------------

TEST(OleColours, RgbValuesHaveRedInTheLowByte) {
    EXPECT_EQ(raster::ResolveOleColor(0x000000FF), Rgb(255, 0, 0));
    EXPECT_EQ(raster::ResolveOleColor(0x0000FF00), Rgb(0, 255, 0));
    EXPECT_EQ(raster::ResolveOleColor(0x00FF0000), Rgb(0, 0, 255));
    // The bytes change places: 0x56, the lowest, is red and 0x12 is blue, whereas Rgb puts red in
    // the highest of its three bytes.
    EXPECT_EQ(raster::ResolveOleColor(0x00123456), Rgb(0x56, 0x34, 0x12));
    EXPECT_EQ(raster::ResolveOleColor(0), Rgb(0, 0, 0));
}

TEST(OleColours, SystemColoursComeFromTheClassicScheme) {
    struct Case {
        uint32_t index, rgb;
    };
    const Case cases[] = {{15, Rgb(212, 208, 200)}, {16, Rgb(128, 128, 128)}, {18, Rgb(0, 0, 0)},
                          {20, Rgb(255, 255, 255)}, {21, Rgb(64, 64, 64)},    {22, Rgb(212, 208, 200)}};
    // A high byte of 0x80 marks the rest as an index into the system colours, not as an RGB value.
    for (const Case c : cases) EXPECT_EQ(raster::ResolveOleColor(0x80000000u + c.index), c.rgb) << c.index;
}

TEST(OleColours, UnknownSystemIndexOrOtherHighByteIsAHostError) {
    // The first two carry the system mark with an index that is not in the scheme; the last two
    // have a high byte that is neither 0 nor 0x80.
    for (uint32_t colour : {0x80000000u + 25, 0x80000000u + 0xFFFFFF, 0x01000000u, 0xFF0000FFu}) {
        EXPECT_EQ(HostErrorNumberOf([&] { raster::ResolveOleColor(colour); }), 380) << std::hex << colour;
    }
}

// ---- surface operations on the raster ----------------------------------------

class SurfacePaint : public ::testing::Test {
protected:
    // The members are built in this order and depend on it: the site needs the desktop, and track
    // refers to a surface inside the site. Each test gets a new set, so drawings do not carry
    // over.
    headless::Desktop desk;
    headless::HeadlessSite site{desk, RecordingDesign};
    headless::HeadlessSurface& track = site.Surface(host::SurfaceIndex::Picture4);  // 20 x 60
};

TEST_F(SurfacePaint, NewSurfaceShowsTheButtonFace) {
    // The property gives back the OLE value, here system colour 15, while the pixels hold the RGB
    // it resolves to.
    EXPECT_EQ(track.BackColor(), 0x8000000Fu);
    for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, ButtonFace);
}

TEST_F(SurfacePaint, SettingTheBackColourClearsToItAndClsClearsToItAgain) {
    // The line gives the first clear something to remove, since setting the back colour must wipe
    // earlier drawing too.
    track.Line(0, 0, 20, 0, 0);
    track.SetBackColor(0x0000FF00);
    for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, Rgb(0, 255, 0));
    track.Line(0, 5, 0, 60, 0x80000000u + 16);
    EXPECT_EQ(track.Image().At(0, 30), ButtonShadow);
    track.Cls();
    for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, Rgb(0, 255, 0));
}

// A clear to the colour the surface shows already may be skipped, but never
// after something was drawn: whatever drew last, clearing leaves only the
// back colour, including after a resize that kept part of the drawing.
TEST_F(SurfacePaint, ClearingAfterAnyDrawingLeavesOnlyTheBackColour) {
    const host::PictureRef picture = raster::MakeSolidPicture(4, 4, Rgb(9, 8, 7));
    struct Drawing {
        const char* name;
        std::function<void(headless::HeadlessSurface&)> draw;
    };
    const Drawing drawings[] = {
        {"line", [](auto& s) { s.Line(3, 0, 3, 60, 0x80000000u + 16); }},
        {"picture", [&](auto& s) { s.PaintPicture(*picture, 5, 5); }},
        {"bevel",
         [&](auto& s) {
             host::RECT rect{0, 0, 20, 20};
             desk.DrawEdge(s.hDC(), rect, host::Edge::EDGE_RAISED, host::Edge::BF_RECT);
         }},
        {"line, then a resize that keeps it",
         [](auto& s) {
             // Row 1, columns 0 to 4, survives the change from 20 x 60 to 30 x 40. A surface that
             // took itself for blank after a resize would skip the clear and leave these pixels.
             s.Line(0, 1, 5, 1, 0x80000000u + 18);
             s.SetWidth(30);
             s.SetHeight(40);
         }},
    };
    struct Clear {
        const char* name;
        std::function<void(headless::HeadlessSurface&)> clear;
    };
    const Clear clears[] = {
        {"Cls", [](auto& s) { s.Cls(); }},
        {"the same back colour", [](auto& s) { s.SetBackColor(0x000000FF); }},
        {"Cls twice", [](auto& s) { s.Cls(), s.Cls(); }},
    };
    for (const Drawing& d : drawings)
        for (const Clear& c : clears) {
            // The surface is shared by all rounds and the resize case leaves it at 30 x 40, so
            // size and colour are set again before each drawing.
            track.SetWidth(20);
            track.SetHeight(60);
            track.SetBackColor(0x000000FF);
            d.draw(track);
            // Guards the test itself: if a drawing left every pixel red, the check after the clear
            // would pass without proving anything.
            ASSERT_NE(std::count(track.Image().pixels.begin(), track.Image().pixels.end(), Rgb(255, 0, 0)),
                      std::ptrdiff_t(track.Image().pixels.size()))
                << d.name << " drew nothing";
            c.clear(track);
            for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, Rgb(255, 0, 0)) << d.name << ", then " << c.name;
        }
}

TEST_F(SurfacePaint, RefusedBackColourLeavesColourAndPictureAsTheyWere) {
    track.SetBackColor(0x000000FF);
    // The colour has to be resolved before it is stored or painted; otherwise the failed call
    // would leave an unusable back colour or a half-changed surface.
    EXPECT_THROW(track.SetBackColor(0x80000000u + 99), host::HostError);
    EXPECT_EQ(track.BackColor(), 0x000000FFu);
    EXPECT_EQ(track.Image().At(3, 3), Rgb(255, 0, 0));
}

TEST_F(SurfacePaint, LineAlongTheWholeHeightPaintsEveryRow) {
    // The end row is not painted, so the full height of 60 as the end reaches row 59. In the same
    // way the line from 10 to 13 below stops at row 12.
    track.Line(0, 0, 0, track.ScaleHeight(), 0x80000000u + 16);
    for (int y = 0; y < 60; ++y) EXPECT_EQ(track.Image().At(0, y), ButtonShadow) << y;
    track.Line(19, 10, 19, 13, 0x80000000u + 18);
    EXPECT_EQ(track.Image().At(19, 9), ButtonFace);
    EXPECT_EQ(track.Image().At(19, 12), Rgb(0, 0, 0));
    EXPECT_EQ(track.Image().At(19, 13), ButtonFace);
}

TEST_F(SurfacePaint, LineWithCoordinatesThatAreNotNumbersIsRefused) {
    EXPECT_THROW(track.Line(0, std::nanf(""), 5, 5, 0), host::HostError);
    EXPECT_THROW(track.Line(0, 0, INFINITY, 5, 0), host::HostError);
    // The refusal comes before any pixel is drawn. Infinity is refused like a NaN, while a huge
    // finite coordinate is accepted and cut to a billion.
    for (uint32_t p : track.Image().pixels) ASSERT_EQ(p, ButtonFace);
}

// A position goes to the nearest pixel, ties to even; one beyond a billion
// pixels either way stops there.
TEST_F(SurfacePaint, PositionsRoundHalfToEvenAndStopAtABillionPixels) {
    struct Case {
        float position;
        int32_t pixel;
    };
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-0.5f, 0},
        {0.49f, 0},
        {1.0e9f, 1000000000},
        {-1.0e9f, -1000000000},
        {1.5e9f, 1000000000},
        {-1.0e20f, -1000000000},
        {3.4e38f, 1000000000},
        {-3.4e38f, -1000000000},
    };
    for (const Case c : cases) {
        track.SetTop(c.position);
        track.SetLeft(c.position);
        // The property keeps the float it was given; only the window position is rounded and
        // limited.
        EXPECT_EQ(track.Top(), c.position);
        EXPECT_EQ(track.GetWindow().y, c.pixel) << c.position;
        EXPECT_EQ(track.GetWindow().x, c.pixel) << c.position;
    }
    EXPECT_THROW(track.SetTop(INFINITY), host::HostError);
    EXPECT_THROW(track.SetLeft(std::nanf("")), host::HostError);
    // Both refused calls leave the window where the last row of the table, -3.4e38, put it.
    EXPECT_EQ(track.GetWindow().y, -1000000000);
    EXPECT_EQ(track.GetWindow().x, -1000000000);
}

TEST_F(SurfacePaint, LineFromFarOffTheSurfaceStillCrossesIt) {
    // Both ends are cut to a billion pixels, which keeps them far off the surface on either side,
    // so the line still covers each of the 60 rows.
    track.Line(5, -1.0e20f, 5, 1.0e20f, 0x80000000u + 16);
    for (int y = 0; y < 60; ++y) ASSERT_EQ(track.Image().At(5, y), ButtonShadow) << y;
    // Ties go to the even pixel, so 7.5 becomes row 8 and 2.5 becomes column 2. As the end point
    // is not painted, column 1 is the last one drawn.
    track.Line(-3.0e9f, 7.5f, 2.5f, 7.5f, 0x80000000u + 18);  // row 8, up to column 2
    EXPECT_EQ(track.Image().At(1, 8), Rgb(0, 0, 0));
    EXPECT_EQ(track.Image().At(2, 8), ButtonFace);
    EXPECT_EQ(track.Image().At(1, 7), ButtonFace);
}

TEST_F(SurfacePaint, PaintPictureDrawsAPictureAtItsOwnSize) {
    host::PictureRef picture = raster::MakeSolidPicture(4, 3, Rgb(9, 8, 7));
    track.PaintPicture(*picture, 2, 57);  // the bottom row falls off the surface
    // The 4 x 3 picture covers columns 2 to 5 and rows 57 to 59; the checks take two opposite
    // corners and the pixels next to them.
    EXPECT_EQ(track.Image().At(2, 57), Rgb(9, 8, 7));
    EXPECT_EQ(track.Image().At(5, 59), Rgb(9, 8, 7));
    EXPECT_EQ(track.Image().At(6, 59), ButtonFace);
    EXPECT_EQ(track.Image().At(1, 57), ButtonFace);
    EXPECT_EQ(track.Image().At(2, 56), ButtonFace);
}

// A picture tells whether all of it is opaque; one with a single
// translucent pixel still blends there when painted, tile after tile.
TEST_F(SurfacePaint, PaintPictureBlendsTheTranslucentPixelsOfAPicture) {
    PixelImage opaque(4, 4, 0xFF000000u | Rgb(9, 8, 7));
    PixelImage mostlyOpaque = opaque;
    mostlyOpaque.At(3, 3) = 0x80FFFFFFu;  // half-transparent white
    const auto solid = std::make_shared<raster::RasterPicture>(opaque, std::vector<uint8_t>{}, raster::ImageFormat::Png);
    const auto holed =
        std::make_shared<raster::RasterPicture>(mostlyOpaque, std::vector<uint8_t>{}, raster::ImageFormat::Png);
    EXPECT_TRUE(solid->Opaque());
    // One translucent pixel is enough to make the whole picture not opaque. If it counted as
    // opaque, its pixels could be copied without blending and the corner would come out white.
    EXPECT_FALSE(holed->Opaque());
    EXPECT_TRUE(raster::MakeSolidPicture(3, 3, Rgb(1, 1, 1))->Opaque());

    track.SetBackColor(0x00000000);  // black
    // The four tiles touch but do not overlap, so each translucent corner is blended once over
    // black: 255 * 128 / 255 = 128.
    for (int y = 0; y < 8; y += 4)
        for (int x = 0; x < 8; x += 4) track.PaintPicture(*holed, float(x), float(y));
    for (int y = 0; y < 8; y += 4)
        for (int x = 0; x < 8; x += 4) {
            EXPECT_EQ(track.Image().At(x, y), Rgb(9, 8, 7));
            EXPECT_EQ(track.Image().At(x + 3, y + 3), Rgb(128, 128, 128)) << x << ", " << y;
        }
}

TEST_F(SurfacePaint, PaintPictureOfAPictureWithoutAnImageIsAnInvalidPicture) {
    // A picture type of its own, made outside the raster, that has no pixels to offer.
    // PaintPicture must test the pointer from Pixels before using it and report the error instead.
    struct EmptyPicture final : host::Picture {
        int32_t Width() const override { return 0; }
        int32_t Height() const override { return 0; }
        int32_t Handle() const override { return 0; }
        const raster::PixelImage* Pixels() const override { return nullptr; }
    } empty;
    EXPECT_EQ(HostErrorNumberOf([&] { track.PaintPicture(empty, 0, 0); }), 481);
}

}  // namespace
}  // namespace velmora::testing
