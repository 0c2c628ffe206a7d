// The Altus parser on byte fixtures built from the maker's public reference guide: SBF blocks
// (CRC-16, lengths and sub-block lists checked) into the snapshot, and the text replies, prompts,
// controller, modem, caster and L-band lines into verdicts and read-back state.
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/drivers/UnreportablePvtChecks.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/SbfBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace sb = SbfBytes;

// Feeds messages straight into ParseData without connecting to anything, and reads the outcome
// from the return value, the verdict and the driver's working data and counters. feed hands over
// one whole message, either a binary block or a text line without its line end. waitFor names the
// command whose reply is expected, since the same line can settle one command and mean nothing to
// another. What a message leaves in the driver stays there for the next one, so the order of the
// feeds within a test matters, while each test starts with a fresh driver.
class AltusParserTest : public ::testing::Test {
protected:
    // The verdict goes back to kNoAnswer before the parse, so what a test reads afterwards comes
    // from this message and not from an earlier one. Pointer and length are passed, so a block
    // with zero bytes inside goes in whole.
    int feed(const std::string& message) {
        verdict = G2Base::kNoAnswer;
        return driver.ParseData(message.data(), int(message.size()), verdict);
    }
    // SetPending gets a pointer and a length, so the text is kept in a member that is still there
    // after this returns. The CR LF is added even to commands that bring their own line end, such
    // as "at+csq\r".
    void waitFor(const std::string& command) {
        pending = command + "\r\n";
        G2BaseTestAccess::SetPending(driver, pending.data(), int(pending.size()));
    }
    G2Data& data() { return driver.WorkingData(); }

    RecordingDriverServices services;
    structProfileG2 profile;
    // Declared after services and profile, so both exist before the driver is built and outlive
    // it.
    G2Altus driver{profile, 0x40000004};
    std::string pending;
    int verdict = G2Base::kNoAnswer;
};

// Each damaged form adds one to DroppedBlocks and publishes nothing. The good block comes last, to
// show that the three refused ones leave nothing behind that spoils the next.
TEST_F(AltusParserTest, BlocksAreTakenOnlyWithTheirCrcAndLength) {
    const std::string good = sb::endOfPvt();
    std::string badCrc = good;
    // Byte 10 lies past the 8-byte header, in the part the CRC covers, so one flipped bit is
    // enough.
    badCrc[10] ^= 1;
    std::string longer = good + std::string(4, '\0');
    // Sets the length field's low byte to the new size, so field and size agree again. The stored
    // CRC was made for the shorter block, and it is the check that has to refuse this one.
    longer[6] = char(longer.size());
    EXPECT_EQ(feed(badCrc), 0);
    EXPECT_EQ(feed(longer), 0) << "the length field no longer matches the CRC'd bytes";
    // Twelve bytes hold the whole header, but the length in it asks for more than has arrived.
    EXPECT_EQ(feed(good.substr(0, 12)), 0);
    EXPECT_EQ(driver.DroppedBlocks(), 3u);
    EXPECT_EQ(driver.PublishedEpochs(), 0u);
    feed(good);
    EXPECT_EQ(driver.PublishedEpochs(), 1u);
    EXPECT_EQ(driver.DroppedBlocks(), 3u);
}

// The low four bits choose the type. 0x84 carries a 4 there like the plain 4, yet its top bit
// makes it no solution, while 0x44 with bit 6 set still gives kFixed.
TEST_F(AltusParserTest, TheSolutionTypeFollowsTheModeByte) {
    struct Case {
        std::uint8_t mode;
        int type;
    } cases[] = {{0x84, G2Solution::kNone},
                 {7, G2Solution::kNone},
                 {8, G2Solution::kNone},
                 {0, G2Solution::kNone},
                 {1, G2Solution::kAutonomous},
                 {3, G2Solution::kAutonomous},
                 {2, G2Solution::kCodeDifferential},
                 {4, G2Solution::kFixed},
                 {5, G2Solution::kFloat},
                 {6, G2Solution::kSbas},
                 {9, 1024},
                 {10, 512},
                 {0x44, G2Solution::kFixed}};
    for (const Case& c : cases) {
        // A new Pvt for each case, so that the mode is the one thing that differs between the
        // blocks.
        sb::Pvt p;
        p.mode = c.mode;
        feed(sb::pvtGeodetic(p));
        EXPECT_EQ(data().position.solutionType, c.type) << int(c.mode);
    }
}

TEST_F(AltusParserTest, PvtGeodeticFillsTheFix) {
    sb::Pvt p;
    // 65535 is the do-not-use value of a 16-bit field and has to come out as an age of -1, not as
    // 65535 units of time.
    p.age = 65535;
    p.course = sb::kNoFloat;
    // One word carries both seed values: the kind from bit 13 upwards and the age in the low bits.
    // (2 << 13) | 37 is 16421, which must split into kind 2 and age 37 again.
    p.ppp = (2 << 13) | 37;
    feed(sb::pvtGeodetic(p));
    const G2DataPosition& fix = data().position;
    EXPECT_NEAR(fix.geodetic.latitude, 47.5, 1e-12);
    EXPECT_NEAR(fix.geodetic.longitude, 8.25, 1e-12);
    EXPECT_DOUBLE_EQ(fix.geodetic.height, 450.0) << "no antenna height taken off";
    EXPECT_NEAR(fix.speed, 0.5, 1e-6);
    EXPECT_EQ(fix.course, 0.0) << "do-not-use course";
    EXPECT_EQ(data().correction.age, -1.0);
    EXPECT_EQ(data().lband.seedKind, 2);
    EXPECT_EQ(data().lband.seedAge, 37);
    EXPECT_EQ(fix.GetDateTime().GetYear(), 2020);
}

// The shared checks get one callable that feeds a block and one that reads the position. The
// second spells out a reference as its return type, because a lambda would otherwise return a
// copy.
TEST_F(AltusParserTest, PositionsNoReceiverReportsAreNoFix) {
    ExpectUnreportablePvtsAreNoFix([this](const std::string& block) { feed(block); },
                                   [this]() -> const G2DataPosition& { return data().position; });
}

// The first block sets a valid baseline, so the zeros after the second one show a clearing and not
// the initial state.
TEST_F(AltusParserTest, PosCartDoNotUseClearsTheBaseline) {
    feed(sb::posCart(120.0, 50.0, 0.0, 255));
    EXPECT_EQ(data().correction.baselineValid, 1);
    // Element 1 is row 0, column 1 of a matrix stored row by row.
    EXPECT_NEAR(data().position.baselineCovariance[1], 0.0004, 1e-9) << "xy above the diagonal";
    EXPECT_EQ(data().satellites.satellitesUsed, 0) << "255 is do-not-use";
    EXPECT_NEAR(data().satellites.pdop, 1.8, 1e-9);
    // One component at -2e10 voids the whole baseline: element 1 becomes 0 although this block
    // carries 1.0 for it. The satellite count of the same block is still taken, hence 14 below.
    feed(sb::posCart(-2e10, 1.0, 1.0));
    EXPECT_EQ(data().position.baseline[1], 0.0);
    EXPECT_EQ(data().position.baselineCovariance[0], 0.0);
    EXPECT_EQ(data().correction.baselineLength, 0.0);
    EXPECT_EQ(data().correction.baselineValid, 0);
    EXPECT_EQ(data().satellites.satellitesUsed, 14);
}

// A station at 0, 0, 0 has to give a zero position while the id and the format are still read from
// the block.
TEST_F(AltusParserTest, BaseStationAtTheOriginKeepsIdAndFormat) {
    // A latitude left over from before, so that the zero below proves it was overwritten.
    data().correction.referencePosition.latitude = 12;
    feed(sb::baseStation(1021, 10, 0, 0, 0));
    EXPECT_EQ(data().correction.referencePosition.latitude, 0.0);
    EXPECT_EQ(data().correction.referencePosition.height, 0.0);
    EXPECT_EQ(data().correction.stationId, CString(L"1021"));
    EXPECT_EQ(data().correction.format, CString(L"CMR+"));
    feed(sb::baseStation(3, 7, 0, 0, 0));
    EXPECT_EQ(data().correction.format, CString(L"Unknown"));
}

// Six channels go in and four come out. The second and third are left out, so list index 1 is the
// fourth channel fed.
TEST_F(AltusParserTest, ChannelStatusKeepsMainAntennaSatellitesAboveTheHorizon) {
    feed(sb::channelStatus({{5, 120, 45, 0, 0x0002},
                            {6, 130, -3, 0, 0x0002},   // below the horizon
                            {7, 140, 20, 1, 0x0002},   // second antenna
                            {45, 90, 30, 0, 0x0000},   // GLONASS 8, not used
                            {150, 200, 60, 0, 0x8000}, // BeiDou 10, used in the last field
                            {62, 10, 10, 0, 0}}));
    const G2DataSatelliteList& list = data().satellites;
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetSatellite(0)->prn, 5);
    EXPECT_EQ(list.GetSatellite(0)->used, 1);
    // GLONASS numbers are shifted by 37 in the block: 45 - 37 = 8. In the same way BeiDou's 150
    // stands for 10.
    EXPECT_EQ(list.GetSatellite(1)->prn, 8);
    EXPECT_EQ(list.GetSatellite(1)->constellation, G2Constellation::kGlonass);
    EXPECT_EQ(list.GetSatellite(1)->used, 0);
    EXPECT_EQ(list.GetSatellite(2)->constellation, G2Constellation::kBeiDou);
    // The status word holds two-bit fields, and a 2 in one of them means used. 0x0002 has it in
    // the lowest field and 0x8000 in the highest, so looking at the first field alone would miss
    // this satellite.
    EXPECT_EQ(list.GetSatellite(2)->used, 1);
    EXPECT_EQ(list.GetSatellite(3)->prn, 0) << "GLONASS slot 62";
}

// The blocks here have a correct CRC and length, so it is the list check that must stop them.
// Otherwise the parser would read past the end of the block.
TEST_F(AltusParserTest, SubBlockListsBeyondTheBlockAreDropped) {
    // Build gets the body without the 8-byte header, so offsets are written as block offset minus
    // 8. 20 fixed bytes plus 20 for one satellite make a 40-byte block.
    std::string body(20 - 8 + 20, '\0');
    // Nine satellites of 20 bytes behind the 20 fixed ones would need 200 bytes, and the block
    // ends at 40.
    body[14 - 8] = 9; // nine satellites of 12 + 8 bytes in a 40-byte block
    body[15 - 8] = 12;
    body[16 - 8] = 8;
    // Gives the first satellite one sub-block of its own, 12 + 8 bytes, which fills the block
    // exactly. The overrun therefore begins with the second satellite.
    body[20 - 8 + 9] = 1;
    feed(sb::pvtGeodetic());
    // Puts one satellite in the list, so that a dropped block can be told from one that empties
    // it.
    feed(sb::channelStatus({{5, 120, 45, 0, 2}}));
    ASSERT_EQ(data().satellites.GetCount(), 1);
    feed(SbfBlock::Build(4013, body));
    EXPECT_EQ(driver.DroppedBlocks(), 1u);
    EXPECT_EQ(data().satellites.GetCount(), 1) << "the list is left as it was";
    std::string input(16 - 8, '\0');
    // Three inputs of 20 bytes are announced, but the block stops after its 16 fixed bytes.
    input[14 - 8] = 3;
    input[15 - 8] = 20;
    feed(SbfBlock::Build(4090, input));
    EXPECT_EQ(driver.DroppedBlocks(), 2u);
}

// Each pair is an input type and its message count. The last correction input in the block sets
// the number and nothing is summed: 20 and 21 give 21, not 41. A block without a correction input
// leaves the number as it was.
TEST_F(AltusParserTest, InputLinkCountsOnlyCorrectionInputs) {
    feed(sb::inputLink({{95, 7}, {97, 12}, {100, 99}}));
    EXPECT_EQ(data().correction.messagesReceived, 12u);
    feed(sb::inputLink({{96, 20}, {99, 21}}));
    EXPECT_EQ(data().correction.messagesReceived, 21u) << "the last one wins";
    feed(sb::inputLink({{100, 5}}));
    EXPECT_EQ(data().correction.messagesReceived, 21u);
}

TEST_F(AltusParserTest, StatusAndSetupBlocks) {
    // The block type is the answer to this command: ReceiverStatus settles it, while the
    // ReceiverSetup block further down returns 0 and yet has its contents stored.
    waitFor("exeSBFOnce, COM3, ReceiverStatus");
    EXPECT_EQ(feed(sb::receiverStatus(5)), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.ReceiverUpTime(), 5u);
    EXPECT_EQ(feed(sb::receiverSetup("AltusRx", "4.2.1", "3000123")), 0);
    EXPECT_EQ(driver.hardware.identityTexts[0], CString(L"AltusRx"));
    EXPECT_EQ(driver.hardware.identityTexts[1], CString(L"4.2.1"));
    EXPECT_EQ(driver.hardware.identityTexts[2], CString(L"3000123"));
    // The block carries variances and the position holds standard deviations: the root of 0.0004
    // is 0.02. The do-not-use east value becomes 0.
    feed(sb::posCovGeodetic(0.0004f, sb::kNoFloat, 0.0016f));
    EXPECT_NEAR(data().position.geodetic.sdNorth, 0.02, 1e-6);
    EXPECT_EQ(data().position.geodetic.sdEast, 0.0);
}

TEST_F(AltusParserTest, LBandStatusBlocks) {
    feed(sb::lbandTracker(1545000000, 1200, sb::kNoFloat, 4350, 3, 600));
    // A reference into the working data, so the checks after each later feed see the new values
    // without fetching them again.
    const G2DataLBandInfo& l = data().lband;
    EXPECT_EQ(l.trackedFrequency, 1545000000.0);
    EXPECT_EQ(l.trackingState, CString(L"Locked"));
    // The block counts in hundredths: 4350 is 43.5.
    EXPECT_NEAR(l.signalToNoise, 43.5, 1e-9);
    EXPECT_FALSE(l.serviceStatus.IsEmpty());
    feed(sb::lbandDecoder(2, 1, 27, 6, 30, "ACCESS-77"));
    EXPECT_EQ(l.serviceStatus, CString(L"Access enabled - Locked"));
    EXPECT_EQ(l.accessEnd.GetYear(), 2027);
    EXPECT_EQ(l.serviceText, CString(L"ACCESS-77"));
    // A year of -128 is do-not-use and is taken as no offset at all, which leaves 2000 where 27
    // gave 2027.
    feed(sb::lbandDecoder(7, 0, -128, 6, 30, ""));
    EXPECT_EQ(l.serviceStatus, CString(L"Access disabled - Error"));
    EXPECT_EQ(l.accessEnd.GetYear(), 2000);
}

// The two bytes are a block's sync mark but too short for a header. They pass as text that answers
// nothing, so the dropped count must not move.
TEST_F(AltusParserTest, TwoSyncBytesAloneAreText) {
    waitFor("getPVTMode");
    EXPECT_EQ(feed("$@"), 0);
    EXPECT_EQ(driver.DroppedBlocks(), 0u);
}

// A "$R:" or "$R;" line accepts the command, but the prompt after it gives the verdict. A "$R?"
// line fails it at once, except for the one about discarded commands, which waits for the prompt.
// A lst command also needs its listing between the two, so an accepted one without a body ends as
// kNoAnswer.
TEST_F(AltusParserTest, ReplyLinesAndPromptsSettleTheCommand) {
    struct Case {
        const char* command;
        std::vector<std::string> lines;
        int handled, verdict;
    } cases[] = {
        {"setPVTMode, Rover", {"$R: setPVTMode, Rover", "COM3>"}, 1, G2Base::kPass},
        {"setPVTMode, Rover", {"$R; setPVTMode, Rover", "USB1>"}, 1, G2Base::kPass},
        {"setPVTMode, Rover", {"COM3>"}, 1, G2Base::kNoAnswer},
        {"setPVTMode, Rover", {"$R? setPVTMode: Invalid command!"}, 1, G2Base::kFail},
        {"setPVTMode, Rover", {"$R? ASCII commands between prompts were discarded!"}, 0, G2Base::kNoAnswer},
        {"setPVTMode, Rover",
         {"$R? ASCII commands between prompts were discarded!", "COM3>"},
         1,
         G2Base::kFail},
        {"setPVTMode, Rover", {"$R: x", "C3>"}, 0, G2Base::kNoAnswer},
        {"lstAntennaInfo, Main", {"$R: lstAntennaInfo, Main", "COM3>"}, 1, G2Base::kNoAnswer},
        {"lstAntennaInfo, Main",
         {"$R: lstAntennaInfo, Main", "<AntennaInfo version=\"0.1\">",
          "<Antenna ID=\"APSAPS-3        NONE\"/>",
          "<offset north=\"0.0000\" east=\"0.0000\" up=\"0.0906\" band=\"L1\"/>",
          "<offset north=\"0.0000\" east=\"0.0000\" up=\"0.0812\" band=\"L2\"/>", "</AntennaInfo>", "COM3>"},
         1,
         G2Base::kPass},
        {"lstAntennaInfo, Main",
         {"<AntennaInfo version=\"0.1\">", "<Antenna ID=\"X\"/>",
          "<offset north=\"0\" east=\"0\" up=\"0.09\"/>", "</AntennaInfo>", "COM3>"},
         1,
         G2Base::kFail},
        {"#BAFG\n", {"@BA,7400,3700,7810,0,0"}, 1, G2Base::kPass},
        {"CH?", {"25"}, 1, G2Base::kFail},
        {"CH?", {"7"}, 1, G2Base::kPass},
        {"CH12", {"12"}, 1, G2Base::kPass},
        {"CH12", {"11"}, 1, G2Base::kFail},
        // A channel beyond any int in the reply or the command is no channel.
        {"CH?", {"66666666666666666666666"}, 1, G2Base::kFail},
        {"CH12", {"1e30"}, 1, G2Base::kFail},
        {"CH1e30", {"1e30"}, 1, G2Base::kFail},
    };
    // One driver runs through all the cases, so values stored by one are still there for the
    // checks after the loop. The handled value compared is that of the case's last line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (" / " + c.lines.back()));
        driver.SendCommandLine(""); // resets the reply state (nobody answers)
        waitFor(c.command);
        int handled = 0;
        for (const std::string& line : c.lines)
            handled = feed(line);
        EXPECT_EQ(handled, c.handled);
        if (handled) {
            EXPECT_EQ(verdict, c.verdict);
        }
    }
    // Left by the last antenna listing. The id is taken even though that listing, with a single
    // offset that names no band, fails its command.
    EXPECT_EQ(driver.FirmwareAntennaId(), "X");
    // From the "@BA" case: its last field is 0, where a 1 in the same place gives an "In Use" text
    // for the "@BB" line of the next test.
    EXPECT_EQ(driver.hardware.powerTexts[0], CString(L"Not Present"));
}

// Each query is named before its reply. The values stay in the driver for its getters, so one
// driver can collect them all.
TEST_F(AltusParserTest, QueryRepliesFillTheReadBackState) {
    waitFor("getSatelliteTracking");
    // The receiver lists single satellites, G01 to G32 and R01 to R24, which have to be folded
    // back into one bit per system. Two systems give 4 + 8 = 12.
    std::string list = "  SatelliteTracking, ";
    for (int i = 1; i <= 32; ++i)
        list += (i > 1 ? "+G" : "G") + std::string(i < 10 ? "0" : "") + std::to_string(i);
    for (int i = 1; i <= 24; ++i)
        list += "+R" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    feed(list);
    std::uint32_t mask = 0;
    // The qualified name calls the base class's own version, which shows the mask as it is stored
    // there.
    driver.G2Base::GetConstellations(mask);
    EXPECT_EQ(mask, 12u);
    waitFor("getDataInOut, COM2");
    feed("  DataInOut, COM2, CMD, RTCMv3+SBF");
    // The second argument selects the direction: 1 gives the output list, where the input side of
    // this reply holds CMD.
    EXPECT_EQ(driver.PortModes(2, 1), "RTCMv3+SBF");
    waitFor("getPVTMode");
    feed("  PVTMode, Rover, StandAlone+PPP, auto");
    EXPECT_EQ(driver.PvtModeList(), "StandAlone+PPP");
    // PPP within the mode list switches the L-band service on, even with StandAlone standing
    // before it.
    EXPECT_EQ(driver.lbandConfig.serviceEnabled, 1);
    waitFor("getReceiverCapabilities");
    feed("  ReceiverCapabilities, GPSL1CA+GLOL1CA+GALL1BC+CMPL1+GEOL1, COM1");
    EXPECT_EQ(driver.GetConstellationCapability(), 0x7Cu);
    waitFor("lstInternalFile, Permissions");
    feed("<gal val=\"1\"/>");
    feed("<cmp val=\"0\"/>");
    EXPECT_TRUE(driver.IsConstellationEnabled(G2Constellation::kGalileo));
    EXPECT_FALSE(driver.IsConstellationEnabled(G2Constellation::kBeiDou));
    waitFor("@BB");
    feed("@BB,7400,3700,7810,0,1");
    // 7810 millivolts are shown as 7.8 V, and 3700 of 7400 is the 50%.
    EXPECT_EQ(driver.hardware.powerTexts[1], CString(L"7.8 V (50%) In Use"));
    feed("@BD,12100,2");
    EXPECT_EQ(driver.hardware.powerTexts[2], CString(L"12.1 V Stand By"));
    // A voltage of any size is shown whole, however long its text.
    feed("@BD,1e300,2");
    // 1e300 millivolts are 1e297 volts, written with 298 digits. With the 13 characters of ".0 V
    // Stand By" that makes 311.
    EXPECT_EQ(driver.hardware.powerTexts[2].GetLength(), 311);
    EXPECT_EQ(driver.hardware.powerTexts[2].Right(13), CString(L".0 V Stand By"));
    feed("@BS,1,1,-1e300,0,1");
    // A minus sign, 298 digits and the 18 characters of the ending make 317.
    EXPECT_EQ(driver.hardware.powerTexts[2].GetLength(), 317);
    EXPECT_EQ(driver.hardware.powerTexts[2].Right(18), CString(L".0 V (%100) In Use"));
}

TEST_F(AltusParserTest, ADiskLineEmptiesTheFileListBeforeItsFiles) {
    // An entry from an earlier listing, which the disk line has to remove. Without that, every
    // refresh would add to the old list.
    driver.files.AddFile({CString(L"old.sbf")});
    waitFor("lstDiskInfo, DSK1");
    feed("<Disk name=\"DSK1\" size=\"2097152\" free=\"1048576\" />");
    EXPECT_EQ(driver.files.GetCount(), 0);
    feed("<File name=\"rover001.sbf\" size=\"4096\" current=\"yes\" />");
    feed("<File name=\"rover000.sbf\" size=\"2048\" current=\"no\" />");
    ASSERT_EQ(driver.files.GetCount(), 2);
    EXPECT_EQ(driver.files.GetFileAt(0)->name, CString(L"rover001.sbf"));
    // File sizes are kept in units of 1024 bytes, so 4096 becomes 4, while the disk's total below
    // stays in bytes.
    EXPECT_EQ(driver.files.GetFileAt(0)->size, 4);
    EXPECT_EQ(driver.files.GetFileAt(0)->current, 1);
    EXPECT_EQ(driver.files.GetFileAt(1)->current, 0);
    std::int64_t total = 0;
    driver.files.GetTotalSpace(total);
    EXPECT_EQ(total, 2097152) << "bytes, as the list keeps them";
}

// The driver is not reset between cases, so the signal column carries over: after the 15 each
// later case still expects 15. The fourth case shows the signal stored as soon as its line
// arrives, although the command waits for the OK.
TEST_F(AltusParserTest, ModemLines) {
    struct Case {
        const char* command;
        std::vector<std::string> lines;
        int handled, verdict, signal;
    } cases[] = {
        {"at+csq\r", {"+CSQ: 99,99", "OK"}, 1, G2Base::kFail, 99},
        {"at+csq\r", {"+CSQ: 0,99", "OK"}, 1, G2Base::kFail, 0},
        {"at+csq\r", {"+CSQ: 15,99", "OK"}, 1, G2Base::kPass, 15},
        {"at+csq\r", {"+CSQ: 15,99"}, 0, G2Base::kNoAnswer, 15},
        {"ate0\r", {"OK"}, 1, G2Base::kPass, 15},
        {"ati7\r", {"OEM Module: X99"}, 0, G2Base::kNoAnswer, 15},
        {"at+mipodm=1,0,\"h\",2101,0\r", {"+MIPODM: 1,1"}, 1, G2Base::kPass, 15},
        {"at+mipopen=1,1,2101,\"0.0.0.0\",0,0,1,0\r", {"OK"}, 1, G2Base::kPass, 15},
        {"at+mipopen=1,1,8001,\"h\",2101,0,1,0\r", {"ERROR"}, 1, G2Base::kFail, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + (" / " + c.lines.back()));
        waitFor(c.command);
        int handled = 0;
        for (const std::string& line : c.lines)
            handled = feed(line);
        EXPECT_EQ(handled, c.handled);
        if (handled) {
            EXPECT_EQ(verdict, c.verdict);
        }
        EXPECT_EQ(driver.SignalQuality(), c.signal);
    }
    // The "ati7" case named a module that is not in the driver's list, so the kind has to be unset
    // still.
    EXPECT_EQ(driver.ModemKind(), 0) << "no known module named";
    waitFor("ati7\r");
    feed("OEM Module: H24");
    EXPECT_EQ(driver.ModemKind(), G2Altus::kModemH24);
    waitFor("at+mipcall=1,1,1\r");
    EXPECT_EQ(feed("+MIPCALL: 1,1,\"10.20.30.40\""), 1);
    EXPECT_EQ(data().correction.receiverAddress, CString(L"10.20.30.40"));
}

// A pending GET is not enough: the end of a source table counts once the driver itself has begun
// an exchange with the caster.
TEST_F(AltusParserTest, CasterLinesOnlyWhileAnExchangeRuns) {
    waitFor("GET / HTTP/1.0\r\n\r\n");
    EXPECT_EQ(feed("ENDSOURCETABLE"), 0) << "no caster exchange";
}

TEST_F(AltusParserTest, LBandReplyLines) {
    waitFor("lstLBandBeams");
    // A beam needs all seven fields after the keyword. Blanks are removed from the quoted
    // description as well, so "AORE beam" is stored as "AOREbeam".
    feed("  LBandBeams, LBAS1|AORE, 1545865000, baud1200, \"AORE beam\", 15.5E, Enabled");
    feed("  LBandBeams, LBAS1|POR, 1545845000, baud1200, POR, 178E");
    // A rate no int holds (the digits a reply may carry) is no rate.
    feed("  LBandBeams, LBAS1|IOR, 1545855000, baud99999999999, IOR, 64E, Enabled");
    feed("  LBandBeams, LBAS1|EMEA, 1545855000, baud1e300, EMEA, 25E, Enabled");
    ASSERT_EQ(driver.lbandConfig.GetBeamCount(), 1) << "a 6-field line adds no beam, nor one of no rate";
    EXPECT_EQ(driver.lbandConfig.GetBeam(0)->dataRate, 1200);
    EXPECT_EQ(driver.lbandConfig.GetBeam(0)->description, CString(L"AOREbeam"));
    waitFor("getLBandSelectMode");
    feed("  LBandSelectMode, manual, LBAS1, LBAS1|AORE");
    // The selection is an index from zero, and AORE is the first beam in the list.
    EXPECT_EQ(driver.lbandConfig.selectedBeam, 0.0);
    waitFor("lstInternalFile, LBAS1Access");
    feed("-LBAS1-Access, ABC123, 2027-01-01/cpx");
    EXPECT_EQ(driver.lbandConfig.accessExpiry, CString(L"None"));
    EXPECT_EQ(driver.lbandConfig.accessControl, CString(L"ABC123"));
    waitFor("getPPPAutoSeed");
    feed("  PPPAutoSeed, DGPS+RTKFixed");
    EXPECT_EQ(driver.lbandConfig.automaticSeedingMode, 3);
    waitFor("lstInternalFile, Identification");
    feed("<augm_data_dec userid=\"U-42\" version=\"2\"/>");
    EXPECT_EQ(driver.lbandConfig.userId, CString(L"U-42"));
}

} // namespace
