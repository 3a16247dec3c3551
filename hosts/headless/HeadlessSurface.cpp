#include "hosts/headless/HeadlessSurface.h"

#include "hosts/headless/Desktop.h"

namespace velmora::headless {

HeadlessSurface::HeadlessSurface(Desktop& desktop, Window& window, std::string name)
    // In the desktop's colours from the start: a surface made after they
    // changed shows them at once, with nothing to keep of other ones.
    : RasterSurface(window.x, window.y, window.width, window.height, desktop.Scheme()),
      desktop_(desktop),
      window_(window),
      name_(std::move(name)),
      hdc_(desktop.RegisterDrawingContext(*this)) {
    window_.surface = this;
    WatchOperations(desktop.Faults().ArmedFlag());
}

HeadlessSurface::~HeadlessSurface() {
    desktop_.UnregisterDrawingContext(hdc_);
    window_.surface = nullptr;
}

host::HWND HeadlessSurface::hWnd() const { return window_.hwnd; }

namespace {
// Out of line and cold, so that the check in front of every surface
// operation stays small enough to be inlined.
[[gnu::noinline, gnu::cold]] void CheckArmed(FaultInjector& faults, const std::string& name, const char* operation) {
    faults.Check(name, operation);
}
}  // namespace

void HeadlessSurface::CheckOperation(const char* operation) { CheckArmed(desktop_.Faults(), name_, operation); }

void HeadlessSurface::GeometryChanged() {
    window_.x = DeviceLeft();
    window_.y = DeviceTop();
    window_.width = DeviceWidth();
    window_.height = DeviceHeight();
    desktop_.WindowsChanged();
}

}  // namespace velmora::headless
