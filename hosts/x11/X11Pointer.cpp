// The window-system calls of the control: where the pointer is and which
// window lies under a point. While the pointer is inside one of our regions
// both come from what the pointer events of our windows said, by a hit
// test of the windows the host placed itself; anything else is asked of
// the server. Bevels are drawn into the surface's raster image like every
// other drawing operation.
#include <algorithm>

#include "raster/RasterSurface.h"
#include <velmora1/x11/X11Host.h>
#include "hosts/x11/X11HostState.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

constexpr int MaxWindowDepth = 64;  // a guard against a tree changing under the walk
constexpr unsigned AllButtonsMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

unsigned MaskOf(unsigned button) { return button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0; }

}  // namespace

int32_t X11Host::DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) {
    return state_->contexts_.DrawEdge(hdc, rect, edge, flags);
}

void X11Host::AddPointerRegion(PointerRegion& region) { state_->regions_.push_back(&region); }

void X11Host::RemovePointerRegion(PointerRegion& region) {
    std::vector<PointerRegion*>& regions = state_->regions_;
    regions.erase(std::remove(regions.begin(), regions.end(), &region), regions.end());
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
            state_->pointer_.heldButtons = event.type == ButtonPress ? held | MaskOf(b.button) : held & ~MaskOf(b.button);
            break;
        }
        case EnterNotify:
        case LeaveNotify: {
            const XCrossingEvent& c = event.xcrossing;
            rootX = c.x_root;
            rootY = c.y_root;
            sameScreen = c.same_screen;
            if (c.mode == NotifyGrab && event.type == LeaveNotify) state_->pointer_.foreignGrab = true;
            if (c.mode == NotifyUngrab || (c.mode == NotifyNormal && event.type == EnterNotify)) {
                state_->pointer_.foreignGrab = false;
                if (c.mode == NotifyUngrab) state_->pointer_.heldButtons = 0;
            }
            break;
        }
        default: return;
    }
    state_->pointer_.seen = true;
    state_->pointer_.otherScreen = !sameScreen;
    state_->pointer_.rootX = rootX;
    state_->pointer_.rootY = rootY;
}

bool X11Host::FollowsPointer() const {
    const State::Pointer& pointer = state_->pointer_;
    if (!pointer.seen || pointer.otherScreen || pointer.foreignGrab) return false;
    if (pointer.heldButtons) return true;
    const std::vector<PointerRegion*>& regions = state_->regions_;
    return std::any_of(regions.begin(), regions.end(), [](const PointerRegion* r) { return r->HoldsPointer(); });
}

int32_t X11Host::GetCursorPos(host::POINT& point) {
    if (FollowsPointer()) {
        point = {state_->pointer_.rootX, state_->pointer_.rootY};
        return 1;
    }
    ::Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen: the point stays as it was.
    if (!XQueryPointer(state_->display_, state_->root_, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask)) return 0;
    point = {rootX, rootY};
    return 1;
}

host::HWND X11Host::WindowFromPoint(host::POINT point) {
    const host::POINT followed{state_->pointer_.rootX, state_->pointer_.rootY};
    if (!FollowsPointer() || point != followed) return ServerWindowFromPoint(point);
    // A region the pointer is in answers for its own windows; during a
    // press, also the region the grab has carried the pointer into.
    for (PointerRegion* r : state_->regions_)
        if (r->HoldsPointer() || state_->pointer_.heldButtons)
            if (const XWindowId w = r->WindowAt(point.x, point.y)) return host::HWND(w);
    // Carried off our windows by a press: the server's answer, the same
    // until the next pointer or window event.
    if (state_->serverAnswer_.generation != state_->world_.Generation() || state_->serverAnswer_.point != point)
        state_->serverAnswer_ = {state_->world_.Generation(), point, ServerWindowFromPoint(point)};
    return state_->serverAnswer_.window;
}

// Walks from the root down through the topmost mapped child containing the
// point, each step asking the server, to the deepest window there.
host::HWND X11Host::ServerWindowFromPoint(host::POINT point) {
    if (point.x < 0 || point.y < 0 || point.x >= ScreenWidth() || point.y >= ScreenHeight()) return 0;
    ::Window current = state_->root_;
    for (int depth = 0; depth < MaxWindowDepth; ++depth) {
        ::Window child = 0;
        int x = 0, y = 0;
        if (!XTranslateCoordinates(state_->display_, state_->root_, current, point.x, point.y, &x, &y, &child)) break;
        if (child == 0) break;
        current = child;
    }
    return host::HWND(current);
}

}  // namespace velmora::x11
