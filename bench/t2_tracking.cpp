// Ten minutes of live tracking at 20 Hz: 12,000 GeoCOM measurement replies parsed by the driver
// and handed to the read-out, against a bare field split and strtod of the same replies; and the
// same number of polls exchanged over a pty with the connected driver, whose link queue and memory
// must not grow, each poll against a bare write and read of the same poll and reply over a pty of
// its own right after it. ratio_to_limit is at most 1 within 3x of the bare parse and within 2x of
// the bare exchange, from the medians.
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
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using measure::median;

constexpr int kReplies = 12000; // 10 minutes at 20 Hz
constexpr int kDriverPort = 11;
constexpr std::uint32_t kRobot = 0x10000002;
constexpr double kLimitTimesBare = 3.0;
constexpr double kLimitTimesBareExchange = 2.0;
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

const std::string kReply = "%R1P,0,2108:0,1.0000000000,1.5000000000,25.1230\r\n";

// The floor: the same poll written to a pty of its own, whose peer gives the same reply, and the
// reply read back to its line end, nothing else.
class BareExchange {
public:
    BareExchange() {
        peer_.Answer("%R1Q,2108", kReply);
        fd_ = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd_, TCSANOW, &tio);
    }
    BareExchange(const BareExchange&) = delete;
    BareExchange& operator=(const BareExchange&) = delete;
    ~BareExchange() { close(fd_); }

    // The wall seconds of one poll and its reply; below 0 when the reply did not come.
    double Poll() {
        const auto start = std::chrono::steady_clock::now();
        if (write(fd_, kPoll.data(), kPoll.size()) != ssize_t(kPoll.size())) return -1;
        char buf[128];
        for (std::size_t got = 0; got < kReply.size();) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) return -1;
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return -1;
            got += std::size_t(n);
        }
        return measure::seconds(start);
    }
    void ClearCommands() { peer_.ClearCommands(); }

private:
    PtyPair pty_;
    InstrumentPeer peer_{pty_};
    int fd_ = -1;
};

// Each poll over the link against a bare exchange of the same poll and reply right after it, on
// the wall clock; ratio_to_limit is at most 1 within 2x of the bare exchange, from the medians.
void BM_TrackingPollsOverTheLink(benchmark::State& state) {
    TestHarness harness;
    BenchApp app;
    T2BenchServices services;
    PtyPair pty;
    InstrumentPeer peer{pty};
    CPortMap::SetDevicePath(kDriverPort, pty.SlavePath());
    ModalResponders::SetEndUnanswered(true);
    peer.Answer("%R1Q,2108", kReply);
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
    BareExchange bare;
    std::vector<double> polls, barePolls;
    polls.reserve(std::size_t(state.max_iterations) * kReplies);
    barePolls.reserve(polls.capacity());
    int waitingMost = 0;
    long grown = 0;
    for (auto _ : state) {
        const long before = measure::residentBytes();
        for (int i = 0; i < kReplies; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (driver.SendWithRetry(kPoll, 0, '\n', 0) != 1) {
                state.SkipWithError("a poll went unanswered");
                break;
            }
            polls.push_back(measure::seconds(start));
            barePolls.push_back(bare.Poll());
            if (barePolls.back() < 0) {
                state.SkipWithError("the bare exchange went unanswered");
                break;
            }
            waitingMost = std::max(waitingMost, driver.GetPort1()->GetWaitingMessages());
            if (i % 1000 == 0) {
                peer.ClearCommands();
                bare.ClearCommands();
            }
        }
        // The first round's allocations (trace and buffers made on first use) are not growth.
        grown = measure::residentBytes() - before;
    }
    driver.Disconnect(1);
    CPortMap::ClearDevicePath(kDriverPort);
    state.counters["queue_most"] = waitingMost;
    state.counters["last_round_resident_growth_kb"] = double(grown) / 1024;
    state.counters["poll_us"] = median(polls) * 1e6;
    state.counters["bare_poll_us"] = median(barePolls) * 1e6;
    state.counters["x_bare"] = median(polls) / median(barePolls);
    state.counters["ratio_to_limit"] = median(polls) / median(barePolls) / kLimitTimesBareExchange;
}
BENCHMARK(BM_TrackingPollsOverTheLink)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
