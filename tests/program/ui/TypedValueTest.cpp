// A length or angle typed into a field is read, left to its dialog when nothing was typed, or
// refused with the reader's message while the value stays as it was; the refused field takes the
// focus with its text selected, so the next key replaces it.
#include "program/ui/TypedValue.h"

#include "platform/framework/CEdit.h"
#include "platform/framework/TestHarness.h"
#include "program/survey/CSurveyUtility.h"
#include "tests/program/survey/UtilityTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double kKept = -12.25;

class TypedValueTest : public ::testing::Test {
protected:
    UtilityTestApp app;
    FakeUtilityServices services;
    CSurveyUtility units;
};

TEST_F(TypedValueTest, ATextThatIsNotAValueIsRefusedWithTheReadersMessageAndTheValueKept) {
    enum Kind { kLength, kAngle, kNumber };
    struct Case {
        const wchar_t* text;
        Kind kind;
        bool say;
        typed::Taken taken;
        double value;
        size_t boxes;
    };
    using typed::Taken;
    const Case cases[] = {
        {L"5010", kLength, true, Taken::Value, 5010.0, 0},
        {L"0", kLength, true, Taken::Value, 0.0, 0},
        {L"10ft", kLength, true, Taken::Value, 3.048, 0},
        {L"", kLength, true, Taken::Empty, kKept, 0},
        {L"0.000m5010", kLength, true, Taken::Refused, kKept, 1},
        {L"12,5", kLength, true, Taken::Refused, kKept, 1},
        {L"east", kLength, true, Taken::Refused, kKept, 1}, // no such point to recall
        {L"12x", kLength, false, Taken::Refused, kKept, 0}, // still being typed: no box yet
        {L"90.3000", kAngle, true, Taken::Value, 90.5, 0},  // degrees, minutes and seconds
        {L"", kAngle, true, Taken::Empty, kKept, 0},
        {L"9o", kAngle, true, Taken::Refused, kKept, 1},
        {L" -0.25 ", kNumber, true, Taken::Value, -0.25, 0},
        {L"", kNumber, true, Taken::Empty, kKept, 0},
        {L"12,3", kNumber, true, Taken::Refused, kKept, 1},
        {L"1e999", kNumber, true, Taken::Refused, kKept, 1}, // beyond a double
        {L"nan", kNumber, true, Taken::Refused, kKept, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).utf8());
        services.boxes.clear();
        double value = kKept;
        const Taken taken = c.kind == kAngle    ? typed::Angle(units, c.text, &value, c.say)
                            : c.kind == kNumber ? typed::Number(c.text, &value, L"Scale", c.say)
                                                : typed::Length(units, c.text, &value, c.say, 0, 1);
        EXPECT_EQ(taken, c.taken);
        EXPECT_NEAR(value, c.value, 1e-9);
        ASSERT_EQ(services.boxes.size(), c.boxes);
        if (c.kind == kNumber && c.boxes) {
            EXPECT_EQ(services.boxes[0].title, L"Scale");
            EXPECT_GE(services.boxes[0].message.Find(c.text), 0) << services.boxes[0].message.utf8();
        }
    }
}

TEST_F(TypedValueTest, ARefusedFieldTakesTheFocusWithAllItsTextSelected) {
    TestHarness harness;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    CEdit field, other;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &host, 1));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 30, 100, 50), &host, 2));
    field.SetWindowText(L"100.000m");
    field.SetSel(3, 3);
    other.SetFocus();
    typed::Refuse(&field);
    EXPECT_EQ(::GetFocus(), field.GetSafeHwnd());
    int start = -1, end = -1;
    field.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    typed::Refuse(nullptr); // no field: nothing happens
    EXPECT_EQ(::GetFocus(), field.GetSafeHwnd());
}

} // namespace
