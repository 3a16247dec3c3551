// The window-system calls of the control, answered by the X server: where
// the pointer is and which window lies under a point. Bevels are drawn into
// the surface's raster image like every other drawing operation.
#include "host/raster/RasterSurface.h"
#include "host/x11/X11Host.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {
constexpr int MaxWindowDepth = 64;  // a guard against a tree changing under the walk
}

int32_t X11Host::DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) {
    return contexts_.DrawEdge(hdc, rect, edge, flags);
}

int32_t X11Host::GetCursorPos(host::POINT& point) {
    ::Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen: the point stays as it was.
    if (!XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask)) return 0;
    point = {rootX, rootY};
    return 1;
}

// Walks from the root down through the topmost mapped child containing the
// point, each step asking the server, to the deepest window there.
host::HWND X11Host::WindowFromPoint(host::POINT point) {
    if (point.x < 0 || point.y < 0 || point.x >= ScreenWidth() || point.y >= ScreenHeight()) return 0;
    ::Window current = root_;
    for (int depth = 0; depth < MaxWindowDepth; ++depth) {
        ::Window child = 0;
        int x = 0, y = 0;
        if (!XTranslateCoordinates(display_, root_, current, point.x, point.y, &x, &y, &child)) break;
        if (child == 0) break;
        current = child;
    }
    return host::HWND(current);
}

}  // namespace velmora::x11
