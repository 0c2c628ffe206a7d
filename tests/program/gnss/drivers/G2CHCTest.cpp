// The driver of "$$"-frame receivers: its frames and packets as bytes, the parser on frames built
// from the Parts' layouts (confirmations, identity, battery, radio and modem answers, board output
// reassembled from "RG" pieces, GSOF pages and NovAtel-style logs), the renewal thread, and the
// operations against a receiver stand-in on a pty.
#include "program/gnss/drivers/G2CHC.h"
#include "platform/comm/PortMap.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2Factory.h"
#include "program/gnss/drivers/G2CHCSDK.h"
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/CHCStandIn.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/resource.h>
#include <thread>

namespace {

namespace nb = NovatelLogBytes;
constexpr std::uint32_t kModel = 0x80080001;
constexpr int kPort = 7;

// The edition can be changed between calls. The identity test sets it to 16 and sees the status
// mask of family 1 fall from 100 to 0.
class EditionServices : public RecordingDriverServices {
public:
    int GetEditionNumber() override { return edition; }
    int edition = 0;
};

// Polls every 10 ms for roughly 3 s at most, then evaluates the condition once more for the
// result. A condition that came true is therefore called a second time and must still hold, so it
// must not consume what it tests.
template <class F> bool eventually(F done) {
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Copies by length, so zero bytes inside a frame survive and comparisons cover the whole frame.
std::string bytes(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Drives the parser directly, with no port and no receiver. A test first plants the command that
// is supposed to be waiting, then feeds a reply and looks at two separate results: the return
// value, which is 1 when the reply confirms the command, and the verdict, which says how the
// answer was judged.
class CHCParserTest : public ::testing::Test {
protected:
    // The verdict is the fixture's own and carries over from one call to the next. waitFor and
    // waitForPacket reset it, so a check of the verdict needs one of them before the feed.
    int feed(const std::string& letters, const std::string& payload) {
        const std::string f = CHCStandIn::FrameBytes(letters, payload);
        return driver.ParseData(f.data(), int(f.size()) - 2, verdict); // the link takes the CR LF
    }
    // Plants a frame with an empty payload as the pending command, without sending it. The verdict
    // goes back to kNoAnswer so that a result of an earlier reply cannot pass for this one.
    void waitFor(const std::string& letters) {
        const std::string f = CHCStandIn::FrameBytes(letters, "");
        G2BaseTestAccess::SetPending(driver, f.data(), int(f.size()));
        verdict = G2Base::kNoAnswer;
    }
    // Radio and modem packets travel inside "VS" frames and their answers come back in "VI"
    // frames, so the letters alone do not tell which packet is answered. The packet code inside
    // the pending frame does.
    void waitForPacket(int code) {
        const std::string f = CHCStandIn::FrameBytes("VS", bytes(G2CHC::RadioPacket(code, nullptr, 0)));
        G2BaseTestAccess::SetPending(driver, f.data(), int(f.size()));
        verdict = G2Base::kNoAnswer;
    }
    // Plays a whole identity answer: 128 bytes in parts of 55, 55 and 18, of which the last one
    // confirms the command. The assertion leaves only this helper when it fails, so the calling
    // test goes on.
    void identify(int family, int radio) {
        // With the cancel flag set, SendFrame does its preparation without waiting for an answer.
        // The flag must be cleared again before the parts are fed.
        driver.SetCancel(1);
        driver.SendFrame("SI", -1, 8, nullptr, 0); // empties the identity without a receiver
        driver.SetCancel(0);
        waitFor("SI");
        std::string b(128, 0);
        // Eight characters of serial number, a space and the three-letter model make the 12 bytes
        // replaced. The parser splits them into two identity texts.
        b.replace(0, 12, "CHC12345 I80");
        // The board byte and the family number are crossed: 2 means family 1, 1 means family 2,
        // and 0 here stands for neither. Offset 90 lies in the second part, at its byte 35.
        b[90] = char(family == 1 ? 2 : family == 2 ? 1 : 0);
        // Offset 126 falls in the third part, at its byte 16, so the radio is known only once the
        // last part has come.
        b[126] = char(radio);
        feed("SI", b.substr(0, 55));
        feed("SI", b.substr(55, 55));
        ASSERT_EQ(feed("SI", b.substr(110, 18)), 1);
    }
    // "RG" pieces of a board message, 40 bytes each; the parser's results.
    void pieces(const std::string& message, std::size_t size = 40) {
        // The last piece is shorter when the size does not divide the message, as substr stops at
        // the end. An empty message feeds nothing.
        for (std::size_t at = 0; at < message.size(); at += size)
            feed("RG", message.substr(at, size));
    }
    // Sets messagesLeft without a receiver: a cancelled "RG" request.
    void request(int count) {
        driver.SetCancel(1);
        // The count travels as one byte, so a request above 255 would wrap.
        const std::uint8_t n = std::uint8_t(count);
        driver.SendFrame("RG", -1, 8, &n, 1);
        driver.SetCancel(0);
    }

    // Declared before the driver, so it is built earlier and destroyed later than the driver that
    // calls on it.
    EditionServices services;
    // The driver works on this object, not on a copy: tests change the port or the update rate
    // after construction and the next frame shows it.
    structProfileG2 profile;
    G2CHC driver{profile, kModel};
    int verdict = G2Base::kNoAnswer;
};

TEST_F(CHCParserTest, FramesAndPacketsAsTheReceiverReadsThem) {
    // The checksum is the XOR of letters, attribute and length, without the "$$": 0x53 ^ 0x49 ^
    // 0x18 ^ 0x00 gives 0x02.
    const std::uint8_t sum = 'S' ^ 'I' ^ 0x18 ^ 0x00;
    EXPECT_EQ(bytes(driver.BuildFrame("SI", -1, 8, nullptr, 0)),
              (std::string{'$', '$', 'S', 'I', 0x18, 0x00, char(sum), '\r', '\n'}));
    // A port of -1 selects Bluetooth, which adds the bit 0x20 to the attribute: 0x18 becomes 0x38.
    profile.port.Port = -1;
    EXPECT_EQ(driver.BuildFrame("SI", -1, 8, nullptr, 0)[4], 0x38) << "over Bluetooth";
    // The third byte is the complement of the code, 255 - 110 = 145. Code and complement XOR to
    // 0xFF, so an empty packet's checksum is 0x40 ^ 0xFF = 0xBF for any code.
    const std::uint8_t packetSum = 0x40 ^ 110 ^ 145;
    EXPECT_EQ(bytes(G2CHC::RadioPacket(110, nullptr, 0)),
              (std::string{0x40, 110, char(145), 0, 0, char(packetSum)}));
    // The profile's rate is a code and differs from the frequency byte sent to the board: code 2
    // becomes 11, code 4 becomes 2 and code 1 becomes 3.
    struct Rate {
        int code, frequency;
    } rates[] = {{2, 11}, {4, 2}, {1, 3}};
    for (const Rate& r : rates) {
        profile.positionUpdateRate = r.code;
        const std::vector<std::uint8_t> records = driver.OutputRecords();
        ASSERT_EQ(records.size(), 72u);
        EXPECT_EQ(records[4], r.frequency) << r.code;
        EXPECT_EQ(records[6], 1);
        EXPECT_EQ(records[70], 2) << "position record last";
    }
    const std::uint8_t reset[] = {10, 1, 0};
    const std::vector<std::uint8_t> file = G2CHC::ApplicationFile(reset, 3);
    // Eleven bytes come before the records. The fourth one, 10, counts the seven header bytes
    // after it plus the three record bytes. The elevation mask test reads its record at offset 11
    // for the same reason.
    EXPECT_EQ(bytes(file).substr(0, 11), (std::string{2, 0, 0x64, 10, 0, 0, 0, 3, 0, 1, 0}));
    EXPECT_EQ(file.back(), 3);
}

TEST_F(CHCParserTest, RepliesConfirmOnlyTheCommandThatWaits) {
    // A reply counts only when its letters match the waiting command, which is why "RG" leaves a
    // waiting "SI" open and "SJ" leaves a waiting "RZ" open.
    struct Case {
        const char* waiting;
        const char* letters;
        std::string payload;
        int confirmed;
    } cases[] = {{"RG", "RG", "", 1}, {"SI", "RG", "", 0}, {"RZ", "RZ", "", 1},
                 {"RZ", "SJ", "", 0}, {"FY", "FY", "", 1}, {"VR", "VR", "", 1}};
    for (const Case& c : cases) {
        waitFor(c.waiting);
        EXPECT_EQ(feed(c.letters, c.payload), c.confirmed) << c.waiting << " " << c.letters;
    }
    waitFor("RZ");
    // Some confirmations come as plain console text without a "$$" frame. The parser must accept
    // this prompt as the answer to a waiting "RZ".
    const std::string prompt = "\r\n<OK\r\n[COM1]";
    EXPECT_EQ(driver.ParseData(prompt.data(), int(prompt.size()), verdict), 1);
    // A pending frame of length 0 means that no command waits.
    G2BaseTestAccess::SetPending(driver, "", 0);
    EXPECT_EQ(feed("RZ", ""), 0) << "a late reply confirms nothing";
}

TEST_F(CHCParserTest, BatteryPercentagesAndTheirLimits) {
    // The charge is byte 1 of a five-byte payload. The text stops at 100%: 80 and 90 both give it,
    // while 73 gives 50%.
    struct Case {
        int charge;
        const wchar_t* text;
    } cases[] = {{73, L"50%"}, {90, L"100%"}, {60, L"10%"}, {80, L"100%"}};
    for (const Case& c : cases) {
        waitFor("SD");
        EXPECT_EQ(feed("SD", std::string{0, char(c.charge), 0, 0, 0}), 1);
        EXPECT_EQ(verdict, G2Base::kPass);
        EXPECT_EQ(driver.hardware.powerTexts[0], CString(c.text)) << c.charge;
    }
    // A payload one byte short still ends the wait with 1, but the verdict becomes kFail. The
    // caller thus learns of the bad answer at once instead of waiting for its time-out.
    waitFor("SD");
    EXPECT_EQ(feed("SD", std::string{0, 73, 0, 0}), 1);
    EXPECT_EQ(verdict, G2Base::kFail);
}

TEST_F(CHCParserTest, TheIdentityGivesTextsFamiliesAndTheStatusMask) {
    // Radio byte 5 leads to radio family 2, which is reported as SATEL.
    identify(1, 5);
    EXPECT_EQ(driver.hardware.identityTexts[0], CString(L"I80"));
    EXPECT_EQ(driver.hardware.identityTexts[1], CString(L"CHC12345"));
    EXPECT_EQ(driver.RadioFamily(), 2);
    EXPECT_EQ(driver.GetRadioModel(), CString(L"SATEL"));
    // The mask follows the board family, 100 for family 1, 101 for family 2 and 0 for an unknown
    // board, unless the edition overrides it as in the last row.
    struct Case {
        int family, edition;
        std::uint32_t mask;
    } cases[] = {{1, 0, 100}, {2, 0, 101}, {0, 0, 0}, {1, 16, 0}};
    for (const Case& c : cases) {
        identify(c.family, 2);
        services.edition = c.edition;
        EXPECT_EQ(driver.BoardFamily(), c.family);
        EXPECT_EQ(driver.GetStatusInfoMask(), c.mask) << c.family << " " << c.edition;
    }
    waitFor("SI");
    EXPECT_EQ(feed("SI", std::string(54, 'x')), 0) << "a part of the wrong size is ignored";
}

TEST_F(CHCParserTest, RadioAndModemAnswers) {
    identify(1, 2);
    waitForPacket(110);
    std::string p(13, 0);
    // The frequency is stored low byte first in steps of 12.5 kHz: BA 90 reads as 0x90BA = 37050,
    // and 37050 * 12500 Hz = 463125000 Hz. Byte 7 holds the selected protocol.
    p[0] = 0x40, p[1] = char(110), p[7] = 5, p[8] = char(0xBA), p[9] = char(0x90);
    EXPECT_EQ(feed("VI", p), 1);
    EXPECT_EQ(driver.radioConfig.frequency, 463125000.0);
    EXPECT_EQ(driver.radioConfig.GetProtocolCount(), 3);
    EXPECT_EQ(driver.radioConfig.GetSelectedProtocol(), 5);
    // The modem status is byte 7 of the answer to packet 99. The text is passed on to the services
    // even when the verdict is kFail.
    struct Status {
        int status;
        const wchar_t* text;
    } statuses[] = {{2, L"Connecting to NTRIP caster"}, {4, L"Connected to NTRIP caster"}};
    for (const Status& s : statuses) {
        waitForPacket(99);
        std::string q(13, 0);
        q[0] = 0x40, q[1] = char(99), q[7] = char(s.status);
        EXPECT_EQ(feed("VI", q), 1);
        EXPECT_EQ(verdict, G2Base::kFail) << "no status is awaited outside a modem start";
        EXPECT_EQ(services.Texts(services.statusTexts).back(), CString(s.text));
    }
    waitForPacket(110);
    std::string shortAnswer(12, 0);
    shortAnswer[1] = char(110);
    EXPECT_EQ(feed("VI", shortAnswer), 0) << "an answer of the wrong length is ignored";
    // The length is right this time, so it is the code, 43 against the awaited 110, that must keep
    // the answer from confirming.
    std::string other(13, 0);
    other[1] = char(43);
    EXPECT_EQ(feed("VI", other), 0) << "the answer to another packet";
}

TEST_F(CHCParserTest, ALogOverThreeRGPiecesIsDecodedOnceAndCountsOneMessage) {
    identify(2, 0);
    request(50);
    const nb::Bytes log = nb::frame(42, nb::bestPos({}));
    const std::string m(log.begin(), log.end());
    // Adding 1 after the division makes three pieces always reach the end of the message. A log of
    // 104 bytes would go as 35, 35 and 34.
    const std::size_t third = m.size() / 3 + 1;
    pieces(m.substr(0, third), third);
    pieces(m.substr(third, third), third);
    EXPECT_EQ(driver.PublishedPositions(), 0u);
    // The count goes down per complete message and not per "RG" frame: it stays at 50 through two
    // pieces and drops to 49 with the third.
    EXPECT_EQ(driver.MessagesLeft(), 50);
    pieces(m.substr(2 * third), third);
    EXPECT_EQ(driver.PublishedPositions(), 1u);
    EXPECT_EQ(driver.MessagesLeft(), 49);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kFixed);
    EXPECT_DOUBLE_EQ(driver.WorkingData().position.geodetic.latitude, 47.5);
}

TEST_F(CHCParserTest, ThePieceAtTenMessagesLeftBumpsTheRenewal) {
    // The bump belongs to the piece that arrives while exactly 10 messages are left. The first log
    // finds 10, bumps and leaves 9; the second finds 9 and must not bump again, or the output
    // would be requested anew with each piece.
    request(10);
    const nb::Bytes log = nb::frame(174, nb::psrDop(2.5f, 1.5f));
    pieces(std::string(log.begin(), log.end()), 200);
    EXPECT_EQ(driver.Bumps(), 1u);
    EXPECT_EQ(driver.MessagesLeft(), 9);
    pieces(std::string(log.begin(), log.end()), 200);
    EXPECT_EQ(driver.Bumps(), 1u);
}

TEST_F(CHCParserTest, GsofMessagesAreDecodedAtTheirLastPage) {
    identify(1, 0);
    const std::string records = CHCStandIn::PositionRecords();
    const std::size_t half = records.size() / 2;
    // Both halves carry the same number 7 and the last page index 1; only the page index differs.
    // Page 0 is kept without decoding, and page 1 completes the message.
    pieces(CHCStandIn::GsofPacket(records.substr(0, half), 7, 0, 1));
    EXPECT_EQ(driver.PublishedPositions(), 0u);
    pieces(CHCStandIn::GsofPacket(records.substr(half), 7, 1, 1));
    EXPECT_EQ(driver.PublishedPositions(), 1u);
    EXPECT_EQ(driver.WorkingData().position.solutionType, G2Solution::kFixed);
    std::string bad = CHCStandIn::GsofPacket(records);
    // The flipped bit sits just before the closing byte, where the checksum is. The packet must be
    // counted as dropped and publish nothing, so the position count stays at 1.
    bad[bad.size() - 2] ^= 1;
    pieces(bad);
    EXPECT_EQ(driver.PublishedPositions(), 1u);
    EXPECT_EQ(driver.DroppedRecords(), 1u);
}

TEST_F(CHCParserTest, UsedSatellitesFromTheDopLogAndTheirLimit) {
    nb::Bytes m = nb::psrDop(2.0f, 1.0f);
    // The satellite count sits at offset 24 and the numbers follow from 28 on, four bytes each, so
    // the body is brought to 28 bytes first.
    m.resize(28, 0);
    // GLONASS satellites are numbered from 38 in the log and from 65 in the result, an offset of
    // 27: 38 becomes 65 and 61 becomes 88. GPS numbers stay as they are.
    const std::uint32_t prns[] = {5, 38, 61, 12};
    nb::put(m, 24, std::uint32_t(4));
    for (int i = 0; i < 4; ++i)
        nb::put(m, 28 + 4 * i, prns[i]);
    const nb::Bytes log = nb::frame(174, m);
    pieces(std::string(log.begin(), log.end()), 200);
    EXPECT_EQ(driver.UsedPrns(), (std::vector<int>{5, 65, 88, 12}));
    const std::string gsa = "$GNGSA,A,3,1,2,3,4,5,6,7,8,9,10,11,12,1.5,0.9,1.2*00\r\n";
    // The sentences add to the four satellites of the log, and repeated numbers are not merged: 4
    // + 6 * 12 = 76, of which 58 fit and 18 are counted as dropped.
    for (int i = 0; i < 6; ++i)
        pieces(gsa, 200);
    EXPECT_EQ(driver.UsedPrns().size(), 58u);
    EXPECT_EQ(driver.DroppedPrns(), 18u);
}

TEST_F(CHCParserTest, PiecesBeyondTheStreamBufferAreDroppedAndCounted) {
    std::string log(3, 0);
    log[0] = char(0xAA), log[1] = 0x44, log[2] = 0x12;
    log += std::string{28, 42, 0, 0, 0, 0, char(0xF0), 0x0F}; // 4080 bytes of message
    // These 2111 bytes are fewer than the header announces, so the log never completes and the
    // pieces pile up in the stream buffer until one no longer fits.
    pieces(log + std::string(2100, 0), 250);
    EXPECT_GE(driver.DroppedPieces(), 1u);
    EXPECT_EQ(driver.PublishedPositions(), 0u);
}

TEST_F(CHCParserTest, ABumpWhileRenewalIsOffLeavesTheTimerThreadIdle) {
    // The processor time is measured over a real sleep, so the thread must wait on the real clock.
    // The flag is set before the driver under test is built, as its thread starts from there.
    services.realClock = true;
    G2CHC idle{profile, kModel};
    G2BaseTestAccess::SetPending(idle, "", 0);
    idle.SetCancel(1);
    // Ten messages left makes the very next piece trigger a bump, while the cancelled request
    // leaves the renewal switched off.
    const std::uint8_t ten = 10;
    idle.SendFrame("RG", -1, 8, &ten, 1);
    const std::string piece = CHCStandIn::FrameBytes("RG", "$");
    idle.ParseData(piece.data(), int(piece.size()) - 2, verdict);
    ASSERT_EQ(idle.Bumps(), 1u);
    ASSERT_EQ(idle.RenewalEnabled(), 0);
    rusage before{}, after{};
    // RUSAGE_SELF sums all threads of the process. A spinning thread would use close to 500000
    // microseconds during the sleep; the limit of 50000 leaves room for the ordinary wake-ups of
    // the others.
    getrusage(RUSAGE_SELF, &before);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    getrusage(RUSAGE_SELF, &after);
    auto us = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000L + r.ru_utime.tv_usec + r.ru_stime.tv_usec;
    };
    EXPECT_LT(us(after) - us(before), 50000L) << "the timer thread spins";
    EXPECT_EQ(idle.Renewals(), 0u);
}

// Operations against the stand-in.

// Records what the driver asks of the handheld's internet correction source.
class RecordingInternet : public G2InternetServices {
public:
    // Installs itself for the lifetime of the object. A test keeps it as a local, which dies
    // before TearDown resets the driver, so the destructor has to take the pointer out again.
    RecordingInternet() { G2InternetServices::Install(this); }
    ~RecordingInternet() override { G2InternetServices::Install(nullptr); }
    // Reports success and leaves the table untouched, which is enough for the driver to go on to
    // AddCaster.
    int GetSourcetable(const CString& address, int, G2DataNTRIPSourcetable&, const CString&,
                       const CString&) override {
        calls.push_back(L"GetSourcetable " + address);
        return 1;
    }
    void AddCaster(const CString&, int, const CString& mountPoint, const CString&, const CString&, int,
                   double, int, int, int) override {
        calls.push_back(L"AddCaster " + mountPoint);
    }
    void SetDelivery(int kind) override {
        calls.push_back(kind == kDeliverToDriver ? L"ToDriver" : L"Other");
    }
    int Connect(int) override {
        calls.push_back(L"Connect");
        return 1;
    }
    void Disconnect() override { calls.push_back(L"Disconnect"); }
    std::vector<CString> calls;
};

class RoverServices : public G2FixServices {
public:
    int GetInstrumentType() override { return 4; }
};

class CHCTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs and
        // must cope with a driver that was never created.
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        G2FixServices::Install(&rover);
        config = std::make_unique<CGPSConfig>();
        config->FindModel(kModel, structProfileG2::kTypeRover);
        profile.profileType = structProfileG2::kTypeRover;
        profile.modelCode = int(kModel);
        profile.port.Port = kPort;
        profile.port.Baud = 9600;
    }
    void TearDown() override {
        // The driver goes first, because its threads may still use the port and the services that
        // are removed next.
        driver.reset();
        CPortMap::ClearDevicePath(kPort);
        G2FixServices::Install(nullptr);
    }
    // The path must be mapped before ConnectTask opens the port. A test that connects twice resets
    // the old driver first, so that it lets go of its receiver.
    void connect(CHCStandIn& receiver) {
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        const G2DriverClass driverClass = G2Factory::ClassFor(kModel);
        ASSERT_EQ(G2Factory::IsAvailable(driverClass), 1);
        std::unique_ptr<G2Base> base = G2Factory::Create(driverClass, profile, kModel);
        // The cast is unchecked and holds because the factory makes a G2CHC for kModel. Another
        // model code, such as 0x80080004, yields a different class.
        driver.reset(static_cast<G2CHC*>(base.release()));
        driver->SetProfileSet(config.get());
        ASSERT_EQ(driver->ConnectTask(), 1);
        // Forgets the frames of the connection itself, so that a test finds only what its own
        // calls send.
        receiver.Clear();
    }

    EditionServices services;
    RoverServices rover;
    GnssTestApp app;
    std::unique_ptr<CGPSConfig> config;
    structProfileG2 profile;
    std::unique_ptr<G2CHC> driver;
};

TEST_F(CHCTest, BothBoardFamiliesConnectThroughTheFactoryAndDeliverPositions) {
    for (int family : {1, 2}) {
        SCOPED_TRACE(family);
        CHCStandIn receiver(family);
        connect(receiver);
        EXPECT_EQ(driver->BoardFamily(), family);
        EXPECT_EQ(driver->hardware.powerTexts[0], CString(L"50%"));
        EXPECT_TRUE(eventually([&] { return driver->RenewalEnabled() == 1; }))
            << "renewal on with the output";
        G2Data published;
        ASSERT_TRUE(
            eventually([&] { return driver->PublishedPositions() > 0 && driver->GetData(published) == 1; }));
        EXPECT_EQ(published.position.solutionType, G2Solution::kFixed);
        EXPECT_NEAR(published.position.geodetic.latitude, 47.5, 1e-9);
        driver.reset();
    }
    EXPECT_EQ(G2Factory::ClassFor(0x80080004), G2DriverClass::CHCSDK);
    std::unique_ptr<G2Base> sdk = G2Factory::Create(G2DriverClass::CHCSDK, profile, 0x80080004);
    ASSERT_NE(dynamic_cast<G2CHCSDK*>(sdk.get()), nullptr);
    EXPECT_EQ(sdk->Open(), 0) << "every operation keeps the default";
}

// The time-out of each wait on handles, as the renewal thread asks for it.
class WaitRecordingClock : public TestClock {
public:
    // Notes the time-out and then waits as the test clock does, so recording does not change how
    // the thread behaves.
    DWORD WaitAny(DWORD count, const HANDLE* objects, DWORD ms) override {
        lastWaitMs = ms;
        return TestClock::WaitAny(count, objects, ms);
    }
    // Atomic because the renewal thread writes it while the test thread polls it.
    std::atomic<DWORD> lastWaitMs{0};
};

// Both families renew their output after (100 requested messages / 3 + 3) s = 36 s; before the
// connection finds the family, the idle 10 s.
TEST_F(CHCTest, TheRenewalIntervalFollowsTheBoardFamilyTheConnectionFinds) {
    WaitRecordingClock clock;
    services.otherClock = &clock;
    for (int family : {1, 2}) {
        SCOPED_TRACE(family);
        CHCStandIn receiver(family);
        {
            // The inner block destroys this driver before the connection. Its thread would
            // otherwise go on recording 10000 in the same clock and blur the value of the
            // connected driver.
            G2CHC unconnected{profile, kModel};
            EXPECT_EQ(unconnected.RenewalIntervalMs(), 10000u);
            EXPECT_TRUE(eventually([&] { return clock.lastWaitMs == 10000u; }));
        }
        connect(receiver);
        EXPECT_EQ(driver->RenewalIntervalMs(), 36000u);
        EXPECT_TRUE(eventually([&] { return clock.lastWaitMs == 36000u; }))
            << "the thread waits the family's interval";
        driver.reset();
    }
    // The clock is a local of this test, so the services must let go of it before it is destroyed.
    // The drivers that used it are gone by then.
    services.otherClock = nullptr;
}

TEST_F(CHCTest, ConfigurationReachesEachFamilyInItsOwnForm) {
    CHCStandIn boardOne(1);
    connect(boardOne);
    profile.tolerances[0].svElevation = 12;
    EXPECT_EQ(driver->SetElevationMask(), 1);
    const auto files = boardOne.Frames("RZ");
    ASSERT_EQ(files.size(), 2u);
    // Offset 11 skips the file header; the mask of 12 degrees is the third byte of the record.
    // Family 1 gets binary files in "RZ" frames, family 2 gets the same setting as three text
    // commands.
    EXPECT_EQ(files[0].payload.substr(11, 4), (std::string{1, 8, 12, 1}));
    EXPECT_EQ(driver->GetElevationMaskInUse(), 12);
    driver.reset();
    CHCStandIn boardTwo(2);
    connect(boardTwo);
    driver->SetElevationMask();
    EXPECT_EQ(boardTwo.Texts(),
              (std::vector<std::string>{"ecutoff 12", "gloecutoff 12", "rtkelevmask user 12"}));
}

TEST_F(CHCTest, CorrectionsGoInVDFramesOf55Bytes) {
    CHCStandIn receiver;
    connect(receiver);
    // 120 bytes split into 55 + 55 + 10; the last frame is short and not padded.
    std::vector<std::uint8_t> rtcm(120, 0xD3);
    EXPECT_EQ(driver->SendCorrections(rtcm.data(), int(rtcm.size())), 1);
    ASSERT_TRUE(eventually([&] { return receiver.Frames("VD").size() == 3; }));
    const auto frames = receiver.Frames("VD");
    EXPECT_EQ(frames[0].payload.size(), 55u);
    EXPECT_EQ(frames[1].payload.size(), 55u);
    EXPECT_EQ(frames[2].payload.size(), 10u);
    EXPECT_EQ(frames[0].attribute, 0x18);
}

TEST_F(CHCTest, TheInternalRadioIsReadAndWritten) {
    CHCStandIn receiver(1, 2);
    connect(receiver);
    profile.correctionMode = G2CHC::kLinkRadio;
    receiver.SetPacketValue(110, 1);
    EXPECT_EQ(driver->StartDataLink(3, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(driver->radioConfig.frequency, 463125000.0);
    EXPECT_EQ(driver->radioConfig.GetSelectedProtocol(), 1);
    // Separates reading from writing: the packets looked at below come from operation 4 alone,
    // which writes back the frequency that operation 3 read.
    receiver.Clear();
    EXPECT_EQ(driver->StartDataLink(4, nullptr, 0, 0, 0, 0), 1);
    const auto packets = receiver.Frames("VS");
    std::string frequency;
    // The payload of a packet starts at offset 5, after its five-byte head. Packet 109 carries the
    // frequency low byte first, as the answer to packet 110 does.
    for (const auto& f : packets)
        if (std::uint8_t(f.payload[1]) == 109) frequency = f.payload.substr(5, 2);
    EXPECT_EQ(frequency, (std::string{char(0xBA), char(0x90)})) << "463.125 MHz as 37050 steps";
    EXPECT_EQ(packets.front().attribute, 0x1B) << "to the radio module";
}

TEST_F(CHCTest, AnOccupationSendsTheNameAndTheAntennaRecords) {
    CHCStandIn receiver;
    connect(receiver);
    G2Data published;
    ASSERT_TRUE(
        eventually([&] { return driver->PublishedPositions() > 0 && driver->GetData(published) == 1; }));
    receiver.Clear();
    EXPECT_EQ(driver->LogPointEvent(0, "P1", ""), 1);
    const auto events = receiver.Frames("FY");
    ASSERT_EQ(events.size(), 3u);
    const std::string& named = events[0].payload;
    // The name is stored as a length byte and its characters, so "P1" adds 3 bytes to the 39 fixed
    // ones.
    ASSERT_EQ(named.size(), 39u + 3);
    EXPECT_EQ(named.substr(0, 5), (std::string{1, 0x0B, char(0xF4), 40, 6}));
    EXPECT_EQ(named.substr(37, 3), (std::string{2, 'P', '1'}));
    std::uint16_t sum = 0;
    // The sum covers everything but the last two bytes, which hold the sum itself, low byte first
    // in this check. Writing i + 2 on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 2 < named.size(); ++i)
        sum = std::uint16_t(sum + std::uint8_t(named[i]));
    EXPECT_EQ(std::uint8_t(named[named.size() - 2]), sum & 0xFF);
    EXPECT_EQ(events[1].payload[4], 12);
    EXPECT_EQ(events[2].payload, (std::string{0, 0, 0, char(0x89), 0x10}));
    EXPECT_EQ(driver->LogPointEvent(1, "P1", ""), 1);
    EXPECT_EQ(receiver.Frames("FY").back().payload[4], 7);
    EXPECT_EQ(driver->LogPointEvent(5, "P1", ""), 1);
}

TEST_F(CHCTest, AReferenceStationOfTheNovatelStyleBoard) {
    CHCStandIn receiver(2);
    connect(receiver);
    profile.correctionMessage = 2;
    EXPECT_EQ(driver->StartBase(47.5, 8.25, 420.0, 12), 1);
    const std::vector<std::string> texts = receiver.Texts();
    ASSERT_FALSE(texts.empty());
    // The position goes out first, with ten decimals for the angles and four for the height. Of
    // the other commands, only the last one's place is checked.
    EXPECT_EQ(texts.front(), "fix position 47.5000000000 8.2500000000 420.0000");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "dgpstxid rtcmv3 \"12\""), texts.end());
    EXPECT_EQ(texts.back(), "log com2 rtcm1033b ontime 10");
}

TEST_F(CHCTest, ARoverOverTheHandheldsInternet) {
    RecordingInternet internet;
    CHCStandIn receiver;
    connect(receiver);
    profile.correctionMode = G2CHC::kLinkInternet;
    profile.internetMode = 8;
    profile.ntripIPAddress.Set("caster.example");
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(driver->ConnectNTRIP("MOUNT", 2, 0), 1);
    // The list is compared after both calls, so it fixes the order across them: delivery is
    // directed to the driver before anything connects, and the caster is added before Connect.
    EXPECT_EQ(internet.calls, (std::vector<CString>{L"ToDriver", L"GetSourcetable caster.example",
                                                    L"AddCaster MOUNT", L"Connect"}));
    EXPECT_EQ(driver->StopDataLink(), 1);
    EXPECT_EQ(internet.calls.back(), CString(L"Disconnect"));
    EXPECT_EQ(driver->IsDataLinkStarted(), 0);
}

TEST_F(CHCTest, TheModemConnectsWhenItReportsTheCaster) {
    CHCStandIn receiver;
    connect(receiver);
    profile.correctionMode = G2CHC::kLinkModem;
    profile.modem.mode = 8;
    profile.ntripIPAddress.Set("192.168.1.20");
    profile.ntripPort = 2101;
    // Status 4 means connected. It is set beforehand because StartDataLink asks for the status
    // with packet 99 after the settings and takes its result from the answer.
    receiver.SetPacketValue(99, 4);
    EXPECT_EQ(driver->StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
    const std::vector<int> packets = receiver.Packets();
    EXPECT_EQ(packets, (std::vector<int>{96, 86, 87, 82, 93, 105, 107, 116, 43, 99}));
    // The fourth packet, 82, carries the caster: four address bytes, then the port high byte
    // first, 2101 = 0x0835. The radio frequency uses the opposite byte order.
    const auto caster = receiver.Frames("VS")[3].payload;
    EXPECT_EQ(caster.substr(5, 7), (std::string{char(192), char(168), 1, 20, 0x08, 0x35, 1}));
    EXPECT_EQ(services.Texts(services.statusTexts).back(), CString(L"Connected to NTRIP caster"));
    EXPECT_EQ(driver->IsDataLinkStarted(), 1);
}

} // namespace
