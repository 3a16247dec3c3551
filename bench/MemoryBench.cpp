// What one control costs in memory: the bytes its surfaces and host objects
// hold while it lives, and the bytes the heap hands out to create it (the
// design's surfaces, windows and timers, and the control itself).
#include <memory>
#include <type_traits>

#include <velmora1/Bar.h>
#include <velmora1/embedded/EmbeddedHost.h>

#include "AllocationCounter.h"
#include "BenchBar.h"
#include "hosts/headless/Desktop.h"

namespace velmora::bench {

namespace {

void CreateOne(benchmark::State& state, int32_t widthPx, int32_t heightPx) {
    int64_t held = 0;
    uint64_t allocatedBytes = 0, allocations = 0;
    for (auto _ : state) {
        const AllocationScope scope;
        BenchBar bar(widthPx, heightPx);
        allocatedBytes = scope.Bytes();
        allocations = scope.Count();
        held = bar.HeldBytes();
        benchmark::DoNotOptimize(&bar);
    }
    state.counters["held_bytes"] = double(held);
    state.counters["alloc_bytes"] = double(allocatedBytes);
    state.counters["allocs"] = double(allocations);
}

// The heap a bar holds while it lives, host and all, in the allocator's
// blocks: on the headless host, and on the embedded
// host once the application has taken its image, which the host then keeps.
// Counted again after a thousand steps of the value (each shown, on the
// embedded host), which must leave nothing behind. The thread's one
// composed image is made before the count, as every bar after the first
// of a thread finds it.
template <class Host>
void HeldWithItsHost(benchmark::State& state, bool shown) {
    int64_t held = 0, blocks = 0, heldAfterSteps = 0;
    auto show = [&](Host& host) {
        if constexpr (std::is_same_v<Host, embedded::EmbeddedHost>)
            if (shown) benchmark::DoNotOptimize(host.Image());
    };
    {
        Host warm;
        Bar bar(warm, BarOptions{.widthPx = 17, .heightPx = 251});
        show(warm);
    }
    for (auto _ : state) {
        const int64_t before = LiveBytes(), blocksBefore = LiveBlocks();
        auto host = std::make_unique<Host>();
        auto bar = std::make_unique<Bar>(*host, BarOptions{.widthPx = 17, .heightPx = 251});
        show(*host);
        held = LiveBytes() - before;
        blocks = LiveBlocks() - blocksBefore;
        for (int i = 0; i < 1000; ++i) {
            bar->SetValue(i % 101);
            show(*host);
        }
        heldAfterSteps = LiveBytes() - before;
        bar.reset();
        host.reset();
    }
    state.counters["held_bytes"] = double(held);
    state.counters["blocks"] = double(blocks);
    state.counters["held_after_1000_steps"] = double(heldAfterSteps);
}

BENCHMARK_CAPTURE(CreateOne, 17x251, 17, 251)->Name("Memory/oneControl/17x251");
void HeldOnHeadless(benchmark::State& state) { HeldWithItsHost<headless::Desktop>(state, false); }
void HeldOnEmbeddedShown(benchmark::State& state) { HeldWithItsHost<embedded::EmbeddedHost>(state, true); }
BENCHMARK(HeldOnHeadless)->Name("Memory/barWithHost/headless/17x251");
BENCHMARK(HeldOnEmbeddedShown)->Name("Memory/barWithHost/embeddedShown/17x251");
BENCHMARK_CAPTURE(CreateOne, 17x1000, 17, 1000)->Name("Memory/oneControl/17x1000");

}  // namespace

}  // namespace velmora::bench
