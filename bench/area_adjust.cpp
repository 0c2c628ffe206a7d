// The area adjustment: on a 200-corner figure one end corner moves along its side until the figure
// encloses an area 10^5 m² larger, for either end; on a 200-corner plot both end corners move along
// its sides, the front between them kept at its bearing, to 10^5 m² more and less. The adjustment
// answers a tap: each reports its worst case, "evaluations" its number of area (and bearing)
// computations and ratio_to_limit (and "of_limit") its time over a 100 ms wait, at most 1 within
// it; area_once_us is the figure's area computed once in the same iteration, the least any
// adjustment repeats.
#include "Measure.h"
#include "program/cogo/AreaCornerList.h"
#include "shared-library/computation/cogo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kCorners = 200;
constexpr double kRadius = 500.0;
constexpr double kAway = 1e5;
constexpr double kLimitMs = 100.0;

AreaCornerList figure() {
    AreaCornerList list;
    for (int i = 0; i < kCorners; ++i) {
        const double a = i * 2 * 3.14159265358979 / kCorners;
        Pnt p;
        p.InitPnt();
        p.SetCoords(5000 + kRadius * std::sin(a), 5000 + kRadius * std::cos(a), 100.0);
        list.AddPicked(&p, nullptr, nullptr, AreaCornerList::kCorner);
    }
    return list;
}

// The worst adjustment of the runs, and the figure's area computed once beside each run.
class Worst {
public:
    explicit Worst(const AreaCornerList& list) : list_(list) {}
    template <class Adjust> void time(Adjust&& adjust) {
        double start = measure::threadSeconds();
        const AreaCornerList::Adjustment r = adjust();
        const double ms = (measure::threadSeconds() - start) * 1000;
        start = measure::threadSeconds();
        double area = 0.0;
        list_.Compute(&area, nullptr);
        benchmark::DoNotOptimize(area);
        once_.push_back(measure::threadSeconds() - start);
        success_ &= r.success;
        worstMs_ = std::max(worstMs_, ms);
        evaluations_ = std::max(evaluations_, r.evaluations);
    }
    void report(benchmark::State& state) const {
        state.counters["evaluations"] = double(evaluations_);
        state.counters["worst_ms"] = worstMs_;
        state.counters["area_once_us"] = measure::median(once_) * 1e6;
        state.counters["of_limit"] = worstMs_ / kLimitMs;
        state.counters["ratio_to_limit"] = worstMs_ / kLimitMs;
        state.counters["reached"] = success_;
    }

private:
    const AreaCornerList& list_;
    std::vector<double> once_;
    double worstMs_ = 0.0;
    long evaluations_ = 0;
    int success_ = 1;
};

void BM_AreaAdjustOneEnd200Corners(benchmark::State& state) {
    const AreaCornerList list = figure();
    double area = 0.0;
    list.Compute(&area, nullptr);
    Worst worst(list);
    for (auto _ : state)
        for (auto end : {AreaCornerList::kMoveLast, AreaCornerList::kMoveFirst})
            worst.time([&] { return list.AdjustOneEnd(area + kAway, end); });
    worst.report(state);
}
BENCHMARK(BM_AreaAdjustOneEnd200Corners)->Unit(benchmark::kMillisecond)->Iterations(3);

// A plot 1000 by 1000 whose first and last corners stand on its two sides, the other 198 along a
// zigzag back boundary: both ends move along the sides, the front kept at its bearing.
AreaCornerList plot() {
    AreaCornerList list;
    auto add = [&list](double e, double n) {
        Pnt p;
        p.InitPnt();
        p.SetCoords(e, n, 100.0);
        list.AddPicked(&p, nullptr, nullptr, AreaCornerList::kCorner);
    };
    add(5000, 6000);
    const int back = kCorners - 2;
    for (int i = 0; i < back; ++i)
        add(5000 + i * 1000.0 / (back - 1), 5000 + (i % 2) * 5.0);
    add(6000, 6000);
    return list;
}

void BM_AreaAdjustBothEnds200Corners(benchmark::State& state) {
    const AreaCornerList list = plot();
    double area = 0.0;
    list.Compute(&area, nullptr);
    const Pnt first = list.Corners().front().point, last = list.Corners().back().point;
    const double bearing = azm(&first, &last);
    Worst worst(list);
    for (auto _ : state)
        for (double target : {area + kAway, area - kAway})
            worst.time([&] { return list.AdjustBothEnds(target, bearing); });
    worst.report(state);
}
BENCHMARK(BM_AreaAdjustBothEnds200Corners)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
