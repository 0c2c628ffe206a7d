// The splash run as the launcher runs it, headless against the test clock: the start-up after half
// a second, the free-memory question, the messages, the main program started with the launcher's
// folder, the pause, and the splash's screenshots.
#include "LauncherFolders.h"

#include "launcher/CSplashDlg.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/FileReplacement.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;

MEMORYSTATUS Available(double megabytes) {
    MEMORYSTATUS status;
    status.dwAvailPhys = DWORD(megabytes * kMegabyte);
    return status;
}

// Answers are queued before the splash opens, since DoModal does not return until the splash has
// ended; everything a test checks while it is up therefore runs inside a responder.
class CSplashDlgTest : public ::testing::Test {
protected:
    // A splash or box that nothing ends ends itself, so that a fault cannot hang the test.
    explicit CSplashDlgTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders are static and outlive the fixture, so the switch and the queued answers are
    // put back here for the next test. A box that nobody answered fails the test that caused it.
    ~CSplashDlgTest() override {
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }

    // The default of 64 MB is well above the limit, so tests that are not about memory never meet
    // the question. The callback holds its own copy of freeMb because it is called after this
    // method has returned.
    LauncherSetup Setup(double freeMb = 64) {
        LauncherSetup setup;
        setup.module = folders.Module();
        setup.arguments = {L"--demo", L"--screen=240x320"};
        setup.memory = [freeMb] { return Available(freeMb); };
        return setup;
    }
    // A main program that writes its arguments, one a line, beside itself.
    void StandIn(const fs::path& program) {
        // $0 is the path the script was started by, so the name of the output file also tells
        // which copy ran.
        LauncherFolders::Write(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        // The system refuses to execute a file that has no execute permission.
        fs::permissions(program, fs::perms::owner_all);
    }
    // The stand-in's arguments once it has written them.
    static std::string ArgumentsOf(const fs::path& program) {
        const fs::path file = program.string() + ".args";
        // The program runs in a process of its own and in real time, which the test clock does not
        // drive, hence a real wait of at most 500 times 10 ms, or 5 seconds.
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file before printf fills it, so its existence alone does not mean
        // the arguments are there.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return LauncherFolders::Read(file);
    }
    // Runs the splash; during runs while it is up, after the start-up tick.
    int Run(LauncherSetup setup, const std::function<void()>& during = {}) {
        CSplashDlg splash(std::move(setup));
        // The responder drives the whole run: it lets the splash settle, moves the clock to the
        // start-up, calls during, then moves the clock over the pause so that DoModal can return.
        ModalResponders::AnswerDialog(CSplashDlg::kTemplate, [&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::AdvanceClock(CSplashDlg::kStartDelayMs);
            // A start-up that fails at once has already ended the dialog, and then during is
            // skipped. Tests use this to tell whether there was a pause.
            if (during && d.IsModal() && ::IsWindowVisible(d.GetSafeHwnd())) during();
            TestHarness::AdvanceClock(CSplashDlg::kPauseMs);
        });
        return int(splash.DoModal());
    }
    // Each box in turn gets the next answer; its text is kept in boxes.
    void AnswerBoxes(const std::vector<int>& answers) {
        // One responder is queued for each answer. The answer is captured by value because the box
        // comes up long after the loop is over.
        for (int answer : answers)
            ModalResponders::AnswerMessageBox([this, answer](const CString& text, const CString&, UINT) {
                boxes.push_back(text);
                return answer;
            });
    }

    TestHarness harness;
    LauncherFolders folders;
    // Texts of the answered boxes in the order shown. They add up over several runs in one test,
    // so the latest is at the back.
    std::vector<CString> boxes;
};

TEST_F(CSplashDlgTest, MainProgramGetsTheFolderWithItsSeparatorThenTheArguments) {
    const fs::path program = folders.programs / "QVTervo";
    StandIn(program);
    // Set only inside the callback; without it the test would pass unnoticed if the callback, and
    // the check in it, never ran.
    bool pausing = false;
    EXPECT_EQ(CSplashDlg::kStarted, Run(Setup(), [&] {
                  pausing = true;
                  EXPECT_EQ(folders.programs.string() + "/\n--demo\n--screen=240x320\n",
                            ArgumentsOf(program));
              }));
    EXPECT_TRUE(pausing) << "the splash stays up for the pause";
}

// The limit is compared in whole megabytes: 12.9 counts as 12 and passes, 11.99 counts as 11 and
// asks. The box shows the cut number too, as 11.0 and not 11.99.
TEST_F(CSplashDlgTest, FreeMemoryBelowTwelveMegabytesAsks) {
    const fs::path program = folders.programs / "QVTervo";
    StandIn(program);
    EXPECT_EQ(CSplashDlg::kStarted, Run(Setup(12.9)));
    EXPECT_TRUE(boxes.empty()) << "12.9 MB counts as 12";
    // Waits for the first program to write its file before removing it; a late write would
    // otherwise look like a start after the answer No.
    ArgumentsOf(program);
    fs::remove(program.string() + ".args");

    AnswerBoxes({IDNO});
    EXPECT_EQ(CSplashDlg::kNotStarted, Run(Setup(11.99)));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(
        CString(L"Available free memory space is 11.0MB and a minimum of 12MB is required, continuing may "
                L"cause inconsistent program behaviour. Continue with program start up?"),
        boxes[0]);
    EXPECT_FALSE(fs::exists(program.string() + ".args")) << "No starts nothing";

    AnswerBoxes({IDYES});
    EXPECT_EQ(CSplashDlg::kStarted, Run(Setup(0.5)));
    // Half a megabyte is cut to 0. The leading space keeps a number such as 10.0MB from matching.
    EXPECT_NE(std::string::npos, boxes.back().Find(L" 0.0MB")) << boxes.back().utf8();
    EXPECT_FALSE(ArgumentsOf(program).empty()) << "Yes starts it";
}

// Both failures return the same code and differ in what is seen: a missing program gives a box and
// ends at once, while one that cannot be run gets the pause and no box. The single queued answer
// is used up by the first run.
TEST_F(CSplashDlgTest, MissingOrUnstartableProgramEndsWithTheSecondCode) {
    AnswerBoxes({IDOK});
    bool paused = false;
    EXPECT_EQ(CSplashDlg::kNotStarted, Run(Setup(), [&] { paused = true; }));
    EXPECT_EQ((std::vector<CString>{L"Quovale not installed. Please re-install."}), boxes);
    EXPECT_FALSE(paused) << "ends without the pause";

    // A program that cannot be run: the pause, then the end.
    LauncherFolders::Write(folders.programs / "QVTervo", "not a program");
    EXPECT_EQ(CSplashDlg::kNotStarted, Run(Setup(), [&] { paused = true; }));
    EXPECT_TRUE(paused);
}

TEST_F(CSplashDlgTest, FailedRefreshIsReportedAndTheInstalledProgramStarts) {
    const fs::path installed = folders.Device(L"\\Windows\\QVTervo");
    StandIn(installed);
    // The refresh copy written next differs from this file in size and time, so a refresh is due
    // and the fault below is reached.
    fs::last_write_time(installed, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    LauncherFolders::Write(folders.programs / "QVTervo.ex_", "#!/bin/sh\necho refreshed > \"$0.args\"\n");
    AnswerBoxes({IDOK});
    // Only the rename step fails, with EIO; 0 lets the other steps go on. The new content
    // therefore never takes the installed program's place.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const fs::path&) {
        return step == pl::sys::DurableStep::Rename ? EIO : 0;
    });
    const int end = Run(Setup(), [&] {
        EXPECT_EQ(folders.programs.string() + "/\n--demo\n--screen=240x320\n", ArgumentsOf(installed));
    });
    // The hook outlives the test unless it is removed, and it has to go before ASSERT_EQ, which
    // leaves the test on failure.
    pl::sys::SetDurableFaultHook(nullptr);
    EXPECT_EQ(CSplashDlg::kStarted, end);
    // The refresh copy would have written beside itself, under its own name, had it been started.
    EXPECT_FALSE(fs::exists(folders.programs / "QVTervo.ex_.args")) << "the refresh copy never runs";
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(L"Quovale could not be updated from ") +
                  CString::FromUtf8((folders.programs / "QVTervo.ex_").string()) + L".",
              boxes[0]);
}

TEST_F(CSplashDlgTest, StartUpPutsTheDeviceAndTheDesktopInOrder) {
    StandIn(folders.programs / "QVTervo");
    const fs::path list = folders.Device(L"\\NandFlash\\AutoInstall\\Shutcut.ini");
    LauncherFolders::Write(list, "\\Windows\\a.exe,A,1");
    LauncherFolders::Write(folders.programs / "PellarinIM.dll", "input method");
    // The desktop and autostart folders are made first because the launcher uses them only when
    // they exist; it gets no such help with the applications folder.
    fs::create_directories(folders.desktop);
    fs::create_directories(folders.config / "autostart");
    EXPECT_EQ(CSplashDlg::kStarted, Run(Setup()));
    ArgumentsOf(folders.programs / "QVTervo");
    EXPECT_NE(std::string::npos, LauncherFolders::Read(list).find("SplashTervo.exe,Quovale,1\r\n"));
    EXPECT_EQ("input method", LauncherFolders::Read(folders.Device(L"\\Windows\\PellarinIM.dll")));
    for (const fs::path& folder :
         {folders.data / "applications", folders.desktop, folders.config / "autostart"}) {
        const std::string entry = LauncherFolders::Read(folder / "Quovale.desktop");
        // The line breaks on both sides make this match the whole line, so extra arguments or a
        // missing quote would fail.
        EXPECT_NE(std::string::npos, entry.find("\nExec=\"" + folders.Module().string() + "\"\n")) << folder;
        EXPECT_NE(std::string::npos, entry.find("\nIcon=/")) << folder;
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat((folders.desktop / "Quovale.desktop").c_str(), &st));
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "the desktop's copy may be run";
}

// The responder ends the dialog without moving the clock, so the start-up is never reached and no
// program is needed. The large and the small icon must be the same handle.
TEST_F(CSplashDlgTest, SplashCarriesItsIconAndCaption) {
    CSplashDlg splash(Setup());
    ModalResponders::AnswerDialog(CSplashDlg::kTemplate, [&](CDialog& d) {
        EXPECT_NE(nullptr, d.GetIcon(TRUE));
        EXPECT_EQ(d.GetIcon(TRUE), d.GetIcon(FALSE));
        EXPECT_EQ(CString(L"Starting Quovale"), ::GetWindowTextString(d.GetSafeHwnd()));
        d.EndDialog(CSplashDlg::kNotStarted);
    });
    EXPECT_EQ(CSplashDlg::kNotStarted, splash.DoModal());
}

// The handheld screens with those the splash has rules of its own for.
constexpr Screen kSplashScreens[] = {
    kQuarterVga, {320, 240, 96, "320x240"}, kVga, {640, 480, 192, "640x480"}, {480, 800, 192, "480x800"}};

// Hands the screen of each run to the fixture's constructor, because the harness needs its size
// and resolution when it is built.
class CSplashDlgShot : public CSplashDlgTest, public ::testing::WithParamInterface<Screen> {
protected:
    CSplashDlgShot() : CSplashDlgTest(GetParam()) {}
};

TEST_P(CSplashDlgShot, SplashCoversTheScreenWithTheVersion) {
    const Screen& screen = GetParam();
    CSplashDlg splash(Setup());
    bool saved = false;
    ModalResponders::AnswerDialog(CSplashDlg::kTemplate, [&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        CRect area;
        d.GetWindowRect(&area);
        EXPECT_EQ(CRect(0, 0, screen.width, screen.height), area);
        CPoint version, overlay;
        // The last argument is true for screens whose width is at most 0.6 of their height,
        // reckoned in whole numbers: 480x800 gives 4800 <= 4800, true, and 320x240 gives 3200 <=
        // 1440, false.
        splash.GetTextOrigins(version, overlay, screen.width * 10 <= screen.height * 6);
        // The version line is white on the dark sky, just right of and below its origin.
        bool white = false;
        // One pure white pixel within 40 by 20 is enough, so the check does not depend on the
        // exact shape of the letters.
        for (int x = version.x; x < version.x + 40; ++x)
            for (int y = version.y; y < version.y + 20; ++y)
                white = white || harness.Pixel(x, y) == RGB(255, 255, 255);
        EXPECT_TRUE(white) << "no version line at " << version.x << "," << version.y;
        EXPECT_NE(RGB(0, 0, 0), harness.Pixel(screen.width - 1, screen.height - 1))
            << "the picture reaches the corner";
        // The picture has to be taken here, while the splash is still up. The flag also stays
        // false if the responder never runs.
        saved = harness.SavePng(ShotPath("splash", screen));
        d.EndDialog(CSplashDlg::kNotStarted);
    });
    splash.DoModal();
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, CSplashDlgShot, ::testing::ValuesIn(kSplashScreens));

} // namespace
