// The electronic bubble's placement: the layout fallback of a narrow control, the bubble kept on
// its travel circle, the alarm of a negative tilt, no bubble without a usable rejection angle,
// the compass marker, and the paint at both handheld sizes against a bare fill.
#include "program/gnss/screens/G2LevelCtrl.h"

#include "platform/framework/TestHarness.h"
#include "program/gnssdata/G2Data.h"
#include "shared-library/appbase/CSTScreenBuffer.h"
#include "tests/support/TestOutput.h"

#include <tuple>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Angles set without the valid flag would leave Place with no bubble to draw, so the helper sets
// all three together.
void tilt(G2LevelCtrl& c, double x, double y) {
    c.m_dTiltX = x;
    c.m_dTiltY = y;
    c.m_bTiltValid = 1;
}

// Straight-line distance in pixels. Both points are already whole pixels, so a result can miss the
// ideal radius by up to about a pixel.
double distance(CPoint a, CPoint b) {
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

TEST(G2LevelCtrlPlace, ANarrowControlDrawsTheBubbleAloneAndAWideOneBesideItsText) {
    G2LevelCtrl c;
    tilt(c, 0.1, 0.1);
    const auto narrow = c.Place(200, 100, 0.5);
    EXPECT_EQ(narrow.layout, G2LevelCtrl::kLayoutBubble);
    EXPECT_EQ(narrow.bubbleArea.Width(), 200);
    const auto wide = c.Place(300, 100, 0.5);
    EXPECT_EQ(wide.layout, G2LevelCtrl::kLayoutBubbleAndText);
    EXPECT_EQ(wide.bubbleArea.left, 39); // int(150 - 110.00000000000001)
    EXPECT_EQ(wide.bubbleArea.right, 150);
    EXPECT_EQ(wide.textArea.left, 160);
    EXPECT_EQ(wide.textArea.right, 300);
}

TEST(G2LevelCtrlPlace, ATiltBeyondTheScaleStaysOnTheTravelCircle) {
    G2LevelCtrl c;
    // The scale ends at 3 degrees here, so 30 is ten times too far. Without the clamp the bubble
    // would land well outside the control.
    tilt(c, 30, 0); // far beyond 6 x 0.5 degrees
    const auto p = c.Place(120, 120, 0.5);
    ASSERT_TRUE(p.drawsBubble);
    // This gives 38 pixels. The tolerance of 1 below absorbs the rounding of the bubble to whole
    // pixels.
    const int travel = (120 - 40) / 2 - 2;
    EXPECT_NEAR(distance(p.bubble, p.centre), travel, 1.0);
    EXPECT_GT(p.bubble.x, p.centre.x); // tilted toward x
    EXPECT_TRUE(p.alarm);
}

TEST(G2LevelCtrlPlace, ANegativeTiltBelowTheLimitRaisesTheAlarm) {
    G2LevelCtrl c;
    // The limit applies to the size of the tilt: -0.8 lies below +0.5, so a signed comparison
    // would miss it.
    tilt(c, -0.8, 0);
    c.m_dLimit = 0.5;
    EXPECT_TRUE(c.Place(120, 120, 0.5).alarm);
    // With the limit check off, the same tilt raises nothing. The sensor error set next raises the
    // alarm by itself, still with the check off.
    c.m_bCheckLimit = 0;
    EXPECT_FALSE(c.Place(120, 120, 0.5).alarm);
    c.m_bError = 1;
    EXPECT_TRUE(c.Place(120, 120, 0.5).alarm);
}

TEST(G2LevelCtrlPlace, NoUsableRejectionAngleOrNoValidTiltDrawsNoBubble) {
    G2LevelCtrl c;
    tilt(c, 0.2, 0.1);
    // The scale is a multiple of the rejection angle, so zero or a negative angle leaves nothing
    // to place the bubble by, even though the tilt itself is valid.
    EXPECT_FALSE(c.Place(120, 120, 0).drawsBubble);
    EXPECT_FALSE(c.Place(120, 120, -1).drawsBubble);
    c.m_bTiltValid = 0;
    c.m_bHeadingValid = 1;
    const auto p = c.Place(120, 120, 0.5);
    EXPECT_FALSE(p.drawsBubble);
    EXPECT_TRUE(p.drawsMarker); // the rings and the compass marker stay
}

TEST(G2LevelCtrlPlace, TheMarkerSitsOnTheRingOppositeTheHeading) {
    G2LevelCtrl c;
    c.m_bHeadingValid = 1;
    c.m_dHeading = 0; // marker direction 180 degrees: below the centre on screen
    const auto p = c.Place(120, 120, 0.5);
    EXPECT_EQ(p.markerSize, 18);
    EXPECT_EQ(p.marker.x, p.centre.x);
    EXPECT_NEAR(p.marker.y, p.centre.y - (60 - 9 - 2), 1);
}

TEST(G2LevelCtrl, TiltIsTheAngleOfThePoleFromItsTwoAngles) {
    // The exact formula gives about 4.9985 degrees, slightly less than the 5 that a plain root of
    // squares would give. The tolerance of 1e-12 keeps the two apart.
    EXPECT_NEAR(G2LevelCtrl::Tilt(3, 4),
                std::acos(std::cos(3 * M_PI / 180) * std::cos(4 * M_PI / 180)) * 180 / M_PI, 1e-12);
    EXPECT_DOUBLE_EQ(G2LevelCtrl::Tilt(0, 0), 0);
}

TEST(G2LevelCtrl, SetDataTakesTheSensorTexts) {
    G2Data data;
    data.position.tilt.tiltX = 1.5;
    data.position.tilt.compensationAvailable = 1;
    // A nonzero error value must set the error flag and also supply a text, while the tilt stays
    // valid because compensation is reported available.
    data.position.tilt.sensorErrors = 32;
    G2LevelCtrl c;
    c.SetData(data);
    EXPECT_EQ(c.m_bTiltValid, 1);
    EXPECT_EQ(c.m_bError, 1);
    EXPECT_FALSE(c.m_strError.IsEmpty());
}

TEST(G2LevelCtrl, PaintsTheBubbleAtBothScreenSizes) {
    for (const auto& [w, h, name] :
         {std::tuple{320, 240, "gnss-bubble-320x240"}, std::tuple{800, 480, "gnss-bubble-800x480"}}) {
        TestHarness harness(w, h);
        CWnd parent;
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr));
        G2LevelCtrl c;
        c.m_dTiltX = 0.3;
        c.m_dTiltY = -0.2;
        c.m_bTiltValid = 1;
        c.m_bHeadingValid = 1;
        c.m_dHeading = 45;
        c.m_bWarning = 1;
        c.m_strWarning = L"Calibrate";
        // The control takes the top third of the screen, 80 or 160 pixels high. The same height is
        // used for the buffer and for Place below, so that all three agree on the geometry.
        ASSERT_TRUE(c.Create(&parent, CRect(0, 0, w, h / 3), 2730));
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(TestOutputPath((std::string(name) + ".png").c_str()))) << name;
        c.m_bWarning = 0; // the text would cover the bubble's centre
        CSTScreenBuffer buffer;
        ASSERT_EQ(buffer.Create(w, h / 3, RGB(240, 240, 240)), 1);
        CDC* dc = buffer.GetDC();
        ASSERT_NE(dc, nullptr);
        c.Draw(*dc, w, h / 3, 0.5);
        buffer.ReleaseDC();
        // Place gets the same size and rejection angle as Draw, so it returns the very pixel where
        // the bubble was painted. The buffer starts as plain grey, so finding the fill colour
        // there proves that Draw painted it.
        const auto p = c.Place(w, h / 3, 0.5);
        EXPECT_EQ(buffer.GetPointRGB(p.bubble.x, p.bubble.y), G2LevelCtrl::kLevelFill) << name;
        // The child window goes first, while its parent still exists.
        c.DestroyWindow();
        parent.DestroyWindow();
    }
}

} // namespace
