// The running offsets: what counts as set, the summaries, the viewpoint of typed and shown
// values, the GNSS move, and the "Offsets" element written and read back.
#include "program/points/COffsets.h"
#include "shared-library/computation/Pnt.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/SurveyUtilityTestApp.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>

namespace {

// Checks the offsets object without a dialog: what it holds, what it shows and what it stores as
// XML. Distances are held as seen from the instrument. The viewpoint flag turns the sign of
// forward/back and right/left as text goes in or comes out, while up/down keeps its sign. The
// tests therefore set values by one route and read them by another, such as typed text against the
// raw getters. Each test builds its own objects, so no offsets pass between tests; the fixture
// adds just the unit formatter.
class COffsetsTest : public ::testing::Test {
protected:
    SurveyUtilityTestApp app;
    // A reference into app, which therefore has to be declared first.
    CSurveyUtility& units = app.utility;
};

TEST_F(COffsetsTest, FreshObjectHasNothingAndShowsHyphens) {
    COffsets offsets;
    EXPECT_EQ(offsets.GetRunningState(), COffsets::kEveryShot);
    EXPECT_EQ(offsets.GetFromInst(), 1);
    EXPECT_EQ(offsets.HasOffsets(COffsets::kTotalStation), 0);
    EXPECT_EQ(offsets.HasOffsets(COffsets::kGnss), 0);
    CString text;
    offsets.GetSummary(text, COffsets::kTotalStation);
    EXPECT_EQ(text, CString(L"- - - "));
    offsets.GetSummary(text, COffsets::kGnss);
    // Two marks, without the trailing space that ends the total station summary.
    EXPECT_EQ(text, CString(L"- -"));
}

TEST_F(COffsetsTest, WhatCountsAsSet) {
    struct Case {
        // A forward distance of 0.0000005 counts as nothing and 0.000001 as set, so the limit of
        // one millionth is itself included. The sign does not matter, as -0.2 up counts too, and
        // state 2 reports nothing even with 1.5 forward.
        int state;
        double fwd, right, up, direction, hz, vt;
        int tsExpected, gnssExpected;
    } cases[] = {
        {0, 0.0000005, 0, 0, 0, 0, 0, 0, 0}, {0, 0.000001, 0, 0, 0, 0, 0, 1, 0},
        {0, 0, 0, -0.2, 0, 0, 0, 1, 0},      {2, 1.5, 1, 1, 0, 2, 2, 0, 0},
        {0, 0, 0, 0, 45, 0, 0, 0, 0}, // a direction alone moves nothing
        {1, 0, 0, 0, 0, 0, -0.3, 0, 1},
    };
    for (const Case& c : cases) {
        // A new object per case, so a value set by one row cannot make the next one count.
        COffsets offsets;
        offsets.SetRunningState(c.state);
        offsets.SetTsOffsets(c.fwd, c.right, c.up);
        offsets.SetGnssOffsets(c.direction, c.hz, c.vt);
        EXPECT_EQ(offsets.HasOffsets(COffsets::kTotalStation), c.tsExpected) << c.fwd << " " << c.up;
        EXPECT_EQ(offsets.HasOffsets(COffsets::kGnss), c.gnssExpected) << c.hz << " " << c.vt;
    }
}

TEST_F(COffsetsTest, SummaryShowsMarkersWhileOffAndInTheViewpoint) {
    COffsets offsets;
    offsets.SetRunningState(COffsets::kOff);
    offsets.SetTsOffsets(1.5, -0.2, 0);
    CString text;
    offsets.GetSummary(text, COffsets::kTotalStation);
    // The marks ignore the off state that makes HasOffsets return 0: 1.5 is forward, -0.2 is left
    // and 0 is a hyphen.
    EXPECT_EQ(text, CString(L"F L - "));
    offsets.SetFromInst(0);
    offsets.GetSummary(text, COffsets::kTotalStation);
    // The held values are unchanged; seen from the target, F turns into B and L into R.
    EXPECT_EQ(text, CString(L"B R - "));
    offsets.SetGnssOffsets(10, 0, 2);
    offsets.GetSummary(text, COffsets::kGnss);
    // The direction of 10 has no mark of its own; the hyphen is the zero horizontal distance.
    EXPECT_EQ(text, CString(L"- V"));
}

TEST_F(COffsetsTest, TypedFromTheTargetIsHeldFromTheInstrumentAndShownAsTyped) {
    COffsets offsets;
    offsets.SetFromInst(0);
    int failed = -1;
    CString error;
    // The flag after each text is its side, 1 for forward, right or up. From the target, 1.5
    // forward is held as -1.5 and 0.2 right as -0.2, and the empty third text is taken as 0.
    ASSERT_EQ(offsets.SetTsOffsetsFromText(units, L"1.5", 1, L"0.2", 1, L"", 1, failed, error), 1);
    EXPECT_DOUBLE_EQ(offsets.GetFwdBack(), -1.5);
    EXPECT_DOUBLE_EQ(offsets.GetRightLeft(), -0.2);
    EXPECT_DOUBLE_EQ(offsets.GetUpDown(), 0);
    double magnitude = 0;
    int positive = 0;
    // Returns 1 for a distance that is not zero and turns the sign back to the viewpoint, so the
    // held -1.5 comes out as 1.5 on the positive side.
    EXPECT_EQ(offsets.GetFwdBackMagnitude(magnitude, positive), 1);
    EXPECT_DOUBLE_EQ(magnitude, 1.5);
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(offsets.GetRightLeftMagnitude(magnitude, positive), 1);
    EXPECT_DOUBLE_EQ(magnitude, 0.2);
    EXPECT_EQ(positive, 1);
    // Zero reads as up; the down flag negates.
    EXPECT_EQ(offsets.GetUpDownMagnitude(magnitude, positive), 0);
    EXPECT_EQ(positive, 1);
    ASSERT_EQ(offsets.SetTsOffsetsFromText(units, L"", 1, L"", 1, L"0.4", 0, failed, error), 1);
    // The target viewpoint is still set, yet the height is held as typed: 0.4 down is -0.4.
    EXPECT_DOUBLE_EQ(offsets.GetUpDown(), -0.4);
}

TEST_F(COffsetsTest, RefusedTextNamesItsFieldAndChangesNothing) {
    COffsets offsets;
    offsets.SetTsOffsets(1, 2, 3);
    int failed = -1;
    CString error;
    EXPECT_EQ(offsets.SetTsOffsetsFromText(units, L"1", 1, L"2", 1, L"abc", 1, failed, error), 0);
    // The third text is the bad one. Nothing is stored until the whole set has been read, so the
    // height is still 3.
    EXPECT_EQ(failed, COffsets::kFieldUpDown);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_DOUBLE_EQ(offsets.GetFwdBack(), 1);
    EXPECT_DOUBLE_EQ(offsets.GetUpDown(), 3);
    EXPECT_EQ(offsets.SetGnssOffsetsFromText(units, L"x", L"1", L"1", failed, error), 0);
    // Fields are numbered from 0 in argument order, and the direction comes first.
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(offsets.SetGnssOffsetsFromText(units, L"90", L"2", L"-1", failed, error), 1);
    EXPECT_DOUBLE_EQ(offsets.GetDirection(), 90);
    EXPECT_DOUBLE_EQ(offsets.GetVtDist(), -1);
}

TEST_F(COffsetsTest, GnssSetMovesThePointAlongItsDirection) {
    COffsets offsets;
    offsets.SetGnssOffsets(90, 2, -1);
    Pnt point(100, 200, 10);
    offsets.ApplyGnssOffsets(point);
    // Directions run clockwise from north, so 90 puts the 2 wholly on east: 100 becomes 102, and
    // the elevation 10 becomes 9.
    EXPECT_NEAR(point.east, 102, 1e-9);
    EXPECT_NEAR(point.north, 200, 1e-9);
    EXPECT_NEAR(point.elev, 9, 1e-9);
    // Straight below the antenna.
    offsets.SetGnssOffsets(0, 0, -1.5);
    // Works on the point already moved, so 9 less 1.5 gives 7.5.
    offsets.ApplyGnssOffsets(point);
    EXPECT_NEAR(point.elev, 7.5, 1e-9);
    double direction = 0, zenith = 0, slope = 0;
    offsets.SetGnssOffsets(30, 3, 4);
    // The legs 3 across and 4 up give a slope of 5. The zenith angle is measured from the
    // vertical: atan(3/4) is about 36.87 degrees.
    offsets.GetGnssOffsetVector(direction, zenith, slope);
    EXPECT_DOUBLE_EQ(direction, 30);
    EXPECT_NEAR(slope, 5, 1e-9);
    EXPECT_NEAR(zenith, 36.869897645844, 1e-6);
}

TEST_F(COffsetsTest, FormatLineFollowsTheViewpointAndWidth) {
    COffsets offsets;
    offsets.SetTsOffsets(-1.25, 0, 0);
    CString text;
    offsets.FormatLine(units, text, COffsets::kTotalStation, 1, 1, 10);
    // A width of 10 pads the label: "Back:" has five characters and gets five spaces before the
    // value.
    EXPECT_EQ(text, CString(L"Back:     ") + units.FormatUnitLen(1.25, 0, 0, 0, -1));
    // Index 0 is the heading, and a width of -1 leaves it without padding.
    offsets.FormatLine(units, text, COffsets::kTotalStation, 0, 1, -1);
    EXPECT_EQ(text, CString(L"From instrument:"));
    offsets.FormatLine(units, text, COffsets::kGnss, 1, 1, 10);
    // No GNSS distance is set, so the heading left in text by the previous call must be cleared.
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(COffsetsTest, SettingsElementRoundTripsWithTwelveDecimals) {
    COffsets offsets;
    offsets.SetRunningState(COffsets::kNextShotOnly);
    offsets.SetFromInst(0);
    offsets.SetTsOffsets(1.5, -0.25, 0.125);
    offsets.SetGnssOffsets(271.5, 2, 0);
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = doc.NewElement("KSettings");
    // The document owns the new element, but it is printed only once it is linked in.
    doc.InsertEndChild(root);
    EXPECT_EQ(offsets.Save(root), 1);
    // A null parent also returns 1, and the element count under root is not changed by it.
    EXPECT_EQ(offsets.Save(nullptr), 1);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    const std::string xml = printer.CStr();
    EXPECT_NE(xml.find("<FromInst>FALSE</FromInst>"), std::string::npos);
    // A zero is written out in full, not left out of the element.
    EXPECT_NE(xml.find("<VtDist>0.000000000000</VtDist>"), std::string::npos);
    EXPECT_NE(xml.find("<FwdBack>1.500000000000</FwdBack>"), std::string::npos);
    ASSERT_TRUE(outside::Program("xmllint"));
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "offsets-settings.xml";
    // The unnamed stream closes at the end of this statement, so xmllint reads a complete file.
    std::ofstream(path) << xml;
    EXPECT_TRUE(xmllint::Accepts(path));
    std::filesystem::remove(path);
    COffsets read;
    EXPECT_EQ(read.Load(nullptr, 2.2), 0);
    // Load takes the "Offsets" element itself, whereas Save took its parent.
    ASSERT_EQ(read.Load(root->FirstChildElement("Offsets"), 2.2), 1);
    EXPECT_EQ(read.GetRunningState(), 1);
    EXPECT_EQ(read.GetFromInst(), 0);
    EXPECT_DOUBLE_EQ(read.GetRightLeft(), -0.25);
    EXPECT_DOUBLE_EQ(read.GetDirection(), 271.5);
}

TEST_F(COffsetsTest, LoadKeepsWhatIsMissingOrMisspelt) {
    struct Case {
        const char* fromInst;
        // Each row gives the flag before loading and the flag expected after it. "true", "TRUE"
        // and "FALSE" are understood; "False" leaves the 1 and "no" leaves the 0.
        int before, expected;
    } cases[] = {{"true", 0, 1}, {"TRUE", 0, 1}, {"False", 1, 1}, {"FALSE", 1, 0}, {"no", 0, 0}};
    for (const Case& c : cases) {
        tinyxml2::XMLDocument doc;
        const std::string text =
            std::string("<Offsets><FromInst>") + c.fromInst + "</FromInst><HzDist>2</HzDist></Offsets>";
        ASSERT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        COffsets offsets;
        offsets.SetFromInst(c.before);
        // The text has no VtDist, so 0.7 must survive, while HzDist goes from 0 to 2.
        offsets.SetGnssOffsets(0, 0, 0.7);
        offsets.Load(doc.RootElement(), 2.2);
        EXPECT_EQ(offsets.GetFromInst(), c.expected) << c.fromInst;
        EXPECT_DOUBLE_EQ(offsets.GetHzDist(), 2);
        EXPECT_DOUBLE_EQ(offsets.GetVtDist(), 0.7);
    }
}

} // namespace
