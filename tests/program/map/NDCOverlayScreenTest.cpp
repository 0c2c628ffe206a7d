// The map's overlays and camera headless at both window sizes: a rotated plan with the navigation
// arrow, the scale bar, the north arrow and the memory report line over a greyed (colour-locked) project,
// and a 3D orbit.
#include "MapFixture.h"
#include "program/drawing/NDCViewServices.h"
#include "program/map/NDCOpCameraOrbit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestOutput.h"

#include <string>

namespace {

class WithMainFrame : public NDCViewServices {
public:
    int HasMainFrame() override { return 1; }
};

class OverlayScreen : public MapTest {
public:
    explicit OverlayScreen(int width = 240, int height = 320) : MapTest(width, height) {}
    void SetUp() override {
        MapTest::SetUp();
        NDCViewServices::Install(&services);
    }
    void TearDown() override {
        NDCViewServices::Install(nullptr);
        MapTest::TearDown();
    }
    WithMainFrame services;

    void Scene() {
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::SetColorByIndex("lines", 3);
        const plg::Point outline[] = {{0, 0, 0}, {60, 0, 0}, {60, 40, 5}, {0, 40, 5}, {0, 0, 0}};
        plg::InsertPolyline(outline);
        plg::InsertCircularArc({60, 0, 0}, {75, 20, 0}, {60, 40, 5});
        for (float x = 5; x < 60; x += 10)
            plg::InsertMarker({x, 20, 2});
        plg::CloseSegment();
        view->SetViewMode(2);
        view->FitWorld();
    }
    void Shoot(const std::string& name) {
        view->UpdateDisplay(1);
        EXPECT_TRUE(harness.Screen().SaveToPng(TestOutputPath(name.c_str())));
    }
    std::string Size() {
        return std::to_string(harness.Screen().Size().cx) + "x" + std::to_string(harness.Screen().Size().cy);
    }

    void RotatedWithArrow() {
        Scene();
        view->SetColorLock(0, 1);
        view->SetMapRotation(30, nullptr);
        app.SetInstType(4);
        view->DrawArrow(0, 20, 30, 0, 1.0, 45);
        view->SetPromptText(L"Tap the first point\nthen the second", 0);
        app.SetMemoryStatusCheck(2);
        Shoot("map-overlays-" + Size() + ".png");
        app.SetMemoryStatusCheck(0);
    }
    // The pixels of the scene's outline in green (colour-locked scenes show none).
    int GreenPixels() { return CountPixels(harness.Screen(), RGB(0, 255, 0), 8); }
    int LitPixels() { return CountPixelsUnlike(harness.Screen(), RGB(0, 0, 0), 8); }
    void Orbited() {
        Scene();
        auto* orbit = new NDCOpCameraOrbit(view);
        orbit->SetDrawBox(false);
        view->SetCurrentOperator(orbit);
        const int w = harness.Screen().Size().cx, h = harness.Screen().Size().cy;
        for (auto [type, x, y] : {std::tuple{HEventType::LButtonDown, w / 2, h / 2},
                                  std::tuple{HEventType::LButtonDownAndMove, w / 2 + w / 8, h / 2 - h / 6},
                                  std::tuple{HEventType::LButtonUp, w / 2 + w / 8, h / 2 - h / 6}}) {
            HEventInfo e(view);
            e.SetPoint(type, x, y, HEventInfo::kLeftButton);
            view->HandleEvent(e);
        }
        Shoot("map-orbit-" + Size() + ".png");
        view->SetCurrentOperator(nullptr);
    }
};

class OverlayScreenLarge : public OverlayScreen {
public:
    OverlayScreenLarge() : OverlayScreen(480, 640) {}
};

// The locked colours grey the scene out; the overlays (scale bar, north arrow, prompt, memory line)
// still show over it.
TEST_F(OverlayScreen, RotatedPlanWithArrowScaleBarAndNorthArrow) {
    RotatedWithArrow();
    EXPECT_FALSE(view->GetScaleLabel().IsEmpty());
    EXPECT_FALSE(view->GetNorthArrowLabel().IsEmpty());
    EXPECT_EQ(GreenPixels(), 0);
    EXPECT_GT(LitPixels(), 500);
}
TEST_F(OverlayScreenLarge, RotatedPlanWithArrowScaleBarAndNorthArrow) {
    RotatedWithArrow();
    EXPECT_FALSE(view->GetScaleLabel().IsEmpty());
    EXPECT_FALSE(view->GetNorthArrowLabel().IsEmpty());
    EXPECT_EQ(GreenPixels(), 0);
    EXPECT_GT(LitPixels(), 2000);
}
// The drag turns the plan into the 3D view, which shows the green outline.
TEST_F(OverlayScreen, OrbitedView) {
    Orbited();
    EXPECT_EQ(view->GetViewMode(), 1);
    EXPECT_GT(GreenPixels(), 100);
}
TEST_F(OverlayScreenLarge, OrbitedView) {
    Orbited();
    EXPECT_EQ(view->GetViewMode(), 1);
    EXPECT_GT(GreenPixels(), 200);
}

} // namespace
