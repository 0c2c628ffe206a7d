/*
 * Checks that a range clamps its position and scales it to a length in proportion.
 */
#include "platform/framework/ControlRange.h"

#include <gtest/gtest.h>

TEST(ControlRange, KeepsThePositionInsideTheRange) {
    ControlRange r;
    EXPECT_TRUE(r.SetPos(150));
    EXPECT_EQ(r.pos, 100);
    EXPECT_FALSE(r.SetPos(100)) << "no move, no change";
    r.SetRange(10, 5);
    EXPECT_EQ(r.max, 10) << "a high end below the low one is the low one";
    EXPECT_EQ(r.pos, 10);
    EXPECT_EQ(r.Scaled(200), 0) << "an empty range scales to nothing";
}

TEST(ControlRange, ScalesWithoutOverflow) {
    ControlRange r;
    r.SetRange(-1000000, 1000000);
    r.SetPos(500000);
    // The position is 1500000 into a span of 2000000, three quarters of 4000; the product 1500000
    // * 4000 would not fit in 32 bits.
    EXPECT_EQ(r.Scaled(4000), 3000);
}
