#pragma once
// The heap bytes a piece of work holds at its peak, counted in the global operator new and
// delete. The resident size cannot tell it: memory the allocator kept from earlier work is reused
// without growing it, so whichever side runs second looked as if it needed next to nothing.
// Include it in one file of a benchmark program only: it replaces operator new and delete.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace measure {

inline std::atomic<long> heapLive{0}; // bytes, as the allocator hands them out
inline std::atomic<long> heapPeak{0}; // bytes, the most heapLive reached since the last reset

inline void countHeap(void* p, long sign) {
    if (!p) return;
    const long live = heapLive += sign * long(malloc_usable_size(p));
    for (long peak = heapPeak; live > peak && !heapPeak.compare_exchange_weak(peak, live);) {
    }
}

// Makes the bytes live now the peak, so that peakHeapBytesSinceReset tells what runs next adds.
inline void resetPeakHeap() {
    heapPeak = heapLive.load();
}

// The most bytes held at once since resetPeakHeap, over what was held then.
inline long peakHeapBytesSinceReset(long liveAtReset) {
    return heapPeak - liveAtReset;
}

inline void* allocateCounted(void* p) {
    if (!p) throw std::bad_alloc();
    countHeap(p, 1);
    return p;
}

} // namespace measure

// None of them inlined: where the malloc or free inside met a new- or delete-expression, the
// compiler took the pair for a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return measure::allocateCounted(std::malloc(size ? size : 1));
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    const auto a = std::size_t(align);
    return measure::allocateCounted(std::aligned_alloc(a, (size + a - 1) / a * a));
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    measure::countHeap(p, 1);
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    measure::countHeap(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    measure::countHeap(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    measure::countHeap(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    measure::countHeap(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    measure::countHeap(p, -1);
    std::free(p);
}
