// The window-system calls of the control: where the pointer is and which
// window lies under a point. While the pointer is inside one of our regions
// both come from what the pointer events of our windows said, by a hit
// test of the windows the host placed itself; anything else is asked of
// the server. Bevels are drawn into the surface's raster image like every
// other drawing operation.
#include <algorithm>

#include "raster/RasterSurface.h"
#include "hosts/x11/X11Host.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

constexpr int MaxWindowDepth = 64;  // a guard against a tree changing under the walk
constexpr unsigned AllButtonsMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

unsigned MaskOf(unsigned button) { return button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0; }

}  // namespace

int32_t X11Host::DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) {
    return contexts_.DrawEdge(hdc, rect, edge, flags);
}

void X11Host::AddPointerRegion(PointerRegion& region) { regions_.push_back(&region); }

void X11Host::RemovePointerRegion(PointerRegion& region) {
    regions_.erase(std::remove(regions_.begin(), regions_.end(), &region), regions_.end());
}

// Every pointer event of ours carries the pointer's screen position. The
// buttons pressed on our windows hold the server's implicit grab: until the
// last is up, every move comes to us wherever the pointer goes. A crossing
// in grab mode is another client taking the pointer (our implicit grab
// makes none); the crossing at its end, in ungrab mode, gives it back.
void X11Host::NotePointer(const XEventRef& event) {
    int rootX = 0, rootY = 0;
    bool sameScreen = true;
    switch (event.type) {
        case MotionNotify:
            rootX = event.xmotion.x_root;
            rootY = event.xmotion.y_root;
            sameScreen = event.xmotion.same_screen;
            break;
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& b = event.xbutton;
            rootX = b.x_root;
            rootY = b.y_root;
            sameScreen = b.same_screen;
            const unsigned held = b.state & AllButtonsMask;
            pointer_.heldButtons = event.type == ButtonPress ? held | MaskOf(b.button) : held & ~MaskOf(b.button);
            break;
        }
        case EnterNotify:
        case LeaveNotify: {
            const XCrossingEvent& c = event.xcrossing;
            rootX = c.x_root;
            rootY = c.y_root;
            sameScreen = c.same_screen;
            if (c.mode == NotifyGrab && event.type == LeaveNotify) pointer_.foreignGrab = true;
            if (c.mode == NotifyUngrab || (c.mode == NotifyNormal && event.type == EnterNotify)) {
                pointer_.foreignGrab = false;
                if (c.mode == NotifyUngrab) pointer_.heldButtons = 0;
            }
            break;
        }
        default: return;
    }
    pointer_.seen = true;
    pointer_.otherScreen = !sameScreen;
    pointer_.rootX = rootX;
    pointer_.rootY = rootY;
}

bool X11Host::FollowsPointer() const {
    if (!pointer_.seen || pointer_.otherScreen || pointer_.foreignGrab) return false;
    if (pointer_.heldButtons) return true;
    return std::any_of(regions_.begin(), regions_.end(), [](const PointerRegion* r) { return r->HoldsPointer(); });
}

int32_t X11Host::GetCursorPos(host::POINT& point) {
    if (FollowsPointer()) {
        point = {pointer_.rootX, pointer_.rootY};
        return 1;
    }
    ::Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen: the point stays as it was.
    if (!XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask)) return 0;
    point = {rootX, rootY};
    return 1;
}

host::HWND X11Host::WindowFromPoint(host::POINT point) {
    if (!FollowsPointer() || point != host::POINT{pointer_.rootX, pointer_.rootY}) return ServerWindowFromPoint(point);
    // A region the pointer is in answers for its own windows; during a
    // press, also the region the grab has carried the pointer into.
    for (PointerRegion* r : regions_)
        if (r->HoldsPointer() || pointer_.heldButtons)
            if (const XWindowId w = r->WindowAt(point.x, point.y)) return host::HWND(w);
    // Carried off our windows by a press: the server's answer, the same
    // until the next pointer or window event.
    if (serverAnswer_.generation != world_.Generation() || serverAnswer_.point != point)
        serverAnswer_ = {world_.Generation(), point, ServerWindowFromPoint(point)};
    return serverAnswer_.window;
}

// Walks from the root down through the topmost mapped child containing the
// point, each step asking the server, to the deepest window there.
host::HWND X11Host::ServerWindowFromPoint(host::POINT point) {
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
