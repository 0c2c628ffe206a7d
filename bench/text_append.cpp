// Appending records to a text file kept open, as the raw data file and the trace are, each
// against a floor of the same bytes in the same iteration, ratio_to_limit within 2 times the floor
// (medians). Plain buffered appends, 1,000 a batch on the thread's processor clock, against a
// plain loop that encodes the same text as UTF-8 and appends it with stdio's buffered writes.
// Committed ones ("c"), each on storage before the write returns, against a plain write and fsync
// of the same bytes to a file held open: that wait is the storage's, which the processor clock
// does not count, so it is timed on the wall clock (x_bare_cpu is the same on the processor clock).
#include "Measure.h"
#include "platform/system/DeviceRoot.h"
#include "shared-library/computation/CTextFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;
constexpr int kBatch = 1000;
const wchar_t* const kRecord = L"SS,OP1,FP2,AR0.00000,ZE90.00000,SD25.0000,--kerb\n";

// A fresh device root of the benchmark's own, removed on destruction.
class AppendFolder {
public:
    AppendFolder() {
        char tmpl[] = "/tmp/text-append-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        DeviceRoot::SetRoot(root_);
    }
    ~AppendFolder() { std::filesystem::remove_all(root_); }
    std::string Host(const char* name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

// The text's UTF-8 bytes, a character at a time; out holds four bytes a character.
char* encodeUtf8(char* out, std::wstring_view text) {
    for (wchar_t w : text) {
        const auto c = static_cast<char32_t>(w);
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void BM_BufferedAppend(benchmark::State& state, std::unique_ptr<CTextFile>& file,
                       const AppendFolder& folder) {
    const CString record = kRecord;
    std::FILE* bare = std::fopen(folder.Host("bare.txt").c_str(), "ab");
    const std::wstring_view text = kRecord;
    std::vector<char> bytes(4 * text.size());
    std::vector<double> ours, floor;
    for (auto _ : state) {
        double start = threadSeconds();
        for (int n = 0; n < kBatch; ++n)
            benchmark::DoNotOptimize(file->Write(record));
        ours.push_back(threadSeconds() - start);
        start = threadSeconds();
        for (int n = 0; n < kBatch; ++n)
            std::fwrite(bytes.data(), 1, size_t(encodeUtf8(bytes.data(), text) - bytes.data()), bare);
        floor.push_back(threadSeconds() - start);
    }
    std::fclose(bare);
    state.counters["record_ns"] = median(ours) / kBatch * 1e9;
    state.counters["stdio_ns"] = median(floor) / kBatch * 1e9;
    state.counters["x_stdio"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

void BM_CommittedAppend(benchmark::State& state, std::unique_ptr<CTextFile>& file,
                        const AppendFolder& folder) {
    const CString record = kRecord;
    std::string bytes(4 * std::wcslen(kRecord), '\0');
    bytes.resize(size_t(encodeUtf8(bytes.data(), kRecord) - bytes.data()));
    const int bare = open(folder.Host("bare.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<double> ours, floor, oursCpu, floorCpu;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double processor = threadSeconds();
        benchmark::DoNotOptimize(file->Write(record));
        oursCpu.push_back(threadSeconds() - processor);
        ours.push_back(measure::seconds(start));
        start = std::chrono::steady_clock::now();
        processor = threadSeconds();
        benchmark::DoNotOptimize(write(bare, bytes.data(), bytes.size()));
        fsync(bare);
        floorCpu.push_back(threadSeconds() - processor);
        floor.push_back(measure::seconds(start));
    }
    close(bare);
    state.counters["bare_us"] = median(floor) * 1e6;
    state.counters["x_bare"] = median(ours) / median(floor);
    state.counters["x_bare_cpu"] = median(oursCpu) / median(floorCpu);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

void BM_AppendRecord(benchmark::State& state) {
    const AppendFolder folder;
    const bool committed = state.range(0) != 0;
    auto file = CTextFile::Open(L"\\raw.txt", committed ? L"ac" : L"a");
    if (committed)
        BM_CommittedAppend(state, file, folder);
    else
        BM_BufferedAppend(state, file, folder);
    file->Close();
    state.SetLabel(committed ? "write-through" : "buffered");
}
BENCHMARK(BM_AppendRecord)->Arg(0)->Unit(benchmark::kMicrosecond);
// Each commit waits on storage: the count bounds the run on a busy disk.
BENCHMARK(BM_AppendRecord)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
