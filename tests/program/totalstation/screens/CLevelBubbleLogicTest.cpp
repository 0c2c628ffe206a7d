// The level bubble logic on a driver whose inclines the test sets: bubble pixels (clamped tubes, the
// rim, the mirrored cross incline of some models), the tolerance's ends, the incline texts, and the
// level test before measuring with the accuracy warning, without a level and with the compensator
// off.
#include "program/totalstation/screens/CLevelBubbleLogic.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Feeds tilt values straight into the driver and checks what the level logic makes of them:
// pixels, tolerance flags, texts and the go or no-go before measuring. tilt() writes the values
// and calls Update(), and the later queries work on what that update took over. State in the logic
// lasts from one step to the next within a test, and some expectations depend on it.
constexpr std::uint32_t kLevelModel = 0x10008; // tilt command and compensator switch

class LevelBubbleTest : public ::testing::Test {
protected:
    void SetUp() override { select(kLevelModel); }
    void select(std::uint32_t code) {
        // A failing ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(driver.SelectModel(code, 1), 1);
        // Clears the readings of the model used before, so a tilt does not carry over to the next
        // one.
        driver.GetValues() = T2Values();
        if (CProfileT2* profile = driver.GetTSProfile()) profile->SetLevelSecDiv(30);
    }
    void tilt(double length, double cross, int status = 0) {
        driver.GetValues().m_tiltX = length;
        driver.GetValues().m_tiltY = cross;
        driver.GetValues().m_replyStatus = status;
        // The logic works from its own copy of the state, so new driver values count only after
        // this call.
        logic.Update();
    }
    // The compensator switched off as if the instrument had answered.
    void compensatorOff() {
        // A reference into the driver's model, so the emptied command must be put back or later
        // steps would find it missing.
        T2Command& off = driver.GetModel().cmdCompensatorOff;
        const T2Command kept = off;
        off = T2Command();
        driver.SetCompensator(0);
        off = kept;
    }

    // Members are built in this order and destroyed in reverse, so the driver exists for as long
    // as the logic that refers to it.
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
    CLevelBubbleLogic logic{driver};
};

TEST_F(LevelBubbleTest, BubblePixels) {
    // The circle has 45 pixels for 0.15 degrees and the tubes 40 for 1/15 degree. A tilt of 0.01
    // gives 3 and 6 pixels; 0.1 gives 30 in the circle and 60 in the tube, cut to 40. For 0.3 and
    // 0.4 the total is 0.5, beyond the rim, so both parts shrink in proportion: 0.3 / 0.5 * 45 =
    // 27 and 0.4 / 0.5 * 45 = 36.
    struct Case {
        std::uint32_t model;
        double length, cross;
        int circleX, circleY, tubeCross, tubeLength;
    } cases[] = {
        {kLevelModel, 0.1, 0.0, 0, 30, 0, 40},     // tube stops at one fifteenth of a degree
        {kLevelModel, 0.3, 0.4, -36, 27, -40, 40}, // on the rim, 45 pixels out
        {kLevelModel, 0.0, 0.01, -3, 0, -6, 0},
        {0x100008, 0.0, 0.01, 3, 0, 6, 0},        // the cross incline the other way
        {kLevelModel, -0.005, 0.0, 0, -1, 0, -3}, // -1.5 rounds up
    };
    for (const Case& c : cases) {
        select(c.model);
        tilt(c.length, c.cross);
        int x = 99, y = 99, tc = 99, tl = 99;
        ASSERT_EQ(logic.ComputeBubble(&x, &y, &tc, &tl), 1);
        EXPECT_EQ(x, c.circleX) << c.length << "/" << c.cross;
        EXPECT_EQ(y, c.circleY) << c.length << "/" << c.cross;
        EXPECT_EQ(tc, c.tubeCross) << c.length << "/" << c.cross;
        EXPECT_EQ(tl, c.tubeLength) << c.length << "/" << c.cross;
        // The bubble's distance from the centre follows the total tilt up to the rim; one pixel of
        // slack covers the rounding of x and y.
        EXPECT_NEAR(std::hypot(x, y), std::min(45.0, std::hypot(c.length, c.cross) / 0.15 * 45), 1.0);
    }
    // One undefined axis is enough to refuse the computation, and the outputs then keep their 99.
    tilt(UNDEFINED_VALUE, 0.0);
    int x = 99, y = 99, tc = 99, tl = 99;
    EXPECT_EQ(logic.ComputeBubble(&x, &y, &tc, &tl), 0);
    EXPECT_EQ(x, 99);
}

TEST_F(LevelBubbleTest, ToleranceIncludesItsEnds) {
    struct Case {
        // The limit of 6.0 is in minutes, so it equals 0.1 degrees. The last case sets both flags,
        // which the undefined reading after the loop relies on.
        double length, cross;
        int within, crossOut, lengthOut;
    } cases[] = {
        {0.1, 0.0, 1, 0, 0},        {0.1000001, 0.0, 0, 0, 1}, {0.0, -0.1, 1, 0, 0},
        {0.0, -0.1000001, 0, 1, 0}, {0.2, 0.2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        tilt(c.length, c.cross);
        EXPECT_EQ(logic.CheckTolerance(6.0), c.within) << c.length << "/" << c.cross;
        EXPECT_EQ(logic.IsCrossOutOfTolerance(), c.crossOut);
        EXPECT_EQ(logic.IsLengthOutOfTolerance(), c.lengthOut);
    }
    tilt(UNDEFINED_VALUE, UNDEFINED_VALUE);
    EXPECT_EQ(logic.CheckTolerance(6.0), 0);
    EXPECT_EQ(logic.IsCrossOutOfTolerance(), 1) << "the flags keep their former values";
}

TEST_F(LevelBubbleTest, InclineTexts) {
    // 0.0012345 degrees is 4.444 seconds, shown to the nearest half second as 04.5.
    EXPECT_EQ(logic.FormatIncline(0.0012345), CString(L"0\u00b000'04.5\""));
    EXPECT_EQ(logic.FormatIncline(-0.0012345), CString(L"-0\u00b000'04.5\""));
    EXPECT_EQ(logic.FormatIncline(0.0011806), CString(L"0\u00b000'04.5\"")) << "4.25 seconds";
    EXPECT_EQ(logic.FormatIncline(0.0011111), CString(L"0\u00b000'04.0\""));
    logic.SetParameters(0.15, 1.0 / 15, 45, 5, 0);
    EXPECT_EQ(logic.FormatIncline(0.0012345), CString(L"0\u00b000'04.444\""));

    CString cross, length;
    tilt(0.0, 0.0012345);
    // Half-second rounding is switched back on after the tilt was taken over and still governs the
    // texts fetched next.
    logic.SetParameters(0.15, 1.0 / 15, 45, 5, 1);
    logic.GetTexts(&cross, &length);
    EXPECT_EQ(cross, CString(L"0\u00b000'04.5\""));
    EXPECT_EQ(length, CString(L"0\u00b000'00.0\""));
    tilt(UNDEFINED_VALUE, UNDEFINED_VALUE);
    logic.GetTexts(&cross, &length);
    EXPECT_EQ(cross, CString(L"Invalid Level Data"));
    EXPECT_EQ(length, CString(L"Invalid Level Data"));
}

TEST_F(LevelBubbleTest, LevelTestBeforeMeasuring) {
    const CString notLevel = CString(CLoadStr(CLevelBubbleLogic::kTextNotLevel));
    CString error;
    tilt(0.01, 0.01);
    EXPECT_EQ(logic.CheckLevel(&error), 1);
    EXPECT_TRUE(error.IsEmpty());

    tilt(0.2, 0.0);
    EXPECT_EQ(logic.CheckLevel(&error), 0);
    EXPECT_EQ(error, notLevel);

    // The text already equals the expected one from the step before; without emptying it, a
    // missing write would go unnoticed.
    error.Empty();
    // The tilt is zero here, so the warning status alone must make the check fail.
    tilt(0.0, 0.0, CLevelBubbleLogic::kAccuracyWarning);
    EXPECT_EQ(logic.CheckLevel(&error), 0);
    EXPECT_EQ(error, notLevel);
    CString cross, length;
    logic.GetTexts(&cross, &length);
    EXPECT_EQ(cross, notLevel);
    EXPECT_EQ(length, notLevel);
    EXPECT_EQ(logic.CheckLevel(), 0) << "no text asked for";

    tilt(UNDEFINED_VALUE, UNDEFINED_VALUE);
    EXPECT_EQ(logic.CheckLevel(&error), 0);
    EXPECT_EQ(error, CString(L"Invalid Level Data"));
}

TEST_F(LevelBubbleTest, NoLevelOrCompensatorOffLetsMeasuring) {
    ASSERT_EQ(driver.HasCompensatorSwitch(), 1);
    compensatorOff();
    ASSERT_EQ(driver.GetCompensatorState(), 0);
    // Both the tilt and the warning would fail the check with the compensator on; switched off,
    // neither counts.
    tilt(0.5, 0.5, CLevelBubbleLogic::kAccuracyWarning);
    EXPECT_EQ(logic.CheckLevel(), 1);
    CString cross, length;
    logic.GetTexts(&cross, &length);
    EXPECT_EQ(cross, CString(L"Compensator Off"));
    EXPECT_EQ(length, CString(L"Compensator Off"));

    select(0x1000004); // a rangefinder: no level
    ASSERT_EQ(driver.HasElectronicLevel(), 0);
    // A new object is needed, since the fixture's logic has already taken readings from the former
    // model.
    CLevelBubbleLogic fresh(driver);
    EXPECT_EQ(fresh.CheckLevel(), 1);
    EXPECT_EQ(fresh.IsValid(), 0) << "nothing was taken from the driver";
}

} // namespace
