// The geometry a surveyor waits on during live stake-out: the spiral inverse on every
// measurement and the station of a point along a long chain of road elements. Both happen at
// every epoch: ratio_to_limit is the mean call of the run, on the thread's processor clock, over
// 16 ms, at most 1 within it (the run is timed whole, so that the clock neither swamps a call of
// a microsecond nor allocates).
#include "Measure.h"
#include "bench/CountAllocations.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/spiral.h"
#include "shared-library/computation/stacalc.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr double kDegToRad = 0.01745329251994;
constexpr double kEpochSeconds = 0.016;

// The mean call of the run from its start on the thread's processor clock, over an epoch.
void reportEpochRatio(benchmark::State& state, double start) {
    const double mean = (measure::threadSeconds() - start) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ratio_to_limit"] = mean / kEpochSeconds;
}

// A single right-turning clothoid of the given length into an arc of radius R.
void setUpSpiral(double length, double radius) {
    const double thetaS = length / (2 * radius);
    double x = 0, y = 0;
    spiral_seriesXY(length, thetaS, &x, &y);
    const Pnt ts(0, 0, 0), sc(y, x, 0), pi(0, x - y / std::tan(thetaS), 0);
    spiral_calcFromLxmlParams(&ts, &pi, &sc, length, 1, std::numeric_limits<double>::infinity(), 0, radius, 1,
                              1);
}

void BM_SpiralInverse(benchmark::State& state) {
    const double length = double(state.range(0));
    setUpSpiral(length, 2 * length);
    Pnt point;
    spiral_pntAlong(1, 0.6 * length, 3.0, &point);
    double along = 0, offset = 0;
    const long before = measure::allocations;
    const double start = measure::threadSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(spiral_distAlongAndOff(1, &point, &along, &offset));
        benchmark::DoNotOptimize(along);
    }
    measure::ReportAllocations(state, before);
    reportEpochRatio(state, start);
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpiralInverse)->Arg(100)->Arg(500);

// A chain of 500 elements turning gently left and right: lines and arcs by their centres.
struct ChainElement {
    int type;
    Pnt start, centre, end;
};

std::vector<ChainElement> makeChain(int count) {
    std::vector<ChainElement> chain;
    Pnt at(0, 0, 0);
    double heading = 0;
    for (int i = 0; i < count; ++i) {
        ChainElement e{i % 2, at, Pnt(), Pnt()};
        if (e.type == 0) {
            e.end = Pnt(at.east + 80 * std::sin(heading * kDegToRad),
                        at.north + 80 * std::cos(heading * kDegToRad), 0);
        } else {
            const int side = (i / 2) % 2 ? 1 : -1;
            const double radius = 300, turn = 10 * side;
            const double toCentre = heading + 90 * side;
            e.centre = Pnt(at.east + radius * std::sin(toCentre * kDegToRad),
                           at.north + radius * std::cos(toCentre * kDegToRad), 0);
            const double back = toCentre + 180 + turn;
            e.end = Pnt(e.centre.east + radius * std::sin(back * kDegToRad),
                        e.centre.north + radius * std::cos(back * kDegToRad), 0);
            heading += turn;
        }
        at = e.end;
        chain.push_back(e);
    }
    return chain;
}

void BM_StationOfPointAlongChain(benchmark::State& state) {
    const std::vector<ChainElement> chain = makeChain(500);
    const ChainElement& target = chain[chain.size() / 2];
    const Pnt point(target.start.east + 2, target.start.north + 1, 0);
    const long before = measure::allocations;
    const double start = measure::threadSeconds();
    for (auto _ : state) {
        // Walk every element as the stake-out does and keep the smallest offset.
        double start = 0, best = 0, bestOffset = 1e300;
        for (const ChainElement& e : chain) {
            stacalc_initWithPnts(e.type, 0, start, &e.start, nullptr, &e.centre, nullptr, &e.end);
            double station = 0, offset = 0;
            const double end = stacalc_getEndStation();
            if (stacalc_staoff(&point, &station, &offset) && station >= start && station <= end &&
                std::fabs(offset) < bestOffset) {
                best = station;
                bestOffset = std::fabs(offset);
            }
            start = end;
        }
        benchmark::DoNotOptimize(best);
    }
    measure::ReportAllocations(state, before);
    reportEpochRatio(state, start);
    state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StationOfPointAlongChain);

} // namespace
