// Loading a project rebuilds the point attribute table through one write per attribute per
// point; with many distinct descriptions the lookup of an equal record must stay constant-time.
#include "shared-library/model/CEPDManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every point has its own description up to half the points, then descriptions repeat; a few
// codes and roles are shared by all.
void LoadPoints(benchmark::State& state) {
    const int points = int(state.range(0));
    const int distinct = points / 2;
    const wchar_t* codes[] = {L"FENCE", L"CP", L"WALL", L"TREE", L"EP"};
    for (auto _ : state) {
        CEPDManager table;
        std::vector<int> indexes(size_t(points), -1);
        for (int i = 0; i < points; ++i) {
            int* index = &indexes[size_t(i)];
            table.EPDM_SetDesc(index, CString(FormatText(L"point description %d", i % distinct)));
            table.EPDM_SetCode(index, codes[i % 5]);
            table.EPDM_SetRole(index, 1 + i % 3);
            table.EPDM_SetDTMAttribute(index, 12);
        }
        benchmark::DoNotOptimize(table.GetRecordCount());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

} // namespace

BENCHMARK(LoadPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
