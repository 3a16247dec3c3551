/*
 * Sets up a scrollbar on a headless desktop and lets benchmarks move the pointer over it and
 * measure the memory behind it. The constructor places the bar, then keeps plain pointers to its
 * site and control, through which the later calls work.
 */
#include "BenchBar.h"

#include "hostkit/HostTimer.h"

namespace velmora::bench {

using host::SurfaceIndex;

BenchBar::BenchBar(int32_t widthPx, int32_t heightPx, Turn turn) {
    // Done before the bar is placed, so that the pointer does not start over it.
    MoveOutside();
    placed_ = std::make_unique<velmora::Bar>(
        desktop_, BarOptions{.orientation = turn == Turn::Horizontal ? Orientation::Horizontal : Orientation::Vertical,
                             .widthPx = widthPx,
                             .heightPx = heightPx});
    // The cast to a reference throws std::bad_cast if the site is of another type, so site_ is
    // never null.
    site_ = &dynamic_cast<headless::HeadlessSite&>(placed_->Place());
    bar_ = &placed_->Control();
}

BenchBar::~BenchBar() = default;

void BenchBar::MoveOver(SurfaceIndex surface, int32_t x, int32_t y) {
    const headless::Window& w = site_->Surface(surface).GetWindow();
    const host::POINT origin = desktop_.ScreenOrigin(w);
    // Each coordinate is judged by itself: a negative one means the middle, so a width of 17 gives
    // 8.
    desktop_.MovePointer(origin.x + (x < 0 ? w.width / 2 : x), origin.y + (y < 0 ? w.height / 2 : y));
}

void BenchBar::MoveOutside() {
    desktop_.MovePointer(headless::HeadlessSite::ClientScreenX - 50, headless::HeadlessSite::ClientScreenY - 50);
}

int64_t BenchBar::SurfacePixels() {
    int64_t n = 0;
    // Image() can give a surface pixels of its own, so calling this before HeldBytes can raise
    // that figure.
    for (SurfaceIndex s : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                           SurfaceIndex::Picture4})
        n += int64_t(site_->Surface(s).Image().pixels.size());
    return n;
}

int64_t BenchBar::HeldBytes() {
    int64_t n = sizeof(ctlScrollbar) + sizeof(headless::HeadlessSite);
    for (SurfaceIndex s : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                           SurfaceIndex::Picture4}) {
        // The pixels a surface holds of its own; reading them would give it some.
        const headless::HeadlessSurface& surface = site_->Surface(s);
        // Capacity, not size, because spare room in the buffer is held memory too.
        const size_t pixels = surface.HoldsPixels() ? surface.Image().pixels.capacity() : 0;
        n += sizeof(headless::HeadlessSurface) + int64_t(pixels * sizeof(uint32_t));
        n += sizeof(headless::Window);
    }
    n += 2 * sizeof(headless::Window);  // the form and the client area
    n += host::DesignTimerCount * int64_t(sizeof(host::HostTimer));
    return n;
}

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
    // The benchmark library divides the total by the iterations: 500 allocations over 1000
    // iterations show as 0.5.
    state.counters["allocs"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace velmora::bench
