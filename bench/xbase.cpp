// Opening a point table: open, build the name tag, sort a list column and page 20 rows.
#include "outside/pldatabase/Codebase.h"
#include "platform/system/DeviceRoot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const FIELD4INFO kFields[] = {{"NAME", 'C', 32, 0, 0}, {"DESC", 'C', 32, 0, 0},   {"NORTH", 'N', 16, 6, 0},
                              {"EAST", 'N', 16, 6, 0}, {"DESC_U", 'W', 64, 0, 0}, {}};
const TAG4INFO kTags[] = {{"NAME_TAG", "NAME", ".NOT. DELETED()", r4unique, 0}, {}};

std::string tableFor(long n) {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/xbase-bench-XXXXXX";
        std::filesystem::path p = mkdtemp(tmpl);
        DeviceRoot::SetRoot(p);
        return p;
    }();
    std::string device = "\\points" + std::to_string(n) + ".dbf";
    if (std::filesystem::exists(root / device.substr(1))) return device;
    Code4 cb;
    Data4 d;
    d.create(cb, device.c_str(), kFields, kTags);
    Field4 name(d, "NAME"), desc(d, "DESC"), north(d, "NORTH"), east(d, "EAST"), wide(d, "DESC_U");
    char text[40];
    for (long i = 0; i < n; ++i) {
        d.appendStart();
        d.blank();
        std::snprintf(text, sizeof text, "%32ld", (i * 7919) % n + 1);
        name.assign(text);
        std::snprintf(text, sizeof text, "code %ld", i % 97);
        desc.assign(text);
        wide.assignUnicode(L"\u00e9dge");
        north.assignDouble(5000.0 + double((i * 104729) % n) / 3.0);
        east.assignDouble(1000.0 + double(i));
        d.append();
    }
    d.close();
    return device;
}

void BM_OpenIndexSortPage(benchmark::State& state) {
    const long n = long(state.range(0));
    std::string path = tableFor(n);
    for (auto _ : state) {
        Code4 cb;
        cb.autoOpen = 0;
        Data4 d;
        d.open(cb, path.c_str());
        Index4 index;
        index.open(d);
        d.reindex();
        d.select("NAME_TAG");
        d.alias("Alias");
        Relate4set rel(d);
        rel.skipEnable(1);
        rel.sortSet("DESCEND(Alias->NORTH)");
        Field4 north(d, "NORTH");
        double sum = 0;
        int rc = rel.top();
        for (int row = 0; row < 20 && rc == r4success; ++row, rc = rel.skip(1))
            sum += north.getDouble();
        benchmark::DoNotOptimize(sum);
        d.close();
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_OpenIndexSortPage)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
