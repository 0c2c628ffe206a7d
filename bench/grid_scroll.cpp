// What the point table's find waits for: bringing a row far away into view in a grid of 100,000
// rows, from the top down to the row and back. It answers a tap, so its ratio_to_limit is the
// mean jump there and back, in the thread's processor time, over 100 ms (at most 1 within).
#include "Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kRows = 100000;
constexpr double kTapSeconds = 0.100;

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
    // A jump takes about a microsecond, less than reading the clock: the loop is timed as a whole.
    const double start = measure::threadSeconds();
    for (auto _ : state) {
        grid.EnsureVisible(jump, 1);
        grid.EnsureVisible(1, 1);
        benchmark::DoNotOptimize(grid.GetTopRow());
    }
    const double each = (measure::threadSeconds() - start) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ratio_to_limit"] = each / kTapSeconds;
    host.DestroyWindow();
}
BENCHMARK(BM_GridEnsureVisible)->Arg(14000)->Arg(kRows - 1)->Unit(benchmark::kMicrosecond);

} // namespace
