// The manual multiple sets headless by taps and typing: the target list the controller runs, the
// observation review with its summary, residuals and store, the search mode of the model 0x20001,
// the add-set dialog restarting the robotic run, the run panel's status and turn button, and the
// robotic reading review.
#include "InstrumentDialogsTestSupport.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/screens/CMultiSetAddSetDlg.h"
#include "program/totalstation/screens/CMultiSetListDlg.h"
#include "program/totalstation/screens/CMultiSetObsCtlDlg.h"
#include "program/totalstation/screens/CMultiSetObsDlg.h"
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"
#include "program/totalstation/screens/CMultiSetRoboticObsDlg.h"
#include "program/totalstation/screens/CMultiSetScreens.h"
#include "program/totalstation/screens/CSetupScreens.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"

#include <functional>

namespace {

// Runs the manual and robotic multiple sets through the real traverse controller, with small
// service classes that install themselves and record what they are asked. A test starts from a
// set-up on STN with backsight BS, registers a script for the next dialog and then calls the
// controller, which shows it. Target lists belong to the list dialogs held by the screens object,
// so they outlive a single showing and carry readings from one controller call to the next. The
// review dialogs work directly on those records.
class Bar : public CMeasuringBarServices {
public:
    Bar() { Install(this); }
    ~Bar() override { Install(nullptr); }
    void SetMode(int m) override { mode = m; }
    void ResetMode() override { mode = 0; }
    // Neither zero nor a mode the tests expect, so a mode of 0 proves that the bar was really
    // reset.
    int mode = -5;
};

// Replaces the completion menu and the yes/no question, which would otherwise wait for a user, and
// takes the remaining screens from the base class. Tests set yes before the step that asks.
class Screens : public CMultiSetScreens {
public:
    Screens() { Install(this); }
    ~Screens() override { Install(nullptr); }
    void RunCompletionMenu() override { ++menus; }
    // The comma expression stores the text's id first and then returns the prepared answer.
    int AskYesNo(unsigned int, unsigned int text) override { return questions.push_back(text), yes; }
    std::vector<unsigned int> questions;
    int yes = 1;
    int menus = 0;
};

class MultiSetManualTest : public InstrumentDialogFixture {
protected:
    MultiSetManualTest() {
        // Unlike the bar and the sets, this object does not install itself, so the constructor
        // does it and the destructor undoes it.
        CSetupScreensServices::Install(&setupScreens);
        // The backsight lies 100 due north of the station, so a circle reading of 0 to it makes
        // later circle readings equal to directions from north.
        points.Add(L"STN", 1000, 1000, 10);
        points.Add(L"BS", 1000, 1100, 10);
        driver.connected = 1;
        CProfileT2::Settings& s = driver.GetTSProfile()->settings;
        s.tolMultiSetHorzAngle = 5;
        s.tolMultiSetVertAngle = 5;
        s.tolMultiSetDistance = 0.01;
        traverse.store = &store;
    }
    ~MultiSetManualTest() override {
        // The dialogs go first and pending messages are pumped while the services are still
        // installed; after that the set-up screens are withdrawn. The members themselves are
        // destroyed only after this body.
        sets.DeleteRoboticList();
        setupScreens.DeleteSetupDialog();
        TestHarness::PumpUntilIdle();
        CSetupScreensServices::Install(nullptr);
    }
    // A zenith below 180 gives a face one backsight with circle 0; 270 gives face two, where the
    // circle reads 180.
    void setUp(double backsightZenith = 90.0) {
        COrientate setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
        setup.m_backsightShot.InitShot(backsightZenith < 180 ? 0.0 : 180.0, backsightZenith, 100.0, 1.5);
        controller.SetSetup(setup);
    }
    // The list's next showing answered by the script.
    void onList(const std::function<void(CMultiSetListDlg&)>& script) {
        // Must be registered before the controller call, since that call blocks in the list's
        // modal loop.
        ModalResponders::AnswerDialogOfClass<CMultiSetListDlg>(
            [script](CDialog& d) { script(static_cast<CMultiSetListDlg&>(d)); });
    }
    void onReview(const std::function<void(CMultiSetObsDlg&)>& script) {
        ModalResponders::AnswerDialogOfClass<CMultiSetObsDlg>(
            [script](CDialog& d) { script(static_cast<CMultiSetObsDlg&>(d)); });
    }
    // Started from the set-up in force with yes; the list left at once.
    CMultiSetListDlg& startManual() {
        setUp();
        onList([](CMultiSetListDlg& d) { d.EndDialog(IDCANCEL); });
        controller.RunBacksightCheck(TraverseCtrl::kManualStart);
        // The reference stays usable after the modal run, because the screens object keeps the
        // list.
        return *sets.GetManualList();
    }
    static Shot reading(double hz, double zenith, double slope = 100.0) {
        Shot s;
        s.InitShot(hz, zenith, slope, 1.5);
        return s;
    }
    static void type(CWnd& d, UINT id, const wchar_t* text) { d.SetDlgItemText(id, text); }
    // The grid gives the cell in its own client coordinates, while TapAt takes screen coordinates,
    // so the cell's centre is converted first.
    static void tapCell(CGridCtrl& grid, int row, int col) {
        const CRect r = grid.GetCellRect(row, col);
        POINT p{r.left + r.Width() / 2, r.top + r.Height() / 2};
        grid.ClientToScreen(&p);
        TestHarness::TapAt(p);
    }
    // Looks among the footer buttons; one that is missing counts as disabled.
    static bool enabled(CXGDialog& d, UINT id) {
        CBtn* b = d.GetFooterButton(id);
        return b && b->IsWindowEnabled();
    }

    SetupPoints points;
    Bar bar;
    IdStore store;
    TestScreens traverse;
    CSetupScreens setupScreens;
    Screens sets;
    // Declared last and so destroyed first, while the services it was used with are still alive.
    TraverseCtrl controller;
};

TEST_F(MultiSetManualTest, AYesAtTheStartGivesTheBacksightItsSetupReadingOnItsFace) {
    // With zenith 270 the set-up reading belongs to face two, so the row shows 0 readings on face
    // one and 1 on face two.
    setUp(270.0);
    CString row;
    int measureEnabled = -1;
    onList([&](CMultiSetListDlg& d) {
        row = d.GetGrid().GetItemText(1, 0) + L"|" + d.GetGrid().GetItemText(1, 2) + L"|" +
              d.GetGrid().GetItemText(1, 3) + L"|" + d.GetGrid().GetItemText(1, 4);
        measureEnabled = enabled(d, IDOK);
        // Leaves by the real button, so the absence of a question about unstored targets is
        // checked too.
        TestHarness::Tap(&d, IDCANCEL);
    });
    controller.RunBacksightCheck(TraverseCtrl::kManualStart);
    EXPECT_EQ(row, CString(L"BS|0|1|") + CString(CLoadStr(23211)));
    EXPECT_EQ(measureEnabled, 0) << "no current target yet";
    EXPECT_EQ(sets.questions, std::vector<unsigned int>{26008u});
    EXPECT_TRUE(boxes.empty()) << "nothing unstored: no question on leaving";
    EXPECT_EQ(bar.mode, 0) << "left: the bar back to plain measuring";
}

TEST_F(MultiSetManualTest, ARestartThroughTheSetupLeavesTheBacksightWithoutReadings) {
    // This first start gives the backsight its set-up reading, so the zeros below show that the
    // restart removed it.
    startManual();
    CString counts;
    onList([&](CMultiSetListDlg& d) {
        counts = d.GetGrid().GetItemText(1, 2) + d.GetGrid().GetItemText(1, 3);
        d.EndDialog(IDCANCEL);
    });
    controller.RunBacksightCheck(TraverseCtrl::kManualAfterSetup);
    EXPECT_EQ(counts, CString(L"00"));
}

TEST_F(MultiSetManualTest, AddingTargetsAndLeavingWithOneUnstored) {
    CMultiSetListDlg& list = startManual();
    int leftAfterNo = -1;
    onList([&](CMultiSetListDlg& d) {
        type(d, CMultiSetListDlg::kName, L"STN");
        // One answer is prepared for each box: first the refusal of STN, then no to leaving, then
        // yes. P1 raises no box.
        answerPrompts(1, 1);
        TestHarness::Tap(&d, CMultiSetListDlg::kAdd);
        type(d, CMultiSetListDlg::kName, L"P1");
        TestHarness::Tap(&d, CMultiSetListDlg::kAdd);
        answerPrompts(1, 0);
        TestHarness::Tap(&d, IDCANCEL);
        // 0 means that the dialog is still running after the no.
        leftAfterNo = d.IsModalRunning() ? 0 : 1;
        answerPrompts(1, 1);
        TestHarness::Tap(&d, IDCANCEL);
    });
    controller.RunBacksightCheck(TraverseCtrl::kManualRunList);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(23212))) << "a project point is no new target";
    EXPECT_EQ(leftAfterNo, 0);
    // The backsight and P1; the refused STN left no record.
    EXPECT_EQ(list.GetTargets().GetRecords().size(), 2u);
    EXPECT_EQ(list.GetCurrent()->name, CString(L"P1"));
}

TEST_F(MultiSetManualTest, MeasuringNamesTheTargetAndTheReadingComesBackToIt) {
    CMultiSetListDlg& list = startManual();
    onList([](CMultiSetListDlg& d) {
        type(d, CMultiSetListDlg::kName, L"P1");
        TestHarness::Tap(&d, CMultiSetListDlg::kAdd);
        EXPECT_FALSE(d.GetDlgItem(CMultiSetListDlg::kTurn)->IsWindowEnabled())
            << "this instrument cannot turn";
        // The newly added P1 is the current target, so OK closes the list and sets the bar to
        // manual sets.
        TestHarness::Tap(&d, IDOK);
    });
    controller.RunBacksightCheck(TraverseCtrl::kManualRunList);
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarManualSets);
    // The controller shows the list again once it has taken the reading, so another script must be
    // ready.
    onList([](CMultiSetListDlg& d) { d.EndDialog(IDOK); });
    // A zenith of 270 puts the reading on face two, hence the count checked there.
    const Shot s = reading(90.0, 270.0);
    controller.RunBacksightCheck(TraverseCtrl::kManualObservation, &s);
    EXPECT_EQ(list.GetTargets().Find(L"P1")->face2Count, 1);
}

TEST_F(MultiSetManualTest, TheReviewsSummaryAndResidualsFollowTheUsedReadings) {
    CMultiSetListDlg& list = startManual();
    CMultiSetTargetList& targets = list.GetTargets();
    // With the set-up reading the backsight now has both faces, 0 and 180, which agree on
    // direction 0.
    targets.AddObservation(L"BS", reading(180.0, 270.0));
    structMultiSetListRec& p1 = *targets.AddPoint(L"P1");
    // On face two 110.001 stands for 290.001, so the pair surrounds 290.
    targets.AddObservation(L"P1", reading(289.999, 90.0, 50.0));
    targets.AddObservation(L"P1", reading(110.001, 270.0, 50.01));
    Shot noZenith = reading(290.001, 90.0, 50.0);
    // Only the zenith is taken away; the horizontal angle stays usable and the reading still
    // counts on its face.
    noZenith.zenith = UNDEFINED_VALUE;
    targets.AddObservation(L"P1", noZenith);

    CMultiSetObsDlg review;
    review.SetTargets(&p1, targets.GetBacksight());
    std::vector<CString> summaries;
    CString row3[3], row1Hz, row1Dist;
    int storable = -1, storableWithout = -1, usedFaceOne = -1;
    onReview([&](CMultiSetObsDlg& d) {
        summaries.push_back(d.GetSummary());
        usedFaceOne = p1.face1Count;
        storable = enabled(d, IDOK);
        row1Hz = d.GetGrid().GetItemText(1, 2);
        row1Dist = d.GetGrid().GetItemText(1, 4);
        // Columns 2 to 4 hold the horizontal angle, the zenith and the distance.
        for (int col = 2; col < 5; ++col)
            row3[col - 2] = d.GetGrid().GetItemText(3, col);
        // A tap in column 0 takes a reading out of use. With the three rows cleared, both counts
        // are 0 and the summary shrinks to the line with zero counts and the text in place of a
        // mean.
        for (int row = 1; row <= 3; ++row)
            tapCell(d.GetGrid(), row, 0);
        summaries.push_back(d.GetSummary());
        storableWithout = enabled(d, IDOK);
        d.EndDialog(IDCANCEL);
    });
    review.DoModal();
    EXPECT_EQ(usedFaceOne, 2) << "the reading without a zenith counts while it is used";
    EXPECT_EQ(p1.face1Count + p1.face2Count, 0);
    // 290 degrees one way round equals 360 - 290 = 70 the other way, and the summary shows the
    // smaller angle.
    EXPECT_TRUE(summaries[0].Find(CString(L"70\u00b0")) >= 0) << "290 from a backsight at 0: 70, never 290";
    EXPECT_EQ(storable, 1);
    EXPECT_EQ(row3[0], CString(CLoadStr(23257)));
    EXPECT_EQ(row3[1], CString(CLoadStr(23258)));
    // 289.999 lies below the mean, so its angle residual is negative. The distance 50.0 is below
    // its mean too, yet the opposite order of subtraction makes that residual positive.
    EXPECT_EQ(row1Hz.Left(1), CString(L"-")) << "angles: reading less the mean";
    EXPECT_NE(row1Dist.Left(1), CString(L"-")) << "distance: mean less the reading";
    CString lineA;
    lineA.Format(CLoadStr(23251).GetString(), L"FS", L"P1", 0, 0);
    EXPECT_EQ(summaries[1], lineA + CString(CLoadStr(23256)));
    EXPECT_EQ(storableWithout, 0);
}

TEST_F(MultiSetManualTest, AForesightWithoutDistancesCannotBeStored) {
    CMultiSetListDlg& list = startManual();
    structMultiSetListRec& p1 = *list.GetTargets().AddPoint(L"P1");
    // The angles are complete; the missing slope distance alone keeps the button disabled.
    list.GetTargets().AddObservation(L"P1", reading(90.0, 90.0, UNDEFINED_VALUE));
    CMultiSetObsDlg review;
    review.SetTargets(&p1, list.GetTargets().GetBacksight());
    int storable = -1;
    onReview([&](CMultiSetObsDlg& d) {
        storable = enabled(d, IDOK);
        d.EndDialog(IDCANCEL);
    });
    review.DoModal();
    EXPECT_EQ(storable, 0);
}

TEST_F(MultiSetManualTest, StoringFromTheMeanChangesTheSetupOnlyWhenStored) {
    CMultiSetListDlg& list = startManual();
    structMultiSetListRec& p1 = *list.GetTargets().AddPoint(L"7");
    // The two faces describe the same direction: 270 on face two is 90 on face one, and zenith 270
    // equals 90.
    list.GetTargets().AddObservation(L"7", reading(90.0, 90.0, 50.0));
    list.GetTargets().AddObservation(L"7", reading(270.0, 270.0, 50.0));
    const COrientate before = controller.CopySetup();
    // The store is refused first. The target must stay incomplete and the set-up must keep its
    // backsight distance, which is compared with the copy taken beforehand.
    traverse.answer = CTraverseCtrlServices::kCancelled;
    CMultiSetObsDlg cancelled;
    cancelled.SetTargets(&p1, list.GetTargets().GetBacksight());
    onReview([](CMultiSetObsDlg& d) {
        TestHarness::Tap(&d, IDOK);
        // A refused store leaves the dialog open, so the script has to end it.
        d.EndDialog(IDCANCEL);
    });
    cancelled.DoModal();
    EXPECT_EQ(p1.complete, 0);
    EXPECT_EQ(controller.CopySetup().m_backsightShot.slopeDist, before.m_backsightShot.slopeDist);

    traverse.answer = CTraverseCtrlServices::kStored;
    CMultiSetObsDlg stored;
    stored.SetTargets(&p1, list.GetTargets().GetBacksight());
    INT_PTR result = 0;
    // No EndDialog here: a successful store must close the dialog by itself, or DoModal would not
    // return.
    onReview([&](CMultiSetObsDlg& d) { TestHarness::Tap(&d, IDOK); });
    result = stored.DoModal();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(store.points.count(L"7"), 1u);
    EXPECT_EQ(p1.complete, 1);
    EXPECT_EQ(p1.canObserve, 0);
    // With the backsight due north, a mean circle of 90 points due east, so the northing stays
    // that of the station.
    EXPECT_DOUBLE_EQ(store.points[L"7"].north, 1000.0) << "east of the station at the mean";
}

TEST_F(MultiSetManualTest, TheBacksightIsAppliedOnlyOnAReciprocalTraverseLeg) {
    CMultiSetListDlg& list = startManual();
    structMultiSetListRec& bs = *list.GetTargets().GetBacksight();
    struct Case {
        int reciprocate;
        const wchar_t* lastForesight;
        int enabled;
    };
    // The button needs both conditions: the reciprocal option switched on and the last foresight
    // equal to the station now occupied, STN.
    const Case cases[] = {{0, L"STN", 0}, {1, L"OTHER", 0}, {1, L"STN", 1}};
    for (const Case& c : cases) {
        *controller.Option(L"TraverseReciprocate") = c.reciprocate;
        controller.GetState().travStat.forePnt.SetIdTxt(c.lastForesight, nullptr);
        CMultiSetObsDlg review;
        // The backsight passed as its own target makes this a review of the backsight, which also
        // changes the OK caption.
        review.SetTargets(&bs, &bs);
        int applicable = -1;
        CString caption;
        onReview([&](CMultiSetObsDlg& d) {
            applicable = enabled(d, IDOK);
            d.GetFooterButton(IDOK)->GetWindowText(caption);
            d.EndDialog(IDCANCEL);
        });
        review.DoModal();
        EXPECT_EQ(applicable, c.enabled) << c.reciprocate << " " << CString(c.lastForesight).narrow();
        EXPECT_EQ(caption, CString(CLoadStr(23262)));
    }
    // Relies on the loop's last case, which leaves the option on and STN as the last foresight;
    // the loop itself never pressed the button.
    CMultiSetObsDlg review;
    review.SetTargets(&bs, &bs);
    int afterApplying = -1;
    onReview([&](CMultiSetObsDlg& d) {
        TestHarness::Tap(&d, IDOK);
        afterApplying = enabled(d, IDOK);
        d.EndDialog(IDCANCEL);
    });
    review.DoModal();
    EXPECT_EQ(bs.applied, 1);
    EXPECT_EQ(afterApplying, 0) << "applied once per list";
}

TEST_F(MultiSetManualTest, TheTurnBoxSwitchesTheSearchModeOfOneModelAndLeavingRestoresIt) {
    ASSERT_EQ(driver.SelectModel(CMultiSetListDlg::kSearchModel, 1), 1);
    T2SearchSettings search;
    // Reads the settings, changes the mode and writes them back, so the other search settings keep
    // their values.
    driver.GetSearchSettings(&search);
    search.mode = CMultiSetListDlg::kSearchAtr;
    driver.SetSearchSettings(search);
    CMultiSetListDlg& list = startManual();
    std::vector<int> modes;
    onList([&](CMultiSetListDlg& d) {
        answerPrompts(3, 1);
        // CheckDlgButton changes the box without notifying the dialog, so the click message is
        // sent separately.
        d.CheckDlgButton(CMultiSetListDlg::kTurn, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CMultiSetListDlg::kTurn, BN_CLICKED), 0);
        T2SearchSettings now;
        driver.GetSearchSettings(&now);
        modes.push_back(now.mode);
        // Sent again with the box still ticked: the mode is already switched, and no further box
        // may appear.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CMultiSetListDlg::kTurn, BN_CLICKED), 0);
        // Leaving through Cancel restores the former mode and raises the second box.
        TestHarness::Tap(&d, IDCANCEL);
    });
    controller.RunBacksightCheck(TraverseCtrl::kManualRunList);
    T2SearchSettings after;
    driver.GetSearchSettings(&after);
    EXPECT_EQ(modes, std::vector<int>{CMultiSetListDlg::kSearchNone});
    EXPECT_EQ(after.mode, CMultiSetListDlg::kSearchAtr);
    EXPECT_EQ(boxes, (std::vector<CString>{CString(CLoadStr(23219)), CString(CLoadStr(23218))}))
        << "switched once, restored once";
    (void)list;
}

// The robotic side: a run started on the set-up with one foresight target.
class MultiSetRoboticScreensTest : public MultiSetManualTest {
protected:
    // Starting the run creates the robotic list, so P1 can be added only after the controller
    // call. The list stays with the screens object.
    CMultiSetRoboticListDlg& startRobotic() {
        setUp();
        controller.RunMultiSet(TraverseCtrl::kSetsStart);
        CMultiSetRoboticListDlg& d = *sets.GetRoboticList();
        d.GetTargets().AddPoint(L"P1");
        return d;
    }
};

TEST_F(MultiSetRoboticScreensTest, AddingSetsRestartsTheRunWhateverTheNumber) {
    CMultiSetRoboticListDlg& list = startRobotic();
    driver.m_multiSetCount = 1;
    const int setBefore = list.GetCurrentSet();
    struct Case {
        const wchar_t* typed;
        UINT button;
        int added;
        int autoRun;
    };
    // A zero and a text that is no number both add nothing, yet the run still goes on; the count
    // therefore goes 1, 1, 3. The button, not the number, decides whether the run is automatic.
    const Case cases[] = {{L"0", CMultiSetAddSetDlg::kAddAuto, 0, 1},
                          {L"abc", CMultiSetAddSetDlg::kAddManual, 0, 0},
                          {L"2", CMultiSetAddSetDlg::kAddAuto, 2, 1}};
    int count = driver.m_multiSetCount;
    int set = setBefore;
    for (const Case& c : cases) {
        controller.RunMultiSet(TraverseCtrl::kSetsAddSets);
        CMultiSetAddSetDlg& d = *sets.GetAddSetDialog();
        type(d, CMultiSetAddSetDlg::kSets, c.typed);
        // Moves the typed text into the dialog's members before the button is tapped.
        d.UpdateData(TRUE);
        TestHarness::Tap(&d, c.button);
        count += c.added;
        // Each pass continues with exactly one more set, even when no sets were added.
        ++set;
        EXPECT_EQ(driver.m_multiSetCount, count) << CString(c.typed).narrow();
        EXPECT_EQ(list.GetCurrentSet(), set) << "the run went on with the next set";
        EXPECT_EQ(driver.m_multiSetAutoRun, c.autoRun);
        EXPECT_FALSE(d.IsWindowVisible());
    }
    controller.RunMultiSet(TraverseCtrl::kSetsAddSets);
    // The add-set dialog is modeless, so the controller call returns with it open and the tap
    // comes afterwards.
    TestHarness::Tap(sets.GetAddSetDialog(), IDCANCEL);
    EXPECT_EQ(sets.menus, 1) << "footer 2 goes back to the completion menu";
    // The answer is no, so this step checks just that the right question was asked.
    sets.yes = 0;
    controller.RunMultiSet(TraverseCtrl::kSetsAddSets);
    TestHarness::Tap(sets.GetAddSetDialog(), IDOK);
    EXPECT_EQ(sets.questions.back(), 16748u);
}

TEST_F(MultiSetRoboticScreensTest, ThePanelShowsTheReportedStatusAndKeepsItsTurnForManualRuns) {
    CMultiSetRoboticListDlg& list = startRobotic();
    structMSRoboticListRec* p1 = list.GetTargets().Find(L"P1");
    driver.m_multiSetAutoRun = 1;
    // The first four numbers fill the progress text, the fifth goes into the target line next to
    // the name, and the last one, when 1, says that there are no angles to turn to.
    sets.UpdateMultiSetStatus(2, 3, 2, 4, 2, p1, 0);
    CMultiSetObsCtlDlg& panel = *sets.GetRunPanel();
    // Shown after the status was reported, so the panel must have kept it for its first display.
    panel.ShowModeless(0);
    TestHarness::PumpUntilIdle();
    CString progress;
    progress.Format(CLoadStr(16750).GetString(), 2, 3, 2, 4);
    EXPECT_EQ(panel.GetStatusLine(), CString(CLoadStr(16361)) + L" : " + progress);
    CString target;
    target.Format(CLoadStr(16752).GetString(), L"P1", 2);
    EXPECT_EQ(panel.GetTargetLine(), target);
    EXPECT_FALSE(panel.GetDlgItem(CMultiSetObsCtlDlg::kTurn)->IsWindowEnabled()) << "the run turns itself";
    driver.m_multiSetAutoRun = 0;
    // The status is reported again after the driver's flag changed, before the turn button is
    // checked for the new state.
    sets.UpdateMultiSetStatus(2, 3, 2, 4, 2, p1, 0);
    EXPECT_TRUE(panel.GetDlgItem(CMultiSetObsCtlDlg::kTurn)->IsWindowEnabled());
    sets.UpdateMultiSetStatus(2, 3, 2, 4, 2, p1, 1);
    EXPECT_FALSE(panel.GetDlgItem(CMultiSetObsCtlDlg::kTurn)->IsWindowEnabled()) << "no angles to turn to";
    sets.yes = 0;
    TestHarness::Tap(&panel, CMultiSetObsCtlDlg::kClose);
    ASSERT_FALSE(sets.questions.empty());
    EXPECT_EQ(sets.questions.back(), 16748u);
}

TEST_F(MultiSetRoboticScreensTest, TheReadingReviewShowsCountsMeanAndDifferences) {
    CMultiSetRoboticListDlg& list = startRobotic();
    // The means are 10.0005 and 100.005. The first angle differs by 10.0 - 10.0005, which is
    // negative, and the first distance by 100.005 - 100.0, which is positive; the second reading
    // has the signs reversed.
    list.AddObservation(L"P1", reading(10.0, 90.0, 100.0));
    list.AddObservation(L"P1", reading(10.001, 90.0, 100.01));
    structMSRoboticListRec& p1 = *list.GetTargets().Find(L"P1");
    CMultiSetRoboticObsDlg review;
    review.SetPoints(&p1, list.GetTargets().GetBacksight());
    CString cells[2][3], set, summaryOne;
    int countAfterClear = -1, countAfterTick = -1;
    double meanAfterClear = 0;
    ModalResponders::AnswerDialogOfClass<CMultiSetRoboticObsDlg>([&](CDialog& dialog) {
        auto& d = static_cast<CMultiSetRoboticObsDlg&>(dialog);
        set = d.GetGrid().GetItemText(2, 1);
        // Row 0 of the grid is the heading, and the differences start at column 3, so
        // cells[row][2] is the distance.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                cells[row][col] = d.GetGrid().GetItemText(row + 1, 3 + col);
        // Unticking the first reading recalculates the record at once: one reading is left and the
        // mean becomes its 10.001.
        tapCell(d.GetGrid(), 1, 0);
        countAfterClear = p1.face1Count;
        meanAfterClear = p1.mean.hzCircle;
        tapCell(d.GetGrid(), 2, 1); // elsewhere, so that the next tap is no double tap
        tapCell(d.GetGrid(), 1, 0);
        countAfterTick = p1.face1Count;
        d.EndDialog(IDCANCEL);
    });
    review.DoModal();
    // Checked after the dialog closed, when the first reading is ticked again and the mean is back
    // at the middle of both.
    EXPECT_NEAR(p1.mean.hzCircle, 10.0005, 1e-9);
    EXPECT_EQ(set, CString(L"1"));
    EXPECT_EQ(cells[0][0].Left(1), CString(L"-")) << "the first reading lies below the mean";
    EXPECT_NE(cells[1][0].Left(1), CString(L"-"));
    EXPECT_NE(cells[0][2].Left(1), CString(L"-")) << "the distance is the mean less the reading";
    EXPECT_EQ(cells[1][2].Left(1), CString(L"-"));
    EXPECT_EQ(countAfterClear, 1);
    EXPECT_NEAR(meanAfterClear, 10.001, 1e-9);
    EXPECT_EQ(countAfterTick, 2);

    CMultiSetRoboticObsDlg backsight;
    // With the same record as point and backsight there is no angle to show between them.
    backsight.SetPoints(list.GetTargets().GetBacksight(), list.GetTargets().GetBacksight());
    ModalResponders::AnswerDialogOfClass<CMultiSetRoboticObsDlg>([&](CDialog& dialog) {
        summaryOne = static_cast<CMultiSetRoboticObsDlg&>(dialog).GetSummary();
        dialog.EndDialog(IDCANCEL);
    });
    backsight.DoModal();
    const CString toBacksight = CString(CLoadStr(23255)).Left(6);
    EXPECT_EQ(summaryOne.Find(toBacksight), -1) << "no angle to itself";
    EXPECT_EQ(summaryOne.Find(CString(CLoadStr(23263)).Left(8)), -1) << "no reciprocal traverse";
}

TEST_F(MultiSetRoboticScreensTest, AReadingKeptPastNorthShowsASmallDifference) {
    CMultiSetRoboticListDlg& list = startRobotic();
    // Across north the readings count as -0.001 and 0.003, with the mean 0.001. A plain average
    // would give 180.001, and the second difference would be far from the 0.003 - 0.001 = 0.002
    // expected below.
    list.AddObservation(L"P1", reading(359.999, 90.0));
    list.AddObservation(L"P1", reading(0.003, 90.0));
    structMSRoboticListRec& p1 = *list.GetTargets().Find(L"P1");
    CMultiSetRoboticObsDlg review;
    review.SetPoints(&p1, list.GetTargets().GetBacksight());
    CString second;
    ModalResponders::AnswerDialogOfClass<CMultiSetRoboticObsDlg>([&](CDialog& dialog) {
        second = static_cast<CMultiSetRoboticObsDlg&>(dialog).GetGrid().GetItemText(2, 3);
        dialog.EndDialog(IDCANCEL);
    });
    review.DoModal();
    EXPECT_NEAR(p1.mean.hzCircle, 0.001, 1e-9);
    // Formatted by the program's own utility, so the comparison follows the angle unit and
    // decimals in force.
    EXPECT_EQ(second, CT2Services::Current().GetSurveyUtility().FormatUnitAng(0.002, 0, 0, 0, -1));
}

} // namespace
