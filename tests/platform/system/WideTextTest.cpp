#include "platform/system/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideText, NextUtf8DecodesOneCharacterAndTellsItsLength) {
    struct Case {
        const char* text;
        char32_t expected;
        size_t length;
    };
    const Case cases[] = {
        {"A1", U'A', 1},
        {"\xc2\xa0x", 0x00A0, 2},
        {"\xe2\x80\x83", 0x2003, 3},
        {"\xf0\x9f\x98\x80", 0x1F600, 4},
        {"\xe2\x80", 0xFFFD, 1},     // cut short
        {"\xe0\x80\xaf", 0xFFFD, 1}, // overlong
        {"\xed\xa0\x80", 0xFFFD, 1}, // a surrogate
        {"\xc2"
         "A",
         0xFFFD, 1}, // no continuation byte
        {"\xff", 0xFFFD, 1},
        {"", 0, 1},
    };
    for (const Case& c : cases) {
        size_t length = 0;
        EXPECT_EQ(pl::sys::NextUtf8(c.text, length), c.expected) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    // A whole text decodes character by character, a bad byte standing for itself alone.
    EXPECT_EQ(pl::sys::FromUtf8("a\xe2\x80"
                                "b\xc3\xa9"),
              L"a\ufffd\ufffd"
              L"b\u00e9");
    // Decoding into a text held for reuse gives the same.
    std::wstring out = L"longer than what follows";
    for (const char* text : {"P 17", "caf\xc3\xa9",
                             "a\xe2\x80"
                             "b",
                             ""}) {
        pl::sys::FromUtf8(text, out);
        EXPECT_EQ(out, pl::sys::FromUtf8(text)) << text;
    }
}

// Every length around the sixteen-byte steps, bytes of the whole range, into a buffer that held
// a longer text before: each character is its byte's value and nothing of the old text is left.
TEST(WideText, FromLatin1GivesEachByteItsOwnValueAtEveryLength) {
    std::wstring out(100, L'x');
    for (std::size_t length = 0; length <= 50; ++length) {
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i)
            bytes += char((i * 37 + length * 11) % 256);
        pl::sys::FromLatin1(bytes, out);
        ASSERT_EQ(out.size(), length);
        for (std::size_t i = 0; i < length; ++i)
            ASSERT_EQ(unsigned(out[i]), unsigned(static_cast<unsigned char>(bytes[i]))) << length << " " << i;
    }
}

// Every length around the sixteen-character steps, plain ASCII and with one other character at
// each place (one of the code page's, one above it, one it lacks), after text already there: each
// byte is the character's own.
TEST(WideText, AppendCp1252GivesEachCharacterItsByteAtEveryLength) {
    for (const wchar_t other : {L'\0', L'\u00e9', L'\u20ac', L'\u4e00'}) {
        for (std::size_t length = 0; length <= 50; ++length) {
            for (std::size_t place = 0; place <= length; ++place) {
                std::wstring text;
                for (std::size_t i = 0; i < length; ++i)
                    text += wchar_t(L' ' + (i * 7 + length) % 95);
                if (other && place < length) text[place] = other;
                std::string out = "old";
                pl::sys::AppendCp1252(out, text);
                ASSERT_EQ(out.size(), 3 + length);
                ASSERT_EQ(out.substr(0, 3), "old");
                for (std::size_t i = 0; i < length; ++i)
                    ASSERT_EQ(out[3 + i], pl::sys::ToCp1252(text[i])) << length << " " << place << " " << i;
                if (!other) break;
            }
        }
    }
}

} // namespace
