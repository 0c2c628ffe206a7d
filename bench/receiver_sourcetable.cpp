// A large caster's source table (20,000 "STR" records) as the receiver board delivers it while the
// user waits for the mount point list: in 255-byte caret chunks, and as the board modem's text
// lines; against the same lines read plainly with the standard library in the same iteration
// (plain_ms: each split at ';' into strings kept per record, a hash set of the mount points):
// ratio_to_limit is at most 1 within 2x of the plain reading, from the medians on the thread's
// processor clock.
#include "bench/Measure.h"
#include "bench/PlainSourcetable.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRecords = 20000;
constexpr std::size_t kChunk = 255;
constexpr double kLimitTimesPlain = 2.0;

using measure::median;
using measure::threadSeconds;

class BenchDriver : public G2Base {
public:
    explicit BenchDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    ~BenchDriver() override { Shutdown(); }
};

const std::vector<std::string>& lines() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (int i = 0; i < kRecords; ++i)
            v.push_back(
                "STR;MP" + std::to_string(i) + ";Station " + std::to_string(i) +
                ";RTCM 3.2;1004(1),1005(10),1012(1);2;GPS+GLO;NET;DEU;54.32;10.13;1;0;sNTRIP;none;B;N;9600;");
        return v;
    }();
    return all;
}

std::string caretFrame(int id, const std::string& payload) {
    std::string frame{'^', char(id), char(255 - id), char(payload.size())};
    frame += payload;
    char x = 0;
    for (char c : frame)
        x = char(x ^ c);
    return frame + x;
}

const std::vector<std::string>& chunks() {
    static const std::vector<std::string> all = [] {
        std::string text;
        for (const std::string& line : lines())
            text += line + "\r\n";
        std::vector<std::string> v;
        for (std::size_t at = 0; at < text.size(); at += kChunk)
            v.push_back(caretFrame(51, text.substr(at, kChunk)));
        return v;
    }();
    return all;
}

// Emptying the previous table is timed, as it is on the driver's side.
double plainSeconds(measure::PlainSourcetable& plain) {
    const double start = threadSeconds();
    plain.clear();
    for (const std::string& line : lines())
        plain.addLine(line);
    benchmark::DoNotOptimize(plain.size());
    return threadSeconds() - start;
}

// Each iteration delivers the table as feed does and reads it plainly after it.
template <class Feed> void againstPlain(benchmark::State& state, BenchDriver& driver, Feed feed) {
    measure::PlainSourcetable plain;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        driver.sourcetable.RemoveAll();
        feed();
        ours.push_back(threadSeconds() - start);
        if (driver.sourcetable.GetCount() != kRecords) state.SkipWithError("records lost");
        state.PauseTiming();
        floor.push_back(plainSeconds(plain));
        if (plain.size() != kRecords) state.SkipWithError("plain records lost");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesPlain;
}

void CaretChunks(benchmark::State& state) {
    structProfileG2 profile;
    BenchDriver driver(profile);
    const std::string command = caretFrame(50, "");
    G2BaseTestAccess::SetPending(driver, command.data(), int(command.size()));
    againstPlain(state, driver, [&] {
        int verdict = G2Base::kNoAnswer;
        for (const std::string& chunk : chunks())
            driver.ParseCaretReply(chunk.data(), int(chunk.size()), verdict);
    });
}

void ModemLines(benchmark::State& state) {
    structProfileG2 profile;
    BenchDriver driver(profile);
    const std::string command = "PRADEL,OPEN\r\n";
    G2BaseTestAccess::SetPending(driver, command.data(), int(command.size()));
    G2BaseTestAccess::SetModemFlags(driver, 1, 0);
    againstPlain(state, driver, [&] {
        int verdict = G2Base::kNoAnswer;
        for (const std::string& line : lines())
            driver.ParseDeviceRecordReply(line.data(), int(line.size()), verdict);
    });
}

BENCHMARK(CaretChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(ModemLines)->Unit(benchmark::kMillisecond);

} // namespace
