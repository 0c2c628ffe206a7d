/*
 * Converts lengths between three unit codes, which the factors show to be international feet (0),
 * US survey feet (1) and metres (2), and tells whether a point has plan coordinates.
 * crds_convertDistance takes both units, whereas crds_convDistUnits changes a value in place into
 * the unit of the open project, which a TestProject supplies through the computation host.
 */
#include "shared-library/computation/PointUnits.h"

#include "shared-library/computation/Pnt.h"
#include "tests/shared-library/computation/TestProject.h"

#include <gtest/gtest.h>

namespace {

TEST(PointUnits, ConversionFactors) {
    EXPECT_DOUBLE_EQ(crds_convertDistance(100, 0, 2), 30.48);
    EXPECT_NEAR(crds_convertDistance(100, 1, 2), 30.4800609601219, 5e-14);
    EXPECT_DOUBLE_EQ(crds_convertDistance(30.48, 2, 0), 100.0);
    // These are compared exactly, so a changed order of multiplying and dividing can fail them by
    // the last digit.
    EXPECT_EQ(crds_convertDistance(1, 1, 0), 1.0000020000040002);
    EXPECT_EQ(crds_convertDistance(1, 1, 2), 0.30480060960121924);
    EXPECT_EQ(crds_convertDistance(1, 2, 1), 3.2808333333333333);
    EXPECT_EQ(crds_convertDistance(1, 0, 1), 0.999998);
    // An unknown source unit leaves the value alone, whatever the target.
    for (int unit : {-1, 0, 1, 2, 3})
        EXPECT_EQ(crds_convertDistance(12.5, 3, unit), 12.5);
    EXPECT_EQ(crds_convertDistance(12.5, 2, -1), 12.5) << "a project unit outside the three";
    EXPECT_EQ(crds_convertDistance(12.5, 1, 1), 12.5);
}

TEST(PointUnits, IntoTheProjectUnit) {
    struct Case {
        int projectUnit, oldUnit, fromUnit;
        double value, expected;
    };
    // The project's own unit codes differ from these: metres are 1 there and 2 here. Millimetres
    // have no counterpart, so the unit is -1 and values stay unconverted.
    const Case cases[] = {
        {TestProject::Metres, 2, 0, 100, 30.48},
        {TestProject::Metres, 2, 1, 100, 30.4800609601219},
        {TestProject::InternationalFeet, 0, 2, 30.48, 100.0},
        {TestProject::UsSurveyFeet, 1, 2, 1200, 3937},
        {TestProject::Metres, 2, 3, 12.5, 12.5},
        {TestProject::Millimetres, -1, 0, 12.5, 12.5},
        {TestProject::Millimetres, -1, 2, 12.5, 12.5},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each project gives the host back before the next is
        // installed.
        TestProject project(1.0, c.projectUnit);
        ASSERT_TRUE(project.ready());
        EXPECT_EQ(crds_distUnits(), c.oldUnit);
        double v = c.value;
        crds_convDistUnits(c.fromUnit, &v);
        EXPECT_NEAR(v, c.expected, 5e-13) << c.projectUnit << " from " << c.fromUnit;
    }
    crds_convDistUnits(0, nullptr);
}

TEST(PointUnits, PlanCoordinatesDefined) {
    EXPECT_EQ(crds_xyDefined(nullptr), 0);
    // Elevation plays no part. A coordinate only 0.05 from the undefined value still counts as
    // undefined, as nearUndefined shows.
    const Pnt flat(1, 2, UNDEFINED_VALUE);
    EXPECT_EQ(crds_xyDefined(&flat), 1);
    const Pnt noEast(UNDEFINED_VALUE, 2, 3), noNorth(1, UNDEFINED_VALUE, 3),
        nearUndefined(-99999998.95, 2, 3);
    EXPECT_EQ(crds_xyDefined(&noEast), 0);
    EXPECT_EQ(crds_xyDefined(&noNorth), 0);
    EXPECT_EQ(crds_xyDefined(&nearUndefined), 0);
}

} // namespace
