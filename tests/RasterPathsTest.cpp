// The raster's fast paths give exactly the pixels of its general routines:
// rings and bevels on whole rectangles, short runs, long columns and opaque
// rows, over tables of sizes and places, clipped ones included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include "raster/RasterFastPaths.h"
#include "raster/RasterGeneral.h"

namespace velmora::testing {

namespace {

using raster::PixelImage;
using raster::RingColors;

constexpr int32_t Side = 24;
constexpr uint32_t Paper = 0x00C0FFEEu;
constexpr RingColors Outer{0x00FF0000u, 0x0000FF00u};
constexpr RingColors Inner{0x000000FFu, 0x00FFFF00u};

// Every rectangle of these sizes at a corner of the image, inside it and at
// the opposite corner.
std::vector<host::RECT> WholeRectangles(int32_t minSide) {
    std::vector<host::RECT> rects;
    for (int32_t w : {2, 3, 4, 5, 8, 17, Side})
        for (int32_t h : {2, 3, 4, 5, 8, 17, Side}) {
            if (w < minSide || h < minSide) continue;
            const std::pair<int32_t, int32_t> places[] = {
                {0, 0}, {std::min(3, Side - w), std::min(5, Side - h)}, {Side - w, Side - h}};
            for (auto [x, y] : places) rects.push_back({x, y, x + w, y + h});
        }
    return rects;
}

void ExpectSamePixels(const PixelImage& fast, const PixelImage& general, const host::RECT& r) {
    int differing = 0;
    for (size_t i = 0; i < fast.pixels.size(); ++i) differing += fast.pixels[i] != general.pixels[i];
    EXPECT_EQ(differing, 0) << "rectangle " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
}

}  // namespace

TEST(RasterPaths, AWholeRingIsTheGeneralRing) {
    for (const host::RECT& r : WholeRectangles(2)) {
        ASSERT_TRUE(raster::fast::LiesWhollyOn(PixelImage(Side, Side), r, 2));
        PixelImage fast(Side, Side, Paper), general(Side, Side, Paper);
        raster::fast::WholeRing(fast, r, Outer);
        raster::general::DrawRing(general, r, host::Edge::BF_RECT, Outer);
        ExpectSamePixels(fast, general, r);
    }
}

TEST(RasterPaths, AWholeBevelIsTheOuterRingThenTheInnerOneAPixelIn) {
    for (const host::RECT& r : WholeRectangles(4)) {
        PixelImage fast(Side, Side, Paper), general(Side, Side, Paper);
        raster::fast::WholeBevel(fast, r, Outer, Inner);
        raster::general::DrawRing(general, r, host::Edge::BF_RECT, Outer);
        raster::general::DrawRing(general, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, host::Edge::BF_RECT,
                                  Inner);
        ExpectSamePixels(fast, general, r);
    }
}

TEST(RasterPaths, FastRowsAndColumnsAreTheGeneralOnesClippedAlike) {
    // Runs from before the image to past it, of every length up to beyond
    // the image, on a row and column inside, at the edges and outside it.
    for (int32_t line : {-1, 0, 7, Side - 1, Side})
        for (int32_t from = -3; from <= Side + 1; ++from)
            for (int32_t length = 0; length <= Side + 4; ++length) {
                const host::RECT r{from, line, from + length, line};
                PixelImage fast(Side, Side, Paper), general(Side, Side, Paper);
                raster::fast::HorizontalRun(fast, line, from, from + length, 0x00123456u);
                raster::general::HorizontalRun(general, line, from, from + length, 0x00123456u);
                raster::fast::LongColumn(fast, line, from, from + length, 0x00654321u);
                raster::general::VerticalRun(general, line, from, from + length, 0x00654321u);
                ExpectSamePixels(fast, general, r);
            }
}

TEST(RasterPaths, FastRunsAndOpaqueRowsTouchExactlyTheirPixels) {
    constexpr int32_t Room = 48, Margin = 8;
    std::vector<uint32_t> source(Room);
    for (int32_t i = 0; i < Room; ++i) source[size_t(i)] = uint32_t(i) * 0x01030507u;  // every alpha differs
    for (int32_t n = 0; n <= Room - 2 * Margin; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> fast(Room, Paper), general(Room, Paper);
        raster::fast::FillRun(fast.data() + Margin, size_t(n), 0x00ABCDEFu);
        std::fill(general.data() + Margin, general.data() + Margin + n, 0x00ABCDEFu);
        EXPECT_EQ(fast, general);

        std::fill(fast.begin(), fast.end(), Paper);
        std::fill(general.begin(), general.end(), Paper);
        raster::fast::CopyOpaqueRow(fast.data() + Margin, source.data(), n);
        raster::general::CopyOpaqueRow(general.data() + Margin, source.data(), n);
        EXPECT_EQ(fast, general);
    }
}

}  // namespace velmora::testing
