// Taps on a background drawing: a marker becomes the picked point, kept by its layer, and a
// polyline becomes the layer's figure record, selected and, for a figure pick, delivered.
#include "DxfTestSupport.h"
#include "program/map/NDCOpSelectAperture.h"
#include "program/map/NDCPickServices.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

// Writes down what is picked instead of acting on it. Figures are noted through their node's
// owner, and the pointers are kept, not what they point to.
class DrawingPicks : public NDCPickServices {
public:
    void DeliverPickedPoint(PointType* point, plg::Key) override { delivered.push_back(point); }
    void SelectFigure(SegmentPnt* node) override { figures.push_back(node->owner); }
    void DeliverPickedFigure(SegmentPnt* node) override { deliveredFigures.push_back(node->owner); }
    std::vector<PointType*> delivered;
    std::vector<FigInfo*> figures;
    std::vector<FigInfo*> deliveredFigures;
};

class DxfPick : public DxfTest {
public:
    void SetUp() override {
        DxfTest::SetUp();
        NDCPickServices::Install(&picks);
        for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE})
            host.MapMessage(m, [this, m](WPARAM wp, LPARAM lp) { return view->OnWindowMessage(m, wp, lp); });
        // One marker at 1000, 2000 with elevation 5 and one line along x 1020 from y 1980 to 2020,
        // each on its own layer, far enough apart that a tap on one does not meet the other.
        ASSERT_EQ(Read(EntitiesFile({{0, "POINT"},
                                     {8, "TREES"},
                                     {10, "1000"},
                                     {20, "2000"},
                                     {30, "5"},
                                     {0, "LINE"},
                                     {8, "KERB"},
                                     {10, "1020"},
                                     {20, "1980"},
                                     {11, "1020"},
                                     {21, "2020"}})),
                  1);
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
    }
    void TearDown() override {
        view->SetCurrentOperator(nullptr);
        NDCPickServices::Install(nullptr);
        DxfTest::TearDown();
    }
    // The origin is taken off in double before the narrowing to float, which would lose digits of
    // large project coordinates. Adding 0.5 before the cut to int rounds to the nearest pixel for
    // positions that are not negative.
    POINT ScreenOf(double e, double n) {
        plg::Point px;
        plg::ComputeCoordinates(view->GetSceneKey(), "world",
                                {float(e - model->OriginEasting()), float(n - model->OriginNorthing()), 0},
                                "local pixels", px);
        POINT p{int(px.x + 0.5f), int(px.y + 0.5f)};
        ::ClientToScreen(host.GetSafeHwnd(), &p);
        return p;
    }
    DrawingPicks picks;
};

TEST_F(DxfPick, TapsTurnDrawingItemsIntoPointsAndFigures) {
    // Mode 4 picks points and mode 3 figures. A tap on the line makes a figure and selects it in
    // mode 4 too, but only mode 3 hands it on as well.
    view->SetCurrentOperator(new NDCOpSelectAperture(view, 4));
    TestHarness::TapAlone(ScreenOf(1000, 2000));
    ASSERT_EQ(picks.delivered.size(), 1u);
    EXPECT_NEAR(picks.delivered[0]->getEasting(), 1000, 1e-9);
    EXPECT_NEAR(picks.delivered[0]->getElevation(), 5, 1e-9);
    TestHarness::TapAlone(ScreenOf(1020, 2000));
    ASSERT_EQ(picks.figures.size(), 1u);
    // The figure is named after the line's layer and has one node for each end, though the tap was
    // in the middle.
    EXPECT_EQ(picks.figures[0]->desc, L"KERB");
    EXPECT_EQ(picks.figures[0]->nodeCount, 2);
    EXPECT_TRUE(picks.deliveredFigures.empty()) << "a point pick delivers no figure";
    // A figure pick also delivers it.
    view->SetCurrentOperator(new NDCOpSelectAperture(view, 3));
    TestHarness::TapAlone(ScreenOf(1020, 2000));
    ASSERT_EQ(picks.deliveredFigures.size(), 1u);
    EXPECT_EQ(picks.deliveredFigures[0]->desc, L"KERB");
}

} // namespace
