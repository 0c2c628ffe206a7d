// The ComNav driver against a receiver stand-in on a pty: the connection through the factory and
// the connect task, the configuration lines, output rates, logging, corrections, calibration, and
// the rover and reference set-ups over the device port, the internal radio, the modem and the
// handheld's internet.
#include "program/gnss/drivers/G2ComNav.h"
#include "platform/comm/PortMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2Factory.h"
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/ComNavStandIn.h"
#include "tests/support/FakeCaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace nb = NovatelLogBytes;
constexpr int kPort = 7;
// A model with a tilt sensor, for which the output of a rover also includes the tilt log.
constexpr std::uint32_t kTiltModel = 0x80120004;

// Reports the edition a test sets. Set it before connecting, since the version line read during
// the connection already depends on it.
class ComNavServices : public RecordingDriverServices {
public:
    int GetEditionNumber() override { return edition; }
    int edition = 0;
};

class RoverServices : public G2FixServices {
public:
    int GetInstrumentType() override { return 4; }
};

// Records what the driver asks of the handheld's internet correction source.
class RecordingInternet : public G2InternetServices {
public:
    // Installed for exactly as long as the object lives. As a local of a test it is gone before
    // TearDown destroys the driver, so the test should stop its link first.
    RecordingInternet() { G2InternetServices::Install(this); }
    ~RecordingInternet() override { G2InternetServices::Install(nullptr); }
    // Reports success but leaves the table empty, so a test using it can check the calls and not
    // the mountpoints.
    int GetSourcetable(const CString& address, int, G2DataNTRIPSourcetable&, const CString&,
                       const CString&) override {
        calls.push_back(L"GetSourcetable " + address);
        return 1;
    }
    void SetDelivery(int kind) override {
        calls.push_back(kind == kDeliverToDriver ? L"ToDriver" : L"FromSerial");
    }
    int Connect(int kind) override {
        calls.push_back(kind == kNtripServer ? L"Connect server" : L"Connect");
        return 1;
    }
    void Disconnect() override { calls.push_back(L"Disconnect"); }
    std::vector<CString> calls;
};

template <class F> bool eventually(F done) {
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

class ComNavTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails, the test body is skipped, but TearDown still runs and must cope with a
        // driver that was never made.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        G2FixServices::Install(&rover);
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        // Created here and not as a plain member, so that it is constructed once the resource
        // library is open and the rover services are installed.
        config = std::make_unique<CGPSConfig>();
        config->FindModel(kTiltModel, structProfileG2::kTypeRover);
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 9600;
        // Differs from the 9600 of the device port, so a test can tell which of the two rates a
        // command carries.
        profile.correctionPort.Baud = 19200;
    }
    void TearDown() override {
        // The driver goes first, while its port mapping and the installed services still exist.
        driver.reset();
        CPortMap::ClearDevicePath(kPort);
        G2FixServices::Install(nullptr);
    }
    // Clears the commands of the connection, so that a test sees only its own. A failed assertion
    // in here ends this function only; the test that called it goes on. The driver reads the
    // profile when it acts, so tests may change it after connecting.
    void connect(std::uint32_t code = kTiltModel) {
        driver = std::make_unique<G2ComNav>(profile, code);
        driver->SetProfileSet(config.get());
        ASSERT_EQ(driver->ConnectTask(), 1);
        receiver.ClearCommands();
    }
    // The commands since the last clear that begin with the prefix.
    std::vector<std::string> sent(const std::string& prefix = "") {
        std::vector<std::string> out;
        // An empty prefix matches every command; a command shorter than the prefix never matches.
        for (const std::string& c : receiver.Commands())
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }

    ComNavServices services;
    RoverServices rover;
    GnssTestApp app;
    ComNavStandIn receiver;
    std::unique_ptr<CGPSConfig> config;
    structProfileG2 profile;
    std::unique_ptr<G2ComNav> driver;
};

TEST_F(ComNavTest, AProfileConnectsThroughTheFactoryWithARateSearchAndDeliversPositions) {
    receiver.AnswerOnlyAt(38400);
    profile.port.Baud = 0;
    const G2DriverClass driverClass = G2Factory::ClassFor(kTiltModel);
    ASSERT_EQ(G2Factory::IsAvailable(driverClass), 1);
    std::unique_ptr<G2Base> base = G2Factory::Create(driverClass, profile, kTiltModel);
    base->SetProfileSet(config.get());
    ASSERT_EQ(base->ConnectTask(), 1);
    // There is no runtime check here; the cast relies on the factory making this driver for the
    // code above.
    auto& comNav = static_cast<G2ComNav&>(*base);
    EXPECT_EQ(comNav.SerialNumber(), "1234");
    EXPECT_EQ(base->hardware.identityTexts[1], CString(L"HW 1.2"));
    EXPECT_EQ(profile.port.Baud, 38400) << "the found rate is kept";
    EXPECT_TRUE(receiver.Saw("undulation user 0"));
    EXPECT_TRUE(receiver.Saw("log bestposb ontime 1.0"));
    G2Data published;
    // Reading runs beside the test, so both conditions are polled: a position has been published
    // and a snapshot can be fetched.
    ASSERT_TRUE(eventually([&] { return comNav.PublishedPositions() > 0 && base->GetData(published) == 1; }));
    EXPECT_EQ(published.position.solutionType, G2Solution::kFixed);
    EXPECT_DOUBLE_EQ(published.position.geodetic.latitude, 47.5);
    // The satellites come in a log of their own, perhaps after the first position, so the snapshot
    // is fetched anew until it holds all three.
    ASSERT_TRUE(
        eventually([&] { return base->GetData(published) == 1 && published.satellites.GetCount() == 3; }));
    EXPECT_EQ(published.satellites.CountSatellites(G2Constellation::kBeiDou), 1);
    EXPECT_NEAR(published.satellites.vdop, std::sqrt(1.8 * 1.8 - 0.9 * 0.9), 1e-5);
    EXPECT_EQ(comNav.DroppedLogs(), 0u);
}

TEST_F(ComNavTest, ConfigurationLines) {
    connect();
    profile.tolerances[0].svElevation = 10;
    EXPECT_EQ(driver->SetElevationMask(), 1);
    // Compares the whole list, so an extra, missing or reordered command fails: one mask has to
    // reach all four settings.
    EXPECT_EQ(sent(), (std::vector<std::string>{"ecutoff 10", "gloecutoff 10", "bd2ecutoff 10",
                                                "rtkelevmask user 10"}));

    // Mask 44 is 4 + 8 + 32 and opens all three systems; 4 alone keeps GPS and locks out the other
    // two. A line is sent for every system each time, so nothing depends on what the receiver had
    // before.
    struct Case {
        std::uint32_t mask;
        std::vector<std::string> lines;
    } constellations[] = {
        {44, {"unlockoutsystem gps", "unlockoutsystem glonass", "unlockoutsystem bd2"}},
        {4, {"unlockoutsystem gps", "lockoutsystem glonass", "lockoutsystem bd2"}},
    };
    for (const Case& c : constellations) {
        receiver.ClearCommands();
        EXPECT_EQ(driver->SetConstellations(c.mask), 1);
        EXPECT_EQ(sent(), c.lines);
        std::uint32_t mask = 0;
        driver->GetConstellations(mask);
        EXPECT_EQ(mask, c.mask);
    }
    // The second of three lines now gets no answer. The mask stored by the last case is 4, and it
    // may change only after every line is confirmed.
    receiver.SilenceCommand("unlockoutsystem glonass");
    EXPECT_EQ(driver->SetConstellations(44), 0);
    std::uint32_t mask = 0;
    driver->GetConstellations(mask);
    EXPECT_EQ(mask, 4u) << "a refused set leaves the stored one";
}

TEST_F(ComNavTest, ThePositionRateSetsTheFrequenciesAndLogIntervals) {
    connect();
    // The codes 4, 2 and 0 stand for 0.2, 0.5 and 1.0 s. The two faster rates go with the higher
    // processor frequency, the slowest with the lower one.
    struct Case {
        int rate;
        const char* cpu;
        const char* position;
    } cases[] = {{4, "set cpufreq 624", "log bestposb ontime 0.2"},
                 {2, "set cpufreq 624", "log bestposb ontime 0.5"},
                 {0, "set cpufreq 416", "log bestposb ontime 1.0"}};
    for (const Case& c : cases) {
        receiver.ClearCommands();
        profile.positionUpdateRate = c.rate;
        EXPECT_EQ(driver->StartOutput(), 1) << c.rate;
        EXPECT_TRUE(receiver.Saw(c.cpu)) << c.rate;
        EXPECT_TRUE(receiver.Saw(c.position)) << c.rate;
        EXPECT_TRUE(receiver.Saw("log tiltsensorstatusb ontime 0.1")) << "a tilt rover";
    }
}

TEST_F(ComNavTest, CorrectionsGoAsRecordsOf55Bytes50MillisecondsApart) {
    connect();
    // 120 bytes split into 55 + 55 + 10. Each byte holds its own index, so the third record must
    // begin with 110; a lost or repeated byte would shift it.
    std::vector<std::uint8_t> rtcm(120);
    for (std::size_t i = 0; i < rtcm.size(); ++i)
        rtcm[i] = std::uint8_t(i);
    // This is the test's own clock, which the driver's pauses advance: two gaps of 50 ms make
    // exactly 100, whatever the real time taken.
    const std::uint64_t start = services.clock.Now();
    EXPECT_EQ(driver->SendCorrections(rtcm.data(), int(rtcm.size())), 1);
    EXPECT_EQ(services.clock.Now() - start, 100u) << "a gap before the second and third only";
    ASSERT_TRUE(eventually([&] { return receiver.Records("VD").size() == 3; }));
    const auto records = receiver.Records("VD");
    EXPECT_EQ(records[0].size(), 55u);
    EXPECT_EQ(records[1].size(), 55u);
    EXPECT_EQ(records[2].size(), 10u);
    EXPECT_EQ(std::uint8_t(records[2][0]), 110);
}

TEST_F(ComNavTest, LoggingSendsTheIntervalRecordAndStaticMode) {
    connect();
    EXPECT_EQ(driver->StartLogging("ignored", 16, 0), 1);
    // The records need no reply, so they may still be on their way through the pty when the call
    // returns.
    ASSERT_TRUE(eventually([&] { return receiver.Records("SJ").size() == 2; }));
    EXPECT_EQ(receiver.Records("SJ")[0], std::string("\x31\x01\x0A", 3));
    EXPECT_EQ(receiver.Records("SJ")[1], "");
    EXPECT_TRUE(receiver.Saw("set static on"));
    receiver.ClearCommands();
    // The interval is looked up before anything is sent, so an unknown code produces neither a
    // record nor static mode. The position output, which had been interrupted, still has to come
    // back.
    EXPECT_EQ(driver->StartLogging("ignored", 3, 0), 0) << "no interval for the code";
    EXPECT_TRUE(receiver.Records("SJ").empty());
    EXPECT_FALSE(receiver.Saw("set static on"));
    EXPECT_TRUE(receiver.Saw("log bestposb ontime 1.0")) << "the output is restarted";
}

TEST_F(ComNavTest, NmeaOutputIsSetAndReadBack) {
    connect();
    int port = 0, rate = 0, codes[9] = {};
    EXPECT_EQ(driver->GetNMEAOutput(port, rate, codes, 9), 1);
    EXPECT_EQ(port, 4);
    EXPECT_EQ(rate, 0x20000);
    EXPECT_EQ(codes[1], 4) << "GGA every 0.2 s";
    EXPECT_EQ(codes[7], 16) << "RMC every second";
    receiver.ClearCommands();
    // Code 4 at index 1 asks for GGA every 0.2 s. Index 6 is GNS, which the driver leaves out even
    // though a period is given.
    const int sentences[9] = {0, 4, 0, 0, 0, 0, 16, 0, 0};
    EXPECT_EQ(driver->SetNMEAOutput(4, 0x20000, sentences, 9), 1);
    const auto lines = sent();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "com com1 115200"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "log com1 gpgga ontime 0.200"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "log com1 gpgns ontime 1.000"), lines.end())
        << "GNS is not sent";
    // Saving has to come last; settings made after it would not be part of what is saved.
    EXPECT_EQ(lines.back(), "saveconfig");
}

TEST_F(ComNavTest, TheLevelCalibrationReportsRunningForItsFirstFiveSeconds) {
    connect();
    ASSERT_EQ(driver->CalibrateLevel(), 1);
    // Reports the level calibration as failed right after its start, as a receiver might while it
    // still holds an older result.
    receiver.Send(nb::str(nb::frame(10, nb::sensorStatus(0, -2, 2026, 1, 1, 2026, 1, 1))));
    ASSERT_TRUE(eventually([&] { return driver->LevelCalibrationStatus() == -2; }));
    int percent = 0, failed = 0;
    // After 3 s the failure is not yet believed: the call returns 1 for running, with a progress
    // value.
    services.clock.Advance(3000);
    EXPECT_EQ(driver->GetLevelCalibrationProgress(percent, failed), 1);
    EXPECT_EQ(percent, 12);
    EXPECT_EQ(failed, 0);
    // 6 s since the start is past the five-second limit, so the same status now counts: no longer
    // running, and failed.
    services.clock.Advance(3000);
    EXPECT_EQ(driver->GetLevelCalibrationProgress(percent, failed), 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(ComNavTest, AReferenceStationSendsItsMessagesToThePortOfItsLink) {
    profile.correctionMessage = 2; // RTCM 3
    // The link decides which receiver port the messages are logged to: the internal radio hangs on
    // com2, the device port is com1.
    struct Case {
        int link;
        const char* port;
    } cases[] = {{G2ComNav::kLinkRadio, "com2"}, {G2ComNav::kLinkDevice, "com1"}};
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        receiver.ClearCommands();
        profile.correctionMode = c.link;
        // The first argument selects the role, 2 for a reference and 1 for a rover. The last is
        // the station number, which comes back in the dgpstxid line.
        EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.0, 8.0, 500.0, 7), 1);
        EXPECT_EQ(driver->PortName(), c.port);
        EXPECT_TRUE(receiver.Saw(std::string("log ") + c.port + " rtcm1004b ontime 1"));
        EXPECT_TRUE(receiver.Saw("dgpstxid rtcmv3 7"));
        EXPECT_EQ(driver->IsDataLinkStarted(), 1);
    }
    // Looks at the commands since the last clear, so it depends on the device link being the last
    // case. The rate is that of the correction port, not the 9600 of the connection.
    EXPECT_TRUE(receiver.Saw("com com1 19200"));
}

TEST_F(ComNavTest, TheInternalRadioIsReadAndSetForAReference) {
    connect();
    profile.correctionMode = G2ComNav::kLinkRadio;
    profile.correctionMessage = 4; // CMR
    EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.0, 8.0, 500.0, 3), 1);
    // Nothing in the profile gives this frequency; it was read from the receiver before the new
    // setting was written.
    EXPECT_DOUBLE_EQ(driver->radioConfig.frequency, 450625000.0);
    // The digits are the frequency read above in units of 100 Hz, 4506250, followed by 0, 3 and 1.
    const std::string set = G2ComNav::AppendChecksum("$$0000A4506250031");
    EXPECT_TRUE(receiver.Saw(set)) << "reference digit 0, protocol 3, power 1";
    EXPECT_TRUE(receiver.Saw("interfacemode com2 auto auto on"));
    EXPECT_TRUE(receiver.Saw("log com2 cmrobsb ontime 1.0"));
}

TEST_F(ComNavTest, TheModemFetchesTheCastersTableAndRefusesTextsThatWouldSplitItsCommand) {
    // The process number keeps test runs going on at the same time out of each other's trace file.
    const auto folder =
        std::filesystem::temp_directory_path() / ("pl-comnav-trace-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The folder and the switch are set before connecting, so the trace covers everything the
    // driver sends.
    services.hostFolder = folder.string();
    services.trace = 1;
    connect();
    profile.correctionMode = G2ComNav::kLinkModem;
    profile.modem.mode = 8;
    profile.gsmAPN.Set(std::string_view("internet.example"));
    profile.gsmUsername.Set(std::string_view("user"));
    profile.gsmPassword.Set(std::string_view("pass"));
    profile.ntripIPAddress.Set(std::string_view("caster.example"));
    profile.ntripPort = 2101;
    profile.ntripUsername.Set(std::string_view("rover"));
    profile.ntripPassword.Set(std::string_view("secret"));
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    EXPECT_TRUE(receiver.Saw("tst setgprs internet.example user pass"));
    EXPECT_TRUE(receiver.Saw("tst setcors caster.example 2101 rover secret"));
    EXPECT_EQ(driver->sourcetable.GetCount(), 2);
    EXPECT_TRUE(sent("log loglista").empty()) << "the rover connects later, through its mount point";
    {
        std::ifstream in(folder / "TraceGNSS.txt", std::ios::binary);
        const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Proves that the trace was written at all; in an empty file the two searches below would
        // pass without meaning anything.
        EXPECT_NE(trace.find("unlogall gprs"), std::string::npos);
        EXPECT_EQ(trace.find("pass"), std::string::npos) << "lines with a password are traced as ***";
        EXPECT_EQ(trace.find("secret"), std::string::npos);
    }
    std::filesystem::remove_all(folder);

    receiver.ClearCommands();
    // The parameters of the command are separated by spaces, so this APN would turn into two and
    // shift the user name and password. It has to be refused before the line is sent, with a
    // message naming the field.
    profile.gsmAPN.Set(std::string_view("internet example"));
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 0);
    EXPECT_TRUE(sent("tst setgprs").empty());
    const auto fails = services.Texts(services.failTexts);
    ASSERT_FALSE(fails.empty());
    EXPECT_NE(fails.back().Find(L"APN"), -1);
}

TEST_F(ComNavTest, TheNetworkServerLoginIsTheProfilesOrTheSerialNumber) {
    // Has to precede the connection, which reads the version line and takes the serial number from
    // it.
    services.edition = 16;
    connect();
    profile.correctionMode = G2ComNav::kLinkModem;
    profile.modem.mode = 2048;
    profile.gsmAPN.Set(std::string_view("apn"));
    profile.gsmUsername.Set(std::string_view("u"));
    profile.gsmPassword.Set(std::string_view("p"));
    profile.netServerIPAddress.Set(std::string_view("server.example"));
    profile.netServerPort = 5000;
    profile.correctionMessage = 2;
    EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.0, 8.0, 500.0, 1), 1);
    // The profile has no server login yet, so the serial number 1234 serves as both user name and
    // password.
    EXPECT_TRUE(receiver.Saw("tst setcors server.example 5000 1234 1234"));
    EXPECT_TRUE(receiver.Saw("tst setcorsmp 1234 server"));
    EXPECT_TRUE(receiver.Saw("log gprs rtcm1004b ontime 1"));
    receiver.ClearCommands();
    profile.netServerUsername.Set(std::string_view("base7"));
    profile.netServerPassword.Set(std::string_view("k3y"));
    // Starts again without an explicit stop in between; the login now in the profile takes
    // precedence over the serial number.
    EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.0, 8.0, 500.0, 1), 1);
    EXPECT_TRUE(receiver.Saw("tst setcors server.example 5000 base7 k3y"));
}

TEST_F(ComNavTest, AnNtripClientOverTheHandheldFetchesTheTableWithoutRoverCorrections) {
    RecordingInternet internet;
    connect();
    profile.correctionMode = G2ComNav::kLinkInternet;
    profile.internetMode = 8;
    profile.ntripIPAddress.Set(std::string_view("caster.example"));
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    // The delivery is directed to the driver before the table is requested. There is no Connect
    // yet, because the rover still has to choose a mountpoint from the table.
    EXPECT_EQ(internet.calls, (std::vector<CString>{L"ToDriver", L"GetSourcetable caster.example"}));
    EXPECT_TRUE(sent("log loglista").empty());
    EXPECT_TRUE(sent("rtksource").empty());
    EXPECT_TRUE(receiver.Saw("set datalink radio off"));
    EXPECT_TRUE(receiver.Saw("log bestposb ontime 1.0")) << "the output is restored";

    receiver.ClearCommands();
    EXPECT_EQ(driver->StopDataLink(), 1);
    EXPECT_EQ(internet.calls.back(), CString(L"Disconnect"));
    EXPECT_EQ(driver->IsDataLinkStarted(), 0);
    // The exact order of a stop: leave the caster, switch off both data links, end the modem's
    // logs, then save.
    EXPECT_EQ(sent(), (std::vector<std::string>{"tst setcors disconn", "set datalink radio off",
                                                "set datalink gprs off", "unlogall gprs", "saveconfig"}));
}

TEST_F(ComNavTest, AnNtripClientOverTheHandheldReadsTheCastersTable) {
    // No recording source is installed in this test, so the request really goes over TCP to this
    // caster, which gives every request the same answer.
    FakeCaster caster([](const std::string&, int) {
        return FakeCaster::Answer{{"SOURCETABLE 200 OK\r\n\r\n"
                                   "STR;NEAR;Near;RTCM 3;;2;GPS;N;DEU;1;2;0;0;g;none;B;N;1;m\r\n"
                                   "ENDSOURCETABLE\r\n"}};
    });
    connect();
    profile.correctionMode = G2ComNav::kLinkInternet;
    profile.internetMode = 8;
    profile.ntripIPAddress.Set(std::string_view("127.0.0.1"));
    profile.ntripPort = caster.Port();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    // No waiting is needed: the table is complete when the start returns. The check is fatal
    // because the entry is dereferenced next.
    ASSERT_EQ(driver->sourcetable.GetCount(), 1);
    EXPECT_EQ(driver->sourcetable.GetMountpointAt(0)->mountPoint, CString(L"NEAR"));
    ASSERT_FALSE(caster.Requests().empty());
    // Searching backwards from position 0 finds only a match at the very start, so this tests the
    // beginning of the request and ignores its headers.
    EXPECT_EQ(caster.Requests()[0].rfind("GET / HTTP/1.0", 0), 0u);
    EXPECT_EQ(driver->StopDataLink(), 1);
}

TEST_F(ComNavTest, ALinkOverTheHandheldToNoServerFails) {
    connect();
    profile.correctionMode = G2ComNav::kLinkInternet;
    // The profile names no server address, so there is nothing to connect to.
    profile.internetMode = 4;
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(driver->IsDataLinkStarted(), 1) << "set whatever the result, until StopDataLink";
}

} // namespace
