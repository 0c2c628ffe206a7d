/*
 * Checks the settings and text forms shared by survey screens: units and precisions kept in two
 * sets, angles as degrees, minutes and seconds, and coordinate columns. The coordinate order must
 * be set before a column is read, written or labelled, because it decides which coordinate the
 * column stands for. Utility opens the protected angle formatter to the tests and supplies a
 * simple length format.
 */
#include "DeviceFolder.h"

#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"

class Utility : public CSurveyUtilityBase {
public:
    using CSurveyUtilityBase::FormatDegMinSec;
    // The unit arguments are ignored, so the texts expected below depend only on the value and the
    // precision.
    CString FormatUnitLen(double value, int, int, int, int precision) override {
        return CString(FormatText(L"%.*f", precision, value));
    }
};

TEST(CSurveyUtilityBase, UnitsOfBothSets) {
    Utility u;
    u.SetUnitLen(24, 0);
    EXPECT_EQ(u.GetUnitArea(), 13);
    u.SetUnitLen(3, 0);
    EXPECT_EQ(u.GetUnitArea(), 15);
    EXPECT_EQ(u.GetUnitVol(), 20);
    // The second set changes here, and the area unit read without an index still follows the
    // first.
    u.SetUnitLen(4, 1);
    EXPECT_EQ(u.GetUnitArea(), 15);
    EXPECT_EQ(u.GetUnitLen(1), 4);
    EXPECT_EQ(u.GetUnitLen(7), 4);
    EXPECT_EQ(u.GetOldUnits(0), 0);
    EXPECT_EQ(u.GetOldUnits(1), 1);
    u.SetUnitLen(1, 0);
    EXPECT_EQ(u.GetOldUnits(0), 2);
    // A negative precision is replaced by the default, 3.
    u.SetPrecLen(-1, 1);
    EXPECT_EQ(u.GetPrecLen(1), 3);
    u.SetUnitLen(23, 0);
    EXPECT_EQ(u.GetUnitAreaCalc(), 13);
    u.SetUnitLen(99, 0);
    EXPECT_EQ(u.GetOldUnits(0), -1);
    EXPECT_EQ(CSurveyUtilityBase::IsUnitMetric(24), 1);
    EXPECT_EQ(CSurveyUtilityBase::GetUnitAngBase(26), 8);
}

TEST(CSurveyUtilityBase, AnglePrecisions) {
    Utility u;
    // Which precisions are valid depends on the angle unit: 22 stays under unit 8 but becomes 4
    // under unit 6. Under unit 8, the invalid values 17 and 30 both become 25.
    EXPECT_EQ(u.MakePrecAngValid(8, 17), 25);
    EXPECT_EQ(u.MakePrecAngValid(8, 22), 22);
    EXPECT_EQ(u.MakePrecAngValid(6, 22), 4);
    EXPECT_EQ(u.MakePrecAngValid(8, 30), 25);
    u.SetUnitAng(8, 0);
    u.SetPrecAng(-1, 0);
    EXPECT_EQ(u.GetPrecAng(0), 25);
}

TEST(CSurveyUtilityBase, PrecisionListsAndPlatformEntries) {
    // The precision list asks the current application for its platform, so one must exist before
    // the call.
    FileTestApp app;
    Utility u;
    std::vector<CString> texts;
    // The 99 must be gone afterwards: the list is replaced, not extended.
    std::vector<int> values{99};
    u.GetPrecAngList(6, &texts, &values);
    ASSERT_EQ(values.size(), 9u);
    EXPECT_EQ(texts[8], L"8");
    u.GetPrecAngList(8, &texts, &values);
    ASSERT_EQ(values.size(), 9u);
    EXPECT_EQ(values[0], 25);
    EXPECT_EQ(texts[0], L"Full");
    EXPECT_EQ(texts[3], L"0.2");
    EXPECT_EQ(values[3], 20);
    // This platform gets two entries more, 11 instead of 9.
    app.platform = 8;
    u.GetPrecAngList(8, &texts, &values);
    EXPECT_EQ(values.size(), 11u);
    u.GetPrecAngList(8, nullptr, &values);
}

TEST(CSurveyUtilityBase, DegMinSec) {
    // Rounding comes before the carry: 59.7 seconds become 60, which makes 60 minutes and turns 10
    // degrees into 11. A carry past 359 degrees wraps to 0. Index 23 rounds to ten seconds, so
    // 52.4 shows as 50 and 56 carries into the minute. An index that isn't known gives an empty
    // text.
    struct Case {
        int index;
        double d, m, s;
        const wchar_t* text;
    } cases[] = {{0, 10, 59, 59.7, L"11\u00b000'00\""},  {2, 10, 20, 59.996, L"10\u00b021'00.00\""},
                 {23, 10, 20, 56, L"10\u00b021'00\""},   {23, 10, 20, 52.4, L"10\u00b020'50\""},
                 {0, 359, 59, 59.99, L"0\u00b000'00\""}, {25, 10, 20, 30.5, L"10\u00b020'30.5\""},
                 {25, 10, 20, 30, L"10\u00b020'30.0\""}, {20, 1, 2, 3.35, L"1\u00b002'03.4\""},
                 {3, 1, 2, 3.25, L"1\u00b002'03.250\""}, {15, 1, 2, 3, L""}};
    for (const Case& c : cases)
        EXPECT_EQ(Utility::FormatDegMinSec(c.index, c.d, c.m, c.s), c.text) << c.index;
}

TEST(CSurveyUtilityBase, CoordinateColumns) {
    FileTestApp app;
    Utility u;
    Pnt p(100, 200, 3); // east, north, elev
    u.SetCoordValue(&p);
    double v = 0;
    // Order 2 puts east in the first column, and order 4 puts north there.
    u.SetCoordOrder(2);
    ASSERT_EQ(u.GetCoordValue(0, v), 1);
    EXPECT_EQ(v, 100);
    u.SetCoordOrder(4);
    u.GetCoordValue(0, v);
    EXPECT_EQ(v, 200);
    EXPECT_EQ(u.GetCoordValue(1, 0, 0, 1), L"100.0");
    // Order 4 is still set, so column 0 writes the north of the point. Column 1 below writes east
    // through a single pointer, and null targets are skipped.
    u.UpdateCoordValue0(5, &p, nullptr, nullptr, nullptr);
    EXPECT_EQ(p.north, 5);
    double east = 0;
    u.UpdateCoordValue1(6, nullptr, nullptr, &east, nullptr);
    EXPECT_EQ(east, 6);
    // This order isn't known: the numeric form returns 0 and the text form gives "Error".
    u.SetCoordOrder(7);
    EXPECT_EQ(u.GetCoordValue(0, v), 0);
    EXPECT_EQ(u.GetCoordValue(0, 0, 0, 1), L"Error");

    u.SetCoordOrder(1);
    // The width 12 pads the nine characters of "Northing:" with three blanks, while -1 leaves a
    // label unpadded.
    EXPECT_EQ(u.GetCoordLabel(0, 1, 1, 12, 0), L"Northing:   ");
    EXPECT_EQ(u.GetCoordLabel(2, 2, 0, -1, 1), L"h");
    EXPECT_EQ(u.GetCoordLabel(0, 3, 0, -1, 0), L"");
    u.SetCoordOrder(5);
    EXPECT_EQ(u.GetCoordLabel(0, 9, 0, -1, 0), L"Y");
    EXPECT_EQ(CSurveyUtilityBase::GetProjectUnitStringBy(5), L"US survey feet");
}
