#pragma once
// A child surface of the X11 host: a real X child window whose image lives
// in the shared raster. With each frame the host sends the window's new
// place, if it moved, and the rectangle of pixels that differ from what the
// window was last given, with whatever the server reports exposed; a
// repaint that drew the same pixels pushes nothing.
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
    // The surface whose window this one's lies in (the track, for the
    // thumb); what a move uncovers of it is pushed with the move.
    void SetParentSurface(X11Surface* parent) { parent_ = parent; }
    // Sends the window's place and size if they changed since they were
    // last sent, and marks what the move uncovered of the parent surface
    // for its next push. While a press on one of our windows holds the
    // pointer, a change waits for the next frame (the pointer's events come
    // to the pressed window wherever the windows lie); otherwise it goes at
    // once, so that the server routes the pointer by the windows as placed.
    void SendGeometry();
    // Pushes what changed since the last push, and what was exposed.
    void Present();
    // The server lost these pixels of the window (window coordinates). An
    // exposure the server reported before our last push (`serial`, the
    // request it had handled then) and inside what that push carried is
    // already repaired.
    void MarkExposed(const host::RECT& rect, unsigned long serial = 0);
    // Pushes so far, and the pixels they carried.
    uint64_t PushCount() const { return pushes_; }
    uint64_t PushedPixels() const { return pushedPixels_; }

protected:
    void GeometryChanged() override;

private:
    X11Host& host_;
    XWindowId window_ = 0;
    X11Surface* parent_ = nullptr;
    std::string name_;
    host::HDC hdc_ = 0;
    host::TreeWindow node_;
    // The pixels the window was last given, and the part of it the server
    // has lost since (empty when right == left).
    raster::PixelImage shown_;
    host::RECT exposed_;
    // The place the server was last given, and whether it was mapped.
    struct Placed {
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
    } sent_;
    bool geometryPending_ = false;
    // The last push: the request that carried it and the rectangle.
    unsigned long pushSerial_ = 0;
    host::RECT pushed_;
    uint64_t pushes_ = 0;
    uint64_t pushedPixels_ = 0;
};

}  // namespace velmora::x11
