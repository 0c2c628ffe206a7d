// The GNSS manager on the paths a user waits on: the publication of a 100-satellite epoch with the
// manager's fan-out behind it, against the bare GeodeticToGrid call the publication makes
// (FanOutToBareRatio prints the ratio, which must stay within 2), and one idle pass of the
// measuring bar's GNSS texts, which must stay under 0.2 ms (IdleBarTexts prints pass_us). Each
// prints ratio_to_limit, its figure over its limit: within it at 1 or less.
#include "bench/GnssBenchEpoch.h"
#include "bench/Measure.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCalls = 2000;
constexpr double kRatioLimit = 2.0;
constexpr double kPassLimitUs = 200.0;

// The driver's publication reaches the manager, as the application routes it.
class Routing : public G2FixServices, public G2DriverServices {
public:
    explicit Routing(G2& manager) : manager_(manager) {
        G2FixServices::Install(this);
        G2DriverServices::Install(this);
    }
    ~Routing() override {
        G2DriverServices::Install(nullptr);
        G2FixServices::Install(nullptr);
    }
    CGPSPosition* GetEngine() override { return &gnssbench::Engine(); }
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        manager_.OnPositionUpdate(data, newPosition, notify);
    }

private:
    G2& manager_;
};

void fillEpoch(G2Data& data, int epoch) {
    gnssbench::FillEpoch(data, epoch);
    data.satellites.pdop = 1.4;
    data.satellites.satellitesUsed = 60;
}

// A connected manager with a receiver-less driver that holds a 100-satellite epoch.
struct Connected {
    Connected() : manager(&gnssbench::Engine()), routing(manager) {
        auto made = std::make_unique<G2Icon>(manager.Profiles().CurrentProfile(), 0x400001);
        driver = made.get();
        manager.AdoptDriver(std::move(made));
        fillEpoch(driver->WorkingData(), 0);
        driver->PublishPosition(1, 0); // the published record and the grid check of the connection
    }
    G2 manager;
    Routing routing;
    G2Base* driver = nullptr;
};

void FanOutToBareRatio(benchmark::State& state) {
    Connected c;
    double n = 0, e = 0, z = 0;
    std::vector<double> fanOutRuns, bareRuns;
    for (auto _ : state) {
        double start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i)
            gnssbench::Engine().GeodeticToGrid(34.5 + i * 1e-7, -117.5, 512.3, &n, &e, &z);
        bareRuns.push_back(measure::threadSeconds() - start);
        benchmark::DoNotOptimize(n);
        start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            fillEpoch(c.driver->WorkingData(), i);
            c.driver->PublishPosition(1, 0);
        }
        fanOutRuns.push_back(measure::threadSeconds() - start);
    }
    const double fanOutSeconds = measure::median(fanOutRuns), bareSeconds = measure::median(bareRuns);
    state.counters["fanout_us"] = fanOutSeconds / kCalls * 1e6;
    state.counters["bare_us"] = bareSeconds / kCalls * 1e6;
    state.counters["ratio"] = fanOutSeconds / bareSeconds;
    state.counters["ratio_to_limit"] = fanOutSeconds / bareSeconds / kRatioLimit;
}
BENCHMARK(FanOutToBareRatio)->Unit(benchmark::kMillisecond);

void IdleBarTexts(benchmark::State& state) {
    Connected c;
    std::int64_t passes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(c.manager.GetMeasureButtonText());
            benchmark::DoNotOptimize(c.manager.GetDOPText());
            benchmark::DoNotOptimize(c.manager.GetSatelliteCountText());
            benchmark::DoNotOptimize(c.manager.CanMeasure());
        }
        seconds += measure::threadSeconds() - start;
        passes += kCalls;
    }
    const double passUs = seconds / double(passes) * 1e6;
    state.counters["pass_us"] = passUs;
    state.counters["ratio_to_limit"] = passUs / kPassLimitUs;
}
BENCHMARK(IdleBarTexts)->Unit(benchmark::kMillisecond);

} // namespace
