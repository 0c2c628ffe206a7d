// How fast a link cuts a receiver's stream into messages (against a plain copy of the same bytes), how soon a
// consumer wakes after the last byte of a message (against a bare thread that polls and reads a pty of its
// own, within 2x), and what an idle open link costs (the process's processor time while it sleeps, within
// the 1% of a core the idle program may take in all). ratio_to_limit is at most 1 within the limits.
#include "Measure.h"
#include "platform/comm/PortMap.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CMessageFramer.h"
#include "tests/support/LinkStreams.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using measure::median;
using measure::seconds;

constexpr size_t kReadSize = 1999; // what a serial reader takes at a time
constexpr double kLimitBytesPerSecond = 1e9;
constexpr double kLimitTimesCopy = 10.0;
constexpr double kLimitTimesBareReader = 2.0;
constexpr double kIdleShareOfCore = 0.01; // the idle program's whole share

// About 100 MB: ten copies of a 10 MB stream that ends after a whole message.
const std::string& stream(int mode) {
    static int made = -1;
    static std::string s;
    if (made == mode) return s;
    const std::string once = LinkStreams::mixed(mode, 10 * 1024 * 1024);
    s.clear();
    s.reserve(once.size() * 10);
    for (int i = 0; i < 10; ++i)
        s += once;
    made = mode;
    return s;
}

class Count : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE*, int length, LinkMessageKind) override { messages += length > 0; }
    long messages = 0;
};

// The same reads copied through a buffer of the framer's size: the floor any framing stands on.
double copySeconds(const std::string& data) {
    static BYTE slot[CMessageFramer::kBufferSize];
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < data.size(); at += kReadSize) {
        std::memcpy(slot, data.data() + at, std::min(kReadSize, data.size() - at));
        benchmark::ClobberMemory();
    }
    return seconds(start);
}

// Each iteration frames the stream and copies it once, so both see the same load of the
// machine; ratio_to_limit is at most 1 when the mode runs at 1 GB/s and within ten copies.
void BM_Framing(benchmark::State& state) {
    const int mode = int(state.range(0));
    const std::string& data = stream(mode);
    long messages = 0;
    std::vector<double> framing, copying;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CMessageFramer framer;
        framer.SetMode(mode);
        framer.SetTerminator("\r");
        Count sink;
        for (size_t at = 0; at < data.size(); at += kReadSize)
            framer.Feed(reinterpret_cast<const BYTE*>(data.data() + at),
                        std::min(kReadSize, data.size() - at), sink);
        messages = sink.messages;
        benchmark::DoNotOptimize(messages);
        framing.push_back(seconds(start));
        state.PauseTiming();
        copying.push_back(copySeconds(data));
        state.ResumeTiming();
    }
    const double frame = median(framing), copy = median(copying);
    const double rate = double(data.size()) / frame;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["messages"] = double(messages);
    state.counters["MB_per_s"] = rate / 1e6;
    state.counters["x_copy"] = frame / copy;
    state.counters["ratio_to_limit"] = std::max(kLimitBytesPerSecond / rate, frame / copy / kLimitTimesCopy);
}
BENCHMARK(BM_Framing)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// A pty pair whose slave the link opens as a serial port.
struct Pty {
    explicit Pty(int port = 9) : port(port) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        termios tio{};
        tcgetattr(master, &tio);
        cfmakeraw(&tio);
        tcsetattr(master, TCSANOW, &tio);
        CPortMap::SetDevicePath(port, ptsname(master));
    }
    ~Pty() {
        CPortMap::ClearDevicePath(port);
        close(master);
    }
    int port;
    int master = -1;
};

struct Wake {
    std::mutex m;
    std::condition_variable cv;
    bool signalled = false;
    std::chrono::steady_clock::time_point at;

    // Marks the wake-up and wakes the waiting consumer.
    void Signal() {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(m);
        at = now;
        signalled = true;
        cv.notify_one();
    }
    // Sends bytes to master and waits for the wake-up: the seconds from the write to it.
    double RoundTrip(int master, const std::string& bytes) {
        std::unique_lock lock(m);
        signalled = false;
        const auto sent = std::chrono::steady_clock::now();
        if (write(master, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return -1;
        cv.wait(lock, [&] { return signalled; });
        return std::chrono::duration<double>(at - sent).count();
    }
};

// The floor: a thread of its own polling the pty's slave and reading what comes, which wakes the
// consumer after each read.
class BareReader {
public:
    explicit BareReader(const Pty& pty, Wake& wake) : wake_(wake) {
        slave_ = open(ptsname(pty.master), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        tcgetattr(slave_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
        if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
        thread_ = std::thread([this] { run(); });
    }
    BareReader(const BareReader&) = delete;
    BareReader& operator=(const BareReader&) = delete;
    ~BareReader() {
        if (write(stop_[1], "x", 1) != 1) std::abort();
        thread_.join();
        close(stop_[0]);
        close(stop_[1]);
        close(slave_);
    }

private:
    void run() {
        char buf[CGPSSerial::kSlotSize];
        for (;;) {
            pollfd fds[2] = {{slave_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
            if (read(slave_, buf, sizeof buf) > 0) wake_.Signal();
        }
    }

    Wake& wake_;
    int slave_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

// The link's wake-up after the last byte of a text line, against the bare reader's after the same
// line on a pty of its own, in turns on the wall clock; ratio_to_limit is at most 1 within 2x of
// the bare reader, from the medians.
void BM_LastByteToConsumerWakeUp(benchmark::State& state) {
    Pty pty;
    CGPSSerial link;
    Wake wake;
    link.SetDataEvent([&] { wake.Signal(); });
    link.SetInactivityNotices(0);
    if (link.Open(9, 115200, 8, 1, 0, 0, 1, 0) != 1) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    Pty barePty(10);
    Wake bareWake;
    BareReader bare(barePty, bareWake);
    const std::string line = LinkStreams::textLine(2);
    char buf[CGPSSerial::kSlotSize];
    std::vector<double> woken, bareWoken;
    for (auto _ : state) {
        const double seconds = wake.RoundTrip(pty.master, line);
        if (seconds < 0) break;
        woken.push_back(seconds);
        state.SetIterationTime(seconds);
        link.ReadMessage(buf, nullptr);
        bareWoken.push_back(bareWake.RoundTrip(barePty.master, line));
    }
    link.Close();
    state.counters["wake_us"] = median(woken) * 1e6;
    state.counters["bare_wake_us"] = median(bareWoken) * 1e6;
    state.counters["x_bare"] = median(woken) / median(bareWoken);
    state.counters["ratio_to_limit"] = median(woken) / median(bareWoken) / kLimitTimesBareReader;
}
BENCHMARK(BM_LastByteToConsumerWakeUp)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_IdleOpenLinkCpu(benchmark::State& state) {
    Pty pty;
    CGPSSerial link;
    link.SetDataEvent([] {});
    if (link.Open(9, 9600, 8, 1, 0, 0, 1, 0) != 1) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cpu = processCpuSeconds() - before;
    }
    state.counters["cpu_ms_per_s"] = cpu * 2000;
    state.counters["ratio_to_limit"] = cpu * 2 / kIdleShareOfCore;
    link.Close();
}
BENCHMARK(BM_IdleOpenLinkCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
