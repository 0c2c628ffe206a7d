/*
 * Checks FormatText against snprintf run on the same format and value, so those expected texts are
 * computed, not written out, and then FormatTextUnsignedZero against literal texts. The first test
 * crosses every format with every value and widens the narrow results for the comparison.
 */
#include "platform/framework/FormatArg.h"
#include "platform/framework/FormatUnsignedZero.h"
#include "platform/system/WideText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::string printed(const char* format, double value) {
    // The longest text here is -1e300 with "%.41f": a sign, 301 digits, the point and 41 decimals,
    // 344 characters. A longer one would be cut by snprintf.
    char buf[512];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Fixed-point numbers come out as the C library prints them, halfway cases, the largest and the
// smallest included; with flags, widths and values out of the usual range as well.
TEST(FormatArgTest, FixedPointAsTheCLibraryPrintsIt) {
    // 0.5, 1.5 and 2.5 are exact ties for "%.0f" and round to the even digit: 0, 2 and 2. 2.675 is
    // no tie, as its nearest double lies slightly below it.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             1.5,
                             2.5,
                             0.125,
                             0.00005,
                             1.00005,
                             -0.00004,
                             1234.56785,
                             5000.0001,
                             2.675,
                             1e-300,
                             -1e-300,
                             9.999999,
                             123456789.123456789,
                             99999999999999999.0,
                             1e17,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan("")};
    // The bar after "%-8.3f" makes the padding on the right visible: 1.0 gives "1.000   |".
    const char* formats[] = {"%f",  "%.0f",  "%.1f",    "%.3f",  "%.4f",  "%.10f",  "%.40f", "%.41f",
                             "%lf", "%8.3f", "%-8.3f|", "%+.2f", "% .2f", "%08.2f", "%#.0f", "%F"};
    for (const char* format : formats)
        for (double value : values) {
            const std::wstring wide = pl::sys::FromUtf8(format);
            EXPECT_EQ(FormatText(wide, value), pl::sys::FromUtf8(printed(format, value)))
                << format << " " << value;
        }
}

// In files for other programs a fixed-point zero has no sign, whatever rounded to it.
TEST(FormatArgTest, UnsignedZeroDropsTheSignOfWhatRoundsToZero) {
    // The sign goes only when every printed digit is zero, so -0.00005, which rounds to -0.0001,
    // keeps it. With "%8.2f" a blank takes the sign's place and the width stays 8.
    struct Case {
        const wchar_t* format;
        double value;
        const wchar_t* expected;
    } cases[] = {
        {L"%.4f", -0.00004, L"0.0000"}, {L"%.4f", -0.0, L"0.0000"},      {L"%.4f", -0.00005, L"-0.0001"},
        {L"%.0f", -0.4, L"0"},          {L"%8.2f", -0.001, L"    0.00"}, {L"%.4f", -1.5, L"-1.5000"},
        {L"%f", -1e-9, L"0.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTextUnsignedZero(c.format, c.value), c.expected) << c.format << " " << c.value;
    EXPECT_EQ(FormatText(L"%.4f", -0.00004), L"-0.0000") << "elsewhere the sign stays";
}

} // namespace
