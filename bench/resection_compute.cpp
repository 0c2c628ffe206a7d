// One resection of 30 observations (15 known points, each observed with a distance and again with
// angles only) computed afresh, as the resection bar does at every keystroke and tick; and one of
// 30 points observed with angles only, whose start is searched among every three of them. The bare
// baseline (bare_us), timed in the same iteration, is one pass of the directions and distances
// from the station to the observed points, the least any computation of the station must do.
// ratio_to_limit is the computation's median time over the 1 ms that a keystroke may take; it
// must stay at most 1.
#include "Measure.h"
#include "program/totalstation/tools/CResection.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPoints = 15;
constexpr double kLimitSeconds = 0.001;
constexpr double kDeg = M_PI / 180;
constexpr double kStationEast = 1080, kStationNorth = 1050;

struct Project {
    std::vector<std::unique_ptr<CgPoint>> points;
    CResection resection;

    // Each point with a distance and again with angles only, or twice the points with angles only.
    explicit Project(bool anglesOnly) {
        const int count = anglesOnly ? 2 * kPoints : kPoints;
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<CgPoint>();
            const double a = i * 360.0 / count * kDeg, r = 50 + 7 * (i % kPoints);
            p->setName(CString(FormatText(L"%d", i + 1)));
            p->setEasting(kStationEast + r * std::sin(a));
            p->setNorthing(kStationNorth + r * std::cos(a));
            p->setElevation(100 + i * 0.1);
            points.push_back(std::move(p));
        }
        for (int pass = 0; pass < (anglesOnly ? 1 : 2); ++pass)
            for (auto& p : points) {
                const double de = p->getEasting() - kStationEast, dn = p->getNorthing() - kStationNorth;
                const bool distance = !anglesOnly && pass == 0;
                Shot shot;
                shot.InitShot(std::fmod(std::atan2(de, dn) / kDeg + 360 + 0.001 * pass, 360), 89.5,
                              distance ? std::hypot(de, dn) : UNDEFINED_VALUE, 1.5);
                resection.AddObservation(p.get(), shot);
            }
    }
};

Project& project() {
    static Project shared(false);
    return shared;
}

Project& anglesOnlyProject() {
    static Project shared(true);
    return shared;
}

// One pass of the directions and distances from the station to the observed points.
double bareDirectionsAndDistances(Project& p) {
    const double start = measure::threadSeconds();
    double sum = 0;
    for (auto* o = p.resection.GetFirst(); o; o = p.resection.GetNext())
        sum += std::atan2(o->m_easting - kStationEast, o->m_northing - kStationNorth) +
               std::hypot(o->m_easting - kStationEast, o->m_northing - kStationNorth);
    benchmark::DoNotOptimize(sum);
    return measure::threadSeconds() - start;
}

void run(benchmark::State& state, Project& p) {
    std::vector<double> times, bare;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(p.resection.Compute());
        times.push_back(measure::seconds(start));
        state.PauseTiming();
        bare.push_back(bareDirectionsAndDistances(p));
        state.ResumeTiming();
    }
    state.counters["bare_us"] = measure::median(bare) * 1e6;
    state.counters["ratio_to_limit"] = measure::median(times) / kLimitSeconds;
}

void BM_ResectionOf30Observations(benchmark::State& state) {
    run(state, project());
}
BENCHMARK(BM_ResectionOf30Observations)->Unit(benchmark::kMicrosecond);

void BM_ResectionOf30PointsByAnglesOnly(benchmark::State& state) {
    run(state, anglesOnlyProject());
}
BENCHMARK(BM_ResectionOf30PointsByAnglesOnly)->Unit(benchmark::kMicrosecond);

} // namespace
