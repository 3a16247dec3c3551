#pragma once
// One control instance on the headless host: its container (the control's
// client area inside a form window), the surfaces and timers of its design,
// and the delivery of notifications to the control.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include "hostkit/SiteContainer.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSurface.h"
#include "hostkit/HostTimer.h"

namespace velmora::headless {

// Its container may fail SetWidth, SetHeight and PropertyChanged by the
// desktop's fault injection ("Container.SetWidth", ...), and keeps the names
// of the changes it was told of.
class HeadlessSite final : public host::SiteContainer {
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
    int32_t ClientWidthPx() const override { return client_->width; }
    int32_t ClientHeightPx() const override { return client_->height; }
    // As the container gives them, without a second call through the table.
    host::Single ScaleWidth() const override { return host::Single(client_->width); }
    host::Single ScaleHeight() const override { return host::Single(client_->height); }

    // ---- what a test sees besides the counts
    const std::vector<std::string>& ChangedLog() const { return changedLog_; }
    // Empties the log and the counts of events and resizes.
    void ClearLogs();
    // Whether the log is kept (it is unless told): a host that runs a bar
    // for as long as an application does keeps none, or it would grow with
    // every change.
    void KeepChangedLog(bool keep) { keepsChangedLog_ = keep; }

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
    void DeliverWheel(int notches, int linesPerNotch);

private:
    void ApplyClientSize(int32_t widthPx, int32_t heightPx) override;
    void Admit(const char* operation) override;
    void NoteChanged(const std::string& name) override {
        if (keepsChangedLog_) changedLog_.push_back(name);
    }

    Desktop& desktop_;
    Window* form_ = nullptr;
    Window* client_ = nullptr;
    std::array<std::unique_ptr<HeadlessSurface>, host::DesignSurfaceCount> surfaces_;
    std::array<std::unique_ptr<host::HostTimer>, host::DesignTimerCount> timers_;
    std::vector<std::string> changedLog_;
    bool keepsChangedLog_ = true;
};

}  // namespace velmora::headless
