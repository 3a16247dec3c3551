#pragma once
// OLE colours to pixels, through one classic system colour scheme.
#include <array>
#include <cstdint>

#include <velmora1/host/Types.h>
#include "raster/PixelImage.h"

namespace velmora::raster {

namespace SystemColorIndex {
constexpr uint32_t ButtonFace = 15;
constexpr uint32_t ButtonShadow = 16;
constexpr uint32_t ButtonText = 18;
constexpr uint32_t Highlight3D = 20;  // COLOR_3DHIGHLIGHT, COLOR_BTNHIGHLIGHT
constexpr uint32_t DarkShadow3D = 21;
constexpr uint32_t Light3D = 22;
}  // namespace SystemColorIndex

// A system colour scheme: 0xRRGGBB by system colour index. Each host's
// desktop has one, the classic scheme until the host is given another (a
// toolkit's palette), and its surfaces draw in it.
using SystemScheme = std::array<uint32_t, 25>;

namespace detail {
// The classic Windows scheme, by system colour index.
inline constexpr SystemScheme ClassicScheme = {
    Rgb(212, 208, 200),  //  0 scroll bar
    Rgb(58, 110, 165),   //  1 desktop
    Rgb(10, 36, 106),    //  2 active caption
    Rgb(128, 128, 128),  //  3 inactive caption
    Rgb(212, 208, 200),  //  4 menu
    Rgb(255, 255, 255),  //  5 window
    Rgb(0, 0, 0),        //  6 window frame
    Rgb(0, 0, 0),        //  7 menu text
    Rgb(0, 0, 0),        //  8 window text
    Rgb(255, 255, 255),  //  9 caption text
    Rgb(212, 208, 200),  // 10 active border
    Rgb(212, 208, 200),  // 11 inactive border
    Rgb(128, 128, 128),  // 12 application workspace
    Rgb(10, 36, 106),    // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(212, 208, 200),  // 15 button face
    Rgb(128, 128, 128),  // 16 button shadow
    Rgb(128, 128, 128),  // 17 grey text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(212, 208, 200),  // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 button highlight
    Rgb(64, 64, 64),     // 21 3D dark shadow
    Rgb(212, 208, 200),  // 22 3D light
    Rgb(0, 0, 0),        // 23 tooltip text
    Rgb(255, 255, 225),  // 24 tooltip background
};

[[noreturn, gnu::cold]] void RefuseOleColor(host::OleColor color);
}  // namespace detail

// 0x00RRGGBB of an OLE colour: an RGB value (red in the low byte) or a
// system colour of the scheme. Throws HostError 380 for a system index
// outside the scheme or a colour with another high byte. Inline, so that
// the bevel's system colours cost a load and each line's colour no call.
inline uint32_t ResolveOleColor(host::OleColor color, const SystemScheme& scheme = detail::ClassicScheme) {
    const uint32_t high = color & 0xFF000000u;
    if (high == host::SystemColorFlag) {
        const uint32_t index = color & 0x00FFFFFFu;
        if (index < scheme.size()) return scheme[index];
    } else if (high == 0) {
        const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        return Rgb(r, g, b);
    }
    detail::RefuseOleColor(color);
}

}  // namespace velmora::raster
