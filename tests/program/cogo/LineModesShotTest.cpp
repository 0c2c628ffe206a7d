// The line measurement dialogs with their rows measured and the inverse, baseline and invert bars
// on a frame, written to PNG at each handheld screen.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/CBaselineToolbar.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/cogo/CInvertTool.h"
#include "program/cogo/CLineAngOffsetDlg.h"
#include "program/cogo/CLineDistOffsetDlg.h"
#include "program/cogo/CLineIntersectDlg.h"
#include "program/cogo/CLinePerpPntDlg.h"
#include "tests/program/cogo/CogoToolsTestSupport.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

namespace {

// Sets up scaling in the constructor, so it is done as soon as the fixture's app member exists.
class ShotApp : public SurveyUtilityTestApp {
public:
    ShotApp() { GetHiDpi()->InitScaling(); }
};

// Shares the fakes with the other COGO tests but not their fixture: no raw file is opened and no
// message box is answered, so the tests here show dialogs and bars and do not store.
class LineModesScreens : public ::testing::Test {
protected:
    // The screen's size and dpi go to the harness, which draws the pictures at that size.
    explicit LineModesScreens(const Screen& screen)
        : screen_(screen), harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        // Dialog and bar templates come from the resource library, so a failure to open it ends
        // the test before anything is created.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        app.utility.SetUnitAng(6, 0);
        app.utility.SetPrecAng(4, 0);
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The dialog run with its rows as given, shown and written; answers whether it could compute
    // as it was shown.
    int shoot(CLineMeasureDlg& dlg, const std::vector<Shot>& shots, const char* name) {
        // The leading 1 as last argument resets the dialog, as at a mode start. FillTable follows
        // each observation, the same pairing a dialog goes through when it is opened again after
        // measuring.
        dlg.AddObservation(nullptr, nullptr, 1);
        dlg.FillTable();
        for (const Shot& s : shots) {
            dlg.AddObservation(&s, nullptr, 0);
            dlg.FillTable();
        }
        // Stays 0 if the responder is not reached, so a dialog that never showed cannot pass as
        // ready.
        int ready = 0;
        // Registered before DoModal, because that call does not return until the dialog ends. The
        // lambda runs while the dialog is up, takes the picture, reads CanCompute in that state
        // and then closes it. Its captured references stay good since DoModal is called in the
        // same function.
        ModalResponders::AnswerDialogOfClass<CLineMeasureDlg>([this, name, &dlg, &ready](CDialog& d) {
            TestHarness::PumpUntilIdle();
            harness.SavePng(ShotPath(name, screen_));
            ready = dlg.CanCompute();
            d.EndDialog(2);
        });
        dlg.DoModal();
        return ready;
    }
    // The texts the bar showed.
    template <class Bar>
    std::vector<CString> shootBar(Bar& bar, const char* name, const std::function<void()>& fill) {
        std::vector<CString> shown;
        CFrameWnd frame;
        // EXPECT is used because ASSERT macros return without a value and cannot stand in a
        // function that returns a list.
        EXPECT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen_.width,
                                   screen_.height, nullptr, nullptr));
        EXPECT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
        // Runs once the bar has its window, as the callers fill controls that do not exist before
        // Create.
        fill();
        TestHarness::PumpUntilIdle();
        harness.SavePng(ShotPath(name, screen_));
        // Read before the frame goes, because the bar's window is its child and is destroyed with
        // it.
        shown = ShownTexts(bar.GetSafeHwnd());
        frame.DestroyWindow();
        return shown;
    }

    Screen screen_;
    // Declared before the app, so it is constructed first and the app sets up its scaling with the
    // harness already in place.
    TestHarness harness;
    ShotApp app;
    FakeCogo cogo;
    PointRecall project;
};

using LineModesShot = Shots<LineModesScreens>;

TEST_P(LineModesShot, LineDialogsWithTheirRows) {
    // Each dialog is shown with the rows it needs measured, so its computation is offered.
    CLineAngOffsetDlg offset;
    // Two full measurements for the line and one direction are what this dialog needs, so it
    // answers 1.
    EXPECT_EQ(shoot(offset,
                    {cogo.ShotTo(1010, 990, 101, 1.5), cogo.ShotTo(1010, 1010, 103, 1.5),
                     cogo.AnglesTo(1020, 1010)},
                    "line-angle-offset"),
              1);
    EXPECT_EQ(offset.GetRowCount(), 3);
    CLineDistOffsetDlg distance;
    // Only one of the line's points is given and the answer is not checked; the case is there for
    // the picture and the row count.
    shoot(distance, {cogo.ShotTo(1010, 990, 101, 1.5)}, "line-distance-offset");
    EXPECT_GE(distance.GetRowCount(), 1);
    CLineIntersectDlg crossing;
    // Three of four rows are filled, so the dialog must not offer its computation yet.
    EXPECT_EQ(shoot(crossing,
                    {cogo.ShotTo(1010, 990, 101), cogo.ShotTo(1010, 1010, 103), cogo.ShotTo(1020, 990, 100)},
                    "two-line-intersection"),
              0)
        << "a second line needs its second point";
    CLinePerpPntDlg perpendicular;
    Pnt third(1030, 996, 50);
    third.idTxt = L"P7";
    perpendicular.AddObservation(nullptr, nullptr, 1);
    // The line is measured; the point to drop onto it is still to come.
    EXPECT_EQ(shoot(perpendicular, {cogo.ShotTo(1010, 990, 101), cogo.ShotTo(1010, 1010, 103)},
                    "line-perpendicular"),
              0);
}

TEST_P(LineModesShot, InverseBaselineAndInvertBars) {
    project.Add(L"1", 1000, 1000, 100);
    project.Add(L"2", 1000, 1100, 110);
    CInverseToolbar inverse;
    // Set before shootBar, since Start runs inside it and should find the inverse mode current.
    cogo.uiMode = CInverseToolbar::kUIMode;
    const std::vector<CString> inverseShown = shootBar(inverse, "inverse-bar", [&] {
        inverse.Start(project.Get(L"1"));
        inverse.SetFieldText(CInverseToolbar::kTo, L"2");
        inverse.ResolveFields();
    });
    // 1 and 2 are 100 m apart.
    EXPECT_NEAR(inverse.GetDistance(), 100.0, 1e-9);
    EXPECT_TRUE(HasText(inverseShown, inverse.GetDistanceText()));
    EXPECT_TRUE(HasText(inverseShown, L"2"));
    CBaselineToolbar baseline;
    // The bar is shown with empty fields; the check only proves that it displayed some text.
    EXPECT_FALSE(shootBar(baseline, "baseline-bar", [&] { baseline.Activate(); }).empty());
    CInvertTool invert;
    EXPECT_FALSE(shootBar(invert, "invert-bar", [&] { invert.Start(); }).empty());
}

// Repeats both tests for each entry of kScreens, each with its own harness and picture.
INSTANTIATE_TEST_SUITE_P(Screens, LineModesShot, ::testing::ValuesIn(kScreens));

} // namespace
