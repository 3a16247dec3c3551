#pragma once
// A child surface of the X11 host: a real X child window whose image lives
// in the shared raster. After each handler the host pushes the rectangle of
// pixels that differ from what the window was last given, and whatever the
// server reports exposed; a repaint that drew the same pixels pushes nothing.
#include <string>

#include "hostkit/WindowTree.h"
#include "raster/RasterSurface.h"
#include <velmora1/x11/X11Host.h>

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
    // The window as the host has asked the server to place it (X keeps
    // 16-bit positions and sizes of at least 1); an unmapped one has no
    // pixels on the screen. Its node in the site's window tree says the same.
    int32_t WindowLeft() const { return node_.x; }
    int32_t WindowTop() const { return node_.y; }
    bool Mapped() const { return node_.visible; }
    host::TreeWindow& Node() { return node_; }
    const std::string& Name() const { return name_; }
    // Pushes what changed since the last push, and what was exposed.
    void Present();
    // The server lost these pixels of the window (window coordinates).
    void MarkExposed(const host::RECT& rect);
    // Pushes so far, and the pixels they carried.
    uint64_t PushCount() const { return pushes_; }
    uint64_t PushedPixels() const { return pushedPixels_; }

protected:
    void GeometryChanged() override;

private:
    X11Host& host_;
    XWindowId window_ = 0;
    std::string name_;
    host::HDC hdc_ = 0;
    host::TreeWindow node_;
    // The pixels the window was last given, and the part of it the server
    // has lost since (empty when right == left).
    raster::PixelImage shown_;
    host::RECT exposed_;
    uint64_t pushes_ = 0;
    uint64_t pushedPixels_ = 0;
};

}  // namespace velmora::x11
