// The status texts of the measuring bar, the solution names and classes, GPS time and the raw
// observation's time code.
#include "tests/program/gnss/G2TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts and states that the measuring bar asks for: solution names and classes, DOP and
// precision values, the measure button, and whether measuring is allowed. Tests that depend on a
// position adopt a driver and publish data through it before they ask. The DOP item is kept
// between calls, so those tests step it to a known start before each question. The time functions
// at the end are static and need neither a driver nor the fixture.
TEST_F(G2Test, SolutionTextsAndClassesByType) {
    structModelG2& model = g2->Profiles().CurrentModel();
    // The texts and the quality classes belong together by index: type 512 takes "Wide Lane" and
    // class 5 from the same place, while 256 comes out with an empty text and class 0.
    model.solutionA.texts = {L"", L"Wide Lane", L""};
    model.solutionA.quality = {0, 5, 0};
    struct Case {
        unsigned type;
        CString form0, form1;
        int solutionClass;
    };
    // The two forms differ only for types 2 and 8. The value 3 is none of the other listed types
    // and gets a text of its own with class 0.
    const Case cases[] = {
        {2, Text(26449), Text(26447), 0},     {4, L"Manual", L"Manual", 0},
        {8, Text(26450), Text(26444), 2},     {16, Text(26451), Text(26451), 2},
        {32, Text(26457), Text(26457), 6},    {64, Text(26452), Text(26452), 7},
        {2048, Text(26458), Text(26458), 3},  {32768, Text(26459), Text(26459), 4},
        {512, L"Wide Lane", L"Wide Lane", 5}, {256, L"", L"", 0},
        {3, Text(26448), Text(26448), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g2->GetSolutionText(c.type, 0), c.form0) << c.type;
        EXPECT_EQ(g2->GetSolutionText(c.type, 1), c.form1) << c.type;
        EXPECT_EQ(g2->GetSolutionClass(c.type), c.solutionClass) << c.type;
    }
}

TEST_F(G2Test, TheDopFieldShowsTheFirstItemThatHasAValue) {
    G2Icon& driver = adoptDriver();
    struct Case {
        double pdop, hdop, vdop;
        int tracked;
        int startItem;
        CString text;
        int item;
    };
    // A value below 10 keeps one decimal (9.9) and from 10 on it has none (10). The search starts
    // at the current item, so with item 1 current and only VDOP set it ends at 2. It also wraps
    // round: from item 3 with only PDOP set it ends at 0. With no value at all the item stays
    // where it was.
    const Case cases[] = {
        {9.9, 0, 0, 0, 0, L"PDOP\n9.9", 0}, {10.0, 0, 0, 0, 0, L"PDOP\n10", 0},
        {0, 1.2, 0, 0, 0, L"HDOP\n1.2", 1}, {0, 0, 2.5, 0, 1, L"VDOP\n2.5", 2},
        {0, 0, 0, 7, 2, L"FOM\n7", 3},      {1.5, 0, 0, 0, 3, L"PDOP\n1.5", 0},
        {0, 0, 0, 0, 2, Text(26474), 2},
    };
    for (const Case& c : cases) {
        G2Data data = fix(G2Solution::kAutonomous, c.pdop);
        data.satellites.hdop = c.hdop;
        data.satellites.vdop = c.vdop;
        data.satellites.satellitesTracked = c.tracked;
        publish(driver, data);
        // The item is left over from the previous case, so it is stepped round to the wanted
        // start.
        while (g2->GetDOPItem() != c.startItem)
            g2->NextDOPItem();
        // The text is asked for first because that call is what moves the item on to one with a
        // value. Asked in the other order, GetDOPItem would still give the start item.
        EXPECT_EQ(g2->GetDOPText(), c.text) << c.text.utf8();
        EXPECT_EQ(g2->GetDOPItem(), c.item) << c.text.utf8();
    }
    publish(driver, fix(G2Solution::kNone));
    EXPECT_EQ(g2->GetDOPText(), Text(26474)) << "no position";
}

TEST_F(G2Test, ThePrecisionItemChoosesItsDecimalsByTheLargerValue) {
    G2Icon& driver = adoptDriver();
    struct Case {
        double sdNorth, sdEast, sdVertical;
        CString text;
    };
    // Without a project's units the lengths are plain metres with the program's 3 decimals.
    const Case cases[] = {{0.012, 0.001, 0.020, L"0.012\n0.020"},
                          {1.2, 0.9, 0.5, L"1.50\n0.50"},
                          {3, 4, 150, L"5\n150"},
                          {6, 8, 2, L"10.0\n2.0"}};
    // The horizontal value is the root of the summed squares: 3 and 4 give 5, 6 and 8 give 10. The
    // larger of the horizontal and vertical values sets the decimals for both: 0.020 gives three,
    // 1.5 gives two, 10 gives one and 150 gives none, which is why the 5 beside 150 has none
    // either.
    for (const Case& c : cases) {
        G2Data data = fix(G2Solution::kAutonomous);
        data.satellites.pdop = 0;
        data.satellites.hdop = 0.5; // a DOP makes the item count; PDOP 0 skips the precisions
        data.position.geodetic.sdNorth = c.sdNorth;
        data.position.geodetic.sdEast = c.sdEast;
        data.position.geodetic.sdVertical = c.sdVertical;
        publish(driver, data);
        while (g2->GetDOPItem() != G2::kDopPrecisions)
            g2->NextDOPItem();
        EXPECT_EQ(g2->GetDOPText(), L"HDOP\n0.5") << "precisions need PDOP";
        data.satellites.pdop = 1.0;
        publish(driver, data);
        // The text asked for above moved the item away to HDOP, so it has to be stepped back to
        // the precisions.
        while (g2->GetDOPItem() != G2::kDopPrecisions)
            g2->NextDOPItem();
        EXPECT_EQ(g2->GetDOPText(), c.text) << c.text.utf8();
    }
}

TEST_F(G2Test, TheMeasureButtonShowsTheSolutionAndTheCappedCorrectionAge) {
    EXPECT_EQ(g2->GetMeasureButtonText(), CString()) << "not connected";
    G2Icon& driver = adoptDriver();
    g2->Profiles().CurrentProfile().profileType = structProfileG2::kTypeRover;
    G2Data data = fix(G2Solution::kFixed);
    data.correction.age = 120.5;
    // The tolerance of 500 lies well above the age of 120.5, so the cap at 99.0 seen below comes
    // from the display and not from this limit.
    g2->Profiles().CurrentProfile().tolerances[0].correctionAge = 500;
    g2->Profiles().CurrentProfile().selectedTolerance = 0;
    publish(driver, data);
    EXPECT_EQ(g2->GetMeasureButtonText(), Text(26459));
    g2->Settings().showCorrectionAge = 1;
    EXPECT_EQ(g2->GetMeasureButtonText(), Text(26459) + L"\r\n99.0 sec");
    // With a negative age the second line disappears although the setting is still on.
    data.correction.age = -1.0;
    publish(driver, data);
    EXPECT_EQ(g2->GetMeasureButtonText(), Text(26459));
    EXPECT_EQ(g2->GetSatelliteCountText(), L"0");
    data.satellites.satellitesUsed = 14;
    publish(driver, data);
    EXPECT_EQ(g2->GetSatelliteCountText(), L"14");

    g2->Profiles().CurrentProfile().profileType = structProfileG2::kTypeReference;
    // No new position is published here: the changed profile type alone switches the text, and
    // starting the data link switches it again.
    EXPECT_EQ(g2->GetMeasureButtonText(), Text(26473)) << "a reference station says whether it sends";
    driver.SetDataLinkStarted(1);
    EXPECT_EQ(g2->GetMeasureButtonText(), Text(16552));
}

TEST_F(G2Test, MeasuringNeedsAPositionOnlyWhileConnected) {
    // No driver has been adopted yet, and then measuring is allowed.
    EXPECT_EQ(g2->CanMeasure(), 1);
    G2Icon& driver = adoptDriver();
    publish(driver, fix(G2Solution::kManual));
    // The two questions differ for a manual position: CanMeasure refuses it, while RequirePosition
    // accepts it.
    EXPECT_EQ(g2->CanMeasure(), 0);
    EXPECT_EQ(g2->RequirePosition(1), 1) << "manual is a position";
    publish(driver, fix(G2Solution::kNone));
    EXPECT_EQ(g2->RequirePosition(0), 1);
    EXPECT_EQ(g2->RequirePosition(1), 0);
    // Exactly one message is expected, from the call with 1. The call with 0 let the missing
    // position pass without a word.
    EXPECT_EQ(services.messages, std::vector<CString>{Text(15620)});
    publish(driver, fix(G2Solution::kAutonomous));
    EXPECT_EQ(g2->CanMeasure(), 1);
}

TEST(G2TimeTest, GpsWeekSecondsAndTimeCodes) {
    EXPECT_EQ(G2::GetGpsWeek(COleDateTime(2020, 4, 1, 0, 0, 0)), 2099);
    // This date is a Wednesday, three whole days after the Sunday on which the week starts: 3 *
    // 86400 = 259200.
    EXPECT_EQ(G2::GetGpsSecondsOfWeek(COleDateTime(2020, 4, 1, 0, 0, 0)), 259200.0);
    EXPECT_EQ(G2::GetGpsWeek(COleDateTime(1980, 1, 6, 0, 0, 0)), 0);
    EXPECT_EQ(G2::GetGpsWeek(COleDateTime(1980, 1, 5, 23, 59, 59)), 0) << "whole days, cut toward zero";
    // Two days before the start, so the weeks are rounded down: -2 days give week -1. The case
    // above differs because one second cuts to 0 days before the weeks are formed.
    EXPECT_EQ(G2::GetGpsWeek(COleDateTime(1980, 1, 4, 0, 0, 0)), -1);
    // The last second of a Saturday: 6 * 86400 + 86399 = 604799.
    EXPECT_EQ(G2::GetGpsSecondsOfWeek(COleDateTime(1980, 1, 12, 23, 59, 59)), 604799.0);
    EXPECT_EQ(G2::TimeCode(COleDateTime(2026, 1, 2, 9, 5, 7)), 90507.0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid time yields -1 for hour, minute and second: -10000 - 100 - 1 = -10101.
    EXPECT_EQ(G2::TimeCode(invalid), -10101.0);
}

} // namespace
