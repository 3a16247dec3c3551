#pragma once
// A child surface whose image lives in the shared software raster: the
// property rules of a picture box (sizes, border, back colour, drawing
// operations) in one place, so that every host that pushes these pixels to
// a window shows the same picture for the same state. A host supplies the
// window behind it (hWnd, hDC) and hears of geometry and pixel changes.
#include <array>
#include <cstdint>
#include <limits>

#include <velmora1/host/Surface.h>
#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include "raster/SystemColors.h"

namespace velmora::raster {

class RasterSurface : public host::Surface {
public:
    // Position and outer size in pixels, as the window starts, and the system
    // colours it draws in (kept by reference, as UseScheme's).
    RasterSurface(int32_t left, int32_t top, int32_t width, int32_t height,
                  const SystemScheme& scheme = detail::ClassicScheme);

    host::Single Left() const override { return left_; }
    host::Single Top() const override { return top_; }
    host::Single Width() const override { return width_; }
    host::Single Height() const override { return height_; }
    void SetLeft(host::Single left) override;
    void SetTop(host::Single top) override;
    void SetWidth(host::Single width) override;
    void SetHeight(host::Single height) override;
    // Kept from the last layout: the repaint reads them a dozen times.
    host::Single ScaleWidth() const override { return scaleWidth_; }
    host::Single ScaleHeight() const override { return scaleHeight_; }
    host::OleColor BackColor() const override { return backColor_; }
    void SetBackColor(host::OleColor color) override;
    int16_t BorderStyle() const override { return borderStyle_; }
    void SetBorderStyle(int16_t style) override;
    void Cls() override;
    void PaintPicture(const host::Picture& picture, host::Single x, host::Single y) override;
    void Line(host::Single x1, host::Single y1, host::Single x2, host::Single y2, host::OleColor color) override;

    // The system colours it draws in from now on (kept by reference): the
    // control's next repaint shows them.
    void UseScheme(const SystemScheme& scheme);

    // A bevel drawn through the surface's drawing context.
    void DrawEdge(const host::RECT& rect, uint32_t edge, uint32_t flags);

    // Where the window lies and how large it is, in whole pixels of its parent.
    int32_t DeviceLeft() const { return deviceLeft_; }
    int32_t DeviceTop() const { return deviceTop_; }
    int32_t DeviceWidth() const { return deviceWidth_; }
    int32_t DeviceHeight() const { return deviceHeight_; }

    // The drawing area (inside the border), 0x00RRGGBB. A surface that
    // shows only a clear and a few lines and bevels keeps no pixels, only
    // those drawings; reading them here gives it pixels until its next clear.
    const PixelImage& Image() const {
        Settle();
        Materialize();
        return image_;
    }
    int32_t BorderPx() const;
    // The whole window: border and drawing area.
    PixelImage Render() const;
    // The whole window copied into `target` with its top left at (x, y),
    // only within `clip` of the target; the surface gains no pixels of its own.
    void CopyInto(PixelImage& target, int32_t x, int32_t y, const host::RECT& clip) const;
    // Whether it holds pixels of its own now (rather than the drawings alone).
    bool HoldsPixels() const { return hasPixels_; }
    // The scheme it draws in is about to change where it lies: what it
    // shows keeps the colours it was drawn in until it is drawn again.
    void SchemeChanging();

    // How often each drawing operation has run, for tests of a repaint's shape.
    struct Counters {
        int cls = 0, paintPicture = 0, line = 0, backColor = 0;
    };
    Counters& Counts() { return counts_; }

protected:
    // Called before every operation that a host may refuse, while the flag
    // given to WatchOperations is set.
    virtual void CheckOperation(const char* /*operation*/) {}
    void WatchOperations(const bool* armed) { operationsWatched_ = armed ? armed : &Unwatched; }
    // The window moved or changed size (the Device* values are already new).
    virtual void GeometryChanged() {}
    // Whether the pixels of Render() changed since the last call; a flag
    // rather than a call per drawing operation, which a repaint makes dozens of.
    // A repaint that cleared and drew what was shown leaves it unset.
    bool TakePixelsChanged() {
        Settle();
        const bool changed = pixelsChanged_;
        pixelsChanged_ = false;
        return changed;
    }
    void MarkPixelsChanged() { pixelsChanged_ = true; }

private:
    void Relayout();
    // One coordinate or one outer length of the window, set to a new value.
    void Place(host::Single& stored, int32_t& devicePx, host::Single value);
    void Size(host::Single& stored, host::Single value, int32_t otherDevicePx);
    // The same to a value other than the one it has.
    [[gnu::noinline]] void PlaceAnew(host::Single& stored, int32_t& devicePx, host::Single value);
    [[gnu::noinline]] void SizeAnew(host::Single& stored, host::Single value, int32_t otherDevicePx);
    // A line or a bevel, as the image draws it: kept to compare one repaint's
    // drawing with the last one's.
    struct Drawing {
        enum class Kind : uint8_t { Line, Edge } kind;
        int32_t x1, y1, x2, y2;
        uint32_t a, b;  // a line's colour; a bevel's edge and flags
        bool operator==(const Drawing&) const = default;
    };
    // Inline for the common case, a drawing the same as the one the record
    // holds at its place; the rest out of line. Either gives the place of
    // the record that holds the drawing now, or -1 when none does.
    int Draw(const Drawing& drawing) {
        if (redrawing_ && matched_ < drawnCount_ && drawn_[matched_] == drawing) return matched_++;
        return DrawAnew(drawing);
    }
    [[gnu::noinline]] int DrawAnew(const Drawing& drawing);
    // A clear that has more to do than start a redraw.
    [[gnu::noinline]] void ClsAnew();
    [[gnu::noinline, gnu::cold]] void LineWatched(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                                                  host::OleColor color);
    [[gnu::noinline]] void LineAnew(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                                    host::OleColor color, uint32_t rgb);
    // The coordinates and the colour a line at a place of the record was
    // asked for, as given: the same four again round to the same pixels, and
    // the same colour resolves to the same one until the scheme changes, so
    // a redraw that asks for them again is matched without rounding or
    // resolving anything. A place that holds a bevel, or whose line may
    // resolve to another colour now, holds NaN, which equals nothing.
    struct LineAsked {
        host::Single x1, y1, x2, y2;
        host::OleColor color;
        bool Is(host::Single ax1, host::Single ay1, host::Single ax2, host::Single ay2, host::OleColor c) const {
            return x1 == ax1 && y1 == ay1 && x2 == ax2 && y2 == ay2 && color == c;
        }
    };
    static constexpr host::Single Unasked = std::numeric_limits<host::Single>::quiet_NaN();
    // Drawn moved by (dx, dy).
    void Apply(PixelImage& target, const Drawing& drawing, int32_t dx = 0, int32_t dy = 0) const;
    static bool LiesInside(const Drawing& drawing, int32_t width, int32_t height);
    // Ends a pending redraw: the pixels become what was asked for since the clear.
    void Settle() const;
    // Gives it pixels of its own, those its record stands for, if it has none.
    void Materialize() const;
    void ReleasePixels();
    // The record's pixels into `target`, of the drawing area's size.
    void RenderRecord(PixelImage& target) const;
    // Shows only `rgb` from now on: filled, or its pixels let go.
    void ClearTo(uint32_t rgb);
    // Whether every pixel of image_ is rgb.
    bool ShowsOnly(uint32_t rgb) const { return known_ && drawnCount_ == 0 && clearRgb_ == rgb; }
    void Check(const char* operation) {
        if (*operationsWatched_) [[unlikely]]
            CheckOperation(operation);
    }

    host::Single left_, top_, width_, height_;
    // The drawing area's size: the outer size less the border, never negative.
    host::Single scaleWidth_ = 0, scaleHeight_ = 0;
    int32_t deviceLeft_, deviceTop_, deviceWidth_, deviceHeight_;
    host::OleColor backColor_;
    const SystemScheme* scheme_ = &detail::ClassicScheme;  // the desktop's, which outlives it
    uint32_t backRgb_;
    int16_t borderStyle_ = 0;
    // Its size is always the drawing area's; its pixels are there only
    // while hasPixels_ (always while the record does not hold: !known_).
    mutable PixelImage image_;
    mutable bool hasPixels_ = false;
    // Set once the record failed to hold (a picture, too many drawings): it
    // will fail again at the next repaint, so the pixels stay.
    bool keepsPixels_ = false;
    Counters counts_;
    mutable bool pixelsChanged_ = true;
    // Never null: a surface that nobody watches reads a flag that stays
    // unset, one load on every operation rather than two tests.
    static constexpr bool Unwatched = false;
    const bool* operationsWatched_ = &Unwatched;

    // A repaint clears a surface and draws on it what it drew the time
    // before, nearly always. When known_, image_ shows clearRgb_ with
    // drawn_[0, drawnCount_) drawn on it in order. A clear of such an image
    // to clearRgb_ starts a redraw (redrawing_): nothing is cleared, and each
    // drawing asked for is compared with the one at the same place of the
    // record (matched_ of them so far). The pixels are touched only where
    // the two part: at the first drawing that differs, or when the pixels
    // are read or something else is drawn after fewer drawings than before.
    // The track also has its back colour set after its clear, nearly always
    // to the one it has; a clear to the same colour is no change.
    // Enough for a bevelled part (four arrow lines and the bevel) and the
    // track (two lines); a surface that draws more is simply drawn anew.
    static constexpr uint8_t MaxDrawings = 6;
    mutable std::array<Drawing, MaxDrawings> drawn_{};
    std::array<LineAsked, MaxDrawings> asked_{};
    mutable uint8_t drawnCount_ = 0;
    mutable uint8_t matched_ = 0;
    mutable bool known_ = true;
    mutable bool redrawing_ = false;
    uint32_t clearRgb_;
};

}  // namespace velmora::raster
