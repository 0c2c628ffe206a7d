// The multiple-backsight set-up driven headless: the list mode's refusals, the designated
// backsight through picks, deletes and ticks, three backsights observed and the result taken
// into the set-up, unticking a point and observing one again, and backsights at the station.
#include "program/totalstation/screens/CDlgMultiBacksight.h"
#include "InstrumentDialogsTestSupport.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/COrientateResultDlg.h"
#include "program/totalstation/screens/CSetupScreens.h"
#include "tests/program/measure/SetupTestSupport.h"

#include <cmath>

namespace {

// Records the mode the controller asks for; 0 means that no observation is running.
class Bar : public CMeasuringBarServices {
public:
    Bar() { Install(this); }
    ~Bar() override { Install(nullptr); }
    void SetMode(int m) override { mode = m; }
    void ResetMode() override { mode = 0; }
    int mode = 0;
};

class DlgMultiBacksightTest : public InstrumentDialogFixture {
protected:
    DlgMultiBacksightTest() {
        CSetupScreensServices::Install(&screens);
        points.Add(L"STN", 1000, 1000, 10);
        points.Add(L"A", 1000, 1100, 10); // azimuth 0, 100 away
        points.Add(L"B", 1300, 1000, 10); // azimuth 90, 300 away
        points.Add(L"C", 1000, 800, 10);  // azimuth 180, 200 away
        // Its id differs from the first backsight's only in case, for the tests that ids are
        // compared exactly.
        points.Add(L"a", 900, 1000, 10);  // azimuth 270
        driver.connected = 1;
        driver.canSet = 0;
    }
    ~DlgMultiBacksightTest() override {
        // The dialog is removed later, from the message queue, so the queue is pumped while the
        // screens are still installed and alive.
        screens.DeleteMultiBacksight();
        TestHarness::PumpUntilIdle();
        CSetupScreensServices::Install(nullptr);
    }
    CDlgMultiBacksight& open() {
        // Opened through the controller, as in the application. The returned reference holds only
        // until the dialog is deleted, which OK, Cancel and the next test step can bring about.
        controller.SetupStation(TraverseCtrl::kSetupMultiBacksight);
        EXPECT_NE(screens.GetMultiBacksightDialog(), nullptr);
        return *screens.GetMultiBacksightDialog();
    }
    // Add taps the pick tool on; the map hands the point back.
    void pick(const wchar_t* id) {
        TestHarness::Tap(screens.GetMultiBacksightDialog(), CDlgMultiBacksight::kAdd);
        // The picked point arrives through a static function, which finds the open dialog itself.
        CDlgMultiBacksight::OnPointPicked(CDlgMultiBacksight::kPickedCode, points.GetPoint(id));
    }
    static void type(CDlgMultiBacksight& d, UINT id, const wchar_t* text) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), id));
        d.SetDlgItemText(id, text);
        // The loss of focus is sent as a message, so the dialog takes the text over at once
        // without the focus having to move.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(::GetDlgItem(d.GetSafeHwnd(), id)));
    }
    static void tapCell(CDlgMultiBacksight& d, int row, int col) {
        // Row 0 is the header, so the point at index 0 stands in row 1; column 1 holds the tick.
        const CRect r = d.GetGrid().GetCellRect(row, col);
        POINT p{r.left + r.Width() / 2, r.top + r.Height() / 2};
        d.GetGrid().ClientToScreen(&p);
        TestHarness::TapAt(p);
    }
    static std::vector<int> flags(CDlgMultiBacksight& d) { return d.GetRecord().backsightFlags; }
    // Observed so that azimuth minus circle reading is delta, at the point's distance.
    void observe(double azimuth, double delta, double distance) {
        Shot s;
        // The turn is added because azimuth 0 with a delta of 1 gives -1, which has to be read as
        // 359.
        s.InitShot(std::fmod(azimuth - delta + 360.0, 360.0), 90.0, distance, 1.5);
        controller.SetupStation(TraverseCtrl::kSetupMultiBacksightObserved, nullptr, &s);
    }
    // The same in face two: the circle turned by 180 degrees, the zenith angle 270.
    void observeFaceTwo(double azimuth, double delta, double distance) {
        Shot s;
        // 540 is the full turn against negative values plus the half turn of face two: azimuth 0
        // with a delta of 179.9 reads 0.1.
        s.InitShot(std::fmod(azimuth - delta + 540.0, 360.0), 270.0, distance, 1.5);
        controller.SetupStation(TraverseCtrl::kSetupMultiBacksightObserved, nullptr, &s);
    }
    void fillThree(CDlgMultiBacksight& d) {
        type(d, CDlgMultiBacksight::kStation, L"STN");
        type(d, CDlgMultiBacksight::kHeight, L"1.55");
        // The order matters: A becomes the designated backsight, and the points are observed in
        // the order A, B, C.
        pick(L"A");
        pick(L"B");
        pick(L"C");
    }

    SetupPoints points;
    Bar bar;
    CSetupScreens screens;
    TraverseCtrl controller;
};

TEST_F(DlgMultiBacksightTest, ListModeRefusals) {
    CDlgMultiBacksight& d = open();
    EXPECT_EQ(d.GetMode(), CDlgMultiBacksight::kListMode);
    answerPrompts(1, 1);
    type(d, CDlgMultiBacksight::kStation, L"NOPE");
    d.OnOK();
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(16000))}) << "no other check runs";

    boxes.clear();
    // Refused just like an unknown id, although STN exists.
    type(d, CDlgMultiBacksight::kStation, L"stn");
    answerPrompts(1, 1);
    d.OnOK();
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(16000))}) << "the project's ids compare exactly";

    boxes.clear();
    type(d, CDlgMultiBacksight::kStation, L"STN");
    // The station is accepted into the list because the check against it waits for OK.
    pick(L"STN");
    EXPECT_EQ(d.GetPointCount(), 1) << "before OK the station may be picked";
    answerPrompts(2, 1);
    d.OnOK();
    // Both messages appear one after the other, whereas an unknown station stops the checks after
    // the first.
    EXPECT_EQ(boxes, (std::vector<CString>{CString(CLoadStr(15982)), CString(CLoadStr(15983))}));
    EXPECT_EQ(bar.mode, 0) << "no observation starts";
}

TEST_F(DlgMultiBacksightTest, TheDesignatedBacksightFollowsPicksDeletesAndTicks) {
    CDlgMultiBacksight& d = open();
    pick(L"A");
    // The second pick of A is answered with one message and leaves the list as it was, which the
    // count of 4 below confirms.
    answerPrompts(1, 1);
    pick(L"A");
    EXPECT_EQ(boxes,
              std::vector<CString>{CString(L"The point you are trying to add is already in the list.")});
    pick(L"a");
    pick(L"B");
    pick(L"C");
    EXPECT_EQ(d.GetPointCount(), 4) << "an id differing in case is another point";
    EXPECT_EQ(flags(d), (std::vector<int>{1, 0, 0, 0})) << "the first point added";

    // Removes A, the designated backsight, from A, a, B, C.
    d.GetGrid().SetSelectedRange(1, 0, 1, 3);
    TestHarness::Tap(&d, CDlgMultiBacksight::kDelete);
    EXPECT_EQ(d.GetPointId(0), CString(L"a"));
    EXPECT_EQ(flags(d), (std::vector<int>{1, 0, 0})) << "the next point takes the flag";

    // Row 3 is C, at index 2. In list mode the tick names the designated backsight, so exactly one
    // flag stays set.
    tapCell(d, 3, 1);
    EXPECT_EQ(flags(d), (std::vector<int>{0, 0, 1})) << "ticking moves the flag";
    // Removes B from a, B, C. The flag belongs to C and moves with it from index 2 to index 1.
    d.GetGrid().SetSelectedRange(2, 0, 2, 3);
    TestHarness::Tap(&d, CDlgMultiBacksight::kDelete);
    EXPECT_EQ(flags(d), (std::vector<int>{0, 1})) << "deleting another point leaves it";
    EXPECT_EQ(d.GetPointId(1), CString(L"C"));

    type(d, CDlgMultiBacksight::kStation, L"STN");
    type(d, CDlgMultiBacksight::kHeight, L"1.5");
    pick(L"A");
    boxes.clear();
    answerPrompts(1, 1);
    // The list is now a, C, A. The station equals the last entry, and one message results.
    type(d, CDlgMultiBacksight::kStation, L"A");
    d.OnOK();
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(15982))})
        << "the station differs from 'a' only in case";
}

TEST_F(DlgMultiBacksightTest, ThreeBacksightsObservedReviewedAndAccepted) {
    CDlgMultiBacksight& d = open();
    fillThree(d);
    // OK starts the round of observations: the controller's working backsight is the first point
    // and moves on after each shot, and the last shot brings up the results.
    d.OnOK();
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarMultiBacksight);
    EXPECT_EQ(controller.GetWorkingSetup().m_orientate.m_backsight, points.GetPoint(L"A"));
    observe(0, 1.0, 100);
    EXPECT_EQ(controller.GetWorkingSetup().m_orientate.m_backsight, points.GetPoint(L"B"));
    observe(90, 2.0, 300);
    observe(180, 1.5, 200);
    ASSERT_EQ(d.GetMode(), CDlgMultiBacksight::kResultsMode);
    // Weights 100, 300, 200 of 600.
    const double mean = (1.0 * 100 + 2.0 * 300 + 1.5 * 200) / 600;
    EXPECT_NEAR(d.GetCorrection(), mean, 1e-9);
    EXPECT_EQ(TestHarness::Text(&d, CDlgMultiBacksight::kCorrection),
              services.utility.FormatUnitAng(mean, 0, 0, 0, -1));
    // A was observed at its true distance of 100, so the length shown here is zero.
    EXPECT_EQ(d.GetGrid().GetItemText(1, 6), services.utility.FormatUnitLen(0.0, 0, 0, 0, -1));

    // Unticking B recomputes the mean and every residual at once.
    const CString residualA = d.GetGrid().GetItemText(1, 3);
    // In the results the tick decides whether a point counts in the mean; it no longer moves the
    // designated backsight, as the flags checked further down show.
    tapCell(d, 2, 1);
    // (100 + 300) / 300 = 1.3333, which changes the residual of A from 0.6667 to 0.3333.
    const double withoutB = (1.0 * 100 + 1.5 * 200) / 300;
    EXPECT_NEAR(d.GetCorrection(), withoutB, 1e-9);
    EXPECT_NE(d.GetGrid().GetItemText(1, 3), residualA);
    EXPECT_EQ(d.GetGrid().GetItemText(1, 3), services.utility.FormatUnitAng(withoutB - 1.0, 0, 0, 0, -1));

    // C observed again replaces only its own shot.
    const Shot shotA = d.GetRecord().shots[0];
    d.GetGrid().SetSelectedRange(3, 0, 3, 6);
    TestHarness::Tap(&d, CDlgMultiBacksight::kObserveAgain);
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarMultiBacksight);
    EXPECT_EQ(controller.GetWorkingSetup().m_orientate.m_backsight, points.GetPoint(L"C"));
    // With a delta of 1.0 in place of 1.5, C reads 180 - 1 = 179.
    observe(180, 1.0, 200);
    ASSERT_EQ(d.GetRecord().shots.size(), 3u);
    EXPECT_EQ(d.GetRecord().shots[0].hzCircle, shotA.hzCircle);
    EXPECT_NEAR(d.GetRecord().shots[2].hzCircle, 179.0, 1e-9);
    // The new observation leaves the ticks alone: B is still excluded.
    EXPECT_EQ(d.GetRecord().useFlags, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(flags(d), (std::vector<int>{1, 0, 0}));
    const double again = (1.0 * 100 + 1.0 * 200) / 300;
    EXPECT_NEAR(d.GetCorrection(), again, 1e-9);

    // Registered before OK, because the result dialog opens and is answered inside that call.
    ModalResponders::AnswerDialogOfClass<COrientateResultDlg>([](CDialog& r) { r.EndDialog(IDOK); });
    d.OnOK();
    COrientate inForce = controller.CopySetup();
    EXPECT_EQ(inForce.m_station, points.GetPoint(L"STN"));
    EXPECT_EQ(inForce.m_backsight, points.GetPoint(L"A")) << "the designated backsight";
    EXPECT_NEAR(inForce.m_instrumentHeight, 1.55, 1e-9);
    EXPECT_NEAR(inForce.GetOrientationCorrection(), again, 1e-9) << "the backsight reading carries the mean";
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(screens.GetMultiBacksightDialog(), nullptr) << "the dialog is let go";
}

// Residuals beyond the instrument's horizontal-angle tolerance (30" by default) show in the
// out-of-tolerance colour, with the standard error's label; residuals of 0 in the plain colour.
// Orientations 1, 1 and 1.01 degrees weighted 100, 300, 200: the mean is 1.00333, and every
// residual (0.00333 and 0.00667 degrees, 12" and 24") lies within 30"; 1, 1 and 11 put C's at 6.67
// degrees.
TEST_F(DlgMultiBacksightTest, ResidualsBeyondTheToleranceShowInTheOutOfToleranceColour) {
    // Without a tolerance to compare with, the colours checked below would mean nothing.
    ASSERT_GE(driver.GetTolHorzAngle(), 0.0) << "the fixture's instrument has a profile";
    const COLORREF red = RGB(202, 0, 0);
    // With 11 the mean is (100 + 300 + 2200) / 600 = 4.333. A and B then miss it by 3.33 degrees
    // as well, so all three rows must be red, not only C's.
    for (const double deltaC : {1.01, 11.0}) {
        CDlgMultiBacksight& d = open();
        fillThree(d);
        d.OnOK();
        observe(0, 1.0, 100);
        observe(90, 1.0, 300);
        observe(180, deltaC, 200);
        ASSERT_EQ(d.GetMode(), CDlgMultiBacksight::kResultsMode);
        const bool out = deltaC > 2;
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(d.GetGrid().GetCell(row, 3)->GetTextClr() == red, out) << deltaC << " row " << row;
        d.OnCancel();
        // The dialog of this pass has to be gone before the next pass opens its own.
        screens.DeleteMultiBacksight();
        TestHarness::PumpUntilIdle();
    }
}

// Singles of 179.9, 180.2 and 180.05 either side of the half turn, the designated backsight
// read in face two: the set-up takes their weighted mean (179.9*100 + 180.2*300 + 180.05*200)/600.
TEST_F(DlgMultiBacksightTest, FaceTwoBacksightsAroundAHalfTurnOrientTheSetUp) {
    CDlgMultiBacksight& d = open();
    fillThree(d);
    d.OnOK();
    // This reading is 0.1 and not 180.1; the half turn has to come off before it can join the
    // mean.
    observeFaceTwo(0, 179.9, 100);
    observe(90, 180.2, 300);
    observeFaceTwo(180, 180.05, 200);
    ASSERT_EQ(d.GetMode(), CDlgMultiBacksight::kResultsMode);
    // 180.1. Taken as signed angles, 180.2 and 180.05 would be -179.8 and -179.95, and the plain
    // weighted mean would come to -119.9.
    const double mean = (179.9 * 100 + 180.2 * 300 + 180.05 * 200) / 600;
    EXPECT_NEAR(d.GetCorrection(), mean, 1e-9);
    ModalResponders::AnswerDialogOfClass<COrientateResultDlg>([](CDialog& r) { r.EndDialog(IDOK); });
    d.OnOK();
    // The designated backsight itself was read in face two, so the orientation in force must not
    // be half a turn off.
    EXPECT_NEAR(controller.CopySetup().GetOrientationCorrection(), mean, 1e-9);
}

TEST_F(DlgMultiBacksightTest, BacksightsAtTheStationGiveNoOrientation) {
    // Both share the station's plan position under other ids, so the check that the station is not
    // in the list lets them through, but their weights are 0.
    points.Add(L"S1", 1000, 1000, 10);
    points.Add(L"S2", 1000, 1000, 12);
    CDlgMultiBacksight& d = open();
    type(d, CDlgMultiBacksight::kStation, L"STN");
    type(d, CDlgMultiBacksight::kHeight, L"1.5");
    pick(L"S1");
    pick(L"S2");
    d.OnOK();
    observe(0, 1.0, 0);
    observe(0, 2.0, 0);
    ASSERT_EQ(d.GetMode(), CDlgMultiBacksight::kResultsMode);
    // An empty field and not a zero, which would look like a valid orientation.
    EXPECT_EQ(TestHarness::Text(&d, CDlgMultiBacksight::kCorrection), CString());
    answerPrompts(1, 1);
    d.OnOK();
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(16001))});
    // The controller had no set-up before, so a null station shows that the refused OK changed
    // nothing.
    EXPECT_EQ(controller.CopySetup().m_station, nullptr) << "nothing applied";
}

TEST_F(DlgMultiBacksightTest, CancelLetsTheControllerDeleteTheDialogAfterwards) {
    CDlgMultiBacksight& d = open();
    d.OnCancel();
    // The screens let go of the dialog at once, but deleting it then would destroy the object
    // whose handler is still running. The deletion waits in the queue until it is pumped.
    EXPECT_EQ(screens.GetMultiBacksightDialog(), nullptr);
    EXPECT_NE(CDlgMultiBacksight::Registered(), nullptr) << "alive until the handler returned";
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(CDlgMultiBacksight::Registered(), nullptr);
}

} // namespace
