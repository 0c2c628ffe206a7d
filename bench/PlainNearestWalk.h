#pragma once
// The floor of a stake path: the nearest-neighbour walk over plain coordinates, nearest not yet
// taken next and the first of a tie, from the first point.
#include "Measure.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace bench_walk {

// The walk over easting, northing pairs; returns its time on the thread's processor clock, in
// seconds.
inline double plainNearestWalkSeconds(const std::vector<std::pair<double, double>>& at) {
    const double start = measure::threadSeconds();
    std::vector<int> order(at.size());
    std::vector<bool> taken(at.size(), false);
    std::size_t current = 0;
    if (!at.empty()) taken[0] = true;
    for (std::size_t k = 1; k < at.size(); ++k) {
        std::size_t best = at.size();
        double bestSquared = HUGE_VAL;
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (taken[i]) continue;
            const double de = at[i].first - at[current].first, dn = at[i].second - at[current].second;
            const double d = de * de + dn * dn;
            if (d < bestSquared) {
                best = i;
                bestSquared = d;
            }
        }
        taken[best] = true;
        order[k] = int(best);
        current = best;
    }
    benchmark::DoNotOptimize(order.data());
    return measure::threadSeconds() - start;
}

} // namespace bench_walk
