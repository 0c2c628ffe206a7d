// What the surveyor waits for at each shot and at the averaging report: a sideshot stored by the
// measurement controller in a project whose 10^5 ids run without a gap, against the point store
// storing at an id known to be free; and the point-averaging report of 1,000 averaged points of
// 10 observations each, against writing as many lines with the text file layer.
#include "BenchProject.h"
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CPntAverageReport.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/CTextFile.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using bench_project::kRun;

T2& reducingDriver() {
    static T2 driver;
    return driver;
}

bench_project::Project& project() {
    static bench_project::Project p("measure-store", reducingDriver());
    return p;
}

// The store alone at ids nobody uses.
void BM_StoreAtAKnownFreeId(benchmark::State& state) {
    project();
    CStorePointServices& store = CStorePointServices::Current();
    StoreAttributes measured;
    measured.role = 1;
    static long id = 10 * kRun; // fresh ids in every repetition
    int stored = 0;
    for (auto _ : state) {
        Pnt p(1012.3, 2045.6, 50.0);
        p.SetIdTxt(CString(FormatText(L"%ld", ++id)), nullptr);
        stored += store.StorePoint(p, 0, measured, 0);
    }
    state.SetItemsProcessed(stored);
}
BENCHMARK(BM_StoreAtAKnownFreeId)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Each sideshot checks its id is still free, stores and moves the id on past the run.
void BM_SideshotAfterARunOfIds(benchmark::State& state) {
    TraverseCtrl& controller = *project().App().GetTraverseCtrl();
    controller.SetNextPointId(L"1", 0, 0);
    Shot shot;
    shot.InitShot(45, 90, 12.5, 1.5);
    int stored = 0;
    for (auto _ : state)
        stored += controller.StoreSideshot(shot);
    state.SetItemsProcessed(stored);
}
BENCHMARK(BM_SideshotAfterARunOfIds)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// 1,000 averaged points of 10 observations, once.
void averagers() {
    static bool made = false;
    if (made) return;
    made = true;
    CCoordAv_CollectionManager& manager = project().App().GetCoordAvManager();
    for (int i = 1; i <= 1000; ++i) {
        auto averager =
            std::make_unique<CCoordAverager>(project().Doc().GetPoints()->GetPoint(FormatText(L"%d", i)));
        for (int k = 0; k < 10; ++k) {
            Pnt o(1000.0 + i % 1000 + k * 0.001, 2000.0 + i / 1000 - k * 0.001, 50.0 + k * 0.002);
            averager->AddObservation(o, k % 4 ? 1 : 0, k % 2 ? 1 : 2, L"2026-12-27T10:20:30");
        }
        manager.AddAverager(averager);
    }
}

void BM_AverageReport(benchmark::State& state) {
    averagers();
    for (auto _ : state) {
        CPntAverageReport report;
        benchmark::DoNotOptimize(report.Export(L"\\QV Projects\\average.html", L"Average report", 1));
    }
}
BENCHMARK(BM_AverageReport)->Unit(benchmark::kMillisecond);

// The floor: the report's lines, as built, written one by one through the text file layer.
void BM_ReportLinesThroughTheTextFileLayer(benchmark::State& state) {
    averagers();
    CPntAverageReport report;
    report.BuildLines();
    const std::vector<CString> lines = report.GetLines();
    for (auto _ : state) {
        std::unique_ptr<CTextFile> file = CTextFile::Open(L"\\QV Projects\\lines.txt", L"w+c,ccs=UTF-8");
        for (const CString& line : lines)
            file->Write(line + L"\n");
        benchmark::DoNotOptimize(file->Close());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(BM_ReportLinesThroughTheTextFileLayer)->Unit(benchmark::kMillisecond);

} // namespace
