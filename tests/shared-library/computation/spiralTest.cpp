/*
 * Checks the spiral routines against rounded reference values, an exact clothoid and their own
 * inverse. They work on one current spiral shared by all calls: a setup call from design values,
 * LandXML parameters or five points replaces it, and the length, point and offset functions then
 * read it. A refused setup leaves no usable spiral behind, so a query needs a successful setup
 * first. The setup also decides which queries answer, since spiral_xy works only after a LandXML
 * setup.
 */
#include "shared-library/computation/spiral.h"

#include "ExactClothoid.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kDegToRad = 0.01745329251994;
// Stands for the radius at the end where the spiral meets the tangent.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

TEST(Spiral, SeriesValues) {
    double x = 0, y = 0;
    // The leading terms are x = L * (1 - phi^2 / 10) and y = L * phi / 3. With L = 100 and phi =
    // 0.0872665 they give 99.9239 and 2.9089; the next term of y brings it to 2.9073. The second
    // sample is the midpoint of the same spiral: half the length has a quarter of the angle, 1.25
    // degrees.
    spiral_seriesXY(100, 5 * kDegToRad, &x, &y);
    EXPECT_NEAR(x, 99.9239, 1e-4);
    EXPECT_NEAR(y, 2.9073, 1e-4);
    spiral_seriesXY(50, 1.25 * kDegToRad, &x, &y);
    EXPECT_NEAR(x, 49.9976, 1e-4);
    EXPECT_NEAR(y, 0.3636, 1e-4);
}

TEST(Spiral, SeriesMatchesTheFresnelIntegralsOverTheWholeTurn) {
    for (double phi : {0.0, 0.1, 0.5, 1.0, kPi / 2, kPi}) {
        double x = 0, y = 0, exactX = 0, exactY = 0;
        spiral_seriesXY(200, phi, &x, &y);
        ExactClothoid(200, 200, phi, exactX, exactY);
        EXPECT_NEAR(x, exactX, 1e-6) << phi;
        EXPECT_NEAR(y, exactY, 1e-6) << phi;
    }
}

TEST(Spiral, DesignParameters) {
    const Pnt pi(1000, 1000, 0);
    // Degree 10 over 100 units of arc gives the radius 5729.578 / 10. The spiral angle is 100 * 10
    // / 200 = 5 degrees, which leaves 30 - 2 * 5 = 20 degrees for the arc, or 200 units. The total
    // is 100 + 200 + 100 = 400.
    ASSERT_EQ(spiral_calcFromDesignPars(&pi, 180, 30, 10, 100), 1);
    const SpiralSetup& s = spiral_current();
    EXPECT_NEAR(s.radius(), 572.9578, 1e-9);
    EXPECT_NEAR(s.thetaS(), 5, 1e-12);
    EXPECT_NEAR(s.delta(), 30, 1e-12);
    EXPECT_EQ(s.dir(), 1);
    double ls = 0, lc = 0;
    EXPECT_NEAR(spiral_getLengths(&ls, &lc), 400, 1e-9);
    EXPECT_NEAR(ls, 100, 1e-12);
    EXPECT_NEAR(lc, 200, 1e-9);
    Pnt out;
    EXPECT_EQ(spiral_xy(10, 0, &out), 0) << "only single LandXML spirals answer spiral_xy";

    // A deflection of 330 is a turn of 30 to the left.
    ASSERT_EQ(spiral_calcFromDesignPars(&pi, 180, 330, 10, 100), 1);
    EXPECT_EQ(spiral_current().dir(), -1);

    // In turn: no curvature, a half turn whose tangents never meet, no turn at all, and a negative
    // spiral length.
    const double rejected[][3] = {{30, 0, 100}, {180, 10, 100}, {0, 10, 100}, {30, 10, -1}};
    for (const auto& r : rejected) {
        EXPECT_EQ(spiral_calcFromDesignPars(&pi, 180, r[0], r[1], r[2]), 0)
            << r[0] << " " << r[1] << " " << r[2];
        // The first rejected call follows a good setup, so this shows that the old spiral is
        // dropped and not kept. A length output is overwritten with UNDEFINED_VALUE, and either
        // pointer may be null.
        EXPECT_EQ(spiral_getLengths(&ls, nullptr), UNDEFINED_VALUE);
        EXPECT_EQ(ls, UNDEFINED_VALUE);
    }
    const Pnt nowhere;
    EXPECT_EQ(spiral_calcFromDesignPars(&nowhere, 180, 30, 10, 100), 0);
}

// A single clothoid from LandXML parameters: TS at (1000, 2000) heading north, turning right.
class LandXmlSpiral : public ::testing::Test {
protected:
    // Builds the end point and the tangent intersection from the exact curve. Heading north and
    // turning right, the clothoid's x runs north and its y runs east. The end tangent has turned
    // by thetaS, so it meets the first tangent y / tan(thetaS) short of x; the length must not be
    // zero, or this divides zero by zero.
    void build(double length, double radius) {
        const double thetaS = length / (2 * radius);
        double x = 0, y = 0;
        ExactClothoid(length, length, thetaS, x, y);
        sc = Pnt(ts.east + y, ts.north + x, 0);
        spiralPi = Pnt(ts.east, ts.north + x - y / std::tan(thetaS), 0);
    }
    Pnt ts{1000, 2000, 50}, sc, spiralPi;
};

TEST_F(LandXmlSpiral, EntrySpiralPointsAndInverse) {
    build(100, 5729.578 / 10);
    // Flag 1 goes with the infinite radius and 0 with the finite one. The return value tells the
    // kinds apart: 2 for an entry spiral, 3 for an exit spiral.
    ASSERT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 100, 1, kInfinite, 0, 572.9578, 1, 1), 2);
    Pnt out;
    ASSERT_EQ(spiral_xy(100, 0, &out), 1);
    EXPECT_NEAR(out.east - ts.east, 2.9073, 1e-4);
    EXPECT_NEAR(out.north - ts.north, 99.9239, 1e-4);
    ASSERT_EQ(spiral_xy(0, 0, &out), 1);
    EXPECT_NEAR(out.east, ts.east, 1e-9);
    EXPECT_NEAR(out.north, ts.north, 1e-9);

    Pnt p;
    ASSERT_EQ(spiral_pntAlong(1, 60, 2, &p), 1);
    EXPECT_EQ(p.elev, 50) << "an offset point takes the TS elevation";
    double along = 0, offset = 0;
    ASSERT_EQ(spiral_distAlongAndOff(1, &p, &along, &offset), 1);
    EXPECT_NEAR(along, 60, 0.005);
    EXPECT_NEAR(offset, 2, 0.005);

    // Ten before the TS and one to the right of the tangent. The call returns 0 because the point
    // is off the spiral, yet it still writes the values measured along the tangent, with positive
    // offsets to the right.
    const Pnt behind(1001, 1990, 0);
    EXPECT_EQ(spiral_distAlongAndOff(1, &behind, &along, &offset), 0);
    EXPECT_NEAR(along, -10, 1e-9);
    EXPECT_NEAR(offset, 1, 1e-9);
}

TEST_F(LandXmlSpiral, PointsAgreeWithAnExactClothoidUpToLargeSpiralAngles) {
    // Up to 80 degrees: the arc of 10 degrees that completes the spiral into a curve must keep the
    // whole turn below 180.
    for (double degrees : {21.0, 45.0, 80.0}) {
        // The radius follows from the wanted angle, for example 200 / (2 * 0.7854) = 127.32 for 45
        // degrees, and build() gets the same angle back from it.
        const double thetaS = degrees * kDegToRad, length = 200, radius = length / (2 * thetaS);
        build(length, radius);
        ASSERT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, length, 1, kInfinite, 0, radius, 1, 1), 2);
        for (double s : {0.0, length / 2, length}) {
            Pnt out;
            ASSERT_EQ(spiral_xy(s, 0, &out), 1);
            double x = 0, y = 0;
            ExactClothoid(s, length, thetaS, x, y);
            EXPECT_NEAR(out.east - ts.east, y, 1e-6) << degrees << " " << s;
            EXPECT_NEAR(out.north - ts.north, x, 1e-6) << degrees << " " << s;
        }
    }
}

TEST_F(LandXmlSpiral, RoundTripWithinAMillimetreOver200m) {
    build(200, 400);
    ASSERT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 200, 1, kInfinite, 0, 400, 1, 1), 2);
    for (double s : {0.5, 25.0, 100.0, 170.0, 199.5}) {
        // The offsets cover both sides but stay far below the radius of 400. Beyond the centre of
        // curvature a point could have more than one foot on the curve, and the inverse would be
        // ambiguous.
        for (double o : {-15.0, -1.0, 0.0, 3.0, 20.0}) {
            Pnt p;
            ASSERT_EQ(spiral_pntAlong(1, s, o, &p), 1);
            double along = 0, offset = 0;
            ASSERT_EQ(spiral_distAlongAndOff(1, &p, &along, &offset), 1) << s << " " << o;
            EXPECT_NEAR(along, s, 0.001) << s << " " << o;
            EXPECT_NEAR(offset, o, 0.001) << s << " " << o;
        }
    }
}

TEST_F(LandXmlSpiral, ExitSpiralRoundTrip) {
    // The same clothoid run backwards: from the arc at `sc` out to the tangent at `ts`.
    build(100, 300);
    // Distances now count from the arc end, so 100 arrives at the tangent point. Run this way the
    // curve bends left, and the argument after the end radius is 0. The queries below pass 0 as
    // their first argument, where the entry spiral used 1.
    ASSERT_EQ(spiral_calcFromLxmlParams(&sc, &spiralPi, &ts, 100, 0, 300, 1, kInfinite, 0, 1), 3);
    Pnt p;
    ASSERT_EQ(spiral_xy(100, 0, &p), 1);
    EXPECT_NEAR(p.east, ts.east, 1e-6);
    EXPECT_NEAR(p.north, ts.north, 1e-6);
    for (double s : {10.0, 50.0, 90.0}) {
        ASSERT_EQ(spiral_xy(s, 2.5, &p), 1);
        double along = 0, offset = 0;
        ASSERT_EQ(spiral_distAlongAndOff(0, &p, &along, &offset), 1);
        EXPECT_NEAR(along, s, 0.001);
        EXPECT_NEAR(offset, 2.5, 0.001);
    }
}

TEST_F(LandXmlSpiral, RefusedParameters) {
    build(100, 300);
    // Refused in turn: both ends straight, a last argument of 0, both ends curved, a zero radius,
    // and a missing intersection point.
    EXPECT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 100, 1, kInfinite, 1, kInfinite, 1, 1), 0);
    Pnt out;
    EXPECT_EQ(spiral_xy(10, 0, &out), 0);
    EXPECT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 100, 1, kInfinite, 0, 300, 1, 0), 0);
    EXPECT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 100, 0, 300, 0, 300, 1, 1), 0);
    EXPECT_EQ(spiral_calcFromLxmlParams(&ts, &spiralPi, &sc, 100, 1, kInfinite, 0, 0, 1, 1), 0);
    EXPECT_EQ(spiral_calcFromLxmlParams(&ts, nullptr, &sc, 100, 1, kInfinite, 0, 300, 1, 1), 0);
    double along = 1, offset = 1;
    // With no spiral the distance is overwritten with UNDEFINED_VALUE, unlike the point before the
    // TS, which also returns 0 but gets measured values.
    EXPECT_EQ(spiral_distAlongAndOff(1, &ts, &along, &offset), 0);
    EXPECT_EQ(along, UNDEFINED_VALUE);
}

TEST(Spiral, FromFivePointsAnswersOnlyThePointFunctions) {
    const double R = 572.9578;
    double x = 0, y = 0;
    spiral_seriesXY(100, 5 * kDegToRad, &x, &y);
    const Pnt ts(0, 0, 0), sc(y, x, 0);
    // The tangent at sc has azimuth 5, so the centre lies at right angles to its right, at 95.
    // Seen from the centre, sc is at 275 and cs at 295, a 20 degree arc; with two spirals of 5
    // degrees the whole turn is 30.
    const Pnt centre(sc.east + R * std::sin(95 * kDegToRad), sc.north + R * std::cos(95 * kDegToRad), 0);
    const Pnt cs(centre.east + R * std::sin(295 * kDegToRad), centre.north + R * std::cos(295 * kDegToRad),
                 0);
    // The curve is symmetric about the line from the centre at azimuth 285, halfway between 275
    // and 295. Mirroring ts in that line, as 2 * (v . u) * u - v from the centre, gives st.
    const double ue = std::sin(285 * kDegToRad), un = std::cos(285 * kDegToRad);
    const double ve = -centre.east, vn = -centre.north, along = ve * ue + vn * un;
    const Pnt st(centre.east + 2 * along * ue - ve, centre.north + 2 * along * un - vn, 0);
    ASSERT_EQ(spiral_calcFromPnts(&ts, &sc, &centre, &cs, &st), 1);
    EXPECT_NEAR(spiral_current().thetaS(), 5, 0.001);
    EXPECT_NEAR(spiral_current().delta(), 30, 0.001);
    Pnt out;
    EXPECT_EQ(spiral_xy(10, 0, &out), 0);
    ASSERT_EQ(spiral_pntAlong(1, 100, 0, &out), 1);
    EXPECT_NEAR(out.east, sc.east, 0.01);
    EXPECT_NEAR(out.north, sc.north, 0.01);
}

} // namespace
