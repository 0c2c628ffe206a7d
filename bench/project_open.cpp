// Opening a project of 10,000 and 100,000 points, split by phase: the bare point table read into
// an id map, the whole open of the project document, and lookups by id in the open project.
#include "platform/system/DeviceRoot.h"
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

namespace {

CQuovaleApp& app() {
    static CQuovaleApp instance;
    return instance;
}

const std::filesystem::path& root() {
    static const std::filesystem::path path = [] {
        char tmpl[] = "/tmp/project-open-bench-XXXXXX";
        std::filesystem::path p = mkdtemp(tmpl);
        DeviceRoot::SetRoot(p);
        return p;
    }();
    return path;
}

CString projectOf(long count) {
    return CString((L"\\QV Projects\\P" + std::to_wstring(count)).c_str());
}

// The project folder with its INI file and a point table of count points, made once.
CString project(long count) {
    static std::map<long, CString> made;
    if (auto found = made.find(count); found != made.end()) return found->second;
    app();
    const CString folder = projectOf(count);
    const auto host = root() / "QV Projects" / ("P" + std::to_string(count));
    std::filesystem::create_directories(host);
    std::ofstream(host / ("P" + std::to_string(count) + ".ini")) << "[VERSION]\nVersionNumber=1\n";
    CgPointsQV group(nullptr);
    group.OpenTable(folder + L"\\P" + CString(std::to_wstring(count).c_str()) + L".dbf");
    group.SetFlushImmediate(0);
    for (long i = 1; i <= count; ++i) {
        auto* point = new CgPoint(&group);
        point->setName(CString(std::to_wstring(i).c_str()));
        point->setEasting(1000.0 + double(i % 1000));
        point->setNorthing(5000.0 + double(i / 1000));
        point->setElevation(100.0);
        point->setCode(L"TREE");
        group.StorePoint(point, 0, 1);
    }
    group.SetFlushImmediate(1);
    group.GetTable().DBClose();
    made[count] = folder;
    return folder;
}

void BM_BareTableIntoIdMap(benchmark::State& state) {
    const long count = state.range(0);
    const CString folder = project(count);
    const CString table = folder + L"\\P" + CString(std::to_wstring(count).c_str()) + L".dbf";
    for (auto _ : state) {
        CCgPointDB db;
        db.DBOpen(table, nullptr, nullptr);
        CgPointCollectionQV map;
        map.Reserve(std::size_t(db.RecCount()));
        for (int rc = db.RecFirst(); rc == 1; rc = db.RecNext()) {
            auto* point = new CgPoint;
            db.RecGet(point);
            map.SetAt(point->getName(), point);
        }
        benchmark::DoNotOptimize(map.GetCount());
        db.DBClose();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_OpenProject(benchmark::State& state) {
    const long count = state.range(0);
    const CString folder = project(count);
    for (auto _ : state) {
        CQuovaleDoc doc;
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app().SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        if (!doc.OnOpenDocument(folder)) state.SkipWithError("the project did not open");
        benchmark::DoNotOptimize(doc.GetPoints()->GetCount());
        state.PauseTiming();
        doc.DeleteContents();
        app().SetProjectDocTemplate(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_LookupById(benchmark::State& state) {
    const long count = state.range(0);
    const CString folder = project(count);
    CQuovaleDoc doc;
    CQVBaseApp::SetFirstDocumentLookup(
        [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    app().SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    doc.OnOpenDocument(folder);
    CSvPnts& points = *doc.GetPoints();
    long i = 0;
    std::vector<CString> ids;
    for (long n = 1; n <= 1024; ++n)
        ids.emplace_back(std::to_wstring(1 + (n * 7919) % count).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(points.GetPoint(ids[std::size_t(i++ & 1023)]));
    doc.DeleteContents();
    app().SetProjectDocTemplate(nullptr);
}

} // namespace

BENCHMARK(BM_BareTableIntoIdMap)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupById)->Arg(10000)->Arg(100000);
