// The parameter field: each value kind shown and typed back, choices, the flattening from the
// two radii, and the empty and zero entries.
#include "GeodesyTestSupport.h"

#include "program/geodesy/CGeocsField.h"
#include "program/ui/COptionTreeItem.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using CGeocsFieldTest = EngineTest;

CGeocsField field(int kind, double value, const CString& label = L"Caption", int code = 20) {
    CGeocsField f;
    f.SetDefinition(code, label, kind);
    f.SetValue(value);
    return f;
}

TEST_F(CGeocsFieldTest, EveryKindShowsItsTextAndReadsItBack) {
    constexpr double kPi = 3.14159265358979323846;
    struct Case {
        int kind;
        double value;
        const wchar_t* text; // null: only the round trip is checked
        double tolerance;
    };
    const Case cases[] = {
        {0, 0.5 * kPi / 180.0, nullptr, 1e-9},
        {1, 500000.125, L"500000.125000", 1e-9},
        {2, 0.9996, L"0.999600000", 1e-12},
        {3, -117.5 * kPi / 180.0, nullptr, 1e-7},
        {4, 34.25 * kPi / 180.0, nullptr, 1e-7},
        {5, 17, L"17", 0},
        {6, 0.003352810665, L"298.257224", 1e-9},
        {7, 0.35, L"0.350000\"", 1e-12},
        {8, 49.5, nullptr, 1e-5},
        {9, -17.666666, nullptr, 1e-5},
        {10, 30.28813972, nullptr, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGeocsField shown = field(c.kind, c.value);
        const CString text = shown.GetValueText();
        EXPECT_FALSE(text.IsEmpty());
        if (c.text) {
            EXPECT_EQ(text, CString(c.text));
        }
        CGeocsField typed;
        typed.SetDefinition(20, L"Caption", c.kind);
        ASSERT_EQ(typed.SetValueText(text), 1) << text.utf8();
        EXPECT_EQ(typed.HasValue(), 1);
        // The flattening is shown to six decimals of its inverse.
        const double tolerance = c.kind == 6 ? 1e-11 : c.tolerance;
        EXPECT_NEAR(typed.GetValue(), c.value, tolerance) << text.utf8();
    }
}

TEST_F(CGeocsFieldTest, AnglesShowAsTheSurveyUtilityFormatsThem) {
    CGeocsField latitude = field(8, 49.5);
    CGeocsField longitude = field(9, -17.5);
    CGeocsField azimuth = field(10, 30.5);
    EXPECT_NE(latitude.GetValueText(), longitude.GetValueText());
    EXPECT_GE(azimuth.GetValueText().Find(L"30"), 0) << azimuth.GetValueText().utf8();
    CGeocsField south;
    south.SetDefinition(21, L"Latitude", 8);
    ASSERT_EQ(south.SetValueText(field(8, -12.25).GetValueText()), 1);
    EXPECT_NEAR(south.GetValue(), -12.25, 1e-6) << "the hemisphere prefix keeps the sign";
}

TEST_F(CGeocsFieldTest, ChoicesShowTheirOptionByIndex) {
    CGeocsField hemisphere = field(5, 1, L"Hemisphere|North|South", 54);
    EXPECT_EQ(hemisphere.GetLabel(), CString(L"Hemisphere"));
    EXPECT_EQ(hemisphere.GetValueText(), CString(L"South"));
    hemisphere.SetValue(0);
    EXPECT_EQ(hemisphere.GetValueText(), CString(L"North"));
    hemisphere.SetValue(2);
    EXPECT_EQ(hemisphere.GetValueText(), CString());
    ASSERT_EQ(hemisphere.SetValueText(L"South"), 1);
    EXPECT_EQ(hemisphere.GetValue(), 1.0);
    ASSERT_EQ(hemisphere.SetValueText(L"0"), 1);
    EXPECT_EQ(hemisphere.GetValue(), 0.0);
    EXPECT_EQ(hemisphere.SetValueText(L"East"), 0);
    EXPECT_EQ(field(5, 17, L"Zone").GetLabel(), CString(L"Zone"));
}

TEST_F(CGeocsFieldTest, EmptyZeroAndBadEntries) {
    CGeocsField flattening;
    flattening.SetDefinition(206, L"Inverse flattening", 6);
    const CString sphere = flattening.GetValueText();
    EXPECT_FALSE(sphere.IsEmpty()) << "no flattening shows its own text";
    EXPECT_EQ(field(6, 0.0005, L"f", 206).GetValueText(), sphere);
    EXPECT_EQ(flattening.SetValueText(L"0"), 0) << "an inverse flattening of 0 is refused";
    EXPECT_EQ(flattening.HasValue(), 0);

    CGeocsField length = field(1, 12.5);
    ASSERT_EQ(length.SetValueText(L""), 1);
    EXPECT_EQ(length.HasValue(), 0) << "an empty text is no value, not a stored 0";
    EXPECT_EQ(length.GetValueText(), CString());
    ASSERT_EQ(length.SetValueText(L"0"), 1);
    EXPECT_EQ(length.HasValue(), 1);
    EXPECT_EQ(length.GetValue(), 0.0);
    CString error;
    EXPECT_EQ(length.SetValueText(L"abc", &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(length.GetValue(), 0.0);

    // Typing what the field shows changes nothing.
    CGeocsField scale = field(2, 0.99960000012);
    ASSERT_EQ(scale.SetValueText(scale.GetValueText()), 1);
    EXPECT_EQ(scale.GetValue(), 0.99960000012);

    CGeocsField beyond = field(11, 1.0);
    EXPECT_EQ(beyond.GetValueText(), CString());
    EXPECT_EQ(beyond.SetValueText(L"1"), 0);
    EXPECT_EQ(beyond.GetValue(), 1.0);
}

TEST_F(CGeocsFieldTest, RadiiKeepTheFlatteningComputed) {
    CGeocsField equatorial, polar, flattening;
    equatorial.SetDefinition(204, L"Equatorial radius", 1);
    polar.SetDefinition(205, L"Polar radius", 1);
    flattening.SetDefinition(206, L"Inverse flattening", 6);
    COptionTreeItem shown;
    flattening.SetTreeItem(&shown);
    equatorial.SetLink(CGeocsField::kEquatorialRole, &flattening);
    polar.SetLink(CGeocsField::kPolarRole, &flattening);

    ASSERT_EQ(equatorial.SetValueText(L"6378137"), 1);
    EXPECT_EQ(flattening.HasValue(), 0) << "the polar radius is still missing";
    ASSERT_EQ(polar.SetValueText(L"6356752.314245"), 1);
    ASSERT_EQ(flattening.HasValue(), 1);
    EXPECT_NEAR(flattening.GetValue(), (6378137.0 - 6356752.314245) / 6378137.0, 1e-15);
    EXPECT_EQ(flattening.GetValueText(), CString(L"298.257224"));
    ASSERT_EQ(equatorial.SetValueText(L""), 1);
    EXPECT_EQ(flattening.HasValue(), 0);

    CGeocsField other = field(1, 5.0, L"Other", 106);
    other.UpdateFlattening(CGeocsField::kEquatorialRole, 6378137.0);
    EXPECT_EQ(other.GetValue(), 5.0) << "only the flattening field follows the radii";
}

} // namespace
