#pragma once
// The best of several timed batches, in nanoseconds per call. The machines
// these run on are shared, so a mean carries whatever else ran meanwhile;
// the best batch is the figure two measurements can be compared by.
#include <algorithm>
#include <chrono>

namespace velmora::bench {

template <class Call>
double BestOfBatchesNs(Call&& call, int callsPerBatch, int batches = 15) {
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerBatch; ++i) call(i);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, ns / callsPerBatch);
    }
    return best;
}

}  // namespace velmora::bench
