#include "shared-library/computation/intersect.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

void expectAt(const Pnt& p, double e, double n) {
    EXPECT_NEAR(p.east, e, 1e-9);
    EXPECT_NEAR(p.north, n, 1e-9);
}

class Intersect : public ::testing::Test {
protected:
    Pnt p1{0, 0, 5}, p2{100, 0, 5}, res, res2;
};

TEST_F(Intersect, TwoAzimuthsInEitherDirection) {
    for (double val2 : {315.0, 135.0}) {
        ASSERT_EQ(intersect(&p1, &p2, 1, &res, &res2, 45, val2, kUnscaled), 1) << val2;
        expectAt(res, 50, 50);
        EXPECT_EQ(res.elev, 0);
        EXPECT_EQ(res.desc, L"Inter Pt");
    }
    ASSERT_EQ(intersect(&p1, &p2, 1, &res, &res2, 225, 315, kUnscaled), 1) << "first line given backwards";
    expectAt(res, 50, 50);
    ASSERT_EQ(intersect(&p1, &p2, 1, &res, &res2, 30, 330, kUnscaled), 1) << "crossing behind neither point";
    expectAt(res, 50, 50 / std::tan(30 * 0.01745329251994));
}

TEST_F(Intersect, ParallelAzimuthsHaveNoSolution) {
    EXPECT_EQ(intersect(&p1, &p2, 1, &res, &res2, 30, 210, kUnscaled), 0);
    EXPECT_EQ(intersect(&p1, &p2, 1, &res, &res2, 30, 30, kUnscaled), 0);
    EXPECT_EQ(res.east, UNDEFINED_VALUE);
}

// Line 1 north through (0, 0), line 2 through (10, 0) at azimuth 3e-5: they meet at
// (0, -10 / tan 3e-5 deg) = (0, -19098593.171), tests/data/cogo/near_parallel_lines.py. Given
// either way round, the pair of directions that passes the angle sum first puts the point north.
TEST_F(Intersect, NearlyParallelAzimuthsMeetOnBothLines) {
    const Pnt near(10, 0, 0);
    for (const auto& [val1, val2] :
         {std::pair{0.0, 3e-5}, {180.0, 3e-5}, {0.0, 180.00003}, {180.0, 180.00003}}) {
        SCOPED_TRACE(std::to_string(val1) + " " + std::to_string(val2));
        ASSERT_EQ(intersect(&p1, &near, 1, &res, &res2, val1, val2, kUnscaled), 1);
        EXPECT_NEAR(res.east, 0, 1e-4) << "the library's degree constant of 13 places";
        EXPECT_NEAR(res.north, -19098593.171025693, 0.1);
    }
}

// At 100 apart the same lines meet 1.9e8 away, beyond what a traverse reaches: no point.
TEST_F(Intersect, LinesMeetingTooFarAwayHaveNoSolution) {
    EXPECT_EQ(intersect(&p1, &p2, 1, &res, &res2, 0, 3e-5, kUnscaled), 0);
    EXPECT_EQ(res.east, UNDEFINED_VALUE);
    EXPECT_EQ(res.north, UNDEFINED_VALUE);
}

TEST_F(Intersect, SameOrUnplacedStartGivesTheStartItself) {
    p1.desc = L"A";
    ASSERT_EQ(intersect(&p1, &p1, 1, &res, &res2, 45, 315, kUnscaled), 1);
    EXPECT_EQ(res.desc, L"A");
    EXPECT_EQ(res.elev, 5);
    Pnt none;
    ASSERT_EQ(intersect(&none, &p2, 1, &res, &res2, 45, 315, kUnscaled), 1);
    EXPECT_EQ(res.east, UNDEFINED_VALUE);
}

TEST_F(Intersect, TwoCircles) {
    ASSERT_EQ(intersect(&p1, &p2, 3, &res, &res2, 60, 80, kUnscaled), 2);
    expectAt(res, 36, -48);
    expectAt(res2, 36, 48);
    EXPECT_EQ(res2.desc, L"Inter Pt");
    EXPECT_EQ(intersect(&p1, &p2, 3, &res, &res2, 10, 10, kUnscaled), 0);
    EXPECT_EQ(res.east, UNDEFINED_VALUE);
    EXPECT_EQ(res2.east, UNDEFINED_VALUE);
    ASSERT_EQ(intersect(&p1, &p2, 3, &res, &res2, 40, 60, kUnscaled), 2) << "circles touching";
    expectAt(res, 40, 0);
    expectAt(res2, 40, 0);
    EXPECT_EQ(intersect(&p1, &p2, 3, &res, &res2, 0, 100, kUnscaled), 0) << "zero radius";
}

TEST_F(Intersect, LineAndCircle) {
    const Pnt centre(50, 10, 0);
    EXPECT_EQ(intersect(&p1, &centre, 2, &res, &res2, 90, 5, kUnscaled), 0);
    ASSERT_EQ(intersect(&p1, &centre, 2, &res, &res2, 90, 26, kUnscaled), 2);
    expectAt(res, 74, 0);
    expectAt(res2, 26, 0);
    ASSERT_EQ(intersect(&p1, &centre, 2, &res, &res2, 90, 10, kUnscaled), 2) << "tangent line";
    EXPECT_NEAR(res.east, 50, 1e-4);
    EXPECT_NEAR(res2.east, 50, 1e-4);

    // The circle around the first point, the line through the second.
    ASSERT_EQ(intersect(&centre, &p1, 4, &res, &res2, 26, 90, kUnscaled), 2);
    expectAt(res, 74, 0);
    expectAt(res2, 26, 0);
}

TEST_F(Intersect, TangentPointsFromAPoint) {
    const Pnt from(5, 0, 0);
    ASSERT_EQ(intersect(&p1, &from, 5, &res, &res2, 3, 0, kUnscaled), 2);
    expectAt(res, 1.8, 2.4);
    expectAt(res2, 1.8, -2.4);
    EXPECT_EQ(intersect(&p1, &from, 5, &res, &res2, 6, 0, kUnscaled), 0);
    EXPECT_EQ(intersect(&p1, &p1, 5, &res, &res2, 0, 0, kUnscaled), 0) << "point at the centre";
}

TEST_F(Intersect, UnknownKindIsNoSolution) {
    EXPECT_EQ(intersect(&p1, &p2, 6, &res, &res2, 45, 315, kUnscaled), 0);
    EXPECT_EQ(intersect(&p1, &p2, 0, &res, &res2, 45, 315, kUnscaled), 0);
    EXPECT_EQ(res.east, UNDEFINED_VALUE);
    EXPECT_EQ(res.desc, L"");
}

TEST(IntersectScaled, GroundRadiiBecomeGridRadii) {
    const Pnt p1(0, 0, 0), far(100, 0, 0);
    Pnt res, res2;
    // Ground radii 120 and 160 are grid radii 60 and 80 at scale 0.5.
    ASSERT_EQ(intersect(&p1, &far, 3, &res, &res2, 120, 160, 0.5), 2);
    expectAt(res, 36, -48);
    ASSERT_EQ(intersect(&p1, &far, 1, &res, &res2, 45, 315, 0.5), 1);
    expectAt(res, 50, 50);
    // The line east through the origin meets the ground radius 20 around (100, 0), grid radius 10
    // at scale 0.5, at eastings 100 + 10 and 100 - 10.
    ASSERT_EQ(intersect(&p1, &far, 2, &res, &res2, 90, 20, 0.5), 2);
    expectAt(res, 110, 0);
    expectAt(res2, 90, 0);
}

TEST(IntersectOffset, ShiftedLines) {
    const Pnt a(0, 0, 0), b(0, 100, 0);
    Pnt res;
    ASSERT_EQ(intersect_offx(&res, &a, 0, 10, &b, 90, 0), 1);
    expectAt(res, 10, 100);
    EXPECT_EQ(res.desc, L"Inter Pt");

    res.desc = L"corner";
    ASSERT_EQ(intersect_offx(&res, &a, 0, -10, &b, 90, UNDEFINED_VALUE), 1);
    expectAt(res, -10, 100);
    EXPECT_EQ(res.desc, L"corner");

    const Pnt noNorth(0, UNDEFINED_VALUE, 0);
    Pnt untouched(1, 2, 3);
    EXPECT_EQ(intersect_offx(&untouched, &noNorth, 0, 10, &b, 90, 0), 0);
    expectAt(untouched, 1, 2);
    EXPECT_EQ(intersect_offx(&untouched, &a, 0, 10, &b, 0, 0), 0) << "parallel";
}

} // namespace
