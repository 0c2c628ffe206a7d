// The mountpoint list a surveyor waits for after the caster's table arrived: 5,000 source-table
// entries filled into the 18-column grid and auto-sized, against the grid kit's own fill of the
// same cells (the texts the screen shows, set and auto-sized) without the screen's cell mapping,
// timed in the same iteration on the thread's processor clock: ratio_to_limit is the median fill
// over the median kit fill, over 2 (at most 1 within 2x).
#include "Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int kEntries = 5000;
constexpr double kLimitTimesKit = 2.0;

G2DataNTRIPSourcetable& table() {
    static G2DataNTRIPSourcetable t = [] {
        G2DataNTRIPSourcetable filled;
        for (int i = 0; i < kEntries; ++i) {
            G2DataNTRIPMountpoint e;
            e.mountPoint = FormatText(L"MP%05d", i);
            e.identifier = FormatText(L"Station %d", i);
            e.format = L"RTCM 3.2";
            e.formatDetails = L"1004(1),1005(10),1012(1)";
            e.carrier = i % 3;
            e.navigationSystem = L"GPS+GLO+GAL";
            e.network = L"NET";
            e.country = L"DEU";
            e.latitude = 48.0 + i * 1e-4;
            e.longitude = 11.0 + i * 1e-4;
            e.nmea = i % 2;
            e.solution = i % 2;
            e.generator = L"sNTRIP";
            e.authentication = L"B";
            e.fee = L"N";
            e.bitRate = L"9600";
            filled.AddMountpoint(e);
        }
        return filled;
    }();
    return t;
}

struct GridHost {
    TestHarness harness{240, 320};
    CDialog host;
    CGridCtrl grid;
    bool ok = TestHarness::CreateHost(host, RECT{0, 0, 240, 320}) &&
              grid.Create(CRect(0, 0, 240, 320), &host, 1150);
    ~GridHost() { host.DestroyWindow(); }
};

using Cells = std::vector<std::array<CString, CGPSDlgNTRIP::kColumns>>;

// The very texts the screen shows, taken from one fill by it.
Cells shownTexts(CGridCtrl& grid, G2DataNTRIPSourcetable& entries) {
    CGPSDlgNTRIP::FillGrid(grid, entries, L"");
    Cells cells(std::size_t(entries.GetCount()));
    for (int r = 0; r < entries.GetCount(); ++r)
        for (int c = 0; c < CGPSDlgNTRIP::kColumns; ++c)
            cells[std::size_t(r)][std::size_t(c)] = grid.GetItemText(r + 1, c);
    return cells;
}

// The floor: the same texts straight into the grid kit, in the thread's processor seconds.
double kitFillSeconds(CGridCtrl& grid, const Cells& cells) {
    const double start = measure::threadSeconds();
    const int rows = int(cells.size());
    grid.DeleteAllItems();
    grid.SetRowCount(rows + 1);
    grid.SetColumnCount(CGPSDlgNTRIP::kColumns);
    grid.SetFixedRowCount(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < CGPSDlgNTRIP::kColumns; ++c)
            grid.SetItemText(r + 1, c, cells[std::size_t(r)][std::size_t(c)]);
    grid.AutoSizeColumns();
    return measure::threadSeconds() - start;
}

void BM_MountpointGridFill(benchmark::State& state) {
    GridHost g;
    if (!g.ok) return state.SkipWithError("no grid window");
    G2DataNTRIPSourcetable& entries = table();
    const Cells cells = shownTexts(g.grid, entries);
    std::vector<double> screen, kit;
    for (auto _ : state) {
        const double start = measure::threadSeconds();
        CGPSDlgNTRIP::FillGrid(g.grid, entries, L"MP02500");
        screen.push_back(measure::threadSeconds() - start);
        state.PauseTiming();
        kit.push_back(kitFillSeconds(g.grid, cells));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["kit_ms"] = measure::median(kit) * 1e3;
    state.counters["x_kit"] = measure::median(screen) / measure::median(kit);
    state.counters["ratio_to_limit"] = measure::median(screen) / measure::median(kit) / kLimitTimesKit;
}
BENCHMARK(BM_MountpointGridFill)->Unit(benchmark::kMillisecond);

} // namespace
