#pragma once
// A scrollbar on the headless host whose window-system calls pass through a
// recorder: every bevel request is kept, and chosen pointer probes can be
// made to fail. For tests of which bevel each look asks for.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

class SpiedBar {
public:
    SpiedBar(int widthPx, int heightPx) : windows(desktop) {
        site = std::make_unique<headless::HeadlessSite>(desktop, ctlScrollbar::Design(), widthPx, heightPx);
        const host::ControlSite s = site->Site();
        bar = std::make_unique<ctlScrollbar>(host::ControlSite{s.container, windows, s.Picture1, s.Picture2,
                                                               s.Picture3, s.Picture4, s.tmUp, s.tmDn, s.tmUp2,
                                                               s.tmDn2, s.Tracking1, s.Tracking2, s.Tracking3});
        site->Attach(bar.get());
        desktop.MovePointer(0, 0);
        bar->Initialize();
        bar->InitProperties();
        bar->Resize();
        bar->Show();
    }
    ~SpiedBar() {
        site->Attach(nullptr);
        bar.reset();
        site.reset();
    }

    ctlScrollbar* operator->() { return bar.get(); }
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
    std::unique_ptr<headless::HeadlessSite> site;
    std::unique_ptr<ctlScrollbar> bar;
};

}  // namespace velmora::testing
