// The area calculation's corner list: what picks add, removing and reversing with arcs, the area
// and perimeter against closed forms, and the searches that move the end corners.
#include "program/cogo/AreaCornerList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using K = AreaCornerList::Kind;

// Takes east before north; the elevation is fixed at 0.
Pnt at(double e, double n, const wchar_t* name = L"") {
    Pnt p;
    p.InitPnt();
    p.SetCoords(e, n, 0.0);
    p.idTxt = name;
    return p;
}

// Adds each record as a single point, with no second end and no arc point, so arc centres and
// points on arcs go in as records of their own kind.
AreaCornerList listOf(std::initializer_list<std::pair<Pnt, int>> records) {
    AreaCornerList list;
    for (const auto& [p, kind] : records)
        list.AddPicked(&p, nullptr, nullptr, kind);
    return list;
}

// Writes each id followed by its kind digit and a space, so order and kind are checked in one
// string: "B0 " is a plain corner, "M3 " a point on an arc.
std::string names(const AreaCornerList& list) {
    std::string out;
    for (const AreaCorner& c : list.Corners())
        out += c.point.idTxt.utf8() + std::to_string(c.kind) + " ";
    return out;
}

// Counterclockwise, 10 by 10, with the side from D back to A left implicit: area 100, perimeter
// 40.
AreaCornerList square() {
    return listOf({{at(0, 0, L"A"), K::kCorner},
                   {at(10, 0, L"B"), K::kCorner},
                   {at(10, 10, L"C"), K::kCorner},
                   {at(0, 10, L"D"), K::kCorner}});
}

TEST(AreaCornerList, PickedSidesJoinTheLastCornerWhicheverWayTheyWerePicked) {
    AreaCornerList list;
    const Pnt a = at(0, 0, L"A"), b = at(10, 0, L"B"), c = at(10, 10, L"C"), m = at(15, 5, L"M");
    // On an empty list both ends of the side are added.
    list.AddPicked(&a, &b, nullptr, 0);
    list.AddPicked(&b, &c, nullptr, 0); // starts on the last corner: B is not doubled
    EXPECT_EQ(names(list), "A0 B0 C0 ");
    const Pnt d = at(0, 10, L"D");
    list.AddPicked(&d, &c, nullptr, 0); // picked backwards: turned round
    EXPECT_EQ(names(list), "A0 B0 C0 D0 ");
    // The list ends on D, the pick's second point, so the side is turned: M goes in as the arc's
    // point and A follows. A now stands at both ends of the list, which makes six records.
    list.AddPicked(&a, &d, &m, K::kOnArc); // an arc side picked backwards
    EXPECT_EQ(names(list), "A0 B0 C0 D0 M3 A0 ");
    list.AddPicked(nullptr, &a, nullptr, 0);
    EXPECT_EQ(list.Count(), 6) << "nothing without a start";
}

TEST(AreaCornerList, RemovingAnArcsEndRemovesItsMiddleAndReversingTurnsTheWholeArc) {
    AreaCornerList list =
        listOf({{at(0, 0, L"A"), 0}, {at(10, 0, L"B"), 0}, {at(10, 10, L"O"), 1}, {at(20, 10, L"C"), 0}});
    // The last side is the arc from B to C about O. Its ends change places while O stays between
    // them.
    list.ReverseLast();
    EXPECT_EQ(names(list), "A0 C0 O1 B0 ");
    // Takes B and the centre O together; a centre left at the end would have no arc to belong to.
    list.RemoveLast();
    EXPECT_EQ(names(list), "A0 C0 ");
    list.ReverseLast();
    EXPECT_EQ(names(list), "C0 A0 ");
    AreaCornerList centreFirst = listOf({{at(5, 5, L"O"), 1}, {at(10, 0, L"B"), 0}});
    centreFirst.ReverseLast();
    EXPECT_EQ(names(centreFirst), "O1 B0 ") << "no corner before the centre";
}

struct AreaCase {
    const char* name;
    AreaCornerList list;
    double area, perimeter;
};

class AreaOfFigure : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaOfFigure, MatchesTheClosedForm) {
    // Starting at -1 shows that both results are really written, even where the expected area is
    // 0.
    double area = -1, perimeter = -1;
    ASSERT_EQ(GetParam().list.Compute(&area, &perimeter), 1);
    EXPECT_NEAR(area, GetParam().area, 1e-6);
    EXPECT_NEAR(perimeter, GetParam().perimeter, 1e-6);
}

constexpr double pi = std::numbers::pi;

// The semicircle of radius 5 replaces one side of the square, adding 12.5 pi to the area and
// leaving 30 + 5 pi round it. About a centre with radius 10, kind 1 takes the quarter (25 pi) and
// kind 2 the other three quarters (75 pi); both have two radii, 20, in the perimeter.
INSTANTIATE_TEST_SUITE_P(
    Figures, AreaOfFigure,
    ::testing::Values(
        AreaCase{"Square", square(), 100, 40},
        AreaCase{"TwoCornersAreASideAndItsWayBack", listOf({{at(0, 0), 0}, {at(3, 4), 0}}), 0, 10},
        AreaCase{"SquareWithASemicircleThroughAPoint",
                 listOf({{at(0, 0), 0}, {at(10, 0), 0}, {at(15, 5), 3}, {at(10, 10), 0}, {at(0, 10), 0}}),
                 100 + pi * 25 / 2, 30 + 5 * pi},
        AreaCase{"QuarterCircleByItsCentre",
                 listOf({{at(0, 0), 0}, {at(10, 0), 0}, {at(0, 0), 1}, {at(0, 10), 0}}), pi * 25,
                 20 + 5 * pi},
        AreaCase{"MajorArcByItsCentre",
                 listOf({{at(0, 0), 0}, {at(10, 0), 0}, {at(0, 0), 2}, {at(0, 10), 0}}), 75 * pi,
                 20 + 15 * pi}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaCornerList, FewerThanTwoRecordsHaveNoArea) {
    double area = -1, perimeter = -1;
    // One record returns 0 and still overwrites both outputs with 0.
    EXPECT_EQ(listOf({{at(1, 1), 0}}).Compute(&area, &perimeter), 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(perimeter, 0);
}

// For a case with success 0 the coordinates are not read, since the test returns before comparing
// them.
struct OneEndCase {
    const char* name;
    double target;
    AreaCornerList::MovingEnd end;
    int success;
    double east, north; // the moved corner
};

class OneEndSearch : public ::testing::TestWithParam<OneEndCase> {};

// The square's last corner D moves west along the side from C; its first corner A moves west
// along the side from B.
TEST_P(OneEndSearch, MovesTheEndAlongItsSide) {
    const OneEndCase& c = GetParam();
    const AreaCornerList list = square();
    const AreaCornerList::Adjustment r = list.AdjustOneEnd(c.target, c.end);
    EXPECT_EQ(r.success, c.success) << r.error;
    EXPECT_EQ(names(list), "A0 B0 C0 D0 ") << "the list is put back";
    if (!c.success) return;
    EXPECT_LE(r.error, AreaCornerList::kAreaTolerance);
    EXPECT_NEAR(r.a.east, c.east, 0.01);
    EXPECT_NEAR(r.a.north, c.north, 0.01);
    EXPECT_TRUE(r.a.idTxt.IsEmpty()) << "a new point";
    // Point a is the moved end and b the one that stayed, so moving the last corner reports A
    // here.
    EXPECT_EQ(r.b.idTxt, c.end == AreaCornerList::kMoveLast ? L"A" : L"D") << "the fixed end";
    std::vector<AreaCorner> moved = list.Corners();
    // Puts the moved point into a copy, at index 3 for D or 0 for A, and computes the area afresh
    // instead of relying on the reported error.
    moved[c.end == AreaCornerList::kMoveLast ? 3 : 0].point = r.a;
    double area = 0;
    AreaCornerList::Compute(moved, &area, nullptr);
    EXPECT_NEAR(area, c.target, 0.5);
}

// With D at east x the area is 100 - 5x, so 150 needs x = -10 and 5100 needs x = -1000. Moving D
// as far as C leaves a triangle of 50, which is why 20 cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Targets, OneEndSearch,
    ::testing::Values(OneEndCase{"LargerMovesTheLastOut", 150, AreaCornerList::kMoveLast, 1, -10, 10},
                      OneEndCase{"LargerMovesTheFirstOut", 175.25, AreaCornerList::kMoveFirst, 1, -15.05, 0},
                      OneEndCase{"FarTargetWalksThe100Steps", 5100, AreaCornerList::kMoveLast, 1, -1000, 10},
                      OneEndCase{"SmallerThanAtTheNeighbourIsUnreachable", 20, AreaCornerList::kMoveLast, 0,
                                 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaCornerList, ASideAlongWhichTheAreaNeverChangesEndsTheSearch) {
    // D moves along the line from C through itself, which passes through the fixed corner A.
    const AreaCornerList list =
        listOf({{at(0, 0, L"A"), 0}, {at(5, -5), 0}, {at(10, 0), 0}, {at(20, 0, L"D"), 0}});
    // Wherever D lies on that line the area stays 25, so 500 is out of reach. The bound on
    // evaluations checks that the search gives up.
    const AreaCornerList::Adjustment r = list.AdjustOneEnd(500, AreaCornerList::kMoveLast);
    EXPECT_EQ(r.success, 0);
    EXPECT_LT(r.evaluations, 200000);
}

TEST(AreaCornerList, BothEndsKeepTheClosingSideOnTheBearing) {
    const AreaCornerList list = square();
    // North: both ends move 5 west.
    const AreaCornerList::Adjustment north = list.AdjustBothEnds(150, 0.0);
    ASSERT_EQ(north.success, 1) << north.error;
    // Here a is the new first corner and b the new last one, unlike AdjustOneEnd, where b is the
    // fixed end. A rectangle 15 by 10 has the wanted 150.
    EXPECT_NEAR(north.a.east, -5, 0.01);
    EXPECT_NEAR(north.a.north, 0, 1e-9);
    EXPECT_NEAR(north.b.east, -5, 0.01);
    EXPECT_NEAR(north.b.north, 10, 1e-9);
    // South is the same line the other way.
    EXPECT_EQ(list.AdjustBothEnds(150, 180.0).success, 1);
    // East-west: no closing side between the two parallel sides can lie on it.
    const AreaCornerList::Adjustment east = list.AdjustBothEnds(150, 90.0);
    EXPECT_EQ(east.success, 0);
    EXPECT_EQ(names(list), "A0 B0 C0 D0 ");
}

// The first record is a centre, not a corner, so there is no first end to move; both searches
// report failure.
TEST(AreaCornerList, AListThatBeginsWithAnArcMiddleCannotBeAdjusted) {
    const AreaCornerList list = listOf({{at(5, 5), 1}, {at(10, 0), 0}, {at(10, 10), 0}, {at(0, 10), 0}});
    EXPECT_EQ(list.AdjustOneEnd(100, AreaCornerList::kMoveFirst).success, 0);
    EXPECT_EQ(list.AdjustBothEnds(100, 0).success, 0);
}

} // namespace
