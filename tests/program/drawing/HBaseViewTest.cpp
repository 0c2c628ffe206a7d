// The view framework as the map uses it: the view's segments and picture in its window, events in
// window and world coordinates, the listeners, the selection set and the model.
#include "ViewFixture.h"
#include "platform/display/DesktopModule.h"
#include "program/drawing/HImManager.h"
#include "tests/support/GraphicsScene.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestOutput.h"
#include "tests/support/XServer.h"

#include <cairo.h>

namespace {

// A COLORREF keeps red in its lowest byte, the reverse of 0xRRGGBB. Pure blue, 0x0000FF here,
// becomes 0xFF0000, which is the form the screen's pixels are compared in.
COLORREF Rgb(std::uint32_t rrggbb) {
    return RGB(rrggbb >> 16, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// The scene's known places at the window's size: the filled marker and the heads-up triangle.
void ExpectScene(ViewTest& t, const char* png) {
    const int w = t.harness.Screen().Size().cx;
    const int h = t.harness.Screen().Size().cy;
    plg::Point marker;
    ASSERT_TRUE(plg::ComputeCoordinates(t.view->GetSceneKey(), "world", {24, 40, 0}, "local pixels", marker));
    EXPECT_EQ(t.harness.Pixel(int(marker.x), int(marker.y)), Rgb(0x0000FF)) << png;
    EXPECT_EQ(t.harness.Pixel(int(w * 0.9375), int(h * 0.925)), Rgb(0xFF00FF)) << png;
    EXPECT_EQ(t.harness.Pixel(2, 2), Rgb(0xFFFFFF)) << png;
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
}

TEST_F(ViewTest, InitBuildsTheViewSceneAndConstructionSegments) {
    EXPECT_EQ(plg::ShowSegmentPath(view->GetViewKey()), "/driver/msw/window0");
    EXPECT_EQ(plg::ShowOwner(view->GetSceneKey()), view->GetViewKey());
    EXPECT_EQ(plg::ShowOwner(view->GetConstructionKey()), view->GetViewKey());
    // The alias "?project" has to lead to this view's scene segment. Every segment opened in these
    // tests is closed again, since later calls act on whichever segment is open.
    EXPECT_EQ(plg::OpenSegment("?project"), view->GetSceneKey());
    plg::CloseSegment();
    const auto includes = plg::FindContents(plg::ShowSegmentPath(view->GetSceneKey()), "includes");
    ASSERT_EQ(includes.size(), 1u);
    EXPECT_EQ(view->GetHandedness(), HBaseView::HandednessRight);
    view->SetProjMode(HBaseView::ProjPerspective);
    plg::OpenSegmentByKey(view->GetSceneKey());
    EXPECT_EQ(plg::ShowNetCamera().projection, plg::Projection::Perspective);
    plg::CloseSegment();
    // The key is copied out first, because the view is gone after the reset and only the number is
    // left to show that its segment went with it.
    const plg::Key viewKey = view->GetViewKey();
    view.reset();
    EXPECT_EQ(plg::ShowKeyStatus(viewKey), "invalid");
}

TEST_F(ViewTest, ModelIsIncludedAndFlushedEmpty) {
    plg::OpenSegmentByKey(model.GetModelKey());
    plg::InsertMarker({});
    plg::OpenSegment("layer");
    plg::CloseSegment();
    plg::CloseSegment();
    plg::Point lo, hi;
    // The marker was put into the model, not the scene, so the scene has a bounding box only if
    // the model is really included in it.
    EXPECT_TRUE(plg::ComputeBoundingCuboid(view->GetSceneKey(), lo, hi));
    model.Flush();
    EXPECT_TRUE(plg::FindContents(plg::ShowSegmentPath(model.GetModelKey()), "everything").empty());
}

TEST_F(ViewTest, FitWorldFramesTheModel) {
    plg::OpenSegmentByKey(model.GetModelKey());
    plg::InsertMarker({100, 200, 0});
    plg::InsertMarker({300, 260, 0});
    plg::CloseSegment();
    plg::Point centre;
    view->FitWorld(&centre);
    // The centre is the middle of the two markers: (100 + 300) / 2 = 200 and (200 + 260) / 2 =
    // 230. The camera must then be at least as wide as their distance in x, 200.
    EXPECT_FLOAT_EQ(centre.x, 200);
    EXPECT_FLOAT_EQ(centre.y, 230);
    plg::OpenSegmentByKey(view->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    EXPECT_FLOAT_EQ(camera.position.z, 1000) << "the view direction stays";
    EXPECT_GE(camera.width, 200);
}

TEST_F(ViewTest, EventsCarryWindowAndWorldPoints) {
    const HEventInfo e = At(HEventType::LButtonDown, 120, 80, HEventInfo::kLeftButton | HEventInfo::kShift);
    // Window coordinates run from -1 to 1 with y upwards. Pixel 120 of 240 is 0 across, and pixel
    // 80 of 320 gives 1 - 2 * 80 / 320 = 0.5.
    EXPECT_NEAR(e.GetMouseWindowPos().x, 0, 1e-5);
    EXPECT_NEAR(e.GetMouseWindowPos().y, 0.5f, 1e-5);
    // 100 by 100 world units in 240 by 320 pixels: 2.4 pixels a unit.
    EXPECT_NEAR(e.GetMouseWorldPos().x, 0, 1e-4);
    // Pixel row 80 lies 80 pixels above the middle row 160, which at 2.4 pixels a unit is about
    // 33.3 units up.
    EXPECT_NEAR(e.GetMouseWorldPos().y, 80 / 2.4f, 1e-3);
    EXPECT_EQ(e.GetFlags(), HEventInfo::kLeftButton | HEventInfo::kShift);
}

TEST_F(ViewTest, ListenerDispatchStopsAtTheFirstThatTakesTheEvent) {
    struct Counting : HMouseListener {
        int calls = 0;
        int answer = 0;
        int OnLButtonDown(HEventInfo&) override { return ++calls, answer; }
    } low, taker, high;
    taker.answer = HEventListener::kConsumed;
    struct Op : HBaseOperator {
        using HBaseOperator::HBaseOperator;
        int presses = 0;
        int OnLButtonDown(HEventInfo&) override { return ++presses, kContinue; }
    };
    auto* op = new Op(view.get());
    view->SetOperator(op);
    // A higher number is asked earlier: 9, then 5, then 0, and the view's operator comes after all
    // the listeners. The listener at 5 consumes the press, so neither the one at 0 nor the
    // operator sees it until it is removed.
    view->GetMouseListeners().AddListener(&low, 0);
    view->GetMouseListeners().AddListener(&taker, 5);
    view->GetMouseListeners().AddListener(&high, 9);
    HEventInfo e = At(HEventType::LButtonDown, 10, 10);
    EXPECT_EQ(view->HandleEvent(e), HEventListener::kConsumed);
    EXPECT_EQ(high.calls, 1);
    EXPECT_EQ(taker.calls, 1);
    EXPECT_EQ(low.calls, 0);
    EXPECT_EQ(op->presses, 0);
    view->GetMouseListeners().RemoveListener(&taker);
    view->HandleEvent(e);
    EXPECT_EQ(low.calls, 1);
    EXPECT_EQ(op->presses, 1);
}

TEST_F(ViewTest, RectangleIsDrawnWhileDraggedAndClearedOnRelease) {
    HOpConstructRectangle rectangle(view.get());
    HEventInfo down = At(HEventType::LButtonDown, 60, 80);
    HEventInfo move = At(HEventType::LButtonDownAndMove, 180, 240);
    HEventInfo up = At(HEventType::LButtonUp, 180, 240);
    const std::string construction = plg::ShowSegmentPath(view->GetConstructionKey());
    EXPECT_EQ(rectangle.OnLButtonDown(down), HBaseOperator::kContinue);
    EXPECT_EQ(rectangle.OnLButtonDownAndMove(move), HBaseOperator::kContinue);
    // During the drag the construction segment holds one outline and one marker. The release has
    // to empty it again, or the rubber band would stay on the picture.
    EXPECT_EQ(plg::FindContents(construction, "polylines").size(), 1u);
    EXPECT_EQ(plg::FindContents(construction, "markers").size(), 1u);
    EXPECT_EQ(rectangle.OnLButtonUp(up), HBaseOperator::kDone);
    EXPECT_TRUE(rectangle.GetRectangleExists());
    // Corners are kept in window coordinates. The press at x 60 gives 2 * 60 / 240 - 1 = -0.5, and
    // the release at y 240 gives 1 - 2 * 240 / 320 = -0.5.
    EXPECT_NEAR(rectangle.GetRectangleCorner(0).x, -0.5f, 1e-5);
    EXPECT_NEAR(rectangle.GetRectangleCorner(1).y, -0.5f, 1e-5);
    EXPECT_TRUE(plg::FindContents(construction, "geometry").empty());
    // A press and release on the same pixel leaves no rectangle, and it also clears the one from
    // the drag before.
    rectangle.OnLButtonDown(down);
    rectangle.OnLButtonUp(down);
    EXPECT_FALSE(rectangle.GetRectangleExists());
}

TEST_F(ViewTest, ZoomBoxFramesTheDraggedRectangle) {
    HOpCameraZoomBox zoom(view.get());
    HEventInfo down = At(HEventType::LButtonDown, 120, 160);
    EXPECT_EQ(zoom.OnLButtonDown(down), HBaseOperator::kContinue);
    // A box without size would leave the camera nothing to frame, so the operator cancels. The
    // same operator can then start again with a new press.
    EXPECT_EQ(zoom.OnLButtonUp(down), HBaseOperator::kCancelled) << "no box";
    HEventInfo corner = At(HEventType::LButtonUp, 180, 100);
    zoom.OnLButtonDown(down);
    EXPECT_EQ(zoom.OnLButtonUp(corner), HBaseOperator::kDone);
    plg::OpenSegmentByKey(view->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    // 60 by 60 pixels at 2.4 pixels a unit.
    EXPECT_NEAR(camera.width, 25, 1e-3);
    EXPECT_NEAR(camera.height, 25, 1e-3);
    // The drag runs from the window's centre, world (0, 0), to 60 pixels right and 60 up, world
    // (25, 25). The camera aims at the middle of that box, 12.5 in both directions, and keeps its
    // distance of 1000.
    EXPECT_NEAR(camera.target.x, 12.5f, 1e-3);
    EXPECT_NEAR(camera.target.y, 12.5f, 1e-3);
    EXPECT_NEAR(camera.position.z, 1000, 1e-3);
}

TEST_F(ViewTest, ApertureSelectionFillsTheSelectionSet) {
    plg::OpenSegmentByKey(model.GetModelKey());
    const plg::Key near = plg::InsertMarker({0, 0, 0});
    const plg::Key next = plg::InsertMarker({2, 0, 0});
    plg::InsertMarker({40, 0, 0});
    plg::CloseSegment();
    struct Selected : HObjectManipulationListener {
        std::vector<plg::Key> keys;
        int ObjectSelectedEvent(HBaseView*, plg::Key key) override { return keys.push_back(key), 0; }
    } listener;
    view->GetObjectManipulationListeners().AddListener(&listener);
    HOpSelectAperture select(view.get());
    // The first marker is drawn at pixel 120, the second 2 * 2.4 = 4.8 pixels to its right and the
    // third 96 pixels away. A tap at 121 catches the first two, nearest first, and returns the
    // nearest; the third is out of reach.
    HEventInfo tap = At(HEventType::LButtonDown, 121, 160);
    EXPECT_EQ(select.OnLButtonDown_Hoops7(tap), near);
    HSelectionSet& set = *view->GetSelectionSet();
    ASSERT_EQ(set.GetSize(), 2);
    EXPECT_EQ(set.GetAt(0), near);
    EXPECT_TRUE(set.IsSelected(next));
    EXPECT_EQ(listener.keys, (std::vector<plg::Key>{near, next}));
    set.DeSelectAll();
    EXPECT_EQ(set.GetSize(), 0);
    // An index past the end answers 0, which is no key, instead of failing.
    EXPECT_EQ(set.GetAt(0), 0);
}

TEST_F(ViewTest, NamedCallbacksDrawTheMarkersOfTheirSegments) {
    int calls = 0;
    HImManager::GetCurrentHImManager().RegisterOneCallback(
        "ndc_draw_dc_marker", plg::MarkerCallback([&](plg::DrawServices& d, plg::DevicePoint p) {
            ++calls;
            d.DrawMarker(p);
        }));
    EXPECT_TRUE(HImManager::GetCurrentHImManager().IsRegistered("ndc_draw_dc_marker"));
    plg::OpenSegmentByKey(model.GetModelKey());
    // The segment refers to the callback by its registered name, so the name must be known to the
    // manager before the update draws the marker. One marker and one update make one call.
    plg::SetCallback("draw dc marker = ndc_draw_dc_marker");
    plg::InsertMarker({});
    plg::CloseSegment();
    view->Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(ViewTest, UtilitiesOrderBoxesAndCircles) {
    plg::Point a{5, -1, 2}, b{1, 3, -2};
    // Ordering works axis by axis and not on whole points: a becomes (1, -1, -2) and b becomes (5,
    // 3, 2), the low and high corners of the box inserted below.
    HUtility::Order(&a, &b);
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, -1);
    EXPECT_EQ(b.z, 2);
    plg::OpenSegmentByKey(model.GetModelKey());
    EXPECT_EQ(plg::ShowKeyType(HUtility::InsertBox(a, b)), "shell");
    // A rectangle is a closed polyline that repeats its first corner, so it counts 5 points.
    EXPECT_EQ(plg::ShowPolylineCount(HUtility::InsertRectangle(".", 0, 0, 1, 1)), 5);
    plg::CloseSegment();
    plg::Point p;
    HUtilityGeometryCreation::GeneratePointOnCircle(&p, {1, 1, 1}, 2, HUtilityGeometryCreation::XY,
                                                    3.14159265f / 2);
    // A quarter turn on a circle of radius 2 about (1, 1) leads straight up to (1, 3), and z stays
    // that of the centre.
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_EQ(p.z, 1);
}

TEST_F(ViewTest, DrawsTheSceneIntoItsWindowAtTheBaseSize) {
    SetSceneColourMap();
    BuildGraphicsScene(view->GetViewKey());
    view->Update();
    ExpectScene(*this, "map-view-240x320.png");
}

// Runs the same scene in a window with both sides doubled, so the places checked by ExpectScene
// have to scale with it.
class LargeViewTest : public ViewTest {
public:
    LargeViewTest() : ViewTest(480, 640) {}
};

TEST_F(LargeViewTest, DrawsTheSceneIntoItsWindowAtTheLargeSize) {
    SetSceneColourMap();
    BuildGraphicsScene(view->GetViewKey());
    view->Update();
    ExpectScene(*this, "map-view-480x640.png");
}

TEST_F(ViewTest, ShowsTheSceneInAnSdlWindow) {
    XServer server;
    ASSERT_TRUE(outside::Need(server.Available(), "an X display or Xvfb"));
    DesktopWindowOptions options;
    options.screenWidth = 240;
    options.screenHeight = 320;
    auto opened = DesktopModule::OpenWindow(options);
    ASSERT_TRUE(opened) << "no window";
    // The raw pointer is taken before the display is moved into SetCurrent, which keeps the window
    // and hands back the headless one that was current. That one is held here so it can be put
    // back at the end.
    ScreenDisplay* window = opened.get();
    auto headless = Display::SetCurrent(std::move(opened));
    SetSceneColourMap();
    BuildGraphicsScene(view->GetViewKey());
    view->ForceUpdate();
    cairo_surface_t* screen = window->Surface();
    // Pending drawing must reach the image's memory before its bytes are read directly.
    cairo_surface_flush(screen);
    plg::Point marker;
    ASSERT_TRUE(plg::ComputeCoordinates(view->GetSceneKey(), "world", {24, 40, 0}, "local pixels", marker));
    // The stride counts bytes, so the row is found on the byte pointer and only then viewed as
    // 32-bit pixels. These hold 0xRRGGBB below an unused top byte, which is masked off, so blue is
    // compared as 0x0000FF without Rgb.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(screen) + int(marker.y) * cairo_image_surface_get_stride(screen));
    EXPECT_EQ(row[int(marker.x)] & 0xFFFFFF, 0x0000FFu);
    // Brings the headless display back for the fixture's teardown. The window's surface and its
    // pixels must not be used after this.
    Display::SetCurrent(std::move(headless));
}

} // namespace
