#include "host/x11/X11Surface.h"

#include <algorithm>

#include "host/x11/X11Image.h"

#include <X11/Xlib.h>

namespace velmora::x11 {

namespace {

// X positions travel as 16-bit integers and sizes as 16-bit unsigned ones
// of at least 1; the raster keeps the exact values.
constexpr int32_t MinCoordinate = -32768, MaxCoordinate = 32767;
constexpr int32_t MaxWindowSide = 32767;

int32_t ClampCoordinate(int32_t v) { return std::clamp(v, MinCoordinate, MaxCoordinate); }
unsigned ClampSide(int32_t v) { return unsigned(std::clamp(v, 1, MaxWindowSide)); }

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
    hdc_ = host_.RegisterDrawingContext(*this);
    GeometryChanged();
}

X11Surface::~X11Surface() {
    host_.UnregisterDrawingContext(hdc_);
    host_.Forget(window_);
    XDestroyWindow(host_.Display(), window_);
}

// A window of no width or height does not exist in X; it is unmapped
// instead, which also keeps it out of the pointer probe, as an empty window
// is everywhere else.
void X11Surface::GeometryChanged() {
    if (!window_) return;
    XDisplay* d = host_.Display();
    XMoveResizeWindow(d, window_, ClampCoordinate(DeviceLeft()), ClampCoordinate(DeviceTop()),
                      ClampSide(DeviceWidth()), ClampSide(DeviceHeight()));
    const bool show = DeviceWidth() > 0 && DeviceHeight() > 0;
    if (show && !mapped_) XMapWindow(d, window_);
    if (!show && mapped_) XUnmapWindow(d, window_);
    mapped_ = show;
    MarkPixelsChanged();
}

void X11Surface::Present() {
    if (!mapped_ || !TakePixelsChanged()) return;
    ++pushes_;
    PutPixels(host_.Display(), window_, Render());
}

}  // namespace velmora::x11
