/*
 * Pins down the string class: formatting, searching, editing, letter case, tokenizing, conversion
 * between encodings and raw buffer access. Format is the strictest part, since it checks the type
 * of an argument against its conversion instead of reading whatever is there. Editing calls change
 * the string in place, while Left, Right and Mid return a new one.
 */
#include "platform/framework/CString.h"

#include <gtest/gtest.h>

TEST(CStringTest, FormatWideAndNarrowStrings) {
    CString s;
    // 2.25 is exact in binary, so one decimal rounds the tie to the even digit, 2.2, and the width
    // of 5 pads it on the left.
    s.Format(L"%s|%S|%5.1f|%-4d|%c", L"wide", "narrow", 2.25, 7, L'x');
    EXPECT_EQ(s, L"wide|narrow|  2.2|7   |x");
}

TEST(CStringTest, FormatMismatchAndMissingArgumentsGiveQuestionMark) {
    struct Case {
        CString got;
        const wchar_t* want;
    };
    CString a, b, c, d;
    a.Format(L"%d and %s", 3.5, 4);
    b.Format(L"%s %s %s", L"one");
    c.Format(L"%f", 2);
    d.Format(L"100%% %n", 1);
    for (const auto& [got, want] :
         {Case{a, L"? and ?"}, Case{b, L"one ? ?"}, Case{c, L"?"}, Case{d, L"100% ?"}})
        EXPECT_EQ(got, want);
}

TEST(CStringTest, FormatIntegersLikeThe32BitHandheld) {
    CString s;
    // The h size keeps the low 16 bits, 70000 - 65536 = 4464, and -1 prints as eight digits, not
    // sixteen.
    s.Format(L"%x %08X %I64d %u %hd", -1, 255, std::int64_t(1) << 40, 3u, 70000);
    EXPECT_EQ(s, L"ffffffff 000000FF 1099511627776 3 4464");
}

TEST(CStringTest, FormatUsesCString) {
    CString name(L"P100");
    CString s;
    s.Format(L"[%s] %.2s", name, name);
    EXPECT_EQ(s, L"[P100] P1");
}

TEST(CStringTest, EditingOperations) {
    CString s(L"  Hello, World  ");
    s.Trim();
    EXPECT_EQ(s, L"Hello, World");
    EXPECT_EQ(s.Left(5), L"Hello");
    EXPECT_EQ(s.Right(5), L"World");
    EXPECT_EQ(s.Mid(7), L"World");
    EXPECT_EQ(s.Mid(50), L"");
    EXPECT_EQ(s.Find(L"World"), 7);
    EXPECT_EQ(s.ReverseFind(L'o'), 8);
    EXPECT_EQ(s.Replace(L"o", L"00"), 2);
    EXPECT_EQ(s, L"Hell00, W00rld");
    EXPECT_EQ(CString(L"abc").CompareNoCase(L"ABC"), 0);
    EXPECT_EQ(CString(L"abc").Compare(L"abd"), -1);
}

TEST(CStringTest, FindOneOfGivesTheFirstCharacterOfTheSet) {
    const CString text(L"a<b & \u00e9\u4e2d\u007f");
    EXPECT_EQ(text.FindOneOf(L"&<>"), 1);
    EXPECT_EQ(text.FindOneOf(L"\u4e2d&"), 4) << "a set beyond ASCII";
    EXPECT_EQ(text.FindOneOf(L"\u00e9"), 6);
    EXPECT_EQ(text.FindOneOf(L"\u007f"), 8) << "the last ASCII character";
    EXPECT_EQ(text.FindOneOf(L"?"), -1);
    EXPECT_EQ(text.FindOneOf(L""), -1);
    EXPECT_EQ(CString().FindOneOf(L"a"), -1);
    EXPECT_EQ(text.FindOneOf(nullptr), -1);
}

TEST(CStringTest, CaseOfLettersBeyondAscii) {
    EXPECT_EQ(CString(L"ÉTÉ à Århus").CompareNoCase(L"été À århus"), 0);
    EXPECT_EQ(CString(L"Ж").CompareNoCase(L"ж"), 0);
    // Lowered, é is 0xE9 and F becomes f, 0x66, so é sorts after it.
    EXPECT_GT(CString(L"é").CompareNoCase(L"F"), 0) << "ordered by the lowered characters";
    EXPECT_EQ(CString(L"straße ñ ж").MakeUpper(), L"STRAßE Ñ Ж");
    EXPECT_EQ(CString(L"ÉCOLE Ø Λ").MakeLower(), L"école ø λ");
}

TEST(CStringTest, TokenizeSkipsEmptyTokens) {
    CString s(L"a,,b;c");
    int pos = 0;
    std::vector<std::wstring> parts;
    // pos carries the scan from call to call and turns -1 only when no token was found, so the
    // last token, c, still enters the loop.
    for (CString t = s.Tokenize(L",;", pos); pos != -1; t = s.Tokenize(L",;", pos))
        parts.push_back(t.str());
    EXPECT_EQ(parts, (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

TEST(CStringTest, CodePageAndUtf8RoundTrip) {
    // In the Windows-1252 code page byte 0x80 is the euro sign and 0xE9 is é.
    CString euro("\x80 caf\xe9");
    EXPECT_EQ(euro, L"\u20ac caf\u00e9");
    EXPECT_EQ(euro.narrow(), "\x80 caf\xe9");
    EXPECT_EQ(CString::FromUtf8(euro.utf8()), euro);
    EXPECT_EQ(CString::FromUtf8("\xff"), L"\ufffd");
}

TEST(CStringTest, BufferAccess) {
    CString s;
    wchar_t* p = s.GetBuffer(10);
    p[0] = L'o';
    p[1] = L'k';
    // ReleaseBuffer gets no length here and finds it from this terminator, so the zero must be
    // written first.
    p[2] = L'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"ok");
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(CStringTest, PrintsAsTextInTestFailures) {
    EXPECT_EQ(::testing::PrintToString(CString(L"p7 caf\u00e9")), "L\"p7 caf\xc3\xa9\"");
}
