// The project's horizontal elements: lines graded in elevation, bearings that meet them, the arc
// middle of a curve, spiral drawing, geometry built from figure vertices and turned back into
// points and a figure, copies and re-stationing.
#include "../../shared-library/model/AlignmentTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/End.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// Serves for coordinates and lengths that follow from simple arithmetic; the drawn spiral is
// compared more loosely.
constexpr double kTol = 1e-6;

// A quarter of the way along, the elevation is 10 + 0.25 * 10 = 12.5. The line runs east, so its
// right side is south and an offset of 5 gives north -5.
TEST(LineQVTest, ElevationIsGradedAlongTheLine) {
    LineQV line;
    EXPECT_NEAR(line.SetPoints(Pnt(0, 0, 10), Pnt(100, 0, 20)), 100, kTol);
    Pnt p;
    ASSERT_EQ(line.getPntAtDistanceOffset(&p, 25, 0), 1);
    EXPECT_NEAR(p.east, 25, kTol);
    EXPECT_NEAR(p.north, 0, kTol);
    EXPECT_NEAR(p.elev, 12.5, kTol);
    // Positive offsets lie right of the line.
    ASSERT_EQ(line.getPntAtDistanceOffset(&p, 50, 5), 1);
    EXPECT_NEAR(p.north, -5, kTol);
    double along = 0, off = 0;
    // The reverse of the call above: a point 3 south of the line must come back with the positive
    // offset 3.
    ASSERT_EQ(line.getDistanceOffsetAtPnt(&along, &off, 40, -3), 1);
    EXPECT_NEAR(along, 40, kTol);
    EXPECT_NEAR(off, 3, kTol);
    // A line without points and one of zero length have no direction, so both return 0, even for
    // distance 0 at the very start.
    LineQV empty;
    EXPECT_EQ(empty.getPntAtDistanceOffset(&p, 1, 0), 0);
    LineQV point;
    point.SetPoints(Pnt(5, 5, 0), Pnt(5, 5, 0));
    EXPECT_EQ(point.getPntAtDistanceOffset(&p, 0, 0), 0);
}

// Bearings are in degrees clockwise from north, so 180 runs south from (50, 50) and meets the line
// at (50, 0). From (150, 50) it would cross 50 past the end, which counts as no meeting.
TEST(LineQVTest, ABearingMeetsTheLineOnlyWithinIt) {
    LineQV line;
    line.SetPoints(Pnt(0, 0, 0), Pnt(100, 0, 0));
    Pnt x;
    EXPECT_EQ(line.IntersectWithBearing(Pnt(50, 50, 0), 180.0, &x, nullptr), 1);
    EXPECT_NEAR(x.east, 50, kTol);
    EXPECT_NEAR(x.north, 0, kTol);
    // The crossing with the line's extension is outside the element.
    EXPECT_EQ(line.IntersectWithBearing(Pnt(150, 50, 0), 180.0, &x, nullptr), 0);
}

TEST(LineQVTest, MovingTheStartCarriesTheEnd) {
    LineQV line;
    line.SetPoints(Pnt(0, 0, 0), Pnt(0, 100, 0));
    line.setLength(100);
    Start start;
    start.setEasting(10);
    start.setNorthing(20);
    // The new bearing of 90 turns the line from north to east while its length of 100 is kept, so
    // the end goes from (0, 100) to (10 + 100, 20).
    line.SetStart(&start, 90.0, 1);
    EXPECT_NEAR(line.getEnd()->getEasting(), 110, kTol);
    EXPECT_NEAR(line.getEnd()->getNorthing(), 20, kTol);
}

// Rotation 1 is clockwise: from the top of the circle to its right side is a quarter turn, with
// its middle at 45 degrees, 10 / sqrt(2) = 7.0710678 on both axes. Rotation 2 takes the other
// three quarters, so its middle lies exactly opposite.
TEST(CurveQVTest, QuarterCircleIsDrawnThroughItsMiddle) {
    CurveQV curve;
    const Pnt start(0, 10, 0), centre(0, 0, 0), end(10, 0, 0);
    curve.Init(&start, &centre, &end, 1);
    Pnt middle;
    ASSERT_EQ(curve.MiddlePoint(&middle), 1);
    EXPECT_NEAR(middle.east, 7.0710678, 1e-6);
    EXPECT_NEAR(middle.north, 7.0710678, 1e-6);
    // The other way round the same circle runs through the far side.
    CurveQV other;
    other.Init(&start, &centre, &end, 2);
    ASSERT_EQ(other.MiddlePoint(&middle), 1);
    EXPECT_NEAR(middle.east, -7.0710678, 1e-6);
    EXPECT_NEAR(middle.north, -7.0710678, 1e-6);
}

TEST(SpiralQVTest, DrawnPointsFollowTheSpiral) {
    AlignmentProject project;
    auto read = readAlignments(fixture("landxml/alignment-mixed.xml"));
    ASSERT_FALSE(read.empty());
    Spiral* source = nullptr;
    ObjectCollection& list = read[0]->geometry.GeomList();
    // Takes the first spiral in the geometry; the loop stops as soon as one is found.
    for (int i = 0; i < list.GetCount() && !source; ++i)
        source = dynamic_cast<Spiral*>(list.GetAt(i));
    ASSERT_NE(source, nullptr);
    SpiralQV spiral(*source);
    const std::vector<Pnt> points = spiral.DrawnPoints();
    ASSERT_EQ(points.size(), 11u); // the default ten steps
    // Ten steps give eleven points because both ends are drawn, so point i lies i tenths of the
    // length along, and the last one at the full length.
    const double step = spiral.getLength() / 10;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Pnt on;
        ASSERT_EQ(spiral.getPntAtDistanceOffset(&on, step * double(i), 0), 1);
        // Drawn points may differ from the exact position by up to a thousandth.
        EXPECT_NEAR(points[i].east, on.east, 1e-3) << i;
        EXPECT_NEAR(points[i].north, on.north, 1e-3) << i;
    }
    // Read without a map: nothing drawn, yet marked as built once.
    spiral.CacheLoad();
    spiral.FinishElement();
    EXPECT_TRUE(spiral.isLoadedNDC());
    // A finite radius of 0 cannot be drawn.
    spiral.setRadiusEnd(0);
    EXPECT_TRUE(spiral.DrawnPoints().empty());
}

// A figure's vertices, linked in order.
class Vertices {
public:
    Vertices() = default;
    // The nodes point at one another, so a copy would hold links into the nodes of the original.
    Vertices(const Vertices&) = delete;
    Vertices& Add(double e, double n, short kind) {
        SegmentPnt& node = nodes_.emplace_back();
        node.pnt = Pnt(e, n, 0);
        node.nodeType = kind;
        // Links both ways with the vertex added just before; the first has no neighbour yet and is
        // skipped.
        if (nodes_.size() > 1) {
            SegmentPnt& before = nodes_[nodes_.size() - 2];
            before.next = &node;
            node.prev = &before;
        }
        return *this;
    }
    // Needs at least one vertex, since front() of an empty deque is undefined.
    const SegmentPnt* First() const { return &nodes_.front(); }

private:
    // A deque keeps its elements in place when more are added at the end. A vector could move them
    // and leave the next and prev pointers dangling.
    std::deque<SegmentPnt> nodes_;
};

TEST(CoordGeomQVTest, BuildsElementsFromFigureVertices) {
    using S = SegmentPnt;
    struct Node {
        double e, n;
        short kind;
    };
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<LandXMLElemType> elements;
        // 1 is clockwise and 2 the other way.
        int lastRotation; // of the last curve, 0 when none
    };
    // Equals 10 / sqrt(2), so (h, h) lies on the circle of radius 10 round the origin, halfway
    // between (0, 10) and (10, 0).
    const double h = 7.0710678118654755;
    // An arc's centre stands between its start and end vertices. From (0, 10) round (10, 10) to
    // (10, 20) the short way is clockwise, and the long way turns the rotation to 2. A centre with
    // no vertex after it can't make an arc and ends a line instead. Three points in a row and
    // spline runs give no element, but a line after a spline run is still built.
    const Case cases[] = {
        {"line then minor arc",
         {{0, 0, S::kStraight}, {0, 10, S::kStraight}, {10, 10, S::kArcCentreShort}, {10, 20, S::kStraight}},
         {kLine, kCurve},
         1},
        {"major arc",
         {{0, 10, S::kStraight}, {10, 10, S::kArcCentreLong}, {10, 20, S::kStraight}},
         {kCurve},
         2},
        {"centre at the end", {{0, 0, S::kStraight}, {0, 10, S::kArcCentreShort}}, {kLine}, 0},
        {"arc through a point",
         {{0, 10, S::kStraight}, {h, h, S::kPointOnArc}, {10, 0, S::kStraight}},
         {kCurve},
         1},
        {"collinear through point",
         {{0, 0, S::kStraight}, {5, 0, S::kPointOnArc}, {10, 0, S::kStraight}},
         {},
         0},
        {"spline run",
         {{0, 0, S::kStraight}, {5, 5, S::kSmooth}, {10, 0, S::kSmooth}, {15, 5, S::kStraight}},
         {},
         0},
        {"spline run then a line",
         {{0, 0, S::kStraight}, {5, 5, S::kSmooth}, {10, 0, S::kStraight}, {20, 0, S::kStraight}},
         {kLine},
         0},
    };
    for (const Case& c : cases) {
        Vertices vertices;
        for (const Node& node : c.nodes)
            vertices.Add(node.e, node.n, node.kind);
        CoordGeomQV geometry;
        geometry.BuildFromFigure(vertices.First());
        const ObjectCollection& list = geometry.GeomList();
        ASSERT_EQ(list.GetCount(), int(c.elements.size())) << c.name;
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(list.GetAt(i)->getType(), c.elements[std::size_t(i)]) << c.name << " " << i;
        // Checked before the cast, which is valid only when the last element is a curve.
        if (c.lastRotation) {
            EXPECT_EQ(static_cast<Curve*>(list.GetAt(list.GetCount() - 1))->getRot(), c.lastRotation)
                << c.name;
        }
    }
}

// Each start is the sum of the lengths before it: 0, then 30, then 30 + 40 = 70. It is counted
// from the beginning of the alignment, so the start station of 500 isn't added.
TEST(CoordGeomQVTest, NewLinesStartWhereTheAlignmentEnds) {
    AlignmentQV alignment;
    alignment.setStaStart(500);
    auto* geometry = static_cast<CoordGeomQV*>(alignment.CoordGeoms().GetFirst());
    geometry->AddLine(Pnt(0, 0, 0), Pnt(0, 30, 0));
    geometry->AddLine(Pnt(0, 30, 0), Pnt(0, 70, 0));
    geometry->AddLine(Pnt(0, 70, 0), Pnt(0, 80, 0));
    const ObjectCollection& list = geometry->GeomList();
    EXPECT_NEAR(static_cast<Line*>(list.GetAt(0))->getStaStart(), 0, kTol);
    EXPECT_NEAR(static_cast<Line*>(list.GetAt(1))->getStaStart(), 30, kTol);
    EXPECT_NEAR(static_cast<Line*>(list.GetAt(2))->getStaStart(), 70, kTol);
    // Outside an alignment lines start at 0.
    CoordGeomQV loose;
    loose.AddLine(Pnt(0, 0, 0), Pnt(0, 30, 0));
    loose.AddLine(Pnt(0, 30, 0), Pnt(0, 70, 0));
    EXPECT_EQ(static_cast<Line*>(loose.GeomList().GetAt(1))->getStaStart(), 0);
}

// The target's own line must go, so the count is 2 and not 3. The copies keep the project's own
// element classes and get the target as their parent.
TEST(CoordGeomQVTest, CopyReplacesTheElements) {
    CoordGeomQV source;
    source.setName(L"Boundary");
    source.AddLine(Pnt(0, 0, 0), Pnt(0, 10, 0));
    const Pnt s(0, 10, 0), c(10, 10, 0), e(10, 20, 0);
    source.AddArcByCentre(s, c, e, 0);
    CoordGeomQV target;
    target.AddLine(Pnt(5, 5, 0), Pnt(6, 6, 0));
    target.CopyFrom(source);
    ASSERT_EQ(target.GeomList().GetCount(), 2);
    EXPECT_EQ(target.getName(), CString(L"Boundary"));
    EXPECT_NE(dynamic_cast<LineQV*>(target.GeomList().GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<CurveQV*>(target.GeomList().GetAt(1)), nullptr);
    EXPECT_EQ(target.GeomList().GetAt(1)->getParent(), &target);
}

// Records what the geometry stores: points get ids 1, 2, ...
class RecordingStore : public CDesignFigureServices {
public:
    int StoreAtPosition(Pnt& point, const CString&) override {
        stored.push_back(point);
        return 1;
    }
    FigInfo* AddPoint(const Pnt&, int command, FigInfo* f) override {
        commands.push_back(command);
        // The first call of a figure comes without one and gets the member; later calls pass it
        // back. That's why the test can compare ToFigure's result with the address of figure.
        return f ? f : &figure;
    }
    void SaveFigure(FigInfo* f, int closed) override {
        saved = f;
        savedClosed = closed;
    }
    std::vector<Pnt> stored;
    std::vector<int> commands;
    FigInfo figure;
    FigInfo* saved = nullptr;
    // Starts at -1 so that a figure never saved can't be mistaken for one saved as open, which is
    // 0.
    int savedClosed = -1;
};

TEST(CoordGeomQVTest, ElementsBecomePointsAndAnOpenFigure) {
    RecordingStore store;
    // The installed pointer is shared by all callers and points to a local object here, so it has
    // to be replaced or cleared before that object goes.
    CDesignFigureServices::Install(&store);
    CoordGeomQV geometry;
    geometry.AddLine(Pnt(0, 0, 0), Pnt(0, 10, 0));
    const Pnt s(0, 10, 0), c(10, 10, 0), e(10, 20, 0);
    geometry.AddArcByCentre(s, c, e, 0);
    EXPECT_EQ(geometry.ToFigure(0), &store.figure);
    // The arc's start repeats the line's end and is used once.
    ASSERT_EQ(store.stored.size(), 4u);
    EXPECT_NEAR(store.stored[2].east, 10, kTol);
    // One command for each stored point: two for the line and two for the arc, of which the first
    // has a code of its own.
    EXPECT_EQ(store.commands, (std::vector<int>{2332, 2332, 2336, 2332}));
    EXPECT_EQ(store.saved, &store.figure);
    EXPECT_EQ(store.savedClosed, 0);
    // Points only.
    RecordingStore pointsOnly;
    CDesignFigureServices::Install(&pointsOnly);
    // With 1 the same four points are stored, but no figure is begun or saved, so the result is
    // null.
    EXPECT_EQ(geometry.ToFigure(1), nullptr);
    EXPECT_EQ(pointsOnly.stored.size(), 4u);
    EXPECT_TRUE(pointsOnly.commands.empty());
    EXPECT_EQ(pointsOnly.saved, nullptr);
    // Clears the shared pointer before both stores go out of scope; otherwise later tests would
    // call into dead objects.
    CDesignFigureServices::Install(nullptr);
}

} // namespace
