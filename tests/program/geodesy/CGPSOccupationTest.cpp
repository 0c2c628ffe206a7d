// GNSS point occupation and automatic storing with synthetic fixes on a test clock: the
// tolerance checks in their order, the weighted mean against an independent least-squares
// computation, the static timer by satellite count, and storing by distance and by time.
#include "GeodesyTestSupport.h"

#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "shared-library/computation/SmallMatrix.h"
#include "tests/support/RealTimeToleranceMode.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kLat = 34.5, kLon = -117.5, kHeight = 250.0;
// About 111 km to a degree of latitude. The offsets are therefore only near to metres, which is
// enough because the checks work from the degrees in the fix and not from the metres asked for.
constexpr double kMetreInDegrees = 1.0 / 111000.0;

// The expected wording comes from the string resources by id, so a test names the reason and does
// not repeat its text.
CString text(UINT id) {
    return CString(CLoadStr(id));
}

G2Data goodFix(double northMetres = 0, double eastMetres = 0, double up = 0, double sd = 0.01) {
    G2Data fix;
    fix.position.solutionType = 4096;
    fix.satellites.satellitesUsed = 12;
    fix.satellites.pdop = 1.5;
    fix.satellites.hdop = 0.8;
    fix.satellites.vdop = 1.2;
    fix.correction.age = 1;
    fix.position.geodetic = {kLat + northMetres * kMetreInDegrees,
                             kLon + eastMetres * kMetreInDegrees / std::cos(kLat * M_PI / 180),
                             kHeight + up,
                             sd,
                             sd,
                             2 * sd};
    // CheckAutoStore turns a fix down when this status is 4, as the automatic storing test shows.
    fix.position.grid.status = 1;
    return fix;
}

// The statistics outlive a single occupation: a test that calls StartOccupation again goes on with
// the same object and relies on the counts beginning anew.
class OccupationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
    }
    // Returns what ProcessEpoch answers: 1 for the epoch that completes the occupation, 4 while
    // more are needed.
    int epoch(const G2Data& fix, int staticStarted = 0, int shake = 0) {
        return engine->ProcessEpoch(&fix, &stats, staticStarted, shake);
    }
    G2DataStatistics stats;
};

// East, north, up of a point against a reference, from the textbook formulas.
void enu(const double ref[3], const double x[3], double lat, double lon, double out[3]) {
    const double p = lat * M_PI / 180, l = lon * M_PI / 180;
    // ref is the origin, while lat and lon, in degrees, turn the axes. Both sets of positions must
    // be taken with the same three values to be comparable.
    const double d[3] = {x[0] - ref[0], x[1] - ref[1], x[2] - ref[2]};
    out[0] = -std::sin(l) * d[0] + std::cos(l) * d[1];
    out[1] = -std::sin(p) * std::cos(l) * d[0] - std::sin(p) * std::sin(l) * d[1] + std::cos(p) * d[2];
    out[2] = std::cos(p) * std::cos(l) * d[0] + std::cos(p) * std::sin(l) * d[1] + std::sin(p) * d[2];
}

TEST_F(OccupationTest, WeightedMeanOfManyEpochsAgreesWithAFullAdjustment) {
    CGPSToleranceMode mode = RealTimeToleranceMode();
    mode.observations = 14;
    engine->StartOccupation(mode);
    std::vector<G2Data> fixes;
    for (int i = 0; i < 14; ++i) {
        // The deviations cycle through 5, 7, 9 and 11 mm. The best epoch then weighs (11 / 5)^2 =
        // 4.84 times as much as the worst, so an unweighted mean would not pass for the right one.
        const double sd = 0.005 + 0.002 * (i % 4);
        fixes.push_back(goodFix(0.01 * std::sin(i), 0.012 * std::cos(1.3 * i), 0.02 * std::sin(0.7 * i), sd));
        epoch(fixes.back());
    }
    ASSERT_EQ(stats.epochCount, 14);
    EXPECT_TRUE(stats.realTimeComplete);

    // The full adjustment: A the stacked identities, W the inverse variances, every epoch once.
    const unsigned n = static_cast<unsigned>(fixes.size()), m = 3 * n;
    double ref[3];
    // The origin is the first fix at height 0, not at its own height, so the up values lie near
    // 250 m. That does no harm, as the engine's mean is measured from the same origin further
    // down.
    engine->GeodeticToXyz(fixes[0].position.geodetic.latitude, fixes[0].position.geodetic.longitude, 0,
                          &ref[0], &ref[1], &ref[2]);
    // With 14 epochs of three observations m is 42: a is 42 by 3, w 42 by 42, aw 3 by 42 and
    // normal 3 by 3.
    dmatrix a = dalloc2d(m, 3), w = dalloc2d(m, m), aw = dalloc2d(3, m), normal = dalloc2d(3, 3);
    dvector l = dalloc1d(m), awl = dalloc1d(3);
    // The loop below sets one element in each row of a and of w, so the others have to be zero
    // beforehand.
    dclear2d(a, m, 3);
    dclear2d(w, m, m);
    for (unsigned i = 0; i < n; ++i) {
        const G2DataPosGeod& p = fixes[i].position.geodetic;
        double x[3], local[3];
        engine->GeodeticToXyz(p.latitude, p.longitude, p.height, &x[0], &x[1], &x[2]);
        enu(ref, x, fixes[0].position.geodetic.latitude, fixes[0].position.geodetic.longitude, local);
        // enu gives east before north; the observations are put north first to stand beside their
        // own deviations.
        const double obs[3] = {local[1], local[0], local[2]}, sd[3] = {p.sdNorth, p.sdEast, p.sdVertical};
        for (unsigned c = 0; c < 3; ++c) {
            a[3 * i + c][c] = 1;
            w[3 * i + c][3 * i + c] = 1 / (sd[c] * sd[c]);
            l[3 * i + c] = obs[c];
        }
    }
    // The closing 1 takes a transposed, which makes aw the 3 by m product of a's transpose and the
    // weights. The next call, with 0, multiplies as given.
    ASSERT_EQ(dmult2d(a, m, 3, w, m, m, aw, 1), MATRIX_OK);
    ASSERT_EQ(dmult2d(aw, 3, m, a, m, 3, normal, 0), MATRIX_OK);
    ASSERT_EQ(dmult2d1d(aw, 3, m, l, m, awl), MATRIX_OK);
    // Inverts in place: from here on normal holds the cofactors, used for the solution and again
    // for the deviations.
    ASSERT_EQ(dinvert2d(normal, 3), 0);
    double x[3], vwv = 0;
    for (int c = 0; c < 3; ++c)
        x[c] = normal[c][0] * awl[0] + normal[c][1] * awl[1] + normal[c][2] * awl[2];
    for (unsigned r = 0; r < m; ++r) {
        // Rows run north, east, up for each epoch, so r % 3 finds the axis: row 4 is the second
        // epoch's east and is compared with x[1].
        const double v = l[r] - x[r % 3];
        vwv += v * w[r][r] * v;
    }
    // The weighted squares are divided by 14 - 1 = 13 epochs, not by the 42 - 3 = 39 surplus
    // observations, and the factor is held at 1 or more. Epochs that agree better than their
    // deviations promise therefore do not make the mean look more precise.
    const double s0 = std::max(1.0, vwv / (n - 1));

    double mean[3], local[3];
    engine->GeodeticToXyz(stats.meanPosition.latitude, stats.meanPosition.longitude,
                          stats.meanPosition.height, &mean[0], &mean[1], &mean[2]);
    enu(ref, mean, fixes[0].position.geodetic.latitude, fixes[0].position.geodetic.longitude, local);
    // The indices cross because local is east first and x north first.
    EXPECT_NEAR(local[1], x[0], 1e-6);
    EXPECT_NEAR(local[0], x[1], 1e-6);
    EXPECT_NEAR(local[2], x[2], 1e-6);
    // Each deviation is the root of the cofactor on the diagonal times the variance factor, so
    // scatter in one axis widens all three.
    EXPECT_NEAR(stats.meanPosition.sdNorth, std::sqrt(normal[0][0] * s0), 1e-9);
    EXPECT_NEAR(stats.meanPosition.sdEast, std::sqrt(normal[1][1] * s0), 1e-9);
    EXPECT_NEAR(stats.meanPosition.sdVertical, std::sqrt(normal[2][2] * s0), 1e-9);
    dfree2d(a), dfree2d(w), dfree2d(aw), dfree2d(normal), dfree1d(l), dfree1d(awl);
}

TEST_F(OccupationTest, EachToleranceRejectsBeyondAndAcceptsAtItsLimit) {
    struct Case {
        const char* what;
        void (*change)(G2Data&);
        UINT reason; // 0: accepted
    };
    // The pairs pin the limits of the mode: 5 satellites, an age of 10, solution 2048 and pdop 4
    // still pass. On both axes 0.04 gives sqrt(0.0032) = 0.057, beyond the 0.05 allowed although
    // each axis alone is within it.
    const Case cases[] = {
        {"satellites at", [](G2Data& f) { f.satellites.satellitesUsed = 5; }, 0},
        {"satellites below", [](G2Data& f) { f.satellites.satellitesUsed = 4; }, 27044},
        {"correction age at", [](G2Data& f) { f.correction.age = 10; }, 0},
        {"correction age above", [](G2Data& f) { f.correction.age = 10.5; }, 27045},
        {"other reference",
         [](G2Data& f) {
             f.correction.stationId = L"Stn 0042";
             f.position.solutionType = 2048;
         },
         27046},
        {"same reference",
         [](G2Data& f) {
             // The station is compared by its number: "Stn 0041" is reference 41 in spite of the
             // prefix and the leading zeros.
             f.correction.stationId = L"Stn 0041";
             f.position.solutionType = 2048;
         },
         0},
        {"solution at", [](G2Data& f) { f.position.solutionType = 2048; }, 0},
        {"solution below", [](G2Data& f) { f.position.solutionType = 1024; }, 27047},
        {"pdop at", [](G2Data& f) { f.satellites.pdop = 4; }, 0},
        {"pdop above", [](G2Data& f) { f.satellites.pdop = 4.01; }, 27048},
        {"tilt beyond range",
         [](G2Data& f) {
             f.position.tilt.compensationAvailable = 1;
             f.position.tilt.tiltBeyondLimit = 1;
         },
         27038},
        // Horizontal is both axes together, sqrt(0.03^2 + 0.04^2) = 0.05.
        {"horizontal at",
         [](G2Data& f) {
             f.position.geodetic.sdNorth = 0.03;
             f.position.geodetic.sdEast = 0.04;
         },
         0},
        {"horizontal above on both axes",
         [](G2Data& f) { f.position.geodetic.sdNorth = f.position.geodetic.sdEast = 0.04; }, 27049},
        {"horizontal above", [](G2Data& f) { f.position.geodetic.sdEast = 0.051; }, 27049},
        {"vertical above", [](G2Data& f) { f.position.geodetic.sdVertical = 0.11; }, 27049},
    };
    // Gives the station check something to compare with. The cases that name no station pass it
    // all the same.
    services.profile.reference.id = 41;
    for (const Case& c : cases) {
        // Every case needs its own start, because the counts checked below are those of one epoch.
        engine->StartOccupation(RealTimeToleranceMode());
        G2Data fix = goodFix();
        c.change(fix);
        epoch(fix);
        if (c.reason == 0) {
            EXPECT_EQ(stats.epochCount, 1) << c.what;
            EXPECT_EQ(stats.rejectedEpochs, 0) << c.what;
        } else {
            EXPECT_EQ(stats.epochCount, 0) << c.what;
            EXPECT_EQ(stats.rejectedEpochs, 1) << c.what;
            EXPECT_EQ(stats.realTimeStatusText, text(c.reason)) << c.what;
            // Only deviations beyond the tolerance are shown as the statistics' deviations.
            EXPECT_EQ(stats.meanPosition.sdNorth == fix.position.geodetic.sdNorth, c.reason == 27049)
                << c.what;
        }
    }
    // Profile mode 16 skips the reference station check.
    services.profile.profileType = 16;
    engine->StartOccupation(RealTimeToleranceMode());
    G2Data fix = goodFix();
    // Station 42 against reference 41 is the mismatch that gave reason 27046 above; with this
    // profile type the epoch is averaged.
    fix.correction.stationId = L"42";
    fix.position.solutionType = 2048;
    epoch(fix);
    EXPECT_EQ(stats.epochCount, 1);
}

TEST_F(OccupationTest, HighPrecisionFixesNeedTheProfilesMaskedStations) {
    // The profile's own tolerance set, asking for the HP service's solution.
    services.profile.tolerances[1] = RealTimeToleranceMode();
    // The usual set refuses solution 1024 with 27047, so the limit is lowered to let the fix get
    // as far as the station check.
    services.profile.tolerances[1].solution = 1024;
    services.profile.omniSTARHPReferenceMask[0] = 5;
    services.profile.omniSTARHPReferenceMask[7] = 9;
    G2Data fix = goodFix();
    fix.position.solutionType = 1024;
    fix.extras.referenceStations[0] = 9;
    struct Case {
        unsigned state;
        int secondStation;
        UINT reason; // 0: accepted
    };
    // With state 0x20 both masked stations, 5 and 9, must be in the fix: 9 alone is refused, 9 and
    // 5 pass. Their places do not matter, as 5 is first in the mask but fourth in the fix. With
    // state 0 the stations are not asked for.
    for (const Case& c : {Case{0x20, 0, 27046}, Case{0x20, 5, 0}, Case{0, 0, 0}}) {
        services.receiverState = c.state;
        fix.extras.referenceStations[3] = c.secondStation;
        engine->StartOccupation(services.profile.tolerances[1]);
        epoch(fix);
        EXPECT_EQ(stats.rejectedEpochs, c.reason ? 1 : 0) << c.state << " " << c.secondStation;
        if (c.reason) {
            EXPECT_EQ(stats.realTimeStatusText, text(c.reason));
        }
    }
}

TEST_F(OccupationTest, CompletesAfterTheEpochsAndReportsTheMissingOnes) {
    engine->StartOccupation(RealTimeToleranceMode());
    EXPECT_EQ(epoch(goodFix()), 4);
    CString missing;
    // The mode wants three epochs and one is in, so the text has to name the two still missing.
    missing.Format(text(27054).GetString(), 2);
    EXPECT_EQ(stats.realTimeStatusText, missing);
    G2Data noDeviation = goodFix();
    // An epoch is weighted by one over its squared deviation, which has no value at zero. It is
    // turned down with a text of its own and the count stays at 1.
    noDeviation.position.geodetic.sdEast = 0;
    epoch(noDeviation); // never averaged
    EXPECT_EQ(stats.epochCount, 1);
    EXPECT_EQ(stats.realTimeStatusText, text(27052));
    epoch(goodFix(0.01));
    G2Data worse = goodFix(-0.01);
    worse.satellites.satellitesUsed = 7;
    worse.satellites.pdop = 3.5;
    EXPECT_EQ(epoch(worse), 1);
    EXPECT_EQ(stats.realTimeStatusText, text(27056));
    // The figures shown are 7 satellites and pdop 3.5, those of the last and poorest epoch, not a
    // mean with the better ones before it.
    EXPECT_EQ(stats.satellitesUsed, 7);
    EXPECT_DOUBLE_EQ(stats.pdop, 3.5);
    // A null fix is allowed: it answers 4 even after completion and leaves the three epochs as
    // they are.
    EXPECT_EQ(engine->ProcessEpoch(nullptr, &stats, 0, 0), 4);
    EXPECT_EQ(stats.epochCount, 3);

    // Shake mode: the progress gates the epoch, and one accepted epoch completes it.
    engine->StartOccupation(RealTimeToleranceMode());
    G2Data shaking = goodFix();
    shaking.extras.shakeProgress = 40;
    epoch(shaking, 0, 1);
    EXPECT_EQ(stats.realTimeStatusText, CString(L"SMC Progress 40%"));
    shaking.extras.shakeProgress = 100;
    // One epoch is enough here although the same mode asks for three without shaking.
    EXPECT_EQ(epoch(shaking, 0, 1), 1);
    EXPECT_TRUE(stats.shakeComplete);
}

// Usage 0 logs from the first epoch, 1 keeps static logging as the fallback for real time, and 2
// waits for the user to start it. The times are minutes, falling from 20 with four satellites to 2
// with eight.
CGPSToleranceMode staticMode(int usage) {
    CGPSToleranceMode mode = RealTimeToleranceMode();
    mode.realTime = usage == 1 ? 1 : 0;
    mode.postProcess = 1;
    mode.ppUsage = usage;
    mode.ppTime4SV = 20;
    mode.ppTime5SV = 15;
    mode.ppTime8SV = 2;
    return mode;
}

TEST_F(OccupationTest, StaticTimerBySatellitesAcrossATickWrap) {
    services.tick = 0xFFFFFFFFu - 5000; // the tick wraps five seconds in
    engine->StartOccupation(staticMode(0));
    G2Data fix = goodFix();
    fix.satellites.satellitesUsed = 5;
    epoch(fix);
    EXPECT_TRUE(stats.postProcessingLogging);
    EXPECT_EQ(stats.postProcessingStatusText, CString(L"15 min Remain"));
    EXPECT_EQ(stats.receiverStatusText, CString(L"RTK fixed"));
    fix.satellites.satellitesUsed = 4; // fewest seen now 4: the four-satellite time holds
    // The clock goes from 5000 ms before its largest value to 4999, and the unsigned difference is
    // still 10000. Of the 20 minutes 19 min 50 s are left, shown as the nearest minute.
    services.tick += 10000;
    epoch(fix);
    EXPECT_EQ(stats.loggingTime, 10000u);
    EXPECT_EQ(stats.postProcessingStatusText, CString(L"20 min Remain"));
    // 1,200,000 - 10,000 - 1,130,400 = 59,600 ms. Below a minute the text changes to seconds,
    // again rounded to the nearest.
    services.tick += 1130400; // 59.6 s left
    epoch(fix);
    EXPECT_EQ(stats.postProcessingStatusText, CString(L"60 sec Remain"));
    fix.satellites.satellitesUsed = 3; // too few: the timer starts again
    epoch(fix);
    EXPECT_EQ(stats.postProcessingStatusText, text(27044));
    // Eight satellites alone would need 2 minutes, yet the 20 still hold after the restart. The
    // time runs from the epoch with three satellites: 1,200,000 - 1,139,000 = 61,000 ms are left.
    fix.satellites.satellitesUsed = 8;
    services.tick += 20 * 60 * 1000 - 61000;
    epoch(fix);
    EXPECT_EQ(stats.postProcessingStatusText, CString(L"1 min Remain")); // 61 s
    // Takes the timer 1 s past its end, so this epoch completes the static part.
    services.tick += 62000;
    EXPECT_EQ(epoch(fix), 1);
    EXPECT_TRUE(stats.postProcessingComplete);
}

TEST_F(OccupationTest, StaticTimerWaitsForRealTimeFailureOrTheUser) {
    engine->StartOccupation(staticMode(1));
    G2Data bad = goodFix();
    bad.satellites.pdop = 9;
    // Five refusals in a row do not yet start the static logging; it takes a sixth.
    for (int i = 0; i < 5; ++i) {
        epoch(bad);
        EXPECT_EQ(stats.postProcessingStatusText, CString(L"Not Required")) << i;
    }
    epoch(goodFix()); // 5 rejections stay: only counts below 5 are cleared
    EXPECT_EQ(stats.rejectedEpochs, 5);
    EXPECT_FALSE(stats.postProcessingLogging);
    epoch(bad); // the sixth
    EXPECT_TRUE(stats.postProcessingLogging);

    engine->StartOccupation(staticMode(2));
    epoch(goodFix());
    EXPECT_EQ(stats.postProcessingStatusText, CString(L"Waiting to start"));
    // The second argument stands for the user's start. Without it a good fix leaves the timer
    // waiting, as the epoch before shows.
    epoch(goodFix(), 1);
    EXPECT_TRUE(stats.postProcessingLogging);
}

// On California zone 5 in US feet the occupation's grid position is the engine's metres, where
// cs2cs puts the mean once its feet are metres.
TEST_F(OccupationTest, OnAUsFeetSystemTheMeanIsOnTheGridInMetres) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    services.projectKey = CString(system.key);
    // The fixture has already set up the default system, so the new key takes effect through a
    // second call.
    ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
    const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
    engine->StartOccupation(RealTimeToleranceMode());
    G2Data fix = goodFix();
    fix.position.geodetic.latitude = system.latitude;
    fix.position.geodetic.longitude = system.longitude;
    for (int i = 0; i < 3; ++i)
        epoch(fix);
    ASSERT_TRUE(stats.realTimeComplete);
    // A millimetre is strict enough to tell the two kinds of foot apart: they differ by 2 parts in
    // a million, about 4 m at this zone's eastings near 2,000,000 m.
    EXPECT_NEAR(stats.meanGrid.northing, (*grid)[0], 0.001);
    EXPECT_NEAR(stats.meanGrid.easting, (*grid)[1], 0.001);
    // The elevation is the height of the fix itself, and it too stays in metres although the
    // system is in feet.
    EXPECT_NEAR(stats.meanGrid.elevation, kHeight, 0.001);
}

// The interval is given in metres; the fixes are published in the project's unit: metres, and
// US feet on California zone 5.
TEST_F(OccupationTest, AutoStoreByDistanceAndByTime) {
    double n = 0, e = 0, z = 0;
    G2Data fix = goodFix();
    struct Project {
        const char* system;
        double perMetre; // of the project's length unit
    };
    for (const Project& project : {Project{"UTM83-11", 1.0}, Project{geodesytest::kUsFeetSystem.key,
                                                                     1.0 / geodesytest::kUsSurveyFoot}}) {
        SCOPED_TRACE(project.system);
        const double perMetre = project.perMetre;
        services.displayPerMetre = perMetre;
        services.projectKey = CString(project.system);
        ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
        // The last two arguments choose the rule and its interval: 1 with 2.0 stores by distance
        // in metres, 2 with 3.0 further down by time in seconds. The third is the pdop limit,
        // which the fix with pdop 5 breaks.
        engine->SetAutoStore(2048, 5, 4, 0.05, 0.1, 1, 2.0);
        fix.position.grid.northing = 0;
        fix.position.grid.easting = 2000;
        // The first fix is stored at once, as there is no earlier one to measure from. It becomes
        // the start for the next distance.
        EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 1);
        EXPECT_DOUBLE_EQ(e, 2000) << "the fix's own grid";
        // In US feet 1.9 m is 6.23 and 2.0 m is 6.56. An interval taken as 2 feet would already
        // store here, so the answer 4 shows that it is converted. The distance of exactly 2.0 m
        // then counts as reached.
        fix.position.grid.northing = 1.9 * perMetre;
        EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 4);
        fix.position.grid.northing = 2.0 * perMetre;
        EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 1);
    }
    G2Data failing = fix;
    // The loop ends on the system in feet, so 10 is about 3.05 m, beyond the 2 m interval.
    // Distance is thus no reason to refuse, and the 4 must come from the value spoiled next; the
    // same step is made for each case below.
    failing.position.grid.northing += 10;
    failing.satellites.pdop = 5;
    EXPECT_EQ(engine->CheckAutoStore(failing, &n, &e, &z), 4);
    failing = fix;
    failing.position.grid.northing += 10;
    failing.position.grid.status = 4;
    EXPECT_EQ(engine->CheckAutoStore(failing, &n, &e, &z), 4);
    // Another reference station is stored only for solutions 8 and 64.
    services.profile.reference.id = 7;
    failing = fix;
    failing.position.grid.northing += 10;
    failing.correction.stationId = L"8";
    // The fix has solution 4096, neither of the two that may come from another station, so station
    // 8 against reference 7 is refused.
    EXPECT_EQ(engine->CheckAutoStore(failing, &n, &e, &z), 4);
    services.profile.reference.id = -1;

    // The tick wraps one second in. The same fix is used three times without moving, so time alone
    // decides: 2999 ms is too early and 3000 ms stores.
    services.tick = 0xFFFFFFFFu - 1000;
    engine->SetAutoStore(2048, 5, 4, 0.05, 0.1, 2, 3.0);
    EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 1);
    services.tick += 2999; // across the wrap
    EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 4);
    services.tick += 1;
    EXPECT_EQ(engine->CheckAutoStore(fix, &n, &e, &z), 1);
}

} // namespace
