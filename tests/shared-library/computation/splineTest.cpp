/*
 * Checks the interpolation of one spline span. spline_init loads the two end points and the
 * optional neighbours into shared state, and each spline_getNextXY call takes the next point from
 * it until it returns 0, so a span can be walked only once per init.
 */
#include "shared-library/computation/spline.h"

#include "shared-library/computation/Pnt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct SplinePoint {
    double e, n, z;
};

// The size limit ends the loop if the routine should never report the end.
std::vector<SplinePoint> walk() {
    std::vector<SplinePoint> out;
    SplinePoint p;
    while (spline_getNextXY(&p.e, &p.n, &p.z) == 1 && out.size() < 100000)
        out.push_back(p);
    return out;
}

TEST(Spline, StepCounts) {
    const struct {
        double chord, step;
        size_t points;
    } cases[] = {{10, 10, 11}, {2, 0.5, 5}, {3.4, 1.0, 4}, {7, 2.5, 3}, {0, 10, 1}, {0, 0.5, 1}, {5, 0, 1}};
    // Small steps are lengths and give floor(chord / step) + 1 points: 7 / 2.5 = 2.8 gives 3. Step
    // 10 acts as a count instead and gives 11. A zero chord or zero step gives the start point
    // alone.
    for (const auto& c : cases) {
        const Pnt start(0, 0, 0), end(c.chord, 0, 0);
        spline_init(nullptr, &start, &end, nullptr, c.step);
        EXPECT_EQ(walk().size(), c.points) << c.chord << " / " << c.step;
    }
}

TEST(Spline, StraightWithoutNeighboursAndExhausted) {
    const Pnt start(0, 0, 5), end(10, 0, 7);
    spline_init(nullptr, &start, &end, nullptr, 4);
    const std::vector<SplinePoint> pts = walk();
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < pts.size(); ++i) {
        // Step 4 gives five points at 0, 2, 4, 6 and 8; the end point at 10 is not returned.
        EXPECT_NEAR(pts[i].e, 10.0 * i / 5, 1e-9) << i;
        EXPECT_NEAR(pts[i].n, 0, 1e-12);
        if (i > 0) {
            EXPECT_GT(pts[i].z, pts[i - 1].z);
        }
    }
    EXPECT_EQ(pts[0].z, 5);
    double e = 0;
    EXPECT_EQ(spline_getNextXY(&e, nullptr, nullptr), 0);
    EXPECT_EQ(spline_getNextXY(&e, nullptr, nullptr), 0);
}

TEST(Spline, NeighboursShapeTheSpan) {
    // Four samples of y = x^2; an interval length of 1 over a chord of sqrt(2) gives t = 0, 1/2.
    const Pnt before(-1, 1, 0), start(0, 0, 0), end(1, 1, 0), after(2, 4, 0);
    spline_init(&before, &start, &end, &after, 1.0);
    const std::vector<SplinePoint> pts = walk();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].e, 0, 1e-12);
    EXPECT_NEAR(pts[0].n, 0, 1e-12);
    // Catmull-Rom midpoint: (9 * (P1 + P2) - (P0 + P3)) / 16.
    EXPECT_NEAR(pts[1].e, 0.5, 1e-12);
    // This is 4 / 16 = 0.25, the square of 0.5, so the point lies on the parabola; the straight
    // chord would give 0.5.
    EXPECT_NEAR(pts[1].n, (9.0 * 1 - 5) / 16, 1e-12);
}

TEST(Spline, MissingElevationGivesUndefinedElevations) {
    const Pnt start(0, 0, 5), end(10, 0, UNDEFINED_VALUE);
    // One missing end elevation is enough: even the first point, whose own elevation is 5, comes
    // out undefined.
    spline_init(nullptr, &start, &end, nullptr, 2);
    for (const SplinePoint& p : walk())
        EXPECT_EQ(p.z, UNDEFINED_VALUE);
}

} // namespace
