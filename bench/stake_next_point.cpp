// The next point to stake in a project where every point is staked: FindNextPoint walks on from
// the first point to the end of the table, then round from its start, and finds none (the worst
// case, which the stake bar meets after the last point of a job). The yardstick is one plain walk
// of the same table in its order through the same point store: ratio_to_limit is at most 1 within
// 2x of it, from the median runs.
#include "Measure.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using measure::seconds;

// Roles live in the project document's attribute table.
class BenchApp : public CQVBaseApp {
public:
    BenchApp() {
        SetFirstDocumentLookup([](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    CQVBaseDoc doc;
};

// A point store in table order, as the project's point store walks it: each step looks the
// current id up and copies the next point's record.
class TableStore : public StkServices {
public:
    explicit TableStore(long count) {
        for (long i = 0; i < count; ++i) {
            const CString id(std::to_wstring(i + 1).c_str());
            auto* point = new CgPoint();
            point->setName(id);
            point->setEasting(1000.0 + double(i));
            point->setNorthing(5000.0 + double(i % 977));
            point->setElevation(0);
            point->setRole(i % 2 ? 3 : 8);
            points_.GetPointMap().SetAt(id, point);
            index_[id.str()] = size_t(i);
            order_.push_back(point);
        }
    }
    UINT GetInstType() override { return 2; }
    CgPoint* GetPoint(const CString& id) override {
        auto it = index_.find(id.str());
        return it == index_.end() ? nullptr : order_[it->second];
    }
    int GetNextPoint(Pnt* pnt) override {
        if (pnt->GetIdTxt().IsEmpty()) return fill(0, pnt);
        auto it = index_.find(pnt->GetIdTxt().str());
        return it == index_.end() ? 0 : fill(it->second + 1, pnt);
    }
    CgPoint* GetLastPoint() override { return order_.empty() ? nullptr : order_.back(); }

private:
    int fill(size_t i, Pnt* pnt) {
        if (i >= order_.size()) return 0;
        order_[i]->getPnt(pnt);
        return 1;
    }

    CgPointsQV points_{nullptr};
    std::unordered_map<std::wstring, size_t> index_;
    std::vector<CgPoint*> order_;
};

void BM_FindNextPointAllStaked(benchmark::State& state) {
    BenchApp app;
    TableStore store(long(state.range(0)));
    StkServices::Install(&store);
    StkManager stake;
    Pnt first;
    store.GetNextPoint(&first);
    std::vector<double> runs, bareRuns;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Pnt out;
        if (stake.FindNextPoint(&first, &out, 0) != 0) {
            state.SkipWithError("a staked point was offered");
            break;
        }
        runs.push_back(seconds(start));
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        long walked = 0;
        for (Pnt walk; store.GetNextPoint(&walk);)
            ++walked;
        benchmark::DoNotOptimize(walked);
        bareRuns.push_back(seconds(start));
        state.ResumeTiming();
    }
    StkServices::Install(nullptr);
    const double ratio = measure::median(runs) / measure::median(bareRuns);
    state.counters["x_walk"] = ratio;
    state.counters["ratio_to_limit"] = ratio / 2.0;
}
BENCHMARK(BM_FindNextPointAllStaked)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
