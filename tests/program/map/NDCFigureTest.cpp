// Figure linework through the map model: arcs about a centre and through a node checked against
// their circles, arcs inked by stations, the smooth run's four-point window, breakline mode, and
// a figure drawn headless at both window sizes.
#include "MapFixture.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/SurfaceRegistry.h"
#include "program/map/NDCFigureDrawing.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/spline.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/TestOutput.h"

#include <cmath>
#include <deque>
#include <vector>

namespace {

// A figure's chain of nodes, linked in order.
class Chain {
public:
    // Appends a node and links it both ways with the one before. The first node also becomes the
    // figure's firstNode, so the chain can be reached from the figure as well as from a node. The
    // returned pointer stays good while more nodes are added.
    SegmentPnt* Add(double e, double n, short kind, double z = 0) {
        SegmentPnt& node = nodes_.emplace_back();
        node.pnt = Pnt(e, n, z);
        node.nodeType = kind;
        node.owner = &figure;
        if (nodes_.size() == 1) {
            figure.firstNode = &node;
        } else {
            SegmentPnt& before = nodes_[nodes_.size() - 2];
            before.next = &node;
            node.prev = &before;
        }
        return &node;
    }
    SegmentPnt* First() { return &nodes_.front(); }
    // Each node points back at this member, so a filled chain must not be copied or moved: the
    // copy's nodes would still name the first chain's figure.
    FigInfo figure;

private:
    // A deque, because emplace_back on it leaves earlier nodes where they are; a vector would move
    // them when it grows and break the next, prev and firstNode links.
    std::deque<SegmentPnt> nodes_;
};

class FigureTest : public MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        // World and local coordinates coincide.
        double e = 0, n = 0, z = 0;
        // The first defined point handed to ToLocal becomes the model's origin. Sending zeros
        // before anything is drawn makes every later shift zero; otherwise the first node of a
        // figure would become the origin and the expected coordinates would not match.
        model->ToLocal(e, n, z);
        plg::OpenSegment("/figure");
    }
    void TearDown() override {
        plg::CloseSegment();
        MapTest::TearDown();
    }
};

double Distance(const plg::Point& p, double e, double n) {
    return std::hypot(p.x - e, p.y - n);
}

// Both cases run from 10 north of the centre to 10 east of it. The short way passes azimuth 45 at
// (107.07, 107.07), the long way the opposite point (92.93, 92.93). The ends are equal, so it is
// the middle point and the reported direction that tell the ways apart.
TEST_F(FigureTest, ArcsAboutACentreRunTheShortOrTheLongWay) {
    struct Case {
        short kind;
        int direction;
        double middleE, middleN;
    };
    const double h = 10 / std::sqrt(2.0);
    for (const Case& c : {Case{SegmentPnt::kArcCentreShort, 0, 100 + h, 100 + h},
                          Case{SegmentPnt::kArcCentreLong, 1, 100 - h, 100 - h}}) {
        Chain chain;
        // The ends are at 4 and 6 and the centre at 0; the middle is expected at 5, the mean of
        // the ends, so the centre's elevation takes no part.
        chain.Add(100, 110, 0, 4);
        chain.Add(100, 100, c.kind);
        chain.Add(110, 100, 0, 6);
        int direction = -1;
        const plg::Key arc = model->InsertFigureArc(chain.First(), &direction);
        plg::Point a, b, e;
        ASSERT_TRUE(plg::ShowCircularArc(arc, a, b, e)) << c.kind;
        EXPECT_EQ(direction, c.direction) << c.kind;
        EXPECT_NEAR(Distance(a, 100, 110), 0, 1e-4);
        EXPECT_NEAR(Distance(e, 110, 100), 0, 1e-4);
        EXPECT_NEAR(Distance(b, c.middleE, c.middleN), 0, 1e-4) << c.kind;
        EXPECT_NEAR(Distance(b, 100, 100), 10, 1e-4);
        EXPECT_NEAR(b.z, 5, 1e-4);
    }
}

TEST_F(FigureTest, ArcsThroughANodeAndTheirStraightCase) {
    Chain arc;
    arc.Add(-10, 0, 0);
    arc.Add(0, 10, SegmentPnt::kPointOnArc);
    arc.Add(10, 0, 0);
    int direction = -1;
    const plg::Key key = model->InsertFigureCurve(arc.First(), &direction);
    plg::Point a, b, c;
    ASSERT_TRUE(plg::ShowCircularArc(key, a, b, c));
    EXPECT_EQ(direction, 0);
    // The circle through the three nodes is centred on the origin with radius 10.
    for (const plg::Point& p : {a, b, c})
        EXPECT_NEAR(Distance(p, 0, 0), 10, 1e-4);
    EXPECT_NEAR(Distance(b, 0, 10), 0, 1e-4);

    // Three nodes in a line have no circle, so the curve becomes a polyline of them. The direction
    // stays at -1: the straight case does not write it.
    Chain line;
    line.Add(0, 0, 0);
    line.Add(10, 0, SegmentPnt::kPointOnArc);
    line.Add(20, 0, 0);
    direction = -1;
    const plg::Key straight = model->InsertFigureCurve(line.First(), &direction);
    EXPECT_EQ(plg::ShowKeyType(straight), "polyline");
    EXPECT_EQ(plg::ShowPolylineCount(straight), 3);
    EXPECT_EQ(direction, -1);

    Chain shortChain;
    shortChain.Add(0, 0, 0);
    shortChain.Add(10, 0, SegmentPnt::kPointOnArc);
    EXPECT_EQ(model->InsertFigureCurve(shortChain.First(), nullptr), 0);
    EXPECT_EQ(model->InsertFigureArc(shortChain.First(), nullptr), 0);
}

TEST_F(FigureTest, ArcByStationsInksEqualSteps) {
    const Pnt a(0, 0, 0), b(5, 0, 0);
    // InsertArcByStations gets nothing but two stations, so the line they are measured along has
    // to be set in stacalc first; here station 0 is at a and the line is 5 long.
    ASSERT_EQ(stacalc_initWithPnts(0, 0, 0.0, &a, nullptr, nullptr, nullptr, &b), 1);
    const plg::Key key = model->InsertArcByStations(0, 5);
    const std::vector<plg::Point> points = plg::ShowPolyline(key);
    ASSERT_EQ(points.size(), 11u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x, 0.5 * double(i), 1e-5) << i;
    EXPECT_EQ(model->InsertArcByStations(2, 2.0005), 0);
}

// The points the smooth pieces of a window sequence give, as the drawing should ink them.
std::vector<plg::Point> Expected(const std::vector<std::vector<Pnt>>& windows, int steps) {
    // Builds the reference line outside the model. Each window of four points yields the piece
    // between its second and third; the outer two only shape the curve.
    std::vector<plg::Point> out;
    // Drops a point within 0.001 of the last kept one on both axes, so the end of one piece and
    // the equal start of the next count once.
    auto add = [&out](double e, double n) {
        if (!out.empty() && std::fabs(out.back().x - e) <= 0.001 && std::fabs(out.back().y - n) <= 0.001)
            return;
        out.push_back({float(e), float(n), 0});
    };
    for (const auto& w : windows) {
        add(w[1].east, w[1].north);
        // The spline code keeps the current piece between calls, so its points must be read to the
        // end before the next window is set.
        spline_init(&w[0], &w[1], &w[2], &w[3], steps);
        double e, n, z;
        while (spline_getNextXY(&e, &n, &z))
            add(e, n);
        add(w[2].east, w[2].north);
    }
    return out;
}

// The open run has no neighbour beyond its ends, so each is made by reflection: 2 * (0, 0) - (10,
// 5) = (-10, -5) before it, and 2 * (30, 5) - (20, 0) = (40, 10) after it.
TEST_F(FigureTest, SmoothRunUsesReflectedEndsOnAnOpenFigure) {
    Chain chain;
    chain.Add(0, 0, 0);
    chain.Add(10, 5, SegmentPnt::kSmooth);
    chain.Add(20, 0, SegmentPnt::kSmooth);
    chain.Add(30, 5, 0);
    chain.Add(40, 0, 0); // after the run: not the smooth drawing's
    model->InsertFigureSpline(chain.First());
    const Pnt n0(0, 0, 0), n1(10, 5, 0), n2(20, 0, 0), n3(30, 5, 0);
    const Pnt before(-10, -5, 0), after(40, 10, 0);
    const auto expected = Expected({{before, n0, n1, n2}, {n0, n1, n2, n3}, {n1, n2, n3, after}}, 10);
    const auto keys = plg::FindContents(".", "polylines");
    ASSERT_EQ(keys.size(), 1u);
    const std::vector<plg::Point> drawn = plg::ShowPolyline(keys.front());
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-4) << i;
    }
    // The run ends on the first node after the start that is not smooth, and that node still
    // belongs to it: x is 30, not 40.
    EXPECT_NEAR(drawn.back().x, 30, 1e-5);
}

TEST_F(FigureTest, SmoothRunOfAClosedFigureWrapsAround) {
    Chain chain;
    chain.Add(0, 0, 0);
    chain.Add(10, 10, SegmentPnt::kSmooth);
    chain.Add(20, 0, SegmentPnt::kSmooth);
    chain.Add(10, -10, SegmentPnt::kSmooth);
    chain.Add(0, 0, SegmentPnt::kSmooth);
    // Set before drawing: the spline call is given only a node and has to learn through its owner
    // that the figure is closed.
    chain.figure.closed = 1;
    model->InsertFigureSpline(chain.First());
    const Pnt n0(0, 0, 0), n1(10, 10, 0), n2(20, 0, 0), n3(10, -10, 0), n4(0, 0, 0);
    // The first and last nodes share a position, so the neighbours beyond the seam skip the
    // duplicate: n3 precedes n0 and n1 follows n4. Taking n4 as the predecessor of n0 would give a
    // window with two equal points.
    const auto expected =
        Expected({{n3, n0, n1, n2}, {n0, n1, n2, n3}, {n1, n2, n3, n4}, {n2, n3, n4, n1}}, 10);
    const auto keys = plg::FindContents(".", "polylines");
    ASSERT_EQ(keys.size(), 1u);
    const std::vector<plg::Point> drawn = plg::ShowPolyline(keys.front());
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(Distance(drawn[i], expected[i].x, expected[i].y), 0, 1e-4) << i;
}

// Two nodes are too few for a smooth piece and give a two-point line; one node gives key 0.
TEST_F(FigureTest, SmoothRunOfTwoNodesIsALine) {
    Chain chain;
    chain.Add(0, 0, 0);
    chain.Add(10, 5, SegmentPnt::kSmooth);
    const plg::Key key = model->InsertFigureSpline(chain.First());
    EXPECT_EQ(plg::ShowPolylineCount(key), 2);
    Chain single;
    single.Add(0, 0, 0);
    EXPECT_EQ(model->InsertFigureSpline(single.First()), 0);
}

// The surface and its breakline list are set up before the mode is switched on. Neighbouring
// pieces share a node, so each call starts where the previous one ended, two nodes further on.
TEST_F(FigureTest, BreaklineModeSendsVerticesInsteadOfDrawing) {
    ASSERT_EQ(qsAddListStart("figures"), 1);
    for (auto [e, n] : {std::pair{50.0, 50.0}, {200.0, 50.0}, {200.0, 200.0}, {50.0, 200.0}})
        qsAddListPnt(e, n, 10);
    ASSERT_EQ(qsAddListEnd(), 1);
    ASSERT_EQ(qsAddBrkListStart_multiple("figures", 1000), 1);
    model->SetBreaklineMode(1);
    Chain chain;
    chain.Add(100, 110, 0);
    chain.Add(100, 100, SegmentPnt::kArcCentreShort);
    chain.Add(110, 100, 0);
    chain.Add(120, 110, SegmentPnt::kPointOnArc);
    chain.Add(130, 100, 0);
    chain.Add(140, 105, SegmentPnt::kSmooth);
    chain.Add(150, 100, 0);
    // The flag is cleared, yet three breaklines are expected: each figure call begins its own.
    model->SetNewBreakline(0);
    EXPECT_EQ(model->InsertFigureArc(chain.First(), nullptr), 0);
    EXPECT_EQ(model->InsertFigureCurve(chain.First()->next->next, nullptr), 0);
    EXPECT_EQ(model->InsertFigureSpline(chain.First()->next->next->next->next), 0);
    model->SetBreaklineMode(0);
    EXPECT_EQ(qsAddBrkListEnd_multiple(), 1);
    EXPECT_TRUE(plg::FindContents(".", "everything").empty());

    const auto held = SurfaceRegistry::Instance().Find("figures");
    ASSERT_NE(held, nullptr);
    // One breakline per piece, each started afresh; arcs give resolution + 1 points.
    ASSERT_EQ(held->breaklines.size(), 3u);
    const auto& arc = held->breaklines[0];
    ASSERT_EQ(arc.size(), 11u);
    EXPECT_NEAR(arc.front().x, 100, 1e-6);
    EXPECT_NEAR(arc.front().y, 110, 1e-6);
    EXPECT_NEAR(arc.back().x, 110, 1e-6);
    for (const TinPoint& p : arc)
        EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 10, 1e-6);
    EXPECT_EQ(held->breaklines[1].size(), 11u);
    EXPECT_NEAR(held->breaklines[2].back().x, 150, 1e-6);
    SurfaceRegistry::Instance().Remove("figures");
}

TEST_F(FigureTest, TheApplicationsFiguresDrawIntoTheMap) {
    CFigureDrawingServices* drawing = CFigureDrawingServices::Current();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(dynamic_cast<NDCFigureDrawing*>(drawing), nullptr);
    Chain chain;
    chain.Add(100, 110, 0);
    chain.Add(100, 100, SegmentPnt::kArcCentreShort);
    chain.Add(110, 100, 0);
    const plg::Key figure = plg::OpenSegment("fig1");
    plg::CloseSegment();
    drawing->OpenByKey(figure);
    int turn = -1;
    const long arc = drawing->InsertFigureArc(chain.First(), &turn);
    drawing->Close();
    EXPECT_EQ(turn, 0);
    EXPECT_EQ(plg::ShowKeyType(arc), "circular arc");
    EXPECT_EQ(plg::ShowOwner(arc), figure);
    EXPECT_TRUE(drawing->IsValidKey(arc));
    drawing->DeleteByKey(arc);
    EXPECT_FALSE(drawing->IsValidKey(arc));

    drawing->OpenActiveFigureLayer();
    const plg::Key layer = plg::OpenSegmentKey();
    drawing->InsertLine(Pnt(0, 0, 0), Pnt(5, 5, 0));
    drawing->Close();
    EXPECT_NE(plg::ShowSegmentPath(layer).find("workarea/activefig"), std::string::npos);
    EXPECT_EQ(plg::FindContents(plg::ShowSegmentPath(layer), "polylines").size(), 1u);
}

constexpr double kFigE = 5000, kFigN = 4000;

// A figure with straight, arc, through-arc and smooth pieces, drawn in the map's model segment.
void ShootFigure(MapTest& t, const char* png) {
    NDCModel& m = *t.model;
    constexpr double E = kFigE, N = kFigN;
    Chain chain;
    chain.Add(E + 10, N + 10, 0);
    chain.Add(E + 40, N + 10, 0);
    chain.Add(E + 40, N + 25, SegmentPnt::kArcCentreShort);
    chain.Add(E + 55, N + 25, 0);
    chain.Add(E + 70, N + 50, SegmentPnt::kPointOnArc);
    chain.Add(E + 60, N + 75, 0);
    chain.Add(E + 40, N + 85, SegmentPnt::kSmooth);
    chain.Add(E + 25, N + 70, SegmentPnt::kSmooth);
    chain.Add(E + 10, N + 90, 0);
    plg::OpenSegmentByKey(m.GetModelKey());
    plg::OpenSegment("figures");
    plg::SetColorByIndex("geometry", 2);
    plg::SetLineWeight(2);
    SegmentPnt* n = chain.First();
    m.InsertLine(&n->pnt, &n->next->pnt, 1);
    n = n->next;
    m.InsertFigureArc(n, nullptr);
    n = n->next->next;
    m.InsertFigureCurve(n, nullptr);
    n = n->next->next;
    m.InsertFigureSpline(n);
    plg::CloseSegment();
    plg::CloseSegment();
    // Worked out after drawing, because the first drawn point fixes the origin these conversions
    // subtract.
    const float x = float(m.LocalEasting(E + 40)), y = float(m.LocalNorthing(N + 50));
    t.view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 100, 100, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
}

class FigureSmall : public MapTest {};
class FigureLarge : public MapTest {
public:
    FigureLarge() : MapTest(480, 640, 1, 192) {}
};

// The yellow figure passes the middle of its line, the top of its arc about (40, 25) and the
// through-arc's point (70, 50); its centre and the open side of the arc stay dark.
void ExpectFigureShown(MapTest& t) {
    const COLORREF yellow = RGB(255, 255, 0);
    EXPECT_GT(PixelsNear(t, kFigE + 25, kFigN + 10, 0, yellow), 0) << "the line";
    // The arc turns about (40, 25) with radius 15 from south to east, so its middle is at (50.6,
    // 14.4).
    EXPECT_GT(PixelsNear(t, kFigE + 40 + 15 * M_SQRT1_2, kFigN + 25 - 15 * M_SQRT1_2, 0, yellow), 0)
        << "the arc";
    EXPECT_GT(PixelsNear(t, kFigE + 70, kFigN + 50, 0, yellow), 0) << "the arc through a point";
    EXPECT_EQ(PixelsNear(t, kFigE + 40, kFigN + 25, 0, yellow), 0) << "the arc's centre";
}

TEST_F(FigureSmall, DrawsFiguresWithArcsAndSplines) {
    ShootFigure(*this, "figures-240x320.png");
    ExpectFigureShown(*this);
}
TEST_F(FigureLarge, DrawsFiguresWithArcsAndSplines) {
    ShootFigure(*this, "figures-480x640.png");
    ExpectFigureShown(*this);
}

} // namespace
