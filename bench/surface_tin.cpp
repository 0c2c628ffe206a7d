// Building surfaces of a hundred thousand and a million points, without and with a thousand
// breaklines, and with ten thousand long breaklines crossing each other over a million times,
// against a bare constrained triangulation of the same input in the same iteration, in time
// (build_ms, bare_ms) and in peak memory; and elevation queries in random order and along a curve
// on surfaces of growing size against CGAL's own located queries of the same points in the same
// order.
#include "Measure.h"
#include "PeakHeap.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/TinBuilder.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/spatial_sort.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

struct Input {
    std::vector<TinPoint> points;
    std::vector<TinBreakline> breaklines;
    double length = -1;
};

// Rolling ground on a 1 km square. Breaklines are short runs of three points between existing
// points' neighbourhoods, some crossing each other; or, given a length, straight lines of three
// points that long in every direction, each crossing many others.
const Input& input(std::size_t points, std::size_t breaklines, double length = 0) {
    static Input data;
    if (data.points.size() == points && data.breaklines.size() == breaklines && data.length == length)
        return data;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coord(0, 1000), turn(0, std::numbers::pi);
    data = {};
    data.length = length;
    auto ground = [](double x, double y) { return 100 + 5 * std::sin(x / 50) + 3 * std::cos(y / 70); };
    for (std::size_t k = 0; k < points; ++k) {
        const double x = coord(random), y = coord(random);
        data.points.push_back({500000 + x, 4000000 + y, ground(x, y)});
    }
    std::uniform_real_distribution<double> step(-5, 5);
    for (std::size_t k = 0; k < breaklines; ++k) {
        double x = coord(random), y = coord(random);
        TinBreakline line;
        if (length > 0) {
            const double angle = turn(random), dx = std::cos(angle) * length / 2,
                         dy = std::sin(angle) * length / 2;
            for (int v = -1; v <= 1; ++v)
                line.push_back({500000 + x + v * dx, 4000000 + y + v * dy, ground(x + v * dx, y + v * dy)});
        } else {
            for (int v = 0; v < 3; ++v, x += step(random), y += step(random))
                line.push_back({500000 + x, 4000000 + y, ground(x, y)});
        }
        data.breaklines.push_back(line);
    }
    return data;
}

const Input& input(const benchmark::State& state) {
    return input(std::size_t(state.range(0)), std::size_t(state.range(1)), double(state.range(2)));
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

// The least a triangulation of the same input does: the points with their index, then each
// breakline's segments as constraints.
std::size_t bareConstrained(const Input& data) {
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
    return cdt.number_of_faces();
}

// The build and the bare triangulation in turn in each iteration, on the thread's processor
// clock and in the peak heap bytes each adds: ratio is the build's median time over the bare one's
// (ratio_to_limit at most 1 within 1.5), memory_ratio the build's largest peak over the bare one's
// (memory_ratio_to_limit at most 1 within 2, within 1.3 over the long crossing breaklines).
void BM_BuildToBareRatio(benchmark::State& state) {
    constexpr double kLimit = 1.5;
    const Input& data = input(state);
    const double memoryLimit = data.length > 0 ? 1.3 : 2.0;
    TinSettings settings;
    std::vector<double> ours, bare;
    long oursPeak = 0, barePeak = 0;
    const auto peakOf = [](auto&& run) {
        measure::resetPeakHeap();
        const long before = measure::heapLiveBytes();
        run();
        return measure::peakHeapBytesSinceReset(before);
    };
    for (auto _ : state) {
        double start = measure::threadSeconds();
        oursPeak =
            std::max(oursPeak, peakOf([&] {
                         Tin tin;
                         benchmark::DoNotOptimize(BuildTin(data.points, data.breaklines, settings, tin));
                     }));
        ours.push_back(measure::threadSeconds() - start);
        start = measure::threadSeconds();
        barePeak = std::max(barePeak, peakOf([&] { benchmark::DoNotOptimize(bareConstrained(data)); }));
        bare.push_back(measure::threadSeconds() - start);
    }
    const double ratio = measure::median(ours) / measure::median(bare);
    const double memoryRatio = double(oursPeak) / double(std::max(barePeak, 1L));
    state.counters["build_ms"] = measure::median(ours) * 1e3;
    state.counters["bare_ms"] = measure::median(bare) * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimit;
    state.counters["build_MiB"] = double(oursPeak) / 1048576.0;
    state.counters["bare_MiB"] = double(barePeak) / 1048576.0;
    state.counters["memory_ratio"] = memoryRatio;
    state.counters["memory_ratio_to_limit"] = memoryRatio / memoryLimit;
}

// The triangulation bare CGAL makes of the same input, each vertex with its elevation.
using Vbz = CGAL::Triangulation_vertex_base_with_info_2<double, Kernel>;
using TdsZ = CGAL::Triangulation_data_structure_2<Vbz, CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using CdtZ = CGAL::Constrained_Delaunay_triangulation_2<Kernel, TdsZ, CGAL::Exact_predicates_tag>;

void bareTriangulation(const Input& data, CdtZ& cdt) {
    std::vector<std::pair<Kernel::Point_2, double>> points;
    points.reserve(data.points.size());
    for (const auto& p : data.points)
        points.emplace_back(Kernel::Point_2(p.x, p.y), p.z);
    cdt.insert(points.begin(), points.end());
    for (const auto& line : data.breaklines) {
        CdtZ::Vertex_handle previous;
        for (const auto& p : line) {
            CdtZ::Vertex_handle v = cdt.insert(Kernel::Point_2(p.x, p.y));
            v->info() = p.z;
            if (previous != CdtZ::Vertex_handle()) cdt.insert_constraint(previous, v);
            previous = v;
        }
    }
}

// CGAL's located queries in the order given: each a walk from the face of the one before, then the
// interpolation in the face found. The sum of the elevations is returned so neither side's work
// can be left out.
double bareLocatedQueries(const CdtZ& cdt, const std::vector<Kernel::Point_2>& queries) {
    CdtZ::Face_handle face;
    double sum = 0;
    for (const auto& q : queries) {
        CdtZ::Locate_type type;
        int index;
        face = cdt.locate(q, type, index, face);
        if (cdt.is_infinite(face)) continue;
        const auto &a = face->vertex(0), &b = face->vertex(1), &c = face->vertex(2);
        const double area = CGAL::area(a->point(), b->point(), c->point());
        const double wa = CGAL::area(q, b->point(), c->point()) / area;
        const double wb = CGAL::area(a->point(), q, c->point()) / area;
        sum += wa * a->info() + wb * b->info() + (1 - wa - wb) * c->info();
    }
    return sum;
}

double libraryQueries(const std::vector<Kernel::Point_2>& queries) {
    double sum = 0, z = 0;
    for (const auto& q : queries)
        if (qsGetZ("Ground", q.x(), q.y(), &z)) sum += z;
    return sum;
}

template <class Run> double secondsOf(Run&& run) {
    const double start = measure::threadSeconds();
    benchmark::DoNotOptimize(run());
    return measure::threadSeconds() - start;
}

enum QueryOrder : long { RandomOrder = 0, AlongCurve = 1 };

// range(1) queries over a surface of range(0) points with a breakline for every hundred, through
// the library's call, against bare CGAL's located queries of the same points in the same order in
// the same iteration, on the thread's processor clock. In random order (range(2) 0) every query is
// far from the one before; along a space-filling curve (1) each is near it, as a stake-out, a road
// or a volume asks. ns_per_query should not grow with the surface; ratio_to_limit is at most 1
// within CGAL's time, from the medians. In random order cgal_sorted_ns_per_query is CGAL free to
// sort the batch along the curve first, the sort counted. first_query_ms is the first query's time
// after the load (outside the surface) and first_inside_query_ms the next one's (inside),
// first_query_ratio_to_limit at most 1 while both are within 50 ms.
void BM_ElevationQueries(benchmark::State& state) {
    constexpr double kLimit = 1.0, kFirstQueryLimitMs = 50;
    const std::size_t size = std::size_t(state.range(0));
    const Input& data = input(size, size / 100);
    vfClearManager();
    qsAddListStart("Ground");
    for (const auto& p : data.points)
        qsAddListPnt(p.x, p.y, p.z);
    qsAddBrkListStart_multiple("Ground", 3);
    for (const auto& line : data.breaklines)
        for (std::size_t v = 0; v < line.size(); ++v)
            qsAddBrkListPnt_multiple(v == 0 ? 1 : 0, line[v].x, line[v].y, line[v].z, 3);
    qsAddBrkListEnd_multiple();
    if (!qsAddListEnd()) {
        state.SkipWithError("the surface was not built");
        return;
    }
    // The first query at a corner of the extents, outside the surface, and the next in its middle.
    const double firstSeconds = secondsOf([] {
        double z = 0;
        return qsGetZ("Ground", 500000, 4000000, &z);
    });
    const double insideSeconds = secondsOf([] {
        double z = 0;
        return qsGetZ("Ground", 500500, 4000500, &z);
    });
    CdtZ cdt;
    bareTriangulation(data, cdt);
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coord(0, 1000);
    std::vector<Kernel::Point_2> queries;
    for (long k = 0; k < state.range(1); ++k)
        queries.emplace_back(500000 + coord(random), 4000000 + coord(random));
    const bool random_order = state.range(2) == RandomOrder;
    if (!random_order) CGAL::spatial_sort(queries.begin(), queries.end());
    std::vector<double> ours, bare, sorted;
    for (auto _ : state) {
        ours.push_back(secondsOf([&] { return libraryQueries(queries); }));
        state.PauseTiming();
        bare.push_back(secondsOf([&] { return bareLocatedQueries(cdt, queries); }));
        if (random_order)
            sorted.push_back(secondsOf([&] {
                std::vector<Kernel::Point_2> batch = queries;
                CGAL::spatial_sort(batch.begin(), batch.end());
                return bareLocatedQueries(cdt, batch);
            }));
        state.ResumeTiming();
    }
    const double count = double(queries.size());
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(queries.size()));
    state.counters["ns_per_query"] = measure::median(ours) / count * 1e9;
    state.counters["cgal_ns_per_query"] = measure::median(bare) / count * 1e9;
    if (random_order) state.counters["cgal_sorted_ns_per_query"] = measure::median(sorted) / count * 1e9;
    state.counters["ratio_to_limit"] = measure::median(ours) / measure::median(bare) / kLimit;
    state.counters["first_query_ms"] = firstSeconds * 1e3;
    state.counters["first_inside_query_ms"] = insideSeconds * 1e3;
    state.counters["first_query_ratio_to_limit"] =
        std::max(firstSeconds, insideSeconds) * 1e3 / kFirstQueryLimitMs;
    vfClearManager();
}

} // namespace

// Points, breaklines, and the length of crossing breaklines (0: short runs).
void buildCases(benchmark::internal::Benchmark* b) {
    for (long points : {100'000L, 1'000'000L})
        for (long breaklines : {0L, 1'000L})
            b->Args({points, breaklines, 0});
    b->Args({100'000, 10'000, 200});
}

BENCHMARK(BM_BuildToBareRatio)->Apply(buildCases)->Unit(benchmark::kMillisecond)->Iterations(5);
// Surface points, queries and their order: in random order CGAL's walks cross the surface, so
// fewer queries keep the run short.
void queryCases(benchmark::internal::Benchmark* b) {
    for (long points : {10'000L, 100'000L, 1'000'000L}) {
        b->Args({points, 100'000, RandomOrder});
        b->Args({points, 1'000'000, AlongCurve});
    }
}

BENCHMARK(BM_ElevationQueries)->Apply(queryCases)->Unit(benchmark::kMillisecond)->Iterations(5);
