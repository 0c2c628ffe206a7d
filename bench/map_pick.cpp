// A tap pick on the map over 10^6 drawing items: the map's own pick (selection, resolution to the
// project's object, delivery) against the engine's bare pick of the same scene; and a live position
// reaching the arrow on screen over the same scene (more than the 10^5 points of a large project).
// ratio_to_limit is at most 1 within each limit, from the medians of the processor times:
// - the engine's pick within 2x a bare pass over the scene's points outside the engine (each put in
//   pixels, those within the map's selection reach kept and sorted nearest first);
// - the tap, with its redraw and without, within 2x the engine's pick;
// - the arrow's move with its frame within 1x a frame that draws the whole scene.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/NDCOpSelectAperture.h"
#include "shared-library/appbase/StkManagerBase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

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
        for (int i = 0; i < markers; ++i) {
            points.push_back({d(random), d(random), 0});
            plg::InsertMarker(points.back());
        }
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
    std::vector<plg::Point> points;
};

MapScene& Scene() {
    static MapScene scene(1000000);
    return scene;
}

// The median of the work's runs, in milliseconds of the thread's processor time.
template <typename Work> double MedianOf(int runs, Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = measure::threadSeconds();
        work();
        times.push_back((measure::threadSeconds() - start) * 1000);
    }
    return measure::median(times);
}

// The tap's window point, in the engine's window coordinates and in pixels.
constexpr float kTapX = 0.1f, kTapY = 0.1f;
constexpr int kTapPixelX = 132, kTapPixelY = 144;

void EnginePick(MapScene& s) {
    benchmark::DoNotOptimize(plg::ComputeSelection(s.view->GetViewKey(), "v", kTapX, kTapY));
}

// The bare pick: every point of the scene put in pixels by the view's affine map, those within the
// reach of the tap kept and sorted nearest first.
void BarePick(MapScene& s) {
    plg::Point o, x, y, tap;
    const plg::Key scene = s.view->GetSceneKey();
    plg::ComputeCoordinates(scene, "world", {0, 0, 0}, "local pixels", o);
    plg::ComputeCoordinates(scene, "world", {1, 0, 0}, "local pixels", x);
    plg::ComputeCoordinates(scene, "world", {0, 1, 0}, "local pixels", y);
    plg::ComputeCoordinates(scene, "local window", {kTapX, kTapY, 0}, "local pixels", tap);
    // The map's selection proximity, in centimetres of a screen of 41 pixels a centimetre.
    const float reach = float(NDCView::SelectionProximity(15) * 41);
    std::vector<std::pair<float, int>> hits;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const plg::Point& p = s.points[i];
        const float px = o.x + (x.x - o.x) * p.x + (y.x - o.x) * p.y - tap.x;
        const float py = o.y + (x.y - o.y) * p.x + (y.y - o.y) * p.y - tap.y;
        const float d = std::hypot(px, py);
        if (d <= reach) hits.push_back({d, int(i)});
    }
    std::sort(hits.begin(), hits.end());
    benchmark::DoNotOptimize(hits.data());
}

void BM_EnginePick(benchmark::State& state) {
    MapScene& s = Scene();
    plg::OpenSegmentByKey(s.model->GetModelKey());
    plg::SetSelectability("geometry=on");
    plg::CloseSegment();
    std::vector<double> picks, bare;
    for (auto _ : state) {
        picks.push_back(MedianOf(1, [&] { EnginePick(s); }));
        state.PauseTiming();
        bare.push_back(MedianOf(1, [&] { BarePick(s); }));
        state.ResumeTiming();
    }
    state.counters["x_bare"] = measure::median(picks) / measure::median(bare);
    state.counters["ratio_to_limit"] = measure::median(picks) / measure::median(bare) / 2.0;
}
BENCHMARK(BM_EnginePick)->Unit(benchmark::kMillisecond);

// Taps at the point, each against an engine pick of the same iteration: their "of_engine" and
// ratio_to_limit (within 2).
void Taps(benchmark::State& state, MapScene& s) {
    auto* op = new NDCOpSelectAperture(s.view, 1);
    s.view->SetCurrentOperator(op);
    HEventInfo event(s.view);
    event.SetPoint(HEventType::LButtonDown, kTapPixelX, kTapPixelY, HEventInfo::kLeftButton);
    std::vector<double> taps, picks;
    for (auto _ : state) {
        taps.push_back(MedianOf(1, [&] { benchmark::DoNotOptimize(op->OnLButtonDown(event)); }));
        state.PauseTiming();
        picks.push_back(MedianOf(1, [&] { EnginePick(s); }));
        state.ResumeTiming();
    }
    s.view->SetCurrentOperator(nullptr);
    state.counters["of_engine"] = measure::median(taps) / measure::median(picks);
    state.counters["ratio_to_limit"] = measure::median(taps) / measure::median(picks) / 2.0;
}

void BM_MapTapPick(benchmark::State& state) {
    Taps(state, Scene());
}
BENCHMARK(BM_MapTapPick)->Unit(benchmark::kMillisecond);

// The same pick with the application not ready, so the redraw at the end of the tap is left out: the
// pick and its resolution alone.
void BM_MapTapPickWithoutRedraw(benchmark::State& state) {
    MapScene& s = Scene();
    s.app.SetStarted(0);
    Taps(state, s);
    s.app.SetStarted(1);
}
BENCHMARK(BM_MapTapPickWithoutRedraw)->Unit(benchmark::kMillisecond);

// A receiver position to the arrow on screen, against a frame that draws the same scene whole
// ("of_frame", within 1): the same camera set again, which the map draws afresh.
void BM_ArrowFromPosition(benchmark::State& state) {
    MapScene& scene = Scene();
    scene.app.SetInstType(4);
    double n = 0;
    std::vector<double> moves;
    for (auto _ : state)
        moves.push_back(MedianOf(1, [&] {
            n += 1;
            scene.view->UpdateArrowFromGnss(n, 0, 0, 1, 0);
            scene.view->UpdateDisplay(0);
        }));
    // A handful of whole frames: each takes as long as hundreds of moves.
    const double frame = MedianOf(9, [&] {
        scene.view->SetCamera({0, 0, 1000}, {0, 0, 0}, 1000, 1000);
        scene.view->UpdateDisplay(0);
    });
    state.counters["of_frame"] = measure::median(moves) / frame;
    state.counters["ratio_to_limit"] = measure::median(moves) / frame / 1.0;
}
BENCHMARK(BM_ArrowFromPosition)->Unit(benchmark::kMillisecond);

} // namespace
