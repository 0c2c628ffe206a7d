// What a surveyor waits on in the road and surface design, each set against a floor that does the
// same work with an outside library or a plain loop, the two interleaved in each iteration on the
// thread's processor clock: ratio_to_limit is the median over twice the floor's, at most 1 within
// it. The project points surface with its figure breaklines against a bare CGAL constrained
// triangulation of the same input; the ribbons of a 20 km road of ten zones drawn at 800x480
// against the same quadrilaterals worked out along the straight road and filled and outlined with
// Cairo; the nearest-neighbour stake path against the same walk over plain coordinates.
#include "Measure.h"
#include "PlainNearestWalk.h"
#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/map/CMapSegmentAccess.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Zone.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// Builds synthetic projects, roads and stake lists in memory and times the program's own routine
// on them next to a floor with equivalent input. Every benchmark collects two lists of seconds,
// one per side, and hands them to reportAgainstFloor. The surface and stake path benchmarks need
// an application object with a document behind it, which DesignApp and DesignDoc supply without a
// real document template; the ribbons need a graphics window and a segment access service instead.
// Fixed random seeds give the same input on every run.
constexpr double kLimitTimesFloor = 2.0;

// Runs the callable once and discards its result, so a callable has to keep its own work alive
// with DoNotOptimize or a side effect. Objects local to the callable are destroyed inside the
// timed span.
template <class Run> double secondsOf(Run&& run) {
    const double start = measure::threadSeconds();
    run();
    return measure::threadSeconds() - start;
}

// Ours and its floor: the medians, their ratio and its ratio to the limit.
void reportAgainstFloor(benchmark::State& state, const std::vector<double>& ours,
                        const std::vector<double>& floor) {
    // With medians of 30 ms and 20 ms, x_floor is 1.5 and ratio_to_limit 0.75.
    const double ratio = measure::median(ours) / measure::median(floor);
    state.counters["floor_ms"] = measure::median(floor) * 1e3;
    state.counters["x_floor"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesFloor;
}

// Figures held in memory: two-node breaklines.
class HeldFigures : public CFiguresBase {
public:
    // Chains the caller's array into the linked list the base class walks, without copying. The
    // pointers lead into the vector, so it must not grow or be reallocated afterwards. An empty
    // vector gives a null head and a count of 0.
    void Take(std::vector<FigInfo>& figures) {
        for (std::size_t i = 0; i < figures.size(); ++i)
            figures[i].next = i + 1 < figures.size() ? &figures[i + 1] : nullptr;
        m_pFirstFig = figures.empty() ? nullptr : &figures[0];
        m_nFigCount = int(figures.size());
    }
};

// Lends its own figures member to the base class pointer. The destructor clears that pointer
// because members are destroyed before the base destructor runs, which would otherwise find the
// address of a dead object.
class DesignDoc : public CQVBaseDoc {
public:
    DesignDoc() { m_pFigures = &figures; }
    ~DesignDoc() override { m_pFigures = nullptr; }
    CgPoints* DBFPointsBase() override { return &points; }
    CgPointsQV points{nullptr};
    HeldFigures figures;
};

// Passes its document off as the project's template: the constructor casts the document's address
// to a template pointer and the lookup casts it back. The two casts belong together, and the value
// must not be used as a real template. The destructor body withdraws both while doc still exists.
class DesignApp : public CQVBaseApp {
public:
    DesignApp() {
        SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    ~DesignApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    DesignDoc doc;
};

// A smooth surface between 92 and 108; ground(0, 0) is 103.
double ground(double x, double y) {
    return 100 + 5 * std::sin(x / 50) + 3 * std::cos(y / 70);
}

// The project of n points on a 1 km square and b two-node figures between random positions.
struct Project {
    Project(std::size_t n, std::size_t b) {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> coord(0, 1000);
        app.doc.points.GetPointMap().Reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            auto* point = new CgPoint();
            const double x = coord(random), y = coord(random);
            point->setEasting(x);
            point->setNorthing(y);
            point->setElevation(ground(x, y));
            const CString id(std::to_wstring(k + 1).c_str());
            point->setName(id);
            app.doc.points.GetPointMap().SetAt(id, point);
        }
        // Both arrays get their full size before any address is taken, since next and firstNode
        // point into nodes. Figure k owns nodes 2k and 2k + 1, so figure 3 uses 6 and 7.
        nodes.resize(2 * b);
        figures.resize(b);
        for (std::size_t k = 0; k < b; ++k) {
            const double x = coord(random), y = coord(random);
            SegmentPnt& a = nodes[2 * k];
            SegmentPnt& c = nodes[2 * k + 1];
            a.pnt.SetCoords(x, y, ground(x, y));
            // The second end lies 3 east and 2 north of the first, so a breakline is about 3.6 m
            // long and may reach slightly outside the square.
            c.pnt.SetCoords(x + 3, y + 2, ground(x + 3, y + 2));
            a.nodeType = c.nodeType = 0;
            a.next = &c;
            figures[k].firstNode = &a;
        }
        app.doc.figures.Take(figures);
    }
    DesignApp app;
    std::vector<SegmentPnt> nodes;
    std::vector<FigInfo> figures;
};

// Keeps one project between calls, so a repeated run with the same n skips the generation. The
// match is by n alone: argument sets that share n must also share b.
Project& project(std::size_t n, std::size_t b) {
    static std::unique_ptr<Project> held;
    if (!held || held->app.doc.points.GetPointMap().GetCount() != n) {
        // Destroys the old project first. Otherwise its app's destructor, which clears the
        // document lookup and template, would run after the new app's constructor had set them.
        held.reset();
        held = std::make_unique<Project>(n, b);
    }
    return *held;
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;

// The least a triangulation of the same project does.
void bareTriangulation(const Project& p) {
    std::vector<Kernel::Point_2> points;
    points.reserve(p.app.doc.points.GetPointMap().GetCount());
    p.app.doc.points.GetPointMap().ForEach([&](const CString&, CgPoint* point) {
        points.emplace_back(point->getEasting(), point->getNorthing());
    });
    Cdt cdt;
    // Inserted as one range so that CGAL can order the points spatially, which is far quicker than
    // adding them one by one in random order.
    cdt.insert(points.begin(), points.end());
    // The ends of a figure are not project points, so each constraint can add two vertices. Random
    // figures may cross; the intersection tag in Cdt allows that.
    for (const FigInfo& figure : p.figures)
        cdt.insert_constraint(
            Kernel::Point_2(figure.firstNode->pnt.east, figure.firstNode->pnt.north),
            Kernel::Point_2(figure.firstNode->next->pnt.east, figure.firstNode->next->pnt.north));
    benchmark::DoNotOptimize(cdt.number_of_faces());
}

void BM_SurfaceFromProjectPoints(benchmark::State& state) {
    Project& p = project(std::size_t(state.range(0)), std::size_t(state.range(1)));
    std::vector<double> ours, bare;
    for (auto _ : state) {
        // Nothing of p is handed over: the project counts here through the document its app has
        // registered. Setting up and destroying the surface are part of the time.
        ours.push_back(secondsOf([] {
            SurfaceQV surface;
            surface.setName(L"Project Points");
            surface.setSourceType(SurfaceQV::kProjectPoints);
            benchmark::DoNotOptimize(surface.BuildFromProject(nullptr));
        }));
        // Pausing keeps the floor out of the time the library prints; the ratio does not depend on
        // it, as secondsOf reads its own clock.
        state.PauseTiming();
        bare.push_back(secondsOf([&] { bareTriangulation(p); }));
        state.ResumeTiming();
    }
    vfClearManager();
    reportAgainstFloor(state, ours, bare);
}
// The arguments are points and breaklines. The second set has another n, so project() frees the
// first project and builds a new one.
BENCHMARK(BM_SurfaceFromProjectPoints)
    ->Args({100'000, 10'000})
    ->Args({1'000'000, 10'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

constexpr int kWidth = 800, kHeight = 480;
// The benchmark below repeats these figures as literals in its camera, lines and zones, so a
// change has to be made in both places. The field leaves 250 m free beyond each end of the road.
constexpr double kRoadMetres = 20000, kField = 20500, kSample = 5, kZoneWidth = 2;
constexpr int kZonesASide = 5;

// The floor of the ribbons: the same quadrilaterals, their corners worked out along the straight
// road, each filled and outlined with Cairo in the window's view.
void cairoRibbons(cairo_surface_t* pixels) {
    cairo_t* cr = cairo_create(pixels);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double scale = std::min(kWidth, kHeight) / kField;
    // Cairo applies these to a point in reverse order: shift by the road's middle, scale with y
    // turned upward, then move to the window's centre. Point (10, 10000) lands on pixel (400,
    // 240), and station 20000 near y = 6.
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -10, -kRoadMetres / 2);
    // Line width is in user units, here metres: 1 / scale is about 42.7 m, which draws as one
    // pixel.
    cairo_set_line_width(cr, 1 / scale);
    for (int side : {-1, 1})
        for (int k = 0; k < kZonesASide; ++k)
            for (double station = 0; station < kRoadMetres; station += kSample) {
                // On side -1 with k = 2 the strip runs from -4 to -6.
                const double inner = side * k * kZoneWidth, outer = side * (k + 1) * kZoneWidth;
                cairo_move_to(cr, inner, station);
                cairo_line_to(cr, outer, station);
                cairo_line_to(cr, outer, station + kSample);
                cairo_line_to(cr, inner, station + kSample);
                cairo_close_path(cr);
                cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
                // Keeps the path for the outline; a plain fill would clear it and the stroke would
                // draw nothing.
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_stroke(cr);
            }
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
}

// Ribbons of a 20 km road: ten zones (five a side) sampled every 5 m, about 40,000 quadrilaterals,
// built and drawn into an 800x480 window.
void BM_RibbonsOf20kmRoad(benchmark::State& state) {
    SegmentAccessServices::Install(new CMapSegmentAccess());
    plg::ResetEngine();
    const plg::Key window = plg::OpenSegment("/driver/msw/window0");
    plg::SetColor("windows=white, geometry=black");
    // The centre (10, 10000) and the field of 20500 match cairoRibbons, so both sides draw the
    // road at the same scale.
    plg::SetCamera(
        {{10, 10000, 30000}, {10, 10000, 0}, {0, 1, 0}, 20500, 20500, plg::Projection::Orthographic});
    plg::SetWindowSize(window, kWidth, kHeight);
    // Opened while the window segment is still open, hence the two closes that follow.
    const plg::Key scene = plg::OpenSegment("scene");
    plg::CloseSegment();
    plg::CloseSegment();

    AlignmentQV alignment;
    alignment.setName(L"Main");
    alignment.setStaStart(0);
    auto* geometry = static_cast<CoordGeomQV*>(alignment.CoordGeoms().GetFirst());
    // Twenty 1000 m lines end to end, the last from 19000 to 20000.
    for (int i = 0; i < 20; ++i)
        geometry->AddLine(Pnt(0, 1000.0 * i, 0), Pnt(0, 1000.0 * (i + 1), 0));
    GradeModelQV model;
    model.setNDCkey(scene);
    model.GetGradeSurfaces().setNDCkey(scene);
    GradeSurfaceQV surface(&model.GetGradeSurfaces());
    surface.CreateNDCSegment(CString());
    std::vector<std::unique_ptr<ZonesQV>> templates;
    for (int side : {ZonesQV::kLeft, ZonesQV::kRight}) {
        auto templ = std::make_unique<ZonesQV>(&surface);
        templ->setSide(side);
        for (int k = 1; k <= 5; ++k) {
            // Start and end values are equal, so a zone keeps its width and slope over the whole
            // road, as the floor's fixed offsets assume.
            auto* z = new Zone(&templ->zone());
            z->setPriority(k);
            z->setStaStart(0);
            z->setStaEnd(20000);
            z->setStartWidth(2);
            z->setEndWidth(2);
            z->setStartVertType(EnumZoneVertType::kSlope);
            z->setEndVertType(EnumZoneVertType::kSlope);
            z->setStartVertValue(-2);
            z->setEndVertValue(-2);
            templ->zone().AddTail(z);
        }
        templates.push_back(std::move(templ));
    }
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    // Only a view of the surface's memory, so pixels must live until the last render. The stride
    // comes from Cairo because a row may be padded.
    const plg::PixelBuffer buffer{cairo_image_surface_get_data(pixels), kWidth, kHeight,
                                  cairo_image_surface_get_stride(pixels)};
    cairo_surface_t* floorPixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    std::vector<double> ours, floor;
    for (auto _ : state) {
        // Both the building of the ribbons and the rendering are timed, in every iteration.
        ours.push_back(secondsOf([&] {
            for (auto& templ : templates)
                templ->DrawAlongAlignment(alignment, 1, 1);
            plg::RenderWindow(window, buffer);
        }));
        state.PauseTiming();
        floor.push_back(secondsOf([&] { cairoRibbons(floorPixels); }));
        state.ResumeTiming();
    }
    cairo_surface_destroy(floorPixels);
    cairo_surface_destroy(pixels);
    // Ten zones times 20000 / 5 samples.
    state.SetItemsProcessed(state.iterations() * 40'000);
    reportAgainstFloor(state, ours, floor);
    // Deleted while Current() can still reach it; after null is installed the service made at the
    // top would be lost.
    delete &SegmentAccessServices::Current();
    SegmentAccessServices::Install(nullptr);
}
// With no fixed iteration count the library may call the function several times, so its setup and
// teardown have to be repeatable.
BENCHMARK(BM_RibbonsOf20kmRoad)->Unit(benchmark::kMillisecond);

// The nearest-neighbour stake path over n list points.
void BM_StakePathFromPoint(benchmark::State& state) {
    DesignApp app;
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coord(0, 1000);
    const int n = int(state.range(0));
    CgPoint* first = nullptr;
    StakingListQV list(&app.doc.points);
    std::vector<std::pair<double, double>> coordinates;
    for (int k = 0; k < n; ++k) {
        auto* point = new CgPoint();
        point->setEasting(coord(random));
        point->setNorthing(coord(random));
        const CString id(std::to_wstring(k + 1).c_str());
        point->setName(id);
        app.doc.points.GetPointMap().SetAt(id, point);
        list.AddPoint(point, nullptr);
        // Same points in the same order as the list, so both walks get equal input.
        coordinates.push_back({point->getEasting(), point->getNorthing()});
        if (!first) first = point;
    }
    std::vector<double> ours, walks;
    for (auto _ : state) {
        // The list is not rebuilt between iterations; a later one starts from the order the
        // previous one left.
        ours.push_back(secondsOf([&] { list.SortByPathFromPoint(first); }));
        state.PauseTiming();
        // Returns its own seconds, so it needs no secondsOf.
        walks.push_back(bench_walk::plainNearestWalkSeconds(coordinates));
        state.ResumeTiming();
    }
    reportAgainstFloor(state, ours, walks);
}
BENCHMARK(BM_StakePathFromPoint)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
