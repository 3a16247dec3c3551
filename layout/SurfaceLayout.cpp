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

// Every part sits at 0 across the bar.
void ctlScrollbar::MoveAlong(host::Surface& Surface, int32_t start) {
    const XYOf<int32_t> at = Axis().XY(start, 0);
    MoveSurface(Surface, at.x, at.y);
}

void ctlScrollbar::PlaceSecondButton() {
    // The second button ends at the far edge of the client area.
    const BarAxis axis = Axis();
    const double clientPx = axis.ClientLength(UserControl);
    const double buttonPx = axis.Length(Picture3);
    MoveAlong(Picture3, ToLong(clientPx - buttonPx));
}

void ctlScrollbar::PlaceTrack() { MoveAlong(Picture4, ToLong(Axis().Length(Picture1))); }

void ctlScrollbar::SizeTrack() {
    // Both ends are read back from the surfaces after they have been placed.
    // A control shorter than its buttons asks for a negative length, which
    // the surface refuses.
    const BarAxis axis = Axis();
    const double secondButtonStart = axis.Start(Picture3);
    const double trackStart = axis.Start(Picture4);
    const int32_t lengthPx = ToLong(secondButtonStart - trackStart);
    const XYOf<int32_t> size = axis.XY(lengthPx, ToLong(axis.ClientThickness(UserControl)));
    SizeSurface(Picture4, size.x, size.y);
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
