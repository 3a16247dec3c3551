/*
 * Builds one control's windows, surfaces and timers on the desktop from its design, and passes
 * mouse, wheel and timer events on to the attached control. The windows form a tree: a form under
 * the root, the client area in it, and the surfaces in the client area or in one another. Events
 * arrive from the desktop with a surface index, and the control is looked up anew for each, so one
 * that comes while none is attached is dropped.
 */
#include "hosts/headless/HeadlessSite.h"

#include "hostkit/ContainerUnits.h"
#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/SystemColors.h"

namespace velmora::headless {

namespace {

constexpr int32_t FormMarginX = 20, FormMarginY = 30;  // the client area's place in its form


uint32_t ButtonFaceRgb() { return raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace)); }

}  // namespace

// Sizes in twips are cut to whole pixels by integer division, as are the surface positions below.
HeadlessSite::HeadlessSite(Desktop& desktop, const host::ControlDesign& design)
    : HeadlessSite(desktop, design, design.widthTwips / host::TwipsPerPixel, design.heightTwips / host::TwipsPerPixel) {}

HeadlessSite::HeadlessSite(Desktop& desktop, const host::ControlDesign& design, int32_t w, int32_t h)
    : desktop_(desktop) {
    // Throws before anything is created, so a refused size leaves neither timers nor windows.
    host::CheckClientSize(w, h);
    // The timers first: a design they refuse leaves no window behind.
    for (int i = 0; i < host::DesignTimerCount; ++i) {
        const host::TimerDesign& t = design.timers[i];
        timers_[i] = std::make_unique<host::HostTimer>(desktop_.Timers(), static_cast<host::TimerIndex>(i), t.name,
                                                       t.intervalMs, [this, i] {
            if (host::HostedControl* c = Control()) c->TimerTick(static_cast<host::TimerIndex>(i));
        });
    }
    // The form starts at 80,70, which puts the client area, 20,30 inside it, at screen position
    // 100,100.
    form_ = &desktop_.CreateWindow(desktop_.Root(), ClientScreenX - FormMarginX, ClientScreenY - FormMarginY,
                                   Desktop::ScreenWidth - ClientScreenX, Desktop::ScreenHeight - ClientScreenY,
                                   ButtonFaceRgb());
    client_ = &desktop_.CreateWindow(*form_, FormMarginX, FormMarginY, w, h, ButtonFaceRgb());
    std::array<Window*, host::DesignSurfaceCount> windows{};
    // Every window is made before any is moved under its parent, so a design may list a surface
    // ahead of the one that contains it.
    for (int i = 0; i < host::DesignSurfaceCount; ++i) {
        const host::SurfaceDesign& s = design.surfaces[i];
        windows[i] = &desktop_.CreateWindow(*client_, s.leftTwips / host::TwipsPerPixel, s.topTwips / host::TwipsPerPixel,
                                            s.widthTwips / host::TwipsPerPixel, s.heightTwips / host::TwipsPerPixel,
                                            ButtonFaceRgb());
        windows[i]->site = this;
        windows[i]->surfaceIndex = i;
    }
    for (int i = 0; i < host::DesignSurfaceCount; ++i) {
        const host::SurfaceDesign& s = design.surfaces[i];
        // A negative parent index leaves the surface directly in the client area.
        if (s.parent >= 0) desktop_.SetParent(*windows[i], *windows[s.parent]);
        // Comes after the move to the parent, because the surface takes its position and size from
        // the window as it is built.
        surfaces_[i] = std::make_unique<HeadlessSurface>(desktop_, *windows[i], s.name);
        surfaces_[i]->SetBorderStyle(s.borderStyle);
    }
}

// The surfaces go before the form, since each clears the pointer to itself in its window, and
// destroying the form destroys those windows too.
HeadlessSite::~HeadlessSite() {
    for (auto& t : timers_) t.reset();
    for (auto& s : surfaces_) s.reset();
    desktop_.DestroyWindow(*form_);
}

host::ControlSite HeadlessSite::Site() { return host::SiteInDesignOrder(*this, desktop_, surfaces_, timers_); }

// Writes the window's size directly, which the desktop can't notice; without the call at the end
// its last hit test would stay in use for the old size.
void HeadlessSite::ApplyClientSize(int32_t widthPx, int32_t heightPx) {
    client_->width = widthPx;
    client_->height = heightPx;
    desktop_.WindowsChanged();
}

void HeadlessSite::Admit(const char* operation) {
    if (desktop_.Faults().Armed()) desktop_.Faults().Check("Container", operation);
}

void HeadlessSite::ClearLogs() {
    changedLog_.clear();
    ClearCounts();
}

// Gives the first timer of that name, or null; the site keeps ownership.
host::HostTimer* HeadlessSite::TimerByName(const std::string& name) {
    for (auto& t : timers_)
        if (t->Name() == name) return t.get();
    return nullptr;
}

HeadlessSurface* HeadlessSite::SurfaceByName(const std::string& name) {
    for (auto& s : surfaces_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// Composes from the client window, so the form's margin is left out.
raster::PixelImage HeadlessSite::Screenshot() const { return desktop_.Compose(*client_); }

std::vector<uint8_t> HeadlessSite::ScreenshotPng() const { return raster::EncodePng(Screenshot()); }

void HeadlessSite::DeliverMouseDown(int i, int16_t button, int16_t shift, float x, float y) {
    if (host::HostedControl* c = Control()) c->MouseDown(static_cast<host::SurfaceIndex>(i), button, shift, x, y);
}
void HeadlessSite::DeliverMouseMove(int i, int16_t buttons, int16_t shift, float x, float y) {
    if (host::HostedControl* c = Control()) c->MouseMove(static_cast<host::SurfaceIndex>(i), buttons, shift, x, y);
}
void HeadlessSite::DeliverMouseUp(int i, int16_t button, int16_t shift, float x, float y) {
    if (host::HostedControl* c = Control()) c->MouseUp(static_cast<host::SurfaceIndex>(i), button, shift, x, y);
}
void HeadlessSite::DeliverDblClick(int i) {
    if (host::HostedControl* c = Control()) c->DblClick(static_cast<host::SurfaceIndex>(i));
}
// Goes to the wheel listener rather than to the control, and is dropped if none is set.
void HeadlessSite::DeliverWheel(int notches, int linesPerNotch) {
    if (host::WheelListener* wheel = Wheel()) wheel->WheelTurned(notches, linesPerNotch);
}

}  // namespace velmora::headless
