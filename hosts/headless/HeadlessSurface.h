#pragma once
// A child surface of the headless host: a window of the desktop's tree whose
// image lives in the shared raster, so that it shows the same pixels as the
// X11 host for the same state.
#include <string>

#include "raster/RasterSurface.h"

namespace velmora::headless {

class Desktop;
struct Window;

class HeadlessSurface final : public raster::RasterSurface {
public:
    HeadlessSurface(Desktop& desktop, Window& window, std::string name);
    ~HeadlessSurface() override;
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    host::HDC hDC() const override { return hdc_; }
    host::HWND hWnd() const override;

    const std::string& Name() const { return name_; }
    // Whether its pixels changed since the last call, for a host that keeps
    // a composed image.
    using raster::RasterSurface::TakePixelsChanged;
    Window& GetWindow() { return window_; }
    const Window& GetWindow() const { return window_; }

protected:
    // Every operation a host may refuse passes the desktop's fault injection.
    void CheckOperation(const char* operation) override;
    void GeometryChanged() override;

private:
    Desktop& desktop_;
    Window& window_;
    std::string name_;
    host::HDC hdc_;
};

}  // namespace velmora::headless
