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
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

namespace {

class ShotApp : public SurveyUtilityTestApp {
public:
    ShotApp() { GetHiDpi()->InitScaling(); }
};

class LineModesScreens : public ::testing::Test {
protected:
    explicit LineModesScreens(const Screen& screen)
        : screen_(screen), harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        app.utility.SetUnitAng(6, 0);
        app.utility.SetPrecAng(4, 0);
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The dialog run with its rows as given, shown and written.
    void shoot(CLineMeasureDlg& dlg, const std::vector<Shot>& shots, const char* name) {
        dlg.AddObservation(nullptr, nullptr, 1);
        dlg.FillTable();
        for (const Shot& s : shots) {
            dlg.AddObservation(&s, nullptr, 0);
            dlg.FillTable();
        }
        ModalResponders::AnswerDialogOfClass<CLineMeasureDlg>([this, name](CDialog& d) {
            TestHarness::PumpUntilIdle();
            harness.SavePng(ShotPath(name, screen_));
            d.EndDialog(2);
        });
        dlg.DoModal();
    }
    template <class Bar> void shootBar(Bar& bar, const char* name, const std::function<void()>& fill) {
        CFrameWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen_.width,
                                   screen_.height, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
        fill();
        TestHarness::PumpUntilIdle();
        harness.SavePng(ShotPath(name, screen_));
        frame.DestroyWindow();
    }

    Screen screen_;
    TestHarness harness;
    ShotApp app;
    FakeCogo cogo;
    PointRecall project;
};

using LineModesShot = Shots<LineModesScreens>;

TEST_P(LineModesShot, LineDialogsWithTheirRows) {
    CLineAngOffsetDlg offset;
    shoot(offset,
          {cogo.ShotTo(1010, 990, 101, 1.5), cogo.ShotTo(1010, 1010, 103, 1.5), cogo.AnglesTo(1020, 1010)},
          "line-angle-offset");
    CLineDistOffsetDlg distance;
    shoot(distance, {cogo.ShotTo(1010, 990, 101, 1.5)}, "line-distance-offset");
    CLineIntersectDlg crossing;
    shoot(crossing, {cogo.ShotTo(1010, 990, 101), cogo.ShotTo(1010, 1010, 103), cogo.ShotTo(1020, 990, 100)},
          "two-line-intersection");
    CLinePerpPntDlg perpendicular;
    Pnt third(1030, 996, 50);
    third.idTxt = L"P7";
    perpendicular.AddObservation(nullptr, nullptr, 1);
    shoot(perpendicular, {cogo.ShotTo(1010, 990, 101), cogo.ShotTo(1010, 1010, 103)}, "line-perpendicular");
}

TEST_P(LineModesShot, InverseBaselineAndInvertBars) {
    project.Add(L"1", 1000, 1000, 100);
    project.Add(L"2", 1000, 1100, 110);
    CInverseToolbar inverse;
    cogo.uiMode = CInverseToolbar::kUIMode;
    shootBar(inverse, "inverse-bar", [&] {
        inverse.Start(project.Get(L"1"));
        inverse.SetFieldText(CInverseToolbar::kTo, L"2");
        inverse.ResolveFields();
    });
    CBaselineToolbar baseline;
    shootBar(baseline, "baseline-bar", [&] { baseline.Activate(); });
    CInvertTool invert;
    shootBar(invert, "invert-bar", [&] { invert.Start(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, LineModesShot, ::testing::ValuesIn(kScreens));

} // namespace
