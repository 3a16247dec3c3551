// What one control costs in memory: the bytes its surfaces and host objects
// hold while it lives, and the bytes the heap hands out to create it (the
// design's surfaces, windows and timers, and the control itself).
#include "AllocationCounter.h"
#include "BenchBar.h"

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

BENCHMARK_CAPTURE(CreateOne, 17x251, 17, 251)->Name("Memory/oneControl/17x251");
BENCHMARK_CAPTURE(CreateOne, 17x1000, 17, 1000)->Name("Memory/oneControl/17x1000");

}  // namespace

}  // namespace velmora::bench
