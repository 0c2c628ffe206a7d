#pragma once
// The application with its map on a map-sized window of the headless screen, ready for updates.
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCMapHookServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

class MapTestApp : public CQuovaleApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

// Counts the redraws that reached the label pass: one per performed update.
class CountingHooks : public NDCMapHookServices {
public:
    void DrawPointLabels(int, int) override { ++updates; }
    int updates = 0;
};

// The map's window, whose messages a test can hand to the view.
class MapHost : public CDialog {
public:
    using CDialog::MapMessage;
};

class MapTest : public ::testing::Test {
public:
    explicit MapTest(int width = 240, int height = 320, int scheme = 1, int dpi = 96)
        : harness(width, height, dpi), scheme_(scheme), dpi_(dpi) {}

    void SetUp() override {
        plg::ResetEngine();
        NDCRegistry::Clear();
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, harness.Screen().Size().cx * 96 / dpi_,
                                                       harness.Screen().Size().cy * 96 / dpi_}));
        TestHarness::PumpUntilIdle();
        model = app.GetNDCModel();
        model->SetColourScheme(scheme_);
        model->Reset();
        view = app.CreateMapView(host.GetSafeHwnd());
        ASSERT_NE(view, nullptr);
        NDCMapHookServices::Install(&hooks);
        app.SetStarted(1);
    }
    void TearDown() override {
        app.SetStarted(0);
        NDCMapHookServices::Install(nullptr);
    }

    TestHarness harness;
    MapHost host;
    MapTestApp app;
    CountingHooks hooks;
    NDCModel* model = nullptr;
    NDCView* view = nullptr;

private:
    int scheme_;
    int dpi_;
};

// How many pixels within radius of the project point (easting, northing, elevation in metres)
// show the colour on the map's screen.
inline int PixelsNear(MapTest& t, double easting, double northing, double elevation, COLORREF colour,
                      int radius = 2) {
    plg::Point at;
    const plg::Point world{float(t.model->LocalEasting(easting)), float(t.model->LocalNorthing(northing)),
                           float(t.model->LocalElevation(elevation))};
    if (!plg::ComputeCoordinates(t.view->GetSceneKey(), "world", world, "local pixels", at)) return 0;
    const int x = int(at.x), y = int(at.y);
    return CountPixels(t.harness.Screen(), colour, 8,
                       RECT{x - radius, y - radius, x + radius + 1, y + radius + 1});
}
