// A map redraw through the graphics engine: 100,000 point markers with labels and linework, markers
// against drawing them straight with Cairo, 10^6 polyline segments, a 2x10^5-triangle surface, and
// the pick at a point over 10^5 markers. All are timed on the thread's processor clock, and
// ratio_to_limit is at most 1 within the limit. The markers, the segments and the surface are held
// to 2x Cairo drawing the same straight, and the pick to 2x a plain scan of the markers, each floor
// timed in the same iteration; the map's first redraw lays out the labels of the whole project and
// is held to 1 s, the redraws after it answer a tap and are held to 100 ms.
#include "Measure.h"
#include "outside/plgraphics/Graphics.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMarkers = 100000;
constexpr double kLimitTimesFloor = 2.0;
constexpr double kFirstRedrawSeconds = 1.0;
constexpr double kTapSeconds = 0.100;

using measure::median;
using measure::threadSeconds;

// Our time and the floor's, each iteration's, to their counters.
struct AgainstFloor {
    std::vector<double> ours, floor;
    void Report(benchmark::State& state, const char* floorName) const {
        state.counters[std::string(floorName) + "_ms"] = median(floor) * 1e3;
        state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
    }
};

double renderSeconds(plg::Key window, const plg::PixelBuffer& buffer) {
    const double start = threadSeconds();
    plg::RenderWindow(window, buffer);
    return threadSeconds() - start;
}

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

// The same "+" markers at the same pixels, drawn by hand.
double cairoMarkersSeconds(const std::vector<plg::Point>& points, Surface& surface) {
    const double start = threadSeconds();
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
    return threadSeconds() - start;
}

void BM_EngineMarkers(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    const auto points = RandomPoints(kMarkers, 500);
    Markers(points);
    Surface surface(800, 480), cairoSurface(800, 480);
    AgainstFloor times;
    for (auto _ : state) {
        times.ours.push_back(renderSeconds(window, surface.Buffer()));
        state.PauseTiming();
        times.floor.push_back(cairoMarkersSeconds(points, cairoSurface));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMarkers);
    times.Report(state, "cairo");
}
BENCHMARK(BM_EngineMarkers)->Unit(benchmark::kMillisecond)->Iterations(15);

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
    const bool again = state.range(2) != 0;
    if (again) plg::RenderWindow(window, surface.Buffer());
    std::vector<double> redraws;
    for (auto _ : state)
        redraws.push_back(renderSeconds(window, surface.Buffer()));
    if (redraws.empty()) return;
    state.counters["first_ms"] = redraws.front() * 1e3;
    state.counters["ratio_to_limit"] =
        again ? median(redraws) / kTapSeconds : redraws.front() / kFirstRedrawSeconds;
}
BENCHMARK(BM_MapRedraw)
    ->ArgNames({"width", "height", "again"})
    ->Args({320, 240, 0})
    ->Args({320, 240, 1})
    ->Args({800, 480, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

// The same runs at the same pixels, one pixel wide without smoothing as the engine draws them.
double cairoPolylinesSeconds(const std::vector<plg::Point>& vertices, int runLength, Surface& surface) {
    const double start = threadSeconds();
    cairo_t* cr = cairo_create(surface.surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double scale = 480 / 1000.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double x = std::floor(400 + vertices[i].x * scale) + 0.5;
        const double y = std::floor(240 - vertices[i].y * scale) + 0.5;
        if (i % std::size_t(runLength) == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        if (i % std::size_t(runLength) == std::size_t(runLength) - 1) cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.surface);
    return threadSeconds() - start;
}

void BM_Polylines1M(benchmark::State& state) {
    constexpr int kRunLength = 101;
    const plg::Key window = PlanWindow(800, 480);
    plg::OpenSegment("/driver/msw/window0/scene/lines");
    const auto vertices = Walks(10000, kRunLength, 500, 5);
    for (int i = 0; i < 10000; ++i)
        plg::InsertPolyline(
            std::span(vertices).subspan(static_cast<std::size_t>(i) * kRunLength, kRunLength));
    plg::CloseSegment();
    Surface surface(800, 480), cairoSurface(800, 480);
    AgainstFloor times;
    for (auto _ : state) {
        times.ours.push_back(renderSeconds(window, surface.Buffer()));
        state.PauseTiming();
        times.floor.push_back(cairoPolylinesSeconds(vertices, kRunLength, cairoSurface));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    times.Report(state, "cairo");
}
BENCHMARK(BM_Polylines1M)->Unit(benchmark::kMillisecond)->Iterations(15);

plg::Point cross(plg::Point a, plg::Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

plg::Point unit(plg::Point v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

float dot(plg::Point a, plg::Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The triangles (faces as "3, a, b, c") seen through the orthographic camera, sorted far to near and
// each filled and outlined one pixel wide without smoothing, as the engine paints a shell.
double cairoShellSeconds(const std::vector<plg::Point>& vertices, const std::vector<int>& faces,
                         const plg::Camera& camera, Surface& surface) {
    const double start = threadSeconds();
    const int w = cairo_image_surface_get_width(surface.surface);
    const int h = cairo_image_surface_get_height(surface.surface);
    const plg::Point forward = unit({camera.target.x - camera.position.x, camera.target.y - camera.position.y,
                                     camera.target.z - camera.position.z});
    const plg::Point right = unit(cross(forward, camera.up)), up = cross(right, forward);
    const float scale = std::min(float(w) / camera.width, float(h) / camera.height);
    std::vector<plg::Point> pixels(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const plg::Point d{vertices[i].x - camera.target.x, vertices[i].y - camera.target.y,
                           vertices[i].z - camera.target.z};
        pixels[i] = {0.5f * float(w) + dot(d, right) * scale, 0.5f * float(h) - dot(d, up) * scale,
                     dot(d, forward)};
    }
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t f = 0; f + 3 < faces.size(); f += 4)
        order.emplace_back(pixels[std::size_t(faces[f + 1])].z + pixels[std::size_t(faces[f + 2])].z +
                               pixels[std::size_t(faces[f + 3])].z,
                           f);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    cairo_t* cr = cairo_create(surface.surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const auto& [depth, f] : order) {
        for (int k = 1; k <= 3; ++k) {
            const plg::Point& p = pixels[std::size_t(faces[f + std::size_t(k)])];
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0, 0.5, 0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.surface);
    return threadSeconds() - start;
}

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
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    Surface surface(800, 480), cairoSurface(800, 480);
    AgainstFloor times;
    for (auto _ : state) {
        times.ours.push_back(renderSeconds(window, surface.Buffer()));
        state.PauseTiming();
        times.floor.push_back(cairoShellSeconds(vertices, faces, camera, cairoSurface));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (faces.size() / 4));
    times.Report(state, "cairo");
}
BENCHMARK(BM_Shell200k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The markers within the pick's reach of the window point (x, y in -1..1), nearest six first, by
// looking at every one.
double scanSeconds(const std::vector<plg::Point>& points, float x, float y) {
    constexpr float kReachPixels = 0.3f * 240;
    const double start = threadSeconds();
    const float px = 400 + x * 400, py = 240 - y * 240, scale = 480 / 1000.f;
    std::vector<std::pair<float, std::size_t>> near;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = std::hypot(400 + points[i].x * scale - px, 240 - points[i].y * scale - py);
        if (d <= kReachPixels) near.emplace_back(d, i);
    }
    const std::size_t kept = std::min<std::size_t>(near.size(), 6);
    std::partial_sort(near.begin(), near.begin() + std::ptrdiff_t(kept), near.end());
    benchmark::DoNotOptimize(near.data());
    return threadSeconds() - start;
}

void BM_PickAtPoint(benchmark::State& state) {
    const plg::Key window = PlanWindow(800, 480);
    const auto points = RandomPoints(kMarkers, 500);
    Markers(points);
    plg::OpenSegment("/driver/msw/window0");
    plg::SetHeuristics("related selection limit=5");
    plg::CloseSegment();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> d(-1, 1);
    plg::ComputeSelection(window, "v", 0, 0); // builds the index
    AgainstFloor times;
    for (auto _ : state) {
        const float x = d(random), y = d(random);
        const double start = threadSeconds();
        benchmark::DoNotOptimize(plg::ComputeSelection(window, "v", x, y));
        times.ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        times.floor.push_back(scanSeconds(points, x, y));
        state.ResumeTiming();
    }
    times.Report(state, "scan");
}
BENCHMARK(BM_PickAtPoint)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
