// Whether the window directly under the pointer is a given surface. It
// compares window identities, not rectangles: a window over the surface, or
// the thumb inside the track, makes it False.
#include "core/ctlScrollbar.h"

namespace velmora {

Boolean ctlScrollbar::IsCursorOver(host::HWND hWnd) {
    host::POINT point{0, 0};
    // A failed query leaves the point at (0, 0), and the answer is for there.
    Windows.GetCursorPos(point);
    return Windows.WindowFromPoint(point) == hWnd ? True : False;
}

}  // namespace velmora
