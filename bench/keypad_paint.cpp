// A press on the soft keypad and the repaint it causes, on a page of 80 keys in four font sizes. It
// happens on every keystroke, so its ratio_to_limit is the median press, in the thread's processor
// time, over a 16 ms frame (at most 1 within).
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CKeypadControl.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFrameSeconds = 0.016;

class BenchApp : public CQVBaseApp {};

void BM_KeypadPressAndRepaint(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    TestHarness harness(width, height);
    BenchApp app;
    CDialog host;
    TestHarness::CreateHost(host, RECT{0, 0, width, height});
    CKeypadControl keypad;
    keypad.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 20, width, height), &host, 3498);
    keypad.SetGrid(10, 8);
    const int sizes[] = {70, 80, 100, 120};
    for (int k = 0; k < 80; ++k)
        keypad.AddKey(KeyDef(KeyFace(L"k", 0, L"K", 0, L"~", 0, sizes[k % 4]), k % 10, k / 10, 1, 1, 0x302F37,
                             0x505050));
    TestHarness::PumpUntilIdle();
    int key = 0;
    std::vector<double> presses;
    for (auto _ : state) {
        const RECT& r = keypad.GetKey(key).rect;
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        keypad.ClientToScreen(&p);
        const double start = measure::threadSeconds();
        TestHarness::StylusDown(p);
        TestHarness::StylusUp(p);
        presses.push_back(measure::threadSeconds() - start);
        key = (key + 7) % 80;
    }
    state.counters["fonts"] = double(keypad.GetFontCount());
    state.counters["press_ms"] = measure::median(presses) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(presses) / kFrameSeconds;
    host.DestroyWindow();
}

} // namespace

BENCHMARK(BM_KeypadPressAndRepaint)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMillisecond);
