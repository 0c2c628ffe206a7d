#include "shared-library/computation/Tolerance.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each row: a, b, t and the answers of less, greater, equal, less-or-equal, greater-or-equal.
struct Row {
    double a, b, t;
    int less, greater, equal, lessEqual, greaterEqual;
};

TEST(ToleranceComparisons, BoundariesAreStrictOnBothSides) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {1.0, 1.5, 0.5, 0, 0, 0, 1, 0},  // d = -t: neither less nor greater-or-equal
        {1.5, 1.0, 0.5, 0, 0, 0, 0, 1},  // d = t: neither greater nor less-or-equal
        {1.0, 1.6, 0.5, 1, 0, 0, 1, 0},  // beyond -t
        {1.6, 1.0, 0.5, 0, 1, 0, 0, 1},  // beyond t
        {1.2, 1.0, 0.5, 0, 0, 1, 1, 1},  // inside
        {2.0, 2.0, 0.0, 0, 0, 0, 0, 0},  // t = 0: equal never holds
        {1.0, 2.0, 0.0, 1, 0, 0, 1, 0},  // t = 0: less-or-equal is plain less
        {nan, 1.0, 1e-6, 0, 0, 0, 0, 0}, // not a number
        {1.0, nan, 1e-6, 0, 0, 0, 0, 0},
        {5.0, 5.0, -1.0, 1, 1, 0, 0, 0}, // a negative tolerance is taken as given
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " " << r.b << " " << r.t);
        EXPECT_EQ(dbl_is_less(&r.a, &r.b, r.t), r.less);
        EXPECT_EQ(dbl_is_greater(&r.a, &r.b, r.t), r.greater);
        EXPECT_EQ(dbl_is_equal(&r.a, &r.b, r.t), r.equal);
        EXPECT_EQ(dbl_is_less_equal(&r.a, &r.b, r.t), r.lessEqual);
        EXPECT_EQ(dbl_is_greater_equal(&r.a, &r.b, r.t), r.greaterEqual);
    }
}

} // namespace
