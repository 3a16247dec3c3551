#include "hosts/x11/X11Site.h"

#include <exception>
#include <stdexcept>

#include <velmora1/host/HostError.h>
#include "raster/SystemColors.h"
#include "hosts/x11/X11Image.h"
#include "hosts/x11/X11Wheel.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

// X button numbers to the host's: 1 left, 2 middle, 3 right; the wheel
// (4 to 7) and extra buttons are no mouse buttons for the control.
int16_t ButtonOf(unsigned int xButton) {
    switch (xButton) {
        case Button1: return host::MouseButton::Left;
        case Button2: return host::MouseButton::Middle;
        case Button3: return host::MouseButton::Right;
        default: return 0;
    }
}

int16_t HeldSetOf(unsigned int state) {
    int16_t held = 0;
    if (state & Button1Mask) held |= host::MouseButton::Left;
    if (state & Button2Mask) held |= host::MouseButton::Middle;
    if (state & Button3Mask) held |= host::MouseButton::Right;
    return held;
}

// The shift argument: 1 shift, 2 control, 4 alt.
int16_t ShiftOf(unsigned int state) {
    int16_t shift = 0;
    if (state & ShiftMask) shift |= 1;
    if (state & ControlMask) shift |= 2;
    if (state & Mod1Mask) shift |= 4;
    return shift;
}

constexpr unsigned HeldButtonsMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

uint32_t ButtonFaceRgb() { return raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace)); }

}  // namespace

X11Site::X11Site(X11Host& host, XWindowId parent, int32_t x, int32_t y, const host::ControlDesign& design,
                 int32_t clientWidthPx, int32_t clientHeightPx)
    : host_(host) {
    // The timers first: a design they refuse leaves no window behind.
    for (int i = 0; i < host::DesignTimerCount; ++i) {
        const host::TimerDesign& t = design.timers[i];
        timers_[i] = std::make_unique<host::HostTimer>(host_.Timers(), static_cast<host::TimerIndex>(i), t.name,
                                                       t.intervalMs, [this, i] {
            Deliver("Timer", [i](host::HostedControl& c) { c.TimerTick(static_cast<host::TimerIndex>(i)); });
        });
    }
    const int32_t clientWidth = clientWidthPx > 0 ? clientWidthPx : design.widthTwips / host::TwipsPerPixel;
    const int32_t clientHeight = clientHeightPx > 0 ? clientHeightPx : design.heightTwips / host::TwipsPerPixel;
    XDisplay* d = host_.Display();
    XSetWindowAttributes attributes{};
    // The client area shows the button face where no surface lies; the
    // server paints it, so it needs no image of its own.
    attributes.background_pixel = ButtonFaceRgb();
    // Crossings and moves of the client area tell where the pointer is
    // while it is anywhere in the control (hosts/x11/X11Host.h).
    attributes.event_mask = ExposureMask | EnterWindowMask | LeaveWindowMask | PointerMotionMask;
    client_ = XCreateWindow(d, parent, x, y, unsigned(std::max(clientWidth, 1)), unsigned(std::max(clientHeight, 1)),
                            0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    clientNode_.hwnd = host::HWND(client_);
    clientNode_.x = x;
    clientNode_.y = y;
    clientNode_.visible = false;
    // A child window needs its parent first (the thumb lives in the track);
    // among siblings, creation order is stacking order, bottom to top, in
    // the server and in the tree alike.
    for (int created = 0, pass = 0; created < host::DesignSurfaceCount && pass < host::DesignSurfaceCount; ++pass) {
        for (int i = 0; i < host::DesignSurfaceCount; ++i) {
            const host::SurfaceDesign& s = design.surfaces[i];
            if (surfaces_[i] || (s.parent >= 0 && !surfaces_[s.parent])) continue;
            parentOf_[i] = s.parent;
            const XWindowId into = s.parent >= 0 ? surfaces_[s.parent]->Window() : client_;
            surfaces_[i] = std::make_unique<X11Surface>(
                host_, into, s.leftTwips / host::TwipsPerPixel, s.topTwips / host::TwipsPerPixel,
                s.widthTwips / host::TwipsPerPixel, s.heightTwips / host::TwipsPerPixel, s.name);
            surfaces_[i]->SetBorderStyle(s.borderStyle);
            if (s.parent >= 0) surfaces_[i]->SetParentSurface(surfaces_[s.parent].get());
            host::StackOnTop(surfaces_[i]->Node(), s.parent >= 0 ? surfaces_[s.parent]->Node() : clientNode_);
            host_.Listen(surfaces_[i]->Window(), *this);
            ++created;
        }
    }
    for (const auto& surface : surfaces_)
        if (!surface) throw std::logic_error("control design: a surface's parent chain does not reach the control");
    host_.Listen(client_, *this);
    host_.AddPresenter(*this);
    host_.AddPointerRegion(*this);
    SetClientSize(clientWidth, clientHeight);
}

X11Site::~X11Site() {
    host_.RemovePointerRegion(*this);
    host_.RemovePresenter(*this);
    host_.Forget(client_);
    for (auto& t : timers_) t.reset();
    // Children before the window they live in, so that none is destroyed twice.
    for (int i = 0; i < host::DesignSurfaceCount; ++i)
        if (parentOf_[i] >= 0) surfaces_[i].reset();
    for (auto& surface : surfaces_) surface.reset();
    XDestroyWindow(host_.Display(), client_);
    XFlush(host_.Display());
}

host::ControlSite X11Site::Site() { return host::SiteInDesignOrder(*this, host_, surfaces_, timers_); }

void X11Site::ApplyClientSize(int32_t widthPx, int32_t heightPx) {
    clientNode_.width = widthPx;
    clientNode_.height = heightPx;
    XDisplay* d = host_.Display();
    XResizeWindow(d, client_, unsigned(std::max(widthPx, 1)), unsigned(std::max(heightPx, 1)));
    // An empty client area is no window at all in X.
    const bool show = widthPx > 0 && heightPx > 0;
    if (show && !clientNode_.visible) XMapWindow(d, client_);
    if (!show && clientNode_.visible) XUnmapWindow(d, client_);
    clientNode_.visible = show;
    host_.WindowsChanged();
}

void X11Site::MoveClient(int32_t x, int32_t y) {
    XMoveWindow(host_.Display(), client_, x, y);
    clientNode_.x = x;
    clientNode_.y = y;
    placeKnown_ = false;
    host_.WindowsChanged();
}

int X11Site::SurfaceIndexOf(XWindowId window) const {
    for (int i = 0; i < host::DesignSurfaceCount; ++i)
        if (surfaces_[i] && surfaces_[i]->Window() == window) return i;
    return -1;
}

void X11Site::Deliver(const char* what, const std::function<void(host::HostedControl&)>& call) {
    host::HostedControl* control = Control();
    if (control) Reporting(what, [&] { call(*control); });
}

void X11Site::Reporting(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const host::HostError& e) {
        host_.ReportError(std::string(what) + ": run-time error " + std::to_string(e.Number()) + ": " + e.what());
    } catch (const std::exception& e) {
        host_.ReportError(std::string(what) + ": " + e.what());
    }
}

// The client area's crossings: the pointer is in the control from an enter
// (into the area or anything in it) until a leave that does not go into one
// of its children. A crossing into or out of another client's grab counts
// the same way; while that grab lasts the host asks the server.
void X11Site::NoteCrossing(const XEventRef& event) {
    const XCrossingEvent& c = event.xcrossing;
    if (!c.same_screen) {
        holdsPointer_ = false;
        return;
    }
    LearnPlace(c.x_root, c.y_root, c.x, c.y);
    if (event.type == EnterNotify) holdsPointer_ = true;
    else if (c.detail != NotifyInferior) holdsPointer_ = false;
}

void X11Site::LearnPlace(int32_t rootX, int32_t rootY, int32_t x, int32_t y) {
    rootLeft_ = rootX - x;
    rootTop_ = rootY - y;
    placeKnown_ = true;
}

bool X11Site::Place(int32_t& rootX, int32_t& rootY) {
    if (!placeKnown_) {
        int x = 0, y = 0;
        ::Window child = 0;
        if (!XTranslateCoordinates(host_.Display(), client_, host_.Root(), 0, 0, &x, &y, &child)) return false;
        rootLeft_ = x;
        rootTop_ = y;
        placeKnown_ = true;
    }
    rootX = rootLeft_;
    rootY = rootTop_;
    return true;
}

host::POINT X11Site::OffsetOf(int index) const {
    host::POINT offset{0, 0};
    for (int i = index; i >= 0; i = parentOf_[i]) {
        offset.x += surfaces_[i]->WindowLeft();
        offset.y += surfaces_[i]->WindowTop();
    }
    return offset;
}

host::POINT X11Site::LocalPoint(int index, int32_t rootX, int32_t rootY, int32_t x, int32_t y, bool sent) {
    int32_t left = 0, top = 0;
    if (sent || !Place(left, top)) return {x, y};
    const host::POINT offset = OffsetOf(index);
    return {rootX - left - offset.x, rootY - top - offset.y};
}

// The tree knows the client area's windows in its own pixels; where the
// area lies on the screen comes from Place, which an unmapped area, under
// no point, does not need to ask.
XWindowId X11Site::WindowAt(int32_t rootX, int32_t rootY) {
    int32_t left = 0, top = 0;
    if (!clientNode_.visible || !Place(left, top)) return 0;
    const host::TreeWindow* hit = host::DeepestAt(clientNode_, rootX - left, rootY - top);
    return hit ? XWindowId(hit->hwnd) : 0;
}

// Each notch is a turn of its own, as the server sends it, with the X
// default of lines; the listener (the Bar) steps. While a button is held the
// wheel is left alone, so that it cannot end a hold or a drag.
void X11Site::DeliverWheel(unsigned xButton) {
    host::WheelListener* wheel = Wheel();
    if (!wheel) return;
    Reporting("Wheel", [&] { wheel->WheelTurned(NotchOfButton(xButton), WheelLinesPerNotch); });
}

// The press of a button gives its window the server's implicit grab, so
// the moves and the release until every button is up come to that window
// wherever the pointer is.
void X11Site::HandleEvent(const XEventRef& event) {
    if (event.xany.window == client_) {
        // Only the server's own events tell where the pointer is.
        if (event.xany.send_event) return;
        if (event.type == EnterNotify || event.type == LeaveNotify) NoteCrossing(event);
        else if (event.type == MotionNotify && event.xmotion.same_screen)
            LearnPlace(event.xmotion.x_root, event.xmotion.y_root, event.xmotion.x, event.xmotion.y);
        return;
    }
    const int index = SurfaceIndexOf(event.xany.window);
    if (event.type == Expose) {
        if (index >= 0) {
            const XExposeEvent& e = event.xexpose;
            surfaces_[index]->MarkExposed({e.x, e.y, e.x + e.width, e.y + e.height}, e.serial);
        }
        return;
    }
    if (index < 0) return;
    const auto surface = static_cast<host::SurfaceIndex>(index);
    switch (event.type) {
        case ButtonPress: {
            const XButtonEvent& b = event.xbutton;
            if (IsWheelButton(b.button)) {
                if (!(b.state & HeldButtonsMask)) DeliverWheel(b.button);
                return;
            }
            const int16_t button = ButtonOf(b.button);
            if (!button) return;
            if (host_.IsDoubleClick(button, b.time, b.x_root, b.y_root, b.window)) {
                Deliver("DblClick", [&](host::HostedControl& c) { c.DblClick(surface); });
                return;
            }
            const host::POINT p = LocalPoint(index, b.x_root, b.y_root, b.x, b.y, b.send_event);
            Deliver("MouseDown", [&](host::HostedControl& c) {
                c.MouseDown(surface, button, ShiftOf(b.state), host::Single(p.x), host::Single(p.y));
            });
            return;
        }
        case ButtonRelease: {
            const XButtonEvent& b = event.xbutton;
            const int16_t button = ButtonOf(b.button);
            if (!button) return;
            const host::POINT p = LocalPoint(index, b.x_root, b.y_root, b.x, b.y, b.send_event);
            Deliver("MouseUp", [&](host::HostedControl& c) {
                c.MouseUp(surface, button, ShiftOf(b.state), host::Single(p.x), host::Single(p.y));
            });
            return;
        }
        case MotionNotify: {
            const XMotionEvent& m = event.xmotion;
            const host::POINT p = LocalPoint(index, m.x_root, m.y_root, m.x, m.y, m.send_event);
            Deliver("MouseMove", [&](host::HostedControl& c) {
                c.MouseMove(surface, HeldSetOf(m.state), ShiftOf(m.state), host::Single(p.x), host::Single(p.y));
            });
            return;
        }
        default: return;
    }
}

// Every place first: a window that moves uncovers part of its parent (the
// thumb, of the track), which the parent's pixels then repair in the same
// frame instead of a frame later, when the server's exposure comes back.
void X11Site::Present() {
    for (auto& s : surfaces_) s->SendGeometry();
    for (auto& s : surfaces_) s->Present();
}

raster::PixelImage X11Site::Screenshot() {
    Present();
    host_.Sync();
    return GrabPixels(host_.Display(), client_, clientNode_.width, clientNode_.height);
}

}  // namespace velmora::x11
