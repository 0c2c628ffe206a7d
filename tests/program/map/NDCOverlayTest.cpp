// The map's overlays: the scale bar's steps and labels, the navigation arrow's redraw thresholds, the
// instruction text, the memory report line and the compact font.
#include "MapFixture.h"
#include "platform/framework/CFont.h"
#include "program/drawing/NDCColourTable.h"
#include "program/drawing/NDCViewServices.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

class FakeOverlayServices : public NDCViewServices {
public:
    unsigned InstrumentStatus() override { return status; }
    int IsRobotic() override { return robotic; }
    void UpdateStakeBar(double, double, double) override { ++stakeUpdates; }
    int IsScaleBarOn() override { return scaleBar; }
    int IsCompactDisplay() override { return compact; }
    int HasMainFrame() override { return mainFrame; }
    unsigned status = 0;
    int mainFrame = 0;
    int compact = 0;
    int robotic = 0;
    int stakeUpdates = 0;
    int scaleBar = 1;
};

class OverlayTest : public MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        NDCViewServices::Install(&services);
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
    }
    void TearDown() override {
        NDCViewServices::Install(nullptr);
        MapTest::TearDown();
    }
    FakeOverlayServices services;
};

TEST(NDCViewScaleBar, StepsAndBarLengths) {
    struct Case {
        double s, length;
        int decimals;
    };
    const Case cases[] = {{0.35, 0.3, 1}, {0.035, 0.03, 2}, {3.5, 2, 0}, {35, 30, 0},
                          {350, 350, 0},  {1.5, 1, 0},      {1.0, 1, 0}, {9.99, 8, 0}};
    for (const Case& c : cases) {
        double step;
        int decimals;
        NDCView::ScaleBarStep(c.s, step, decimals);
        EXPECT_NEAR(std::floor(c.s / step + 1e-9) * step, c.length, 1e-9) << c.s;
        EXPECT_EQ(decimals, c.decimals) << c.s;
    }
}

TEST_F(OverlayTest, ScaleBarOnlyInThePlanViewWithTheSetting) {
    CString label;
    float centre = 0;
    view->SetViewMode(1);
    view->DrawScaleBar(label, centre);
    EXPECT_TRUE(label.IsEmpty());
    view->SetViewMode(2);
    services.scaleBar = 0;
    view->DrawScaleBar(label, centre);
    EXPECT_TRUE(label.IsEmpty());
    services.scaleBar = 1;
    view->DrawScaleBar(label, centre);
    // 100 units across the window: k = 50, s = 17.5, a bar of 10, with the project's unit.
    EXPECT_EQ(label, CString(L"10m"));
    EXPECT_GT(centre, 120);
    EXPECT_LT(centre, 240);
    // Every update after a zoom follows it, not only those that ask for the bar.
    view->UpdateDisplay(1);
    const CString before = view->GetScaleLabel();
    for (int i = 0; i < 4; ++i)
        view->ZoomStep(1, view->GetSceneKey()); // the camera alone, as the zoom operators move it
    view->UpdateDisplay(0);
    EXPECT_NE(view->GetScaleLabel(), before);
    EXPECT_EQ(view->GetScaleLabel().Right(1), L"m");
}

TEST_F(OverlayTest, ArrowIgnoresSmallMovesWhileStationary) {
    app.SetInstType(4);
    double n, e;
    EXPECT_EQ(view->GetArrowPosition(n, e), 0);
    EXPECT_EQ(view->DrawArrow(1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(view->DrawArrow(0, 10, 10, 0, 0, 0), 1);
    // Under 1% of the 100-unit field while stationary: no redraw; moving or a bigger step redraws.
    EXPECT_EQ(view->DrawArrow(0, 10.5, 10.5, 0, 0, 0), 0);
    EXPECT_EQ(view->DrawArrow(0, 10.5, 10.5, 0, 0.5, 45), 1);
    // Coming to rest redraws once; the position is kept even when not drawn.
    EXPECT_EQ(view->DrawArrow(0, 10.6, 10.5, 0, 0, 0), 1);
    EXPECT_EQ(view->DrawArrow(0, 10.7, 10.5, 0, 0, 0), 0);
    EXPECT_EQ(view->DrawArrow(0, 12, 10.5, 0, 0, 0), 1);
    EXPECT_EQ(view->GetArrowPosition(n, e), 1);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(view->ClearArrow(), 1);
    EXPECT_EQ(view->ClearArrow(), 0);
}

// The arrow moves over the kept picture of the map, across its lines: the screen shows it where it went
// and no trace where it was, as when the whole map is drawn again.
TEST_F(OverlayTest, TheArrowMovesOverTheMapAsAWholeRedrawShowsIt) {
    plg::OpenSegmentByKey(model->GetModelKey());
    for (float x = -40; x <= 40; x += 3)
        plg::InsertLine({x, -50, 0}, {x, 50, 0});
    plg::CloseSegment();
    app.SetInstType(4);
    const COLORREF arrow = FromRgb(NDCColourTable::Rgb(5));
    auto screen = [this] {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x)
                pixels.push_back(harness.Pixel(x, y));
        return pixels;
    };
    view->DrawArrow(0, 0, 0, 0, 1.0, 0);
    view->UpdateDisplay(0);
    EXPECT_GT(PixelsNear(*this, 0, 0, 0, arrow, 4), 10);
    view->DrawArrow(0, 20, 20, 0, 1.0, 90);
    view->UpdateDisplay(0);
    const std::vector<COLORREF> moved = screen();
    EXPECT_EQ(PixelsNear(*this, 0, 0, 0, arrow, 4), 0);
    EXPECT_GT(PixelsNear(*this, 20, 20, 0, arrow, 4), 10);
    view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100); // the same camera: the map is drawn again
    view->UpdateDisplay(0);
    EXPECT_EQ(screen(), moved);
}

TEST_F(OverlayTest, UpdatePathsRedrawOnlyOnRealMoves) {
    app.SetInstType(4);
    view->UpdateArrowFromGnss(100, 200, 5, 0, 0);
    double n, e;
    ASSERT_EQ(view->GetArrowPosition(n, e), 1);
    view->UpdateArrowFromGnss(100.0005, 200, 5, 0, 0);
    view->GetArrowPosition(n, e);
    EXPECT_EQ(n, 100);
    view->UpdateArrowFromGnss(100.002, 200, 5, 0, 0);
    view->GetArrowPosition(n, e);
    EXPECT_EQ(n, 100.002);
    EXPECT_EQ(services.stakeUpdates, 0);
    // A robotic total station follows the same threshold; a manual one always redraws.
    app.SetInstType(2);
    services.robotic = 1;
    view->UpdateArrowFromInstrument(100, 200, 5, 0, 0);
    const int first = services.stakeUpdates;
    view->UpdateArrowFromInstrument(100.0005, 200, 5, 0, 0);
    EXPECT_EQ(services.stakeUpdates, first);
    view->SetArrowForce(1);
    view->UpdateArrowFromInstrument(100.0005, 200, 5, 0, 0);
    EXPECT_EQ(services.stakeUpdates, first + 1);
    services.robotic = 0;
    view->UpdateArrowFromInstrument(100.0005, 200, 5, 0, 0);
    EXPECT_EQ(services.stakeUpdates, first + 2);
}

TEST_F(OverlayTest, PromptTextRemembersAndColours) {
    view->SetPromptText(L"Tap a point", 0);
    view->SetPromptText(L"", 1);
    EXPECT_EQ(view->GetPromptText(), CString(L"Tap a point"));
    EXPECT_EQ(view->GetPromptColour(), COLORREF(0xFF0000));
    services.status = 0x800;
    view->SetPromptText(L"Other", 2);
    EXPECT_EQ(view->GetPromptText(), CString(L"Other"));
    EXPECT_EQ(view->GetPromptColour(), COLORREF(0x0000FF));
    view->SetPromptText(L"", 0);
    view->SetPromptText(nullptr, 1);
    EXPECT_TRUE(view->GetPromptText().IsEmpty());
}

// Blue text pixels in a box of the map window.
int BluePixels(TestHarness& harness, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const COLORREF c = harness.Pixel(x, y);
            n += GetBValue(c) > 128 && GetRValue(c) < 64 && GetGValue(c) < 64;
        }
    return n;
}

// Rows of the top of the map's left part holding blue text pixels.
int PromptRows(TestHarness& harness) {
    int rows = 0;
    for (int y = 0; y < 100; ++y)
        rows += BluePixels(harness, 0, y, 100, y + 1) > 0;
    return rows;
}

TEST_F(OverlayTest, ALongPromptIsBrokenAtSpacesToFitTheView) {
    services.scaleBar = 0;
    services.mainFrame = 1;
    view->SetPromptText(L"Tap", 0);
    view->UpdateDisplay(1);
    const int oneLine = PromptRows(harness);
    ASSERT_GT(oneLine, 3);
    view->SetPromptText(L"Select the point to put the template on, then the base point to turn it about", 0);
    view->UpdateDisplay(1);
    EXPECT_GT(PromptRows(harness), oneLine * 2);
}

TEST_F(OverlayTest, TheMemoryReportLineFollowsTheCheckMode) {
    services.scaleBar = 0;
    const int bottom = harness.Screen().Size().cy;
    for (UINT mode : {0u, 1u, 3u}) {
        app.SetMemoryStatusCheck(mode);
        view->UpdateDisplay(1);
        const int blue = BluePixels(harness, 30, bottom - 20, 120, bottom);
        if (mode == 0)
            EXPECT_EQ(blue, 0);
        else
            EXPECT_GT(blue, 10) << mode;
    }
    app.SetMemoryStatusCheck(0);
}

class CompactOverlayTest : public MapTest {
public:
    void SetUp() override {
        services.compact = 1;
        NDCViewServices::Install(&services);
        MapTest::SetUp();
    }
    void TearDown() override {
        NDCViewServices::Install(nullptr);
        MapTest::TearDown();
    }
    FakeOverlayServices services;
};

TEST_F(CompactOverlayTest, TheCompactDisplayTakesTheSmallerFont) {
    LOGFONT normal{};
    normal.lfHeight = 100;
    normal.lfWeight = 700;
    wcsncpy(normal.lfFaceName, L"Tahoma", 31);
    CFont reference;
    ASSERT_TRUE(reference.CreatePointFontIndirect(&normal));
    reference.GetLogFont(&normal);
    CFont* font = view->GetOverlayFont();
    ASSERT_NE(font, nullptr);
    LOGFONT compact{};
    font->GetLogFont(&compact);
    EXPECT_EQ(compact.lfWeight, 700);
    EXPECT_LT(std::abs(compact.lfHeight), std::abs(normal.lfHeight));
    EXPECT_NEAR(double(std::abs(compact.lfHeight)) / std::abs(normal.lfHeight), 0.8, 0.1);
}

} // namespace
