#pragma once
// What a host hands a new control instance: its container, the surfaces and
// timers created from its design, and the window-system calls. The host owns
// all of them; they live as long as the instance.
#include "host/Container.h"
#include "host/Surface.h"
#include "host/Timer.h"
#include "host/WindowSystem.h"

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

}  // namespace velmora::host
