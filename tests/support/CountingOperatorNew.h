#pragma once
// Counts the program's heap allocations through the global operator new. Include it in one file
// of a program only: it replaces operator new and delete for the whole program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting {
inline std::atomic<long> allocations{0};
// Those of the calling thread alone: a program's other threads allocate whenever they please.
inline thread_local long threadAllocations = 0;
} // namespace counting

// None of them inlined: where the malloc or free inside met a new- or delete-expression, the
// compiler took the pair for a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++counting::allocations;
    ++counting::threadAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too: the sanitizers' runtime answers it itself, which the delete below would
// then free as memory of its own.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++counting::allocations;
    ++counting::threadAllocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
