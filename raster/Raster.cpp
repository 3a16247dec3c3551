#include "raster/Raster.h"

#include <algorithm>
#include <cstdlib>

#include "raster/RasterFastPaths.h"
#include "raster/RasterGeneral.h"
#include "raster/SystemColors.h"

namespace velmora::raster {

// ---- the general routines ----------------------------------------------------------

namespace general {

void HorizontalRun(PixelImage& image, int32_t y, int32_t xFrom, int32_t xTo, uint32_t rgb) {
    if (!ClipRun(image, y, xFrom, xTo)) return;
    std::fill(Row(image, y) + xFrom, Row(image, y) + xTo, rgb);
}

void VerticalRun(PixelImage& image, int32_t x, int32_t yFrom, int32_t yTo, uint32_t rgb) {
    if (!ClipColumn(image, x, yFrom, yTo)) return;
    for (int32_t y = yFrom; y < yTo; ++y) Row(image, y)[x] = rgb;
}

void DrawRing(PixelImage& image, const host::RECT& r, uint32_t flags, RingColors colors) {
    using namespace host::Edge;
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (flags & BF_TOP) HorizontalRun(image, r.top, r.left, r.right - 1, colors.topLeft);
    if (flags & BF_LEFT) VerticalRun(image, r.left, r.top, r.bottom - 1, colors.topLeft);
    if (flags & BF_BOTTOM) HorizontalRun(image, r.bottom - 1, r.left, r.right, colors.bottomRight);
    if (flags & BF_RIGHT) VerticalRun(image, r.right - 1, r.top, r.bottom, colors.bottomRight);
}

void CopyOpaqueRow(uint32_t* dst, const uint32_t* src, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = src[i] & 0x00FFFFFFu;
}

}  // namespace general

namespace {

// A line that is neither horizontal nor vertical. Out of line, so that the
// registers its walk needs are not saved and restored around the calls that
// draw horizontal and vertical lines.
[[gnu::noinline]] void DrawSlantedLine(PixelImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       uint32_t rgb) {
    // Step i along the major axis (0 <= i < majorLen, so the end point is
    // left out) puts the minor coordinate at i * minorLen / majorLen rounded
    // half away from the start: the pixels of a Bresenham walk. Only the
    // steps whose major coordinate lies on the image are visited, so a line
    // that starts or ends far off the surface costs no more than one across it.
    const int64_t dx = std::llabs(int64_t{x2} - x1), dy = std::llabs(int64_t{y2} - y1);
    const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int64_t majorLen = xMajor ? dx : dy, minorLen = xMajor ? dy : dx;
    const int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    const int64_t majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
    const int64_t majorLimit = xMajor ? image.width : image.height;
    // Steps that land on [0, majorLimit) of the major axis.
    int64_t first = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
    int64_t last = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, majorLen - 1);
    for (int64_t i = first; i <= last; ++i) {
        // End points may lie 2^32 apart, so the product needs more than 64 bits.
        const int64_t minor =
            minorStart + minorStep * int64_t((__int128{2} * i * minorLen + majorLen) / (__int128{2} * majorLen));
        const int64_t major = majorStart + majorStep * i;
        const int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (x >= 0 && y >= 0 && x < image.width && y < image.height) Row(image, int32_t(y))[x] = rgb;
    }
}

// Whether every pixel of [p, p + count) is opaque: one pass, vectorised.
bool AllOpaque(const uint32_t* p, size_t count) {
    uint32_t alpha = 0xFF000000u;
    for (size_t i = 0; i < count; ++i) alpha &= p[i];
    return alpha == 0xFF000000u;
}

// A ring on a rectangle: the fast path where it applies.
void DrawRing(PixelImage& image, const host::RECT& r, uint32_t flags, RingColors colors) {
    if (flags == host::Edge::BF_RECT && fast::LiesWhollyOn(image, r, 2)) return fast::WholeRing(image, r, colors);
    general::DrawRing(image, r, flags, colors);
}

}  // namespace

// ---- the routines of Raster.h: a fast path where one applies, else the general one ----

void Fill(PixelImage& image, uint32_t rgb) {
    // Unrolled, the vector stores are not held back by the loop's own
    // bookkeeping; a whole image is the largest run there is.
    uint32_t* p = image.pixels.data();
    const size_t n = image.pixels.size();
#pragma GCC unroll 8
    for (size_t i = 0; i < n; ++i) p[i] = rgb;
}

void FillRect(PixelImage& image, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb) {
    // Clipped once for the whole rectangle, then one run per row.
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height);
    left = std::max(left, 0);
    right = std::min(right, image.width);
    if (left >= right || top >= bottom) return;
    const size_t stride = static_cast<size_t>(image.width);
    uint32_t* row = Row(image, top);
    // Whole rows are one run: a narrow image's rows are too short to fill one by one.
    if (left == 0 && right == image.width) return fast::FillRun(row, stride * size_t(bottom - top), rgb);
    const size_t run = size_t(right - left);
    if (run <= 64) {
        for (int32_t y = top; y < bottom; ++y, row += stride) fast::FillRun(row + left, run, rgb);
        return;
    }
    for (int32_t y = top; y < bottom; ++y, row += stride) std::fill(row + left, row + right, rgb);
}

void DrawLine(PixelImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb) {
    if (y1 == y2) {
        if (x1 <= x2) fast::HorizontalRun(image, y1, x1, x2, rgb);
        else fast::HorizontalRun(image, y1, x2 + 1, x1 + 1, rgb);
        return;
    }
    if (x1 == x2) {
        if (y1 <= y2) fast::LongColumn(image, x1, y1, y2, rgb);
        else fast::LongColumn(image, x1, y2 + 1, y1 + 1, rgb);
        return;
    }
    DrawSlantedLine(image, x1, y1, x2, y2, rgb);
}

void Blit(PixelImage& target, const PixelImage& source, int32_t x, int32_t y, bool sourceOpaque) {
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min<int64_t>(int64_t{x} + source.width, target.width);
    const int32_t y1 = std::min<int64_t>(int64_t{y} + source.height, target.height);
    if (x0 >= x1 || y0 >= y1) return;
    const int32_t n = x1 - x0;
    const size_t sourceStride = static_cast<size_t>(source.width);
    // An opaque row is copied with its alpha dropped. A source known to be
    // opaque is not looked at; otherwise, when its rows are not much wider
    // than the part drawn, one pass over them as a block tells for all rows
    // at once, and failing that each row is checked on its own.
    const uint32_t* sourceRows = source.pixels.data() + static_cast<size_t>(y0 - y) * sourceStride;
    const bool blockOpaque = sourceOpaque || (source.width <= 2 * n &&
                                              AllOpaque(sourceRows, sourceStride * static_cast<size_t>(y1 - y0)));
    if (blockOpaque) {
        // Both rows walked by pointer, the strides held locally: a store
        // through uint32_t* may alias the images' fields, which would
        // otherwise be reloaded for every row.
        const size_t targetStride = static_cast<size_t>(target.width);
        const uint32_t* src = sourceRows + (x0 - x);
        uint32_t* dst = Row(target, y0) + x0;
        for (int32_t rows = y1 - y0; rows > 0; --rows, src += sourceStride, dst += targetStride)
            fast::CopyOpaqueRow(dst, src, n);
        return;
    }
    for (int32_t ty = y0; ty < y1; ++ty) {
        const uint32_t* src = sourceRows + static_cast<size_t>(ty - y0) * sourceStride + (x0 - x);
        uint32_t* dst = Row(target, ty) + x0;
        if (AllOpaque(src, static_cast<size_t>(n))) {
            fast::CopyOpaqueRow(dst, src, n);
            continue;
        }
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t s = src[i];
            const uint32_t a = s >> 24;
            if (a == 0xFF) {
                dst[i] = s & 0x00FFFFFFu;
            } else if (a != 0) {
                const uint32_t d = dst[i];
                auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
                const uint32_t r = mix((s >> 16) & 0xFF, (d >> 16) & 0xFF);
                const uint32_t g = mix((s >> 8) & 0xFF, (d >> 8) & 0xFF);
                const uint32_t b = mix(s & 0xFF, d & 0xFF);
                dst[i] = (r << 16) | (g << 8) | b;
            }
        }
    }
}

void CopyOpaque(PixelImage& target, const PixelImage& source, int32_t x, int32_t y, const host::RECT& clip) {
    const int32_t cx0 = std::max(clip.left, 0), cy0 = std::max(clip.top, 0);
    const int32_t cx1 = std::min(clip.right, target.width), cy1 = std::min(clip.bottom, target.height);
    const int32_t x0 = std::max(x, cx0), y0 = std::max(y, cy0);
    const int32_t x1 = std::min<int64_t>(int64_t{x} + source.width, cx1);
    const int32_t y1 = std::min<int64_t>(int64_t{y} + source.height, cy1);
    for (int32_t ty = y0; ty < y1; ++ty) {
        const uint32_t* src = source.pixels.data() + static_cast<size_t>(ty - y) * source.width + (x0 - x);
        std::copy(src, src + (x1 - x0), Row(target, ty) + x0);
    }
}

void DrawEdgeRings(PixelImage& image, const host::RECT& rect, uint32_t edge, uint32_t flags,
                   const SystemScheme& scheme) {
    using namespace host::Edge;
    using namespace SystemColorIndex;
    auto sys = [&](uint32_t index) { return ResolveOleColor(host::SystemColor(index), scheme); };
    // An empty rectangle draws nothing; checking first also keeps the inner
    // ring's edges (one pixel in) from overflowing.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    const bool hasOuter = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    const bool hasInner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    const RingColors outer = (edge & BDR_RAISEDOUTER) ? RingColors{sys(Light3D), sys(DarkShadow3D)}
                                                      : RingColors{sys(ButtonShadow), sys(Highlight3D)};
    const RingColors inner = (edge & BDR_RAISEDINNER) ? RingColors{sys(Highlight3D), sys(ButtonShadow)}
                                                      : RingColors{sys(DarkShadow3D), sys(Light3D)};
    if (hasOuter && hasInner && flags == BF_RECT && fast::LiesWhollyOn(image, rect, 4))
        return fast::WholeBevel(image, rect, outer, inner);
    if (hasOuter) DrawRing(image, rect, flags, outer);
    if (hasInner) {
        const host::RECT in{rect.left + ((flags & BF_LEFT) ? 1 : 0), rect.top + ((flags & BF_TOP) ? 1 : 0),
                            rect.right - ((flags & BF_RIGHT) ? 1 : 0), rect.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
        DrawRing(image, in, flags, inner);
    }
}

}  // namespace velmora::raster
