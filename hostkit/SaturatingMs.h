#pragma once
// Millisecond sums and differences that stop at the ends of int64 instead of
// wrapping: a time an application reports may be anything, and a tick one
// interval after the last representable moment is still at that moment.
#include <cstdint>
#include <limits>

namespace velmora::host {

constexpr int64_t AddSaturating(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

constexpr int64_t SubtractSaturating(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return difference;
}

}  // namespace velmora::host
