// The application object: start-up to the main frame and its end, one instance per machine, the
// install location, the sockets counter, the input field's mode menu and the installed services.
#include "program/app/CQuovaleApp.h"
#include "AppTestSupport.h"
#include "StartUpTestSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Registry.h"
#include "program/app/AppPaths.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/DemoDevice.h"
#include "program/app/SingleInstance.h"
#include "program/calibration/CTransform.h"
#include "program/drawing/NDCViewServices.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/link/CLinkServices.h"
#include "program/map/NDCPickServices.h"
#include "program/points/CDlgAutomapList.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodePanel.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CTopoToolbar1.h"
#include "program/raw/CRawWriterServices.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CKeyPadDlg.h"
#include "program/ui/CKeypadColours.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/CProjectFiles.h"
#include "tests/support/ShownTexts.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts and ends the real application object inside a temporary device folder and looks at it
// from outside: windows, service singletons, settings files, registry values and exit codes of
// forked processes. Most tests share one path: queue answers for the boxes of the start, call
// InitInstance(), pump messages until idle, exercise one entry point, then ShutDown(), pump again
// and ExitInstance(). Answers are queued first because the boxes open inside the call that raises
// them. Services are reached through their Current() objects, which the running application stands
// behind, so checks on them hold only while it is up.
class CQuovaleAppTest : public AppFolderTest {
protected:
    // The default lets plain tests build the fixture without arguments, while the screen tests
    // pass their own size.
    explicit CQuovaleAppTest(const Screen& screen = kQuarterVga) : AppFolderTest(screen) {}
    // The start dialog opens the demo project; the projects-folder notice that comes first is
    // answered.
    void openDemoAtStart() {
        // To be called before InitInstance(), inside which both the start dialog and the notice
        // appear. The scripted start is kept in a member so that it lasts until the end of the
        // test.
        CopyDemoProjects(folder / "device");
        start = std::make_unique<ScriptedStart>();
        start->OpenNext(L"\\QV Projects", L"Demo");
        ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(IDOK); });
    }
    // The program started on the demo project with the total-station demo connected; its driver,
    // null when either failed.
    T2* startWithTheDemoInstrument(CQuovaleApp& app) {
        // The host folder is set before InitInstance() because the lock and the settings are
        // looked for there, and a firstLoadLanguage of 0 keeps the first run's language question
        // away. The driver returned belongs to the application and must not be used after
        // ExitInstance().
        app.SetProgramHostFolder(folder);
        app.Settings().firstLoadLanguage = 0;
        if (!app.InitInstance()) return nullptr;
        TestHarness::PumpUntilIdle();
        // The type is set before connecting, in the same order as the other tests that use the
        // demo instrument.
        app.SetInstType(T2::kInstDemo);
        if (CInstrumentServices::Current().Connect(T2::kInstDemo, nullptr) != 1) return nullptr;
        return app.GetT2();
    }
    std::unique_ptr<ScriptedStart> start;
};

using CQuovaleAppShots = Shots<CQuovaleAppTest>;

TEST_F(CQuovaleAppTest, StartUpMakesTheMainFrameAndTheEndTakesItDown) {
    // The program folder is no "\\Programs" folder: the projects folder notice comes first.
    openDemoAtStart();
    {
        // The inner block ends the application's life before the last two checks, which look at
        // what remains without it.
        CQuovaleApp app;
        app.SetProgramHostFolder(folder);
        app.Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app.InitInstance());
        TestHarness::PumpUntilIdle();
        CMainFrame* frame = CMainFrame::Instance();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(AfxGetMainWnd(), frame);
        EXPECT_EQ(app.IsReady(), 1);
        EXPECT_NE(app.GetKeyMap(), nullptr);
        EXPECT_EQ(CMainFrameServices::Current().GetMenuApp(), app.GetMenuApp());
        EXPECT_TRUE(std::filesystem::exists(ini())); // made from the defaults
        // The installed dialog services answer the key map's OK key.
        app.GetKeyMap()->SetKey(CDialogServices::kActionOk, VK_F1);
        EXPECT_TRUE(CDialogServices::Current().IsActionKey(CDialogServices::kActionOk, VK_F1));
        // A library box is the program's prompt.
        int prompts = 0;
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            ++prompts;
            d.EndDialog(IDOK);
        });
        // Goes through the general message box call, not the prompt class, so the count shows that
        // the application has put its own prompt in the place of the library box.
        AppMessageBox(L"Library says hello", MB_OK);
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(RegistryText(L"StatusRunning"), L"YES");
        // ShutDown() begins the closing, and the pumping lets the window messages it leaves behind
        // do their work. Only then is the frame gone and the running mark set to NO;
        // ExitInstance() comes last.
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(CMainFrame::Instance(), nullptr);
        EXPECT_EQ(RegistryText(L"StatusRunning"), L"NO");
        app.ExitInstance();
    }
    // Asked after the application is destroyed: Current() still has to answer, and with the same
    // object both times.
    EXPECT_EQ(&CMainFrameServices::Current(), &CMainFrameServices::Current());
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

TEST_F(CQuovaleAppTest, OnTheDemoDeviceFolderTheDictionariesCanBeUsedAndTheNewProjectTemplateIsThere) {
    const std::filesystem::path root = folder / "device";
    ASSERT_EQ(DemoDevice::LayOut(DemoDeviceSource(), root), 1);
    start = std::make_unique<ScriptedStart>();
    start->OpenNext(L"\\QV Projects", L"Demo");
    std::vector<CString> told;
    // This answer is not expected to be used. It records any notice, so an unwanted one shows up
    // by its text in the check on told.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    CQuovaleApp app;
    // The program folder is named Programs here, unlike in openDemoAtStart(), and that is why no
    // projects folder notice may appear.
    app.SetProgramHostFolder(root / "Programs");
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(told, std::vector<CString>{}) << "no notice at the start";
    EXPECT_EQ(app.GetEngine()->CheckDictionary(L"Coordinate system"), 1);
    EXPECT_TRUE(CProjectFiles::IsFileExist(app.GetDefaultAutomap(1))) << app.GetDefaultAutomap(1).utf8();
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, TheMenusStorePointsEntryRunsTheStorePointDialogUntilCancel) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    int shown = 0;
    // The dialog is closed with Cancel as soon as it opens. A count of 1 shows that the entry ran
    // it and that Cancel ended the round instead of opening it again.
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        ++shown;
        d.EndDialog(IDCANCEL);
    });
    CMenuServices::Current().Run(MenuOp::StorePoints);
    EXPECT_EQ(shown, 1);
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, TheApplicationOwnsTheDriverAndResetsItWhenTheProjectCloses) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    // The driver is there right after the start, before any instrument type is chosen or
    // connection made.
    T2* driver = app.GetT2();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(CQVBaseApp::Current()->GetT2(), driver);
    app.SetInstType(T2::kInstDemo);
    EXPECT_EQ(CT2Services::Current().GetInstType(), T2::kInstDemo) << "the driver sees the instrument type";
    ASSERT_TRUE(CQuovaleDoc::Current()->IsProjectOpen());
    // The target kind and the error are moved off their resting values first, so that the reset on
    // closing the project can be seen.
    driver->SetMeasureTargetKind(T2::kBacksight);
    driver->SetMeasureError(64, 7);

    // Leaving the project for an empty document closes it.
    app.GetProjectDocTemplate()->OpenDocumentFile(nullptr);
    EXPECT_FALSE(CQuovaleDoc::Current()->IsProjectOpen());
    EXPECT_EQ(driver->GetMeasureError(nullptr), 0);
    EXPECT_EQ(driver->GetMeasureTargetKind(), T2::kForesight);

    app.ShutDown();
    TestHarness::PumpUntilIdle();
    // The driver may still be asked between ShutDown() and ExitInstance(). After the latter
    // GetT2() gives null and this pointer must not be followed.
    EXPECT_EQ(driver->IsConnected(), 0);
    app.ExitInstance();
    EXPECT_EQ(app.GetT2(), nullptr);
}

// The settings file holds the driver's profiles, targets and multiple-set options; the
// instrument services and the link's end reach the driver.
TEST_F(CQuovaleAppTest, TheDriverKeepsItsSettingsAndAnswersForItsInstruments) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    T2* driver = app.GetT2();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(CT2Services::Current().GetDriver(), driver);
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->GetCount(), CTargetCollection::kRowCount);

    // The two values end up in different files, the number of sets in Settings.xml and the height
    // in the INI file under HeightPrism, though a single SaveSettings() call writes both.
    driver->SetMultiSetNumOfSets(3);
    driver->SetDefaultHeight1(1.7);
    ASSERT_EQ(app.SaveSettings(nullptr), 1);
    std::ifstream in(folder / "device" / "Settings.xml");
    // The extra brackets round the first iterator keep this from being read as the declaration of
    // a function.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const char* element :
         {"<TargetCollection>", "<TS_Profiles>", "<Disto_Profiles>", "<MultiSetSetting>",
          "Total Station Demo", "<MultiSetNumOfSets>3</MultiSetNumOfSets>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    // The stream's own name hides the fixture's ini() from here on, so the member has to be called
    // through this.
    std::ifstream ini(this->ini());
    const std::string iniText((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(iniText.find("HeightPrism=1.7"), std::string::npos);

    CInstrumentServices& instruments = CInstrumentServices::Current();
    app.SetInstType(T2::kInstDemo);
    ASSERT_EQ(instruments.Connect(T2::kInstDemo, nullptr), 1);
    EXPECT_EQ(driver->IsConnected(), 1);
    EXPECT_EQ(instruments.IsConnected(T2::kInstDemo), 1);
    // The question is put per instrument type: being connected as the demo must not count as a
    // connection for type 4.
    EXPECT_EQ(instruments.IsConnected(4), 0);
    instruments.WriteUserTrace(L"no link: nothing is written");
    // The word is only posted to the frame, so the driver is still connected until the messages
    // have been pumped.
    CMainFrame::PostToFrame(L"CGPSSerial_T2_STOPTS");
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(driver->IsConnected(), 0) << "the link's end disconnects the driver";

    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, TheDemoMeasuresThroughTheMeasuringSlotAndTheServicesAskTheDriver) {
    openDemoAtStart();
    CQuovaleApp app;
    T2* driver = startWithTheDemoInstrument(app);
    ASSERT_NE(driver, nullptr);

    // One height, kept by the driver: it is set through the replay services and has to read 1.55
    // from the driver, the replay services and the raw writer services alike.
    CReplayServices::Current().SetInstrumentHeight(1.55);
    EXPECT_EQ(driver->GetInstrumentHeight(), 1.55);
    EXPECT_EQ(CReplayServices::Current().GetInstrumentHeight(), 1.55);
    EXPECT_EQ(CRawWriterServices::Current().GetInstrumentHeight(), 1.55);
    EXPECT_EQ(CRawWriterServices::Current().GetPrismState().applyOffset, driver->GetPrismOffsetApply());
    EXPECT_EQ(CStorePointServices::Current().IsDistoMode(), 0);
    EXPECT_EQ(NDCViewServices::Current().IsRobotic(), 0);
    CFrameNeighbourServices& neighbours = CFrameNeighbourServices::Current();
    EXPECT_EQ(neighbours.IsConnected(), 1);
    EXPECT_EQ(neighbours.GetModelCode(), UINT(driver->GetModelCode()));
    EXPECT_EQ(neighbours.HasFunction(T2Function::Atr), 0) << "the demo has no motor";
    EXPECT_EQ(neighbours.GetTargetName(neighbours.FindTargetIndex(0)).IsEmpty(), false);

    // The measuring bar's measure command, in its measure-only mode (no station is set up),
    // measures through the typed shot.
    CDlgManualShot::SetInitialValues(12.5, 91.0, 33.0);
    ModalResponders::AnswerDialogOfClass<CDlgManualShot>([](CDialog& d) { d.OnOK(); });
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    auto* bar = dynamic_cast<CT2DialogBar*>(frame->GetBar(MainFrameBar::Measuring));
    ASSERT_NE(bar, nullptr);
    // With no station set up, a mode that stores the shot would have nothing to work from;
    // measuring alone needs no station.
    bar->SetMode(CT2DialogBar::Mode::MeasureOnly);
    // SendMessage returns after the command has been handled, the dialog included, so the driver's
    // values can be read on the next line without pumping.
    bar->SendMessage(WM_COMMAND, CT2DialogBar::kMeasure);
    EXPECT_DOUBLE_EQ(driver->GetValues().m_hz, 12.5);
    EXPECT_DOUBLE_EQ(driver->GetValues().m_slopeDist, 33.0);

    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

// The demo instrument's typed shot for angles only (as a multiple-backsight set-up measures), a
// whole record typed ahead as the keys come: Horizontal, Tab, Zenith, Tab, distance. The
// distance field takes no entry, so Tab stays in the zenith rather than wrapping round into the
// filled horizontal reading; the distance runs on into the zenith, "91.150053.85" is no angle,
// and OK says so and keeps the screen with the horizontal reading as typed and the zenith as it
// was; the next OK takes them.
TEST_F(CQuovaleAppTest, ARecordTypedAheadByTabStopsAtTheLastFieldAndIsRefused) {
    openDemoAtStart();
    CQuovaleApp app;
    T2* driver = startWithTheDemoInstrument(app);
    ASSERT_NE(driver, nullptr);
    // A zenith of 90 differs from the 91.1500 typed, so it can be told afterwards whether the
    // field kept its old value.
    CDlgManualShot::SetInitialValues(0, 90, 0);
    std::vector<CString> said;
    // Three answers are queued though one box is expected: a second or third would then be
    // recorded and fail the count, not hang about unanswered.
    for (int i = 0; i < 3; ++i)
        ModalResponders::AnswerDialogOfClass<CPrompt>([&said](CDialog& d) {
            said.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDOK);
        });
    std::vector<CString> afterRefusal;
    bool stayed = false;
    ModalResponders::AnswerDialogOfClass<CDlgManualShot>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        // Angles are typed as degrees, a point, then minutes and seconds: 12.3000 is 12 degrees 30
        // minutes, which is the 12.5 checked below.
        TestHarness::TypeText(L"12.3000");
        TestHarness::PressKey(VK_TAB);
        TestHarness::TypeText(L"91.1500");
        TestHarness::PressKey(VK_TAB);
        TestHarness::TypeText(L"53.85");
        CBtn* ok = static_cast<CXGDialog&>(d).GetFooterButton(IDOK);
        ASSERT_NE(ok, nullptr);
        TestHarness::Tap(ok->GetSafeHwnd());
        // IsWindow() is asked first, because an OK that went through would have taken the window
        // away.
        stayed = ::IsWindow(d.GetSafeHwnd()) && ::IsWindowVisible(d.GetSafeHwnd());
        // The texts have to be read between the two taps on OK; the second one closes the dialog.
        afterRefusal = ShownTexts(d.GetSafeHwnd());
        TestHarness::Tap(ok->GetSafeHwnd());
    });
    Shot shot;
    int error = 0;
    // kAnglesOnly is what shuts the distance field. Measure() opens the dialog, so it returns only
    // after the script above has run.
    ASSERT_EQ(driver->Measure(&shot, CDlgManualShot::kAnglesOnly, nullptr, &error, 0), 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_GE(said[0].Find(L"This entry cannot be read: 91.150053.85"), 0) << said[0].utf8();
    EXPECT_TRUE(stayed) << "OK kept the screen";
    // The expected texts are formatted by the program's own units, so the check follows the
    // display format and does not spell it out.
    CSurveyUtility& units = CT2Services::Current().GetSurveyUtility();
    EXPECT_TRUE(HasText(afterRefusal, units.FormatUnitAng(12.5, 0, 0, 0, -1))) << "the horizontal as typed";
    EXPECT_TRUE(HasText(afterRefusal, units.FormatUnitAng(90, 0, 0, 0, -1))) << "the zenith it kept";
    EXPECT_DOUBLE_EQ(shot.hzCircle, 12.5);
    EXPECT_DOUBLE_EQ(shot.zenith, 90);

    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, TheGroupCodeBarRunsOnTheMainFrameWithItsPanel) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    CGroupCodeEngine* engine = app.GetGroupCodeEngine();
    ASSERT_NE(engine, nullptr) << "the project's groups";
    ASSERT_EQ(engine->GetCurrentGroup()->GetName(), L"Utilities")
        << "the built-in groups of a new settings file";
    // Switching the bar on has three effects checked below: the services name it as the visible
    // toolbar, the engine becomes active, and the panel opens.
    frame->ActivateGroupCodeBar(1);
    TestHarness::PumpUntilIdle();
    auto* bar = dynamic_cast<CGroupCodeToolbar*>(frame->GetBar(MainFrameBar::GroupCode));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CGroupCodeServices::Current().GetVisibleToolbar(), bar);
    EXPECT_EQ(engine->IsActive(), 1);
    CGroupCodePanel* panel = CGroupCodeServices::Current().GetGroupCodePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsWindowVisible()) << "a panel group shows its panel";
    CString text;
    panel->GetButton(0).GetWindowText(text);
    EXPECT_EQ(text.Left(6), L"U/POLE");
    // The settings path is a device path and has to be turned into a host path before the file
    // system can use it.
    const auto settings = DeviceRoot::ToHost(app.GetSettingsXML()->GetDefaultPath().GetString());
    ASSERT_TRUE(settings);
    // The file is removed so that finding it again after the bar is switched off can only mean
    // that it was saved then.
    std::filesystem::remove(*settings);
    frame->ActivateGroupCodeBar(0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(engine->IsActive(), 0);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_TRUE(std::filesystem::exists(*settings)) << "the end of the tool saves the settings file";
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, ASecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
    SingleInstance first;
    ASSERT_EQ(first.Acquire(folder / CQuovaleApp::kLockName), SingleInstance::Result::Held);
    // The test is about two processes, so a real second one is forked while the first still holds
    // the lock.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance second;
        // _exit() leaves without running the exit handlers or flushing the buffers copied from the
        // parent, so the test output is not written twice. The code 7 cannot be confused with an
        // ordinary end by 0.
        _exit(second.Acquire(folder / CQuovaleApp::kLockName) == SingleInstance::Result::Busy ? 7 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS means something only for a process that ended by itself, so that is checked
    // first; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(CQuovaleAppTest, ASecondStartShowsItsMessageAndChangesNothing) {
    SingleInstance first;
    ASSERT_EQ(first.Acquire(folder / CQuovaleApp::kLockName), SingleInstance::Result::Held);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CQuovaleApp app;
        app.SetProgramHostFolder(folder);
        app.Settings().firstLoadLanguage = 0;
        // The checks are folded into the exit code, because a gtest failure recorded in the child
        // would not reach the parent. No answer is queued, so the one message counts as
        // unanswered.
        const BOOL started = app.InitInstance();
        const bool oneBox = ModalResponders::Unanswered().size() == 1;
        _exit(!started && oneBox ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The refused start must leave no trace: no settings file and no running mark in the registry.
    EXPECT_FALSE(std::filesystem::exists(ini()));
    EXPECT_EQ(RegistryText(L"StatusRunning"), L"(no key)");
}

// A lock file that cannot be opened could keep no second program out: the start is refused with
// a word on why, and the program writes nothing.
TEST_F(CQuovaleAppTest, AStartWhoseLockCannotBeOpenedIsRefused) {
    // A folder in the lock file's place makes opening it for writing fail with EISDIR, for the
    // superuser too, which a file without permissions would not do.
    std::filesystem::create_directories(folder / CQuovaleApp::kLockName);
    SingleInstance probe;
    EXPECT_EQ(probe.Acquire(folder / CQuovaleApp::kLockName), SingleInstance::Result::Unavailable);
    EXPECT_EQ(probe.Error(), EISDIR);
    std::vector<CString> told;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find(L"QVTervo.lock"), -1) << told[0].utf8();
    EXPECT_NE(told[0].Find(L"cannot start"), -1) << told[0].utf8();
    EXPECT_FALSE(std::filesystem::exists(ini()));
    // ExitInstance() is called after the refused start as well and has to cope with an application
    // that never came up.
    app.ExitInstance();
}

// A settings file that is there but cannot be read holds what defaults would lose (the
// administrator lock, the folders): it is kept byte for byte through a whole run, the user is
// told, and the first run's language question is not asked.
TEST_F(CQuovaleAppTest, ASettingsFileThatCannotBeReadIsKeptAsItIs) {
    const std::string admin = "[SETTINGS]\r\nAdminSalt=00ff\r\nAdminHash=abcd\r\nDataPath=\\Data\r\n";
    struct Case {
        const char* name;
        std::function<void()> lay;
        bool unreadableMode;
    } cases[] = {
        {"a folder in its place", [&] { std::filesystem::create_directories(ini() / "inside"); }, false},
        {"bytes that are no settings",
         [&] {
             // The length is given because the text holds zero bytes, at the first of which a
             // plain C string would end: 8 bytes, 9 for "garbage=1" and 2 for the line end make
             // 19. The literal is split after \x7f since the E that follows is a hex digit and
             // would be drawn into the escape.
             writeIni(std::string("\x7f"
                                  "ELF\x02\x01\x00\x00garbage=1\r\n",
                                  19));
         },
         false},
        {"mode 000", [&] { writeIni(admin); }, true},
    };
    // What stands at the path, as the user would find it.
    const auto held = [this] {
        // A folder has no bytes to compare, so a fixed word stands for it; the comparison then
        // shows that it is still a folder.
        if (std::filesystem::is_directory(ini())) return std::string("(folder)");
        std::ifstream in(ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser reads a file whatever its mode.
        if (c.unreadableMode && geteuid() == 0) continue;
        // Clears away what the previous case laid down, file or folder, before the next one is
        // laid.
        std::filesystem::remove_all(ini());
        // Drops answers left from the previous case, whose lambdas refer to a vector that no
        // longer exists.
        ModalResponders::Clear();
        std::vector<CString> told;
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            d.EndDialog(IDOK);
        });
        c.lay();
        // Read before the permissions are taken away; afterwards the stream would not open and the
        // text would come back empty.
        const std::string before = held();
        if (c.unreadableMode) std::filesystem::permissions(ini(), std::filesystem::perms::none);
        {
            CQuovaleApp app;
            app.SetProgramHostFolder(folder);
            ASSERT_TRUE(app.InitInstance());
            // The test does not set this itself as others do: the start has to arrive at 0 when
            // the file is there but unreadable.
            EXPECT_EQ(app.Settings().firstLoadLanguage, 0);
            // Saving has to refuse, with 0, since writing the defaults would destroy the file that
            // is to be kept.
            EXPECT_EQ(app.SaveSettings(nullptr), 0);
            TestHarness::PumpUntilIdle();
            app.ShutDown();
            TestHarness::PumpUntilIdle();
            app.ExitInstance();
        }
        // Read permission comes back only after the application has gone, so that held() can read
        // the bytes for the comparison.
        if (c.unreadableMode) std::filesystem::permissions(ini(), std::filesystem::perms::owner_read);
        EXPECT_EQ(held(), before);
        // Other boxes may come up during the run, such as the projects folder notice, so only
        // those with these words are counted, and there must be exactly one.
        EXPECT_EQ(std::count_if(told.begin(), told.end(),
                                [](const CString& box) { return box.Find(L"cannot be read") >= 0; }),
                  1);
    }
}

// At exit each settings file is written whatever became of the other, and one message names
// every file that could not be written (a folder in a file's place stops the superuser too).
TEST_F(CQuovaleAppTest, EachSettingsFileIsSavedAtExitOnItsOwn) {
    const std::filesystem::path xml = folder / "device" / "Settings.xml";
    struct Case {
        const char* name;
        bool iniFails, xmlFails;
    } cases[] = {{"the INI file", true, false}, {"the settings file", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid file that answers the language question, so the start reads its settings
        // normally and trouble begins only at the exit.
        writeIni("[SETTINGS]\r\nFirstLoadLanguage=NO\r\n");
        CQuovaleApp app;
        app.SetProgramHostFolder(folder);
        ASSERT_TRUE(app.InitInstance());
        TestHarness::PumpUntilIdle();
        // The boxes of the exit, each recorded and closed.
        ModalResponders::Clear();
        std::vector<CString> told;
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            d.EndDialog(IDOK);
        });
        // Each file stands in its place once the start is done; the exit writes both afresh.
        for (const auto& [file, fails] : {std::pair{ini(), c.iniFails}, std::pair{xml, c.xmlFails}}) {
            // Done after the start, so only the writing at exit can fail. A folder at the path
            // blocks its file, while the other path is left empty for a new one.
            std::filesystem::remove_all(file);
            if (fails) std::filesystem::create_directory(file);
        }
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        app.ExitInstance();
        // A regular file means that the save worked; where it was blocked the folder is still
        // there and the check gives false.
        EXPECT_EQ(std::filesystem::is_regular_file(ini()), !c.iniFails);
        EXPECT_EQ(std::filesystem::is_regular_file(xml), !c.xmlFails);
        // One message even when both fail, and it has to name the failed files and no other: with
        // only the INI file blocked, Settings.xml must not be mentioned.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].Find(L"Pellaro.ini") >= 0, c.iniFails) << told[0].utf8();
        EXPECT_EQ(told[0].Find(L"Settings.xml") >= 0, c.xmlFails) << told[0].utf8();
        // The blocking folders have to go, or the next case could not write its starting file.
        std::filesystem::remove_all(ini());
        std::filesystem::remove_all(xml);
    }
}

// The key of the enciphered raw files outlives a save, and the file stays its owner's alone.
TEST_F(CQuovaleAppTest, TheRawCipherKeyIsKeptInTheSettingsFile) {
    writeIni("[SETTINGS]\r\nFirstLoadLanguage=NO\r\nRawCipherKey=Field 7 key\r\n");
    // The second run loads what the first one saved, so the key has to survive being read and
    // written twice.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CQuovaleApp app;
        app.SetProgramHostFolder(folder);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.SaveSettings(nullptr), 1);
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        app.ExitInstance();
    }
    std::ifstream in(ini(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The line ends on both sides make this match the whole line. The file laid down above had CR
    // LF ends, so a match on a bare line feed also shows that it was written anew.
    EXPECT_NE(text.find("\nRawCipherKey=Field 7 key\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DODUzODEZarevod="), std::string::npos);
    // Masked with all bits and compared for equality, so a permission for group or others fails as
    // surely as a missing one for the owner.
    EXPECT_EQ(std::filesystem::status(ini()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CQuovaleAppTest, TheInstallLocationEndsBeforeTheFirstProgramsFolder) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* location;
    };
    // The location keeps its closing backslash, and a path without the folder gives an empty text.
    // Upper and lower case count, so "\programs" is not found, while "Programs" as the last part
    // needs no backslash after it.
    for (const Case& c :
         {Case{L"\\Storage Card\\Programs\\Quovale", L"\\Storage Card\\"},
          Case{L"\\Programs\\Quovale", L"\\"}, Case{L"\\Storage Card\\Quovale", L""},
          Case{L"\\programs\\Quovale", L""}, Case{L"\\A\\Programs", L"\\A\\"}, Case{L"", L""}}) {
        EXPECT_EQ(AppPaths::InstallLocation(c.folder), CString(c.location)) << CString(c.folder).utf8();
    }
}

TEST_F(CQuovaleAppTest, TheSocketsCounterStaysExactAcrossThreads) {
    CQuovaleApp app;
    EXPECT_EQ(app.SocketsCleanup(), 0); // nothing to clean up
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&app] {
            // The 200 pairs cancel out, and the extra start after them leaves one user per thread,
            // 8 in all. An update lost between threads would shift that total.
            for (int i = 0; i < 200; ++i) {
                app.SocketsStartup();
                app.SocketsCleanup();
            }
            app.SocketsStartup();
        });
    // All threads have to be finished before the count is read, as they still change it.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(app.GetSocketUsers(), 8);
    // Eight users allow eight cleanups that return 1; the ninth finds nothing to release and
    // returns 0, without going below zero.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(app.SocketsCleanup(), 1);
    EXPECT_EQ(app.SocketsCleanup(), 0);
}

TEST_F(CQuovaleAppTest, TheInputFieldMenuListsTheSetModesInItsOrder) {
    CQuovaleApp app;
    struct Case {
        UINT modes;
        std::vector<UINT> commands; // before the separator and the final 0
    };
    // For most of these bits the command equals the bit, 0x1000 giving 4096. The exception is
    // 0x400, which gives command 2 and comes before 4 and 64, so the order is not that of the bit
    // values.
    for (const Case& c : {Case{0, {}}, Case{0x1 | 0x8, {1, 8}}, Case{0x1000 | 0x1, {1, 4096}},
                          Case{0x400 | 0x4 | 0x40, {2, 4, 64}}, Case{0x200 | 0x100, {256, 512}}}) {
        CMenu menu;
        menu.CreatePopupMenu();
        EXPECT_EQ(app.CEditEx_CreateMenu(c.modes, &menu), 1);
        std::vector<UINT> commands;
        const int count = menu.GetMenuItemCount();
        // Two more than the modes: the separator and the last entry with command 0. With no modes
        // set, those two are the whole menu.
        ASSERT_EQ(count, int(c.commands.size()) + 2);
        for (int i = 0; i < count - 2; ++i)
            commands.push_back(menu.GetMenuItemID(i));
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(menu.GetMenuItemID(count - 1), 0u);
    }
}

TEST_F(CQuovaleAppTest, StartUpWiresTheKeypadTheLinksAndTheSurfaceLibrary) {
    writeIni("[SETTINGS]\r\nKeyPadTextColor=255\r\nKeyPadBackGroundColor=65280\r\nIncludeNotes=0\r\n");
    // The interval lives in the surface library, outside the application. Putting it at 7
    // beforehand makes the 2.0 expected later proof that the start set it.
    vfSetContourInterval(7);
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    // The INI file gives the colours as decimal numbers, and they have to arrive unchanged.
    EXPECT_EQ(COLORREF(255), CKeypadColours::Text());
    EXPECT_EQ(COLORREF(65280), CKeypadColours::Background());
    EXPECT_EQ(2.0, vfGetContourInterval());
    EXPECT_EQ(1000.0, vfGetMaxElev());
    EXPECT_EQ(folder.string(), CLinkServices::Current().GetProgramFolder());
    EXPECT_EQ(app.GetSettingsXML()->GetBTDeviceCollection(),
              CLinkServices::Current().GetBTDeviceCollection());
    EXPECT_EQ(app.GetTransform(), CTransform::GetActive());
    EXPECT_EQ(0, app.GetRawFile()->GetIncludeNotes());

    // The keypad hook edits a field in the keypad dialog.
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CEdit field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &host, 400));
    field.SetWindowText(L"12");
    bool opened = false;
    ModalResponders::AnswerDialogOfClass<CKeyPadDlg>([&](CDialog& d) {
        // The dialog must open with the field's own text already in it, so the flag is set only
        // when that text is "12".
        opened = static_cast<CKeyPadDlg&>(d).m_strText == L"12";
        d.EndDialog(IDCANCEL);
    });
    app.KeyPad(&field, 1, 0, -1);
    EXPECT_TRUE(opened);
    // The host window belongs to the test and not to the frame, so it is taken down here before
    // the application shuts down.
    host.DestroyWindow();
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
    // The colours are static and outlast the application; later tests would otherwise start with
    // the ones from this INI file.
    CKeypadColours::Set(CKeypadColours::kDefaultText, CKeypadColours::kDefaultBackground);
}

TEST_F(CQuovaleAppTest, TheKeyMapMenuEntryOpensTheDialogAndOkWritesTheShortcuts) {
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    ModalResponders::AnswerDialogOfClass<CKeyMapDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& map = static_cast<CKeyMapDlg&>(d);
        // Grid row 0 holds the headings, so entry 4 of the table stands in row 5.
        map.GetGrid().SetSelectedRange(5, 0, 5, 1); // entry 4, the distance offset
        TestHarness::Tap(&d, CKeyMapDlg::kClear);
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::RunKeyMapDlg), 0);
    // OK has to change the live table at once and not only the file.
    EXPECT_EQ(app.GetKeyMap()->GetLiveTable()[4].key, 0);
    std::ifstream in(ini(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file is read while the application is still up, so the cleared key was written by OK and
    // not by the saving at exit. No key is written as 0x00.
    EXPECT_NE(text.str().find("DistOffset=0x00"), std::string::npos);
}

TEST_F(CQuovaleAppTest, TheCoordinateSystemMenuEntryAppliesTheChosenSystem) {
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    CString offered;
    ModalResponders::AnswerDialogOfClass<CGeoSelectDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        // The key is noted in the cancelled first run; the second run accepts the same
        // preselection, so this is the system that must be in force afterwards.
        offered = static_cast<CGeoSelectDlg&>(d).GetKey();
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::SelectCoordSys), 0) << "cancel brings the menu back";
    EXPECT_FALSE(offered.IsEmpty());
    ModalResponders::AnswerDialogOfClass<CGeoSelectDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, IDOK);
    });
    // The result tells the menu what happened: 1 for a system applied, against 0 for the cancelled
    // run above.
    EXPECT_EQ(CMenuServices::Current().Run(MenuOp::SelectCoordSys), 1);
    EXPECT_EQ(app.GetProjectCoordSys(nullptr), offered);
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_F(CQuovaleAppTest, MapPicksAndTheFiguresReachTheOpenProject) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    // A number is set on the frame and read back through the pick services, which shows that the
    // map's question is answered by the frame itself.
    frame->SetUIMode(11);
    EXPECT_EQ(NDCPickServices::Current().UIMode(), 11) << "the map asks the frame";
    // The open project's figures, with their table beside the point table.
    ASSERT_NE(CFigureServices::Current().GetFigures(), nullptr);
    // The figure table's path is derived from that of the point table, and opening the project
    // must have left the file on disk.
    EXPECT_TRUE(CProjectFiles::IsFileExist(CFigures::FigureTablePath(L"\\QV Projects\\Demo\\Demo.dbf")));
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

TEST_P(CQuovaleAppShots, TheMeasuringBarsCodeButtonListsTheDemoProjectsCodes) {
    openDemoAtStart();
    CQuovaleApp app;
    app.SetProgramHostFolder(folder);
    app.Settings().firstLoadLanguage = 0;
    ASSERT_TRUE(app.InitInstance());
    TestHarness::PumpUntilIdle();
    auto* bar = dynamic_cast<CTopoToolbar1*>(CMainFrame::Instance()->GetBar(MainFrameBar::Topo1));
    ASSERT_NE(bar, nullptr);
    // An ASSERT, because the tap below is aimed at this button and would show nothing if it were
    // hidden.
    ASSERT_TRUE(bar->GetDlgItem(CTopoToolbar1::kCode)->IsWindowVisible());
    std::vector<CString> codes;
    std::vector<std::string> cut;
    ModalResponders::AnswerDialogOfClass<CDlgAutomapList>([&](CDialog& d) {
        CGridCtrl& grid = static_cast<CDlgAutomapList&>(d).GetGrid();
        // Starts after the fixed rows, which hold headings and not codes.
        for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
            codes.push_back(grid.GetItemText(row, 0));
        harness.SavePng(ShotPath("demo-code-list", GetParam()));
        // Every text the grid shows stands whole in its cell, measured in the font it is drawn in
        // ("Edge of pavement" among them).
        TestHarness::PumpUntilIdle();
        std::vector<TextItem> shown;
        // The message hands over the address of the vector, which the grid fills with its texts,
        // their boxes and fonts; a zero result means there is nothing to measure.
        ASSERT_TRUE(::SendMessage(grid.GetSafeHwnd(), WM_GETTEXTITEMS, 0, LPARAM(&shown)));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        for (const TextItem& item : shown) {
            // The item's own font goes into the context before measuring, since a width taken in
            // another font would say nothing about the cell.
            dc.SelectObject(CFont::FromHandle(item.place.font));
            // A text is noted when it is wider than its box; one that fits exactly is not cut.
            if (dc.GetTextExtent(item.text).cx > CRect(item.place.box).Width())
                cut.push_back(item.text.utf8());
        }
        d.EndDialog(IDCANCEL);
    });
    // The list opens and is answered within this tap, so codes and cut are filled by the time they
    // are compared.
    TestHarness::Tap(bar, CTopoToolbar1::kCode);
    EXPECT_EQ(codes, (std::vector<CString>{L"CP", L"EP", L"MH", L"TREE"}));
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
    app.ShutDown();
    TestHarness::PumpUntilIdle();
    app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Screens, CQuovaleAppShots, ::testing::ValuesIn(kScreens));

} // namespace
