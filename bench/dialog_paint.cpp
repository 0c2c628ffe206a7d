// Painting a dialog of 30 controls on the headless screen: the work of one full redraw. It is a
// frame drawn, so its ratio_to_limit is the median redraw, in the thread's processor time, over a
// 16 ms frame (at most 1 within).
#include "Measure.h"
#include "platform/framework/TestHarness.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFrameSeconds = 0.016;

DialogTemplate thirtyControls() {
    DialogTemplate t;
    t.width = 240;
    t.height = 320;
    t.style = WS_POPUP | WS_VISIBLE;
    const wchar_t* classes[] = {L"Static", L"Edit", L"Button", L"ComboBox", L"Button"};
    DWORD styles[] = {SS_LEFT, WS_BORDER | WS_TABSTOP, BS_AUTOCHECKBOX | WS_TABSTOP,
                      CBS_DROPDOWNLIST | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP};
    for (int i = 0; i < 30; ++i) {
        DialogControlTemplate c;
        c.id = 1000 + i;
        c.className = classes[i % 5];
        c.style = WS_VISIBLE | styles[i % 5];
        c.x = (i % 2) * 120 + 4;
        c.y = (i / 2) * 21 + 2;
        c.width = 112;
        c.height = 19;
        c.text = L"Control text";
        t.controls.push_back(c);
    }
    return t;
}

void BM_PaintDialogOf30Controls(benchmark::State& state) {
    TestHarness harness;
    CDialog dialog;
    dialog.CreateIndirect(thirtyControls());
    TestHarness::PumpUntilIdle();
    std::vector<double> redraws;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        redraws.push_back(measure::threadSeconds() - start);
    }
    state.counters["redraw_ms"] = measure::median(redraws) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(redraws) / kFrameSeconds;
}
BENCHMARK(BM_PaintDialogOf30Controls)->Unit(benchmark::kMillisecond);

} // namespace
