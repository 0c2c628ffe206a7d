// The publication of one epoch on the driver's monitor thread: PublishPosition of a snapshot with
// 100 satellites (the copy under the lock, the grid conversion, speed and course) against the bare
// GeodeticToGrid call it makes, measured in the same run. PublishToBareRatio prints the ratio,
// which must stay within 2, its ratio_to_limit (the ratio over 2: within it at 1 or less) and the
// publication's heap allocations per call (on its own thread), which must be 0: a run with any
// fails.
#include "bench/CountAllocations.h"
#include "bench/GnssBenchEpoch.h"
#include "bench/Measure.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCalls = 2000;
constexpr double kRatioLimit = 2.0;

class EngineServices : public G2FixServices {
public:
    CGPSPosition* GetEngine() override { return engine; }
    CGPSPosition* engine = nullptr;
};

void PublishToBareRatio(benchmark::State& state) {
    EngineServices services;
    services.engine = &gnssbench::Engine();
    G2FixServices::Install(&services);
    structProfileG2 profile;
    G2Icon driver(profile, profile.modelCode);
    gnssbench::FillEpoch(driver.WorkingData(), 0);
    driver.PublishPosition(1, 0); // the published record has held one as large
    double n = 0, e = 0, z = 0;
    long allocations = 0, bareAllocations = 0;
    std::int64_t calls = 0;
    std::vector<double> publishRuns, bareRuns;
    for (auto _ : state) {
        const long bareBefore = measure::threadAllocations;
        double start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i)
            gnssbench::Engine().GeodeticToGrid(34.5 + i * 1e-7, -117.5, 512.3, &n, &e, &z);
        const double bare = measure::threadSeconds() - start;
        // Counted before the figures are kept: keeping them allocates.
        bareAllocations += measure::threadAllocations - bareBefore;
        bareRuns.push_back(bare);
        benchmark::DoNotOptimize(n);
        const long before = measure::threadAllocations;
        start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            gnssbench::FillEpoch(driver.WorkingData(), i);
            driver.PublishPosition(1, 0);
        }
        const double publish = measure::threadSeconds() - start;
        allocations += measure::threadAllocations - before;
        publishRuns.push_back(publish);
        calls += kCalls;
    }
    const double publishSeconds = measure::median(publishRuns), bareSeconds = measure::median(bareRuns);
    state.counters["publish_us"] = publishSeconds / kCalls * 1e6;
    state.counters["bare_us"] = bareSeconds / kCalls * 1e6;
    state.counters["ratio"] = publishSeconds / bareSeconds;
    state.counters["allocs/call"] = double(allocations) / double(calls);
    state.counters["bare_allocs/call"] = double(bareAllocations) / double(calls);
    state.counters["ratio_to_limit"] = publishSeconds / bareSeconds / kRatioLimit;
    if (allocations != 0) state.SkipWithError("the publication allocated on the heap");
    G2FixServices::Install(nullptr);
}
BENCHMARK(PublishToBareRatio)->Unit(benchmark::kMillisecond);

} // namespace
