// One paint of the graphical stake view into its off-screen bitmap and the copy to the screen,
// for each display at the handheld's landscape screen and a larger one, beside the bare paint in
// the same iteration: the same bitmap filled with the background and copied ("bare_ms", "x_bare").
// The bare paint draws none of the view, so it is no floor to hold the view to; the view is drawn
// again on every position epoch, so ratio_to_limit is the median paint, in the thread's processor
// time, over a 16 ms frame (at most 1 within).
#include "Measure.h"
#include "platform/framework/CDC.h"
#include "platform/framework/TestHarness.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeViewDlg.h"
#include "program/stakeout/StkManager.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFrameSeconds = 0.016;

class BenchApp : public CQVBaseApp {};

constexpr double kU = CStakeViewDlg::kUndefined;

struct Screen {
    Screen(int w, int h) : harness(w, h) {
        CStakeBar::SetManager(&manager);
        manager.SetRefMode(8);
        buffer.Create(w, h - CStakeViewDlg::HeaderHeight(h), RGB(255, 255, 255));
        screen.CreateScreenDC();
    }
    ~Screen() { CStakeBar::SetManager(nullptr); }
    TestHarness harness;
    BenchApp app;
    StkManager manager;
    CSTScreenBuffer buffer;
    CDC screen;
};

double barePaintSeconds(Screen& s, int w, int h) {
    const double start = measure::threadSeconds();
    const int t = CStakeViewDlg::HeaderHeight(h);
    s.buffer.GetDC()->FillSolidRect(0, 0, w, h - t, RGB(255, 255, 255));
    s.buffer.ReleaseDC();
    s.buffer.Draw(&s.screen, CPoint(0, t));
    return measure::threadSeconds() - start;
}

void BM_StakeViewPaint(benchmark::State& state) {
    const int display = int(state.range(0)), w = int(state.range(1)), h = int(state.range(2));
    Screen s(w, h);
    CStakeViewDlg view;
    if (display == CStakeViewDlg::kCompass)
        view.UpdateStake(display, 6.2, -3.1, 0.2, 1.0, 20.0, 0, kU);
    else if (display == CStakeViewDlg::kOffsets)
        view.UpdateStake(display, 1.234, 0.04, -0.25, 0, 0, 0, kU);
    else
        view.UpdateStake(display, kU, kU, kU, 0, 0, 123.4567, -23.5);
    const int t = CStakeViewDlg::HeaderHeight(h);
    std::vector<double> paints, bare;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        view.Draw(*s.buffer.GetDC(), w, h);
        s.buffer.ReleaseDC();
        s.buffer.Draw(&s.screen, CPoint(0, t));
        paints.push_back(measure::threadSeconds() - start);
        state.PauseTiming();
        bare.push_back(barePaintSeconds(s, w, h));
        state.ResumeTiming();
    }
    const double paint = measure::median(paints);
    state.counters["bare_ms"] = measure::median(bare) * 1e3;
    state.counters["x_bare"] = paint / measure::median(bare);
    state.counters["ratio_to_limit"] = paint / kFrameSeconds;
}

} // namespace

BENCHMARK(BM_StakeViewPaint)
    ->ArgsProduct({{1, 2, 3}, {320}, {240}})
    ->ArgsProduct({{1, 2, 3}, {800}, {480}})
    ->Unit(benchmark::kMillisecond);
