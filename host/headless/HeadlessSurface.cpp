#include "host/headless/HeadlessSurface.h"

#include <algorithm>
#include <cmath>

#include "host/HostError.h"
#include "host/headless/Desktop.h"
#include "host/raster/Raster.h"
#include "host/raster/SystemColors.h"

namespace velmora::headless {

namespace {

constexpr int64_t MaxSurfacePixels = int64_t{1} << 24;
constexpr int32_t FixedSingleBorderPx = 2;  // a 3D fixed-single border on each side
constexpr double MaxDeviceCoordinate = 1.0e9;

// Nearest whole number, ties to even, as std::nearbyint gives it in the
// default rounding mode, but inline: every repaint rounds some hundred
// coordinates and lengths. Adding and taking away 1.5 * 2^52 leaves the
// rounding to the addition. Only for |v| < 2^51: device coordinates are
// clamped far below that, and surface lengths are refused above 2^24.
double RoundHalfEven(double v) {
    constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
    return (v + Shift) - Shift;
}

[[noreturn, gnu::noinline, gnu::cold]] void RefuseCoordinate() {
    throw host::HostError(host::ErrorNumber::Overflow, "Overflow: coordinate is not finite");
}

// A coordinate on the device: nearest whole pixel, ties to even. Non-finite
// input is refused rather than turned into an arbitrary pixel.
int32_t ToDevice(host::Single v) {
    if (!std::isfinite(v)) RefuseCoordinate();
    const double clamped = std::clamp<double>(v, -MaxDeviceCoordinate, MaxDeviceCoordinate);
    return int32_t(RoundHalfEven(clamped));
}

void CheckLength(host::Single v) {
    if (!std::isfinite(v) || v < 0)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: negative size");
}

}  // namespace

HeadlessSurface::HeadlessSurface(Desktop& desktop, Window& window, std::string name)
    : desktop_(desktop),
      window_(window),
      name_(std::move(name)),
      left_(host::Single(window.x)),
      top_(host::Single(window.y)),
      width_(host::Single(window.width)),
      height_(host::Single(window.height)),
      backColor_(host::SystemColor(raster::SystemColorIndex::ButtonFace)),
      backRgb_(raster::ResolveOleColor(backColor_)),
      hdc_(desktop.RegisterDrawingContext(*this)) {
    window_.surface = this;
    Relayout();
}

HeadlessSurface::~HeadlessSurface() {
    desktop_.UnregisterDrawingContext(hdc_);
    window_.surface = nullptr;
}

namespace {
// Out of line and cold, so that the check in front of every surface
// operation stays small enough to be inlined.
[[gnu::noinline, gnu::cold]] void CheckArmed(FaultInjector& faults, const std::string& name, const char* operation) {
    faults.Check(name, operation);
}
}  // namespace

void HeadlessSurface::Check(const char* operation) {
    if (desktop_.Faults().Armed()) CheckArmed(desktop_.Faults(), name_, operation);
}

host::HWND HeadlessSurface::hWnd() const { return window_.hwnd; }

int32_t HeadlessSurface::BorderPx() const { return borderStyle_ ? FixedSingleBorderPx : 0; }

host::Single HeadlessSurface::ScaleWidth() const { return std::max<host::Single>(0, width_ - 2 * BorderPx()); }
host::Single HeadlessSurface::ScaleHeight() const { return std::max<host::Single>(0, height_ - 2 * BorderPx()); }

void HeadlessSurface::SetLeft(host::Single left) {
    Check("SetLeft");
    const int32_t x = ToDevice(left);
    left_ = left;
    window_.x = x;
}

void HeadlessSurface::SetTop(host::Single top) {
    Check("SetTop");
    const int32_t y = ToDevice(top);
    top_ = top;
    window_.y = y;
}

void HeadlessSurface::SetWidth(host::Single width) {
    Check("SetWidth");
    CheckLength(width);
    // Compared in double precision: a huge length must not wrap in a conversion.
    if (std::nearbyint(double(width)) * double(std::max<int32_t>(window_.height, 1)) > double(MaxSurfacePixels))
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: surface too large");
    width_ = width;
    Relayout();
}

void HeadlessSurface::SetHeight(host::Single height) {
    Check("SetHeight");
    CheckLength(height);
    if (std::nearbyint(double(height)) * double(std::max<int32_t>(window_.width, 1)) > double(MaxSurfacePixels))
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: surface too large");
    height_ = height;
    Relayout();
}

void HeadlessSurface::Relayout() {
    window_.width = int32_t(RoundHalfEven(width_));
    window_.height = int32_t(RoundHalfEven(height_));
    const int32_t innerW = int32_t(RoundHalfEven(ScaleWidth()));
    const int32_t innerH = int32_t(RoundHalfEven(ScaleHeight()));
    if (innerW == image_.width && innerH == image_.height) return;
    // The persistent image keeps what it shows; new room shows the back colour.
    raster::PixelImage resized(innerW, innerH, backRgb_);
    const int32_t w = std::min(innerW, image_.width), h = std::min(innerH, image_.height);
    for (int32_t y = 0; y < h; ++y)
        std::copy_n(image_.pixels.begin() + size_t(y) * image_.width, w, resized.pixels.begin() + size_t(y) * innerW);
    image_ = std::move(resized);
}

void HeadlessSurface::SetBackColor(host::OleColor color) {
    Check("SetBackColor");
    const uint32_t rgb = raster::ResolveOleColor(color);
    backColor_ = color;
    backRgb_ = rgb;
    ++counts_.backColor;
    raster::Fill(image_, backRgb_);
}

void HeadlessSurface::SetBorderStyle(int16_t style) {
    Check("SetBorderStyle");
    if (style != 0 && style != 1)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: border style");
    borderStyle_ = style;
    Relayout();
}

void HeadlessSurface::Cls() {
    Check("Cls");
    ++counts_.cls;
    raster::Fill(image_, backRgb_);
}

void HeadlessSurface::PaintPicture(const host::Picture& picture, host::Single x, host::Single y) {
    Check("PaintPicture");
    const raster::PixelImage* pixels = picture.Pixels();
    if (!pixels) throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture");
    const int32_t px = ToDevice(x), py = ToDevice(y);
    ++counts_.paintPicture;
    raster::Blit(image_, *pixels, px, py);
}

void HeadlessSurface::Line(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                           host::OleColor color) {
    Check("Line");
    const uint32_t rgb = raster::ResolveOleColor(color);
    const int32_t ax = ToDevice(x1), ay = ToDevice(y1), bx = ToDevice(x2), by = ToDevice(y2);
    ++counts_.line;
    raster::DrawLine(image_, ax, ay, bx, by, rgb);
}

raster::PixelImage HeadlessSurface::Render() const {
    if (!borderStyle_) return image_;
    raster::PixelImage whole(window_.width, window_.height, backRgb_);
    const int32_t b = BorderPx();
    raster::CopyOpaque(whole, image_, b, b, host::RECT{b, b, window_.width - b, window_.height - b});
    host::RECT edge{0, 0, window_.width, window_.height};
    raster::DrawEdgeRings(whole, edge, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT);
    return whole;
}

}  // namespace velmora::headless
