// The stake bar's solution for every position a surveyor walks through: point staking, and
// alignment staking on a 1,000-element alignment with cut/fill from a TIN of about a million faces.
// The yardstick of the alignment run is the bare station-and-offset plus surface elevation of the
// same positions in the same iteration. ratio_to_limit is the median time per fix over the limit
// (2 ms for a point, 20 ms for the alignment): at most 1 is within it.
#include "Measure.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/Start.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double kPointLimit = 0.002;
constexpr double kAlignmentLimit = 0.020;
constexpr int kFixes = 200;
constexpr const char* kSurface = "Ground";

// A GNSS rover without map, frame or screens: the bar's defaults draw nothing.
class Rover : public StkServices {
public:
    UINT GetInstType() override { return 4; }
};

// 1,000 lines zigzagging north in steps of 10 m.
std::unique_ptr<AlignmentQV> zigzag() {
    auto alignment = std::make_unique<AlignmentQV>();
    alignment->setStaStart(0.0);
    CoordGeom* geometry = alignment->CoordGeoms().GetFirst();
    double e = 500.0, n = 0.0;
    for (int i = 0; i < 1000; ++i) {
        auto* line = new Line();
        line->getStart()->setEasting(e);
        line->getStart()->setNorthing(n);
        e += (i % 2 ? -1.0 : 1.0);
        n += 10.0;
        line->getEnd()->setEasting(e);
        line->getEnd()->setNorthing(n);
        line->Validate();
        line->setParent(geometry);
        geometry->GeomList().AddTail(line);
    }
    alignment->UpdateGeometry(0);
    return alignment;
}

// About half a million points of rolling ground over 1 km by 10 km: a million faces.
void buildSurface() {
    static bool built = false;
    if (built) return;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> x(0, 1000), y(0, 10000);
    qsAddListStart(kSurface);
    for (int k = 0; k < 500'000; ++k) {
        const double e = x(random), n = y(random);
        qsAddListPnt(e, n, 100 + 5 * std::sin(e / 50) + 3 * std::cos(n / 70));
    }
    built = qsAddListEnd() == 1;
}

std::vector<Pnt> walk(double east, double north) {
    std::vector<Pnt> fixes;
    for (int k = 0; k < kFixes; ++k)
        fixes.emplace_back(east + 3.0 * std::sin(k * 0.1), north + 0.05 * k, 101.0);
    return fixes;
}

void BM_StakePointPerFix(benchmark::State& state) {
    Rover rover;
    StkServices::Install(&rover);
    StkManager manager;
    CStakeBar::SetManager(&manager);
    CStakeBar bar;
    const Pnt target(500.0, 5000.0, 100.0);
    bar.StakePoint(&target);
    bar.OnTimer(CStakeBar::kStartTimer);
    const std::vector<Pnt> fixes = walk(495.0, 4990.0);
    std::vector<double> perFix;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Pnt& p : fixes)
            bar.ComputeSolution(p.north, p.east, p.elev, 0.5, 10.0);
        perFix.push_back(measure::seconds(start) / kFixes);
    }
    state.counters["ms_per_fix"] = measure::median(perFix) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(perFix) / kPointLimit;
    CStakeBar::SetManager(nullptr);
    StkServices::Install(nullptr);
}

void BM_StakeAlignmentWithSurfacePerFix(benchmark::State& state) {
    buildSurface();
    Rover rover;
    StkServices::Install(&rover);
    StkManager manager;
    manager.SetStakeSurface(1);
    CStakeBar::SetManager(&manager);
    struct SurfaceServices : CStakeBarServices {
        std::string GetCurrentSurfaceName() override { return kSurface; }
    } services;
    CStakeBarServices::Install(&services);
    auto alignment = zigzag();
    CStakeBar bar;
    bar.StakeAlignment(alignment.get(), -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    const std::vector<Pnt> fixes = walk(504.0, 7500.0);
    std::vector<double> perFix, bare;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const Pnt& p : fixes)
            bar.ComputeSolution(p.north, p.east, p.elev, 0.5, 10.0);
        perFix.push_back(measure::seconds(start) / kFixes);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        double sum = 0.0;
        for (const Pnt& p : fixes) {
            double s = 0, o = 0, z = 0;
            alignment->PointToStationOffset(p, &s, &o);
            if (qsGetZ(kSurface, p.east, p.north, &z)) sum += z + s + o;
        }
        benchmark::DoNotOptimize(sum);
        bare.push_back(measure::seconds(start) / kFixes);
        state.ResumeTiming();
    }
    state.counters["ms_per_fix"] = measure::median(perFix) * 1e3;
    state.counters["bare_ms_per_fix"] = measure::median(bare) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(perFix) / kAlignmentLimit;
    CStakeBarServices::Install(nullptr);
    CStakeBar::SetManager(nullptr);
    StkServices::Install(nullptr);
}

} // namespace

BENCHMARK(BM_StakePointPerFix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeAlignmentWithSurfacePerFix)->Unit(benchmark::kMillisecond);
