// Residual grid interpolation on small hand-checked 4 x 4 grids.
#include "program/geodesy/CRTCMInterpolation.h"

#include <gtest/gtest.h>

namespace {

// Node (r, k) lies at east = ce + (k - 1.5) se, north = cn + (1.5 - r) sn.
std::vector<double> nodes(const CRTCMInterpolation& g, double (*f)(double, double)) {
    std::vector<double> z;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            z.push_back(f(g.CentreEast() + (k - 1.5) * g.SpacingEast(),
                          g.CentreNorth() + (1.5 - r) * g.SpacingNorth()));
    return z;
}

double plane(double e, double n) {
    return 3 + 0.5 * e - 2 * n;
}

double quadratic(double e, double n) {
    return 1 + e * e - 0.5 * n * n + 0.25 * e * n;
}

TEST(CRTCMInterpolationTest, UnitGridValuesAndCorners) {
    CRTCMInterpolation g;
    g.SetGrid(0, 0, 1, 1);
    std::vector<double> z;
    for (int i = 0; i < 16; ++i)
        z.push_back(i); // 4r + k
    double v = 0;
    ASSERT_TRUE(g.Bilinear(-1.0, 1.0, z, v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    ASSERT_TRUE(g.Bilinear(-1.5, 1.5, z, v));
    EXPECT_DOUBLE_EQ(v, 0);
    ASSERT_TRUE(g.Bilinear(1.5, -1.5, z, v));
    EXPECT_DOUBLE_EQ(v, 15);
    // Upper east corner of the centre cell is node 6.
    ASSERT_TRUE(g.Bicubic(0.5, 0.5, z, v));
    EXPECT_NEAR(v, 6, 1e-12);
}

TEST(CRTCMInterpolationTest, CellsAndTheirBoundaries) {
    CRTCMInterpolation g;
    g.SetGrid(10, 20, 2, 4);
    EXPECT_EQ(g.FindCell(7, 26), 1);  // north-west corner
    EXPECT_EQ(g.FindCell(13, 14), 9); // south-east corner
    EXPECT_EQ(g.FindCell(10, 20), 5);
    EXPECT_EQ(g.FindCell(9, 20), 4);  // on the inner boundary: the western cell
    EXPECT_EQ(g.FindCell(10, 18), 8); // on the inner boundary: the southern cell
    EXPECT_EQ(g.FindCell(13.1, 20), 0);
    EXPECT_EQ(g.FindCell(10, 13.9), 0);
    EXPECT_EQ(g.FindCell(10, 26.1), 0);
    CRTCMInterpolation::Bounds b;
    ASSERT_TRUE(g.GetCellBounds(5, b));
    EXPECT_DOUBLE_EQ(b.west, 9);
    EXPECT_DOUBLE_EQ(b.east, 11);
    EXPECT_DOUBLE_EQ(b.lower, 18);
    EXPECT_DOUBLE_EQ(b.upper, 22);
    EXPECT_FALSE(g.GetCellBounds(0, b));
    EXPECT_FALSE(g.GetCellBounds(10, b));
}

TEST(CRTCMInterpolationTest, EveryMethodReproducesAPlaneAndFailsOutside) {
    CRTCMInterpolation g;
    g.SetGrid(100, -50, 3, 2);
    const auto z = nodes(g, plane);
    double v = 0;
    for (int method : {0, 1, 2}) {
        for (auto [e, n] : {std::pair{100.0, -50.0}, {99.0, -49.5}, {101.4, -50.9}}) {
            ASSERT_TRUE(g.Interpolate(method, e, n, z, v)) << method;
            EXPECT_NEAR(v, plane(e, n), 1e-9) << method;
        }
        EXPECT_FALSE(g.Interpolate(method, 104.6, -50, z, v)) << method; // 0.1 beyond the east edge
        EXPECT_FALSE(g.Interpolate(method, 100, -53.1, z, v)) << method; // below the lowest row
    }
    // Every outer cell, each with its own block of nodes.
    for (int method : {0, 1})
        for (auto [e, n] :
             {std::pair{96.0, -47.5}, {103.5, -47.5}, {96.0, -52.5}, {103.5, -52.5}, {100.0, -52.9}}) {
            ASSERT_TRUE(g.Interpolate(method, e, n, z, v)) << method << " " << e << " " << n;
            EXPECT_NEAR(v, plane(e, n), 1e-9) << method << " " << e << " " << n;
        }
    // Outside the centre cell only the bicubic method refuses.
    EXPECT_TRUE(g.Bilinear(96, -47.5, z, v));
    EXPECT_TRUE(g.Biquadratic(96, -47.5, z, v));
    EXPECT_FALSE(g.Bicubic(96, -47.5, z, v));
    EXPECT_FALSE(g.Bicubic(98.5, -50, z, v)); // the centre cell's west edge belongs to cell 4
    EXPECT_FALSE(g.Interpolate(3, 100, -50, z, v));
    EXPECT_FALSE(g.Bilinear(100, -50, std::vector<double>(15, 0.0), v));
}

TEST(CRTCMInterpolationTest, BiquadraticAndBicubicReproduceAQuadratic) {
    CRTCMInterpolation g;
    g.SetGrid(0, 0, 1, 1);
    const auto z = nodes(g, quadratic);
    double v = 0;
    for (auto [e, n] : {std::pair{-1.2, 1.3}, {1.4, 1.1}, {-1.3, -1.4}, {1.2, -0.9}}) {
        ASSERT_TRUE(g.Biquadratic(e, n, z, v));
        EXPECT_NEAR(v, quadratic(e, n), 1e-12) << e << " " << n;
    }
    for (auto [e, n] : {std::pair{0.1, 0.2}, {-0.4, 0.45}, {0.3, -0.3}}) {
        ASSERT_TRUE(g.Biquadratic(e, n, z, v));
        EXPECT_NEAR(v, quadratic(e, n), 1e-12);
        ASSERT_TRUE(g.Bicubic(e, n, z, v));
        EXPECT_NEAR(v, quadratic(e, n), 1e-12);
    }
    // Bilinear on an inner boundary: the same value from either cell.
    double west = 0, east = 0;
    g.Bilinear(-0.5, 0.2, z, west);
    g.Bilinear(-0.5 + 1e-12, 0.2, z, east);
    EXPECT_NEAR(west, east, 1e-9);
}

} // namespace
