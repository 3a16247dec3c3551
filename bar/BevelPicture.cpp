#include <velmora1/BevelPicture.h>

#include <type_traits>

#include "core/ctlScrollbar.h"
#include "raster/PixelImage.h"
#include "raster/Raster.h"
#include "raster/SystemColors.h"

namespace velmora {

static_assert(std::is_same_v<SystemColorScheme, raster::SystemScheme>, "one scheme, as the raster draws in it");

Image BevelPicture(Edge edge, int widthPx, int heightPx, const SystemColorScheme& colors) {
    if (widthPx <= 0 || heightPx <= 0) return {};
    CheckImageSize(widthPx, heightPx);
    // The surface is cleared to the button face, then the edge goes on, as a
    // bevelled part is painted.
    raster::PixelImage image(widthPx, heightPx, colors[raster::SystemColorIndex::ButtonFace]);
    raster::DrawEdgeRings(image, host::RECT{0, 0, widthPx, heightPx}, EdgeFlagsFor(static_cast<int32_t>(edge)),
                          host::Edge::BF_RECT, colors);
    return Image{widthPx, heightPx, std::move(image.pixels), false};
}

}  // namespace velmora
