#pragma once
// The raster's general routines: any run, column or ring, clipped to the
// image, written for clarity. The routines of Raster.h use them wherever no
// fast path (RasterFastPaths.h) applies, and the fast paths must give
// exactly their pixels (RasterPathsTest compares the two).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"

namespace velmora::raster {

inline uint32_t* Row(PixelImage& image, int32_t y) {
    return image.pixels.data() + static_cast<size_t>(y) * image.width;
}

// Clips the run [xFrom, xTo) of row y to the image; false when nothing is left.
inline bool ClipRun(const PixelImage& image, int32_t y, int32_t& xFrom, int32_t& xTo) {
    if (y < 0 || y >= image.height) return false;
    xFrom = std::max(xFrom, 0);
    xTo = std::min(xTo, image.width);
    return xFrom < xTo;
}

// Clips the column [yFrom, yTo) at x to the image; false when nothing is left.
inline bool ClipColumn(const PixelImage& image, int32_t x, int32_t& yFrom, int32_t& yTo) {
    if (x < 0 || x >= image.width) return false;
    yFrom = std::max(yFrom, 0);
    yTo = std::min(yTo, image.height);
    return yFrom < yTo;
}

// The two colours of one ring of a bevel.
struct RingColors {
    uint32_t topLeft, bottomRight;
};

namespace general {

// [xFrom, xTo) of row y, clipped.
void HorizontalRun(PixelImage& image, int32_t y, int32_t xFrom, int32_t xTo, uint32_t rgb);
// [yFrom, yTo) of column x, clipped.
void VerticalRun(PixelImage& image, int32_t x, int32_t yFrom, int32_t yTo, uint32_t rgb);
// One ring along the sides named by flags, clipped: the top and left lines
// in the top-left colour, then the bottom and right lines in the other, so
// that these own the bottom-left and top-right corner pixels.
void DrawRing(PixelImage& image, const host::RECT& r, uint32_t flags, RingColors colors);
// An opaque row copied with its alpha dropped.
void CopyOpaqueRow(uint32_t* dst, const uint32_t* src, int32_t n);

}  // namespace general

}  // namespace velmora::raster
