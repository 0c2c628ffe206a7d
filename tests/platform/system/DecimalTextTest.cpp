// Plain decimals read as the full parser reads them, from narrow and from wide text alike.
#include "platform/system/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::wstring widened(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

TEST(DecimalTextTest, WideAndNarrowReadRandomDecimalsAsStrtod) {
    std::mt19937_64 random(109);
    for (int i = 0; i < 100000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int whole = int(random() % 9), decimals = int(random() % 9);
        for (int d = 0; d < whole; ++d)
            text += char('0' + random() % 10);
        if (decimals || random() % 2) text += '.';
        for (int d = 0; d < decimals; ++d)
            text += char('0' + random() % 10);
        double narrow = -1.0, wide = -2.0;
        const bool read = DecimalText::ParsePlainDecimal(text, narrow);
        ASSERT_EQ(DecimalText::ParsePlainDecimal(widened(text), wide), read) << text;
        ASSERT_EQ(read, whole + decimals > 0 && whole + decimals <= 15) << text;
        if (!read) continue;
        const double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(narrow, expected) << text;
        ASSERT_EQ(wide, expected) << text;
        ASSERT_EQ(std::signbit(wide), std::signbit(expected)) << text;
    }
}

TEST(DecimalTextTest, LeavesOtherTextsToTheFullParser) {
    for (const char* text : {"", "-", ".", "1e5", "+1", " 1", "1 ", "1.2.3", "1234567890123456", "0x10"}) {
        double narrow = 7.0, wide = 7.0;
        EXPECT_FALSE(DecimalText::ParsePlainDecimal(std::string(text), narrow)) << text;
        EXPECT_FALSE(DecimalText::ParsePlainDecimal(widened(text), wide)) << text;
        EXPECT_EQ(narrow, 7.0) << "left unchanged";
        EXPECT_EQ(wide, 7.0) << "left unchanged";
    }
    double wide = 7.0;
    EXPECT_FALSE(DecimalText::ParsePlainDecimal(std::wstring(L"1\x0131"), wide))
        << "a wide letter is no digit";
    EXPECT_FALSE(DecimalText::ParsePlainDecimal(std::wstring(1, wchar_t(0x10031)), wide))
        << "a character whose low byte is a digit is none";
}

} // namespace
