#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

namespace {
// HIMETRIC per pixel as the control has always converted it: not the
// 96-dpi ratio 2540 / 96, and the display's resolution is not consulted.
constexpr double HimetricPerPixel = 291.0 / 11.0;
}  // namespace

int16_t ctlScrollbar::HimetricToPixels(int32_t himetric) {
    const double px = std::floor(himetric / HimetricPerPixel + 0.5);
    if (px < -32768.0 || px > 32767.0) numeric::Overflow();
    return int16_t(px);
}

}  // namespace velmora
