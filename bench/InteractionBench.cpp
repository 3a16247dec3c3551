// What a person's hand costs the control: a hover-watch tick while the
// pointer rests over a part (a probe, no repaint), a thumb drag, and a
// second of paging. Each mouse move and each tick ends in a full repaint,
// so these show the repaint in its real callers, per step.
#include "AllocationCounter.h"
#include "BenchBar.h"
#include "hostkit/HostTimer.h"

namespace velmora::bench {

namespace {

using host::SurfaceIndex;
using host::TimerIndex;

void ReportPerStep(benchmark::State& state, double stepsPerIteration) {
    state.counters["per_step"] = benchmark::Counter(stepsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}

// The pointer rests over the up arrow, whose hover look started its watch.
void HoverTickResting(benchmark::State& state) {
    BenchBar bar(17, 251);
    bar.MoveOver(SurfaceIndex::Picture1);
    if (!bar.Site().Timer(TimerIndex::Tracking1).Enabled()) state.SkipWithError("the hover look started no watch");
    const int repaintsBefore = bar.Surface(SurfaceIndex::Picture4).Counts().cls;
    const uint64_t before = AllocationCount();
    for (auto _ : state) bar.Bar().TimerTick(TimerIndex::Tracking1);
    ReportAllocations(state, AllocationCount() - before);
    // A resting tick repaints nothing.
    state.counters["repaints"] = double(bar.Surface(SurfaceIndex::Picture4).Counts().cls - repaintsBefore);
}

// The pointer enters the down arrow (its hover look starts the watch) and
// leaves it again (the next tick repaints it normal and stops the watch):
// two repaints per iteration, one from a mouse move and one from a tick.
void HoverEnterAndLeave(benchmark::State& state) {
    BenchBar bar(17, 251);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        bar.MoveOver(SurfaceIndex::Picture3);
        bar.MoveOutside();
        bar.Bar().TimerTick(TimerIndex::Tracking3);
    }
    ReportAllocations(state, AllocationCount() - before);
    if (bar.Site().Timer(TimerIndex::Tracking3).Enabled()) state.SkipWithError("the watch did not stop");
}

// A click on the down arrow, then one on the up arrow: each press arms the
// repeat and each release steps, so the thumb comes back to where it was.
// Clicks on alternate arrows are never taken for a double-click.
void ArrowClicks(benchmark::State& state) {
    BenchBar bar(17, 251);
    auto click = [&](SurfaceIndex arrow) {
        bar.MoveOver(arrow);
        bar.Desk().PressButton(host::MouseButton::Left);
        bar.Desk().ReleaseButton(host::MouseButton::Left);
    };
    click(SurfaceIndex::Picture3);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        click(SurfaceIndex::Picture1);
        click(SurfaceIndex::Picture3);
    }
    ReportAllocations(state, AllocationCount() - before);
    state.counters["changes"] = benchmark::Counter(double(bar.Site().EventCount(host::ControlEvent::Change)),
                                                   benchmark::Counter::kAvgIterations);
    ReportPerStep(state, 2);
}

// 200 moves of the grabbed thumb, down the track and back, one pixel each.
void ThumbDrag(benchmark::State& state) {
    constexpr int Moves = 200;
    BenchBar bar(17, 251);
    bar.MoveOver(SurfaceIndex::Picture2, 8, 8);
    const host::POINT grab = bar.Desk().Pointer();
    bar.Desk().PressButton(host::MouseButton::Left);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int i = 1; i <= Moves / 2; ++i) bar.Desk().MovePointer(grab.x, grab.y + i);
        for (int i = Moves / 2 - 1; i >= 0; --i) bar.Desk().MovePointer(grab.x, grab.y + i);
    }
    ReportAllocations(state, AllocationCount() - before);
    state.counters["scrolls"] = benchmark::Counter(double(bar.Site().EventCount(host::ControlEvent::Scroll)),
                                                   benchmark::Counter::kAvgIterations);
    bar.Desk().ReleaseButton(host::MouseButton::Left);
    ReportPerStep(state, Moves);
}

// A press on the bare track held for one second: ten paging ticks, then the
// release. The next iteration pages back from the other end, so every
// iteration moves the thumb the same way.
void PagingSecond(benchmark::State& state) {
    constexpr int TicksPerSecond = 1000 / RepeatIntervalMs;
    BenchBar bar(17, 251);
    auto& track = bar.Surface(SurfaceIndex::Picture4).GetWindow();
    const int32_t nearEnd = 5, farEnd = track.height - 5;
    bool forward = true;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        bar.MoveOver(SurfaceIndex::Picture4, 8, forward ? farEnd : nearEnd);
        bar.Desk().PressButton(host::MouseButton::Left);
        bar.Desk().Advance(1000);
        bar.Desk().ReleaseButton(host::MouseButton::Left);
        forward = !forward;
    }
    ReportAllocations(state, AllocationCount() - before);
    state.counters["changes"] = benchmark::Counter(double(bar.Site().EventCount(host::ControlEvent::Change)),
                                                   benchmark::Counter::kAvgIterations);
    ReportPerStep(state, TicksPerSecond);
}

BENCHMARK(HoverTickResting)->Name("HoverWatch/restingTick");
BENCHMARK(HoverEnterAndLeave)->Name("HoverWatch/enterAndLeave");
BENCHMARK(ArrowClicks)->Name("Arrow/clicks/17x251");
BENCHMARK(ThumbDrag)->Name("Drag/200moves/17x251");
BENCHMARK(PagingSecond)->Name("Paging/1second/17x251");

}  // namespace

}  // namespace velmora::bench
