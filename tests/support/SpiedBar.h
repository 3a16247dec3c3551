#pragma once
// A scrollbar on the headless host whose window-system calls pass through a
// recorder: every bevel request is kept, and chosen pointer probes can be
// made to fail. For tests of which bevel each look asks for.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include "host/HostError.h"
#include "host/headless/Desktop.h"
#include "host/headless/HeadlessSite.h"

namespace velmora::testing {

class RecordingWindows final : public host::WindowSystem {
public:
    struct EdgeCall {
        host::HDC hdc;
        host::RECT rect;
        uint32_t edge, flags;
    };

    explicit RecordingWindows(headless::Desktop& desktop) : desktop_(desktop) {}

    int32_t DrawEdge(host::HDC hdc, host::RECT& rect, uint32_t edge, uint32_t flags) override {
        edges.push_back({hdc, rect, edge, flags});
        return desktop_.DrawEdge(hdc, rect, edge, flags);
    }
    int32_t GetCursorPos(host::POINT& point) override { return desktop_.GetCursorPos(point); }
    host::HWND WindowFromPoint(host::POINT point) override {
        const int n = ++probes;
        if (failProbe && failProbe(n)) throw host::HostError(host::ErrorNumber::InjectedFault, "probe failed");
        return desktop_.WindowFromPoint(point);
    }

    std::vector<EdgeCall> edges;
    int probes = 0;
    // Called with the 1-based number of each probe; true makes it fail.
    std::function<bool(int)> failProbe;

private:
    headless::Desktop& desktop_;
};

// A place on the headless host whose site hands the control the recorder
// instead of the desktop's own window-system calls.
class RecordingPlace final : public host::ControlPlace {
public:
    RecordingPlace(headless::Desktop& desktop, RecordingWindows& windows, const host::ControlDesign& design,
                   int32_t widthPx, int32_t heightPx)
        : site(desktop, design, widthPx, heightPx), windows_(windows) {}

    host::ControlSite Site() override {
        const host::ControlSite s = site.Site();
        return host::ControlSite{s.container, windows_, s.Picture1, s.Picture2, s.Picture3, s.Picture4, s.tmUp,
                                 s.tmDn, s.tmUp2, s.tmDn2, s.Tracking1, s.Tracking2, s.Tracking3};
    }
    void Attach(host::HostedControl* control) override { site.Attach(control); }
    void SetObserver(host::PlaceObserver* observer) override { site.SetObserver(observer); }
    int32_t ClientWidthPx() const override { return site.ClientWidthPx(); }
    int32_t ClientHeightPx() const override { return site.ClientHeightPx(); }
    void ResizeClient(int32_t widthPx, int32_t heightPx) override { site.ResizeClient(widthPx, heightPx); }

    headless::HeadlessSite site;

private:
    RecordingWindows& windows_;
};

class RecordingHost final : public host::ControlHost {
public:
    RecordingHost(headless::Desktop& desktop, RecordingWindows& windows) : desktop_(desktop), windows_(windows) {}
    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t widthPx,
                                                    int32_t heightPx) override {
        return std::make_unique<RecordingPlace>(desktop_, windows_, design, widthPx, heightPx);
    }

private:
    headless::Desktop& desktop_;
    RecordingWindows& windows_;
};

class SpiedBar {
public:
    SpiedBar(int widthPx, int heightPx)
        // The pointer starts at the screen's corner, away from the bar.
        : windows(desktop),
          recordingHost(desktop, windows),
          placed(recordingHost, {.widthPx = widthPx, .heightPx = heightPx, .valueRule = ValueRule::FollowsThumb}),
          site(&dynamic_cast<RecordingPlace&>(placed.Place()).site),
          bar(&placed.Control()) {}

    ctlScrollbar* operator->() { return bar; }
    headless::HeadlessSurface& Surface(host::SurfaceIndex index) { return site->Surface(index); }
    headless::HeadlessTimer& Timer(host::TimerIndex index) { return site->Timer(index); }

    void MoveOver(host::SurfaceIndex index) {
        const headless::Window& w = Surface(index).GetWindow();
        const host::POINT origin = desktop.ScreenOrigin(w);
        desktop.MovePointer(origin.x + w.width / 2, origin.y + w.height / 2);
    }
    void MoveOutside() { desktop.MovePointer(0, 0); }

    // The bevel flags the last repaint asked for on a surface; -1 for none.
    int64_t LastEdge(host::SurfaceIndex index) const {
        const host::HDC hdc = site->Surface(index).hDC();
        for (auto it = windows.edges.rbegin(); it != windows.edges.rend(); ++it)
            if (it->hdc == hdc) return it->edge;
        return -1;
    }
    const RecordingWindows::EdgeCall* LastEdgeCall(host::SurfaceIndex index) const {
        const host::HDC hdc = site->Surface(index).hDC();
        for (auto it = windows.edges.rbegin(); it != windows.edges.rend(); ++it)
            if (it->hdc == hdc) return &*it;
        return nullptr;
    }

    headless::Desktop desktop;
    RecordingWindows windows;
    RecordingHost recordingHost;
    Bar placed;
    headless::HeadlessSite* site;
    ctlScrollbar* bar;
};

}  // namespace velmora::testing
