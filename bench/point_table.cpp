// Opening a project's point table (which rebuilds its name tag), counting its points and paging
// 20 rows of a list sorted by a column: what the surveyor waits for at project open and on a
// tap on a column heading.
#include "platform/system/DeviceRoot.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A point table of n points in a folder of its own, made once per size.
CString tableFor(long n) {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/point-table-bench-XXXXXX";
        std::filesystem::path p = mkdtemp(tmpl);
        DeviceRoot::SetRoot(p);
        return p;
    }();
    const CString device = CString(L"\\points") + CString(std::to_wstring(n).c_str()) + CString(L".dbf");
    if (std::filesystem::exists(root / ("points" + std::to_string(n) + ".dbf"))) return device;
    Code4 session;
    CCgPointDB table(&session);
    table.DBCreate(device);
    for (long i = 0; i < n; ++i) {
        CgPoint point;
        point.setName(CString(std::to_wstring((i * 7919) % n + 1).c_str()));
        point.setNorthing(5000.0 + double((i * 104729) % n) / 3.0);
        point.setEasting(1000.0 + double(i));
        point.setElevation(double(i % 500));
        table.RecAdd(&point);
    }
    table.DBClose();
    return device;
}

void BM_OpenAndIndex(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    for (auto _ : state) {
        CCgPointDB table(&session);
        benchmark::DoNotOptimize(table.DBOpen(path, nullptr, nullptr));
        table.DBClose();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenAndIndex)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_CountRows(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.RecCount());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CountRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A tap on the northing heading: the relation sorts descending and the grid asks for 20 rows
// of four cells each.
void BM_SortAndPage20Rows(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    table.RelateCreate();
    for (auto _ : state) {
        table.RelateSort(-3);
        for (long row = 1; row <= 20; ++row) {
            table.RelateGoto(row);
            for (short field = 1; field <= 4; ++field)
                benchmark::DoNotOptimize(table.RelateFormatData(table.RelateFieldName(field, nullptr),
                                                                table.RelateFieldData(field)));
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortAndPage20Rows)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Paging on through an already sorted list costs a move per row, whatever the table's size.
void BM_PageOnward(benchmark::State& state) {
    const CString path = tableFor(state.range(0));
    Code4 session;
    CCgPointDB table(&session);
    table.DBOpen(path, nullptr, nullptr);
    table.RelateCreate();
    table.RelateSort(-3);
    long first = 1;
    for (auto _ : state) {
        for (long row = first; row < first + 20; ++row)
            benchmark::DoNotOptimize(table.RelateGoto(row));
        first = first + 20 > state.range(0) - 20 ? 1 : first + 20;
    }
}
BENCHMARK(BM_PageOnward)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
