// Switching the main frame through every UI mode: the time per switch (a surveyor taps a tool
// and waits for its bar) and the number of bar layouts it costs, which should be one. The switch
// answers a tap: ratio_to_limit is the median switch, in the thread's processor time, over 100 ms
// (at most 1 within).
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kTapSeconds = 0.100;

class OpenProject : public CMainFrameServices {
public:
    int IsProjectOpened() override { return 1; }
    int GetInstType() override { return 2; }
};

void BM_SwitchEveryUIMode(benchmark::State& state) {
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    TestHarness harness(240, 320);
    OpenProject services;
    CMainFrameServices::Install(&services);
    auto frame = std::make_unique<CMainFrame>();
    frame->Create(nullptr, L"Quovale");
    TestHarness::PumpUntilIdle();
    long switches = 0;
    long layouts = 0;
    std::vector<double> times;
    for (auto _ : state) {
        for (int mode = 3; mode <= 33; ++mode) {
            const int before = frame->GetLayoutCount();
            const double start = measure::threadSeconds();
            frame->SetUIMode(mode);
            frame->SetCmdMenu(1);
            TestHarness::PumpUntilIdle();
            times.push_back(measure::threadSeconds() - start);
            layouts += frame->GetLayoutCount() - before;
            ++switches;
        }
    }
    state.counters["layouts_per_switch"] = double(layouts) / double(switches ? switches : 1);
    state.counters["switch_ms"] = measure::median(times) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(times) / kTapSeconds;
    state.SetItemsProcessed(switches);
    frame->DestroyWindow();
    frame.reset();
    CMainFrameServices::Install(nullptr);
}
BENCHMARK(BM_SwitchEveryUIMode)->Unit(benchmark::kMillisecond);

} // namespace
