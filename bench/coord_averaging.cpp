// Opening a project replays every "PA" record into the averaging collection, and the averaging
// dialog forms the means and residuals of all observations of a point at every tap. Each prints
// ratio_to_limit, its median run on the thread's processor clock over the surveyor's wait, at
// most 1 within it: 1 s for the replay, part of opening a whole large project, and 100 ms for
// the means, the answer to a tap.
#include "Measure.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CStorePointServices.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using measure::timeEach;

constexpr double kOpenSeconds = 1.0;
constexpr double kTapSeconds = 0.100;

class BenchStore : public CStorePointServices {
public:
    BenchStore() { Install(this); }
    ~BenchStore() override { Install(nullptr); }
    CgPoint* GetStoredPoint(const CString& id) override {
        auto& p = points[id];
        if (!p) {
            p = std::make_unique<CgPoint>();
            p->setName(id);
        }
        return p.get();
    }
    std::map<CString, std::unique_ptr<CgPoint>> points;
};

// Two observations each of many points, in the order a job measured them.
void ReplayAverages(benchmark::State& state) {
    const int points = int(state.range(0));
    BenchStore store;
    std::vector<CString> records;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < points; ++i)
            records.push_back(
                CString(FormatText(L"PA,PN%d,TI%d,MTGNSS,N %.4f,E %.4f,EL%.4f,DT,PD1.20,SV11,DN0.010,"
                                   L"DE0.012,DZ0.020,STFixed",
                                   (i * 7919) % points, round, 1000.0 + round * 0.01, 500.0, 50.0)));
    timeEach(state, kOpenSeconds, [&] {
        CCoordAv_CollectionManager collection;
        for (const CString& r : records)
            collection.ReplayRecord(r);
        benchmark::DoNotOptimize(collection.GetCount());
    });
    state.SetItemsProcessed(state.iterations() * int64_t(records.size()));
}

// The read-outs and residuals of one point with many observations.
void MeansAndResiduals(benchmark::State& state) {
    const int observations = int(state.range(0));
    BenchStore store;
    CCoordAverager averager;
    for (int i = 0; i < observations; ++i) {
        Pnt p;
        p.SetCoords(500.0 + i * 1e-4, 1000.0 - i * 1e-4, 50.0 + (i % 7) * 1e-3);
        averager.AddObservation(p, 1, 1, CString())
            ->SetGnssValues(1.0, 10, 0.01 + i % 3 * 0.001, 0.012, 0.02, L"");
    }
    timeEach(state, kTapSeconds, [&] {
        Pnt mean, weighted, residual;
        double sn = 0, se = 0, sz = 0;
        averager.ComputeMean(&mean);
        averager.ComputeWeightedMean(&weighted);
        averager.ComputeStdDev(weighted, &sn, &se, &sz);
        for (int i = 0; i < observations; ++i)
            averager.ComputeResidual(weighted, i, &residual);
        benchmark::DoNotOptimize(residual.east);
    });
    state.SetItemsProcessed(state.iterations() * observations);
}

} // namespace

BENCHMARK(ReplayAverages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(MeansAndResiduals)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
