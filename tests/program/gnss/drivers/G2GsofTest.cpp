// GSOF records into the snapshot, from byte fixtures laid out as the public record documentation
// gives them: solution types of record 1, positions in degrees less the antenna height, the
// satellite lists, and records that are short, run past the data or hold non-finite numbers.
#include "program/gnss/drivers/G2Gsof.h"
#include "program/gnssdata/G2Data.h"
#include "tests/support/CHCStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Bytes = std::string;

// The result is the number of dropped records. The callback runs when a position has been decoded
// and counts it if the caller passed a counter; with the default null pointer it does nothing.
unsigned decode(const Bytes& records, G2Data& data, int* positions = nullptr, double antenna = 0) {
    return G2Gsof::Decode(reinterpret_cast<const std::uint8_t*>(records.data()), records.size(), data,
                          antenna, [&] {
                              if (positions) ++*positions;
                          });
}

// Type 1 and length 10 are followed by ten bytes: the seventh is the satellite count, 9, and the
// next two are the flags and the fix kind. The casts are needed because an int variable may not
// narrow to char inside braces.
Bytes positionTime(int flags, int fixKind) {
    return Bytes{1, 10, 0x14, char(0x99), 0x70, 0x00, 0x08, 0x34, 9, char(flags), char(fixKind), 0};
}

TEST(G2GsofTest, PositionTimeFlagsGiveTheSolutionType) {
    // With flag bit 0x01 set, the fix kind decides: 0x07 is fixed, 0x03 float, 0x01 code
    // differential and 0x04 alone SBAS. 0x0F shows that a further bit beside 0x07 leaves the
    // solution fixed.
    struct Case {
        int flags, fixKind, solution;
    } cases[] = {{0x01, 0x07, G2Solution::kFixed},
                 {0x01, 0x03, G2Solution::kFloat},
                 {0x01, 0x01, G2Solution::kCodeDifferential},
                 {0x01, 0x04, G2Solution::kSbas},
                 {0x01, 0x00, G2Solution::kAutonomous},
                 {0x01, 0x0F, G2Solution::kFixed}};
    for (const Case& c : cases) {
        G2Data data;
        EXPECT_EQ(decode(positionTime(c.flags, c.fixKind), data), 0u);
        EXPECT_EQ(data.position.solutionType, c.solution) << c.flags << "/" << c.fixKind;
        EXPECT_EQ(data.satellites.satellitesUsed, 9);
    }
    G2Data data;
    // A stale PDOP is planted to make the reset visible. Flags of 0 outrank a fix kind that would
    // otherwise read as fixed.
    data.satellites.pdop = 1.5;
    decode(positionTime(0x00, 0x07), data);
    EXPECT_EQ(data.position.solutionType, G2Solution::kNone);
    EXPECT_EQ(data.satellites.pdop, 0) << "the fix is reset";
}

TEST(G2GsofTest, PositionsArriveInDegreesLessTheAntennaAndSatellitesByTheirSystem) {
    G2Data data;
    int positions = 0;
    // Record 48's 23 bytes are three leading ones, the third being the count 2, and two entries of
    // ten. 0x01, 0x0E is azimuth 270, and signal byte 160 gives 40.0, a quarter unit per step.
    const Bytes records = CHCStandIn::PositionRecords(47.5, 8.25, 420.0) +
                          Bytes{48, 23, 1, 0x10, 2, 38, 2,        0x40, 0,  30,  0x01, 0x0E, char(160),
                                0,  0,  7, 5,    0, 0,  char(-5), 0,    20, 100, 0,    0};
    EXPECT_EQ(decode(records, data, &positions, 1.5), 0u);
    EXPECT_EQ(positions, 1);
    EXPECT_NEAR(data.position.geodetic.latitude, 47.5, 1e-9);
    EXPECT_NEAR(data.position.geodetic.longitude, 8.25, 1e-9);
    EXPECT_NEAR(data.position.geodetic.height, 418.5, 1e-9);
    EXPECT_EQ(data.position.antennaHeight, 1.5);
    ASSERT_EQ(data.satellites.GetCount(), 2) << "record 48's first page removed record 34's satellite";
    const G2DataSatellite* glonass = data.satellites.GetSatellite(0);
    EXPECT_EQ(glonass->constellation, G2Constellation::kGlonass);
    EXPECT_EQ(glonass->used, 1);
    EXPECT_EQ(glonass->azimuth, 270);
    EXPECT_EQ(glonass->snr[0], 40.0);
    EXPECT_EQ(data.satellites.GetSatellite(1)->constellation, G2Constellation::kBeiDou);
    EXPECT_EQ(data.satellites.GetSatellite(1)->elevation, -5);
}

TEST(G2GsofTest, DamagedRecordsAreDroppedAndCountedWithoutReadingBeyondTheData) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first case announces 13 bytes and has 3; the second is complete, but 4 bytes cannot hold
    // three doubles. 1e308 is finite, so the range check has to refuse it. The last two cases
    // count as nothing dropped.
    struct Case {
        const char* what;
        Bytes records;
        unsigned dropped;
    } cases[] = {
        {"length past the data", Bytes{8, 13, 0, 0, 0}, 1},
        {"record too short for its fields", Bytes{2, 4, 0, 0, 0, 0}, 1},
        {"non-finite latitude", Bytes{2, 24} + CHCStandIn::Big(nan) + CHCStandIn::Big(0) + CHCStandIn::Big(0),
         1},
        {"latitude beyond the pole",
         Bytes{2, 24} + CHCStandIn::Big(1e308) + CHCStandIn::Big(0) + CHCStandIn::Big(0), 1},
        {"satellite count beyond the record", Bytes{34, 1, 9}, 0},
        {"unknown type skipped", Bytes{99, 2, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        G2Data data;
        int positions = 0;
        EXPECT_EQ(decode(c.records, data, &positions), c.dropped) << c.what;
        EXPECT_EQ(positions, 0) << c.what;
        EXPECT_EQ(data.position.geodetic.latitude, 0) << c.what;
    }
}

TEST(G2GsofTest, ReceivedBaseSetsOrClearsTheCorrectionRecord) {
    G2Data data;
    // The 35 bytes are a flag, eight for the name, two for the station and three doubles: 1 + 8 +
    // 2 + 24. 0x01, 0x2C is station 300, and pi/4 radians become 45 degrees.
    const Bytes base = Bytes{35, 35, 8, 'B', 'A', 'S', 'E', 0, 0, 0, 0, 0x01, 0x2C} +
                       CHCStandIn::Big(M_PI / 4) + CHCStandIn::Big(M_PI / 18) + CHCStandIn::Big(500.0);
    decode(base, data);
    EXPECT_EQ(data.correction.stationId, CString(L"300"));
    EXPECT_NEAR(data.correction.referencePosition.latitude, 45.0, 1e-9);
    EXPECT_NEAR(data.correction.referencePosition.longitude, 10.0, 1e-9);
    // A flag byte of 0 without further fields is valid and removes the station set before.
    decode(Bytes{35, 1, 0}, data);
    EXPECT_TRUE(data.correction.stationId.IsEmpty());
}

} // namespace
