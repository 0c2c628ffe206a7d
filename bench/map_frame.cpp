// The map's frame through its model: 10^5 labelled survey points and 10^6 drawing segments drawn by the
// map model into the view's scene, rendered at handheld, tablet and desktop sizes, and the drag frame
// without labels against its 50 ms limit; and the double-precision registry at 10^6 keys against a plain
// hash map. ratio_to_limit (at most 1 within) is, for the frame, the first frame (it lays out the labels
// of the whole project) over 1 s, or the median frame after it (a redraw after a change answers a tap)
// over 100 ms, both in the thread's processor time; for the drag frame, "of_limit"; for the registry, its
// median over the median of the hash map doing the same in the same iteration, over 2.
#include "Measure.h"
#include "outside/plgraphics/Graphics.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr int kSegments = 1000000;
constexpr int kRunLength = 101; // 100 segments a run

struct Frame {
    Frame(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)) {}
    ~Frame() { cairo_surface_destroy(surface); }
    plg::PixelBuffer Buffer() const {
        return {cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)};
    }
    cairo_surface_t* surface;
};

// A project about (500000, 4000000) drawn through the model into a window of the size asked for.
struct Map {
    Map(int w, int h) {
        plg::ResetEngine();
        NDCRegistry::Clear();
        window = plg::OpenSegment("/driver/msw/window0");
        plg::SetColor("windows=black, geometry=white, text=white");
        plg::SetHandedness("right");
        plg::SetWindowSize(window, w, h);
        scene = plg::OpenSegment("scene");
        plg::SetCamera({{0, 0, 1000},
                        {0, 0, 0},
                        {0, 1, 0},
                        1000,
                        1000 * float(h) / float(w),
                        plg::Projection::Orthographic});
        plg::CloseSegment();
        plg::CloseSegment();
        model.SetSceneKey(scene);
        model.Reset();
        std::mt19937 random(7);
        std::uniform_real_distribution<double> d(-500, 500);
        plg::OpenSegmentByKey(scene);
        plg::OpenSegment("points");
        plg::SetMarkerSymbol("x");
        for (int i = 0; i < kPoints; ++i) {
            const double e = 500000 + d(random), n = 4000000 + d(random);
            model.InsertMarker(e, n, 100, 1);
            model.InsertText(e, n, 100, ("    " + std::to_string(i + 1)).c_str(), 1);
        }
        plg::CloseSegment();
        plg::OpenSegment("lines");
        std::uniform_real_distribution<double> step(-2, 2);
        std::vector<double> run(3 * kRunLength);
        for (int r = 0; r < kSegments / (kRunLength - 1); ++r) {
            double e = 500000 + d(random), n = 4000000 + d(random);
            for (int i = 0; i < kRunLength; ++i, e += step(random), n += step(random))
                run[3 * i] = e, run[3 * i + 1] = n, run[3 * i + 2] = 100;
            model.InsertPolyline(kRunLength, run.data(), 1);
        }
        plg::CloseSegment();
        plg::CloseSegment();
    }
    void Labels(bool on) {
        plg::OpenSegmentByKey(scene);
        plg::SetVisibility(on ? "text=on" : "text=off");
        plg::CloseSegment();
    }
    NDCModel model;
    plg::Key window = 0;
    plg::Key scene = 0;
};

void Render(Map& map, Frame& frame) {
    plg::ControlUpdate(map.window, "redraw everything");
    plg::RenderWindow(map.window, frame.Buffer());
}

constexpr double kFirstFrameSeconds = 1.0;
constexpr double kTapSeconds = 0.100;

// The first frame lays the labels out; the frames after it (a redraw after a change) reuse that.
void BM_MapFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool again = state.range(3) != 0;
    Map map(w, h);
    map.Labels(state.range(2) == 1);
    Frame frame(w, h);
    if (again) Render(map, frame);
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        Render(map, frame);
        frames.push_back(measure::threadSeconds() - start);
    }
    if (frames.empty()) return;
    state.counters["first_ms"] = frames.front() * 1e3;
    state.counters["ratio_to_limit"] =
        again ? measure::median(frames) / kTapSeconds : frames.front() / kFirstFrameSeconds;
}
BENCHMARK(BM_MapFrame)
    ->ArgNames({"width", "height", "labels", "again"})
    ->Args({320, 240, 1, 0})
    ->Args({320, 240, 1, 1})
    ->Args({800, 480, 1, 1})
    ->Args({1920, 1080, 1, 1})
    ->Args({800, 480, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

constexpr double kDragLimitMs = 50;

// A stylus drag redraws the scene just drawn, without labels, with the camera moved a little each frame;
// zoom 10 shows a tenth of the project across the window. "of_limit" is the frame time over 50 ms.
void BM_DragFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const float zoom = float(state.range(2));
    Map map(w, h);
    map.Labels(false);
    Frame frame(w, h);
    plg::OpenSegmentByKey(map.scene);
    plg::ZoomCamera(zoom);
    plg::CloseSegment();
    Render(map, frame);
    float step = 1;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        plg::OpenSegmentByKey(map.scene);
        plg::Camera camera = plg::ShowNetCamera();
        camera.position.x += step, camera.target.x += step;
        plg::SetCamera(camera);
        plg::CloseSegment();
        step = -step;
        Render(map, frame);
        frames.push_back(measure::seconds(start) * 1000);
    }
    state.counters["of_limit"] = measure::median(frames) / kDragLimitMs;
    state.counters["ratio_to_limit"] = measure::median(frames) / kDragLimitMs;
}
BENCHMARK(BM_DragFrame)
    ->Args({320, 240, 1})
    ->Args({800, 480, 1})
    ->Args({1920, 1080, 1})
    ->Args({800, 480, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

std::vector<plg::Key> Keys() {
    std::vector<plg::Key> keys(1000000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = -plg::Key(i * 7 + 1);
    return keys;
}

constexpr double kLimitTimesHashMap = 2.0;

// In the thread's processor seconds.
double registrySeconds(const std::vector<plg::Key>& keys) {
    const double start = measure::threadSeconds();
    for (plg::Key k : keys)
        NDCRegistry::Register(k, {1, 2, 3});
    double sum = 0;
    for (plg::Key k : keys)
        sum += NDCRegistry::Find(k)->arrays[0][0];
    benchmark::DoNotOptimize(sum);
    for (plg::Key k : keys)
        NDCRegistry::Remove(k);
    return measure::threadSeconds() - start;
}

// The floor: the same records in a plain hash map, in the thread's processor seconds.
double hashMapSeconds(const std::vector<plg::Key>& keys) {
    const double start = measure::threadSeconds();
    std::unordered_map<plg::Key, NDCRegistry::Record> map;
    for (plg::Key k : keys) {
        NDCRegistry::Record& r = map[k];
        r.key = k;
        r.arrays[0] = {1, 2, 3};
    }
    double sum = 0;
    for (plg::Key k : keys)
        sum += map.find(k)->second.arrays[0][0];
    benchmark::DoNotOptimize(sum);
    for (plg::Key k : keys)
        map.erase(k);
    return measure::threadSeconds() - start;
}

void BM_RegistryInsertLookupPurge(benchmark::State& state) {
    const auto keys = Keys();
    std::vector<double> registry, hashMap;
    for (auto _ : state) {
        registry.push_back(registrySeconds(keys));
        state.PauseTiming();
        hashMap.push_back(hashMapSeconds(keys));
        state.ResumeTiming();
    }
    state.counters["hash_map_ms"] = measure::median(hashMap) * 1e3;
    state.counters["x_hash_map"] = measure::median(registry) / measure::median(hashMap);
    state.counters["ratio_to_limit"] =
        measure::median(registry) / measure::median(hashMap) / kLimitTimesHashMap;
}
BENCHMARK(BM_RegistryInsertLookupPurge)->Unit(benchmark::kMillisecond);

} // namespace
