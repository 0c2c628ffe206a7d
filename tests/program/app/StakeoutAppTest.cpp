// Stakeout in the running program on the demo project, set up on point 1 with point 2 as
// backsight: the demo road's profile and template give the cut/fill of alignment staking, a
// reference point guides it, a face-two backsight gives the stake circle that face one gives, and
// the stake points dialog proposes its point selected.
//
// The demo road "Main Street" starts at point 1 (N 10000, E 5000) with a line to the north-east;
// its profile rises from 100.000 at station 0 to 101.800 at 105.16, so on that grade the design
// elevation is 100 + 1.8 s / 105.16. Its template's right lane falls 2 % from the centre line.
// The expected values below come from those definitions and plane trigonometry (Python's math).
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CQuovaleDoc.h"
#include "program/cogo/CCogoServices.h"
#include "program/drawing/NDCView.h"
#include "program/measure/COrientate.h"
#include "program/points/CDlgEditPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/CStakeInfoDlg.h"
#include "program/stakeout/CStkPntDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "tests/support/ShownTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kU = CStakeBar::kUndefined;
// 30 along the first line of the road and 2 to its right.
constexpr double kRodNorth = 10019.798989873223, kRodEast = 5022.62741699797;

class StakeoutAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        app.SetInstType(3); // the demo total station
        bar = CStakeBar::Instance();
        ASSERT_NE(bar, nullptr);
        stake = app.GetStakeManager();
        ASSERT_NE(stake, nullptr);
        design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
        ASSERT_NE(design, nullptr);
        road = design->FindAlignment(L"Main Street");
        ASSERT_NE(road, nullptr);
        setUpOn(10.0, 90.0);
    }
    // Set up on 1 with the backsight 2 read at the circle and zenith.
    void setUpOn(double circle, double zenith) {
        COrientate setup;
        setup.SetStationPoint(L"1");
        setup.SetBacksightPoint(L"2");
        setup.UpdateOrientation();
        setup.m_backsightShot.InitShot(circle, zenith, 53.85, 0.0);
        setup.m_instrumentHeight = 0.0;
        setup.m_orientationSet = setup.m_heightSet = setup.m_backsightObserved = 1;
        app.GetTraverseCtrl()->SetSetup(setup);
    }
    // Stakes the project point: the stake information dialog is cancelled (no turn), positions
    // are taken at once.
    void stakePoint(const wchar_t* id, Pnt* design) {
        CgPoint* point = CQuovaleDoc::OpenPoints()->GetPoint(id);
        ASSERT_NE(point, nullptr);
        point->getPnt(design);
        design->cgPoint = point;
        ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDCANCEL); });
        bar->StakePoint(design);
        bar->OnTimer(CStakeBar::kStartTimer);
    }
    void stakeRoad() {
        bar->StakeAlignment(road, -1, 0, 0);
        bar->OnTimer(CStakeBar::kStartTimer);
    }

    CStakeBar* bar = nullptr;
    StkManager* stake = nullptr;
    LXDocQV* design = nullptr;
    AlignmentQV* road = nullptr;
};

TEST_F(StakeoutAppTest, TheDemoRoadsProfileAndTemplateGiveTheCutFill) {
    stakeRoad();
    bar->ComputeSolution(kRodNorth, kRodEast, 101.0, 0.0, 0.0);
    EXPECT_NEAR(bar->m_dAlong, 30.0, 1e-6);
    EXPECT_NEAR(bar->m_dOffset, 2.0, 1e-6);
    EXPECT_NEAR(bar->m_dCutFill, 101.0 - (100.0 + 1.8 * 30.0 / 105.16), 1e-6);

    // Staked by its template, the lane 2 right of the centre line lies 0.04 lower.
    auto* model = dynamic_cast<GradeModelQV*>(design->GetGradeModels().GetAt(0));
    ASSERT_NE(model, nullptr);
    GradeSurfaceQV* lanes = nullptr;
    model->GetGradeSurfaces().ForEach([&](const CString&, GradeSurface* s) {
        if (s->getName() == L"Main Street template") lanes = dynamic_cast<GradeSurfaceQV*>(s);
    });
    ASSERT_NE(lanes, nullptr);
    road->RoadTemplate = lanes;
    road->RoadUseTemplate = 1;
    stakeRoad();
    bar->ComputeSolution(kRodNorth, kRodEast, 101.0, 0.0, 0.0);
    EXPECT_NEAR(bar->m_dCutFill, 101.0 - (100.0 + 1.8 * 30.0 / 105.16 - 0.02 * 2.0), 1e-6);
    road->RoadUseTemplate = 0;
}

// Point 6 (N 9990, E 5100) lies far from the road: the line of sight from it through the rod
// crosses the first line at N = E = 10020.585432, 2.188194 from the rod.
TEST_F(StakeoutAppTest, AReferencePointGuidesAlignmentStaking) {
    stake->SetRefMode(4);
    stake->SetRefPnt(L"6");
    stake->SetStakeLineMode(1); // the sight line, never the perpendicular foot
    stakeRoad();
    bar->ComputeSolution(kRodNorth, kRodEast, 101.0, 0.0, 0.0);
    EXPECT_EQ(bar->GetJobRefMode(), 4) << "the job kept the reference point";
    EXPECT_NEAR(bar->GetReferenceAzimuth(), 111.06350627267588, 1e-6);
    ASSERT_EQ(bar->m_nCrossings, 1);
    EXPECT_NEAR(bar->m_pntCross1.north, 10020.585432294345, 1e-6);
    EXPECT_NEAR(bar->m_pntCross1.east, 5020.585432294345, 1e-6);
    EXPECT_NEAR(bar->m_dDistToAlign, 2.188194052541311, 1e-6);
    stake->SetRefMode(0);
}

// The stake circle to point 6 is the backsight's face-one reading plus the angle from the
// backsight to the point: 10 + azm(1, 6) - azm(1, 2) = 37.512003 degrees, whichever face read it.
TEST_F(StakeoutAppTest, AFaceTwoBacksightGivesTheStakeCircleOfFaceOne) {
    ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    const struct { double circle, zenith; } faces[] = {{10.0, 90.0}, {190.0, 270.0}};
    CgPoint* six = CQuovaleDoc::OpenPoints()->GetPoint(L"6");
    ASSERT_NE(six, nullptr);
    for (const auto& face : faces) {
        setUpOn(face.circle, face.zenith);
        six->getPnt(&bar->m_pntStake);
        bar->TurnToTarget();
        EXPECT_NEAR(bar->m_shotStake.hzCircle, 37.51200262385146, 1e-6) << "zenith " << face.zenith;
        Pnt station;
        double circle = kU, azimuth = kU;
        ASSERT_EQ(CCogoServices::Current().GetBacksight(&station, &circle, &azimuth), 1);
        EXPECT_NEAR(circle, 10.0, 1e-9) << "zenith " << face.zenith;
    }
    ModalResponders::Clear();
}

// The stakeout menu's entry opens the dialog (shown, then given its point, as the stake manager
// does) before the menu has closed, which then gives the focus back to where it was: the proposed
// id must still be selected, so that typing replaces it.
TEST_F(StakeoutAppTest, TheStakePointsDialogOpensWithItsProposedIdSelected) {
    CgPoint* three = CQuovaleDoc::OpenPoints()->GetPoint(L"3");
    ASSERT_NE(three, nullptr);
    Pnt design;
    three->getPnt(&design);
    CStkPntDlg dialog(*stake);
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& menu) {
        TestHarness::PumpUntilIdle();
        dialog.ShowModeless(1);
        dialog.SetPoint(&design);
        menu.EndDialog(IDCANCEL);
    });
    CMenu1Dlg menu;
    menu.AddItem(L"Stake points", 0, 0, 0, 1);
    menu.Run(1);
    ModalResponders::Clear();
    TestHarness::PumpUntilIdle();
    CWnd* id = dialog.GetDlgItem(CStkPntDlg::kPointId);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(::GetFocus(), id->GetSafeHwnd());
    TestHarness::TypeText(L"2");
    EXPECT_EQ(TestHarness::Text(&dialog, CStkPntDlg::kPointId), CString(L"2"));
    dialog.DestroyModeless();
}

// Stored, a staked point takes the next free id, never the design point's own (which would offer
// to store over it), and no code it was not given: the measuring bar's last code "TREE" belongs
// to the point stored before.
TEST_F(StakeoutAppTest, AStakedPointIsOfferedTheNextFreeIdAndNoCarriedCode) {
    app.SetCurrentCode(L"TREE");
    Pnt design;
    stakePoint(L"5", &design);
    bar->ComputeSolution(design.north + 0.002, design.east, design.elev, 0.0, 0.0);
    CString report, id, code;
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&report](CDialog& d) {
        report = TestHarness::Text(&d, CTextDlg::kText);
        d.EndDialog(CStakeBar::kButtonStore);
    });
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        id = TestHarness::Text(&d, CDlgEditPnts::kId);
        code = TestHarness::Text(&d, CDlgEditPnts::kDescription);
        d.EndDialog(IDCANCEL);
    });
    bar->OnStore();
    ModalResponders::Clear();
    EXPECT_GE(report.Find(L"Design 5"), 0) << report.utf8();
    EXPECT_NE(id, CString(L"5"));
    EXPECT_EQ(id, app.GetTraverseCtrl()->GetNextPointId());
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_EQ(CQuovaleDoc::OpenPoints()->GetPoint(id), nullptr) << id.utf8();
    EXPECT_EQ(code, CString());
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// The station/offset results name the height difference with the bar's word: a rod 0.003 below the
// road's design elevation is to fill on both.
TEST_F(StakeoutAppTest, TheRoadResultsAndTheBarSayFillForARodBelowTheDesign) {
    const double design = 100.0 + 1.8 * 30.0 / 105.16; // the profile at station 30
    Pnt point;
    ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    ASSERT_TRUE(road->StationOffsetToPoint(30.0, 2.0, &point));
    point.elev = design;
    bar->StakeStationOffset(road, &point, 0, 30.0, 2.0, nullptr);
    bar->OnTimer(CStakeBar::kStartTimer);
    bar->ComputeSolution(kRodNorth, kRodEast, design - 0.003, 0.0, 0.0);
    std::vector<CString> results;
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&results](CDialog& d) {
        TestHarness::PumpUntilIdle();
        results = ShownTexts(d.GetSafeHwnd());
        d.EndDialog(CStakeBar::kButtonCancel);
    });
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(HasText(ShownTexts(AfxGetMainWnd()->GetSafeHwnd()), L"Fill")) << "the bar's word";
    bar->OnStore();
    ModalResponders::Clear();
    EXPECT_TRUE(HasText(results, L"Fill     0.003m"));
    EXPECT_FALSE(HasText(results, L"Below"));
}

// A map zoomed in to 10 m around the station shows no stake point 100 m away: the first position
// frames both; zoomed in again by the user, the map says the point is off it.
TEST_F(StakeoutAppTest, TheMapFramesAFarStakePointOnceThenSaysItIsOffTheMap) {
    NDCView* view = app.GetNDCView();
    ASSERT_NE(view, nullptr);
    CgPoint* one = CQuovaleDoc::OpenPoints()->GetPoint(L"1");
    ASSERT_NE(one, nullptr);
    Pnt station;
    one->getPnt(&station);
    const auto zoomInOnStation = [&] {
        view->ZoomToPoints(Pnt(station.east - 5.0, station.north, 0.0),
                           Pnt(station.east + 5.0, station.north, 0.0), 0.0);
    };
    const auto inSight = [&](const Pnt& p) {
        float width = 0, height = 0;
        plg::Point centre{};
        view->GetCameraState(width, height, centre);
        return std::hypot(p.east - centre.x, p.north - centre.y) <= 0.5 * std::min(width, height);
    };
    zoomInOnStation();
    Pnt six;
    stakePoint(L"6", &six); // N 9990, E 5100: 100.5 from the station
    ASSERT_FALSE(inSight(six));
    bar->ComputeSolution(station.north, station.east, station.elev, 0.0, 0.0);
    EXPECT_TRUE(inSight(six));
    EXPECT_TRUE(inSight(station));
    EXPECT_EQ(view->GetPromptText(), CString());
    zoomInOnStation();
    bar->ComputeSolution(station.north, station.east, station.elev, 0.0, 0.0);
    EXPECT_FALSE(inSight(six)) << "the user's zoom is kept";
    EXPECT_GE(view->GetPromptText().Find(L"off the map"), 0) << view->GetPromptText().utf8();
    bar->EndStake(1);
    ModalResponders::Clear();
}

// Stakeout from the menu without a station set-up: a box tells why before the set-up menu comes.
class StakeoutMenuAppTest : public RunningAppTest {};

TEST_F(StakeoutMenuAppTest, TheStakeoutMenuSaysWhyTheStationSetUpComesFirst) {
    app.SetInstType(3);
    ASSERT_EQ(app.GetT2()->Connect(nullptr), 1);
    ASSERT_EQ(app.GetT2()->IsOriented(), 0);
    std::vector<CString> told;
    CString menuTitle;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&told](CDialog& d) {
        TestHarness::PumpUntilIdle();
        told = ShownTexts(d.GetSafeHwnd());
        d.EndDialog(IDOK);
    });
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&menuTitle](CDialog& d) {
        menuTitle = static_cast<CMenu1Dlg&>(d).GetTitle();
        d.EndDialog(IDCANCEL);
    });
    CMenuApp& menus = *app.GetMenuApp();
    menus.ClearMenuStack();
    menus.PushMenu(CMenuApp::kStakeoutMenu);
    menus.Run();
    ModalResponders::Clear();
    EXPECT_TRUE(HasText(told, L"The instrument is not set up: set up the station first"));
    EXPECT_EQ(menuTitle, CString(L"Station set-up")) << menuTitle.utf8();
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

} // namespace
