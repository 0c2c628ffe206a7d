// Road stakeout: writing a cut sheet from a stake job of 100,000 records, set against reading and
// splitting the same file alone in the same iteration (ratio_to_limit is at most 1 within 2x, from
// the medians); and the station and offset preview redrawn for a section of 40 points at each
// offset step, against a 10 ms limit.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/roads/CAlignStakeDlg.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/PntList2D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

// 33334 points at three records each make 100,002 records; with the JB line the file has 100,003
// lines, the same sum that SetItemsProcessed uses.
constexpr int kStakedPoints = 33334; // three records each
constexpr double kPreviewLimitSeconds = 0.010;
constexpr int kSectionPoints = 40;

// Writes the stake job into a temporary directory of its own and makes that the device root, so
// that the device path "\\job.raw" finds it. The stream is local to the constructor, so the file
// is flushed and closed before a replay opens it.
struct Job {
    Job() {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/cut-sheet-bench-XXXXXX";
        root = mkdtemp(pattern);
        DeviceRoot::SetRoot(root);
        std::ofstream text(root / "job.raw", std::ios::binary);
        text << "\xEF\xBB\xBF"
             << "JB,NMjob,DT03-27-2020,TM08:00:00\r\n";
        char line[256];
        for (int i = 0; i < kStakedPoints; ++i) {
            // The three records of a point carry the same number: i = 7 gives PND7 at N 5007.000,
            // E 1007.000 and then a shot with FP7.
            std::snprintf(line, sizeof line, "DE,PND%d,N %.3f,E %.3f,EL100.000,--design \"%d\"\r\n", i,
                          5000.0 + i, 1000.0 + i, i);
            text << line;
            // The remainder keeps the fraction at three digits: point 1234 gets ND0.234, where the
            // full number would give 0.1234.
            std::snprintf(line, sizeof line, "SD,ND0.%03d,ED0.040,LD-0.100\r\n", i % 1000);
            text << line;
            std::snprintf(line, sizeof line, "SK,OP1,FP%d,AR0.0000,ZE90.0000,SD10.0000,--shot\r\n", i);
            text << line;
        }
    }
    ~Job() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

// Reading the file's lines as the program's text and splitting each at its commas, nothing else.
double readAndSplit(const std::filesystem::path& file) {
    const double start = threadSeconds();
    std::ifstream in(file, std::ios::binary);
    std::size_t fields = 0;
    // Kept outside the loop so that its capacity is reused. The views point into text, which dies
    // with each pass, so they must not be read after it.
    std::vector<std::wstring_view> parts;
    for (std::string line; std::getline(in, line);) {
        const std::wstring text = pl::sys::FromUtf8(line);
        parts.clear();
        std::wstring_view rest(text);
        // "SD,ND0.007,ED0.040,LD-0.100" gives three parts here and the fourth after the loop,
        // where no comma is left. The carriage return stays on that last part.
        for (std::size_t comma; (comma = rest.find(L',')) != std::wstring_view::npos;
             rest.remove_prefix(comma + 1))
            parts.push_back(rest.substr(0, comma));
        parts.push_back(rest);
        fields += parts.size();
    }
    benchmark::DoNotOptimize(fields);
    return threadSeconds() - start;
}

// The job is static, so one file serves both arguments and every rerun of the function. The
// rebuild replay happens before the loop and stays out of the measured times.
void BM_CutSheetReplay(benchmark::State& state) {
    static Job job;
    const int kind = int(state.range(0));
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.raw", CTDSRaw::ReplayRebuild);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        const double start = threadSeconds();
        if (raw.ReplayFile(CTDSRaw::ReplayStakeReport, L"\\cut.csv", kind) != 1)
            state.SkipWithError("the cut sheet failed");
        ours.push_back(threadSeconds() - start);
        state.PauseTiming();
        // Read straight after the replay, so that a slow spell of the machine weighs on both
        // medians; the pause keeps it out of the library's own timing.
        bare.push_back(readAndSplit(job.root / "job.raw"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (3 * kStakedPoints + 1));
    state.counters["ms_sheet"] = median(ours) * 1e3;
    state.counters["ms_read_split"] = median(bare) * 1e3;
    state.counters["x_read_split"] = median(ours) / median(bare);
    // A sheet of 90 ms against a reading of 50 ms gives 1.8 / 2.0 = 0.9, within the limit.
    state.counters["ratio_to_limit"] = median(ours) / median(bare) / 2.0;
}
BENCHMARK(BM_CutSheetReplay)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

class BenchApp : public CQuovaleApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

class MapHost : public CDialog {};

// A straight road with one cross section of 40 points at its start.
AlignmentQV* buildRoad(LXDocQV& doc) {
    auto* group = new Alignments(&doc.GetAlignments());
    group->setName(L"Roads");
    doc.GetAlignments().Adopt(L"Roads", group);
    auto* alignment = new AlignmentQV();
    alignment->AddToGroup(*group, L"Main");
    alignment->setStaStart(0.0);
    static_cast<CoordGeomQV*>(alignment->CoordGeoms().GetFirst())->AddLine(Pnt(0, 0, 0), Pnt(0, 1000, 0));
    CrossSectsQV& sections = alignment->CrossSections();
    auto* section = new CrossSectQV(&sections);
    section->setSta(0.0);
    sections.GetSections().AddTail(section);
    auto* surface = new CrossSectSurfQV(section);
    surface->setName(L"Design");
    auto* list = new PntList2D(surface);
    for (int i = 0; i < kSectionPoints; ++i) {
        // The collection is flat, offset and elevation in turn: i = 0 adds -20 and 99.6, i = 20
        // adds 0 and 100, i = 39 adds 19 and 99.62.
        list->getCollection().Add(-20.0 + i);
        list->getCollection().Add(100.0 - 0.02 * std::abs(i - 20));
    }
    surface->getPntList2D().AddTail(list);
    section->GetSurfaces().AddTail(surface);
    alignment->RoadUseXsSurf = 1;
    // Must match the name given to the surface above.
    alignment->RoadXsSurfName = L"Design";
    return alignment;
}

void BM_StationOffsetPreview(benchmark::State& state) {
    TestHarness harness(240, 320, 96);
    plg::ResetEngine();
    NDCRegistry::Clear();
    MapHost host;
    TestHarness::CreateHost(host, RECT{0, 0, 240, 320});
    BenchApp app;
    app.Settings().firstLoadLanguage = 0;
    app.GetNDCModel()->Reset();
    app.CreateMapView(host.GetSafeHwnd());
    app.SetStarted(1);
    // Declared before the dialog, so it is destroyed after it and the road outlives its user.
    LXDocQV doc;
    AlignmentQV* road = buildRoad(doc);
    CAlignStakeDlg dialog;
    dialog.ShowModeless(1);
    dialog.Init(road, 1);
    // Clears the messages left by opening the dialog, which would otherwise be charged to the
    // first step.
    TestHarness::PumpUntilIdle();
    std::vector<double> steps, bare;
    int step = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The counter is raised first, so steps 1 to 39 go right and step 40 goes left.
        if (++step % kSectionPoints == 0)
            dialog.StepOffsetLeft();
        else
            dialog.StepOffsetRight();
        // Pumped inside the timed span, so that painting still queued after the step counts
        // towards it.
        TestHarness::PumpUntilIdle();
        steps.push_back(measure::seconds(start));
    }
    dialog.DestroyModeless();
    app.SetStarted(0);
    state.counters["section_points"] = double(kSectionPoints);
    state.counters["ratio_to_limit"] = median(steps) / kPreviewLimitSeconds;
}
BENCHMARK(BM_StationOffsetPreview)->Unit(benchmark::kMillisecond);

} // namespace
