// A tap pick on the map over 10^6 drawing items: the map's own pick (selection, resolution to the
// project's object, delivery) against the engine's bare pick of the same scene; and a live position
// reaching the arrow on screen over the same scene (more than the 10^5 points of a large project).
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/NDCOpSelectAperture.h"
#include "shared-library/appbase/StkManagerBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

class BenchApp : public CQuovaleApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

struct MapScene {
    explicit MapScene(int markers) : harness(240, 320) {
        plg::ResetEngine();
        TestHarness::CreateHost(host, RECT{0, 0, 240, 320});
        TestHarness::PumpUntilIdle();
        model = app.GetNDCModel();
        model->Reset();
        view = app.CreateMapView(host.GetSafeHwnd());
        app.SetStarted(1);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> d(-500, 500);
        plg::OpenSegmentByKey(model->GetModelKey());
        for (int i = 0; i < markers; ++i)
            plg::InsertMarker({d(random), d(random), 0});
        plg::CloseSegment();
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 1000, 1000);
        view->UpdateDisplay(0);
    }
    ~MapScene() { app.SetStarted(0); }

    TestHarness harness;
    CDialog host;
    BenchApp app;
    NDCModel* model = nullptr;
    NDCView* view = nullptr;
};

MapScene& Scene() {
    static MapScene scene(1000000);
    return scene;
}

// The median of the work's runs, in milliseconds.
template <typename Work> double MedianOf(int runs, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(measure::seconds(start) * 1000);
    }
    return measure::median(times);
}

void EnginePick(MapScene& s) {
    benchmark::DoNotOptimize(plg::ComputeSelection(s.view->GetViewKey(), "v", 0.1f, 0.1f));
}

void BM_EnginePick(benchmark::State& state) {
    MapScene& s = Scene();
    plg::OpenSegmentByKey(s.model->GetModelKey());
    plg::SetSelectability("geometry=on");
    plg::CloseSegment();
    for (auto _ : state)
        EnginePick(s);
}
BENCHMARK(BM_EnginePick)->Unit(benchmark::kMillisecond);

void BM_MapTapPick(benchmark::State& state) {
    MapScene& s = Scene();
    auto* op = new NDCOpSelectAperture(s.view, 1);
    s.view->SetCurrentOperator(op);
    HEventInfo event(s.view);
    event.SetPoint(HEventType::LButtonDown, 132, 144, HEventInfo::kLeftButton);
    for (auto _ : state)
        benchmark::DoNotOptimize(op->OnLButtonDown(event));
    s.view->SetCurrentOperator(nullptr);
}
BENCHMARK(BM_MapTapPick)->Unit(benchmark::kMillisecond);

// The same pick with the application not ready, so the redraw at the end of the tap is left out: the
// pick and its resolution alone against the engine's pick ("of_engine", asked to stay within 2).
void BM_MapTapPickWithoutRedraw(benchmark::State& state) {
    MapScene& s = Scene();
    auto* op = new NDCOpSelectAperture(s.view, 1);
    s.view->SetCurrentOperator(op);
    HEventInfo event(s.view);
    event.SetPoint(HEventType::LButtonDown, 132, 144, HEventInfo::kLeftButton);
    s.app.SetStarted(0);
    std::vector<double> taps;
    for (auto _ : state)
        taps.push_back(MedianOf(1, [&] { benchmark::DoNotOptimize(op->OnLButtonDown(event)); }));
    s.app.SetStarted(1);
    s.view->SetCurrentOperator(nullptr);
    state.counters["of_engine"] = measure::median(taps) / MedianOf(5, [&] { EnginePick(s); });
}
BENCHMARK(BM_MapTapPickWithoutRedraw)->Unit(benchmark::kMillisecond);

// A receiver position to the arrow on screen, against a frame of the same scene without it ("of_frame",
// asked to stay within 1).
void BM_ArrowFromPosition(benchmark::State& state) {
    MapScene& scene = Scene();
    scene.app.SetInstType(4);
    double n = 0;
    std::vector<double> frames;
    for (auto _ : state)
        frames.push_back(MedianOf(1, [&] {
            n += 1;
            scene.view->UpdateArrowFromGnss(n, 0, 0, 1, 0);
            scene.view->UpdateDisplay(0);
        }));
    state.counters["of_frame"] = measure::median(frames) / MedianOf(5, [&] { scene.view->UpdateDisplay(0); });
}
BENCHMARK(BM_ArrowFromPosition)->Unit(benchmark::kMillisecond);

} // namespace
