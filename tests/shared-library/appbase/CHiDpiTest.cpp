#include "TestApp.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

TEST(CHiDpi, UninitialisedReturnsTheArgument) {
    CHiDpi dpi;
    EXPECT_EQ(dpi.ScaleX(15), 15);
    EXPECT_EQ(dpi.ScaleY(-7), -7);
    EXPECT_DOUBLE_EQ(dpi.ScaleY(2.5), 2.5);
}

TEST(CHiDpi, IntegerScalingRoundsTheMagnitude) {
    TestApp app;
    struct Case {
        int dpi;
        double scale;
        int value;
        int expected;
    } cases[] = {{96, 1.0, 15, 15}, {192, 1.0, 15, 30}, {130, 1.0, 15, 20},  {130, 1.0, -15, -20},
                 {96, 1.0, 0, 0},   {96, 1.5, 15, 22},  {96, 1.5, -15, -22}, {144, 1.0, 1, 2}};
    for (const Case& c : cases) {
        CHiDpi dpi;
        dpi.InitScaling(c.dpi, c.dpi);
        app.displayScale = c.scale;
        EXPECT_EQ(dpi.ScaleX(c.value), c.expected) << c.dpi << " " << c.value;
        EXPECT_EQ(dpi.ScaleY(c.value), c.expected) << c.dpi << " " << c.value;
    }
}

TEST(CHiDpi, DoubleScalingAndSecondInit) {
    TestApp app;
    CHiDpi dpi;
    dpi.InitScaling(192, 96);
    dpi.InitScaling(96, 96); // runs once
    EXPECT_DOUBLE_EQ(dpi.ScaleX(1.5), 3.0);
    // Only the vertical double scaling adds the half pixel.
    EXPECT_DOUBLE_EQ(dpi.ScaleY(1.0), 1.5);
    EXPECT_DOUBLE_EQ(dpi.ScaleY(-1.0), -1.5);
    app.displayScale = 2.0;
    EXPECT_EQ(dpi.ScaleX2(7), 14);
    EXPECT_DOUBLE_EQ(dpi.ScaleY2(0.75), 1.5);
    EXPECT_EQ(dpi.IsHD(), 0);
    EXPECT_EQ(dpi.InfoText(), L"logX=192, logY=96, resX=1, resY=1");
    CHiDpi copy = dpi;
    EXPECT_EQ(copy.ScaleX(10), 40);
}

TEST(CHiDpi, InitScalingReadsTheScreensDpi) {
    struct Screen {
        int width, height, dpi, scaled15;
    } screens[] = {{240, 320, 96, 15}, {480, 640, 192, 30}};
    for (const Screen& s : screens) {
        TestHarness harness(s.width, s.height, s.dpi);
        CHiDpi dpi;
        dpi.InitScaling();
        EXPECT_EQ(dpi.ScaleX(15), s.scaled15) << s.dpi;
        EXPECT_EQ(dpi.ScaleY(15), s.scaled15) << s.dpi;
        // The resolution factors stay 1: the density alone scales.
        EXPECT_EQ(dpi.IsHD(), 0);
        EXPECT_EQ(dpi.ScaleX2(15), 15);
    }
}
