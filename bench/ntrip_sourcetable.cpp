// A large caster's source table (20,000 "STR" records, about 2 MB) as it arrives from the socket
// in 1000-byte blocks, parsed into the table with its hashed duplicate check, against the same
// blocks read plainly with the standard library in the same iteration (plain_ms: each line split
// at ';' into strings kept per record, a hash set of the mount points): ratio_to_limit is at most 1
// within 2x of the plain reading, from the medians on the thread's processor clock. split_ms is
// splitting the text into lines alone.
#include "bench/Measure.h"
#include "bench/PlainSourcetable.h"
#include "program/gnss/framework/G2SourcetableReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 20000;
constexpr std::size_t kBlock = 1000;
constexpr double kLimitTimesPlain = 2.0;

using measure::median;
using measure::threadSeconds;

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

// Each line of the text as it comes whole out of the 1000-byte blocks.
template <class Take> void eachLine(const std::string& text, Take take) {
    std::string line;
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
        const std::size_t end = std::min(text.size(), at + kBlock);
        for (std::size_t i = at; i < end; ++i) {
            const char c = text[i];
            if (c != '\r' && c != '\n') {
                line += c;
            } else if (!line.empty()) {
                take(line);
                line.clear();
            }
        }
    }
}

double splitLinesSeconds(const std::string& text) {
    const double start = threadSeconds();
    std::size_t lines = 0;
    eachLine(text, [&](const std::string&) { ++lines; });
    benchmark::DoNotOptimize(lines);
    return threadSeconds() - start;
}

double plainSeconds(const std::string& text, measure::PlainSourcetable& plain) {
    const double start = threadSeconds();
    eachLine(text, [&](const std::string& line) { plain.addLine(line); });
    benchmark::DoNotOptimize(plain.size());
    return threadSeconds() - start;
}

void ParseIntoTable(benchmark::State& state) {
    const std::string& text = table();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    G2DataNTRIPSourcetable records;
    measure::PlainSourcetable plain;
    std::vector<double> ours, floor, split;
    for (auto _ : state) {
        // Either side's previous table is emptied untimed.
        state.PauseTiming();
        records.RemoveAll();
        plain.clear();
        floor.push_back(plainSeconds(text, plain));
        if (plain.size() != kRecords) state.SkipWithError("plain table not read whole");
        split.push_back(splitLinesSeconds(text));
        state.ResumeTiming();
        const double start = threadSeconds();
        G2SourcetableReader reader(records);
        for (std::size_t at = 0; at < text.size(); at += kBlock)
            reader.Feed(bytes + at, std::min(kBlock, text.size() - at));
        if (!reader.Done() || records.GetCount() != kRecords) state.SkipWithError("table not read whole");
        benchmark::DoNotOptimize(records.GetCount());
        ours.push_back(threadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["split_ms"] = median(split) * 1e3;
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesPlain;
}

} // namespace

BENCHMARK(ParseIntoTable)->Unit(benchmark::kMillisecond);
