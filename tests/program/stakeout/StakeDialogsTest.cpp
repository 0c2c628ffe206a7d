// The stake points dialog's display rules, the stake information dialog's zero circle and the
// stake elevation dialog.
#include "StakeStoreTestSupport.h"
#include "program/stakeout/CStakeHgtDlg.h"
#include "program/stakeout/CStakeInfoDlg.h"
#include "program/stakeout/CStkPntDlg.h"

class StakeDialogsTest : public StakeStoreTest {
protected:
    // The telescope's reading when the angles are measured.
    void aimAt(double hz) {
        ui.anglesMeasured = 1;
        ui.measuredHz = hz;
    }
};

TEST_F(StakeDialogsTest, ZeroingTheCircleTenDegreesRightOfTheStakePoint) {
    CStakeInfoDlg info;
    info.m_shot.hzCircle = 30.0;
    store.backsight.hzCircle = 100.0;
    aimAt(40.0);
    info.OnZeroCircle();
    EXPECT_EQ(store.circles, std::vector<double>{10.0});
    EXPECT_DOUBLE_EQ(info.m_shot.hzCircle, 0.0);
    EXPECT_DOUBLE_EQ(store.backsight.hzCircle, 70.0); // dropped by the stake point's old reading
    EXPECT_EQ(store.written, std::vector<std::string>{"setup"});
    EXPECT_DOUBLE_EQ(store.setupShot.hzCircle, 70.0);
}

TEST_F(StakeDialogsTest, ARefusedCircleOrAnAnsweredNoLeavesTheReadingsAsTheyWere) {
    CStakeInfoDlg info;
    info.m_shot.hzCircle = 30.0;
    store.backsight.hzCircle = 100.0;
    aimAt(40.0);
    store.circleAccepted = 0;
    info.OnZeroCircle();
    EXPECT_DOUBLE_EQ(info.m_shot.hzCircle, 30.0); // the next turn still aims at the stake point
    EXPECT_DOUBLE_EQ(store.backsight.hzCircle, 100.0);
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(store.messages, std::vector<UINT>{24737});

    store.circles.clear();
    store.yes = 0;
    info.OnZeroCircle();
    ui.anglesMeasured = 0;
    store.yes = 1;
    info.OnZeroCircle();
    EXPECT_TRUE(store.circles.empty());
}

TEST_F(StakeDialogsTest, TheStakeInformationDialogOffersOnlyWhatTheInstrumentCanDo) {
    struct Case {
        int canTurn, canSetCircle;
        UINT type;
        int turnEnabled, zeroEnabled;
    };
    const Case cases[] = {{1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {0, 0, 3, 0, 1}}; // the demo zeroes anyway
    for (const Case& c : cases) {
        store.canTurn = c.canTurn;
        store.canSetCircle = c.canSetCircle;
        services.type = c.type;
        CStakeInfoDlg info;
        int turn = -1;
        ModalResponders::AnswerDialogOfClass<CStakeInfoDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& shown = dynamic_cast<CStakeInfoDlg&>(d);
            EXPECT_EQ(shown.GetDlgItem(CStakeInfoDlg::kTurn)->IsWindowEnabled() ? 1 : 0, c.turnEnabled);
            EXPECT_EQ(shown.GetFooterButton(CStakeInfoDlg::kZeroCircle)->IsWindowEnabled() ? 1 : 0,
                      c.zeroEnabled);
            turn = shown.m_bTurn;
            shown.EndDialog(IDCANCEL);
        });
        info.DoModal();
        EXPECT_EQ(turn, c.canTurn) << c.type;
    }
}

TEST_F(StakeDialogsTest, TheStakePointsDialogFollowsItsDisplayRules) {
    CStkPntDlg dialog(manager);
    dialog.ShowModeless(1);
    Pnt design;
    services.GetPoint(L"P1")->getPnt(&design);
    design.cgPoint = services.GetPoint(L"P1");
    dialog.SetPoint(&design);
    TestHarness::PumpUntilIdle();
    CBtn* stake = dialog.GetFooterButton(IDOK);
    ASSERT_NE(stake, nullptr);
    EXPECT_TRUE(stake->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(CStkPntDlg::kNoLayout)->IsWindowEnabled());

    // A direction alone disables the layout option but leaves the stake point where it is.
    dialog.OffsetDirection = 90.0;
    dialog.UpdateDisplay();
    EXPECT_FALSE(dialog.GetDlgItem(CStkPntDlg::kNoLayout)->IsWindowEnabled());
    EXPECT_DOUBLE_EQ(dialog.StakePnt.east, 10.0);
    // With a distance the stake point moves and is handed to the bar as a free position.
    dialog.OffsetDistance = 2.0;
    dialog.UpdateDisplay();
    EXPECT_NEAR(dialog.StakePnt.east, 12.0, 1e-9);
    EXPECT_NE(dialog.StakePnt.cgPoint, nullptr);
    dialog.OnOK();
    ASSERT_EQ(services.started.size(), 1u);
    EXPECT_EQ(services.startedLinked, 0);

    // The design elevation typed back leaves the point linked.
    dialog.OffsetDirection = dialog.OffsetDistance = 0.0;
    dialog.ShowModeless(1);
    dialog.SetPoint(&design);
    dialog.HeightOffset = 0.0;
    dialog.OnOK();
    EXPECT_EQ(services.startedLinked, 1);

    // A background point: step buttons off, list controls hidden, Stake with any id.
    dialog.ShowModeless(1);
    Pnt drawing(5.0, 5.0, 0.0);
    drawing.idTxt = L"DXF1";
    drawing.flag = CStkPntDlg::kOwnerBackground;
    dialog.SetPoint(&drawing);
    TestHarness::PumpUntilIdle();
    EXPECT_FALSE(dialog.GetDlgItem(CStkPntDlg::kPrevious)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(CStkPntDlg::kUseList)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(CStkPntDlg::kStakeList)->IsWindowVisible());
    EXPECT_TRUE(dialog.GetFooterButton(IDOK)->IsWindowEnabled());
    dialog.SetPoint(nullptr); // without a point a background point closes the dialog
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(StakeDialogsTest, TheNearestButtonSearchesOnlyWhenTurnedOn) {
    CStkPntDlg dialog(manager);
    dialog.ShowModeless(1);
    dialog.SetPoint(nullptr);
    services.connected = 1;
    manager.SetFindNextNearest(1);
    const int asked = services.nearestAsked;
    TestHarness::PumpUntilIdle();
    // Tapped as a user does: the dialog's buttons take presses.
    TestHarness::Tap(&dialog, int(CStkPntDlg::kNearest)); // off: no search
    EXPECT_EQ(services.nearestAsked, asked);
    TestHarness::Tap(&dialog, int(CStkPntDlg::kNearest)); // on: one search from the occupied station
    EXPECT_EQ(services.nearestAsked, asked + 1);
    EXPECT_EQ(manager.GetFindNextNearest(), 1);
}

TEST_F(StakeDialogsTest, TheStakeElevationDialogShowsTheParsedElevationAndStakesIt) {
    CStakeHgtDlg dialog;
    dialog.Show(nullptr);
    TestHarness::PumpUntilIdle();
    dialog.SetDlgItemText(CStakeHgtDlg::kElevation, L"12.5");
    dialog.OnOK();
    EXPECT_EQ(store.elevations, std::vector<double>{12.5});
    dialog.Show(nullptr); // reopened with the last elevation
    TestHarness::PumpUntilIdle();
    CString shown;
    dialog.GetDlgItemText(CStakeHgtDlg::kElevation, shown);
    EXPECT_EQ(shown, ui.FormatLength(12.5, 0));
}

// An id field left with only its empty mark clears the mark as it loses the focus; the dialog must
// let the focus go, or the field holds it while drawn without it, and a tap into it, which the
// user makes to enter the field, places the caret instead of selecting the id there.
TEST_F(StakeDialogsTest, TheIdFieldLetsTheFocusGoAndATapSelectsItsId) {
    CStkPntDlg dialog(manager);
    dialog.ShowModeless(1);
    Pnt design;
    services.GetPoint(L"P1")->getPnt(&design);
    dialog.SetPoint(&design);
    TestHarness::PumpUntilIdle();
    CWnd* id = dialog.GetDlgItem(CStkPntDlg::kPointId);
    CWnd* elevation = dialog.GetDlgItem(CStkPntDlg::kElevation);
    ASSERT_NE(id, nullptr);
    ASSERT_NE(elevation, nullptr);
    id->SetWindowText(L" ");
    id->SetFocus();
    elevation->SetFocus();
    EXPECT_EQ(::GetFocus(), elevation->GetSafeHwnd());
    id->SetWindowText(L"P1");
    TestHarness::Tap(&dialog, int(CStkPntDlg::kPointId));
    TestHarness::TypeText(L"X");
    EXPECT_EQ(TestHarness::Text(&dialog, CStkPntDlg::kPointId), CString(L"X"));
    dialog.DestroyModeless();
}
