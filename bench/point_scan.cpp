// What the surveyor waits for per grid point of a scan: a scan whose instrument turns and measures
// at once, into a project of 10^5 points, each point through the scanning dialog's loop (turn,
// measure, store, progress and time left) against storing the same sideshots straight through the
// measurement controller.
#include "BenchProject.h"
#include "platform/framework/ModalResponders.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/totalstation/screens/CT2ScanDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Shot.h"

#include <benchmark/benchmark.h>

namespace {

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

void BM_ScanPerPoint(benchmark::State& state) {
    project().App().GetTraverseCtrl()->SetNextPointId(L"1", 0, 0);
    ModalResponders::SetEndUnanswered(true);
    int visited = 0;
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
        CT2ScanDlg dialog;
        dialog.DoModal();
    }
    ModalResponders::SetEndUnanswered(false);
    state.SetItemsProcessed(visited);
}
BENCHMARK(BM_ScanPerPoint)->Iterations(10)->Unit(benchmark::kMillisecond);

// The floor: the same sideshots stored one after the other.
void BM_SideshotsStraight(benchmark::State& state) {
    TraverseCtrl& controller = *project().App().GetTraverseCtrl();
    controller.SetNextPointId(L"1", 0, 0);
    int stored = 0;
    for (auto _ : state) {
        for (double h = kGrid.start; h <= kGrid.end; h += kGrid.interval)
            for (double z = kGrid.upper; z <= kGrid.lower; z += kGrid.interval) {
                Shot shot;
                shot.InitShot(h, z, 12.5, 1.5);
                stored += controller.StoreSideshot(shot);
            }
    }
    state.SetItemsProcessed(stored);
}
BENCHMARK(BM_SideshotsStraight)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
