#pragma once
// Drawing primitives shared by every host. All of them clip to the image.
#include <cstdint>

#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include "raster/SystemColors.h"

namespace velmora::raster {

void Fill(PixelImage& image, uint32_t rgb);
void FillRect(PixelImage& image, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t rgb);

// Paints (x1, y1) and every pixel towards (x2, y2), leaving out (x2, y2).
void DrawLine(PixelImage& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb);

// Draws a picture with its top-left corner at (x, y): opaque pixels replace,
// translucent ones blend over what is there. A caller that knows every
// source pixel to be opaque says so, and the alpha is not looked at.
void Blit(PixelImage& target, const PixelImage& source, int32_t x, int32_t y, bool sourceOpaque = false);

// Copies an opaque image into a region of a larger one (composition of
// windows into a screenshot), clipped to clipRect of the target.
void CopyOpaque(PixelImage& target, const PixelImage& source, int32_t x, int32_t y,
                const host::RECT& clip);

// The classic two-ring bevel along the sides named by flags.
void DrawEdgeRings(PixelImage& image, const host::RECT& rect, uint32_t edge, uint32_t flags,
                   const SystemScheme& scheme = detail::ClassicScheme);

}  // namespace velmora::raster
