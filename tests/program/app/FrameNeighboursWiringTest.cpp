// The running program answers what the main frame and its measuring bar ask of their neighbours:
// the driver's recentre point moves the map, a GNSS notice that asks for it opens the coordinate-
// system choice, the GNSS auto-recording page opens when mode 35 first starts, a reference
// receiver's mode button follows "GPSAdvancedSettings", and the stake bar's forced map update
// redraws the arrow without a movement.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/drawing/NDCView.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/gnss/G2.h"
#include "program/gnss/setup/CPageGPSCfgAuto.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"

namespace {

class FrameNeighboursWiringTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
};

TEST_F(FrameNeighboursWiringTest, TheDriversRecentrePointMovesTheMapCamera) {
    NDCView* view = app.GetNDCView();
    ASSERT_NE(view, nullptr);
    const Pnt at(5080.0, 10070.0, 101.8);
    CMainFrame::Instance()->PostViewRecenter(&at);
    TestHarness::PumpUntilIdle();
    float width = 0, height = 0;
    plg::Point target;
    view->GetCameraState(width, height, target);
    // The camera's target in project coordinates, to the precision of its floats.
    EXPECT_NEAR(target.x, at.east, 0.01);
    EXPECT_NEAR(target.y, at.north, 0.01);
}

// The notice is shown first; only a notice that asks for it opens the choice.
TEST_F(FrameNeighboursWiringTest, AGnssNoticeThatAsksForItOpensTheCoordinateSystemChoice) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> shown;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        shown.push_back("notice");
        d.EndDialog(IDOK);
    });
    ModalResponders::AnswerDialogOfClass<CGeoSelectDlg>([&](CDialog& d) {
        shown.push_back("choice");
        d.EndDialog(IDCANCEL);
    });
    bar->SetGnssStatus(L"GNSS", L"The receiver's position has no coordinate system.", 1, 0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shown, (std::vector<std::string>{"notice", "choice"}));

    shown.clear();
    ModalResponders::Clear();
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        shown.push_back("notice");
        d.EndDialog(IDOK);
    });
    bar->SetGnssStatus(L"GNSS", L"Correction link lost.", 0, 0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shown, std::vector<std::string>{"notice"});
}

TEST_F(FrameNeighboursWiringTest, TheAutoRecordPageOpensOnceWhenMode35FirstStarts) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    ASSERT_NE(bar, nullptr);
    int pages = 0;
    ModalResponders::AnswerDialogOfClass<CPageGPSCfgAuto>([&](CDialog& d) {
        ++pages;
        d.EndDialog(IDCANCEL);
    });
    constexpr int kAutoRecord = 35;
    bar->RunMeasurementMode(kAutoRecord, CString());
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(pages, 1);
    bar->RunMeasurementMode(kAutoRecord, CString());
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(pages, 1) << "once in a program run";
}

TEST_F(FrameNeighboursWiringTest, TheAdvancedGnssSettingIsTheGnssManagers) {
    G2* gnss = app.GetG2();
    ASSERT_NE(gnss, nullptr);
    for (const int on : {1, 0}) {
        gnss->Settings().advancedSettings = on;
        EXPECT_EQ(CFrameNeighbourServices::Current().IsGnssAdvancedSettings(), on);
    }
}

// A GNSS position less than 1 mm from the last one leaves the arrow where it was, unless the stake
// bar forced the next update (when its start timer fires); the force lasts for one update.
TEST_F(FrameNeighboursWiringTest, TheStakeBarsForcedUpdateMovesTheArrowWithoutAMovement) {
    NDCView* view = app.GetNDCView();
    ASSERT_NE(view, nullptr);
    const double n = 10030.0, e = 5040.0;
    view->UpdateArrowFromGnss(n, e, 100.0, 0.0, 0.0);
    auto arrowNorthing = [view] {
        double north = 0, east = 0;
        view->GetArrowPosition(north, east);
        return north;
    };
    view->UpdateArrowFromGnss(n + 0.0005, e, 100.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(arrowNorthing(), n);
    CStakeBarServices::Current().ForceMapUpdate();
    view->UpdateArrowFromGnss(n + 0.0005, e, 100.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(arrowNorthing(), n + 0.0005);
    view->UpdateArrowFromGnss(n + 0.0009, e, 100.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(arrowNorthing(), n + 0.0005);
}

} // namespace
