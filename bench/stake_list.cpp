// The stake list in a 100 000-point project: the grid filled, the list sorted by id and as a
// nearest-neighbour path, for 500, 5 000 and 20 000 listed points, each on the thread's processor
// clock. The fill and the sort by id answer a tap: ratio_to_limit is the median over 100 ms. The
// path sort is set against the same walk over plain coordinates in the same iteration:
// ratio_to_limit is the median over twice the walk's (the floor it should stay within twice of).
#include "Measure.h"
#include "PlainNearestWalk.h"
#include "platform/kits/CGridCtrl.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/StakingListQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kProjectPoints = 100000;

// Stake orders and roles live in the project document's attribute table.
class BenchApp : public CQVBaseApp {
public:
    BenchApp() {
        SetFirstDocumentLookup([](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    ~BenchApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    CQVBaseDoc doc;
};

struct Project {
    explicit Project(int listed) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> at(0.0, 2000.0);
        for (int i = 0; i < kProjectPoints; ++i) {
            auto* point = new CgPoint();
            const CString id(std::to_wstring(i + 1).c_str());
            point->setName(id);
            point->setEasting(at(random));
            point->setNorthing(at(random));
            point->setElevation(0);
            points.GetPointMap().SetAt(id, point);
            if (i % (kProjectPoints / listed) == 0 && list.GetNextStakeOrder() <= listed) {
                list.AddPoint(point, nullptr);
                coordinates.push_back({point->getEasting(), point->getNorthing()});
            }
        }
    }
    BenchApp app;
    CgPointsQV points{nullptr};
    StakingListQV list{&points};
    CGridCtrl grid{1, 4, 1, 0};
    std::vector<std::pair<double, double>> coordinates;
};

constexpr double kTapSeconds = 0.100;

template <class Run> double secondsOf(Run&& run) {
    const double start = measure::threadSeconds();
    run();
    return measure::threadSeconds() - start;
}

void BM_StakeListFill(benchmark::State& state) {
    Project p(int(state.range(0)));
    std::vector<double> fills;
    for (auto _ : state)
        fills.push_back(secondsOf([&] { p.list.FillGrid(&p.grid); }));
    state.counters["rows"] = p.grid.GetRowCount() - 1;
    state.counters["ratio_to_limit"] = measure::median(fills) / kTapSeconds;
}

void BM_StakeListSortById(benchmark::State& state) {
    Project p(int(state.range(0)));
    p.list.FillGrid(&p.grid);
    std::vector<double> sorts;
    for (auto _ : state)
        sorts.push_back(secondsOf([&] { p.list.SortById(&p.grid); }));
    state.counters["ratio_to_limit"] = measure::median(sorts) / kTapSeconds;
}

void BM_StakeListSortByPath(benchmark::State& state) {
    Project p(int(state.range(0)));
    p.list.FillGrid(&p.grid);
    std::vector<double> sorts, walks;
    // Every sort starts from the list in id order, as a list built by adds is, so that it moves
    // the rows and renumbers nearly every point.
    for (auto _ : state) {
        state.PauseTiming();
        p.list.SortById(&p.grid);
        state.ResumeTiming();
        sorts.push_back(secondsOf([&] { p.list.SortByPathFromRow(&p.grid, 1); }));
        state.PauseTiming();
        walks.push_back(bench_walk::plainNearestWalkSeconds(p.coordinates));
        state.ResumeTiming();
    }
    state.counters["walk_ms"] = measure::median(walks) * 1e3;
    state.counters["x_walk"] = measure::median(sorts) / measure::median(walks);
    state.counters["ratio_to_limit"] = measure::median(sorts) / measure::median(walks) / 2.0;
}

} // namespace

BENCHMARK(BM_StakeListFill)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeListSortById)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeListSortByPath)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
