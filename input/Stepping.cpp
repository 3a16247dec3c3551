// The two rules by which every arrow and page step moves the thumb. Neither
// looks at the pointer; each clamps at one end only, so a negative step
// length moves the thumb the other way without bound.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::BackStep(double length) {
    const double n = rec.ThumbPos - length;
    // A step with no finite result (an unbounded scale when Max equals Min)
    // leaves the thumb where it is.
    if (std::isnan(n) || std::isinf(n)) return;
    rec.ThumbPos = n > 0 ? n : 0.0;
}

void ctlScrollbar::ForwardStep(double length) {
    const double travel = TrackTravelSingle();
    const double n = rec.ThumbPos + length;
    if (std::isnan(n) || std::isinf(n)) return;
    rec.ThumbPos = n < travel ? n : travel;
}

Single ctlScrollbar::ThumbStart() const { return Axis().Start(Picture2); }

Single ctlScrollbar::ThumbEnd() const {
    const BarAxis axis = Axis();
    const Single start = axis.Start(Picture2);
    return start + axis.Length(Picture2);
}

}  // namespace velmora
