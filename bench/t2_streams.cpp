// Ten minutes of streamed live values at 20 Hz for three command sets: 12,000 "*ST" tracking
// records of the Marvet robot, 12,000 "Ef" loop records of a "/D" instrument and 12,000 GSI words,
// each parsed by the driver and handed to the read-out, against a bare field split and strtod of
// the same bytes (ratio_to_limit at most 1 within 3x); and the robot's records streamed over a pty
// to the connected driver, whose link queue and memory must not grow, each second's records
// against a bare reader of its own pty that splits them and reads their numbers (within 2x).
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

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using measure::median;

constexpr int kRecords = 12000; // 10 minutes at 20 Hz
constexpr int kDriverPort = 12;
constexpr double kLimitTimesBare = 3.0;
constexpr double kLimitTimesBareReader = 2.0;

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

// The floor of a stream over the link: a thread of its own reading a pty's slave, splitting the
// lines and reading the numbers, which keeps the last distance.
class BareStreamReader {
public:
    BareStreamReader() {
        fd_ = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd_, TCSANOW, &tio);
        if (pipe(stop_) != 0) std::abort();
        thread_ = std::thread([this] { run(); });
    }
    BareStreamReader(const BareStreamReader&) = delete;
    BareStreamReader& operator=(const BareStreamReader&) = delete;
    ~BareStreamReader() {
        if (write(stop_[1], "x", 1) != 1) std::abort();
        thread_.join();
        close(stop_[0]);
        close(stop_[1]);
        close(fd_);
    }
    bool Send(const std::string& bytes) { return pty_.Send(bytes); }
    double LastDistance() const { return last_.load(); }

private:
    void run() {
        std::string pending;
        char buf[4096];
        for (;;) {
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) continue;
            pending.append(buf, std::size_t(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
                 pending.erase(0, end + 1)) {
                const std::string record = pending.substr(0, end);
                const char* p = record.c_str();
                double value = 0;
                for (int field = 0; *p; ++field) {
                    const char* next = std::strchr(p, ' ');
                    if (field >= 1) value = std::strtod(p, nullptr);
                    if (!next) break;
                    p = next + 1;
                }
                last_.store(value);
            }
        }
    }

    PtyPair pty_;
    int fd_ = -1;
    int stop_[2] = {-1, -1};
    std::atomic<double> last_{0};
    std::thread thread_;
};

// Waits, as at 20 Hz, until the second's last record is read: true when it came.
template <class Read> bool waitForLast(Read read, double last) {
    for (int k = 0; k < 2000; ++k) {
        if (std::fabs(read() - last) <= 1e-6) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// The robot streams its records unasked over the pty, a second's worth at a time; each second's
// records from their sending to the last one's publication, against the bare reader's same second
// right after it, on the wall clock. ratio_to_limit is at most 1 within 2x of the bare reader,
// from the medians.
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
    BareStreamReader bare;
    std::vector<double> seconds, bareSeconds;
    int waitingMost = 0;
    long grown = 0;
    for (auto _ : state) {
        const long before = measure::residentBytes();
        for (int i = 0; i < kRecords; i += 20) {
            std::string burst;
            for (int j = i; j < i + 20; ++j)
                burst += stream.records[std::size_t(j)] + "\n";
            // The next second's records come once the reader has published these, as at 20 Hz.
            const double last = 25.0 + (i + 19) * 0.001;
            auto start = std::chrono::steady_clock::now();
            robot.Peer().Send(burst);
            waitingMost = std::max(waitingMost, driver.GetPort1()->GetWaitingMessages());
            waitForLast([&] { return driver.GetValues().m_trackDist; }, last);
            seconds.push_back(measure::seconds(start));
            start = std::chrono::steady_clock::now();
            if (!bare.Send(burst) || !waitForLast([&] { return bare.LastDistance(); }, last))
                state.SkipWithError("the bare reader lost a second");
            bareSeconds.push_back(measure::seconds(start));
        }
        grown = measure::residentBytes() - before;
    }
    if (driver.GetValues().m_trackNew != 1) state.SkipWithError("no record was published");
    driver.Disconnect(1);
    CPortMap::ClearDevicePath(kDriverPort);
    state.counters["queue_most"] = waitingMost;
    state.counters["last_round_resident_growth_kb"] = double(grown) / 1024;
    state.counters["second_ms"] = median(seconds) * 1e3;
    state.counters["bare_second_ms"] = median(bareSeconds) * 1e3;
    state.counters["x_bare_reader"] = median(seconds) / median(bareSeconds);
    state.counters["ratio_to_limit"] = median(seconds) / median(bareSeconds) / kLimitTimesBareReader;
}
BENCHMARK(BM_RobotStreamOverTheLink)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
