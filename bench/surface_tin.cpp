// Building a surface of a million points with ten thousand breaklines, against a bare constrained
// triangulation of the same input in the same run, and elevation queries walking across it.
#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/TinBuilder.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <benchmark/benchmark.h>

#include <random>

namespace {

struct Input {
    std::vector<TinPoint> points;
    std::vector<TinBreakline> breaklines;
};

// Rolling ground on a 1 km square; breaklines are short runs of three points between existing
// points' neighbourhoods, some crossing each other.
const Input& input(std::size_t points, std::size_t breaklines) {
    static Input data;
    if (data.points.size() == points) return data;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coord(0, 1000);
    data = {};
    auto ground = [](double x, double y) { return 100 + 5 * std::sin(x / 50) + 3 * std::cos(y / 70); };
    for (std::size_t k = 0; k < points; ++k) {
        const double x = coord(random), y = coord(random);
        data.points.push_back({500000 + x, 4000000 + y, ground(x, y)});
    }
    std::uniform_real_distribution<double> step(-5, 5);
    for (std::size_t k = 0; k < breaklines; ++k) {
        double x = coord(random), y = coord(random);
        TinBreakline line;
        for (int v = 0; v < 3; ++v, x += step(random), y += step(random))
            line.push_back({500000 + x, 4000000 + y, ground(x, y)});
        data.breaklines.push_back(line);
    }
    return data;
}

void BM_BuildTin(benchmark::State& state) {
    const Input& data = input(std::size_t(state.range(0)), std::size_t(state.range(1)));
    TinSettings settings;
    for (auto _ : state) {
        Tin tin;
        benchmark::DoNotOptimize(BuildTin(data.points, data.breaklines, settings, tin));
    }
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

// The least a triangulation of the same input does: the points with their index, then each
// breakline's segments as constraints.
void BM_BareConstrainedTriangulation(benchmark::State& state) {
    const Input& data = input(std::size_t(state.range(0)), std::size_t(state.range(1)));
    for (auto _ : state) {
        std::vector<std::pair<Kernel::Point_2, std::uint32_t>> points;
        points.reserve(data.points.size());
        for (std::uint32_t k = 0; k < data.points.size(); ++k)
            points.emplace_back(Kernel::Point_2(data.points[k].x, data.points[k].y), k);
        Cdt cdt;
        cdt.insert(points.begin(), points.end());
        for (const auto& line : data.breaklines)
            for (std::size_t k = 0; k + 1 < line.size(); ++k)
                cdt.insert_constraint(Kernel::Point_2(line[k].x, line[k].y),
                                      Kernel::Point_2(line[k + 1].x, line[k + 1].y));
        benchmark::DoNotOptimize(cdt.number_of_faces());
    }
}

void BM_ElevationQueries(benchmark::State& state) {
    const Input& data = input(1'000'000, 10'000);
    vfClearManager();
    qsAddListStart("Ground");
    for (const auto& p : data.points)
        qsAddListPnt(p.x, p.y, p.z);
    qsAddListEnd();
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coord(0, 1000);
    std::vector<std::pair<double, double>> queries(1'000'000);
    for (auto& q : queries)
        q = {500000 + coord(random), 4000000 + coord(random)};
    for (auto _ : state) {
        double sum = 0, z = 0;
        for (const auto& [x, y] : queries)
            if (qsGetZ("Ground", x, y, &z)) sum += z;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(queries.size()));
    vfClearManager();
}

} // namespace

BENCHMARK(BM_BuildTin)->Args({100'000, 1'000})->Args({1'000'000, 10'000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareConstrainedTriangulation)
    ->Args({100'000, 1'000})
    ->Args({1'000'000, 10'000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationQueries)->Unit(benchmark::kMillisecond)->Iterations(3);
