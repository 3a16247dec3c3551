// The value model: the thumb position in pixels is the primary state, Value
// is derived from it by every repaint, and assigning Value places the thumb.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"
#include "core/RepaintStep.h"

namespace velmora {

double ctlScrollbar::TrackTravel() const {
    // Both lengths are Singles; their difference is held as a Double.
    const BarAxis axis = Axis();
    const double trackPx = axis.ClientLength(Picture4);
    const double thumbPx = axis.Length(Picture2);
    // A thumb longer than its track has no travel rather than a negative
    // one: it stays at the start of the track, and the scale never turns
    // round, which would send the thumb back over the first button.
    const double travel = trackPx - thumbPx;
    return travel > 0 ? travel : 0.0;
}

Single ctlScrollbar::TrackTravelSingle() const { return numeric::ToSingle(TrackTravel()); }

double ctlScrollbar::ClampToRange(double v, double lo, double hi) {
    // Both tests are strict and the lower bound goes first, so a reversed
    // range always ends at its upper bound.
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// The scale and the derived Value, as steps of the repaint: each may fail on
// its own, and a failed one leaves its field as the previous repaint left it.
void ctlScrollbar::DeriveScaleAndValue(double travel) {
    // A range too wide for a Double has no scale: the previous one stays,
    // rather than being divided into the travel once more.
    bool rangeFits = false;
    double range = 0;
    RunStep([&] {
        range = numeric::Subtract(rec.Max, rec.Min);
        rangeFits = true;
    });
    // The quotient is stored even when the division signals: with Max equal
    // to Min the scale becomes an infinity of the travel's sign, and the
    // derivation below then gives Min for any finite thumb position. With no
    // travel and no range it is NaN; Value then keeps its last value, and
    // the steps and the value assignment treat the scale as having no value.
    if (rangeFits) rec.PixelsPerUnit = travel / range;
    // Halves round up (floor of x + 0.5), and Min is added after rounding.
    // With a zero scale (no travel) the quotient has no value: Value keeps
    // its last value, which the steps move (input/Stepping.cpp), brought
    // into the range should the range have moved past it.
    if (rec.PixelsPerUnit == 0) {
        rec.Value = ClampToSortedRange(rec.Value);
        return;
    }
    RunStep([&] {
        const double units = numeric::Add(numeric::Divide(rec.ThumbPos, rec.PixelsPerUnit), 0.5);
        rec.Value = numeric::Add(std::floor(units), rec.Min);
    });
}

double ctlScrollbar::ClampToSortedRange(double v) const {
    return ClampToRange(v, std::fmin(rec.Min, rec.Max), std::fmax(rec.Min, rec.Max));
}

double ctlScrollbar::ThumbPosFor(double v, double scale) const {
    const double pos = scale * (v - rec.Min);
    // With Max equal to Min the scale is unbounded and the offset zero: the
    // product has no value, and the thumb goes to the start of the track,
    // where the next repaint still derives Value = Min.
    return std::isfinite(pos) ? pos : 0.0;
}

void ctlScrollbar::PlaceThumbForValue(double v) { rec.ThumbPos = ThumbPosFor(v, rec.PixelsPerUnit); }

void ctlScrollbar::Value(double New_Value) {
    const double v = ClampToRange(New_Value, rec.Min, rec.Max);
    rec.Value = v;
    UserControl.PropertyChanged("Value");
    PlaceThumbForValue(v);
    Redraw();
}

double ctlScrollbar::Value() const { return rec.Value; }

}  // namespace velmora
