// The publication of one epoch on the driver's monitor thread: PublishPosition of a snapshot with
// 100 satellites (the copy under the lock, the grid conversion, speed and course) against the bare
// GeodeticToGrid call it makes, measured in the same run. PublishToBareRatio prints the ratio,
// which must stay within 2, and the publication's heap allocations per call, which must be 0.
#include "bench/CountAllocations.h"
#include "bench/Measure.h"
#include "platform/system/DeviceRoot.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2FixServices.h"
#include "program/gnss/structProfileG2.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kSatellites = 100;
constexpr int kCalls = 2000;

class EngineServices : public G2FixServices {
public:
    CGPSPosition* GetEngine() override { return engine; }
    CGPSPosition* engine = nullptr;
};

CGPSPosition& engine() {
    static CGPSPosition* position = [] {
        char pattern[] = "/tmp/gnss-publish-bench-XXXXXX";
        const std::filesystem::path root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "mapping");
        DeviceRoot::SetRoot(root);
        auto* made = new CGPSPosition();
        made->CheckDictionary(L"Benchmark");
        CString error;
        if (!made->SetCoordSys(L"UTM83-11", CGPSPosition::kEllipsoidWgs84, CString(), &error)) std::abort();
        return made;
    }();
    return *position;
}

void fillEpoch(G2Data& data, int epoch) {
    data.position.solutionType = G2Solution::kFixed;
    data.position.geodetic = {34.5 + epoch * 1e-7, -117.5, 512.3, 0.01, 0.01, 0.02};
    data.position.speed = -99.0;
    data.position.course = -99.0;
    if (data.satellites.GetCount() == kSatellites) return;
    for (int i = 0; i < kSatellites; ++i) {
        G2DataSatellite s;
        s.prn = i % 32 + 1;
        s.constellation = 4 << (i / 32);
        s.elevation = i % 90;
        s.azimuth = (i * 37) % 360;
        s.used = i % 3 != 0;
        data.satellites.AddSatellite(s, 0);
    }
}

void PublishToBareRatio(benchmark::State& state) {
    EngineServices services;
    services.engine = &engine();
    G2FixServices::Set(&services);
    structProfileG2 profile;
    G2Icon driver(profile, profile.modelCode);
    fillEpoch(driver.WorkingData(), 0);
    driver.PublishPosition(1, 0); // the published record has held one as large
    double n = 0, e = 0, z = 0;
    long allocations = 0, bareAllocations = 0;
    std::int64_t calls = 0;
    double publishSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const long bareBefore = measure::allocations;
        double start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i)
            engine().GeodeticToGrid(34.5 + i * 1e-7, -117.5, 512.3, &n, &e, &z);
        bareSeconds += measure::threadSeconds() - start;
        bareAllocations += measure::allocations - bareBefore;
        benchmark::DoNotOptimize(n);
        const long before = measure::allocations;
        start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            fillEpoch(driver.WorkingData(), i);
            driver.PublishPosition(1, 0);
        }
        publishSeconds += measure::threadSeconds() - start;
        allocations += measure::allocations - before;
        calls += kCalls;
    }
    state.counters["publish_us"] = publishSeconds / double(calls) * 1e6;
    state.counters["bare_us"] = bareSeconds / double(calls) * 1e6;
    state.counters["ratio"] = publishSeconds / bareSeconds;
    state.counters["allocs/call"] = double(allocations) / double(calls);
    state.counters["bare_allocs/call"] = double(bareAllocations) / double(calls);
    G2FixServices::Set(nullptr);
}
BENCHMARK(PublishToBareRatio)->Unit(benchmark::kMillisecond);

} // namespace
