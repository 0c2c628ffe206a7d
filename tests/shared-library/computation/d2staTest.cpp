#include "shared-library/computation/d2sta.h"

#include <gtest/gtest.h>

namespace {

struct StationCase {
    double station;
    const wchar_t* text;
};

TEST(StationText, HundredsPlusRemainder) {
    const StationCase cases[] = {
        {1234.567, L"12+34.57"}, {100, L"1+00.00"},           {5, L"0+05.00"},
        {99.999, L"1+00.00"},    {199.996, L"2+00.00"},       {-5.5, L"-0+05.50"},
        {-1234.5, L"-12+34.50"}, {0.0004, L"0+00.00"},        {-0.0009, L"0+00.00"},
        {0.001, L"0+00.00"},     {123456.789, L"1234+56.79"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d2sta(c.station), c.text) << c.station;
    EXPECT_EQ(d2sta(-99999999.0), L"");
}

TEST(StationText, ThousandsAndPlainModes) {
    const StationCase thousands[] = {
        {1234.567, L"1+234.567"},
        {999.9996, L"1+000.000"},
        {-5.5, L"-0+005.500"},
        {0.0002, L"0+000.000"},
    };
    for (const auto& c : thousands)
        EXPECT_EQ(d2sta(c.station, 1), c.text) << c.station;
    EXPECT_EQ(d2sta(1234.5678, 2), L"1234.568");
    EXPECT_EQ(d2sta(-0.0004, 2), L"0.000");
    EXPECT_EQ(d2sta(1234.567, 0), L"12+34.57");
    EXPECT_EQ(d2sta(-99999999.0, 1), L"");
}

} // namespace
