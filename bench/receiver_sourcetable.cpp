// A large caster's source table (20,000 "STR" records) as the receiver board delivers it while the
// user waits for the mount point list: in 255-byte caret chunks, and as the board modem's text
// lines; against the record parser alone over the same lines.
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRecords = 20000;
constexpr std::size_t kChunk = 255;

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

void RecordParserAlone(benchmark::State& state) {
    std::vector<CString> wide;
    for (const std::string& line : lines())
        wide.emplace_back(line);
    for (auto _ : state) {
        int found = 0;
        for (const CString& line : wide) {
            G2DataNTRIPMountpoint record;
            found += G2Internet::ParseSourcetableEntry(line, record);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void CaretChunks(benchmark::State& state) {
    structProfileG2 profile;
    BenchDriver driver(profile);
    const std::string command = caretFrame(50, "");
    G2BaseTestAccess::SetPending(driver, command.data(), int(command.size()));
    for (auto _ : state) {
        driver.sourcetable.RemoveAll();
        int verdict = G2Base::kNoAnswer;
        for (const std::string& chunk : chunks())
            driver.ParseCaretReply(chunk.data(), int(chunk.size()), verdict);
        if (driver.sourcetable.GetCount() != kRecords) state.SkipWithError("records lost");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ModemLines(benchmark::State& state) {
    structProfileG2 profile;
    BenchDriver driver(profile);
    const std::string command = "PRADEL,OPEN\r\n";
    G2BaseTestAccess::SetPending(driver, command.data(), int(command.size()));
    G2BaseTestAccess::SetModemFlags(driver, 1, 0);
    for (auto _ : state) {
        driver.sourcetable.RemoveAll();
        int verdict = G2Base::kNoAnswer;
        for (const std::string& line : lines())
            driver.ParseDeviceRecordReply(line.data(), int(line.size()), verdict);
        if (driver.sourcetable.GetCount() != kRecords) state.SkipWithError("records lost");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(RecordParserAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(CaretChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(ModemLines)->Unit(benchmark::kMillisecond);

} // namespace
