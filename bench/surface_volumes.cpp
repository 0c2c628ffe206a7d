// Volumes, contours and LandXML triangle keeping on a surface of about a million triangles, each on
// the thread's processor clock. The library's volume against a plane is set against a bare loop
// over the same triangles summing prisms split at the plane, its contours at 1 m against a bare
// pass finding each triangle's level crossings without joining them, each pair interleaved in
// every iteration: ratio_to_limit is the library's median over twice the bare pass's, at most 1
// within it. The volume between two such surfaces, inside a 20-corner area, and the keeping of a
// LandXML surface's triangles for 500,000 points with ids above 65,536 are each an operation over
// a whole large surface: ratio_to_limit is the median over the surveyor's 1 s.
#include "Measure.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/kits/CProgressWnd.h"
#include "program/roads/CSurfaceXmlLogic.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPoints = 500'000; // about a million triangles
constexpr int kFirstId = 100'000;
constexpr double kLimitTimesBare = 2.0;
constexpr double kWholeSurfaceSeconds = 1.0;

template <class Run> double secondsOf(Run&& run) {
    const double start = measure::threadSeconds();
    run();
    return measure::threadSeconds() - start;
}

void reportAgainstBare(benchmark::State& state, const std::vector<double>& library,
                       const std::vector<double>& bare) {
    const double ratio = measure::median(library) / measure::median(bare);
    state.counters["bare_ms"] = measure::median(bare) * 1e3;
    state.counters["x_bare"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesBare;
}

double ground(double x, double y) {
    return 100 + 5 * std::sin(x / 50) + 3 * std::cos(y / 70);
}

struct Surface {
    std::vector<double> points; // x, y, z in turn
    std::vector<int> faces;     // 3, a, b, c per triangle
};

// Builds the surface in the library once and keeps its triangles for the bare passes.
const Surface& surface(const char* name, unsigned seed, double lift) {
    static std::map<std::string, Surface> built;
    auto& held = built[name];
    if (!held.faces.empty()) return held;
    vfSetContourInterval(1), vfSetMaxside(0), vfSetTinOrTgrid(0), vfSetFilterElev(0);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coord(0, 1000);
    qsAddListStart(name);
    for (std::size_t k = 0; k < kPoints; ++k) {
        const double x = coord(random), y = coord(random);
        qsAddListPnt(x, y, ground(x, y) + lift);
    }
    qsAddListEnd();
    int count = 0, length = 0;
    qsTinNew(name);
    qsGetPoints(&count, held.points, &length, held.faces);
    return held;
}

// The volume above and below the plane of one triangle whose corners stand h0, h1, h2 above it.
void prism(double area, double h0, double h1, double h2, double& cut, double& fill) {
    double h[3] = {h0, h1, h2};
    const int positive = (h0 > 0) + (h1 > 0) + (h2 > 0);
    if (positive == 0 || positive == 3) {
        const double v = area * (h0 + h1 + h2) / 3;
        (v > 0 ? cut : fill) += std::fabs(v);
        return;
    }
    // The lone corner on its side of the plane cuts a smaller triangle off.
    const bool lonePositive = positive == 1;
    int lone = 0;
    while ((h[lone] > 0) != lonePositive)
        ++lone;
    const double a = h[lone], b = h[(lone + 1) % 3], c = h[(lone + 2) % 3];
    const double tip = area * a * a * a / (3 * (a - b) * (a - c));
    const double whole = area * (a + b + c) / 3;
    if (lonePositive) {
        cut += tip;
        fill += tip - whole;
    } else {
        fill -= tip;
        cut += whole - tip;
    }
}

// The bare loop's cut and fill of the surface against the plane.
void bareVolumeToPlane(const Surface& s, double plane, double& cut, double& fill) {
    cut = fill = 0;
    for (std::size_t f = 0; f + 3 < s.faces.size(); f += 4) {
        const double* p[3] = {&s.points[3 * std::size_t(s.faces[f + 1])],
                              &s.points[3 * std::size_t(s.faces[f + 2])],
                              &s.points[3 * std::size_t(s.faces[f + 3])]};
        const double area =
            std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1])) /
            2;
        prism(area, p[0][2] - plane, p[1][2] - plane, p[2][2] - plane, cut, fill);
    }
    benchmark::DoNotOptimize(cut + fill);
}

void BM_VolumeToPlaneLibrary(benchmark::State& state) {
    const Surface& s = surface("Ground", 7, 0);
    double results[5] = {};
    double cut = 0, fill = 0;
    std::vector<double> library, bare;
    for (auto _ : state) {
        library.push_back(
            secondsOf([&] { benchmark::DoNotOptimize(vfVolSurface("Ground", "", 102, results)); }));
        state.PauseTiming();
        bare.push_back(secondsOf([&] { bareVolumeToPlane(s, 102, cut, fill); }));
        state.ResumeTiming();
    }
    state.counters["cut"] = results[0];
    state.counters["fill"] = results[1];
    state.counters["bare_cut"] = cut;
    state.counters["bare_fill"] = fill;
    reportAgainstBare(state, library, bare);
}

class CountingSink : public ContourSink {
public:
    void Polyline(double, const std::vector<double>& xyz) override { vertices += xyz.size() / 3; }
    std::size_t vertices = 0;
};

// The crossings of every 1 m level with every triangle's sides, not joined.
std::size_t bareContourCrossings(const Surface& s) {
    std::size_t crossings = 0;
    double sum = 0;
    for (std::size_t f = 0; f + 3 < s.faces.size(); f += 4) {
        const double* p[3] = {&s.points[3 * std::size_t(s.faces[f + 1])],
                              &s.points[3 * std::size_t(s.faces[f + 2])],
                              &s.points[3 * std::size_t(s.faces[f + 3])]};
        const double low = std::min({p[0][2], p[1][2], p[2][2]});
        const double high = std::max({p[0][2], p[1][2], p[2][2]});
        for (double level = std::ceil(low); level < high; level += 1) {
            // Where the level crosses each side: the crossing segment's two ends.
            for (int k = 0; k < 3; ++k) {
                const double* a = p[k];
                const double* b = p[(k + 1) % 3];
                if ((a[2] < level) == (b[2] < level)) continue;
                const double t = (level - a[2]) / (b[2] - a[2]);
                sum += a[0] + t * (b[0] - a[0]) + a[1] + t * (b[1] - a[1]);
                ++crossings;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    return crossings;
}

void BM_ContoursLibrary(benchmark::State& state) {
    const Surface& s = surface("Ground", 7, 0);
    vfSetContourInterval(1);
    CountingSink sink;
    qsSetContourSink(&sink);
    std::size_t crossings = 0;
    std::vector<double> library, bare;
    for (auto _ : state) {
        library.push_back(secondsOf([&] { benchmark::DoNotOptimize(qsContour("Ground", 0, 0, 0, 0, 0)); }));
        state.PauseTiming();
        bare.push_back(secondsOf([&] { crossings = bareContourCrossings(s); }));
        state.ResumeTiming();
    }
    qsSetContourSink(nullptr);
    state.counters["vertices"] = double(sink.vertices) / double(state.iterations());
    state.counters["crossings"] = double(crossings);
    reportAgainstBare(state, library, bare);
}

void BM_VolumeBetweenSurfaces(benchmark::State& state) {
    surface("Ground", 7, 0);
    surface("Second", 13, 0.5);
    double results[5] = {};
    measure::timeEach(state, kWholeSurfaceSeconds,
                      [&] { benchmark::DoNotOptimize(vfVolSurface("Ground", "Second", 0, results)); });
    state.counters["fill"] = results[1];
}

void BM_VolumeInsideArea(benchmark::State& state) {
    surface("Ground", 7, 0);
    const bool twoSurfaces = state.range(0) == 1;
    if (twoSurfaces) surface("Second", 13, 0.5);
    double results[5] = {};
    measure::timeEach(state, kWholeSurfaceSeconds, [&] {
        vfVolAreaStart("Ground", twoSurfaces ? "Second" : "", 102);
        vfVolAreaResetVertexList();
        // Twenty corners of a star around the middle.
        for (int k = 0; k < 20; ++k) {
            const double angle = k * M_PI / 10, radius = k % 2 ? 250 : 400;
            vfVolAreaAddVertex(500 + radius * std::sin(angle), 500 + radius * std::cos(angle), 0);
        }
        benchmark::DoNotOptimize(vfVolAreaEnd(results));
    });
    state.counters["area"] = results[4];
}

// Keeping a LandXML surface's triangles: its points with ids above 65,536 and faces as the
// library's own triangles, so every face edge is looked up and none is missing.
void BM_KeepLandXmlTriangles(benchmark::State& state) {
    const Surface& s = surface("Ground", 7, 0);
    const int n = int(s.points.size() / 3);
    qsAddListStart("Kept");
    for (int k = 0; k < n; ++k)
        qsAddListPnt(s.points[3 * k], s.points[3 * k + 1], s.points[3 * k + 2]);
    qsAddListEnd();
    int count = 0;
    std::vector<double> x, y, z;
    std::vector<int> faceVertices, faceEnds, neighbours, ends;
    qsGetPointsCurrentSurface(&count, x, y, z, faceVertices, faceEnds);
    qsGetNeighboursCurrentSurface(neighbours, ends);
    Definition definition(nullptr);
    auto* faces = new Faces(&definition);
    for (std::size_t f = 0; f + 2 < faceVertices.size(); f += 3) {
        auto* face = new LXF(faces);
        for (std::size_t k = 0; k < 3; ++k)
            face->Add(kFirstId + faceVertices[f + k]);
        faces->Flist().AddTail(face);
    }
    definition.AddFaces(faces);
    CProgressWnd progress;
    int missing = 0;
    measure::timeEach(state, kWholeSurfaceSeconds, [&] {
        CSurfaceXmlLogic logic;
        for (int k = 0; k < count; ++k)
            logic.AddPoint(kFirstId + k, x[size_t(k)], y[size_t(k)], z[size_t(k)]);
        benchmark::DoNotOptimize(logic.MatchPoints(count, x.data(), y.data(), z.data()));
        benchmark::DoNotOptimize(logic.BuildTinEdges(count, neighbours, ends, progress));
        missing = logic.FindMissingEdges(definition, progress);
    });
    state.counters["points"] = count;
    state.counters["missing"] = missing;
}

} // namespace

BENCHMARK(BM_VolumeToPlaneLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ContoursLibrary)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_VolumeBetweenSurfaces)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VolumeInsideArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeepLandXmlTriangles)->Unit(benchmark::kMillisecond)->Iterations(2);
