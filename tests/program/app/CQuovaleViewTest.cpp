// The main view: the map view made at its first activation, the zoom history, the pick operators
// by mode, the cursor by tool and the show-project command.
#include "program/app/CQuovaleView.h"
#include "AppTestSupport.h"
#include "platform/framework/Cursor.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/HBaseOperator.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// Hosts the view as a child of a test dialog, with an app object that supplies the map view and
// the drawing model. Tests that need a map call activate() first, because GetNDCView() stays null
// until then. The view deletes itself with its window through m_bAutoDelete, so TearDown destroys
// the host and has no delete of its own.
class CQuovaleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine and the registry are reached through static calls, so what an earlier test
        // left in them is cleared before this test makes its view.
        plg::ResetEngine();
        NDCRegistry::Clear();
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, 240, 320}));
        app.GetNDCModel()->SetColourScheme(1);
        app.GetNDCModel()->Reset();
        view = new CQuovaleView;
        view->m_bAutoDelete = true;
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 320), &host, 1));
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        app.SetStarted(0);
        host.DestroyWindow();
        plg::ResetEngine();
    }
    NDCView* activate() {
        view->OnActivateView(TRUE, view, nullptr);
        app.SetStarted(1);
        return app.GetNDCView();
    }
    float cameraWidth() {
        plg::Point position, target;
        float width = 0, height = 0;
        app.GetNDCView()->GetCamera(position, target, width, height);
        return width;
    }
    // Width and height are set alike, and the eye and target are the same at each call, so the
    // width alone tells one camera of the history from another.
    void setCameraWidth(float width) {
        app.GetNDCView()->SetCamera(plg::Point{0, 0, 1000}, plg::Point{0, 0, 0}, width, width);
    }
    // The cursor is cleared first, so a shape left by the check before cannot pass for this one.
    // The stylus point is the middle of the 240 by 320 view.
    CursorShape cursorOverTheView() {
        ::SetCursor(nullptr);
        TestHarness::StylusMove(POINT{120, 160});
        return CursorShapeOf(::GetCursor());
    }

    TestHarness harness{240, 320};
    CDialog host;
    CQuovaleApp app;
    CQuovaleView* view = nullptr;
};

TEST_F(CQuovaleViewTest, TheMapViewIsMadeAtTheFirstActivationAndInputBeforeIsIgnored) {
    view->SetPickOperator(1);
    view->ZoomHistory(1);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    view->SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(app.GetNDCView(), nullptr);
    EXPECT_EQ(view->GetHistoryIndex(), -1);
    NDCView* map = activate();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetHWND(), view->GetSafeHwnd());
    // A second activation keeps the same map view.
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_EQ(app.GetNDCView(), map);
}

TEST_F(CQuovaleViewTest, TheZoomHistoryKeepsTheTenNewestCamerasAndPopsThemNewestFirst) {
    activate();
    // Eleven cameras of widths 100 to 1100 are pushed. Index 9 is the last of ten places, so the
    // push of 1100 has dropped the 100.
    for (int i = 1; i <= 11; ++i) {
        setCameraWidth(100.0f * float(i));
        view->ZoomHistory(1);
    }
    EXPECT_EQ(view->GetHistoryIndex(), 9);
    // This width is not pushed. It makes the first pop visible: without it the camera would
    // already stand at the 1100 that the pop has to restore.
    setCameraWidth(5000);
    for (int i = 11; i >= 2; --i) {
        view->ZoomHistory(0);
        EXPECT_FLOAT_EQ(cameraWidth(), 100.0f * float(i));
    }
    EXPECT_EQ(view->GetHistoryIndex(), -1);
    // The eleventh pop finds nothing: the oldest camera was dropped.
    view->ZoomHistory(0);
    // A pop from the empty history leaves the camera as it was, at the 200 restored last.
    EXPECT_FLOAT_EQ(cameraWidth(), 200.0f);
    EXPECT_EQ(view->GetHistoryIndex(), -1);
}

TEST_F(CQuovaleViewTest, PickModesChooseTheOperatorAndNineOrAboveTenKeepTheOneBefore) {
    NDCView* map = activate();
    view->SetPickOperator(1);
    HBaseOperator* aperture = map->GetOperator();
    ASSERT_NE(aperture, nullptr);
    // The name is copied into a string, so the comparison after mode 7 does not read from an
    // operator that has been replaced.
    const std::string apertureName = aperture->GetName();
    for (int mode : {9, 11, 15}) {
        view->SetPickOperator(mode);
        EXPECT_EQ(map->GetOperator(), aperture) << mode;
        EXPECT_EQ(view->GetPickMode(), mode);
        EXPECT_EQ(view->GetToolMode(), CQuovaleView::kToolPick);
    }
    view->SetPickOperator(7);
    EXPECT_NE(map->GetOperator(), nullptr);
    EXPECT_NE(std::string(map->GetOperator()->GetName()), apertureName);
    HBaseOperator* area = map->GetOperator();
    // A negative mode also keeps the operator installed before, here the one of mode 7.
    view->SetPickOperator(-1);
    EXPECT_EQ(map->GetOperator(), area);
}

TEST_F(CQuovaleViewTest, TheCursorFollowsTheToolAndThePickMode) {
    activate();
    view->SetPickOperator(0);
    EXPECT_EQ(cursorOverTheView(), CursorShape::Arrow);
    view->SetPickOperator(1);
    EXPECT_EQ(cursorOverTheView(), CursorShape::Cross);
    // The pan cursor stands between two cross cursors, so the cross expected after ZoomTool cannot
    // be the one left from pick mode 1.
    view->PanTool(1);
    EXPECT_EQ(cursorOverTheView(), CursorShape::SizeAll);
    view->ZoomTool(1);
    EXPECT_EQ(cursorOverTheView(), CursorShape::Cross);
    view->EndCameraTool();
    EXPECT_EQ(view->GetToolMode(), CQuovaleView::kToolPick);
    EXPECT_EQ(app.GetNDCView()->GetOperatorCode(), 0);
}

TEST_F(CQuovaleViewTest, CameraToolsInstallTheirOperatorAndEndingThemBringsThePickBack) {
    NDCView* map = activate();
    view->SetPickOperator(2);
    view->OrbitTool(1);
    // The operator code names the camera tool in charge, and 0 stands for none, which is what
    // OrbitTool(0) and EndCameraTool() go back to.
    EXPECT_EQ(map->GetOperatorCode(), CQuovaleView::kStateOrbit);
    EXPECT_EQ(map->GetProjMode(), HBaseView::ProjPerspective);
    EXPECT_EQ(map->GetPromptText(), CLoadStr(22162));
    view->OrbitTool(0);
    EXPECT_EQ(map->GetOperatorCode(), 0);
    EXPECT_TRUE(map->GetPromptText().IsEmpty());
    EXPECT_EQ(view->GetPickMode(), 2);
    // Middle-button drags pan with their own operator and leave the pick operator in place.
    HBaseOperator* pick = map->GetOperator();
    // The second drag shows that the first release left panning ready to start again. 0x10 is the
    // middle-button flag of the mouse messages.
    for (int drag = 0; drag < 2; ++drag) {
        view->SendMessage(WM_MBUTTONDOWN, 0x10, MAKELPARAM(100, 100));
        view->SendMessage(WM_MOUSEMOVE, 0x10, MAKELPARAM(120, 110));
        view->SendMessage(WM_MBUTTONUP, 0, MAKELPARAM(120, 110));
    }
    EXPECT_EQ(map->GetOperator(), pick);
}

TEST_F(CQuovaleViewTest, ShowingTheProjectPushesTheCameraFromTheSecondTimeOn) {
    NDCView* map = activate();
    view->ShowProject();
    EXPECT_EQ(view->GetHistoryIndex(), -1);
    EXPECT_EQ(map->GetViewMode(), 2);
    EXPECT_EQ(map->GetProjMode(), HBaseView::ProjOrthographic);
    // The first call pushed nothing and left the index at -1. This one stores the camera of the
    // first, so the index becomes 0.
    view->ShowProject();
    EXPECT_EQ(view->GetHistoryIndex(), 0);
}

} // namespace
