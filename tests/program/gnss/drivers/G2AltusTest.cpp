// The Altus driver against a receiver stand-in on a pty: the connection through the factory, the
// command tables, the start-up wait on the receiver's up-time, the controller behind COM1, the
// antenna, the correction links over the modem behind COM2 to a caster stand-in, the reference
// station and the L-band settings.
#include "program/gnss/drivers/G2Altus.h"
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
#include <thread>

namespace {

constexpr int kPort = 7;
constexpr std::uint32_t kModel = 0x40000004; // an "ati7" modem family model

// Status texts with the test clock's time at which each was shown.
class TimedServices : public RecordingDriverServices {
public:
    // The base class records the text first. The lock is taken after that and covers this class's
    // own list.
    void SetWaitStatusText(const CString& text) override {
        RecordingDriverServices::SetWaitStatusText(text);
        std::lock_guard<std::mutex> lock(timesLock);
        times.emplace_back(text, clock.Now());
    }
    // The first showing of the text at or after a time; 0 none.
    std::uint64_t TimeOf(const CString& text, std::uint64_t after = 0) {
        // Entries are in the order shown, so the first match is the earliest. Passing the time of
        // one text as the lower bound finds the next showing of another, as the start-up test
        // does.
        std::lock_guard<std::mutex> lock(timesLock);
        for (const auto& [t, at] : times)
            if (t == text && at >= after) return at;
        return 0;
    }
    // Guards times, since a text can be reported from another thread than the one that reads the
    // list.
    std::mutex timesLock;
    std::vector<std::pair<CString, std::uint64_t>> times;
};

class RoverServices : public G2FixServices {
public:
    // Returns a plain member, so a test can turn the instrument into a reference station before it
    // starts a link.
    int GetInstrumentType() override { return type; }
    int type = 4;
};

// Polls every 10 ms for about three seconds, then asks once more for the result. The condition is
// therefore evaluated again after it has come true and has to give the same answer when repeated.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

class AltusTest : public ::testing::Test {
protected:
    // Prepares everything but the driver, so that a test can still change the profile before it
    // calls connect().
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        // A process-wide pointer to a member of this fixture. TearDown has to take it back before
        // the fixture is gone.
        G2FixServices::Install(&rover);
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        config = std::make_unique<CGPSConfig>();
        config->FindModel(kModel, structProfileG2::kTypeRover);
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 115200;
    }
    // The driver goes first, while the port mapping and the fix services it may still use are in
    // place.
    void TearDown() override {
        driver.reset();
        CPortMap::ClearDevicePath(kPort);
        G2FixServices::Install(nullptr);
    }
    // ConnectTask runs the start-up in the calling thread, and its commands are then cleared from
    // the record. A test interested in the start-up commands has to connect by itself, as the
    // factory test does.
    void connect(std::uint32_t code = kModel) {
        driver = std::make_unique<G2Altus>(profile, code);
        driver->SetProfileSet(config.get());
        ASSERT_EQ(driver->ConnectTask(), 1);
        receiver.ClearCommands();
    }
    // The commands since the last clear that begin with the prefix.
    std::vector<std::string> sent(const std::string& prefix = "") {
        // A command shorter than the prefix does not match, and the empty default prefix matches
        // every command.
        std::vector<std::string> out;
        for (const std::string& c : receiver.Commands())
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    bool sawPrefix(const std::string& prefix) { return !sent(prefix).empty(); }
    void modemProfile(int mode, const std::string& host, int port) {
        profile.correctionMode = G2Altus::kLinkModem;
        // The modem sits behind the receiver's COM2, which is why its commands are recorded with
        // "COM2: " in front.
        profile.correctionPort.Port = 2;
        profile.modem.mode = mode;
        profile.gsmAPN.Set("internet.example");
        profile.networkIPAddress.Set(std::string_view(host.c_str()));
        profile.networkPort = std::uint16_t(port);
        profile.ntripIPAddress.Set(std::string_view(host.c_str()));
        profile.ntripPort = std::uint16_t(port);
        profile.ntripUsername.Set("rover");
        profile.ntripPassword.Set("secret");
    }

    TimedServices services;
    RoverServices rover;
    GnssTestApp app;
    AltusStandIn receiver;
    std::unique_ptr<CGPSConfig> config;
    structProfileG2 profile;
    // Declared last and so destroyed first, before the profile, the configuration and the receiver
    // it works with.
    std::unique_ptr<G2Altus> driver;
};

// Goes through the factory and not through connect(), so the commands of the start-up are still in
// the record when they are checked.
TEST_F(AltusTest, AProfileConnectsThroughTheFactoryAndDeliversEpochs) {
    const G2DriverClass driverClass = G2Factory::ClassFor(kModel);
    ASSERT_EQ(G2Factory::IsAvailable(driverClass), 1);
    std::unique_ptr<G2Base> base = G2Factory::Create(driverClass, profile, kModel);
    base->SetProfileSet(config.get());
    ASSERT_EQ(base->ConnectTask(), 1);
    // An unchecked cast, which holds because kModel belongs to the class that the factory creates
    // as a G2Altus.
    auto& altus = static_cast<G2Altus&>(*base);
    EXPECT_TRUE(receiver.Saw("setElevationMask, Tracking,5"));
    EXPECT_EQ(base->GetConstellationCapability(), 0x5Cu) << "from getReceiverCapabilities";
    G2Data published;
    // Epochs arrive in the background, hence the polling. GetData stands before the satellite
    // count because it fills the structure that the count is read from.
    ASSERT_TRUE(eventually([&] {
        return altus.PublishedEpochs() > 1 && base->GetData(published) == 1 &&
               published.satellites.GetCount() == 3;
    }));
    EXPECT_EQ(published.position.solutionType, G2Solution::kFixed);
    EXPECT_NEAR(published.position.geodetic.latitude, 47.5, 1e-9);
    EXPECT_NEAR(published.position.geodetic.sdEast, 0.03, 1e-6);
    EXPECT_EQ(published.satellites.CountSatellites(G2Constellation::kBeiDou), 1);
    EXPECT_EQ(published.correction.stationId, CString(L"17"));
    EXPECT_EQ(published.correction.format, CString(L"RTCM3"));
    EXPECT_EQ(published.correction.messagesReceived, 12u);
    EXPECT_EQ(altus.DroppedBlocks(), 0u);
}

// The wait is what is missing to twenty seconds: an up-time of 5 gives 15000 ms, and 20 or more
// gives none.
TEST_F(AltusTest, TheStartWaitsForTheReceiverToBeUpTwentySeconds) {
    struct Case {
        std::uint32_t upTime;
        std::uint64_t waitMs; // 0: no wait
    } cases[] = {{5, 15000}, {20, 0}, {3600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upTime);
        receiver.SetUpTime(c.upTime);
        // Cleared without the lock, which relies on no driver being alive here. The reset at the
        // end of each round sees to that.
        services.times.clear();
        connect();
        // Text 26439 marks the beginning of the wait, and the first 26438 at or after it marks the
        // end.
        const std::uint64_t shown = services.TimeOf(G2Base::Text(26439));
        const std::uint64_t done = services.TimeOf(G2Base::Text(26438), shown);
        if (c.waitMs == 0) {
            EXPECT_EQ(shown, 0u);
        } else {
            // Without the first text shown is 0, and the difference below would then measure from
            // the start of the clock.
            ASSERT_NE(shown, 0u);
            EXPECT_EQ(done - shown, c.waitMs);
        }
        driver.reset();
    }
}

// Each call must return 1 and send exactly the listed lines in that order. The two masks show that
// tracking uses the smaller of the mask and 5: 10 gives 5, 3 gives 3. Routing 5 and point event 2
// send nothing and still succeed.
TEST_F(AltusTest, CommandTables) {
    connect();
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
        {"all constellations",
         [&] { return driver->SetConstellations(0x7C); },
         {"setSatelliteTracking, GPS+GLONASS+GALILEO+COMPASS+SBAS"}},
        {"delete all", [&] { return driver->DeleteFiles(L"*", 0); }, {"exeRemoveFile, DSK1, all"}},
        {"point event 2", [&] { return driver->LogPointEvent(2, "P1", "d"); }, {}},
        {"routing 5", [&] { return driver->SetRouting(5); }, {}},
        {"routing 1",
         [&] { return driver->SetRouting(1); },
         {"setGPIOFunctionality, GP1, Output, none, LevelLow",
          "setGPIOFunctionality, GP2, Output, none, LevelHigh",
          "setGPIOFunctionality, GP3, Output, none, LevelHigh"}},
        {"PPP already there",
         [&] {
             // The first call puts PPP into the receiver's modes and its commands are dropped. The
             // second finds it there and so sends queries but no set command.
             driver->EditPVTMode("PPP", "");
             receiver.ClearCommands();
             return driver->EditPVTMode("PPP", "");
         },
         {"getPVTMode", "getPVTMode"}},
        {"seed none",
         [&] { return driver->SetSeedPosition(nullptr, 0); },
         {"exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        receiver.ClearCommands();
        EXPECT_EQ(c.run(), 1);
        EXPECT_EQ(sent(), c.lines);
    }
    // Still the value of the "mask 3" case, the last one to set a mask. Moving the cases around
    // would change this number.
    EXPECT_EQ(driver->GetElevationMaskInUse(), 3);
    // The PVT mask is sent before the tracking mask, so this refuses the second half of the
    // change. The driver must then keep reporting the old value.
    receiver.Refuse("setElevationMask, Tracking");
    EXPECT_EQ(driver->SetReceiverElevationMask(12), 0);
    EXPECT_EQ(driver->GetElevationMaskInUse(), 3) << "a refused mask is not taken";
}

// A comma would start a new argument and a quote would end the text early. The check comes before
// any sending, so the record is still empty after both calls.
TEST_F(AltusTest, TextsThatWouldReshapeACommandAreRefused) {
    connect();
    EXPECT_EQ(driver->StartLogging("job,1", 16, 0), 0);
    EXPECT_EQ(driver->DeleteFiles(L"a\"b", 0), 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(services.Texts(services.failTexts).empty());
    EXPECT_EQ(driver->StartLogging("job1", 16, 0), 1);
    EXPECT_TRUE(receiver.Saw("setFileNaming, DSK1, FileName, job1"));
    EXPECT_TRUE(
        receiver.Saw("setSBFOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, sec1"));
    receiver.ClearCommands();
    EXPECT_EQ(driver->StopLogging(), 1);
    // Logging replaced the naming scheme by a fixed file name, and stopping has to put back the
    // scheme found before it.
    EXPECT_TRUE(receiver.Saw("setFileNaming, DSK1, IncrDDD, \"rover\"")) << "the naming before logging";
    CString name;
    int flag = 0;
    EXPECT_EQ(driver->GetLogFile(name, flag), 1);
    EXPECT_EQ(name, CString(L"rover001.sbf"));
}

TEST_F(AltusTest, TheControllerBehindCom1GivesThePowerTexts) {
    connect();
    EXPECT_EQ(driver->QueryReceiverInfo(), 1);
    EXPECT_EQ(driver->hardware.identityTexts[0], CString(L"AltusRx"));
    EXPECT_EQ(driver->hardware.powerTexts[0], CString(L"7.8 V (50%) In Use"));
    EXPECT_EQ(driver->hardware.powerTexts[1], CString(L"Not Present"));
    EXPECT_EQ(driver->hardware.powerTexts[2], CString(L"12.1 V Stand By"));
    EXPECT_TRUE(receiver.Saw("COM1: #BEFG"));
    EXPECT_TRUE(receiver.Saw("setDataInOut, COM1, CMD, SBF+NMEA")) << "COM1 restored";
    // The first query filled the texts, so finding them empty after a failed one shows that they
    // are dropped and not kept.
    receiver.Refuse("exeSBFOnce, COM3, ReceiverSetup");
    EXPECT_EQ(driver->QueryReceiverInfo(), 0);
    EXPECT_TRUE(driver->hardware.powerTexts[0].IsEmpty()) << "no stale values";
}

TEST_F(AltusTest, ModemPowerCommandsAreTwentySecondsApart) {
    connect();
    EXPECT_EQ(driver->SwitchModemPower(1), 1);
    // Read after the first switch has returned, so the 20000 ms can come from nothing but the
    // second call's waiting.
    const std::uint64_t first = services.clock.Now();
    EXPECT_EQ(driver->SwitchModemPower(0), 1);
    EXPECT_GE(services.clock.Now() - first, 20000u);
    EXPECT_EQ(sent("COM1: "), (std::vector<std::string>{"COM1: #PSPO,1", "COM1: #PSPO,0"}));
    // 0 means that no port is coupled any more, so the line leads to the receiver itself again.
    EXPECT_EQ(receiver.Coupled(), 0);
}

// Catalogue entries 185 and 229 lead to the same 20-character code, so the profile's 229 has to be
// announced under it.
TEST_F(AltusTest, AnAntennaIsAnnouncedWithTheCodeTheFirmwareHolds) {
    profile.antenna.model = 229;
    profile.antenna.height = 1.5;
    connect();
    const std::string code = G2Altus::AntennaCode(185, config->Antennas());
    EXPECT_EQ(G2Altus::AntennaCode(229, config->Antennas()), code);
    EXPECT_EQ(code.size(), 20u);
    CString message;
    EXPECT_EQ(driver->SetAntennaWithReason(message), 1);
    const auto offsets = sent("setAntennaOffset");
    ASSERT_EQ(offsets.size(), 1u);
    // The code has to arrive inside quotes, as its padding blanks are part of it.
    EXPECT_NE(offsets[0].find("\"" + code + "\""), std::string::npos) << offsets[0];
    EXPECT_EQ(driver->AntennaConfirmed(), 1);
    // 90.6 in the catalogue is an offset of 0.0906 m.
    EXPECT_DOUBLE_EQ(config->Antennas().FindById(229)->ngsL1, 90.6)
        << "metres into the catalogue's millimetres";
    EXPECT_TRUE(message.IsEmpty());
}

// The height goes out as 450.000 although the profile holds an antenna height of 1.8. The receiver
// already knows the offset, and adding it here would move the station to 451.8.
TEST_F(AltusTest, TheReferenceStationHeightIsTheMarksWithTheAntennaInTheReceiver) {
    profile.antenna.model = 101;
    profile.antenna.height = 1.8;
    profile.correctionMessage = 8;
    connect();
    ASSERT_EQ(driver->AntennaConfirmed(), 1) << "the antenna offset is set in the receiver";
    receiver.ClearCommands();
    EXPECT_EQ(driver->StartBase(47.5, 8.25, 450.0, 3), 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{"setStaticPosGeodetic, Geodetic1, 47.50000000, 8.25000000, "
                                                "450.000, WGS84",
                                                "setPVTMode, Static, , Geodetic1"}))
        << "message 8: no message set, and the antenna height not added again";
}

TEST_F(AltusTest, RoverCorrectionsWithoutAFormatOnlyResetThePorts) {
    connect();
    // Gives COM2 a correction format by hand, so that there is something to reset.
    driver->SendCommandLine("setDataInOut, COM2, RTCMv3, RTCMv3");
    receiver.ClearCommands();
    EXPECT_EQ(driver->SetRoverCorrections(-1), 1);
    // Both ports are asked for their state, but a set command follows for COM2 alone, with an
    // empty input side.
    EXPECT_EQ(sent(), (std::vector<std::string>{"setPVTMode, Rover", "getDataInOut, COM2",
                                                "getDataInOut, COM3", "setDataInOut, COM2, , SBF+NMEA"}));
}

// A start of kind 1 takes the whole path: modem power, identification, access point, dialling,
// socket and login.
TEST_F(AltusTest, ARoverOverTheModemReachesTheNetworkServer) {
    FakeCaster server([](const std::string&, int) { return FakeCaster::Answer{{"RTCM"}, true}; });
    modemProfile(G2Altus::kModemClient, "127.0.0.1", server.Port());
    profile.networkUsername.Set("user");
    profile.networkPassword.Set("pass");
    profile.correctionMessage = 2;
    connect();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    // Nothing set the kind beforehand, so it was found out during the start.
    EXPECT_EQ(driver->ModemKind(), G2Altus::kModemH24);
    EXPECT_EQ(driver->IsDataLinkStarted(), 1);
    EXPECT_TRUE(receiver.Saw("COM1: #PSPO,1"));
    EXPECT_TRUE(receiver.Saw("COM2: at+cgdcont=1,\"IP\",\"internet.example\""));
    EXPECT_TRUE(receiver.Saw("setDataInOut, COM2, RTCMv3, SBF+NMEA"));
    // The login travels through the socket while the start call may already have returned, so it
    // is polled for.
    EXPECT_TRUE(eventually([&] { return receiver.SocketBytes().find("user") != std::string::npos; }))
        << "the login went through the modem's socket";
    EXPECT_EQ(driver->WorkingData().correction.receiverAddress, CString(L"10.20.30.40"));
    receiver.ClearCommands();
    EXPECT_EQ(driver->StopDataLink(), 1);
    EXPECT_TRUE(receiver.Saw("COM1: #PSPO,0"));
    EXPECT_EQ(driver->WorkingData().correction.linkStatus, CString(L"Disconnected"));
}

// The header and the table are two separate pieces of the answer, and the driver has to put the
// lines together from both.
TEST_F(AltusTest, TheSourceTableComesThroughTheModem) {
    FakeCaster caster([](const std::string& request, int) {
        return FakeCaster::Answer{{"SOURCETABLE 200 OK\r\n",
                                   "STR;MOUNT1;Zurich;RTCM 3.2;;2;GPS;NET;CHE;47.37;8.54;1;0;"
                                   "sNTRIP;none;B;N;2400;\r\nENDSOURCETABLE\r\n"}};
    });
    modemProfile(G2Altus::kModemClient, "127.0.0.1", caster.Port());
    connect();
    // No start has identified the modem in this test, so its kind is given by hand.
    driver->SetModemKind(G2Altus::kModemH24);
    EXPECT_EQ(driver->GetSourcetable(0), 1);
    EXPECT_EQ(driver->sourcetable.GetCount(), 1);
    EXPECT_EQ(receiver.Coupled(), 0);
    receiver.ClearCommands();
    // With a table already held, the call neither dials nor asks the caster. It just stops the
    // receiver's outputs and sets them up again.
    EXPECT_EQ(driver->GetSourcetable(0), 1);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "setSBFOutput, Stream5, none, none, off", "setSBFOutput, Stream6, none, none, off",
                          "setSBFOutput, Stream5, COM3, PVTGeodetic+PosCovGeodetic+PosCart+"
                          "ChannelStatus+EndOfPVT, sec1",
                          "setSBFOutput, Stream6, COM3, BaseStation+InputLink, Onchange",
                          "setSBFOutput, Stream6, COM3, +ASCIIIn, Onchange",
                          "setSBFOutput, Stream6, COM3, +LBandTrackerStatus+LBAS1DecoderStatus, "
                          "Onchange"}))
        << "a table already there";
}

TEST_F(AltusTest, ACasterStreamThroughTheModem) {
    FakeCaster caster([](const std::string& request, int) {
        // A position of 0 means that the request begins with this text. Every other mount point
        // gets the error line.
        return FakeCaster::Answer{
            {request.find("GET /MOUNT1") == 0 ? "ICY 200 OK\r\n" : "ERROR - Bad Password\r\n"}, true};
    });
    modemProfile(G2Altus::kModemClient, "127.0.0.1", caster.Port());
    profile.correctionMessage = 2;
    connect();
    driver->SetModemKind(G2Altus::kModemH24);
    EXPECT_EQ(driver->ConnectNTRIP("MOUNT1", 0, 1), 1);
    EXPECT_TRUE(receiver.Saw("setNMEAOutput, Stream8, COM2, GGA, sec5"));
    // Must be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(caster.Requests().size(), 1u);
    EXPECT_NE(caster.Requests()[0].find("Authorization: Basic"), std::string::npos);
    EXPECT_EQ(driver->ConnectNTRIP("MOUNT2", 0, 1), 0);
    EXPECT_FALSE(services.Texts(services.failTexts).empty()) << "the caster's own ERROR line";
    EXPECT_EQ(driver->ConnectNTRIP("MOUNT,2", 0, 0), 0) << "a mount point that would reshape the request";
}

TEST_F(AltusTest, AFailedRestartStillConfiguresTheRover) {
    modemProfile(G2Altus::kModemClient, "127.0.0.1", 1); // nobody listens
    rover.type = structProfileG2::kTypeReference;        // no receiving-data status over the restart's
    connect();
    driver->SetModemKind(G2Altus::kModemH24);
    // Stands in for an earlier StartDataLink, which was not called here: it tells the restart that
    // a rover link was running.
    driver->dataLinkStartKind = 1;
    // A modem line arrives wrapped in a block from the receiver. This one reports on the socket
    // and makes the driver begin a restart by itself.
    receiver.Send(SbfBytes::asciiIn("+MIPSTAT: 1,1"));
    // Waits for the restart to begin and then for its end. The second condition alone would
    // already be true before anything had happened.
    ASSERT_TRUE(eventually([&] { return driver->Restarting(); }));
    ASSERT_TRUE(eventually([&] { return !driver->Restarting(); }));
    // Joined before the record and the link status are read, so that nothing changes them any
    // more.
    driver->JoinRestart();
    EXPECT_TRUE(receiver.Saw("setPVTMode, Rover"));
    EXPECT_FALSE(receiver.Saw("COM2: at+mipcall=1,0")) << "a restart does not dial again";
    G2Data data;
    ASSERT_EQ(driver->GetData(data), 1);
    EXPECT_EQ(driver->WorkingData().correction.linkStatus, CString(L"Restart failed"));
}

// The start returns with COM2 still coupled, so the Stream5 output and the rover mode, which would
// be commands to the receiver, are not sent.
TEST_F(AltusTest, TheInternalUhfModuleStaysCoupledWithTheOutputsStopped) {
    profile.correctionMode = int(G2Altus::kLinkInternalUhf);
    connect();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(receiver.Coupled(), 2);
    EXPECT_FALSE(sawPrefix("setSBFOutput, Stream5, COM3"));
    EXPECT_TRUE(receiver.Saw("setCOMSettings, COM2, baud115200, bits8, No, bit1, RTS|CTS"));
    EXPECT_FALSE(receiver.Saw("setPVTMode, Rover"));
}

// The beams occupy the receiver's slots User1 and User3, and no line goes out for the unused
// User2.
TEST_F(AltusTest, LBandSettings) {
    connect();
    G2DataLBandConfig& l = driver->lbandConfig;
    l.AddBeam(L"a", 1545865000, 1200, L"User1");
    l.AddBeam(L"b", 1545845000, 1200, L"User3");
    // Counted from zero, so this is the second beam, the one in User3.
    l.selectedBeam = 1;
    l.serviceEnabled = 0;
    driver->EditPVTMode("PPP", "");
    receiver.ClearCommands();
    EXPECT_EQ(driver->SetLBand(), 1);
    EXPECT_TRUE(receiver.Saw("SetLBandBeams, User1, 1545865000, baud1200, User1, , Enabled"));
    EXPECT_FALSE(sawPrefix("SetLBandBeams, User2"));
    EXPECT_TRUE(receiver.Saw("setLBandSelectMode, manual, LBAS1, User3"));
    const auto modes = sent("setPVTMode, Rover");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].find("ppp"), std::string::npos) << modes[0];
    // The index is still 1 but the list is empty, which has to end in a refusal and not in reading
    // a beam that is gone.
    l.RemoveAllBeams();
    EXPECT_EQ(driver->SetLBand(), 0) << "no selected beam";
}

} // namespace

namespace {

// Records what the driver asks of the handheld's internet correction source.
class RecordingInternet : public G2InternetServices {
public:
    // Installs itself for as long as it lives. As a local of a test body it is withdrawn before
    // TearDown destroys the driver.
    RecordingInternet() { G2InternetServices::Install(this); }
    ~RecordingInternet() override { G2InternetServices::Install(nullptr); }
    void SetNetworkClient(const CString& address, int, const CString&, const CString&, int) override {
        calls.push_back(L"NetworkClient " + address);
    }
    void SetDelivery(int kind) override {
        // Records each kind other than the serial one as "ToDriver".
        calls.push_back(kind == kDeliverFromSerial ? L"FromSerial" : L"ToDriver");
    }
    int Connect(int kind) override {
        calls.push_back(kind == kNetworkClient ? L"Connect client" : L"Connect");
        // Reports success without connecting, so the driver goes on with its next steps.
        return 1;
    }
    std::vector<CString> calls;
};

// The caster accepts the login only with the password and mount point from the profile, so a
// successful start shows that both were put in the right places.
TEST_F(AltusTest, AReferenceStationServesTheCasterThroughTheModem) {
    FakeCaster caster([](const std::string& request, int) {
        return FakeCaster::Answer{
            {request.find("SOURCE secret /BASE1") == 0 ? "ICY 200 OK\r\n" : "ERROR\r\n"}, true};
    });
    modemProfile(G2Altus::kModemNtripServer, "127.0.0.1", caster.Port());
    profile.ntripCasterMountpoint.Set("BASE1");
    profile.correctionMessage = 2;
    rover.type = structProfileG2::kTypeReference;
    connect();
    EXPECT_EQ(driver->StartDataLink(2, nullptr, 47.5, 8.25, 450.0, 7), 1);
    ASSERT_EQ(caster.Requests().size(), 1u);
    EXPECT_TRUE(receiver.Saw("setStaticPosGeodetic, Geodetic1, 47.50000000, 8.25000000, 450.000, WGS84"));
    // 7 is the last argument of StartDataLink, the station id.
    EXPECT_TRUE(receiver.Saw("setRTCMv3Formatting, 7"));
    EXPECT_TRUE(receiver.Saw("setDataInOut, COM2, none, RTCMv3"));
    // Correction message 2 selects this list of RTCM messages, where message 8 in the height test
    // sends none.
    EXPECT_TRUE(receiver.Saw("setRTCMv3Output, COM2, RTCM1004+RTCM1006+RTCM1008+RTCM1012+RTCM1013+RTCM1033"));
}

// The password "own" and the base id "B7" differ from the caster settings made by modemProfile, so
// the login shows which set was used.
TEST_F(AltusTest, TheRelayModeLogsInWithTheProfilesRelayPassword) {
    FakeCaster caster([](const std::string& request, int) {
        return FakeCaster::Answer{{request.find("SOURCE own /B7") == 0 ? "ICY 200 OK\r\n" : "ERROR\r\n"},
                                  true};
    });
    modemProfile(G2Altus::kModemRelay, "127.0.0.1", caster.Port());
    profile.netServerIPAddress.Set("127.0.0.1");
    profile.netServerPort = std::uint16_t(caster.Port());
    profile.netServerBaseID.Set("B7");
    profile.relaySourcePassword.Set("own");
    profile.correctionMessage = 2;
    rover.type = structProfileG2::kTypeReference;
    connect();
    // The relay answers nothing the receiver reports, so only the login that reached it counts.
    driver->StartDataLink(2, nullptr, 47.5, 8.25, 450.0, 7);
    ASSERT_FALSE(caster.Requests().empty());
    // Position 0: the request begins with the login line.
    EXPECT_EQ(caster.Requests()[0].find("SOURCE own /B7"), 0u);
}

TEST_F(AltusTest, ARoverOverTheHandheldsInternet) {
    RecordingInternet internet;
    profile.correctionMode = G2Altus::kLinkInternet;
    profile.internetMode = 4;
    profile.correctionPort.Port = 0;
    profile.networkIPAddress.Set("192.0.2.7");
    profile.correctionMessage = 4;
    connect();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    // The order counts: the way of delivery is set before the client is described and connected,
    // so the first corrections already have a place to go.
    EXPECT_EQ(internet.calls,
              (std::vector<CString>{L"FromSerial", L"NetworkClient 192.0.2.7", L"Connect client"}));
    EXPECT_TRUE(receiver.Saw("setCMRv2Usage, all"));
    EXPECT_TRUE(receiver.Saw("setDataInOut, COM3, CMRv2, SBF+NMEA"))
        << "corrections arrive on the handheld's port";
    EXPECT_TRUE(receiver.Saw("COM1: #PSPO,0")) << "the modem stays off";
}

} // namespace

namespace {

// One connection serves all four cases. The profile is changed after connect(), which works
// because the driver reads the fixture's own profile when the link starts.
TEST_F(AltusTest, ARadioLinkRoutesTheRadioByItsTypeAndPort) {
    struct Case {
        int radio, port;
    } cases[] = {{2, 2}, {2048, 1}, {2048, 2}, {0x4000000, 2}};
    profile.correctionMode = G2Altus::kLinkRadio;
    profile.correctionMessage = 2;
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        profile.radioModel = c.radio;
        profile.correctionPort.Port = c.port;
        receiver.ClearCommands();
        EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
        const auto routing = sent("setGPIOFunctionality, GP");
        // Three lines, one for each of GP1 to GP3. It is an ASSERT because GP2 is read by index
        // below.
        ASSERT_EQ(routing.size(), 3u);
        // Port 2 of the radios that sit behind the second connector routes with state 0.
        const bool second = (c.radio == 2048 || c.radio == 0x4000000) && c.port == 2;
        // Of the four cases 2048 and 0x4000000 on port 2 expect LevelLow. Radio 2 on the same port
        // and 2048 on port 1 expect LevelHigh.
        EXPECT_EQ(routing[1], second ? "setGPIOFunctionality, GP2, Output, none, LevelLow"
                                     : "setGPIOFunctionality, GP2, Output, none, LevelHigh");
        // Corrections enter at COM2 in every case, even where the profile names port 1.
        EXPECT_TRUE(receiver.Saw("setDataInOut, COM2, RTCMv3, SBF+NMEA"));
    }
}

} // namespace

namespace {

TEST_F(AltusTest, TheDaisyChainModelsKeepEveryRoverModeAndChainThePorts) {
    // The configuration still holds the entry for kModel. Just the code given to the driver
    // differs, and that alone changes the commands.
    connect(0x10008);
    EXPECT_EQ(driver->EditPVTMode("PPP", "StandAlone"), 1);
    // These models get all rover modes in a single command and are not asked for the present ones,
    // unlike the model in the command table test.
    EXPECT_EQ(sent(), std::vector<std::string>{"setPVTMode, Rover, all"});
    receiver.ClearCommands();
    EXPECT_EQ(driver->CoupleCorrectionPort(1), 1);
    EXPECT_EQ(sent().front(), "setDaisyChainMode, all, Raw");
    EXPECT_EQ(receiver.Coupled(), 2);
    // Ends the chain before the reset is tried, and the clear below removes its commands, so the
    // last check sees the reset's single line.
    EXPECT_EQ(driver->CoupleCorrectionPort(0), 1);
    receiver.ClearCommands();
    EXPECT_EQ(driver->ResetRTK(), 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"exeResetNavFilter, all"});
}

} // namespace
