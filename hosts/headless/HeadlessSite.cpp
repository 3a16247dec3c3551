#include "hosts/headless/HeadlessSite.h"

#include <cmath>

#include "hostkit/ContainerUnits.h"
#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/SystemColors.h"

namespace velmora::headless {

namespace {

constexpr int32_t FormMarginX = 20, FormMarginY = 30;  // the client area's place in its form


uint32_t ButtonFaceRgb() { return raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace)); }

}  // namespace

HeadlessSite::HeadlessSite(Desktop& desktop, const host::ControlDesign& design)
    : HeadlessSite(desktop, design, design.widthTwips / host::TwipsPerPixel, design.heightTwips / host::TwipsPerPixel) {}

HeadlessSite::HeadlessSite(Desktop& desktop, const host::ControlDesign& design, int32_t w, int32_t h)
    : desktop_(desktop) {
    host::CheckClientSize(w, h);
    // The timers first: a design they refuse leaves no window behind.
    for (int i = 0; i < host::DesignTimerCount; ++i) {
        const host::TimerDesign& t = design.timers[i];
        timers_[i] = std::make_unique<host::HostTimer>(desktop_.Timers(), static_cast<host::TimerIndex>(i), t.name,
                                                       t.intervalMs, [this, i] {
            if (control_) control_->TimerTick(static_cast<host::TimerIndex>(i));
        });
    }
    form_ = &desktop_.CreateWindow(desktop_.Root(), ClientScreenX - FormMarginX, ClientScreenY - FormMarginY,
                                   Desktop::ScreenWidth - ClientScreenX, Desktop::ScreenHeight - ClientScreenY,
                                   ButtonFaceRgb());
    client_ = &desktop_.CreateWindow(*form_, FormMarginX, FormMarginY, w, h, ButtonFaceRgb());
    std::array<Window*, host::DesignSurfaceCount> windows{};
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
        if (s.parent >= 0) desktop_.SetParent(*windows[i], *windows[s.parent]);
        surfaces_[i] = std::make_unique<HeadlessSurface>(desktop_, *windows[i], s.name);
        surfaces_[i]->SetBorderStyle(s.borderStyle);
    }
}

HeadlessSite::~HeadlessSite() {
    for (auto& t : timers_) t.reset();
    for (auto& s : surfaces_) s.reset();
    desktop_.DestroyWindow(*form_);
}

host::ControlSite HeadlessSite::Site() { return host::SiteInDesignOrder(*this, desktop_, surfaces_, timers_); }

host::Single HeadlessSite::ScaleWidth() const { return host::Single(client_->width); }
host::Single HeadlessSite::ScaleHeight() const { return host::Single(client_->height); }
host::Single HeadlessSite::Width() const { return host::Single(client_->width * host::TwipsPerPixel); }
host::Single HeadlessSite::Height() const { return host::Single(client_->height * host::TwipsPerPixel); }

void HeadlessSite::SetClientSize(int32_t widthPx, int32_t heightPx) {
    host::CheckClientSize(widthPx, heightPx);
    client_->width = widthPx;
    client_->height = heightPx;
    desktop_.WindowsChanged();
}

void HeadlessSite::SetWidth(host::Single twips) {
    if (desktop_.Faults().Armed()) desktop_.Faults().Check("Container", "SetWidth");
    SetClientSize(host::TwipsToClientPixels(twips), client_->height);
    ++resizeCount_;
    if (control_) control_->Resize();
}

void HeadlessSite::SetHeight(host::Single twips) {
    if (desktop_.Faults().Armed()) desktop_.Faults().Check("Container", "SetHeight");
    SetClientSize(client_->width, host::TwipsToClientPixels(twips));
    ++resizeCount_;
    if (control_) control_->Resize();
}

void HeadlessSite::ResizeClient(int32_t widthPx, int32_t heightPx) {
    SetClientSize(widthPx, heightPx);
    ++resizeCount_;
    if (control_) control_->Resize();
}

host::Single HeadlessSite::ScaleX(host::Single value, int16_t fromUnit, int16_t toUnit) const {
    return host::ConvertScale(value, fromUnit, toUnit);
}

host::Single HeadlessSite::ScaleY(host::Single value, int16_t fromUnit, int16_t toUnit) const {
    return ScaleX(value, fromUnit, toUnit);
}

void HeadlessSite::PropertyChanged(const std::string& name) {
    if (desktop_.Faults().Armed()) desktop_.Faults().Check("Container", "PropertyChanged");
    changedLog_.push_back(name);
    if (onPropertyChanged) onPropertyChanged(name);
    if (observer_) observer_->PropertyChanged(name);
}

void HeadlessSite::RaiseEvent(host::ControlEvent event) {
    if (event == host::ControlEvent::Scroll) ++scrollEvents_;
    else ++changeEvents_;
    if (onEvent) onEvent(event);
    if (observer_) observer_->EventRaised(event);
}

int HeadlessSite::EventCount(host::ControlEvent event) const {
    return event == host::ControlEvent::Scroll ? scrollEvents_ : changeEvents_;
}

void HeadlessSite::ClearLogs() {
    changedLog_.clear();
    scrollEvents_ = changeEvents_ = resizeCount_ = 0;
}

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

raster::PixelImage HeadlessSite::Screenshot() const { return desktop_.Compose(*client_); }

std::vector<uint8_t> HeadlessSite::ScreenshotPng() const { return raster::EncodePng(Screenshot()); }

void HeadlessSite::DeliverMouseDown(int i, int16_t button, int16_t shift, float x, float y) {
    if (control_) control_->MouseDown(static_cast<host::SurfaceIndex>(i), button, shift, x, y);
}
void HeadlessSite::DeliverMouseMove(int i, int16_t buttons, int16_t shift, float x, float y) {
    if (control_) control_->MouseMove(static_cast<host::SurfaceIndex>(i), buttons, shift, x, y);
}
void HeadlessSite::DeliverMouseUp(int i, int16_t button, int16_t shift, float x, float y) {
    if (control_) control_->MouseUp(static_cast<host::SurfaceIndex>(i), button, shift, x, y);
}
void HeadlessSite::DeliverDblClick(int i) {
    if (control_) control_->DblClick(static_cast<host::SurfaceIndex>(i));
}
void HeadlessSite::DeliverWheelNotch(host::WheelDirection direction) {
    if (control_) host::DeliverWheelNotch(*control_, direction);
}

}  // namespace velmora::headless
