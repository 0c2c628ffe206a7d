// Background drawings: reading 10^6 LINE and LWPOLYLINE entities into the map against reading the
// same file's code and value lines alone in the same iteration (lines_ms; the "ratio" counter:
// within 2 is the aim, ratio_to_limit is it over 2, from the medians), and the drawing export of
// 10^5 points with four labels each and of 10^4 figures with arcs, each an operation over a whole
// large project against the surveyor's 1 s (ratio_to_limit from the median on the thread's
// processor clock).
#include "Measure.h"
#include "platform/system/WideText.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/dxf/NDCDxf.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntities = 1000000;
constexpr int kPoints = 100000;
constexpr int kFigures = 10000;
constexpr double kLimitTimesLines = 2.0;
constexpr double kWholeProjectSeconds = 1.0;

// A device root of the benchmark's own, removed at exit.
const std::filesystem::path& Root() {
    static const measure::BenchFolder folder("bench-dxf-");
    return folder.path();
}

// Half LINEs, half closed LWPOLYLINEs of four vertices, on ten layers about a survey origin.
const std::filesystem::path& Drawing() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = Root() / "big.dxf";
        std::FILE* out = std::fopen(path.c_str(), "w");
        std::fputs("  0\nSECTION\n  2\nENTITIES\n", out);
        for (int i = 0; i < kEntities; ++i) {
            const double x = 500000 + (i % 1000) * 0.7, y = 4000000 + (i / 1000) * 0.7;
            if (i % 2 == 0)
                std::fprintf(
                    out,
                    "  0\nLINE\n  8\nL%d\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n 11\n%.3f\n 21\n%.3f\n 31\n0.0\n",
                    i % 10, x, y, x + 0.5, y + 0.3);
            else
                std::fprintf(
                    out,
                    "  0\nLWPOLYLINE\n  8\nL%d\n 90\n4\n 70\n1\n 10\n%.3f\n 20\n%.3f\n 10\n%.3f\n 20\n%.3f\n"
                    " 10\n%.3f\n 20\n%.3f\n 10\n%.3f\n 20\n%.3f\n",
                    i % 10, x, y, x + 0.5, y, x + 0.5, y + 0.5, x, y + 0.5);
        }
        std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
        std::fclose(out);
        return path;
    }();
    return file;
}

// The code and value lines alone, as the reader takes them: 256-character lines, the code parsed.
double ReadLinesSeconds() {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* in = std::fopen(Drawing().c_str(), "r");
    char code[256], value[256];
    long sum = 0;
    while (std::fgets(code, sizeof code, in) && std::fgets(value, sizeof value, in))
        sum += std::atoi(code) + value[0];
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct MapModel {
    MapModel() {
        plg::ResetEngine();
        NDCRegistry::Clear();
        model = std::make_unique<NDCModel>();
        model->Init();
        model->Reset();
    }
    std::unique_ptr<NDCModel> model;
};

void BM_ReadDrawing(benchmark::State& state) {
    Drawing();
    std::vector<double> reading, lines;
    for (auto _ : state) {
        // The lines alone are read beside every drawing read, so the ratio sees the same machine load.
        lines.push_back(ReadLinesSeconds());
        MapModel map;
        DXFCollectionQV collection;
        const auto start = std::chrono::steady_clock::now();
        CString error;
        if (collection.GetDxf().Read(map.model.get(), L"\\big.dxf", &error) != 1) {
            state.SkipWithError(pl::sys::ToUtf8(error.view()).c_str());
            break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reading.push_back(seconds);
        state.SetIterationTime(seconds);
        collection.DeleteAll();
    }
    const double ratio = reading.empty() ? 0 : measure::median(reading) / measure::median(lines);
    state.counters["ratio"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesLines;
    state.counters["lines_ms"] = measure::median(lines) * 1e3;
    state.counters["entities"] = kEntities;
}
BENCHMARK(BM_ReadDrawing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

class BenchProject : public NDCDxfExportServices {
public:
    BenchProject() {
        feature.code = L"EDGE";
        for (int f = 0; f < kFigures; ++f) {
            auto figure = std::make_unique<FigInfo>();
            figure->feature = &feature;
            SegmentPnt* previous = nullptr;
            for (int i = 0; i < 10; ++i) {
                auto node = std::make_unique<SegmentPnt>();
                // Nodes 3 and 4: an arc about node 4 of a quarter circle.
                node->pnt.SetCoords(500000 + f + (i == 4 ? 0 : i), 4000000 + (i == 5 ? 1 : 0), 10);
                node->nodeType = i == 4 ? SegmentPnt::kArcCentreShort : SegmentPnt::kStraight;
                node->prev = previous;
                (previous ? previous->next : figure->firstNode) = node.get();
                previous = node.get();
                nodes.push_back(std::move(node));
            }
            if (!figures.empty()) figures.back()->next = figure.get();
            figures.push_back(std::move(figure));
        }
    }
    int GetPointCount() override { return kPoints; }
    void VisitPoints(const std::function<bool(const Point&)>& visit) override {
        for (int i = 0; i < kPoints; ++i)
            if (!visit({CString(std::to_wstring(i + 1)), L"EDGE", L"note", 500000.0 + i * 0.5,
                        4000000.0 + i % 700, 12.5}))
                return;
    }
    FigInfo* GetFirstFigure() override { return figures.front().get(); }
    int GetFigureCount() override { return kFigures; }
    bool FindCodeStyle(const CString& code, CodeStyle& style) override {
        style = {code, 1, 2};
        return true;
    }
    std::vector<CString> DeclaredLayers() override { return {L"EDGE"}; }

    FeatureControl feature;
    std::vector<std::unique_ptr<FigInfo>> figures;
    std::vector<std::unique_ptr<SegmentPnt>> nodes;
};

void BM_Write(benchmark::State& state) {
    Root();
    static BenchProject project;
    NDCDxfExportServices::Install(&project);
    DXFCollectionQV collection;
    const bool points = state.range(0) == 0;
    std::vector<double> writes;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        if (collection.GetDxf().Write(L"\\out.dxf", points ? 0 : 1, points ? 1 : 0, 1, nullptr, 1, nullptr, 1,
                                      nullptr, 1, nullptr, nullptr, 0) != 1)
            state.SkipWithError("write failed");
        writes.push_back(measure::threadSeconds() - start);
    }
    state.counters["bytes"] = double(std::filesystem::file_size(Root() / "out.dxf"));
    state.counters["ratio_to_limit"] = measure::median(writes) / kWholeProjectSeconds;
    NDCDxfExportServices::Install(nullptr);
}
// 0: 10^5 points with their four labels; 1: 10^4 figures of ten nodes with an arc.
BENCHMARK(BM_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
