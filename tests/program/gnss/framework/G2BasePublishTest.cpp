// Publication of the working record: what a fix, a satellite update and a tilt update change in
// the published record, the grid position on the conversion engine, speed and course, and a busy
// data mutex.
#include "G2BaseTestSupport.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/ProjectCoordSys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Fills the driver's working record, calls PublishPosition with its two flags and compares what
// GetData then hands out. The first flag announces a new fix, the second a notice such as a tilt
// update; with both at 0 the satellites still get through. Speed and course follow from successive
// grid positions and the services' clock, so a test advances the clock between fixes and supplies
// a conversion engine where it needs a grid.
class EngineServices : public G2FixServices {
public:
    CGPSPosition* GetEngine() override { return engine; }
    CGPSPosition* engine = nullptr;
};

class PublishTest : public geodesytest::MappingFolderTest {
protected:
    void SetUp() override {
        MappingFolderTest::SetUp();
        G2FixServices::Install(&fix);
    }
    void TearDown() override {
        G2FixServices::Install(nullptr);
        MappingFolderTest::TearDown();
    }
    void setFix(double latitude, double longitude, int solution = G2Solution::kFixed) {
        G2DataPosition& p = driver.WorkingData().position;
        p.geodetic.latitude = latitude;
        p.geodetic.longitude = longitude;
        p.geodetic.height = 100;
        // Three different values, so that north and east exchanged on the way to the grid
        // deviations would show.
        p.geodetic.sdNorth = 0.01;
        p.geodetic.sdEast = 0.02;
        p.geodetic.sdVertical = 0.03;
        p.solutionType = solution;
        // With -99.0 the speed counts as not given, and publishing a new fix then works out speed
        // and course itself.
        p.speed = -99.0;
        p.course = -99.0;
    }
    G2Data published() {
        G2Data record;
        EXPECT_EQ(driver.GetData(record), 1);
        return record;
    }

    // Built in this order and destroyed in reverse: the profile has to exist before the driver is
    // made from it, and the services outlive the driver.
    RecordingDriverServices services;
    EngineServices fix;
    structProfileG2 profile;
    TestDriver driver{profile};
};

TEST_F(PublishTest, OnlyANewFixChangesTheFixAndOnlyFixesAndNoticesNotify) {
    setFix(34.5, -117.5);
    driver.PublishPosition(1, 0);
    const G2Data first = published();

    // The working record moves on, but with both flags at 0 this position must not reach a reader.
    setFix(35.0, -118.0);
    driver.WorkingData().satellites.pdop = 9.9;
    driver.PublishPosition(0, 0);
    G2Data second = published();
    EXPECT_EQ(second.position.geodetic.latitude, 34.5) << "the fix stays";
    EXPECT_EQ(second.position.grid.status, first.position.grid.status);
    EXPECT_EQ(second.satellites.pdop, 9.9) << "the satellites are refreshed";

    driver.WorkingData().position.tilt.tiltX = 5;
    driver.PublishPosition(0, 1);
    const G2Data third = published();
    EXPECT_EQ(third.position.geodetic.latitude, 34.5);
    EXPECT_EQ(third.position.tilt.tiltX, 5) << "the tilt part is refreshed";
    // Three publications but two notifications: the one with both flags at 0 passes silently.
    EXPECT_EQ(services.updates, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));
}

TEST_F(PublishTest, SatellitesReachThePublishedRecordWhetherOrNotAnythingElseChanged) {
    // Reduces each satellite to its number and used flag, so one comparison covers content, order
    // and count.
    const auto prnsAndFlags = [](const G2DataSatelliteList& list) {
        std::vector<std::pair<int, int>> out;
        for (const G2DataSatellite& s : list.Satellites())
            out.emplace_back(s.prn, s.used);
        return out;
    };
    G2DataSatelliteList& working = driver.WorkingData().satellites;
    G2DataSatellite five;
    five.prn = 5;
    five.constellation = G2Constellation::kGps;
    working.AddSatellite(five, 0);
    driver.PublishPosition(0, 0);
    EXPECT_EQ(prnsAndFlags(published().satellites), (std::vector<std::pair<int, int>>{{5, 0}}));

    // Publishing an unchanged list again must neither empty it nor enter satellite 5 twice.
    driver.PublishPosition(0, 0);
    G2Data reader = published();
    EXPECT_EQ(prnsAndFlags(reader.satellites), (std::vector<std::pair<int, int>>{{5, 0}}))
        << "nothing changed";

    // The list keeps its length and its satellite here, so a test for changes that looked at these
    // alone would miss the flag.
    working.SetUsed(5, 1, G2Constellation::kGps);
    driver.PublishPosition(0, 0);
    EXPECT_EQ(prnsAndFlags(published().satellites), (std::vector<std::pair<int, int>>{{5, 1}}))
        << "only a used flag changed";

    // A reader that changed its own copy gets the published satellites back.
    reader.satellites.RemoveSatellites(G2Constellation::kAll);
    // This record was filled before the flag changed and has since been emptied; GetData has to
    // replace its list whatever the record held.
    ASSERT_EQ(driver.GetData(reader), 1);
    EXPECT_EQ(prnsAndFlags(reader.satellites), (std::vector<std::pair<int, int>>{{5, 1}}));
}

// The first fix has nothing to be compared with, so a speed to be computed comes out as 0, and the
// course too. A given 1.5 is kept and the course stays at -99.0. Without a solution neither is
// computed.
struct SpeedCase {
    const char* name;
    int solution;
    double givenSpeed;
    double speed;
    double course;
};

class SpeedTest : public PublishTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, FirstFixWithoutEngine) {
    const SpeedCase& c = GetParam();
    setFix(34.5, -117.5, c.solution);
    driver.WorkingData().position.speed = c.givenSpeed;
    driver.PublishPosition(1, 0);
    const G2Data record = published();
    EXPECT_EQ(record.position.speed, c.speed);
    EXPECT_EQ(record.position.course, c.course);
    EXPECT_EQ(record.position.grid.status, CGPSPosition::kFailed) << "no engine";
    // The deviations are carried over even though the conversion itself failed.
    EXPECT_EQ(record.position.grid.sdEasting, 0.02);
    EXPECT_EQ(record.position.grid.sdNorthing, 0.01);
    EXPECT_EQ(record.position.grid.sdElevation, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTest,
                         ::testing::Values(SpeedCase{"Computed", G2Solution::kFixed, -99.0, 0, 0},
                                           SpeedCase{"Given", G2Solution::kFixed, 1.5, 1.5, -99.0},
                                           SpeedCase{"NoPosition", G2Solution::kNone, -99.0, -99.0, -99.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublishTest, SpeedAndCourseFromTwoFixesOnTheEngineAndKeptWithinOneTick) {
    ProjectCoordSys system(L"UTM83-11");
    CGPSPosition engine;
    ASSERT_EQ(engine.InitCoordSys(1, 1), 1);
    fix.engine = &engine;
    setFix(34.5, -117.5);
    driver.PublishPosition(1, 0);
    const G2Data first = published();
    ASSERT_EQ(first.position.grid.status, CGPSPosition::kConverted);

    services.clock.Advance(2000);
    setFix(34.5 + 20.0 / 111000.0, -117.5); // about 20 m north
    driver.PublishPosition(1, 0);
    const G2Data second = published();
    const double metres = second.position.grid.northing - first.position.grid.northing;
    EXPECT_NEAR(second.position.speed,
                std::hypot(metres, second.position.grid.easting - first.position.grid.easting) / 2, 1e-6);
    // About 20 m in 2000 ms is 10 m/s; the tolerance covers the rounded 111000 m per degree and
    // the grid's scale.
    EXPECT_NEAR(second.position.speed, 10.0, 0.2);
    // Folds bearings just below 360 to just below 0: 359.8 becomes 539.8, then 179.8, then -0.2.
    // Half a degree from the zone's central meridian, convergence is about 0.5 × sin 34.5°, or
    // 0.28 degrees, well within the limit of 1.
    EXPECT_NEAR(std::fmod(second.position.course + 180, 360) - 180, 0, 1.0)
        << "north, give or take convergence";

    setFix(34.5 + 40.0 / 111000.0, -117.5); // the same tick
    driver.PublishPosition(1, 0);
    const G2Data third = published();
    EXPECT_EQ(third.position.speed, second.position.speed) << "no division by zero";

    services.clock.Advance(2000);
    setFix(34.5 + 60.0 / 111000.0, -117.5);
    driver.PublishPosition(1, 0);
    const G2Data fourth = published();
    // Measured from the second fix it would be 40 m in 2 s, or 20 m/s. A result near 10 shows that
    // the third fix became the starting point although no time had passed.
    EXPECT_NEAR(fourth.position.speed,
                std::hypot(fourth.position.grid.northing - third.position.grid.northing,
                           fourth.position.grid.easting - third.position.grid.easting) /
                    2,
                1e-6)
        << "from the fix of the same tick, which became the previous position";
}

TEST_F(PublishTest, ABusyDataMutexDropsThePublicationAndGetDataLeavesTheRecord) {
    setFix(34.5, -117.5);
    driver.PublishPosition(1, 0);
    std::atomic<bool> holding{false}, release{false};
    // A reader on another thread holds the published record's lock.
    std::thread reader([&] {
        // Held by another thread because a std::timed_mutex must not be locked again by the thread
        // that owns it.
        std::lock_guard<std::timed_mutex> hold(G2BaseTestAccess::DataLock(driver));
        holding = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Waits until the lock is really held; otherwise the publication below could slip in first.
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    setFix(40.0, -117.5);
    // The lock is released only further down, so this call has to give up by itself; waiting
    // without limit would hang the test.
    driver.PublishPosition(1, 0);
    G2Data record;
    // A marker unlike 34.5 and 40.0, so a record that was written to in spite of the failure would
    // be noticed.
    record.position.geodetic.latitude = 1.0;
    EXPECT_EQ(driver.GetData(record), 0);
    EXPECT_EQ(record.position.geodetic.latitude, 1.0);
    release = true;
    // The reader must have let go of the lock before the record is fetched again.
    reader.join();
    EXPECT_EQ(published().position.geodetic.latitude, 34.5) << "dropped";
    // The one entry comes from the first publication.
    EXPECT_EQ(services.updates.size(), 1u) << "and not notified";
}

} // namespace
