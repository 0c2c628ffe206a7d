// Opening a project's point table (which rebuilds its name tag), counting its points and paging
// 20 rows of a list sorted by a column: what the surveyor waits for at project open and on a
// tap on a column heading. Then the coordinate database screen's grid over a project: filling
// and sorting it, a search, and deleting a block of selected rows. Where no floor does the same
// work, ratio_to_limit is the median time on the thread's processor clock over the surveyor's
// wait: 1 s for opening a large project's table (an operation over the whole project), 100 ms
// for the answer to a tap (the sort on a heading, the search, the delete) and 16 ms for what
// happens on every frame drawn or key (the count a grid's paint asks, paging on).
#include "Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CFindDlg.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using measure::median;
using measure::residentBytes;
using measure::seconds;

// A folder of its own for the tables, removed when the program ends.
class BenchRoot {
public:
    BenchRoot() {
        char tmpl[] = "/tmp/point-table-bench-XXXXXX";
        path_ = mkdtemp(tmpl);
        DeviceRoot::SetRoot(path_);
    }
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;
    ~BenchRoot() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The surveyor's waits: on every frame drawn or key, for the answer to a tap, and for an operation
// over a whole large project.
constexpr double kFrameSeconds = 0.016, kTapSeconds = 0.100, kProjectSeconds = 1.0;

// Each iteration's time on the thread's processor clock, reported against the surveyor's wait.
class WaitClock {
public:
    void Start() { start_ = measure::threadSeconds(); }
    void Stop() { times_.push_back(measure::threadSeconds() - start_); }
    void Report(benchmark::State& state, double limitSeconds) const {
        state.counters["wait_ms"] = median(times_) * 1e3;
        state.counters["ratio_to_limit"] = median(times_) / limitSeconds;
    }

private:
    double start_ = 0;
    std::vector<double> times_;
};

const std::filesystem::path& benchRoot() {
    static const BenchRoot root;
    return root.path();
}

// The program's application with a project document open: points then keep their descriptions
// and codes in the document's attribute table, as they do in the program.
class OpenProject {
public:
    OpenProject() {
        benchRoot();
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app_.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc_));
    }
    CQuovaleDoc& Doc() { return doc_; }

private:
    TestHarness harness_{240, 320};
    CQuovaleApp app_;
    CQuovaleDoc doc_;
};

OpenProject& openProject() {
    static OpenProject project;
    return project;
}

// A point table of n points in a folder of its own, made once per size.
CString tableFor(long n) {
    const std::filesystem::path& root = benchRoot();
    const CString device = CString(L"\\points") + CString(std::to_wstring(n).c_str()) + CString(L".dbf");
    if (std::filesystem::exists(root / ("points" + std::to_string(n) + ".dbf"))) return device;
    openProject();
    Code4 session;
    CCgPointDB table(&session);
    table.DBCreate(device);
    for (long i = 0; i < n; ++i) {
        CgPoint point;
        point.setName(CString(std::to_wstring((i * 7919) % n + 1).c_str()));
        point.setNorthing(5000.0 + double((i * 104729) % n) / 3.0);
        point.setEasting(1000.0 + double(i));
        point.setElevation(double(i % 500));
        point.setDesc(CString(L"CODE") + CString(std::to_wstring(i % 40).c_str()));
        table.RecAdd(&point);
    }
    table.DBClose();
    return device;
}

void BM_OpenAndIndex(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    WaitClock clock;
    for (auto _ : state) {
        clock.Start();
        CCgPointDB table(&session);
        benchmark::DoNotOptimize(table.DBOpen(path, nullptr, nullptr));
        table.DBClose();
        clock.Stop();
    }
    state.SetComplexityN(state.range(0));
    clock.Report(state, kProjectSeconds);
}
BENCHMARK(BM_OpenAndIndex)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_CountRows(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    WaitClock clock;
    for (auto _ : state) {
        clock.Start();
        benchmark::DoNotOptimize(table.RecCount());
        clock.Stop();
    }
    state.SetComplexityN(state.range(0));
    clock.Report(state, kFrameSeconds);
}
BENCHMARK(BM_CountRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A tap on the northing heading: the relation sorts descending and the grid asks for 20 rows
// of four cells each.
void BM_SortAndPage20Rows(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    table.RelateCreate();
    WaitClock clock;
    for (auto _ : state) {
        clock.Start();
        table.RelateSort(-3);
        for (long row = 1; row <= 20; ++row) {
            table.RelateGoto(row);
            for (short field = 1; field <= 4; ++field)
                benchmark::DoNotOptimize(table.RelateFormatData(table.RelateFieldName(field, nullptr),
                                                                table.RelateFieldData(field)));
        }
        clock.Stop();
    }
    state.SetComplexityN(state.range(0));
    clock.Report(state, kTapSeconds);
}
BENCHMARK(BM_SortAndPage20Rows)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Paging on through an already sorted list costs a move per row, whatever the table's size.
void BM_PageOnward(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    table.RelateCreate();
    table.RelateSort(-3);
    long first = 1;
    WaitClock clock;
    for (auto _ : state) {
        clock.Start();
        for (long row = first; row < first + 20; ++row)
            benchmark::DoNotOptimize(table.RelateGoto(row));
        clock.Stop();
        first = first + 20 > state.range(0) - 20 ? 1 : first + 20;
    }
    clock.Report(state, kFrameSeconds);
}
BENCHMARK(BM_PageOnward)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What a program reading the fields straight from the file with shapelib does; its time on the
// thread's processor clock, and the resident memory it adds at its peak into peakAdded.
double bareShapelibRead(const std::string& file, long& peakAdded) {
    malloc_trim(0);
    measure::resetPeakResident();
    const long before = residentBytes();
    const double start = measure::threadSeconds();
    DBFHandle dbf = DBFOpen(file.c_str(), "rb");
    const int name = DBFGetFieldIndex(dbf, "NAME"), desc = DBFGetFieldIndex(dbf, "DESC");
    const int north = DBFGetFieldIndex(dbf, "NORTH"), east = DBFGetFieldIndex(dbf, "EAST");
    const int elevation = DBFGetFieldIndex(dbf, "ELEVATION");
    double sum = 0;
    size_t text = 0;
    for (int i = 0, n = DBFGetRecordCount(dbf); i < n; ++i) {
        if (DBFIsRecordDeleted(dbf, i)) continue;
        text += std::string(DBFReadStringAttribute(dbf, i, name)).size();
        sum += DBFReadDoubleAttribute(dbf, i, north) + DBFReadDoubleAttribute(dbf, i, east) +
               DBFReadDoubleAttribute(dbf, i, elevation);
        text += std::string(DBFReadStringAttribute(dbf, i, desc)).size();
    }
    peakAdded = std::max(peakAdded, measure::peakResidentBytes() - before);
    DBFClose(dbf);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(text);
    return measure::threadSeconds() - start;
}

// Reading every point of a table in name order within 1.5 times a bare shapelib read of it, and in
// no more memory than twice shapelib's and the name index.
constexpr double kReadTimesShapelib = 1.5, kMemoryTimesShapelib = 2.0;

// Opening the project's point table and reading every point in name order with the project
// document open, as the program loads a project (descriptions come from the attribute table),
// against a bare shapelib read of the same fields in the same iteration, each timed on the thread's
// processor clock; ratio_to_limit is at most 1 within 1.5 times the bare read, from the medians.
// rss_x_table is the resident memory the open and read add at their peak, over the file's size;
// index_MB what the open adds (the name index), shapelib_MB what the bare read adds at its peak,
// and memory_to_limit the peak over the index and twice shapelib's (at most 1); process_MB the
// whole process's resident memory after the first read.
void BM_OpenAndReadEveryPoint(benchmark::State& state) {
    openProject();
    const long count = long(state.range(0));
    const CString path = tableFor(count);
    const std::string file = (benchRoot() / ("points" + std::to_string(count) + ".dbf")).string();
    const double tableBytes = double(std::filesystem::file_size(file));
    std::vector<double> ours, bare, opening;
    long added = 0, index = 0, resident = 0, bareAdded = 0;
    for (auto _ : state) {
        // What earlier work freed goes back first, so that memory is counted where it is taken.
        malloc_trim(0);
        measure::resetPeakResident();
        const long before = residentBytes();
        const double start = measure::threadSeconds();
        CCgPointDB table;
        if (!table.DBOpen(path, nullptr, nullptr)) {
            state.SkipWithError("the table did not open");
            return;
        }
        opening.push_back(measure::threadSeconds() - start);
        if (ours.empty()) index = residentBytes() - before;
        double sum = 0;
        long described = 0;
        CgPoint point;
        for (int on = table.RecFirst(); on; on = table.RecNext()) {
            table.RecGet(&point);
            benchmark::DoNotOptimize(point.getName().GetLength());
            described += point.getDesc().IsEmpty() ? 0 : 1;
            sum += point.getNorthing() + point.getEasting() + point.getElevation();
        }
        benchmark::DoNotOptimize(sum);
        if (ours.empty()) {
            resident = residentBytes();
            added = measure::peakResidentBytes() - before;
        }
        table.DBClose();
        ours.push_back(measure::threadSeconds() - start);
        if (described != count) {
            state.SkipWithError("a point came back without its description");
            return;
        }
        state.PauseTiming();
        bare.push_back(bareShapelibRead(file, bareAdded));
        state.ResumeTiming();
    }
    state.counters["open_share"] = median(opening) / median(ours);
    state.counters["x_shapelib"] = median(ours) / median(bare);
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / kReadTimesShapelib;
    state.counters["rss_x_table"] = double(added) / tableBytes;
    state.counters["index_MB"] = double(index) / 1e6;
    state.counters["shapelib_MB"] = double(bareAdded) / 1e6;
    state.counters["memory_to_limit"] =
        double(added) / (double(index) + kMemoryTimesShapelib * double(bareAdded));
    state.counters["process_MB"] = double(resident) / 1e6;
}
BENCHMARK(BM_OpenAndReadEveryPoint)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A project with n points in a table of its own, and a grid window on a headless screen.
class GridProject {
public:
    GridProject() : doc_(openProject().Doc()) {
        std::filesystem::create_directories(benchRoot() / "QV Projects" / "Grid");
        doc_.GetProjectFiles().SetProjectFile(L"\\QV Projects\\Grid");
        TestHarness::CreateHost(host_, RECT{0, 0, 240, 320});
        grid_.Create(CRect(0, 0, 240, 320), &host_, 1150);
    }
    CSvPnts& Fill(long count, const std::wstring& name) {
        auto* group = new CgPointsQV(nullptr);
        group->setName(L"Grid");
        doc_.GetPoints()->SetPointGroup(group);
        const std::filesystem::path file =
            benchRoot() / "QV Projects" / "Grid" / (std::string(name.begin(), name.end()) + ".dbf");
        std::filesystem::remove(file);
        group->OpenTable(CString((L"\\QV Projects\\Grid\\" + name + L".dbf").c_str()));
        group->SetFlushImmediate(0);
        for (long i = 0; i < count; ++i) {
            Pnt p(1000.0 + double(i % 1000), 5000.0 + double((i * 7919) % count) / 3.0, 100.0);
            p.idTxt = CString(std::to_wstring((i * 104729) % count + 1).c_str());
            p.desc = i % 10 ? L"FENCE" : L"TREE";
            doc_.GetPoints()->StorePoint(&p, {.updateSurface = 0, .remember = 0});
        }
        group->SetFlushImmediate(1);
        return *doc_.GetPoints();
    }
    CGridCtrl& Grid() { return grid_; }
    CgPointsQV& Group() { return *doc_.GetPoints()->GetPointGroup(); }

private:
    CQuovaleDoc& doc_;
    CDialog host_;
    CGridCtrl grid_;
};

// The grid's project owns windows, so it ends before exit (see main) while the user-interface
// thread's state is still there.
std::unique_ptr<GridProject> g_gridProject;

GridProject& gridProject(long count) {
    static long filled = 0;
    if (!g_gridProject) g_gridProject = std::make_unique<GridProject>();
    if (filled != count) g_gridProject->Fill(count, L"grid" + std::to_wstring(count));
    filled = count;
    return *g_gridProject;
}

// The screen's first page of cells, as a paint asks for them.
void pageCells(CGridCtrl& grid) {
    for (int row = 0; row <= 20 && row < grid.GetRowCount(); ++row)
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            benchmark::DoNotOptimize(grid.GetItemText(row, col));
}

// The table's own work for the same screen: its relation sorted by name, then by northing, and
// the first 20 rows' ten fields formatted.
double tableSortedWalk(CCgPointDB& table) {
    const auto start = std::chrono::steady_clock::now();
    table.RelateCreate();
    table.RelateSort(1);
    table.RelateSort(3);
    for (long row = 1; row <= 20; ++row) {
        table.RelateGoto(row);
        for (short field : {1, 3, 4, 5, 21, 20, 12, 10, 22, 11})
            benchmark::DoNotOptimize(
                table.RelateFormatData(table.RelateFieldName(field, nullptr), table.RelateFieldData(field)));
    }
    return seconds(start);
}

// Opening the screen and tapping the northing heading: the grid filled and sorted, against the
// table's own sorted walk of the same points; of_limit and ratio_to_limit, the same figure, are at
// most 1 within 2 times the walk.
void BM_GridFillAndSort(benchmark::State& state) {
    GridProject& project = gridProject(state.range(0));
    std::vector<double> grid, walk;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        project.Group().SetupGrid(&project.Grid(), 0, 0);
        project.Group().OnGridHeaderClick(&project.Grid(), 0, 1);
        pageCells(project.Grid());
        grid.push_back(seconds(start));
        state.PauseTiming();
        walk.push_back(tableSortedWalk(project.Group().GetTable()));
        state.ResumeTiming();
    }
    state.counters["x_table_walk"] = median(grid) / median(walk);
    state.counters["of_limit"] = median(grid) / median(walk) / 2.0;
    state.counters["ratio_to_limit"] = median(grid) / median(walk) / 2.0;
}
BENCHMARK(BM_GridFillAndSort)->Arg(50000)->Unit(benchmark::kMillisecond);

// A search by code over every row of the grid.
void BM_FindOverTheGrid(benchmark::State& state) {
    GridProject& project = gridProject(state.range(0));
    project.Group().SetupGrid(&project.Grid(), 0, 0);
    CFindDlg find;
    find.codeText = L"TREE";
    find.wholeCode = 1;
    find.SetTarget(CFindDlg::kGrid, &project.Grid(), 0);
    WaitClock clock;
    for (auto _ : state) {
        clock.Start();
        benchmark::DoNotOptimize(find.Search());
        clock.Stop();
    }
    clock.Report(state, kTapSeconds);
}
BENCHMARK(BM_FindOverTheGrid)->Arg(50000)->Unit(benchmark::kMillisecond);

// Deleting a block of selected rows from a project of 5,000 points (the relation is sorted once).
void BM_DeleteSelectedRows(benchmark::State& state) {
    GridProject& project = gridProject(5000);
    WaitClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        project.Fill(5000, L"delete");
        project.Group().SetupGrid(&project.Grid(), 0, 0);
        project.Grid().SetSelectedRange(1, 0, int(state.range(0)), 9);
        state.ResumeTiming();
        clock.Start();
        project.Group().DeleteSelectedRows(&project.Grid());
        clock.Stop();
    }
    clock.Report(state, kTapSeconds);
}
BENCHMARK(BM_DeleteSelectedRows)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_gridProject.reset();
    benchmark::Shutdown();
    return 0;
}
