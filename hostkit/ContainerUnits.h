#pragma once
// Lengths as a container converts them: ScaleX/ScaleY between its units,
// and an outer size in twips to the pixels of its client area. Shared by
// every host, so that a control is resized the same way everywhere.
#include <cstdint>

#include <velmora1/host/Types.h>

namespace velmora::host {

// The largest client area a host gives a control, in pixels each way.
constexpr int32_t MaxClientPx = 16384;

// Refuses, with HostError 380, a client size below 0 or above MaxClientPx
// in either direction: the one rule for a control placed and resized.
void CheckClientSize(int32_t widthPx, int32_t heightPx);

// Twips per unit: user (taken as pixels), twips, points, pixels, inches,
// millimetres, centimetres. Characters (4) and other units are refused with
// HostError 380.
double TwipsPerUnit(int16_t unit);

Single ConvertScale(Single value, int16_t fromUnit, int16_t toUnit);

// Nearest whole pixel; HostError 6 for a length that is not finite, 380 for
// one beyond MaxClientPx.
int32_t TwipsToClientPixels(Single twips);

}  // namespace velmora::host
