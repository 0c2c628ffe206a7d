// What the surveyor waits for per grid point of a scan: a scan whose instrument turns and measures
// at once, into a project of 10^5 points, each point through the scanning dialog's loop (turn,
// measure, store, progress and time left) against storing the same sideshots straight through the
// measurement controller, the two timed in the same iteration on the thread's processor clock:
// ratio_to_limit is at most 1 within 2 times the straight store, from the medians.
#include "BenchProject.h"
#include "Measure.h"
#include "platform/framework/ModalResponders.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/totalstation/screens/CT2ScanDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Shot.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;

// Turns and measures at once, where it was turned to.
class InstantT2 : public T2 {
public:
    int IsConnected() override { return 1; }
    int TurnToAngles(double hz, double zenith, int, CProgressWnd*, int*) override {
        hz_ = hz;
        zenith_ = zenith;
        return 1;
    }
    int Measure(Shot* shot, int, CProgressWnd*, int*, int) override {
        shot->InitShot(hz_, zenith_, 12.5, 1.5);
        return 1;
    }

private:
    double hz_ = 0, zenith_ = 90;
};

// 100 columns of 11 points.
constexpr CT2ScanDlg::Window kGrid{0, 99, 95, 85, 1};

InstantT2& instrument() {
    static InstantT2 driver;
    return driver;
}

bench_project::Project& project() {
    static bench_project::Project p("point-scan", instrument());
    static const bool resources = ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    (void)resources;
    return p;
}

// The floor: the same sideshots stored one after the other.
double sideshotsStraight(TraverseCtrl& controller, int& stored) {
    const double start = threadSeconds();
    for (double h = kGrid.start; h <= kGrid.end; h += kGrid.interval)
        for (double z = kGrid.upper; z <= kGrid.lower; z += kGrid.interval) {
            Shot shot;
            shot.InitShot(h, z, 12.5, 1.5);
            stored += controller.StoreSideshot(shot);
        }
    return threadSeconds() - start;
}

void BM_ScanPerPoint(benchmark::State& state) {
    TraverseCtrl& controller = *project().App().GetTraverseCtrl();
    controller.SetNextPointId(L"1", 0, 0);
    ModalResponders::SetEndUnanswered(true);
    int visited = 0, stored = 0;
    std::vector<double> scans, straight;
    for (auto _ : state) {
        // The start question and the closing summary.
        for (int i = 0; i < 2; ++i)
            ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(IDOK); });
        ModalResponders::AnswerDialogOfClass<CT2ScanDlg>([&visited](CDialog& d) {
            auto& dialog = static_cast<CT2ScanDlg&>(d);
            dialog.GetWindow() = kGrid;
            dialog.UpdateSummary();
            dialog.OnOK();
            visited += dialog.GetOutcome().visited - dialog.GetOutcome().failed;
            dialog.EndDialog(IDCANCEL);
        });
        const double start = threadSeconds();
        {
            CT2ScanDlg dialog;
            dialog.DoModal();
        }
        scans.push_back(threadSeconds() - start);
        straight.push_back(sideshotsStraight(controller, stored));
    }
    ModalResponders::SetEndUnanswered(false);
    state.SetItemsProcessed(visited);
    state.counters["straight_ms"] = median(straight) * 1e3;
    state.counters["x_straight"] = median(scans) / median(straight);
    state.counters["ratio_to_limit"] = median(scans) / median(straight) / kLimitTimesFloor;
}
BENCHMARK(BM_ScanPerPoint)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
