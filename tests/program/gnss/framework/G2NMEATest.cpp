// The plain NMEA driver: sentences to the fix, the DOPs, the deviations and GPS time, one
// publication per epoch, bad checksums dropped, and a receiver on a pty found by its stream.
#include "program/gnss/framework/G2NMEA.h"
#include "G2BaseTestSupport.h"
#include "program/gnss/framework/G2Codec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

std::string sentence(std::string body) {
    body.insert(0, "$");
    G2Codec::AppendNMEAChecksum(body);
    return body;
}

// Records every published snapshot.
class PublishedRecords : public RecordingDriverServices {
public:
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        RecordingDriverServices::OnPositionUpdate(data, newPosition, notify);
        std::lock_guard<std::mutex> lock(mutex_);
        published.push_back(data);
    }
    std::vector<G2Data> Published() {
        std::lock_guard<std::mutex> lock(mutex_);
        return published;
    }

private:
    std::mutex mutex_;
    std::vector<G2Data> published;
};

// One epoch at 12:35:19 as an RTK receiver sends it.
const std::vector<std::string> kEpoch = {
    sentence("GNGGA,123519.00,4807.0380,N,01131.0000,E,4,12,0.9,545.4,M,46.9,M,1.5,0007"),
    sentence("GNGSA,A,3,04,05,09,12,24,,,,,,,,2.5,1.3,2.1,1"),
    sentence("GPGSV,1,1,04,04,45,120,44,05,30,200,40,09,60,300,48,12,15,050,35,1"),
    sentence("GNGST,123519.00,0.5,0.02,0.01,30.0,0.012,0.009,0.020"),
    sentence("GNRMC,123519.00,A,4807.0380,N,01131.0000,E,2.0,84.4,271226,003.1,W,R,V"),
    sentence("GNVTG,84.4,T,87.5,M,2.0,N,3.7,K,R"),
    sentence("GNZDA,123519.00,27,12,2026,00,00"),
};

class NmeaTest : public ::testing::Test {
protected:
    void feed(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            driver.ParseSentence(line);
    }
    std::vector<std::string> epochAt(const std::string& time) {
        std::vector<std::string> lines;
        for (std::string line : kEpoch) {
            const std::size_t at = line.find("123519.00");
            if (at != std::string::npos) {
                line.replace(at, 9, time);
                line = sentence(line.substr(1, line.find('*') - 1));
            }
            lines.push_back(line);
        }
        return lines;
    }

    PublishedRecords services;
    structProfileG2 profile;
    G2NMEA driver{profile, 0x400001};
};

TEST_F(NmeaTest, AnEpochGivesTheFixWithHeightDeviationsDopsSatellitesAndGpsTime) {
    feed(epochAt("123518.00"));
    EXPECT_TRUE(services.Published().empty()) << "the first epoch's end is not known before the next begins";
    feed(epochAt("123519.00"));
    const auto published = services.Published();
    ASSERT_EQ(published.size(), 2u) << "from then on published at the epoch's last sentence";
    const G2Data& data = published[1];
    EXPECT_NEAR(data.position.geodetic.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(data.position.geodetic.longitude, 11.516666667, 1e-8);
    EXPECT_NEAR(data.position.geodetic.height, 545.4 + 46.9, 1e-9) << "altitude plus separation";
    EXPECT_EQ(data.position.solutionType, G2Solution::kFixed);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdNorth, 0.012);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdEast, 0.009);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdVertical, 0.020);
    EXPECT_DOUBLE_EQ(data.satellites.pdop, 2.5);
    EXPECT_DOUBLE_EQ(data.satellites.hdop, 1.3);
    EXPECT_DOUBLE_EQ(data.satellites.vdop, 2.1);
    EXPECT_EQ(data.satellites.GetCount(), 4);
    EXPECT_EQ(data.satellites.satellitesUsed, 5) << "the GSA's";
    EXPECT_NEAR(data.position.speed, 3.7 / 3.6, 1e-9) << "VTG's km/h, the last speed of the epoch";
    EXPECT_DOUBLE_EQ(data.position.course, 84.4);
    EXPECT_DOUBLE_EQ(data.correction.age, 1.5);
    EXPECT_EQ(data.correction.stationId, CString(L"0007"));
    EXPECT_EQ(data.position.timeState, G2DataPosition::kTimeGps);
    EXPECT_EQ(data.position.fixTime, COleDateTime(2026, 12, 27, 12, 35, 19 + 18)) << "UTC + 18 leap seconds";
}

TEST_F(NmeaTest, EachEpochIsPublishedOnceAndAnOutageNotAtAll) {
    feed(epochAt("123519.00"));
    feed(epochAt("123520.00"));
    feed({sentence("GNGGA,123521.00,,,,,0,00,99.9,,M,,M,,"),
          sentence("GNGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9,1"),
          sentence("GNRMC,123521.00,V,,,,,,,271226,,,N,V")});
    feed(epochAt("123522.00"));
    const auto published = services.Published();
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[2].position.solutionType, G2Solution::kNone) << "no fix is published as none";
    EXPECT_EQ(published[3].position.fixTime, COleDateTime(2026, 12, 27, 12, 35, 22 + 18));
    EXPECT_EQ(driver.PublishedCount(), 4);
}

TEST_F(NmeaTest, GgaQualityGivesTheSolutionType) {
    const std::pair<int, int> cases[] = {{0, 2},     {1, 8},    {2, 32}, {3, 2},
                                         {4, 32768}, {5, 2048}, {6, 2},  {7, 4}};
    int second = 10;
    for (const auto& [quality, solution] : cases) {
        const std::string time = "1235" + std::to_string(second++) + ".00";
        driver.ParseSentence(sentence("GPGGA," + time + ",4807.038,N,01131.000,E," + std::to_string(quality) +
                                      ",08,0.9,545.4,M,46.9,M,,"));
        driver.ParseSentence(sentence("GPRMC," + time + ",A,4807.038,N,01131.000,E,0.0,0.0,271226,,,A"));
    }
    driver.ParseSentence(sentence("GPGGA,123599.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    const auto published = services.Published();
    ASSERT_EQ(published.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(published[i].position.solutionType, cases[i].second) << "quality " << cases[i].first;
}

TEST_F(NmeaTest, BadChecksumsAndForeignSentencesAreDroppedUnread) {
    std::string corrupted = kEpoch[0];
    corrupted[20] = corrupted[20] == '1' ? '2' : '1';
    EXPECT_EQ(driver.ParseSentence(corrupted), 0);
    EXPECT_EQ(driver.ParseSentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), 0)
        << "no checksum";
    EXPECT_EQ(driver.ParseSentence(sentence("GPXTE,A,A,0.67,L,N")), 0) << "valid but not read";
    EXPECT_EQ(driver.ParseSentence(std::string(300, '$')), 0);
    EXPECT_EQ(driver.DroppedCount(), 2);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kNone);
    EXPECT_TRUE(services.Published().empty());
    EXPECT_EQ(driver.ParseSentence(sentence("GPGGA,123519,9907.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,")),
              1);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kNone) << "a latitude off the globe";
}

class NmeaLinkTest : public DriverTest {};

TEST_F(NmeaLinkTest, OpenFindsTheStreamAndTheMonitorPublishesIt) {
    PublishedRecords records; // replaces the fixture's services
    records.realClock = true;
    G2NMEA driver(profile, 0x400001);
    auto connected = std::async(std::launch::async, [&] { return driver.ConnectTask(); });
    int second = 10;
    while (connected.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        receiver.Send(sentence("GPGGA,1236" + std::to_string(second++ % 60) +
                               ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(connected.get(), 1);
    for (int i = 0; i < 40 && records.Published().empty(); ++i) {
        receiver.Send(sentence("GPGGA,1237" + std::to_string(10 + i) +
                               ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(records.Published().empty());
    EXPECT_NEAR(records.Published().back().position.geodetic.latitude, 48.1173, 1e-9);
}

TEST_F(NmeaLinkTest, ASilentPortIsNoReceiver) {
    G2NMEA driver(profile, 0x400001);
    EXPECT_EQ(driver.ConnectTask(), 0);
}

} // namespace
