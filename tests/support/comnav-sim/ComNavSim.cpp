// A ComNav rover as a program, for runs of the whole program against a GNSS receiver that takes
// corrections from the program's NTRIP client:
//   comnav-sim --positions FILE --raw RAWFILE --record FILE [--sky NMEAFILE] [--port N] COMMAND [ARGS...]
// opens a pty, answers the ComNav commands on its far end (tests/support/ComNavStandIn.h), runs
// COMMAND with PL_COM<N> (default 2) naming the pty and ends with COMMAND's exit status once every
// program COMMAND started has ended too. Its position is the FILE's line k (latitude and longitude
// in degrees, ellipsoidal height in metres, "#" starts a comment), k being the number of GNSS
// store records ("GS,") in RAWFILE: it stands on each point until the program has stored it, so
// that two runs of one walk measure the same positions whatever their pace. The corrections the
// program relays to it come in "$$VD" records; each whole RTCM 3 frame of them (its CRC-24Q right)
// is appended to the record FILE, and while such frames keep coming the solution is fixed, without
// them single. NMEAFILE's GSA and GSV sentences are sent every second as the rover's satellites.
#include "tests/support/ComNavStandIn.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLookPeriod = std::chrono::milliseconds(100);
// Corrections older than this leave the rover without its fixed solution.
constexpr auto kCorrectionsKept = std::chrono::seconds(5);
constexpr std::uint32_t kSolutionSingle = 16, kSolutionFixed = 50;

struct Options {
    std::string positions, raw, record, sky;
    int port = 2;
    char** command = nullptr;
};

bool parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        const std::string name = argv[i];
        if (name == "--positions")
            o.positions = argv[i + 1];
        else if (name == "--raw")
            o.raw = argv[i + 1];
        else if (name == "--record")
            o.record = argv[i + 1];
        else if (name == "--sky")
            o.sky = argv[i + 1];
        else if (name == "--port")
            o.port = std::atoi(argv[i + 1]);
        else
            return false;
    }
    o.command = argv + i;
    return i < argc && !o.positions.empty() && !o.raw.empty() && !o.record.empty() && o.port > 0;
}

std::vector<NovatelLogBytes::BestPos> positionsOf(const std::string& path) {
    std::vector<NovatelLogBytes::BestPos> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        NovatelLogBytes::BestPos p;
        p.sdLatitude = p.sdLongitude = 0.008f;
        p.sdHeight = 0.015f;
        if (fields >> p.latitude >> p.longitude >> p.height) out.push_back(p);
    }
    return out;
}

// The GNSS store records the raw file holds.
std::size_t storedPoints(const std::string& raw) {
    std::ifstream in(raw);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 3, "GS,") == 0) ++n;
    return n;
}

std::uint32_t crc24q(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint32_t(data[i]) << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000) crc ^= 0x1864CFB;
        }
    }
    return crc & 0xFFFFFF;
}

// The whole RTCM 3 frames in the relayed stream, from `at` on; `at` moves past them.
std::vector<std::string> framesIn(const std::string& bytes, std::size_t& at) {
    std::vector<std::string> out;
    while (at < bytes.size()) {
        const std::size_t start = bytes.find('\xD3', at);
        if (start == std::string::npos) {
            at = bytes.size();
            break;
        }
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data()) + start;
        if (start + 3 > bytes.size()) {
            at = start;
            break;
        }
        const std::size_t length = std::size_t(b[1] & 0x03) << 8 | b[2];
        if ((b[1] & 0xFC) != 0) {
            at = start + 1;
            continue;
        }
        if (start + 3 + length + 3 > bytes.size()) {
            at = start;
            break;
        }
        const std::uint32_t sent =
            std::uint32_t(b[3 + length]) << 16 | std::uint32_t(b[4 + length]) << 8 | b[5 + length];
        if (crc24q(b, 3 + length) != sent) {
            at = start + 1;
            continue;
        }
        out.push_back(bytes.substr(start, 6 + length));
        at = start + 6 + length;
    }
    return out;
}

// The corrections the receiver was relayed: the payloads of its "$$VD" records, in order.
std::string relayed(ComNavStandIn& receiver) {
    std::string out;
    for (const std::string& payload : receiver.Records("VD"))
        out += payload;
    return out;
}

std::atomic<bool> stopping{false};

void watch(ComNavStandIn& receiver, const Options& o, const std::vector<NovatelLogBytes::BestPos>& all) {
    std::size_t looked = 0;
    Clock::time_point lastFrame{};
    std::ofstream record(o.record, std::ios::binary | std::ios::trunc);
    while (!stopping) {
        for (const std::string& frame : framesIn(relayed(receiver), looked)) {
            record.write(frame.data(), std::streamsize(frame.size()));
            lastFrame = Clock::now();
        }
        record.flush();
        NovatelLogBytes::BestPos p = all[std::min(storedPoints(o.raw), all.size() - 1)];
        const bool corrected =
            lastFrame != Clock::time_point{} && Clock::now() - lastFrame < kCorrectionsKept;
        p.type = corrected ? kSolutionFixed : kSolutionSingle;
        p.age = corrected ? 1.0f : 0.0f;
        receiver.SetPosition(p);
        std::this_thread::sleep_for(kLookPeriod);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: comnav-sim --positions FILE --raw RAWFILE --record FILE [--sky "
                             "NMEAFILE] [--port N] COMMAND "
                             "[ARGS...]\n");
        return 2;
    }
    const auto all = positionsOf(o.positions);
    if (all.empty()) {
        std::fprintf(stderr, "comnav-sim: no positions in %s\n", o.positions.c_str());
        return 2;
    }
    ComNavStandIn receiver;
    if (!o.sky.empty()) {
        std::ifstream in(o.sky, std::ios::binary);
        const std::string sky{std::istreambuf_iterator<char>(in), {}};
        if (sky.empty()) {
            std::fprintf(stderr, "comnav-sim: no sentences in %s\n", o.sky.c_str());
            return 2;
        }
        receiver.SetSky(sky);
    }
    // Held open so that the master never sees a hang-up while the program has the port closed.
    const int held = open(receiver.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    if (held < 0) {
        std::perror("comnav-sim: slave");
        return 2;
    }
    setenv(("PL_COM" + std::to_string(o.port)).c_str(), receiver.SlavePath().c_str(), 1);
    std::thread watcher(watch, std::ref(receiver), std::cref(o), std::cref(all));
    // What the command starts and leaves behind becomes ours to wait for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("comnav-sim: fork");
        return 2;
    }
    if (child == 0) {
        close(held);
        execvp(o.command[0], o.command);
        std::perror("comnav-sim: exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    while (wait(nullptr) > 0 || errno == EINTR) {
    }
    stopping = true;
    watcher.join();
    close(held);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
