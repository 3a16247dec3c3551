// On Resize the control keeps itself long enough for both buttons, the
// thumb and some free track; the cross size is never constrained.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

namespace {

// Both buttons, the thumb and the free track along the bar, in pixels, as a
// Single. The lengths are read first button, second button, thumb.
Single PartsLengthPx(const host::Surface& first, const host::Surface& thumb, const host::Surface& second,
                     BarAxis axis) {
    const double firstPx = axis.Length(first);
    const double secondPx = axis.Length(second);
    const double thumbPx = axis.Length(thumb);
    return numeric::ToSingle(secondPx + firstPx + thumbPx + double(MinimumFreeTrackPx));
}

}  // namespace

bool ctlScrollbar::EnforceMinimumLength() {
    Redraw();
    const BarAxis axis = Axis();
    const Single needed = PartsLengthPx(Picture1, Picture2, Picture3, axis);
    const Single clientPx = axis.ClientLength(UserControl);
    if (!(needed > clientPx)) return false;

    // The lengths are read again for the size that is written. Writing the
    // outer size delivers a nested Resize, which finds the length sufficient
    // and only repaints; this handler then repaints once more.
    const Single again = PartsLengthPx(Picture1, Picture2, Picture3, axis);
    if (axis.Vertical())
        UserControl.SetHeight(UserControl.ScaleY(again, host::ScaleUnit::Pixels, host::ScaleUnit::Twips));
    else
        UserControl.SetWidth(UserControl.ScaleX(again, host::ScaleUnit::Pixels, host::ScaleUnit::Twips));
    Redraw();
    return true;
}

}  // namespace velmora
