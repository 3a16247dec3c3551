#pragma once
// Fast paths of the raster, for the shapes that come up most: short runs,
// long columns, short opaque rows, and rings and bevels that lie wholly on
// the image. Each gives exactly the pixels of its general routine
// (RasterGeneral.h) and is chosen only where its conditions hold. Inline, so
// that choosing one costs no call.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <velmora1/host/WindowSystem.h>
#include "raster/RasterGeneral.h"

namespace velmora::raster::fast {

// Four pixels a store, the last four overlapping the ones before when the
// count is not a multiple of four. For runs of a few to a few dozen pixels,
// where std::fill's general loop (its length tests and its tail) costs more
// than the stores themselves.
[[gnu::always_inline]] inline void FillRun(uint32_t* p, size_t n, uint32_t rgb) {
    using Four = uint32_t __attribute__((vector_size(16)));
    if (n < 4) {
#pragma GCC unroll 1
        for (; n > 0; --n) *p++ = rgb;
        return;
    }
    const Four four = {rgb, rgb, rgb, rgb};
    uint32_t* const lastFour = p + n - 4;
    for (; p < lastFour; p += 4) std::memcpy(p, &four, sizeof four);
    std::memcpy(lastFour, &four, sizeof four);
}

// general::HorizontalRun with FillRun.
inline void HorizontalRun(PixelImage& image, int32_t y, int32_t xFrom, int32_t xTo, uint32_t rgb) {
    if (!ClipRun(image, y, xFrom, xTo)) return;
    FillRun(Row(image, y) + xFrom, static_cast<size_t>(xTo - xFrom), rgb);
}

// general::VerticalRun eight rows a step, the stores addressing rows 1 to 7
// from the pointer by multiples of the stride, so that a step costs one
// pointer update rather than eight; for columns of a few dozen pixels and
// more, the rest in single rows.
inline void LongColumn(PixelImage& image, int32_t x, int32_t yFrom, int32_t yTo, uint32_t rgb) {
    if (!ClipColumn(image, x, yFrom, yTo)) return;
    // Held locally: a store through uint32_t* may alias the image's int32_t
    // width, which would otherwise be reloaded for every pixel.
    const size_t stride = static_cast<size_t>(image.width);
    const size_t stride3 = 3 * stride, stride5 = 5 * stride, stride7 = 7 * stride;
    uint32_t* p = Row(image, yFrom) + x;
    int32_t n = yTo - yFrom;
    for (; n >= 8; n -= 8, p += 8 * stride) {
        p[0] = rgb;
        p[stride] = rgb;
        p[2 * stride] = rgb;
        p[stride3] = rgb;
        p[4 * stride] = rgb;
        p[stride5] = rgb;
        p[6 * stride] = rgb;
        p[stride7] = rgb;
    }
#pragma GCC unroll 1
    for (; n > 0; --n, p += stride) *p = rgb;
}

// general::CopyOpaqueRow four pixels a step, the last four overlapping the
// ones before: for rows of a few to a few dozen pixels (tiles), where a
// general vector loop's set-up and tail cost more than its copies. The two
// rows never overlap (an image is never drawn onto itself).
inline void CopyOpaqueRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int32_t n) {
    using Four = uint32_t __attribute__((vector_size(16)));
    constexpr Four NoAlpha = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
    if (n < 4) {
#pragma GCC unroll 1
        for (int32_t i = 0; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
        return;
    }
    auto copyFour = [&](int32_t at) {
        Four four;
        std::memcpy(&four, src + at, sizeof four);
        four &= NoAlpha;
        std::memcpy(dst + at, &four, sizeof four);
    };
    const int32_t lastFour = n - 4;
    for (int32_t i = 0; i < lastFour; i += 4) copyFour(i);
    copyFour(lastFour);
}

// Whether a rectangle lies wholly on the image and is at least minSide
// pixels each way.
inline bool LiesWhollyOn(const PixelImage& image, const host::RECT& r, int32_t minSide) {
    return r.left >= 0 && r.top >= 0 && r.right <= image.width && r.bottom <= image.height &&
           r.right - r.left >= minSide && r.bottom - r.top >= minSide;
}

// general::DrawRing on all four sides of a rectangle that lies wholly on the
// image and is at least two pixels each way, row by row without clipping:
// the top row, the two side pixels of each row between, the bottom row.
// Everything the loop needs is copied first: a store through uint32_t* may
// alias the rectangle's and the image's int32_t fields, which would
// otherwise be reloaded for every row.
inline void WholeRing(PixelImage& image, const host::RECT& r, RingColors colors) {
    const size_t stride = static_cast<size_t>(image.width);
    const size_t right = static_cast<size_t>(r.right - 1 - r.left);  // the right column, from the left one
    const int32_t between = r.bottom - r.top - 2;                      // rows between the top and the bottom
    const uint32_t topLeft = colors.topLeft, bottomRight = colors.bottomRight;
    uint32_t* p = Row(image, r.top) + r.left;
    FillRun(p, right, topLeft);
    p[right] = bottomRight;
    p += stride;
    for (int32_t n = between; n > 0; --n, p += stride) {
        p[0] = topLeft;
        p[right] = bottomRight;
    }
    FillRun(p, right + 1, bottomRight);
}

// Two rings, the outer on a rectangle that lies wholly on the image and is
// at least four pixels each way and the inner a pixel in, in one pass down
// the rows (one walk costs half of two): the pixels of WholeRing for the
// rectangle and then for the one a pixel in.
inline void WholeBevel(PixelImage& image, const host::RECT& r, RingColors outer, RingColors inner) {
    const size_t stride = static_cast<size_t>(image.width);
    const size_t last = static_cast<size_t>(r.right - 1 - r.left);  // the right column, from the left one
    const int32_t between = r.bottom - r.top - 4;                     // rows with four ring pixels
    const uint32_t oTL = outer.topLeft, oBR = outer.bottomRight, iTL = inner.topLeft, iBR = inner.bottomRight;
    uint32_t* p = Row(image, r.top) + r.left;
    FillRun(p, last, oTL);
    p[last] = oBR;
    p += stride;
    p[0] = oTL;
    FillRun(p + 1, last - 2, iTL);
    p[last - 1] = iBR;
    p[last] = oBR;
    p += stride;
    for (int32_t n = between; n > 0; --n, p += stride) {
        p[0] = oTL;
        p[1] = iTL;
        p[last - 1] = iBR;
        p[last] = oBR;
    }
    p[0] = oTL;
    FillRun(p + 1, last - 1, iBR);
    p[last] = oBR;
    p += stride;
    FillRun(p, last + 1, oBR);
}

}  // namespace velmora::raster::fast
