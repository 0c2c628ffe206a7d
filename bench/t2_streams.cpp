// Ten minutes of streamed live values at 20 Hz for three command sets: 12,000 "*ST" tracking
// records of the Marvet robot, 12,000 "Ef" loop records of a "/D" instrument and 12,000 GSI words,
// each parsed by the driver and handed to the read-out, against a bare field split and strtod of
// the same bytes; and the robot's records streamed over a pty to the connected driver, whose link
// queue and memory must not grow.
#include "Measure.h"
#include "T2BenchServices.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/link/CGPSSerial.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Shot.h"
#include "tests/support/EaEeSimulator.h"
#include "tests/support/PtyPair.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using measure::median;

constexpr int kRecords = 12000; // 10 minutes at 20 Hz
constexpr int kDriverPort = 12;
constexpr double kLimitTimesBare = 3.0;

class BenchApp : public CQVBaseApp {};

struct Stream {
    std::uint32_t model;
    const char* command;
    char separator;
    int firstNumber; // the field the bare reader starts at
    std::vector<std::string> records;
};

// Records whose values change from one to the next, as a moving prism's do.
Stream trackRecords() {
    Stream s{0x40001, "", ' ', 1, {}};
    for (int i = 0; i < kRecords; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "*ST 5 80 %d.%02d%02d %d.%02d%02d %.4f\r", 10 + i % 300, i % 60,
                      (i * 7) % 60, 88 + i % 3, (i * 3) % 60, i % 60, 25.0 + i * 0.001);
        s.records.emplace_back(text);
    }
    return s;
}

Stream loopRecords() {
    Stream s{0x100004, "", ',', 1, {}};
    for (int i = 0; i < kRecords; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "Ef,%d,%d,%d,0\r", 250000 + i * 10, 3240000 + i, 1620000 + i * 3);
        s.records.emplace_back(text);
    }
    return s;
}

Stream gsiWords() {
    Stream s{0x10002, "GET/M/WI31\r\n", '+', 1, {}};
    for (int i = 0; i < kRecords; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "31..00+%08d", 25000 + i);
        s.records.emplace_back(text);
    }
    return s;
}

// The least any reader does: split at the separator and read the numbers.
double bareParse(const std::string& record, char separator, int firstNumber) {
    double sum = 0;
    const char* p = record.c_str();
    for (int field = 0; *p; ++field) {
        const char* end = std::strchr(p, separator);
        if (field >= firstNumber) sum += std::strtod(p, nullptr);
        if (!end) break;
        p = end + 1;
    }
    return sum;
}

void streamParsedAndPublished(benchmark::State& state, const Stream& stream) {
    BenchApp app;
    T2BenchServices services;
    T2 driver;
    driver.SelectModel(stream.model, 1);
    std::vector<double> parsed, bare;
    double sink = 0;
    for (auto _ : state) {
        const double startBare = measure::threadSeconds();
        for (const std::string& record : stream.records)
            sink += bareParse(record, stream.separator, stream.firstNumber);
        bare.push_back(measure::threadSeconds() - startBare);

        const double start = measure::threadSeconds();
        for (const std::string& record : stream.records) {
            driver.SetLastCommand(stream.command);
            driver.ParseReply(record, 0);
            const T2Values& v = driver.GetValues();
            Shot shot;
            shot.InitShot(v.m_trackHz, v.m_trackVz, v.m_trackDist, 0);
            driver.PublishLiveReadout(shot, v.m_trackNew);
        }
        parsed.push_back(measure::threadSeconds() - start);
        state.SetIterationTime(parsed.back());
    }
    if (driver.GetValues().m_trackDist == UNDEFINED_VALUE) state.SkipWithError("nothing was published");
    benchmark::DoNotOptimize(sink);
    state.counters["bare_us_per_record"] = median(bare) / kRecords * 1e6;
    state.counters["driver_us_per_record"] = median(parsed) / kRecords * 1e6;
    state.counters["x_bare"] = median(parsed) / median(bare);
    state.counters["ratio_to_limit"] = median(parsed) / median(bare) / kLimitTimesBare;
}

void BM_RobotTrackRecords(benchmark::State& state) {
    streamParsedAndPublished(state, trackRecords());
}
void BM_DSetLoopRecords(benchmark::State& state) {
    streamParsedAndPublished(state, loopRecords());
}
void BM_GsiWords(benchmark::State& state) {
    streamParsedAndPublished(state, gsiWords());
}
BENCHMARK(BM_RobotTrackRecords)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DSetLoopRecords)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsiWords)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The robot streams its records unasked over the pty, a second's worth at a time.
void BM_RobotStreamOverTheLink(benchmark::State& state) {
    TestHarness harness;
    BenchApp app;
    T2BenchServices services;
    PtyPair pty;
    EaEeSimulator robot{pty};
    CPortMap::SetDevicePath(kDriverPort, pty.SlavePath());
    ModalResponders::SetEndUnanswered(true);
    T2 driver;
    driver.SelectModel(0x40001, 1);
    driver.GetTSProfile()->GetPortSettings(0)->Port = kDriverPort;
    driver.GetTSProfile()->GetPortSettings(0)->Baud = driver.GetModel().baudRate;
    if (driver.Connect(nullptr) != 1) {
        state.SkipWithError("cannot connect over the pty");
        CPortMap::ClearDevicePath(kDriverPort);
        return;
    }
    driver.SetStatusPause(1);
    const Stream stream = trackRecords();
    int waitingMost = 0;
    long grown = 0;
    for (auto _ : state) {
        const long before = measure::residentBytes();
        for (int i = 0; i < kRecords; i += 20) {
            std::string burst;
            for (int j = i; j < i + 20; ++j)
                burst += stream.records[std::size_t(j)] + "\n";
            robot.Peer().Send(burst);
            waitingMost = std::max(waitingMost, driver.GetPort1()->GetWaitingMessages());
            // The next second's records come once the reader has published these, as at 20 Hz.
            const double last = 25.0 + (i + 19) * 0.001;
            for (int k = 0; k < 2000 && std::fabs(driver.GetValues().m_trackDist - last) > 1e-6; ++k)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        grown = measure::residentBytes() - before;
    }
    if (driver.GetValues().m_trackNew != 1) state.SkipWithError("no record was published");
    driver.Disconnect(1);
    CPortMap::ClearDevicePath(kDriverPort);
    state.counters["queue_most"] = waitingMost;
    state.counters["last_round_resident_growth_kb"] = double(grown) / 1024;
}
BENCHMARK(BM_RobotStreamOverTheLink)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
