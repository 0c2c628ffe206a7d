#include "program/projectmodel/AutomapLine.h"

#include <gtest/gtest.h>

namespace {

// Fields as the file format reads them: up to a comma or a control character, blanks and one
// pair of quotes trimmed, "(null)" empty, a width cut before the trim.
TEST(AutomapLineTest, FieldsReadOneAtATimeOrAllFromOneSplit) {
    struct Case {
        const wchar_t* line;
        int n, width;
        const wchar_t* expected;
    } cases[] = {
        {L"A,B,C", 0, 0, L"A"},
        {L"A,B,C", 2, 0, L"C"},
        {L"A,B,C", 3, 0, L""},
        {L"A,B,C", -1, 0, L""},
        {L"  \" Oak tree \"  ,x", 0, 0, L"Oak tree"},
        {L"\",x", 0, 0, L""},
        {L"(null),x", 0, 0, L""},
        {L" (null) ", 0, 0, L""},
        {L"TAB\tSTOP,desc", 0, 0, L"TAB"},
        {L"TAB\tST,OP,desc", 1, 0, L"OP"}, // a control character ends a field, not the line
        {L"last\n", 0, 0, L"last"},
        {L"abcdef,x", 0, 3, L"abc"},
        {L"   abc,x", 0, 3, L""},
        {L",,", 2, 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(automap::Field(c.line, c.n, c.width), c.expected) << c.line << " field " << c.n;
        const CString line = c.line;
        const std::vector<std::wstring_view> spans = automap::Spans(line);
        EXPECT_EQ(spans.size(), size_t(automap::CommaCount(line) + 1)) << c.line;
        if (c.n >= 0 && size_t(c.n) < spans.size()) {
            EXPECT_EQ(automap::Clean(spans[size_t(c.n)], c.width), c.expected) << c.line << " field " << c.n;
        }
    }
}

TEST(AutomapLineTest, NumbersFromTheWholeFieldOrZero) {
    EXPECT_EQ(automap::IntField(L"x, 12345 ,y", 1), 12345);
    EXPECT_EQ(automap::IntField(L"x,abc", 1), 0);
    EXPECT_EQ(automap::IntField(L"x,99999999999", 1), 0) << "out of range";
    EXPECT_DOUBLE_EQ(automap::NumberField(L"x,0.125000", 1), 0.125);
    EXPECT_DOUBLE_EQ(automap::NumberField(L"x,1e999", 1), 0.0) << "not finite";
    EXPECT_EQ(automap::IntValue(L"-7"), -7);
}

} // namespace
