// The fixed-format exports and the coordinate import, where the user waits on a file of a whole
// project. BM_Cr5Export, BM_FbkExport, BM_SimaExport: n points written, set against formatting the
// same output in memory and writing it at once; BM_CoordImport: an n-line file imported into a
// point store, set against storing the same points in that store alone; BM_GeodeticImport: an
// n-line file of geodetic positions only, set against the same conversions to the grid and the
// same stores; BM_CoordImportIntoProject: the import into the project's point store (its point table)
// set against storing the same points through CSvPnts::StorePoint alone. ratio_to_limit is at
// most 1 within 2x; for BM_CoordImportMemory it is the import's peak resident size over the table it
// writes, at most 1 within 1.5x. Each round times the comparison and ours one after the other, so that a
// change of load between rounds moves both; the ratio is of the medians.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/coords/CCoordImport.h"
#include "program/exchange/coords/CImportPoints.h"
#include "program/exchange/cr5/CExportCR5.h"
#include "program/exchange/fbk/CExportFbk.h"
#include "program/exchange/sima/SimaFile.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using measure::threadSeconds;

class BenchPoints : public CExportPoints {
public:
    explicit BenchPoints(int count) {
        points_.reserve(size_t(count));
        for (int i = 1; i <= count; ++i) {
            auto point = std::make_unique<CgPoint>();
            point->setName(FormatText(L"%d", i));
            point->setNorthing(5000.0 + i), point->setEasting(1000.0 + i), point->setElevation(100.0);
            point->setCode(L"FENCE");
            points_.push_back(std::move(point));
        }
    }
    CgPoint* FindPoint(const CString&) const override { return nullptr; }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) const override {
        for (const auto& point : points_)
            visit(*point);
    }

private:
    std::vector<std::unique_ptr<CgPoint>> points_;
};

// A point store in memory, the same on both sides of the import's comparison.
class MemoryStore : public CImportPoints {
public:
    int StorePoint(Pnt& pnt, int overwrite, int, int) override {
        auto [at, added] = points_.try_emplace(pnt.GetIdTxt(), pnt);
        if (!added && !overwrite) return 0;
        at->second = pnt;
        return 1;
    }
    CString GetNextFreeId(const CString& start) const override { return start; }
    CgPoint* GetPoint(const CString&) const override { return nullptr; }
    void Clear() { points_.clear(); }

private:
    std::unordered_map<CString, Pnt> points_;
};

const std::filesystem::path& folder() {
    // Removed with all in it when the program ends: the point tables of a million points take
    // gigabytes.
    static const measure::BenchFolder root("pl-bench-fixed-");
    return root.path();
}

// Formatting count lines in memory and writing them at once.
double formatAndWrite(int count, const char* format) {
    const double start = threadSeconds();
    std::string bytes;
    char line[160];
    for (int i = 1; i <= count; ++i) {
        const int n = std::snprintf(line, sizeof line, format, i, 5000.0 + i, 1000.0 + i, 100.0);
        bytes.append(line, size_t(n));
    }
    std::FILE* file = std::fopen((folder() / "bare.out").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return threadSeconds() - start;
}

// The median run against the median bare run, under the comparison's name and against the 2x limit.
void reportRatio(benchmark::State& state, const char* name, const std::vector<double>& ours,
                 const std::vector<double>& bare) {
    const double ratio = measure::median(ours) / measure::median(bare);
    state.counters[name] = ratio;
    state.counters["ratio_to_limit"] = ratio / 2.0;
}

void compare(benchmark::State& state, const char* bareFormat, const std::function<int()>& write) {
    const int count = int(state.range(0));
    std::vector<double> ours, bare;
    for (auto _ : state) {
        bare.push_back(formatAndWrite(count, bareFormat));
        const double start = threadSeconds();
        if (write() != 1) state.SkipWithError("the export failed");
        ours.push_back(threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * count);
    reportRatio(state, "x_in_memory", ours, bare);
    std::filesystem::remove(folder() / "bare.out");
}

void BM_Cr5Export(benchmark::State& state) {
    folder();
    const BenchPoints points(int(state.range(0)));
    compare(state, "%d%f%f%f FENCE\n",
            [&] { return CExportCR5().ExportFull(&points, L"\\bench.cr5", L"bench", nullptr); });
    std::filesystem::remove(folder() / "bench.cr5");
}

void BM_FbkExport(benchmark::State& state) {
    folder();
    const BenchPoints points(int(state.range(0)));
    compare(state, "NE SS %d %lf %lf %lf \"FENCE\"\n",
            [&] { return CExportFbk().Export(L"\\bench.fbk", L"bench", &points, nullptr); });
    std::filesystem::remove(folder() / "bench.fbk");
}

void BM_SimaExport(benchmark::State& state) {
    folder();
    const BenchPoints points(int(state.range(0)));
    compare(state, "A01,%d,FENCE,%f,%f,+%f,\n",
            [&] { return SimaFile().Export(L"\\bench.sim", L"bench", points, 2, L"UTM83-11", false); });
    std::filesystem::remove(folder() / "bench.sim");
}

BENCHMARK(BM_Cr5Export)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FbkExport)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimaExport)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// An import file of count lines of id, easting, northing, elevation and code.
void writeImportFile(const char* name, int count, const char* format = "%d,%.4f,%.4f,%.4f,FENCE\n") {
    std::FILE* file = std::fopen((folder() / name).c_str(), "wb");
    for (int i = 1; i <= count; ++i)
        std::fprintf(file, format, i, 1000.0 + i, 5000.0 + i, 100.0);
    std::fclose(file);
}

// The seconds to store the points of that file in the store alone.
double storeAlone(CImportPoints& store, int count) {
    const double start = threadSeconds();
    Pnt pnt;
    for (int i = 1; i <= count; ++i) {
        pnt.InitPnt();
        pnt.SetIdTxt(FormatText(L"%d", i), nullptr);
        pnt.SetCoords(1000.0 + i, 5000.0 + i, 100.0);
        pnt.SetDesc(L"FENCE", nullptr);
        store.StorePoint(pnt, 0, 6, 1);
    }
    return threadSeconds() - start;
}

// The seconds to import the file into the store.
double timedImport(benchmark::State& state, CImportPoints& store, const wchar_t* path, int layout,
                   CGPSPosition* engine, int count) {
    CCoordImport import(store, nullptr, engine);
    CCoordImport::Options options;
    options.layout = layout;
    const double start = threadSeconds();
    if (import.ImportFile(path, options, nullptr) != count) state.SkipWithError("the import failed");
    return threadSeconds() - start;
}

void BM_CoordImport(benchmark::State& state) {
    const int count = int(state.range(0));
    writeImportFile("import.txt", count);
    MemoryStore store;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        store.Clear();
        bare.push_back(storeAlone(store, count));
        store.Clear();
        ours.push_back(timedImport(state, store, L"\\import.txt", CCoordImport::kSimple, nullptr, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
    reportRatio(state, "x_store_only", ours, bare);
    std::filesystem::remove(folder() / "import.txt");
}
BENCHMARK(BM_CoordImport)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The latitude and longitude of line i, spread over zone 11 north.
double latitudeOf(int i) {
    return 34.0 + (i % 1000) * 0.001;
}
double longitudeOf(int i) {
    return -117.5 + (i / 1000 % 1000) * 0.001;
}

// The seconds to convert the positions of the geodetic file to the grid and store the points.
double convertAndStoreAlone(CGPSPosition& engine, CImportPoints& store, int count) {
    const double start = threadSeconds();
    Pnt pnt;
    for (int i = 1; i <= count; ++i) {
        double north = 0, east = 0, elevation = 0;
        engine.GeodeticToGrid(latitudeOf(i), longitudeOf(i), 100.0 + i % 7, &north, &east, &elevation);
        pnt.InitPnt();
        pnt.SetIdTxt(FormatText(L"%d", i), nullptr);
        pnt.SetCoords(east, north, elevation);
        pnt.SetDesc(L"GND", nullptr);
        store.StorePoint(pnt, 0, 6, 1);
    }
    return threadSeconds() - start;
}

void BM_GeodeticImport(benchmark::State& state) {
    const int count = int(state.range(0));
    {
        std::FILE* file = std::fopen((folder() / "geodetic.txt").c_str(), "wb");
        for (int i = 1; i <= count; ++i)
            std::fprintf(file, "%d,,,,GND,,%.9f,%.9f,%.3f,0.01,0.01,0.02\n", i, latitudeOf(i), longitudeOf(i),
                         100.0 + i % 7);
        std::fclose(file);
    }
    std::filesystem::create_directories(folder() / "mapping");
    CGPSPosition engine;
    if (engine.CheckDictionary(L"Benchmark") != 1 || engine.InitCoordSys(0, 0) != 1) {
        state.SkipWithError("no coordinate system");
        return;
    }
    MemoryStore store;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        store.Clear();
        bare.push_back(convertAndStoreAlone(engine, store, count));
        store.Clear();
        ours.push_back(timedImport(state, store, L"\\geodetic.txt", CCoordImport::kExtended, &engine, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
    reportRatio(state, "x_convert_and_store", ours, bare);
    std::filesystem::remove(folder() / "geodetic.txt");
}
BENCHMARK(BM_GeodeticImport)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The program's application with a project document whose point store writes a table of its own
// for every round, as the import dialog runs it: the table written once at the end.
class ProjectStore : public CImportPoints {
public:
    ProjectStore() {
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app_.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc_));
        doc_.GetProjectFiles().SetProjectFile(L"\\Job");
        points_ = doc_.GetPoints();
    }
    ~ProjectStore() override {
        doc_.GetPoints()->SetPointGroup(nullptr);
        removeTable(table_);
        app_.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
    }
    // Each table gets a name no table of the process had: opening a table of an earlier store
    // would find its points, which only a load would put in the point map.
    bool NewTable() {
        static int tablesMade = 0;
        removeTable(table_);
        table_ = ++tablesMade;
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Job");
        doc_.GetPoints()->SetPointGroup(group);
        if (group->OpenTable(FormatText(L"\\Job%d.dbf", table_)) != 1) return false;
        group->SetFlushImmediate(0);
        return true;
    }
    void Finish() {
        if (CgPointsQV* group = doc_.GetPoints()->GetPointGroup()) group->SetFlushImmediate(1);
    }
    int StorePoint(Pnt& pnt, int overwrite, int role, int dtm) override {
        return doc_.GetPoints()->StorePoint(
                   &pnt, {.overwrite = overwrite, .updateSurface = 0, .role = role, .dtm = dtm}) == 1
                   ? 1
                   : 0;
    }
    CgPoint* GetPoint(const CString& id) const override { return points_->GetPoint(id); }
    CString GetNextFreeId(const CString& start) const override { return start; }
    std::filesystem::path TablePath() const { return folder() / ("Job" + std::to_string(table_) + ".dbf"); }

private:
    // A table and its index files.
    static void removeTable(int table) {
        if (table == 0) return;
        const std::string stem = "Job" + std::to_string(table);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
            if (entry.path().stem() == stem) std::filesystem::remove(entry.path(), ec);
    }

    TestHarness harness_{240, 320};
    CQuovaleApp app_;
    CQuovaleDoc doc_;
    CSvPnts* points_ = nullptr;
    int table_ = 0;
};

void BM_CoordImportIntoProject(benchmark::State& state) {
    const int count = int(state.range(0));
    writeImportFile("project.txt", count);
    ProjectStore store;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        if (!store.NewTable()) {
            state.SkipWithError("no point table");
            return;
        }
        bare.push_back(storeAlone(store, count));
        store.Finish();
        if (!store.NewTable()) {
            state.SkipWithError("no point table");
            return;
        }
        ours.push_back(timedImport(state, store, L"\\project.txt", CCoordImport::kSimple, nullptr, count));
        store.Finish();
    }
    state.SetItemsProcessed(state.iterations() * count);
    reportRatio(state, "x_store_only", ours, bare);
    std::filesystem::remove(folder() / "project.txt");
}
BENCHMARK(BM_CoordImportIntoProject)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The import of a 100 MB file of 2.7 million points into the project's point table, once: peak_mb is
// the process's peak resident size during the import, x_table that peak over the size of the table
// it wrote (at most 1.5: memory_to_limit and ratio_to_limit, the same figure, at most 1).
void BM_CoordImportMemory(benchmark::State& state) {
    constexpr int kCount = 2700000;
    constexpr double kPeakOverTable = 1.5;
    writeImportFile("large.txt", kCount, "%d,%.2f,%.2f,%.2f,T\n");
    ProjectStore store;
    long peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (!store.NewTable()) {
            state.SkipWithError("no point table");
            return;
        }
        measure::resetPeakResident();
        seconds = timedImport(state, store, L"\\large.txt", CCoordImport::kSimple, nullptr, kCount);
        store.Finish();
        peak = measure::peakResidentBytes();
    }
    const double table = double(std::filesystem::file_size(store.TablePath()));
    state.counters["input_mb"] = double(std::filesystem::file_size(folder() / "large.txt")) / 1e6;
    state.counters["import_s"] = seconds;
    state.counters["peak_mb"] = double(peak) / 1e6;
    state.counters["x_table"] = double(peak) / table;
    state.counters["memory_to_limit"] = double(peak) / table / kPeakOverTable;
    state.counters["ratio_to_limit"] = double(peak) / table / kPeakOverTable;
    std::filesystem::remove(folder() / "large.txt");
}
BENCHMARK(BM_CoordImportMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
