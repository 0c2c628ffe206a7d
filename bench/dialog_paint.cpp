// Painting a dialog of 30 controls on the headless screen: the work of one full redraw.
#include "platform/framework/TestHarness.h"

#include <benchmark/benchmark.h>

namespace {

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
    for (auto _ : state) {
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}
BENCHMARK(BM_PaintDialogOf30Controls)->Unit(benchmark::kMillisecond);

} // namespace
