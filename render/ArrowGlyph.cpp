// The arrow on a bevelled button: four lines, 1, 3, 5 and 7 pixels long,
// from the apex to the base. The along positions are fixed by the bevel
// length; only the across centre follows the control's thickness.
#include <cmath>

#include "core/Numeric.h"
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::DrawArrowGlyph(host::Surface& Surface, Boolean Pressed, Boolean FirstButton) {
    const int32_t m = int32_t(std::floor(BevelLength / 2.0 + 0.5));
    // The client's cross size, not the button's: in bevel mode they agree.
    const BarAxis axis = Axis();
    const double crossSize = axis.ClientThickness(UserControl);
    const int32_t c = numeric::ToLong(std::floor(crossSize / 2.0 + 0.5));
    const int32_t d = Pressed == True ? 1 : 0;  // a pressed arrow moves one pixel right and down
    for (int32_t k = 0; k < 4; ++k) {
        int32_t along, from, to;
        if (FirstButton == True) {
            along = m - 2 + k + d;
            from = c - 1 - k + d;
            to = c + k + d;
        } else {
            along = m - 3 + k + d;
            from = c - 4 + k + d;
            to = c + 3 - k + d;
        }
        // The line paints its start point and not its end point, so each run
        // is centred on c - 1 + d. Each run lies across the bar.
        const XYOf<Single> start = axis.XY(Single(along), Single(from));
        const XYOf<Single> end = axis.XY(Single(along), Single(to));
        Surface.Line(start.x, start.y, end.x, end.y, COLOR_BTNTEXT);
    }
}

}  // namespace velmora
