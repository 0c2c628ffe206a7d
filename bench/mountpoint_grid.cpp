// The mountpoint list a surveyor waits for after the caster's table arrived: 5,000 source-table
// entries filled into the 18-column grid and auto-sized, against the grid kit's own fill of the
// same cells (the texts the screen shows, set and auto-sized) without the screen's cell mapping.
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 5000;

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

void BM_MountpointGridFill(benchmark::State& state) {
    GridHost g;
    if (!g.ok) return state.SkipWithError("no grid window");
    G2DataNTRIPSourcetable& entries = table();
    for (auto _ : state)
        CGPSDlgNTRIP::FillGrid(g.grid, entries, L"MP02500");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_MountpointGridFill)->Unit(benchmark::kMillisecond);

// The floor: the same texts straight into the grid kit.
void BM_GridKitFill(benchmark::State& state) {
    GridHost g;
    if (!g.ok) return state.SkipWithError("no grid window");
    G2DataNTRIPSourcetable& entries = table();
    // The very texts the screen shows, taken from one fill by it.
    CGPSDlgNTRIP::FillGrid(g.grid, entries, L"");
    std::vector<std::array<CString, CGPSDlgNTRIP::kColumns>> cells(std::size_t(entries.GetCount()));
    for (int r = 0; r < entries.GetCount(); ++r)
        for (int c = 0; c < CGPSDlgNTRIP::kColumns; ++c)
            cells[std::size_t(r)][std::size_t(c)] = g.grid.GetItemText(r + 1, c);
    for (auto _ : state) {
        g.grid.DeleteAllItems();
        g.grid.SetRowCount(entries.GetCount() + 1);
        g.grid.SetColumnCount(CGPSDlgNTRIP::kColumns);
        g.grid.SetFixedRowCount(1);
        for (int r = 0; r < entries.GetCount(); ++r)
            for (int c = 0; c < CGPSDlgNTRIP::kColumns; ++c)
                g.grid.SetItemText(r + 1, c, cells[std::size_t(r)][std::size_t(c)]);
        g.grid.AutoSizeColumns();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_GridKitFill)->Unit(benchmark::kMillisecond);

} // namespace
