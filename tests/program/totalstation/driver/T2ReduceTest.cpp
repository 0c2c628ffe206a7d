// Observations to points on a station set-up and back: curvature and refraction, the orientation
// by face, the scale factor and the heights, and which set-up is used.
#include "T2TestSupport.h"
#include "tests/program/measure/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reduces single observations through the driver and compares the coordinates with values worked
// out by hand, then turns a point back into angles. The fixture places station STN at east 1000,
// north 2000, elevation 50 and backsight BS 100 due north of it, so with the circle at 0 a reading
// is also an azimuth. The driver gets its units, scale, correction and set-up in force from the
// shared services object, so a test changes those first and reduces afterwards. A set-up handed in
// is used directly, and a null one makes the driver turn to the set-up in force.
class T2ReduceTest : public ::testing::Test {
protected:
    T2ReduceTest() {
        services.driver = &driver;
        points.Add(L"STN", 1000, 2000, 50);
        points.Add(L"BS", 1000, 2100, 52);
        setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    }
    // For observations that must reduce: a refusal fails the test, but the default point is still
    // returned. The 0 means the point is not asked to be kept, unlike the 1 in the test of the
    // set-up in force.
    Pnt reduce(double hz, double zenith, double slope, double target, const COrientate* on) {
        Shot shot;
        shot.InitShot(hz, zenith, slope, target);
        Pnt out;
        EXPECT_EQ(driver.ReduceObservation(shot, &out, 0, on), 1);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the application and the
    // services exist for as long as the driver does.
    T2TestApp app;
    FakeT2Services services;
    SetupPoints points;
    COrientate setup;
    T2 driver;
};

// The level sight over 1000 is lifted by 0.86e6 / 12.74e6, about 0.0675. The lift grows with the
// square of the distance, so at 0.5 it is near 2e-8, far below the tolerance, and the plain height
// is expected. The last row is steep: zenith 60 over 200 gives 173.2 across and 100 up.
TEST_F(T2ReduceTest, CurvatureAndRefractionLiftALongLevelSight) {
    const struct {
        int correction;
        double zenith, slope, east, elevation;
    } cases[] = {
        {0, 90, 1000, 2000, 50 + 1.5 - 1.2},
        {1, 90, 1000, 2000, 50 + 1.5 - 1.2 + 0.86e6 / 12.74e6},
        {1, 90, 0.5, 1000.5, 50 + 1.5 - 1.2},
        {0, 60, 200, 1000 + 200 * std::sin(M_PI / 3), 50 + 1.5 - 1.2 + 100},
    };
    for (const auto& c : cases) {
        services.utility.SetRefractionCurvature(c.correction, 0);
        const Pnt p = reduce(90, c.zenith, c.slope, 1.2, &setup);
        EXPECT_NEAR(p.east, c.east, 1e-6) << c.correction << " " << c.slope;
        EXPECT_NEAR(p.north, 2000, 1e-6);
        EXPECT_NEAR(p.elev, c.elevation, 1e-6) << c.correction << " " << c.slope;
    }
}

TEST_F(T2ReduceTest, TheCircleIsTurnedToAzimuthsByTheBacksightInEitherFace) {
    // The backsight at azimuth 10 read 350 in face two: the correction is 200, so 70 points at 270.
    setup.SetBacksightPoint(L"");
    setup.m_backsightAzimuth = 10;
    // The zenith of 270 lies beyond 180 and marks face two, so 350 stands for 170 in face one, and
    // 10 - 170 = -160, which is 200.
    setup.m_backsightShot.InitShot(350, 270, UNDEFINED_VALUE, 0);
    const Pnt p = reduce(70, 90, 100, 0, &setup);
    EXPECT_NEAR(p.east, 1000 + 100 * std::sin(270 * M_PI / 180), 1e-6) << "azimuth 200 + 70";
    EXPECT_NEAR(p.north, 2000 + 100 * std::cos(270 * M_PI / 180), 1e-6);

    // The offset of 100 to the west becomes 200, while the station's own coordinates stay
    // unscaled.
    services.utility.SetScale(2.0, 0);
    const Pnt scaled = reduce(70, 90, 100, 0, &setup);
    EXPECT_NEAR(scaled.east, 1000 - 200, 1e-6) << "the scale factor stretches the offset";
}

TEST_F(T2ReduceTest, IncompleteSetUpsAndMissingDistancesReduceNothing) {
    Shot shot;
    shot.InitShot(10, 90, 10, 0);
    // Recognisable start values, so that a refused reduction that still wrote into the point would
    // show.
    Pnt out(1, 2, 3);
    COrientate notObserved = setup;
    notObserved.m_backsightObserved = 0;
    EXPECT_EQ(driver.ReduceObservation(shot, &out, 0, &notObserved), 0);
    EXPECT_EQ(driver.ReduceObservation(shot, nullptr, 0, &setup), 0);
    EXPECT_EQ(driver.ReduceObservation(shot, &out, 0, nullptr), 0) << "no set-up in force";
    shot.slopeDist = UNDEFINED_VALUE;
    EXPECT_EQ(driver.ReduceObservation(shot, &out, 0, &setup), 0);
    EXPECT_EQ(out.east, 1);

    // Only the height needs the station's elevation: the reduction succeeds without it and leaves
    // the 3 from above in place.
    points.GetPoint(L"STN")->setElevation(UNDEFINED_VALUE);
    shot.slopeDist = 10;
    ASSERT_EQ(driver.ReduceObservation(shot, &out, 0, &setup), 1);
    EXPECT_EQ(out.elev, 3) << "no station elevation: the elevation stays";
}

TEST_F(T2ReduceTest, TheSetUpInForceTakesTheDriversInstrumentHeightInTheProjectUnit) {
    COrientate inForce = setup;
    // A decoy: had the set-up's own height been used, the elevation would be near 149 and not
    // 53.28.
    inForce.m_instrumentHeight = 99;
    // With both flags at 0 the reduction must still succeed here, whereas a set-up passed in with
    // m_backsightObserved at 0 is refused.
    inForce.m_backsightObserved = inForce.m_heightSet = 0;
    services.setupInForce = inForce;
    services.utility.SetUnitLen(2, 0);
    driver.SetInstrumentHeight(1.0);
    Shot shot;
    shot.InitShot(0, 90, 10, 0);
    Pnt out;
    ASSERT_EQ(driver.ReduceObservation(shot, &out, 1, nullptr), 1);
    EXPECT_NEAR(out.elev, 50 + 1.0 / 0.3048, 1e-6);
    ASSERT_EQ(services.keptPoints.size(), 1u) << "kept as the last observation";
    Pnt last;
    EXPECT_EQ(driver.GetLastPoint(&last), 1);
    EXPECT_NEAR(last.north, 2010, 1e-6);
}

TEST_F(T2ReduceTest, TheInverseGivesTheAnglesThatReduceToThePoint) {
    const Pnt target = reduce(37.5, 85, 120, 0, &setup);
    Shot back;
    // The 7 and 9 must survive, and the 9 must not enter the result: the sight goes to the point
    // itself, and a target height of 9 would make the zenith smaller than 85.
    back.InitShot(0, 0, 7, 9);
    ASSERT_EQ(driver.ComputeShotToPoint(target, &back, &setup), 1);
    EXPECT_NEAR(back.hzCircle, 37.5, 1e-6);
    EXPECT_NEAR(back.zenith, 85, 1e-6);
    EXPECT_EQ(back.slopeDist, 7) << "distance and target height stay";
    EXPECT_EQ(back.targetHgt, 9);

    Pnt flat(1010, 2010, UNDEFINED_VALUE);
    EXPECT_EQ(driver.ComputeShotToPoint(flat, &back, &setup), 0) << "the point needs an elevation";
}

TEST_F(T2ReduceTest, TargetHeightsComeFromTheirKind) {
    driver.SetInstrumentHeight(1.7);
    driver.GetTSProfile()->settings.targetHeightTemp = 2.5;
    EXPECT_EQ(driver.GetTargetHeight(4), 1.7);
    EXPECT_EQ(driver.GetTargetHeight(3), 2.5);
    EXPECT_EQ(driver.GetTargetHeight(2), 0.0) << "no target collection";
    EXPECT_EQ(driver.SetTargetHeight(1.0, 1), 0);

    DriverSettingsOwners owners(driver, services);
    CSettingsXML settings;
    services.settings = &settings;
    services.GetTargetCollection()->AddBuiltInTargets();
    // Gives the backsight a target of its own. If both kinds shared one, setting 1.75 for kind 2
    // would overwrite the 1.25 of kind 1.
    services.GetTargetCollection()->SetBacksightIndex(1);
    ASSERT_EQ(driver.SetTargetHeight(1.25, 1), 1);
    ASSERT_EQ(driver.SetTargetHeight(1.75, 2), 1);
    EXPECT_EQ(driver.GetTargetHeight(1), 1.25);
    EXPECT_EQ(driver.GetTargetHeight(0), 1.25) << "kind 0 is the foresight";
    EXPECT_EQ(driver.GetTargetHeight(5), 1.25);
    EXPECT_EQ(driver.GetTargetHeight(2), 1.75);
    // The settings object is local and dies before the services do, so the pointer is taken back.
    services.settings = nullptr;
}

} // namespace
