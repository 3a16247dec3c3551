// Dragging the thumb with the left button: each move that takes the pointer
// away from the grab point moves the thumb by as many pixels, clamped to the
// track, and raises Scroll. The release raises nothing.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::Picture2_MouseDown(int16_t Button, int16_t, Single X, Single Y) {
    if (Button == host::MouseButton::Left) {
        rec.DragOrigin = Axis().Along(X, Y);
        rec.ThumbGrabbed = True;
    }
    Redraw();
}

void ctlScrollbar::Picture2_MouseMove(int16_t Button, int16_t, Single X, Single Y) {
    // Only the left button alone drags.
    if (Button == host::MouseButton::Left && rec.ThumbGrabbed == True) DragMove(Axis().Along(X, Y));
    Redraw();
}

void ctlScrollbar::Picture2_MouseUp(int16_t, int16_t, Single, Single) {
    // Any button ends a drag.
    rec.ThumbGrabbed = False;
    Redraw();
}

void ctlScrollbar::DragMove(Single c) {
    const double travel = TrackTravelSingle();
    // c is in the thumb's own pixels and the thumb sits at ThumbPos, so d is
    // how far the pointer has moved from the grab point along the track.
    const Single d = numeric::ToSingle(double(c) - double(rec.DragOrigin));
    const double n = rec.ThumbPos + d;
    if (d < 0) {
        if (std::isfinite(n)) rec.ThumbPos = n > 0 ? n : 0.0;
        UserControl.RaiseEvent(host::ControlEvent::Scroll);
    } else if (d > 0) {
        if (std::isfinite(n)) rec.ThumbPos = n < travel ? n : travel;
        UserControl.RaiseEvent(host::ControlEvent::Scroll);
    }
}

}  // namespace velmora
