/*
 * Checks the reading of typed angles, distances, stations and point recalls, first on the engine
 * alone and then through the survey utility that fields call. An entry is read as a plain value or
 * split at ".." and at an operator; recalled points supply the lengths and directions, and the
 * result comes out in the requested unit. The fixture's services hold the points, the scale and
 * the message boxes shown, so tests change them before parsing. The last test uses real point
 * objects instead.
 */
#include "program/survey/CParseEngine.h"

#include "program/survey/CSurveyUtility.h"
#include "shared-library/model/CgPoint.h"
#include "tests/program/survey/UtilityTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr double kDms = 12.0 + 34.0 / 60.0 + 56.0 / 3600.0;
// Marks a refused entry. Zero would not do, because "0" is a valid entry that reads as 0.
constexpr double kFail = -1e300;

// Points 1, 2 and 3: 2 lies 100 north of 1, and 3 lies 100 east of 2.
class ParseEngineTest : public ::testing::Test {
protected:
    ParseEngineTest() {
        services_.Add(L"1", 0.0, 0.0);
        services_.Add(L"2", 0.0, 100.0);
        services_.Add(L"3", 100.0, 100.0);
        // Its id is also a plausible number, which lets the tests show that a typed 12 stays the
        // value 12 and does not recall the point.
        services_.Add(L"12", 500.0, 500.0);
    }

    // Reads one angle word without ranges or operators. The unit codes show in the cases: 12.3456
    // under code 8 is 12 degrees 34 minutes 56 seconds, code 6 is decimal degrees, and code 12 has
    // 400 to the circle.
    double angle(const wchar_t* text, int in = 8, int out = 6) {
        CParseEngine engine(util_);
        engine.SetUnits(in, out, 1, 1);
        double value = kFail;
        return engine.ParseAngleText(text, value) ? value : kFail;
    }
    // Reads one distance word without ranges or operators; length code 1 gives metres and code 2
    // feet, as 12.5m becomes 12.5 * 3.2808 under code 2.
    double distance(const wchar_t* text, int in = 1, int out = 1) {
        CParseEngine engine(util_);
        engine.SetUnits(8, 6, in, out);
        double value = kFail;
        return engine.ParseDistanceText(text, value) ? value : kFail;
    }
    // The entry as a field reads it: ranges on, operators as given.
    double length(const wchar_t* text, int allowOperator = 1, int to = 0) {
        double value = kFail;
        return util_.TryParseUnitLen(text, 0, to, 0, nullptr, 1, allowOperator, &value) ? value : kFail;
    }
    double direction(const wchar_t* text, int noQuadrant = 0, int to = 0) {
        double value = kFail;
        return util_.TryParseUnitAng(text, 0, to, 0, nullptr, 1, 1, noQuadrant, &value) ? value : kFail;
    }

    UtilityTestApp app_;
    FakeUtilityServices services_;
    CSurveyUtility util_;
};

struct Reading {
    const wchar_t* text;
    int in;
    int out;
    double expected;
};

TEST_F(ParseEngineTest, AngleTexts) {
    // Under code 8 the digits after the point are minutes and seconds, filled up on the right:
    // ".5" is 50 minutes, or 0.8333 degrees. A suffix overrides the input unit, so "12.5d" is 12.5
    // degrees. The sign belongs to the whole entry, so "-0 30" gives -0.5 although its degrees are
    // zero. A compass letter alone is a direction, and "e" is 90 degrees or 100 in code 12.
    const Reading cases[] = {
        {L"n45e", 8, 6, 45.0},
        {L"s45e", 8, 6, 135.0},
        {L"S45W", 8, 6, 225.0},
        {L"n45w", 8, 6, 315.0},
        {L"45ne", 8, 6, 45.0},
        {L"e45n", 8, 6, kFail},
        {L"e", 12, 6, 90.0},
        {L"e", 8, 12, 100.0},
        {L" w ", 8, 6, 270.0},
        {L"n10.3000e", 8, 12, 11.666666666666666},
        {L"12.3456", 8, 6, kDms},
        {L"12 34 56", 8, 6, kDms},
        {L"12\u00b034'56\"", 8, 6, kDms},
        {L"12-34-56", 8, 6, kDms},
        {L"+12 34 56", 8, 6, kDms},
        {L"-12 30", 8, 6, -12.5},
        {L"-0 30", 8, 6, -0.5},
        {L"0 30", 8, 6, 0.5},
        {L".5", 8, 6, 50.0 / 60.0},
        {L"12", 8, 6, 12.0},
        {L"12.5d", 8, 6, 12.5},
        {L"12.30dm", 8, 6, 12.5},
        {L"12 30 36dms", 6, 6, 12.51},
        {L"12.5", 7, 6, 12.0 + 50.0 / 60.0},
        {L"12.5", 6, 6, 12.5},
        {L"100g", 8, 6, 90.0},
        {L"1.5r", 8, 6, 1.5 * 57.295779513082195},
        {L"100", 12, 6, 90.0},
        {L"3600", 26, 6, 1.0},
        {L"s33 30 00", 9, 6, -33.5},
        {L"33 30 00", 9, 6, 33.5},
        {L"w120", 10, 6, -120.0},
        {L"12.3.4", 8, 6, kFail},
        {L"12x", 8, 6, kFail},
        {L"", 8, 6, kFail},
        {L"1 2 3 4", 8, 6, kFail},
        {L"1e999g", 8, 6, kFail},
        // Minutes and seconds of 60 or more are no angle, in every sexagesimal form.
        {L"53.85", 8, 6, kFail},
        {L"12.3075", 8, 6, kFail},
        {L"12 60", 8, 6, kFail},
        {L"12.65", 7, 6, kFail},
        {L"12.5959", 8, 6, 12.0 + 59.0 / 60.0 + 59.0 / 3600.0},
        // A full circle either way is the most an angle typed as a value reaches.
        {L"590", 8, 6, kFail},
        {L"-590", 6, 6, kFail},
        {L"401g", 8, 6, kFail},
        {L"360", 8, 6, 360.0},
        {L"400g", 8, 6, 360.0},
    };
    for (const auto& c : cases) {
        if (c.expected == kFail)
            EXPECT_EQ(angle(c.text, c.in, c.out), kFail) << c.text;
        else
            EXPECT_NEAR(angle(c.text, c.in, c.out), c.expected, 1e-9) << CString(c.text);
    }
    // Four hundred digits are far beyond the largest double, about 1.8e308, and must be refused
    // instead of coming back as infinity.
    EXPECT_EQ(angle(std::wstring(400, L'9').c_str()), kFail);
}

TEST_F(ParseEngineTest, DistanceTexts) {
    // Numbers parted by blanks are feet, inches and a fraction: "5 6 1 2" is 5 feet 6 1/2 inches,
    // or 5.5417 feet, and "5 1 2" is 5 feet 1/2 inch. "1 0 0" fails because its fraction would
    // divide by zero. An operator between two numbers is refused here, as a single word never
    // calculates.
    const Reading cases[] = {
        {L"5'6", 1, 1, 5.5 * 0.3048},
        {L"5'6\"", 2, 2, 5.5},
        {L"5 6 1 2", 2, 2, 5.0 + 6.5 / 12.0},
        {L"5 1 2", 2, 2, 5.0 + 0.5 / 12.0},
        {L"3 4", 5, 5, 3.0 + 4.0 / 12.0},
        {L"3/4\"", 1, 1, 0.75 * 0.02540005},
        {L"2 3/4\"", 25, 25, 2.75},
        {L"12.5usft", 1, 1, 12.5 * 0.3048006096012192},
        {L"12.5ftus", 1, 1, 12.5 * 0.3048006096012192},
        {L"12.5ft", 1, 1, 12.5 * 0.3048},
        // The pocket calculator's suffixes.
        {L"12.5_ft", 1, 1, 12.5 * 0.3048},
        {L"12.5_ftus", 1, 1, 12.5 * 0.3048006096012192},
        {L"3.81_m", 2, 2, 3.81 * 3.280839895013123},
        {L"12.5_", 1, 1, kFail},
        {L"12_5m", 1, 1, kFail},
        {L"12.5m", 2, 2, 12.5 * 3.280839895013123},
        {L"250mm", 1, 1, 0.25},
        {L"12cm", 1, 1, 0.12},
        {L"6in", 1, 1, 6.0 * 0.02540005},
        {L"-5.5", 1, 1, -5.5},
        {L"+7", 1, 1, 7.0},
        {L"5-2", 1, 1, kFail},
        {L"1.5/2", 1, 1, kFail},
        {L"12.5x", 1, 1, kFail},
        {L"1 0 0", 2, 2, kFail},
        {L"1 2 3 4 5", 2, 2, kFail},
        {L"10/2", 1, 1, kFail},
        {L"m", 1, 1, kFail},
        // A unit mark ends the entry; digits after or before it are no number.
        {L"0.000m5010", 1, 1, kFail},
        {L"m5010", 1, 1, kFail},
        {L"5m5", 1, 1, kFail},
        {L"5mm5mm", 1, 1, kFail},
        {L"5 m", 1, 1, 5.0},
    };
    for (const auto& c : cases) {
        if (c.expected == kFail)
            EXPECT_EQ(distance(c.text, c.in, c.out), kFail) << CString(c.text);
        else
            EXPECT_NEAR(distance(c.text, c.in, c.out), c.expected, 1e-9) << CString(c.text);
    }
}

TEST_F(ParseEngineTest, StationAndQuadrantDigitWords) {
    CParseEngine engine(util_);
    engine.SetUnits(8, 6, 1, 1);
    // Returns the first reading of a word, or nothing if the engine refuses it. The engine is held
    // by reference, so the later SetUnits call also affects this helper.
    const auto classify = [&](int type, const wchar_t* text) -> std::optional<CParseWord> {
        std::vector<CParseWord> results;
        if (!engine.ClassifyWord(type, false, CParseWord(text, CParseWord::kUnread), results))
            return std::nullopt;
        return results.front();
    };
    // The part before the plus counts thousands: 1 * 1000 + 234.56.
    EXPECT_NEAR(classify(CParseEngine::kStationEntry, L"1+234.56")->value, 1234.56, 1e-9);
    EXPECT_EQ(classify(CParseEngine::kStationEntry, L"1+234.56")->kind, CParseWord::kStation);
    for (const wchar_t* refused : {L"1.2+34", L"12+", L"1+2+3", L"", L"1..2"})
        EXPECT_FALSE(classify(CParseEngine::kStationEntry, refused)) << CString(refused);

    // The first digit is the quadrant and the rest the angle within it: 245.3030 is quadrant 2
    // with 45 degrees 30 minutes 30 seconds, so 180 - 45.5083 = 134.4917. In the same way "45" is
    // quadrant 4 with 5 degrees, giving 355, and 310 is 180 + 10. A 5 in front names no quadrant,
    // and "1" has no angle after it.
    const auto quadrant = classify(CParseEngine::kQuadrantEntry, L"245.3030");
    ASSERT_TRUE(quadrant);
    EXPECT_EQ(quadrant->kind, CParseWord::kQuadrantAngle);
    EXPECT_NEAR(quadrant->value, 180.0 - (45.0 + 30.0 / 60.0 + 30.0 / 3600.0), 1e-9);
    EXPECT_NEAR(classify(CParseEngine::kQuadrantEntry, L"45")->value, 355.0, 1e-9);
    EXPECT_NEAR(classify(CParseEngine::kQuadrantEntry, L"310")->value, 190.0, 1e-9);
    EXPECT_NEAR(classify(CParseEngine::kQuadrantEntry, L"410")->value, 350.0, 1e-9);
    for (const wchar_t* refused : {L"1", L"545", L"-245", L"2.", L"1.2.3"})
        EXPECT_FALSE(classify(CParseEngine::kQuadrantEntry, refused)) << CString(refused);
    // Compass letters are accepted in a quadrant entry too, but the word is marked as an ordinary
    // angle, not as a quadrant angle.
    const auto letters = classify(CParseEngine::kQuadrantEntry, L"n45e");
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->kind, CParseWord::kAngle);
    EXPECT_NEAR(letters->value, 45.0, 1e-12);
    // The quadrant's offsets are degrees also when the output is in gons.
    engine.SetUnits(8, 12, 1, 1);
    // 180 - 45 = 135 degrees, which is 150 in the output unit. Subtracting 45 from 200 after the
    // conversion would give 155.
    EXPECT_NEAR(classify(CParseEngine::kQuadrantEntry, L"245")->value, 150.0, 1e-9);
}

TEST_F(ParseEngineTest, Splitters) {
    CParseEngine::Alternatives alternatives;
    // Three dots can be cut in two places, as 12 and .15 or as 12. and 15, and both readings are
    // kept for later steps to judge. A range with an empty side gives no reading at all.
    CParseEngine::SplitAtRange(L"12...15", alternatives);
    ASSERT_EQ(alternatives.size(), 2u);
    EXPECT_EQ(alternatives[0][2].text, L".15");
    EXPECT_EQ(alternatives[1][0].text, L"12.");
    alternatives.clear();
    CParseEngine::SplitAtRange(L"..5", alternatives);
    CParseEngine::SplitAtRange(L"5..", alternatives);
    EXPECT_TRUE(alternatives.empty());

    struct Case {
        const wchar_t* text;
        const wchar_t* before;
        int kind;
    };
    // The plus in 2*3+4 is taken although the * stands before it. A leading sign stays with its
    // number, as in -5+2, and an entry in which the minus occurs twice, such as 5-3-1 or -5-2, is
    // not split.
    const Case cases[] = {
        {L"2*3+4", L"2*3", CParseWord::kPlus},
        {L"-5+2", L"-5", CParseWord::kPlus},
        {L"6/3", L"6", CParseWord::kDivide},
        {L"1..2-1..3", L"1..2", CParseWord::kMinus},
        {L"-5-2", nullptr, 0},
        {L"5-3-1", nullptr, 0},
        {L"5*", nullptr, 0},
        {L"+5", nullptr, 0},
    };
    for (const auto& c : cases) {
        alternatives.clear();
        CParseEngine::SplitAtOperator(c.text, alternatives);
        if (!c.before) {
            EXPECT_TRUE(alternatives.empty()) << CString(c.text);
            continue;
        }
        ASSERT_EQ(alternatives.size(), 1u) << CString(c.text);
        EXPECT_EQ(alternatives[0][0].text, c.before);
        EXPECT_EQ(alternatives[0][1].kind, c.kind);
    }
}

TEST_F(ParseEngineTest, DistanceEntries) {
    struct Case {
        const wchar_t* text;
        int allowOperator;
        double expected;
    };
    // Three points add up their legs, so 1..2..3 is 100 + 100 and a division applies to that sum:
    // 1..2..3/4 is 50. The operator flag decides how 1+234.5 is read: as the station 1234.5
    // without it, as the sum 235.5 with it. Ranges do not depend on that flag. Two operators, a
    // division by zero and an unknown point are all refused.
    const Case cases[] = {
        {L"12.5", 1, 12.5},
        {L"12.5+2", 1, 14.5},
        {L"1..2", 1, 100.0},
        {L"1..2..3", 1, 200.0},
        {L"1..2+0.5", 1, 100.5},
        {L"2*1..2", 1, 200.0},
        {L"1..3-1..2", 1, std::sqrt(20000.0) - 100.0},
        {L"1..2..3/4", 1, 50.0},
        {L"12", 1, 12.0},
        {L"1+234.5", 0, 1234.5},
        {L"1+234.5", 1, 235.5},
        {L"2+3*4", 1, kFail},
        {L"5-3-1", 1, kFail},
        {L"1..9", 1, kFail},
        {L"10/0", 1, kFail},
        {L"10/4", 1, 2.5},
        {L"10/4", 0, kFail},
        {L"1..2/0", 1, kFail},
        {L"1..2", 0, 100.0},
        {L"abc", 1, kFail},
        {L"", 1, kFail},
    };
    for (const auto& c : cases) {
        if (c.expected == kFail)
            EXPECT_EQ(length(c.text, c.allowOperator), kFail) << CString(c.text);
        else
            EXPECT_NEAR(length(c.text, c.allowOperator), c.expected, 1e-9) << CString(c.text);
    }
    // Ranges off: no point is recalled.
    double value = 0.0;
    EXPECT_FALSE(util_.TryParseUnitLen(L"1..2", 0, 0, 0, nullptr, 0, 1, &value));
    // Distances are reduced by the project scale factor.
    services_.scale = 0.5;
    // The length between the points is divided by the factor: 100 / 0.5 = 200.
    EXPECT_NEAR(length(L"1..2"), 200.0, 1e-9);
}

TEST_F(ParseEngineTest, DirectionEntries) {
    struct Case {
        const wchar_t* text;
        double expected;
    };
    // Two points give the direction from the first to the second, clockwise from north. Three give
    // the clockwise angle at the middle one: from 2, point 1 lies at 180 and point 3 at 90, so
    // 1..2..3 is 90 - 180 + 360 = 270, and the reverse order gives 90.
    const Case cases[] = {
        {L"12.5", 12.0 + 50.0 / 60.0},
        {L"1..3", 45.0},
        {L"1..2..3", 270.0},
        {L"3..2..1", 90.0},
        {L"1..3-1..2", 45.0},
        {L"1..3+10", 55.0},
        {L"2*1..3", 90.0},
        {L"n45w", 315.0},
        {L"1..9", kFail},
        {L"245.3030", 245.0 + 30.0 / 60.0 + 30.0 / 3600.0},
    };
    for (const auto& c : cases) {
        if (c.expected == kFail)
            EXPECT_EQ(direction(c.text), kFail) << CString(c.text);
        else
            EXPECT_NEAR(direction(c.text), c.expected, 1e-9) << CString(c.text);
    }
    // This setting turns directions by half a circle, 45 to 225. The angle at point 2 stays 270,
    // since it is a difference of two directions and the half turn cancels out.
    util_.SetDirection(1, 0);
    EXPECT_NEAR(direction(L"1..3"), 225.0, 1e-9);
    EXPECT_NEAR(direction(L"1..2..3"), 270.0, 1e-9);
}

TEST_F(ParseEngineTest, BearingModeReadsQuadrantDigits) {
    util_.SetDirection(2, 0);
    EXPECT_NEAR(direction(L"245.3030"), 180.0 - (45.0 + 30.0 / 60.0 + 30.0 / 3600.0), 1e-9);
    // With noQuadrant set, the same digits are an ordinary angle of 245 degrees again, even in
    // this mode.
    EXPECT_NEAR(direction(L"245.3030", 1), 245.0 + 30.0 / 60.0 + 30.0 / 3600.0, 1e-9);
    EXPECT_NEAR(direction(L"1..3"), 45.0, 1e-9);
    EXPECT_NEAR(direction(L"s45e"), 135.0, 1e-9);
}

// Recalled values join typed numbers in the output unit.
TEST_F(ParseEngineTest, RecalledValuesInTheOutputUnit) {
    EXPECT_NEAR(direction(L"1..3", 0, 12), 50.0, 1e-9);
    // The typed 10 is still in degrees, so it becomes 100/9 before it joins the recalled 50.
    // Adding it unconverted would give 60 instead of 61.11.
    EXPECT_NEAR(direction(L"1..3+10", 0, 12), 50.0 + 100.0 / 9.0, 1e-9);
    EXPECT_NEAR(length(L"1..2+1", 1, 2), 101.0 * 3.280839895013123, 1e-9);
    util_.SetUnitLen(2, 0);
    // Coordinates are in feet now; the typed 1 is in feet too.
    EXPECT_NEAR(length(L"1..2+1", 1, 1), 101.0 * 0.3048, 1e-9);
}

TEST_F(ParseEngineTest, FailuresNameTheEntry) {
    CString error = L"old";
    // An empty entry sets the error text but shows no box, even though the box is asked for with
    // the same arguments that raise one for 1..9 below.
    EXPECT_EQ(util_.ParseUnitLen(L"", 0, 0, 1, &error, 1, 1), 0.0);
    EXPECT_EQ(error, L"This entry cannot be read: ");
    EXPECT_TRUE(services_.boxes.empty());

    EXPECT_EQ(util_.ParseUnitLen(L"1..9", 0, 0, 1, &error, 1, 1), 0.0);
    EXPECT_EQ(error, L"This entry cannot be read: 1..9");
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_EQ(services_.boxes[0].title, L"Distance");
    EXPECT_EQ(services_.boxes[0].message, error);
    EXPECT_EQ(services_.boxes[0].helpPage, L"Distance_Recall.htm");

    // Without operators the entry counts as a station, and the message says so. The fourth
    // argument is 0 here, so the error is filled in while the number of boxes stays at 1.
    EXPECT_EQ(util_.ParseUnitLen(L"12+x", 0, 0, 0, &error, 1, 0), 0.0);
    EXPECT_EQ(error, L"This station cannot be read: 12+x");
    EXPECT_EQ(services_.boxes.size(), 1u);

    // A direction keeps the caller's text when it reads.
    error = L"kept";
    EXPECT_NEAR(util_.ParseUnitAng(L"10", 0, 0, 1, &error, 1, 1, 0), 10.0, 1e-12);
    EXPECT_EQ(error, L"kept");
    util_.SetDirection(2, 0);
    // The entry holds format marks on purpose. They must reach the message unchanged; if the entry
    // were used as a format itself, %s and %d would look for arguments that were never passed.
    EXPECT_EQ(util_.ParseUnitAng(L"%s%d x", 0, 0, 1, &error, 1, 1, 0), 0.0);
    EXPECT_EQ(error, L"The direction or angle %s%d x cannot be read.");
    ASSERT_EQ(services_.boxes.size(), 2u);
    EXPECT_EQ(services_.boxes[1].title, L"Direction");
    EXPECT_EQ(services_.boxes[1].helpPage, L"Direction_and_Angle_Recall.htm");
    EXPECT_EQ(util_.ParseUnitAng(L"1..9", 0, 0, 0, &error, 1, 1, 0), 0.0);
    EXPECT_EQ(error, L"This entry cannot be read: 1..9");
}

// The plain forms return 0.0 on failure, which looks like a typed zero. These report success
// separately and leave the caller's value untouched when they fail, as the 7.0 shows.
TEST_F(ParseEngineTest, TryFormsTellAFailureFromZero) {
    double value = 7.0;
    EXPECT_TRUE(util_.TryParseUnitLen(L"0", 0, 0, 0, nullptr, 1, 1, &value));
    EXPECT_EQ(value, 0.0);
    value = 7.0;
    EXPECT_FALSE(util_.TryParseUnitLen(L"zero", 0, 0, 0, nullptr, 1, 1, &value));
    EXPECT_EQ(value, 7.0);
    EXPECT_FALSE(util_.TryParseUnitAng(L"1e999", 6, 0, 0, nullptr, 1, 1, 1, &value));
    EXPECT_EQ(value, 7.0);
}

// Entries full of ".." and operators stay bounded in time and readings.
TEST_F(ParseEngineTest, LongEntriesAreBounded) {
    const CString worst = L"1..2..3..1..2..3..1..2..3..1+2..3..1..2..3-1..2..3..1..2..3.";
    ASSERT_GE(worst.GetLength(), 60);
    ASSERT_LE(worst.GetLength(), CParseEngine::kMaxEntryLength);
    const auto start = std::chrono::steady_clock::now();
    CParseEngine engine(util_);
    double value = 0.0;
    EXPECT_FALSE(engine.ParseDistance(worst, value, nullptr, 0, 0, true, true));
    // Many dots and operators allow a great number of ways to split, so the engine limits the
    // chains it builds. The clock check is there to catch work that the count would miss.
    EXPECT_LE(engine.ChainCount(), CParseEngine::kMaxChains);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // Past the cap the entry is refused without reading.
    const CString tooLong = CString(L' ', CParseEngine::kMaxEntryLength) + L"5";
    CString error;
    EXPECT_FALSE(engine.ParseDistance(tooLong, value, &error, 0, 0, true, true));
    EXPECT_EQ(error, L"This entry cannot be read: " + tooLong);
    EXPECT_TRUE(engine.ParseDistance(CString(L' ', 20) + L"5", value, nullptr, 0, 0, true, true));
    EXPECT_EQ(value, 5.0);
}

} // namespace

namespace {

// Without services of its own the application's points answer for themselves.
class ProjectPoints : public CSurveyUtilityServices {
public:
    // Registers this object for the utility to find, and the destructor takes it out again so that
    // no pointer to a destroyed object stays behind for later tests.
    ProjectPoints() { CSurveyUtilityServices::Install(this); }
    ~ProjectPoints() override { CSurveyUtilityServices::Install(nullptr); }
    // Hands out pointers to the members below, so they are valid only as long as this object
    // lives; an unknown id gives null.
    CgPoint* GetPoint(const CString& id) override {
        if (id == L"A") return &a;
        if (id == L"B") return &b;
        return nullptr;
    }
    CgPoint a;
    CgPoint b;
};

TEST(ParseEngineProjectPoints, RealPointsGiveDistanceAndDirection) {
    UtilityTestApp app;
    // Declared before the utility, so the points outlive it when the test ends.
    ProjectPoints points;
    points.a.setName(L"A");
    points.b.setName(L"B");
    points.b.setEasting(3.0);
    points.b.setNorthing(4.0);
    points.a.setEasting(0.0);
    points.a.setNorthing(0.0);
    CSurveyUtility util;
    double value = 0.0;
    ASSERT_TRUE(util.TryParseUnitLen(L"A..B", 0, 0, 0, nullptr, 1, 1, &value));
    EXPECT_NEAR(value, 5.0, 1e-9);
    ASSERT_TRUE(util.TryParseUnitAng(L"A..B", 0, 0, 0, nullptr, 1, 1, 0, &value));
    // A 3-4-5 triangle: the distance is 5 and the direction about 36.87 degrees. East is the first
    // argument of atan2 because the angle runs clockwise from north.
    EXPECT_NEAR(value, std::atan2(3.0, 4.0) * 180.0 / 3.14159265358979323846, 1e-9);
    CgPoint* recalled = &points.a;
    EXPECT_TRUE(util.RecallPoint(L"A", &recalled, 0));
    Pnt record;
    ASSERT_TRUE(util.RecallPnt(L"B", &record, 0));
    EXPECT_EQ(record.GetIdTxt(), L"B");
    EXPECT_EQ(record.east, 3.0);
}

} // namespace
