#pragma once
// A child surface whose image lives in the shared software raster: the
// property rules of a picture box (sizes, border, back colour, drawing
// operations) in one place, so that every host that pushes these pixels to
// a window shows the same picture for the same state. A host supplies the
// window behind it (hWnd, hDC) and hears of geometry and pixel changes.
#include <cstdint>

#include <velmora1/host/Surface.h>
#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include "raster/SystemColors.h"

namespace velmora::raster {

class RasterSurface : public host::Surface {
public:
    // Position and outer size in pixels, as the window starts.
    RasterSurface(int32_t left, int32_t top, int32_t width, int32_t height);

    host::Single Left() const override { return left_; }
    host::Single Top() const override { return top_; }
    host::Single Width() const override { return width_; }
    host::Single Height() const override { return height_; }
    void SetLeft(host::Single left) override;
    void SetTop(host::Single top) override;
    void SetWidth(host::Single width) override;
    void SetHeight(host::Single height) override;
    host::Single ScaleWidth() const override;
    host::Single ScaleHeight() const override;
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

    // The drawing area (inside the border), 0x00RRGGBB.
    const PixelImage& Image() const { return image_; }
    int32_t BorderPx() const;
    // The whole window: border and drawing area.
    PixelImage Render() const;

    // How often each drawing operation has run, for tests of a repaint's shape.
    struct Counters {
        int cls = 0, paintPicture = 0, line = 0, backColor = 0;
    };
    Counters& Counts() { return counts_; }

protected:
    // Called before every operation that a host may refuse, while the flag
    // given to WatchOperations is set.
    virtual void CheckOperation(const char* /*operation*/) {}
    void WatchOperations(const bool* armed) { operationsWatched_ = armed; }
    // The window moved or changed size (the Device* values are already new).
    virtual void GeometryChanged() {}
    // Whether the pixels of Render() changed since the last call; a flag
    // rather than a call per drawing operation, which a repaint makes dozens of.
    bool TakePixelsChanged() {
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
    // Something was drawn: the image may show more than its back colour.
    void Drawn() {
        showsOnlyBackColor_ = false;
        MarkPixelsChanged();
    }
    void Check(const char* operation) {
        if (operationsWatched_ && *operationsWatched_) CheckOperation(operation);
    }

    host::Single left_, top_, width_, height_;
    int32_t deviceLeft_, deviceTop_, deviceWidth_, deviceHeight_;
    host::OleColor backColor_;
    const SystemScheme* scheme_ = &detail::ClassicScheme;  // the desktop's, which outlives it
    uint32_t backRgb_;
    int16_t borderStyle_ = 0;
    PixelImage image_;
    Counters counts_;
    bool pixelsChanged_ = true;
    // Whether every pixel of image_ is backRgb_, so that clearing it to that
    // colour again could not change a pixel. A repaint clears the track and
    // then sets its back colour, nearly always to the one it has.
    bool showsOnlyBackColor_ = true;
    const bool* operationsWatched_ = nullptr;
};

}  // namespace velmora::raster
