#pragma once
// A child surface of the control: a picture-box window in pixel scale mode
// with a persistent image. Every operation may fail with a HostError.
#include <velmora1/host/Picture.h>
#include <velmora1/host/Types.h>

namespace velmora::host {

class Surface {
public:
    virtual ~Surface() = default;

    // Position in the parent's pixels and outer size in pixels. A negative
    // Width or Height is refused with a HostError and changes nothing.
    virtual Single Left() const = 0;
    virtual Single Top() const = 0;
    virtual Single Width() const = 0;
    virtual Single Height() const = 0;
    virtual void SetLeft(Single left) = 0;
    virtual void SetTop(Single top) = 0;
    virtual void SetWidth(Single width) = 0;
    virtual void SetHeight(Single height) = 0;

    // Inner (drawing) size in pixels: the outer size less the border.
    virtual Single ScaleWidth() const = 0;
    virtual Single ScaleHeight() const = 0;

    virtual HDC hDC() const = 0;
    virtual HWND hWnd() const = 0;

    // Setting the back colour clears the image to it.
    virtual OleColor BackColor() const = 0;
    virtual void SetBackColor(OleColor color) = 0;
    virtual int16_t BorderStyle() const = 0;
    virtual void SetBorderStyle(int16_t style) = 0;

    virtual void Cls() = 0;
    // Draws the picture at (x, y) at its own size, clipped to the surface.
    virtual void PaintPicture(const Picture& picture, Single x, Single y) = 0;
    // A one-pixel solid line that paints its start point and not its end point.
    virtual void Line(Single x1, Single y1, Single x2, Single y2, OleColor color) = 0;
};

}  // namespace velmora::host
