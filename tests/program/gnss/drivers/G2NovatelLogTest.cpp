// The NovAtel-style best position applied to the receiver snapshot: the decoded values land as
// given, and a log that is short or carries a value that is not finite changes nothing.
#include "program/gnss/drivers/G2NovatelLog.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2Data.h"
#include "tests/support/NovatelLogBytes.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

namespace nb = NovatelLogBytes;

constexpr int kWeek = 2100;
// The fraction must not reach the fix time, which the first test expects at the whole second
// 345600.
constexpr double kSeconds = 345600.2;

TEST(G2NovatelLogTest, BestPositionLandsInTheSnapshot) {
    nb::BestPos p;
    // 421.5 less the antenna height of 1.5 passed below is 420.0. These values are exact in
    // binary, so the test can compare with equality.
    p.height = 421.5;
    p.age = 0;
    const nb::Bytes m = nb::bestPos(p);
    G2Data data;
    ASSERT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), m.size(), kWeek, kSeconds, 1.5, data), 1);
    const G2DataPosition& position = data.position;
    EXPECT_EQ(position.geodetic.latitude, p.latitude);
    EXPECT_EQ(position.geodetic.longitude, p.longitude);
    EXPECT_EQ(position.geodetic.height, 420.0);
    // Widening a float to double is exact, so equality holds for the deviations too.
    EXPECT_EQ(position.geodetic.sdNorth, double(p.sdLatitude));
    EXPECT_EQ(position.geodetic.sdEast, double(p.sdLongitude));
    EXPECT_EQ(position.geodetic.sdVertical, double(p.sdHeight));
    EXPECT_EQ(data.correction.age, -1.0) << "an age of 0 is none";
    EXPECT_EQ(data.satellites.satellitesUsed, 12);
    EXPECT_EQ(position.fixTime, G2Codec::GPSTimeToDateTime(kWeek, 345600));
}

// Statuses 0 (computed) and 13 give the type's solution, every other none, but for the one a
// make's boards add; type 50 is a narrow-lane fixed solution.
TEST(G2NovatelLogTest, OnlyTheSolvedStatusesGiveASolution) {
    const struct {
        // alsoSolved names one further status to accept; 0 adds nothing, as status 0 is solved
        // anyway. 19 turns from unsolved to solved when it is named, while 18 stays unsolved
        // beside 19, so the match is exact.
        std::uint32_t status, alsoSolved;
        bool solved;
    } cases[] = {{0, 0, true}, {13, 0, true}, {1, 0, false}, {19, 0, false}, {19, 19, true}, {18, 19, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        nb::BestPos p;
        p.status = c.status;
        const nb::Bytes m = nb::bestPos(p);
        G2Data data;
        // An unsolved status still returns 1: the log is applied, and the solution type tells that
        // there is no solution.
        ASSERT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), m.size(), kWeek, kSeconds, 0, data, c.alsoSolved),
                  1);
        EXPECT_EQ(data.position.solutionType != G2Solution::kNone, c.solved);
    }
}

TEST(G2NovatelLogTest, AShortOrNonFiniteBestPositionChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Starts from a default log, which is accepted, so the one changed field is what causes the
    // refusal.
    const auto with = [](auto change) {
        nb::BestPos p;
        change(p);
        return nb::bestPos(p);
    };
    nb::Bytes shortLog = nb::bestPos({});
    // 65 is one byte under the smallest length accepted, 66.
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
        // A value planted beforehand tells an untouched snapshot from one that was cleared to 0.
        data.position.geodetic.latitude = 12.5;
        EXPECT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), m.size(), kWeek, kSeconds, 0, data), 0);
        EXPECT_EQ(data.position.geodetic.latitude, 12.5);
    }
}

// The log's fields are read in place: on random messages, some short and some carrying values
// that are not finite, the snapshot takes what the codec's own readers give, or nothing.
TEST(G2NovatelLogTest, BestPositionReadsAsTheCodecsReaders) {
    // -0.0 and 1e300 are finite: written over the height they must be accepted, while 1e300 as
    // latitude or longitude fails the range check.
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -0.0, 1e300};
    unsigned seed = 77;
    const auto next = [&](unsigned range) {
        // The fixed seed repeats the same sequence on each run, so a failure printed with its
        // round can be reproduced. Unsigned arithmetic wraps by definition, and the shift drops
        // the low bits, which vary least in such a generator.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 500; ++round) {
        nb::BestPos p;
        p.latitude = double(next(180000)) / 1000 - 90;
        p.longitude = double(next(720000)) / 1000 - 360;
        p.sdLatitude = float(next(1000)) / 100;
        p.age = float(next(3));
        nb::Bytes m = nb::bestPos(p);
        if (next(3) == 0) {
            const double v = specials[next(4)];
            // Hits offset 8, 16 or 24: latitude, longitude or height.
            const std::size_t at = 8 * (1 + next(3));
            std::memcpy(m.data() + at, &v, sizeof v);
        }
        if (next(3) == 0) {
            const float v = float(specials[next(4)]);
            // Offsets 40 to 56 in steps of 4. 52 is not among the values checked below, so a
            // non-finite value there must not refuse the log.
            const std::size_t at = 40 + 4 * next(5);
            std::memcpy(m.data() + at, &v, sizeof v);
        }
        // Leaves 60 to 67 bytes, on both sides of the limit: 65 is refused, 66 is still enough.
        if (next(4) == 0) m.resize(60 + next(8));
        const std::size_t n = m.size();

        // ok becomes the expected verdict. It is joined with the outcome of each read, so a failed
        // read is not undone by a later good one.
        bool ok = n >= 66, read = false;
        const auto doubleAt = [&](std::size_t at) {
            const double v = G2Codec::ReadDouble(m.data(), n, at, 0, &read);
            ok = ok && read;
            return v;
        };
        const auto floatAt = [&](std::size_t at) {
            const double v = G2Codec::ReadFloat(m.data(), n, at, 0, &read);
            ok = ok && read;
            return v;
        };
        const double latitude = doubleAt(8), longitude = doubleAt(16), height = doubleAt(24);
        const double sdNorth = floatAt(40), sdEast = floatAt(44), sdUp = floatAt(48), age = floatAt(56);
        ok = ok && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 360;

        G2Data data;
        ASSERT_EQ(G2NovatelLog::ApplyBestPosition(m.data(), n, kWeek, kSeconds, 0.5, data), ok ? 1 : 0)
            << round;
        if (!ok) {
            EXPECT_EQ(data.position.geodetic.latitude, 0) << round;
            continue;
        }
        const G2DataPosGeod& g = data.position.geodetic;
        EXPECT_EQ(g.latitude, latitude) << round;
        EXPECT_EQ(g.longitude, longitude) << round;
        EXPECT_EQ(g.height, height - 0.5) << round;
        EXPECT_EQ(g.sdNorth, sdNorth) << round;
        EXPECT_EQ(g.sdEast, sdEast) << round;
        EXPECT_EQ(g.sdVertical, sdUp) << round;
        // -0.0 compares equal to 0 and so counts as no age as well.
        EXPECT_EQ(data.correction.age, age == 0 ? -1.0 : age) << round;
    }
}

} // namespace
