#pragma once
// Counts the program's heap allocations, so that a benchmark can report that a call allocates
// nothing. Include it in one file of a benchmark program: it replaces the global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace measure {
inline std::atomic<long> allocations{0};

// The allocations per iteration since before.
inline void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/call"] = double(allocations - before) / double(state.iterations());
}
} // namespace measure

void* operator new(std::size_t size) {
    ++measure::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
