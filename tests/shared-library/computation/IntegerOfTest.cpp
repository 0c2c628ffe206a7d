// Numbers as integers: refused or held to the range where a conversion would be undefined.
#include "shared-library/computation/IntegerOf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fraction is dropped towards zero before the range is judged, so 2147483647.9 still gives
// INT_MAX and -2147483648.9 gives INT_MIN, while the next whole numbers outwards are refused. A
// test on the unrounded value against the limits would lose both.
TEST(IntegerOfTest, TheWholePartWhereTheTypeHoldsItAndNothingElse) {
    struct Case {
        double value;
        std::optional<int> whole;
    };
    const Case cases[] = {
        {0.0, 0},
        {-0.9, 0},
        {7.99, 7},
        {-7.99, -7},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, std::nullopt},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, std::nullopt},
        {1e30, std::nullopt},
        {-kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegerOf<int>(c.value), c.whole) << c.value;
    // The same rule at zero: -0.5 becomes 0 and fits an unsigned type, -1.0 does not.
    EXPECT_EQ(IntegerOf<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(IntegerOf<std::uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(IntegerOf<std::uint32_t>(4294967295.5), 4294967295u);
    EXPECT_EQ(IntegerOf<std::uint32_t>(4294967296.0), std::nullopt);
    EXPECT_EQ(IntegerOf<std::int16_t>(32768.0), std::nullopt);
    // 2^63 is the first value no signed 64-bit integer holds.
    EXPECT_EQ(IntegerOf<std::int64_t>(9223372036854775808.0), std::nullopt);
    // This is 2^63 - 1024, the largest double below 2^63, as doubles of that size lie 1024 apart.
    EXPECT_EQ(IntegerOf<std::int64_t>(9223372036854774784.0), std::int64_t(9223372036854774784));
}

TEST(IntegerOfTest, ClampingHoldsTheEndsOfTheRange) {
    EXPECT_EQ(ClampedIntegerOf<int>(1e30), INT_MAX);
    EXPECT_EQ(ClampedIntegerOf<int>(-kInf), INT_MIN);
    EXPECT_EQ(ClampedIntegerOf<int>(-12.5), -12);
    // NaN is nearer to neither end, so it gives the fallback: 0 unless the caller passes another.
    EXPECT_EQ(ClampedIntegerOf<int>(kNaN), 0);
    EXPECT_EQ(ClampedIntegerOf<int>(kNaN, -1), -1);
    EXPECT_EQ(ClampedIntegerOf<unsigned>(-5.0), 0u);
    EXPECT_EQ(ClampedIntegerOf<unsigned>(5e9), UINT_MAX);
}

} // namespace
