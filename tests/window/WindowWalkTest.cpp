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
// differences when there are any. A walk may need what its headless script test has: further
// arguments, a settings file and a peer on the program's first port; both runs get them. Each walk
// at each size is a CTest test of its own on an Xvfb of its own, so that they run side by side.
// A walk may have an NTRIP caster of its own too (str2str), killed and started again at its shots.
#include "tests/e2e/DayCaster.h"
#include "tests/support/TestOutput.h"
#include "tests/support/XServer.h"
#include "tests/window/ScreenLayoutCheck.h"
#include "tests/window/WalkReplay.h"
#include "tests/window/XWindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Display numbers of their own, apart from the other window tests': one for each walk and size.
constexpr int kFirstDisplay = 140;
// How long the window may take to come, the program to end and the headless run to finish.
constexpr int kWindowTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 30000;
constexpr int kHeadlessTimeoutMs = 120000;
// How often the headless run's shots are looked for, and how long str2str may take to serve.
constexpr int kShotPollMs = 50;
constexpr int kCasterTimeoutMs = 5000;
// The base screen the walks' regions are given in.
constexpr int kBaseWidth = 240;

struct ScreenSize {
    int width;
    int height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// What runs on the program's first port, as the headless script tests have it: nothing, the GeoCOM
// simulator, or an NMEA receiver playing the GNSS demo's recording, all of it or its first epoch
// standing still (a base on its mark, whose position is the same whenever it is read).
enum class Peer { None, GeoCom, Nmea, SteadyNmea };

// A region of the base screen (scaled with the screen) that shows what follows the wall time,
// such as a GNSS demo's live position or an averaging's epoch count, left out of the comparison
// of the named shots; the screens that input waits for leave out every region of the walk (they
// only pace the input).
struct Mask {
    Area region;
    std::vector<std::string> shots;
};

// A walk's NTRIP caster (tests/e2e/DayCaster.h: str2str serving the field day's RTCM recording),
// whose port takes the place of @CASTER_PORT@ in the walk's settings file. In both runs it is
// killed once the shot `down` is taken and started again once the shot `back` is.
struct Caster {
    const char* down = nullptr;
    const char* back = nullptr;
};

// A walk: its script in tests/data/window and what the program needs to run it.
struct Walk {
    const char* name;
    // The program's further arguments.
    std::vector<std::string> args = {};
    // A settings file of tests/data/app the program starts with, over the demo's.
    const char* settings = nullptr;
    Peer peer = Peer::None;
    std::vector<Mask> masks = {};
    // Pairs of shots whose map view must be the same in the headless run: a screen that closes
    // leaves nothing of its own on the map.
    std::vector<std::pair<const char*, const char*>> sameMap = {};
    // Records of tests/data/app appended to the demo project's raw file.
    const char* raw = nullptr;
    Caster caster = {};
    // A localization file of tests/data/app laid as the demo project's.
    const char* localization = nullptr;
};

// The demo device folder of the source tree.
fs::path demoDevice() {
    return fs::path(PL_TEST_DATA).parent_path().parent_path() / "demo" / "device";
}

// The program's command line, behind the walk's peer when it has one.
std::vector<std::string> commandOf(const Walk& walk, std::vector<std::string> program) {
    program.insert(program.begin() + 1, walk.args.begin(), walk.args.end());
    std::vector<std::string> command;
    if (walk.peer == Peer::GeoCom) command = {PL_GEOCOM_SIM};
    const std::string recording = (demoDevice() / "Programs" / "DemoNMEA.txt").string();
    if (walk.peer == Peer::Nmea) command = {PL_NMEA_SIM, recording};
    if (walk.peer == Peer::SteadyNmea) command = {PL_NMEA_SIM, "--steady", recording};
    command.insert(command.end(), program.begin(), program.end());
    return command;
}

// The walk's settings file as the device's, its caster's port in place.
void laySettings(const Walk& walk, const fs::path& device, const DayCaster* caster) {
    std::ifstream in(fs::path(PL_TEST_DATA) / "app" / walk.settings);
    std::string settings{std::istreambuf_iterator<char>(in), {}};
    const std::string placeholder = "@CASTER_PORT@";
    const std::size_t at = settings.find(placeholder);
    if (caster && at != std::string::npos)
        settings.replace(at, placeholder.size(), std::to_string(caster->Port()));
    std::ofstream(device / "Programs" / "Settings.xml", std::ios::binary | std::ios::trunc) << settings;
}

// The device folder a run starts on: none (the program lays out the demo) or the demo's with the
// walk's settings, raw records and localization file.
void layDeviceFolder(const Walk& walk, const fs::path& device, const DayCaster* caster) {
    if (!walk.settings && !walk.raw && !walk.localization) return;
    fs::copy(demoDevice(), device, fs::copy_options::recursive);
    if (walk.settings) laySettings(walk, device, caster);
    if (walk.localization)
        fs::copy_file(fs::path(PL_TEST_DATA) / "app" / walk.localization,
                      device / "QV Projects" / "Demo" / "Demo.loc", fs::copy_options::overwrite_existing);
    if (!walk.raw) return;
    std::ifstream records(fs::path(PL_TEST_DATA) / "app" / walk.raw);
    std::ofstream project(device / "QV Projects" / "Demo" / "Demo.raw", std::ios::app | std::ios::binary);
    for (std::string line; std::getline(records, line);)
        project << line << "\r\n";
}

// Start and open the demo; store a point with typed north, east, elevation and code; expand and
// scroll a settings group; open and close the raw file editor, the point grid scrolled across to
// its last column, and a menu; leave
// the Draw tool by its X and meet a tool that is not built; expand a branch of the background
// layers' tree; the window's close question and Menu › Exit; set up and store a sideshot with the
// measuring bar; a trilateration and a resection set-up; the measuring bar's tool modes; a staked
// point stored through the results report; the stake points dialog cancelled and the line
// selection of an arc through a point; the area tool and a long menu title; the zoom tool's tap;
// the road editors and the road settings; the demo road's station marks at an interval typed in the
// program settings; the GNSS rover's sky plot, its list and constellation choice and its task menu, a
// point it measures and stores and the calibration settings; a traverse closed and adjusted and the
// offset intersection of parallel and of crossing lines; a reference station averaged on an NMEA
// receiver; the GNSS demo's correction link on a caster that goes down and comes back; the
// inverse bar with both points typed; the import's file browser listing a file with its date; the
// point database's Find, whose selection one tap on the close button leaves with the screen; the
// multiple backsight typed into the manual shot, a record typed ahead by Tab and a horizontal of
// 85 minutes refused; the fit of a bad set of control points refused, the calibration kept.
const Walk kWalks[] = {
    {"start"},
    {"store-point"},
    {"settings"},
    {"raw-editor"},
    {"point-grid"},
    {"tools"},
    {"background-layers"},
    {"close-and-exit"},
    {"measuring-bar"},
    {"resection"},
    {"tool-modes"},
    {"stake-store"},
    {"stake-points", {}, nullptr, Peer::None, {}, {{"stake-points-map", "stake-points-cancelled"}}},
    {"stake-line"},
    {"area-tool"},
    {"zoom-tap"},
    {"road-editors"},
    {"road-settings"},
    {"station-marks"},
    // The demo rover's marker walks from point 1 towards point 2 with the wall time.
    {"gnss-tools", {"--instrument=32"}, nullptr, Peer::None, {{{18, 120, 95, 70}, {"gnss-tools-map"}}}},
    // The averaged solution and its precisions, the averaged position and the stored point with
    // the demo rover's marker follow the wall time.
    {"gnss-store",
     {"--instrument=32"},
     nullptr,
     Peer::None,
     {{{82, 22, 156, 120}, {"gnss-store-occupying"}},
      {{58, 98, 120, 70}, {"gnss-store-dialog"}},
      {{18, 90, 110, 90}, {"gnss-store-stored"}}}},
    // A short traverse in the raw file: its closure report and compass adjustment; the offset
    // intersection of parallel lines, then of crossing ones.
    {"traverse", {}, nullptr, Peer::None, {}, {}, "demo-traverse.raw"},
    // The count of epochs averaged and their minutes follow the wall time.
    {"gnss-reference",
     {},
     "gnss-reference-settings.xml",
     Peer::SteadyNmea,
     {{{60, 94, 176, 26}, {"reference-averaging"}}}},
    // The correction link against str2str, down after "ntrip-receiving" and back after
    // "ntrip-stopped". The demo rover's marker and the age of corrections and station id of
    // its recording follow the wall time.
    {"ntrip-link",
     {"--instrument=32"},
     "gnss-caster-settings.xml",
     Peer::None,
     {{{18, 120, 95, 70}, {"ntrip-connected"}},
      {{95, 36, 120, 20}, {"ntrip-receiving", "ntrip-status-stopped", "ntrip-receiving-again"}},
      {{95, 90, 120, 22}, {"ntrip-receiving", "ntrip-status-stopped", "ntrip-receiving-again"}}},
     {},
     nullptr,
     {"ntrip-receiving", "ntrip-stopped"}},
    // The correction link's settings and the caster list, and back through both.
    {"ntrip-caster-list", {"--instrument=32"}, "gnss-caster-settings.xml"},
    {"inverse"},
    {"import-file"},
    {"point-find"},
    {"multi-backsight"},
    {"calibration-fit", {}, nullptr, Peer::None, {}, {}, nullptr, {}, "bad-fit.loc"},
};
const ScreenSize kSizes[] = {{240, 320}, {480, 640}};
constexpr int kSizeCount = int(std::size(kSizes));

// The walk's caster, serving; none when the walk has none.
std::unique_ptr<DayCaster> casterOf(const Walk& walk, const fs::path& out) {
    if (!walk.caster.down) return nullptr;
    auto caster =
        std::make_unique<DayCaster>(fs::path(PL_TEST_DATA) / "e2e" / "day.rtcm3", out / "ntrip-sent.txt");
    EXPECT_TRUE(caster->Port() > 0 && caster->Serving(kCasterTimeoutMs))
        << "str2str does not serve: scripts/setup installs rtklib";
    return caster;
}

// The caster's outage at a shot of the walk.
void takeOutage(const Walk& walk, DayCaster* caster, const std::string& shot) {
    if (!caster) return;
    if (shot == walk.caster.down) caster->Stop();
    if (shot == walk.caster.back) caster->Start();
}

// The headless run's exit code, the caster's outage taken as the run writes its shots.
int waitHeadless(WalkProgram& headless, const Walk& walk, DayCaster* caster, const fs::path& shots) {
    if (!caster) return headless.Wait(kHeadlessTimeoutMs);
    std::set<std::string> taken;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeadlessTimeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        const int code = headless.Wait(kShotPollMs);
        if (headless.Pid() == 0) return code;
        for (const char* shot : {walk.caster.down, walk.caster.back})
            if (!taken.count(shot) && fs::exists(shots / (std::string(shot) + ".png"))) {
                taken.insert(shot);
                takeOutage(walk, caster, shot);
            }
    }
    return -1;
}

// The headless run of a walk at a size: its screens and their layouts in out/headless, the input
// it gave in out/input.txt and the screen before each input in out/before.
void RunHeadless(const Walk& walk, const ScreenSize& size, const fs::path& out, DayCaster* caster) {
    layDeviceFolder(walk, out / "device-headless", caster);
    WalkProgram headless(
        commandOf(walk, {PL_QVTERVO, "--demo", "--headless", "--screen=" + size.Name(), "--script",
                         (fs::path(PL_TEST_DATA) / "window" / (std::string(walk.name) + ".script")).string(),
                         "--shots", (out / "headless").string(), "--record", (out / "input.txt").string(),
                         "--before", (out / "before").string()}),
        FrozenClock({{"PL_DEVICE_ROOT", (out / "device-headless").string()}}));
    ASSERT_GT(headless.Pid(), 0);
    ASSERT_EQ(waitHeadless(headless, walk, caster, out / "headless"), 0) << "the headless walk failed";
}

class WindowWalk : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    const Walk& walk() const { return kWalks[std::get<0>(GetParam())]; }
    ScreenSize size() const { return kSizes[std::get<1>(GetParam())]; }
    int display() const {
        return kFirstDisplay + std::get<0>(GetParam()) * kSizeCount + std::get<1>(GetParam());
    }

    // The walk's regions in this screen's pixels: those of the shot, or all when it is empty.
    std::vector<Area> masks(const std::string& shot = {}) const {
        const int scale = size().width / kBaseWidth;
        std::vector<Area> out;
        for (const Mask& m : walk().masks) {
            if (!shot.empty() && std::find(m.shots.begin(), m.shots.end(), shot) == m.shots.end()) continue;
            const Area& r = m.region;
            out.push_back({r.x * scale, r.y * scale, r.width * scale, r.height * scale});
        }
        return out;
    }

    void compare(const WalkReplay& replay, const std::string& name, const fs::path& out) {
        const Frame expected = Frame::FromPng(out / "headless" / (name + ".png"));
        ASSERT_FALSE(expected.Empty()) << name << ": no headless screen";
        bool settled = false;
        const std::vector<Area> regions = masks(name);
        const Frame frame = replay.Reached(expected, regions, &settled);
        EXPECT_TRUE(settled) << name << ": the window kept changing";
        frame.SavePng(out / "window" / (name + ".png"));
        Frame marked;
        const int differing = frame.Masked(regions).Differences(expected.Masked(regions), &marked);
        if (differing == 0) return;
        marked.SavePng(out / "window" / (name + "-differences.png"));
        ADD_FAILURE() << name << ": " << differing << " pixels of the window differ from the headless screen"
                      << " (" << frame.width << "x" << frame.height << " against " << expected.width << "x"
                      << expected.height << "); see " << (out / "window").string();
    }
};

TEST_P(WindowWalk, EveryScreenOfTheWindowIsTheHeadlessOneAfterTheLastPaint) {
    ASSERT_TRUE(fs::exists(kFakeTime)) << "no libfaketime: scripts/setup installs it";
    const fs::path out = TestOutputPath("window-walk") / (std::string(walk().name) + "-" + size().Name());
    fs::remove_all(out);
    fs::create_directories(out / "headless");
    fs::create_directories(out / "before");
    fs::create_directories(out / "window");
    const std::unique_ptr<DayCaster> caster = casterOf(walk(), out);
    if (HasFailure()) return;
    RunHeadless(walk(), size(), out, caster.get());
    if (HasFatalFailure()) return;
    const std::vector<std::string> input = InputLines(out / "input.txt");
    ASSERT_FALSE(input.empty());

    XServer server(display(), true);
    ASSERT_TRUE(server.Available()) << "no Xvfb: scripts/setup installs it";
    XWindowDriver window(server.Name());
    ASSERT_TRUE(window.Connected());
    ASSERT_TRUE(window.HasXTest()) << "the X server has no XTest extension";
    layDeviceFolder(walk(), out / "device-window", caster.get());
    WalkProgram program(commandOf(walk(), {PL_QVTERVO, "--demo", "--screen=" + size().Name()}),
                        FrozenClock({{"DISPLAY", server.Name()},
                                     {"PL_DEVICE_ROOT", (out / "device-window").string()},
                                     {"SDL_AUDIODRIVER", "dummy"}}));
    ASSERT_GT(program.Pid(), 0);
    ASSERT_TRUE(window.FindWindowOf(program.Pid(), kWindowTimeoutMs)) << "no window";
    WalkReplay replay(window, out, masks(), {});
    replay.onShot = [&](const std::string& name) {
        compare(replay, name, out);
        takeOutage(walk(), caster.get(), name);
    };
    for (size_t i = 0; i < input.size(); ++i) {
        ASSERT_TRUE(window.WindowExists()) << "the window went before: " << input[i];
        ASSERT_TRUE(replay.Give(input[i], i)) << "cannot give: " << input[i];
    }
    EXPECT_EQ(program.Wait(kExitTimeoutMs), 0) << "the program did not end in order after the walk";
}

// Each font cache file fontconfig keeps for the system and for the user, with its time.
std::map<fs::path, fs::file_time_type> FontCaches() {
    std::map<fs::path, fs::file_time_type> out;
    const char* home = std::getenv("HOME");
    for (const fs::path& folder :
         {fs::path("/var/cache/fontconfig"), fs::path(home ? home : "/") / ".cache/fontconfig"}) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            out[entry.path()] = entry.last_write_time(error);
    }
    return out;
}

// A program on the frozen clock would take the font caches for stale and write them again with its
// dates, for every later start on the real clock to find stale and write once more.
TEST(FrozenClock, LeavesTheFontCachesAsTheyWere) {
    ASSERT_TRUE(fs::exists(kFakeTime)) << "no libfaketime: scripts/setup installs it";
    const fs::path out = TestOutputPath("frozen-clock");
    fs::remove_all(out);
    fs::create_directories(out / "shots");
    std::ofstream(out / "main.script") << "tap 1\ntap 3399\nshot main\nexit\n";
    const std::vector<std::string> start = {PL_QVTERVO,   "--demo",
                                            "--headless", "--screen=240x320",
                                            "--script",   (out / "main.script").string(),
                                            "--shots",    (out / "shots").string()};
    const std::map<std::string, std::string> device = {{"PL_DEVICE_ROOT", (out / "device").string()}};
    // A start on the real clock first leaves the caches as the real clock finds them.
    ASSERT_EQ(WalkProgram(start, device).Wait(kExitTimeoutMs), 0);
    const std::map<fs::path, fs::file_time_type> before = FontCaches();
    ASSERT_EQ(WalkProgram(start, FrozenClock(device)).Wait(kExitTimeoutMs), 0);
    EXPECT_EQ(FontCaches(), before);
}

// The map view's window (the frame's first pane) in a layout; empty when none is shown.
constexpr int kMapViewId = 59648;
Area mapViewOf(const std::vector<LayoutWindow>& windows) {
    for (const LayoutWindow& w : windows)
        if (w.id == kMapViewId) return w.rect;
    return {};
}

// How many pixels of the map view differ between two shots of a folder (all of the view when the
// shots cannot be read or the view moved).
int mapDifferences(const fs::path& shots, const std::string& first, const std::string& second) {
    const Area view = mapViewOf(ReadLayout(shots / (first + ".layout")));
    const Frame a = Frame::FromPng(shots / (first + ".png"));
    const Frame b = Frame::FromPng(shots / (second + ".png"));
    const Area other = mapViewOf(ReadLayout(shots / (second + ".layout")));
    const int all = std::max(1, view.width * view.height);
    if (a.Empty() || b.Empty() || a.width != b.width || a.height != b.height || view.x != other.x ||
        view.y != other.y || view.width != other.width || view.height != other.height)
        return all;
    int differing = 0;
    for (int y = std::max(0, view.y); y < std::min(a.height, view.y + view.height); ++y)
        for (int x = std::max(0, view.x); x < std::min(a.width, view.x + view.width); ++x) {
            const size_t i = size_t(y) * size_t(a.width) + size_t(x);
            if (a.pixels[i] != b.pixels[i]) ++differing;
        }
    return differing;
}

// The walk run headless into out: each of its shots keeps the layout rules
// (tests/window/ScreenLayoutCheck.h), and the map views the walk names alike are alike; no X
// server is needed.
void ExpectLaidOut(const Walk& walk, const ScreenSize& size, const fs::path& out) {
    fs::remove_all(out);
    fs::create_directories(out / "headless");
    fs::create_directories(out / "before");
    const std::unique_ptr<DayCaster> caster = casterOf(walk, out);
    if (::testing::Test::HasFailure()) return;
    RunHeadless(walk, size, out, caster.get());
    if (::testing::Test::HasFatalFailure()) return;
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(out / "headless")) {
        if (entry.path().extension() != ".layout") continue;
        ++shots;
        const std::string shot = entry.path().stem().string();
        const std::vector<LayoutWindow> windows = ReadLayout(entry.path());
        const Frame screen = Frame::FromPng(out / "headless" / (shot + ".png"));
        ASSERT_FALSE(windows.empty()) << shot << ": no layout";
        ASSERT_FALSE(screen.Empty()) << shot << ": no screen";
        for (const std::string& finding : CheckLayout(windows, screen))
            ADD_FAILURE() << shot << ": " << finding;
    }
    EXPECT_GT(shots, 0);
    for (const auto& [first, second] : walk.sameMap)
        EXPECT_EQ(mapDifferences(out / "headless", first, second), 0)
            << second << ": the map view differs from " << first << "'s";
}

// The walks' layout is checked on the window's screens and on the landscape one, where the
// dialogs take their landscape templates or lay out their portrait ones in a wide, low client.
const ScreenSize kLayoutSizes[] = {{240, 320}, {480, 640}, {320, 240}};
// Each walk at each layout size.
std::vector<std::tuple<int, int>> layoutRuns() {
    std::vector<std::tuple<int, int>> runs;
    for (int w = 0; w < int(std::size(kWalks)); ++w)
        for (int s = 0; s < int(std::size(kLayoutSizes)); ++s)
            runs.emplace_back(w, s);
    return runs;
}

class LayoutWalk : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    const Walk& walk() const { return kWalks[std::get<0>(GetParam())]; }
    ScreenSize size() const { return kLayoutSizes[std::get<1>(GetParam())]; }
};

// Every screen of the walk, as the headless run laid it out, keeps the layout rules.
TEST_P(LayoutWalk, EveryScreenIsLaidOutWithinItsControls) {
    ExpectLaidOut(walk(), size(),
                  TestOutputPath("window-layout") / (std::string(walk().name) + "-" + size().Name()));
}

// Walks of screens that have templates of their own for a screen wider than it is tall, run
// headless at the landscape screens for their layout: the instrument's basic measure and its
// target screens against the GeoCOM simulator.
const Walk kLandscapeWalks[] = {
    {"target-screens", {}, "geocom-settings.xml", Peer::GeoCom},
};
const ScreenSize kLandscapeSizes[] = {{320, 240}, {640, 480}};

class LandscapeWalk : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    const Walk& walk() const { return kLandscapeWalks[std::get<0>(GetParam())]; }
    ScreenSize size() const { return kLandscapeSizes[std::get<1>(GetParam())]; }
};

TEST_P(LandscapeWalk, EveryScreenIsLaidOutWithinItsControls) {
    ExpectLaidOut(walk(), size(),
                  TestOutputPath("window-layout") / (std::string(walk().name) + "-" + size().Name()));
}

INSTANTIATE_TEST_SUITE_P(Walks, LandscapeWalk,
                         ::testing::Combine(::testing::Range(0, int(std::size(kLandscapeWalks))),
                                            ::testing::Range(0, int(std::size(kLandscapeSizes)))),
                         [](const ::testing::TestParamInfo<LandscapeWalk::ParamType>& info) {
                             std::string name = std::string(kLandscapeWalks[std::get<0>(info.param)].name) +
                                                "_" + kLandscapeSizes[std::get<1>(info.param)].Name();
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Walks, LayoutWalk, ::testing::ValuesIn(layoutRuns()),
                         [](const ::testing::TestParamInfo<LayoutWalk::ParamType>& info) {
                             std::string name = std::string(kWalks[std::get<0>(info.param)].name) + "_" +
                                                kLayoutSizes[std::get<1>(info.param)].Name();
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Walks, WindowWalk,
                         ::testing::Combine(::testing::Range(0, int(std::size(kWalks))),
                                            ::testing::Range(0, kSizeCount)),
                         [](const ::testing::TestParamInfo<WindowWalk::ParamType>& info) {
                             std::string name = std::string(kWalks[std::get<0>(info.param)].name) + "_" +
                                                kSizes[std::get<1>(info.param)].Name();
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
