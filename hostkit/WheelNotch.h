#pragma once
// What a notch of the wheel is to the control: one step by SmallChange that
// raises Change, as a click on the arrow of its direction steps. It is
// delivered as that arrow's left release with no press before it, which is
// the control's release step; where the pointer is on the control plays no
// part. The X11 host and the headless desktop (and so velmora-script) turn
// the wheel by this rule; an application's velmora::Bar::Wheel, which the Qt
// widget uses, steps by SmallChange times the platform's wheel lines instead,
// with one Change for the turn.
#include <velmora1/host/HostedControl.h>
#include <velmora1/host/Types.h>

namespace velmora::host {

// Back is up or left, towards Min; forward is down or right, towards Max;
// the same in either orientation.
enum class WheelDirection { Back, Forward };

// A signed count of notches turns forward when it is positive.
constexpr WheelDirection WheelDirectionOf(int notches) {
    return notches < 0 ? WheelDirection::Back : WheelDirection::Forward;
}

inline void DeliverWheelNotch(HostedControl& control, WheelDirection direction) {
    const SurfaceIndex arrow = direction == WheelDirection::Back ? SurfaceIndex::Picture1 : SurfaceIndex::Picture3;
    control.MouseUp(arrow, MouseButton::Left, 0, 0, 0);
}

}  // namespace velmora::host
