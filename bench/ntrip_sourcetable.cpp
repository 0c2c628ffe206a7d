// A large caster's source table (20,000 "STR" records, about 2 MB) as it arrives from the socket
// in 1000-byte blocks, parsed into the record with its hashed duplicate check, against splitting
// the same text into lines alone.
#include "program/gnss/framework/G2SourcetableReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kRecords = 20000;
constexpr std::size_t kBlock = 1000;

const std::string& table() {
    static const std::string text = [] {
        std::string t = "SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        for (int i = 0; i < kRecords; ++i)
            t += "STR;MP" + std::to_string(i) + ";Station " + std::to_string(i) +
                 ";RTCM "
                 "3.2;1004(1),1005(10),1012(1);2;GPS+GLO;NET;DEU;54.32;10.13;1;0;sNTRIP;none;B;N;9600;\r\n";
        return t + "ENDSOURCETABLE\r\n";
    }();
    return text;
}

void SplitLinesOnly(benchmark::State& state) {
    const std::string& text = table();
    for (auto _ : state) {
        std::size_t lines = 0;
        std::string line;
        for (std::size_t at = 0; at < text.size(); at += kBlock) {
            const std::size_t end = std::min(text.size(), at + kBlock);
            for (std::size_t i = at; i < end; ++i) {
                const char c = text[i];
                if (c == '\r' || c == '\n') {
                    lines += !line.empty();
                    line.clear();
                } else {
                    line += c;
                }
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ParseIntoTable(benchmark::State& state) {
    const std::string& text = table();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    G2DataNTRIPSourcetable records;
    for (auto _ : state) {
        // The previous table is emptied untimed: the baseline builds nothing to free either.
        state.PauseTiming();
        records.RemoveAll();
        state.ResumeTiming();
        G2SourcetableReader reader(records);
        for (std::size_t at = 0; at < text.size(); at += kBlock)
            reader.Feed(bytes + at, std::min(kBlock, text.size() - at));
        if (!reader.Done() || records.GetCount() != kRecords) state.SkipWithError("table not read whole");
        benchmark::DoNotOptimize(records.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

} // namespace

BENCHMARK(SplitLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseIntoTable)->Unit(benchmark::kMillisecond);
