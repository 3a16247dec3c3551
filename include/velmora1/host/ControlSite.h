#pragma once
// What a host hands a new control instance: its container, the surfaces and
// timers created from its design, and the window-system calls. The host owns
// all of them; they live as long as the instance.
#include <velmora1/host/Container.h>
#include <velmora1/host/Surface.h>
#include <velmora1/host/Timer.h>
#include <velmora1/host/WindowSystem.h>

namespace velmora::host {

struct ControlSite {
    Container& container;
    WindowSystem& windows;
    Surface& Picture1;  // first arrow button
    Surface& Picture2;  // thumb, a child of Picture4
    Surface& Picture3;  // second arrow button
    Surface& Picture4;  // track
    Timer& tmUp;
    Timer& tmDn;
    Timer& tmUp2;
    Timer& tmDn2;
    Timer& Tracking1;
    Timer& Tracking2;
    Timer& Tracking3;
};

// The site of a control whose host keeps its surfaces and timers in arrays
// of (smart) pointers in design order.
template <class Surfaces, class Timers>
ControlSite SiteInDesignOrder(Container& container, WindowSystem& windows, Surfaces& s, Timers& t) {
    return ControlSite{container, windows, *s[0], *s[1], *s[2], *s[3], *t[0], *t[1], *t[2], *t[3], *t[4], *t[5], *t[6]};
}

}  // namespace velmora::host
