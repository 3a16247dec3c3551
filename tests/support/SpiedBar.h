#pragma once
// A scrollbar on the headless host whose window-system calls pass through a
// recorder: every bevel request is kept, and chosen pointer probes can be
// made to fail. For tests of which bevel each look asks for.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "support/TestBar.h"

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

class SpiedBar : public TestBar {
public:
    SpiedBar(int widthPx, int heightPx)
        : TestBar(Placement{widthPx, heightPx, true},
                  [](headless::Desktop& desktop) { return std::make_unique<RecordingWindows>(desktop); }),
          windows(static_cast<RecordingWindows&>(*Windows())) {}

    // The bevel flags the last repaint asked for on a surface; -1 for none.
    int64_t LastEdge(host::SurfaceIndex index) {
        const RecordingWindows::EdgeCall* call = LastEdgeCall(index);
        return call ? int64_t(call->edge) : -1;
    }
    const RecordingWindows::EdgeCall* LastEdgeCall(host::SurfaceIndex index) {
        const host::HDC hdc = Surface(index).hDC();
        for (auto it = windows.edges.rbegin(); it != windows.edges.rend(); ++it)
            if (it->hdc == hdc) return &*it;
        return nullptr;
    }

    RecordingWindows& windows;
};

}  // namespace velmora::testing
