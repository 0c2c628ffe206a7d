// A map redraw through the graphics engine: 100,000 point markers with labels and linework, markers
// against drawing them straight with Cairo, 10^6 polyline segments, a 2x10^5-triangle surface, and
// the pick at a point over 10^5 markers.
#include "outside/plgraphics/Graphics.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMarkers = 100000;

struct Surface {
    Surface(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)) {}
    ~Surface() { cairo_surface_destroy(surface); }
    plg::PixelBuffer Buffer() const {
        return {cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)};
    }
    cairo_surface_t* surface;
};

std::vector<plg::Point> RandomPoints(int count, float extent) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> d(-extent, extent);
    std::vector<plg::Point> points(count);
    for (auto& p : points)
        p = {d(random), d(random), d(random) * 0.01f};
    return points;
}

// Linework as surveyed: runs of short steps from random starts, count points each.
std::vector<plg::Point> Walks(int runs, int count, float extent, float step) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> start(-extent, extent);
    std::uniform_real_distribution<float> d(-step, step);
    std::vector<plg::Point> points;
    points.reserve(static_cast<std::size_t>(runs) * count);
    for (int r = 0; r < runs; ++r) {
        plg::Point p{start(random), start(random), 0};
        for (int i = 0; i < count; ++i) {
            points.push_back(p);
            p = {p.x + d(random), p.y + d(random), p.z + d(random) * 0.1f};
        }
    }
    return points;
}

// A plan window over -500..500 of width w and height h.
plg::Key PlanWindow(int w, int h) {
    plg::ResetEngine();
    const plg::Key window = plg::OpenSegment("/driver/msw/window0");
    plg::SetColor("windows=white, geometry=black");
    plg::SetHandedness("right");
    plg::SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 1000, 1000, plg::Projection::Orthographic});
    plg::SetWindowSize(window, w, h);
    plg::CloseSegment();
    return window;
}

void Markers(const std::vector<plg::Point>& points) {
    plg::OpenSegment("/driver/msw/window0/scene/points");
    plg::SetMarkerSymbol("+");
    plg::SetMarkerSize(0.5f);
    for (const auto& p : points)
        plg::InsertMarker(p);
    plg::CloseSegment();
}

void BM_EngineMarkers(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    Markers(RandomPoints(kMarkers, 500));
    Surface surface(800, 480);
    for (auto _ : state)
        plg::RenderWindow(window, surface.Buffer());
    state.SetItemsProcessed(state.iterations() * kMarkers);
}
BENCHMARK(BM_EngineMarkers)->Unit(benchmark::kMillisecond);

// The same "+" markers at the same pixels, drawn by hand.
void BM_CairoMarkers(benchmark::State& state) {
    const auto points = RandomPoints(kMarkers, 500);
    Surface surface(800, 480);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface.surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        const double scale = 480 / 1000.0;
        for (const auto& p : points) {
            const double x = std::floor(400 + p.x * scale) + 0.5;
            const double y = std::floor(240 - p.y * scale) + 0.5;
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + 3, y);
            cairo_move_to(cr, x, y - 3);
            cairo_line_to(cr, x, y + 3);
        }
        cairo_stroke(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface.surface);
    }
    state.SetItemsProcessed(state.iterations() * kMarkers);
}
BENCHMARK(BM_CairoMarkers)->Unit(benchmark::kMillisecond);

// The map: 100,000 survey points with name labels, 2,000 figures of 50 segments, at a screen size.
void BM_MapRedraw(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const plg::Key window = PlanWindow(w, h);
    const auto points = RandomPoints(kMarkers, 500);
    Markers(points);
    plg::OpenSegment("/driver/msw/window0/scene/labels");
    plg::SetTextFont("name = tahoma, size=10px, transforms=off");
    plg::SetTextAlignment("<v");
    for (int i = 0; i < kMarkers; ++i)
        plg::InsertText(points[i], std::to_string(1000 + i));
    plg::CloseSegment();
    plg::OpenSegment("/driver/msw/window0/scene/figures");
    plg::SetColor("lines=red");
    const auto vertices = Walks(2000, 51, 500, 10);
    for (int f = 0; f < 2000; ++f)
        plg::InsertPolyline(std::span(vertices).subspan(static_cast<std::size_t>(f) * 51, 51));
    plg::CloseSegment();
    Surface surface(w, h);
    // The first redraw lays the labels out; the ones after it (a pan, a change elsewhere) reuse that.
    if (state.range(2)) plg::RenderWindow(window, surface.Buffer());
    for (auto _ : state)
        plg::RenderWindow(window, surface.Buffer());
}
BENCHMARK(BM_MapRedraw)
    ->ArgNames({"width", "height", "again"})
    ->Args({320, 240, 0})
    ->Args({320, 240, 1})
    ->Args({800, 480, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

void BM_Polylines1M(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    plg::OpenSegment("/driver/msw/window0/scene/lines");
    const auto vertices = Walks(10000, 101, 500, 5);
    for (int i = 0; i < 10000; ++i)
        plg::InsertPolyline(std::span(vertices).subspan(static_cast<std::size_t>(i) * 101, 101));
    plg::CloseSegment();
    Surface surface(800, 480);
    for (auto _ : state)
        plg::RenderWindow(window, surface.Buffer());
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Polylines1M)->Unit(benchmark::kMillisecond);

// A 317 by 317 vertex surface (about 2x10^5 triangles) seen obliquely, faces sorted by depth.
void BM_Shell200k(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    constexpr int n = 317;
    std::vector<plg::Point> vertices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            vertices.push_back(
                {i * 3.f - 475, j * 3.f - 475, 20 * std::sin(i * 0.05f) * std::cos(j * 0.05f)});
    std::vector<int> faces;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i;
            faces.insert(faces.end(), {3, a, a + 1, a + n + 1, 3, a, a + n + 1, a + n});
        }
    plg::OpenSegment("/driver/msw/window0/scene/surface");
    plg::SetColor("faces=green, edges=black");
    plg::InsertShell(vertices, faces);
    plg::OrbitCamera(20, 40);
    plg::CloseSegment();
    Surface surface(800, 480);
    for (auto _ : state)
        plg::RenderWindow(window, surface.Buffer());
    state.SetItemsProcessed(state.iterations() * (faces.size() / 4));
}
BENCHMARK(BM_Shell200k)->Unit(benchmark::kMillisecond);

void BM_PickAtPoint(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    Markers(RandomPoints(kMarkers, 500));
    plg::OpenSegment("/driver/msw/window0");
    plg::SetHeuristics("related selection limit=5");
    plg::CloseSegment();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> d(-1, 1);
    plg::ComputeSelection(window, "v", 0, 0); // builds the index
    for (auto _ : state)
        benchmark::DoNotOptimize(plg::ComputeSelection(window, "v", d(random), d(random)));
}
BENCHMARK(BM_PickAtPoint)->Unit(benchmark::kMicrosecond);

} // namespace
