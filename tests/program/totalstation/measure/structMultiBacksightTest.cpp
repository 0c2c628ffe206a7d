// The multiple-backsight orientation: the distance-weighted mean over the used points, the
// single orientations and residuals of every point, the standard error, the azimuth quadrants
// and the refusal of weights that sum to zero.
#include "program/totalstation/measure/structMultiBacksight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A backsight due north of the station at the distance, observed so that azimuth minus reading
// is delta.
void addPoint(structMultiBacksight& r, double distance, double delta, int used = 1) {
    Pnt p(0.0, distance, 0.0);
    r.points.push_back(p);
    Shot s;
    // The azimuth is 0, so the reading is the negative of delta brought into the circle: a delta
    // of 10 is read as 350. The fmod turns the 360 of a zero delta into 0.
    s.InitShot(std::fmod(360.0 - delta, 360.0), 90.0, distance, 0.0);
    r.shots.push_back(s);
    r.useFlags.push_back(used);
    // The point is already in the list here, so a size of 1 marks the first one as the designated
    // backsight. The four lists run in parallel and must grow together.
    r.backsightFlags.push_back(r.points.size() == 1 ? 1 : 0);
}

structMultiBacksight atOrigin() {
    structMultiBacksight r;
    r.station.SetCoords(0.0, 0.0, 0.0);
    return r;
}

// The arguments are east and north of the start, then of the end. Each case lies on an axis, where
// one coordinate difference is zero and a plain arctangent of the quotient has no value or the
// wrong quadrant.
TEST(MultiBacksightTest, AzimuthQuadrants) {
    EXPECT_NEAR(structMultiBacksight::Azimuth(0, 0, -1, 0), 270.0, 1e-9);
    EXPECT_NEAR(structMultiBacksight::Azimuth(0, 0, 0, -1), 180.0, 1e-9);
    EXPECT_NEAR(structMultiBacksight::Azimuth(0, 0, 1, 0), 90.0, 1e-9);
    EXPECT_NEAR(structMultiBacksight::Azimuth(0, 0, 0, 1), 0.0, 1e-9);
}

TEST(MultiBacksightTest, OrientationsEitherSideOfNorthAverageToZero) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 100.0, 10.0);
    addPoint(r, 100.0, 350.0);
    // Starting at -1 shows that the zero is really written and not left over.
    double correction = -1, error = -1;
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), 1);
    // A plain mean of 10 and 350 would be 180, the opposite direction.
    EXPECT_NEAR(correction, 0.0, 1e-9);
    ASSERT_EQ(r.orientations.size(), 2u);
    EXPECT_NEAR(r.orientations[0], 10.0, 1e-9);
    EXPECT_NEAR(r.orientations[1], 350.0, 1e-9);
    // A residual is the mean minus the single, taken the short way round: 0 - 350 becomes +10, not
    // -350.
    EXPECT_NEAR(r.residuals[0], -10.0, 1e-9);
    EXPECT_NEAR(r.residuals[1], 10.0, 1e-9);
}

TEST(MultiBacksightTest, FarPointsWeighMore) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 100.0, 1.0);
    addPoint(r, 300.0, 2.0);
    double correction = 0, error = 0;
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), 1);
    // (1*100 + 2*300) / 400 = 1.75.
    EXPECT_NEAR(correction, 1.75, 1e-9);
    EXPECT_NEAR(r.residuals[0], 0.75, 1e-9);
    EXPECT_NEAR(r.residuals[1], -0.25, 1e-9);
    // The standard error does not use the weights: the squares are summed and divided by the
    // number of points, here sqrt(0.625 / 2), about 0.559.
    EXPECT_NEAR(error, std::sqrt((0.75 * 0.75 + 0.25 * 0.25) / 2.0), 1e-12);
}

// Three backsights at azimuths 10, 140 and 250, 100, 300 and 200 away, whose singles miss the
// orientation by +0.02, -0.01 and +0.03; the second is read in face two (circle turned by 180,
// zenith 270). The weighted mean is the orientation + (0.02*100 - 0.01*300 + 0.03*200) / 600.
TEST(MultiBacksightTest, FaceTwoAndSinglesAcrossAFullOrHalfTurnGiveTheFaceOneMean) {
    const double azimuths[3] = {10.0, 140.0, 250.0}, distances[3] = {100.0, 300.0, 200.0};
    const double errors[3] = {0.02, -0.01, 0.03};
    // (2 - 3 + 6) / 600, about 0.00833 degrees.
    const double shift = (0.02 * 100 - 0.01 * 300 + 0.03 * 200) / 600;
    // The values near 0, 180 and 360 put the singles on both sides of a wrap. At 359.995 they are
    // 0.015, 359.985 and 0.025, which only average correctly when the turn is taken into account.
    for (double orientation : {0.0, 0.005, 95.5, 179.995, 180.0, 265.0, 359.995}) {
        SCOPED_TRACE(orientation);
        structMultiBacksight r = atOrigin();
        for (int i = 0; i < 3; ++i) {
            const double a = azimuths[i] * M_PI / 180.0;
            r.points.push_back(Pnt(distances[i] * std::sin(a), distances[i] * std::cos(a), 0.0));
            const bool faceTwo = i == 1;
            // Face two reads the same direction half a turn further on, which the computation has
            // to take off again.
            const double reading = azimuths[i] - (orientation + errors[i]) + (faceTwo ? 180.0 : 0.0);
            Shot s;
            // The reading can be as low as about -350 (10 - 360.015), and fmod keeps the sign, so
            // whole turns are added first.
            s.InitShot(std::fmod(reading + 720.0, 360.0), faceTwo ? 270.0 : 90.0, distances[i], 0.0);
            r.shots.push_back(s);
            r.useFlags.push_back(1);
            r.backsightFlags.push_back(i == 0 ? 1 : 0);
        }
        double correction = -1, error = -1;
        ASSERT_EQ(r.ComputeOrientation(&correction, &error), 1);
        // For 359.995 the sum passes the full circle and 0.00333 is expected.
        EXPECT_NEAR(correction, std::fmod(orientation + shift, 360.0), 1e-6);
        double squares = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.residuals[size_t(i)], shift - errors[i], 1e-6) << i;
            // The added turn covers orientation 0 with an error of -0.01, which has to appear as
            // 359.99.
            EXPECT_NEAR(r.orientations[size_t(i)], std::fmod(orientation + errors[i] + 360.0, 360.0), 1e-6);
            squares += (shift - errors[i]) * (shift - errors[i]);
        }
        EXPECT_NEAR(error, std::sqrt(squares / 3), 1e-9);
    }
}

TEST(MultiBacksightTest, NegativeMeanIsBroughtIntoTheCircle) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 50.0, 359.5);
    double correction = 0, error = 1;
    // The result is 0 when the standard error is zero and 1 when there is a residual error; a
    // single used point always meets its own mean.
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), 0) << "one point fits exactly";
    EXPECT_NEAR(correction, 359.5, 1e-9);
    EXPECT_EQ(error, 0.0);
}

TEST(MultiBacksightTest, ExcludedPointKeepsItsResidualButLeavesTheMean) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 100.0, 1.0);
    addPoint(r, 100.0, 3.0);
    addPoint(r, 100.0, 20.0, 0);
    double correction = 0, error = 0;
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), 1);
    // (1 + 3) / 2. The third point would have pulled the mean to 8, but it only gets its residual,
    // 2 - 20 = -18.
    EXPECT_NEAR(correction, 2.0, 1e-9);
    ASSERT_EQ(r.residuals.size(), 3u);
    EXPECT_NEAR(r.residuals[2], -18.0, 1e-9);
    // sqrt((1 + 1) / 2) = 1; dividing by all three points would give 0.816.
    EXPECT_NEAR(error, 1.0, 1e-12) << "n counts only the two used points";
}

TEST(MultiBacksightTest, NoUsedPointGivesZeroWithEveryResidual) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 100.0, 5.0, 0);
    double correction = 1, error = 1;
    // The same 0 as for an exact fit, so the result alone does not tell the two apart.
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), 0);
    EXPECT_EQ(correction, 0.0);
    EXPECT_EQ(r.residuals.size(), 1u);
}

TEST(MultiBacksightTest, BacksightsAtTheStationAreRefusedNotDividedByZero) {
    structMultiBacksight r = atOrigin();
    addPoint(r, 0.0, 5.0);
    addPoint(r, 0.0, 7.0);
    double correction = 1, error = 1;
    // Each weight is the distance from the station, here 0, so the sum of the weights is 0 and
    // there is no mean to form.
    EXPECT_EQ(r.ComputeOrientation(&correction, &error), -1);
    EXPECT_TRUE(std::isfinite(correction));
    EXPECT_EQ(error, 0.0);
}

TEST(MultiBacksightTest, DistancesAndDesignatedBacksight) {
    structMultiBacksight r = atOrigin();
    // With no point in the list there is no designated backsight, and the index is -1.
    EXPECT_EQ(r.BacksightIndex(), -1);
    addPoint(r, 100.0, 0.0);
    // The shot is replaced so that it disagrees with the coordinates. The measured distance then
    // comes from the shot, 10 * sin 60 = 8.66 horizontally, and the inverse distance from the
    // points, 100.
    r.shots[0].InitShot(0.0, 60.0, 10.0, 0.0);
    EXPECT_NEAR(r.MeasuredDistance(0), 10.0 * std::sin(60.0 * M_PI / 180.0), 1e-9);
    EXPECT_NEAR(r.InverseDistance(0), 100.0, 1e-9);
    r.shots[0].slopeDist = UNDEFINED_VALUE;
    EXPECT_FALSE(defined(r.MeasuredDistance(0)));
    EXPECT_EQ(r.BacksightIndex(), 0);
}

} // namespace
