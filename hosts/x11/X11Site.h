#pragma once
// One control instance on the X11 host: its container (the control's
// client area, an X window inside the application's window), the surfaces
// and timers of its design as X child windows and loop timers, and the
// delivery of X pointer events to the control as its mouse notifications.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include <velmora1/x11/X11Host.h>
#include "hostkit/SiteContainer.h"
#include "hostkit/WindowTree.h"
#include "hosts/x11/X11Surface.h"
#include "hostkit/HostTimer.h"

namespace velmora::x11 {

class X11Site final : public host::SiteContainer,
                      public EventTarget,
                      public Presenter,
                      public PointerRegion {
public:
    // Creates the client area at (x, y) of `parent`, and on it the surfaces
    // and timers of the design, at the given client size (the design's own
    // size when 0).
    X11Site(X11Host& host, XWindowId parent, int32_t x, int32_t y, const host::ControlDesign& design,
            int32_t clientWidthPx = 0, int32_t clientHeightPx = 0);
    ~X11Site() override;
    X11Site(const X11Site&) = delete;
    X11Site& operator=(const X11Site&) = delete;

    // ---- the place of one control
    host::ControlSite Site() override;
    int32_t ClientWidthPx() const override { return clientNode_.width; }
    int32_t ClientHeightPx() const override { return clientNode_.height; }
    // Moves the client area to (x, y) of its parent window.
    void MoveClient(int32_t x, int32_t y);

    X11Surface& Surface(host::SurfaceIndex index) { return *surfaces_[static_cast<int>(index)]; }
    host::HostTimer& Timer(host::TimerIndex index) { return *timers_[static_cast<int>(index)]; }
    XWindowId ClientWindow() const { return client_; }

    // The client area as the X server shows it (XGetImage), children included.
    raster::PixelImage Screenshot();

    void HandleEvent(const XEventRef& event) override;
    void Present() override;

    // ---- the pointer in the client area
    bool HoldsPointer() const override { return holdsPointer_; }
    // The deepest mapped window of the client area at the point, by the
    // tree of the windows as the host placed them.
    XWindowId WindowAt(int32_t rootX, int32_t rootY) override;
    void ForgetPlace() override { placeKnown_ = false; }

private:
    void NoteCrossing(const XEventRef& event);
    void LearnPlace(int32_t rootX, int32_t rootY, int32_t x, int32_t y);
    // The client area's top-left corner on the screen, asked of the server
    // when no event has given it since it may have moved; false when the
    // server cannot say (another screen).
    bool Place(int32_t& rootX, int32_t& rootY);
    // A surface's top-left corner in the client area, where the host has
    // put it (the server may not have it there yet).
    host::POINT OffsetOf(int index) const;
    // A pointer event's position in the surface's own pixels: its screen
    // position less where the surface now lies, so that a move queued
    // before the surface moved is not counted twice. An event another
    // client sent keeps the position it was given.
    host::POINT LocalPoint(int index, int32_t rootX, int32_t rootY, int32_t x, int32_t y, bool sent);
    void DeliverWheel(unsigned xButton);
    void ApplyClientSize(int32_t widthPx, int32_t heightPx) override;
    int SurfaceIndexOf(XWindowId window) const;
    // Runs one notification of the control; a failure it passes back is
    // reported, as a host runtime shows a run-time error, and the loop goes on.
    void Deliver(const char* what, const std::function<void(host::HostedControl&)>& call);
    // Runs a call of the host's loop with that reporting.
    void Reporting(const char* what, const std::function<void()>& call);

    X11Host& host_;
    XWindowId client_ = 0;
    // The client area's size, and whether it is mapped (an empty one is
    // not); the surfaces' nodes hang below it in stacking order.
    host::TreeWindow clientNode_;
    std::array<std::unique_ptr<X11Surface>, host::DesignSurfaceCount> surfaces_;
    std::array<int, host::DesignSurfaceCount> parentOf_{};
    bool holdsPointer_ = false;
    bool placeKnown_ = false;
    int32_t rootLeft_ = 0, rootTop_ = 0;
    std::array<std::unique_ptr<host::HostTimer>, host::DesignTimerCount> timers_;
};

}  // namespace velmora::x11
