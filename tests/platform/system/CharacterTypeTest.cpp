#include "platform/system/CharacterType.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwchar>

TEST(CharacterType, CaseAndLettersInEveryScript) {
    const struct {
        wchar_t lower, upper;
    } pairs[] = {{L'a', L'A'}, {L'é', L'É'}, {L'ø', L'Ø'}, {L'ж', L'Ж'}, {L'λ', L'Λ'}, {L'ő', L'Ő'}};
    for (const auto& p : pairs) {
        EXPECT_EQ(pl::sys::ToUpperChar(p.lower), p.upper) << int(p.lower);
        EXPECT_EQ(pl::sys::ToLowerChar(p.upper), p.lower) << int(p.upper);
        EXPECT_TRUE(pl::sys::IsAlphaChar(p.lower) && pl::sys::IsAlphaChar(p.upper)) << int(p.lower);
        EXPECT_TRUE(pl::sys::IsUpperChar(p.upper) && !pl::sys::IsUpperChar(p.lower)) << int(p.lower);
    }
    for (const wchar_t c : {L'7', L'-', L' ', L'°'})
        EXPECT_FALSE(pl::sys::IsAlphaChar(c)) << int(c);
    EXPECT_TRUE(pl::sys::IsPrintChar(L'é'));
    EXPECT_FALSE(pl::sys::IsPrintChar(L'\n'));
    EXPECT_EQ(pl::sys::CompareLowered(L"ÉTÉ", L"été"), 0);
    EXPECT_EQ(pl::sys::CompareLowered(L"Жук", L"жУК"), 0);
    EXPECT_LT(pl::sys::CompareLowered(L"a", L"B"), 0);
    EXPECT_GT(pl::sys::CompareLowered(L"ab", L"A"), 0);
}

TEST(CharacterType, NumbersStayInTheCLocale) {
    EXPECT_TRUE(pl::sys::IsAlphaChar(L'é'));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    wchar_t text[16];
    std::swprintf(text, 16, L"%.2f", 1234.5);
    EXPECT_STREQ(text, L"1234.50");
    EXPECT_DOUBLE_EQ(std::wcstod(L"2.5", nullptr), 2.5);
}
