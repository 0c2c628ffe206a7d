// The program in its real window, as a surveyor uses it: QVTervo runs on an Xvfb of the test's
// own, driven by real X pointer and key events, and every screen a walk takes is the window's
// pixels after the last paint, compared pixel for pixel with the headless run of the same walk.
//
// A walk is a screen script (tests/data/window/*.script, see program/app/CScreenScript.h). It
// runs headless first, which writes its screens, the input it gave (taps on controls resolved to
// screen points) and the screen each input was given on; the same input then goes to the window
// through XTest, each once the window shows that screen, and at each "shot" the window's frame,
// once it has settled, must equal the headless screen. Every walk ends the
// program by its own taps, which both runs must survive to a clean exit. The window's frames are
// kept in the build's test-output/window-walk beside the headless ones, with a picture of the
// differences when there are any.
#include "tests/support/TestOutput.h"
#include "tests/support/XServer.h"
#include "tests/window/XWindowDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Display numbers of its own, apart from the other window tests'.
constexpr int kFirstDisplay = 70;
// A window is settled when its pixels stay the same this long; a step waits at most the time-out.
constexpr int kQuietMs = 700;
constexpr int kSettleTimeoutMs = 20000;
constexpr int kWindowTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 30000;
// Both runs see the same frozen wall clock (the timers keep the real one), so that what the
// program stamps with the time (the raw file's job record) is the same in both.
constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

std::map<std::string, std::string> frozenClock(std::map<std::string, std::string> env) {
    env["LD_PRELOAD"] = kFakeTime;
    env["FAKETIME"] = "2026-01-15 09:00:00";
    env["DONT_FAKE_MONOTONIC"] = "1";
    return env;
}

struct ScreenSize {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// A program started with its own environment entries over the test's; stopped when it is left.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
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
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }
    // The exit code once the program ended within the time, -1 when it did not (or was killed).
    int Wait(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

private:
    pid_t pid_ = 0;
};

std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

class WindowWalk : public ::testing::TestWithParam<std::tuple<const char*, ScreenSize>> {
protected:
    static void SetUpTestSuite() { server = std::make_unique<XServer>(kFirstDisplay, true); }
    static void TearDownTestSuite() { server.reset(); }

    std::string walk() const { return std::get<0>(GetParam()); }
    ScreenSize size() const { return std::get<1>(GetParam()); }

    // The headless run: its screens and the input it gave.
    void runHeadless(const fs::path& out) {
        Program headless({PL_QVTERVO, "--demo", "--headless", "--screen=" + size().Name(), "--script",
                          (fs::path(PL_TEST_DATA) / "window" / (walk() + ".script")).string(), "--shots",
                          (out / "headless").string(), "--record", (out / "input.txt").string(), "--before",
                          (out / "before").string()},
                         frozenClock({{"PL_DEVICE_ROOT", (out / "device-headless").string()}}));
        ASSERT_GT(headless.Pid(), 0);
        ASSERT_EQ(headless.Wait(120000), 0) << "the headless walk failed";
    }

    // Waits until the window shows `expected` (an empty frame: not at all), for at most the
    // settling time, and then until it settles. A program slowed by a busy machine may stay quiet
    // for a while before it shows what its input did, and the input before may still be on its way.
    static Frame reached(XWindowDriver& window, const Frame& expected, bool* settled = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleTimeoutMs);
        while (!expected.Empty() && window.Grab() != expected && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return window.Settled(kQuietMs, kSettleTimeoutMs, settled);
    }

    // Input `index` goes to the window once it shows the screen the headless run gave it on.
    static void ready(XWindowDriver& window, const fs::path& out, size_t index) {
        reached(window, Frame::FromPng(out / "before" / (std::to_string(index) + ".png")));
    }

    // Input `index` in the window; false when it cannot be given.
    bool give(XWindowDriver& window, const std::string& line, size_t index, const fs::path& out) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "shot") {
            std::string name;
            in >> name;
            compare(window, name, out);
            return true;
        }
        if (verb == "exit") return false; // no window equivalent: a walk ends the program by its taps
        ready(window, out, index);
        if (verb == "tapat") {
            int x = 0, y = 0;
            in >> x >> y;
            window.Tap(x, y);
            return bool(in);
        }
        if (verb == "drag") {
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            in >> x1 >> y1 >> x2 >> y2;
            window.Drag(x1, y1, x2, y2);
            return bool(in);
        }
        if (verb == "type") return window.Type(line.substr(5));
        if (verb == "key") {
            int vk = 0;
            in >> vk;
            return window.Key(vk);
        }
        if (verb == "close") {
            window.Close();
            return true;
        }
        return false;
    }

    void compare(XWindowDriver& window, const std::string& name, const fs::path& out) {
        const Frame expected = Frame::FromPng(out / "headless" / (name + ".png"));
        ASSERT_FALSE(expected.Empty()) << name << ": no headless screen";
        bool settled = false;
        const Frame frame = reached(window, expected, &settled);
        EXPECT_TRUE(settled) << name << ": the window kept changing";
        frame.SavePng(out / "window" / (name + ".png"));
        Frame marked;
        const int differing = frame.Differences(expected, &marked);
        if (differing == 0) return;
        marked.SavePng(out / "window" / (name + "-differences.png"));
        ADD_FAILURE() << name << ": " << differing << " pixels of the window differ from the headless screen"
                      << " (" << frame.width << "x" << frame.height << " against " << expected.width << "x"
                      << expected.height << "); see " << (out / "window").string();
    }

    static std::unique_ptr<XServer> server;
};

std::unique_ptr<XServer> WindowWalk::server;

TEST_P(WindowWalk, EveryScreenOfTheWindowIsTheHeadlessOneAfterTheLastPaint) {
    ASSERT_TRUE(server && server->Available()) << "no Xvfb: scripts/setup installs it";
    ASSERT_TRUE(fs::exists(kFakeTime)) << "no libfaketime: scripts/setup installs it";
    const fs::path out = TestOutputPath("window-walk") / (walk() + "-" + size().Name());
    fs::remove_all(out);
    fs::create_directories(out / "headless");
    fs::create_directories(out / "before");
    fs::create_directories(out / "window");
    runHeadless(out);
    if (HasFatalFailure()) return;
    const std::vector<std::string> input = lines(out / "input.txt");
    ASSERT_FALSE(input.empty());

    XWindowDriver window(server->Name());
    ASSERT_TRUE(window.Connected());
    ASSERT_TRUE(window.HasXTest()) << "the X server has no XTest extension";
    Program program({PL_QVTERVO, "--demo", "--screen=" + size().Name()},
                    frozenClock({{"DISPLAY", server->Name()},
                                 {"PL_DEVICE_ROOT", (out / "device-window").string()},
                                 {"SDL_AUDIODRIVER", "dummy"}}));
    ASSERT_GT(program.Pid(), 0);
    ASSERT_TRUE(window.FindWindowOf(program.Pid(), kWindowTimeoutMs)) << "no window";
    for (size_t i = 0; i < input.size(); ++i) {
        ASSERT_TRUE(window.WindowExists()) << "the window went before: " << input[i];
        ASSERT_TRUE(give(window, input[i], i, out)) << "cannot give: " << input[i];
    }
    EXPECT_EQ(program.Wait(kExitTimeoutMs), 0) << "the program did not end in order after the walk";
}

// Start and open the demo; store a point with typed north, east, elevation and code; expand and
// scroll a settings group; open and close the raw file editor, the point grid and a menu; leave
// the Draw tool by its X and meet a tool that is not built; expand a branch of the background
// layers' tree; the window's close question and Menu › Exit; set up and store a sideshot with the
// measuring bar; a trilateration and a resection set-up.
constexpr const char* kWalks[] = {"start",         "store-point", "settings",          "raw-editor",
                                  "point-grid",    "tools",       "background-layers", "close-and-exit",
                                  "measuring-bar", "resection"};
const ScreenSize kSizes[] = {{240, 320}, {480, 640}};

INSTANTIATE_TEST_SUITE_P(Walks, WindowWalk,
                         ::testing::Combine(::testing::ValuesIn(kWalks), ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<WindowWalk::ParamType>& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).Name();
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
