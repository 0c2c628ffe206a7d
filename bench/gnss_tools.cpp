// The receiver tool screens where a surveyor waits: the command console appending 100,000 lines
// (the last thousand set against the first: no whole-text rewrite per line), a sky plot redraw of
// 100 satellites in six bands set against copying its background alone (under 10 ms), and a
// 2,000-file receiver list filled and a new name checked against it (under 100 ms), set against
// comparing the names bare.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSDlgLogCtrl.h"
#include "program/gnss/screens/CGPSDlgLogView.h"
#include "program/gnss/screens/CGPSDlgSkyPlot.h"
#include "program/gnss/screens/CGPSDlgTerminal.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using measure::threadSeconds;

// Initialises the high-DPI scaling in its constructor, so that is done by the time the fixture's
// manager and the benchmarks' dialogs are built.
class ToolsApp : public CQVBaseApp {
public:
    ToolsApp() { GetHiDpi()->InitScaling(); }
};

// A receiver that lists 2,000 files and reports six bands for 100 satellites.
class BenchDriver : public G2Base {
public:
    BenchDriver(structProfileG2& profile) : G2Base(profile, 0x400001) {}
    // Shut down here rather than left to the base: inside this destructor virtual calls still
    // reach this class's overrides, in the base destructor they no longer would.
    ~BenchDriver() override { Shutdown(); }
    // Reports 1 without filling anything; the file list benchmark puts its entries straight into
    // the driver's list.
    int ListFiles() override { return 1; }
};

// Member order matters: harness, application and manager are built in that order and destroyed in
// reverse, so the manager lives wholly inside the other two. The driver pointer does not own; it
// is taken before the move hands ownership to the manager.
struct Fixture {
    Fixture() : harness(480, 640) {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        auto d = std::make_unique<BenchDriver>(manager.Profiles().CurrentProfile());
        driver = d.get();
        manager.AdoptDriver(std::move(d));
    }
    ~Fixture() { manager.DestroyDriver(); }
    TestHarness harness;
    ToolsApp app;
    G2 manager;
    BenchDriver* driver = nullptr;
};

void BM_ConsoleAppendsLines(benchmark::State& state) {
    Fixture f;
    constexpr int kLines = 100000, kWindow = 1000;
    const char line[] = "$GPGGA,123519.00,4807.0380,N,01131.0000,E,4,12,0.9,545.4,M,46.9,M,1.5,0007*6A";
    std::vector<double> ratios;
    for (auto _ : state) {
        // A new console for each iteration, so the first window starts from an empty text.
        CGPSDlgTerminal console(f.manager);
        console.CreateModeless();
        double first = 0, last = 0;
        for (int i = 0; i < kLines; ++i) {
            // The clock is read only around the 2,000 lines of the two windows; for the rest the
            // start of 0 is never used.
            const bool timed = i < kWindow || i >= kLines - kWindow;
            const double start = timed ? threadSeconds() : 0;
            console.AppendLine(line, int(sizeof line - 1));
            if (i < kWindow) first += threadSeconds() - start;
            if (i >= kLines - kWindow) last += threadSeconds() - start;
        }
        ratios.push_back(last / first);
        // Overwritten on every iteration, so these two show the last run, while the ratio below is
        // the median of all three.
        state.counters["first_1000_ms"] = first * 1000;
        state.counters["last_1000_ms"] = last * 1000;
        console.DestroyWindow();
    }
    // The bare floor: the same lines appended to a string.
    std::wstring bare;
    const double start = threadSeconds();
    for (int i = 0; i < kLines; ++i)
        bare.append(L"\r\n").append(std::begin(line), std::end(line) - 1);
    // Covers all 100,000 lines; divide by 100 to compare it with a window.
    state.counters["bare_all_ms"] = (threadSeconds() - start) * 1000;
    const double ratio = measure::median(ratios);
    state.counters["last_over_first"] = ratio;
    // Reaches 1 when the last thousand lines cost twice the first.
    state.counters["ratio_to_limit"] = ratio / 2.0;
}
BENCHMARK(BM_ConsoleAppendsLines)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SkyPlotRedraw(benchmark::State& state) {
    Fixture f;
    G2Data& working = f.driver->WorkingData();
    for (int i = 0; i < 100; ++i) {
        G2DataSatellite s;
        s.prn = i + 1;
        // Cycles through 4, 8, 16 and 32; the mask 0x7c enabled below contains all four bits.
        s.constellation = 4 << (i % 4);
        s.azimuth = (i * 37) % 360;
        s.elevation = (i * 13) % 90;
        s.used = i % 2;
        for (double& snr : s.snr)
            snr = 30 + i % 20;
        working.satellites.AppendSatellite(s);
    }
    // Published only once the working list is full, as publication copies the working record.
    f.driver->PublishPosition(0, 1);
    f.driver->SetEnabledConstellations(0x7c);
    CGPSDlgSkyPlot plot(f.manager);
    plot.CreateModeless();
    plot.Refresh();
    CSTScreenBuffer target, background;
    target.Create(400, 400, RGB(255, 255, 255));
    background.Create(400, 400, RGB(200, 200, 200));
    const CRect rect(0, 0, 400, 400);
    CDC* dc = target.GetDC();
    plot.DrawPlot(*dc, rect); // the background is drawn once
    std::vector<double> oursRuns, bareRuns;
    for (auto _ : state) {
        double start = threadSeconds();
        plot.DrawPlot(*dc, rect);
        oursRuns.push_back(threadSeconds() - start);
        start = threadSeconds();
        // The floor copies the plot's full 400x400 area and includes getting and releasing the
        // background's DC.
        dc->BitBlt(0, 0, 400, 400, background.GetDC(), 0, 0, SRCCOPY);
        background.ReleaseDC();
        bareRuns.push_back(threadSeconds() - start);
    }
    const double ours = measure::median(oursRuns), bare = measure::median(bareRuns);
    target.ReleaseDC();
    plot.DestroyWindow();
    state.counters["redraw_ms"] = ours * 1000;
    state.counters["copy_only_ms"] = bare * 1000;
    // Measured against the fixed 10 ms, not against the copy: a 5 ms redraw gives 0.5.
    state.counters["ratio_to_limit"] = ours / 0.010;
}
BENCHMARK(BM_SkyPlotRedraw)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_FileListFillAndNameCheck(benchmark::State& state) {
    Fixture f;
    structModelG2& model = f.manager.Profiles().CurrentModel();
    model.logNameLength = 20;
    model.logSwitches[0] = 1;
    for (int i = 0; i < 2000; ++i) {
        G2DataFile file;
        // Names run from LOG0000.T02 to LOG1999.T02, all distinct and none equal to NEWNAME, so a
        // search for that name finds no early match.
        file.name.Format(L"LOG%04d.T02", i);
        file.size = i;
        // Days stay within 1 to 28, valid in every month: file 1999 gets 12 August, 07:19.
        file.dateTime = COleDateTime(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0);
        f.driver->files.AddFile(file);
    }
    CGPSDlgLogView view(f.manager);
    view.CreateModeless();
    CGPSDlgLogCtrl logging(f.manager);
    logging.CreateModeless();
    std::vector<double> oursRuns, bareRuns;
    for (auto _ : state) {
        double start = threadSeconds();
        view.FillList();
        const int valid = logging.ValidateFileName(L"NEWNAME");
        oursRuns.push_back(threadSeconds() - start);
        // Checked outside the timed span: the new name must be accepted, and the grid must hold
        // one row more than the 2,000 files.
        if (valid != 1 || view.Grid().GetRowCount() != 2001) state.SkipWithError("the list was not filled");
        start = threadSeconds();
        int matches = 0;
        for (int i = 0; i < f.driver->files.GetCount(); ++i)
            matches += f.driver->files.GetFileAt(i)->name.CompareNoCase(L"NEWNAME") == 0;
        benchmark::DoNotOptimize(matches);
        bareRuns.push_back(threadSeconds() - start);
    }
    const double ours = measure::median(oursRuns), bare = measure::median(bareRuns);
    view.DestroyWindow();
    logging.DestroyWindow();
    state.counters["fill_and_check_ms"] = ours * 1000;
    state.counters["bare_compare_ms"] = bare * 1000;
    state.counters["ratio_to_limit"] = ours / 0.100;
}
BENCHMARK(BM_FileListFillAndNameCheck)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
