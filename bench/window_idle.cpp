// What the program costs at rest in its real window: QVTervo on an Xvfb of its own, left alone for
// five seconds in the start dialog and again on the map after OK and connecting the demo
// instrument, its processor time (all its threads) read from /proc and given as a share of one
// core. Over 1% is reported as an error; ratio_to_limit is the larger share over 1% (at most 1
// within).
#include "tests/support/XServer.h"
#include "tests/window/XWindowDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr double kRestSeconds = 5.0;
constexpr double kAllowedShare = 0.01;

// The process's user and system time in seconds.
double processSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

class WindowedProgram {
public:
    WindowedProgram(const std::string& display, const std::filesystem::path& root, const char* screen) {
        const std::string displayEntry = "DISPLAY=" + display, rootEntry = "PL_DEVICE_ROOT=" + root.string();
        std::vector<std::string> env{displayEntry, rootEntry, "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "PL_DEVICE_ROOT=", 15) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string screenArg = std::string("--screen=") + screen;
        char* argv[] = {const_cast<char*>(PL_QVTERVO), const_cast<char*>("--demo"),
                        const_cast<char*>(screenArg.c_str()), nullptr};
        if (posix_spawn(&pid_, PL_QVTERVO, nullptr, nullptr, argv, envp.data()) != 0) pid_ = 0;
    }
    ~WindowedProgram() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

// The share of a core the program took over the rest, after its window settled.
double restShare(XWindowDriver& window, pid_t pid) {
    window.Settled(700, 20000);
    const double before = processSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kRestSeconds));
    return (processSeconds(pid) - before) / kRestSeconds;
}

void BM_IdleWindowCoreShare(benchmark::State& state) {
    const char* screen = state.range(0) == 0 ? "240x320" : "480x640";
    XServer server(60, true);
    if (!server.Available()) return state.SkipWithError("no Xvfb: scripts/setup installs it");
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qvtervo-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    double dialog = 0, map = 0;
    for (auto _ : state) {
        WindowedProgram program(server.Name(), root, screen);
        XWindowDriver window(server.Name());
        if (!program.Pid() || !window.Connected() || !window.FindWindowOf(program.Pid(), 30000))
            return state.SkipWithError("the program's window did not come");
        dialog = restShare(window, program.Pid()); // the start dialog
        const Frame start = window.Grab();
        // OK, the start dialog's first footer button, opens the demo project.
        window.Tap(start.width / 8, start.height - start.height / 20);
        // The reconnect question that follows: its connect button, the top one, connects the demo
        // instrument and shows the map.
        window.Settled(700, 20000);
        window.Tap(start.width / 2, start.height * 100 / 640);
        map = restShare(window, program.Pid());
        if (window.Grab() == start) return state.SkipWithError("OK did not open the demo project");
        state.SetIterationTime(2 * kRestSeconds);
    }
    std::filesystem::remove_all(root);
    state.counters["dialog_core_share"] = dialog;
    state.counters["map_core_share"] = map;
    state.counters["ratio_to_limit"] = std::max(dialog, map) / kAllowedShare;
    if (dialog >= kAllowedShare || map >= kAllowedShare)
        state.SkipWithError("the program at rest takes 1% of a core or more");
}
BENCHMARK(BM_IdleWindowCoreShare)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
