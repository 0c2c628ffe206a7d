// The shot correction: where the corrected observation points, the face it keeps, and the
// offsets that would put the point on the instrument's axis.
#include "program/totalstation/measure/ShotOffsets.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/tscalc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Shot level(double horizontal, double distance) {
    Shot shot;
    shot.InitShot(horizontal, 90, distance, 0);
    return shot;
}

TEST(ShotOffsetsTest, CorrectedShotPointsAtTheOffsetPoint) {
    struct Case {
        double hz, distance, forward, right, up;
        double expectHz, expectHorizontal, expectVertical;
    } cases[] = {
        {0, 10, 0, 10, 0, 45, std::sqrt(200.0), 0},
        {90, 10, 2, 0, 0, 90, 12, 0},
        {0, 10, 0, -10, 1, 315, std::sqrt(200.0), 1},
        // Behind the instrument: the turned angle keeps its quadrant.
        {0, 1, -3, 1, 0, 153.434948822922, std::sqrt(5.0), 0},
        {350, 5, 0, 0, -2, 350, 5, -2},
    };
    for (const Case& c : cases) {
        Shot shot = level(c.hz, c.distance);
        ASSERT_EQ(ApplyShotOffsets(shot, c.forward, c.right, c.up), 1);
        EXPECT_NEAR(shot.hzCircle, c.expectHz, 1e-9) << c.forward << " " << c.right;
        EXPECT_NEAR(hdist(&shot), c.expectHorizontal, 1e-9);
        EXPECT_NEAR(vdist(&shot), c.expectVertical, 1e-9);
    }
}

TEST(ShotOffsetsTest, FaceTwoStaysFaceTwo) {
    Shot shot;
    shot.InitShot(180, 270, 10, 0);
    ASSERT_EQ(ApplyShotOffsets(shot, 0, 0, 1), 1);
    EXPECT_GT(shot.zenith, 180);
    EXPECT_NEAR(shot.zenith, 360 - std::atan2(10, 1) * 57.295779513093144, 1e-9);
}

TEST(ShotOffsetsTest, PointOnTheInstrumentAxisIsRefused) {
    Shot shot = level(30, 2);
    const Shot before = shot;
    EXPECT_EQ(ApplyShotOffsets(shot, -2, 0, 0), 0);
    EXPECT_EQ(shot.hzCircle, before.hzCircle);
    EXPECT_EQ(shot.slopeDist, before.slopeDist);
}

} // namespace
