// Opening a project of 10,000 and 100,000 points against reading its bare point table into an id
// map, and lookups by id in the open project against a standard hash map of the same names, each
// pair timed in the same iteration on the thread's processor clock: ratio_to_limit is at most 1
// within 2 times the floor, from the medians.
#include "Measure.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Built on the first call and kept until the process exits, so both benchmarks and project() share
// one application and whatever document template was last set on it.
CQuovaleApp& app() {
    static CQuovaleApp instance;
    return instance;
}

const std::filesystem::path& root() {
    static const measure::BenchFolder folder("project-open-bench-");
    return folder.path();
}

CString projectOf(long count) {
    return CString((L"\\QV Projects\\P" + std::to_wstring(count)).c_str());
}

// For 10000 this gives \QV Projects\P10000\P10000.dbf. project() writes the table under this path
// and bareTableIntoIdMap reads the same one back.
CString tableOf(long count) {
    return projectOf(count) + L"\\P" + CString(std::to_wstring(count).c_str()) + L".dbf";
}

// The project folder with its INI file and a point table of count points, made once.
CString project(long count) {
    // Keyed by count, so a repeated call, whether from the other benchmark or a rerun of the same
    // one, returns the existing folder and does not store the points again.
    static std::map<long, CString> made;
    if (auto found = made.find(count); found != made.end()) return found->second;
    app();
    const CString folder = projectOf(count);
    const auto host = root() / "QV Projects" / ("P" + std::to_string(count));
    std::filesystem::create_directories(host);
    // The stream is a temporary, so the INI file is flushed and closed at the end of this
    // statement, before any open can read it.
    std::ofstream(host / ("P" + std::to_string(count) + ".ini")) << "[VERSION]\nVersionNumber=1\n";
    CgPointsQV group(nullptr);
    group.OpenTable(tableOf(count));
    group.SetFlushImmediate(0);
    for (long i = 1; i <= count; ++i) {
        auto* point = new CgPoint(&group);
        point->setName(CString(std::to_wstring(i).c_str()));
        // Eastings run through 1000 values and then the northing steps by one: point 1 lies at
        // 1001, 5000 and point 1000 at 1000, 5001. No two points share a position.
        point->setEasting(1000.0 + double(i % 1000));
        point->setNorthing(5000.0 + double(i / 1000));
        point->setElevation(100.0);
        point->setCode(L"TREE");
        group.StorePoint(point, 0, 1);
    }
    group.SetFlushImmediate(1);
    // The table is closed before the folder is recorded in made, so a folder found there has a
    // finished table.
    group.GetTable().DBClose();
    made[count] = folder;
    return folder;
}

constexpr double kLimitTimesFloor = 2.0;
constexpr int kLookups = 1024;

using measure::median;
using measure::threadSeconds;

// The floor of the open: the bare point table read into an id map.
double bareTableIntoIdMap(const CString& table) {
    // The clock covers opening and closing the table as well as the reading. The map is destroyed
    // only after the return value is computed, so its teardown is not counted.
    const double start = threadSeconds();
    CCgPointDB db;
    db.DBOpen(table, nullptr, nullptr);
    CgPointCollectionQV map;
    map.Reserve(std::size_t(db.RecCount()));
    // A result other than 1 ends the loop, so an empty table leaves an empty map.
    for (int rc = db.RecFirst(); rc == 1; rc = db.RecNext()) {
        auto* point = new CgPoint;
        db.RecGet(point);
        map.SetAt(point->getName(), point);
    }
    benchmark::DoNotOptimize(map.GetCount());
    db.DBClose();
    return threadSeconds() - start;
}

void BM_OpenProject(benchmark::State& state) {
    const long count = state.range(0);
    const CString folder = project(count);
    // The pointer given to the application as its template is really the address of the local
    // CQuovaleDoc, and this lookup casts it back to a document.
    CQVBaseApp::SetFirstDocumentLookup(
        [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    std::vector<double> opens, bares;
    for (auto _ : state) {
        CQuovaleDoc doc;
        app().SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        const double start = threadSeconds();
        if (!doc.OnOpenDocument(folder)) state.SkipWithError("the project did not open");
        // The count is read before the clock stops, so whatever work these calls do is charged to
        // the open.
        benchmark::DoNotOptimize(doc.GetPoints()->GetCount());
        opens.push_back(threadSeconds() - start);
        state.PauseTiming();
        // Closing is left out of the timing. The template is cleared before doc goes out of scope,
        // or the application would keep a pointer to a destroyed document.
        doc.DeleteContents();
        app().SetProjectDocTemplate(nullptr);
        bares.push_back(bareTableIntoIdMap(tableOf(count)));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["open_ms"] = median(opens) * 1e3;
    state.counters["bare_ms"] = median(bares) * 1e3;
    state.counters["x_bare"] = median(opens) / median(bares);
    state.counters["ratio_to_limit"] = median(opens) / median(bares) / kLimitTimesFloor;
}

// Each iteration looks up the same 1024 ids in the project and in the hash map.
void BM_LookupById(benchmark::State& state) {
    const long count = state.range(0);
    const CString folder = project(count);
    CQuovaleDoc doc;
    CQVBaseApp::SetFirstDocumentLookup(
        [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    app().SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    doc.OnOpenDocument(folder);
    CSvPnts& points = *doc.GetPoints();
    std::vector<CString> ids;
    std::vector<std::wstring> names;
    for (long n = 1; n <= kLookups; ++n) {
        // Gives ids from 1 to count in scattered order: with 10000 points, n = 1 gives 7920 and n
        // = 2 gives 5839. The stride shares no factor with either count, so the 1024 ids are all
        // different.
        names.push_back(std::to_wstring(1 + (n * 7919) % count));
        ids.emplace_back(names.back().c_str());
    }
    // Holds every name from 1 to count, so the timed find cannot miss and its result is used
    // without a check against end().
    std::unordered_map<std::wstring, CgPoint*> plain;
    for (long i = 1; i <= count; ++i)
        plain.emplace(std::to_wstring(i), points.GetPoint(CString(std::to_wstring(i).c_str())));
    std::vector<double> ours, floor;
    for (auto _ : state) {
        double start = threadSeconds();
        for (const CString& id : ids)
            benchmark::DoNotOptimize(points.GetPoint(id));
        ours.push_back(threadSeconds() - start);
        start = threadSeconds();
        for (const std::wstring& name : names)
            benchmark::DoNotOptimize(plain.find(name)->second);
        floor.push_back(threadSeconds() - start);
    }
    doc.DeleteContents();
    app().SetProjectDocTemplate(nullptr);
    state.SetItemsProcessed(state.iterations() * kLookups);
    // The medians are for a batch of 1024 lookups: a batch of 102.4 microseconds reports 100 ns.
    state.counters["ns_per_lookup"] = median(ours) / kLookups * 1e9;
    state.counters["hash_map_ns"] = median(floor) / kLookups * 1e9;
    state.counters["x_hash_map"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

} // namespace

// Five iterations are fixed here, so each median is taken over five opens; the lookups leave the
// number of iterations to the library.
BENCHMARK(BM_OpenProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LookupById)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
