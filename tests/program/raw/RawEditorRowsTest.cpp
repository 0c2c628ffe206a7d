// The editor's rows in one buffer: inserts and changes keep every other row's text, also when the
// space of changed texts is given back.
#include "program/raw/RawEditorRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> texts(const RawEditorRows& rows) {
    std::vector<std::wstring> out;
    for (std::size_t row = 0; row < rows.Size(); ++row)
        out.emplace_back(rows[row]);
    return out;
}

TEST(RawEditorRowsTest, InsertsAndChangesKeepTheOtherRows) {
    RawEditorRows rows;
    rows.Append(L"BK,OP1,BP2");
    rows.Append(L"");
    rows.Append(L"SS,OP1,FP3");
    rows.Insert(0, L"--first");
    rows.Insert(4, L"--last");
    rows.Replace(2, L"LS,HI1.500,HR2.000");
    EXPECT_EQ(texts(rows), (std::vector<std::wstring>{L"--first", L"BK,OP1,BP2", L"LS,HI1.500,HR2.000",
                                                      L"SS,OP1,FP3", L"--last"}));
    rows.Clear();
    EXPECT_EQ(rows.Size(), 0u);
    rows.Append(L"--again");
    EXPECT_EQ(texts(rows), std::vector<std::wstring>{L"--again"});
}

TEST(RawEditorRowsTest, ChangingARowOverAndOverGivesBackTheOldTexts) {
    RawEditorRows rows;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(L"SP,PN" + std::to_wstring(i));
        rows.Append(expected.back());
    }
    // Each change leaves a text no row holds; far more of them than the rows' own texts.
    for (int n = 0; n < 500; ++n) {
        const std::size_t row = std::size_t(n * 7 % 20);
        expected[row] = L"SS,FP" + std::to_wstring(n) + std::wstring(std::size_t(n % 13), L'x');
        rows.Replace(row, expected[row]);
        ASSERT_EQ(rows[row], expected[row]);
    }
    EXPECT_EQ(texts(rows), expected);
}

} // namespace
