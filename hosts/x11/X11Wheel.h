#pragma once
// X buttons 4 to 7 are the wheel: 4 up and 6 left turn it back, 5 down and 7
// right forward, in either orientation. A notch comes as a press and a
// release of its button; the press is the notch.

namespace velmora::x11 {

// The core protocol's buttons carry no wheel setting; three lines a notch
// is what X toolkits (GTK, Qt on xcb) take when none is configured.
constexpr int WheelLinesPerNotch = 3;

constexpr bool IsWheelButton(unsigned xButton) { return xButton >= 4 && xButton <= 7; }

// The notch of a wheel button, signed as a turn: -1 back, +1 forward.
constexpr int NotchOfButton(unsigned xButton) { return xButton == 4 || xButton == 6 ? -1 : 1; }

}  // namespace velmora::x11
