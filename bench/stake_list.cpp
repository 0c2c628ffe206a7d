// The stake list in a 100 000-point project: the grid filled, the list sorted by id and as a
// nearest-neighbour path, for 500, 5 000 and 20 000 listed points; the path sort against the
// same walk over plain coordinates (the floor it should stay within twice of).
#include "platform/kits/CGridCtrl.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/StakingListQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

void BM_StakeListFill(benchmark::State& state) {
    Project p(int(state.range(0)));
    for (auto _ : state)
        p.list.FillGrid(&p.grid);
    state.counters["rows"] = p.grid.GetRowCount() - 1;
}

void BM_StakeListSortById(benchmark::State& state) {
    Project p(int(state.range(0)));
    p.list.FillGrid(&p.grid);
    for (auto _ : state)
        p.list.SortById(&p.grid);
}

void BM_StakeListSortByPath(benchmark::State& state) {
    Project p(int(state.range(0)));
    p.list.FillGrid(&p.grid);
    // Every sort starts from the list in id order, as a list built by adds is, so that it moves
    // the rows and renumbers nearly every point.
    for (auto _ : state) {
        state.PauseTiming();
        p.list.SortById(&p.grid);
        state.ResumeTiming();
        p.list.SortByPathFromRow(&p.grid, 1);
    }
}

// The same nearest-neighbour walk over plain coordinates: nearest not yet taken, first of a tie.
void BM_PlainNearestNeighbourWalk(benchmark::State& state) {
    Project p(int(state.range(0)));
    const std::vector<std::pair<double, double>>& at = p.coordinates;
    std::vector<int> order(at.size());
    for (auto _ : state) {
        std::vector<bool> taken(at.size(), false);
        std::size_t current = 0;
        taken[0] = true;
        for (std::size_t k = 1; k < at.size(); ++k) {
            std::size_t best = at.size();
            double bestSquared = HUGE_VAL;
            for (std::size_t i = 0; i < at.size(); ++i) {
                if (taken[i]) continue;
                const double de = at[i].first - at[current].first, dn = at[i].second - at[current].second;
                const double d = de * de + dn * dn;
                if (d < bestSquared) {
                    best = i;
                    bestSquared = d;
                }
            }
            taken[best] = true;
            order[k] = int(best);
            current = best;
        }
        benchmark::DoNotOptimize(order.data());
    }
}

} // namespace

BENCHMARK(BM_StakeListFill)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeListSortById)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StakeListSortByPath)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNearestNeighbourWalk)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
