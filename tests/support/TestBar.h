#pragma once
// A scrollbar placed on the headless host in one line, and helpers that let
// a test read like what a person does: move over a part, press, wait, release.
#include <velmora1/Bar.h>

#include <functional>
#include <memory>
#include <string>

#include "core/ctlScrollbar.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"

namespace velmora::testing {

using host::SurfaceIndex;
using host::TimerIndex;

struct Placement {
    int widthPx = 17;
    int heightPx = 81;
    // Placed new as an application's velmora::Bar places it, with the
    // control's own value rule. With false, only created: the test delivers
    // the container notifications itself.
    bool placeNew = true;
};

class TestBar {
public:
    // The window-system calls the control makes go to the desktop, or to
    // what this makes for it (a recorder that passes them on, say).
    using WindowsFor = std::function<std::unique_ptr<host::WindowSystem>(headless::Desktop&)>;

    explicit TestBar(Placement placement = {}, const WindowsFor& windowsFor = nullptr);
    TestBar(int widthPx, int heightPx) : TestBar(Placement{widthPx, heightPx, true}) {}
    ~TestBar();

    // The control, placed in a bar or only created.
    ctlScrollbar& Control() { return *bar_; }
    ctlScrollbar* operator->() { return bar_; }
    const ControlRecord& Rec() const { return bar_->Record(); }
    headless::HeadlessSite& Site() { return *site_; }
    headless::Desktop& Desk() { return desktop_; }
    headless::HeadlessSurface& Surface(SurfaceIndex index) { return site_->Surface(index); }
    host::HostTimer& Timer(TimerIndex index) { return site_->Timer(index); }
    // What the control's window-system calls go to, when not the desktop.
    host::WindowSystem* Windows() { return windows_.get(); }

    // Pointer in the control's client pixels.
    void MoveTo(int x, int y);
    // Pointer to a point of a surface, in that surface's own pixels (the
    // middle when no offset is given).
    void MoveOver(SurfaceIndex surface, int x = -1, int y = -1);
    // Pointer to the client point (-100, -100), outside the control, where
    // it starts.
    void MoveOutside();
    void Press(int16_t button = host::MouseButton::Left);
    void Release(int16_t button = host::MouseButton::Left);
    void Click(int16_t button = host::MouseButton::Left);
    void Wait(int ms);

    int Changes() const;
    int Scrolls() const;

    // Client-area pixel of a surface's own point.
    host::POINT ClientPointOf(SurfaceIndex surface, int x, int y);

    raster::PixelImage Shot() const { return site_->Screenshot(); }

private:
    headless::Desktop desktop_;
    std::unique_ptr<host::WindowSystem> windows_;  // null: the desktop's own
    std::unique_ptr<host::ControlHost> routingHost_;  // places whose site hands out windows_
    // One of the two: a placed bar, or a site and a control only created.
    std::unique_ptr<velmora::Bar> placed_;
    std::unique_ptr<headless::HeadlessSite> createdSite_;
    std::unique_ptr<ctlScrollbar> createdControl_;
    headless::HeadlessSite* site_ = nullptr;
    ctlScrollbar* bar_ = nullptr;
};

// A vertical bar this tall has two 17 px buttons, a 217 px track and a
// 17 px thumb: 200 px of travel, two pixels per unit for the values 0 to 100.
constexpr int TallBarHeightPx = 251;
constexpr double TravelPx = 200;

// How many times the control has repainted: every repaint clears each
// surface once, so the clears of the up (left) arrow count them.
int Repaints(TestBar& bar);

// Writes an image to the test's output folder for a person to look at.
std::string SaveShot(const raster::PixelImage& image, const std::string& name);

}  // namespace velmora::testing
