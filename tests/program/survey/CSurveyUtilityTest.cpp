#include "program/survey/CSurveyUtility.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/SystemTime.h"
#include "tests/program/survey/UtilityTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class SurveyUtilityTest : public ::testing::Test {
protected:
    UtilityTestApp app_;
    FakeUtilityServices services_;
    CSurveyUtility util_;
};

TEST_F(SurveyUtilityTest, DefaultsOfBothSets) {
    util_.SetUnitLen(4, 1);
    util_.SetStation(2);
    util_.SetPrecAng(7, 0);
    util_.ResetSettings();
    for (int which = 0; which <= 1; ++which) {
        EXPECT_EQ(util_.GetUnitLen(which), 1);
        EXPECT_EQ(util_.GetUnitAng(which), 8);
        EXPECT_EQ(util_.GetDirection(which), 0);
        EXPECT_EQ(util_.GetPrecLen(which), 3);
        EXPECT_EQ(util_.GetPrecAng(which), 0);
        EXPECT_EQ(util_.GetScale(which), 1.0);
        EXPECT_EQ(util_.GetRefractionCurvature(which), 0);
    }
    EXPECT_EQ(util_.GetUnitArea(), 13);
    EXPECT_EQ(util_.GetUnitVol(), 19);
    EXPECT_EQ(util_.GetStation(), 1);
    EXPECT_EQ(util_.GetCoordOrder(), 1);
    double north = -1.0;
    ASSERT_EQ(util_.GetCoordValue(0, north), 1);
    EXPECT_EQ(north, 0.0);
}

TEST_F(SurveyUtilityTest, CopyTakesBothSetsAndTheCoordinates) {
    util_.SetUnitLen(5, 0);
    util_.SetUnitAng(12, 1);
    util_.SetScale(0.9996, 0);
    util_.SetCoordValue(1.0, 2.0, 3.0);
    CSurveyUtility copy;
    copy = util_;
    EXPECT_EQ(copy.GetUnitLen(0), 5);
    EXPECT_EQ(copy.GetUnitArea(), 17);
    EXPECT_EQ(copy.GetUnitAng(1), 12);
    EXPECT_EQ(copy.GetScale(0), 0.9996);
    double elevation = 0.0;
    copy.GetCoordValue(2, elevation);
    EXPECT_EQ(elevation, 3.0);
}

struct Conversion {
    double value;
    int from;
    int to;
    double expected;
};

TEST_F(SurveyUtilityTest, LengthsPassThroughBothFactors) {
    const Conversion cases[] = {
        {1.0, 2, 4, 1.0 * 0.3048 * 3.2808333333333337},
        {1.0, 3, 2, 1.0 * 0.3048 * 3.280839895013123},
        {1.0, 5, 3, 1.0 * 0.3048006096012192 * 3.280839895013123},
        {1000.0, 23, 1, 1.0},
        {250.0, 24, 25, 250.0 * 0.01 * 39.37000124015504},
        {12.0, 25, 2, 12.0 * 0.02540005 * 3.280839895013123},
        {7.0, 99, 1, 7.0},
        {2.0, 1, 23, 2000.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(util_.ConvertLength(c.value, c.from, c.to), c.expected) << c.from << "->" << c.to;
    util_.SetUnitLen(4, 0);
    EXPECT_EQ(util_.ConvertLength(1.0, 0, 0), 1.0 * 0.3048006096012192 * 3.2808333333333337);
    EXPECT_DOUBLE_EQ(util_.ConvertLength(1.0, 1, 0), 3.2808333333333337);
}

TEST_F(SurveyUtilityTest, AnglesConvertThroughDegrees) {
    const Conversion cases[] = {
        {100.0, 12, 6, 90.0},
        {1.0, 26, 6, 1.0 / 3600.0},
        {12.5, 9, 8, 12.5},
        {45.0, 22, 10, 45.0},
        {1.5, 11, 6, 1.5 * 57.295779513082195},
        {90.0, 6, 12, 100.0},
        {180.0, 6, 11, 3.14159265358979},
        {0.25, 6, 26, 900.0},
        {3.0, 77, 6, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(util_.ConvertAng(c.value, c.from, c.to), c.expected, 1e-12) << c.from << "->" << c.to;
    // 0 is the current angle unit on both sides.
    util_.SetUnitAng(12, 0);
    EXPECT_NEAR(util_.ConvertAng(100.0, 0, 6), 90.0, 1e-12);
    EXPECT_NEAR(util_.ConvertAng(90.0, 6, 0), 100.0, 1e-12);
}

TEST_F(SurveyUtilityTest, AreasAndVolumesKeepTheSign) {
    const Conversion areas[] = {
        {1.0, 16, 13, 4046.8564224},
        {10000.0, 13, 14, 1.0},
        {-2.5, 14, 13, -25000.0},
        {-43560.0, 15, 16, -1.0},
        {1.0, 18, 13, 4046.872609874251},
        {1.0, 13, 15, 10.763910416709722},
        {-1.0, 13, 17, -10.763867361111114},
        {5.0, 13, 42, 5.0},
    };
    for (const auto& c : areas)
        EXPECT_NEAR(util_.ConvertArea(c.value, c.from, c.to), c.expected, 1e-6) << c.from << "->" << c.to;
    const Conversion volumes[] = {{1.0, 19, 20, 35.31466672148858},
                                  {-1.0, 19, 21, -35.31445483391205},
                                  {-35.31466672148858, 20, 19, -1.0},
                                  {8.0, 19, 9, 8.0}};
    for (const auto& c : volumes)
        EXPECT_NEAR(util_.ConvertVolume(c.value, c.from, c.to), c.expected, 1e-6) << c.from << "->" << c.to;
    // 0 is the stored unit, which follows the project's foot.
    util_.SetUnitLen(2, 0);
    EXPECT_NEAR(util_.ConvertArea(1.0, 13, 0), 10.763910416709722, 1e-9);
    EXPECT_NEAR(util_.ConvertVolume(1.0, 19, 0), 35.31466672148858, 1e-9);
}

TEST_F(SurveyUtilityTest, TemperaturesAndPressures) {
    const Conversion temperatures[] = {{-40.0, 0, 1, -40.0},
                                       {0.0, 0, 2, 273.15},
                                       {212.0, 1, 0, 100.0},
                                       {300.0, 2, 1, 80.33},
                                       {5.0, 7, 7, 5.0}};
    for (const auto& c : temperatures)
        EXPECT_NEAR(CSurveyUtility::ConvertTemperature(c.value, c.from, c.to), c.expected, 1e-9);
    const Conversion pressures[] = {
        {1013.25, 0, 2, 29.92126}, {760.0, 1, 0, 1013.25}, {29.92126, 2, 1, 760.0}, {1.0, 5, 0, 1013.25}};
    for (const auto& c : pressures)
        EXPECT_NEAR(CSurveyUtility::ConvertPressure(c.value, c.from, c.to), c.expected, 1e-4);
}

struct Normalized {
    double value;
    int unit;
    double expected;
};

TEST(SurveyUtilityAngles, NormalizeIntoTheCircle) {
    const Normalized cases[] = {
        {360.0, 6, 0.0},  {-0.5, 6, 359.5},   {725.0, 8, 5.0},
        {400.0, 12, 0.0}, {-50.0, 12, 350.0}, {7.0, 11, 7.0 - 6.2831853071796},
        {45.0, 22, 45.0}, {-3.0, 26, -3.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CSurveyUtility::NormalizeAngle(c.value, c.unit), c.expected, 1e-12) << c.value;
    const double tiny = CSurveyUtility::NormalizeAngle(-1e-20, 6);
    EXPECT_TRUE(tiny >= 0.0 && tiny < 360.0);
    const Normalized signedCases[] = {
        {180.0, 6, 180.0}, {180.000001, 6, -179.999999}, {200.0, 12, 200.0},
        {270.0, 7, -90.0}, {-190.0, 6, 170.0},
    };
    for (const auto& c : signedCases)
        EXPECT_NEAR(CSurveyUtility::NormalizeAngleSigned(c.value, c.unit), c.expected, 1e-9) << c.value;
}

TEST(SurveyUtilityAngles, HugeAndInfiniteAnglesReturnAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    const double big = CSurveyUtility::NormalizeAngle(1e20, 6);
    EXPECT_TRUE(big >= 0.0 && big < 360.0);
    EXPECT_EQ(CSurveyUtility::NormalizeAngle(kInf, 6), kInf);
    EXPECT_TRUE(std::isnan(CSurveyUtility::NormalizeAngleSigned(std::nan(""), 12)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(SurveyUtilityTest, DirectionConventionAndRounding) {
    EXPECT_EQ(util_.ApplyDirectionConvention(270.0), 270.0);
    util_.SetDirection(1, 0);
    EXPECT_EQ(util_.ApplyDirectionConvention(270.0), 90.0);
    util_.SetDirection(2, 0);
    EXPECT_EQ(util_.ApplyDirectionConvention(270.0), 270.0);
    EXPECT_DOUBLE_EQ(CSurveyUtility::RoundToDecimals(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(CSurveyUtility::RoundToDecimals(-1.25, 1), -1.2);
    EXPECT_DOUBLE_EQ(CSurveyUtility::RoundToDecimals(0.5, 0), 1.0);
    EXPECT_FALSE(CSurveyUtility::IsFiniteNumber(-kInf));
    EXPECT_FALSE(CSurveyUtility::IsFiniteNumber(std::nan("")));
    EXPECT_TRUE(CSurveyUtility::IsFiniteNumber(UNDEFINED_VALUE));
}

struct LengthText {
    double value;
    int station;
    int from;
    int to;
    int precision;
    const wchar_t* expected;
};

TEST_F(SurveyUtilityTest, LengthTexts) {
    const LengthText cases[] = {
        {12.3456, 0, 1, 1, 3, L"12.346m"},
        {12.3456, 0, 1, 2, 2, L"40.50'"},
        {1.0, 0, 4, 4, -1, L"1.000'"},
        {1.0, 0, 1, 1, 9, L"1.000m"},
        {-0.0001, 0, 1, 1, 3, L"0.000m"},
        {-0.25, 0, 1, 1, 2, L"-0.25m"},
        {1.234, 0, 1, 23, 1, L"1234.0mm"},
        {1.5, 0, 1, 24, 2, L"150.00cm"},
        {0.3048, 0, 1, 25, 2, L"12.00\""},
        {12.0, 0, 25, 25, 9, L"12.000\""},
        {5.5, 0, 3, 3, -1, L"5'6\""},
        {5.52, 0, 3, 3, -1, L"5'6 1/4\""},
        {5.5 + 1.0 / 192.0, 0, 5, 5, 3, L"5'6 1/16\""},
        {0.999, 0, 3, 3, -1, L"1'0\""},
        {-0.001, 0, 3, 3, -1, L"0'0\""},
        {-5.5, 0, 3, 3, -1, L"-5'6\""},
        {1.0, 0, 1, 99, 3, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util_.FormatUnitLen(c.value, c.station, c.from, c.to, c.precision), c.expected) << c.value;
    util_.SetUnitLen(2, 0);
    util_.SetPrecLen(1, 0);
    EXPECT_EQ(util_.FormatUnitLen(1.0, 0, 1, 0, -1), L"3.3'");
}

TEST_F(SurveyUtilityTest, StationTexts) {
    struct Case {
        int form;
        double value;
        int to;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {1, 1234.5, 1, L"1+234.500"},     {1, 5.0, 1, L"0+005.000"},    {1, -12.3, 1, L"-0+012.300"},
        {1, 12345.678, 1, L"12+345.678"}, {0, 1234.5, 1, L"12+34.500"}, {0, 5.0, 1, L"0+05.000"},
        {1, 1234.5, 3, L"1+234.50"},      {2, 1234.5, 1, L"1234.500m"}, {1, -0.0000001, 1, L"0+000.000"},
    };
    for (const auto& c : cases) {
        util_.SetStation(c.form);
        EXPECT_EQ(util_.FormatUnitLen(c.value, 1, c.to, c.to, 3), c.expected) << c.form << " " << c.value;
    }
}

TEST(SurveyUtilitySplit, FeetInchesAndSixteenths) {
    struct Case {
        double feet;
        int sign, whole, inches, numerator, denominator;
    };
    const Case cases[] = {
        {5.52, 1, 5, 6, 1, 4},
        {0.999, 1, 1, 0, 0, 16},
        {11.0 / 12.0 + 0.9999 / 12.0, 1, 1, 0, 0, 16},
        {-2.0 - 3.5 / 12.0, -1, 2, 3, 1, 2},
        {1.0 / 32.0 / 12.0, 1, 0, 0, 1, 16},
        {6.0 / 16.0 / 12.0, 1, 0, 0, 3, 8},
    };
    for (const auto& c : cases) {
        int sign = 0, feet = 0, inches = 0, numerator = 0, denominator = 0;
        CSurveyUtility::SplitFeetInches(c.feet, &sign, &feet, &inches, &numerator, &denominator);
        EXPECT_EQ(sign, c.sign) << c.feet;
        EXPECT_EQ(feet, c.whole) << c.feet;
        EXPECT_EQ(inches, c.inches) << c.feet;
        EXPECT_EQ(numerator, c.numerator) << c.feet;
        EXPECT_EQ(denominator, c.denominator) << c.feet;
    }
}

struct AngleText {
    double value;
    int direction;
    int from;
    int to;
    int precision;
    const wchar_t* expected;
};

TEST_F(SurveyUtilityTest, AngleTexts) {
    const double dms = 12.0 + 34.0 / 60.0 + 56.0 / 3600.0;
    const AngleText cases[] = {
        {359.99999, 1, 6, 6, 3, L"0.000\u00b0"},
        {-90.0, 1, 6, 6, 1, L"270.0\u00b0"},
        {-12.5, 0, 6, 6, 2, L"-12.50\u00b0"},
        {45.5, 0, 6, 7, 2, L"45\u00b030.00'"},
        {10.99999999, 0, 6, 7, 2, L"11\u00b000.00'"},
        {dms, 0, 6, 8, 0, L"12\u00b034'56\""},
        {dms, 0, 0, 8, 2, L"12\u00b034'56.00\""},
        {-12.5, 0, 6, 8, 0, L"-12\u00b030'00\""},
        {10.9999999, 0, 6, 8, 0, L"11\u00b000'00\""},
        {dms + 0.3 / 3600.0, 0, 6, 8, 21, L"12\u00b034'56.5\""},
        {dms, 0, 6, 8, 25, L"12\u00b034'56.0\""},
        {dms + 0.78 / 3600.0, 0, 6, 8, 25, L"12\u00b034'56.78\""},
        {dms, 0, 6, 8, 15, L"12\u00b034'56.0\""},
        {-33.5, 0, 6, 9, -1, L"S33\u00b030'00.00000\""},
        {33.5, 0, 6, 9, 1, L"N33\u00b030'00.0\""},
        {120.25, 0, 6, 10, 0, L"E120\u00b015'00\""},
        {-120.25, 0, 6, 10, 0, L"W120\u00b015'00\""},
        {12.0 + 34.0 / 60.0 + 56.78 / 3600.0, 0, 6, 22, 2, L"12.345678"},
        {-(5.0 + 4.0 / 60.0 + 3.0 / 3600.0), 0, 6, 22, 0, L"-5.0403"},
        {90.0, 0, 6, 12, 3, L"100.000gon"},
        {1.5, 0, 11, 11, 2, L"1.50rad"},
        {0.5, 0, 6, 26, 1, L"1800.0\""},
        {45.0, 0, 6, 99, 1, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util_.FormatUnitAng(c.value, c.direction, c.from, c.to, c.precision), c.expected)
            << c.value;
    // The default precision is set 0's; 0 for the unit is the current one.
    util_.SetUnitAng(7, 0);
    util_.SetPrecAng(1, 0);
    EXPECT_EQ(util_.FormatUnitAng(45.5, 0, 0, 0, -1), L"45\u00b030.0'");
}

TEST_F(SurveyUtilityTest, BearingTextsOfDirections) {
    util_.SetDirection(2, 0);
    const AngleText cases[] = {
        {45.0, 1, 6, 6, 1, L"N45.0\u00b0E"},       {135.0, 1, 6, 6, 1, L"S45.0\u00b0E"},
        {225.0, 1, 6, 8, 0, L"S45\u00b000'00\"W"}, {315.5, 1, 6, 7, 1, L"N44\u00b030.0'W"},
        {-45.0, 1, 6, 6, 0, L"N45\u00b0W"},        {150.0, 1, 6, 12, 1, L"S33.3gonE"},
        {135.0, 0, 6, 6, 1, L"135.0\u00b0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util_.FormatUnitAng(c.value, c.direction, c.from, c.to, c.precision), c.expected)
            << c.value;
}

// Every whole second of the circle, written in DMS and in latitude form, carries into minutes
// and degrees and never shows a minus or a 60.
TEST_F(SurveyUtilityTest, WholeSecondsAroundTheCircle) {
    for (int k = 0; k < 360 * 3600; k += 293) {
        const double value = k / 3600.0;
        const CString expected = FormatText(L"%d\u00b0%02d'%02d\"", k / 3600, k % 3600 / 60, k % 60);
        ASSERT_EQ(util_.FormatUnitAng(value, 0, 6, 8, 0), expected) << k;
        ASSERT_EQ(util_.FormatUnitAng(value, 0, 6, 9, 0), L"N" + expected) << k;
        const CString withDecimals = util_.FormatUnitAng(value, 0, 6, 8, 3);
        ASSERT_EQ(withDecimals.Find(L'-'), -1) << k;
        ASSERT_EQ(withDecimals.Find(L"60."), -1) << k;
    }
}

// Seconds short of a minute round to what the precision shows, not up to the next minute.
TEST_F(SurveyUtilityTest, SecondsJustBelowAMinute) {
    const AngleText cases[] = {
        {59.4 / 3600.0, 0, 6, 8, 0, L"0\u00b000'59\""},
        {59.92 / 3600.0, 0, 6, 8, 1, L"0\u00b000'59.9\""},
        {59.96 / 3600.0, 0, 6, 8, 1, L"0\u00b001'00.0\""},
        {(60 + 54.9) / 3600.0, 0, 6, 8, 24, L"0\u00b001'50\""},
        {(60 + 55.1) / 3600.0, 0, 6, 8, 24, L"0\u00b002'00\""},
        {59.7 / 3600.0, 0, 6, 8, 20, L"0\u00b000'59.8\""},
        {1.0 - 0.01 / 3600.0, 0, 6, 8, 22, L"1\u00b000'00\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util_.FormatUnitAng(c.value, c.direction, c.from, c.to, c.precision), c.expected)
            << c.value;
}

TEST_F(SurveyUtilityTest, AreaAndVolumeTexts) {
    EXPECT_EQ(util_.FormatUnitArea(10000.0, 13, 14), L"1.000ha");
    EXPECT_EQ(util_.FormatUnitArea(1.0, 0, 15), L"10.764SqFt");
    EXPECT_EQ(util_.FormatUnitArea(-4046.8564224, 13, 16), L"-1.000Acre");
    EXPECT_EQ(util_.FormatUnitArea(2.5, 0, 0), L"2.500m\u00b2");
    EXPECT_EQ(util_.FormatUnitArea(1.0, 13, 12), L"");
    EXPECT_EQ(util_.FormatUnitVol(12.34, 19, 19), L"12.3 m\u00b3");
    EXPECT_EQ(util_.FormatUnitVol(1.0, 19, 20), L"35.3 CubeFt(Intl)");
    EXPECT_EQ(util_.FormatUnitVol(-1.0, 19, 21), L"-35.3 CubeFt(US)");
    EXPECT_EQ(util_.FormatUnitVol(1.0, 19, 22), L"");
}

TEST_F(SurveyUtilityTest, UndefinedAndInfiniteValuesGiveEmptyTexts) {
    for (const double value : {UNDEFINED_VALUE, kInf, -kInf, std::nan("")}) {
        EXPECT_EQ(util_.FormatUnitLen(value, 0, 1, 1, 3), L"");
        EXPECT_EQ(util_.FormatUnitLen(value, 1, 1, 1, 3), L"");
        EXPECT_EQ(util_.FormatUnitAng(value, 1, 6, 8, 0), L"");
        EXPECT_EQ(util_.FormatUnitArea(value, 13, 13), L"");
        EXPECT_EQ(util_.FormatUnitVol(value, 19, 19), L"");
    }
}

TEST_F(SurveyUtilityTest, ParseReadsTheLeadingNumber) {
    EXPECT_EQ(util_.Parse(L" 12.5abc"), 12.5);
    EXPECT_EQ(util_.Parse(L"abc"), 0.0);
    EXPECT_EQ(util_.Parse(L"-3e5"), -3.0);
    EXPECT_EQ(util_.Parse(L"+7.25 m"), 7.25);
    EXPECT_EQ(util_.FormatDouble(2.0 / 3.0, 4), L"0.6667");
    EXPECT_EQ(util_.FormatDouble(1.5, -1), L"1.500000");
}

// The short path writes from a scaled whole number: every digit, sign and rounding half must be
// those of the correctly rounded fixed form.
TEST(SurveyUtilityFixed, AppendDoubleWritesTheFixedFormDigitForDigit) {
    const auto expected = [](double value, int decimals) {
        char digits[1024];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
        return std::wstring(digits, end);
    };
    const auto written = [](double value, int decimals) {
        std::wstring out = L"x";
        CSurveyUtility::AppendDouble(out, value, decimals);
        return out.substr(1);
    };
    const double edges[] = {0.0,       -0.0,         0.5,        1.5,   2.5,      0.125,      0.375,
                            -0.0004,   -0.00049,     0.0005,     1e-12, 999.9995, 1234567.89, 0.045,
                            1.0000005, 5000.0000001, 1e11 + 0.5, 1e12,  4.35,     -2.675};
    for (int decimals = 0; decimals <= 10; ++decimals)
        for (const double value : edges)
            EXPECT_EQ(written(value, decimals), expected(value, decimals)) << value << " " << decimals;
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const int decimals = int(state % 10);
        const double scale = std::pow(10.0, double(int(state >> 8) % 16 - 4));
        const double value = (double(state >> 11) / double(1ull << 53) - 0.3) * scale;
        // Values on a written half: the thousandths of a surveyed length.
        const double half = std::round(value * 1000.0) / 1000.0 + 0.0005;
        ASSERT_EQ(written(value, decimals), expected(value, decimals)) << value << " " << decimals;
        ASSERT_EQ(written(half, 3), expected(half, 3)) << half;
    }
}

// The number goes after what the text holds, which stays, and every value
// printf writes, the huge, the non-finite and those of more decimals included, reads the same.
TEST(SurveyUtilityFixed, AppendDoubleWritesAsPrintfAfterTheText) {
    const auto printed = [](double value, int decimals) {
        char digits[512];
        std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
        return std::wstring(digits, digits + std::strlen(digits));
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {inf,    -inf,          std::numeric_limits<double>::quiet_NaN(),
                             1e300,  -1e15,         999999999999.5,
                             99.995, 9.9999999995,  0.00005,
                             -0.0,   123456.000049, 1e-5};
    std::wstring out = L"N ";
    std::wstring expected = L"N ";
    for (int decimals = 0; decimals <= 12; ++decimals)
        for (const double value : values) {
            CSurveyUtility::AppendDouble(out, value, decimals);
            expected += printed(value, decimals) + L",";
            out += L',';
        }
    EXPECT_EQ(out, expected);
    std::uint64_t state = 2463534242ull;
    for (int i = 0; i < 100000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const int decimals = int(state % 10);
        // Magnitudes from 10^-6 to 10^13, across the limit of the short path.
        const double value = (double(state >> 11) / double(1ull << 53) - 0.5) *
                             std::pow(10.0, double(int(state >> 4) % 20 - 6));
        std::wstring text = L"E ";
        CSurveyUtility::AppendDouble(text, value, decimals);
        ASSERT_EQ(text, L"E " + printed(value, decimals)) << value << " " << decimals;
    }
}

TEST_F(SurveyUtilityTest, RecallPointsWithTheNotFoundBox) {
    services_.Add(L"12", 100.0, 200.0);
    EXPECT_TRUE(util_.PointExists(L"12", 1));
    EXPECT_FALSE(util_.PointExists(L"13", 0));
    EXPECT_TRUE(services_.boxes.empty());
    EXPECT_FALSE(util_.PointExists(L"13", 1));
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_EQ(services_.boxes[0].title, L"Point");
    EXPECT_EQ(services_.boxes[0].message, L"The point was not found.");
    EXPECT_FALSE(util_.PointExists(L"", 1));
    EXPECT_EQ(services_.boxes.size(), 1u);

    CgPoint* point = nullptr;
    EXPECT_FALSE(util_.RecallPoint(L"12", nullptr, 1));
    ASSERT_TRUE(util_.RecallPoint(L"12", &point, 1));
    EXPECT_EQ(FakeUtilityServices::Of(point)->north, 200.0);
    // A pointer already on the point needs no lookup, even when the store lost the point.
    services_.Remove(L"12");
    const int lookups = services_.lookups;
    EXPECT_TRUE(util_.RecallPoint(L"12", &point, 1));
    EXPECT_EQ(services_.lookups, lookups);
    CgPoint* kept = point;
    EXPECT_FALSE(util_.RecallPoint(L"14", &point, 1));
    EXPECT_EQ(point, kept);
    EXPECT_EQ(services_.boxes.size(), 2u);
}

TEST_F(SurveyUtilityTest, RecallPntFillsTheRecord) {
    services_.Add(L"7", 10.0, 20.0);
    Pnt record;
    EXPECT_FALSE(util_.RecallPnt(L"7", nullptr, 1));
    EXPECT_FALSE(util_.RecallPnt(L"", &record, 1));
    EXPECT_TRUE(services_.boxes.empty());
    ASSERT_TRUE(util_.RecallPnt(L"7", &record, 1));
    EXPECT_EQ(record.GetIdTxt(), L"7");
    EXPECT_EQ(record.east, 10.0);
    record.east = 99.0;
    EXPECT_TRUE(util_.RecallPnt(L"7", &record, 1));
    EXPECT_EQ(record.east, 99.0);
    EXPECT_FALSE(util_.RecallPnt(L"8", &record, 1));
    EXPECT_EQ(services_.boxes.size(), 1u);
}

class SurveyUtilityFilesTest : public SurveyUtilityTest {
protected:
    void SetUp() override {
        previous_ = DeviceRoot::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("util-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "Projects" / "Job1");
        std::ofstream(root_ / "Projects" / "Job1" / "Site.raw") << "x";
        DeviceRoot::SetRoot(root_);
    }
    void TearDown() override {
        DeviceRoot::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

TEST_F(SurveyUtilityFilesTest, FindFolderAndFileKeepTheStoredSpelling) {
    EXPECT_TRUE(util_.FindFolder(L"\\Projects\\JOB1\\"));
    EXPECT_EQ(util_.GetLastFolderFound(), L"\\Projects\\Job1\\");
    EXPECT_FALSE(util_.FindFolder(L"\\Projects\\Job1\\Site.raw"));
    EXPECT_EQ(util_.GetLastFolderFound(), L"");
    EXPECT_FALSE(util_.FindFolder(L""));
    EXPECT_TRUE(util_.FindFile(L"\\Projects\\Job1\\site.RAW"));
    EXPECT_EQ(util_.GetLastFileFound(), L"\\Projects\\Job1\\Site.raw");
    EXPECT_FALSE(util_.FindFile(L"\\Projects\\Job1"));
    EXPECT_EQ(util_.GetLastFileFound(), L"");
    EXPECT_FALSE(util_.FindFile(L"\\Projects\\Job2\\Site.raw"));
}

TEST(SurveyUtilityPaths, FileNamesAndExtensions) {
    EXPECT_EQ(CSurveyUtility::GetFileName(L"C:\\x\\y.txt"), L"y.txt");
    EXPECT_EQ(CSurveyUtility::GetFileName(L"a/b:c"), L"c");
    EXPECT_EQ(CSurveyUtility::GetFileName(L"plain"), L"plain");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"\\a.b\\file"), L"");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"name.raw"), L".raw");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"name."), L".");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"my.job file"), L"");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"a.b/c"), L"");
    EXPECT_EQ(CSurveyUtility::GetFileExtension(L"none"), L"");
}

// Out in Windows-1252 (the euro sign is 0x80 there), in one character per byte.
TEST(SurveyUtilityBytes, CodePageOutAndBytesIn) {
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    CSurveyUtility::ToAnsi(L"0123456789", buffer, 5);
    EXPECT_STREQ(buffer, "0123");
    char small[8];
    CSurveyUtility::ToAnsi(CString(L"A\u00e9\u20ac\u0152\u03a9"), small, 8);
    EXPECT_EQ(static_cast<unsigned char>(small[1]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(small[2]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(small[3]), 0x8C);
    EXPECT_EQ(small[4], '?') << "omega is not in the code page";
    EXPECT_EQ(small[5], '\0');
    char untouched = 'q';
    CSurveyUtility::ToAnsi(L"abc", &untouched, 0);
    EXPECT_EQ(untouched, 'q');

    const char bytes[] = {'a', char(0xE9), char(0xFF), '\0', 'z'};
    EXPECT_EQ(CSurveyUtility::FromAnsi(bytes, 0), CString(L"a\u00e9\u00ff"));
    EXPECT_EQ(CSurveyUtility::FromAnsi(bytes, 5), CString(L"a\u00e9\u00ff", 3) + CString(L'\0') + L"z");
    CString text = L"old";
    CSurveyUtility::FromAnsiBytes(nullptr, text, 0);
    EXPECT_EQ(text, L"");
}

TEST(SurveyUtilityGeometry, CircleCentreAndLines) {
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(CSurveyUtility::CircleCentre(0, 0, 2, 0, 0, 2, &x, &y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_TRUE(CSurveyUtility::CircleCentre(0, 0, 2, 0, 0, 2, nullptr, nullptr));
    x = y = 42.0;
    EXPECT_FALSE(CSurveyUtility::CircleCentre(0, 0, 1, 1, 2, 2, &x, &y));
    EXPECT_EQ(x, 42.0);

    ASSERT_TRUE(CSurveyUtility::LineIntersection(0, 0, 1, 0, 1, -1, 1, 1, &x, &y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    // A determinant of 1e-9 counts as parallel.
    EXPECT_FALSE(CSurveyUtility::LineIntersection(0, 0, 1, 0, 0, 1, 1, 1 + 1e-9, &x, &y));
    EXPECT_EQ(x, 1.0);
}

TEST(SurveyUtilityGeometry, LineAndCircle) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(CSurveyUtility::IntersectLineCircle(-2, 0, 2, 0, 0, 0, 1, &x1, &y1, &x2, &y2));
    EXPECT_DOUBLE_EQ(x1, 1.0);
    EXPECT_DOUBLE_EQ(y1, 0.0);
    EXPECT_DOUBLE_EQ(x2, -1.0);
    ASSERT_TRUE(CSurveyUtility::IntersectLineCircle(2, 0, -2, 0, 0, 0, 1, &x1, &y1, &x2, &y2));
    EXPECT_DOUBLE_EQ(x1, -1.0);
    EXPECT_DOUBLE_EQ(x2, 1.0);
    ASSERT_TRUE(CSurveyUtility::IntersectLineCircle(10, 4, 10, 5, 10, 0, 2, &x1, &y1, &x2, &y2));
    EXPECT_DOUBLE_EQ(y1, 2.0);
    EXPECT_DOUBLE_EQ(y2, -2.0);
    // Tangent: two equal points.
    ASSERT_TRUE(CSurveyUtility::IntersectLineCircle(-2, 1, 2, 1, 0, 0, 1, &x1, &y1, &x2, &y2));
    EXPECT_DOUBLE_EQ(x1, x2);
    x1 = 7.0;
    EXPECT_FALSE(CSurveyUtility::IntersectLineCircle(-2, 3, 2, 3, 0, 0, 1, &x1, &y1, &x2, &y2));
    EXPECT_FALSE(CSurveyUtility::IntersectLineCircle(0.5, 0, 0.5, 0, 0, 0, 1, &x1, &y1, &x2, &y2));
    EXPECT_EQ(x1, 7.0);
}

TEST(SurveyUtilityGeometry, TwoCircles) {
    int count = -1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(CSurveyUtility::IntersectCircles(0, 0, 1, 2, 0, 1, &count, &x1, &y1, &x2, &y2));
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(x1, 1.0);
    EXPECT_DOUBLE_EQ(x2, 1.0);
    EXPECT_DOUBLE_EQ(y1, 0.0);
    ASSERT_TRUE(CSurveyUtility::IntersectCircles(0, 0, 1, 1, 0, 1, &count, &x1, &y1, &x2, &y2));
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(x1, 0.5);
    EXPECT_NEAR(y1, -std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(y2, std::sqrt(0.75), 1e-12);
    // Inner tangency at a rounding edge still gives real points.
    ASSERT_TRUE(CSurveyUtility::IntersectCircles(0, 0, 0.3, 0.1, 0.0, 0.2, &count, &x1, &y1, &x2, &y2));
    EXPECT_FALSE(std::isnan(y1));
    for (const auto& apart :
         {std::array<double, 6>{0, 0, 1, 3, 0, 1}, std::array<double, 6>{0, 0, 5, 1, 0, 1},
          std::array<double, 6>{1, 1, 2, 1, 1, 2}}) {
        count = -1;
        EXPECT_FALSE(CSurveyUtility::IntersectCircles(apart[0], apart[1], apart[2], apart[3], apart[4],
                                                      apart[5], &count, &x1, &y1, &x2, &y2));
        EXPECT_EQ(count, 0);
    }
}

double variantOf(WORD year, WORD month, WORD day, WORD hour = 0) {
    SYSTEMTIME time;
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    double variant = 0.0;
    SystemTimeToVariantTime(&time, &variant);
    return variant;
}

TEST(SurveyUtilityDates, DatesAfterTheGpsEpoch) {
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(variantOf(1980, 1, 6)), L"");
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(variantOf(1980, 1, 6, 1)), L"1980-01-06");
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(variantOf(2010, 3, 4)), L"2010-03-04");
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(variantOf(2010, 3, 4), false), L"");
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(std::nan("")), L"");
    EXPECT_EQ(CSurveyUtility::FormatDateAfterGpsEpoch(1e9), L"  -1--1--1");
}

TEST_F(SurveyUtilityTest, HandheldModelFromTheDeviceTexts) {
    struct Case {
        const wchar_t* manufacturer;
        const wchar_t* oem;
        bool expected;
    };
    const Case cases[] = {
        {L"KV518 Inc", L"", true}, {L"kv518", L"", false},          {L"", L"xKV518", true},
        {L"", L"kv518", false},    {L"Acme", L"Model kv518", true}, {L"Acme", L"PS236", false},
    };
    for (const auto& c : cases) {
        services_.systemTexts[262] = c.manufacturer;
        services_.systemTexts[258] = c.oem;
        EXPECT_EQ(CSurveyUtility::IsPs236Device(), c.expected) << c.manufacturer << "|" << c.oem;
    }
}

} // namespace
