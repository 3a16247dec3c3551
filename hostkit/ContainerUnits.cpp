/*
 * Converts lengths between container units by way of twips, and holds control sizes to the range a
 * host accepts by throwing on the rest.
 */
#include "hostkit/ContainerUnits.h"

#include <cmath>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Rounding.h>
#include <velmora1/host/WholeNumbers.h>

namespace velmora::host {

void CheckClientSize(int32_t widthPx, int32_t heightPx) {
    if (widthPx < 0 || heightPx < 0 || widthPx > MaxClientPx || heightPx > MaxClientPx)
        throw HostError(ErrorNumber::InvalidPropertyValue, "Invalid property value: control size");
}

double TwipsPerUnit(int16_t unit) {
    switch (unit) {
        case 0: return TwipsPerPixel;
        case 1: return 1.0;
        case 2: return 20.0;
        case 3: return TwipsPerPixel;
        case 5: return 1440.0;
        case 6: return 1440.0 / 25.4;
        case 7: return 1440.0 / 2.54;
        default: throw HostError(ErrorNumber::InvalidPropertyValue, "Invalid property value: scale unit");
    }
}

Single ConvertScale(Single value, int16_t fromUnit, int16_t toUnit) {
    // One inch (unit 5) to points (unit 2) gives 1 * 1440 / 20 = 72.
    return Single(double(value) * TwipsPerUnit(fromUnit) / TwipsPerUnit(toUnit));
}

int32_t TwipsToClientPixels(Single twips) {
    // NaN would pass both comparisons below, so it has to be stopped before the integer cast.
    if (!std::isfinite(twips)) ThrowOverflow();
    const double px = RoundHalfEven(double(twips) / TwipsPerPixel);
    // Negative lengths down to -MaxClientPx pass here; CheckClientSize is what refuses them.
    if (px < -MaxClientPx || px > MaxClientPx)
        throw HostError(ErrorNumber::InvalidPropertyValue, "Invalid property value: control size");
    return int32_t(px);
}

}  // namespace velmora::host
