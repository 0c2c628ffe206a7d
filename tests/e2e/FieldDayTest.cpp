// A surveyor's day, end to end, in the real window: the launcher starts the program on an Xvfb of
// the test's own, with the robotic total station (the GeoCOM simulator) on its first port and a
// GNSS rover (the ComNav simulator) on its second, and real X input walks
// tests/data/e2e/day.script through the program's own screens: a new state-plane project in US
// feet, a set-up with a backsight, sideshots that build linework, a traverse leg, a resection,
// GNSS points measured with corrections from an NTRIP caster (str2str, killed and started again
// mid-session) and a site calibration, point and line stakeout, an alignment made from two points
// and staked at a station and offset, the surface of the points with its volume against a plane,
// and the exports. The input is the one the same walk gives headless (where taps on controls
// become screen points); each input goes to the window once it shows the screen the headless run
// gave it on, and each screen the walk names is kept from the window. Then the program is killed
// with SIGKILL, started again through the launcher, and the project must reopen with every point
// and raw record it held. Outside tools check every file the day wrote (tests/e2e/check_day.py).
// A shorter day runs at 240x320.
//
// The processes are started in process groups of their own and stopped by their ids; whatever
// is left when the test process ends, in any way, is ended by its reaper (LeftoverReaper.h). The
// window's screens go to the build's test-output/field-day.
#include "tests/e2e/DayCaster.h"
#include "tests/e2e/LeftoverReaper.h"
#include "tests/support/TestOutput.h"
#include "tests/support/XServer.h"
#include "tests/window/WalkReplay.h"
#include "tests/window/XWindowDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Display numbers of their own, apart from the window walks'.
constexpr int kFirstDisplay = 200;
constexpr int kHeadlessTimeoutMs = 360000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kExitTimeoutMs = 30000;
constexpr int kKilledTimeoutMs = 10000;
// The walks' screens compared to pace the input may differ in this share of their pixels (a
// caret's blink, a repaint on its way) and still be the screen the headless run gave it on.
constexpr double kScreenTolerance = 0.002;
constexpr const char* kProject = "QV Projects/Day";
constexpr int kCasterTimeoutMs = 5000;
// The GNSS store records (four control points, five GNSS points) after which the caster goes
// down and comes back.
constexpr int kStoredBeforeRestart = 9;

[[maybe_unused]] ::testing::Environment* const kReaper =
    ::testing::AddGlobalTestEnvironment(new LeftoverReaper);

fs::path testData() {
    return fs::path(PL_TEST_DATA);
}

fs::path demoDevice() {
    return testData().parent_path().parent_path() / "demo" / "device";
}

// The demo device folder with the day's settings: the robotic total station on the first port,
// the GNSS rover on the second taking corrections from the caster at `casterPort`, and the
// coordinate-system list that offers the state-plane system.
void layDevice(const fs::path& device, int casterPort) {
    fs::create_directories(device.parent_path());
    fs::copy(demoDevice(), device, fs::copy_options::recursive);
    std::ifstream in(testData() / "e2e" / "day-settings.xml");
    std::string settings{std::istreambuf_iterator<char>(in), {}};
    const std::string placeholder = "@CASTER_PORT@";
    settings.replace(settings.find(placeholder), placeholder.size(), std::to_string(casterPort));
    std::ofstream(device / "Programs" / "Settings.xml", std::ios::trunc) << settings;
    std::ifstream list(testData() / "e2e" / "day-program.ini");
    std::ofstream ini(device / "Programs" / "Pellaro.ini", std::ios::app);
    ini << "\n" << list.rdbuf();
}

// The program behind the instrument simulator, whose prisms walk as the day's file says, and the
// GNSS rover, which stands on each of the day's positions until the project's raw file in
// `device` has stored it and keeps the corrections it was sent in `corrections`.
std::vector<std::string> onInstrument(std::vector<std::string> program, const fs::path& device,
                                      const fs::path& corrections) {
    std::vector<std::string> command = {PL_GEOCOM_SIM,
                                        "--walk",
                                        (testData() / "e2e" / "day-prisms.txt").string(),
                                        PL_COMNAV_SIM,
                                        "--positions",
                                        (testData() / "e2e" / "day-gnss.txt").string(),
                                        "--raw",
                                        (device / kProject / "Day.raw").string(),
                                        "--record",
                                        corrections.string(),
                                        "--sky",
                                        (testData() / "e2e" / "day-sky.nmea").string()};
    command.insert(command.end(), program.begin(), program.end());
    return command;
}

// The processes of a process group that run the named program.
std::vector<pid_t> groupMembers(pid_t group, const std::string& program) {
    std::vector<pid_t> out;
    DIR* proc = opendir("/proc");
    if (!proc) return out;
    while (dirent* e = readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name == program && getpgid(pid) == group) out.push_back(pid);
    }
    closedir(proc);
    return out;
}

bool gone(pid_t pid, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (kill(pid, 0) != 0) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The checker's output and exit code.
int runChecker(const std::vector<std::string>& args, std::string& output) {
    std::string command = std::string(PL_PYTHON) + " " + PL_DAY_CHECKER;
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FieldDay : public ::testing::Test {
protected:
    // One walk: run headless on its own copy of the device folder, then in the window through
    // the launcher on the day's device folder. The window is left open (the program runs on)
    // when the walk does not end it.
    struct Walk {
        std::string name;
        std::string screen;
    };

    void SetUp() override {
        ASSERT_TRUE(fs::exists(kFakeTime)) << "no libfaketime: scripts/setup installs it";
        ASSERT_EQ(access(PL_PYTHON, X_OK), 0) << "no " << PL_PYTHON << ": scripts/setup installs it";
    }

    fs::path outOf(const Walk& walk) const {
        return TestOutputPath("field-day") / (walk.name + "-" + walk.screen);
    }

    // The headless run of the walk on `device`: its screens, its input and the screen before each.
    void runHeadless(const Walk& walk, const fs::path& device) {
        const fs::path out = outOf(walk);
        for (const char* folder : {"headless", "before", "window"})
            fs::create_directories(out / folder);
        WalkProgram headless(
            onInstrument({PL_QVTERVO, "--demo", "--headless", "--screen=" + walk.screen, "--script",
                          (testData() / "e2e" / (walk.name + ".script")).string(), "--shots",
                          (out / "headless").string(), "--record", (out / "input.txt").string(), "--before",
                          (out / "before").string()},
                         device, out / "headless-corrections.rtcm3"),
            FrozenClock({{"PL_DEVICE_ROOT", device.string()}}));
        ASSERT_GT(headless.Pid(), 0);
        ASSERT_EQ(headless.Wait(kHeadlessTimeoutMs), 0) << walk.name << ": the headless walk failed";
    }

    // The program started through its launcher in the window, as a user starts it.
    std::unique_ptr<WalkProgram> launch(const Walk& walk, const fs::path& device, const XServer& server) {
        const fs::path desktop = outOf(walk) / "desktop";
        return std::make_unique<WalkProgram>(
            onInstrument({PL_SPLASHTERVO, "--demo", "--screen=" + walk.screen}, device,
                         outOf(walk) / "corrections.rtcm3"),
            FrozenClock({{"DISPLAY", server.Name()},
                         {"PL_DEVICE_ROOT", device.string()},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"XDG_DATA_HOME", (desktop / "data").string()},
                         {"XDG_CONFIG_HOME", (desktop / "config").string()},
                         {"XDG_DESKTOP_DIR", (desktop / "Desktop").string()}}));
    }

    // The headless run's input given to the window; each screen the walk names is kept from the
    // window as window/NAME.png, with the pixels it differs from the headless one by told.
    void replay(const Walk& walk, XWindowDriver& window) {
        const fs::path out = outOf(walk);
        const std::vector<std::string> input = InputLines(out / "input.txt");
        ASSERT_FALSE(input.empty());
        WalkReplay::Timing timing;
        timing.tolerance = kScreenTolerance;
        WalkReplay replay(window, out, {}, timing);
        replay.onShot = [&](const std::string& name) {
            const Frame expected = Frame::FromPng(out / "headless" / (name + ".png"));
            bool settled = false;
            const Frame frame = replay.Reached(expected, {}, &settled);
            EXPECT_TRUE(settled) << name << ": the window kept changing";
            EXPECT_TRUE(frame.SavePng(out / "window" / (name + ".png"))) << name << ": no window screen";
            if (!expected.Empty() && !replay.Alike(frame, expected, {}))
                std::printf("%s: the window differs from the headless screen in %d pixels\n", name.c_str(),
                            frame.Differences(expected));
        };
        for (size_t i = 0; i < input.size(); ++i) {
            ASSERT_TRUE(window.WindowExists()) << walk.name << ": the window went before: " << input[i];
            ASSERT_TRUE(replay.Give(input[i], i)) << walk.name << ": cannot give: " << input[i];
        }
    }
};

TEST_F(FieldDay, TheDayFromTheLauncherToFilesThatOutsideToolsReadSurvivesAKill) {
    const Walk day{"day", "480x640"};
    const Walk reopen{"reopen", "480x640"};
    fs::remove_all(outOf(day));
    fs::remove_all(outOf(reopen));
    const fs::path device = outOf(day) / "device";
    fs::create_directories(outOf(day));
    // One caster for both runs, killed and started again in each once the rover has stored the
    // control points and half the GNSS points.
    DayCaster caster(testData() / "e2e" / "day.rtcm3", outOf(day) / "ntrip-sent.txt");
    ASSERT_GT(caster.Port(), 0);
    ASSERT_TRUE(caster.Serving(kCasterTimeoutMs)) << "str2str does not serve: scripts/setup installs rtklib";
    layDevice(outOf(day) / "device-headless", caster.Port());
    caster.RestartWhenStored(outOf(day) / "device-headless" / kProject / "Day.raw", kStoredBeforeRestart);
    runHeadless(day, outOf(day) / "device-headless");
    if (HasFatalFailure()) return;
    ASSERT_EQ(caster.Restarts(), 1) << "the headless day did not store its GNSS points";

    XServer server(kFirstDisplay, true);
    ASSERT_TRUE(server.Available()) << "no Xvfb: scripts/setup installs it";
    XWindowDriver window(server.Name());
    ASSERT_TRUE(window.Connected());
    ASSERT_TRUE(window.HasXTest()) << "the X server has no XTest extension";
    layDevice(device, caster.Port());
    caster.RestartWhenStored(device / kProject / "Day.raw", kStoredBeforeRestart);
    auto program = launch(day, device, server);
    ASSERT_GT(program->Pid(), 0);
    ASSERT_TRUE(window.FindWindowOf(program->Pid(), kWindowTimeoutMs, "QVTervo")) << "no program window";
    replay(day, window);
    if (HasFatalFailure()) return;
    EXPECT_EQ(caster.Restarts(), 2) << "the window's day did not store its GNSS points";

    // What the project held before the kill, for the check after it.
    const fs::path kept = outOf(day) / "before-kill";
    fs::create_directories(kept);
    for (const char* file : {"Day.raw", "Day.dbf"})
        fs::copy_file(device / kProject / file, kept / file);
    const std::vector<pid_t> running = groupMembers(program->Pid(), "QVTervo");
    ASSERT_EQ(running.size(), 1u) << "the launcher's program is not running";
    ASSERT_EQ(kill(running[0], SIGKILL), 0);
    ASSERT_TRUE(gone(running[0], kKilledTimeoutMs));
    program.reset();

    // Started again through the launcher, the program reopens the project.
    fs::create_directories(outOf(reopen));
    fs::copy(device, outOf(reopen) / "device-headless", fs::copy_options::recursive);
    runHeadless(reopen, outOf(reopen) / "device-headless");
    if (HasFatalFailure()) return;
    XWindowDriver again(server.Name());
    program = launch(reopen, device, server);
    ASSERT_TRUE(again.FindWindowOf(program->Pid(), kWindowTimeoutMs, "QVTervo")) << "no program window";
    replay(reopen, again);
    if (HasFatalFailure()) return;
    EXPECT_EQ(program->Wait(kExitTimeoutMs), 0) << "the program did not end in order after reopening";

    std::string report;
    const int checked =
        runChecker({"day", (device / kProject).string(), kept.string(), outOf(day).string()}, report);
    std::printf("%s", report.c_str());
    EXPECT_EQ(checked, 0) << "the outside tools did not read the day's files as the point table holds them";
}

// The shorter day on the small screen: a new state-plane project, the occupied point stored, the
// point grid, and the program ended by its menu.
TEST_F(FieldDay, AShorterDayOnTheSmallScreen) {
    const Walk walk{"short-day", "240x320"};
    fs::remove_all(outOf(walk));
    const fs::path device = outOf(walk) / "device";
    layDevice(outOf(walk) / "device-headless", 0);
    runHeadless(walk, outOf(walk) / "device-headless");
    if (HasFatalFailure()) return;
    XServer server(kFirstDisplay + 10, true);
    ASSERT_TRUE(server.Available()) << "no Xvfb: scripts/setup installs it";
    XWindowDriver window(server.Name());
    ASSERT_TRUE(window.Connected());
    layDevice(device, 0);
    auto program = launch(walk, device, server);
    ASSERT_TRUE(window.FindWindowOf(program->Pid(), kWindowTimeoutMs, "QVTervo")) << "no program window";
    replay(walk, window);
    if (HasFatalFailure()) return;
    EXPECT_EQ(program->Wait(kExitTimeoutMs), 0) << "the program did not end in order";
    std::string report;
    const int checked = runChecker({"points", (device / kProject).string()}, report);
    std::printf("%s", report.c_str());
    EXPECT_EQ(checked, 0);
}

} // namespace
