#pragma once
// Which look a bevelled part shows, read from the pixels of its top-left
// corner. With the three looks given three different edge styles, the outer
// ring's top-left pixel and the inner ring's tell them apart:
//   normal  Raised  (EDGE_RAISED):  3D light, then button highlight
//   hover   Sunken  (EDGE_SUNKEN):  button shadow, then 3D dark shadow
//   pressed Etched  (EDGE_ETCHED):  button shadow, then button highlight
#include <ostream>

#include "raster/SystemColors.h"
#include "support/TestBar.h"

namespace velmora::testing {

enum class Shown { Normal, Hover, Pressed, Unknown };

inline std::ostream& operator<<(std::ostream& os, Shown look) {
    switch (look) {
        case Shown::Normal: return os << "Normal";
        case Shown::Hover: return os << "Hover";
        case Shown::Pressed: return os << "Pressed";
        case Shown::Unknown: break;
    }
    return os << "Unknown";
}

// Gives each look its own bevel, so that LookShown can tell them apart.
inline void UseDistinctBevels(TestBar& bar) {
    bar->StateNormal(Raised);
    bar->StateOver(Sunken);
    bar->StateDown(Etched);
}

inline uint32_t SystemRgb(uint32_t index) { return raster::ResolveOleColor(host::SystemColor(index)); }

inline Shown LookShown(TestBar& bar, SurfaceIndex part) {
    using namespace raster::SystemColorIndex;
    const raster::PixelImage shot = bar.Shot();
    const host::POINT p = bar.ClientPointOf(part, 0, 0);
    if (!shot.Contains(p.x, p.y) || !shot.Contains(p.x + 1, p.y + 1)) return Shown::Unknown;
    const uint32_t outer = shot.At(p.x, p.y), inner = shot.At(p.x + 1, p.y + 1);
    if (outer == SystemRgb(Light3D) && inner == SystemRgb(Highlight3D)) return Shown::Normal;
    if (outer == SystemRgb(ButtonShadow) && inner == SystemRgb(DarkShadow3D)) return Shown::Hover;
    if (outer == SystemRgb(ButtonShadow) && inner == SystemRgb(Highlight3D)) return Shown::Pressed;
    return Shown::Unknown;
}

}  // namespace velmora::testing
