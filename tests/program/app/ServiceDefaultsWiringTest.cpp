// The running program answers what the measuring bar, the driver and the stake bar ask of it, in
// place of the interfaces' do-nothing defaults: the offline Settings button opens the instrument
// profile, the stake mode and the tracking observation reach the driver, the multiple-set
// Tolerances button opens its page, and the stake bar gets the target's constant, the AutoLoc
// setting, the map orientation, the driver's error report, the map's forced update and the point
// pick.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigureServices.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/CT2CfgToleranceDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CEdFcfDocBase.h"

#include <array>
#include <fstream>
#include <iterator>

namespace {

class ServiceDefaultsWiringTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    T2& driver() { return *app.GetT2(); }
    static Pnt pnt(const wchar_t* id, double e, double n, double z) {
        Pnt p(e, n, z);
        p.idTxt = id;
        return p;
    }
    CT2DialogBar* measuringBar() {
        CMainFrame* frame = CMainFrame::Instance();
        return frame ? dynamic_cast<CT2DialogBar*>(frame->GetBar(MainFrameBar::Measuring)) : nullptr;
    }
};

TEST_F(ServiceDefaultsWiringTest, TheOfflineSettingsButtonOpensTheInstrumentProfile) {
    ASSERT_NE(app.GetT2(), nullptr);
    ASSERT_EQ(driver().IsConnected(), 0);
    int profiles = 0;
    ModalResponders::AnswerDialogOfClass<CInstProfDlg>([&](CDialog& d) {
        ++profiles;
        d.EndDialog(IDCANCEL);
    });
    CT2DialogBar* bar = measuringBar();
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_COMMAND, CT2DialogBar::kSettings);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(profiles, 1);
}

TEST_F(ServiceDefaultsWiringTest, TheMultiSetTolerancesButtonOpensTheMultiSetPage) {
    int multiSet = -1;
    ModalResponders::AnswerDialogOfClass<CT2CfgToleranceDlg>([&](CDialog& d) {
        multiSet = static_cast<CT2CfgToleranceDlg&>(d).multiSet;
        d.EndDialog(IDCANCEL);
    });
    CT2Services::Current().RunMultiSetTolerancePage(nullptr);
    EXPECT_EQ(multiSet, 1) << "the page edits the multiple-set tolerances";
}

// The profile's AutoLoc counts for staking only in the remote staking modes 2 to 5, which the
// driver learns from the stake manager.
TEST_F(ServiceDefaultsWiringTest, AutoLocFollowsTheStakeManagersMode) {
    ASSERT_NE(app.GetT2(), nullptr);
    CProfileT2* profile = driver().GetTSProfile();
    ASSERT_NE(profile, nullptr);
    profile->GetTHData().SetMode(CTH_Data::kNone);
    profile->GetTHData().SetAutoLoc(1);
    StkManager* manager = app.GetStakeManager();
    ASSERT_NE(manager, nullptr);
    struct Case {
        UINT mode;
        int autoLoc;
    };
    for (const Case c : {Case{StkManager::kModePoint, 0}, Case{StkManager::kModeSearch, 1},
                         Case{StkManager::kModeGuideLight, 1}, Case{StkManager::kModeNone, 0}}) {
        manager->SetStakeMode(c.mode);
        EXPECT_EQ(CT2Services::Current().GetStakeMode(), int(c.mode));
        EXPECT_EQ(profile->GetTHData().GetAutoLoc(1), c.autoLoc) << "stake mode " << c.mode;
        EXPECT_EQ(CStakeBarServices::Current().IsAutoLoc(), c.autoLoc) << "stake mode " << c.mode;
    }
}

TEST_F(ServiceDefaultsWiringTest, TheTrackingObservationIsKeptInTheControllersRecord) {
    TraverseCtrl* controller = app.GetTraverseCtrl();
    ASSERT_NE(controller, nullptr);
    Shot shot;
    shot.hzCircle = 123.5;
    shot.zenith = 88.0;
    shot.slopeDist = 41.25;
    CT2Services::Current().KeepTrackingObservation(shot);
    EXPECT_DOUBLE_EQ(controller->GetState().lastTrackShot.hzCircle, 123.5);
    EXPECT_DOUBLE_EQ(controller->GetState().lastTrackShot.slopeDist, 41.25);
}

// The live shot's constant: the foresight target's prism offset of a total station's profile
// while it measures to a prism.
TEST_F(ServiceDefaultsWiringTest, TheStakeBarGetsTheTargetsConstantAndTheMapOrientation) {
    ASSERT_NE(app.GetT2(), nullptr);
    app.SetInstType(T2::kInstTotalStation);
    CProfileT2* profile = driver().GetTSProfile();
    ASSERT_NE(profile, nullptr);
    profile->settings.prismOffsetFS = 0.0344;
    CStakeBarServices& stakeBar = CStakeBarServices::Current();
    EXPECT_DOUBLE_EQ(stakeBar.GetTargetConstant(), 0.0344);
    app.SetInstType(T2::kInstDemo);
    EXPECT_DOUBLE_EQ(stakeBar.GetTargetConstant(), 0.0) << "the demo instrument has no constant";

    app.Settings().coordinatesOriented = 180.0;
    EXPECT_DOUBLE_EQ(stakeBar.GetCoordinatesOriented(), 180.0);
}

TEST_F(ServiceDefaultsWiringTest, TheDriversErrorIsShownByTheMeasuringBar) {
    ASSERT_NE(app.GetT2(), nullptr);
    ASSERT_NE(measuringBar(), nullptr);
    int boxes = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        d.EndDialog(IDOK);
    });
    driver().SetMeasureError(64, 7);
    CStakeBarServices::Current().ReportDriverError(7);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(driver().GetMeasureError(nullptr), 0) << "the driver's measuring state is reset";
}

TEST_F(ServiceDefaultsWiringTest, ThePointPickStartsTheFramesSelectPointTool) {
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    CStakeBarServices::Current().StartPointPick();
    EXPECT_EQ(frame->GetUIMode(), CMainFrame::kModeSelectPoint);
    frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

std::string resourceText(UINT id) {
    return CString(CLoadStr(id)).utf8();
}

// The measuring bar's mode 28: step 1 asks and starts the mode with its map prompt, step 0 ends
// it; step 2 on the stored new station asks before the move and after it, then offers the set-up.
TEST_F(ServiceDefaultsWiringTest, TheMoveInstrumentModeRunsTheControllersSteps) {
    ASSERT_NE(app.GetTraverseCtrl(), nullptr);
    CT2DialogBarServices& workflows = CT2DialogBarServices::Current();
    CMeasuringBarServices& bar = CMeasuringBarServices::Current();
    prompts.answer = 1;
    workflows.MoveInstrument(1, nullptr);
    EXPECT_EQ(prompts.asked, std::vector<std::string>{resourceText(26001)});
    EXPECT_EQ(bar.GetMeasureMode(), 28);
    workflows.MoveInstrument(0, nullptr);
    EXPECT_NE(bar.GetMeasureMode(), 28);

    prompts.asked.clear();
    prompts.answer = 0;
    workflows.MoveInstrument(1, nullptr);
    EXPECT_NE(bar.GetMeasureMode(), 28) << "a refused start keeps the bar's mode";
    const Pnt station = pnt(L"1", 0, 0, 0);
    workflows.MoveInstrument(2, &station);
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{resourceText(26001), resourceText(26003)}))
        << "a refused move asks nothing more";
}

// The demo project holds points, so the bar's set-up goes to the controller; the first station of
// an empty project is stored through the store-point dialog, and cancelling it leaves the bar in
// its no-measuring mode.
TEST_F(ServiceDefaultsWiringTest, TheFirstStationOfAProjectIsStoredBeforeItsSetUp) {
    CT2DialogBarServices& workflows = CT2DialogBarServices::Current();
    EXPECT_EQ(workflows.ProjectHasPoints(), 1);
    int dialogs = 0;
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        ++dialogs;
        d.EndDialog(IDCANCEL);
    });
    workflows.SetupFirstStationPoint(0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(CMeasuringBarServices::Current().GetMeasureMode(),
              measuringbar::Code(CT2DialogBar::Mode::NoMeasuring));
}

// A pan or zoom of the map keeps the camera before it in the main view's history, which the
// history's back step restores; azimuths counted from south turn the map's origin by 180 degrees.
TEST_F(ServiceDefaultsWiringTest, TheMapToolsKeepTheZoomHistoryAndTheAzimuthOrigin) {
    NDCView* view = app.GetNDCView();
    CQuovaleView* main = CQuovaleView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(main, nullptr);
    auto camera = [view] {
        float width = 0, height = 0;
        plg::Point target;
        view->GetCameraState(width, height, target);
        return std::array<float, 3>{target.x, target.y, width};
    };
    view->SetCamera(plg::Point{100, 200, 50}, plg::Point{100, 200, 0}, 40.0f, 30.0f);
    const std::array<float, 3> before = camera();
    NDCViewServices::Current().SaveZoomHistory();
    view->SetCamera(plg::Point{500, 600, 50}, plg::Point{500, 600, 0}, 80.0f, 60.0f);
    ASSERT_NE(camera(), before);
    main->ZoomHistory(0);
    EXPECT_EQ(camera(), before);

    CSurveyUtilityBase* units = app.UtilBase();
    ASSERT_NE(units, nullptr);
    EXPECT_DOUBLE_EQ(NDCViewServices::Current().AzimuthOrigin(), 0.0);
    units->SetDirection(1, 0);
    EXPECT_DOUBLE_EQ(NDCViewServices::Current().AzimuthOrigin(), 180.0);
}

// The display settings that the frame and the map read: the measuring bar's side and the scale bar.
TEST_F(ServiceDefaultsWiringTest, TheFrameAndTheMapReadTheDisplaySettings) {
    app.Settings().instControls = 0;
    EXPECT_EQ(CMainFrameServices::Current().GetMeasuringBarSide(), 0) << "the left edge";
    app.Settings().instControls = 1;
    EXPECT_EQ(CMainFrameServices::Current().GetMeasuringBarSide(), 1);
    app.Settings().scaleBar = 0;
    EXPECT_EQ(NDCViewServices::Current().IsScaleBarOn(), 0);
}

// The figure tools' boxes are shown, and their figure numbers and line command are the program's.
TEST_F(ServiceDefaultsWiringTest, TheFigureToolsReachTheProgram) {
    CFigureServices& figures = CFigureServices::Current();
    int boxes = 0;
    auto answerYes = [&boxes] {
        ModalResponders::AnswerDialogOfClass<CPrompt>([&boxes](CDialog& d) {
            ++boxes;
            d.EndDialog(IDOK);
        });
    };
    answerYes();
    figures.ShowMessage(L"Figures", L"No figure number is free.");
    EXPECT_EQ(boxes, 1);
    answerYes();
    EXPECT_EQ(figures.AskYesNo(L"Drawing", L"Convert?"), 1);
    EXPECT_EQ(boxes, 2);

    ASSERT_NE(app.GetState(), nullptr);
    app.GetState()->figureNum = 12;
    EXPECT_EQ(figures.GetLastFigureNumber(), 12);
    figures.SetLineCommand(2333);
    EXPECT_EQ(app.GetLineCommand(), 2333);
}

// A measurement that needs an orientation offers the set-up; a yes starts it, which first opens
// the instrument profile while no instrument is connected.
TEST_F(ServiceDefaultsWiringTest, AYesToTheMissingOrientationStartsTheSetUp) {
    TraverseCtrl* controller = app.GetTraverseCtrl();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(app.GetT2(), nullptr);
    ASSERT_EQ(driver().IsConnected(), 0);
    int profiles = 0;
    ModalResponders::AnswerDialogOfClass<CInstProfDlg>([&](CDialog& d) {
        ++profiles;
        d.EndDialog(IDCANCEL);
    });
    prompts.answer = 1;
    EXPECT_EQ(controller->RequireOrientation(0), 0);
    EXPECT_EQ(profiles, 1);
}

// A sideshot's linework with the group codes on: a code the library does not define is offered
// for it (21264 with the code), and a yes adds it to the project's automap file.
TEST_F(ServiceDefaultsWiringTest, ASideshotsUnknownGroupCodeIsOfferedForTheLibrary) {
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->FindFeatNotDefault(L"EP"), nullptr) << "the demo library defines EP";
    ASSERT_EQ(library->FindFeatNotDefault(L"KERB9"), nullptr);
    std::vector<CString> questions;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        questions.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    constexpr int kLineStart = 2332;
    CTraverseCtrlServices& traverse = CTraverseCtrlServices::Current();
    traverse.AddToLinework(pnt(L"900", 100, 200, 10), kLineStart, L"EP", 1);
    EXPECT_TRUE(questions.empty()) << "a defined code is not offered";
    traverse.AddToLinework(pnt(L"901", 101, 201, 10), kLineStart, L"KERB9", 0);
    EXPECT_TRUE(questions.empty()) << "without group codes nothing is offered";

    traverse.AddToLinework(pnt(L"902", 102, 202, 10), kLineStart, L"KERB9", 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].Find(L"KERB9"), -1) << questions[0].GetString();
    EXPECT_NE(library->FindFeatNotDefault(L"KERB9"), nullptr);
    std::ifstream automap(demoProject() / "Demo_automap.csv");
    const std::string text((std::istreambuf_iterator<char>(automap)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nKERB9,"), std::string::npos) << "the automap file holds the new code";
}

} // namespace
