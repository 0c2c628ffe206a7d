// What the link status screen costs the user-interface thread each second: one refresh (driver
// asked, snapshot copied, changed cells rewritten) against a driver that answers at once, and the
// stall when the driver's query waits 200 or 2000 ms for the receiver. The floor, timed in the same
// iteration, is what a refresh cannot do without: the driver's query alone and the published
// snapshot copied (floor_ms). The screen asks the driver on its own thread, so the whole wait is
// the surveyor's (refresh_ms); ratio_to_limit is what the screen adds to its floor against a
// 16 ms frame, from the medians, on the wall clock since the driver's wait is a sleep.
#include "bench/Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSDlgLinkInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using measure::median;
using measure::seconds;

constexpr double kFrameSeconds = 0.016;

class SlowDriver : public G2Base {
public:
    SlowDriver(structProfileG2& profile, int delayMs) : G2Base(profile, 0x400001), delayMs_(delayMs) {}
    ~SlowDriver() override { Shutdown(); }
    std::uint32_t GetLinkInfoFields() override { return 0x1F | 0x1E0 | 0x3FE00; }
    int QueryBaseInfo() override {
        if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
        return 1;
    }

private:
    int delayMs_;
};

void publish(G2Base& driver, double age) {
    G2Data& d = driver.WorkingData();
    d.correction.format = L"RTCM3";
    d.correction.age = age;
    d.correction.stationId = L"0042";
    d.correction.referencePosition = {34.5, -117.5, 250.0};
    d.radio.frequency = 438125000.0;
    driver.PublishPosition(1, 0);
}

// The driver's query and the snapshot copy alone: the floor of a refresh.
double floorSeconds(G2& manager, G2Data& copy) {
    const auto start = std::chrono::steady_clock::now();
    manager.Driver()->QueryBaseInfo();
    benchmark::DoNotOptimize(manager.GetPosition(copy));
    return seconds(start);
}

void BM_LinkStatusRefresh(benchmark::State& state) {
    TestHarness harness(240, 320);
    G2 manager;
    auto owned = std::make_unique<SlowDriver>(manager.Profiles().CurrentProfile(), int(state.range(0)));
    SlowDriver& driver = *owned;
    manager.AdoptDriver(std::move(owned));
    CGPSDlgLinkInfo dialog(manager);
    if (!dialog.CreateModeless()) {
        state.SkipWithError("no dialog window");
        return;
    }
    publish(driver, 1.0);
    dialog.RefreshStatus();
    double age = 1.0;
    G2Data copy;
    std::vector<double> refreshes, floors;
    for (auto _ : state) {
        publish(driver, age += 1.0);
        const auto start = std::chrono::steady_clock::now();
        dialog.RefreshStatus();
        refreshes.push_back(seconds(start));
        state.PauseTiming();
        publish(driver, age += 1.0);
        floors.push_back(floorSeconds(manager, copy));
        state.ResumeTiming();
    }
    dialog.DestroyModeless();
    state.counters["refresh_ms"] = median(refreshes) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.counters["ratio_to_limit"] = (median(refreshes) - median(floors)) / kFrameSeconds;
}
BENCHMARK(BM_LinkStatusRefresh)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStatusRefresh)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStatusRefresh)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
