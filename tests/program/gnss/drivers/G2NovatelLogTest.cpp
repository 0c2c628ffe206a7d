// The NovAtel-style best position applied to the receiver snapshot: the decoded values land as
// given, and a log that is short or carries a value that is not finite changes nothing.
#include "program/gnss/drivers/G2NovatelLog.h"
#include "program/gnss/framework/G2Codec.h"
#include "program/gnss/framework/G2Data.h"
#include "tests/support/NovatelLogBytes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace nb = NovatelLogBytes;

constexpr int kWeek = 2100;
constexpr double kSeconds = 345600.2;

TEST(G2NovatelLogTest, BestPositionLandsInTheSnapshot) {
    nb::BestPos p;
    p.height = 421.5;
    p.age = 0;
    const nb::Bytes m = nb::bestPos(p);
    G2Data data;
    ASSERT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), m.size(), kWeek, kSeconds, 1.5, data), 1);
    const G2DataPosition& position = data.position;
    EXPECT_EQ(position.geodetic.latitude, p.latitude);
    EXPECT_EQ(position.geodetic.longitude, p.longitude);
    EXPECT_EQ(position.geodetic.height, 420.0);
    EXPECT_EQ(position.geodetic.sdNorth, double(p.sdLatitude));
    EXPECT_EQ(position.geodetic.sdEast, double(p.sdLongitude));
    EXPECT_EQ(position.geodetic.sdVertical, double(p.sdHeight));
    EXPECT_EQ(data.correction.age, -1.0) << "an age of 0 is none";
    EXPECT_EQ(data.satellites.satellitesUsed, 12);
    EXPECT_EQ(position.fixTime, G2Codec::GPSTimeToDateTime(kWeek, 345600));
}

TEST(G2NovatelLogTest, AShortOrNonFiniteBestPositionChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto with = [](auto change) {
        nb::BestPos p;
        change(p);
        return nb::bestPos(p);
    };
    nb::Bytes shortLog = nb::bestPos({});
    shortLog.resize(65);
    const nb::Bytes cases[] = {
        shortLog,
        with([&](nb::BestPos& p) { p.latitude = nan; }),
        with([&](nb::BestPos& p) { p.longitude = -nan; }),
        with([&](nb::BestPos& p) { p.height = double(inf); }),
        with([&](nb::BestPos& p) { p.sdLatitude = inf; }),
        with([&](nb::BestPos& p) { p.sdLongitude = -inf; }),
        with([&](nb::BestPos& p) { p.sdHeight = std::nanf(""); }),
        with([&](nb::BestPos& p) { p.age = inf; }),
        with([&](nb::BestPos& p) { p.latitude = 91; }),
    };
    for (const nb::Bytes& m : cases) {
        G2Data data;
        data.position.geodetic.latitude = 12.5;
        EXPECT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), m.size(), kWeek, kSeconds, 0, data), 0);
        EXPECT_EQ(data.position.geodetic.latitude, 12.5);
    }
}

} // namespace
