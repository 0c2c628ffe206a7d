#include "StakeBarTestSupport.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

TEST_F(StakeBarTest, TurnAngleWrapsIntoAHalfCircleAndTurnsWithTheReference) {
    struct Case {
        double stake, live;
        int refMode, robotic;
        double turn;
    };
    const Case cases[] = {
        {200.0, 10.0, 0, 0, -170.0}, {10.0, 210.0, 0, 0, 160.0}, {100.0, 90.0, 0, 0, 10.0},
        {200.0, 10.0, 1, 0, 170.0},  {100.0, 90.0, 1, 0, -10.0}, {200.0, 10.0, 0, 1, kU},
    };
    for (const Case& c : cases) {
        stakeAt(10, 20, 0);
        manager.SetRefMode(c.refMode);
        manager.SetStakeRobot(c.robotic);
        ui.measureModeCommands = c.robotic;
        bar.m_shotStake.hzCircle = c.stake;
        Shot live;
        live.hzCircle = c.live;
        bar.OnInstrumentObservation(live);
        EXPECT_NEAR(bar.GetTurnAngle(), c.turn, 1e-9) << c.stake << " " << c.live << " mode " << c.refMode;
    }
    // Without an angle poll the driver cannot tell where it points.
    ui.anglePoll = 0;
    bar.OnInstrumentObservation(Shot());
    EXPECT_EQ(bar.GetTurnAngle(), kU);
}

TEST_F(StakeBarTest, AReferencePointMustLieMoreThanFiveMetresFromTheStakePoint) {
    struct Case {
        double north;
        int kept;
    };
    for (const Case c : {Case{25.0, 0}, Case{25.01, 1}}) {
        const CString name = c.kept ? L"REF2" : L"REF1";
        add({{name, 10, c.north, 0, 0}});
        manager.SetRefPnt(name);
        manager.SetRefMode(4);
        ui.statuses.clear();
        stakeAt(10, 20, 0);
        moveTo(0, 0);
        EXPECT_EQ(bar.GetJobRefMode(), c.kept ? 4 : 0) << c.north;
        // The user's choice survives the job's fallback.
        EXPECT_EQ(manager.GetRefMode(), 4);
        EXPECT_EQ(ui.statuses, c.kept ? std::vector<UINT>{} : std::vector<UINT>{24624}) << c.north;
    }
    manager.SetRefPnt(L"MISSING");
    stakeAt(10, 20, 0);
    moveTo(0, 0);
    EXPECT_EQ(bar.GetJobRefMode(), 0);
    EXPECT_EQ(ui.statuses.back(), 24625u);
}

TEST_F(StakeBarTest, NorthReferenceSplitsTheMoveIntoGridDifferences) {
    stakeAt(10, 20, 5);
    moveTo(7, 24, 4);
    EXPECT_NEAR(bar.m_dAlong, -4.0, 1e-9);
    EXPECT_NEAR(bar.m_dOffset, 3.0, 1e-9);
    EXPECT_NEAR(bar.m_dDist, 5.0, 1e-9);
    EXPECT_NEAR(bar.m_dCutFill, -1.0, 1e-9);
    // Away from the instrument at the origin: forward is beyond the rod, sideways to the right.
    manager.SetRefMode(2);
    moveTo(0, 10);
    EXPECT_NEAR(bar.m_dAlong, 10.0, 1e-9);
    EXPECT_NEAR(bar.m_dOffset, 10.0, 1e-9);
}

TEST_F(StakeBarTest, LineModeChoosesBetweenTheSightLineAndThePerpendicularFoot) {
    AlignmentQV& road = straight();
    struct Case {
        UINT lineMode;
        Pnt station, position;
        int crossings;
        double distance;
    };
    const Case cases[] = {
        // The sight line from the station at (30, 10) through (10, 50) meets the road at (0, 70), the
        // line across it at (0, 45).
        {0, Pnt(30, 10, 0), Pnt(10, 50, 0), 0, std::hypot(10.0, 5.0)},
        {1, Pnt(30, 10, 0), Pnt(10, 50, 0), 1, std::hypot(10.0, 20.0)},
        {2, Pnt(30, 10, 0), Pnt(10, 50, 0), 0, std::hypot(10.0, 5.0)},
        // Looking along the road: no sight-line crossing.
        {0, Pnt(10, 0, 0), Pnt(10, 50, 0), 0, 10.0},
        {1, Pnt(10, 0, 0), Pnt(10, 50, 0), 0, kU},
    };
    for (const Case& c : cases) {
        CgPoint* station = services.GetPoint(L"STN");
        station->setEasting(c.station.east);
        station->setNorthing(c.station.north);
        manager.SetStakeLineMode(c.lineMode);
        manager.SetRefMode(1);
        bar.StakeAlignment(&road, -1, 0, 0);
        bar.OnTimer(CStakeBar::kStartTimer);
        moveTo(c.position.east, c.position.north);
        EXPECT_EQ(bar.m_nCrossings, c.crossings) << "line mode " << c.lineMode;
        if (c.distance == kU)
            EXPECT_EQ(bar.m_dDistToAlign, kU);
        else
            EXPECT_NEAR(bar.m_dDistToAlign, c.distance, 1e-6) << "line mode " << c.lineMode;
        EXPECT_NEAR(bar.m_dAlong, 50.0, 1e-6);
        EXPECT_NEAR(bar.m_dOffset, 10.0, 1e-6);
    }
}

// Staking an alignment has no stake point: the reference point keeps giving the line of sight.
TEST_F(StakeBarTest, EqualCrossingsKeepTheFirstOneTheAlignmentGives) {
    AlignmentQV& road = curved();
    add({{L"FAR", -100, 10, 0, 0}});
    manager.SetRefPnt(L"FAR");
    manager.SetRefMode(4);
    ui.statuses.clear();
    bar.StakeAlignment(&road, -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(0, 10);
    EXPECT_EQ(bar.GetJobRefMode(), 4);
    EXPECT_EQ(ui.statuses, std::vector<UINT>{});
    EXPECT_NEAR(bar.GetReferenceAzimuth(), 270.0, 1e-9); // towards the reference point, due west
    Pnt first, second;
    ASSERT_EQ(road.IntersectLine(Pnt(0, 10, 0), 90.0, &first, &second), 2);
    ASSERT_EQ(bar.m_nCrossings, 2);
    EXPECT_NEAR(bar.m_dDistToAlign, bar.m_dDistToAlign2, 1e-9);
    EXPECT_NEAR(bar.m_pntCross1.east, first.east, 1e-9);
    EXPECT_NEAR(bar.m_pntCross2.east, second.east, 1e-9);
}

// The road's profile gives the design elevation at the rod's station: PVIs at 0 (100) and 80
// (103.5) with a 40-long parabola at the PVI 50 (105), grades g1 = 0.1 and g2 = -0.05. On the
// curve (30 to 70) z = 103 + g1 (s - 30) + (g2 - g1) (s - 30)^2 / (2 * 40).
TEST_F(StakeBarTest, AlignmentCutFillIsTakenFromTheProfileAtTheRodsStation) {
    AlignmentQV& road = straight();
    addProfile({{0.0, 100.0, 0.0}, {50.0, 105.0, 40.0}, {80.0, 103.5, 0.0}});
    struct Case {
        double east, north, elev;
        double cutFill;
        const char* reason;
    };
    const Case cases[] = {
        {5.0, 10.0, 102.5, 1.5, nullptr},                                // on g1: 101
        {-3.0, 40.0, 103.0, 103.0 - (104.0 - 0.15 * 100 / 80), nullptr}, // on the curve: 103.8125
        {2.0, 75.0, 103.75, 0.0, nullptr},                               // on g2: 103.75
        {1.0, 90.0, 100.0, kU, "Off profile"},                           // past its last PVI
    };
    bar.StakeAlignment(&road, -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    for (const Case& c : cases) {
        moveTo(c.east, c.north, c.elev);
        const StakeValueRow& row = ui.rows[0];
        if (c.reason) {
            EXPECT_EQ(bar.m_dCutFill, kU) << c.north;
            EXPECT_EQ(row.values[2].utf8(), c.reason);
            EXPECT_EQ(row.labels[2].utf8(), "Cut/Fill");
        } else {
            EXPECT_NEAR(bar.m_dCutFill, c.cutFill, 1e-9) << c.north;
            EXPECT_EQ(row.values[2], ui.FormatLength(std::fabs(c.cutFill), 0)) << c.north;
        }
    }
    // Without a profile the rod's elevation is no cut/fill.
    AlignmentQV& flat = straight();
    bar.StakeAlignment(&flat, -1, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(5.0, 10.0, 102.5);
    EXPECT_EQ(bar.m_dCutFill, kU);
    EXPECT_EQ(ui.rows[0].values[2].utf8(), "No profile");
}

TEST_F(StakeBarTest, TheToleranceSoundsOnlyWhenTheBoundaryIsCrossed) {
    stakeAt(10, 20, 0);
    moveTo(20, 20); // outside, whatever the last job left
    ui.sounds.clear();
    for (double e : {20.0, 10.0, 10.01, 10.04, 30.0, 31.0, 10.0})
        moveTo(e, 20);
    // Ten times the tolerance away a dotted guide line leads to the point.
    EXPECT_EQ(ui.sounds, (std::vector<int>{5, 6, 5}));
    moveTo(20, 20);
    EXPECT_EQ(ui.sketch, (std::vector<std::string>{"marker", "line ... 5", "circle"}));
    moveTo(10.04, 20);
    EXPECT_EQ(ui.sketch, (std::vector<std::string>{"marker", "disc"}));
    EXPECT_EQ(bar.m_bInTolerance, 1);
}

TEST_F(StakeBarTest, TheMapTurnsOnlyForMoreThanFiveDegrees) {
    stakeAt(10, 20, 0);
    moveTo(1, 1);
    EXPECT_EQ(ui.rotations, (std::vector<double>{0.0}));
    for (double last : {5.0, -5.0, 5.0001}) {
        bar.m_dLastRotation = last;
        moveTo(1, 1);
    }
    EXPECT_EQ(ui.rotations, (std::vector<double>{0.0, 0.0}));
}

TEST_F(StakeBarTest, GnssFixesGoOnWhenTheyMoveFromTheFixHandedOnLast) {
    stakeAt(10, 20, 0);
    struct Case {
        double north;
        int handedOn;
    };
    // The start timer lets the first fix through even where the last one stood.
    const Case cases[] = {{0.0, 1}, {0.001, 0}, {0.0011, 1}, {0.0016, 0}, {0.0020, 0}, {0.0022, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.OnGnssPosition(c.north, 0.0, 0.0, 0.0, 0.0), c.handedOn) << c.north;
    // A receiver creeping 0.0004 per fix still moves the guidance every third fix.
    int handed = 0;
    for (int i = 1; i <= 10; ++i)
        handed += bar.OnGnssPosition(0.0022 + i * 0.0004, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(handed, 3);
    bar.OnGnssPosition(20.0, 13.0, 4.0, 0.5, 90.0);
    bar.OnStakeToolbarUpdate();
    EXPECT_NEAR(bar.m_dDist, 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(bar.m_pntCurrent.elev, 4.0);
}

class StakeBarCutFillTest : public StakeBarTest {
protected:
    void SetUp() override {
        StakeBarTest::SetUp();
        // A plane rising 1 in 10 to the east over a 100 by 100 square.
        ASSERT_TRUE(qsAddListStart("Tilted"));
        for (double e : {0.0, 100.0})
            for (double n : {0.0, 100.0})
                qsAddListPnt(e, n, 50.0 + e / 10.0);
        ASSERT_TRUE(qsAddListEnd());
    }
    void TearDown() override {
        tzClearSurface("Tilted");
        StakeBarTest::TearDown();
    }
};

TEST_F(StakeBarCutFillTest, CutFillFollowsTheKindAndTheSurfaceShortcut) {
    struct Case {
        const char* what;
        int kind;
        int surfaceSetting;
        double stationElevation;
        double positionElevation;
        double cutFill;
        double stakeElevation;
    };
    const Case cases[] = {
        {"elevation", CStakeBar::kElevation, 0, 100.0, 101.25, 1.25, 100.0},
        {"point", CStakeBar::kPoint, 0, 100.0, 49.0, -1.0, 50.0},
        {"point without a station elevation", CStakeBar::kPoint, 0, kU, 49.0, kU, 50.0},
        {"surface without a station elevation", CStakeBar::kPoint, 1, kU, 54.0, 2.0, 52.0},
        {"area", CStakeBar::kArea, 0, 100.0, 51.0, -1.0, 52.0},
    };
    ui.surface = "Tilted";
    for (const Case& c : cases) {
        setStationElevation(c.stationElevation);
        manager.SetStakeSurface(c.surfaceSetting);
        if (c.kind == CStakeBar::kElevation)
            bar.StakeElevation(100.0);
        else if (c.kind == CStakeBar::kArea)
            bar.StakeArea();
        else
            stakeAt(20, 20, 50);
        bar.OnTimer(CStakeBar::kStartTimer);
        moveTo(20, 20, c.positionElevation);
        if (c.cutFill == kU)
            EXPECT_EQ(bar.m_dCutFill, kU) << c.what;
        else
            EXPECT_NEAR(bar.m_dCutFill, c.cutFill, 1e-9) << c.what;
        EXPECT_NEAR(bar.m_pntStake.elev, c.stakeElevation, 1e-9) << c.what;
    }
    // Off the surface nothing can be said, and the design elevation is unknown.
    moveTo(500, 20, 50);
    EXPECT_EQ(bar.m_dCutFill, kU);
    EXPECT_EQ(bar.m_pntStake.elev, kU);
}

TEST_F(StakeBarTest, TheLiveShotGetsTheTargetConstantOnceOnACopy) {
    EXPECT_EQ(bar.ReduceLiveShot(nullptr), 0);
    ui.targetConstant = 0.02;
    Shot live;
    live.InitShot(10.0, 90.0, 30.0, 0.0);
    bar.m_shotLive = live;
    Pnt out;
    ASSERT_EQ(bar.ReduceLiveShot(&out), 1);
    ASSERT_EQ(bar.ReduceLiveShot(&out), 1);
    EXPECT_NEAR(ui.reducedDistances[0], 30.02, 1e-12);
    EXPECT_NEAR(ui.reducedDistances[1], 30.02, 1e-12);
    EXPECT_DOUBLE_EQ(bar.m_shotLive.slopeDist, 30.0);
}

TEST_F(StakeBarTest, TheTargetShotIsOfferedOnlyWhenComplete) {
    Shot out;
    out.hzCircle = 1.0;
    bar.m_shotStake = Shot();
    EXPECT_EQ(bar.GetTargetShot(&out), 0);
    EXPECT_DOUBLE_EQ(out.hzCircle, 1.0);
    stakeAt(10, 20, 100);
    ASSERT_EQ(bar.GetTargetShot(&out), 1);
    const Pnt station(0, 0, 0), target(10, 20, 0);
    EXPECT_NEAR(out.hzCircle, azm(&station, &target), 1e-9);
    EXPECT_NEAR(out.slopeDist, std::hypot(10.0, 20.0), 1e-6);
}

TEST_F(StakeBarTest, TurningToTheTargetKeepsTheTelescopeOrLevelsIt) {
    struct Case {
        int turn3D;
        int anglesMeasured;
        double zenith;
    };
    // The stake information screen answers OK with its turn box ticked; the point lies level
    // with the instrument, so Turn3D aims at 90 degrees.
    ui.turnInfo = 1;
    for (const Case c : {Case{1, 1, 90.0}, Case{0, 1, 88.0}, Case{0, 0, 90.0}}) {
        manager.SetStakeTurn3D(c.turn3D);
        ui.anglesMeasured = c.anglesMeasured;
        ui.turns.clear();
        bar.m_pntStake = Pnt(10, 20, 100);
        EXPECT_EQ(bar.TurnToTarget(), 1);
        ASSERT_EQ(ui.turns.size(), 1u);
        EXPECT_NEAR(ui.turns[0].second, c.zenith, 1e-9) << c.turn3D << c.anglesMeasured;
    }
    ui.turnAccepted = 0;
    EXPECT_EQ(bar.TurnToTarget(), 0);
    // A cancelled information screen is no failure, but the job then returns nowhere.
    ui.infoAnswer = 0;
    EXPECT_EQ(bar.TurnToTarget(), 1);
    EXPECT_EQ(bar.m_bNoReturn, 1);
}

} // namespace
