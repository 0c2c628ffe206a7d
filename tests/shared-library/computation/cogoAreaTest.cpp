#include "shared-library/computation/cogoArea.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "tests/shared-library/computation/TestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979;

struct Closed {
    double area = 0, perimeter = 0, centroid = 0;
    int clockwise = -1;
};

// The figure closed, its area at the scale factor given; its edges' lengths are the open
// project's ground lengths.
Closed close(double scale = kUnscaled) {
    Closed c;
    area_closeArea(&c.area, &c.perimeter, &c.centroid, &c.clockwise, scale);
    return c;
}

Closed polygon(const std::vector<Pnt>& corners, double scale = kUnscaled) {
    cogoArea_init(&corners[0]);
    for (size_t i = 1; i < corners.size(); ++i)
        cogoArea_addLine(&corners[i]);
    return close(scale);
}

TEST(Area, SquareBothWaysAndScaled) {
    const std::vector<Pnt> clockwise = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    Closed c = polygon(clockwise);
    EXPECT_NEAR(c.area, 1, 1e-12);
    EXPECT_NEAR(c.perimeter, 4, 1e-12);
    EXPECT_NEAR(c.centroid, 0.5, 1e-12);
    EXPECT_EQ(c.clockwise, 1);

    c = polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_NEAR(c.area, 1, 1e-12);
    EXPECT_EQ(c.clockwise, 0);

    TestProject project(0.5, TestProject::Metres);
    ASSERT_TRUE(project.ready());
    c = polygon(clockwise, 0.5);
    EXPECT_NEAR(c.area, 4, 1e-12);
    EXPECT_NEAR(c.perimeter, 8, 1e-12);
}

TEST(Area, CentroidEastingOfShapesCrossingTheAxis) {
    // A trapezoid whose slanted side crosses northing 0: a 2 x 2 square with centroid 1 and a
    // triangle of area 2 with centroid 8/3.
    Closed c = polygon({{0, -1, 0}, {0, 1, 0}, {2, 1, 0}, {4, -1, 0}});
    EXPECT_NEAR(c.area, 6, 1e-12);
    EXPECT_NEAR(c.centroid, 14.0 / 9.0, 1e-12);

    c = polygon({{10, 0, 0}, {10, 3, 0}, {13, 0, 0}});
    EXPECT_NEAR(c.area, 4.5, 1e-12);
    EXPECT_NEAR(c.centroid, 11, 1e-12);

    c = polygon({{0, 0, 0}, {0, 5, 0}, {0, 9, 0}});
    EXPECT_NEAR(c.area, 0, 1e-12);
    EXPECT_EQ(c.centroid, UNDEFINED_VALUE) << "no area, no centroid";
}

TEST(Area, AddLineTellsWhenTheFigureCloses) {
    const Pnt a(0, 0, 0), b(0, 1, 0), d(1, 0, 0);
    cogoArea_init(&a);
    EXPECT_EQ(cogoArea_addLine(&b), 0);
    EXPECT_EQ(cogoArea_addLine(&d), 0);
    EXPECT_EQ(cogoArea_addLine(&a), 1);
    const Closed c = close();
    EXPECT_NEAR(c.area, 0.5, 1e-12);
    EXPECT_NEAR(c.perimeter, 2 + std::sqrt(2.0), 1e-12) << "the closing edge has no length";

    // The next figure starts at the previous start point without a new init.
    cogoArea_addLine(&b);
    cogoArea_addLine(&d);
    EXPECT_NEAR(close().area, 0.5, 1e-12);
}

TEST(Area, HalfDiscByCentreAndByPointOnArc) {
    const Pnt start(0, 0, 0), top(0, 10, 0), centre(0, 5, 0), east(5, 5, 0), west(-5, 5, 0);
    cogoArea_init(&start);
    cogoArea_addLine(&top);
    EXPECT_EQ(cogoArea_addArc(&centre, &start, 0), 1);
    Closed c = close();
    EXPECT_NEAR(c.area, 12.5 * kPi, 1e-9);
    EXPECT_NEAR(c.perimeter, 10 + 5 * kPi, 1e-9);
    EXPECT_EQ(c.clockwise, 1);

    // Through a point the side is that point's, also when the centre falls on the chord.
    for (const Pnt* onArc : {&east, &west}) {
        cogoArea_init(&start);
        cogoArea_addLine(&top);
        EXPECT_EQ(cogoArea_add3ptArc(onArc, &start), 1);
        c = close();
        EXPECT_NEAR(c.area, 12.5 * kPi, 1e-9) << onArc->east;
        EXPECT_NEAR(c.perimeter, 10 + 5 * kPi, 1e-9);
        EXPECT_EQ(c.clockwise, onArc == &east ? 1 : 0);
    }
}

TEST(Area, ArcsBulgingInwardsAndOutwards) {
    // A square of side 10 whose top edge is an arc of radius 10 (a sixth of a turn), bulging up
    // (centre below) or down into the square (centre above).
    const double r = 10, sagitta = r - 5 * std::sqrt(3.0);
    const double segment = r * r * (kPi / 3 - std::sin(kPi / 3)) / 2;
    const Pnt a(0, 0, 0), b(0, 10, 0), d(10, 10, 0), e(10, 0, 0);
    const Pnt below(5, 10 - 5 * std::sqrt(3.0), 0), above(5, 10 + 5 * std::sqrt(3.0), 0);
    const Pnt bulgeUp(5, 10 + sagitta, 0), bulgeDown(5, 10 - sagitta, 0);

    const struct {
        const Pnt* centre;
        const Pnt* onArc;
        double area;
    } cases[] = {{&below, &bulgeUp, 100 + segment}, {&above, &bulgeDown, 100 - segment}};
    for (const auto& c : cases) {
        cogoArea_init(&a);
        cogoArea_addLine(&b);
        EXPECT_EQ(cogoArea_addArc(c.centre, &d, 0), 0);
        cogoArea_addLine(&e);
        const Closed byCentre = close();
        EXPECT_NEAR(byCentre.area, c.area, 1e-9);
        EXPECT_NEAR(byCentre.perimeter, 30 + r * kPi / 3, 1e-9);

        cogoArea_init(&a);
        cogoArea_addLine(&b);
        EXPECT_EQ(cogoArea_add3ptArc(c.onArc, &d), 0);
        cogoArea_addLine(&e);
        EXPECT_NEAR(close().area, c.area, 1e-9);
    }
}

TEST(Area, LongArcsCountTheMajorSegment) {
    // Three quarters of a disc of radius 10: centre, east point, the long way round to north.
    const double threeQuarters = 75 * kPi;
    const Pnt centre(0, 0, 0), eastPnt(10, 0, 0), northPnt(0, 10, 0), southPnt(0, -10, 0);
    cogoArea_init(&centre);
    cogoArea_addLine(&eastPnt);
    cogoArea_addArc(&centre, &northPnt, 1);
    Closed c = close();
    EXPECT_NEAR(c.area, threeQuarters, 1e-9);
    EXPECT_NEAR(c.perimeter, 20 + 15 * kPi, 1e-9);

    cogoArea_init(&centre);
    cogoArea_addLine(&eastPnt);
    cogoArea_add3ptArc(&southPnt, &northPnt);
    c = close();
    EXPECT_NEAR(c.area, threeQuarters, 1e-9);
    EXPECT_NEAR(c.perimeter, 20 + 15 * kPi, 1e-9);
}

// The unit square with its top side given as an arc through a point 0.4 mm above the chord's
// middle: the side is straight and the corner stays, area 1 and perimeter 4.
TEST(Area, ThreePointArcOnItsChordIsAStraightSide) {
    const Pnt a(0, 0, 0), b(0, 1, 0), d(1, 1, 0), e(1, 0, 0), onChord(0.5, 1.0004, 0);
    cogoArea_init(&a);
    cogoArea_addLine(&b);
    EXPECT_EQ(cogoArea_add3ptArc(&onChord, &d), 0) << "not closed yet";
    cogoArea_addLine(&e);
    const Closed c = close();
    EXPECT_NEAR(c.area, 1, 1e-12);
    EXPECT_NEAR(c.perimeter, 4, 1e-12);
}

// Half a disc of grid radius 5 at scale 0.9996: the grid area 12.5 pi over the scale squared,
// once; the perimeter (10 + 5 pi) over the scale.
TEST(Area, ArcsUnderAScaleFactorAreScaledOnce) {
    TestProject project(0.9996, TestProject::Metres);
    ASSERT_TRUE(project.ready());
    const double area = 12.5 * kPi / (0.9996 * 0.9996), perimeter = (10 + 5 * kPi) / 0.9996;
    const Pnt start(0, 0, 0), top(0, 10, 0), centre(0, 5, 0), east(5, 5, 0);
    for (int byCentre : {1, 0}) {
        SCOPED_TRACE(byCentre);
        cogoArea_init(&start);
        cogoArea_addLine(&top);
        if (byCentre)
            cogoArea_addArc(&centre, &start, 0);
        else
            cogoArea_add3ptArc(&east, &start);
        const Closed c = close(0.9996);
        EXPECT_NEAR(c.area, area, 1e-9);
        EXPECT_NEAR(c.perimeter, perimeter, 1e-9);
    }
}

TEST(Area, ArcsThatCannotBeAddedChangeNothing) {
    const Pnt a(0, 0, 0), b(0, 1, 0), d(1, 1, 0), e(1, 0, 0);
    cogoArea_init(&a);
    cogoArea_addLine(&b);
    EXPECT_EQ(cogoArea_addArc(&b, &d, 0), 0) << "centre on the current point";
    EXPECT_EQ(cogoArea_addArc(&d, &d, 0), 0) << "centre on the end";
    EXPECT_EQ(cogoArea_add3ptArc(&b, &d), 0) << "through the current point";
    EXPECT_EQ(cogoArea_addArc(nullptr, &d, 0), 0);
    cogoArea_addLine(&d);
    cogoArea_addLine(&e);
    const Closed c = close();
    EXPECT_NEAR(c.area, 1, 1e-12);
    EXPECT_NEAR(c.perimeter, 4, 1e-12);
}

} // namespace
