// The multiple-sets screens driven headless through the measurement controller: the settings
// dialog's footers, typed sets and check boxes, the robotic target list from its start on the
// set-up through adding, deleting and finishing, and the controller's codes without a set-up,
// with no target named and with the link stopped.
#include "program/totalstation/screens/CMultiSetScreens.h"
#include "InstrumentDialogsTestSupport.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"
#include "program/totalstation/screens/CMultiSetSettingDlg.h"
#include "program/totalstation/screens/COrientateSetupDlg.h"
#include "program/totalstation/screens/CSetupScreens.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"

namespace {

// Runs the multiple-set screens with a TraverseCtrl in a fixture, without an instrument's answers.
// Bar and Screens install themselves as the services the controller calls and record the mode, the
// questions and the manual list's traffic, while the robotic list and the set-up dialog are the
// real windows. A test sends a code through RunMultiSet or RunBacksightCheck, works the dialog
// that opens, then reads the driver, the list, the store or the recorders. Answers to modal boxes
// have to be registered before the call that opens them, because that call returns after the box
// has closed.
class Bar : public CMeasuringBarServices {
public:
    Bar() { Install(this); }
    ~Bar() override { Install(nullptr); }
    void SetMode(int m) override { mode = m; }
    void ResetMode() override { mode = 0; }
    // Starts at a value that ResetMode does not write, so a test that finds 0 knows the controller
    // really reset the bar.
    int mode = -5;
};

// The manual list's side, recorded.
class Screens : public CMultiSetScreens {
public:
    Screens() { Install(this); }
    ~Screens() override { Install(nullptr); }
    void ResetManualList(const CString& name) override { resets.push_back(name); }
    int AddManualReading(const CString& name, const Shot&) override {
        readings.push_back(name);
        return 1;
    }
    CString GetManualTargetName() override { return target; }
    // The comma expression counts the showing and returns goOn, 0 unless a test sets it.
    int RunManualList() override { return ++runs, goOn; }
    void DeleteManualList() override { ++manualDeletes; }
    // Notes the text's resource number and answers at once with yes, so no question box opens; a
    // test sets yes to 0 to refuse.
    int AskYesNo(unsigned int, unsigned int text) override { return questions.push_back(text), yes; }
    std::vector<CString> resets, readings;
    std::vector<unsigned int> questions;
    CString target;
    int runs = 0, goOn = 0, manualDeletes = 0, yes = 1;
};

class MultiSetScreensTest : public InstrumentDialogFixture {
protected:
    MultiSetScreensTest() {
        CSetupScreensServices::Install(&setupScreens);
        // BS lies 100 due north of STN and P1 100 due east, which gives directions of 0 and 90
        // degrees.
        points.Add(L"STN", 1000, 1000, 10);
        points.Add(L"BS", 1000, 1100, 10);
        points.Add(L"P1", 1100, 1000, 10);
        driver.connected = 1;
        CProfileT2::Settings& s = driver.GetTSProfile()->settings;
        s.tolMultiSetHorzAngle = 5;
        s.tolMultiSetVertAngle = 5;
        s.tolMultiSetDistance = 0.01;
        traverse.store = &store;
    }
    // The windows are deleted and their remaining messages drained while the set-up service is
    // still installed; the members themselves go after this body.
    ~MultiSetScreensTest() override {
        sets.DeleteRoboticList();
        setupScreens.DeleteSetupDialog();
        TestHarness::PumpUntilIdle();
        CSetupScreensServices::Install(nullptr);
    }
    void setUp() { controller.SetSetup(SetupPoints::Setup(L"STN", L"BS", 0, 1.5)); }
    CMultiSetRoboticListDlg& start() {
        setUp();
        // Imitates the state the settings dialog leaves behind, a pending mode of 0, so a test can
        // see the start withdraw it to -1.
        bar.SetPendingMode(0);
        controller.RunMultiSet(TraverseCtrl::kSetsStart);
        EXPECT_NE(sets.GetRoboticList(), nullptr);
        return *sets.GetRoboticList();
    }
    void settings(const std::function<void(CMultiSetSettingDlg&)>& script) {
        // The script runs inside RunMultiSet below and must itself close the dialog with OnOK or
        // OnCancel, or the call would not return.
        ModalResponders::AnswerDialogOfClass<CMultiSetSettingDlg>(
            [script](CDialog& d) { script(static_cast<CMultiSetSettingDlg&>(d)); });
        controller.RunMultiSet(TraverseCtrl::kSetsSettings);
    }
    static void typeName(CMultiSetRoboticListDlg& d, const wchar_t* name) {
        d.SetDlgItemText(CMultiSetRoboticListDlg::kName, name);
        TestHarness::Tap(&d, CMultiSetRoboticListDlg::kAdd);
    }
    // The last two arguments are fixed, so readings of one target can differ in their angles
    // alone.
    static Shot reading(double hz, double zenith) {
        Shot s;
        s.InitShot(hz, zenith, 100.0, 1.5);
        return s;
    }
    static void tapRow(CMultiSetRoboticListDlg& d, int row) {
        // Row 0 lies above the first target, so the backsight is row 1 and the third target row 3.
        // The centre of the cell is turned into screen coordinates because TapAt takes no window.
        const CRect r = d.GetGrid().GetCellRect(row, 0);
        POINT p{r.left + r.Width() / 2, r.top + r.Height() / 2};
        d.GetGrid().ClientToScreen(&p);
        TestHarness::TapAt(p);
    }
    static bool enabled(CWnd& d, UINT id) {
        return ::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), id)) != 0;
    }

    SetupPoints points;
    Bar bar;
    IdStore store;
    TestScreens traverse;
    // Unlike bar and sets, this one is installed and withdrawn by the fixture's constructor and
    // destructor.
    CSetupScreens setupScreens;
    Screens sets;
    // Declared last and therefore destroyed first, while the services and the store it works with
    // still exist.
    TraverseCtrl controller;
};

TEST_F(MultiSetScreensTest, FooterOneKeepsTheSetsShownAtOpeningAndTheMethodAtOnce) {
    driver.m_multiSetNumOfSets = 3;
    settings([](CMultiSetSettingDlg& d) {
        d.SetDlgItemText(CMultiSetSettingDlg::kSets, L"5");
        CComboBox* method = static_cast<CComboBox*>(d.GetDlgItem(CMultiSetSettingDlg::kMethod));
        method->SetCurSel(1);
        // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
        // dialog would not learn of the new method.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CMultiSetSettingDlg::kMethod, CBN_SELCHANGE),
                      LPARAM(method->GetSafeHwnd()));
        d.OnOK();
    });
    EXPECT_EQ(driver.m_multiSetMethod, 1);
    EXPECT_EQ(driver.m_multiSetCount, 3) << "the typed 5 was never read back";
    EXPECT_EQ(driver.m_multiSetNumOfSets, 3);
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarPlain);
    EXPECT_EQ(bar.GetPendingMode(), -1);
}

TEST_F(MultiSetScreensTest, FooterTwoStoresTheOptionsAndStartsTheSetup) {
    setUp();
    driver.SetMultiSetAutoRun(0);
    driver.SetMultiSetAutoRead(0);
    // The -1 values tell a script that never ran from an unticked or disabled box, both of which
    // read 0.
    int openedRun = -1, openedRead = -1, readAfterUntick = -1, readEnabledAfterUntick = -1;
    int readAfterTick = -1, readEnabledAfterTick = -1;
    settings([&](CMultiSetSettingDlg& d) {
        openedRun = TestHarness::CheckState(&d, CMultiSetSettingDlg::kAutoRun);
        openedRead = TestHarness::CheckState(&d, CMultiSetSettingDlg::kAutoRead);
        // The fraction is cut off, not rounded: 2.7 gives 2 sets.
        d.SetDlgItemText(CMultiSetSettingDlg::kSets, L"2.7");
        TestHarness::Tap(&d, CMultiSetSettingDlg::kAutoRun);
        readAfterUntick = TestHarness::CheckState(&d, CMultiSetSettingDlg::kAutoRead);
        readEnabledAfterUntick = enabled(d, CMultiSetSettingDlg::kAutoRead);
        // Unticking the run box clears and disables the read box. Ticking it again enables the
        // read box but leaves it unticked, which is why the driver ends with run 1 and read 0.
        TestHarness::Tap(&d, CMultiSetSettingDlg::kAutoRun);
        readAfterTick = TestHarness::CheckState(&d, CMultiSetSettingDlg::kAutoRead);
        readEnabledAfterTick = enabled(d, CMultiSetSettingDlg::kAutoRead);
        d.OnCancel();
    });
    EXPECT_EQ(openedRun, BST_CHECKED) << "ticked whatever the driver holds";
    EXPECT_EQ(openedRead, BST_CHECKED);
    EXPECT_EQ(readAfterUntick, BST_UNCHECKED);
    EXPECT_EQ(readEnabledAfterUntick, 0);
    EXPECT_EQ(readAfterTick, BST_UNCHECKED);
    EXPECT_EQ(readEnabledAfterTick, 1);
    EXPECT_EQ(driver.m_multiSetCount, 2);
    EXPECT_EQ(driver.m_multiSetNumOfSets, 2);
    EXPECT_EQ(driver.m_multiSetAutoRun, 1);
    EXPECT_EQ(driver.m_multiSetAutoRead, 0);
    EXPECT_EQ(bar.GetPendingMode(), 0) << "the sets start after the set-up";
    ASSERT_NE(setupScreens.GetSetupDialog(), nullptr);
    // The dialog opens even though a set-up exists, and comes up with that set-up's station
    // already in place.
    EXPECT_EQ(setupScreens.GetSetupDialog()->m_record.m_orientate.m_station, points.GetPoint(L"STN"));
}

TEST_F(MultiSetScreensTest, ANumberThatIsNoneRunsOneSet) {
    settings([](CMultiSetSettingDlg& d) {
        // The text does not begin with a digit, so no number can be read from it, and the count
        // becomes 1 instead of 0.
        d.SetDlgItemText(CMultiSetSettingDlg::kSets, L"x3");
        d.OnCancel();
    });
    EXPECT_EQ(driver.m_multiSetNumOfSets, 1);
}

TEST_F(MultiSetScreensTest, ANewListHoldsTheBacksightWithItsReading) {
    CMultiSetRoboticListDlg& d = start();
    EXPECT_EQ(bar.GetPendingMode(), -1);
    ASSERT_EQ(d.GetTargets().GetCount(), 1);
    const structMSRoboticListRec& bs = *d.GetTargets().GetBacksight();
    EXPECT_EQ(bs.name, CString(L"BS"));
    EXPECT_EQ(bs.stored, 1);
    // The one reading is the set-up's own backsight shot, already marked as stored because the
    // set-up holds it.
    EXPECT_EQ(bs.readings.size(), 1u);
    EXPECT_FALSE(d.GetFooterButton(IDCANCEL)->IsWindowEnabled()) << "nothing to measure yet";

    typeName(d, L"P1");
    answerPrompts(1, 1);
    // The repeated name raises one box and adds nothing; with BS, P1 and then p1 the count is 3.
    typeName(d, L"P1");
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(23212))});
    typeName(d, L"p1");
    EXPECT_EQ(d.GetTargets().GetCount(), 3) << "names differing in case are two targets";
    EXPECT_TRUE(d.GetFooterButton(IDCANCEL)->IsWindowEnabled());

    tapRow(d, 1);
    TestHarness::Tap(&d, CXGDialog::kThirdButton);
    EXPECT_EQ(d.GetTargets().GetCount(), 3) << "the backsight row deletes nothing";
    EXPECT_EQ(d.GetCurrent(), d.GetTargets().GetBacksight());
    // Row 3 is p1, the last one added. That P1 is still found afterwards shows the delete also
    // tells the two spellings apart.
    tapRow(d, 3);
    TestHarness::Tap(&d, CXGDialog::kThirdButton);
    EXPECT_EQ(d.GetTargets().GetCount(), 2);
    EXPECT_NE(d.GetTargets().Find(L"P1"), nullptr);
}

TEST_F(MultiSetScreensTest, MapPicksReachTheOpenList) {
    controller.HandMapPickToSets(points.GetPoint(L"P1"));
    EXPECT_EQ(sets.GetRoboticList(), nullptr) << "no list, no target";
    CMultiSetRoboticListDlg& d = start();
    controller.HandMapPickToSets(points.GetPoint(L"P1"));
    EXPECT_NE(d.GetTargets().Find(L"P1"), nullptr);
    EXPECT_EQ(d.GetCurrent(), d.GetTargets().Find(L"P1"));
    answerPrompts(1, 1);
    controller.HandMapPickToSets(points.GetPoint(L"STN"));
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(16783))}) << "the occupied point is no target";
    // The two are BS and P1; the refused STN adds no row.
    EXPECT_EQ(d.GetTargets().GetCount(), 2);
}

TEST_F(MultiSetScreensTest, WithoutASetupTheStartIsOnlyWithdrawn) {
    bar.SetPendingMode(0);
    controller.RunMultiSet(TraverseCtrl::kSetsStart);
    EXPECT_EQ(bar.GetPendingMode(), -1);
    EXPECT_EQ(sets.GetRoboticList(), nullptr);
}

TEST_F(MultiSetScreensTest, FinishingTwiceStoresNothingTwice) {
    CMultiSetRoboticListDlg& d = start();
    typeName(d, L"P1");
    typeName(d, L"P2");
    // P1's face-2 direction reduces to 270 - 180 = 90, equal to face 1, so it is stored without a
    // question. P2 reduces to 45.1 against 45.0, each 0.05 from the mean of 45.05, and has to be
    // confirmed.
    d.AddObservation(L"P1", reading(90.0, 90.0));
    d.AddObservation(L"P1", reading(270.0, 270.0));
    d.AddObservation(L"P2", reading(45.0, 90.0));
    d.AddObservation(L"P2", reading(225.1, 270.0)); // 0.05 degrees apart: out of tolerance
    controller.RunMultiSet(TraverseCtrl::kSetsReview);
    ASSERT_EQ(d.IsReviewMode(), 1);
    // The question about P2 is declined, so this first finish stores P1 alone and leaves P2 for
    // the next one.
    answerPrompts(1, 0);
    TestHarness::Tap(&d, IDCANCEL);
    ASSERT_NE(sets.GetRoboticList(), nullptr) << "a declined target keeps the list in review";
    EXPECT_EQ(store.points.count(L"P1"), 1u);
    EXPECT_EQ(store.points.count(L"P2"), 0u);
    EXPECT_EQ(d.GetTargets().Find(L"P1")->stored, 1);

    answerPrompts(1, 1);
    TestHarness::Tap(&d, IDCANCEL);
    EXPECT_EQ(store.points.size(), 2u);
    // One entry each for P1 and P2; storing P1 a second time would make three.
    EXPECT_EQ(store.roles.size(), 2u) << "P1 was not stored again";
    // The list is gone once the messages have run, so d must not be used from here on.
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(sets.GetRoboticList(), nullptr) << "everything stored ends the sets";
    EXPECT_EQ(bar.mode, 0);
}

TEST_F(MultiSetScreensTest, AFailedStoreIsNotCountedAsStored) {
    CMultiSetRoboticListDlg& d = start();
    typeName(d, L"P1");
    d.AddObservation(L"P1", reading(90.0, 90.0));
    controller.RunMultiSet(TraverseCtrl::kSetsReview);
    traverse.answer = CTraverseCtrlServices::kCancelled;
    // A copy taken before the finish, to show that a cancelled store leaves the controller's
    // backsight shot as it was.
    const COrientate before = controller.CopySetup();
    TestHarness::Tap(&d, IDCANCEL);
    ASSERT_NE(sets.GetRoboticList(), nullptr);
    EXPECT_EQ(d.GetTargets().Find(L"P1")->pending, 1);
    EXPECT_EQ(d.IsReviewMode(), 1);
    EXPECT_EQ(controller.CopySetup().m_backsightShot.hzCircle, before.m_backsightShot.hzCircle);
}

TEST_F(MultiSetScreensTest, QuittingAndTheStoppedLinkEndTheSets) {
    start();
    sets.yes = 0;
    controller.RunMultiSet(TraverseCtrl::kSetsQuit);
    EXPECT_EQ(sets.questions, std::vector<unsigned int>{16748u});
    ASSERT_NE(sets.GetRoboticList(), nullptr) << "no keeps the list";
    EXPECT_EQ(sets.GetRoboticList()->IsHidden(), 0);
    // The standing answer is still no, yet the list goes: a stopped link ends the sets whatever
    // was answered to quitting.
    controller.RunMultiSet(TraverseCtrl::kSetsLinkStopped);
    EXPECT_EQ(sets.GetRoboticList(), nullptr);
    EXPECT_EQ(bar.mode, 0);
}

TEST_F(MultiSetScreensTest, ManualSetsWithoutASetupStartOne) {
    controller.RunBacksightCheck(TraverseCtrl::kManualStart);
    ASSERT_NE(setupScreens.GetSetupDialog(), nullptr);
    // The flag marks the set-up dialog as opened on behalf of the sets; nothing is reset until a
    // set-up exists.
    EXPECT_EQ(setupScreens.GetSetupDialog()->m_multiSetRestart, 1);
    EXPECT_TRUE(sets.resets.empty());

    setUp();
    controller.RunBacksightCheck(TraverseCtrl::kManualStart);
    EXPECT_EQ(sets.resets, std::vector<CString>{CString(L"BS")});
    EXPECT_EQ(sets.readings, std::vector<CString>{CString(L"BS")}) << "the set-up's backsight reading";

    const Shot s = reading(10, 90);
    controller.RunBacksightCheck(TraverseCtrl::kManualObservation, &s);
    EXPECT_EQ(sets.readings.size(), 1u) << "no target named: the reading is not added";
    // One showing came from the start and one from this observation, although the reading itself
    // was dropped for want of a target name.
    EXPECT_EQ(sets.runs, 2) << "the list is shown again";
    sets.target = L"P1";
    // With the list answering 1 the controller goes on to measuring, seen in the bar's manual-sets
    // mode below.
    sets.goOn = 1;
    controller.RunBacksightCheck(TraverseCtrl::kManualObservation, &s);
    EXPECT_EQ(sets.readings.back(), CString(L"P1"));
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarManualSets);
}

} // namespace
