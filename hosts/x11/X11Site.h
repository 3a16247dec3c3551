#pragma once
// One control instance on the X11 host: its container (the control's
// client area, an X window inside the application's window), the surfaces
// and timers of its design as X child windows and loop timers, and the
// delivery of X pointer events to the control as its mouse notifications.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <velmora1/host/Container.h>
#include <velmora1/host/ControlDesign.h>
#include <velmora1/hostkit/ControlPlace.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include "hosts/x11/X11Host.h"
#include "hosts/x11/X11Surface.h"
#include "hostkit/HostTimer.h"

namespace velmora::x11 {

class X11Site final : public host::Container,
                      public host::ControlPlace,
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
    void Attach(host::HostedControl* control) override { control_ = control; }
    void SetObserver(host::PlaceObserver* observer) override { observer_ = observer; }
    int32_t ClientWidthPx() const override { return clientWidth_; }
    int32_t ClientHeightPx() const override { return clientHeight_; }
    // Sets the client size (pixels) and delivers Resize.
    void ResizeClient(int32_t widthPx, int32_t heightPx) override;
    // Moves the client area to (x, y) of its parent window.
    void MoveClient(int32_t x, int32_t y);

    // ---- container
    host::Single ScaleWidth() const override { return host::Single(clientWidth_); }
    host::Single ScaleHeight() const override { return host::Single(clientHeight_); }
    host::Single Width() const override;
    host::Single Height() const override;
    void SetWidth(host::Single twips) override;
    void SetHeight(host::Single twips) override;
    host::Single ScaleX(host::Single value, int16_t fromUnit, int16_t toUnit) const override;
    host::Single ScaleY(host::Single value, int16_t fromUnit, int16_t toUnit) const override;
    void PropertyChanged(const std::string& name) override;
    void RaiseEvent(host::ControlEvent event) override;

    // ---- what the host application sees
    std::function<void(host::ControlEvent)> onEvent;
    std::function<void(const std::string&)> onPropertyChanged;
    int EventCount(host::ControlEvent event) const;

    X11Surface& Surface(host::SurfaceIndex index) { return *surfaces_[static_cast<int>(index)]; }
    host::HostTimer& Timer(host::TimerIndex index) { return *timers_[static_cast<int>(index)]; }
    XWindowId ClientWindow() const { return client_; }

    // The client area as the X server shows it (XGetImage), children included.
    raster::PixelImage Screenshot();

    void HandleEvent(const XEventRef& event) override;
    void Present() override;

    // ---- the pointer in the client area
    bool HoldsPointer() const override { return holdsPointer_; }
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
    void SetClientSize(int32_t widthPx, int32_t heightPx);
    int SurfaceIndexOf(XWindowId window) const;
    // Runs one notification of the control; a failure it passes back is
    // reported, as a host runtime shows a run-time error, and the loop goes on.
    void Deliver(const char* what, const std::function<void(host::HostedControl&)>& call);

    X11Host& host_;
    XWindowId client_ = 0;
    int32_t clientWidth_ = 0, clientHeight_ = 0;
    bool clientMapped_ = false;
    std::array<std::unique_ptr<X11Surface>, host::DesignSurfaceCount> surfaces_;
    std::array<int, host::DesignSurfaceCount> parentOf_{};
    // Surfaces in creation order: among siblings, bottom to top.
    std::array<int, host::DesignSurfaceCount> stacking_{};
    bool holdsPointer_ = false;
    bool placeKnown_ = false;
    int32_t rootLeft_ = 0, rootTop_ = 0;
    std::array<std::unique_ptr<host::HostTimer>, host::DesignTimerCount> timers_;
    host::HostedControl* control_ = nullptr;
    host::PlaceObserver* observer_ = nullptr;
    int scrollEvents_ = 0, changeEvents_ = 0;
};

}  // namespace velmora::x11
