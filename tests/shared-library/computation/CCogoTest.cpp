/*
 * Checks the plane and space geometry helpers, all in degrees. Azimuths run clockwise from north,
 * and vertical angles run down from the zenith, so 0 is straight up and 90 is level. East goes
 * with x and north with y. The traverse tests go from angles and distance to coordinates, the
 * inverse tests back from coordinates to distances and angles.
 */
#include "shared-library/computation/CCogo.h"

#include "shared-library/computation/Pnt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase {
    double in, expected;
};

TEST(CCogo, AzimuthToMathAngleAndNormalising) {
    // The math angle is 90 minus the azimuth, brought into 0 to 360: 180 gives -90, which becomes
    // 270.
    for (const AngleCase c : {AngleCase{0, 90}, {90, 0}, {450, 0}, {270, 180}, {180, 270}})
        EXPECT_NEAR(CCogo::ConvertAzimuthToMathAngle(c.in), c.expected, 1e-9) << c.in;
    // A full turn comes out as 0, not 360. 3600010 is ten thousand turns plus 10.
    for (const AngleCase c :
         {AngleCase{-30, 330}, {360, 0}, {720, 0}, {-720, 0}, {359.5, 359.5}, {3600010, 10}})
        EXPECT_NEAR(CCogo::NormalizeAngle(c.in), c.expected, 1e-6) << c.in;
    EXPECT_TRUE(std::isinf(CCogo::NormalizeAngle(INFINITY))) << "returns instead of looping";
}

TEST(CCogo, Quadrants) {
    // A boundary belongs to the quadrant that starts there, so 90 is already in 2. Angles are
    // normalised first: -10 counts as 350 and lands in 4.
    const struct {
        double azimuth;
        unsigned quadrant;
    } cases[] = {{0, 1}, {89.999, 1}, {90, 2}, {180, 3}, {269.999, 3}, {270, 4}, {-10, 4}, {360, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CCogo::DetermineQuadrant(c.azimuth), c.quadrant) << c.azimuth;
}

TEST(CCogo, TraverseInPlaneAndSpace) {
    double x = 0, y = 0, z = 0;
    CCogo::Traverse2D(100, 200, 90, 10, &x, &y);
    EXPECT_NEAR(x, 110, 1e-9);
    EXPECT_NEAR(y, 200, 1e-9);

    CCogo::ConvertAzimuthToVector(30, &x, &y);
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(y, std::sqrt(3.0) / 2, 1e-12);
    double untouched = 7;
    CCogo::ConvertAzimuthToVector(30, &untouched, nullptr);
    EXPECT_EQ(untouched, 7) << "needs both outputs";

    CCogo::Traverse3D(0, 0, 5, 0, 90, 10, &x, &y, &z);
    EXPECT_NEAR(y, 10, 1e-9);
    EXPECT_NEAR(z, 5, 1e-9) << "level shot keeps the height";
    CCogo::Traverse3D(0, 0, 5, 0, 0, 10, &x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(z, 15, 1e-9) << "straight up";
    // Taken literally, the sine of 270 is -1 and the shot would end at x = -10. Folding it to 360
    // - 270 = 90 gives +10.
    CCogo::Traverse3D(0, 0, 0, 450, 270, 10, &x, &y, &z);
    EXPECT_NEAR(x, 10, 1e-9) << "azimuth 450 acts as 90, vertical 270 as 90";
    EXPECT_NEAR(z, 0, 1e-9);

    const Pnt start(1, 2, 3);
    Pnt end(0, 0, 0);
    end.desc = L"kept";
    // Only the coordinates of the end point are written, so its description survives. North
    // becomes 2 - 4 = -2.
    CCogo::Traverse3D(start, 180, 90, 4, &end);
    EXPECT_NEAR(end.east, 1, 1e-9);
    EXPECT_NEAR(end.north, -2, 1e-9);
    EXPECT_NEAR(end.elev, 3, 1e-9);
    EXPECT_EQ(end.desc, CString(L"kept"));
    CCogo::Traverse3D(start, 0, 90, 1, nullptr);
}

TEST(CCogo, InverseAndVerticalAngle) {
    EXPECT_DOUBLE_EQ(CCogo::Inverse2D(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(CCogo::Inverse3D(Pnt(0, 0, 0), Pnt(1, 2, 2)), 3);
    // The plane distance leaves out the elevations 9 and 2: the root of 1 + 4.
    EXPECT_DOUBLE_EQ(CCogo::Inverse2D(Pnt(0, 0, 9), Pnt(1, 2, 2)), std::sqrt(5.0));

    EXPECT_NEAR(CCogo::ComputeVerticalAngle(0, 0, 0, 0, 0, 5), 0, 1e-9);
    EXPECT_NEAR(CCogo::ComputeVerticalAngle(0, 0, 0, 5, 0, 0), 90, 1e-9);
    EXPECT_NEAR(CCogo::ComputeVerticalAngle(0, 0, 0, 0, 0, -5), 180, 1e-9);

    double va = 0, sd = 0;
    // The first argument is the horizontal part and the second the height, so the angle from the
    // zenith is atan(3/4), about 36.87.
    CCogo::ConvertToVASD(3, 4, &va, &sd);
    EXPECT_DOUBLE_EQ(sd, 5);
    EXPECT_NEAR(va, 36.8699, 1e-4);
    CCogo::ConvertToVASD(3, 4, nullptr, nullptr);
}

TEST(CCogo, IsLeftOfDirectedLine) {
    EXPECT_EQ(CCogo::IsLeft(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(CCogo::IsLeft(0, 0, 1, 0, 0, -1), 0);
    // A point on the extension of the line counts as not left, just like one on the right.
    EXPECT_EQ(CCogo::IsLeft(0, 0, 1, 0, 2, 0), 0);
    EXPECT_EQ(CCogo::IsLeft(0, 0, 1, 0, 5, 1e-13), 0) << "within the tolerance of the line";
}

} // namespace
