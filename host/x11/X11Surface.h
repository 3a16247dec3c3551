#pragma once
// A child surface of the X11 host: a real X child window whose image lives
// in the shared raster and is pushed to the window after each handler and
// whenever the server reports it exposed.
#include <string>

#include "host/raster/RasterSurface.h"
#include "host/x11/X11Host.h"

namespace velmora::x11 {

class X11Surface final : public raster::RasterSurface {
public:
    // A mapped child of `parent` at the given pixels, receiving the pointer
    // events a picture box needs.
    X11Surface(X11Host& host, XWindowId parent, int32_t left, int32_t top, int32_t width, int32_t height,
               std::string name);
    ~X11Surface() override;
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    host::HDC hDC() const override { return hdc_; }
    // X resource ids fit in 29 bits, so the window id is the handle as it is.
    host::HWND hWnd() const override { return host::HWND(window_); }

    XWindowId Window() const { return window_; }
    const std::string& Name() const { return name_; }
    // Pushes the image if it changed since the last push.
    void Present();
    void MarkExposed() { MarkPixelsChanged(); }
    uint64_t PushCount() const { return pushes_; }

protected:
    void GeometryChanged() override;

private:
    X11Host& host_;
    XWindowId window_ = 0;
    std::string name_;
    host::HDC hdc_ = 0;
    bool mapped_ = false;
    uint64_t pushes_ = 0;
};

}  // namespace velmora::x11
