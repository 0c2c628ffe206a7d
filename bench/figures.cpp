// Linework while the surveyor waits: loading a project's 50,000 figure vertices (next to opening
// and indexing the same table alone), storing a point with 5,000 figures in memory, redrawing
// 5,000 figures, and loading a code library of 2,000 codes.
#include "platform/system/DeviceRoot.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureDrawing.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FigInfo.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>

namespace {

constexpr int kFigures = 5000;
constexpr int kVerticesPerFigure = 10;
constexpr int kCodes = 2000;

class BenchApp : public CQVBaseApp {};

// The project's points by id, each standing on a project point of its own.
class BenchServices : public CFigureServices {
public:
    BenchServices() {
        for (int i = 0; i < kFigures * kVerticesPerFigure; ++i) {
            Pnt p(i % 1000 * 1.5, i / 1000 * 2.5, 100.0);
            p.SetIdTxt(idOf(i), nullptr);
            p.cgPoint = reinterpret_cast<CgPoint*>(std::uintptr_t(0x1000 + 16 * i));
            points.emplace(p.idTxt.str(), p);
        }
        Install(this);
    }
    static CString idOf(int i) { return CString(std::to_wstring(i + 1)); }
    int GetPoint(const CString& id, Pnt& point) override {
        const auto found = points.find(id.str());
        if (found == points.end()) return 0;
        point = found->second;
        return 1;
    }
    std::unordered_map<std::wstring, Pnt> points;
};

// Draws nothing but hands out keys, as the map model does.
class QuietDrawing : public CFigureDrawing {
public:
    bool HasView() override { return true; }
    void OpenByKey(long) override {}
    long OpenSubSegment() override { return ++key_; }
    void OpenActiveFigureLayer() override {}
    void Close() override {}
    bool HasStyle(long) override { return false; }
    void SetStyle(long) override {}
    void SetUserData(const void*) override {}
    void SetCallback(const CString&) override {}
    void SetGeometryColor(int) override {}
    void SetActiveFigureAttributes() override {}
    void FlushContents() override {}
    void DeleteByKey(long) override {}
    bool IsValidKey(long) override { return true; }
    long FindCodeSegment(const CString& code) override {
        const auto found = codeSegments_.find(code);
        return found == codeSegments_.end() ? 0 : found->second;
    }
    void RegisterCodeSegment(const CString& code, long key) override { codeSegments_[code] = key; }
    long InsertLine(const Pnt&, const Pnt&) override { return ++key_; }
    long InsertFigureArc(const SegmentPnt*, int* turn) override { return *turn = 0, ++key_; }
    long InsertFigureCurve(const SegmentPnt*, int* turn) override { return *turn = 0, ++key_; }
    long InsertFigureSpline(const SegmentPnt*) override { return ++key_; }
    void InsertMarker(const Pnt&, int, int) override {}
    void ClearMarkers(int) override {}
    void UpdateDisplay() override {}
    long CreateCodeStyle(int, FeatureControl&, int) override { return ++key_; }

private:
    long key_ = 0;
    std::map<CString, long> codeSegments_;
};

struct Setup {
    Setup() {
        char tmpl[] = "/tmp/figures-bench-XXXXXX";
        root = mkdtemp(tmpl);
        DeviceRoot::SetRoot(root);
        CFigureDrawing::Install(&drawing);
        CFigures figures;
        figures.OpenFigureDB(L"\\Site.dbf");
        figures.dbSetFlushImmediate(0);
        for (int f = 0; f < kFigures; ++f) {
            FigInfo* figure = nullptr;
            for (int v = 0; v < kVerticesPerFigure; ++v) {
                Pnt point;
                services.GetPoint(BenchServices::idOf(f * kVerticesPerFigure + v), point);
                figure = figures.AddPoint(point, CFigures::kStraight, nullptr, figure, 0);
            }
        }
        figures.dbSetFlushImmediate(1);
        figures.GetFigureDB().DBClose();
    }
    BenchApp app;
    BenchServices services;
    QuietDrawing drawing;
    std::filesystem::path root;
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OpenAndIndexFigureTableAlone(benchmark::State& state) {
    setup();
    FigureDB table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.DBOpen(L"\\Site_figures.dbf", nullptr));
        table.DBClose();
    }
}
BENCHMARK(BM_OpenAndIndexFigureTableAlone)->Unit(benchmark::kMillisecond);

void BM_LoadFigures50000Vertices(benchmark::State& state) {
    setup();
    CFigureDrawing::Install(nullptr);
    for (auto _ : state) {
        CFigures figures;
        benchmark::DoNotOptimize(figures.OpenFigureDB(L"\\Site.dbf"));
        figures.GetFigureDB().DBClose();
    }
    CFigureDrawing::Install(&setup().drawing);
}
BENCHMARK(BM_LoadFigures50000Vertices)->Unit(benchmark::kMillisecond);

void BM_AddPointWith5000Figures(benchmark::State& state) {
    setup();
    CFigures figures;
    figures.OpenFigureDB(L"\\Site.dbf");
    Pnt a, b;
    setup().services.GetPoint(L"1", a);
    setup().services.GetPoint(L"2", b);
    for (auto _ : state) {
        FigInfo* figure = figures.AddPoint(a, CFigures::kStraight, nullptr, nullptr, 0);
        figures.AddPoint(b, CFigures::kStraight, nullptr, figure, 0);
        state.PauseTiming();
        figures.DeleteFigure(figure, 1);
        state.ResumeTiming();
    }
    figures.GetFigureDB().DBClose();
}
BENCHMARK(BM_AddPointWith5000Figures)->Unit(benchmark::kMicrosecond);

void BM_DrawAll5000Figures(benchmark::State& state) {
    setup();
    CFigures figures;
    figures.OpenFigureDB(L"\\Site.dbf");
    for (auto _ : state)
        figures.DrawAll();
    figures.GetFigureDB().DBClose();
}
BENCHMARK(BM_DrawAll5000Figures)->Unit(benchmark::kMillisecond);

void BM_LoadAutomap2000Codes(benchmark::State& state) {
    setup();
    {
        std::ofstream out(setup().root / "codes_automap.csv", std::ios::binary);
        out << "KEY,DESC TEXT\n";
        for (int i = 0; i < kCodes; ++i)
            out << "CODE" << i << ",Description " << i << ",,,,,,,,,,1,LAYER" << i % 40 << ",," << i % 255
                << ",,1,,,," << i % 27 << ",0.500000," << i % 255 << ",0\n";
    }
    for (auto _ : state) {
        CEdFcfDoc library;
        benchmark::DoNotOptimize(library.LoadAutomapFile(L"\\codes_automap.csv"));
    }
}
BENCHMARK(BM_LoadAutomap2000Codes)->Unit(benchmark::kMillisecond);

} // namespace
