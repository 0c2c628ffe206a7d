// Appending records to a text file kept open, as the raw data file and the trace are: plain
// buffered appends against committed ones ("c"), each on storage before the write returns.
#include "platform/system/DeviceRoot.h"
#include "shared-library/computation/CTextFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_AppendRecord(benchmark::State& state) {
    char tmpl[] = "/tmp/text-append-bench-XXXXXX";
    const std::filesystem::path root = mkdtemp(tmpl);
    DeviceRoot::SetRoot(root);
    auto file = CTextFile::Open(L"\\raw.txt", state.range(0) ? L"ac" : L"a");
    const CString record = L"SS,OP1,FP2,AR0.00000,ZE90.00000,SD25.0000,--kerb\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(file->Write(record));
    file->Close();
    state.SetLabel(state.range(0) ? "write-through" : "buffered");
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AppendRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
