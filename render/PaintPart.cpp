// Painting of the two arrow buttons and the thumb, each in its normal, hover
// or pressed look, as a bevel or with the picture of that look.
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "core/RepaintStep.h"

namespace velmora {

namespace {

const host::Picture& Require(const PictureRef& picture) {
    if (!picture) throw host::HostError(host::ErrorNumber::ObjectNotSet, "Object variable not set");
    return *picture;
}

}  // namespace

using numeric::ToLong;

void ctlScrollbar::PaintPart(Part part, const EdgeFlags& edges) {
    if (UsesPicture(part) != False) PaintPartPicture(part);
    else PaintPartBevel(part, edges);
}

// The surface takes the picture's own size in both directions; the
// control's thickness does not limit it. A missing picture leaves the
// surface at its previous size, showing only its cleared background.
void ctlScrollbar::PaintPartPicture(Part part) {
    host::Surface& surface = SurfaceOf(part);
    Look look = Look::Normal;
    PictureRef picture;
    RunStep([&] {
        look = SelectLook(part);
        picture = PictureFor(part, look);
    });
    RunStep([&] { surface.SetHeight(Single(HimetricToPixels(Require(picture).Height()))); });
    RunStep([&] { surface.SetWidth(Single(HimetricToPixels(Require(picture).Width()))); });
    RunStep([&] { surface.PaintPicture(Require(picture), 0, 0); });
    RunStep([&] { LayoutParts(); });
    if (look == Look::Hover) RunStep([&] { WatchTimerOf(part).SetEnabled(true); });
}

// A bevel 17 pixels long and as thick as the control; the arrow goes on
// before the bevel, which covers the surface's outer pixels on all sides.
void ctlScrollbar::PaintPartBevel(Part part, const EdgeFlags& edges) {
    host::Surface& surface = SurfaceOf(part);
    const bool hasGlyph = part != Part::Thumb;
    const Boolean firstButton = part == Part::UpArrow ? True : False;
    host::RECT rect;
    RunStep([&] {
        const BarAxis axis = Axis();
        const XYOf<int32_t> size = axis.XY(BevelLength, ToLong(axis.ClientThickness(UserControl)));
        SizeSurface(surface, size.x, size.y);
    });
    RunStep([&] { LayoutParts(); });
    RunStep([&] { host::SetRect(rect, 0, 0, ToLong(surface.ScaleWidth()), ToLong(surface.ScaleHeight())); });
    if (PressedTestHolds(part)) {
        if (hasGlyph) RunStep([&] { DrawArrowGlyph(surface, True, firstButton); });
        RunStep([&] { Windows.DrawEdge(surface.hDC(), rect, edges.DownEdge, host::Edge::BF_RECT); });
        return;
    }
    if (hasGlyph) RunStep([&] { DrawArrowGlyph(surface, False, firstButton); });
    if (HoverTestHolds(part)) {
        RunStep([&] { Windows.DrawEdge(surface.hDC(), rect, edges.OverEdge, host::Edge::BF_RECT); });
        RunStep([&] { WatchTimerOf(part).SetEnabled(true); });
    } else {
        RunStep([&] { Windows.DrawEdge(surface.hDC(), rect, edges.NormalEdge, host::Edge::BF_RECT); });
    }
}

}  // namespace velmora
