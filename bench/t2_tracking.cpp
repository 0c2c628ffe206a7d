// Ten minutes of live tracking at 20 Hz: 12,000 GeoCOM measurement replies parsed by the driver
// and handed to the read-out, against a bare field split and strtod of the same replies; and the
// same number of polls exchanged over a pty with the connected driver, whose link queue and memory
// must not grow.
#include "Measure.h"
#include "T2BenchServices.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/link/CGPSSerial.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Shot.h"
#include "tests/support/InstrumentPeer.h"
#include "tests/support/PtyPair.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using measure::median;

constexpr int kReplies = 12000; // 10 minutes at 20 Hz
constexpr int kDriverPort = 11;
constexpr std::uint32_t kRobot = 0x10000002;
constexpr double kLimitTimesBare = 3.0;
const std::string kPoll = "%R1Q,2108,2108:0,1\r\n";

class BenchApp : public CQVBaseApp {};

// Replies whose angles and distance change from one to the next, as a moving prism's do.
std::vector<std::string> trackingReplies() {
    std::vector<std::string> replies;
    replies.reserve(kReplies);
    for (int i = 0; i < kReplies; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "%%R1P,0,2108:0,%.10f,%.10f,%.4f", 1.0 + i * 1e-5, 1.5 + i * 1e-6,
                      25.0 + i * 0.001);
        replies.emplace_back(text);
    }
    return replies;
}

// The least any reader does: split at the commas and read the three numbers.
double bareParse(const std::string& reply) {
    double sum = 0;
    const char* p = reply.c_str();
    for (int field = 0; *p; ++field) {
        const char* end = std::strchr(p, ',');
        if (field >= 3) sum += std::strtod(p, nullptr);
        if (!end) break;
        p = end + 1;
    }
    return sum;
}

void BM_TrackingRepliesParsedAndPublished(benchmark::State& state) {
    BenchApp app;
    T2BenchServices services;
    T2 driver;
    driver.SelectModel(kRobot, 1);
    const std::vector<std::string> replies = trackingReplies();
    std::vector<double> parsed, bare;
    double sink = 0;
    for (auto _ : state) {
        const double startBare = measure::threadSeconds();
        for (const std::string& reply : replies)
            sink += bareParse(reply);
        bare.push_back(measure::threadSeconds() - startBare);

        const double start = measure::threadSeconds();
        driver.SetLastCommand(kPoll);
        for (const std::string& reply : replies) {
            if (driver.ParseReply(reply, 0) != 1) {
                state.SkipWithError("a reply was not taken");
                return;
            }
            const T2Values& v = driver.GetValues();
            Shot shot;
            shot.InitShot(v.m_trackHz, v.m_trackVz, v.m_trackDist, 0);
            driver.PublishLiveReadout(shot, v.m_trackNew);
        }
        parsed.push_back(measure::threadSeconds() - start);
        state.SetIterationTime(parsed.back());
    }
    benchmark::DoNotOptimize(sink);
    state.counters["bare_us_per_reply"] = median(bare) / kReplies * 1e6;
    state.counters["driver_us_per_reply"] = median(parsed) / kReplies * 1e6;
    state.counters["x_bare"] = median(parsed) / median(bare);
    state.counters["ratio_to_limit"] = median(parsed) / median(bare) / kLimitTimesBare;
}
BENCHMARK(BM_TrackingRepliesParsedAndPublished)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_TrackingPollsOverTheLink(benchmark::State& state) {
    TestHarness harness;
    BenchApp app;
    T2BenchServices services;
    PtyPair pty;
    InstrumentPeer peer{pty};
    CPortMap::SetDevicePath(kDriverPort, pty.SlavePath());
    ModalResponders::SetEndUnanswered(true);
    peer.Answer("%R1Q,2108", "%R1P,0,2108:0,1.0000000000,1.5000000000,25.1230\r\n");
    peer.Answer("%R1Q", "%R1P,0,0:0\r\n");
    T2 driver;
    driver.SelectModel(kRobot, 1);
    // The start-up's answers name their own transactions.
    driver.SetReplyParser(T2ReplyFamily::GeoCom, [](T2& t2, std::string_view message, int) {
        const std::string command = t2.GetLastCommand();
        if (command.rfind("%R1Q,2108", 0) == 0) return t2.ParseGeoComReply(message);
        return message.substr(0, 4) == "%R1P" ? 1 : 0;
    });
    driver.GetTSProfile()->GetPortSettings(0)->Port = kDriverPort;
    driver.GetTSProfile()->GetPortSettings(0)->Baud = 19200;
    if (driver.Connect(nullptr) != 1) {
        state.SkipWithError("cannot connect over the pty");
        CPortMap::ClearDevicePath(kDriverPort);
        return;
    }
    driver.SetStatusPause(1);
    int waitingMost = 0;
    long grown = 0;
    for (auto _ : state) {
        const long before = measure::residentBytes();
        for (int i = 0; i < kReplies; ++i) {
            if (driver.SendWithRetry(kPoll, 0, '\n', 0) != 1) {
                state.SkipWithError("a poll went unanswered");
                break;
            }
            waitingMost = std::max(waitingMost, driver.GetPort1()->GetWaitingMessages());
            if (i % 1000 == 0) peer.ClearCommands();
        }
        // The first round's allocations (trace and buffers made on first use) are not growth.
        grown = measure::residentBytes() - before;
    }
    driver.Disconnect(1);
    CPortMap::ClearDevicePath(kDriverPort);
    state.counters["queue_most"] = waitingMost;
    state.counters["last_round_resident_growth_kb"] = double(grown) / 1024;
}
BENCHMARK(BM_TrackingPollsOverTheLink)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
