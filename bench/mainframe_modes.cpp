// Switching the main frame through every UI mode: the time per switch (a surveyor taps a tool
// and waits for its bar) and the number of bar layouts it costs, which should be one.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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
    for (auto _ : state) {
        for (int mode = 3; mode <= 33; ++mode) {
            const int before = frame->GetLayoutCount();
            frame->SetUIMode(mode);
            frame->SetCmdMenu(1);
            TestHarness::PumpUntilIdle();
            layouts += frame->GetLayoutCount() - before;
            ++switches;
        }
    }
    state.counters["layouts_per_switch"] = double(layouts) / double(switches ? switches : 1);
    state.SetItemsProcessed(switches);
    frame->DestroyWindow();
    frame.reset();
    CMainFrameServices::Install(nullptr);
}
BENCHMARK(BM_SwitchEveryUIMode)->Unit(benchmark::kMillisecond);

} // namespace
