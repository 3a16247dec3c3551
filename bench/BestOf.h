#pragma once
// Two calls compared by the best of many short batches of each, taken in
// turn. The machines these run on are shared: a mean carries whatever else
// ran meanwhile, and batches taken in turn see the same neighbours, so the
// ratio of the two best batches is the figure worth comparing.
#include <algorithm>
#include <chrono>

namespace velmora::bench {

struct BestPair {
    double firstNs, secondNs;  // per call
};

template <class First, class Second>
BestPair BestOfInterleavedBatches(First&& first, int firstCalls, Second&& second, int secondCalls,
                                  int batches = 40) {
    using Clock = std::chrono::steady_clock;
    auto batchNs = [](auto& call, int calls) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) call(i);
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
    };
    BestPair best{1e300, 1e300};
    for (int b = 0; b < batches; ++b) {
        best.firstNs = std::min(best.firstNs, batchNs(first, firstCalls));
        best.secondNs = std::min(best.secondNs, batchNs(second, secondCalls));
    }
    return best;
}

}  // namespace velmora::bench
