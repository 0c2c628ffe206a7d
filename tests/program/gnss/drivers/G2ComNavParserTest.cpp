// The ComNav parser on byte fixtures built from the OEM log layouts: the accumulation buffer, the
// framing of text lines and binary logs in any cut, the replies that confirm a waiting command,
// the read-back lists, and each binary log into the snapshot, with damaged and short logs dropped.
#include "program/gnss/drivers/G2ComNav.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/NovatelLogBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <utility>

namespace {

namespace nb = NovatelLogBytes;

// Reports whatever edition a test sets, 0 unless it does. The version line is handled differently
// for edition 16, so the number must be set before that line is fed.
class EditionServices : public RecordingDriverServices {
public:
    int GetEditionNumber() override { return edition; }
    int edition = 0;
};

// Calls the parser directly, with no port or reader thread, so a test decides exactly where the
// byte stream is cut. The driver writes into this same profile, which is why the tests can read
// results from it.
class ComNavParserTest : public ::testing::Test {
protected:
    // One block; the parser's result.
    int feed(const nb::Bytes& bytes) {
        // The driver keeps unfinished bytes from one call to the next, so feeding a log in pieces
        // behaves like feeding it whole. The verdict is not cleared here; a test that compares it
        // across several blocks has to reset it.
        return driver.ParseData(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), verdict);
    }
    int feed(const std::string& text) { return feed(nb::text(text)); }
    // Makes the driver believe it has sent this command and waits for the answer, though nothing
    // is sent. A later call replaces the command still waiting.
    void waitFor(const std::string& command) {
        G2BaseTestAccess::SetPending(driver, command.data(), int(command.size()));
    }
    G2Data& data() { return driver.WorkingData(); }
    // The default fields describe a usable fix, so a test changes only the fields it is about.
    nb::Bytes position(nb::BestPos p = {}) { return nb::frame(42, nb::bestPos(p)); }

    EditionServices services;
    structProfileG2 profile;
    G2ComNav driver{profile, 0x80120004};
    int verdict = G2Base::kNoAnswer;
};

TEST_F(ComNavParserTest, ABlockLongerThanTheBufferKeepsOnlyItsLast40000Bytes) {
    waitFor("set static on\r\n");
    // 5 + 49,995 bytes make 50,000; keeping the last 40,000 cuts off the first 10,000 and the
    // reply at their start. The command therefore stays unanswered and waits for the next block.
    std::string block = "OK!\r\n" + std::string(49995, 'x');
    EXPECT_EQ(feed(block), 0) << "the reply lay in the first 10,000 bytes";
    EXPECT_EQ(driver.BufferedBytes(), 40000u);
    // The leading CR ends the long run of x, so the reply after it stands as a line of its own. A
    // line is handled at its CR, which leaves the LF in the buffer.
    EXPECT_EQ(feed(std::string("\rOK!\r\n")), 1);
    EXPECT_EQ(driver.BufferedBytes(), 1u) << "only the LF waits";
}

TEST_F(ComNavParserTest, RepliesConfirmOnlyTheCommandsTheyAnswer) {
    const std::string version = "#VERSIONA,COM1,0,55.0,FINESTEERING,2100,345600.000,00000000,3681,14434;1,"
                                "GPSCARD,\"T300\",\"0001234\",\"HW\",\"SW\",\"BOOT\"*1234abcd";
    // The command is matched without regard to case, the reply with it. An OK! does not confirm a
    // command whose real answer is something else: the version line for versiona, the source table
    // for a setcors with a host. Likewise $$SW answers the readpara request and $$SR0 the radio
    // setting, never the other way round.
    struct Case {
        const char* command;
        std::string line;
        int confirmed;
    } cases[] = {
        {"set static on", "OK!", 1},
        {"SET STATIC ON", "OK!", 1},
        {"set static on", "ok!", 0},
        {"log versiona", "OK!", 0},
        {"log versiona", version, 1},
        {"log bestposb ontime 1.0", "OK!", 1},
        {"log gpgga", "OK!", 0},
        {"unlockoutsystem gps", "OK!", 1},
        {"rtkelevmask user 10", "OK!", 1},
        {"tst setcors host 2101 u p", "OK!", 0},
        {"tst setcors disconn", "OK!", 1},
        {"set cpufreq 624", "Modified Cpu Frequency", 1},
        {"set pvtfreq 5", "Modified Cpu Frequency", 0},
        {"$$0000A4506250131*4F", "$$SR0", 1},
        {"$$00118readpara*3C", "$$SW4506250131", 1},
        {"$$00118readpara*3C", "$$SR0", 0},
        {"log comconfiga", "COM1,115200,N,8,1,N,OFF,ON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " / " + c.line);
        waitFor(std::string(c.command) + "\r\n");
        // Without this reset the pass of one case would still stand when the next case expects no
        // answer.
        verdict = G2Base::kNoAnswer;
        EXPECT_EQ(feed(c.line + "\r\n"), c.confirmed);
        EXPECT_EQ(verdict, c.confirmed ? G2Base::kPass : G2Base::kNoAnswer);
    }
}

TEST_F(ComNavParserTest, TheVersionLineGivesTheIdentityAndTheSerialWithoutLeadingZeros) {
    // Set before the line is fed, because the base ID is written to the profile while the line is
    // parsed.
    services.edition = 16;
    waitFor("log versiona\r\n");
    // A filler byte inside a '#' line is skipped, not taken for the line's end.
    nb::Bytes line =
        nb::text("#VERSIONA,COM1,0,55.0,FINESTEERING,2100,345600.000,00000000,3681,14434;1,"
                 "GPSCARD,\"T300\",\"0001234\",\"HW 1.2\",\"SW\xFF 3.4\",\"BOOT 5.6\"*1234abcd\r\n");
    EXPECT_EQ(feed(line), 1);
    // The serial number drops its leading zeros, while the identity text below keeps the field as
    // received, without its quotes.
    EXPECT_EQ(driver.SerialNumber(), "1234");
    EXPECT_EQ(driver.hardware.identityTexts[0], CString(L"0001234"));
    EXPECT_EQ(driver.hardware.identityTexts[2], CString(L"SW 3.4"));
    EXPECT_EQ(driver.hardware.identityTexts[3], CString(L"BOOT 5.6"));
    EXPECT_EQ(std::string(profile.netServerBaseID.View()), "1234")
        << "edition 16 names its base by the serial";
}

TEST_F(ComNavParserTest, TheListsFillTheReadBackOnlyWhileTheirCommandWaits) {
    // Port, log, format, trigger, period.
    feed("COM1,GPGGA,ASCII,ONTIME,0.200000,0.000000,NOHOLD\r\n");
    EXPECT_EQ(driver.NmeaRateCodes()[1], 0) << "no command waits";
    waitFor("log loglista\r\n");
    // The period selects the code: 0.2 s gives 4 and 15 s gives 256. The periods 1e300 and -3e9 do
    // not fit an int, so converting them unchecked would be undefined behaviour; they must end as
    // code 0.
    feed("COM1,GPGGA,ASCII,ONTIME,0.200000,0.000000,NOHOLD\r\nCOM1,GPGST,ASCII,ONTIME,15.000000\r\n"
         "COM2,GPRMC,ASCII,ONTIME,1.000000\r\nCOM1,BESTPOSB,BINARY,ONTIME,1.0\r\n"
         "COM1,GPZDA,ASCII,ONTIME,1e300\r\nCOM1,GPVTG,ASCII,ONTIME,-3e9\r\n");
    EXPECT_EQ(driver.NmeaRateCodes()[1], 4);
    EXPECT_EQ(driver.NmeaRateCodes()[0], 0) << "a period beyond any rate";
    EXPECT_EQ(driver.NmeaRateCodes()[4], 0) << "a negative period";
    EXPECT_EQ(driver.NmeaRateCodes()[7], 256);
    EXPECT_EQ(driver.NmeaRateCodes()[6], 0) << "a list line of another port";
    // The BESTPOSB line has no NMEA code; it only marks that COM1 also carries a binary log.
    EXPECT_EQ(driver.BinaryLogOnCom1(), 1);
    waitFor("log comconfiga\r\n");
    // The COM2 line comes first to show that its 9600 is passed over and the code is taken from
    // the COM1 line.
    feed("COM2,9600,N,8,1\r\nCOM1,57600,N,8,1,N,OFF,ON\r\n");
    EXPECT_EQ(driver.Com1BaudCode(), 0x40000u);
    // One number is too long for any integer type, one is negative and huge, and nan compares
    // false with everything. All must end in the code for an unlisted rate; the 0x40000 stored
    // before proves that the first round really changes it.
    for (const char* rate : {"7777777777777777777777777777777777777777777777777777", "-1e300", "nan"}) {
        SCOPED_TRACE(rate);
        waitFor("log comconfiga\r\n");
        feed(std::string("COM1,") + rate + ",N,8,1\r\n");
        EXPECT_EQ(driver.Com1BaudCode(), 2048u) << "a rate not in the table";
    }
}

// The length comes from the three components: the root of 3² + 4² + 12² = 169 is 13. In the second
// line the middle component is empty, and a baseline with a gap is marked invalid, not computed
// with a zero.
TEST_F(ComNavParserTest, TheBaselineLineSetsOrClearsTheBaseline) {
    feed("$GPNTR,123519.00,4,1234.5,3.0,4.0,12.0,0001*4F\r\n");
    EXPECT_EQ(data().correction.baselineValid, 1);
    EXPECT_DOUBLE_EQ(data().correction.baselineLength, 13.0);
    feed("$GPNTR,123520.00,4,1234.5,3.0,,12.0,0001*4F\r\n");
    EXPECT_EQ(data().correction.baselineValid, 0);
}

TEST_F(ComNavParserTest, TheInternalRadioSettingsFillTheRadioRecord) {
    waitFor(G2ComNav::AppendChecksum("$$00118readpara") + "\r\n");
    // The digits after $$SW split into 4506250, 1, 3 and 1. The first group counts units of 100
    // Hz, giving 450,625,000 Hz; the last two digits are the protocol and the power.
    EXPECT_EQ(feed(std::string("$$SW4506250131\r\n")), 1);
    EXPECT_DOUBLE_EQ(driver.radioConfig.frequency, 450625000.0);
    EXPECT_EQ(driver.radioConfig.GetSelectedProtocol(), 3);
    EXPECT_EQ(driver.radioConfig.GetSelectedPower(), 1);
}

TEST_F(ComNavParserTest, FramesAreFoundInAnyCut) {
    const nb::Bytes frame = position();
    // Split over three blocks: handled once the last CRC byte arrives.
    feed(nb::Bytes(frame.begin(), frame.begin() + 3));
    // Everything but the last CRC byte has now arrived, so the log must wait in the buffer,
    // neither published nor counted as dropped.
    feed(nb::Bytes(frame.begin() + 3, frame.end() - 1));
    EXPECT_EQ(driver.PublishedPositions(), 0u);
    feed(nb::Bytes(frame.end() - 1, frame.end()));
    EXPECT_EQ(driver.PublishedPositions(), 1u);
    EXPECT_EQ(driver.BufferedBytes(), 0u);

    // The bytes before the log and how many logs they add to the dropped count. Only a header with
    // a full sync counts as a log; stray bytes and text lines do not.
    struct Case {
        const char* what;
        nb::Bytes before;
        unsigned dropped;
    } cases[] = {
        {"a wrong second sync byte loses one byte", {0xAA}, 0},
        {"a wrong third sync byte loses two", {0xAA, 0x44, 0x00}, 0},
        {"noise and control bytes", {0x01, 0x02, 0xFE, 0x80, 0x0A}, 0},
        {"a text line", nb::text("OK!\r\n"), 0},
        {"a header shorter than its fields", {0xAA, 0x44, 0x12, 0x04}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters run on through the whole test, so each case compares with the values it
        // started from.
        const unsigned published = driver.PublishedPositions(), dropped = driver.DroppedLogs();
        // The junk and the log share one block. In the first case the stray 0xAA stands right
        // before the log's own 0xAA, so skipping more than one byte would lose the log's start.
        nb::Bytes bytes = c.before;
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        feed(bytes);
        EXPECT_EQ(driver.PublishedPositions(), published + 1);
        EXPECT_EQ(driver.DroppedLogs(), dropped + c.dropped);
    }
}

// Noise of random bytes, or of the bytes that start or end lines and logs, between logs and
// before a reply: every log and the reply are found whatever the cut.
TEST_F(ComNavParserTest, LogsAndRepliesAmongNoiseAreFoundInAnyCut) {
    // Bytes that look like the start or end of something are the hard case: a '#' or '$' just
    // before a log must not make the parser swallow the log as text.
    const nb::Bytes marks = {'\r', '\n', '#', '$', 0xAA, 0x44, 0x00, 0xFF, 0x01, 0xFE, 'a', '!'};
    // The fixed seed gives the same noise and the same cuts on every run, so a failure can be
    // repeated.
    std::mt19937 random(5);
    for (const bool fromMarks : {false, true}) {
        SCOPED_TRACE(fromMarks ? "noise of marks" : "random noise");
        const unsigned published = driver.PublishedPositions();
        nb::Bytes stream;
        for (int log = 0; log < 40; ++log) {
            // Each log is preceded by 0 to 299 noise bytes, so some may follow the previous log
            // directly.
            for (std::size_t n = random() % 300; n > 0; --n)
                stream.push_back(fromMarks ? marks[random() % marks.size()] : std::uint8_t(random()));
            const nb::Bytes frame = position();
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        // The tail mixes control bytes, line starts and a sync byte, then a CR, so the reply is
        // read as a line of its own after all that.
        for (const char c : std::string("ab\x02x#y\x01$z\xAA\r\nOK!\r\n"))
            stream.push_back(std::uint8_t(c));
        waitFor("set static on\r\n");
        int confirmed = 0;
        for (std::size_t at = 0; at < stream.size();) {
            // Blocks of 1 to 700 bytes, the last one limited to what is left; a cut can fall
            // inside a header, a body, a CRC or the reply.
            const std::size_t cut = std::min<std::size_t>(1 + random() % 700, stream.size() - at);
            // The reply may complete in any block, and later blocks return their own result, so
            // the results are collected.
            confirmed |= feed(nb::Bytes(stream.begin() + long(at), stream.begin() + long(at + cut)));
            at += cut;
        }
        EXPECT_EQ(driver.PublishedPositions(), published + 40);
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(driver.BufferedBytes(), 1u) << "only the LF waits";
    }
}

TEST_F(ComNavParserTest, ALineCutByAControlByteIsDropped) {
    waitFor("set static on\r\n");
    EXPECT_EQ(feed(std::string("OK\x01!\r\n")), 0);
    // The same command is still waiting: the broken line neither confirmed it nor cleared it.
    EXPECT_EQ(feed(std::string("OK!\r\n")), 1);
}

TEST_F(ComNavParserTest, DamagedAndShortLogsAreDroppedAndCounted) {
    nb::Bytes damaged = position();
    // One flipped bit in the body leaves the header and length intact, so only the CRC can reveal
    // the damage.
    damaged[40] ^= 0x01;
    feed(damaged);
    nb::Bytes shortPosition = nb::bestPos({});
    shortPosition.resize(60);
    // The body is shortened before it is framed, so the CRC is right and only a length check can
    // refuse the log. The same holds for the 20-byte velocity log and the truncated satellite log
    // below.
    feed(nb::frame(42, shortPosition));
    feed(nb::frame(99, nb::Bytes(20, 0)));
    feed(nb::frame(911, nb::satellites({{5, 10, 20, 30}, {6, 10, 20, 30}}, 0)));
    nb::Bytes truncated = nb::satellites({{5, 10, 20, 30}, {6, 10, 20, 30}}, 0);
    // The log still announces two satellites but lacks the last byte of the second. It has to be
    // refused as a whole, before the list from the previous log is touched.
    truncated.resize(truncated.size() - 1);
    feed(nb::frame(911, truncated));
    EXPECT_EQ(driver.PublishedPositions(), 0u);
    // The damaged position, the short position, the short velocity and the truncated satellite log
    // make four; the whole satellite log between them is not counted.
    EXPECT_EQ(driver.DroppedLogs(), 4u);
    EXPECT_EQ(data().satellites.GetCount(), 2) << "the whole satellite log, not the truncated one";
}

TEST_F(ComNavParserTest, BestPositionGivesTheSolutionAndIsPublishedOnce) {
    // A fix needs an accepted status, a known type and enough satellites. Type 50 is fixed with
    // status 0 and 12 satellites, but none with 3 satellites or with status 1, while statuses 13
    // and 19 are accepted. An unlisted type such as 99 gets the same value as 65.
    struct Case {
        std::uint32_t status, type;
        std::uint8_t used;
        int solution;
    } cases[] = {
        {0, 50, 12, G2Solution::kFixed},
        {0, 50, 3, G2Solution::kNone},
        {1, 50, 12, G2Solution::kNone},
        {19, 34, 8, G2Solution::kFloat},
        {13, 16, 5, G2Solution::kAutonomous},
        {0, 17, 6, G2Solution::kCodeDifferential},
        {0, 18, 6, G2Solution::kSbas},
        {0, 20, 6, 512},
        {0, 65, 6, 1024},
        {0, 99, 6, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.status << "/" << c.type << "/" << int(c.used));
        nb::BestPos p;
        p.status = c.status;
        p.type = c.type;
        p.used = c.used;
        // The updates accumulate over the cases, so each one checks for exactly one more.
        const std::size_t updates = services.updates.size();
        feed(position(p));
        EXPECT_EQ(data().position.solutionType, c.solution);
        EXPECT_EQ(data().satellites.satellitesUsed, c.used);
        EXPECT_EQ(services.updates.size(), updates + 1) << "one publication an epoch";
    }
    nb::BestPos p;
    // An age of 0 is stored as -1, so it cannot be mistaken for corrections that have just
    // arrived.
    p.age = 0;
    feed(position(p));
    EXPECT_DOUBLE_EQ(data().correction.age, -1.0);
    EXPECT_DOUBLE_EQ(data().position.geodetic.latitude, 47.5);
    EXPECT_DOUBLE_EQ(data().position.geodetic.height, 420.0);
    EXPECT_FLOAT_EQ(float(data().position.geodetic.sdEast), 0.012f);
    EXPECT_EQ(data().position.timeState, G2DataPosition::kTimeGps);
}

TEST_F(ComNavParserTest, VelocityDopAndReferenceStation) {
    feed(nb::frame(99, nb::bestVel(1.25, 271.5)));
    EXPECT_DOUBLE_EQ(data().position.speed, 1.25);
    EXPECT_DOUBLE_EQ(data().position.course, 271.5);
    // VDOP is derived from the other two: the root of 2.0² - 1.2² = 2.56 is 1.6. The inputs are
    // single precision, hence the tolerance.
    feed(nb::frame(174, nb::psrDop(2.0f, 1.2f)));
    EXPECT_NEAR(data().satellites.vdop, 1.6, 1e-6);
    feed(nb::frame(174, nb::psrDop(1.0f, 1.5f)));
    EXPECT_EQ(data().satellites.vdop, 0.0) << "no NaN when HDOP exceeds PDOP";
    // A PDOP of 10000 makes the whole log unusable: HDOP becomes 0 as well, though 5.0 alone would
    // be an ordinary value.
    feed(nb::frame(174, nb::psrDop(10000.0f, 5.0f)));
    EXPECT_EQ(data().satellites.pdop, 0.0);
    EXPECT_EQ(data().satellites.hdop, 0.0);
    // The station ID is a field of eight characters. Here zeros fill its second half and are cut
    // off; in the next log all eight are used and no terminator follows, so reading has to stop at
    // the field's end.
    feed(nb::frame(175, nb::refStation(4331297.0, 567555.0, 4633133.0, 4, "0007\0\0\0\0")));
    EXPECT_EQ(data().correction.stationId, CString(L"0007"));
    EXPECT_EQ(data().correction.format, CString(L"RTCM3"));
    feed(nb::frame(175, nb::refStation(0, 0, 0, 9, "ABCDEFGH")));
    EXPECT_EQ(data().correction.stationId, CString(L"ABCDEFGH"));
    EXPECT_EQ(data().correction.format, CString(L"Unknown"));
}

TEST_F(ComNavParserTest, SatellitesTakeTheirConstellationFromThePrnAndThePowerByteTheTexts) {
    // Already in the list before the log arrives; a count of five instead of six shows that the
    // log replaces the list.
    data().satellites.AppendSatellite(G2DataSatellite{});
    feed(nb::frame(
        911,
        nb::satellites({{141, 200, 30, 40}, {33, 10, 5, 0}, {5, 120, 45, 44}, {40, 1, 2, 3}, {80, 1, 2, 3}},
                       0xFF, 6)));
    const G2DataSatelliteList& list = data().satellites;
    // Fatal on purpose, since the loop below dereferences five entries.
    ASSERT_EQ(list.GetCount(), 5);
    const int constellations[] = {G2Constellation::kBeiDou, G2Constellation::kUnknown, G2Constellation::kGps,
                                  G2Constellation::kGlonass, G2Constellation::kGalileo};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.GetSatellite(i)->constellation, constellations[i]) << i;
    EXPECT_EQ(list.GetSatellite(0)->azimuth, 200);
    EXPECT_EQ(list.GetSatellite(0)->used, 1);
    EXPECT_EQ(list.GetSatellite(1)->used, 0) << "no signal";
    EXPECT_EQ(driver.hardware.powerTexts[0], CString(L"99%"));
    EXPECT_EQ(driver.hardware.powerTexts[1], CString(L"99%"));
    // The two top bits of the power byte choose the text: 0x40 the first, 0x80 the second, and
    // 0xFF above set both. Here only the second is chosen, with a value of 0, so the first keeps
    // its 99%.
    feed(nb::frame(911, nb::satellites({}, 0x80)));
    EXPECT_EQ(driver.hardware.powerTexts[1], CString(L"Not Present"));
    EXPECT_EQ(driver.hardware.powerTexts[0], CString(L"99%"));
}

// The low six bits scale to a percentage: (bits * 101) / 64, written without leading zeros.
TEST_F(ComNavParserTest, PowerTextsWriteTheScaledPercentage) {
    // The division drops the fraction: 20 * 101 = 2020, and 2020 / 64 gives 31. The largest value,
    // 63, gives 6363 / 64 = 99, so 100% is never shown.
    const std::pair<int, const wchar_t*> cases[] = {{1, L"1%"}, {7, L"11%"}, {20, L"31%"}, {0x3F, L"99%"}};
    for (auto [bits, text] : cases) {
        feed(nb::frame(911, nb::satellites({}, std::uint8_t(0x40 | bits))));
        EXPECT_EQ(driver.hardware.powerTexts[0], CString(text)) << bits;
    }
}

// NMEA satellites on the port: every talker's series in view, each GSA's own used satellites; a
// sentence with a wrong checksum is read as nothing, and none answers the waiting command.
TEST_F(ComNavParserTest, NmeaSatelliteSentencesGiveTheSatellitesOfEveryConstellation) {
    const auto line = [](std::string body) {
        body.insert(0, "$");
        G2Codec::AppendNMEAChecksum(body);
        return body;
    };
    waitFor("log versiona\r\n");
    // Both constellations have satellites 5 and 7 in view, but GPS uses only 5 and Galileo only 7.
    // Matching used satellites by number alone would mark all four.
    EXPECT_EQ(
        feed(line("GPGSA,A,3,05,,,,,,,,,,,,1.5,0.9,1.2,1") + line("GAGSA,A,3,07,,,,,,,,,,,,1.5,0.9,1.2,3") +
             line("GPGSV,1,1,02,05,40,083,46,07,17,308,41") + line("GAGSV,1,1,02,05,30,083,46,07,50,210,44")),
        0);
    EXPECT_EQ(verdict, G2Base::kNoAnswer);
    // A set makes the comparison independent of the order of the list.
    std::set<std::tuple<int, int, int>> seen;
    for (const G2DataSatellite& s : data().satellites.Satellites())
        seen.emplace(s.constellation, s.prn, s.used);
    EXPECT_EQ(seen, (std::set<std::tuple<int, int, int>>{{G2Constellation::kGps, 5, 1},
                                                         {G2Constellation::kGps, 7, 0},
                                                         {G2Constellation::kGalileo, 5, 0},
                                                         {G2Constellation::kGalileo, 7, 1}}));
    std::string damaged = line("GLGSV,1,1,01,65,40,083,46");
    // The sentence ends with two checksum digits, CR and LF, so the third byte from the end is the
    // last checksum digit.
    damaged[damaged.size() - 3] ^= 1;
    feed(damaged);
    EXPECT_EQ(data().satellites.GetCount(), 4);
}

TEST_F(ComNavParserTest, SensorStatusGivesTheCalibrationStateAndDates) {
    // The time fields start with odd values to show that the hour is left alone: the sensor log
    // carries only dates.
    int year = 0, month = 0, day = 0, hour = 7, minute = 8, second = 9;
    feed(nb::frame(10, nb::sensorStatus(-2, 1, 2026, 3, 4, 2026, 5, 6, 1)));
    EXPECT_EQ(driver.CompassCalibrationStatus(), -2);
    EXPECT_EQ(driver.LevelCalibrationStatus(), 1);
    EXPECT_TRUE(data().position.tilt.sensorWarnings & 8);
    EXPECT_EQ(driver.GetCalibrationDate(year, month, day, hour, minute, second), 1);
    EXPECT_EQ(std::vector<int>({year, month, day, hour}), std::vector<int>({2026, 5, 6, 7})) << "the later";
    // The second date is all zeros and must not win or spoil the comparison; the date from the
    // first log must not linger either.
    feed(nb::frame(10, nb::sensorStatus(0, 0, 2025, 1, 2, 0, 0, 0)));
    EXPECT_FALSE(data().position.tilt.sensorWarnings & 8);
    driver.GetCalibrationDate(year, month, day, hour, minute, second);
    EXPECT_EQ(std::vector<int>({year, month, day}), std::vector<int>({2025, 1, 2}))
        << "only the first is valid";
}

TEST_F(ComNavParserTest, TiltMessagesAreThinnedTo300Milliseconds) {
    const auto tilt = nb::frame(12, nb::tilt(1, 90.0, 1.0, 2.0, 10.0));
    feed(tilt);
    const std::size_t updates = services.updates.size();
    EXPECT_EQ(updates, 1u);
    EXPECT_DOUBLE_EQ(data().position.tilt.tiltX, 2.0);
    services.clock.Advance(100);
    feed(nb::frame(12, nb::tilt(1, 90.0, 1.0, 3.0, 10.0)));
    // The message is dropped entirely: there is no update, and the stored tilt stays at 2.0, not
    // 3.0.
    EXPECT_EQ(services.updates.size(), 1u) << "100 ms after the first";
    EXPECT_DOUBLE_EQ(data().position.tilt.tiltX, 2.0);
    // Now 350 ms after the first message but only 250 ms after the dropped one. It is accepted
    // because the interval runs from the last accepted message; counted from the dropped one it
    // would be too early.
    services.clock.Advance(250);
    feed(nb::frame(12, nb::tilt(0, 90.0, 1.0, 3.0, 90.0)));
    EXPECT_EQ(services.updates.size(), 2u);
    EXPECT_TRUE(data().position.tilt.sensorWarnings & 16) << "invalid";
    EXPECT_TRUE(data().position.tilt.sensorWarnings & 4) << "magnetic field above the limit";
}

TEST_F(ComNavParserTest, TheModemsSourcetableFillsTheRecordAndConfirmsItsRequest) {
    waitFor("tst setcors caster.example 2101 user secret\r\n");
    const std::string table =
        "SOURCETABLE 200 OK\r\nSTR;MOUNT1;Zurich;RTCM 3.2;;2;GPS;NET;CHE;47.37;8.54;1;0;"
        "sNTRIP;none;B;N;2400;\r\nSTR;MOUNT2;Bern;RTCM 3.2;;2;GPS;NET;CHE;46.95;7.45;1;0;"
        "sNTRIP;none;B;N;2400;\r\nENDSOURCETABLE\r\nSTR;LATE;after the last CR";
    // The table itself is the answer to the request, so this binary log confirms the waiting
    // command. The entry after the last CR is an unfinished line and is not counted.
    EXPECT_EQ(feed(nb::frame(318, nb::text(table))), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.sourcetable.GetCount(), 2);
}

} // namespace
