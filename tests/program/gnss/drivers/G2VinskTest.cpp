// The driver of receivers behind a controller board: its frames as bytes, the parser on blocks
// of any cut (board replies, GSOF pages, NovAtel-style logs, the tilt sensor), the tilt and
// compass arithmetic, and the operations against a board stand-in on a pty.
#include "program/gnss/drivers/G2Vinsk.h"
#include "platform/comm/PortMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2Factory.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/VinskStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

namespace nb = NovatelLogBytes;
constexpr std::uint32_t kSensorModel = 0x10000004;
constexpr std::uint32_t kLateModel = 0x40000080;
constexpr int kPort = 7;

// Polls for about 3 s at most (300 times 10 ms), then asks once more for the result. done is thus
// called again after it was first true, so a condition must stay true and bear repeating.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Low byte first: -5 becomes 0xFB, 0xFF.
std::string le16(int v) {
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string be16(int v) {
    return std::string{char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// A sensor frame (id 117): tilt readings and references, full scale, magnetometer and offsets.
std::string tiltFrame(int a1, int a2, int b1, int b2, int mx, int my, int mz, int scale = 2048) {
    // Tilt values go low byte first, the magnetometer high byte first. The payload is 1 + 12 + 6 +
    // 6 + 12 = 37 bytes, 42 with the frame's own five, enough for the 41 a sensor frame needs.
    std::string p(1, 0);
    p += le16(a1) + le16(a2) + le16(0) + le16(scale) + le16(b1) + le16(b2);
    p += be16(mx) + be16(my) + be16(mz);
    p += le16(0) + le16(0) + le16(0) + std::string(12, 0);
    return VinskStandIn::CaretFrame(117, p);
}

// Drives the parser without a port: blocks go straight into ParseData, and a command counts as
// sent once its frame is planted as pending. Tests change profile after the driver exists and
// expect it to follow.
class VinskParserTest : public ::testing::Test {
protected:
    // Gives 1 when the block settled the pending command, well or badly, and 0 while it stays
    // open; verdict tells pass from fail.
    int feed(const std::string& block) { return driver.ParseData(block.data(), int(block.size()), verdict); }
    // The verdict is reset too, so a pass left from an earlier reply cannot satisfy the next
    // check.
    void waitFor(int id) {
        const std::string f = VinskStandIn::CaretFrame(id, "");
        G2BaseTestAccess::SetPending(driver, f.data(), int(f.size()));
        verdict = G2Base::kNoAnswer;
    }
    // Sets the protocol through a reply to command 6: payload 0 means protocol 1, payload 1
    // protocol 2. Nothing stays pending afterwards, so later frames are not taken as its answer. A
    // failing ASSERT leaves this helper, not the calling test.
    void engine(int protocol) {
        waitFor(6);
        ASSERT_EQ(feed(VinskStandIn::CaretFrame(6, std::string(1, char(protocol == 1 ? 0 : 1)))), 1);
        ASSERT_EQ(driver.EngineProtocol(), protocol);
        G2BaseTestAccess::SetPending(driver, "", 0);
    }
    std::string log(int id, const nb::Bytes& message) {
        const nb::Bytes f = nb::frame(id, message);
        return std::string(f.begin(), f.end());
    }

    RecordingDriverServices services;
    structProfileG2 profile;
    G2Vinsk driver{profile, kSensorModel};
    int verdict = G2Base::kNoAnswer;
};

TEST(VinskFramesTest, BoardFramesAndEnginePacketsAsBytes) {
    // The bytes are the marker, id 0x43, its complement 0xBC, length 1, payload 5, and 0xA5, the
    // exclusive or of the five before it.
    EXPECT_EQ(G2Base::CaretFrame(67, std::vector<std::uint8_t>{5}.data(), 1),
              (std::vector<std::uint8_t>{0x5E, 0x43, 0xBC, 0x01, 0x05, 0xA5}));
    EXPECT_EQ(G2Base::CaretReplySeconds(67, -1), 10);
    EXPECT_EQ(G2Base::CaretReplySeconds(11, 0), 0);
    std::uint8_t packet[300];
    // Without data the packet is 4 leading bytes, 15 counted by the length byte 0x0F, then
    // checksum and end byte: 21. The checksum 0x93 is the sum, 147, of the bytes between the first
    // one and itself.
    ASSERT_EQ(G2Vinsk::BuildDCOLFrame(packet, 100, nullptr, 0, 1, 2), 21);
    EXPECT_EQ(std::vector<std::uint8_t>(packet, packet + 21),
              (std::vector<std::uint8_t>{0x02, 0x00, 0x64, 0x0F, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00,
                                         0x07, 0x06, 0x0A, 0x00, 0x03, 0x00, 0x02, 0x00, 0x93, 0x03}));
    // The length field is one byte and cannot express 256 data bytes; the result 0 means that no
    // packet was built.
    std::vector<std::uint8_t> big(256, 1);
    EXPECT_EQ(G2Vinsk::BuildDCOLFrame(packet, 100, big.data(), 256, 0, 255), 0);
}

TEST_F(VinskParserTest, ACaretFrameAcrossBlocksIsDecodedOnce) {
    waitFor(1);
    const std::string reply = VinskStandIn::CaretFrame(1, "V1.02");
    // The frame is ten bytes, five of them around the text; the cut leaves four header bytes and
    // the V in the buffer.
    EXPECT_EQ(feed(reply.substr(0, 5)), 0);
    EXPECT_EQ(driver.BufferedBytes(), 5u) << "nothing of the frame is consumed";
    EXPECT_EQ(feed(reply.substr(5)), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.hardware.identityTexts[1], CString(L"V1.02"));
    EXPECT_EQ(driver.BufferedBytes(), 0u);
    std::string bad = VinskStandIn::CaretFrame(1, "V9");
    // A wrong checksum drops the frame and leaves the command waiting: the result is 0, not a
    // failed reply.
    bad.back() ^= 0x55;
    waitFor(1);
    EXPECT_EQ(feed(bad), 0);
    EXPECT_EQ(driver.DroppedFrames(), 1u);
}

TEST_F(VinskParserTest, RepliesByIdAndModel) {
    struct Battery {
        std::uint32_t model;
        const wchar_t* first;
    } batteries[] = {{0x20010, L"85%"}, {kSensorModel, L"14.92V"}, {0x40000008, L"14.92 V"}};
    for (const Battery& b : batteries) {
        G2Vinsk board{profile, b.model};
        // One payload, read by model: its last byte 0x55 is 85 and shows as a percentage for the
        // first, while the other two show a voltage.
        const std::string f =
            VinskStandIn::CaretFrame(5, std::string{0x04, char(0xB0), 0, 0, 0, 0, 0, 0, 0x55});
        G2BaseTestAccess::SetPending(board, VinskStandIn::CaretFrame(5, "").data(), 5);
        EXPECT_EQ(board.ParseData(f.data(), int(f.size()), verdict), 1);
        EXPECT_EQ(board.hardware.powerTexts[0], CString(b.first)) << std::hex << b.model;
    }
    // What a payload means depends on the id: 115 fails on 6 and passes on 5, 67 passes on 0, and
    // for 68 the second byte decides. std::string(1, 0) is one zero byte, std::string{1, 0} the
    // two bytes 1 and 0; a literal would end at the zero.
    struct Verdict {
        int id;
        std::string payload;
        int verdict;
    } verdicts[] = {{115, "\x06", G2Base::kFail},           {115, "\x05", G2Base::kPass},
                    {115, "\xFF", G2Base::kFail},           {67, std::string(1, 0), G2Base::kPass},
                    {68, std::string{1, 0}, G2Base::kFail}, {68, "\x01\x01", G2Base::kPass}};
    for (const Verdict& v : verdicts) {
        waitFor(v.id);
        EXPECT_EQ(feed(VinskStandIn::CaretFrame(v.id, v.payload)), 1);
        EXPECT_EQ(verdict, v.verdict) << v.id << " " << int(std::uint8_t(v.payload[0]));
    }
    waitFor(26);
    feed(VinskStandIn::CaretFrame(26, "\x05"));
    EXPECT_EQ(driver.RadioKind(), 5);
    waitFor(2);
    EXPECT_EQ(feed(VinskStandIn::CaretFrame(3, "X")), 0) << "another id is no reply";
}

TEST_F(VinskParserTest, SensorFramesAgainstPendingCommands) {
    profile.profileType = structProfileG2::kTypeRover;
    waitFor(40);
    EXPECT_EQ(feed(tiltFrame(1100, 1000, 1024, 1024, 100, 0, 0)), 0) << "command 40 keeps waiting";
    EXPECT_NE(driver.WorkingData().position.tilt.tiltX, 0);
    driver.WorkingData().position.tilt.tiltX = 0;
    // While 118 waits, a sensor frame is its confirmation: it settles the command instead of being
    // decoded, so the tilt reset above stays 0.
    waitFor(118);
    EXPECT_EQ(feed(tiltFrame(1100, 1000, 1024, 1024, 100, 0, 0)), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.WorkingData().position.tilt.tiltX, 0) << "the confirming frame is not decoded";
    // Nothing may be pending here, or a sensor frame could count as a confirmation instead of
    // reaching the length and range checks.
    G2BaseTestAccess::SetPending(driver, "", 0);
    std::string shortFrame = VinskStandIn::CaretFrame(117, std::string(20, 0));
    feed(shortFrame);
    EXPECT_EQ(driver.DroppedFrames(), 1u) << "a sensor frame under 41 bytes";
    // (5000 - 1024) / 2048 is about 1.94, for which no arcsine exists.
    feed(tiltFrame(5000, 1024, 1024, 1024, 100, 0, 0));
    EXPECT_EQ(driver.DroppedFrames(), 2u) << "an asin argument beyond 1";
}

TEST_F(VinskParserTest, TiltAnglesAndHeading) {
    profile.profileType = structProfileG2::kTypeRover;
    profile.bubbleEnable = 0;
    profile.bubbleMagneticDeclinationComputed = 0;
    profile.bubbleMagneticDeclinationValue = 0;
    // Readings equal to their references give no tilt, whatever their size. The field lies along
    // the first axis alone, and with declination 0 the heading is 180.
    feed(tiltFrame(1300, 900, 1300, 900, 100, 0, 0));
    const G2DataPosition& position = driver.WorkingData().position;
    EXPECT_NEAR(position.tilt.tiltX, 0, 1e-12);
    EXPECT_NEAR(position.tilt.tiltY, 0, 1e-12);
    EXPECT_NEAR(position.tilt.heading, 180, 1e-9);
    profile.bubbleEnable = 1;
    // Reading less reference over full scale: (2048 - 1024) / 2048 = 0.5.
    feed(tiltFrame(1024 + 1024, 1024, 1024, 1024, 100, 0, 0));
    EXPECT_NEAR(position.tilt.tiltX, 30, 1e-9) << "asin(0.5)";
}

TEST(VinskTiltTest, TiltIsAvailableOnRoversOfTheSensorModels) {
    RecordingDriverServices services;
    // Availability needs both the hardware and the rover type: 0x20004 has the sensor in both rows
    // but offers tilt just as a rover.
    struct Case {
        std::uint32_t model;
        int type, available, hardware;
    } cases[] = {{0x20004, structProfileG2::kTypeReference, 0, 1},
                 {0x20004, structProfileG2::kTypeRover, 1, 1},
                 {0x40000100, structProfileG2::kTypeRover, 1, 1},
                 {kLateModel, structProfileG2::kTypeRover, 0, 0}};
    for (const Case& c : cases) {
        structProfileG2 profile;
        profile.profileType = c.type;
        G2Vinsk driver{profile, c.model};
        EXPECT_EQ(driver.IsTiltAvailable(), c.available) << std::hex << c.model;
        EXPECT_EQ(driver.HasTiltHardware(), c.hardware) << std::hex << c.model;
    }
}

TEST_F(VinskParserTest, GsofPagesAreDecodedOnceAfterTheLastPage) {
    engine(1);
    const std::string records = CHCStandIn::PositionRecords();
    // The records are cut in thirds without regard to where one ends, so the pages must be joined
    // before decoding. The last page also takes the remainder of the division.
    const std::size_t third = records.size() / 3;
    feed(CHCStandIn::GsofPacket(records.substr(0, third), 9, 0, 2));
    feed(CHCStandIn::GsofPacket(records.substr(third, third), 9, 1, 2));
    EXPECT_EQ(driver.PublishedPositions(), 0u);
    feed(CHCStandIn::GsofPacket(records.substr(2 * third), 9, 2, 2));
    EXPECT_EQ(driver.PublishedPositions(), 1u);
    feed(CHCStandIn::GsofPacket(records));
    EXPECT_EQ(driver.PublishedPositions(), 2u) << "a single page at once";
    EXPECT_NEAR(driver.WorkingData().position.geodetic.latitude, 47.5, 1e-9);
    waitFor(11);
    EXPECT_EQ(feed(std::string(1, 0x15)), 1);
    EXPECT_EQ(verdict, G2Base::kFail) << "the engine's NAK";
    waitFor(11);
    std::string bad = CHCStandIn::GsofPacket(records);
    // The byte before the last is the checksum. A damaged engine packet ends the wait as failed
    // and publishes nothing, unlike a damaged board frame, which leaves the command waiting.
    bad[bad.size() - 2] ^= 1;
    EXPECT_EQ(feed(bad), 1);
    EXPECT_EQ(verdict, G2Base::kFail);
    EXPECT_EQ(driver.PublishedPositions(), 2u);
}

TEST_F(VinskParserTest, EngineLogsIntoTheSnapshot) {
    engine(2);
    nb::BestPos few;
    few.used = 3;
    feed(log(42, nb::bestPos(few)));
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kNone) << "fewer than 4 satellites";
    feed(log(42, nb::bestPos({})));
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kFixed);
    // The vertical value is derived: 2.5 squared less 1.5 squared is 4, whose root is 2.0.
    feed(log(174, nb::psrDop(2.5f, 1.5f)));
    EXPECT_NEAR(driver.WorkingData().satellites.vdop, 2.0, 1e-6);
    // A dilution of 9999 is taken as no value and stored as 0.
    feed(log(174, nb::psrDop(9999.0f, 1.5f)));
    EXPECT_EQ(driver.WorkingData().satellites.pdop, 0);
    // A 16-byte head with the count at 12, then two entries of 40 bytes, at 16 and 56. Within an
    // entry the elevation is at 8 and the azimuth at 16.
    nb::Bytes visibility(16 + 80, 0);
    nb::put(visibility, 0, std::uint32_t(1)); // GLONASS
    nb::put(visibility, 12, std::uint32_t(2));
    nb::put(visibility, 16, std::uint32_t(3));
    nb::put(visibility, 24, 42.7);
    nb::put(visibility, 32, 181.9);
    nb::put(visibility, 56, std::uint32_t(4));
    // Below the horizon, so this satellite is left out and one of the two remains. The elevation
    // 42.7 of the other is cut to 42, not rounded.
    nb::put(visibility, 64, -3.0);
    feed(log(1043, visibility));
    ASSERT_EQ(driver.WorkingData().satellites.CountSatellites(G2Constellation::kGlonass), 1);
    EXPECT_EQ(driver.WorkingData().satellites.GetSatellite(0)->elevation, 42);
    std::string damaged = log(42, nb::bestPos({}));
    // One changed bit breaks the log's check value: the frame is dropped, and the pending command
    // 11 fails.
    damaged[40] ^= 1;
    waitFor(11);
    EXPECT_EQ(feed(damaged), 1);
    EXPECT_EQ(verdict, G2Base::kFail);
    EXPECT_EQ(driver.DroppedFrames(), 1u);
}

TEST_F(VinskParserTest, AReferenceStationWithoutAnEngineProtocolFails) {
    // engine() is not called here, so the protocol is still unknown when the base and the link are
    // started.
    profile.correctionMode = G2Vinsk::kLinkDevice;
    profile.correctionPort.Port = 0;
    EXPECT_EQ(driver.StartBase(47.5, 8.25, 420.0, 3), 0);
    EXPECT_EQ(driver.StartDataLink(2, nullptr, 47.5, 8.25, 420.0, 3), 0);
    EXPECT_EQ(driver.IsDataLinkStarted(), 0) << "a link that failed does not run";
}

// Operations against the stand-in.

class RoverServices : public G2FixServices {
public:
    int GetInstrumentType() override { return 4; }
};

// Runs the driver over port 7, led to the board's pty. Tests change profile after connect and
// expect the next operation to use the new settings.
class VinskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        G2FixServices::Install(&rover);
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 9600;
    }
    void TearDown() override {
        // The driver goes first, while the port path and the services it works with are still in
        // place.
        driver.reset();
        CPortMap::ClearDevicePath(kPort);
        G2FixServices::Install(nullptr);
    }
    void connect(VinskStandIn& board, std::uint32_t model) {
        config = std::make_unique<CGPSConfig>();
        config->FindModel(model, structProfileG2::kTypeRover);
        profile.modelCode = int(model);
        // Must come before ConnectTask, which opens the port through this path.
        CPortMap::SetDevicePath(kPort, board.SlavePath());
        std::unique_ptr<G2Base> base = G2Factory::Create(G2Factory::ClassFor(model), profile, model);
        ASSERT_TRUE(base);
        // The cast is not checked at run time: it holds for models that the factory maps to
        // G2Vinsk.
        driver.reset(static_cast<G2Vinsk*>(base.release()));
        driver->SetProfileSet(config.get());
        ASSERT_EQ(driver->ConnectTask(), 1);
    }
    std::vector<int> ids(VinskStandIn& board) {
        std::vector<int> out = board.Ids();
        return out;
    }

    RecordingDriverServices services;
    RoverServices rover;
    GnssTestApp app;
    std::unique_ptr<CGPSConfig> config;
    structProfileG2 profile;
    std::unique_ptr<G2Vinsk> driver;
};

TEST_F(VinskTest, BothEnginesConnectAskingTheProtocolFirstAndDeliverPositions) {
    for (int protocol : {1, 2}) {
        SCOPED_TRACE(protocol);
        VinskStandIn board(protocol);
        connect(board, kLateModel);
        EXPECT_EQ(driver->EngineProtocol(), protocol);
        const std::vector<int> sent = board.Ids();
        const auto six = std::find(sent.begin(), sent.end(), 6);
        const auto engine = std::find(sent.begin(), sent.end(), 11);
        ASSERT_NE(six, sent.end());
        EXPECT_LT(six, engine) << "the protocol is known before the engine is configured";
        if (protocol == 2) {
            // Engine texts get no answer: the board may read the last ones after the connection.
            EXPECT_TRUE(eventually([&] {
                const std::vector<std::string> texts = board.Texts();
                return std::find(texts.begin(), texts.end(), "undulation user 0\r\n") != texts.end();
            }));
        }
        EXPECT_TRUE(services.Texts(services.infoTexts).empty()) << "no wait-screen note for this model";
        G2Data published;
        ASSERT_TRUE(
            eventually([&] { return driver->PublishedPositions() > 0 && driver->GetData(published) == 1; }));
        EXPECT_EQ(published.position.solutionType, G2Solution::kFixed);
        // connect replaces config, which the driver was given as a bare pointer, and this board
        // ends with the loop body, so the driver must go before both.
        driver.reset();
    }
}

TEST_F(VinskTest, OnlyTheOutermostStartSwitchesTheOutputOn) {
    VinskStandIn board(1);
    connect(board, kLateModel);
    // Counts engine packets that hold the bytes 7, 6, 10, a run that BuildDCOLFrame writes; other
    // traffic with id 11 is left out.
    auto outputFiles = [&] {
        int n = 0;
        for (const auto& f : board.Frames(11))
            n += f.payload.find(std::string{7, 6, 10}) != std::string::npos ? 1 : 0;
        return n;
    };
    board.Clear();
    // Stops nest: two raise the count to 2, the first start lowers it to 1 and sends nothing, the
    // second reaches 0 and switches the output on.
    driver->StopOutput();
    driver->StopOutput();
    driver->StartOutput();
    EXPECT_EQ(outputFiles(), 0);
    driver->StartOutput();
    EXPECT_EQ(outputFiles(), 1);
    EXPECT_EQ(driver->OutputStopCount(), 0);
    board.Clear();
    // The result is 1 even for a text that is not sent, so it is no proof that the engine got it.
    EXPECT_EQ(driver->SendEngineText(std::string(256, 'x')), 1);
    EXPECT_TRUE(board.Frames().empty()) << "a text of 256 characters is not sent";
}

TEST_F(VinskTest, LoggingNamesAndTheReferenceStation) {
    VinskStandIn board(1);
    connect(board, kSensorModel);
    board.Clear();
    // Ten characters are cut to eight, and the name stands twice in the payload, at 1 and at 14.
    EXPECT_EQ(driver->StartLogging("ABCDEFGHIJ", 16, 0), 1);
    const std::string p = board.Frames(135).at(0).payload;
    ASSERT_EQ(p.size(), 23u);
    EXPECT_EQ(p.substr(1, 8), "ABCDEFGH");
    EXPECT_EQ(p.substr(14, 8), "ABCDEFGH");
    EXPECT_EQ(p[22], 8);
    EXPECT_EQ(driver->LogPointEvent(2, "P", ""), 1);
    EXPECT_TRUE(board.Frames(136).empty());
    profile.correctionMode = G2Vinsk::kLinkRadio;
    profile.correctionPort.Port = 2;
    profile.correctionMessage = 2;
    board.Clear();
    EXPECT_EQ(driver->StartBase(47.5, 8.25, 420.0, 7), 1);
    ASSERT_EQ(board.Frames(114).size(), 1u);
    EXPECT_EQ(board.Frames(114)[0].payload.size(), 35u);
    EXPECT_EQ(board.Frames(114)[0].payload.substr(0, 3), (std::string{1, 7, 0x20}));
    EXPECT_EQ(board.Frames(8).back().payload, std::string(1, 0x11));
}

TEST_F(VinskTest, RoverCorrectionsThroughTheModemWaitThirteenSeconds) {
    VinskStandIn board(1);
    connect(board, kSensorModel);
    profile.correctionMode = G2Vinsk::kLinkModem;
    profile.correctionPort.Port = 2;
    profile.correctionMessage = 2;
    // Comes back as the fourth byte of frame 8.
    profile.tolerances[profile.selectedTolerance].svElevation = 15;
    board.Clear();
    // Measured on the services' clock in milliseconds, so 13 seconds are 13000.
    const std::uint64_t before = services.clock.Now();
    EXPECT_EQ(driver->SetRoverCorrections(2), 1);
    EXPECT_GE(services.clock.Now() - before, 13000u);
    EXPECT_EQ(board.Frames(8).at(0).payload, (std::string{0x22, 1, char(255), 15, 99}));
}

TEST_F(VinskTest, TheBoardModemStartsAnNtripServer) {
    VinskStandIn board(1);
    connect(board, kSensorModel);
    profile.correctionMode = G2Vinsk::kLinkModem;
    profile.correctionPort.Port = 2;
    profile.modem.mode = 8192;
    profile.correctionMessage = 2;
    profile.gsmAPN.Set("apn.example");
    profile.ntripIPAddress.Set("caster.example");
    profile.ntripPort = 2101;
    profile.ntripCasterMountpoint.Set("BASE1");
    board.Clear();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    // Engine packets, id 11, are left out: the order checked is that of the board's own commands.
    std::vector<int> boardIds;
    for (const auto& f : board.Frames())
        if (f.id != 11) boardIds.push_back(f.id);
    EXPECT_EQ(boardIds, (std::vector<int>{25, 8, 35, 33, 34, 24, 8, 40, 56, 8}));
    const std::string server = board.Frames(56).at(0).payload;
    // Texts carry their length in front, 14 for caster.example and 5 for BASE1. Between them
    // stands the port, high byte first: 8 * 256 + 53 = 2101.
    const std::string expected =
        std::string{3, 14} + "caster.example" + std::string{0x08, 0x35, 5} + "BASE1" + std::string(3, 0);
    EXPECT_EQ(server, expected);
    EXPECT_EQ(board.Frames(8).back().payload, (std::string{0x22, 1, char(255), 10, 99}));
}

TEST_F(VinskTest, ADeviceOnTheExternalPortSetsItsBaudFirst) {
    VinskStandIn board(1);
    connect(board, kSensorModel);
    profile.correctionMode = G2Vinsk::kLinkDevice;
    profile.correctionPort.Port = 1;
    profile.correctionPort.Baud = 19200;
    profile.correctionMessage = 2;
    board.Clear();
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    const std::vector<VinskStandIn::Frame> frames = board.Frames();
    std::vector<int> boardIds;
    for (const auto& f : frames)
        if (f.id != 11) boardIds.push_back(f.id);
    EXPECT_EQ(boardIds, (std::vector<int>{115, 8}));
    // 19200 baud travels as code 2.
    EXPECT_EQ(board.Frames(115)[0].payload, std::string(1, 2));
    EXPECT_EQ(board.Frames(8)[0].payload[0], char(0x82));
    EXPECT_EQ(driver->IsDataLinkStarted(), 1);
}

TEST_F(VinskTest, TheInternalRadioIsReadBack) {
    VinskStandIn board(1);
    board.SetReply(26, "\x02");
    connect(board, 0x20010);
    profile.correctionMode = G2Vinsk::kLinkRadio;
    profile.correctionPort.Port = 2;
    // Bytes 0x43, 0xDE, 0x80, 0 are the float 445.0, high byte first, in megahertz. The seventh
    // byte is optional: with it there are four spacings, without it none, and the reply is
    // accepted either way.
    struct Case {
        std::string reply;
        int ok, spacings;
    } cases[] = {{std::string{5, 49, 0x43, char(0xDE), char(0x80), 0, 3}, 1, 4},
                 {std::string{5, 49, 0x43, char(0xDE), char(0x80), 0}, 1, 0},
                 {std::string{7, 1, 2, 0}, 0, 0}};
    for (const Case& c : cases) {
        board.SetReply(66, c.reply);
        // The cases share one driver, so the second also shows that the first one's four spacings
        // are dropped.
        EXPECT_EQ(driver->StartDataLink(3, nullptr, 0, 0, 0, 0), c.ok) << c.reply.size();
        if (c.ok != 1) continue;
        EXPECT_EQ(driver->radioConfig.frequency, 445000000.0);
        EXPECT_EQ(driver->GetRadioModel(), CString(L"SATEL"));
        EXPECT_EQ(driver->radioConfig.GetChannelSpacingCount(), c.spacings);
    }
}

TEST_F(VinskTest, TheMagnetometerCalibrationSendsCentresAndRanges) {
    VinskStandIn board(1);
    connect(board, kSensorModel);
    EXPECT_EQ(driver->CalibrateCompass(), 1);
    // Over the three samples the first axis runs from -30 to 10, centre -10, the second from 20 to
    // 40, centre 30, and the third from -5 to 15, centre 5.
    board.Send(tiltFrame(1024, 1024, 1024, 1024, 10, 20, -5));
    board.Send(tiltFrame(1024, 1024, 1024, 1024, -30, 40, 15));
    board.Send(tiltFrame(1024, 1024, 1024, 1024, -7, 40, 15));
    // Gives the driver time to take the samples in; finishing earlier could leave some of them
    // out.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    board.Clear();
    EXPECT_EQ(driver->FinishCompassCalibration(), 1);
    const std::string p = board.Frames(120).at(0).payload;
    // Nine 16-bit values: the centres of the first, third and second axis, then the ranges, which
    // start with the first axis's largest and smallest reading.
    ASSERT_EQ(p.size(), 18u);
    auto value = [&](int i) {
        // Goes through uint8_t because a plain char may be signed and would spread its sign over
        // the high byte; int16_t then restores the sign of the value.
        return int(std::int16_t(std::uint8_t(p[2 * i]) | (std::uint8_t(p[2 * i + 1]) << 8)));
    };
    EXPECT_EQ(value(0), -10);
    EXPECT_EQ(value(1), 5);
    EXPECT_EQ(value(2), 30);
    EXPECT_EQ(value(3), 10);
    EXPECT_EQ(value(4), -30);
    // A new calibration forgets the old extremes: -7 and 0 have the centre -3.5, sent as -3, while
    // -30 and 10 from before would give -10 again.
    driver->CalibrateCompass();
    board.Send(tiltFrame(1024, 1024, 1024, 1024, -7, 0, 0));
    board.Send(tiltFrame(1024, 1024, 1024, 1024, 0, 0, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    board.Clear();
    EXPECT_EQ(driver->FinishCompassCalibration(), 1);
    const std::string odd = board.Frames(120).at(0).payload;
    EXPECT_EQ(int(std::int16_t(std::uint8_t(odd[0]) | (std::uint8_t(odd[1]) << 8))), -3) << "toward zero";
}

} // namespace
