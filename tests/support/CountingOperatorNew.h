#pragma once
// Counts the program's heap allocations and the bytes they hold through the global operator new.
// Include it in one file of a program only: it replaces operator new and delete for the whole
// program.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting {
inline std::atomic<long> allocations{0};
// Those of the calling thread alone: a program's other threads allocate whenever they please.
inline thread_local long threadAllocations = 0;
inline std::atomic<long> liveBytes{0}; // as the allocator hands them out
inline std::atomic<long> peakBytes{0}; // the most liveBytes reached since it was last set

inline void held(void* p, long sign) {
    if (!p) return;
    const long live = liveBytes += sign * long(malloc_usable_size(p));
    for (long peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
}

inline void* allocated(void* p) {
    if (!p) return nullptr;
    ++allocations;
    ++threadAllocations;
    held(p, 1);
    return p;
}
} // namespace counting

// None of them inlined: where the malloc or free inside met a new- or delete-expression, the
// compiler took the pair for a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = counting::allocated(std::malloc(size ? size : 1))) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    const auto a = std::size_t(align);
    if (void* p = counting::allocated(std::aligned_alloc(a, (size + a - 1) / a * a))) return p;
    throw std::bad_alloc();
}
// The no-throw form too: the sanitizers' runtime answers it itself, which the delete below would
// then free as memory of its own.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counting::allocated(std::malloc(size ? size : 1));
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    counting::held(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    counting::held(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    counting::held(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    counting::held(p, -1);
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    counting::held(p, -1);
    std::free(p);
}
