// The receiver message codec: the tokenizer, the checksums (NMEA 0183, GREIS, NovAtel ASCII and
// STX/ETX frames), CRC-32 against a bitwise implementation, base64 against RFC 4648 section 10,
// GPS time, NMEA coordinates and dates, rate codes, bounded binary reads, and the shared GSA/GSV
// parser with one epoch's GSA sentences adding up. Every NMEA sentence literal of these tests is
// also fed to gpsd's gpsdecode, which must accept it.
#include "program/gnssdata/G2Codec.h"
#include "program/gnss/framework/G2GsaGsvParser.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace G2Constellation;

// Texts of fewer characters than a limit over an alphabet, drawn the same on every run.
class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : seed_(seed) {}
    // The length is below the limit, so Next(alphabet, 70) gives 0 to 69 characters. The limit
    // must not be 0 nor the alphabet empty, since both are divisors here. A character repeated in
    // the alphabet is drawn more often.
    std::wstring Next(std::wstring_view alphabet, std::uint32_t limit) {
        std::wstring text;
        for (std::uint32_t i = 0, n = draw() % limit; i < n; ++i)
            text += alphabet[draw() % alphabet.size()];
        return text;
    }

private:
    // A linear congruential step, wrapping at 32 bits. Its low bits repeat quickly, the lowest one
    // simply alternating, so the low 8 are dropped before the remainder is taken.
    std::uint32_t draw() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }
    std::uint32_t seed_;
};

// A zero follows the text, and verify leaves it out of the size it passes.
std::vector<std::uint8_t> bytes(const std::string& text) {
    std::vector<std::uint8_t> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

int verify(const std::string& text) {
    const auto b = bytes(text);
    return G2Codec::VerifyChecksum(b.data(), b.size() - 1);
}

// CRC-32 bit by bit: reflected polynomial 0xEDB88320, initial value 0, no final inversion.
std::uint32_t bitwiseCrc32(const std::string& text) {
    // With a start value of 0 the CRC of an empty text is 0, which the CRC test below expects of
    // the codec too.
    std::uint32_t crc = 0;
    for (unsigned char c : text) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

TEST(G2CodecTest, TokenizerCases) {
    // Fields count from 1. An empty field and a number outside the text both give found 0.
    // Separators inside braces or quotes do not split; the outer braces are taken off, as in
    // {1,{2;3}} giving 1,{2;3}, while quotes stay.
    struct Case {
        const wchar_t* text;
        int count;
        int n;
        int found;
        const wchar_t* field;
    } cases[] = {
        {L"A", 1, 1, 1, L"A"},
        {L"A,", 2, 2, 0, L""},
        {L"", 0, 1, 0, L""},
        {L",B", 2, 1, 0, L""},
        {L",B", 2, 2, 1, L"B"},
        {L"{1,{2;3}}", 1, 1, 1, L"1,{2;3}"},
        {L"\"a;b\",z", 2, 2, 1, L"z"},
        {L"NAME,plain,{x,y},\"t,u\"*5A", 5, 3, 1, L"x,y"},
        {L"NAME,plain,{x,y},\"t,u\"*5A", 5, 4, 1, L"\"t,u\""},
        {L"NAME,plain,{x,y},\"t,u\"*5A", 5, 5, 1, L"5A"},
        {L"a;b*c", 3, 3, 1, L"c"},
        {L"a,b", 2, 0, 0, L""},
        {L"a,b", 2, 3, 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G2Codec::CountFields(c.text), c.count) << c.text;
        // The marker shows that a field not found leaves the output untouched.
        CString out = L"kept";
        EXPECT_EQ(G2Codec::GetField(c.text, c.n, out), c.found) << c.text << " " << c.n;
        EXPECT_EQ(out, c.found ? CString(c.field) : CString(L"kept")) << c.text << " " << c.n;
    }
}

// The one-pass split reads sixteen characters at a time: separators, braces and quotes on either
// side of those blocks, characters beyond 8 bits whose low byte is a separator, and more fields
// than it keeps must give what the field-by-field tokenizer gives.
TEST(G2CodecTest, TheOnePassSplitAgreesWithTheFieldByFieldTokenizer) {
    // Seventy numbers, each with a comma behind it, make 71 fields with the empty last one; Count
    // must report all of them although not all are kept.
    std::wstring many;
    for (int i = 0; i < 70; ++i)
        many += std::to_wstring(i) + L",";
    // In the third text the commas stand at positions 15 and 32, the last character of one block
    // of sixteen and the first of another. 0x012C and 0x1002C have a comma's low byte without
    // being commas.
    const std::wstring texts[] = {
        L"$GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*7F",
        L"$GNGSA,A,3,01,02,03,04,05,06,07,08,09,10,,,1.4,0.8,1.1,1*3C",
        L"0123456789abcde,0123456789abcdef,;*",
        L"0123456789abcdefghij{k,l},m",
        L"0123456789abcdefghijklmnopqrs\"t,u\",v",
        std::wstring(L"0123456789abcdef") + wchar_t(0x012C) + L"x" + wchar_t(0x1002C) + L",y" + wchar_t(0x2A),
        many,
        L",,,,,,,,,,,,,,,,,,",
        L"no separators at all in this text",
        L"",
    };
    for (const std::wstring& text : texts) {
        const G2Fields fields(text);
        ASSERT_EQ(fields.Count(), G2Codec::CountFields(text)) << text;
        // Field 0 and the one after the last are asked for as well, and must come back empty.
        for (int n = 0; n <= fields.Count() + 1; ++n) {
            std::wstring_view expected;
            // Beyond the capacity the expected view stays empty: such fields are counted but not
            // kept.
            if (n <= G2Fields::kCapacity) G2Codec::FieldView(text, n, expected);
            EXPECT_EQ(fields.At(n), expected) << text << " field " << n;
        }
    }
}

// The split and the fields' own readers take shortcuts (the last sixteen characters of a text as
// one overlapping block; one to three digits without the length loop): random texts of digits,
// signs, points, blanks, letters, separators and braces, cut at every length so that a short
// field also ends the text, must split as the field-by-field tokenizer splits them and read as
// the codec's readers read the same fields.
TEST(G2CodecTest, TheFieldsOwnReadersAgreeWithTheCodecsReaders) {
    // The comma stands in four times, so that many fields come out short or empty.
    const std::wstring alphabet = L"0123456789,,,,-.+ a*;{}\"";
    RandomTexts texts(12345);
    for (int round = 0; round < 400; ++round) {
        const std::wstring text = texts.Next(alphabet, 70);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            // The piece is a view into the longer text, so real characters follow its end, and a
            // reader that ran past the end would take them in and disagree.
            const std::wstring_view piece = std::wstring_view(text).substr(0, cut);
            const G2Fields fields(piece);
            ASSERT_EQ(fields.Count(), G2Codec::CountFields(piece)) << piece;
            for (int n = 0; n <= fields.Count() + 1; ++n) {
                std::wstring_view expected;
                if (n <= G2Fields::kCapacity) G2Codec::FieldView(piece, n, expected);
                ASSERT_EQ(fields.At(n), expected) << piece << " field " << n;
                // Both outputs start from the same value, so they also agree where neither reader
                // writes, and differ if one of them writes when it should not.
                int viewed = -7, read = -7;
                double viewedD = -7, readD = -7;
                ASSERT_EQ(fields.IntAt(n, read), G2Codec::ViewInt(fields.At(n), viewed)) << piece << " " << n;
                ASSERT_EQ(read, viewed) << piece << " field " << n;
                ASSERT_EQ(fields.DoubleAt(n, readD), G2Codec::ViewDouble(fields.At(n), viewedD)) << piece;
                ASSERT_EQ(readD, viewedD) << piece << " field " << n;
            }
        }
    }
}

// Long texts dense with separators, split 64 characters at a time: each chunk's separators land
// past the kept fields once the capacity is reached, and the last chunk is shorter than the rest.
TEST(G2CodecTest, LongTextsSplitAsTheFieldByFieldTokenizerSplitsThem) {
    // Eight of the twenty characters are separators, so a text of 200 characters has about 80 of
    // them.
    const std::wstring alphabet = L"0123456789,,,,,,;*.-";
    RandomTexts texts(777);
    for (int round = 0; round < 300; ++round) {
        std::wstring text = texts.Next(alphabet, 400);
        if (round % 10 == 0) text += L"{a,b}"; // the general tokenizer after a long scan
        const G2Fields fields(text);
        ASSERT_EQ(fields.Count(), G2Codec::CountFields(text)) << text;
        // The loop runs to one past the capacity, not to Count, since Count may be far larger
        // here; the field past the capacity must be empty.
        for (int n = 0; n <= G2Fields::kCapacity + 1; ++n) {
            std::wstring_view expected;
            if (n <= G2Fields::kCapacity) G2Codec::FieldView(text, n, expected);
            ASSERT_EQ(fields.At(n), expected) << text << " field " << n;
        }
    }
}

TEST(G2CodecTest, ASpanRunsFromItsFirstFieldToTheEndOfItsLast) {
    const G2Fields fields(L"$GPGSV,1,1,01,01,40,083,46*44");
    // A span keeps the separators between its fields, as in 46*44. It is empty if a number lies
    // outside 1 to 9, the sentence's fields, and also for 5 to 5, a first field that is its own
    // last.
    const struct {
        int first, last;
        const wchar_t* span;
    } cases[] = {
        {5, 8, L"01,40,083,46"},
        {1, 2, L"$GPGSV,1"},
        {8, 9, L"46*44"},
        {5, 10, L""},
        {5, 5, L""},
        {0, 2, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fields.Span(c.first, c.last), std::wstring_view(c.span)) << c.first << "-" << c.last;
    // Three empty fields with two commas between them: the span is the two commas.
    EXPECT_EQ(G2Fields(L",,").Span(1, 3), std::wstring_view(L",,")) << "empty fields at both ends";
}

// The character masks, sixteen characters at a time with the last block overlapping, against a
// test of each character, on random texts of every length around the limits, with characters
// beyond 8 bits and negative ones that narrow to a separator's or a digit's low byte.
TEST(G2CodecTest, CharacterMasksMarkEachSeparatorAndDigit) {
    // The slash and the colon are the neighbours of 0 and 9 and catch a digit range that is one
    // too wide. 0x012C narrows to a comma's byte; 0x0130 and -0xD0 both narrow to 0x30, the digit
    // 0.
    const std::wstring alphabet =
        std::wstring(L"0123456789,;*{}\"a:/ ") + wchar_t(0x012C) + wchar_t(0x0130) + wchar_t(-0xD0);
    RandomTexts texts(31337);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 139, to either side of both limits, 16 and 128.
        const std::wstring text = texts.Next(alphabet, 140);
        G2CharacterMasks masks;
        const bool taken = G2Codec::CharacterMasks(text, masks);
        // Outside 16 to 128 characters the function declines, and its masks are not looked at.
        ASSERT_EQ(taken, text.size() >= 16 && text.size() <= 128) << text.size();
        if (!taken) continue;
        G2CharacterMasks want;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const wchar_t c = text[k];
            // Character k is bit k % 64 of word k / 64, so character 70 is bit 6 of word 1; two
            // words cover the 128 characters.
            const std::uint64_t bit = std::uint64_t(1) << (k % 64);
            if (c == L',' || c == L';' || c == L'*') want.separators[k / 64] |= bit;
            if (c >= L'0' && c <= L'9') want.digits[k / 64] |= bit;
            // The assignment binds last, so the three comparisons are joined before they reach
            // special, which is one flag for the whole text.
            want.special |= c == L'{' || c == L'}' || c == L'"';
        }
        for (int w = 0; w < 2; ++w) {
            ASSERT_EQ(masks.separators[w], want.separators[w]) << text;
            ASSERT_EQ(masks.digits[w], want.digits[w]) << text;
        }
        ASSERT_EQ(masks.special, want.special) << text;
    }
}

TEST(G2CodecTest, TypedFieldReaders) {
    // The fields from 2 on are a decimal, a negative number, letters, nothing, a number beyond 32
    // bits and a word of three Latin-1 letters.
    const wchar_t* text = L"$X,12.5,-7,abc,,1234567890123,\u00E9t\u00E9";
    double d = -1;
    int i = -1;
    long l = -1;
    std::uint64_t u = 0;
    EXPECT_EQ(G2Codec::GetFieldDouble(text, 2, d), 1);
    EXPECT_EQ(d, 12.5);
    EXPECT_EQ(G2Codec::GetFieldInt(text, 3, i), 1);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(G2Codec::GetFieldInt(text, 4, i), 1);
    EXPECT_EQ(i, 0) << "no number gives 0";
    i = 5;
    EXPECT_EQ(G2Codec::GetFieldInt(text, 5, i), 0);
    EXPECT_EQ(i, 5) << "an empty field leaves the output";
    // Read as a whole number, 12.5 stops at the point and gives 12.
    EXPECT_EQ(G2Codec::GetFieldLong(text, 2, l), 1);
    EXPECT_EQ(l, 12);
    EXPECT_EQ(G2Codec::GetFieldUInt64(text, 6, u), 1);
    EXPECT_EQ(u, 1234567890123ull);
    // Three letters and the zero need four characters, one more than the small buffer has.
    char small[3], large[8];
    EXPECT_EQ(G2Codec::GetFieldChars(text, 7, small, sizeof small), 0) << "no room for the zero";
    EXPECT_EQ(G2Codec::GetFieldChars(text, 7, large, sizeof large), 1);
    EXPECT_STREQ(large, "\xE9t\xE9");

    const std::uint8_t source[] = "abcdef";
    char destination[4];
    EXPECT_EQ(G2Codec::CopySubstring(source, 6, destination, sizeof destination, 2, 3), 1);
    EXPECT_STREQ(destination, "cde");
    // The four characters from offset 2 do exist in the source, but with the zero they need five
    // places and the destination has four.
    EXPECT_EQ(G2Codec::CopySubstring(source, 6, destination, sizeof destination, 2, 4), 0);
    EXPECT_EQ(G2Codec::CopySubstring(source, 6, destination, sizeof destination, 5, 3), 0)
        << "past the source";
}

// The split sentence's readers skip the run-time library for whole numbers and plain decimals:
// they must give what it gives, to the last bit, and hand every other form to it.
TEST(G2CodecTest, FieldNumbersReadAsTheRunTimeLibraryReadsThem) {
    // The list mixes short decimals with forms that need the library: signs, blanks, exponents,
    // hexadecimal, stray text, and more digits than a double holds exactly. The last text ends in
    // an Arabic-Indic digit, which must not count as a digit.
    const wchar_t* texts[] = {L"1.3", L"-0.5", L"12", L"0.1", L"2.675", L"+7.25", L" 45.0", L"1e3", L"0x10",
                              L"inf", L"nan", L"1.2.3", L"-", L".5", L"5.", L"4807.038", L"0.000001",
                              L"999999999999999", L"1234567890123456789", L"3.14159265358979", L"12abc",
                              L"abc",
                              // Whole numbers, read apart from the others.
                              L"0", L"083", L"123456789", L"2147483647", L"99999999999", L"46 ", L"4\u0663"};
    for (const wchar_t* text : texts) {
        double fast = -1;
        ASSERT_EQ(G2Codec::ViewDouble(text, fast), 1) << text;
        double expected = std::wcstod(text, nullptr);
        // The codec never hands on infinity or NaN, so "inf" and "nan" are expected as 0 where
        // wcstod gives them as they are.
        if (!std::isfinite(expected)) expected = 0;
        EXPECT_EQ(fast, expected) << text;
        int whole = -1;
        ASSERT_EQ(G2Codec::ViewInt(text, whole), 1);
        const long library = std::wcstol(text, nullptr, 10);
        // For a number that does not fit an int, such as 99999999999, the test asks for the return
        // value and leaves the number open.
        if (library >= INT32_MIN && library <= INT32_MAX) {
            EXPECT_EQ(whole, int(library)) << text;
        }
    }
}

TEST(G2CodecTest, NmeaChecksums) {
    const std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    EXPECT_EQ(verify(gga), 1);
    std::string wrong = gga;
    wrong.back() = '8';
    EXPECT_EQ(verify(wrong), 0);
    EXPECT_EQ(verify("$GPGS*77"), 0) << "nine characters or fewer are never accepted";
    EXPECT_EQ(verify("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39"), 1);

    // The checksum is the XOR of the characters between $ and *; for PASHQ,PWR that is 0x22.
    std::string command = "$PASHQ,PWR";
    G2Codec::AppendNMEAChecksum(command);
    EXPECT_EQ(command, "$PASHQ,PWR*22\r\n");
    // Cutting off \r\n brings the command into the form of the sentences verified above, ending
    // with the checksum digits.
    command.resize(command.size() - 2);
    EXPECT_EQ(verify(command), 1);
}

TEST(G2CodecTest, GreisNovatelAndFrameChecksums) {
    EXPECT_EQ(verify("%%set,/par/pos/elm,5@E7"), 1);
    EXPECT_EQ(verify("%%set,/par/pos/elm,5@E8"), 0);

    // The CRC covers the text between # and *, neither of them included.
    const std::string body =
        "BESTPOSA,COM1,0,78.5,FINESTEERING,1419,336208.000;SOL_COMPUTED,SINGLE,51.1,-114.0";
    // Eight hexadecimal digits and the zero.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", bitwiseCrc32(body));
    EXPECT_EQ(verify("#" + body + "*" + crc), 1);
    std::string changed = "#" + body + "*" + crc;
    // Position 10, counted from the #, is the C of COM1, so the text changes and the CRC does not.
    changed[10] = 'X';
    EXPECT_EQ(verify(changed), 0);

    // The check byte is the sum of the bytes after STX: 0x10 + 0x20 + 0x30 = 0x60. STX and ETX
    // stay out of it.
    std::vector<std::uint8_t> frame = {0x02, 0x10, 0x20, 0x30, 0x60, 0x03};
    EXPECT_EQ(G2Codec::VerifyChecksum(frame.data(), frame.size()), 1);
    frame[4] = 0x61;
    EXPECT_EQ(G2Codec::VerifyChecksum(frame.data(), frame.size()), 0);
    EXPECT_EQ(G2Codec::VerifyChecksum(frame.data(), 0), 0);

    const std::uint8_t sums[] = {0xFF, 0x02, 0x03};
    // 0xFF + 0x02 + 0x03 is 0x104, of which the low byte remains.
    EXPECT_EQ(G2Codec::ByteSum(sums, 3, 0, 3), 0x04);
    EXPECT_EQ(G2Codec::ByteSum(sums, 3, 1, 1), 0x02);
    EXPECT_EQ(G2Codec::ByteSum(sums, 3, 2, 2), 0) << "past the end";
}

TEST(G2CodecTest, Crc32AgreesWithABitwiseImplementation) {
    // A length of 0 must not touch the pointer, which is null here.
    EXPECT_EQ(G2Codec::CalcCRC32(0, nullptr), 0u);
    EXPECT_EQ(G2Codec::CalcCRC32(0, reinterpret_cast<const std::uint8_t*>("")), 0u);
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // 37 is odd, so the bytes pass through all 256 values within 256 steps, while the length
        // grows by one from 1 to 300.
        text.push_back(char(i * 37 + 11));
        EXPECT_EQ(G2Codec::CalcCRC32(text.size(), reinterpret_cast<const std::uint8_t*>(text.data())),
                  bitwiseCrc32(text))
            << i;
    }
}

TEST(G2CodecTest, Base64OfRfc4648Section10) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
    };
    for (const auto& [text, encoded] : vectors)
        EXPECT_EQ(G2Codec::Base64Encode(text), encoded) << text;
    // Bytes above 0x7F must not be sign-extended: FF FE gives the six-bit groups 63, 63 and 56,
    // which are two slashes and a 4.
    EXPECT_EQ(G2Codec::Base64Encode("\xff\xfe"), "//4=");
}

TEST(G2CodecTest, GpsTime) {
    EXPECT_EQ(G2Codec::GPSTimeToDateTime(0, 0), COleDateTime(1980, 1, 6, 0, 0, 0));
    std::int32_t week = -1;
    std::uint32_t seconds = 1;
    G2Codec::DateTimeToGPSTime(COleDateTime(1980, 1, 6, 0, 0, 0), week, seconds);
    EXPECT_EQ(week, 0);
    EXPECT_EQ(seconds, 0u);
    const COleDateTime april(2020, 4, 1, 0, 0, 0);
    // The week is the full count since 1980 and not its remainder by 1024.
    EXPECT_EQ(G2Codec::GetGPSWeek(april), 2099);
    // 1 April 2020 is a Wednesday, three days after the Sunday on which the week began: 3 * 86400
    // = 259200. No leap seconds enter the conversion.
    EXPECT_EQ(G2Codec::GetGPSSecondsOfWeek(april), 259200u);
    EXPECT_EQ(G2Codec::GPSTimeToDateTime(2099, 259200 + 3661), COleDateTime(2020, 4, 1, 1, 1, 1));
}

TEST(G2CodecTest, NmeaCoordinatesAndDates) {
    // Degrees and minutes: 48 + 7.038 / 60 and so on.
    const struct {
        // The two digits before the point are minutes and those to their left degrees, so 12.5 is
        // 0 degrees and 12.5 / 60 = 0.2083. Blanks around the field are ignored, and W makes the
        // value negative. A field that is not read leaves the -1.
        const wchar_t *field, *hemisphere;
        int read;
        double degrees;
    } coordinates[] = {
        {L"4807.038", L"N", 1, 48.1173},
        {L" 01131.000 ", L"W", 1, -11.516666666},
        {L"12.5", L"N", 1, 0.208333333},
        {L"4807", L"N", 0, -1}, // no decimal point: no coordinate
        {L".5", L"N", 0, -1},
        {L"", L"N", 0, -1},
    };
    for (const auto& c : coordinates) {
        double degrees = -1;
        EXPECT_EQ(G2Codec::ParseNMEACoordinate(c.field, c.hemisphere, degrees), c.read) << c.field;
        EXPECT_NEAR(degrees, c.degrees, 1e-8) << c.field;
    }

    COleDateTime out;
    // An empty date stands for the current day.
    EXPECT_EQ(G2Codec::ParseDateTime(out, L"", L"123519.50"), 1);
    EXPECT_EQ(out.GetDay(), COleDateTime::GetCurrentTime().GetDay());
    // The fraction of the second is kept, so that epochs ten a second have times of their own.
    EXPECT_NEAR(
        (out - COleDateTime(out.GetYear(), out.GetMonth(), out.GetDay(), 12, 35, 19)).GetTotalSeconds(), 0.5,
        1e-4);
    EXPECT_EQ(G2Codec::ParseDateTime(out, L"311299", L"235959.50"), 1) << "two-digit years are 2000 to 2099";
    EXPECT_NEAR((out - COleDateTime(2099, 12, 31, 23, 59, 59)).GetTotalSeconds(), 0.5, 1e-4);
    EXPECT_EQ(G2Codec::ParseDateTime(out, L"010245", L"000000.125"), 1) << "past 2038";
    EXPECT_NEAR((out - COleDateTime(2045, 2, 1, 0, 0, 0)).GetTotalSeconds(), 0.125, 1e-4);
    EXPECT_EQ(G2Codec::ParseDateTime(out, L"010524", L"000000"), 1);
    EXPECT_EQ(out, COleDateTime(2024, 5, 1, 0, 0, 0));
    const int thisYear = COleDateTime::GetCurrentTime().GetYear();
    // Unlike an unread coordinate, this failure still fills the output: day, month and time are
    // those given, and the year is the current one.
    EXPECT_EQ(G2Codec::ParseDateTime(out, L"3112xx", L"235959"), 0) << "a year that is no number is replaced";
    EXPECT_EQ(out, COleDateTime(thisYear, 12, 31, 23, 59, 59));
}

TEST(G2CodecTest, RateCodes) {
    EXPECT_EQ(G2Codec::GetIntervalMs(1), 50);
    EXPECT_EQ(G2Codec::GetIntervalMs(1024), 60000);
    EXPECT_EQ(G2Codec::GetIntervalMs(0x4000000), 3600000);
    EXPECT_EQ(G2Codec::GetIntervalMs(4096), 0);
    // The two directions are not mirror images: this code gives 120000 ms, but 120000 ms gives
    // code 0 below.
    EXPECT_EQ(G2Codec::GetIntervalMs(0x10000), 120000);
    EXPECT_EQ(G2Codec::IntervalMsToCode(120000), 0);
    EXPECT_EQ(G2Codec::IntervalMsToCode(200), 4);
    // An interval has to match exactly; one millisecond more than 200 finds no code.
    EXPECT_EQ(G2Codec::IntervalMsToCode(201), 0);
}

TEST(G2CodecTest, BinaryFieldsInBothOrdersStayInsideTheBuffer) {
    std::uint8_t buffer[8] = {};
    // The last argument chooses the byte order: 1 puts the most significant byte first, 0 the
    // least significant.
    EXPECT_EQ(G2Codec::PutUInt32(buffer, 8, 0, 0x11223344u, 1), 1);
    EXPECT_EQ(buffer[0], 0x11);
    EXPECT_EQ(G2Codec::GetUInt32(buffer, 8, 0, 1), 0x11223344u);
    EXPECT_EQ(G2Codec::ReadUInt32(buffer, 8, 0, 1), 0x11223344u);
    EXPECT_EQ(G2Codec::GetUInt32(buffer, 8, 0, 0), 0x44332211u);
    EXPECT_EQ(G2Codec::ReadUInt32(buffer, 8, 0, 0), 0x44332211u);
    // Offset 6 is the last at which two bytes fit into eight.
    EXPECT_EQ(G2Codec::PutUInt16(buffer, 8, 6, 0xFFFE, 0), 1);
    EXPECT_EQ(G2Codec::GetInt16(buffer, 8, 6, 0), -2);
    EXPECT_EQ(G2Codec::ReadInt16(buffer, 8, 6, 0), -2);
    // The bytes are FE FF as written low byte first, so reading them in the other order gives
    // 0xFEFF.
    EXPECT_EQ(G2Codec::ReadUInt16(buffer, 8, 6, 1), 0xFEFF);

    double value = -1234.5678;
    std::uint64_t raw;
    std::memcpy(&raw, &value, 8);
    for (int big : {0, 1}) {
        // The value is passed as two halves, the low 32 bits before the high ones, whichever byte
        // order is asked for.
        EXPECT_EQ(G2Codec::PutUInt64(buffer, 8, 0, std::uint32_t(raw), std::uint32_t(raw >> 32), big), 1);
        EXPECT_EQ(G2Codec::GetUInt64(buffer, 8, 0, big), raw);
        bool ok = false;
        EXPECT_EQ(G2Codec::ReadDouble(buffer, 8, 0, big, &ok), value);
        EXPECT_TRUE(ok);
    }
    const float single = 2.5f;
    std::uint32_t bits;
    std::memcpy(&bits, &single, 4);
    G2Codec::PutUInt32(buffer, 8, 4, bits, 1);
    EXPECT_EQ(G2Codec::ReadFloat(buffer, 8, 4, 1), 2.5f);

    // Past the end: nothing read or written, and ok tells it.
    bool ok = true;
    // Four bytes from offset 5 would end at 9, one past the buffer.
    EXPECT_EQ(G2Codec::ReadUInt32(buffer, 8, 5, 0, &ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(G2Codec::ReadDouble(buffer, 8, 1, 0, &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(G2Codec::ReadUInt8(buffer, 8, 8, &ok), 0);
    EXPECT_FALSE(ok);
    // Offset plus size wraps round to 1, which would pass a check that only compares the sum with
    // 8.
    EXPECT_EQ(G2Codec::GetUInt16(buffer, 8, std::size_t(-1), 0), 0) << "an offset that wraps";
    EXPECT_EQ(G2Codec::PutUInt32(buffer, 8, 5, 1, 0), 0);
    EXPECT_EQ(G2Codec::GetByte(buffer, 8, 8), 0);
    EXPECT_EQ(G2Codec::PutByte(buffer, 8, 8, 1), 0);

    // A NaN is never handed on.
    const double nan = std::nan("");
    std::memcpy(&raw, &nan, 8);
    G2Codec::PutUInt64(buffer, 8, 0, std::uint32_t(raw), std::uint32_t(raw >> 32), 0);
    EXPECT_EQ(G2Codec::ReadDouble(buffer, 8, 0, 0, &ok), 0.0);
    EXPECT_FALSE(ok);

    const std::uint8_t source[] = {1, 2, 3, 4};
    std::uint8_t out[5] = {9, 9, 9, 9, 9};
    // Three bytes from offset 1 are 2, 3, 4; reversed and closed with a zero they become 4, 3, 2,
    // 0. The 9 the buffer was filled with tells written bytes from untouched ones.
    EXPECT_EQ(G2Codec::ReadBytes(out, 5, 3, 1, source, 4, 1, 1), 1);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(G2Codec::ReadBytes(out, 5, 4, 1, source, 4, 0, 0), 0) << "past the source";
    EXPECT_EQ(G2Codec::ReadBytes(out, 3, 3, 0, source, 4, 0, 1), 0) << "no room for the zero";
    EXPECT_EQ(G2Codec::WriteBytes(source, 4, out, 5, 1, 1), 1);
    EXPECT_EQ(out[1], 4);
    // Four bytes from offset 2 would end at 6, past the five of the destination.
    EXPECT_EQ(G2Codec::WriteBytes(source, 4, out, 5, 2, 0), 0);
}

class GsaGsvTest : public ::testing::Test {
protected:
    // The 5 passed in comes back for a sentence that completes nothing or is neither GSA nor GSV,
    // and 1 for one that completes something. The verdict starts at 7, so a test can see whether
    // the parser set it. The parser keeps its state from one call to the next.
    int parse(const wchar_t* sentence, std::uint32_t now = 1000) {
        verdict = 7;
        return parser.ParseGSAGSV(
            sentence, working, 5, verdict, [this] { ++published; }, now);
    }
    G2GsaGsvParser parser;
    G2DataSatelliteList working;
    int verdict = 7;
    int published = 0;
};

TEST_F(GsaGsvTest, ASeriesPublishesOnceAfterItsLastSentence) {
    // Nine satellites take three sentences, four, four and one; the first two return 5 and publish
    // nothing.
    EXPECT_EQ(parse(L"$GPGSV,3,1,09,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75"), 5);
    EXPECT_EQ(parse(L"$GPGSV,3,2,09,15,30,045,40,16,10,100,30,17,33,200,38,41,40,150,37*79"), 5);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(verdict, 7);
    EXPECT_EQ(parse(L"$GPGSV,3,3,09,71,20,090,33*4D"), 1);
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(published, 1);
    ASSERT_EQ(working.GetCount(), 9);
    bool sbas = false;
    for (const G2DataSatellite& s : working.Satellites())
        if (s.constellation == kSbas) sbas = s.prn == 128;
    EXPECT_TRUE(sbas) << "SBAS 41 becomes 128";

    // Sentence 1 of a new series empties the accumulator first.
    parse(L"$GPGSV,1,1,01,05,30,100,35*49");
    ASSERT_EQ(working.GetCount(), 1);
    EXPECT_EQ(working.GetSatellite(0)->prn, 5);
    // A GGA sentence is not the parser's own, so the value passed in comes back.
    EXPECT_EQ(parse(L"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 5);
}

TEST_F(GsaGsvTest, OneEpochsGsaSentencesAddUpPerConstellation) {
    // The last field before the checksum is the system, 1 for GPS and 2 for GLONASS, and decides
    // which group the sentence replaces.
    EXPECT_EQ(parse(L"$GNGSA,A,3,05,07,,,,,,,,,,,1.8,1.0,1.5,1*3F"), 1);
    EXPECT_EQ(parse(L"$GNGSA,A,3,70,71,72,,,,,,,,,,1.8,1.0,1.5,2*3A"), 1);
    EXPECT_EQ(working.satellitesUsed, 5) << "the GLONASS sentence keeps the GPS satellites";
    EXPECT_EQ(working.pdop, 1.8);
    // One GPS satellite takes the place of two, beside the three of GLONASS: 1 + 3 = 4.
    parse(L"$GNGSA,A,3,05,,,,,,,,,,,,1.8,1.0,1.5,1*38");
    EXPECT_EQ(working.satellitesUsed, 4) << "a GPS sentence replaces only the GPS ones";
    parse(L"$GPGSA,A,3,33,,,,,,,,,,,,2.0,1.1,1.6*37");
    EXPECT_EQ(working.satellitesUsed, 4) << "a GPS talker's sentence replaces the GPS group";

    // Satellite 99 is in view but not used, and 72 is used but not in view, so neither of them is
    // marked below; 33, 70 and 71 remain.
    parse(L"$GPGSV,1,1,02,33,40,083,46,99,17,308,41*7E");
    parse(L"$GLGSV,1,1,02,70,40,083,46,71,17,308,41*63");
    int used = 0;
    for (const G2DataSatellite& s : working.Satellites())
        used += s.used;
    EXPECT_EQ(used, 3) << "SBAS 33 (120 in both) and the GLONASS satellites, the two series in view together";
    // A group whose GSA stops is no longer used after ten seconds.
    EXPECT_EQ(parser.UsedCount(1000 + 9999), 4);
    EXPECT_EQ(parser.UsedCount(1000 + 10000), 0);
}

// A sentence of the body with its checksum.
std::wstring nmea(std::string body) {
    body.insert(0, "$");
    G2Codec::AppendNMEAChecksum(body);
    // AppendNMEAChecksum ends the sentence with \r\n, which is taken off again here.
    while (body.back() == '\n' || body.back() == '\r')
        body.pop_back();
    return std::wstring(body.begin(), body.end());
}

std::vector<std::pair<int, int>> inView(const G2DataSatelliteList& list) {
    std::vector<std::pair<int, int>> out;
    for (const G2DataSatellite& s : list.Satellites())
        out.emplace_back(s.constellation, s.prn);
    // Sorting makes the comparison independent of the list's own order; the expected lists have to
    // be written in the order of the constellations' values.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(GsaGsvTest, EachTalkersCompleteSeriesReplacesOnlyItsOwnSatellites) {
    parse(nmea("GPGSV,2,1,05,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45").c_str());
    // Number 41 in the GPS talker's series is SBAS 128, so that satellite belongs to this talker's
    // list.
    EXPECT_EQ(parse(nmea("GPGSV,2,2,05,41,40,150,37").c_str()), 1);
    EXPECT_EQ(parse(nmea("GLGSV,1,1,02,65,40,083,46,66,17,308,41").c_str()), 1);
    EXPECT_EQ(parse(nmea("GAGSV,1,1,02,01,30,083,46,03,17,308,41").c_str()), 1);
    EXPECT_EQ(parse(nmea("BDGSV,1,1,01,01,30,083,46").c_str()), 1);
    EXPECT_EQ(inView(working), (std::vector<std::pair<int, int>>{{kGps, 1},
                                                                 {kGps, 2},
                                                                 {kGps, 12},
                                                                 {kGps, 14},
                                                                 {kGlonass, 65},
                                                                 {kGlonass, 66},
                                                                 {kGalileo, 1},
                                                                 {kGalileo, 3},
                                                                 {kBeiDou, 1},
                                                                 {kSbas, 128}}))
        << "the union of the four talkers' series";

    // A series as long as the last one takes its place in the union.
    EXPECT_EQ(parse(nmea("GAGSV,1,1,02,01,30,083,46,04,17,308,41").c_str()), 1);
    EXPECT_EQ(inView(working), (std::vector<std::pair<int, int>>{{kGps, 1},
                                                                 {kGps, 2},
                                                                 {kGps, 12},
                                                                 {kGps, 14},
                                                                 {kGlonass, 65},
                                                                 {kGlonass, 66},
                                                                 {kGalileo, 1},
                                                                 {kGalileo, 4},
                                                                 {kBeiDou, 1},
                                                                 {kSbas, 128}}));
    parse(nmea("GAGSV,1,1,02,01,30,083,46,03,17,308,41").c_str());
    // Only a complete series replaces a list: a second sentence without its first, or a series
    // that skips one, changes nothing.
    EXPECT_EQ(parse(nmea("GLGSV,2,2,05,70,40,083,46").c_str()), 5);
    parse(nmea("GLGSV,3,1,09,70,40,083,46,71,17,308,41,72,07,344,39,73,22,228,45").c_str());
    // Sentence 3 arrives where 2 is due, so 70 to 74 are dropped and 65 and 66 stay.
    EXPECT_EQ(parse(nmea("GLGSV,3,3,09,74,40,083,46").c_str()), 5);
    // An empty series empties its own list; another signal's series of Galileo adds to Galileo's.
    EXPECT_EQ(parse(nmea("GPGSV,1,1,00").c_str()), 1);
    // The closing 7 is the signal. Satellite 1, in both signals' series, appears once in the
    // union, 3 is kept and 5 is new.
    EXPECT_EQ(parse(nmea("GAGSV,1,1,02,01,30,083,46,05,50,100,40,7").c_str()), 1);
    EXPECT_EQ(
        inView(working),
        (std::vector<std::pair<int, int>>{
            {kGlonass, 65}, {kGlonass, 66}, {kGalileo, 1}, {kGalileo, 3}, {kGalileo, 5}, {kBeiDou, 1}}));
    // A list whose series stop leaves the union after 30 s.
    parse(nmea("GLGSV,1,1,01,65,40,083,46").c_str(), 1000 + 30000);
    // GLONASS 65, Galileo 1, 3 and 5, and BeiDou 1: a list exactly 30 s old still counts, and one
    // a millisecond older does not.
    EXPECT_EQ(working.GetCount(), 5) << "the other lists at 30 s";
    parse(nmea("GLGSV,1,1,01,65,40,083,46").c_str(), 1000 + 30001);
    EXPECT_EQ(inView(working), (std::vector<std::pair<int, int>>{{kGlonass, 65}}));
}

// Satellites of the same numbers in every constellation; each GSA marks those of its own.
TEST_F(GsaGsvTest, GsaMarksTheSatellitesOfItsOwnConstellation) {
    const char* inViewSeries[] = {"GPGSV,1,1,02,05,40,083,46,12,17,308,41",
                                  "GLGSV,1,1,01,69,40,083,46",
                                  "GAGSV,1,1,01,05,30,083,46",
                                  "GBGSV,1,1,01,05,30,083,46",
                                  "GQGSV,1,1,01,05,30,083,46",
                                  "GIGSV,1,1,01,05,30,083,46"};
    // The same number 5 has to mark a different satellite depending on the system field or the
    // talker. A GN sentence without a system sorts by number, 05 to GPS and 69 to GLONASS, and the
    // unknown system 7 marks nothing. Number 12 under Galileo marks nothing either, being in view
    // for GPS alone.
    const struct {
        std::vector<const char*> gsa;
        std::set<std::pair<int, int>> used;
    } cases[] = {
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,1"}, {{kGps, 5}}},
        {{"GNGSA,A,3,69,,,,,,,,,,,,1.5,0.9,1.2,2"}, {{kGlonass, 69}}},
        {{"GNGSA,A,3,05,12,,,,,,,,,,,1.5,0.9,1.2,3"}, {{kGalileo, 5}}},
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,4"}, {{kBeiDou, 5}}},
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,5"}, {{kQzss, 5}}},
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,6"}, {{kNavic, 5}}},
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,7"}, {}},
        {{"GAGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2"}, {{kGalileo, 5}}},
        {{"GNGSA,A,3,05,69,,,,,,,,,,,1.5,0.9,1.2"}, {{kGps, 5}, {kGlonass, 69}}},
        // QZSS's GSA keeps BeiDou's used satellites, NavIC's GPS's.
        {{"GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,4", "GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,5"},
         {{kBeiDou, 5}, {kQzss, 5}}},
        {{"GNGSA,A,3,05,12,,,,,,,,,,,1.5,0.9,1.2,1", "GNGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,6"},
         {{kGps, 5}, {kGps, 12}, {kNavic, 5}}},
    };
    for (const auto& c : cases) {
        // A parser and a list of its own for each case, since used satellites of an earlier case
        // would otherwise carry over.
        G2GsaGsvParser fresh;
        working = G2DataSatelliteList();
        for (const char* series : inViewSeries)
            fresh.ParseGSAGSV(nmea(series), working, 0, verdict, nullptr, 1000);
        for (const char* gsa : c.gsa)
            EXPECT_EQ(fresh.ParseGSAGSV(nmea(gsa), working, 0, verdict, nullptr, 1000), 1) << gsa;
        std::set<std::pair<int, int>> used;
        for (const G2DataSatellite& s : working.Satellites())
            if (s.used) used.emplace(s.constellation, s.prn);
        EXPECT_EQ(used, c.used) << c.gsa.back();
    }
}

TEST(DataGsvTest, TheLatestSeriesWinsForEveryConstellation) {
    DataGSV gsv;
    EXPECT_EQ(gsv.IsLatest(kGps, 100), 1) << "nothing recorded: GPS";
    EXPECT_EQ(gsv.IsLatest(kGlonass, 100), 0);
    gsv.RecordTime(kGps, 100);
    gsv.RecordTime(kGlonass, 150);
    EXPECT_EQ(gsv.IsLatest(kGlonass, 200), 1);
    EXPECT_EQ(gsv.IsLatest(kGps, 200), 0);
    gsv.RecordTime(kGalileo, 150); // the same tick counts one more
    EXPECT_EQ(gsv.IsLatest(kGalileo, 200), 1);

    DataGSA gsa;
    // The clock starts 256 ticks before it wraps, so the readings at 9999 and 10000 ticks lie past
    // the wrap and the age has to come from an unsigned difference.
    gsa.Reset(0xFFFFFF00u);
    gsa.Add(12, 0xFFFFFF00u);
    EXPECT_EQ(gsa.Get(0, 0xFFFFFF00u + 9999), 12);
    EXPECT_EQ(gsa.Get(0, 0xFFFFFF00u + 10000), 0);
    EXPECT_EQ(gsa.Get(30, 0xFFFFFF00u), 0);
    // Thirty entries are kept and the ten after them ignored, which is also why index 30 above
    // gives 0.
    for (int i = 0; i < 40; ++i)
        gsa.Add(i, 1);
    EXPECT_EQ(gsa.GetCount(), 30);
}

// Every "$...*hh" literal of these test files, through gpsdecode: it must read each as an NMEA
// packet without a checksum complaint.
TEST(G2CodecTest, EveryTestSentenceIsAcceptedByGpsdecode) {
    ASSERT_TRUE(outside::Program("gpsdecode"));
    const std::filesystem::path folder = std::filesystem::path(PL_TEST_DATA).parent_path() / "program";
    std::vector<std::string> sentences;
    // Matches a literal that ends right after its two checksum digits, so commands with \r\n
    // behind them and sentences built by nmea() are left out. Any other sentence literal added to
    // the two files needs a correct checksum, even where a test does not look at it.
    const std::regex literal(R"re(L?"(\$[A-Z]{5},[^"*]*\*[0-9A-F]{2})")re");
    for (const char* file : {"gnss/framework/G2CodecTest.cpp", "gnssdata/G2DataSatelliteListTest.cpp"}) {
        std::ifstream in(folder / file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        for (std::sregex_iterator it(all.begin(), all.end(), literal), end; it != end; ++it)
            sentences.push_back((*it)[1]);
    }
    // Guards against a pattern or path that finds next to nothing, with which the checks below
    // would pass without testing much.
    ASSERT_GT(sentences.size(), 20u);
    const std::filesystem::path input = std::filesystem::temp_directory_path() / "pl-gpsdecode-input.nmea";
    {
        // The inner block closes the file, so all sentences are written out before gpsdecode reads
        // it.
        std::ofstream out(input, std::ios::binary);
        for (const std::string& s : sentences)
            out << s << "\r\n";
    }
    // The debug log is merged into standard output, which is the one stream popen reads here.
    FILE* pipe = popen(("gpsdecode -D 5 < '" + input.string() + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string log;
    char line[1024];
    while (fgets(line, sizeof line, pipe))
        log += line;
    pclose(pipe);
    std::filesystem::remove(input);
    EXPECT_EQ(log.find("bad checksum"), std::string::npos) << log;
    // Each sentence must also appear as a packet in the log, since one that gpsdecode skipped
    // would raise no checksum complaint.
    for (const std::string& s : sentences)
        EXPECT_NE(log.find("<= GPS: " + s), std::string::npos) << s;
}

} // namespace
