// Starting the program headless to the main map, as a surveyor's day begins: QVTervo on the demo
// device folder opens the demo project from the start dialog, writes the main view to PNG and
// ends, against the floor of any program showing one 480x640 frame with text (Cairo and Pango,
// see floor/StartupFloor.cpp), both whole processes in turn in each iteration. ratio_to_limit is
// at most 1 within 1.5 times the floor, from the medians of the processor times (user and system,
// all threads): on a shared machine the wall clock also counts the others' turns and the disk's
// queue. The wall-clock medians are printed beside them.
#include "Measure.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using measure::median;
using measure::seconds;

constexpr double kLimitTimesFloor = 1.5;

// A device folder of the benchmark's own, the script that opens the project (and answers the
// reconnect question by connecting the demo instrument) and a folder for the screenshots; removed
// when the program ends.
struct StartupFolder {
    StartupFolder() : folder("pl-bench-startup-") {
        std::filesystem::create_directories(folder.path() / "shots");
        std::ofstream(folder.path() / "main.script") << "tap 1\ntap 3399\nshot main\nexit\n";
    }
    measure::BenchFolder folder;
};

const StartupFolder& startupFolder() {
    static const StartupFolder made;
    return made;
}

struct Times {
    double wall = -1;      // seconds
    double processor = -1; // seconds, user and system of all the process's threads
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// Runs the command to its end with its output thrown away; its times, negative when it could not
// start or did not end well.
Times run(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    std::vector<char*> args, env;
    for (const std::string& a : command)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {seconds(start), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void BM_StartupToTheMainMap(benchmark::State& state) {
    const std::filesystem::path& root = startupFolder().folder.path();
    const std::vector<std::string> program = {PL_QVTERVO,   "--demo",
                                              "--headless", "--screen=480x640",
                                              "--script",   (root / "main.script").string(),
                                              "--shots",    (root / "shots").string()};
    const std::vector<std::string> floor = {PL_STARTUP_FLOOR, (root / "floor.png").string()};
    const std::vector<std::string> device = {"PL_DEVICE_ROOT=" + (root / "device").string()};
    // The first run lays out the demo device folder; neither first run is counted.
    if (run(program, device).wall < 0 || run(floor, {}).wall < 0) {
        state.SkipWithError("the program or the floor did not run to its end");
        return;
    }
    std::vector<double> ours, bare, oursCpu, bareCpu;
    for (auto _ : state) {
        const Times started = run(program, device);
        state.PauseTiming();
        const Times drawn = run(floor, {});
        state.ResumeTiming();
        if (started.wall < 0 || drawn.wall < 0) {
            state.SkipWithError("the program or the floor did not run to its end");
            return;
        }
        ours.push_back(started.wall);
        bare.push_back(drawn.wall);
        oursCpu.push_back(started.processor);
        bareCpu.push_back(drawn.processor);
    }
    state.counters["startup_ms"] = median(ours) * 1e3;
    state.counters["floor_ms"] = median(bare) * 1e3;
    state.counters["x_floor_wall"] = median(ours) / median(bare);
    state.counters["startup_cpu_ms"] = median(oursCpu) * 1e3;
    state.counters["floor_cpu_ms"] = median(bareCpu) * 1e3;
    state.counters["x_floor"] = median(oursCpu) / median(bareCpu);
    state.counters["ratio_to_limit"] = median(oursCpu) / median(bareCpu) / kLimitTimesFloor;
}
BENCHMARK(BM_StartupToTheMainMap)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace
