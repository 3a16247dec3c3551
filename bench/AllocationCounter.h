#pragma once
// Counts every heap allocation made through the global operator new of the
// benchmark programs, so that a benchmark can show how many its loop makes.
#include <cstddef>
#include <cstdint>

namespace velmora::bench {

// Allocations and bytes requested since the program started.
uint64_t AllocationCount();
uint64_t AllocatedBytes();
// The bytes of the blocks allocated and not yet freed, as the allocator
// sizes them (malloc_usable_size: a request rounded up to its block).
int64_t LiveBytes();
// How many of those blocks there are: the records a heap walk would find.
int64_t LiveBlocks();

// Allocations made while one of these lives: read Count() at any time.
class AllocationScope {
public:
    AllocationScope() : countAtStart_(AllocationCount()), bytesAtStart_(AllocatedBytes()) {}
    uint64_t Count() const { return AllocationCount() - countAtStart_; }
    uint64_t Bytes() const { return AllocatedBytes() - bytesAtStart_; }

private:
    uint64_t countAtStart_;
    uint64_t bytesAtStart_;
};

}  // namespace velmora::bench
