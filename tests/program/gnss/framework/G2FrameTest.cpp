// The frame transformation: no parameters, the NAD83 set's translations at two epochs, a forward
// and inverse round trip, and every built-in set against PROJ's Helmert transformation.
#include "program/gnss/framework/G2Base.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
    const G2FrameParameters* nad83 = G2Base::FrameSet(3);
    ASSERT_NE(nad83, nullptr);
    EXPECT_EQ(G2Base::FrameSet(2), nullptr);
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
        G2Base::TransformFrame(*G2Base::FrameSet(mode), 0, 2026.0, x, y, z);
        EXPECT_GT(std::hypot(x - kX, y - kY, z - kZ), 0.01) << mode;
        G2Base::TransformFrame(*G2Base::FrameSet(mode), 1, 2026.0, x, y, z);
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
        const G2FrameParameters& set = *G2Base::FrameSet(mode);
        const auto rows = geodesytest::RunProjTool(helmertOf(set), {"4053743.0 617204.0 4869500.0 2026.5"});
        ASSERT_TRUE(rows) << mode;
        double x = kX, y = kY, z = kZ;
        G2Base::TransformFrame(set, 0, 2026.5, x, y, z);
        EXPECT_NEAR(x, (*rows)[0][0], 1e-4) << mode;
        EXPECT_NEAR(y, (*rows)[0][1], 1e-4) << mode;
        EXPECT_NEAR(z, (*rows)[0][2], 1e-4) << mode;
    }
}

} // namespace
