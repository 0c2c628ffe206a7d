// The checks of what the set-up screens send on: dotted addresses, mountpoint names, command text
// and ports.
#include "program/gnss/setup/GnssFieldCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(GnssFieldCheck, OnlyFourNumbersUpTo255AreADottedAddress) {
    for (const auto& [text, expected] : std::vector<std::pair<const wchar_t*, int>>{{L"192.168.0.1", 1},
                                                                                    {L"0.0.0.0", 1},
                                                                                    {L"255.255.255.255", 1},
                                                                                    {L"....", 0},
                                                                                    {L"", 0},
                                                                                    {L"1.2.3", 0},
                                                                                    {L"1.2.3.4.5", 0},
                                                                                    {L"256.1.1.1", 0},
                                                                                    {L"1..2.3", 0},
                                                                                    {L"1.2.3.4 ", 0},
                                                                                    {L"caster.net", 0},
                                                                                    {L"0001.2.3.4", 0}})
        EXPECT_EQ(GnssFieldCheck::IsDottedAddress(text), expected) << CString(text).utf8();
}

TEST(GnssFieldCheck, MountpointsAndCommandTextRefuseWhatWouldBeCut) {
    const std::wstring longest(99, L'M'), tooLong(100, L'M');
    for (const auto& [name, expected] : std::vector<std::pair<std::wstring, int>>{{L"MUC1_RTCM3", 1},
                                                                                  {longest, 1},
                                                                                  {tooLong, 0},
                                                                                  {L"", 0},
                                                                                  {L"A B", 0},
                                                                                  {L"A/B", 0},
                                                                                  {L"A?B", 0},
                                                                                  {L"A\rB", 0},
                                                                                  {L"A\x010A", 0},
                                                                                  {L"A\x85", 0},
                                                                                  {L"M\xFC"
                                                                                   L"nchen",
                                                                                   1}})
        EXPECT_EQ(GnssFieldCheck::CheckMountpoint(name.c_str(), nullptr), expected);
    CString why;
    EXPECT_EQ(GnssFieldCheck::CheckCommandText(L"web\r\n", 49, &why), 0);
    EXPECT_FALSE(why.IsEmpty());
    EXPECT_EQ(GnssFieldCheck::CheckCommandText(L"web\x010D", 49, nullptr), 0);
    EXPECT_EQ(GnssFieldCheck::CheckCommandText(L"internet.t-mobile", 49, nullptr), 1);
    EXPECT_EQ(GnssFieldCheck::CheckCommandText(L"123456", 5, nullptr), 0);
}

TEST(GnssFieldCheck, PortsOutsideTheirRangeAreRefusedAndEmptyIsNotSet) {
    for (const auto& [text, taken, port] :
         std::vector<std::tuple<const wchar_t*, int, int>>{{L"2101", 1, 2101},
                                                           {L" 80 ", 1, 80},
                                                           {L"", 1, 0},
                                                           {L"0", 1, 0},
                                                           {L"65535", 1, 65535},
                                                           {L"65536", 0, 7},
                                                           {L"99999999999", 0, 7},
                                                           {L"-1", 0, 7},
                                                           {L"21a", 0, 7}}) {
        GnssTcpPort value = 7;
        EXPECT_EQ(GnssFieldCheck::ParsePort(text, value, nullptr), taken) << CString(text).utf8();
        EXPECT_EQ(value, port) << CString(text).utf8();
    }
    EXPECT_EQ(GnssFieldCheck::PortText(0), L"");
    EXPECT_EQ(GnssFieldCheck::PortText(2101), L"2101");
}

} // namespace
