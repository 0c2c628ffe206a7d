// The frame transformation: no parameters, the NAD83 set's translations at two epochs, a forward
// and inverse round trip, every built-in set and the user's own parameters against PROJ's
// Helmert transformation, and the observation epoch of a date.
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr double kArcSecond = M_PI / 648000.0;
// An Earth-centred point near Frankfurt (metres).
constexpr double kX = 4053743.0, kY = 617204.0, kZ = 4869500.0;

TEST(FrameTransformTest, NoParametersLeaveThePointInBothDirections) {
    const G2FrameParameters none;
    for (int inverse : {0, 1}) {
        double x = kX, y = kY, z = kZ;
        G2Base::TransformFrame(none, inverse, 2026.5, x, y, z);
        EXPECT_EQ(x, kX);
        EXPECT_EQ(y, kY);
        EXPECT_EQ(z, kZ);
    }
}

TEST(FrameTransformTest, Nad83TranslationsFollowTheirRates) {
    const G2FrameParameters* nad83 = G2Base::BuiltInFrameSet(3);
    ASSERT_NE(nad83, nullptr);
    // At the Earth's centre the rotations and the scale move nothing: the translations alone.
    const struct {
        double epoch, x, y, z; // millimetres
    } cases[] = {{1997.0, 995.6, -1901.3, -521.4}, {2007.0, 1002.6, -1908.3, -516.4}};
    for (const auto& c : cases) {
        double x = 0, y = 0, z = 0;
        G2Base::TransformFrame(*nad83, 0, c.epoch, x, y, z);
        EXPECT_NEAR(x * 1000, c.x, 1e-9) << c.epoch;
        EXPECT_NEAR(y * 1000, c.y, 1e-9);
        EXPECT_NEAR(z * 1000, c.z, 1e-9);
    }
}

TEST(FrameTransformTest, InverseUndoesForwardWellBelowAMillimetre) {
    for (int mode : {3, 4, 5, 7}) {
        double x = kX, y = kY, z = kZ;
        G2Base::TransformFrame(*G2Base::BuiltInFrameSet(mode), 0, 2026.0, x, y, z);
        EXPECT_GT(std::hypot(x - kX, y - kY, z - kZ), 0.01) << mode;
        G2Base::TransformFrame(*G2Base::BuiltInFrameSet(mode), 1, 2026.0, x, y, z);
        EXPECT_LT(std::hypot(x - kX, y - kY, z - kZ), 1e-4) << mode;
    }
}

std::string helmertOf(const G2FrameParameters& p) {
    const auto arcsec = [](double radians) { return radians / kArcSecond; };
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "cct -d 6 +proj=helmert +convention=coordinate_frame +x=%.10f +y=%.10f +z=%.10f +dx=%.10f "
        "+dy=%.10f +dz=%.10f +rx=%.10f +ry=%.10f +rz=%.10f +drx=%.10f +dry=%.10f +drz=%.10f +s=%.10f "
        "+ds=%.10f +t_epoch=%.1f",
        p.translation[0], p.translation[1], p.translation[2], p.translationRate[0], p.translationRate[1],
        p.translationRate[2], arcsec(p.rotation[0]), arcsec(p.rotation[1]), arcsec(p.rotation[2]),
        arcsec(p.rotationRate[0]), arcsec(p.rotationRate[1]), arcsec(p.rotationRate[2]), p.scale * 1e6,
        p.scaleRate * 1e6, p.referenceEpoch);
    return text;
}

TEST(FrameTransformTest, BuiltInSetsAgreeWithProjToATenthOfAMillimetre) {
    ASSERT_TRUE(outside::Program("cct"));
    for (int mode : {3, 4, 5, 7}) {
        const G2FrameParameters& set = *G2Base::BuiltInFrameSet(mode);
        const auto rows = geodesytest::RunProjTool(helmertOf(set), {"4053743.0 617204.0 4869500.0 2026.5"});
        ASSERT_TRUE(rows) << mode;
        double x = kX, y = kY, z = kZ;
        G2Base::TransformFrame(set, 0, 2026.5, x, y, z);
        EXPECT_NEAR(x, (*rows)[0][0], 1e-4) << mode;
        EXPECT_NEAR(y, (*rows)[0][1], 1e-4) << mode;
        EXPECT_NEAR(z, (*rows)[0][2], 1e-4) << mode;
    }
}

// The user's parameters as the profile holds them: metres, millimetres a year, arc-seconds and
// arc-seconds a year, parts per billion and their rate, a whole reference year.
structDatumTransformation userDatum() {
    structDatumTransformation d;
    d.mode = G2Base::kDatumUser;
    d.refYear = 2015;
    d.x = 0.512, d.y = -0.348, d.z = 0.207;
    d.xRate = 1.5, d.yRate = -2.0, d.zRate = 0.8;
    d.rx = 0.0123, d.ry = -0.0071, d.rz = 0.0294;
    d.rxRate = 0.0011, d.ryRate = 0.0006, d.rzRate = -0.0009;
    d.scale = 5.2, d.scaleRate = 0.31;
    return d;
}

TEST(FrameTransformTest, TheUsersParametersAgreeWithProjInBothDirections) {
    ASSERT_TRUE(outside::Program("cct"));
    const std::optional<G2FrameParameters> set = G2Base::FrameSet(userDatum());
    ASSERT_TRUE(set) << "mode 2 is the user's set";
    // The same parameters in PROJ's units by hand: rates in metres a year, the scale in parts per
    // million, the reference year as the reference epoch.
    const std::string helmert =
        "+proj=helmert +convention=coordinate_frame +x=0.512 +y=-0.348 +z=0.207 +dx=0.0015 +dy=-0.002 "
        "+dz=0.0008 +rx=0.0123 +ry=-0.0071 +rz=0.0294 +drx=0.0011 +dry=0.0006 +drz=-0.0009 +s=0.0052 "
        "+ds=0.00031 +t_epoch=2015.0";
    const double epoch = G2Base::ObservationEpoch(2026, 32);
    char point[128];
    std::snprintf(point, sizeof point, "%.3f %.3f %.3f %.10f", kX, kY, kZ, epoch);
    // cct -I runs PROJ's exact inverse; the transformation's approximate one differs by second
    // order terms, some micrometres here.
    for (const int inverse : {0, 1}) {
        const std::string command = std::string("cct -d 6 ") + (inverse ? "-I " : "") + helmert;
        const auto rows = geodesytest::RunProjTool(command, {point});
        ASSERT_TRUE(rows) << inverse;
        double x = kX, y = kY, z = kZ;
        G2Base::TransformFrame(*set, inverse, epoch, x, y, z);
        EXPECT_NEAR(x, (*rows)[0][0], 1e-4) << inverse;
        EXPECT_NEAR(y, (*rows)[0][1], 1e-4) << inverse;
        EXPECT_NEAR(z, (*rows)[0][2], 1e-4) << inverse;
        EXPECT_GT(std::hypot(x - kX, y - kY, z - kZ), 0.5) << "the point moved";
    }
}

TEST(FrameTransformTest, TheDatumModeSelectsTheSet) {
    structDatumTransformation datum = userDatum();
    for (const int mode : {G2Base::kDatumNone, 1, 6, 8}) {
        datum.mode = mode;
        EXPECT_FALSE(G2Base::FrameSet(datum)) << mode;
    }
    for (const int mode : {3, 4, 5, 7}) {
        datum.mode = mode;
        const auto set = G2Base::FrameSet(datum);
        ASSERT_TRUE(set) << mode;
        EXPECT_EQ(set->referenceEpoch, G2Base::BuiltInFrameSet(mode)->referenceEpoch)
            << "not the user's year";
        EXPECT_EQ(set->translation, G2Base::BuiltInFrameSet(mode)->translation) << mode;
    }
}

TEST(FrameTransformTest, TheObservationEpochIsTheYearAndTheDayOver365) {
    const struct {
        int year, day;
        double epoch;
    } cases[] = {{2026, 1, 2026.0 + 1 / 365.0},
                 {2026, 182, 2026.0 + 182 / 365.0},
                 {2026, 365, 2027.0},
                 {2024, 366, 2024.0 + 366 / 365.0}}; // a leap year's last day runs past the year
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(G2Base::ObservationEpoch(c.year, c.day), c.epoch) << c.year << "/" << c.day;
    // Today's, from the system's date tool (the year and the day of the year, UTC).
    FILE* date = popen("date -u '+%Y %j'", "r");
    ASSERT_NE(date, nullptr);
    int year = 0, day = 0;
    const int read = std::fscanf(date, "%d %d", &year, &day);
    pclose(date);
    ASSERT_EQ(read, 2);
    EXPECT_DOUBLE_EQ(G2Base::CurrentObservationEpoch(), year + day / 365.0);
}

} // namespace
