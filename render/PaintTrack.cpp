// The track: its colour, a shadow line along each long edge, and the
// background picture tiled from the top-left corner over everything.
#include "core/ctlScrollbar.h"
#include "core/RepaintStep.h"

namespace velmora {

namespace {

// A counted loop that runs while the counter has not passed the bound in
// the direction of the step; a step that is not positive never runs past 0.
template <class Body>
void ForEachTile(double from, double to, double step, Body&& body) {
    if (step > 0) {
        for (double v = from; v <= to; v += step) body(v);
    } else if (step < 0) {
        for (double v = from; v >= to; v += step) body(v);
    }
}

}  // namespace

void ctlScrollbar::PaintTrack() {
    // Setting the back colour clears the track to it.
    RunStep([&] { Picture4.SetBackColor(rec.TrackColor); });
    // One shadow line along each long edge: at 0 across, and on the last
    // pixel across.
    const BarAxis axis = Axis();
    RunStep([&] {
        const XYOf<Single> end = axis.XY(axis.ClientLength(Picture4), Single(0));
        Picture4.Line(0, 0, end.x, end.y, COLOR_BTNSHADOW);
    });
    RunStep([&] {
        const Single farEdge = axis.ClientThickness(Picture4) - Single(1);
        const XYOf<Single> start = axis.XY(Single(0), farEdge);
        const XYOf<Single> end = axis.XY(axis.ClientLength(Picture4), farEdge);
        Picture4.Line(start.x, start.y, end.x, end.y, COLOR_BTNSHADOW);
    });

    const PictureRef picture = rec.BackgroundPicture;  // one reference for the whole call
    if (!picture) return;
    // A handle that cannot be read does not end the repaint here; the size
    // reads after it fail and end it.
    bool noImage = false;
    RunStep([&] { noImage = picture->Handle() == 0; });
    if (noImage) return;

    int16_t bgH = 0, bgW = 0;
    RunStep([&] { bgH = HimetricToPixels(picture->Height()); });
    RunStep([&] { bgW = HimetricToPixels(picture->Width()); });
    if (bgH == 0 || bgW == 0) return;

    // Every tile at the picture's own size, rows from top to bottom, each row
    // from left to right. The bounds include H and W, so a last row or column
    // may start exactly at the far edge.
    auto paintAt = [&](double x, double y) {
        RunStep([&] { Picture4.PaintPicture(*picture, Single(x), Single(y)); });
    };
    auto paintRow = [&](double y) {
        const Single W = Picture4.ScaleWidth();
        if (W > bgW) ForEachTile(0, W, bgW, [&](double x) { paintAt(x, y); });
        else paintAt(0, y);
    };
    // A failed tile leaves only that tile unpainted; a failed size read ends
    // the tiling.
    RunStep([&] {
        const Single H = Picture4.ScaleHeight();
        if (H > bgH) ForEachTile(0, H, bgH, paintRow);
        else paintRow(0);
    });
}

}  // namespace velmora
