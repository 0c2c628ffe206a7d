// The map drawn headless on the dark and the white background at both window sizes: coded points,
// marker points with names and labels, sketch markers, styled and arrowed lines, arcs, circles and
// construction geometry.
#include "MapFixture.h"
#include "program/drawing/NDCColourTable.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double U = NDCModel::kUndefined;
constexpr double E0 = 5000, N0 = 4000;

// Positions in the scene run from 0 to 100 from the corner (5000, 4000), at one elevation of 100.
Pnt At(double e, double n, const wchar_t* id = L"") {
    Pnt p(E0 + e, N0 + n, 100);
    p.SetIdTxt(id, nullptr);
    return p;
}

// A feature-code style as the feature library builds it.
void CodeStyle(const char* code, int colour, const char* symbol) {
    // The name after fcode/ is what StyleSegment asks for later, so a code's style is made before
    // the segments that use it.
    plg::OpenSegment(std::string("?style library/fcode/") + code);
    plg::SetMarkerSymbol(symbol);
    plg::SetMarkerSize(0.8f);
    plg::SetColorByIndex("markers", colour);
    plg::CloseSegment();
}

// Fills the view from north to south: stored points at 90, coded markers at 80 and 72,
// construction lines and labelled points at 65 to 45, sketch items from 50 down. The rows keep
// items apart, so that pixel counts in one part of the window belong to known items.
void DrawScene(MapTest& t, std::vector<std::unique_ptr<CgPoint>>& points, CgPoint& collection) {
    NDCModel& m = *t.model;
    CodeStyle("FENCE", 1, "x");
    CodeStyle("TREE", 3, "(*)");
    plg::OpenSegmentByKey(m.GetModelKey());
    // The collection carries the key of its segment, and stored points draw below it; the key must
    // be set before the first DrawStoredPoint.
    collection.setNDCkey(plg::OpenSegment("points"));
    plg::CloseSegment();
    plg::CloseSegment();
    // The feature library is the project's; without one every point takes the no-code style, so the
    // coded styles are drawn through their segments directly.
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<CgPoint>(&collection);
        p->setEasting(E0 + 10 + i * 10), p->setNorthing(N0 + 90), p->setElevation(100);
        m.DrawStoredPoint(p.get());
        points.push_back(std::move(p));
    }
    for (const char* code : {"FENCE", "TREE"}) {
        plg::OpenSegmentByKey(collection.getNDCkey());
        plg::OpenSegment(code);
        plg::StyleSegment(std::string("?style library/fcode/") + code);
        const double n = std::string(code) == "FENCE" ? 80 : 72;
        for (int i = 0; i < 8; ++i)
            m.InsertMarker(E0 + 10 + i * 10, N0 + n, 100, 1);
        plg::CloseSegment();
        plg::CloseSegment();
    }
    m.InsertPoint(At(15, 55, L"STN1"), 3176, 0, 1, L"Station", U, 8, 0);
    m.InsertPoint(At(60, 55, L"T7"), 3177, 7, 1, L"cut 0.25", 60, 8, 0);
    m.InsertPoint(At(85, 45, L"P42"), 3175, 3, 1, L"a much longer label", U, 8, 0);
    const plg::Key sketch = m.OpenSketch("stake");
    const Pnt s1 = At(20, 30), s2 = At(35, 30);
    m.InsertSketchMarker(sketch, &s1, 2, "()", 2, 1, 1);
    m.InsertSketchMarker(sketch, &s2, 4, "[]", 1, 0, 0);
    const Pnt a = At(5, 20), b = At(45, 40), c = At(50, 5), d = At(95, 25);
    m.InsertStyledLine(sketch, &a, &b, 1, "----", 2, 1);
    m.InsertStyledLine(sketch, &c, &d, 6, "- -", 1, 0);
    const Pnt centre = At(75, 15), start = At(75, 30), end = At(90, 15);
    // A quarter circle of radius 15, from north of the centre to its east. The order is start,
    // end, centre, whereas DrawConstructionArc below takes start, centre, end.
    m.InsertArc(sketch, &start, &end, &centre, 0, 2, "----", 2, 1);
    const Pnt t1 = At(55, 40), t2 = At(95, 40), on = At(75, 50);
    m.InsertStyledArcThrough(sketch, &t1, &t2, &on, 3, "----", 1, 1);
    const Pnt circle = At(25, 8);
    m.InsertStyledCircle(sketch, &circle, 6, 5, "----", 1, 1, 4);
    const Pnt k1 = At(5, 65), k2 = At(95, 65), k3 = At(5, 60), k4 = At(95, 60);
    m.DrawConstructionLine(&k1, &k2, 6, 1, 1);
    m.DrawConstructionLine(&k3, &k4, 4, 8, 2);
    const Pnt ca = At(40, 15), cc = At(50, 15), ce = At(50, 25);
    m.DrawConstructionArc(&ca, &cc, &ce, 0, 2, 2, 83);
    // Converted after the drawing, since the first drawn point has fixed the origin by then.
    const float x = float(m.LocalEasting(E0 + 50)), y = float(m.LocalNorthing(N0 + 50));
    t.view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 110, 110, plg::Projection::Orthographic});
}

// The pixels of the red fence and the green tree markers on the screen.
struct CodedShown {
    int fence;
    int tree;
};

CodedShown Shoot(MapTest& t, const char* png) {
    std::vector<std::unique_ptr<CgPoint>> points;
    CgPoint collection;
    DrawScene(t, points, collection);
    const int before = t.hooks.updates;
    t.view->UpdateDisplay(0);
    EXPECT_EQ(t.hooks.updates, before + 1);
    const COLORREF background = t.model->GetColourScheme() == 2 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The corner pixel lies outside the drawn items and so shows the plain background: white in
    // scheme 2, black in any other.
    EXPECT_EQ(t.harness.Pixel(2, 2), background) << png;
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    // The points and the collection end with this function while the map keeps its items; their
    // keys are cleared first so that no object is left naming one.
    for (auto& p : points)
        p->setNDCkey(0);
    collection.setNDCkey(0);
    // The fence markers' row is the only red of the scene besides the styled line.
    const SIZE size = t.harness.Screen().Size();
    const auto colour = [&](int index) { return FromRgb(NDCColourTable::Rgb(index)); };
    // Only the upper half is counted. The camera is centred at north 50, so the fence row at 80
    // and the tree row at 72 are inside, and the red styled line from 20 to 40 is not.
    return {CountPixels(t.harness.Screen(), colour(1), 8, RECT{0, 0, size.cx, size.cy / 2}),
            CountPixels(t.harness.Screen(), colour(3), 8, RECT{0, 0, size.cx, size.cy / 2})};
}

class DarkSmall : public MapTest {};
// The third constructor argument is the colour scheme: 2 draws on white, 1 on black.
class WhiteSmall : public MapTest {
public:
    WhiteSmall() : MapTest(240, 320, 2) {}
};
class DarkLarge : public MapTest {
public:
    DarkLarge() : MapTest(480, 640, 1) {}
};
class WhiteLarge : public MapTest {
public:
    WhiteLarge() : MapTest(480, 640, 2) {}
};

TEST_F(DarkSmall, DrawsTheMap) {
    const CodedShown shown = Shoot(*this, "map-dark-240x320.png");
    // The threshold is a total of 32 pixels, four for each of the eight markers on average; it
    // does not check markers one by one.
    EXPECT_GT(shown.fence, 8 * 4) << "eight red fence markers";
    EXPECT_GT(shown.tree, 8 * 4) << "eight green tree markers";
}
TEST_F(WhiteSmall, DrawsTheMap) {
    const CodedShown shown = Shoot(*this, "map-white-240x320.png");
    EXPECT_GT(shown.fence, 8 * 4) << "eight red fence markers";
    EXPECT_GT(shown.tree, 8 * 4) << "eight green tree markers";
}
TEST_F(DarkLarge, DrawsTheMap) {
    const CodedShown shown = Shoot(*this, "map-dark-480x640.png");
    EXPECT_GT(shown.fence, 8 * 4) << "eight red fence markers";
    EXPECT_GT(shown.tree, 8 * 4) << "eight green tree markers";
}
TEST_F(WhiteLarge, DrawsTheMap) {
    const CodedShown shown = Shoot(*this, "map-white-480x640.png");
    EXPECT_GT(shown.fence, 8 * 4) << "eight red fence markers";
    EXPECT_GT(shown.tree, 8 * 4) << "eight green tree markers";
}

} // namespace
