// Opening a project with a long road draws the 3D line of its vertical alignment: a 20 km
// alignment of 200 lines and arcs under a profile with a curve every 500 m, at the largest curve
// resolution (96 steps per stretch). The line should cost no more than twice the same number of
// plan points asked of one-element alignments (a line and an arc, as the road holds both), so the
// samples must not walk the alignment or the profile from their heads. Prints ratio_to_limit
// (limit 2).
#include "Measure.h"
#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/map/CMapSegmentAccess.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kLength = 20000.0;
constexpr int kElements = 200;
constexpr int kResolution = 96;

class BenchMap : public CMapServices {
public:
    BenchMap() {
        plg::ResetEngine();
        model.Init();
        model.Reset();
        model.SetCurveResolution(kResolution);
        CMapServices::Install(this);
        SegmentAccessServices::Install(&segments);
    }
    ~BenchMap() override {
        SegmentAccessServices::Install(nullptr);
        CMapServices::Install(nullptr);
    }
    NDCModel* GetMapModel() override { return &model; }
    NDCModel model;
    CMapSegmentAccess segments;
};

// Alternating 100 m lines and 100 m arcs of radius 1000, turning left and right in turn.
struct Road {
    explicit Road(plg::Key segment) {
        alignment.setNDCkey(segment);
        alignment.setStaStart(1000.0);
        auto* geometry = static_cast<CoordGeomQV*>(alignment.CoordGeoms().GetFirst());
        const double step = kLength / kElements, radius = 1000.0;
        double e = 0, n = 0, dir = 0;
        for (int i = 0; i < kElements; ++i) {
            const Pnt start(e, n, 0);
            if (i % 2 == 0) {
                e += step * std::sin(dir);
                n += step * std::cos(dir);
                geometry->AddLine(start, Pnt(e, n, 0));
                continue;
            }
            const double side = (i / 2) % 2 ? 1.0 : -1.0; // right, then left
            const double ce = e + side * radius * std::cos(dir), cn = n - side * radius * std::sin(dir);
            dir += side * step / radius;
            e = ce - side * radius * std::cos(dir);
            n = cn + side * radius * std::sin(dir);
            geometry->AddArcByCentre(start, Pnt(ce, cn, 0), Pnt(e, n, 0), 0);
        }
        auto* profile = new Profile(&alignment.Profiles());
        alignment.Profiles().Adopt(L"P", profile);
        profile->CreateSegment(L"P");
        vertical = new ProfAlignQV(&profile->ProfAligns());
        vertical->setName(L"FG");
        profile->ProfAligns().Adopt(L"FG", vertical);
        for (int i = 0; i <= 40; ++i) {
            VerticalElement* element = nullptr;
            if (i == 0 || i == 40) {
                element = new PVI(&vertical->PVIElements());
            } else {
                auto* curve = new ParaCurve(&vertical->PVIElements());
                curve->setLength(200);
                element = curve;
            }
            element->setStation(1000.0 + i * 500.0);
            element->setElevation(100.0 + (i % 2 ? 6.0 : 0.0));
            vertical->PVIElements().AddTail(element);
        }
    }
    AlignmentQV alignment;
    ProfAlignQV* vertical = nullptr;
};

// The number of points the last 3D line holds.
std::size_t pointsOf(const ProfAlignQV& vertical) {
    plg::OpenSegmentByKey(vertical.getNDCkey());
    std::size_t count = 0;
    for (plg::Key line : plg::FindContents(".", "polylines"))
        count += plg::ShowPolyline(line).size();
    plg::CloseSegment();
    return count;
}

// One-element alignments asked for the same number of points along their length: half of them
// on a line and half on an arc, as the road is half lines and half arcs.
double planPointsSeconds(std::size_t count) {
    AlignmentQV line, arc;
    for (AlignmentQV* single : {&line, &arc})
        single->setStaStart(1000.0);
    static_cast<CoordGeomQV*>(line.CoordGeoms().GetFirst())->AddLine(Pnt(0, 0, 0), Pnt(0, 100, 0));
    const double sweep = 100.0 / 1000.0;
    static_cast<CoordGeomQV*>(arc.CoordGeoms().GetFirst())
        ->AddArcByCentre(Pnt(0, 0, 0), Pnt(1000, 0, 0),
                         Pnt(1000 - 1000 * std::cos(sweep), 1000 * std::sin(sweep), 0), 0);
    Pnt p;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        (i % 2 ? arc : line).StationOffsetToPoint(1000.0 + double(i % 1000) * 0.1, 0.0, &p, 0);
        benchmark::DoNotOptimize(p);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProfileThreeDLine(benchmark::State& state) {
    BenchMap map;
    plg::OpenSegmentByKey(map.model.GetModelKey());
    const plg::Key parent = plg::OpenSegment("road");
    plg::CloseSegment();
    plg::CloseSegment();
    Road road(parent);
    std::vector<double> drawn, plan;
    std::size_t points = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        road.vertical->CreateSegment();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        points = pointsOf(*road.vertical);
        drawn.push_back(seconds);
        plan.push_back(planPointsSeconds(points));
        state.ResumeTiming();
    }
    state.counters["points"] = double(points);
    state.counters["ratio_to_limit"] =
        plan.empty() ? 0.0 : measure::median(drawn) / measure::median(plan) / 2.0;
}
BENCHMARK(BM_ProfileThreeDLine)->Unit(benchmark::kMillisecond);

} // namespace
