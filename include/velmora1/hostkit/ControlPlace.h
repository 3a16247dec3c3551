#pragma once
// Where a host puts one control instance, and the host that makes such
// places. Every host an application can use (headless, X11, embedded, Qt)
// offers both, so that the code which runs a control's life (creation,
// container notifications in order, detaching) is written once above them.
#include <cstdint>
#include <memory>
#include <string>

#include <velmora1/host/Container.h>
#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>

namespace velmora::host {

// What a place reports besides delivering notifications. Both calls run
// inside the control's own call (RaiseEvent, PropertyChanged), before the
// control's handler goes on; a host's own handlers run first.
class PlaceObserver {
public:
    virtual ~PlaceObserver() = default;
    virtual void EventRaised(ControlEvent event) = 0;
    virtual void PropertyChanged(const std::string& name) = 0;
};

// Where a place sends the wheel turned over it. The control has no wheel of
// its own: what a turn does is the listener's rule (velmora::Bar steps by
// SmallChange times the lines per notch). A host reports each turn as its
// window system gives it, whatever part of the place the pointer is over.
class WheelListener {
public:
    virtual ~WheelListener() = default;
    // Signed notches, positive down or right (towards Max), and the
    // platform's lines per notch.
    virtual void WheelTurned(int notches, int linesPerNotch) = 0;
};

// One control instance's client area with the surfaces and timers of its
// design. The place owns them; they live as long as the place.
class ControlPlace {
public:
    virtual ~ControlPlace() = default;

    // The site to construct the control with; valid for the place's life.
    virtual ControlSite Site() = 0;
    // Where mouse, timer and container notifications (the Resize of a size
    // change) go; null detaches. Detach before the control is destroyed.
    virtual void Attach(HostedControl* control) = 0;
    // One observer at a time; null for none.
    virtual void SetObserver(PlaceObserver* observer) = 0;
    // One wheel listener at a time; null for none, and a turn is then
    // dropped: a bare control on the place does not see the wheel.
    virtual void SetWheelListener(WheelListener* listener) = 0;

    virtual int32_t ClientWidthPx() const = 0;
    virtual int32_t ClientHeightPx() const = 0;
    // Sets the client size and delivers Resize to the attached control.
    // HostError 380 for a size below 0 or beyond what the host can show.
    virtual void ResizeClient(int32_t widthPx, int32_t heightPx) = 0;
};

// A host that makes places for controls.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // A new place for a control of the given design, with a client area of
    // the given size in pixels (the design's own size where 0).
    virtual std::unique_ptr<ControlPlace> CreatePlace(const ControlDesign& design, int32_t clientWidthPx,
                                                      int32_t clientHeightPx) = 0;
};

}  // namespace velmora::host
