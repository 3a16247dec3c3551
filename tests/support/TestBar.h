#pragma once
// A scrollbar placed on the headless host in one line, and helpers that let
// a test read like what a person does: move over a part, press, wait, release.
#include <velmora1/Bar.h>

#include <memory>
#include <string>

#include "core/ctlScrollbar.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"
#include "host/headless/MemoryPropertyBag.h"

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
    explicit TestBar(Placement placement = {});
    TestBar(int widthPx, int heightPx) : TestBar(Placement{widthPx, heightPx, true}) {}
    ~TestBar();

    ctlScrollbar& Bar() { return *bar_; }
    ctlScrollbar* operator->() { return bar_; }
    const ControlRecord& Rec() const { return bar_->Record(); }
    headless::HeadlessSite& Site() { return *site_; }
    headless::Desktop& Desk() { return desktop_; }
    headless::HeadlessSurface& Surface(SurfaceIndex index) { return site_->Surface(index); }
    headless::HeadlessTimer& Timer(TimerIndex index) { return site_->Timer(index); }

    // Pointer in the control's client pixels.
    void MoveTo(int x, int y);
    // Pointer to a point of a surface, in that surface's own pixels (the
    // middle when no offset is given).
    void MoveOver(SurfaceIndex surface, int x = -1, int y = -1);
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
    // One of the two: a placed bar, or a site and a control only created.
    std::unique_ptr<velmora::Bar> placed_;
    std::unique_ptr<headless::HeadlessSite> createdSite_;
    std::unique_ptr<ctlScrollbar> createdControl_;
    headless::HeadlessSite* site_ = nullptr;
    ctlScrollbar* bar_ = nullptr;
};

// Writes an image to the test's output folder for a person to look at.
std::string SaveShot(const raster::PixelImage& image, const std::string& name);

}  // namespace velmora::testing
