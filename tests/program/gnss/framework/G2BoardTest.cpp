// The receiver board: caret and dollar frames on the wire and their replies, the device-record
// lines and the board modem's dialogue, end to end against a board stand-in on a pty pair.
#include "G2BaseTestSupport.h"
#include "program/gnss/CGPSConfig.h"
#include "tests/support/BoardStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using Bytes = std::string;
using namespace std::string_literals;

// Shutdown is called in this destructor, while the derived part still exists; from the base's
// destructor virtual calls would no longer reach this class.
class BoardDriver : public G2Base {
public:
    explicit BoardDriver(structProfileG2& profile) : G2Base(profile, profile.modelCode) {}
    ~BoardDriver() override { Shutdown(); }
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be mapped before Open, which is given the port's number alone.
        CPortMap::SetDevicePath(kPort, board.SlavePath());
        board.now = [this] { return services.clock.Now(); };
        ASSERT_EQ(driver.Link().Open(kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
        // The mode, terminator and notices set after opening are the state ExpectLinkPutBack
        // compares with, so a change here needs the same change there.
        driver.Link().SetMode(kLineMode, 0);
        driver.Link().SetTerminator("\n");
        driver.Link().SetInactivityNotices(1);
    }
    // The mapping is set on the class, not on a link object, so without this it would outlast the
    // fixture.
    void TearDown() override { CPortMap::ClearDevicePath(kPort); }

    // The link as the driver left it after an exchange.
    void ExpectLinkPutBack() {
        char terminator[8] = {};
        driver.Link().GetTerminator(terminator);
        EXPECT_STREQ(terminator, "\n");
        EXPECT_EQ(driver.Link().GetMode(), kLineMode);
        EXPECT_EQ(driver.Link().GetInactivityNotices(), 1);
        EXPECT_EQ(driver.GetParserMode(), 0);
    }

    static constexpr int kPort = 7;
    static constexpr int kLineMode = 2;
    RecordingDriverServices services;
    BoardStandIn board;
    structProfileG2 profile;
    BoardDriver driver{profile};
};

TEST_F(BoardTest, FramesGoOutAsTheBoardReadsThemAndTheLinkIsPutBack) {
    // The s suffix keeps the zero byte: as a plain literal "\x00" would turn into an empty
    // payload.
    board.SetCaretReply(67, {BoardStandIn::CaretFrame(67, "\x00"s)});
    const std::uint8_t channel = 5;
    EXPECT_EQ(driver.SendCaretFrame(67, &channel, 1), 1);
    ExpectLinkPutBack();
    const std::uint8_t toModem = 2;
    EXPECT_EQ(driver.SendDollarFrame('5', &toModem, 1), 1) << "the board's echo passes, noise before it";
    ExpectLinkPutBack();
    const auto requests = board.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Caret, id 67 (0x43), its complement 0xBC, one length byte, the channel, and the XOR of all
    // bytes before: 5E^43^BC^01^05 = A5.
    EXPECT_EQ(requests[0], "\x5E\x43\xBC\x01\x05\xA5"s);
    // The dollar frame differs in its length, which takes two bytes with the low one first:
    // 24^35^CA^01^00^02 = D8.
    EXPECT_EQ(requests[1], "\x24\x35\xCA\x01\x00\x02\xD8"s);
    EXPECT_EQ(driver.Internet().GetStopFlag(), 0) << "corrections flow again after the exchange";
}

TEST_F(BoardTest, CaretRepliesFillTheHardwareTextsAndJudgeTheSettings) {
    // What confirms depends on the id. 67 refuses with 1 here and confirms with 0 in the test
    // above; 68 is judged by its second byte, 01 01 against 01 00; 115 confirms with 05 and
    // refuses with 06 and 80.
    struct Case {
        int id;
        Bytes payload;
        int confirmed;
    } cases[] = {
        {5, "\x04\xB0", 1}, {2, "SN 5218", 1}, {17, "FW 2.1", 1},   {115, "\x80", 0},     {115, "\x06", 0},
        {115, "\x05", 1},   {67, "\x01", 0},   {68, "\x01\x01", 1}, {68, "\x01\x00"s, 0},
    };
    for (const Case& c : cases) {
        board.SetCaretReply(c.id, {BoardStandIn::CaretFrame(c.id, c.payload)});
        EXPECT_EQ(driver.SendCaretFrame(c.id, nullptr, 0), c.confirmed)
            << c.id << " " << int(std::uint8_t(c.payload[0]));
    }
    // Id 5 fills power text 0, id 2 identity text 0 and id 17 identity text 3.
    EXPECT_EQ(driver.hardware.powerTexts[0], CString(L"14.92V"));
    EXPECT_EQ(driver.hardware.identityTexts[0], CString(L"SN 5218"));
    EXPECT_EQ(driver.hardware.identityTexts[3], CString(L"FW 2.1"));
}

TEST_F(BoardTest, TheInternalRadioKindReplacesTheModelsRadioTypes) {
    CGPSConfig profiles;
    driver.SetProfileSet(&profiles);
    // Starting from 0xA shows that the reply replaces the bits and does not add to them: after
    // kind 1 the value is exactly 0x10000, after kind 2 exactly 0x20000.
    profiles.CurrentModel().radioModels = 0x2 | 0x8;
    for (auto [kind, types] : {std::pair{"\x01", 0x10000}, std::pair{"\x02", 0x20000}}) {
        board.SetCaretReply(26, {BoardStandIn::CaretFrame(26, kind)});
        EXPECT_EQ(driver.SendCaretFrame(26, nullptr, 0), 1);
        EXPECT_EQ(profiles.CurrentModel().radioModels, types);
    }
    // Kind 7 has no radio type of its own, so the value of kind 2 stays although the exchange
    // succeeds.
    board.SetCaretReply(26, {BoardStandIn::CaretFrame(26, "\x07")});
    EXPECT_EQ(driver.SendCaretFrame(26, nullptr, 0), 1) << "any kind passes";
    EXPECT_EQ(profiles.CurrentModel().radioModels, 0x20000);
}

TEST_F(BoardTest, ABadFrameIsDroppedAndCountedAndTheGoodOneAfterItTaken) {
    Bytes badCheck = BoardStandIn::CaretFrame(67, "\x00"s);
    // The last byte is the check byte; one flipped bit makes it disagree with the frame.
    badCheck.back() ^= 0x40;
    Bytes badComplement = BoardStandIn::CaretFrame(67, "\x00"s);
    badComplement[2] = 0;
    // Both frames answer the same request, so the parser has to find the good one behind the bad
    // one.
    board.SetCaretReply(67, {badCheck, BoardStandIn::CaretFrame(67, "\x00"s)});
    const std::uint8_t channel = 3;
    EXPECT_EQ(driver.SendCaretFrame(67, &channel, 1), 1);
    EXPECT_EQ(driver.GetBadCaretFrames(), 1u);

    // Straight to the parser: a length the bytes do not hold, and another id.
    int verdict = G2Base::kNoAnswer;
    // A reply is judged against the pending command, here the frame with id 67; without one there
    // would be nothing to match the id with.
    G2BaseTestAccess::SetPending(driver, "\x5E\x43\xBC\x01\x05\xA5", 6);
    // The length byte claims nine payload bytes where one and a check byte follow.
    const Bytes longer = "\x5E\x43\xBC\x09\x00\x00"s;
    EXPECT_EQ(driver.ParseCaretReply(longer.data(), int(longer.size()), verdict), 0);
    EXPECT_EQ(driver.ParseCaretReply(badComplement.data(), int(badComplement.size()), verdict), 0);
    const Bytes other = BoardStandIn::CaretFrame(68, "\x01\x01");
    EXPECT_EQ(driver.ParseCaretReply(other.data(), int(other.size()), verdict), 0);
    // The exchange counted one bad frame and the three refusals after it add two, so a refused
    // frame is not necessarily counted as a bad one.
    EXPECT_EQ(driver.GetBadCaretFrames(), 3u);
    EXPECT_EQ(verdict, G2Base::kNoAnswer);
}

TEST_F(BoardTest, ASilentBoardGetsFiveAttemptsAndDataRepliesReachTheCaller) {
    EXPECT_EQ(driver.SendCaretFrame(8, nullptr, 0), 0);
    EXPECT_EQ(board.RequestCount(), 5u);
    const Bytes radio = BoardStandIn::CaretFrame(66, "\x07\x03\x05");
    board.SetCaretReply(66, {radio});
    // The call takes no size for this buffer, so it is given the driver's own command size.
    std::uint8_t reply[G2Base::kCommandSize];
    int length = 0;
    EXPECT_EQ(driver.SendCaretFrame(66, nullptr, 0, -1, reply, &length), 1);
    // The caller gets the whole frame, with header and check byte, not the payload alone.
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(reply), size_t(length)), radio);
}

TEST_F(BoardTest, SourceTableChunksAreJoinedAcrossALineSplitInTwo) {
    // Frame 50 with 1 starts the table and with 0 ends it; the 51 frames between carry raw text.
    // The first break falls inside MOUNT1's record, the second between a \r and its \n, and the
    // last record repeats MOUNT1.
    board.SetCaretReply(
        50, {BoardStandIn::CaretFrame(50, "\x01"),
             BoardStandIn::CaretFrame(51, "junk\r\nSTR;MOUNT1;Kiel;RTCM 3.2;"),
             BoardStandIn::CaretFrame(51, "1004(1);2;GPS;NET;DEU;54.3;10.1;0;1\r\nSTR;MOUNT2;x\r"),
             BoardStandIn::CaretFrame(51, "\nSTR;MOUNT1;again\r\n"), BoardStandIn::CaretFrame(50, "\x00"s)});
    // An entry left from before: if the start frame did not empty the table, the count would be 3.
    driver.sourcetable.AddMountpoint(G2DataNTRIPMountpoint());
    EXPECT_EQ(driver.SendCaretFrame(50, nullptr, 0), 1);
    ASSERT_EQ(driver.sourcetable.GetCount(), 2) << "emptied at the start, the first MOUNT1 kept";
    const G2DataNTRIPMountpoint& first = *driver.sourcetable.GetMountpointAt(0);
    EXPECT_EQ(first.mountPoint, CString(L"MOUNT1"));
    EXPECT_EQ(first.identifier, CString(L"Kiel"));
    // This field opens the second chunk while the identifier came with the first, so both halves
    // were joined into one record.
    EXPECT_EQ(first.formatDetails, CString(L"1004(1)"));
    EXPECT_DOUBLE_EQ(first.latitude, 54.3);
    EXPECT_EQ(driver.sourcetable.GetMountpointAt(1)->mountPoint, CString(L"MOUNT2"));
}

TEST_F(BoardTest, DollarInformationAndBatteryTextsAndAShortFrameIsNoReply) {
    EXPECT_EQ(driver.SendDollarFrame('4', nullptr, 0), 1);
    // These are the same slots the caret replies fill: slot 0 is "5218" here and "SN 5218" after
    // caret reply 2.
    EXPECT_EQ(driver.hardware.identityTexts[0], CString(L"5218"));
    EXPECT_EQ(driver.hardware.identityTexts[1], CString(L"HW 1.2"));
    EXPECT_EQ(driver.hardware.identityTexts[5], CString(L"FW 3.1"));
    EXPECT_EQ(driver.hardware.identityTexts[2], CString(L"BOARD 7"));
    EXPECT_EQ(driver.SendDollarFrame('>', nullptr, 0), 1);
    // Power text 0 holds a percentage here and a voltage after caret reply 5.
    EXPECT_EQ(driver.hardware.powerTexts[0], CString(L"87%"));
    ExpectLinkPutBack();

    int verdict = G2Base::kNoAnswer;
    // The lengths are passed as numbers because the frame holds a zero byte, at which strlen would
    // stop. The reply's six bytes end with the payload; a complete frame would have the check byte
    // D8 as its seventh.
    G2BaseTestAccess::SetPending(driver, "$5\xCA\x01\x00", 5);
    EXPECT_EQ(driver.ParseDeviceRecordReply("$5\xCA\x01\x00\x02", 6, verdict), 0);
}

TEST_F(BoardTest, DeviceRecordRepliesByTheirKeys) {
    // The result tells whether the line belongs to the pending command, the verdict what it says.
    // IDLE is a reply (1) that fails, a status without a value is a reply with no answer, and a
    // line without its @ or with another key is no reply (0). Commands are in lower case and
    // replies in upper case, and they still match.
    struct Case {
        const char* command;
        const char* reply;
        int result;
        int verdict;
    } cases[] = {
        {"#sic,,get,device.record.status", "@SIC,,GET,DEVICE.RECORD.STATUS,OK,RECORDING", 1, G2Base::kPass},
        {"#sic,,get,device.record.status", "@SIC,,GET,DEVICE.RECORD.STATUS,OK,IDLE", 1, G2Base::kFail},
        {"#sic,,get,device.record.status", "@SIC,,GET,DEVICE.RECORD.STATUS,OK", 1, G2Base::kNoAnswer},
        {"#sic,,get,device.record.status", "SIC,,GET,DEVICE.RECORD.STATUS,OK,RECORDING", 0,
         G2Base::kNoAnswer},
        {"#sic,,get,disk.info.free_memory", "@SIC,,GET,DISK.INFO.FREE_MEMORY,OK*123456", 1, G2Base::kPass},
        {"#sic,,get,device.record.point_name", "@SIC,,GET,DEVICE.RECORD.POINT_NAME,OK,P17", 1, G2Base::kPass},
        {"#sic,,set,device.record.point_name,P18", "@SIC,,SET,DEVICE.RECORD.POINT_NAME,ERR", 1,
         G2Base::kFail},
        {"#sic,,set,device.record.start_record", "@SIC,,SET,DEVICE.RECORD.START_RECORD,OK", 1, G2Base::kPass},
        {"#sic,,set,device.record.start_record", "@SIC,,SET,DEVICE.RECORD.STOP_RECORD,OK", 0,
         G2Base::kNoAnswer},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a verdict left by the case before cannot pass for this one's.
        int verdict = G2Base::kNoAnswer;
        G2BaseTestAccess::SetPending(driver, c.command, int(std::strlen(c.command)));
        EXPECT_EQ(driver.ParseDeviceRecordReply(c.reply, int(std::strlen(c.reply)), verdict), c.result)
            << c.reply;
        EXPECT_EQ(verdict, c.verdict) << c.reply;
    }
    // The parser stored these values while the table ran: 123456 stands behind "OK*" in the
    // free-memory reply.
    std::int64_t free = 0, total = 0;
    EXPECT_EQ(driver.files.GetFreeSpace(free), 1);
    EXPECT_EQ(free, 123456);
    EXPECT_EQ(driver.files.GetTotalSpace(total), 1);
    // The name from the get stays, since the set of P18 was answered with ERR.
    EXPECT_EQ(driver.files.GetCurrentFile(), CString(L"P17"));

    // And through the board: the plain line goes out unframed.
    board.SetRecordReply("#sic,,get,device.record.status", "@SIC,,GET,DEVICE.RECORD.STATUS,OK,RECORDING");
    // The line goes in with length 0 and its own line end; the reply above is registered without
    // that line end.
    const char* line = "#sic,,get,device.record.status\r\n";
    EXPECT_EQ(driver.SendDollarFrame('c', reinterpret_cast<const std::uint8_t*>(line), 0), 1);
    ExpectLinkPutBack();
}

// The SIM, the caster and the network server get texts of their own, so a value taken from the
// wrong group shows in the modem lines.
class ModemTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        profile.gsmAPN.Set(std::string_view("internet.example"));
        profile.gsmUsername.Set(std::string_view("sim"));
        profile.gsmPassword.Set(std::string_view("simsecret"));
        profile.ntripIPAddress.Set(std::string_view("caster.example"));
        profile.ntripPort = 2101;
        profile.ntripUsername.Set(std::string_view("rover"));
        profile.ntripPassword.Set(std::string_view("casterpw"));
        profile.networkIPAddress.Set(std::string_view("vrs.example"));
        profile.networkPort = 5000;
    }
    // The "PRADEL" lines the modem got, without the port switches.
    std::vector<std::string> ModemLines() {
        // Seven characters are cut, "PRADEL" and its comma, so "PRADEL,CSQ" becomes "CSQ". The
        // list covers all requests since the test began, not those of the last call.
        std::vector<std::string> lines;
        for (const std::string& r : board.Requests())
            if (r.rfind("PRADEL", 0) == 0) lines.push_back(r.substr(7));
        return lines;
    }
    // Counts lines that begin with the text: rfind from position 0 can match nowhere else. "RESET"
    // therefore also counts "RESET,ON".
    static int Count(const std::vector<std::string>& lines, const std::string& start) {
        int n = 0;
        for (const std::string& l : lines)
            n += l.rfind(start, 0) == 0;
        return n;
    }
};

TEST_F(ModemTest, NoSignalIsRetriedASecondLaterAndAnotherApnResetsTheModem) {
    profile.modem.mode = 8;
    BoardStandIn::Modem modem;
    modem.host = "caster.example";
    modem.port = 2101;
    // Host and port already equal the profile's, which leaves the APN as the one reason for a
    // reset.
    modem.apn = "other.apn";
    // Two readings of 99 mean no signal and the third is usable, hence three CSQ lines.
    modem.signal = {99, 99, 17};
    board.SetModem(modem);
    EXPECT_EQ(driver.SetupReceiverModem(), 1);
    const auto lines = ModemLines();
    EXPECT_EQ(Count(lines, "RESET,ON"), 1) << "the stored APN differed";
    EXPECT_EQ(Count(lines, "CSQ"), 3);
    const auto times = board.SignalTimes();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_GE(times[1] - times[0], 1000u);
    EXPECT_FALSE(board.PortAtModem()) << "the port is switched back";
    ExpectLinkPutBack();
    EXPECT_EQ(board.Modem_().apn, "internet.example");

    // The second time the stored set-up is the profile's: no reset.
    EXPECT_EQ(driver.SetupReceiverModem(), 1);
    // The lines of both runs add up, so a count still at 1 means the second run sent no reset.
    EXPECT_EQ(Count(ModemLines(), "RESET,ON"), 1);
}

TEST_F(ModemTest, TheNetworkClientSendsItsGgaBetweenQuotesAndOpens) {
    profile.modem.mode = 4;
    profile.networkNMEA = 1;
    // No user name is set for the network server, so the USER line below has nothing before its
    // colon.
    profile.networkPassword.Set(std::string_view("vrssecret"));
    BoardStandIn::Modem modem;
    // Host, port and APN all match the profile, hence no RESET of any kind below.
    modem.host = "vrs.example";
    modem.port = 5000;
    modem.apn = "internet.example";
    board.SetModem(modem);
    EXPECT_EQ(driver.SetupReceiverModem(), 1);
    const auto lines = ModemLines();
    // The text stops after "$GPGGA," because what follows depends on time and position.
    ASSERT_EQ(Count(lines, "GGA,\"$GPGGA,"), 1);
    EXPECT_EQ(Count(lines, "USEGGA,ON,10"), 1);
    EXPECT_EQ(Count(lines, "OPEN"), 1);
    EXPECT_EQ(Count(lines, "USER,:vrssecret"), 1);
    EXPECT_EQ(Count(lines, "RESET"), 0);
}

TEST_F(ModemTest, PasswordsStayOutOfTheTrace) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("boardtrace-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    services.hostFolder = folder.string();
    services.trace = 1;
    // SetUp opened the link before a trace file was named, so it is closed and opened again, and
    // the mode is set once more.
    driver.Link().Close();
    driver.Link().SetTraceFile(L"\\TraceGNSS.txt");
    ASSERT_EQ(driver.Link().Open(kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    driver.Link().SetMode(kLineMode, 0);
    profile.modem.mode = 8;
    EXPECT_EQ(driver.SetupReceiverModem(), 1);
    driver.Link().Close();
    std::ifstream file(folder / "TraceGNSS.txt");
    const std::string trace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    // Finding this line first proves that the trace has content; in an empty one the passwords
    // would be absent as well.
    EXPECT_NE(trace.find("PRADEL,IPSET,caster.example"), std::string::npos) << "the trace is written";
    EXPECT_EQ(trace.find("simsecret"), std::string::npos);
    EXPECT_EQ(trace.find("casterpw"), std::string::npos);
}

TEST_F(ModemTest, TextsThatWouldShiftTheModemsFieldsAreRefusedBeforeAnythingIsSent) {
    profile.modem.mode = 8;
    // The comma separates the modem's fields, the quote encloses its texts and the carriage return
    // ends its line.
    for (const char* apn : {"a,b", "a\"b", "a\rb"}) {
        profile.gsmAPN.Set(std::string_view(apn));
        EXPECT_EQ(driver.SetupReceiverModem(), 0);
    }
    EXPECT_EQ(driver.ConnectNTRIPViaModem("MOUNT,1", 0), 0);
    EXPECT_EQ(board.RequestCount(), 0u);
    // One notice for each refusal: the three APNs and the mount point.
    EXPECT_EQ(services.Texts(services.failTexts).size(), 4u);
}

TEST_F(ModemTest, TheSourceTableEndsOnlyWithItsEndLine) {
    BoardStandIn::Modem modem;
    // The CAS record between the two STR records must not become a mount point, so the count is 2.
    modem.sourcetable = {"STR;KIEL0;Kiel;RTCM 3.2;1004;2;GPS;NET;DEU;54.3;10.1;0;0", "CAS;other;record",
                         "STR;RENDS;Rendsburg;RTCM 3.2;1004;2;GPS;NET;DEU;54.3;9.6;1;1"};
    board.SetModem(modem);
    driver.sourcetable.AddMountpoint(G2DataNTRIPMountpoint());
    EXPECT_EQ(driver.GetSourcetableViaModem(), 1);
    ASSERT_EQ(driver.sourcetable.GetCount(), 2);
    EXPECT_EQ(driver.sourcetable.GetMountpointAt(1)->mountPoint, CString(L"RENDS"));

    modem.sourcetableEnds = false;
    board.SetModem(modem);
    EXPECT_EQ(driver.GetSourcetableViaModem(), 0) << "\",OK\" does not end the fetch";
    // This counts over both fetches, the successful one and the failed one.
    EXPECT_EQ(Count(ModemLines(), "CLOSE"), 3) << "no close after the failed fetch";

    int verdict = G2Base::kNoAnswer;
    G2BaseTestAccess::SetPending(driver, "PRADEL,OPEN\r\n", 13);
    // With the first flag set a source table is being fetched and "OPEN,OK" is not yet the answer;
    // with it cleared below, the same line is.
    G2BaseTestAccess::SetModemFlags(driver, 1, 0);
    EXPECT_EQ(driver.ParseDeviceRecordReply("PRADEL,OPEN,OK", 14, verdict), 0);
    G2BaseTestAccess::SetModemFlags(driver, 0, 0);
    EXPECT_EQ(driver.ParseDeviceRecordReply("PRADEL,OPEN,OK", 14, verdict), 1);
}

// A record line as the modem relays it: behind the modem's own text, with its line end, which is
// no part of the last field; a Latin-1 letter read as itself.
TEST_F(ModemTest, ASourceTableLineIsReadFromItsRecordToItsLineEnd) {
    const std::string line = "+RECV: STR;KIEL0;Kiel \xE9st;RTCM 3.2;1004;2;GPS;NET;DEU;54.3;10.1;0;0;"
                             "sNTRIP;none;B;N;9600;misc\r\n";
    int verdict = G2Base::kNoAnswer;
    G2BaseTestAccess::SetPending(driver, "PRADEL,OPEN\r\n", 13);
    G2BaseTestAccess::SetModemFlags(driver, 1, 0);
    // The result is 0 although the record is stored: a record does not end the fetch.
    EXPECT_EQ(driver.ParseDeviceRecordReply(line.data(), int(line.size()), verdict), 0);
    ASSERT_EQ(driver.sourcetable.GetCount(), 1);
    const G2DataNTRIPMountpoint& record = *driver.sourcetable.GetMountpointAt(0);
    EXPECT_EQ(record.mountPoint, CString(L"KIEL0"));
    EXPECT_EQ(record.identifier, CString(L"Kiel \u00e9st"));
    EXPECT_EQ(record.bitRate, CString(L"9600"));
    EXPECT_EQ(record.miscellaneous, CString(L"misc"));
}

TEST_F(ModemTest, ACasterConnectionAndAnEmptyMountPointThatOnlyCloses) {
    EXPECT_EQ(driver.ConnectNTRIPViaModem("KIEL0", 0), 1);
    auto lines = ModemLines();
    EXPECT_EQ(Count(lines, "IPSET,caster.example,2101,KIEL0"), 1);
    EXPECT_EQ(Count(lines, "GGA,\"\""), 1);
    // The lines before the empty mount point are counted so that the call can be shown to add
    // exactly one, the CLOSE.
    const size_t before = lines.size();
    EXPECT_EQ(driver.ConnectNTRIPViaModem("", 0), 1);
    lines = ModemLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), "CLOSE");

    BoardStandIn::Modem modem;
    // The refusal makes the connection fail, yet closing afterwards still succeeds.
    modem.casterAccepts = false;
    board.SetModem(modem);
    EXPECT_EQ(driver.ConnectNTRIPViaModem("KIEL0", 0), 0);
    EXPECT_EQ(driver.CloseReceiverModem(), 1);
}

} // namespace
