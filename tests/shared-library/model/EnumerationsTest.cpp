/*
 * Pins down the tables that link enumeration codes to their XML texts. A code is the position of
 * its text in the table, so parseString, ToString, streamOut and getCount must agree on order and
 * length. An unknown text parses to -1, and a code outside the table gives an empty text.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Enumerations.h"

#include <gtest/gtest.h>

// Matching is exact in case, blanks and length: a trailing blank, a doubled inner blank or a
// capital letter each lead to -1.
TEST(EnumerationsTest, TextsParseExactly) {
    struct Case {
        int (*parse)(CString);
        const wchar_t* text;
        int code;
    } cases[] = {
        {&EnumStateType::parseString, L"existing", EnumStateType::kExisting},
        {&EnumStateType::parseString, L"Existing", -1},
        {&EnumStateType::parseString, L"", -1},
        {&EnumStateType::parseString, L"null", 0},
        {&EnumStateType::parseString, L"existing ", -1},
        {&EnumStateType::parseString, L"proposedproposedproposedproposed", -1},
        {&EnumAngularType::parseString, L"decimal degrees", 3},
        {&EnumAngularType::parseString, L"decimal  degrees", -1},
        {&EnumSurveyRoleType::parseString, L"to stake out", 2},
        {&EnumImpVolume::parseString, L"cubicFeet", 4},
        {&EnumImpLinear::parseString, L"USSurveyFoot", 2},
        {&EnumMetLinear::parseString, L"Meter", -1},
        {&EnumMetPressure::parseString, L"millimeterHG", 4},
        {&EnumZoneCategoryType::parseString, L"vertical_pillar", 19},
        {&EnumSpiralType::parseString, L"revSinusoid", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parse(c.text), c.code) << CString(c.text).utf8();
}

TEST(EnumerationsTest, CodesOutsideTheTableHaveNoText) {
    EXPECT_EQ(EnumStateType::ToString(3), L"existing");
    EXPECT_EQ(EnumStateType::ToString(5), L"");
    EXPECT_EQ(EnumStateType::ToString(-1), L"");
    EXPECT_EQ(written([](FStream& s) {
                  // The two codes outside the table write nothing, so the output holds only the
                  // text of code 4.
                  EnumStateType::streamOut(5, s);
                  EnumStateType::streamOut(-1, s);
                  EnumStateType::streamOut(4, s);
              }),
              "proposed");
}

// Two volume codes share one text. Parsing finds the earlier entry, so kCubicFeet2 comes back as
// kCubicFeet and does not survive a round trip.
TEST(EnumerationsTest, DuplicateVolumeTextReadsBackAsTheFirstCode) {
    std::string text = written([](FStream& s) { EnumImpVolume::streamOut(EnumImpVolume::kCubicFeet2, s); });
    EXPECT_EQ(text, "cubicFeet");
    EXPECT_EQ(EnumImpVolume::parseString(CString::FromUtf8(text)), EnumImpVolume::kCubicFeet);
}

TEST(EnumerationsTest, CountsAreTheTableLengths) {
    EXPECT_EQ(EnumSurveyRoleType::getCount(), 8);
    EXPECT_EQ(EnumStateType::getCount(), 5);
    EXPECT_EQ(EnumPointGeometryType::getCount(), 3);
    EXPECT_EQ(EnumDTMAttributeType::getCount(), 15);
    EXPECT_EQ(EnumImpVolume::getCount(), 7);
}

// Holds only for tables without repeated texts, since a repeated one would read back as its first
// code.
TEST(EnumerationsTest, EveryTextReadsBackAsItsCode) {
    for (int code = 0; code < EnumDTMAttributeType::getCount(); ++code)
        EXPECT_EQ(EnumDTMAttributeType::parseString(EnumDTMAttributeType::ToString(code)), code);
    for (int code = 0; code < EnumZoneCategoryType::getCount(); ++code)
        EXPECT_EQ(EnumZoneCategoryType::parseString(EnumZoneCategoryType::ToString(code)), code);
}
