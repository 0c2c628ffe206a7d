// Delimited fields as RFC 4180 writes them, by hand: quoted only when a field holds the delimiter,
// a double quote or a line break, with its own quotes doubled.
#include "shared-library/computation/DelimitedField.h"

#include <gtest/gtest.h>

namespace {

TEST(DelimitedField, QuotedOnlyWhereAReaderWouldSplitOrMisreadTheField) {
    const struct {
        const wchar_t* field;
        wchar_t delimiter;
        const wchar_t* written;
    } cases[] = {
        {L"P12", L',', L"P12"},
        {L"", L',', L""},
        {L"FENCE OLD", L',', L"FENCE OLD"},
        {L"FENCE OLD", L' ', L"\"FENCE OLD\""},
        {L"A,B", L',', L"\"A,B\""},
        {L"A,B", L' ', L"A,B"},
        {L"12\" PIPE", L',', L"\"12\"\" PIPE\""},
        {L"\"", L',', L"\"\"\"\""},
        {L"TWO\nLINES", L',', L"\"TWO\nLINES\""},
        {L"CR\r", L' ', L"\"CR\r\""},
    };
    for (const auto& c : cases) {
        std::wstring appended = L"x,";
        AppendDelimitedField(appended, c.field, c.delimiter);
        EXPECT_EQ(appended, std::wstring(L"x,") + c.written) << c.field;
        // In place, on the field that ends the line, the same.
        std::wstring line = std::wstring(L"x,") + c.field;
        QuoteDelimitedField(line, 2, c.delimiter);
        EXPECT_EQ(line, appended) << c.field;
    }
}

TEST(DelimitedField, AQuotedFieldIsQuotedWhateverItHolds) {
    std::wstring line;
    AppendQuotedField(line, L"");
    AppendQuotedField(line, L"SAY \"HI\"");
    EXPECT_EQ(line, L"\"\"\"SAY \"\"HI\"\"\"");
}

} // namespace
