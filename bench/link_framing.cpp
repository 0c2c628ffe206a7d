// How fast a link cuts a receiver's stream into messages, how soon a consumer wakes after the
// last byte of a message, and what an idle open link costs.
#include "platform/comm/PortMap.h"
#include "program/ui/CGPSSerial.h"
#include "program/ui/CMessageFramer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kStreamBytes = 10 * 1024 * 1024;

std::string le16(int v) {
    return {char(v & 0xFF), char(v >> 8)};
}

std::string filler(std::mt19937& rng, size_t n) {
    std::string s(n, 0);
    for (char& c : s)
        c = char(rng() & 0xFF);
    return s;
}

std::string novatel(std::mt19937& rng) {
    std::string s = {char(0xAA), 0x44, 0x12, 28};
    s += filler(rng, 4) + le16(72) + filler(rng, 18);
    return s + filler(rng, 72 + 4);
}

// One binary message of the mode's family.
std::string binaryMessage(int mode, std::mt19937& rng) {
    switch (mode) {
    case 16: {
        std::string s = {0x02, 0x40, 0x41, 20};
        return s + filler(rng, 21) + char(0x03);
    }
    case 32:
        return "$@" + filler(rng, 4) + le16(120) + filler(rng, 112);
    case 64: {
        std::string s = {'^', 7, char(248), 40};
        return s + filler(rng, 41);
    }
    case 256:
        return "[BINB]" + le16(100) + filler(rng, 100 + 3);
    case 2048: {
        std::string s = {0x55, char(0xAB), 60};
        return s + filler(rng, 60);
    }
    case 4096:
        return "$BIN" + le16(1) + le16(52) + filler(rng, 52) + "\x01\x02\r\n";
    case 8192: {
        std::string s = "$$" + filler(rng, 3) + char(20);
        std::string body = filler(rng, 20);
        for (char& c : body)
            if (c == '$' || c == '\n') c = 'x';
        return s + body + "\n";
    }
    case 16384: {
        std::string s = {'#', 9, char(246), 30};
        return s + filler(rng, 34);
    }
    case 128:
    case 1024:
        return novatel(rng);
    default:
        return filler(rng, 200);
    }
}

std::string textLine(int mode) {
    const std::string line = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    return line + (mode == 1024 || mode == 16384 ? "\r\n" : "\r");
}

// About 10 MB of the mode's binary messages with a text line after every third one.
const std::string& stream(int mode) {
    static std::map<int, std::string> streams;
    std::string& s = streams[mode];
    if (!s.empty()) return s;
    std::mt19937 rng(mode);
    s.reserve(kStreamBytes + 4096);
    for (int i = 0; s.size() < kStreamBytes; ++i) {
        if (mode != 2 && mode != 4) s += binaryMessage(mode, rng);
        if (i % 3 == 0 || mode == 2 || mode == 4) s += textLine(mode);
    }
    return s;
}

class Count : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE*, int length, LinkMessageKind) override { messages += length > 0; }
    long messages = 0;
};

void BM_Framing(benchmark::State& state) {
    const int mode = int(state.range(0));
    const std::string& data = stream(mode);
    long messages = 0;
    for (auto _ : state) {
        CMessageFramer framer;
        framer.SetMode(mode);
        framer.SetTerminator("\r");
        Count sink;
        // Reads of the size a serial reader takes at a time.
        for (size_t at = 0; at < data.size(); at += 1999)
            framer.Feed(reinterpret_cast<const BYTE*>(data.data() + at),
                        std::min<size_t>(1999, data.size() - at), sink);
        messages = sink.messages;
        benchmark::DoNotOptimize(messages);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    state.counters["messages"] = double(messages);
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
    ->Unit(benchmark::kMillisecond);

// A pty pair whose slave the link opens as a serial port.
struct Pty {
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        termios tio{};
        tcgetattr(master, &tio);
        cfmakeraw(&tio);
        tcsetattr(master, TCSANOW, &tio);
        CPortMap::SetDevicePath(9, ptsname(master));
    }
    ~Pty() {
        CPortMap::ClearDevicePath(9);
        close(master);
    }
    int master = -1;
};

struct Wake {
    std::mutex m;
    std::condition_variable cv;
    bool signalled = false;
    std::chrono::steady_clock::time_point at;
};

void BM_LastByteToConsumerWakeUp(benchmark::State& state) {
    Pty pty;
    CGPSSerial link;
    Wake wake;
    link.SetDataEvent([&] {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(wake.m);
        wake.at = now;
        wake.signalled = true;
        wake.cv.notify_one();
    });
    link.SetInactivityNotices(0);
    if (link.Open(9, 115200, 8, 1, 0, 0, 1, 0) != 1) {
        state.SkipWithError("cannot open the pty");
        return;
    }
    const std::string line = textLine(2);
    char buf[CGPSSerial::kSlotSize];
    for (auto _ : state) {
        std::unique_lock lock(wake.m);
        wake.signalled = false;
        const auto sent = std::chrono::steady_clock::now();
        if (write(pty.master, line.data(), line.size()) != ssize_t(line.size())) break;
        wake.cv.wait(lock, [&] { return wake.signalled; });
        state.SetIterationTime(std::chrono::duration<double>(wake.at - sent).count());
        lock.unlock();
        link.ReadMessage(buf, nullptr);
    }
    link.Close();
}
BENCHMARK(BM_LastByteToConsumerWakeUp)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    link.Close();
}
BENCHMARK(BM_IdleOpenLinkCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
