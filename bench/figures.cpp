// Linework while the surveyor waits, each against its floor timed in the same iteration on the
// thread's processor clock, ratio_to_limit at most 1 within 2 times the floor (medians): loading
// a project's 50,000 figure vertices against opening and indexing the same table alone; redrawing
// 5,000 figures against a plain loop that looks up the same vertices' points in the same map and
// hands the drawing the same lines; and loading a code library of 2,000 codes against a plain
// loop that splits each line once, parses the same fields and keeps a definition a code in a map. Storing a
// point with 5,000 figures in memory has no floor: it answers the surveyor's tap, within 100 ms (median).
#include "Measure.h"
#include "platform/system/WideText.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FigInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;
constexpr double kTapLimitSeconds = 0.100;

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
class QuietDrawing : public CFigureDrawingServices {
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
        CFigureDrawingServices::Install(&drawing);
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
    // The device root, removed when the benchmark ends.
    measure::BenchFolder folder{"figures-bench-"};
};

Setup& setup() {
    static Setup s;
    return s;
}

double openTableAlone() {
    const double start = threadSeconds();
    FigureDB table;
    benchmark::DoNotOptimize(table.DBOpen(L"\\Site_figures.dbf", nullptr));
    table.DBClose();
    return threadSeconds() - start;
}

void BM_LoadFigures50000Vertices(benchmark::State& state) {
    setup();
    CFigureDrawingServices::Install(nullptr);
    std::vector<double> loads, tables;
    for (auto _ : state) {
        const double start = threadSeconds();
        CFigures figures;
        benchmark::DoNotOptimize(figures.OpenFigureDB(L"\\Site.dbf"));
        figures.GetFigureDB().DBClose();
        loads.push_back(threadSeconds() - start);
        tables.push_back(openTableAlone());
    }
    CFigureDrawingServices::Install(&setup().drawing);
    state.counters["table_ms"] = median(tables) * 1e3;
    state.counters["x_table"] = median(loads) / median(tables);
    state.counters["ratio_to_limit"] = median(loads) / median(tables) / kLimitTimesFloor;
}
BENCHMARK(BM_LoadFigures50000Vertices)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AddPointWith5000Figures(benchmark::State& state) {
    setup();
    CFigures figures;
    figures.OpenFigureDB(L"\\Site.dbf");
    Pnt a, b;
    setup().services.GetPoint(L"1", a);
    setup().services.GetPoint(L"2", b);
    std::vector<double> adds;
    for (auto _ : state) {
        const double start = threadSeconds();
        FigInfo* figure = figures.AddPoint(a, CFigures::kStraight, nullptr, nullptr, 0);
        figures.AddPoint(b, CFigures::kStraight, nullptr, figure, 0);
        adds.push_back(threadSeconds() - start);
        state.PauseTiming();
        figures.DeleteFigure(figure, 1);
        state.ResumeTiming();
    }
    figures.GetFigureDB().DBClose();
    state.counters["ratio_to_limit"] = median(adds) / kTapLimitSeconds;
}
BENCHMARK(BM_AddPointWith5000Figures)->Unit(benchmark::kMicrosecond);

// The floor of the redraw: each figure's vertices, their points looked up afresh by id, and a
// line handed to the drawing between each two.
double plainRedraw(const std::vector<std::vector<Pnt>>& figures) {
    const double start = threadSeconds();
    BenchServices& services = setup().services;
    QuietDrawing& drawing = setup().drawing;
    std::vector<Pnt> vertices;
    for (const std::vector<Pnt>& figure : figures) {
        vertices = figure;
        for (Pnt& vertex : vertices)
            if (const auto found = services.points.find(vertex.idTxt.str()); found != services.points.end())
                vertex = found->second;
        for (size_t v = 1; v < vertices.size(); ++v)
            benchmark::DoNotOptimize(drawing.InsertLine(vertices[v - 1], vertices[v]));
    }
    return threadSeconds() - start;
}

void BM_DrawAll5000Figures(benchmark::State& state) {
    setup();
    CFigures figures;
    figures.OpenFigureDB(L"\\Site.dbf");
    std::vector<std::vector<Pnt>> plain(kFigures);
    for (int f = 0; f < kFigures; ++f)
        for (int v = 0; v < kVerticesPerFigure; ++v)
            setup().services.GetPoint(BenchServices::idOf(f * kVerticesPerFigure + v),
                                      plain[f].emplace_back());
    std::vector<double> draws, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        figures.DrawAll();
        draws.push_back(threadSeconds() - start);
        floor.push_back(plainRedraw(plain));
    }
    figures.GetFigureDB().DBClose();
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["x_plain"] = median(draws) / median(floor);
    state.counters["ratio_to_limit"] = median(draws) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_DrawAll5000Figures)->Unit(benchmark::kMillisecond);

// A code's definition as the floor of the library's load keeps it.
struct PlainCode {
    std::wstring line, description, layer;
    int connect = 0, lines = 0, color = 0, symbol = 0, symbolColor = 0, excluded = 0, zone = 0;
    double symbolSize = 0;
};

std::wstring trimmed(std::wstring_view field) {
    const size_t first = field.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) return {};
    return std::wstring(field.substr(first, field.find_last_not_of(L' ') - first + 1));
}

// The floor of the library's load: the file's lines read as wide text and split at their commas
// once, the fields the library reads trimmed and parsed, and a definition a code in a map.
double plainCodeLibrary(const std::filesystem::path& file) {
    const double start = threadSeconds();
    std::ifstream in(file, std::ios::binary);
    std::map<std::wstring, PlainCode> codes;
    std::vector<std::wstring> fields;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        PlainCode code;
        code.line = pl::sys::FromUtf8(line);
        fields.clear();
        std::wstring_view rest(code.line);
        for (size_t comma; (comma = rest.find(L',')) != std::wstring_view::npos;
             rest.remove_prefix(comma + 1))
            fields.push_back(trimmed(rest.substr(0, comma)));
        fields.push_back(trimmed(rest));
        fields.resize(std::max<size_t>(fields.size(), 32));
        const auto number = [&fields](size_t n) { return int(std::wcstol(fields[n].c_str(), nullptr, 10)); };
        code.description = fields[1];
        code.connect = number(11);
        code.layer = fields[12];
        code.color = number(14);
        code.lines = number(16);
        code.symbol = number(20);
        code.symbolSize = std::wcstod(fields[21].c_str(), nullptr);
        code.symbolColor = number(22);
        code.excluded = number(23);
        code.zone = number(31);
        codes.emplace(fields[0], std::move(code));
    }
    benchmark::DoNotOptimize(codes.size());
    return threadSeconds() - start;
}

void BM_LoadAutomap2000Codes(benchmark::State& state) {
    setup();
    const auto file = setup().folder.path() / "codes_automap.csv";
    {
        std::ofstream out(file, std::ios::binary);
        out << "KEY,DESC TEXT\n";
        for (int i = 0; i < kCodes; ++i)
            out << "CODE" << i << ",Description " << i << ",,,,,,,,,,1,LAYER" << i % 40 << ",," << i % 255
                << ",,1,,,," << i % 27 << ",0.500000," << i % 255 << ",0\n";
    }
    std::vector<double> loads, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        {
            AutomapCollectionQV automapLibrary;
            CEdFcfDoc library{automapLibrary};
            benchmark::DoNotOptimize(library.LoadAutomapFile(L"\\codes_automap.csv"));
        }
        loads.push_back(threadSeconds() - start);
        floor.push_back(plainCodeLibrary(file));
    }
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["x_plain"] = median(loads) / median(floor);
    state.counters["ratio_to_limit"] = median(loads) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_LoadAutomap2000Codes)->Unit(benchmark::kMillisecond);

} // namespace
