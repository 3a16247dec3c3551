// On Resize the control keeps itself long enough for both buttons, the
// thumb and some free track; the cross size is never constrained.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::EnforceMinimumLength() {
    Redraw();
    if (IsVertical()) {
        const Single needed = numeric::ToSingle(double(Picture3.Height()) + double(Picture1.Height()) +
                                                double(Picture2.Height()) + double(MinimumFreeTrackPx));
        if (needed > UserControl.ScaleHeight()) {
            const Single again = numeric::ToSingle(double(Picture3.Height()) + double(Picture1.Height()) +
                                                   double(Picture2.Height()) + double(MinimumFreeTrackPx));
            // Writing the outer size delivers a nested Resize, which finds the
            // length sufficient and only repaints.
            UserControl.SetHeight(UserControl.ScaleY(again, host::ScaleUnit::Pixels, host::ScaleUnit::Twips));
            Redraw();
        }
    } else {
        const Single needed = numeric::ToSingle(double(Picture3.Width()) + double(Picture1.Width()) +
                                                double(Picture2.Width()) + double(MinimumFreeTrackPx));
        if (needed > UserControl.ScaleWidth()) {
            const Single again = numeric::ToSingle(double(Picture3.Width()) + double(Picture1.Width()) +
                                                   double(Picture2.Width()) + double(MinimumFreeTrackPx));
            UserControl.SetWidth(UserControl.ScaleX(again, host::ScaleUnit::Pixels, host::ScaleUnit::Twips));
            Redraw();
        }
    }
}

}  // namespace velmora
