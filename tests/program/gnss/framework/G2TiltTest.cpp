// Tilt compensation and compass heading of a fix: the total tilt and its direction, the limit
// check, the declinations, the move from the antenna down to the pole tip on the conversion
// engine (and a move the engine refuses), and the sensor texts.
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/framework/G2FixGeodesy.h"
#include "program/gnssdata/G2DataPosition.h"
#include "tests/support/GeodesyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The services a fix asks, answered by the test; the pole-tip move runs on its engine.
class FixServices : public G2FixGeodesy {
public:
    int GetInstrumentType() override { return instrumentType; }
    // The output is written whatever result code is returned, and the year is noted so that a test
    // can see which date the heading was computed for.
    int GetDeclination(int year, int, int, double, double, double, double& out) override {
        askedYear = year;
        out = declination;
        return declinationResult;
    }
    CGPSPosition* GetEngine() override { return engine; }

    int instrumentType = 4;
    int declinationResult = 0;
    double declination = 0;
    int askedYear = 0;
    CGPSPosition* engine = nullptr;
};

class TiltTest : public geodesytest::MappingFolderTest {
protected:
    void SetUp() override {
        MappingFolderTest::SetUp();
        G2FixServices::Install(&services);
    }
    // The fixture owns the installed object, so it is uninstalled here, before the fixture dies;
    // otherwise the installed pointer would dangle.
    void TearDown() override {
        G2FixServices::Install(nullptr);
        MappingFolderTest::TearDown();
    }
    FixServices services;
};

TEST_F(TiltTest, TotalTiltDirectionAndLimit) {
    G2DataPosition p;
    // The arguments are validity, the x and y angles, whether to check the limit, and the limit.
    // The expected total is acos(cos 3° · cos 4°) = 4.9985, not the 5 of a flat Pythagoras, so it
    // stays just under the limit of 5. The direction is 360 - atan(3/4) = 360 - 36.87 = 323.13.
    p.SetTiltAngles(1, 3, 4, 1, 5);
    EXPECT_NEAR(p.GetTiltAngle(), 4.9985, 1e-4);
    EXPECT_NEAR(p.GetTiltDirection(), 323.13, 1e-2);
    EXPECT_EQ(p.tilt.tiltBeyondLimit, 0);
    EXPECT_EQ(p.tilt.compensationAvailable, 1);

    p.SetTiltAngles(1, 0, 0, 1, 5);
    EXPECT_EQ(p.GetTiltAngle(), 0);
    EXPECT_EQ(p.GetTiltDirection(), 0) << "360 reduced to 0";

    // The limit is inclusive: 5.0 against 5 is beyond, 4.99 is not. With the check off even 30
    // degrees leaves the flag at 0.
    struct Case {
        double y;
        int check;
        int beyond;
    } cases[] = {{5.0, 1, 1}, {4.99, 1, 0}, {30.0, 0, 0}};
    for (const Case& c : cases) {
        p.SetTiltAngles(1, 0, c.y, c.check, 5);
        EXPECT_EQ(p.tilt.tiltBeyondLimit, c.beyond) << c.y;
    }
    // Invalid angles clear the angles and availability, keeping the limit flags.
    p.SetTiltAngles(1, 0, 6, 1, 5);
    // The call before this one set the limit flag with 6 against 5. This one passes invalid angles
    // and no check, and the flag must still be 1.
    p.SetTiltAngles(0, 2, 2, 0, 5);
    EXPECT_EQ(p.tilt.tiltX, 0);
    EXPECT_EQ(p.tilt.compensationAvailable, 0);
    EXPECT_EQ(p.tilt.tiltBeyondLimit, 1);
    p.SetTiltAngles(1, NAN, 2, 1, 5);
    EXPECT_EQ(p.tilt.compensationAvailable, 0) << "a non-finite angle is no reading";

    // The same angles made compensation available under the default instrument type 4, so here the
    // type alone withholds it.
    for (int type : {16, 32}) {
        services.instrumentType = type;
        p.SetTiltAngles(1, 3, 4, 1, 5);
        EXPECT_EQ(p.tilt.compensationAvailable, 0) << type;
    }
}

TEST_F(TiltTest, HeadingTakesTheDeclinationTheFieldsAskFor) {
    G2DataPosition p;
    p.tilt.applyDeclination = 1;
    p.tilt.userDeclination = 10;
    // Headings wrap into one turn: 355 + 10 = 365 becomes 5, and below, 5 - 10 = -5 becomes 355.
    p.SetCompassHeading(355);
    EXPECT_NEAR(p.tilt.heading, 5, 1e-12);
    EXPECT_EQ(p.tilt.headingValid, 1);
    p.tilt.userDeclination = -10;
    p.SetCompassHeading(5);
    EXPECT_NEAR(p.tilt.heading, 355, 1e-12);

    // From here the declination comes from the service instead of the user value. Without a fix
    // there is no place or date to ask for, so the heading is invalid but no warning is raised.
    p.tilt.declinationFromModel = 1;
    p.SetCompassHeading(100);
    EXPECT_EQ(p.tilt.headingValid, 0) << "no fix yet";
    EXPECT_EQ(p.tilt.sensorWarnings, 0);

    p.solutionType = 32768;
    p.fixTime = COleDateTime(2031, 2, 3, 0, 0, 0);
    // Result 1 raises warning bit 2 and leaves the raw heading of 100, marked invalid. Result 0
    // clears the warning and gives 100 + 2.5 = 102.5. Result 2 sets the bit in the errors instead.
    services.declinationResult = 1;
    p.SetCompassHeading(100);
    EXPECT_EQ(services.askedYear, 2031);
    EXPECT_EQ(p.tilt.sensorWarnings, 2);
    EXPECT_EQ(p.tilt.heading, 100);
    EXPECT_EQ(p.tilt.headingValid, 0);
    services.declinationResult = 0;
    services.declination = 2.5;
    p.SetCompassHeading(100);
    EXPECT_EQ(p.tilt.sensorWarnings, 0);
    EXPECT_EQ(p.tilt.heading, 102.5);
    EXPECT_EQ(p.tilt.headingValid, 1);
    services.declinationResult = 2;
    p.SetCompassHeading(100);
    EXPECT_EQ(p.tilt.sensorErrors, 2);
    EXPECT_EQ(p.tilt.headingValid, 0);
}

// The fix as a driver leaves it: 2.0 m of antenna height, tilted 30 degrees towards the sensor's
// heading 0.
G2DataPosition tiltedFix() {
    // Call this only with the services installed, since the tilt setter depends on the instrument
    // type. The limit check is off, so the 30 degrees raise no flag.
    G2DataPosition p;
    p.geodetic = {47.0, 8.0, 500.0, 0.01, 0.01, 0.02};
    p.antennaHeight = 2.0;
    p.SetTiltAngles(1, 0, 30, 0, 90);
    p.SetCompassHeading(0);
    return p;
}

TEST_F(TiltTest, APoleTiltedThirtyDegreesPutsTheTipOneMetreSouth) {
    CGPSPosition engine;
    services.engine = &engine;
    G2DataPosition p = tiltedFix();
    ASSERT_EQ(p.tilt.headingValid, 1);
    p.ApplyTiltCompensation(1, 0);
    ASSERT_EQ(p.tilt.compensationApplied, 1);
    double x0, y0, z0, x1, y1, z1;
    // Both points are converted at height 500, so the height change stays out of the difference.
    // The earth-centred difference is then turned into local east and north at the starting point.
    ASSERT_EQ(engine.GeodeticToXyz(47.0, 8.0, 500.0, &x0, &y0, &z0), 1);
    ASSERT_EQ(engine.GeodeticToXyz(p.geodetic.latitude, p.geodetic.longitude, 500.0, &x1, &y1, &z1), 1);
    const double phi = 47.0 * M_PI / 180, lambda = 8.0 * M_PI / 180;
    const double dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    const double east = -std::sin(lambda) * dx + std::cos(lambda) * dy;
    const double north =
        -std::sin(phi) * std::cos(lambda) * dx - std::sin(phi) * std::sin(lambda) * dy + std::cos(phi) * dz;
    // The horizontal shift is 2.0 · sin 30° = 1 m, opposite to the lean. The tilted pole reaches
    // down only 2.0 · cos 30° = 1.732 m, so the tip lies 0.268 m higher than under an upright
    // pole.
    EXPECT_NEAR(north, -1.0, 1e-4);
    EXPECT_NEAR(east, 0.0, 1e-4);
    EXPECT_NEAR(p.geodetic.height - 500.0, 2.0 * (1 - std::cos(M_PI / 6)), 1e-9);
    EXPECT_NEAR(p.geodetic.height - 500.0, 0.268, 1e-3);
}

TEST_F(TiltTest, CompensationNeedsItsInputsAndKeepsTheFixWhenTheEngineRefuses) {
    G2DataPosition p = tiltedFix();
    // Set beforehand to show that a failed move resets the mark as well as keeping the
    // coordinates.
    p.tilt.compensationApplied = 1;
    p.ApplyTiltCompensation(1, 0); // no engine: the move fails
    EXPECT_EQ(p.tilt.compensationApplied, 0);
    EXPECT_EQ(p.geodetic.latitude, 47.0);
    EXPECT_EQ(p.geodetic.height, 500.0);

    G2DataPosition disabled = tiltedFix();
    disabled.ApplyTiltCompensation(0, 0);
    EXPECT_EQ(disabled.tilt.compensationApplied, 0);
    G2DataPosition noHeading = tiltedFix();
    noHeading.tilt.headingValid = 0;
    noHeading.ApplyTiltCompensation(1, 0);
    EXPECT_EQ(noHeading.tilt.compensationApplied, 0);

    G2DataPosition receiver = tiltedFix();
    // A position already compensated by the receiver is taken over without the engine, which is
    // still null here. The second argument of the next call is added to its height: 400 + 0.25 =
    // 400.25.
    receiver.SetCompensatedPosition(47.5, 8.5, 400);
    receiver.ApplyTiltCompensation(1, 0.25);
    EXPECT_EQ(receiver.tilt.compensationApplied, 1);
    EXPECT_EQ(receiver.geodetic.latitude, 47.5);
    EXPECT_EQ(receiver.geodetic.height, 400.25);
    G2DataPosition published;
    published.CopyFrom(receiver, 0);
    EXPECT_EQ(published.compensated.present, 0) << "consumed before publication";
    EXPECT_EQ(published.tilt.compensationApplied, 1);
}

TEST(G2SensorTextTest, TheHighestPriorityBitSpeaks) {
    G2DataPosition p;
    EXPECT_EQ(p.GetSensorWarningText(0), CString());
    EXPECT_EQ(p.HasSensorWarnings(), 0);
    // Priority does not follow the bit's size: warning 8 wins over 4, but error 64 below wins over
    // 256. An argument of 1 asks for the text on one line, 0 for the text with its line break.
    p.tilt.sensorWarnings = 8 | 4;
    EXPECT_EQ(p.GetSensorWarningText(0), CString(L"Calibrate"));
    p.tilt.sensorWarnings = 4;
    EXPECT_EQ(p.GetSensorWarningText(1), CString(L"Magnetic Interference"));
    EXPECT_EQ(p.GetSensorWarningText(0), CString(L"Magnetic\r\nInterference"));
    p.tilt.sensorErrors = 64 | 256;
    EXPECT_EQ(p.GetSensorErrorText(0), CString(L"Init IMU:\r\nShake"));
    p.tilt.sensorErrors = 256;
    EXPECT_EQ(p.GetSensorErrorText(1), CString(L"Rotate 90\u00B0"));
    EXPECT_EQ(p.HasSensorErrors(), 1);
}

} // namespace
