// The map's camera: fitting, stepping, framing two points, the rotation and its north-arrow label,
// and the stylus operators driven through the window's own messages.
#include "MapFixture.h"
#include "program/drawing/NDCViewServices.h"
#include "program/map/NDCOpCameraOrbit.h"
#include "program/map/NDCOpCameraPan.h"
#include "program/map/NDCOpCameraZoom.h"
#include "program/map/NDCOpCameraZoomBox.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>

namespace {

// Lets a test choose the azimuth origin in degrees and counts the requests to save the zoom
// history.
class FakeViewServices : public NDCViewServices {
public:
    double AzimuthOrigin() override { return origin; }
    void SaveZoomHistory() override { ++saved; }
    double origin = 0;
    int saved = 0;
};

class CameraTest : public MapTest {
public:
    // The base fixture goes first because the window, the view and the model used here come from
    // it. The address of the member services is installed, so TearDown has to take it out again
    // before the fixture goes.
    void SetUp() override {
        MapTest::SetUp();
        NDCViewServices::Install(&services);
        // The window's pointer messages reach the view as the main view passes them on.
        for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_MBUTTONDOWN, WM_MBUTTONUP})
            host.MapMessage(m, [this, m](WPARAM wp, LPARAM lp) { return view->OnWindowMessage(m, wp, lp); });
        // Straight above the origin with a field of 100 by 100. The window is 240 pixels wide, so
        // a pixel is 100 / 240 world units across. Tests that need another camera set their own.
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
    }
    void TearDown() override {
        view->SetCurrentOperator(nullptr);
        NDCViewServices::Install(nullptr);
        MapTest::TearDown();
    }

    void Line(plg::Point a, plg::Point b) {
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::InsertLine(a, b);
        plg::CloseSegment();
    }
    plg::Camera Camera() {
        plg::OpenSegmentByKey(view->GetSceneKey());
        const plg::Camera c = plg::ShowNetCamera();
        plg::CloseSegment();
        return c;
    }
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(host.GetSafeHwnd(), &p);
        return p;
    }
    // Builds a mouse event without sending it, so no operator reacts. The answer depends on the
    // camera of the moment: the same pixel gives another world point after a pan or zoom.
    plg::Point WorldAt(int x, int y) {
        HEventInfo e(view);
        e.SetPoint(HEventType::MouseMove, x, y, 0);
        return e.GetMouseWorldPos();
    }
    void Drag(POINT from, POINT to) {
        TestHarness::StylusDown(Screen(from.x, from.y));
        TestHarness::StylusMove(Screen(to.x, to.y));
        TestHarness::StylusUp(Screen(to.x, to.y));
    }

    FakeViewServices services;
};

struct FitCase {
    plg::Point a, b;
    float width, height;
    plg::Point centre;
};

// Both directions get the margin, then the side too small for the window's shape is widened. 100
// by 50 becomes 110 by 55, and 55 is less than 110 / 0.75, so the height grows to 146.67. For 1 by
// 2 the margin of 0.05 becomes 25 on each side: 2 * 51 = 102 high, and the width of 51 grows to
// 76.5.
TEST_F(CameraTest, FitWorldFramesTheSceneWithItsMargins) {
    const float aspect = view->WindowAspect();
    ASSERT_FLOAT_EQ(aspect, 0.75f);
    // 5% margins; a scene of at most 2 by 2 gets 500 times more; the field widens to the window.
    const FitCase cases[] = {
        {{0, 0, 0}, {100, 50, 0}, 110, 110 / 0.75f, {50, 25, 0}},
        {{0, 0, 0}, {1, 2, 0}, 102 * 0.75f, 102, {0.5f, 1, 0}},
    };
    for (const FitCase& c : cases) {
        plg::OpenSegmentByKey(model->GetModelKey());
        // Removes the line of the case before, which would enlarge the scene being fitted.
        plg::FlushContents(".", "geometry");
        plg::CloseSegment();
        Line(c.a, c.b);
        plg::Point centre;
        view->FitWorld(&centre);
        const plg::Camera cam = Camera();
        EXPECT_NEAR(cam.width, c.width, 1e-3);
        EXPECT_NEAR(cam.height, c.height, 1e-3);
        EXPECT_NEAR(cam.target.x, c.centre.x, 1e-4);
        EXPECT_NEAR(cam.target.y, c.centre.y, 1e-4);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4);
        EXPECT_GT(cam.position.z, 0);
        EXPECT_NEAR(cam.position.x, c.centre.x, 1e-3);
    }
}

TEST_F(CameraTest, FitWorldOfOnePointKeepsTheFieldAndCentresOnIt) {
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::InsertMarker({10, 20, 0});
    plg::CloseSegment();
    view->FitWorld();
    const plg::Camera cam = Camera();
    EXPECT_FLOAT_EQ(cam.width, 100);
    EXPECT_FLOAT_EQ(cam.height, 100);
    EXPECT_FLOAT_EQ(cam.target.x, 10);
    EXPECT_FLOAT_EQ(cam.target.y, 20);
    EXPECT_FLOAT_EQ(cam.position.x, 10);
}

// The steps are not inverses: in multiplies the field by 0.8, out divides it by 0.75. At 0.04 a
// step in returns 1 and leaves the field alone, while a step out returns 0 and takes effect.
TEST_F(CameraTest, ZoomStepStopsAtTheLimitAndPanStepMovesATenth) {
    view->SetCamera({0, 0, 10}, {0, 0, 0}, 0.04f, 0.04f);
    EXPECT_EQ(view->ZoomStep(1), 1);
    EXPECT_FLOAT_EQ(Camera().width, 0.04f);
    EXPECT_EQ(view->ZoomStep(0), 0);
    EXPECT_FLOAT_EQ(Camera().width, 0.04f / 0.75f);
    view->SetCamera({0, 0, 10}, {0, 0, 0}, 100, 80);
    // 100 by 80 becomes 80 by 64, so a tenth is 8 across and 6.4 along, and PanStep(1, -2) moves
    // the target to 8 and -12.8. Neither step touches the distance of 10.
    view->ZoomStep(1);
    EXPECT_FLOAT_EQ(Camera().width, 80);
    view->PanStep(1, -2);
    EXPECT_FLOAT_EQ(Camera().target.x, 8);
    EXPECT_FLOAT_EQ(Camera().target.y, -12.8f);
    EXPECT_FLOAT_EQ(Camera().position.z, 10);
}

struct PairCase {
    double rotation, origin;
    double across, along; // the pair's extent across and along the screen
};

// A rotation of 90 degrees lays the pair across the screen, 45 degrees gives 100 * 0.7071 both
// ways, and an origin of 180 swaps the ends without changing the extents.
TEST_F(CameraTest, ZoomToPointsFollowsTheMapRotationAndAzimuthOrigin) {
    // A north-south pair 100 long with a 10% margin.
    const PairCase cases[] = {
        {0, 0, 0, 100}, {90, 0, 100, 0}, {90, 180, 100, 0}, {0, 180, 0, 100}, {45, 0, 70.711, 70.711}};
    for (const PairCase& c : cases) {
        services.origin = c.origin;
        view->SetMapRotation(c.rotation, nullptr);
        view->SetCamera({0, 0, 10}, {0, 0, 0}, 100, 100);
        view->ZoomToPoints(Pnt(0, 0, 0), Pnt(0, 100, 0), 0.1);
        const plg::Camera cam = Camera();
        EXPECT_NEAR(cam.target.y, 50, 1e-4);
        // The window is 0.75 as wide as high, so the width decides when the extent across exceeds
        // 0.75 of the extent along. At 45 degrees 70.711 > 53.03: the width is 77.78 and the
        // height follows as 103.71.
        if (c.across > c.along * 0.75)
            EXPECT_NEAR(cam.width, c.across * 1.1, 1e-2) << c.rotation << " " << c.origin;
        else
            EXPECT_NEAR(cam.height, c.along * 1.1, 1e-2) << c.rotation << " " << c.origin;
        EXPECT_NEAR(cam.width / cam.height, 0.75, 1e-4);
    }
}

// With a field of 0.04 the pair is not framed: the camera moves to the first point, not to the
// pair's middle at 27.5 and 33, and the field stays.
TEST_F(CameraTest, ZoomToPointsAtTheLimitOnlyCentres) {
    view->SetCamera({0, 0, 10}, {0, 0, 0}, 0.04f, 0.04f);
    view->ZoomToPoints(Pnt(5, 6, 0), Pnt(50, 60, 0), 0.1);
    EXPECT_FLOAT_EQ(Camera().target.x, 5);
    EXPECT_FLOAT_EQ(Camera().width, 0.04f);
}

// Without a text of its own the label follows the angle: a string resource at 90 degrees, the
// number at 45. A given text survives RefreshRotation, and an empty one brings the angle back.
TEST_F(CameraTest, RotationLabelsAndUpVector) {
    view->SetMapRotation(90, nullptr);
    EXPECT_EQ(view->GetNorthArrowLabel(), CString(CLoadStr(28266)));
    EXPECT_NEAR(Camera().up.x, 1, 1e-6);
    view->SetMapRotation(45, nullptr);
    EXPECT_EQ(view->GetNorthArrowLabel(), CString(L" 45\u00b0"));
    view->SetMapRotation(45, L"X");
    view->RefreshRotation();
    EXPECT_EQ(view->GetNorthArrowLabel(), CString(L"X"));
    view->SetMapRotation(45, L"");
    EXPECT_EQ(view->GetNorthArrowLabel(), CString(L" 45\u00b0"));
    // Azimuths from the south: grid north at the bottom of the screen.
    services.origin = 180;
    view->SetMapRotation(0, nullptr);
    EXPECT_NEAR(Camera().up.y, -1, 1e-6);
    EXPECT_NEAR(Camera().up.x, 0, 1e-6);
}

TEST_F(CameraTest, StandardViewsPlanAndElevation) {
    Line({0, 0, 0}, {100, 50, 0});
    view->SetStandardView(2);
    EXPECT_EQ(view->GetViewMode(), 2);
    plg::Camera cam = Camera();
    EXPECT_FLOAT_EQ(cam.position.x, cam.target.x);
    EXPECT_GT(cam.position.z, cam.target.z);
    view->SetStandardView(4);
    cam = Camera();
    EXPECT_LT(cam.position.y, cam.target.y);
    EXPECT_FLOAT_EQ(cam.up.z, 1);
}

// Two moves are sent so that an error adding up from move to move would show. The point is read
// while the stylus is still down, and the history is saved once for the whole drag.
TEST_F(CameraTest, PanDragKeepsTheWorldPointUnderTheStylus) {
    view->SetCurrentOperator(new NDCOpCameraPan(view));
    const plg::Point before = WorldAt(60, 100);
    TestHarness::StylusDown(Screen(60, 100));
    TestHarness::StylusMove(Screen(90, 140));
    TestHarness::StylusMove(Screen(130, 180));
    const plg::Point under = WorldAt(130, 180);
    EXPECT_NEAR(under.x, before.x, 1e-3);
    EXPECT_NEAR(under.y, before.y, 1e-3);
    TestHarness::StylusUp(Screen(130, 180));
    EXPECT_EQ(services.saved, 1);
    // Dragged right and down: the camera moved left and up by the drag in world units.
    EXPECT_NEAR(Camera().target.x, -(130 - 60) * 100.0f / 240, 1e-3);
}

// The factor comes from the whole way since the press, not from each move: 80 pixels up give 1 -
// 0.5, so 100 becomes 50. Two moves of 40 pixels compounded would give 0.75 * 0.75 and a height of
// 56.25.
TEST_F(CameraTest, ZoomDragScalesFromThePressAndClampsAtTheLimit) {
    view->SetCurrentOperator(new NDCOpCameraZoom(view));
    // Half the window's height upwards (0.5 in window units) halves field and distance.
    TestHarness::StylusDown(Screen(120, 200));
    TestHarness::StylusMove(Screen(120, 160));
    TestHarness::StylusMove(Screen(120, 120));
    EXPECT_NEAR(Camera().height, 50, 1e-3);
    EXPECT_NEAR(Camera().position.z, 500, 1e-2);
    TestHarness::StylusUp(Screen(120, 120));
    // A full window height down doubles them.
    TestHarness::StylusDown(Screen(120, 0));
    TestHarness::StylusMove(Screen(120, 160));
    EXPECT_NEAR(Camera().height, 100, 1e-3);
    TestHarness::StylusUp(Screen(120, 160));
    // The same drag would halve 0.06 to 0.03; the operator stops at 0.05.
    view->SetCamera({0, 0, 10}, {0, 0, 0}, 0.06f, 0.06f);
    Drag({120, 200}, {120, 120});
    EXPECT_FLOAT_EQ(Camera().width, 0.05f);
}

// A tap of either zoom tool halves the field about the tapped point: the world point under the
// stylus is the same before and after.
TEST_F(CameraTest, ATapOfAZoomToolZoomsInAboutTheTappedPoint) {
    const auto worldAt = [this](int x, int y) {
        HEventInfo at(view);
        at.SetPoint(HEventType::LButtonDown, x, y, HEventInfo::kLeftButton);
        return at.GetMouseWorldPos();
    };
    for (int box = 0; box < 2; ++box) {
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
        view->SetCurrentOperator(box ? static_cast<HBaseOperator*>(new NDCOpCameraZoomBox(view))
                                     : new NDCOpCameraZoom(view));
        const plg::Point before = worldAt(60, 50);
        // At the middle, zooming about the window's centre and about the tap give the same camera,
        // so the test would prove nothing.
        ASSERT_GT(std::fabs(before.x), 1.0f) << "a point off the middle";
        TestHarness::StylusDown(Screen(60, 50));
        TestHarness::StylusUp(Screen(60, 50));
        EXPECT_NEAR(Camera().width, 50, 1e-3) << box;
        // Pixel 60 lies at x = (60 - 120) * 100 / 240 = -25. After the tap the target is at -12.5
        // and the point 12.5 left of it, which at half the field is again 60 pixels.
        EXPECT_NEAR(Camera().target.x, before.x / 2, 1e-2) << box;
        EXPECT_NEAR(Camera().target.y, before.y / 2, 1e-2) << box;
        const plg::Point after = worldAt(60, 50);
        EXPECT_NEAR(after.x, before.x, 1e-2) << box;
        EXPECT_NEAR(after.y, before.y, 1e-2) << box;
    }
}

// A press and release on one pixel go straight to the view first, to check the operator's answers:
// it continues after the press and is done after the release.
TEST_F(CameraTest, ZoomBoxFramesTheGeometryInsideStraightAbove) {
    Line({-10, -10, 0}, {10, 10, 0});
    view->SetCurrentOperator(new NDCOpCameraZoomBox(view));
    HEventInfo same(view);
    same.SetPoint(HEventType::LButtonDown, 100, 100, HEventInfo::kLeftButton);
    EXPECT_EQ(view->HandleEvent(same), HBaseOperator::kContinue);
    same.SetPoint(HEventType::LButtonUp, 100, 100, HEventInfo::kLeftButton);
    EXPECT_EQ(view->HandleEvent(same), HBaseOperator::kDone);
    EXPECT_FLOAT_EQ(Camera().width, 50) << "a tap zooms in";
    view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
    // A box of 48 by 48 pixels (20 by 15 world units) around the middle of the line.
    Drag({96, 136}, {144, 184});
    const plg::Camera cam = Camera();
    EXPECT_NEAR(cam.position.x, cam.target.x, 1e-4);
    EXPECT_NEAR(cam.position.y, cam.target.y, 1e-4);
    EXPECT_NEAR(cam.width, 20, 1e-2);
    EXPECT_GE(cam.height, 20 / 0.75f - 1e-2);
    // Over empty map the camera stays.
    Drag({0, 0}, {30, 30});
    // The line runs from lower left to upper right, so a box in the upper left corner holds
    // nothing.
    EXPECT_NEAR(Camera().width, cam.width, 1e-4);
}

// A point outside the unit circle is pulled onto its rim: (3, 4) has length 5 and becomes (0.6,
// 0.8, 0). Inside, z lifts it onto the unit sphere: sqrt(1 - 0.36) = 0.8.
TEST_F(CameraTest, OrbitTrackballAndLocks) {
    const plg::Point rim = NDCOpCameraOrbit::TrackballPoint(3, 4);
    EXPECT_FLOAT_EQ(rim.x, 0.6f);
    EXPECT_FLOAT_EQ(rim.y, 0.8f);
    EXPECT_FLOAT_EQ(rim.z, 0);
    const plg::Point inside = NDCOpCameraOrbit::TrackballPoint(0.6f, 0);
    EXPECT_FLOAT_EQ(inside.z, 0.8f);

    Line({-10, -10, 0}, {10, 10, 0});
    // The pointer is kept because the locks are changed later, while this is the view's current
    // operator.
    auto* orbit = new NDCOpCameraOrbit(view);
    view->SetCurrentOperator(orbit);
    view->SetViewMode(2);
    Drag({120, 160}, {120, 120});
    EXPECT_EQ(view->GetViewMode(), 1);
    const plg::Camera turned = Camera();
    EXPECT_GT(std::fabs(turned.position.y), 1);
    // Locked about the horizontal axis and the roll: an upward drag turns nothing.
    orbit->SetLocks(false, true, true);
    Drag({120, 160}, {120, 120});
    EXPECT_NEAR(Camera().position.y, turned.position.y, 1e-3);
}

} // namespace
