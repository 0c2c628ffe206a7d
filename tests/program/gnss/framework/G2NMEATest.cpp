// The plain NMEA driver: sentences to the fix, the DOPs, the deviations and GPS time, one
// publication per epoch, bad checksums dropped, and a receiver on a pty found by its stream; the
// satellites in view and used of every constellation, the positions and the fix times against
// gpsd's reading of the same sentences.
#include "program/gnss/framework/G2NMEA.h"
#include "G2BaseTestSupport.h"
#include "program/gnssdata/G2Codec.h"
#include "tests/support/GpsdPeer.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

namespace {

// Takes the body without '$' and checksum and adds both, so a test can write any fields it likes
// and still pass the driver's checksum test.
std::string sentence(std::string body) {
    body.insert(0, "$");
    G2Codec::AppendNMEAChecksum(body);
    return body;
}

// Records every published snapshot.
class PublishedRecords : public RecordingDriverServices {
public:
    // The base class runs before the lock is taken, so mutex_ covers only the vector. Each record
    // is a copy and keeps its values when the driver goes on to the next epoch.
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        RecordingDriverServices::OnPositionUpdate(data, newPosition, notify);
        std::lock_guard<std::mutex> lock(mutex_);
        published.push_back(data);
    }
    // Hands out a copy made under the lock, so a test can look through it while another thread is
    // still publishing.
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

// Members are built in the order declared and destroyed in reverse, so the services exist before
// the driver and outlast it. Keep the driver last.
class NmeaTest : public ::testing::Test {
protected:
    void feed(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            driver.ParseSentence(line);
    }
    // Gives kEpoch another time of day. GGA, GST, RMC and ZDA carry the time and are rewritten;
    // GSA, GSV and VTG have none and pass through unchanged. The date stays 27 December 2026.
    std::vector<std::string> epochAt(const std::string& time) {
        std::vector<std::string> lines;
        for (std::string line : kEpoch) {
            const std::size_t at = line.find("123519.00");
            if (at != std::string::npos) {
                line.replace(at, 9, time);
                // The new digits make the old checksum wrong. The substring drops the '$' and
                // everything from '*' on, and sentence() puts both back; without this the driver
                // would drop the line.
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
    // Feeding the second epoch brings out both: 12:35:18 once the time changes, and 12:35:19 at
    // its own end, which the driver has learned by then. Index 1 is therefore the later one.
    const auto published = services.Published();
    ASSERT_EQ(published.size(), 2u) << "from then on published at the epoch's last sentence";
    const G2Data& data = published[1];
    // NMEA packs degrees and minutes together: 4807.0380 is 48 + 7.038 / 60 = 48.1173, and
    // 01131.0000 is 11 + 31 / 60.
    EXPECT_NEAR(data.position.geodetic.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(data.position.geodetic.longitude, 11.516666667, 1e-8);
    EXPECT_NEAR(data.position.geodetic.height, 545.4 + 46.9, 1e-9) << "altitude plus separation";
    EXPECT_EQ(data.position.solutionType, G2Solution::kFixed);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdNorth, 0.012);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdEast, 0.009);
    EXPECT_DOUBLE_EQ(data.position.geodetic.sdVertical, 0.020);
    EXPECT_DOUBLE_EQ(data.satellites.pdop, 2.5);
    // The GGA says 0.9 and the GSA 1.3; the GSA's value is the one kept.
    EXPECT_DOUBLE_EQ(data.satellites.hdop, 1.3);
    EXPECT_DOUBLE_EQ(data.satellites.vdop, 2.1);
    EXPECT_EQ(data.satellites.GetCount(), 4);
    // The epoch holds three different counts: 12 in the GGA, five numbers in the GSA and four
    // satellites in the GSV. Satellite 24 is used but not in view, so the used count can exceed
    // the list.
    EXPECT_EQ(data.satellites.satellitesUsed, 5) << "the GSA's";
    // RMC's 2.0 knots would be about 1.0289 m/s and VTG's 3.7 km/h is about 1.0278, so the
    // tolerance tells the two sources apart.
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
    // The outage has empty position fields, status V in the RMC and no GST, VTG or ZDA, so it ends
    // on a different sentence from the epochs around it. It must still come out exactly once.
    feed({sentence("GNGGA,123521.00,,,,,0,00,99.9,,M,,M,,"),
          sentence("GNGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9,1"),
          sentence("GNRMC,123521.00,V,,,,,,,271226,,,N,V")});
    feed(epochAt("123522.00"));
    const auto published = services.Published();
    // Four epochs go in and four come out, the one without a fix at index 2.
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[2].position.solutionType, G2Solution::kNone) << "no fix is published as none";
    EXPECT_EQ(published[3].position.fixTime, COleDateTime(2026, 12, 27, 12, 35, 22 + 18));
    EXPECT_EQ(driver.PublishedCount(), 4);
}

TEST_F(NmeaTest, GgaQualityGivesTheSolutionType) {
    // Pairs of GGA quality and expected solution type. Qualities 3 and 6 give the same value as 0,
    // no fix; 32768 for quality 4 is the fixed solution that kEpoch gives.
    const std::pair<int, int> cases[] = {{0, 2},     {1, 8},    {2, 32}, {3, 2},
                                         {4, 32768}, {5, 2048}, {6, 2},  {7, 4}};
    // Starting at 10 keeps the seconds two digits wide, 10 to 17 for the eight cases, and gives
    // each case an epoch of its own.
    int second = 10;
    for (const auto& [quality, solution] : cases) {
        const std::string time = "1235" + std::to_string(second++) + ".00";
        driver.ParseSentence(sentence("GPGGA," + time + ",4807.038,N,01131.000,E," + std::to_string(quality) +
                                      ",08,0.9,545.4,M,46.9,M,,"));
        driver.ParseSentence(sentence("GPRMC," + time + ",A,4807.038,N,01131.000,E,0.0,0.0,271226,,,A"));
    }
    // A GGA with yet another time ends any epoch still open. It has no RMC after it and is not
    // published itself, so the count stays at eight.
    driver.ParseSentence(sentence("GPGGA,123599.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    const auto published = services.Published();
    ASSERT_EQ(published.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(published[i].position.solutionType, cases[i].second) << "quality " << cases[i].first;
}

TEST_F(NmeaTest, BadChecksumsAndForeignSentencesAreDroppedUnread) {
    std::string corrupted = kEpoch[0];
    // Index 20 is the last digit of the 4807 in the latitude. It becomes 1, which still reads as a
    // valid number, so only the checksum can give the change away.
    corrupted[20] = corrupted[20] == '1' ? '2' : '1';
    EXPECT_EQ(driver.ParseSentence(corrupted), 0);
    EXPECT_EQ(driver.ParseSentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), 0)
        << "no checksum";
    EXPECT_EQ(driver.ParseSentence(sentence("GPXTE,A,A,0.67,L,N")), 0) << "valid but not read";
    EXPECT_EQ(driver.ParseSentence(std::string(300, '$')), 0);
    // All four sentences above return 0, but only two of them count as dropped.
    EXPECT_EQ(driver.DroppedCount(), 2);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kNone);
    EXPECT_TRUE(services.Published().empty());
    // The checksum is right, so the sentence counts as read and returns 1; 99 degrees of latitude
    // still keeps the solution at none, although the quality field says 4.
    EXPECT_EQ(driver.ParseSentence(sentence("GPGGA,123519,9907.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,")),
              1);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kNone) << "a latitude off the globe";
}

// --- Against gpsd ---

using namespace G2Constellation;

// A satellite as (constellation, number as the program numbers it, used).
using Seen = std::tuple<int, int, bool>;

// The satellites of a gpsd SKY report, numbered as the program numbers them: GLONASS 65-96 and
// SBAS 120-158 (gpsd's "PRN" and "svid"), the others by their number in the constellation.
std::set<Seen> skySatellites(const std::string& sky) {
    // Keyed by gpsd's "gnssid". An id that is not in the map has no counterpart here, and its
    // satellite is skipped below.
    static const std::map<int, int> kGnss = {{0, kGps},  {1, kSbas},    {2, kGalileo}, {3, kBeiDou},
                                             {5, kQzss}, {6, kGlonass}, {7, kNavic}};
    std::set<Seen> out;
    // Matches one satellite object at a time: it must begin with "PRN" and hold no inner braces,
    // which keeps the match from running into the next satellite.
    const std::regex object(R"(\{"PRN":[^{}]*\})");
    // Gives -1 when the field is missing. That is no key of kGnss, so an object without a "gnssid"
    // is left out as well.
    const auto number = [](const std::string& o, const char* name) {
        std::smatch m;
        return std::regex_search(o, m, std::regex(std::string("\"") + name + R"(":(\d+))")) ? std::stoi(m[1])
                                                                                            : -1;
    };
    for (std::sregex_iterator it(sky.begin(), sky.end(), object), end; it != end; ++it) {
        const std::string o = it->str();
        const auto gnss = kGnss.find(number(o, "gnssid"));
        if (gnss == kGnss.end()) continue;
        const int prn = gnss->second == kGlonass ? number(o, "PRN") : number(o, "svid");
        out.emplace(gnss->second, prn, o.find("\"used\":true") != std::string::npos);
    }
    return out;
}

// Builds the same kind of set as skySatellites, so the order of the driver's list does not matter.
// Constellations that are not asked for are left out, which allows a comparison with gpsd where it
// reads fewer of them.
std::set<Seen> programSatellites(const G2DataSatelliteList& list, std::set<int> constellations) {
    std::set<Seen> out;
    for (const G2DataSatellite& s : list.Satellites())
        if (constellations.count(s.constellation)) out.emplace(s.constellation, s.prn, s.used == 1);
    return out;
}

// Epochs at 12:00:first, and a second apart: a GGA, the GSA sentences and the GSV series given,
// an RMC.
std::vector<std::string> epochs(int first, int count, const std::vector<std::string>& satellites) {
    std::vector<std::string> out;
    // The counter is written straight into the seconds field, so first + count must not go past
    // 60.
    for (int i = first; i < first + count; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "1200%02d.00", i);
        out.push_back(
            sentence(std::string("GPGGA,") + time + ",4807.038,N,01131.000,E,1,09,0.9,545.4,M,46.9,M,,"));
        for (const std::string& body : satellites)
            out.push_back(sentence(body));
        out.push_back(
            sentence(std::string("GPRMC,") + time + ",A,4807.038,N,01131.000,E,0.0,0.0,010125,,,A"));
    }
    return out;
}

// GPS (with SBAS 46), GLONASS, Galileo and BeiDou, each GSA under its own talker with its NMEA
// 4.11 system id; the constellations share numbers, and Galileo's and BeiDou's GSA name numbers
// that GPS has in view unused (12, 14).
const std::vector<std::string> kFourConstellations = {
    "GPGSA,A,3,05,07,46,,,,,,,,,,1.5,0.9,1.2,1",
    "GLGSA,A,3,65,71,,,,,,,,,,,1.5,0.9,1.2,2",
    "GAGSA,A,3,05,12,,,,,,,,,,,1.5,0.9,1.2,3",
    "GBGSA,A,3,07,14,,,,,,,,,,,1.5,0.9,1.2,4",
    "GPGSV,2,1,06,05,40,083,46,07,17,308,41,12,07,344,39,14,22,228,45",
    "GPGSV,2,2,06,46,30,100,40,30,10,200,33",
    "GLGSV,1,1,03,65,40,083,46,71,17,308,41,72,20,120,38",
    "GAGSV,1,1,03,05,30,083,46,11,17,308,41,12,50,210,44",
    "GBGSV,1,1,03,05,30,083,46,07,17,308,41,30,60,030,47",
};

class NmeaAgainstGpsd : public NmeaTest {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so nothing below has
    // to ask for gpsd again.
    void SetUp() override { ASSERT_TRUE(outside::Need(GpsdPeer::Available(), "gpsd (with gpspipe)")); }
    // The satellites of the last published epoch and of gpsd's last SKY report for the lines.
    void compareSky(const std::vector<std::string>& lines, const std::set<int>& constellations,
                    std::size_t atLeast) {
        const std::set<Seen> expected = skySatellites(GpsdPeer::Last(GpsdPeer::Decode(lines), "SKY"));
        // Two empty sets would compare equal, so gpsd must first have read a minimum number of
        // satellites.
        ASSERT_GE(expected.size(), atLeast) << "gpsd read too few satellites";
        feed(lines);
        const auto published = services.Published();
        ASSERT_FALSE(published.empty());
        // At least two epochs are needed: the first teaches the driver where an epoch ends, and
        // the last is then published without a successor.
        EXPECT_EQ(programSatellites(published.back().satellites, constellations), expected);
    }
    // The count comes back through a reference because googletest's ASSERT macros can only be used
    // in functions returning void.
    void compareFixes(const std::vector<std::string>& lines, int& withoutPosition);
    const std::set<int> gpsdConstellations = {kGps, kSbas, kGlonass, kGalileo, kBeiDou};
};

TEST_F(NmeaAgainstGpsd, EveryConstellationsSatellitesInViewAndUsed) {
    // Fifteen is five GPS, one SBAS and three each of GLONASS, Galileo and BeiDou. The SBAS
    // satellite travels in the GPS series as 46, which is 133 in the 120-158 numbering.
    compareSky(epochs(0, 3, kFourConstellations), gpsdConstellations, 15);
}

TEST_F(NmeaAgainstGpsd, AnEmptySeriesEmptiesItsConstellation) {
    std::vector<std::string> withoutGps = kFourConstellations;
    // Entries 4 and 5 are the two GPGSV sentences. The GPGSA stays and goes on naming 05, 07 and
    // 46, which must not bring those satellites back.
    withoutGps.erase(withoutGps.begin() + 4, withoutGps.begin() + 6);
    withoutGps.insert(withoutGps.begin() + 4, "GPGSV,1,1,00");
    // Seconds 0 and 1 fill the list and seconds 2 and 3 follow with the empty series, so the
    // satellites have to be removed and not merely never added.
    std::vector<std::string> lines = epochs(0, 2, kFourConstellations);
    for (const std::string& line : epochs(2, 2, withoutGps))
        lines.push_back(line);
    // Nine are left, three each of GLONASS, Galileo and BeiDou; SBAS 46 goes too, since it came in
    // the GPS series.
    compareSky(lines, gpsdConstellations, 9);
    // Published() returns a temporary vector, so the record is copied; a reference to its last
    // element would dangle in the loop.
    const G2Data last = services.Published().back();
    for (const G2DataSatellite& s : last.satellites.Satellites())
        EXPECT_NE(s.constellation, kGps) << s.prn;
}

// QZSS's GSA (system id 5) and NavIC's (6) name numbers that BeiDou and GPS have too: they mark
// only their own satellites. gpsd reads no QZSS or NavIC talker, so those two are told by hand.
TEST_F(NmeaAgainstGpsd, QzssAndNavicGsaMarkOnlyTheirOwnSatellites) {
    // Number 05 is used in GPS and BeiDou but not in NavIC, 02 only in QZSS and 03 only in NavIC.
    // A GSA applied to the wrong constellation would change at least one of these flags.
    const std::vector<std::string> satellites = {
        "GPGSA,A,3,05,07,,,,,,,,,,,1.5,0.9,1.2,1",
        "GBGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,4",
        "GQGSA,A,3,02,,,,,,,,,,,,1.5,0.9,1.2,5",
        "GIGSA,A,3,03,,,,,,,,,,,,1.5,0.9,1.2,6",
        "GPGSV,1,1,04,05,40,083,46,07,17,308,41,03,07,344,39,02,22,228,45",
        "GBGSV,1,1,02,05,30,083,46,02,17,308,41",
        "GQGSV,1,1,02,02,30,083,46,03,17,308,41",
        "GIGSV,1,1,02,03,30,083,46,05,17,308,41",
    };
    // Six is four GPS and two BeiDou satellites; the QZSS and NavIC ones are outside this
    // comparison.
    compareSky(epochs(0, 3, satellites), gpsdConstellations, 6);
    EXPECT_EQ(programSatellites(services.Published().back().satellites, {kQzss, kNavic}),
              (std::set<Seen>{{kQzss, 2, true}, {kQzss, 3, false}, {kNavic, 3, true}, {kNavic, 5, false}}));
}

// gpsd's TPV reports by their time: the latitude of the last of each, when it gives one.
std::map<std::string, std::optional<double>> fixesByTime(const std::vector<std::string>& reports) {
    std::map<std::string, std::optional<double>> out;
    // The time pattern contains a parenthesis followed by a quote, which would end a plain raw
    // string early; hence the "re" delimiter.
    const std::regex timeField(R"re("time":"([^"]+)")re"), latField(R"re("lat":([-\d.]+))re");
    for (const std::string& r : GpsdPeer::All(reports, "TPV")) {
        std::smatch t, l;
        if (!std::regex_search(r, t, timeField)) continue;
        // A later report for the same time replaces the earlier one, even when it has no latitude.
        // An empty optional means that gpsd reported the time without a position.
        out[t[1]] = std::regex_search(r, l, latField) ? std::optional<double>(std::stod(l[1])) : std::nullopt;
    }
    return out;
}

// A published fix time (GPS time) as gpsd writes UTC: 18 leap seconds back, to the millisecond.
std::string utcText(const COleDateTime& fixTime) {
    const COleDateTime origin(2000, 1, 1, 0, 0, 0);
    // Rounding to whole milliseconds first removes the noise of a date held as a floating-point
    // number; from here on the arithmetic is in integers, so no field can round up to 60. A fix
    // time of 00:00:17.100 on 1 January 2046 is 900 ms before midnight after the subtraction and
    // comes out as 2045-12-31T23:59:59.100Z.
    const long long ms = std::llround((fixTime - origin).GetTotalSeconds() * 1000) - 18000;
    // Only whole days are added, and the time of day is taken from the remainder. Both rely on
    // dates after the 2000 origin, where the count is positive.
    const COleDateTime day = origin + COleDateTimeSpan(double(ms / 86400000));
    const long long inDay = ms % 86400000;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", day.GetYear(), day.GetMonth(),
                  day.GetDay(), int(inDay / 3600000), int(inDay / 60000 % 60), int(inDay / 1000 % 60),
                  int(inDay % 1000));
    return text;
}

// ZDA and GGA epochs: each published epoch's time and position against gpsd's fix of that time,
// where gpsd gives a position exactly when the program publishes one. Returns the epochs
// published without a position.
void NmeaAgainstGpsd::compareFixes(const std::vector<std::string>& lines, int& withoutPosition) {
    const auto fixes = fixesByTime(GpsdPeer::Decode(lines));
    ASSERT_GE(fixes.size(), 5u) << "gpsd gave too few fixes";
    feed(lines);
    const auto published = services.Published();
    ASSERT_GE(published.size(), 5u);
    withoutPosition = 0;
    for (const G2Data& data : published) {
        const std::string time = utcText(data.position.fixTime);
        // The lookup is by exact text, so a fix time off by a single millisecond counts as
        // missing.
        const auto found = fixes.find(time);
        ASSERT_NE(found, fixes.end()) << "gpsd has no fix at " << time;
        const bool located = data.position.solutionType != G2Solution::kNone;
        // Checked both ways: a position only the program has fails just like one only gpsd has.
        EXPECT_EQ(located, found->second.has_value()) << time;
        if (located && found->second) {
            EXPECT_NEAR(data.position.geodetic.latitude, *found->second, 1e-9) << time;
        }
        withoutPosition += located ? 0 : 1;
    }
}

// Needs as many latitudes as times, since both are read with one index. The date is "dd,mm,yyyy"
// with a four-digit year, and the ZDA goes first so that the GGA of the same time already has its
// date.
std::vector<std::string> zdaGgaEpochs(const std::vector<std::string>& times, const std::string& date,
                                      const std::vector<std::string>& latitudes) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < times.size(); ++i) {
        lines.push_back(sentence("GPZDA," + times[i] + "," + date + ",00,00"));
        lines.push_back(
            sentence("GPGGA," + times[i] + "," + latitudes[i] + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    }
    return lines;
}

TEST_F(NmeaAgainstGpsd, ALatitudeWithoutItsDecimalPointIsNoPosition) {
    int withoutPosition = 0;
    compareFixes(zdaGgaEpochs({"120001.00", "120002.00", "120003.00", "120004.00", "120005.00", "120006.00"},
                              "01,01,2025",
                              {"4807.101", "4807.102", "4807", "4807.104", "4807.105", "4807.106"}),
                 withoutPosition);
    // Only the third epoch, with the bare "4807", may lack a position; the fixes around it must
    // not suffer from it.
    EXPECT_EQ(withoutPosition, 1);
}

TEST_F(NmeaAgainstGpsd, FixTimesTenASecondPast2038KeepTheirTenths) {
    std::vector<std::string> times, latitudes;
    // Runs from 23:59:59.10 to 23:59:59.60. The 18 leap seconds move these fix times into 2046, so
    // the tenths have to survive a change of year, beyond the range of a signed 32-bit count of
    // seconds since 1970.
    for (int tenth = 1; tenth <= 6; ++tenth) {
        times.push_back("235959." + std::to_string(tenth) + "0");
        latitudes.push_back("4807." + std::to_string(100 + tenth));
    }
    int withoutPosition = 0;
    compareFixes(zdaGgaEpochs(times, "31,12,2045", latitudes), withoutPosition);
    EXPECT_EQ(withoutPosition, 0);
}

class NmeaLinkTest : public DriverTest {};

TEST_F(NmeaLinkTest, OpenFindsTheStreamAndTheMonitorPublishesIt) {
    // Declared ahead of the driver so that it is destroyed after it.
    PublishedRecords records; // replaces the fixture's services
    records.realClock = true;
    G2NMEA driver(profile, 0x400001);
    // ConnectTask does not return until it has searched for the stream, so it runs on its own
    // thread while this one plays the receiver.
    auto connected = std::async(std::launch::async, [&] { return driver.ConnectTask(); });
    int second = 10;
    // The 50 ms wait also sets the pace of the sentences, which keep coming with a new second each
    // time until the search ends.
    while (connected.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        receiver.Send(sentence("GPGGA,1236" + std::to_string(second++ % 60) +
                               ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(connected.get(), 1);
    // Gives the driver up to 40 rounds of 50 ms, about two seconds, and stops at the first record.
    // The seconds run from 10 to 49, and each new time ends the epoch before it, as there is
    // nothing but GGA in this stream.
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
    // Nothing is sent here, so the search has to give up by itself and return 0 instead of waiting
    // forever.
    EXPECT_EQ(driver.ConnectTask(), 0);
}

} // namespace
