// One paint of the graphical stake view into its off-screen bitmap and the copy to the screen,
// for each display at the handheld's landscape screen and a larger one, against the bare paint:
// the same bitmap filled with the background and copied.
#include "platform/framework/CDC.h"
#include "platform/framework/TestHarness.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeViewDlg.h"
#include "program/stakeout/StkManager.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <benchmark/benchmark.h>

namespace {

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
    for (auto _ : state) {
        view.Draw(*s.buffer.GetDC(), w, h);
        s.buffer.ReleaseDC();
        s.buffer.Draw(&s.screen, CPoint(0, t));
    }
}

void BM_BarePaint(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Screen s(w, h);
    const int t = CStakeViewDlg::HeaderHeight(h);
    for (auto _ : state) {
        s.buffer.GetDC()->FillSolidRect(0, 0, w, h - t, RGB(255, 255, 255));
        s.buffer.ReleaseDC();
        s.buffer.Draw(&s.screen, CPoint(0, t));
    }
}

} // namespace

BENCHMARK(BM_StakeViewPaint)
    ->ArgsProduct({{1, 2, 3}, {320}, {240}})
    ->ArgsProduct({{1, 2, 3}, {800}, {480}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaint)->Args({320, 240})->Args({800, 480})->Unit(benchmark::kMillisecond);
