// A reference-line step: the station moves by the interval and the design point is computed on a
// DXF line of 5,000 nodes beside an alignment of 500 elements. The node stations are worked out
// once per binding. A step answers the surveyor's key press: ratio_to_limit is its median time on
// the thread's processor clock over a 16 ms frame, at most 1 within it. Beside it, timed in the
// same iteration, uncached_walk_ms is the walk that projects every node onto the alignment, which
// each step would cost without the node stations.
#include "Measure.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kElements = 500;
constexpr int kNodes = 5000;
constexpr double kElementLength = 10.0;

struct Road {
    AlignmentQV alignment;
    FigInfo line;
    std::vector<std::unique_ptr<SegmentPnt>> nodes;

    Road() {
        Start start;
        start.setEasting(100.0);
        start.setNorthing(0.0);
        alignment.setStart(&start);
        alignment.setStaStart(0.0);
        CoordGeom* geometry = alignment.CoordGeoms().GetFirst();
        for (int i = 0; i < kElements; ++i) {
            auto* element = new LineQV(geometry);
            element->SetPoints(Pnt(100, i * kElementLength, 0), Pnt(100, (i + 1) * kElementLength, 0));
            geometry->GeomList().AddTail(element);
        }
        alignment.RechainElements(nullptr);
        const double step = kElements * kElementLength / kNodes;
        for (int i = 0; i < kNodes; ++i) {
            auto node = std::make_unique<SegmentPnt>();
            node->pnt = Pnt(110.0 + (i % 2) * 0.01, i * step, 10.0 + i * 0.001);
            if (!nodes.empty()) nodes.back()->next = node.get();
            nodes.push_back(std::move(node));
        }
        line.figType = CAlignStakeRefLogic::kDxfLine;
        line.firstNode = nodes.front().get();
        line.nodeCount = kNodes;
    }
};

Road& road() {
    static Road shared;
    return shared;
}

constexpr double kFrameSeconds = 0.016;

// Every node projected onto the alignment, as an uncached segment search does.
double uncachedNodeWalkSeconds(Road& r) {
    const double start = measure::threadSeconds();
    double station = 0.0, offset = 0.0;
    for (const SegmentPnt* node = r.line.firstNode; node; node = node->next)
        r.alignment.PointToStationOffset(node->pnt, &station, &offset);
    benchmark::DoNotOptimize(station);
    return measure::threadSeconds() - start;
}

void BM_RefLineStep(benchmark::State& state) {
    Road& r = road();
    CAlignStakeRefLogic logic;
    logic.SetReference(nullptr, &r.alignment, &r.line);
    logic.SetStopAtKeyStations(0);
    Pnt design;
    std::vector<double> steps, walks;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        if (logic.StepForward()) logic.SetReference(nullptr, &r.alignment, &r.line);
        benchmark::DoNotOptimize(logic.ComputeDesignPoint(&design, nullptr, nullptr, nullptr));
        steps.push_back(measure::threadSeconds() - start);
        state.PauseTiming();
        walks.push_back(uncachedNodeWalkSeconds(r));
        state.ResumeTiming();
    }
    state.counters["step_us"] = measure::median(steps) * 1e6;
    state.counters["uncached_walk_ms"] = measure::median(walks) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(steps) / kFrameSeconds;
}
// Each iteration also walks every node, about half a second.
BENCHMARK(BM_RefLineStep)->Unit(benchmark::kMicrosecond)->Iterations(15);

} // namespace
