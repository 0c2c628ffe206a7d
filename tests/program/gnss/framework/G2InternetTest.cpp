// The correction source's text helpers: fields cut at a separator, source-table records and the
// GGA sentence handed to casters and modems.
#include "program/gnss/framework/G2Internet.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2DataPosition.h"

#include <gtest/gtest.h>

namespace {

// Field numbers count from 0, so "a;;c" holds "a", an empty field 1 and "c" as field 2.
TEST(G2InternetTest, TokensAreAbsentWhenEmptyOrMissing) {
    CString field = L"unchanged";
    EXPECT_EQ(G2Internet::GetToken(L"a;;c", ';', 1, field), 0);
    // A failed lookup leaves the caller's value alone, so a default set beforehand survives.
    EXPECT_EQ(field, CString(L"unchanged"));
    EXPECT_EQ(G2Internet::GetToken(L"a;;c", ';', 2, field), 1);
    EXPECT_EQ(field, CString(L"c"));
    EXPECT_EQ(G2Internet::GetToken(L";a", ';', 0, field), 0);
    EXPECT_EQ(G2Internet::GetToken(L"a;b", ';', 5, field), 0);
}

TEST(G2InternetTest, SourceTableRecords) {
    G2DataNTRIPMountpoint record;
    EXPECT_EQ(G2Internet::ParseSourcetableEntry(
                  L"STR;KIEL0;Kiel;RTCM "
                  L"3.2;1004(1),1012(1);2;GPS+GLO;NET;DEU;54.32;10.13;0;0;sNTRIP;none;B;N;9600;x",
                  record),
              1);
    EXPECT_EQ(record.mountPoint, CString(L"KIEL0"));
    EXPECT_EQ(record.formatDetails, CString(L"1004(1),1012(1)"));
    EXPECT_DOUBLE_EQ(record.longitude, 10.13);
    EXPECT_EQ(record.nmea, 0);
    EXPECT_EQ(record.solution, 0);
    EXPECT_EQ(record.bitRate, CString(L"9600"));
    EXPECT_EQ(record.miscellaneous, CString(L"x"));

    G2DataNTRIPMountpoint shortOne;
    EXPECT_EQ(G2Internet::ParseSourcetableEntry(L"STR;M2;id;RTCM", shortOne), 1);
    EXPECT_EQ(shortOne.nmea, 1) << "missing NMEA field";
    G2DataNTRIPMountpoint network;
    // Field 11, the NMEA flag, is 0 here, but field 12, the solution, is 1 and overrides it.
    EXPECT_EQ(G2Internet::ParseSourcetableEntry(L"STR;M3;id;RTCM;;2;GPS;N;DEU;1;2;0;1", network), 1);
    EXPECT_EQ(network.nmea, 1) << "a network solution always wants the position";
    G2DataNTRIPMountpoint quoted;
    // A separator between two quoted parts does not split them: both land in one identifier,
    // joined by a comma.
    EXPECT_EQ(G2Internet::ParseSourcetableEntry(L"STR;M4;\"a\";\"b\";RTCM", quoted), 1);
    EXPECT_EQ(quoted.identifier, CString(L"\"a,b\""));
    G2DataNTRIPMountpoint empty;
    EXPECT_EQ(G2Internet::ParseSourcetableEntry(L"STR;;Kiel", empty), 0);
}

TEST(G2InternetTest, GgaFieldsAndChecksum) {
    // In the first row -49.5 becomes 49 degrees 30 minutes S, and station 12 is padded to 0012. In
    // the second, 59.999999999 minutes round to 60.00000000 and must carry into the degrees,
    // giving 1100 and not 1060; its age of -1 blanks the station too. In the third, solution 0
    // gives quality 1, and the empty station blanks the age of 2.0.
    struct Case {
        double latitude, longitude;
        int solution;
        double age;
        const wchar_t* station;
        const char* expected; // after the time field
    } cases[] = {
        {-49.5, -123.25, G2Solution::kFixed, 3.4, L"12",
         "4930.00000000,S,12315.00000000,W,4,07,2.0,12.345,M,0.000,M,3.4,0012*"},
        {10.0 + 59.999999999 / 60, 5.0, G2Solution::kFloat, -1, L"12",
         "1100.00000000,N,00500.00000000,E,5,07,2.0,12.345,M,0.000,M,,*"},
        {1, 2, 0, 2.0, L"", "0100.00000000,N,00200.00000000,E,1,07,2.0,12.345,M,0.000,M,,*"},
    };
    for (const Case& c : cases) {
        const std::string gga =
            G2Internet::BuildGGA(c.latitude, c.longitude, 12.345, c.solution, 7, c.age, c.station);
        ASSERT_EQ(gga.rfind("$GPGGA,", 0), 0u) << gga;
        // "$GPGGA," takes seven characters, the time nine and its comma one, 17 in all; BuildGGA
        // is given no time, so that field cannot be predicted here.
        const std::string rest = gga.substr(17);
        // The expected texts stop at '*' because the two checksum digits change with the time.
        EXPECT_EQ(rest.substr(0, rest.find('*') + 1), c.expected) << gga;
        EXPECT_EQ(gga.substr(gga.size() - 2), "\r\n");
        EXPECT_EQ(G2Codec::VerifyChecksum(reinterpret_cast<const std::uint8_t*>(gga.data()), gga.size() - 2),
                  1)
            << gga;
    }
}

} // namespace
