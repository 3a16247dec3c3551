#include "raster/RasterSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Rounding.h>
#include "raster/Raster.h"
#include "raster/SystemColors.h"

namespace velmora::raster {

namespace {

constexpr int64_t MaxSurfacePixels = int64_t{1} << 24;
constexpr int32_t FixedSingleBorderPx = 2;  // a 3D fixed-single border on each side
constexpr double MaxDeviceCoordinate = 1.0e9;

using host::RoundHalfEven;

[[noreturn, gnu::noinline, gnu::cold]] void RefuseCoordinate() {
    throw host::HostError(host::ErrorNumber::Overflow, "Overflow: coordinate is not finite");
}

// A coordinate on the device: nearest whole pixel, ties to even. Non-finite
// input is refused rather than turned into an arbitrary pixel.
// Nearly every coordinate lies within the bound, and one comparison passes
// it straight to the rounding; the bound is exact in single precision.
int32_t ToDevice(host::Single v) {
    constexpr float Bound = float(MaxDeviceCoordinate);
    static_assert(double(Bound) == MaxDeviceCoordinate);
    if (std::fabs(v) <= Bound) [[likely]]
        return int32_t(host::RoundHalfEvenBelow2To51(v));
    if (!std::isfinite(v)) RefuseCoordinate();
    return int32_t(v < 0 ? -MaxDeviceCoordinate : MaxDeviceCoordinate);
}

void CheckLength(host::Single v) {
    if (!std::isfinite(v) || v < 0)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: negative size");
}

// Compared in double precision: a huge length must not wrap in a conversion.
void CheckArea(host::Single length, int32_t otherPx) {
    const double rounded = RoundHalfEven(length);
    if (rounded * double(std::max<int32_t>(otherPx, 1)) > double(MaxSurfacePixels))
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: surface too large");
}

}  // namespace

RasterSurface::RasterSurface(int32_t left, int32_t top, int32_t width, int32_t height, const SystemScheme& scheme)
    : left_(host::Single(left)),
      top_(host::Single(top)),
      width_(host::Single(width)),
      height_(host::Single(height)),
      deviceLeft_(left),
      deviceTop_(top),
      deviceWidth_(width),
      deviceHeight_(height),
      backColor_(host::SystemColor(SystemColorIndex::ButtonFace)),
      scheme_(&scheme),
      backRgb_(ResolveOleColor(backColor_, *scheme_)),
      clearRgb_(backRgb_) {
    Relayout();
}

int32_t RasterSurface::BorderPx() const { return borderStyle_ ? FixedSingleBorderPx : 0; }


// The repaint places every surface on every call, nearly always where it
// is: the same coordinate rounds to the same pixel, so it is not rounded
// again. A stored coordinate is always finite, so the comparison is exact.
// The value is stored as given either way (a -0 stays -0).
void RasterSurface::Place(host::Single& stored, int32_t& devicePx, host::Single value) {
    if (value == stored) [[likely]] {
        stored = value;
        return;
    }
    PlaceAnew(stored, devicePx, value);
}

void RasterSurface::PlaceAnew(host::Single& stored, int32_t& devicePx, host::Single value) {
    const int32_t px = ToDevice(value);  // refuses before anything changes
    const bool moved = px != devicePx;
    devicePx = px;
    stored = value;
    if (moved) GeometryChanged();
}

void RasterSurface::SetLeft(host::Single left) {
    Check("SetLeft");
    Place(left_, deviceLeft_, left);
}

void RasterSurface::SetTop(host::Single top) {
    Check("SetTop");
    Place(top_, deviceTop_, top);
}

// The repaint sets every length on every call, most often to the value it
// already has. The window and the image are then already at the sizes
// Relayout would give them (only Relayout changes those, from these lengths),
// so it is skipped. The stored length passed the length and area checks
// when it was set, against the other length as it is now (each length is
// checked against the other), so it would pass them again. Nothing shown
// changes either.
void RasterSurface::Size(host::Single& stored, host::Single value, int32_t otherDevicePx) {
    if (value == stored) [[likely]] {
        stored = value;
        return;
    }
    SizeAnew(stored, value, otherDevicePx);
}

void RasterSurface::SizeAnew(host::Single& stored, host::Single value, int32_t otherDevicePx) {
    CheckLength(value);
    CheckArea(value, otherDevicePx);
    stored = value;
    Relayout();
}

void RasterSurface::SetWidth(host::Single width) {
    Check("SetWidth");
    Size(width_, width, deviceHeight_);
}

void RasterSurface::SetHeight(host::Single height) {
    Check("SetHeight");
    Size(height_, height, deviceWidth_);
}

// The window's and the image's sizes follow from width_, height_ and the
// border style alone.
void RasterSurface::Relayout() {
    Settle();  // the kept part of the image must be its real pixels
    scaleWidth_ = std::max<host::Single>(0, width_ - 2 * BorderPx());
    scaleHeight_ = std::max<host::Single>(0, height_ - 2 * BorderPx());
    const int32_t outerW = int32_t(RoundHalfEven(width_)), outerH = int32_t(RoundHalfEven(height_));
    const bool moved = outerW != deviceWidth_ || outerH != deviceHeight_;
    deviceWidth_ = outerW;
    deviceHeight_ = outerH;
    const int32_t innerW = int32_t(RoundHalfEven(ScaleWidth()));
    const int32_t innerH = int32_t(RoundHalfEven(ScaleHeight()));
    if (innerW != image_.width || innerH != image_.height) {
        // The persistent image keeps what it shows; new room shows the back colour.
        const int32_t w = std::min(innerW, image_.width), h = std::min(innerH, image_.height);
        // The record still holds if the image showed only the back colour,
        // the colour of the new room; it holds afresh if nothing of the old
        // image is kept. Then no pixels are needed.
        const bool onlyBack = (w == 0 || h == 0) || ShowsOnly(backRgb_);
        if (onlyBack && !keepsPixels_) {
            image_.width = innerW;
            image_.height = innerH;
            ReleasePixels();
        } else {
            Materialize();
            PixelImage resized(innerW, innerH, backRgb_);
            for (int32_t y = 0; y < h; ++y)
                std::copy_n(image_.pixels.begin() + size_t(y) * image_.width, w,
                            resized.pixels.begin() + size_t(y) * innerW);
            image_ = std::move(resized);
        }
        known_ = onlyBack;
        drawnCount_ = 0;
        clearRgb_ = backRgb_;
    }
    if (moved) GeometryChanged();
    MarkPixelsChanged();
}

void RasterSurface::SchemeChanging() {
    // The record's bevels take their colours from the scheme: the same
    // drawings will no longer give the same pixels, so the pixels they gave
    // are kept until the next clear.
    Settle();
    // Nor do the same lines: each is resolved anew when it is next asked for.
    for (LineAsked& asked : asked_) asked.x1 = Unasked;
    if (!known_) return;
    bool bevels = false;
    for (uint8_t i = 0; i < drawnCount_; ++i) bevels |= drawn_[i].kind == Drawing::Kind::Edge;
    if (!bevels) return;
    Materialize();
    known_ = false;
}

void RasterSurface::UseScheme(const SystemScheme& scheme) {
    SchemeChanging();
    scheme_ = &scheme;
    // The back colour is kept as the colour it stands for: the next clear
    // shows the new one.
    backRgb_ = ResolveOleColor(backColor_, *scheme_);
}

void RasterSurface::SetBackColor(host::OleColor color) {
    Check("SetBackColor");
    const uint32_t rgb = ResolveOleColor(color, *scheme_);
    backColor_ = color;
    ++counts_.backColor;
    backRgb_ = rgb;
    // Straight after a clear to this colour: the redraw goes on.
    if (redrawing_ && matched_ == 0 && clearRgb_ == rgb) return;
    Settle();
    if (!ShowsOnly(rgb)) ClearTo(rgb);
}

void RasterSurface::ClearTo(uint32_t rgb) {
    if (keepsPixels_) {
        image_.pixels.resize(size_t(image_.width) * size_t(image_.height));
        hasPixels_ = true;
        Fill(image_, rgb);
    } else if (hasPixels_) {
        ReleasePixels();
    }
    MarkPixelsChanged();
    known_ = true;
    drawnCount_ = 0;
    clearRgb_ = rgb;
}

void RasterSurface::SetBorderStyle(int16_t style) {
    Check("SetBorderStyle");
    if (style != 0 && style != 1)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid property value: border style");
    borderStyle_ = style;
    Relayout();
}

void RasterSurface::Cls() {
    Check("Cls");
    ++counts_.cls;
    // Nearly every clear: the last repaint drew what was shown before it
    // (so nothing is pending), the record stands for what is shown, in the
    // back colour, and no pixels were read from it.
    if ((!redrawing_ || matched_ == drawnCount_) && known_ && clearRgb_ == backRgb_ && !hasPixels_) [[likely]] {
        redrawing_ = drawnCount_ > 0;
        matched_ = 0;
        return;
    }
    ClsAnew();
}

void RasterSurface::ClsAnew() {
    Settle();
    if (known_ && clearRgb_ == backRgb_) {
        redrawing_ = drawnCount_ > 0;
        matched_ = 0;
        // The record stands for the pixels, which were only read.
        if (hasPixels_ && !keepsPixels_) ReleasePixels();
        return;
    }
    ClearTo(backRgb_);
}

void RasterSurface::Settle() const {
    if (!redrawing_) return;
    redrawing_ = false;
    if (matched_ == drawnCount_) return;  // the same drawings again: the same pixels
    pixelsChanged_ = true;
    drawnCount_ = matched_;
    if (!hasPixels_) return;  // the record alone is what it shows
    Fill(image_, clearRgb_);
    for (uint8_t i = 0; i < drawnCount_; ++i) Apply(image_, drawn_[i]);
}

void RasterSurface::ReleasePixels() {
    std::vector<uint32_t>().swap(image_.pixels);  // an assignment would keep the block
    hasPixels_ = false;
}

void RasterSurface::Materialize() const {
    if (hasPixels_) return;
    RenderRecord(image_);
    hasPixels_ = true;
}

void RasterSurface::RenderRecord(PixelImage& target) const {
    target.width = image_.width;
    target.height = image_.height;
    target.pixels.assign(size_t(image_.width) * size_t(image_.height), clearRgb_);
    for (uint8_t i = 0; i < drawnCount_; ++i) Apply(target, drawn_[i]);
}

int RasterSurface::DrawAnew(const Drawing& drawing) {
    Settle();
    MarkPixelsChanged();
    if (known_ && drawnCount_ < MaxDrawings) {
        if (hasPixels_) Apply(image_, drawing);
        asked_[drawnCount_] = {Unasked, Unasked, Unasked, Unasked, 0};
        drawn_[drawnCount_] = drawing;
        return drawnCount_++;
    }
    Materialize();
    Apply(image_, drawing);
    known_ = false;
    keepsPixels_ = true;
    return -1;
}

void RasterSurface::Apply(PixelImage& target, const Drawing& d, int32_t dx, int32_t dy) const {
    if (d.kind == Drawing::Kind::Line) DrawLine(target, d.x1 + dx, d.y1 + dy, d.x2 + dx, d.y2 + dy, d.a);
    else DrawEdgeRings(target, host::RECT{d.x1 + dx, d.y1 + dy, d.x2 + dx, d.y2 + dy}, d.a, d.b, *scheme_);
}

// Whether the drawing paints only pixels of a w x h image, so that the
// image's edges clip nothing of it. A line paints within the box of its
// ends, less its last point: one along a row or a column may end just past
// the edge.
bool RasterSurface::LiesInside(const Drawing& d, int32_t w, int32_t h) {
    auto in = [](int32_t v, int32_t limit) { return v >= 0 && v < limit; };
    if (d.kind == Drawing::Kind::Edge) return d.x1 >= 0 && d.y1 >= 0 && d.x2 <= w && d.y2 <= h;
    if (d.y1 == d.y2) return in(d.y1, h) && d.x1 >= -1 && d.x1 <= w && d.x2 >= -1 && d.x2 <= w && in(d.x1, w);
    if (d.x1 == d.x2) return in(d.x1, w) && d.y1 >= -1 && d.y1 <= h && d.y2 >= -1 && d.y2 <= h && in(d.y1, h);
    return in(d.x1, w) && in(d.x2, w) && in(d.y1, h) && in(d.y2, h);
}

void RasterSurface::PaintPicture(const host::Picture& picture, host::Single x, host::Single y) {
    Check("PaintPicture");
    const PixelImage* pixels = picture.Pixels();
    if (!pixels) throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture");
    const int32_t px = ToDevice(x), py = ToDevice(y);
    ++counts_.paintPicture;
    Settle();
    Materialize();
    Blit(image_, *pixels, px, py, picture.Opaque());
    known_ = false;
    keepsPixels_ = true;
    MarkPixelsChanged();
}

void RasterSurface::Line(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                         host::OleColor color) {
    if (*operationsWatched_) [[unlikely]]
        return LineWatched(x1, y1, x2, y2, color);
    // A redraw nearly always asks for the line it drew at this place the
    // time before, in the same coordinates and colour.
    if (redrawing_ && matched_ < drawnCount_ && asked_[matched_].Is(x1, y1, x2, y2, color)) [[likely]] {
        ++counts_.line;
        ++matched_;
        return;
    }
    LineAnew(x1, y1, x2, y2, color, ResolveOleColor(color, *scheme_));
}

// While operations are watched: checked, then drawn the long way, which
// gives the same record.
void RasterSurface::LineWatched(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                                host::OleColor color) {
    CheckOperation("Line");
    LineAnew(x1, y1, x2, y2, color, ResolveOleColor(color, *scheme_));
}

// Out of line, so that the matched line above sets up no frame for it.
void RasterSurface::LineAnew(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                             host::OleColor color, uint32_t rgb) {
    const int32_t ax = ToDevice(x1), ay = ToDevice(y1), bx = ToDevice(x2), by = ToDevice(y2);
    ++counts_.line;
    const int place = Draw({Drawing::Kind::Line, ax, ay, bx, by, rgb, 0});
    if (place >= 0) asked_[size_t(place)] = {x1, y1, x2, y2, color};
}

void RasterSurface::DrawEdge(const host::RECT& rect, uint32_t edge, uint32_t flags) {
    // Compared field by field where it would be made: the usual bevel, the
    // one drawn at this place the time before, is never built at all.
    if (redrawing_ && matched_ < drawnCount_) {
        const Drawing& d = drawn_[matched_];
        if (d.kind == Drawing::Kind::Edge && d.x1 == rect.left && d.y1 == rect.top && d.x2 == rect.right &&
            d.y2 == rect.bottom && d.a == edge && d.b == flags) [[likely]] {
            ++matched_;
            return;
        }
    }
    DrawAnew({Drawing::Kind::Edge, rect.left, rect.top, rect.right, rect.bottom, edge, flags});
}

namespace {
// Where a surface without pixels of its own is drawn to be copied: one for
// every surface of the thread, each copy made before the next surface is drawn.
PixelImage& Scratch() {
    thread_local PixelImage scratch;
    return scratch;
}
}  // namespace

PixelImage RasterSurface::Render() const {
    Settle();
    PixelImage area;
    if (!hasPixels_) RenderRecord(area);
    const PixelImage& inner = hasPixels_ ? image_ : area;
    if (!borderStyle_) return inner;
    PixelImage whole(deviceWidth_, deviceHeight_, backRgb_);
    const int32_t b = BorderPx();
    CopyOpaque(whole, inner, b, b, host::RECT{b, b, deviceWidth_ - b, deviceHeight_ - b});
    host::RECT edge{0, 0, deviceWidth_, deviceHeight_};
    DrawEdgeRings(whole, edge, host::Edge::EDGE_SUNKEN, host::Edge::BF_RECT, *scheme_);
    return whole;
}

void RasterSurface::CopyInto(PixelImage& target, int32_t x, int32_t y, const host::RECT& clip) const {
    Settle();
    if (borderStyle_) return CopyOpaque(target, Render(), x, y, clip);
    if (hasPixels_) return CopyOpaque(target, image_, x, y, clip);
    if (drawnCount_ == 0) {
        // One colour: filled where it shows, nothing drawn first.
        const host::RECT r{std::max(clip.left, x), std::max(clip.top, y), std::min(clip.right, x + image_.width),
                           std::min(clip.bottom, y + image_.height)};
        return FillRect(target, r.left, r.top, r.right, r.bottom, clearRgb_);
    }
    // Wholly in sight and nothing of the record clipped by its edges: drawn
    // straight where it lies, which gives the same pixels.
    const int32_t w = image_.width, h = image_.height;
    bool direct = clip.left <= x && clip.top <= y && x + w <= clip.right && y + h <= clip.bottom;
    for (uint8_t i = 0; direct && i < drawnCount_; ++i) direct = LiesInside(drawn_[i], w, h);
    if (direct) {
        FillRect(target, x, y, x + w, y + h, clearRgb_);
        for (uint8_t i = 0; i < drawnCount_; ++i) Apply(target, drawn_[i], x, y);
        return;
    }
    PixelImage& scratch = Scratch();
    RenderRecord(scratch);
    CopyOpaque(target, scratch, x, y, clip);
}

}  // namespace velmora::raster
