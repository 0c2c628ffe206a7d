// A background drawing with blocks, arcs and texts under survey points, drawn headless at both
// window sizes on the dark map.
#include "DxfTestSupport.h"
#include "shared-library/computation/Pnt.h"
#include "tests/support/TestOutput.h"

#include <cmath>

namespace {

// Added to the offsets in the drawing, the survey points and the pixel checks alike, so all three
// meet at the same place on the map.
constexpr double E0 = 5000, N0 = 4000;

std::string Drawing() {
    Pairs tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},  {2, "WALLS"},
                    {62, "1"},      {0, "LAYER"},  {2, "TREES"}, {62, "3"},    {0, "LAYER"},  {2, "TEXTS"},
                    {62, "2"},      {0, "LAYER"},  {2, "KERB"},  {62, "5"},    {0, "ENDTAB"}, {0, "ENDSEC"}};
    // TREE is drawn about its own origin, a circle of radius 2 with a cross inside. The inserts
    // below scale it by 1.5, which gives the radius of 3 that the pixel check relies on.
    Pairs blocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "TREE"},   {0, "CIRCLE"},
                    {10, "0"},      {20, "0"},     {40, "2"},    {0, "LINE"},   {10, "-1"},
                    {20, "0"},      {11, "1"},     {21, "0"},    {0, "LINE"},   {10, "0"},
                    {20, "-1"},     {11, "0"},     {21, "1"},    {0, "ENDBLK"}, {0, "ENDSEC"}};
    // std::to_string writes six decimals, so e(10) becomes "5010.000000".
    auto e = [](double v) { return std::to_string(E0 + v); };
    auto n = [](double v) { return std::to_string(N0 + v); };
    Pairs entities = {
        // A building outline with a rounded corner, a kerb arc and a bulged path.
        {0, "LWPOLYLINE"}, {8, "WALLS"}, {70, "1"},   {10, e(10)},        {20, n(60)},     {10, e(45)},
        {20, n(60)},       {42, "0.4"},  {10, e(55)}, {20, n(70)},        {10, e(55)},     {20, n(90)},
        {10, e(10)},       {20, n(90)},  {0, "ARC"},  {8, "KERB"},        {10, e(70)},     {20, n(20)},
        {40, "25"},        {50, "90"},   {51, "180"}, {0, "LWPOLYLINE"},  {8, "KERB"},     {10, e(5)},
        {20, n(10)},       {42, "-0.5"}, {10, e(40)}, {20, n(25)},        {10, e(95)},     {20, n(45)},
        {0, "TEXT"},       {8, "TEXTS"}, {10, e(14)}, {20, n(75)},        {1, "HOUSE 12"}, {0, "TEXT"},
        {8, "TEXTS"},      {10, e(60)},  {20, n(8)},  {1, "%%c300 KERB"},
    };
    // The trees step 7 m east and alternate between two northings: (65, 55), (72, 63), (79, 55)
    // and so on. With a radius of 3, no circle reaches below 52.
    for (int i = 0; i < 5; ++i) {
        const Pairs tree = {
            {0, "INSERT"}, {8, "TREES"}, {2, "TREE"}, {10, e(65 + 7 * i)}, {20, n(55 + 8 * (i % 2))},
            {41, "1.5"},   {42, "1.5"}};
        entities.insert(entities.end(), tree.begin(), tree.end());
    }
    return PairsText(tables) + PairsText(blocks) + EntitiesFile(entities);
}

// Inserts the points, imports the drawing, aims the camera, draws one frame and saves it. It
// returns void because the ASSERT macros need that.
void Shoot(DxfTest& t, const char* png) {
    // The survey points first: they fix the map's origin.
    const struct {
        double e, n;
        const wchar_t* id;
    } points[] = {{10, 60, L"101"},  {45, 60, L"102"}, {55, 90, L"103"}, {10, 90, L"104"},
                  {30, 30, L"STN1"}, {80, 35, L"105"}, {20, 15, L"106"}};
    for (const auto& p : points) {
        Pnt at(E0 + p.e, N0 + p.n, 100);
        at.SetIdTxt(p.id, nullptr);
        t.model->InsertPoint(at, p.id[0] == L'S' ? 3176 : 3175, 0, 1, L"", NDCModel::kUndefined, 8, 0);
    }
    ASSERT_EQ(t.Read(Drawing()), 1);
    t.collection->SetTextVisible(1);
    // The camera takes local coordinates, so the centre can be converted only once the points are
    // in the model.
    const float x = float(t.model->LocalEasting(E0 + 50)), y = float(t.model->LocalNorthing(N0 + 50));
    // The eye stands straight above the centre with north up. Without perspective, height shifts
    // nothing sideways, so a pixel can be found from easting and northing.
    t.view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 110, 110, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
}

class DrawingSmall : public DxfTest {};
// The window size goes in through the fixture's constructor, so the second size needs a class of
// its own.
class DrawingLarge : public DxfTest {
public:
    DrawingLarge() : DxfTest(480, 640) {}
};

// Each layer in its colour where the drawing puts it: the red wall, the blue kerb arc at 135
// degrees and a green tree's circle of 3 m.
void ExpectLayersShown(DxfTest& t) {
    // Offset 25 lies on the straight part of the lower wall, which runs from 10 to 45 before the
    // bulge begins.
    EXPECT_GT(PixelsNear(t, E0 + 25, N0 + 60, 100, RGB(255, 0, 0)), 0) << "the wall";
    // 25 * M_SQRT1_2 is about 17.68, which puts the probe at offsets (52.32, 37.68), halfway along
    // the arc.
    EXPECT_GT(PixelsNear(t, E0 + 70 - 25 * M_SQRT1_2, N0 + 20 + 25 * M_SQRT1_2, 100, RGB(0, 0, 255)), 0)
        << "the kerb arc";
    EXPECT_GT(PixelsNear(t, E0 + 65 + 3, N0 + 55, 100, RGB(0, 255, 0)), 0) << "the first tree";
    // The lowest circle ends at 52, so green near 45 would mean a misplaced or wrongly scaled
    // block.
    EXPECT_EQ(PixelsNear(t, E0 + 65, N0 + 45, 100, RGB(0, 255, 0), 3), 0) << "no tree below the row";
}

TEST_F(DrawingSmall, BlocksArcsAndTextsUnderPoints) {
    Shoot(*this, "dxf-drawing-240x320.png");
    ExpectLayersShown(*this);
}
TEST_F(DrawingLarge, BlocksArcsAndTextsUnderPoints) {
    Shoot(*this, "dxf-drawing-480x640.png");
    ExpectLayersShown(*this);
}

} // namespace
