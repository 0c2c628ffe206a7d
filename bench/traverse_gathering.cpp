// The traverse definition's two waits on a large job: gathering the legs from a raw file by a
// status replay, set against a plain status replay of the same file in the same iteration (the
// gathering's ratio_to_limit is at most 1 within 1.5x, and per record it stays flat from 10^4 to
// 10^5 records), and the closing-point search over 10^5 project points, set against a bare walk
// that only measures the distances in the same iteration (its ratio_to_limit is at most 1 within
// 2x, from the medians).
#include "BenchReplayProject.h"
#include "Measure.h"
#include "platform/system/DeviceRoot.h"
#include "program/measure/COrientate.h"
#include "program/projectmodel/CgPointCollectionQV.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/totalstation/tools/CTraverseToolServices.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

// The project with its points in the project's own id map and a set-up that reduces shots; the
// traverse calls go to the definition only while gathering.
class BenchReplay : public BenchReplayProject {
public:
    void ResetTraversePoints(TscStat& state) override {
        if (definition) definition->ResetTraverse(state);
    }
    void AddTraverseStation(const Pnt& point, const Shot* shot, int kind) override {
        if (definition) definition->AddNode(point, shot, kind);
    }
    void StartTraverseFromSetup() override {
        if (definition) definition->StartTraverse();
    }
    CTravDefineDlg* definition = nullptr;
};

class BenchTools : public CTraverseToolServices {
public:
    explicit BenchTools(BenchReplay& replay) : replay_(replay) {}
    TscStat& GetState() override { return replay_.GetState(); }
    int GetSetup(COrientate& setup) override {
        setup = COrientate();
        setup.m_station = replay_.setup.occupied.cgPoint;
        setup.m_stationPnt = replay_.setup.occupied;
        setup.m_orientationSet = setup.m_backsightObserved = setup.m_heightSet = 1;
        return 1;
    }
    CgPoint* GetPoint(const CString& id) override { return replay_.GetPoint(id); }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override { replay_.ForEachPoint(visit); }

private:
    BenchReplay& replay_;
};

// A traverse of records / 2 legs, each a set-up on the last foresight and a shot to the next.
std::vector<std::string> traverseLines(int records) {
    std::vector<std::string> lines = {"SP,PNT0,N 5000.0000,E 1000.0000,EL100.0000,--start"};
    char line[160];
    for (int i = 0; 2 * i + 1 < records; ++i) {
        snprintf(line, sizeof line, "BK,OPT%d,BP,BS0.00000,BC0.00000", i);
        lines.emplace_back(line);
        snprintf(line, sizeof line, "TR,OPT%d,FPT%d,AR%d.%02d000,ZE90.00000,SD%.4f,--leg", i, i + 1, i % 360,
                 i % 60, 50.0 + i % 30);
        lines.emplace_back(line);
    }
    return lines;
}

struct Fixture {
    Fixture() {
        char pattern[] = "/tmp/traverse-bench-XXXXXX";
        root = mkdtemp(pattern);
        DeviceRoot::SetRoot(root);
        CReplayServices::Install(&replay);
        CTraverseToolServices::Install(&tools);
    }
    ~Fixture() {
        CTraverseToolServices::Install(nullptr);
        CReplayServices::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // The job's raw file of that many records, replayed into the project once.
    void Job(int records) {
        if (records == current) return;
        std::ofstream text(root / "job.raw", std::ios::binary);
        text << "\xEF\xBB\xBF";
        for (const std::string& line : traverseLines(records))
            text << line << "\r\n";
        text.close();
        raw.Close();
        raw.OpenAndReplay(L"\\job.raw", CTDSRaw::ReplayRebuild);
        current = records;
    }

    std::filesystem::path root;
    BenchReplay replay;
    BenchTools tools{replay};
    CTDSRaw raw;
    CTravDefineDlg definition;
    int current = 0;
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

void BM_GatherLegs(benchmark::State& state) {
    Fixture& f = fixture();
    const int records = int(state.range(0));
    f.Job(records);
    std::vector<double> gathering, plain;
    for (auto _ : state) {
        f.replay.definition = &f.definition;
        double start = threadSeconds();
        if (f.raw.ReplayFile(CTDSRaw::ReplayPlain) != 1) state.SkipWithError("the replay failed");
        gathering.push_back(threadSeconds() - start);
        f.replay.definition = nullptr;
        start = threadSeconds();
        f.raw.ReplayFile(CTDSRaw::ReplayPlain);
        plain.push_back(threadSeconds() - start);
    }
    if (f.definition.GetLegs().size() < size_t(records / 2 - 1)) state.SkipWithError("legs were lost");
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["legs"] = double(f.definition.GetLegs().size());
    state.counters["us_per_record"] = median(gathering) / records * 1e6;
    state.counters["us_per_record_plain"] = median(plain) / records * 1e6;
    state.counters["x_plain_replay"] = median(gathering) / median(plain);
    state.counters["ratio_to_limit"] = median(gathering) / median(plain) / 1.5;
}
BENCHMARK(BM_GatherLegs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ClosingPointSearch(benchmark::State& state) {
    Fixture& f = fixture();
    f.Job(200000); // 10^5 points
    const CgPoint* last = f.replay.GetPoint(L"T50000");
    Pnt reference;
    last->getPnt(reference);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        double start = threadSeconds();
        benchmark::DoNotOptimize(f.definition.FindNearestPoint(reference, 3.0));
        ours.push_back(threadSeconds() - start);
        start = threadSeconds();
        double nearest = 1e300;
        f.replay.ForEachPoint([&](CgPoint& p) {
            nearest = std::min(
                nearest, std::hypot(p.getNorthing() - reference.north, p.getEasting() - reference.east));
        });
        benchmark::DoNotOptimize(nearest);
        bare.push_back(threadSeconds() - start);
    }
    state.counters["points"] = double(f.replay.points.GetCount());
    state.counters["x_bare_walk"] = median(ours) / median(bare);
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / 2.0;
}
BENCHMARK(BM_ClosingPointSearch)->Unit(benchmark::kMillisecond);

} // namespace
