#include "host/raster/SystemColors.h"

#include <array>
#include <string>

#include "host/HostError.h"
#include "host/raster/PixelImage.h"

namespace velmora::raster {

namespace {

// The classic Windows scheme, by system colour index.
constexpr std::array<uint32_t, 25> ClassicScheme = {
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

}  // namespace

uint32_t ResolveOleColor(host::OleColor color) {
    const uint32_t high = color & 0xFF000000u;
    if (high == host::SystemColorFlag) {
        const uint32_t index = color & 0x00FFFFFFu;
        if (index < ClassicScheme.size()) return ClassicScheme[index];
    } else if (high == 0) {
        const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        return Rgb(r, g, b);
    }
    throw host::HostError(host::ErrorNumber::InvalidPropertyValue,
                          "Invalid property value: colour " + std::to_string(color));
}

}  // namespace velmora::raster
