#pragma once
// OLE colours to pixels, through one classic system colour scheme.
#include <cstdint>

#include "host/Types.h"

namespace velmora::raster {

namespace SystemColorIndex {
constexpr uint32_t ButtonFace = 15;
constexpr uint32_t ButtonShadow = 16;
constexpr uint32_t ButtonText = 18;
constexpr uint32_t Highlight3D = 20;  // COLOR_3DHIGHLIGHT, COLOR_BTNHIGHLIGHT
constexpr uint32_t DarkShadow3D = 21;
constexpr uint32_t Light3D = 22;
}  // namespace SystemColorIndex

// 0x00RRGGBB of an OLE colour: an RGB value (red in the low byte) or a
// system colour. Throws HostError 380 for a system index outside the scheme
// or a colour with another high byte.
uint32_t ResolveOleColor(host::OleColor color);

}  // namespace velmora::raster
