// The running program answers what the measuring bar, the background layers and the raw records
// ask of it in place of the interfaces' defaults: the code-group measuring modes set
// the engine's instrument flag, a backsight observation releases a tracking prism's lock, the
// layer extents take in the navigation arrow, the trilateration sketch draws the program's bitmaps,
// a point whose average is weighted keeps the record's own epoch, and a measure action holds the
// map's redraws until it ends.
#include "RunningAppSupport.h"
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/HUpdateListener.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/raw/CRawRecord.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "program/totalstation/tools/CTrilaterationDlg.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CgPoint.h"

namespace {

class MeasuringServiceAnswersTest : public RunningAppTest {
protected:
    CT2DialogBar* measuringBar() {
        CMainFrame* frame = CMainFrame::Instance();
        return frame ? dynamic_cast<CT2DialogBar*>(frame->GetBar(MainFrameBar::Measuring)) : nullptr;
    }
};

TEST_F(MeasuringServiceAnswersTest, TheCodeGroupModesSetTheEnginesInstrumentFlag) {
    CT2DialogBar* bar = measuringBar();
    ASSERT_NE(bar, nullptr);
    CGroupCodeEngine* engine = app.GetGroupCodeEngine();
    ASSERT_NE(engine, nullptr);
    // 47 measures with the receiver, which stores every code of the group; 45 and 46 with the
    // total station, one code at a time.
    const std::pair<int, int> cases[] = {{47, 1}, {45, 0}, {47, 1}, {46, 0}};
    for (const auto& [code, multiCode] : cases) {
        bar->RunMeasurementMode(code, CString());
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(engine->GetMultiCodeMode(), multiCode) << "mode " << code;
    }
}

TEST_F(MeasuringServiceAnswersTest, ABacksightObservationReleasesTheLockOfATrackingPrism) {
    T2* driver = app.GetT2();
    ASSERT_NE(driver, nullptr);
    for (const int tracking : {1, 2, 0}) {
        driver->SetLock(1);
        ASSERT_EQ(driver->GetLockState(), 1);
        driver->SetTrackingFlag(tracking);
        CT2DialogBarServices::Current().ReleaseLockForSetup();
        EXPECT_EQ(driver->GetLockState(), tracking == 0 ? 1 : 0) << "tracking " << tracking;
    }
    driver->SetTrackingFlag(0);
}

TEST_F(MeasuringServiceAnswersTest, TheLayerExtentsTakeInTheNavigationArrow) {
    NDCView* view = app.GetNDCView();
    ASSERT_NE(view, nullptr);
    double minE = 0, minN = 0, maxE = 0, maxN = 0;
    ASSERT_EQ(NDCViewServices::Current().GetLayerExtents(minE, minN, maxE, maxN), 1);
    ASSERT_LT(maxN, 20000.0);
    view->UpdateArrowFromGnss(20000.0, 9000.0, 100.0, 0.0, 0.0);
    ASSERT_EQ(NDCViewServices::Current().GetLayerExtents(minE, minN, maxE, maxN), 1);
    EXPECT_DOUBLE_EQ(maxN, 20000.0);
    EXPECT_DOUBLE_EQ(maxE, 9000.0);
}

TEST_F(MeasuringServiceAnswersTest, TheTrilaterationSketchMarksItsBasesWithTheProgramsBitmaps) {
    // The program's set holds 3186 and 3187; the other set's 2742 and 2743 would draw nothing.
    CTrilaterationDlg dialog(AfxGetMainWnd());
    ASSERT_EQ(dialog.ShowModeless(1), 1);
    dialog.Start();
    TestHarness::PumpUntilIdle();
    dialog.SetDlgItemText(CTrilaterationDlg::kBase1Field, L"1");
    dialog.OnBase1KillFocus();
    dialog.SetDlgItemText(CTrilaterationDlg::kBase2Field, L"2");
    dialog.OnBase2KillFocus();
    EXPECT_EQ(plg::FindContents("?project/workarea/markers/0/3186", "images").size(), 1u);
    EXPECT_EQ(plg::FindContents("?project/workarea/markers/1/3187", "images").size(), 1u);
    dialog.DestroyModeless();
}

TEST_F(MeasuringServiceAnswersTest, APointWhoseAverageIsWeightedKeepsTheRecordsOwnEpoch) {
    CgPoint* point = CQuovaleDoc::Current()->GetPoints()->GetPoint(L"1");
    ASSERT_NE(point, nullptr);
    point->SetGeodetic(48.0, 11.0, 500.0, 0.01, 0.01, 0.02);
    CCoordAverager* averager = app.GetCoordAvManager().GetOrCreateForPoint(point);
    ASSERT_NE(averager, nullptr);
    for (const int weighted : {1, 0}) {
        averager->SetWeighted(weighted);
        CRawRecord record;
        record.Set(CRawRecord::kLatitude, 47.5);
        record.Set(CRawRecord::kLongitude, 10.5);
        record.Set(CRawRecord::kEllHeight, 480.0);
        ASSERT_EQ(record.SetFromPoint(point, nullptr), 1);
        EXPECT_DOUBLE_EQ(record.Get(CRawRecord::kLatitude), weighted ? 47.5 : 48.0)
            << "weighted " << weighted;
        EXPECT_DOUBLE_EQ(record.Get(CRawRecord::kEllHeight), weighted ? 480.0 : 500.0)
            << "weighted " << weighted;
    }
}

// Counts the map view's updates.
class RedrawCounter : public HUpdateListener {
public:
    explicit RedrawCounter(NDCView& view) : view_(view) { view_.GetUpdateListeners().AddListener(this); }
    ~RedrawCounter() override { view_.GetUpdateListeners().RemoveListener(this); }
    int UpdateEvent(HBaseView*) override {
        ++count;
        return 0;
    }
    int count = 0;

private:
    NDCView& view_;
};

TEST_F(MeasuringServiceAnswersTest, AMeasureActionHoldsTheMapsRedrawsUntilItEnds) {
    CT2DialogBar* bar = measuringBar();
    ASSERT_NE(bar, nullptr);
    NDCView* view = app.GetNDCView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CMapAppServices::Current().IsReady(), 1);
    RedrawCounter redraws(*view);
    // The redraw of everything that the end of the action asks for, outside an action.
    view->UpdateDisplay(1);
    const int oneRedraw = redraws.count;
    ASSERT_GT(oneRedraw, 0);
    // A keyed-in shot: its dialog runs in the middle of the action, where the map is asked to
    // redraw as a timer or a driver notice would ask it.
    bar->SetMode(CT2DialogBar::Mode::ManualShot);
    int readyWhileMeasuring = -1;
    int redrawsWhileMeasuring = -1;
    ModalResponders::AnswerDialogOfClass<CDlgManualShot>([&](CDialog& d) {
        readyWhileMeasuring = CMapAppServices::Current().IsReady();
        view->UpdateDisplay(0);
        view->UpdateDisplay(1);
        TestHarness::PumpUntilIdle();
        redrawsWhileMeasuring = redraws.count;
        d.EndDialog(IDCANCEL);
    });
    bar->MeasureAndStore();
    EXPECT_EQ(readyWhileMeasuring, 0) << "the map may not redraw partway";
    EXPECT_EQ(redrawsWhileMeasuring, oneRedraw) << "no redraw while the action runs";
    EXPECT_EQ(redraws.count, 2 * oneRedraw) << "one redraw when the action ends";
    EXPECT_EQ(CMapAppServices::Current().IsReady(), 1) << "and redraws again once the action ended";
    bar->SetMode(CT2DialogBar::Mode::MeasureOnly);
}

} // namespace
