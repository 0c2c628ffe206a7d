// The post-start sequence with scripted start and instrument screens: the first-run language
// choice, the projects folder, the connection loop, suspend and resume through the frame's power
// notices, and the settings reset.
#include "AppTestSupport.h"
#include "ProjectTestSupport.h"
#include "RunningAppSupport.h"
#include "StartUpTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/system/PowerNotices.h"
#include "program/app/CNewProjEngine.h"
#include "program/app/CProjFilesDlg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs whole program starts against a device root with a "Programs" folder. The start member
// installs itself when constructed, so a start dialog is answered from its list; with an empty
// list it returns a default choice, which the tests use as the user leaving.
class StartUpTest : public AppFolderTest {
protected:
    void SetUp() override {
        // The base goes first because programs() builds on the folder it prepares.
        AppFolderTest::SetUp();
        fs::create_directories(programs());
        CProjectPromptServices::Install(&prompts);
    }
    void TearDown() override {
        // The services hold the address of a member, so it is withdrawn before the fixture goes.
        CProjectPromptServices::Install(nullptr);
        AppFolderTest::TearDown();
    }
    fs::path device() const { return folder / "device"; }
    fs::path programs() const { return device() / "Programs"; }
    // A missing file gives an empty string, so a comparison with expected text fails rather than
    // the read.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    RecordingPrompts prompts;
    ScriptedStart start;
};

// firstLoadLanguage is left untouched here, unlike in the tests that set it to 0 to skip the
// language menu.
TEST_F(StartUpTest, ACancelledFirstRunLanguageChoiceEndsTheProgram) {
    int languageMenus = 0;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&languageMenus](CDialog& d) {
        TestHarness::PumpUntilIdle();
        ++languageMenus;
        TestHarness::Tap(&d, IDCANCEL);
    });
    CQuovaleApp app;
    app.SetProgramHostFolder(programs());
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(CMainFrame::Instance(), nullptr);
    // The frame still exists when InitInstance returns; the program's end shows only after the
    // messages are pumped.
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(languageMenus, 1);
    EXPECT_TRUE(start.shownFolders.empty());
    EXPECT_EQ(CMainFrame::Instance(), nullptr);
    EXPECT_EQ(RegistryText(L"StatusRunning"), L"NO");
    EXPECT_EQ(app.IsReady(), 0);
    // The choice is asked again at the next start.
    EXPECT_EQ(app.Settings().firstLoadLanguage, 1);
    app.ExitInstance();
}

TEST_F(StartUpTest, ASettingsFileThatIsAFolderIsReportedAndTheProgramStillStarts) {
    // A folder under the INI file's name exists but cannot be read as a file, which forces the
    // error path.
    fs::create_directories(programs() / "Pellaro.ini");
    std::vector<CString> boxes;
    std::function<void()> recordBoxes = [&] {
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            // An answer serves one box, so it queues its successor first: the tap on OK may
            // already bring up the next box.
            recordBoxes();
            TestHarness::PumpUntilIdle();
            boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            TestHarness::Tap(&d, IDOK);
        });
    };
    recordBoxes();
    CQuovaleApp app;
    app.SetProgramHostFolder(programs());
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    // The last queued answer is still waiting and refers to locals of this test, so it is dropped
    // before they go out of scope.
    ModalResponders::Clear();
    EXPECT_EQ(start.shownFolders.size(), 1u) << "the start dialog came";
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [](const CString& text) {
                                return text.Find(L"cannot be read") >= 0 && text.Find(L"Pellaro.ini") >= 0;
                            }))
        << boxes.size() << " boxes";
    // The folder must also survive the start, so nothing may have put a file in its place.
    EXPECT_TRUE(fs::is_directory(programs() / "Pellaro.ini"));
    app.ExitInstance();
}

TEST_F(StartUpTest, TheProjectsFolderLiesBesideProgramsOrIsTheProgramFolderAfterANotice) {
    struct Case {
        const char* host;
        const wchar_t* folder;
        bool notice;
    };
    // Started from "Programs", the projects go to "\QV Projects" without a notice; started from
    // "Tools", the program's own folder "\Tools" is used and one notice is shown.
    for (const Case& c : {Case{"Programs", L"\\QV Projects", false}, Case{"Tools", L"\\Tools", true}}) {
        SCOPED_TRACE(c.host);
        fs::create_directories(device() / c.host);
        // The recorders belong to the fixture and outlast a row, so they are emptied for the
        // counts below to start at zero.
        start.shownFolders.clear();
        prompts.shown.clear();
        CQuovaleApp app;
        app.SetProgramHostFolder(device() / c.host);
        app.Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app.InitInstance());
        TestHarness::PumpUntilIdle();
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(start.shownFolders.size(), 1u);
        EXPECT_EQ(start.shownFolders[0], c.folder);
        // The stored path ends with a backslash, as in "\Tools\", while the start dialog gets it
        // without one.
        EXPECT_EQ(app.Settings().dataPath, CString(c.folder) + L"\\");
        EXPECT_EQ(prompts.shown.size(), c.notice ? 1u : 0u);
        EXPECT_TRUE(fs::is_directory(device() / (c.notice ? "Tools" : "QV Projects")));
        // The user left the start dialog: the program ends.
        EXPECT_EQ(CMainFrame::Instance(), nullptr);
        EXPECT_EQ(RegistryText(L"StatusRunning"), L"NO");
        app.ExitInstance();
    }
}

// Counts driver attempts and dialogs for each way through the loop. With autoReconnect the first
// attempt comes without a dialog, so two failures give 3 connects but 2 dialogs; without it a
// dialog precedes each attempt, giving 3 and 3. Leaving or asking for the profiles ends the loop
// without another attempt, and type 64 goes straight to the profiles.
TEST_F(StartUpTest, TheConnectionLoopAsksAgainUntilTheDriverConnectsOrTheUserLeaves) {
    struct Case {
        const char* name;
        int type;
        int autoReconnect;
        std::deque<int> answers;
        int connects, dialogs, profiles, connected;
    };
    constexpr int kNow = CInstrumentScreenServices::kConnectNow;
    const Case cases[] = {
        {"auto, fails twice", 3, 1, {kNow, kNow}, 3, 2, 0, 1},
        {"asked every time", 3, 0, {kNow, kNow, kNow}, 3, 3, 0, 1},
        {"left after one failure", 2, 1, {kNow, CInstrumentScreenServices::kLeave}, 2, 2, 0, 0},
        {"profiles asked for", 4, 0, {CInstrumentScreenServices::kOpenProfiles}, 0, 1, 1, 0},
        {"no instrument", 64, 1, {}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlakyInstruments driver;
        // Connect succeeds once its count exceeds this number, so the third call is the first to
        // work.
        driver.failures = 2;
        // Driver and screens install themselves on construction and withdraw at the end of the
        // row, so each row starts with fresh counters.
        ScriptedInstrumentScreens screens;
        screens.answers = c.answers;
        CQuovaleApp app;
        app.SetInstType(c.type);
        app.Settings().autoReconnect = c.autoReconnect;
        app.ConnectInstrument(nullptr);
        EXPECT_EQ(driver.connects, c.connects);
        EXPECT_EQ(screens.reconnectDialogs, c.dialogs);
        EXPECT_EQ(screens.profileDialogs, c.profiles);
        EXPECT_EQ(driver.connected, c.connected);
    }
}

// The program runs with the demo project open and its frame takes the power notices from a source
// the test drives.
class PowerTest : public RunningAppTest {
protected:
    // The frame must already exist here. It takes ownership of the source, and the raw pointer
    // kept for the test is valid only as long as the frame holds it.
    void beforeStartUp() override {
        auto source = std::make_unique<FakePowerNoticeSource>();
        power = source.get();
        CMainFrame::Instance()->SetPowerSource(std::move(source));
    }
    // Returns after draining the source and pumping the messages, so a test can check the effects
    // at once.
    void notice(DWORD code, DWORD flags) {
        power->Send(code, flags);
        power->Drain();
        TestHarness::PumpUntilIdle();
    }

    FakePowerNoticeSource* power = nullptr;
};

TEST_F(PowerTest, ResumeLinksAgainOnlyWhatWasConnectedAtSuspend) {
    struct Case {
        const char* name;
        int type;
        int connected;
        int resumeWorks;
        int resumes, connects;
    };
    const Case cases[] = {
        {"total station linked again", 2, 1, 1, 1, 0},
        {"demo reconnected after a failed link", 3, 1, 0, 1, 1},
        {"GNSS linked again", 4, 1, 1, 1, 0},
        {"nothing connected", 2, 0, 1, 0, 0},
        {"no instrument", 64, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.SetInstType(c.type);
        driver.connected = c.connected;
        // The application and driver serve all rows, so the counters are reset. With failures at 0
        // the first Connect works, because 1 > 0, and one reconnect is enough.
        driver.resumes = driver.connects = driver.failures = 0;
        driver.resumeWorks = c.resumeWorks;
        screens.answers = {CInstrumentScreenServices::kConnectNow};
        notice(kPowerTransition, kPowerStateSuspend);
        // The link is dropped while suspended, so resume cannot ask the driver what was connected
        // and has to go by what was noted at suspend. In the demo row ResumeLink then fails once
        // and a single Connect follows; in the row with nothing connected neither is called.
        driver.connected = 0;
        notice(kPowerResume, 0);
        EXPECT_EQ(driver.resumes, c.resumes);
        EXPECT_EQ(driver.connects, c.connects);
    }
}

TEST_F(StartUpTest, ASettingsResetReplacesACopyOfTheSameNameAndEndsWithoutWritingTheIni) {
    CQuovaleApp app;
    std::ofstream(device() / "Settings.xml") << "settings";
    std::ofstream(device() / "Pellaro.ini") << "ini";
    // A copy for this second and the next ones, so one of them has the reset's own stamp.
    std::vector<fs::path> copies;
    const std::time_t now = std::time(nullptr);
    // The reset stamps its copy with the current second, which may have moved on since now was
    // read. Three old copies cover now, now + 1 and now + 2, so the test holds as long as the
    // reset comes within that span.
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        // Must match the reset's own stamp format in local time; otherwise no old copy is hit and
        // replaced stays 0.
        std::strftime(stamp, sizeof stamp, "_%Y-%m-%d_%H%M%S", &local);
        copies.push_back(device() / (std::string("Settings") + stamp + ".xml"));
        std::ofstream(copies.back()) << "old copy";
    }
    // A no comes first and must leave the settings file where it is.
    prompts.answer = 0;
    EXPECT_EQ(app.ResetSettings(), 0);
    EXPECT_TRUE(fs::exists(device() / "Settings.xml"));
    prompts.answer = 1;
    EXPECT_EQ(app.ResetSettings(), 1);
    EXPECT_FALSE(fs::exists(device() / "Settings.xml"));
    EXPECT_FALSE(fs::exists(device() / "Pellaro.ini")); // not written again at the end
    // With saving switched off, a later exit does not bring the removed INI file back.
    EXPECT_EQ(app.GetSaveSettingsAtExit(), 0);
    int replaced = 0;
    // The old copies hold "old copy", so only one overwritten by the moved file reads "settings".
    // Exactly one may match.
    for (const fs::path& copy : copies)
        replaced += read(copy) == "settings";
    EXPECT_EQ(replaced, 1);
}

TEST_F(StartUpTest, ASettingsResetThatCannotMoveTheFilesSaysSoAndKeepsRunning) {
    CQuovaleApp app;
    prompts.answer = 1;
    EXPECT_EQ(app.ResetSettings(), 0); // there is no "Settings.xml" to move
    EXPECT_EQ(prompts.shown.size(), 1u);
    // After a failed reset the program goes on, so its settings must still be saved at exit.
    EXPECT_EQ(app.GetSaveSettingsAtExit(), 1);
}

} // namespace

namespace {

// On no, the frame stays. On yes, ConfirmExit returns 1 and the messages are pumped before the
// frame is expected to be gone.
TEST_F(PowerTest, TheExitCommandEndsTheProgramOnlyOnYes) {
    prompts.answer = 0;
    EXPECT_EQ(app.ConfirmExit(), 0);
    EXPECT_NE(CMainFrame::Instance(), nullptr);
    prompts.answer = 1;
    EXPECT_EQ(app.ConfirmExit(), 1);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(CMainFrame::Instance(), nullptr);
    EXPECT_EQ(RegistryText(L"StatusRunning"), L"NO");
    EXPECT_EQ(driver.connected, 0);
}

} // namespace

namespace {

// Keeps each replayed line as UTF-8, in order, so that it compares with plain string literals.
class RecordLines : public CRawLineConsumer {
public:
    void ReadRawLine(const CString& line) override { lines.push_back(line.utf8()); }
    std::vector<std::string> lines;
};

// A project made with an enciphered raw file, the program started again and the project opened
// from the start dialog: what is appended then is enciphered too, and a replay reads every record.
TEST_F(StartUpTest, AnEncipheredRawFileStaysEncipheredAfterARestart) {
    fs::create_directories(device() / "QV Projects");
    {
        // The inner block destroys the first application and its document before the second is
        // created, which stands for the restart.
        CQuovaleApp first;
        CQuovaleDoc doc;
        // The document's address again poses as the template and is cast back by the lookup, so no
        // template object is needed.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        first.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        CNewProjEngine engine;
        CString error;
        ASSERT_EQ(engine.Prepare(L"\\QV Projects\\", dynamic_cast<CSurveyUtility*>(first.UtilBase()), nullptr,
                                 &error),
                  1)
            << error.utf8();
        engine.SetProjectName(L"Site1");
        // This choice gives the raw file the extension ".rae" that is looked for below.
        engine.GetProjectFiles().SetRawEncrypt(CProjFilesDlg::kRawEnciphered);
        engine.GetJob().crewMembers = L"Ann";
        const int made = doc.CreateProject(engine);
        // Both are withdrawn before the result is checked, because a failed ASSERT returns at once
        // and would leave the static lookup installed.
        first.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        ASSERT_EQ(made, 1);
    }
    const fs::path file = device() / "QV Projects" / "Site1" / "Site1.rae";
    ASSERT_TRUE(fs::exists(file));

    // Queued before InitInstance, as the start dialog takes its answer during start-up. The choice
    // carries the path "\QV Projects\Site1\".
    start.OpenNext(L"\\QV Projects", L"Site1");
    CQuovaleApp app;
    app.SetProgramHostFolder(programs());
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(app.IsReady(), 1);
    CTDSRaw& raw = *app.GetRawFile();
    EXPECT_EQ(raw.GetPath(), L"\\QV Projects\\Site1\\Site1.rae");
    EXPECT_EQ(raw.WriteNoteText(L"after the restart"), 1);
    EXPECT_EQ(raw.WriteDeletePoint(L"7"), 1);
    // Finding nothing would also fit a note that was never written; the replay below rules that
    // out.
    EXPECT_EQ(read(file).find("after the restart"), std::string::npos) << "written in the clear";

    RecordLines replayed;
    raw.SetReportConsumer(&replayed);
    EXPECT_EQ(raw.ReplayFile(CTDSRaw::ReplayReport), 1);
    // Detached before replayed goes out of scope, since the raw file outlives this use.
    raw.SetReportConsumer(nullptr);
    // Fatal, because the checks below index from the end of the list.
    ASSERT_GE(replayed.lines.size(), 3u);
    EXPECT_TRUE(std::any_of(replayed.lines.begin(), replayed.lines.end(), [](const std::string& l) {
        return l.find("Crew: Ann") != std::string::npos;
    })) << "the first run's job notes read back";
    // The two records appended after the restart come last and in order: the note with "--" in
    // front, then the deletion of point 7 as "DP,PN7".
    EXPECT_EQ(replayed.lines[replayed.lines.size() - 2], "--after the restart");
    EXPECT_EQ(replayed.lines.back(), "DP,PN7");
    // An opened project keeps the program running, so it is shut down here, whereas the starts
    // without a choice end by themselves.
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

} // namespace
