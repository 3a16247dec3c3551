// The value model: the thumb position in pixels is the primary state, Value
// is derived from it by every repaint, and assigning Value places the thumb.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

double ctlScrollbar::TrackTravel() const {
    // Both lengths are Singles; their difference is held as a Double.
    if (IsVertical()) return double(Picture4.ScaleHeight()) - double(Picture2.Height());
    return double(Picture4.ScaleWidth()) - double(Picture2.Width());
}

Single ctlScrollbar::TrackTravelSingle() const { return numeric::ToSingle(TrackTravel()); }

double ctlScrollbar::ClampToRange(double v, double lo, double hi) {
    // Both tests are strict and the lower bound goes first, so a reversed
    // range always ends at its upper bound.
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

void ctlScrollbar::PlaceThumbForValue(double v) {
    const double pos = rec.PixelsPerUnit * (v - rec.Min);
    // With Max equal to Min the scale is unbounded and the offset zero: the
    // product has no value, and the thumb goes to the start of the track,
    // where the next repaint still derives Value = Min.
    rec.ThumbPos = std::isfinite(pos) ? pos : 0.0;
}

void ctlScrollbar::Value(double New_Value) {
    const double v = ClampToRange(New_Value, rec.Min, rec.Max);
    rec.Value = v;
    UserControl.PropertyChanged("Value");
    PlaceThumbForValue(v);
    Redraw();
}

double ctlScrollbar::Value() const { return rec.Value; }

}  // namespace velmora
