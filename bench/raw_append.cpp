// Appending records to the raw data file: a surveyor waits on each stored point while its record
// goes through to storage (open, write, flush, close), and an import waits on thousands of records
// written to a held-open file with flush-through off. The bare open, write, fsync and close of the
// same bytes is the yardstick of the first.
#include "platform/system/DeviceRoot.h"
#include "program/raw/CTDSRaw.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class RawFolder {
public:
    RawFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-bench-raw-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        DeviceRoot::SetRoot(root_);
    }
    ~RawFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path Host(const char* name) const { return root_ / name; }

private:
    std::filesystem::path root_;
};

Pnt storedPoint(int64_t i) {
    Pnt p;
    p.idTxt = FormatText(L"%lld", static_cast<long long>(i));
    p.north = 5000.0 + double(i);
    p.east = 1000.0 + double(i);
    p.elev = 100.0;
    p.desc = L"kerb";
    return p;
}

void BM_RecordFlushedThrough(benchmark::State& state) {
    RawFolder folder;
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.raw", 1);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i++)));
}
BENCHMARK(BM_RecordFlushedThrough)->Unit(benchmark::kMicrosecond);

// An enciphered file's blocks are walked before the first append of each open, to cut off a block
// a crash cut short: the stored point of a long job waits on that walk.
void BM_EncipheredRecordToALongJob(benchmark::State& state) {
    RawFolder folder;
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.rae", 1);
    raw.Open(1);
    raw.SetFlushAlways(0);
    int64_t i = 0;
    while (i < state.range(0))
        raw.WriteStorePoint(storedPoint(i++));
    raw.Close();
    raw.SetFlushAlways(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i++)));
}
BENCHMARK(BM_EncipheredRecordToALongJob)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BareOpenWriteFsyncClose(benchmark::State& state) {
    RawFolder folder;
    const std::string path = folder.Host("bare.raw").string();
    const std::string record = "SP,PN1234,N 6234.0000,E 2234.0000,EL100.0000,--kerb\r\n";
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        benchmark::DoNotOptimize(write(fd, record.data(), record.size()));
        fsync(fd);
        close(fd);
    }
}
BENCHMARK(BM_BareOpenWriteFsyncClose)->Unit(benchmark::kMicrosecond);

void BM_RecordsHeldOpenWithoutFlush(benchmark::State& state) {
    RawFolder folder;
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.raw", 1);
    raw.Open(1);
    raw.SetFlushAlways(0);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i++)));
    raw.Close();
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_RecordsHeldOpenWithoutFlush);

} // namespace
