// What the link status screen costs the user-interface thread each second: one refresh (driver
// asked, snapshot copied, changed cells rewritten) against a driver that answers at once, and the
// stall when the driver's query waits 200 or 2000 ms for the receiver. The floor copies the
// published snapshot alone.
#include "platform/framework/TestHarness.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSDlgLinkInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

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
    for (auto _ : state) {
        publish(driver, age += 1.0);
        dialog.RefreshStatus();
    }
    dialog.DestroyModeless();
}
BENCHMARK(BM_LinkStatusRefresh)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStatusRefresh)->Arg(200)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkStatusRefresh)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_LinkStatusFloor(benchmark::State& state) {
    G2 manager;
    auto owned = std::make_unique<SlowDriver>(manager.Profiles().CurrentProfile(), 0);
    SlowDriver& driver = *owned;
    manager.AdoptDriver(std::move(owned));
    G2Data copy;
    double age = 1.0;
    for (auto _ : state) {
        publish(driver, age += 1.0);
        benchmark::DoNotOptimize(manager.GetPosition(copy));
    }
}
BENCHMARK(BM_LinkStatusFloor)->Unit(benchmark::kMillisecond);

} // namespace
