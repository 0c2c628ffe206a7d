// Reply fields and command checksums: field counts and fields with CR LF and LF, empty and missing
// fields, numbers with and without unit letters, substrings, the XOR and sum check numbers, the
// in-place replacement, the angle split for commands and fields cut to their destination.
#include "T2TestSupport.h"
#include "program/totalstation/driver/T2ModelTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A separator at the end opens one more, empty field, so "A\r\nB\r\n" has three, and splitting at
// LF leaves the CR in the field. A NUL ends the text even inside a std::string, which is why that
// case is built with an explicit length. Text of 2000 bytes counts as having no fields, while 1999
// still works.
TEST(T2Fields, CountsAndFieldsOfCommandsAndReplies) {
    struct Case {
        std::string text;
        char separator;
        int count;
        int index;
        int found;
        std::string field;
    };
    const std::string long1999(1999, 'a');
    const std::string long2000(2000, 'a');
    for (const Case& c : {
             Case{"A\r\nB\r\n", '\n', 3, 1, 1, "B\r"},
             Case{"A\r\nB\r\n", '\n', 3, 2, 1, ""},
             Case{"A\nB\n", '\n', 3, 0, 1, "A"},
             Case{"12,34,,56", ',', 4, 2, 1, ""},
             Case{"12,34,,56", ',', 4, 3, 1, "56"},
             Case{"12,34,,56", ',', 4, 4, 0, ""},
             Case{"12,34,,56", ',', 4, -1, 0, ""},
             Case{"", ',', 0, 0, 0, ""},
             Case{std::string("ab\0,cd", 6), ',', 1, 1, 0, ""},
             Case{long1999, ',', 1, 0, 1, long1999},
             Case{long2000, ',', 0, 0, 0, ""},
         }) {
        EXPECT_EQ(T2::CountFields(c.text, c.separator), c.count) << c.text.substr(0, 20);
        std::string field = "unchanged";
        EXPECT_EQ(T2::GetField(c.text, c.separator, c.index, field), c.found) << c.text.substr(0, 20);
        if (c.found) {
            EXPECT_EQ(field, c.field);
        }
    }
}

// Two steps decide the result. First the field may hold nothing but digits, signs and points, so a
// unit letter, an exponent or a blank refuses it. Then the longest readable start is taken: "1-2"
// gives 1, "1.2.3" gives 1.2, and a lone "-" succeeds with 0.
TEST(T2Fields, NumbersReadOnlyFromNumberBytes) {
    struct Case {
        const char* field;
        int ok;
        double value;
    };
    for (const Case& c : {
             Case{"12.345", 1, 12.345},
             Case{"-0.5", 1, -0.5},
             Case{"+7", 1, 7},
             Case{".25", 1, 0.25},
             Case{"-", 1, 0},
             Case{"+-5", 1, 0},
             Case{"1-2", 1, 1},
             Case{"1.2.3", 1, 1.2},
             Case{"12.5m", 0, 0},
             Case{"1e5", 0, 0},
             Case{" 12", 0, 0},
             Case{"", 0, 0},
         }) {
        double value = -1;
        const std::string text = std::string("x,") + c.field + ",y";
        EXPECT_EQ(T2::GetFieldNumber(text, ',', 1, value), c.ok) << c.field;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.field;
        }
    }
    double value = -1;
    EXPECT_EQ(T2::GetFieldNumber("1" + std::string(400, '0'), ',', 0, value), 0) << "beyond a double";
    EXPECT_EQ(T2::GetFieldNumber("12,34", ',', 2, value), 0) << "a missing field";

    // Fractions are cut towards zero, -7.9 to -7. A value beyond the int range fails and leaves
    // the earlier result in place.
    int whole = 0;
    EXPECT_EQ(T2::GetFieldInt("-7.9", ',', 0, whole), 1);
    EXPECT_EQ(whole, -7);
    EXPECT_EQ(T2::GetFieldInt("3000000000", ',', 0, whole), 0) << "beyond an int";
    EXPECT_EQ(whole, -7);
}

TEST(T2Fields, SubstringsAndNumbersAtPositions) {
    // Positions count from 0 and both ends are included: 1 to 9 is the signed distance, 10 the
    // unit letter, and 26 the last byte. A range that reaches past the end is refused, not
    // shortened.
    const std::string reply = "?+00012345m0900000+0450000d";
    struct Case {
        int first, last;
        int ok;
        std::string part;
    };
    for (const Case& c : {Case{1, 9, 1, "+00012345"}, Case{10, 10, 1, "m"}, Case{26, 26, 1, "d"},
                          Case{26, 27, 0, ""}, Case{-1, 2, 0, ""}, Case{5, 4, 0, ""}}) {
        std::string part;
        EXPECT_EQ(T2::Substring(reply, c.first, c.last, part), c.ok) << c.first << "-" << c.last;
        if (c.ok) {
            EXPECT_EQ(part, c.part);
        }
    }
    double value = 0;
    EXPECT_EQ(T2::GetNumberAt(reply, 1, 9, value), 1);
    EXPECT_EQ(value, 12345);
    EXPECT_EQ(T2::GetNumberAt(reply, 1, 10, value), 0) << "the unit letter";
}

TEST(T2Fields, AFieldLongerThanItsBufferIsCut) {
    // Four bytes hold three characters and the terminating NUL. They are filled with 'x' so that a
    // missing terminator would show. A cut field still returns 1, so the caller cannot tell from
    // the result that something was lost.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(T2::GetField("ABCDEFG,1", ',', 0, buffer), 1);
    EXPECT_STREQ(buffer, "ABC");
    EXPECT_EQ(T2::GetField("AB,1", ',', 0, buffer), 1);
    EXPECT_STREQ(buffer, "AB");
    EXPECT_EQ(T2::Substring("0123456789", 2, 9, buffer), 1);
    EXPECT_STREQ(buffer, "234");
    EXPECT_EQ(T2::GetField("A,B", ',', 5, buffer), 0);
    EXPECT_STREQ(buffer, "234") << "a missing field writes nothing";
    EXPECT_EQ(T2::GetField("A,B", ',', 0, std::span<char>()), 1) << "an empty buffer takes nothing";
}

// Both forms end with the byte 0x03. The XOR number has three digits: 'C' is 67, written 067. The
// sum is taken modulo 256 and then cut to its last two digits: "zz" is 244, written 44. Bytes
// count as unsigned, so 0xff adds 255 and gives 55.
TEST(T2Fields, CheckNumbers) {
    struct Case {
        std::string text;
        bool xorCheck;
        std::string appended;
    };
    for (const Case& c : {
             Case{"C", true, "067\x03"},
             Case{"C", false, "67\x03"},
             Case{"zz", false, "44\x03"},
             Case{std::string(300, 'z'), false, "48\x03"}, // 36600 modulo 256 is 248
             Case{"", true, "000\x03"},
             Case{"", false, "00\x03"},
             Case{"\xff", false, "55\x03"},
         }) {
        std::string text = c.text;
        if (c.xorCheck)
            T2::AppendXorChecksum(text);
        else
            T2::AppendChecksum(text);
        EXPECT_EQ(text, c.text + c.appended) << c.text.substr(0, 10);
    }
    // The robotic row's commands carry the XOR check numbers.
    for (const std::uint32_t code : {0x20001u, 0x20008u})
        for (const T2ModelRecord& r : T2ModelTable::Models())
            if (r.code == code)
                for (const std::string& part : T2::CommandParts(r.cmdAfterConnect, r.commandSeparator)) {
                    // Strips the three check digits and the closing 0x03, then computes them
                    // afresh; the table holds these commands ready made, so an edited command with
                    // old digits fails here.
                    std::string text = part.substr(0, part.size() - 4);
                    T2::AppendXorChecksum(text);
                    EXPECT_EQ(text, part);
                }
}

// The replacement must be as long as the text it replaces, or nothing is written and the result is
// 0. "+000" occurs twice in the command, and the first place alone is changed.
TEST(T2Fields, ReplacingInACommandKeepsItsLength) {
    struct Case {
        const char* find;
        const char* replacement;
        int written;
        std::string result;
    };
    for (const Case& c : {Case{"+000", "-123", 4, "T1C-123+000038"}, Case{"000", "12", 0, "T1C+000+000038"},
                          Case{"999", "123", 0, "T1C+000+000038"}, Case{"", "", 0, "T1C+000+000038"}}) {
        std::string text = "T1C+000+000038";
        EXPECT_EQ(T2::ReplaceInCommand(text, c.find, c.replacement), c.written) << c.find;
        EXPECT_EQ(text, c.result) << c.find;
    }
}

TEST(T2Fields, AnglesSplitForCommands) {
    struct Case {
        double angle;
        int decimals;
        int degrees, minutes;
        double seconds;
    };
    // Angles are first brought into 0 to 360, so -0.5 becomes 359 30 00 and 725.25 becomes 5 15
    // 00. Seconds are rounded to the wanted decimals: 123.758333 has 29.9988 seconds, which gives
    // 30, and 0.36 gives 0.4 at one decimal. NaN and infinity come out as zeros.
    for (const Case& c : {Case{-0.5, 0, 359, 30, 0}, Case{360, 0, 0, 0, 0}, Case{123.758333, 0, 123, 45, 30},
                          Case{90.0001, 1, 90, 0, 0.4}, Case{725.25, 0, 5, 15, 0},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0},
                          Case{std::numeric_limits<double>::infinity(), 0, 0, 0, 0}}) {
        int degrees = -1, minutes = -1;
        double seconds = -1;
        T2::SplitAngleDms(c.angle, degrees, minutes, seconds, c.decimals);
        EXPECT_EQ(degrees, c.degrees) << c.angle;
        EXPECT_EQ(minutes, c.minutes) << c.angle;
        EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.angle;
    }
}

// The unit is the third byte of the reply, M for metres and F for feet, while the number comes
// from the second argument. An unknown letter or a reply too short to have one gives 0.
TEST(T2Fields, LengthsByTheReplysUnitLetter) {
    EXPECT_DOUBLE_EQ(T2::ParseUnitLength("$HM,12.5", "12.5"), 12.5);
    EXPECT_NEAR(T2::ParseUnitLength("$HF,10", "10"), 3.048, 1e-9);
    EXPECT_EQ(T2::ParseUnitLength("$HY,10", "10"), 0);
    EXPECT_EQ(T2::ParseUnitLength("$H", "10"), 0) << "no unit byte";
}

// The stored length decides, not the text's own: "abc" with length 2 is "ab", and length 1 on
// empty text is a single NUL byte. Parts keep their separator. With one separator or none the
// command stays whole, so "A\r\nB" is one part; with more, a tail behind the last separator is
// left out, as the "C" here. A length beyond the text, or of 2000, gives no parts.
TEST(T2Fields, CommandsSplitAtTheirSeparator) {
    using Parts = std::vector<std::string>;
    struct Case {
        std::string bytes;
        int length;
        char separator;
        Parts parts;
    };
    for (const Case& c : {
             Case{"A\r\nB\r\n", 6, '\n', {"A\r\n", "B\r\n"}},
             Case{"A\r\nB", 4, '\n', {"A\r\nB"}},
             Case{"A\nB\nC", 5, '\n', {"A\n", "B\n"}},
             Case{"Ee\r\n", 4, '\0', {"Ee\r\n"}},
             Case{"", 1, '\n', {std::string(1, '\0')}},
             Case{"abc", 2, '\0', {"ab"}},
             Case{"", 4, '\n', {}},
             Case{std::string(2000, 'a'), 2000, '\n', {}},
         })
        EXPECT_EQ(T2::SplitCommand(c.bytes, c.length, c.separator), c.parts) << c.bytes.substr(0, 10);
}

} // namespace
