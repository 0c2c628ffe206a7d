// Appending records to the raw data file, each against a floor of the same bytes in the same
// iteration, ratio_to_limit from the medians. A surveyor waits on each stored point while its
// record goes through to storage (open, write, flush, close): against the bare open, write, fsync
// and close of the same record, within 2 times that. That wait is the storage's, which the
// thread's processor clock does not count: it is timed on the wall clock (x_bare_cpu is the
// same on the processor clock). An enciphered file's blocks are walked before the first append of
// each open; that stored point answers the surveyor's tap, within 100 ms on the wall clock. An
// import waits on thousands of records written to a held-open file with flush-through off:
// against formatting the same records with snprintf and appending them with stdio's buffered
// writes, 1,000 a batch on the thread's processor clock, within 2 times that.
#include "Measure.h"
#include "platform/system/DeviceRoot.h"
#include "program/raw/CTDSRaw.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;
constexpr double kTapLimitSeconds = 0.100;
constexpr int kBatch = 1000;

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

// The record the raw file holds for the stored point.
int formatRecord(char* line, size_t size, int64_t i) {
    return std::snprintf(line, size, "SP,PN%lld,N %.4f,E %.4f,EL%.4f,--kerb\r\n", static_cast<long long>(i),
                         5000.0 + double(i), 1000.0 + double(i), 100.0);
}

struct Spent {
    double wall = 0, processor = 0;
};

template <class Work> Spent timed(Work work) {
    const auto start = std::chrono::steady_clock::now();
    const double processor = threadSeconds();
    work();
    return {measure::seconds(start), threadSeconds() - processor};
}

void bareOpenWriteFsyncClose(const std::string& path, const char* record, int length) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    benchmark::DoNotOptimize(write(fd, record, size_t(length)));
    fsync(fd);
    close(fd);
}

void BM_RecordFlushedThrough(benchmark::State& state) {
    RawFolder folder;
    const std::string bare = folder.Host("bare.raw").string();
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.raw", 1);
    int64_t i = 0;
    char record[128];
    std::vector<double> ours, floor, oursCpu, floorCpu;
    for (auto _ : state) {
        const Spent written = timed([&] { benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i))); });
        const int length = formatRecord(record, sizeof record, i++);
        const Spent floored = timed([&] { bareOpenWriteFsyncClose(bare, record, length); });
        ours.push_back(written.wall);
        floor.push_back(floored.wall);
        oursCpu.push_back(written.processor);
        floorCpu.push_back(floored.processor);
    }
    state.counters["bare_us"] = median(floor) * 1e6;
    state.counters["x_bare"] = median(ours) / median(floor);
    state.counters["x_bare_cpu"] = median(oursCpu) / median(floorCpu);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_RecordFlushedThrough)->Iterations(200)->Unit(benchmark::kMicrosecond);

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
    std::vector<double> stores;
    for (auto _ : state)
        stores.push_back(
            timed([&] { benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i++))); }).wall);
    state.counters["ratio_to_limit"] = median(stores) / kTapLimitSeconds;
}
BENCHMARK(BM_EncipheredRecordToALongJob)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void BM_RecordsHeldOpenWithoutFlush(benchmark::State& state) {
    RawFolder folder;
    std::FILE* bare = std::fopen(folder.Host("bare.raw").c_str(), "ab");
    CTDSRaw raw;
    raw.OpenAndReplay(L"\\job.raw", 1);
    raw.Open(1);
    raw.SetFlushAlways(0);
    int64_t i = 0, j = 0;
    char record[128];
    std::vector<double> ours, floor;
    for (auto _ : state) {
        double start = threadSeconds();
        for (int n = 0; n < kBatch; ++n)
            benchmark::DoNotOptimize(raw.WriteStorePoint(storedPoint(i++)));
        ours.push_back(threadSeconds() - start);
        start = threadSeconds();
        for (int n = 0; n < kBatch; ++n)
            std::fwrite(record, 1, size_t(formatRecord(record, sizeof record, j++)), bare);
        floor.push_back(threadSeconds() - start);
    }
    raw.Close();
    std::fclose(bare);
    state.SetItemsProcessed(i);
    state.counters["record_us"] = median(ours) / kBatch * 1e6;
    state.counters["stdio_us"] = median(floor) / kBatch * 1e6;
    state.counters["x_stdio"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_RecordsHeldOpenWithoutFlush)->Unit(benchmark::kMillisecond);

} // namespace
