#pragma once
// One control instance on the headless host: its container (the control's
// client area inside a form window), the surfaces and timers of its design,
// and the delivery of notifications to the control.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <velmora1/host/Container.h>
#include <velmora1/host/ControlDesign.h>
#include <velmora1/hostkit/ControlPlace.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include "hostkit/WheelNotch.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSurface.h"
#include "hostkit/HostTimer.h"

namespace velmora::headless {

class HeadlessSite final : public host::Container, public host::ControlPlace {
public:
    // Screen position of the control's client area.
    static constexpr int32_t ClientScreenX = 100, ClientScreenY = 100;

    // Creates the surfaces and timers of the design on a client area of the
    // design's own size, or of the given size in pixels (HostError 380 for a
    // size that a resize would refuse as well; 0 x 0 is a size).
    HeadlessSite(Desktop& desktop, const host::ControlDesign& design);
    HeadlessSite(Desktop& desktop, const host::ControlDesign& design, int32_t clientWidthPx, int32_t clientHeightPx);
    ~HeadlessSite() override;

    // ---- place
    host::ControlSite Site() override;
    void Attach(host::HostedControl* control) override { control_ = control; }
    void SetObserver(host::PlaceObserver* observer) override { observer_ = observer; }
    int32_t ClientWidthPx() const override { return client_->width; }
    int32_t ClientHeightPx() const override { return client_->height; }
    // Sets the client size (pixels) and delivers Resize.
    void ResizeClient(int32_t widthPx, int32_t heightPx) override;
    host::HostedControl* Control() const { return control_; }

    // ---- container
    host::Single ScaleWidth() const override;
    host::Single ScaleHeight() const override;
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
    const std::vector<std::string>& ChangedLog() const { return changedLog_; }
    int EventCount(host::ControlEvent event) const;
    int ResizeCount() const { return resizeCount_; }
    void ClearLogs();

    HeadlessSurface& Surface(host::SurfaceIndex index) { return *surfaces_[static_cast<int>(index)]; }
    host::HostTimer& Timer(host::TimerIndex index) { return *timers_[static_cast<int>(index)]; }
    host::HostTimer* TimerByName(const std::string& name);
    HeadlessSurface* SurfaceByName(const std::string& name);
    Window& ClientWindow() { return *client_; }

    // The client area composed from its surfaces.
    raster::PixelImage Screenshot() const;
    // The same, encoded as a PNG file's bytes.
    std::vector<uint8_t> ScreenshotPng() const;

    // Called by the desktop's mouse routing.
    void DeliverMouseDown(int surfaceIndex, int16_t button, int16_t shift, float x, float y);
    void DeliverMouseMove(int surfaceIndex, int16_t buttons, int16_t shift, float x, float y);
    void DeliverMouseUp(int surfaceIndex, int16_t button, int16_t shift, float x, float y);
    void DeliverDblClick(int surfaceIndex);
    void DeliverWheelNotch(host::WheelDirection direction);

private:
    void SetClientSize(int32_t widthPx, int32_t heightPx);

    Desktop& desktop_;
    Window* form_ = nullptr;
    Window* client_ = nullptr;
    std::array<std::unique_ptr<HeadlessSurface>, host::DesignSurfaceCount> surfaces_;
    std::array<std::unique_ptr<host::HostTimer>, host::DesignTimerCount> timers_;
    host::HostedControl* control_ = nullptr;
    host::PlaceObserver* observer_ = nullptr;
    std::vector<std::string> changedLog_;
    int scrollEvents_ = 0, changeEvents_ = 0, resizeCount_ = 0;
};

}  // namespace velmora::headless
