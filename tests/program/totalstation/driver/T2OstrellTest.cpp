// The check-numbered Ostrell replies: the set-up probes' acknowledgements that enable EDM modes
// and commands, the '<' and '\'' angle forms and the '?' and '(' distance forms, the robots' 'Q'
// records by length, their NAK and radio frames, and the acknowledgements written back.
#include "T2ReplyTestSupport.h"

#include "program/link/CLinkClock.h"

namespace {

constexpr std::uint32_t kOstrell = 0x20002;
// Behaves differently from kOstrell when the Z34093 probe is acknowledged, which is what it is
// used for below.
constexpr std::uint32_t kOstrell4 = 0x20004;
constexpr std::uint32_t kRobot = 0x20001;

// Adds nothing to the shared parser fixture; the name of its own keeps these tests apart from the
// robots' tests.
class T2OstrellTest : public ReplyParserTest {};

TEST_F(T2OstrellTest, TheCheckNumberOfC51Is071) {
    std::string text = "C51";
    // XORs the characters and appends the result as three decimal digits and an ETX. For "C51"
    // that is 0x43 ^ 0x35 = 0x76, then 0x76 ^ 0x31 = 0x47, which is 71 and is written "071".
    T2::AppendXorChecksum(text);
    EXPECT_EQ(text, "C51071\x03");
}

// Angles are packed as degrees, minutes and seconds: 0901234 is 90 + 12/60 + 34/3600 = 90.2094444.
// The '\'' form has one digit more for tenths of a second, so 09012345 ends in 34.5 seconds. A
// minus sign turns the horizontal angle round, so -0900000 gives 270, while -0000000 stays 0 and
// does not become 360.
TEST_F(T2OstrellTest, AnglesAndDistancesByTheirForm) {
    // The '?' form counts thousandths, the '(' form ten-thousandths: 000012345 m is 12.345 and
    // 0000123456 m is 12.3456. An 'f' marks feet, so 10.000 becomes 3.048 m. A wrong sign or unit
    // character, a short field, a letter among the digits, or a command that does not ask for the
    // value gives 0.
    runTable({
        {kOstrell, "C067\x03", "<0901234+1801200", 1, 0, 180.2, 90.2094444},
        {kOstrell, "C067\x03", "<0901234-0000000", 1, 0, 0.0, 90.2094444},
        {kOstrell, "C067\x03", "<0900000-0900000", 1, 0, 270.0, 90.0},
        {kOstrell, "C067\x03", "'09012345+18012005", 1, 0, 180.2001389, 90.2095833},
        {kOstrell, "C067\x03", "<0901234*1801200", 0},
        {kOstrell, "C067\x03", "<0901234+18012", 0},
        {kOstrell, "C067\x03", "<09x1234+1801200", 0},
        {kOstrell, "Z10091\x03", "<0901234+1801200", 0},
        {kOstrell, "C067\x03", "?000012345m", 1, 0, {}, {}, 12.345},
        {kOstrell, "C067\x03", "?000010000f", 1, 0, {}, {}, 3.048},
        {kOstrell, "C067\x03", "(0000123456m", 1, 0, {}, {}, 12.3456},
        {kOstrell, "C067\x03", "?000012345x", 0},
        {kOstrell, "C067\x03", "?0000123", 0},
        {kOstrell, "", "?000012345m", 0},
        {kOstrell, "TFA\x03", "TMS", 1},
    });
}

TEST_F(T2OstrellTest, TheFullMeasurementFormCarriesTheAnglesToo) {
    select(kOstrell);
    // The command now counts as the full measurement, so the parser wants the angles straight
    // after the unit letter, without a '<'. The bare distance that the table above accepts for
    // this same command is refused at the end of the test.
    driver.GetModel().cmdMeasureAll.Set("C067\x03");
    ASSERT_EQ(parse("C067\x03", "?000012345m0901234+1801200"), 1);
    EXPECT_DOUBLE_EQ(values().m_slopeDist, 12.345);
    EXPECT_NEAR(values().m_vz, 90.2094444, 1e-6);
    EXPECT_NEAR(values().m_hz, 180.2, 1e-9);
    EXPECT_EQ(parse("C067\x03", "?000012345m"), 0) << "the angles are expected";
}

TEST_F(T2OstrellTest, AcknowledgedProbesEnableModesAndCommands) {
    select(kOstrell);
    // The size of the text is noted up front, because the acknowledged ZA1042 probe must set the
    // slot's length to exactly that.
    const int guide = int(record().cmdGuideLightOff.Text().size());
    // Enables modes 2 and 3, and also changes what later probes build: with it acknowledged, the
    // commands of modes 0 and 1 get ZB0040 in front. The order of the probes therefore matters.
    EXPECT_EQ(parse("ZB1041\x03", "006"), 1);
    EXPECT_EQ(record().edmModes[2].command.length, int(record().edmModes[2].command.Text().size()));
    EXPECT_NE(record().edmModes[3].command.length, 0);
    EXPECT_EQ(parse("Z34093\x03", "006"), 1);
    EXPECT_EQ(record().edmModes[0].command.Text(), "ZB0040\x03Z34093\x03");
    EXPECT_EQ(parse("Z32091\x03", "006"), 1);
    EXPECT_EQ(record().edmModes[1].command.Text(), "ZB0040\x03Z32091\x03");
    EXPECT_EQ(parse("ZA1042\x03", "006"), 1);
    EXPECT_EQ(record().cmdGuideLightOff.length, guide);
    EXPECT_EQ(parse("TMP1\x03", "006"), 1);
    // -1 is not a byte count, so code that reads the length must not use it as one.
    EXPECT_EQ(record().cmdTurnTo.length, -1);
    EXPECT_EQ(record().turnToTimeout, 30);
    EXPECT_EQ(parse("J1\x03", "006"), 1);
    // An acknowledgement is not enough; the command it answers has to be a known one.
    EXPECT_EQ(parse("Q1\x03", "006"), 0);

    select(kOstrell4);
    parse("Z34093\x03", "006");
    EXPECT_EQ(record().edmModes[0].command.Text(), "Z34093\x03Z34093\x03")
        << "without the reflectorless mode";
    // Selecting again drops the earlier ZB1041 acknowledgement, so mode 0 now gets the plain
    // command without the ZB0040 prefix.
    select(kOstrell);
    parse("Z34093\x03", "006");
    EXPECT_EQ(record().edmModes[0].command.Text(), "Z34093\x03");
}

class T2OstrellRoboticTest : public ReplyParserTest {
protected:
    // A record of the given length whose fields are set at their places.
    static std::string record38(char unit, char lock, bool distance) {
        // Starts from 38 zeros and overwrites fields in place. Each replacement is as long as the
        // field it covers, so the later offsets stay put: distance at 1 to 11, vertical angle at
        // 12 to 19, sign at 20, horizontal angle at 21 to 28, unit at 29 and lock digit at 33.
        std::string r(38, '0');
        r[0] = 'Q';
        // A '*' among the distance digits means that no distance was measured.
        r.replace(1, 11, distance ? "0000123456m" : "0*00000000m");
        // With 'd' the digits are degrees, minutes, seconds and tenths, so 09012345 is 90.2095833.
        // Otherwise the test uses 10000000, which for 'g' is 100 gon, or 90 degrees.
        r.replace(12, 8, unit == 'd' ? "09012345" : "10000000");
        r[20] = '+';
        r.replace(21, 8, unit == 'd' ? "18000000" : "20000000");
        r[29] = unit;
        r[33] = lock;
        return r;
    }
};

TEST_F(T2OstrellRoboticTest, RecordsAnswerByTheirLength) {
    std::string r32(32, '0');
    r32[0] = 'Q';
    r32.replace(1, 8, "09000000");
    r32[9] = '-';
    r32.replace(10, 8, "09000000");
    r32[24] = 'd';
    r32[26] = '1';
    std::string r39(39, '0');
    r39[0] = 'Q';
    r39.replace(1, 8, "09000000");
    r39[9] = '+';
    r39.replace(10, 8, "04500000");
    r39[18] = '-';
    r39.replace(19, 5, "00300");
    r39[24] = '+';
    r39.replace(25, 5, "01000");
    r39[30] = 'd';
    r39[31] = '?';
    std::string r66(66, '0');
    r66.replace(0, 12, "Q0000123456m");
    std::string r66none = r66;
    r66none[2] = '*';
    std::string bad32 = r32;
    bad32[24] = 'x';
    // The length picks the layout, but the command must fit as well: r32 is refused as an answer
    // to C99. Some failures also leave a status behind, 256 for the bad unit letter and 64 for the
    // missing distance. "021" is accepted with status 2, except as an answer to the angle request.
    runTable({
        {kRobot, "C31065\x03", r32, 1, 0},
        {kRobot, "C31065\x03", bad32, 0, 256},
        {kRobot, "C32066\x03", r39, 1, 4096, 45.0, 90.0},
        {kRobot, "C10066\x03", r66, 1, 0, {}, {}, 12.3456},
        {kRobot, "F103116\x03", r66, 1, 0, {}, {}, 12.3456},
        {kRobot, "C10066\x03", r66none, 0, 64},
        {kRobot, "C51071\x03", "Q2abc", 1},
        {kRobot, "C51071\x03", "Q4abc", 0},
        {kRobot, "C12064\x03", record38('d', '1', true), 1},
        {kRobot, "C99\x03", r32, 0},
        {kRobot, "C31065\x03", "021", 1, 2},
        {kRobot, "Angle\x03", "021", 0},
        {kRobot, "@REG1", "P0", 1},
        {kRobot, "@RST", "P1", 0},
    });
    select(kRobot);
    parse("C32066\x03", r39);
    // Tilts are signed minutes, seconds and tenths: -00300 is -30.0 seconds and +01000 is one
    // minute.
    EXPECT_NEAR(values().m_tiltX, -30.0 / 3600.0, 1e-12);
    EXPECT_NEAR(values().m_tiltY, 1.0 / 60.0, 1e-12);
    parse("C51071\x03", "Q2abc");
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 50% (10)"));
}

TEST_F(T2OstrellRoboticTest, TheLockStateAndTheLiveValuesFollowThe38CharacterRecord) {
    select(kRobot);
    driver.SetMeasureMode(1, nullptr);
    ASSERT_EQ(parse("C12064\x03", record38('d', '1', true)), 1);
    // The lock digit at offset 33 becomes the tracking state.
    EXPECT_EQ(driver.IsTracking(), 1);
    EXPECT_NEAR(values().m_trackVz, 90.2095833, 1e-6);
    EXPECT_DOUBLE_EQ(values().m_trackHz, 180.0);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 12.3456);
    EXPECT_EQ(values().m_trackNew, 1);
    EXPECT_EQ(values().m_hz, kUnset) << "not the angle request";

    // The lock state moves on to 2 even though the angles are held back: the record carries 90.0,
    // yet the live value keeps the earlier 90.2095833.
    ASSERT_EQ(parse("C12064\x03", record38('g', '2', false)), 1);
    EXPECT_EQ(driver.IsTracking(), 2);
    EXPECT_NEAR(values().m_trackVz, 90.2095833, 1e-6) << "no distance in tracking: not published";

    // Radio link type 3: the robot sends its records unasked.
    driver.GetRadio().SetLinkType(3);
    driver.SetMeasureMode(0, nullptr);
    driver.SetLiveUpdate(1);
    // An empty command stands for a record nobody asked for. Outside tracking mode the angles are
    // published even without a distance.
    ASSERT_EQ(parse("", record38('g', '0', false)), 1);
    EXPECT_DOUBLE_EQ(values().m_trackVz, 90.0);
    EXPECT_DOUBLE_EQ(values().m_trackHz, 180.0);
    EXPECT_EQ(driver.IsTracking(), 0);
    ASSERT_EQ(parse("Angle\x03", record38('m', '0', false)), 1);
    // Unit 'm' is mils: 20000000 * 0.0001 is 2000 mils, and at 0.05625 degrees each that is 112.5.
    // This answers the angle request, so m_hz is filled this time.
    EXPECT_NEAR(values().m_hz, 20000000 * 0.0001 * 0.05625, 1e-9);
    EXPECT_EQ(values().m_replyStatus, 0);
}

TEST_F(T2OstrellRoboticTest, AcknowledgedSetUpCommandsRewriteTheModesAndTheLaser) {
    select(kRobot);
    EXPECT_EQ(parse("ZBA1106\x03", "006"), 1);
    // Both modes get ZBA0105 in front of their own command, while mode 5 just becomes available.
    EXPECT_EQ(record().edmModes[0].command.Text(), "ZBA0105\x03ZB23025\x03");
    EXPECT_EQ(record().edmModes[3].command.Text(), "ZBA0105\x03ZB22024\x03");
    EXPECT_NE(record().edmModes[5].command.length, 0);
    EXPECT_EQ(parse("ZBA2107\x03", "006"), 1);
    EXPECT_NE(record().edmModes[7].command.length, 0);
    EXPECT_EQ(parse("ZH0\x03", "006"), 1);
    EXPECT_EQ(record().cmdLaserOn.Text(), "ZH01019\x03");
    EXPECT_EQ(record().cmdLaserOff.Text(), "ZH00018\x03");
    // Measuring commands expect a record, so a bare acknowledgement is no answer to them. F1 with
    // its ETX is accepted, so the match must not stop at the first two characters of F103116.
    EXPECT_EQ(parse("C12064\x03", "006"), 0);
    EXPECT_EQ(parse("F103116\x03", "006"), 0);
    EXPECT_EQ(parse("F1\x03", "006"), 1);
    EXPECT_EQ(parse("T3x\x03", "006"), 1);

    T2SearchSettings search;
    // Reads the settings, changes the mode and writes them back, so the other search settings keep
    // their values.
    driver.GetSearchSettings(&search);
    search.mode = 4096;
    driver.SetSearchSettings(search);
    // The refusal still counts as a handled reply; its effect is that the search mode falls back
    // from 4096 to 1024.
    EXPECT_EQ(parse("C56064\x03", "021"), 1);
    driver.GetSearchSettings(&search);
    EXPECT_EQ(search.mode, 1024);
}

TEST_F(T2OstrellRoboticTest, RadioFramesAndTheSearchState) {
    select(kRobot);
    EXPECT_EQ(parse("\x02Kt93\x03", "08"), 1);
    EXPECT_EQ(parse("\x02V3x\x03", "06"), 1);
    EXPECT_EQ(parse("\x02Y91\x03", "Y/1.2/3.4\x03"), 1);
    EXPECT_EQ(values().m_instFirmware, CString(L"Radio firmware: 1.2"));
    EXPECT_EQ(values().m_instSoftware, CString(L"Radio version: 1.2 / 3.4"));
    EXPECT_EQ(parse("\x02T86\x03", "T3FF"), 1);
    // The percentage is appended to the firmware text that the Y reply left, with nothing between
    // them, so this result depends on the Y reply having been parsed first.
    EXPECT_EQ(values().m_instFirmware, CString(L"Radio firmware: 1.2100%"));
    EXPECT_EQ(parse("\x02I1072\x03", "I20"), 1);
    EXPECT_EQ(driver.GetReplyState().radioIndicator, 0);
    // The same reply is accepted with or without its leading \x02, and its last digit is the
    // indicator.
    EXPECT_EQ(parse("\x02I1072\x03", "\x02I21"), 1);
    EXPECT_EQ(driver.GetReplyState().radioIndicator, 1);
    EXPECT_EQ(parse("ZRC000000075\x03", "QR00003"), 1);
    EXPECT_EQ(values().m_replyStatus, 512);
    EXPECT_EQ(parse("SLC01", "OK"), 1);
    EXPECT_EQ(parse("SLX", "OK"), 0);
    EXPECT_EQ(parse("\x02O81\x03", "O02"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);

    // Search state: digit 1 found after two seconds; 0 without a search is done.
    EXPECT_EQ(parse("C50070\x03", "Q1abcde"), 1) << "no search started: the start tick is long ago";
    EXPECT_EQ(parse("C50070\x03", "Q5abcde"), 0);
    // Counts as handled but sets status 512, as the QR reply does above; digit 0 afterwards clears
    // it.
    EXPECT_EQ(parse("C50070\x03", "Q;abcde"), 1);
    EXPECT_EQ(values().m_replyStatus, 512);
    EXPECT_EQ(parse("C50070\x03", "Q0abcde"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);
}

} // namespace
