/*
 * Checks the reduction of instrument shots: splitting a slope distance by its zenith angle, the
 * reverse step, and placing a sighted point from an occupied station. Angles are in degrees, and
 * zenith 90 is level. The last test covers the turning direction of three points and signed arc
 * lengths.
 */
#include "shared-library/computation/tscalc.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

Shot shot(double hz, double zenith, double slope, double target = 0) {
    Shot s;
    s.InitShot(hz, zenith, slope, target);
    return s;
}

TEST(ShotReduction, HorizontalAndVerticalDistances) {
    const Shot level = shot(0, 90, 100);
    EXPECT_NEAR(hdist(&level), 100, 1e-9);
    EXPECT_NEAR(vdist(&level), 0, 1e-9);
    const Shot up = shot(0, 45, 100);
    EXPECT_NEAR(hdist(&up), 70.7107, 1e-4);
    EXPECT_NEAR(vdist(&up), 70.7107, 1e-4);
    const Shot face2 = shot(0, 315, 100);
    EXPECT_NEAR(hdist(&face2), 70.7107, 1e-4) << "horizontal distance is never negative";
    // The product 0.00005 * 0.7071 is not zero, yet a slope this short counts as no distance in
    // both results.
    const Shot tiny = shot(0, 45, 0.00005);
    EXPECT_EQ(hdist(&tiny), 0);
    EXPECT_EQ(vdist(&tiny), 0);
}

TEST(ShotReduction, ObservationFromDistances) {
    double slope = -1, zenith = -1;
    tscalc_zenithAndSlopeFromHV(&slope, &zenith, 100, 0);
    EXPECT_NEAR(slope, 100, 1e-9);
    EXPECT_NEAR(zenith, 90, 1e-9);
    // A horizontal distance this small counts as none: the vertical 3 is ignored and a level shot
    // of length 0 comes back.
    tscalc_zenithAndSlopeFromHV(&slope, &zenith, 0.0005, 3);
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(zenith, 90);
    tscalc_zenithAndSlopeFromHV(&slope, &zenith, 100, 100);
    EXPECT_NEAR(slope, 141.4214, 1e-4);
    EXPECT_NEAR(zenith, 45, 1e-9);
    // A fall of 25 over 100 puts the zenith angle past 90, at about 104, and reducing the shot
    // must give both distances back.
    tscalc_zenithAndSlopeFromHV(&slope, &zenith, 100, -25);
    const Shot back = shot(0, zenith, slope);
    EXPECT_NEAR(hdist(&back), 100, 1e-6);
    EXPECT_NEAR(vdist(&back), -25, 1e-6);
}

TEST(ShotReduction, SideshotWithInstrumentAndTargetHeights) {
    const Pnt station(0, 0, 100);
    Pnt result;
    const Shot face1 = shot(90, 90, 10, 2);
    // The second argument is the azimuth from the backsight to the station, so circle 90 points to
    // 180 + 180 + 90, that is 90. The elevation is 100 + 1.5 - 2 = 99.5.
    ASSERT_EQ(calc_pt(&face1, 180, 0, &station, 1.5, &result), 1);
    EXPECT_NEAR(result.east, 10, 1e-9);
    EXPECT_NEAR(result.north, 0, 1e-9);
    EXPECT_NEAR(result.elev, 99.5, 1e-9);

    const Shot face2 = shot(90, 270, 10, 2);
    // Zenith 270 has sine -1, and unlike hdist this keeps the sign: with the circle reading
    // unchanged, the point falls on the opposite side.
    calc_pt(&face2, 180, 0, &station, 1.5, &result);
    EXPECT_NEAR(result.east, -10, 1e-9);
    EXPECT_NEAR(result.elev, 99.5, 1e-9);

    // Oriented on a backsight at azimuth 30 read as circle 10: circle 70 points to azimuth 90.
    const Shot oriented = shot(70, 80, 50, 1.3);
    calc_pt(&oriented, 210, 10, &station, 1.6, &result);
    EXPECT_NEAR(result.east, 50 * std::sin(80 * 0.01745329251994), 1e-9);
    EXPECT_NEAR(result.north, 0, 1e-9);
    EXPECT_NEAR(result.elev, 100 + 1.6 + 50 * std::cos(80 * 0.01745329251994) - 1.3, 1e-9);

    const Pnt noHeight(0, 0, UNDEFINED_VALUE);
    calc_pt(&face1, 180, 0, &noHeight, 1.5, &result);
    EXPECT_EQ(result.elev, UNDEFINED_VALUE) << "a station without elevation gives none";
}

TEST(ShotReduction, CopyShotIgnoresMissingInput) {
    Shot out = shot(1, 2, 3, 4);
    tscalc_corrShot(&out, nullptr);
    EXPECT_EQ(out.hzCircle, 1);
    const Shot in = shot(5, 6, 7, 8);
    tscalc_corrShot(&out, &in);
    EXPECT_EQ(out.targetHgt, 8);
}

TEST(Arcs, TurningDirectionAndArcLengths) {
    const Pnt a(0, 0, 0), b(0, 1, 0), right(1, 2, 0), left(-1, 2, 0), straight(0, 2, 0);
    // Left is 1 and right is -1 here, the reverse of stacalc_getDir.
    EXPECT_EQ(crvdir(&a, &b, &right), -1);
    EXPECT_EQ(crvdir(&a, &b, &left), 1);
    EXPECT_EQ(crvdir(&a, &b, &straight), 0);
    EXPECT_EQ(crvdir(&a, &a, &right), -1) << "coinciding points";

    const Pnt start(0, 10, 0), centre(0, 0, 0), end(10, 0, 0);
    // North to east is a clockwise quarter, 10 * pi / 2, and positive. The long way round covers
    // three quarters against the clock and is negative.
    EXPECT_NEAR(arc_len(&start, &centre, &end), 15.708, 1e-3);
    EXPECT_NEAR(arc_longLen(&start, &centre, &end), -47.124, 1e-3);
    EXPECT_NEAR(arc_len(&end, &centre, &start), -15.708, 1e-3);
    EXPECT_EQ(arc_len(&centre, &centre, &end), 0);
}

} // namespace
