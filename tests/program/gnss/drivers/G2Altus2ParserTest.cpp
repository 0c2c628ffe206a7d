// The second-generation Altus parser on byte fixtures built from the maker's public reference
// guide: reply lines and prompts into the verdict of the command in flight, SBF blocks into the
// snapshot and the status records, and the query replies into the read-back state.
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnssdata/structProfileG2.h"
#include "tests/program/gnss/drivers/UnreportablePvtChecks.h"
#include "tests/program/gnss/framework/G2BaseTestAccess.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/SbfBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

namespace sb = SbfBytes;

class Altus2ParserTest : public ::testing::Test {
protected:
    int feed(const std::string& message) {
        verdict = G2Base::kNoAnswer;
        return driver.ParseData(message.data(), int(message.size()), verdict);
    }
    // The lines of one reply in order; the result and verdict of the last one.
    int reply(const std::string& command, std::initializer_list<std::string> lines) {
        waitFor(command);
        int result = 0;
        for (const std::string& line : lines)
            result = feed(line);
        return result;
    }
    void waitFor(const std::string& command) {
        pending = command + "\r\n";
        G2BaseTestAccess::SetPending(driver, pending.data(), int(pending.size()));
    }
    G2Data& data() { return driver.WorkingData(); }

    RecordingDriverServices services;
    structProfileG2 profile;
    G2Altus2 driver{profile, 0x80200001};
    std::string pending;
    int verdict = G2Base::kNoAnswer;
};

TEST_F(Altus2ParserTest, OnlyThePromptSettlesACommandWithTheLastVerdictLine) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int verdict;
    } cases[] = {
        {"prompt before any $R line", {"COM1>"}, G2Base::kNoAnswer},
        {"$R? then $R:",
         {"$R? setPVTMode: Argument invalid", "$R: setPVTMode, Rover", "COM1>"},
         G2Base::kPass},
        {"$R: then $R?", {"$R: getPVTMode", "$R? Invalid command!", "COM1>"}, G2Base::kFail},
        {"$R; (a query)", {"$R; getPVTMode", "  PVTMode, Rover, StandAlone, auto", "BT01>"}, G2Base::kPass},
        {"USB prompt", {"$R: getPVTMode", "USB1>"}, G2Base::kPass},
        {"IP prompt", {"$R: getPVTMode", "IP10>"}, G2Base::kPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        waitFor("getPVTMode");
        int result = 0;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            result = feed(c.lines[i]);
            if (i + 1 < c.lines.size()) {
                EXPECT_EQ(result, 0) << "a line before the prompt settles nothing";
            }
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(verdict, c.verdict);
    }
}

TEST_F(Altus2ParserTest, TheFirstPromptNamesTheConnection) {
    EXPECT_EQ(feed("$R: getReceiverCapabilities"), 0);
    EXPECT_EQ(feed("NMEAOnce, BT01>"), 0) << "not a prompt: the fifth character is no '>'";
    EXPECT_EQ(feed("BT01>"), 1);
    EXPECT_EQ(driver.ConnectionName(), "BT01");
    feed("COM1>");
    EXPECT_EQ(driver.ConnectionName(), "BT01") << "learnt once";
}

TEST_F(Altus2ParserTest, TheAntennaListSettlesOnlyAfterItsEndAndThePrompt) {
    const std::vector<std::string> listing = {
        "$R: lstAntennaInfo, Main",
        "<AntennaInfo version=\"0.1\">",
        "  <Antenna ID=\"ORSOLET0001     NONE\"/>",
        "  <offset north=\"0.0000\" east=\"0.0000\" up=\"0.0906\" band=\"L1\"/>",
        "  <offset north=\"0.0000\" east=\"0.0000\" up=\"0.0812\" band=\"L2\"/>",
    };
    waitFor("fwd,Gnss_receiver,lstAntennaInfo, Main");
    for (const std::string& line : listing)
        EXPECT_EQ(feed(line), 0);
    EXPECT_EQ(driver.ReplyState(), G2Base::kNoAnswer) << "its $R: line does not count";
    feed("</AntennaInfo>");
    EXPECT_EQ(feed("BT01>"), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.FirmwareAntennaId(), "ORSOLET0001     NONE");
    EXPECT_DOUBLE_EQ(driver.AntennaOffsetNorth(), 0.0906);
    EXPECT_DOUBLE_EQ(driver.AntennaOffsetEast(), 0.0812);

    EXPECT_EQ(reply("fwd,Gnss_receiver,lstAntennaInfo, Main",
                    {"$R: lstAntennaInfo, Main", "<AntennaInfo version=\"0.1\">", "<Antenna ID=\"X\"/>",
                     "<offset north=\"0\" east=\"0\" up=\"0.09\" band=\"L1\"/>", "</AntennaInfo>", "BT01>"}),
              1);
    EXPECT_EQ(verdict, G2Base::kFail) << "one offset missing";
}

TEST_F(Altus2ParserTest, PvtGeodeticModesAgesAndNonFiniteValues) {
    struct Case {
        std::uint8_t mode;
        int type;
    } modes[] = {{0x84, G2Solution::kNone},
                 {4, G2Solution::kFixed},
                 {5, G2Solution::kFloat},
                 {1, G2Solution::kAutonomous},
                 {2, G2Solution::kCodeDifferential},
                 {6, G2Solution::kSbas},
                 {9, 1024},
                 {10, 512},
                 {7, G2Solution::kNone}};
    for (const Case& c : modes) {
        sb::Pvt p;
        p.mode = c.mode;
        feed(sb::pvtGeodetic(p));
        EXPECT_EQ(data().position.solutionType, c.type) << int(c.mode);
    }
    struct Age {
        std::uint16_t raw;
        double seconds;
    } ages[] = {{250, 2.5}, {0xFFFF, -1.0}, {0, 0.0}};
    for (const Age& a : ages) {
        sb::Pvt p;
        p.age = a.raw;
        feed(sb::pvtGeodetic(p));
        EXPECT_DOUBLE_EQ(data().correction.age, a.seconds) << a.raw;
    }
    sb::Pvt good;
    feed(sb::pvtGeodetic(good));
    EXPECT_NEAR(data().position.geodetic.latitude, 47.5, 1e-9);
    EXPECT_NEAR(data().position.speed, 0.5, 1e-6);
    sb::Pvt bad;
    bad.latitude = std::numeric_limits<double>::quiet_NaN();
    bad.vn = std::numeric_limits<float>::infinity();
    feed(sb::pvtGeodetic(bad));
    EXPECT_EQ(data().position.solutionType, G2Solution::kNone);
    EXPECT_NEAR(data().position.geodetic.latitude, 47.5, 1e-9) << "the last position stays";
    EXPECT_TRUE(std::isfinite(data().position.speed));
}

TEST_F(Altus2ParserTest, PositionsNoReceiverReportsAreNoFix) {
    ExpectUnreportablePvtsAreNoFix([this](const std::string& block) { feed(block); },
                                   [this]() -> const G2DataPosition& { return data().position; });
}

TEST_F(Altus2ParserTest, TheLinkStatusFollowsTheAcceptedCorrections) {
    driver.SetDataLinkStarted(1);
    feed(sb::inputLink({{97, 5}}));
    feed(sb::pvtGeodetic());
    EXPECT_EQ(data().correction.linkStatus, CString(L"Receiving data"));
    feed(sb::pvtGeodetic());
    EXPECT_EQ(data().correction.linkStatus, CString(L"No data")) << "no new correction since";
}

TEST_F(Altus2ParserTest, ChannelStatusMapsIdsAndDropsHiddenSatellites) {
    feed(sb::channelStatus({{5, 120, 45, 0, 2},
                            {62, 10, 20, 0, 0},
                            {75, 30, 20, 0, 0},
                            {150, 40, 20, 0, 0},
                            {125, 50, 20, 0, 0},
                            {8, 100, -3, 0, 2},
                            {9, 400, 30, 0, 2},
                            {10, 50, 30, 1, 2},
                            {200, 50, 30, 0, 0}}));
    const G2DataSatelliteList& list = data().satellites;
    ASSERT_EQ(list.GetCount(), 6) << "negative elevation, azimuth 400 and the second antenna dropped";
    struct Expected {
        int prn, constellation, used;
    } expected[] = {{5, G2Constellation::kGps, 1},     {0, G2Constellation::kGlonass, 0},
                    {5, G2Constellation::kGalileo, 0}, {10, G2Constellation::kBeiDou, 0},
                    {25, G2Constellation::kSbas, 0},   {0, G2Constellation::kUnknown, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const G2DataSatellite* s = list.GetSatellite(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->prn, expected[i].prn);
        EXPECT_EQ(s->constellation, expected[i].constellation);
        EXPECT_EQ(s->used, expected[i].used);
    }
    std::string body = sb::channelStatus({{5, 120, 45, 0, 2}}).substr(SbfBlock::kHeaderSize);
    body[14 - SbfBlock::kHeaderSize] = 3; // three satellites claimed in a block with one
    const unsigned dropped = driver.DroppedBlocks();
    feed(SbfBlock::Build(4013, body));
    EXPECT_EQ(driver.DroppedBlocks(), dropped + 1);
    EXPECT_EQ(list.GetCount(), 6) << "a block whose sub-blocks overrun is not taken";
}

TEST_F(Altus2ParserTest, PosCartWithoutBaselineClearsIt) {
    feed(sb::posCart(120.5, -40.25, 33.0));
    EXPECT_DOUBLE_EQ(data().position.baseline[0], 120.5);
    EXPECT_EQ(data().correction.baselineValid, 1);
    EXPECT_EQ(data().satellites.satellitesUsed, 14);
    EXPECT_NEAR(data().satellites.pdop, 1.8, 1e-9);
    feed(sb::posCart(-2e10, -2e10, -2e10, 255));
    EXPECT_DOUBLE_EQ(data().position.baseline[0], 0);
    EXPECT_DOUBLE_EQ(data().position.baselineCovariance[0], 0);
    EXPECT_EQ(data().satellites.satellitesUsed, 0) << "255 is not available";
    EXPECT_EQ(data().correction.baselineValid, 0) << "the baseline is marked invalid";
}

TEST_F(Altus2ParserTest, BatteryTexts) {
    struct Case {
        std::uint8_t charge, status;
        const wchar_t* text;
    } cases[] = {{80, 5, L"80% - In Use"}, {80, 1, L"80%"}, {80, 0, L"Not Present"}, {255, 5, L" - In Use"}};
    for (const Case& c : cases) {
        feed(sb::batteryStatus({{c.charge, c.status}, {40, 1}, {10, 5}}));
        EXPECT_EQ(driver.hardware.powerTexts[0], CString(c.text)) << int(c.charge) << " " << int(c.status);
        EXPECT_EQ(driver.hardware.powerTexts[1], CString(L"40%"));
        EXPECT_TRUE(driver.hardware.powerTexts[2].IsEmpty()) << "a third battery is ignored";
    }
}

TEST_F(Altus2ParserTest, TheCellStatusAndReceiverStatusBlocks) {
    std::array<std::uint8_t, 4> status{};
    ASSERT_EQ(driver.GetCellStatus(status), 1);
    EXPECT_EQ(status, (std::array<std::uint8_t, 4>{0, 127, 0, 0}));
    feed(sb::cellularStatus(254, 3));
    ASSERT_EQ(driver.GetCellStatus(status), 1);
    EXPECT_EQ(status[2], 254);
    EXPECT_EQ(status[3], 3);
    waitFor("exeSBFOnce, BT01, ReceiverStatus");
    EXPECT_EQ(feed(sb::receiverStatus(5)), 1) << "the block answers the request";
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.ReceiverUpTime(), 5u);
}

TEST_F(Altus2ParserTest, LBandDecoderStatusNamesTheDecoderFirst) {
    feed(sb::lbandTracker(1545865000, 1200, -2e10f, 4550, 3, 60));
    EXPECT_EQ(data().lband.trackingState, CString(L"Locked"));
    EXPECT_DOUBLE_EQ(data().lband.trackedFrequency, 1545865000);
    feed(sb::lbandDecoder(2, 1, 24, 6, 30, "LBAS1 service"));
    EXPECT_EQ(data().lband.serviceStatus, CString(L"Locked - Access enabled"));
    EXPECT_EQ(data().lband.accessEnd.GetYear(), 2024);
    feed(sb::lbandDecoder(0, 0, -128, 6, 30, ""));
    EXPECT_EQ(data().lband.serviceStatus, CString(L"No signal - Access disabled"));
    EXPECT_EQ(data().lband.accessEnd.GetYear(), 2000);
}

TEST_F(Altus2ParserTest, QueryRepliesFillTheReadBackState) {
    reply("getReceiverCapabilities",
          {"$R: getReceiverCapabilities",
           "  ReceiverCapabilities, GPSL1CA+GLOL1CA+GALL1BC+BDSB1I+GEOL1, COM1+BT01, BT01>"});
    EXPECT_EQ(driver.GetConstellationCapability(), 0x7Cu);
    reply("getSatelliteTracking", {"$R: getSatelliteTracking", "  SatelliteTracking, G01+G02+E11+C05"});
    EXPECT_EQ(driver.TrackingList(), "G01+G02+E11+C05");
    std::uint32_t mask = 0;
    driver.GetConstellations(mask);
    EXPECT_EQ(mask,
              std::uint32_t(G2Constellation::kGps | G2Constellation::kGalileo | G2Constellation::kBeiDou));
    reply("getDataInOut, COM1", {"$R; getDataInOut, COM1", "  DataInOut, COM1, RTCMv3, SBF+NMEA, (on)"});
    EXPECT_EQ(driver.PortModes("COM1", 0), "RTCMv3");
    EXPECT_EQ(driver.PortModes("COM1", 1), "SBF+NMEA");
    reply("getPVTMode", {"$R: getPVTMode", "  PVTMode, Rover, StandAlone+DGPS+PPP, auto"});
    EXPECT_EQ(driver.PvtModeList(), "StandAlone+DGPS+PPP");
    EXPECT_EQ(driver.lbandConfig.serviceEnabled, 1);
    reply("lstDiskInfo, DSK1", {"<Disk name=\"DSK1\" size=\"2097152\" free=\"1049600\" />",
                                "<File name=\"rover001.sbf\" size=\"4096\" current=\"yes\" />"});
    std::int64_t free = 0;
    driver.files.GetFreeSpace(free);
    EXPECT_EQ(free, 1049600 / 1024 * 1024) << "whole kilobytes";
    ASSERT_EQ(driver.files.GetCount(), 1);
    EXPECT_EQ(driver.files.GetFileAt(0)->size, 4);
    EXPECT_EQ(driver.files.GetFileAt(0)->current, 1);
    // Sizes beyond a count of bytes in 64 bits hold the largest whole kilobytes one does.
    reply("lstDiskInfo, DSK1",
          {"<Disk name=\"DSK1\" size=\"18446744073709551615\" free=\"99999999999999999999\" />"});
    std::int64_t total = 0;
    driver.files.GetTotalSpace(total);
    driver.files.GetFreeSpace(free);
    EXPECT_EQ(total, INT64_MAX / 1024 * 1024);
    EXPECT_EQ(free, INT64_MAX / 1024 * 1024);
}

TEST_F(Altus2ParserTest, TheReceiversCellularAddressFromItsIpParameters) {
    profile.networkPort = 2101;
    EXPECT_EQ(
        reply("lstInternalFile, ipparameters",
              {"$R: lstInternalFile, ipparameters", "<ipparameters>",
               "<interface type=\"Ethernet\" inet addr=192.168.1.5 />",
               "<interface type=\"Cellular\" inet addr=10.20.30.40 mask=255.0.0.0 />", "</ipparameters>"}),
        0);
    EXPECT_EQ(data().correction.receiverAddress, CString(L"10.20.30.40"));
    EXPECT_EQ(data().correction.receiverPort, 2101);
}

TEST_F(Altus2ParserTest, TheSourceTableSettlesAtItsEnd) {
    EXPECT_EQ(reply("lstNTRIPSourceTable, caster.example, 2101",
                    {"$R: lstNTRIPSourceTable, caster.example, 2101", "SOURCETABLE 200 OK",
                     "STR;MOUNT1;Zurich;RTCM 3.2;;2;GPS;NET;CHE;47.37;8.54;1;0;sNTRIP;none;B;N;2400;"}),
              0);
    EXPECT_EQ(driver.ReplyState(), G2Base::kNoAnswer);
    EXPECT_EQ(feed("ENDSOURCETABLE"), 1);
    EXPECT_EQ(verdict, G2Base::kPass);
    EXPECT_EQ(driver.sourcetable.GetCount(), 1);
}

} // namespace
