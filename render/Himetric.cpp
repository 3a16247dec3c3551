#include <cmath>

#include "core/ctlScrollbar.h"
#include <velmora1/host/WholeNumbers.h>

namespace velmora {

namespace {
// HIMETRIC per pixel as the control has always converted it: not the
// 96-dpi ratio 2540 / 96, and the display's resolution is not consulted.
constexpr double HimetricPerPixel = 291.0 / 11.0;
}  // namespace

int16_t ctlScrollbar::HimetricToPixels(int32_t himetric) {
    return host::IntegerOrOverflow(std::floor(himetric / HimetricPerPixel + 0.5));
}

}  // namespace velmora
