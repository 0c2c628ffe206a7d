#include "shared-library/computation/slopestk.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/shotcalc.h"

#include <gtest/gtest.h>

namespace {

TEST(ShotToPoint, CircleZenithAndSlopeDistance) {
    const Pnt station(0, 0, 100), target(0, 100, 110), flat(0, 100, UNDEFINED_VALUE), east(100, 0, 100);
    Shot s;
    shotcalc_shotToPnt(&s, 10, 0, &station, 1.5, 1.5, &target);
    EXPECT_NEAR(s.hzCircle, 10, 1e-9);
    EXPECT_NEAR(s.zenith, 84.2894, 1e-4);
    EXPECT_NEAR(s.slopeDist, 100.4988, 1e-4);
    EXPECT_EQ(s.targetHgt, 1.5);

    shotcalc_shotToPnt(&s, 10, 0, &station, 1.5, 1.5, &flat);
    EXPECT_EQ(s.zenith, 90);
    EXPECT_NEAR(s.slopeDist, 100, 1e-9);

    shotcalc_shotToPnt(&s, 350, 45, &station, 2.0, 1.7, &east);
    EXPECT_NEAR(s.hzCircle, 35, 1e-9) << "turned by the angle from the backsight";
    EXPECT_GT(s.zenith, 90) << "target mark lower than the instrument";

    shotcalc_shotToPnt(&s, 0, 0, &station, 1.5, 1.5, &station);
    EXPECT_EQ(s.zenith, 90);
    EXPECT_EQ(s.slopeDist, 0);
}

// Hinge at (0, 0) elevation 10, staking to the right along azimuth 90 with slopes 1:2.
class SlopeStaking : public ::testing::Test {
protected:
    void SetUp() override { slopestk_done(); }
    void TearDown() override { slopestk_done(); }

    void activate(int side = 1, double az = 90) { slopestk_activate(side, &hinge_, az, 0.5, 0.5); }
    Pnt catchPoint() {
        Pnt c;
        EXPECT_EQ(slopestk_getCalcdCatchPnt(&c), 1);
        return c;
    }

    const Pnt hinge_{0, 0, 10};
};

TEST_F(SlopeStaking, CutAndFillOnBothSides) {
    const struct {
        int side;
        double sectionAz;
        Pnt shot;
        Pnt catchPnt;
        int usingCut;
    } cases[] = {
        {1, 90, Pnt(10, 0, 15), Pnt(10, 0, 15), 1},
        {1, 90, Pnt(10, 0, 5), Pnt(10, 0, 5), 0},
        {-1, 270, Pnt(-10, 0, 15), Pnt(-10, 0, 15), 1},
        {-1, 270, Pnt(-10, 0, 5), Pnt(-10, 0, 5), 0},
        // Ground at 12 further out: the cut slope rises to it 4 from the hinge.
        {1, 90, Pnt(30, 0, 12), Pnt(4, 0, 12), 1},
        {-1, 270, Pnt(-30, 0, 8), Pnt(-4, 0, 8), 0},
    };
    for (const auto& c : cases) {
        slopestk_done();
        activate(c.side, c.sectionAz);
        EXPECT_EQ(slopestk_pnt(&c.shot), 1) << c.shot.east << " " << c.shot.elev;
        const Pnt got = catchPoint();
        EXPECT_NEAR(got.east, c.catchPnt.east, 1e-9);
        EXPECT_NEAR(got.north, c.catchPnt.north, 1e-9);
        EXPECT_NEAR(got.elev, c.catchPnt.elev, 1e-9);
        EXPECT_EQ(slopestk_getUsingCutSlope(), c.usingCut);
    }
}

// Ground lines y = g + m x through two shots against the slopes y = 10 + 0.5 x (cut) and
// y = 10 - 0.5 x (fill): ground above the hinge at x = 0 is cut, below it fill, and the catch
// lies where that slope meets the line, x = (g - 10) / (0.5 - m) or (10 - g) / (0.5 + m).
TEST_F(SlopeStaking, GroundLineThroughTwoShotsPicksTheSlopeOnItsSideOfTheHinge) {
    const struct {
        const char* name;
        int side;
        Pnt first, second;
        double catchEast, catchElev;
        int usingCut;
    } cases[] = {
        // g = 6, m = 1: the cut slope would meet it at x = 8 above the ground all the way.
        {"below and rising faster than the cut", 1, Pnt(4, 0, 10), Pnt(14, 0, 20), 8.0 / 3, 26.0 / 3, 0},
        {"the same on the left", -1, Pnt(-4, 0, 10), Pnt(-14, 0, 20), -8.0 / 3, 26.0 / 3, 0},
        // g = 6.2, m = 0.2.
        {"below and rising gently", 1, Pnt(4, 0, 7), Pnt(14, 0, 9), 3.8 / 0.7, 10 - 1.9 / 0.7, 0},
        // g = 16, m = -1: both slopes reach it outwards, the cut first at x = 4.
        {"above and falling steeply", 1, Pnt(4, 0, 12), Pnt(6, 0, 10), 4, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slopestk_done();
        activate(c.side, c.side > 0 ? 90 : 270);
        slopestk_pnt(&c.first);
        ASSERT_EQ(slopestk_pnt(&c.second), 1);
        const Pnt got = catchPoint();
        EXPECT_NEAR(got.east, c.catchEast, 1e-9);
        EXPECT_NEAR(got.north, 0, 1e-9);
        EXPECT_NEAR(got.elev, c.catchElev, 1e-9);
        EXPECT_EQ(slopestk_getUsingCutSlope(), c.usingCut);
    }
    // g = 12, m = 1: above the hinge and rising faster than the cut, neither slope meets it.
    slopestk_done();
    activate();
    const Pnt up(4, 0, 16), higher(14, 0, 26);
    slopestk_pnt(&up);
    EXPECT_EQ(slopestk_pnt(&higher), 0);
}

TEST_F(SlopeStaking, NearbyShotsChangeNothingAndCutFillToSlope) {
    activate();
    const Pnt first(10, 0, 15), near(10.2, 0, 40), noEast(UNDEFINED_VALUE, 0, 13), mid(5, 0, 13);
    ASSERT_EQ(slopestk_pnt(&first), 1);
    EXPECT_EQ(slopestk_pnt(&near), 1);
    EXPECT_NEAR(catchPoint().elev, 15, 1e-9);

    EXPECT_NEAR(slopestk_getCutFillToSlope(&mid), -0.5, 1e-9);
    EXPECT_EQ(slopestk_getCutFillToSlope(&noEast), UNDEFINED_VALUE);
    EXPECT_EQ(slopestk_getCutFillToSlope(nullptr), UNDEFINED_VALUE);
}

TEST_F(SlopeStaking, ReactivatingKeepsOrRestartsTheGroundLine) {
    activate();
    const Pnt first(10, 0, 15);
    slopestk_pnt(&first);
    // Steeper cut at the same hinge: the catch point moves along the level ground at 15.
    slopestk_activate(1, &hinge_, 90, 1.0, 0.5);
    EXPECT_NEAR(catchPoint().east, 5, 1e-9);

    // A hinge 1 further out starts a new ground line; the old catch point is the first shot.
    const Pnt moved(1, 0, 10);
    slopestk_activate(1, &moved, 90, 0.5, 0.5);
    const Pnt c = catchPoint();
    EXPECT_NEAR(c.east, 11, 1e-9);
    EXPECT_NEAR(c.elev, 15, 1e-9);
}

TEST_F(SlopeStaking, InactiveOrWithoutCatch) {
    const Pnt shot(10, 0, 15);
    EXPECT_EQ(slopestk_pnt(&shot), 0);
    EXPECT_EQ(slopestk_getCalcdCatchPnt(nullptr), 0);
    EXPECT_EQ(slopestk_getCutFillToSlope(&shot), UNDEFINED_VALUE);

    slopestk_activate(0, &hinge_, 90, 0.5, 0.5);
    EXPECT_EQ(slopestk_pnt(&shot), 0) << "side 0 does not activate";

    // Ground below the fill slope and falling as steeply meets neither slope outwards.
    activate();
    const Pnt a(2, 0, 8), b(4, 0, 7);
    slopestk_pnt(&a);
    EXPECT_EQ(slopestk_pnt(&b), 0);
    EXPECT_EQ(slopestk_getCalcdCatchPnt(nullptr), 0);
    const Pnt c(4.1, 0, 7);
    EXPECT_EQ(slopestk_pnt(&c), 0) << "a nearby shot does not report a catch point that is not there";

    slopestk_done();
    EXPECT_EQ(slopestk_pnt(&shot), 0);

    slopestk_activate(1, &hinge_, UNDEFINED_VALUE, 0.5, 0.5);
    EXPECT_EQ(slopestk_pnt(&shot), 0) << "no section direction, no catch point";
    EXPECT_EQ(slopestk_getCalcdCatchPnt(nullptr), 0);
}

} // namespace
