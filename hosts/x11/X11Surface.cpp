#include "hosts/x11/X11Surface.h"

#include <algorithm>

#include "hosts/x11/X11Image.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

// X positions travel as 16-bit integers and sizes as 16-bit unsigned ones
// of at least 1; the raster keeps the exact values.
constexpr int32_t MinCoordinate = -32768, MaxCoordinate = 32767;
constexpr int32_t MaxWindowSide = 32767;

int32_t ClampCoordinate(int32_t v) { return std::clamp(v, MinCoordinate, MaxCoordinate); }
unsigned ClampSide(int32_t v) { return unsigned(std::clamp(v, 1, MaxWindowSide)); }

bool IsEmpty(const host::RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

host::RECT Union(const host::RECT& a, const host::RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Contains(const host::RECT& outer, const host::RECT& inner) {
    return !IsEmpty(outer) && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// What of `before` lies outside `after`, as one rectangle: a strip when a
// window slides along one axis, all of `before` otherwise.
host::RECT Uncovered(const host::RECT& before, const host::RECT& after) {
    if (IsEmpty(before)) return {};
    if (IsEmpty(after) || after.right <= before.left || after.left >= before.right || after.bottom <= before.top ||
        after.top >= before.bottom)
        return before;
    host::RECT r = before;
    if (after.left <= before.left && after.right >= before.right) {
        if (after.top <= before.top) r.top = std::max(before.top, after.bottom);
        if (after.bottom >= before.bottom) r.bottom = std::min(before.bottom, after.top);
    } else if (after.top <= before.top && after.bottom >= before.bottom) {
        if (after.left <= before.left) r.left = std::max(before.left, after.right);
        if (after.right >= before.right) r.right = std::min(before.right, after.left);
    }
    return IsEmpty(r) ? host::RECT{} : r;
}

template <class Window>
host::RECT RectOf(const Window& w) {
    if (!w.visible) return {};
    return {w.x, w.y, w.x + w.width, w.y + w.height};
}

host::RECT Clip(const host::RECT& r, int32_t width, int32_t height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

// The smallest rectangle holding every pixel in which the images differ;
// an image of another size differs everywhere.
host::RECT ChangedRect(const raster::PixelImage& now, const raster::PixelImage& before) {
    if (now.width != before.width || now.height != before.height) return {0, 0, now.width, now.height};
    host::RECT r{now.width, now.height, 0, 0};
    for (int32_t y = 0; y < now.height; ++y) {
        const uint32_t* a = now.pixels.data() + size_t(y) * now.width;
        const uint32_t* b = before.pixels.data() + size_t(y) * now.width;
        if (std::equal(a, a + now.width, b)) continue;
        int32_t first = 0, last = now.width - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        r = {std::min(r.left, first), std::min<int32_t>(r.top, y), std::max(r.right, last + 1), y + 1};
    }
    return r;
}

constexpr long SurfaceEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;

}  // namespace

X11Surface::X11Surface(X11Host& host, XWindowId parent, int32_t left, int32_t top, int32_t width, int32_t height,
                       std::string name)
    : RasterSurface(left, top, width, height), host_(host), name_(std::move(name)) {
    XSetWindowAttributes attributes{};
    // No background: the server leaves exposed pixels alone until we push
    // ours, so a repaint never flashes a cleared window.
    attributes.background_pixmap = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = SurfaceEvents;
    window_ = XCreateWindow(host_.Display(), parent, ClampCoordinate(left), ClampCoordinate(top), ClampSide(width),
                            ClampSide(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    sent_ = {ClampCoordinate(left), ClampCoordinate(top), int32_t(ClampSide(width)), int32_t(ClampSide(height)), false};
    hdc_ = host_.RegisterDrawingContext(*this);
    node_.hwnd = hWnd();
    node_.visible = false;
    GeometryChanged();
}

X11Surface::~X11Surface() {
    host_.UnregisterDrawingContext(hdc_);
    host_.Forget(window_);
    XDestroyWindow(host_.Display(), window_);
}

void X11Surface::MarkExposed(const host::RECT& rect, unsigned long serial) {
    // Serials grow by one a request; one that wrapped is never "before".
    if (serial != 0 && long(serial - pushSerial_) < 0 && Contains(pushed_, rect)) return;
    exposed_ = Union(exposed_, rect);
    MarkPixelsChanged();
}

// A window of no width or height does not exist in X; it is unmapped
// instead, which also keeps it out of the pointer probe, as an empty window
// is everywhere else. The host's tree has the new place at once (the
// pointer probe finds the window there); the server gets it with the next
// frame, with the pixels.
void X11Surface::GeometryChanged() {
    if (!window_) return;
    node_.x = ClampCoordinate(DeviceLeft());
    node_.y = ClampCoordinate(DeviceTop());
    node_.width = int32_t(ClampSide(DeviceWidth()));
    node_.height = int32_t(ClampSide(DeviceHeight()));
    node_.visible = DeviceWidth() > 0 && DeviceHeight() > 0;
    geometryPending_ = true;
    MarkPixelsChanged();
    host_.WindowsChanged();
    if (!host_.PointerHeld()) SendGeometry();
}

void X11Surface::SendGeometry() {
    if (!geometryPending_) return;
    geometryPending_ = false;
    const host::RECT before = RectOf(sent_), after = RectOf(node_);
    XDisplay* d = host_.Display();
    if (node_.x != sent_.x || node_.y != sent_.y || node_.width != sent_.width || node_.height != sent_.height)
        XMoveResizeWindow(d, window_, node_.x, node_.y, unsigned(node_.width), unsigned(node_.height));
    if (node_.visible && !sent_.visible) XMapWindow(d, window_);
    if (!node_.visible && sent_.visible) XUnmapWindow(d, window_);
    sent_.x = node_.x;
    sent_.y = node_.y;
    sent_.width = node_.width;
    sent_.height = node_.height;
    sent_.visible = node_.visible;
    const host::RECT uncovered = Uncovered(before, after);
    if (parent_ && !IsEmpty(uncovered)) parent_->MarkExposed(uncovered);
}

void X11Surface::Present() {
    if (!node_.visible || !TakePixelsChanged()) return;
    raster::PixelImage now = Render();
    const host::RECT push = Clip(Union(ChangedRect(now, shown_), exposed_), now.width, now.height);
    exposed_ = {};
    if (IsEmpty(push)) return;
    ++pushes_;
    pushedPixels_ += uint64_t(push.right - push.left) * uint64_t(push.bottom - push.top);
    pushSerial_ = NextRequest(host_.Display());
    pushed_ = push;
    PutPixels(host_.Display(), window_, now, push);
    shown_ = std::move(now);
}

}  // namespace velmora::x11
