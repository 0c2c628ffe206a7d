// What the surveyor waits for around the project's points: the label pass after each map redraw
// (zoomed out, where the density limit stops it, and zoomed in), and a shapefile import against
// storing the same points through the point store alone.
#include "platform/system/DeviceRoot.h"
#include "program/app/CImportShape.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/PointLabelWindow.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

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
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Job");
        doc.GetPoints()->SetPointGroup(group);
        std::filesystem::remove(root / "QV Projects" / "Job" /
                                (std::string(name.begin(), name.end()) + ".dbf"));
        group->OpenTable(CString((L"\\QV Projects\\Job\\" + name + L".dbf").c_str()));
        return *doc.GetPoints();
    }
    std::filesystem::path root;
    CQuovaleApp app;
    CQuovaleDoc doc;
};

Project& project() {
    static Project instance;
    return instance;
}

// A grid of points one unit apart, 1000 to a row.
Pnt gridPoint(long i) {
    Pnt p(1000.0 + double(i % 1000), 5000.0 + double(i / 1000), 100.0);
    p.idTxt = CString(std::to_wstring(i + 1).c_str());
    return p;
}

CSvPnts& storedPoints(long count) {
    static std::map<long, bool> made;
    CSvPnts& store = project().Fresh(L"labels" + std::to_wstring(count));
    store.GetPointGroup()->SetFlushImmediate(0);
    for (long i = 0; i < count; ++i) {
        Pnt p = gridPoint(i);
        store.StorePoint(&p, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0);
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
    for (auto _ : state) {
        store.GetPointGroup()->DrawLabels(1, 1, window);
        benchmark::DoNotOptimize(window.drawn);
    }
}
// Zoomed out over the whole grid (the density limit stops the pass) and zoomed in on 8 x 10 points.
BENCHMARK(BM_LabelPass)->Args({10000, 1000})->Args({100000, 1000})->Args({10000, 8})->Args({100000, 8});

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

void BM_ShapefileImport(benchmark::State& state) {
    const std::string name = shapefile(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        project().Fresh(L"import");
        state.ResumeTiming();
        CImportShape import;
        CString result;
        benchmark::DoNotOptimize(import.Import(CString(("\\QV Projects\\Job\\" + name + ".shp").c_str()),
                                               &result, nullptr, nullptr));
    }
}
BENCHMARK(BM_ShapefileImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same points through the point store alone, flushing off as the import does.
void BM_StoreSamePoints(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CSvPnts& store = project().Fresh(L"store");
        state.ResumeTiming();
        store.GetPointGroup()->SetFlushImmediate(0);
        CString id = L"1";
        for (long i = 0; i < state.range(0); ++i) {
            Pnt p = gridPoint(i);
            p.SetIdTxt(store.GetNextFreeId(id), nullptr);
            store.StorePoint(&p, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0);
            id = p.idTxt;
        }
        store.GetPointGroup()->SetFlushImmediate(1);
    }
}
BENCHMARK(BM_StoreSamePoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
