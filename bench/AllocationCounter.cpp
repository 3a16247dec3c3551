// The replacement global allocation functions. They count and forward to
// malloc; the control is single-threaded, but the counters are atomic so
// that the benchmark library's own threads cannot tear them.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
// Sums the sizes asked for, before any rounding; freeing does not lower it.
std::atomic<uint64_t> bytes{0};
// What the blocks still allocated hold, as the allocator sizes them.
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> liveBlocks{0};

// Throws on null before touching the live figures, so a failed request shows in the request
// counters but not among the live blocks.
void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    liveBytes.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void Free(void* p) noexcept {
    if (p) {
        // The size must be read while the block is still allocated. It is the same measure Counted
        // added, so a block's contribution cancels out when it is freed.
        liveBytes.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    std::free(p);
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which Counted would take for a lack of memory, so an empty
    // request asks for one byte.
    return Counted(std::malloc(size ? size : 1));
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return Counted(std::aligned_alloc(a, (size + a - 1) / a * a));
}
}  // namespace

namespace velmora::bench {
// Relaxed loads keep each counter whole but do not tie them together: two read in turn may show
// different moments if another thread allocates in between.
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t AllocatedBytes() { return bytes.load(std::memory_order_relaxed); }
int64_t LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }
int64_t LiveBlocks() { return liveBlocks.load(std::memory_order_relaxed); }
}  // namespace velmora::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate reports failure by throwing, and an exception leaving a noexcept function would end the
// program, so it is turned into null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }

void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
// The size passed in is not needed, as Free asks the allocator for it.
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
// Blocks from aligned_alloc are released with plain free, so the aligned forms can share the same
// path.
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
