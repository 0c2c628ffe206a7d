#include "tests/window/WalkReplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Under the frozen clock fontconfig finds the system's font caches stale and writes them again
// with the frozen dates, which the next start of any other program finds stale in turn: programs
// on the frozen clock keep font caches of their own, made by the first of them.
std::string FrozenClockFontConfig() {
    static const std::string file = [] {
        const fs::path folder = fs::temp_directory_path() / "pl-frozen-clock-fonts";
        fs::create_directories(folder / "cache");
        const fs::path config = folder / "fonts.conf";
        // Other tests may be reading it: it is replaced whole.
        const fs::path partial = folder / ("fonts.conf." + std::to_string(getpid()));
        std::ofstream(partial) << "<?xml version=\"1.0\"?>\n"
                               << "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                               << "<fontconfig>\n"
                               << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
                               << "  <include>/etc/fonts/fonts.conf</include>\n"
                               << "</fontconfig>\n";
        fs::rename(partial, config);
        return config.string();
    }();
    return file;
}

} // namespace

std::map<std::string, std::string> FrozenClock(std::map<std::string, std::string> env) {
    env["LD_PRELOAD"] = kFakeTime;
    env["FAKETIME"] = "2026-01-15 09:00:00";
    env["DONT_FAKE_MONOTONIC"] = "1";
    env["FONTCONFIG_FILE"] = FrozenClockFontConfig();
    return env;
}

std::vector<std::string> InputLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

WalkProgram::WalkProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) entries.push_back(entry);
    }
    for (const auto& [name, value] : env)
        entries.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : entries)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&pid_, argv[0], nullptr, &attributes, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawnattr_destroy(&attributes);
}

WalkProgram::~WalkProgram() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

int WalkProgram::Wait(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // What the peer started goes with it.
            kill(-pid_, SIGKILL);
            pid_ = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

WalkReplay::WalkReplay(XWindowDriver& window, fs::path out, std::vector<Area> masks, Timing timing)
    : window_(window), out_(std::move(out)), masks_(std::move(masks)), timing_(timing) {}

bool WalkReplay::Alike(const Frame& a, const Frame& b, const std::vector<Area>& regions) const {
    const Frame ma = a.Masked(regions);
    const Frame mb = b.Masked(regions);
    if (timing_.tolerance <= 0.0) return ma == mb;
    if (ma.width != mb.width || ma.height != mb.height) return false;
    return ma.Differences(mb) <= int(timing_.tolerance * double(ma.pixels.size()));
}

Frame WalkReplay::Reached(const Frame& expected, const std::vector<Area>& regions, bool* settled) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timing_.settleTimeoutMs);
    bool matched = false;
    while (!expected.Empty() && std::chrono::steady_clock::now() < end) {
        matched = Alike(window_.Grab(), expected, regions);
        if (matched) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(timing_.pollMs));
    }
    return window_.Settled(matched ? timing_.matchedQuietMs : timing_.quietMs, timing_.settleTimeoutMs,
                           regions, settled);
}

// One the window never shows costs the settling time-out: that is told, and the screen it was
// given on kept as window/input-N.png, as a place to make a walk faster.
void WalkReplay::ready(size_t index) const {
    const Frame expected = Frame::FromPng(out_ / "before" / (std::to_string(index) + ".png"));
    const Frame shown = Reached(expected, masks_);
    if (expected.Empty() || Alike(shown, expected, masks_)) return;
    std::printf("input %zu: given on a screen other than the headless one\n", index);
    shown.SavePng(out_ / "window" / ("input-" + std::to_string(index) + ".png"));
}

bool WalkReplay::Give(const std::string& line, size_t index) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "shot") {
        std::string name;
        in >> name;
        if (onShot) onShot(name);
        return true;
    }
    if (verb == "exit") return false; // no window equivalent: a walk ends the program by its taps
    if (verb == "wait") {
        // Real time for the program's threads, as the headless run let it pass.
        int ms = 0;
        in >> ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return bool(in);
    }
    ready(index);
    if (verb == "tapat") {
        int x = 0, y = 0;
        in >> x >> y;
        window_.Tap(x, y);
        return bool(in);
    }
    if (verb == "drag") {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        in >> x1 >> y1 >> x2 >> y2;
        window_.Drag(x1, y1, x2, y2);
        return bool(in);
    }
    if (verb == "type") return window_.Type(line.substr(5));
    if (verb == "key") {
        int vk = 0;
        in >> vk;
        return window_.Key(vk);
    }
    if (verb == "close") {
        window_.Close();
        return true;
    }
    return false;
}
