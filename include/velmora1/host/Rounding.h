#pragma once
// Nearest whole number, ties to even: the rounding of every conversion to a
// whole number in this system (the runtime's CInt and CLng, device pixels).
#include <cmath>

namespace velmora::host {

// As std::nearbyint gives it in the default rounding mode, but without a
// library call, for |x| < 2^51 only (callers that have bounded x already):
// adding and taking away 1.5 * 2^52 leaves the rounding to the addition,
// which is exact there. A zero comes back as +0.
inline double RoundHalfEvenBelow2To51(double x) {
    constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
    return (x + Shift) - Shift;
}

// Any x: values from 2^51 up, infinities and NaN take std::nearbyint. A
// repaint rounds a few dozen coordinates and lengths, nearly all small.
inline double RoundHalfEven(double x) {
    if (std::fabs(x) < 0x1p51) [[likely]]
        return RoundHalfEvenBelow2To51(x);
    return std::nearbyint(x);
}

}  // namespace velmora::host
