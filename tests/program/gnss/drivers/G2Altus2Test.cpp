// The second-generation Altus driver against the receiver stand-in on a pty: the connection
// through the factory, the command tables, the start-up wait on the receiver's up-time, the
// antenna, the correction links of every kind as rover and reference station (the receiver's
// own NTRIP client against a caster stand-in), the modem wait and the L-band settings.
#include "program/gnss/drivers/G2Altus2.h"
#include "platform/comm/PortMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/AntennaCatalogue.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2Factory.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/AltusStandIn.h"
#include "tests/support/FakeCaster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr int kPort = 7;
constexpr std::uint32_t kModel = 0x80200001;
// The spaces count: the text is twenty characters wide, with NONE in the last four, so trimming or
// re-spacing it makes it a different code.
constexpr const char* kBuiltInCode = "ORSOLET0001     NONE"; // catalogue antenna 273

// A test clock that tells the test of every pause; wait texts with the clock's time.
class HookedClock : public TestClock {
public:
    // The base class finishes its pause before the hook runs, so whatever the hook does, such as
    // handing the parser a new modem state, is in place when the driver's waiting code resumes.
    void Pause(unsigned ms) override {
        TestClock::Pause(ms);
        if (onPause) onPause(ms);
    }
    // Empty means no hook. A hook usually captures a test's locals by reference, so it has to be
    // emptied before those locals go out of scope.
    std::function<void(unsigned)> onPause;
};

// Hands the driver the hooked clock and notes, beside the base class's own records, the clock time
// of every wait text, so that a test can measure how long a wait lasted without really waiting.
class Services : public RecordingDriverServices {
public:
    CLinkClock& Clock() override { return hooked; }
    // The base class still records the text; the extra entry pairs it with the hooked clock's
    // time. The lock is the one TimeOf takes while it reads the list.
    void SetWaitStatusText(const CString& text) override {
        RecordingDriverServices::SetWaitStatusText(text);
        std::lock_guard<std::mutex> lock(timesLock);
        times.emplace_back(text, hooked.Now());
    }
    // Provider 1 alone has a domain. Other providers get an empty text, as does provider 1 until a
    // test fills in the domain field.
    CString GetDynamicDNSDomain(int provider) override { return provider == 1 ? domain : CString(); }
    // Finds the first showing of the text at or after the given time. The result 0 stands for "not
    // shown", which is what the up-time test relies on for its case without a wait.
    std::uint64_t TimeOf(const CString& text, std::uint64_t after = 0) {
        std::lock_guard<std::mutex> lock(timesLock);
        for (const auto& [t, at] : times)
            if (t == text && at >= after) return at;
        return 0;
    }
    // Compares the whole text, not a part of it, so an empty argument matches only when an empty
    // failure text was recorded.
    bool Failed(const CString& text) {
        for (const CString& t : Texts(failTexts))
            if (t == text) return true;
        return false;
    }
    HookedClock hooked;
    CString domain;
    std::mutex timesLock;
    std::vector<std::pair<CString, std::uint64_t>> times;
};

// Tells the driver whether the instrument is a rover or a reference station. The type is a plain
// public field so that a test can switch it while the object stays installed.
class FixServices : public G2FixServices {
public:
    int GetInstrumentType() override { return type; }
    int type = structProfileG2::kTypeRover;
};

// Polls in real time, not on the test clock, for about three seconds: 300 tries, 10 ms apart. The
// condition is evaluated once more after the loop, so it must bear repeated calls and stay true
// once it has become true.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

class Altus2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without the program's texts.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        G2FixServices::Install(&fix);
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        config = std::make_unique<CGPSConfig>();
        config->FindModel(kModel, structProfileG2::kTypeRover);
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 115200;
        profile.correctionPort.Baud = 38400;
        receiver.SetFirmwareAntenna(kBuiltInCode);
        // State 4 with error 0 is the pair the modem wait test reports as its connected case.
        // Queuing it here lets the other tests start modem links without working through the wait.
        receiver.QueueModemStates({{4, 0}});
    }
    // The order matters: the hook goes first because it may refer to locals of a finished test
    // body, then the driver goes while its port mapping and the fix services are still in place.
    void TearDown() override {
        services.hooked.onPause = nullptr;
        driver.reset();
        CPortMap::ClearDevicePath(kPort);
        G2FixServices::Install(nullptr);
    }
    // Clears the recorded commands after the connection, so a test sees just what its own calls
    // sent. The assertion leaves this helper alone when it fails; the calling test body is not
    // ended by it.
    void connect() {
        driver = std::make_unique<G2Altus2>(profile, kModel);
        driver->SetProfileSet(config.get());
        ASSERT_EQ(driver->ConnectTask(), 1);
        receiver.ClearCommands();
    }
    // Returns the commands that start with the prefix, in the order they were sent; an empty
    // prefix returns all of them. The comparison is case-sensitive, which the L-band test needs to
    // tell "SetLBandBeams" from "setLBandBeams".
    std::vector<std::string> sent(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (const std::string& c : receiver.Commands())
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    bool sawPrefix(const std::string& prefix) { return !sent(prefix).empty(); }
    // Fills the direct network fields and the NTRIP fields with the same address and port, so one
    // call suits every modem mode in the tables. It also sets the correction mode to modem, so a
    // test that wants another link must set that afterwards.
    void modemProfile(int mode, int port = 2101) {
        profile.correctionMode = G2Altus2::kLinkModem;
        profile.modem.mode = mode;
        profile.gsmAPN.Set("internet.example");
        profile.gsmUsername.Set("web");
        // The comma and the quote are there on purpose: the rover link test expects them to reach
        // the receiver as %%CM and %%DQ, since either one would otherwise break up the command's
        // quoted arguments.
        profile.gsmPassword.Set("pa,ss\"word");
        profile.networkIPAddress.Set("127.0.0.1");
        profile.networkPort = std::uint16_t(port);
        profile.ntripIPAddress.Set("127.0.0.1");
        profile.ntripPort = std::uint16_t(port);
        profile.ntripUsername.Set("rover");
        profile.ntripPassword.Set("secret");
        profile.ntripCasterMountpoint.Set("BASE1");
    }

    Services services;
    FixServices fix;
    GnssTestApp app;
    Altus2StandIn receiver;
    std::unique_ptr<CGPSConfig> config;
    structProfileG2 profile;
    std::unique_ptr<G2Altus2> driver;
};

// Goes the way the program does, from model number to class to driver, instead of through
// connect(), so the commands of the connection itself stay recorded and can be checked.
TEST_F(Altus2Test, AProfileConnectsThroughTheFactoryAndDeliversEpochs) {
    const G2DriverClass driverClass = G2Factory::ClassFor(kModel);
    ASSERT_EQ(driverClass, G2DriverClass::Altus2);
    ASSERT_EQ(G2Factory::IsAvailable(driverClass), 1);
    std::unique_ptr<G2Base> base = G2Factory::Create(driverClass, profile, kModel);
    base->SetProfileSet(config.get());
    ASSERT_EQ(base->ConnectTask(), 1);
    // The cast depends on the class asserted above: the factory returns the base type, while the
    // connection name, epoch counter and hardware texts are read through the Altus type.
    auto& altus = static_cast<G2Altus2&>(*base);
    EXPECT_EQ(altus.ConnectionName(), "BT01");
    EXPECT_TRUE(receiver.Saw("exeSBFOnce, BT01, ReceiverStatus"));
    EXPECT_TRUE(receiver.Saw("fwd,Gnss_receiver,setSignalTracking, all"))
        << "the board's commands go through";
    EXPECT_TRUE(receiver.Saw("fwd,Gnss_receiver,setSatelliteUsage, GPS+GLONASS+GALILEO+SBAS"))
        << "the constellations getReceiverCapabilities offered";
    EXPECT_TRUE(
        receiver.Saw("setSBFOutput, Stream5, BT01, "
                     "PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+EndOfPVT, sec1"));
    G2Data published;
    // Epochs arrive while the test runs, so it has to poll. More than one must have been published
    // and the satellites must be complete; the last successful call leaves the data checked below
    // in "published".
    ASSERT_TRUE(eventually([&] {
        return altus.PublishedEpochs() > 1 && base->GetData(published) == 1 &&
               published.satellites.GetCount() == 3;
    }));
    EXPECT_EQ(published.position.solutionType, G2Solution::kFixed);
    EXPECT_NEAR(published.position.geodetic.latitude, 47.5, 1e-9);
    EXPECT_EQ(published.correction.format, CString(L"RTCM3"));
    EXPECT_EQ(altus.DroppedBlocks(), 0u);
    EXPECT_EQ(altus.QueryReceiverInfo(), 1);
    EXPECT_EQ(altus.hardware.identityTexts[0], CString(L"AltusRx"));
    EXPECT_EQ(altus.hardware.powerTexts[0], CString(L"80% - In Use"));
    EXPECT_EQ(altus.hardware.powerTexts[1], CString(L"Not Present"));
}

// The wait covers what is missing to twenty seconds. A receiver up for 5 s gives 20 - 5 = 15 s,
// hence 15000 ms on the test clock; one up for exactly 20 s gives no wait and no text.
TEST_F(Altus2Test, TheStartWaitsForTheReceiverToBeUpTwentySeconds) {
    struct Case {
        std::uint32_t upTime;
        std::uint64_t waitMs; // 0: no wait
    } cases[] = {{5, 15000}, {20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upTime);
        receiver.SetUpTime(c.upTime);
        // Without this, TimeOf would find the texts of the previous case, as it returns the first
        // match.
        services.times.clear();
        connect();
        const std::uint64_t shown = services.TimeOf(G2Base::Text(26439));
        // The search begins at the time the wait text appeared, so an earlier showing of the
        // closing text cannot be taken for the end of this wait.
        const std::uint64_t done = services.TimeOf(G2Base::Text(26438), shown);
        if (c.waitMs == 0) {
            EXPECT_EQ(shown, 0u);
        } else {
            ASSERT_NE(shown, 0u);
            EXPECT_EQ(done - shown, c.waitMs);
        }
        // Assigning a new driver in connect() would build it while the old one still exists, so
        // the old one is let go first.
        driver.reset();
    }
}

// Compares complete command lists, so an extra, missing or reordered command fails a case. The
// cases share one driver and run in table order: "logging stops" follows "logging", and the mask
// checked afterwards is the one the second case left.
TEST_F(Altus2Test, CommandTables) {
    connect();
    // The table holds several limits: a mask of 10 leaves tracking at 5 while a mask of 3 takes
    // tracking down with it, an empty constellation set still tracks GPS, point event 2 succeeds
    // without a command, and a reset reads the tracked satellites before switching them off so
    // that it can restore the same list.
    struct Case {
        const char* what;
        std::function<int()> run;
        std::vector<std::string> lines;
    } cases[] = {
        {"mask 10",
         [&] { return driver->SetReceiverElevationMask(10); },
         {"setElevationMask, PVT,10", "setElevationMask, Tracking,5"}},
        {"mask 3",
         [&] { return driver->SetReceiverElevationMask(3); },
         {"setElevationMask, PVT,3", "setElevationMask, Tracking,3"}},
        {"no constellation", [&] { return driver->SetConstellations(0); }, {"setSatelliteTracking, GPS"}},
        {"delete all", [&] { return driver->DeleteFiles(L"*", 0); }, {"exeRemoveFile, DSK1, all"}},
        {"point event 2", [&] { return driver->LogPointEvent(2, "P1", "d"); }, {}},
        {"point event end",
         [&] { return driver->LogPointEvent(1, "P1", "kerb"); },
         {"fwd,Gnss_receiver,setObserverComment, \"END_POINT;P1;kerb;0.000\""}},
        {"seed none",
         [&] { return driver->SetSeedPosition(nullptr, 0); },
         {"exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000"}},
        {"reset",
         [&] { return driver->ResetRTK(); },
         {"fwd,Gnss_receiver,exeResetNavFilter, all", "getSatelliteTracking", "setSatelliteTracking, none",
          "setSatelliteTracking, G01+G02+G03+R01+R02"}},
        {"logging",
         [&] { return driver->StartLogging("job1", 4, 0); },
         {"getFileNaming", "setFileNaming, DSK1, FileName, job1", "setMarkerParameters, \"job1\"",
          "setSBFOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, msec200"}},
        {"logging stops",
         [&] { return driver->StopLogging(); },
         {"setSBFOutput, Stream1, none, none, off", "setSBFOutput, Stream7, none, none, off",
          "setFileNaming, DSK1, IncrDDD, \"rover\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        receiver.ClearCommands();
        EXPECT_EQ(c.run(), 1);
        EXPECT_EQ(sent(), c.lines);
    }
    // The mask 3 case was the last to set it.
    EXPECT_EQ(driver->GetElevationMaskInUse(), 3);
    std::uint32_t mask = 1;
    EXPECT_EQ(driver->GetConstellations(mask), 1);
    // The satellites restored by the reset are G01, G02, G03, R01 and R02, so the two letters
    // yield GPS and GLONASS and nothing else.
    EXPECT_EQ(mask, std::uint32_t(G2Constellation::kGps | G2Constellation::kGlonass))
        << "from the tracking list";
    receiver.ClearCommands();
    // A comma separates arguments and a quote ends a quoted text, so both names are turned down
    // before anything is sent, with 0 as the result.
    EXPECT_EQ(driver->StartLogging("job,1", 16, 0), 0);
    EXPECT_EQ(driver->DeleteFiles(L"a\"b", 0), 0);
    EXPECT_TRUE(sent().empty()) << "names that would reshape a command";
}

TEST_F(Altus2Test, TheAntennaIsCheckedAgainstTheFirmwareOnlyWhenBuiltIn) {
    connect();
    receiver.ClearCommands();
    CString message;
    // No catalogue model is chosen yet, so the call succeeds without asking the receiver anything.
    EXPECT_EQ(driver->SetAntennaWithReason(message), 1) << "the user-defined antenna";
    EXPECT_TRUE(sent().empty());

    // The model goes into both the fixture's profile and the current profile of the set, which is
    // then published, to keep the two in step before the driver is asked again.
    profile.antenna.model = 273;
    config->CurrentProfile().antenna.model = 273;
    config->PublishDriverProfile();
    EXPECT_EQ(driver->SetAntennaWithReason(message), 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"setAntennaOffset, MAIN, 0.0000, 0.0000, 0.0000",
                                                "fwd,Gnss_receiver,lstAntennaInfo, Main"}));
    EXPECT_TRUE(message.IsEmpty());
    // The catalogue entry takes over the receiver's phase centre values: 90.6 here corresponds to
    // 0.0906 m.
    EXPECT_DOUBLE_EQ(config->Antennas().FindById(273)->ngsL1, 90.6) << "metres into millimetres";
    EXPECT_DOUBLE_EQ(config->Antennas().FindById(273)->ngsL2, 81.2);

    // Same width as the built-in code, but now naming no antenna. The driver must then report
    // failure and give the reason in the message.
    receiver.SetFirmwareAntenna("NULL                ");
    EXPECT_EQ(driver->SetAntennaWithReason(message), 0);
    EXPECT_NE(message.Find(L"missing from the instrument's firmware"), -1);
}

// The antenna height of 1.8 is handed to the receiver once, as an offset. Positions sent later
// must therefore be those of the mark: 450.0 has to go out as 450, where adding the height again
// would give 451.8.
TEST_F(Altus2Test, TheReferenceAndSeedHeightsAreTheMarksWithTheAntennaOffsetInTheReceiver) {
    profile.antenna.model = 273;
    profile.antenna.height = 1.8;
    config->CurrentProfile().antenna = profile.antenna;
    config->PublishDriverProfile();
    profile.correctionMode = G2Altus2::kLinkDevice;
    profile.correctionMessage = 4;
    connect();
    EXPECT_EQ(driver->SetAntenna(), 1);
    const auto offsets = sent("setAntennaOffset");
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0], "setAntennaOffset, MAIN, 0.0000, 0.0000, 1.8000")
        << "the receiver knows the antenna";
    receiver.ClearCommands();
    EXPECT_EQ(driver->StartBase(47.5, 8.25, 450.0, 3), 1);
    EXPECT_EQ(
        sent("setStaticPosGeodetic"),
        std::vector<std::string>{"setStaticPosGeodetic, Geodetic1, 47.50000000, 8.25000000, 450.000, WGS84"})
        << "the antenna height not counted twice";
    // The seed follows the same rule as the reference position, though it is written with more
    // decimals.
    G2DataPosition seed;
    seed.geodetic.latitude = 47.5;
    seed.geodetic.longitude = 8.25;
    seed.geodetic.height = 450.0;
    EXPECT_EQ(driver->SetSeedPosition(&seed, 1), 1);
    EXPECT_TRUE(receiver.Saw("exePPPSetSeedGeod, 47.500000000, 8.250000000, 450.0000"));
}

// Starts and stops four kinds of link in turn on one driver, so each start also shows that the
// stop before it left the driver able to open a different kind.
TEST_F(Altus2Test, RoverLinksOfEachKind) {
    struct Case {
        const char* what;
        int link, mobile, message;
        std::vector<std::string> expected; // in order, among everything sent
    } cases[] = {
        {"device on COM1",
         G2Altus2::kLinkDevice,
         0,
         2,
         {"setCOMSettings, COM1, baud38400", "setPVTMode, Rover", "fwd,Gnss_receiver,setRTCMv3Usage, all",
          "setDataInOut, COM1, RTCMv3"}},
        {"radio through the receiver",
         G2Altus2::kLinkRadio,
         0,
         4,
         {"setSBFOutput, Stream5, none, none, off", "setCOMSettings, COM1, baud38400", "setPVTMode, Rover",
          "fwd,Gnss_receiver,setCMRv2Usage, all"}},
        {"modem TCP client",
         G2Altus2::kLinkModem,
         G2Altus2::kModemTcpClient,
         1,
         {"setCellularParameters, on, on, \"internet.example\", \"web\", \"pa%%CMss%%DQword\"",
          "setIPReceiveSettings, IPR1, 2101, TCP, 127.0.0.1", "setPVTMode, Rover",
          "fwd,Gnss_receiver,setRTCMv2Usage, all", "setDataInOut, IPR1, RTCMv2"}},
        {"modem data call",
         G2Altus2::kLinkModem,
         G2Altus2::kModemDataCall,
         2,
         {"setCellularParameters, on, off", "SetCellularDataCall, on, Calling, 0123456, auto",
          "setPVTMode, Rover", "setDataInOut, DCL1, RTCMv3"}},
    };
    profile.radioModel = 2;
    profile.modem.dialNumber.Set("0123456");
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the two assignments below, because it sets the correction mode to modem
        // whatever the case asks for.
        modemProfile(c.mobile);
        profile.correctionMode = c.link;
        profile.correctionMessage = c.message;
        receiver.ClearCommands();
        ASSERT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
        EXPECT_EQ(driver->IsDataLinkStarted(), 1);
        const std::vector<std::string> all = sent();
        // Each search starts from the previous match, so the expected lines must appear in this
        // order while other commands may lie between them. Once a line is missing the position
        // stays at the end, and the lines after it are reported as well.
        auto at = all.begin();
        for (const std::string& line : c.expected) {
            at = std::find(at, all.end(), line);
            EXPECT_NE(at, all.end()) << line;
        }
        receiver.ClearCommands();
        EXPECT_EQ(driver->StopDataLink(), 1);
        EXPECT_EQ(driver->IsDataLinkStarted(), 0);
        // Stopping begins with the same five commands whatever kind of link was open, so a device
        // link also switches off NTRIP and the data call. Further commands may follow, hence the
        // comparison of the first five.
        const std::vector<std::string> stops = {"setDataInOut, COM1, , SBF+NMEA", "setDynamicDNS, off",
                                                "setNTRIPSettings, NTR1, off", "SetCellularDataCall, off",
                                                "setCellularParameters, off, off"};
        const std::vector<std::string> stopped = sent();
        ASSERT_GE(stopped.size(), stops.size());
        EXPECT_EQ(std::vector<std::string>(stopped.begin(), stopped.begin() + 5), stops);
        EXPECT_EQ(driver->WorkingData().correction.linkStatus, CString(L"Disconnected"));
    }
    profile.correctionMode = G2Altus2::kLinkDevice;
    receiver.ClearCommands();
    // With -1 as the message type the receiver is put into rover mode and nothing else: no
    // correction format is selected and no input is opened.
    EXPECT_EQ(driver->SetRoverCorrections(-1), 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"setPVTMode, Rover"});
}

// Starts one reference link after another without stopping in between, and checks that each sends
// its link, message and output commands in order.
TEST_F(Altus2Test, ReferenceStations) {
    struct Case {
        const char* what;
        // The last number goes into correctionMsgRTCM and picks the group of RTCM messages: with
        // v2, set 4 adds RTCM18|19 to the messages that set 1 sends.
        int link, mobile, message, set;
        std::vector<std::string> expected;
    } cases[] = {
        {"radio on COM1, RTCM v2 set 1",
         G2Altus2::kLinkRadio,
         0,
         1,
         1,
         {"setCOMSettings, COM1, baud38400", "setRTCMv2Interval, RTCM23|24, 30", "setRTCMv2Formatting, 7",
          "setRTCMv2Output, COM1, RTCM1+RTCM3+RTCM22+RTCM23|24", "setDataInOut, COM1, auto, RTCMv2"}},
        {"NTRIP server, RTCM v3",
         G2Altus2::kLinkModem,
         G2Altus2::kModemNtripServer,
         2,
         1,
         {"setNTRIPSettings, NTR1, Server, 127.0.0.1, 2101, rover, secret, BASE1, v2",
          "setStaticPosGeodetic, Geodetic1, 47.50000000, 8.25000000, 450.000, WGS84",
          "setPVTMode, Static, , Geodetic1", "setSBFOutput, Stream5, none, none, off",
          "setRTCMv3Interval, RTCM1003|4, 1", "setRTCMv3Formatting, 7",
          "setRTCMv3Output, NTR1, RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230",
          "setDataInOut, NTR1, auto, RTCMv3"}},
        {"TCP server, CMR",
         G2Altus2::kLinkModem,
         G2Altus2::kModemTcpServer,
         4,
         1,
         {"setIPServerSettings, IPS1, 2101, TCP", "lstInternalFile, ipparameters",
          "setCMRv2Output, IPS1, CMR0+CMR1+CMR3", "setDataInOut, IPS1, auto, CMRv2"}},
        {"dynamic DNS, RTCM v2 set 4",
         G2Altus2::kLinkModem,
         G2Altus2::kModemDynamicDns,
         1,
         4,
         {"setDynamicDNS, ddns.example, me, pw, base.example, Cell", "setIPServerSettings, IPS1, 2102, TCP",
          "setRTCMv2IntervalObs, RTCM18|19, 1",
          "setRTCMv2Output, IPS1, RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24",
          "setDataInOut, IPS1, auto, RTCMv2"}},
    };
    fix.type = structProfileG2::kTypeReference;
    profile.radioModel = 2;
    services.domain = L"ddns.example";
    profile.ddnsUsername.Set("me");
    profile.ddnsPassword.Set("pw");
    profile.ddnsHostName.Set("base.example");
    // Differs from the 2101 used elsewhere, so the expected server command proves that the dynamic
    // DNS link takes its own port.
    profile.ddnsPort = 2102;
    profile.ddnsProvider = 1;
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modemProfile(c.mobile);
        profile.correctionMode = c.link;
        profile.correctionMessage = c.message;
        profile.correctionMsgRTCM = c.set;
        receiver.ClearCommands();
        ASSERT_EQ(driver->StartDataLink(2, nullptr, 47.5, 8.25, 450.0, 7), 1);
        const std::vector<std::string> all = sent();
        auto at = all.begin();
        for (const std::string& line : c.expected) {
            at = std::find(at, all.end(), line);
            EXPECT_NE(at, all.end()) << line;
        }
    }
    // The record was last cleared at the start of the dynamic DNS case, so the count covers that
    // case alone.
    EXPECT_EQ(sent("setRTCMv2").size(), 8u) << "set 4 counts eight commands";
    const auto info = services.Texts(services.infoTexts);
    ASSERT_FALSE(info.empty());
    // The text pairs the address with port 2101, so it belongs to the plain TCP server case; the
    // dynamic DNS case after it used 2102.
    EXPECT_NE(info.back().Find(L"10.20.30.40"), -1) << "the TCP server's address from the receiver";
    EXPECT_NE(info.back().Find(L"2101"), -1);
    EXPECT_EQ(driver->GetStatusInfoMask(), 0u) << "a reference not serving TCP";

    // The profile is still that of the last case, RTCM v2 set 4. Refusing a single interval
    // command must fail the whole start, and the output to IPS1 must then not be opened.
    receiver.Refuse("setRTCMv2Interval, RTCM16");
    receiver.ClearCommands();
    EXPECT_EQ(driver->StartBase(47.5, 8.25, 450.0, 7), 0) << "one of the eight refused";
    EXPECT_FALSE(sawPrefix("setDataInOut, IPS1"));
}

TEST_F(Altus2Test, ARoverOnTheReceiversNtripClientReachesTheCaster) {
    // The blank after the slash marks a request for the source table, which is answered with a
    // single mount point. Other requests get a stream of correction bytes.
    FakeCaster caster([](const std::string& request, int) {
        if (request.find("GET / ") == 0)
            return FakeCaster::Answer{{"SOURCETABLE 200 OK\r\n",
                                       "STR;MOUNT1;Zurich;RTCM 3.2;;2;GPS;NET;CHE;47.37;8.54;1;0;"
                                       "sNTRIP;none;B;N;2400;\r\nENDSOURCETABLE\r\n"}};
        return FakeCaster::Answer{{"ICY 200 OK\r\n", "RTCM-BYTES"}, true};
    });
    modemProfile(G2Altus2::kModemNtripClient, caster.Port());
    profile.correctionMessage = 2;
    connect();
    ASSERT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(driver->GetSourcetable(0), 1);
    ASSERT_EQ(driver->sourcetable.GetCount(), 1);
    receiver.ClearCommands();
    // The mount point passed here replaces BASE1 from the profile, as the settings command below
    // shows.
    EXPECT_EQ(driver->ConnectNTRIP("MOUNT1", 0, 0), 1);
    const auto settings = sent("setNTRIPSettings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0], "setNTRIPSettings, NTR1, Client, 127.0.0.1, " + std::to_string(caster.Port()) +
                               ", rover, secret, MOUNT1, v2, off")
        << "GGA flag 0";
    EXPECT_TRUE(receiver.Saw("setSBFOutput, Stream6, BT01, BaseStation+InputLink, Onchange"));
    // Exactly two requests are expected: the driver's fetch of the source table, then the
    // receiver's own request for the mount point.
    ASSERT_TRUE(eventually([&] { return caster.Requests().size() == 2; }));
    EXPECT_EQ(caster.Requests()[1].find("GET /MOUNT1"), 0u);
    // The status travels from the caster through the receiver's output into the driver's data, so
    // it turns up some time after the command has been accepted.
    ASSERT_TRUE(eventually([&] {
        G2Data data;
        return driver->GetData(data) == 1 && data.correction.linkStatus == CString(L"Receiving data");
    })) << "the caster's corrections reach the receiver";
}

// Records what the driver asks of the handheld's internet correction source.
class RecordingInternet : public G2InternetServices {
public:
    RecordingInternet() { G2InternetServices::Install(this); }
    ~RecordingInternet() override { G2InternetServices::Install(nullptr); }
    void SetDelivery(int kind) override { calls.push_back(L"Delivery " + std::to_wstring(kind)); }
    void SetReceiverPort(int port, int baud, int, int, int) override {
        calls.push_back(L"Port " + std::to_wstring(port) + L" " + std::to_wstring(baud));
    }
    void SetServer(const CString& address, int, const CString& mountPoint, const CString&) override {
        calls.push_back(L"Server " + address + L" " + mountPoint);
    }
    // Reports success, so a failed start in the test below cannot come from the internet
    // connection.
    int Connect(int kind) override {
        calls.push_back(L"Connect " + std::to_wstring(kind));
        return 1;
    }
    std::vector<CString> calls;
};

TEST_F(Altus2Test, AReferenceOverTheHandheldsInternet) {
    RecordingInternet internet;
    fix.type = structProfileG2::kTypeReference;
    profile.correctionMode = G2Altus2::kLinkInternet;
    profile.internetMode = 16;
    profile.internetDataPort = 3;
    profile.ntripIPAddress.Set("192.0.2.7");
    profile.ntripCasterMountpoint.Set("BASE1");
    profile.correctionMessage = 2;
    connect();
    // The result is 0 although the internet source is set up and connected: the four calls below
    // happen first, and the start fails afterwards for want of an output. The port comes from
    // internetDataPort and the baud rate from correctionPort.
    EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.5, 8.25, 450.0, 7), 0)
        << "a reference over the handheld's internet has no output connection";
    EXPECT_EQ(internet.calls, (std::vector<CString>{L"Delivery 2", L"Port 3 38400", L"Server 192.0.2.7 BASE1",
                                                    L"Connect 16"}));
    receiver.ClearCommands();
    // The same driver then starts as a rover, where this link is accepted and the corrections
    // enter through the BT01 connection.
    profile.internetMode = 4;
    fix.type = structProfileG2::kTypeRover;
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    EXPECT_TRUE(receiver.Saw("setNMEAOutput, Stream8, none, none, off"));
    EXPECT_TRUE(receiver.Saw("setDataInOut, BT01, auto"));
}

// Plays modem states to the driver while it waits. A temporary error must be waited out, a missing
// SIM must end the wait at once, and the link may be opened only after a connected state.
TEST_F(Altus2Test, TheModemWaitFollowsTheStatesTheReceiverReports) {
    modemProfile(G2Altus2::kModemTcpClient);
    connect();
    // Only the states the test hands the parser count.
    driver->StopOutput();
    // Builds a cellular status block and passes it straight to the parser on the calling thread,
    // so the state is known to the driver as soon as this returns.
    auto report = [&](std::uint8_t state, std::uint8_t error) {
        const std::string block = SbfBytes::cellularStatus(state, error);
        int verdict = 0;
        driver->ParseData(block.data(), int(block.size()), verdict);
    };
    struct Case {
        const char* what;
        std::uint8_t error;
        int connectAtPoll; // 0: never
        int result;
        // Counts the one-second pauses. When the wait runs out there is one fewer than
        // kModemPolls, since the last look at the state is not followed by a pause.
        int polls;
        const wchar_t* failure;
    } cases[] = {
        {"error 3 then connected", 3, 5, 1, 5, nullptr},
        {"error 3 throughout", 3, 0, 0, G2Altus2::kModemPolls - 1, L"Connection error"},
        {"no SIM", 1, 0, 0, 0, L"SIM card not detected"},
        {"error 0", 0, 0, 0, G2Altus2::kModemPolls - 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report(254, c.error);
        int polls = 0;
        // Pauses of other lengths are not polls and are ignored. In the first case the fifth
        // one-second pause reports state 4, so the wait ends with success after five polls.
        services.hooked.onPause = [&](unsigned ms) {
            if (ms != 1000) return;
            if (++polls == c.connectAtPoll) report(4, 0);
        };
        services.failTexts.clear();
        EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), c.result);
        // The hook refers to the loop's own variables and must not outlive this pass.
        services.hooked.onPause = nullptr;
        EXPECT_EQ(polls, c.polls);
        // A null pointer skips the check, while an empty text does not: the error 0 case expects a
        // failure with empty text.
        if (c.failure) {
            EXPECT_TRUE(services.Failed(c.failure));
        }
        // Checked in both directions: the connection command must be sent after success and must
        // be absent after a failed wait.
        EXPECT_EQ(receiver.Saw("setIPReceiveSettings, IPR1, 2101, TCP, 127.0.0.1"), c.result == 1);
        receiver.ClearCommands();
    }
}

// Every case must return 0 and leave the link not started. Where a command prefix is given, the
// refusal must also come before that command goes out.
TEST_F(Altus2Test, LinkFailuresAndRefusals) {
    connect();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int mode;
        const wchar_t* failure; // nullptr: none looked for
        const char* neverSent;
    } cases[] = {
        {"radio type 2048", [&] { profile.correctionMode = G2Altus2::kLinkRadio, profile.radioModel = 2048; },
         1, nullptr, nullptr},
        {"baud 1200",
         [&] { profile.correctionMode = G2Altus2::kLinkDevice, profile.correctionPort.Baud = 1200; }, 1,
         L"The receiver cannot take corrections at 1200 baud.", "setCOMSettings"},
        {"base over a TCP client",
         [&] {
             modemProfile(G2Altus2::kModemTcpClient);
             profile.correctionMessage = 2;
         },
         2, L"The receiver cannot send corrections over this mobile connection.", "setRTCMv3Interval"},
        {"dynamic DNS without its domain", [&] { modemProfile(G2Altus2::kModemDynamicDns); }, 2,
         L"The dynamic DNS service has no domain set up in the program settings.", "setDynamicDNS"},
        {"APN with a line break",
         [&] {
             modemProfile(G2Altus2::kModemTcpClient);
             // Commands are lines, so the part after the break would arrive as a command of its
             // own. The whole text is refused instead of being cut at the break.
             profile.gsmAPN.Set("internet\r\nsetDataInOut, COM1, none");
         },
         1, L"APN: The text may not contain a line break.", "setCellularParameters"},
        {"mount point with a line break",
         [&] {
             modemProfile(G2Altus2::kModemNtripServer);
             // A lone carriage return, without a line feed, already counts as a line break.
             profile.ntripCasterMountpoint.Set("BASE1\r");
         },
         2, L"Mount point: The text may not contain a line break.", "setNTRIPSettings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place so that the driver sees it, and renewed for each case so that no field
        // set by an earlier one remains. The baud rate is put back because the refusals under test
        // would otherwise be mixed with one over the rate.
        profile = structProfileG2();
        profile.correctionPort.Baud = 38400;
        c.setUp();
        services.failTexts.clear();
        receiver.ClearCommands();
        EXPECT_EQ(driver->StartDataLink(c.mode, nullptr, 47.5, 8.25, 450.0, 7), 0);
        EXPECT_EQ(driver->IsDataLinkStarted(), 0);
        if (c.failure) {
            EXPECT_TRUE(services.Failed(c.failure));
        }
        if (c.neverSent) {
            EXPECT_FALSE(sawPrefix(c.neverSent));
        }
    }
}

TEST_F(Altus2Test, LBandSettings) {
    connect();
    EXPECT_EQ(driver->GetLBand(), 1);
    EXPECT_TRUE(receiver.Saw("setLBandBeams, User2, , baud1200, User2, , Enabled"));
    // A reference to the driver's own settings, so the changes below are what SetLBand reads.
    G2DataLBandConfig& l = driver->lbandConfig;
    struct Case {
        const char* what;
        std::vector<std::pair<const wchar_t*, double>> beams; // id, frequency
        // Counts from zero: with one beam in the list, 0 is that beam and 1 lies past the end and
        // makes SetLBand return 0. The seeding command is still sent in that case.
        double selected;
        int seed;
        int result;
        std::vector<std::string> beamCommands;
        const char* seedCommand;
    } cases[] = {
        {"no user beams", {{L"LBAS1|1", 1539982500}}, 0, 7, 1, {}, "setPPPAutoSeed, none"},
        {"selection past the list", {{L"LBAS1|1", 1539982500}}, 1, 1, 0, {}, "setPPPAutoSeed, DGPS"},
        {"fractional user beam",
         {{L"User2", 1545865000.6}, {L"LBAS1|1", 1539982500}},
         1,
         3,
         1,
         {"SetLBandBeams, User2, 1545865001, baud1200, User2, , Enabled"},
         "setPPPAutoSeed, All"},
    };
    // Only a beam with a user id produces a beam command, so LBAS1 gives none even when selected.
    // The frequency goes out as a whole number, rounded: 1545865000.6 becomes 1545865001.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        l.RemoveAllBeams();
        for (const auto& [id, frequency] : c.beams)
            l.AddBeam(L"beam", frequency, 1200, id);
        l.selectedBeam = c.selected;
        l.automaticSeedingMode = c.seed;
        receiver.ClearCommands();
        EXPECT_EQ(driver->SetLBand(), c.result);
        // The capital S keeps this apart from the lower-case command that GetLBand sends.
        EXPECT_EQ(sent("SetLBandBeams"), c.beamCommands);
        EXPECT_TRUE(receiver.Saw(c.seedCommand));
    }
}

} // namespace
