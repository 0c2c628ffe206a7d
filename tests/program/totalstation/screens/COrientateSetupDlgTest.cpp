// The station set-up dialog, shown by the controller's workflow and driven by typing: the
// refusals of missing or equal points, an azimuth backsight, the read-only fields, an unknown
// backsight id and the footer reversed for the multiple sets.
#include "program/totalstation/screens/COrientateSetupDlg.h"
#include "InstrumentDialogsTestSupport.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CSetupScreens.h"
#include "tests/program/measure/SetupTestSupport.h"

namespace {

// Records the mode the workflow asks for. A mode still 0 means that the set-up did not move on to
// the backsight.
class Bar : public CMeasuringBarServices {
public:
    Bar() { Install(this); }
    ~Bar() override { Install(nullptr); }
    void SetMode(int m) override { mode = m; }
    int mode = 0;
};

class OrientateSetupDlgTest : public InstrumentDialogFixture {
protected:
    // The screens must be installed before the controller starts a set-up, as it shows the dialog
    // through them.
    OrientateSetupDlgTest() {
        CSetupScreensServices::Install(&screens);
        points.Add(L"STN", 1000, 2000, 50);
        points.Add(L"BS", 1000, 2100, 52);
        driver.connected = 1;
    }
    // The dialog is deleted first, while the screens are still installed and the controller and
    // the points it works with still exist.
    ~OrientateSetupDlgTest() override {
        screens.DeleteSetupDialog();
        CSetupScreensServices::Install(nullptr);
    }
    // Goes through the controller, not the dialog's constructor, so that OK and Cancel carry on
    // the real workflow. The dialog belongs to the screens: the reference must not be deleted or
    // kept past the fixture.
    COrientateSetupDlg& open() {
        controller.SetupStation(TraverseCtrl::kSetupStart);
        EXPECT_NE(screens.GetSetupDialog(), nullptr);
        return *screens.GetSetupDialog();
    }
    // Typed into the field, which the focus then leaves for the instrument height.
    static void type(COrientateSetupDlg& d, UINT id, const wchar_t* text) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), id));
        d.SetDlgItemText(id, text);
        // Setting the text moves no focus, so the dialog is told by hand, with the control's
        // handle as in a real notification, that the field was left.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), LPARAM(::GetDlgItem(d.GetSafeHwnd(), id)));
    }
    static bool readOnly(COrientateSetupDlg& d, UINT id) {
        return (::GetWindowLong(::GetDlgItem(d.GetSafeHwnd(), id), GWL_STYLE) & ES_READONLY) != 0;
    }

    SetupPoints points;
    Bar bar;
    CSetupScreens screens;
    TraverseCtrl controller;
};

TEST_F(OrientateSetupDlgTest, MissingOrEqualPointsAreRefused) {
    COrientateSetupDlg& d = open();
    // Arranges for two prompts, both answered with 1: one for no points at all and one for the
    // same point typed twice.
    answerPrompts(2, 1);
    d.OnOK();
    type(d, COrientateSetupDlg::kOccupied, L"STN");
    type(d, COrientateSetupDlg::kBacksight, L"STN");
    d.OnOK();
    EXPECT_EQ(boxes, (std::vector<CString>{CString(CLoadStr(26159)), CString(CLoadStr(26159))}))
        << "neither point set counts as equal points";
    EXPECT_EQ(bar.mode, 0) << "the dialog stays";
}

TEST_F(OrientateSetupDlgTest, AnAzimuthBacksightIsTypedAndAccepted) {
    COrientateSetupDlg& d = open();
    EXPECT_TRUE(readOnly(d, COrientateSetupDlg::kAzimuth)) << "no azimuth typed in point mode";
    EXPECT_TRUE(readOnly(d, COrientateSetupDlg::kDistance));
    type(d, COrientateSetupDlg::kOccupied, L"STN");
    type(d, COrientateSetupDlg::kBacksight, L"BS");
    // With both points known the distance is worked out and shown, which gives the switch to an
    // azimuth something to clear.
    EXPECT_NE(TestHarness::Text(&d, COrientateSetupDlg::kDistance), CString());
    TestHarness::Tap(&d, COrientateSetupDlg::kByAzimuth);
    EXPECT_EQ(TestHarness::Text(&d, COrientateSetupDlg::kBacksight), CString()) << "the backsight is cleared";
    EXPECT_EQ(TestHarness::Text(&d, COrientateSetupDlg::kDistance), CString());
    // The switch turns the field's lock around: the azimuth is typed now instead of being computed
    // from two points.
    EXPECT_FALSE(readOnly(d, COrientateSetupDlg::kAzimuth));
    type(d, COrientateSetupDlg::kAzimuth, L"45");
    type(d, COrientateSetupDlg::kInstrumentHeight, L"1.6");
    d.OnOK();
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarSetupBacksight) << "the backsight is observed next";
    const structOrientate& w = controller.GetWorkingSetup();
    EXPECT_EQ(w.m_backsightByAzimuth, 1);
    // The backsight point must be null here, so that the typed azimuth of 45 alone orients the
    // station and BS, typed earlier, has no say.
    EXPECT_EQ(w.m_orientate.m_backsight, nullptr);
    EXPECT_NEAR(w.m_orientate.m_backsightAzimuth, 45, 1e-9);
    EXPECT_NEAR(w.m_orientate.m_instrumentHeight, 1.6, 1e-9);
}

TEST_F(OrientateSetupDlgTest, AnUnknownBacksightSelectsItsOwnField) {
    COrientateSetupDlg& d = open();
    type(d, COrientateSetupDlg::kOccupied, L"STN");
    // Armed after the occupied point has been typed, so the one expected prompt belongs to the
    // unknown backsight.
    answerPrompts(1, 1);
    type(d, COrientateSetupDlg::kBacksight, L"NOPE");
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(28716))});
    // The focus comes back to the field with the bad id, so the user can correct it there.
    EXPECT_EQ(TestHarness::FocusId(), int(COrientateSetupDlg::kBacksight));
    EXPECT_EQ(d.m_record.m_orientate.m_backsight, nullptr);
}

TEST_F(OrientateSetupDlgTest, ForTheMultipleSetsTheFirstButtonCancels) {
    // Has to be set before the dialog opens. 0 is a real pending mode here, and -1 means that none
    // is waiting.
    bar.SetPendingMode(0);
    COrientateSetupDlg& d = open();
    type(d, COrientateSetupDlg::kOccupied, L"STN");
    type(d, COrientateSetupDlg::kBacksight, L"BS");
    // Both points are valid, so an ordinary OK would have gone on to the backsight. With a mode
    // pending the two buttons swap their meaning.
    d.OnOK();
    EXPECT_EQ(bar.GetPendingMode(), -1) << "the cancel withdrew the multiple sets";
    EXPECT_EQ(bar.mode, 0);

    // The cancel above withdrew the pending mode, so it is set again to get the reversed buttons a
    // second time.
    bar.SetPendingMode(0);
    COrientateSetupDlg& again = open();
    type(again, COrientateSetupDlg::kOccupied, L"STN");
    type(again, COrientateSetupDlg::kBacksight, L"BS");
    // The same input with the other button: the cancel handler accepts the set-up and the
    // backsight is observed next.
    again.OnCancel();
    EXPECT_EQ(bar.mode, TraverseCtrl::kBarSetupBacksight) << "button 2 accepts";
}

} // namespace
