// The one repaint-and-recompute routine. Every call does the whole job:
// clears and places the four surfaces, paints the three parts in their
// looks, moves the thumb to ThumbPos, recomputes the scale, derives Value and
// paints the track. Each step runs on its own; a failing step is abandoned
// silently and the next one runs, so Redraw never fails towards its caller.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"
#include "core/RepaintStep.h"

namespace velmora {

void ctlScrollbar::Redraw() {
    EdgeFlags edges;
    RunStep([&] {
        edges.NormalEdge = EdgeFlagsFor(rec.StateNormal);
        edges.OverEdge = EdgeFlagsFor(rec.StateOver);
        edges.DownEdge = EdgeFlagsFor(rec.StateDown);
    });

    RunStep([&] {
        Picture1.Cls();
        Picture2.Cls();
        Picture3.Cls();
        Picture4.Cls();
    });

    // Placement with the sizes of the previous call; each part is sized and
    // the layout run again while painting.
    RunStep([&] { PlaceFirstButton(); });
    RunStep([&] { PlaceSecondButton(); });
    RunStep([&] { PlaceTrack(); });
    RunStep([&] { SizeTrack(); });

    PaintPart(Part::UpArrow, edges);
    PaintPart(Part::Thumb, edges);
    PaintPart(Part::DownArrow, edges);

    // The thumb goes where ThumbPos says, also beyond either end of the track.
    RunStep([&] {
        Axis().SetStart(Picture2, numeric::ToSingle(rec.ThumbPos));
    });

    double travel = 0;
    RunStep([&] { travel = TrackTravel(); });

    // The scale from this call's travel, then Value from the thumb position.
    DeriveScaleAndValue(travel);

    PaintTrack();
}

}  // namespace velmora
