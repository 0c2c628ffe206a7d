// What the point table's find waits for: bringing a row far away into view in a grid of 100,000
// rows, from the top down to the row and back.
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

void BM_GridEnsureVisible(benchmark::State& state) {
    const int jump = int(state.range(0));
    TestHarness harness(240, 320);
    CDialog host;
    CGridCtrl grid(kRows, 4, 1, 1);
    if (!TestHarness::CreateHost(host, RECT{0, 0, 240, 320}) ||
        !grid.Create(CRect(0, 0, 240, 320), &host, 2001)) {
        state.SkipWithError("no grid window");
        return;
    }
    TestHarness::PumpUntilIdle();
    for (auto _ : state) {
        grid.EnsureVisible(jump, 1);
        grid.EnsureVisible(1, 1);
        benchmark::DoNotOptimize(grid.GetTopRow());
    }
    host.DestroyWindow();
}
BENCHMARK(BM_GridEnsureVisible)->Arg(14000)->Arg(kRows - 1)->Unit(benchmark::kMicrosecond);

} // namespace
