// The rules by which every arrow and page step moves the thumb. None looks
// at the pointer. Each step stops at the end of the track it moves towards;
// a negative length (a negative change, or Max below Min) turns the step
// round, and it then stops at the other end, so the thumb never leaves the
// track and Value never leaves its range.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

namespace {

// The comparisons are strict: a step that lands exactly on an end takes
// the end itself.
double NoFurtherBackThanTheStart(double n) { return n > 0 ? n : 0.0; }
double NoFurtherOnThanTheTravel(double n, double travel) { return n < travel ? n : travel; }

}  // namespace

void ctlScrollbar::BackStep(double length) {
    const double n = rec.ThumbPos - length;
    // A step with no finite result (an unbounded scale when Max equals Min)
    // leaves the thumb where it is.
    if (std::isnan(n) || std::isinf(n)) return;
    // Going back, the travel is not read: a thumb left beyond the end of a
    // shrunken track comes back one step at a time.
    const double back = NoFurtherBackThanTheStart(n);
    rec.ThumbPos = length < 0 ? NoFurtherOnThanTheTravel(back, TrackTravelSingle()) : back;
}

void ctlScrollbar::ForwardStep(double length) {
    const double travel = TrackTravelSingle();
    const double n = rec.ThumbPos + length;
    if (std::isnan(n) || std::isinf(n)) return;
    const double forward = NoFurtherOnThanTheTravel(n, travel);
    rec.ThumbPos = length < 0 ? NoFurtherBackThanTheStart(forward) : forward;
}

void ctlScrollbar::StepBy(bool forward, double change) {
    // With no travel (a thumb as long as its track, or longer) the scale is
    // 0 and a step would move nothing: the thumb keeps the one place it has,
    // the start of the track, and the step moves Value itself, by the change
    // in the same direction a step with travel moves it, within its range.
    // Value then changes at the step, not at the repaint, so a Change
    // handler already reads the new one.
    if (rec.PixelsPerUnit == 0) {
        rec.ThumbPos = 0;
        rec.Value = ClampToSortedRange(forward ? rec.Value + change : rec.Value - change);
        return;
    }
    const double length = change * rec.PixelsPerUnit;
    if (forward)
        ForwardStep(length);
    else
        BackStep(length);
}

Single ctlScrollbar::ThumbStart() const { return Axis().Start(Picture2); }

Single ctlScrollbar::ThumbEnd() const {
    const BarAxis axis = Axis();
    const Single start = axis.Start(Picture2);
    return start + axis.Length(Picture2);
}

}  // namespace velmora
