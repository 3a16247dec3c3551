// Placement of the child surfaces along the bar: the buttons at the two ends,
// the track in all the room between them. Sizes of the buttons and the thumb
// are set by the repaint; this never changes them and never moves the thumb.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

// Single inputs are combined in floating point, then rounded half to even.
using numeric::ToLong;

void ctlScrollbar::SizeSurface(host::Surface& Surface, int32_t NewWidth, int32_t NewHeight) {
    Surface.SetWidth(Single(NewWidth));
    Surface.SetHeight(Single(NewHeight));
}

void ctlScrollbar::MoveSurface(host::Surface& Surface, int32_t NewLeft, int32_t NewTop) {
    Surface.SetLeft(Single(NewLeft));
    Surface.SetTop(Single(NewTop));
}

void ctlScrollbar::PlaceFirstButton() { MoveSurface(Picture1, 0, 0); }

void ctlScrollbar::PlaceSecondButton() {
    // The second button ends at the far edge of the client area.
    if (IsVertical()) MoveSurface(Picture3, 0, ToLong(double(UserControl.ScaleHeight()) - double(Picture3.Height())));
    else MoveSurface(Picture3, ToLong(double(UserControl.ScaleWidth()) - double(Picture3.Width())), 0);
}

void ctlScrollbar::PlaceTrack() {
    if (IsVertical()) MoveSurface(Picture4, 0, ToLong(Picture1.Height()));
    else MoveSurface(Picture4, ToLong(Picture1.Width()), 0);
}

void ctlScrollbar::SizeTrack() {
    // Both ends are read back from the surfaces after they have been placed.
    // A control shorter than its buttons asks for a negative length, which
    // the surface refuses.
    if (IsVertical())
        SizeSurface(Picture4, ToLong(UserControl.ScaleWidth()),
                    ToLong(double(Picture3.Top()) - double(Picture4.Top())));
    else
        SizeSurface(Picture4, ToLong(double(Picture3.Left()) - double(Picture4.Left())),
                    ToLong(UserControl.ScaleHeight()));
}

// No error handling of its own: a refused request skips the remaining steps
// and the failure passes to the caller.
void ctlScrollbar::LayoutParts() {
    PlaceFirstButton();
    PlaceSecondButton();
    PlaceTrack();
    SizeTrack();
}

}  // namespace velmora
