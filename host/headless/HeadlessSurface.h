/*
 * Declares a surface that draws into an image it keeps between calls, tied to a Window whose
 * whole-pixel position and size it updates. The operations that change it first ask the fault
 * injector, then check their arguments, then change state. Width, height and border decide the
 * size of the image, which is refitted when one of them changes.
 */
#pragma once
// A child surface of the headless host: a window with a persistent image.
#include <string>

#include "host/Surface.h"
#include "host/raster/PixelImage.h"

namespace velmora::headless {

class Desktop;
struct Window;

class HeadlessSurface final : public host::Surface {
public:
    // Registers a drawing context with the desktop and sets the window's surface pointer; the
    // destructor undoes both, so the desktop and the window must outlive the surface.
    HeadlessSurface(Desktop& desktop, Window& window, std::string name);
    ~HeadlessSurface() override;

    host::Single Left() const override { return left_; }
    host::Single Top() const override { return top_; }
    host::Single Width() const override { return width_; }
    host::Single Height() const override { return height_; }
    void SetLeft(host::Single left) override;
    void SetTop(host::Single top) override;
    void SetWidth(host::Single width) override;
    void SetHeight(host::Single height) override;
    // The width less the border on both sides, held at zero: a width of 3 with a 2-pixel border
    // gives 0, not -1.
    host::Single ScaleWidth() const override;
    host::Single ScaleHeight() const override;
    host::HDC hDC() const override { return hdc_; }
    host::HWND hWnd() const override;
    host::OleColor BackColor() const override { return backColor_; }
    void SetBackColor(host::OleColor color) override;
    int16_t BorderStyle() const override { return borderStyle_; }
    void SetBorderStyle(int16_t style) override;
    void Cls() override;
    void PaintPicture(const host::Picture& picture, host::Single x, host::Single y) override;
    void Line(host::Single x1, host::Single y1, host::Single x2, host::Single y2, host::OleColor color) override;

    const std::string& Name() const { return name_; }
    Window& GetWindow() { return window_; }
    const Window& GetWindow() const { return window_; }
    // The drawing area (inside the border), 0x00RRGGBB.
    raster::PixelImage& Image() { return image_; }
    const raster::PixelImage& Image() const { return image_; }
    int32_t BorderPx() const;
    // The whole window: border and drawing area.
    raster::PixelImage Render() const;

    // Counters for tests of the repaint's shape.
    struct Counters {
        // Raised only after a call has passed its checks, so refused calls are not counted.
        int cls = 0, paintPicture = 0, line = 0, backColor = 0;
    };
    Counters& Counts() { return counts_; }

private:
    // Called before any state changes, so an injected failure leaves the surface as it was.
    void Check(const char* operation);
    // Must follow each change of width_, height_ or borderStyle_. Shrinking cuts pixels off for
    // good; growing again shows the back colour there.
    void Relayout();

    Desktop& desktop_;
    Window& window_;
    std::string name_;
    // Kept as given, unrounded; the Window holds the rounded pixels.
    host::Single left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    host::OleColor backColor_;
    // Must stay declared after backColor_, from which the constructor computes it.
    uint32_t backRgb_;
    int16_t borderStyle_ = 0;
    host::HDC hdc_;
    raster::PixelImage image_;
    Counters counts_;
};

}  // namespace velmora::headless
