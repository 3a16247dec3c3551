#pragma once
// X buttons 4 to 7 are the wheel: 4 up and 6 left turn it back, 5 down and 7
// right forward, in either orientation. A notch comes as a press and a
// release of its button; the press is the notch.
#include "hostkit/WheelNotch.h"

namespace velmora::x11 {

constexpr bool IsWheelButton(unsigned xButton) { return xButton >= 4 && xButton <= 7; }

constexpr host::WheelDirection WheelDirectionOfButton(unsigned xButton) {
    return xButton == 4 || xButton == 6 ? host::WheelDirection::Back : host::WheelDirection::Forward;
}

}  // namespace velmora::x11
