// A cut sheet of 10,000 rows and 12 columns opened in the read-only viewer: from the start of the
// dialog to the end of its first paint, set against reading the file and splitting its lines into
// fields. ratio_to_limit is at most 1 within 2x.
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/csvviewer/CCSVViewerDlg.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using measure::threadSeconds;

// Generates a cut sheet, then times the viewer showing it against a bare read and split of the
// same file. The benchmark makes a temporary folder the device root and writes the sheet there
// once; both measurements then run in every iteration, and their medians are compared. The dialog
// is modal, so its end time is read in a responder registered beforehand, which runs while DoModal
// has not yet returned.
constexpr int kRows = 10000;

// The dialogs' application, made after the harness so that it reads the screen's density.
class ViewerApp : public CQVBaseApp {
public:
    ViewerApp() { GetHiDpi()->InitScaling(); }
};
constexpr int kColumns = 12;

std::filesystem::path writeCutSheet() {
    // The process id in the name keeps two runs at the same time from writing over each other's
    // sheet.
    const auto root = std::filesystem::temp_directory_path() / ("pl-bench-csv-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    DeviceRoot::SetRoot(root);
    std::FILE* file = std::fopen((root / "cut.csv").c_str(), "wb");
    std::fputs("Stored Station,Design Station,Stored Offset,Design Offset,Point,Stored Northing,"
               "Design Northing,Stored Easting,Design Easting,Stored Elevation,Cut(-)/Fill(+),As-Built\n",
               file);
    // Starts at 1 because the header line counts as one of the kRows: 9,999 data lines follow it.
    for (int i = 1; i < kRows; ++i)
        std::fprintf(file, "%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,EP\n", i * 10.0,
                     i * 10.0 + 0.004, -5.012, -5.0, 1000 + i, 10000.0 + i, 10000.002 + i, 5000.0 + i,
                     5000.001 + i, 100.0 + i % 9, -0.013);
    std::fclose(file);
    return root;
}

// Reading the file and splitting its lines into fields, as the viewer must at the least.
double readAndSplit(const std::filesystem::path& file) {
    const double start = threadSeconds();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::vector<std::string>> rows;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::vector<std::string>& fields = rows.emplace_back();
        // The test is <= so that an empty last field counts: in "a," the line ends at 2, and the
        // pass with field = 2 adds an empty string. A blank line likewise gives one empty field.
        for (size_t field = at; field <= end;) {
            size_t comma = bytes.find(',', field);
            // The search can run on into the next line, so a comma beyond this line's end is
            // pulled back to it.
            if (comma == std::string::npos || comma > end) comma = end;
            fields.emplace_back(bytes, field, comma - field);
            field = comma + 1;
        }
        at = end + 1;
    }
    benchmark::DoNotOptimize(rows.data());
    return threadSeconds() - start;
}

void BM_CutSheetFirstPaint(benchmark::State& state) {
    const std::filesystem::path root = writeCutSheet();
    TestHarness harness(240, 320);
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    ViewerApp app;
    std::vector<double> ours, bare;
    for (auto _ : state) {
        bare.push_back(readAndSplit(root / "cut.csv"));
        double painted = 0;
        // Starts before the viewer is constructed, so building the dialog and loading the file
        // count as well.
        const double start = threadSeconds();
        // Has to be registered before DoModal, which blocks until EndDialog. The time is taken
        // once the message queue is idle and before the row check, so neither the check nor the
        // closing is counted.
        ModalResponders::AnswerDialogOfClass<CCSVViewerDlg>([&](CDialog& dialog) {
            TestHarness::PumpUntilIdle();
            painted = threadSeconds() - start;
            if (static_cast<CCSVViewerDlg&>(dialog).GetGrid().GetRowCount() != kRows)
                state.SkipWithError("the sheet was not shown whole");
            dialog.EndDialog(IDCANCEL);
        });
        CCSVViewerDlg viewer;
        viewer.SetFile(L"\\cut.csv", L',', 1, 3);
        viewer.DoModal();
        ours.push_back(painted);
    }
    const double ratio = measure::median(ours) / measure::median(bare);
    state.counters["ms_shown"] = measure::median(ours) * 1e3;
    state.counters["ms_read_and_split"] = measure::median(bare) * 1e3;
    state.counters["x_read_and_split"] = ratio;
    // A paint of 30 ms over a bare pass of 20 ms gives a ratio of 1.5 and 0.75 here.
    state.counters["ratio_to_limit"] = ratio / 2.0;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CutSheetFirstPaint)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
