// Texts of one-byte characters and of wider ones read back exactly, and compare with the texts
// they were made from, and only with those.
#include "shared-library/model/CompactText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::wstring>& texts() {
    static const std::vector<std::wstring> all = {
        L"",
        L"1000000",
        L"2026-12-29T23:45:00",            // longer than a string holds without an allocation
        L"CP \x00E9\x00FF",                // the last one-byte characters
        L"\u20AC12",                       // the euro sign of code page 1252 is wider
        L"\x5C71\x9AD8",                   // CJK
        L"A\xD800Z",                       // a lone surrogate, as a damaged file can hold
        std::wstring(L"N\0ul", 4),         // an embedded null
        std::wstring(1, wchar_t(0x10FFFF)) // the last code point
    };
    return all;
}

TEST(CompactTextTest, ATextReadsBackAsSet) {
    for (const std::wstring& s : texts()) {
        SCOPED_TRACE(testing::PrintToString(CString(s)));
        const CompactText held{CString(s)};
        EXPECT_EQ(held.Get().str(), s);
        EXPECT_EQ(held.IsEmpty(), s.empty());
        EXPECT_TRUE(held.Is(CString(s)));
    }
}

// A one-byte character and a wide one that share their low byte, a prefix, another case: none of
// them is the same text.
TEST(CompactTextTest, OnlyTheSameTextIsEqual) {
    std::vector<std::wstring> all = texts();
    all.insert(all.end(), {L"100000", L"10000000", L"cp \x00E9\x00FF", L"\u01AC12", L"\u00AC12"});
    for (const std::wstring& a : all)
        for (const std::wstring& b : all) {
            SCOPED_TRACE(testing::PrintToString(CString(a)) + " and " + testing::PrintToString(CString(b)));
            EXPECT_EQ(CompactText(CString(a)).Is(CString(b)), a == b);
            EXPECT_EQ(CompactText(CString(a)) == CompactText(CString(b)), a == b);
        }
}

} // namespace
