// What the surveyor waits for around the project's points: the label pass after each map redraw
// (zoomed out, where the density limit stops it, and zoomed in), within the 16 ms of a frame
// (median, on the thread's processor clock); one screen of the point grid painted as the table
// scrolls, within a 16 ms frame; a shapefile import against storing the same points through the
// point store alone in the same iteration on the thread's processor clock, within 2 times that;
// and the KML export against converting the same points with PROJ alone, within 2 times that.
// ratio_to_limit is each figure over its limit, from the medians.
#include "Measure.h"
#include "outside/plmap/CsMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/kml/KmlFile.h"
#include "program/exchange/shapefile/CImportShape.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointLabelWindow.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <proj.h>
#include <shapefil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kFrameMs = 16;
constexpr double kLimitTimesFloor = 2.0;

// The project document the store and the import reach, over a fresh device root.
struct Project {
    Project() {
        char tmpl[] = "/tmp/point-screens-bench-XXXXXX";
        root = mkdtemp(tmpl);
        DeviceRoot::SetRoot(root);
        std::filesystem::create_directories(root / "QV Projects" / "Job");
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        doc.GetProjectFiles().SetProjectFile(L"\\QV Projects\\Job");
    }
    // A fresh, empty point table named after the run.
    CSvPnts& Fresh(const std::wstring& name) {
        std::filesystem::remove(root / "QV Projects" / "Job" /
                                (std::string(name.begin(), name.end()) + ".dbf"));
        return Open(name);
    }
    // The point table named after the run, with what it holds.
    CSvPnts& Open(const std::wstring& name) {
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Job");
        doc.GetPoints()->SetPointGroup(group);
        group->OpenTable(CString((L"\\QV Projects\\Job\\" + name + L".dbf").c_str()));
        group->LoadPoints();
        return *doc.GetPoints();
    }
    std::filesystem::path root;
    CQuovaleApp app;
    CQuovaleDoc doc;
};

// Never destroyed: the application's conversion engine would outlive the coordinate-system
// library it flushes. Its folder goes at exit.
Project& project() {
    static Project* instance = [] {
        auto* made = new Project;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(project().root, ec);
        });
        return made;
    }();
    return *instance;
}

// A grid of points one unit apart, 1000 to a row.
Pnt gridPoint(long i) {
    Pnt p(1000.0 + double(i % 1000), 5000.0 + double(i / 1000), 100.0);
    p.idTxt = CString(std::to_wstring(i + 1).c_str());
    return p;
}

// A table of count grid points, made once and opened again for the next run.
CSvPnts& storedPoints(long count) {
    static std::set<long> made;
    const std::wstring name = L"labels" + std::to_wstring(count);
    if (!made.insert(count).second) return project().Open(name);
    CSvPnts& store = project().Fresh(name);
    store.GetPointGroup()->SetFlushImmediate(0);
    for (long i = 0; i < count; ++i) {
        Pnt p = gridPoint(i);
        store.StorePoint(&p, {.updateSurface = 0, .remember = 0});
    }
    store.GetPointGroup()->SetFlushImmediate(1);
    return store;
}

// A 240 x 320 window showing the world rectangle of the given width from the grid's corner.
class BenchWindow : public PointLabelWindow {
public:
    explicit BenchWindow(double width) : width_(width) {}
    float GetArea() override { return 240.0f * 320.0f; }
    void GetWorldWindow(double* minX, double* minY, double* maxX, double* maxY) override {
        *minX = 1000;
        *minY = 5000;
        *maxX = 1000 + width_;
        *maxY = 5000 + width_ * 4 / 3;
    }
    void ToModel(double east, double north, double elevation, double* x, double* y, double* z) override {
        *x = east;
        *y = north;
        *z = elevation;
    }
    void WorldToPixel(double x, double y, double, int* px, int* py) override {
        *px = int((x - 1000) * 240 / width_);
        *py = int(320 - (y - 5000) * 240 / width_);
    }
    int TextWidth(const CString& text) override { return 6 * text.GetLength(); }
    void DrawText(int, int, const CString& text) override { drawn += text.GetLength(); }
    PointLabelSettings GetSettings() override { return {1, 1, 1, 1}; }
    int GetFontHeight() override { return 10; }
    long drawn = 0;

private:
    double width_;
};

void BM_LabelPass(benchmark::State& state) {
    CSvPnts& store = storedPoints(state.range(0));
    BenchWindow window(double(state.range(1)));
    std::vector<double> passes;
    for (auto _ : state) {
        const double start = threadSeconds();
        store.GetPointGroup()->DrawLabels(1, 1, window);
        benchmark::DoNotOptimize(window.drawn);
        passes.push_back(threadSeconds() - start);
    }
    state.counters["ratio_to_limit"] = median(passes) * 1e3 / kFrameMs;
}
// Zoomed out over the whole grid (the density limit stops the pass) and zoomed in on 8 x 10 points.
BENCHMARK(BM_LabelPass)->Args({10000, 1000})->Args({100000, 1000})->Args({10000, 8})->Args({100000, 8});

// The point grid over the whole table on a screen of the given size, its scroll bar's thumb moved
// a seventh of the table further before each paint so that every paint asks for rows it has not
// shown (the thumb's position is a 16-bit value, so it reaches the first 32,767 rows). "of_frame"
// is the scroll and paint over one frame of 16 ms.
void BM_GridScreen(benchmark::State& state) {
    const int width = int(state.range(1)), height = int(state.range(2));
    TestHarness harness(width, height);
    CSvPnts& store = storedPoints(state.range(0));
    CDialog host;
    CGridCtrl grid;
    if (!TestHarness::CreateHost(host, RECT{0, 0, width, height}) ||
        !grid.Create(CRect(0, 0, width, height), &host, 2001)) {
        state.SkipWithError("no grid window");
        return;
    }
    store.GetPointGroup()->SetupGrid(&grid, 0, 0);
    TestHarness::PumpUntilIdle();
    const int positions = std::min(grid.GetRowCount() - 1, 32767);
    int position = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        position = (position + positions / 7) % positions;
        const auto start = std::chrono::steady_clock::now();
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position));
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        frames.push_back(measure::seconds(start) * 1000);
    }
    state.counters["of_frame"] = median(frames) / kFrameMs;
    state.counters["ratio_to_limit"] = median(frames) / kFrameMs;
    host.DestroyWindow();
}
BENCHMARK(BM_GridScreen)
    ->Args({10000, 240, 320})
    ->Args({100000, 240, 320})
    ->Args({10000, 480, 640})
    ->Args({100000, 480, 640})
    ->Unit(benchmark::kMillisecond);

// A POINT shapefile of count points, made once.
std::string shapefile(long count) {
    const std::string path =
        (project().root / "QV Projects" / "Job" / ("pts" + std::to_string(count))).string();
    if (std::filesystem::exists(path + ".shp")) return "pts" + std::to_string(count);
    SHPHandle shp = SHPCreate(path.c_str(), SHPT_POINT);
    for (long i = 0; i < count; ++i) {
        const Pnt p = gridPoint(i);
        double x = p.east, y = p.north;
        SHPObject* object = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
    }
    SHPClose(shp);
    return "pts" + std::to_string(count);
}

// The same points through the point store alone, flushing off as the import does.
double storeSamePoints(long count) {
    CSvPnts& store = project().Fresh(L"store");
    const double start = threadSeconds();
    store.GetPointGroup()->SetFlushImmediate(0);
    CString id = L"1";
    for (long i = 0; i < count; ++i) {
        Pnt p = gridPoint(i);
        p.SetIdTxt(store.GetNextFreeId(id), nullptr);
        store.StorePoint(&p, {.updateSurface = 0});
        id = p.idTxt;
    }
    store.GetPointGroup()->SetFlushImmediate(1);
    return threadSeconds() - start;
}

void BM_ShapefileImport(benchmark::State& state) {
    const std::string name = shapefile(state.range(0));
    std::vector<double> imports, stores;
    for (auto _ : state) {
        state.PauseTiming();
        project().Fresh(L"import");
        state.ResumeTiming();
        const double start = threadSeconds();
        CImportShape import;
        CString result;
        benchmark::DoNotOptimize(import.Import(CString(("\\QV Projects\\Job\\" + name + ".shp").c_str()),
                                               &result, nullptr, nullptr));
        imports.push_back(threadSeconds() - start);
        state.PauseTiming();
        stores.push_back(storeSamePoints(state.range(0)));
        state.ResumeTiming();
    }
    state.counters["store_ms"] = median(stores) * 1e3;
    state.counters["x_store"] = median(imports) / median(stores);
    state.counters["ratio_to_limit"] = median(imports) / median(stores) / kLimitTimesFloor;
}
BENCHMARK(BM_ShapefileImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Grid positions of UTM zone 31 north (WGS84) around the same corner, 1000 to a row.
Pnt utmPoint(long i) {
    Pnt p(448000.0 + double(i % 1000), 5411000.0 + double(i / 1000), 100.0 + double(i % 7));
    p.idTxt = CString(std::to_wstring(i + 1).c_str());
    return p;
}

// A table of count such points in a project on "UTM84-31N", made once per count.
void utmProject(long count) {
    static const bool dictionaries = [] {
        std::filesystem::create_directories(project().root / "mapping");
        return CS_altdr("\\mapping\\") == 0 && CS_geoctrSetUp("WGS84", nullptr) == 0;
    }();
    if (!dictionaries) std::abort();
    project().app.SetProjectCoordSys(L"UTM84-31N");
    CSvPnts& store = project().Fresh(L"kml" + std::to_wstring(count));
    store.GetPointGroup()->SetFlushImmediate(0);
    for (long i = 0; i < count; ++i) {
        Pnt p = utmPoint(i);
        store.StorePoint(&p, {.updateSurface = 0, .remember = 0});
    }
    store.GetPointGroup()->SetFlushImmediate(1);
}

// The same points from the grid to longitude, latitude and height with PROJ alone, in ms.
double projAloneMs(long count) {
    PJ_CONTEXT* ctx = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(ctx, "EPSG:32631", "EPSG:4979", nullptr);
    PJ* op = proj_normalize_for_visualization(ctx, raw);
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (long i = 0; i < count; ++i) {
        const Pnt p = utmPoint(i);
        const PJ_COORD c = proj_trans(op, PJ_FWD, proj_coord(p.east, p.north, p.elev, 0));
        sum += c.xyz.x;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(sum);
    proj_destroy(op);
    proj_destroy(raw);
    proj_context_destroy(ctx);
    return spent.count();
}

// The KML export of the table; "of_proj" is the export over PROJ converting the same points, within
// 2 times that.
// Like PROJ's own set-up there, the engine's first conversion between the two systems (reading
// PROJ's database) is made before the timing, by a first export.
void BM_KmlExport(benchmark::State& state) {
    utmProject(state.range(0));
    if (KmlFile().Export(L"\\QV Projects\\Job\\points.kml", L"Job") != 1) state.SkipWithError("not written");
    std::vector<double> exports, projAlone;
    for (auto _ : state) {
        // Each export makes its file anew: cutting the last one's blocks away is the file
        // system's time, which varies by tens of milliseconds on a busy disk.
        state.PauseTiming();
        std::filesystem::remove(project().root / "QV Projects" / "Job" / "points.kml");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        KmlFile kml;
        if (kml.Export(L"\\QV Projects\\Job\\points.kml", L"Job") != 1) state.SkipWithError("not written");
        exports.push_back(measure::seconds(start) * 1000);
        state.PauseTiming();
        projAlone.push_back(projAloneMs(state.range(0)));
        state.ResumeTiming();
    }
    state.counters["proj_ms"] = median(projAlone);
    state.counters["of_proj"] = median(exports) / median(projAlone);
    state.counters["ratio_to_limit"] = median(exports) / median(projAlone) / kLimitTimesFloor;
}
BENCHMARK(BM_KmlExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
