/*
 * Gives view tests a host dialog that fills a headless screen, with a view in it over a model.
 * SetUp builds the host before the view, because the view is given the host's window handle, and
 * then sets the camera and colours; TearDown takes them apart in the opposite order. At turns a
 * pixel into an event of that view, so both helpers need a finished SetUp.
 */
#pragma once
// A map-sized window on the headless screen with a model and a view over it.
#include "platform/framework/TestHarness.h"
#include "program/drawing/HBaseModel.h"
#include "program/drawing/HBaseView.h"
#include "program/drawing/HSelectionSet.h"
#include "program/drawing/HUtility.h"
#include "program/map/HOpCameraZoomBox.h"
#include "program/map/HOpSelectAperture.h"
#include "program/map/HUtilityGeometryCreation.h"

#include <gtest/gtest.h>

#include <memory>

class ViewTest : public ::testing::Test {
public:
    explicit ViewTest(int width = 240, int height = 320) : harness(width, height) {}

    void SetUp() override {
        plg::ResetEngine();
        ASSERT_TRUE(TestHarness::CreateHost(
            host, RECT{0, 0, harness.Screen().Size().cx, harness.Screen().Size().cy}));
        TestHarness::PumpUntilIdle();
        view = std::make_unique<HBaseView>(&model, "?project", "msw", nullptr, host.GetSafeHwnd());
        ASSERT_EQ(view->Init(), 1);
        view->SetSelectionSet(new HSelectionSet(view.get()));
        view->SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 100, 100, plg::Projection::Orthographic});
        plg::OpenSegmentByKey(view->GetViewKey());
        plg::SetHandedness("right");
        plg::SetColor("windows=white, geometry=black");
        plg::CloseSegment();
    }
    void TearDown() override {
        // The view goes first, while its window still exists. GoogleTest also calls TearDown after
        // a failed assertion in SetUp, when view may still be empty; reset accepts that.
        view.reset();
        host.DestroyWindow();
        plg::ResetEngine();
    }

    // An event at a pixel of the window.
    HEventInfo At(HEventType type, int x, int y, unsigned flags = HEventInfo::kLeftButton) {
        HEventInfo e(view.get());
        e.SetPoint(type, x, y, flags);
        return e;
    }
    plg::Point WindowPoint(int x, int y) { return At(HEventType::MouseMove, x, y).GetMouseWindowPos(); }

    TestHarness harness;
    CDialog host;
    HBaseModel model;
    std::unique_ptr<HBaseView> view;
};
