#pragma once
// A control placed on the headless host as an application places one
// (velmora::Bar), for the benchmarks. Show is the public notification that
// does exactly one repaint.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>
#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"

namespace velmora::bench {

class BenchBar {
public:
    enum class Turn { Vertical, Horizontal };
    BenchBar(int32_t widthPx, int32_t heightPx, Turn turn = Turn::Vertical);
    ~BenchBar();
    BenchBar(const BenchBar&) = delete;
    BenchBar& operator=(const BenchBar&) = delete;

    ctlScrollbar& Bar() { return *bar_; }
    velmora::Bar& Placed() { return *placed_; }
    headless::Desktop& Desk() { return desktop_; }
    headless::HeadlessSite& Site() { return *site_; }
    headless::HeadlessSurface& Surface(host::SurfaceIndex index) { return site_->Surface(index); }

    // Pointer to the middle of a surface, or to a point of it, in screen pixels.
    void MoveOver(host::SurfaceIndex surface, int32_t x = -1, int32_t y = -1);
    void MoveOutside();
    void Repaint() { bar_->Show(); }

    // Pixels the repaint clears: the drawing areas of the four surfaces.
    int64_t SurfacePixels();
    // Bytes held by the control and its host objects: the pixel buffers the
    // surfaces hold (none while their drawings stand for them) and the
    // objects themselves.
    int64_t HeldBytes();

private:
    headless::Desktop desktop_;
    std::unique_ptr<velmora::Bar> placed_;
    headless::HeadlessSite* site_;
    ctlScrollbar* bar_;
};

// Counters every repaint-shaped benchmark reports: allocations per
// iteration (0 in steady state) and pixels touched per second.
void ReportAllocations(benchmark::State& state, uint64_t allocations);

}  // namespace velmora::bench
