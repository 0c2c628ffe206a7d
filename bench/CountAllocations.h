#pragma once
// Counts the program's heap allocations, so that a benchmark can report that a call allocates
// nothing. Include it in one file of a benchmark program: it replaces the global operator new.
#include "tests/support/CountingOperatorNew.h"

#include <benchmark/benchmark.h>

namespace measure {
using counting::allocations;
using counting::threadAllocations;

// The allocations per iteration since before.
inline void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/call"] = double(allocations - before) / double(state.iterations());
}
} // namespace measure
