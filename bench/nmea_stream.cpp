// A plain NMEA receiver's stream as the program takes it: about 100 MB of 5 Hz epochs (GGA, GSA
// and GSV of three constellations, GST, RMC, VTG and ZDA) written into a pty that the driver's
// link reads as its serial port, framed, handed to the driver's monitor thread and parsed into
// published epochs. The floor is a bare loop in C over the same bytes from a pty of its own: it
// reads blocks as the link does, checks each sentence's checksum and splits its fields. Each side
// counts the processor time of the whole process (user and system, all threads, the pty reads
// among them) less the writer thread's own, in turns in each iteration. ratio_to_limit is at most
// 1 within 3x the floor, from the medians.
#include "Measure.h"
#include "platform/comm/PortMap.h"
#include "program/gnss/framework/G2NMEA.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPort = 11;
constexpr std::size_t kStreamBytes = 100u * 1000 * 1000;
constexpr std::size_t kReadSize = 1999; // what the serial reader takes at a time
constexpr std::size_t kWriteSize = 4096;
constexpr double kLimitTimesFloor = 3.0;
constexpr int kNmeaModel = 0x400001;

std::string sentence(std::string body) {
    body.insert(0, "$");
    G2Codec::AppendNMEAChecksum(body);
    return body + "\r\n";
}

// Epoch e (0.2 s apart from midnight): 14 sentences, about 1 KB.
std::string epoch(int e) {
    const int tenths = e * 2;
    char time[32];
    std::snprintf(time, sizeof time, "%02d%02d%02d.%02d", tenths / 36000 % 24, tenths / 600 % 60,
                  tenths / 10 % 60, tenths % 10 * 10);
    const std::string t = time;
    char latitude[32];
    std::snprintf(latitude, sizeof latitude, "4807.%05d", 38000 + e % 1000);
    std::string out =
        sentence("GNGGA," + t + "," + latitude + ",N,01131.00000,E,4,24,0.7,545.4,M,46.9,M,1.0,0007");
    out += sentence("GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,,,1.4,0.7,1.2,1");
    out += sentence("GNGSA,A,3,65,66,67,68,69,70,,,,,,,1.4,0.7,1.2,2");
    out += sentence("GNGSA,A,3,01,02,03,04,05,06,,,,,,,1.4,0.7,1.2,3");
    const struct {
        const char* talker;
        int first, count;
    } groups[] = {{"GP", 1, 12}, {"GL", 65, 8}, {"GA", 1, 8}};
    char field[64];
    for (const auto& g : groups) {
        const int messages = (g.count + 3) / 4;
        for (int m = 0; m < messages; ++m) {
            std::snprintf(field, sizeof field, "%sGSV,%d,%d,%02d", g.talker, messages, m + 1, g.count);
            std::string gsv = field;
            for (int k = 4 * m; k < g.count && k < 4 * m + 4; ++k) {
                std::snprintf(field, sizeof field, ",%02d,%02d,%03d,%02d", g.first + k,
                              (k * 7 + e / 3000) % 90, (k * 29) % 360, 30 + k % 20);
                gsv += field;
            }
            out += sentence(gsv);
        }
    }
    out += sentence("GNGST," + t + ",0.5,0.02,0.01,30.0,0.012,0.009,0.020");
    out += sentence("GNRMC," + t + ",A," + latitude + ",N,01131.00000,E,0.1,84.4,271226,003.1,W,R,V");
    out += sentence("GNVTG,84.4,T,87.5,M,0.1,N,0.2,K,R");
    out += sentence("GNZDA," + t + ",27,12,2026,00,00");
    return out;
}

struct Stream {
    std::string bytes;
    int epochs = 0;
};

const Stream& stream() {
    static const Stream made = [] {
        Stream s;
        s.bytes.reserve(kStreamBytes + 2048);
        while (s.bytes.size() < kStreamBytes)
            s.bytes += epoch(s.epochs++);
        return s;
    }();
    return made;
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void makeRaw(int fd) {
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
}

// A pty pair whose slave is port kPort.
struct Pty {
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        makeRaw(master);
        CPortMap::SetDevicePath(kPort, ptsname(master));
    }
    ~Pty() {
        CPortMap::ClearDevicePath(kPort);
        close(master);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    int master = -1;
};

// Writes the stream into the master on a thread of its own; its processor seconds when joined.
class Writer {
public:
    Writer(int master, const std::string& bytes)
        : thread_([this, master, &bytes] {
              for (std::size_t at = 0; at < bytes.size();) {
                  const ssize_t n = write(master, bytes.data() + at, std::min(kWriteSize, bytes.size() - at));
                  if (n <= 0) break;
                  at += std::size_t(n);
              }
              seconds_ = measure::threadSeconds();
          }) {}
    double Join() {
        thread_.join();
        return seconds_;
    }

private:
    double seconds_ = 0;
    std::thread thread_;
};

int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -256;
}

int hexByte(const char* s) {
    return hexDigit(s[0]) * 16 + hexDigit(s[1]);
}

// The floor: each read block's sentences checked and split where they end, a sentence cut by the
// block's end carried into the next.
int bareChecksumAndSplit(int fd, std::size_t total) {
    static char buf[2 * kReadSize + 256];
    std::size_t held = 0, seen = 0;
    int good = 0;
    unsigned fields[64];
    while (seen < total) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = read(fd, buf + held, kReadSize);
        if (n <= 0) break;
        seen += std::size_t(n);
        held += std::size_t(n);
        std::size_t start = 0;
        for (std::size_t i = 0; i < held; ++i) {
            if (buf[i] != '\n') continue;
            const char* s = buf + start;
            const std::size_t len = i - start;
            start = i + 1;
            if (len < 6 || s[0] != '$' || s[len - 4] != '*') continue;
            unsigned sum = 0;
            int count = 0;
            for (std::size_t k = 1; k < len - 4; ++k) {
                sum ^= unsigned(char(s[k]));
                if (s[k] == ',' && count < 64) fields[count++] = unsigned(k);
            }
            benchmark::DoNotOptimize(fields);
            good += hexByte(s + len - 3) == int(sum & 0xFF);
        }
        std::memmove(buf, buf + start, held - start);
        held -= start;
    }
    return good;
}

double floorRun(const std::string& bytes) {
    Pty pty;
    const int slave = open(ptsname(pty.master), O_RDWR | O_NOCTTY);
    makeRaw(slave);
    const double before = processSeconds();
    Writer writer(pty.master, bytes);
    benchmark::DoNotOptimize(bareChecksumAndSplit(slave, bytes.size()));
    const double written = writer.Join();
    const double spent = processSeconds() - before - written;
    close(slave);
    return spent;
}

// The driver connected to the pty: it finds the stream by its first sentences.
struct Receiver {
    Receiver() {
        profile.port.Port = kPort;
        profile.port.Baud = 115200;
        auto connected = std::async(std::launch::async, [this] { return driver.ConnectTask(); });
        const std::string first = epoch(0);
        while (connected.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (write(pty.master, first.data(), first.size()) < 0) break;
        ok = connected.get() == 1;
    }
    Pty pty;
    structProfileG2 profile;
    G2NMEA driver{profile, kNmeaModel};
    bool ok = false;
};

// The stream through the link and the driver until its epochs are published (the last one waits
// for the next epoch's start, which never comes).
double programRun(const Stream& s, bool& published) {
    Receiver receiver;
    if (!receiver.ok) return -1;
    const int before = receiver.driver.PublishedCount();
    const double start = processSeconds();
    Writer writer(receiver.pty.master, s.bytes);
    const double written = writer.Join();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (receiver.driver.PublishedCount() - before < s.epochs - 1 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double spent = processSeconds() - start - written;
    published = receiver.driver.PublishedCount() - before >= s.epochs - 1;
    return spent;
}

void BM_NmeaStream(benchmark::State& state) {
    const Stream& s = stream();
    std::vector<double> ours, bare;
    for (auto _ : state) {
        bool published = false;
        const double program = programRun(s, published);
        if (program < 0 || !published) {
            state.SkipWithError("the driver did not connect or did not publish every epoch");
            return;
        }
        ours.push_back(program);
        bare.push_back(floorRun(s.bytes));
    }
    const double ratio = measure::median(ours) / measure::median(bare);
    state.counters["MB"] = double(s.bytes.size()) / 1e6;
    state.counters["epochs"] = s.epochs;
    state.counters["program_cpu_ms"] = measure::median(ours) * 1e3;
    state.counters["floor_cpu_ms"] = measure::median(bare) * 1e3;
    state.counters["x_floor"] = ratio;
    state.counters["ratio_to_limit"] = ratio / kLimitTimesFloor;
}
BENCHMARK(BM_NmeaStream)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
