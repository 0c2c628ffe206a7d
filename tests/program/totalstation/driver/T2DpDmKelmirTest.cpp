// The "/D" replies (the "Ef" loop record and full measurement, streamed angles, the "Ea"/"Ee"
// answers with the tilt limit, the abilities and settings answers) and the Kelmir keyword replies.
#include "T2ReplyTestSupport.h"

namespace {

// These codes pick the model whose reply rules a test runs against. The reply text alone does not
// settle its meaning: the driver judges it together with the model and the command last sent, so
// table rows and parse() calls give all of these. Driver state carries over from one parse() to
// the next, and the tests with several replies in a row build on that.
constexpr std::uint32_t kDpDm = 0x100004;
constexpr std::uint32_t kDpDmQueried = 0x100008;
constexpr std::uint32_t kKelmir = 0x100001;

class T2DpDmTest : public ReplyParserTest {};

// Loop records count angles in tenths of an arc second and distance in tenths of a millimetre:
// 1620000 / 36000 is 45 degrees, 324000 / 36000 is 9, and 123456 is 12.3456 m. The streamed
// "0,0900000,1800000" is packed DDDMMSS with the vertical angle first, while the stream after 0x13
// is in tenths of a second with the horizontal angle first. In "Ea" a bad distance gives 64 and
// keeps the angles; a bad angle gives 4096 and keeps the distance.
TEST_F(T2DpDmTest, MeasurementsAndStreamedRecords) {
    runTable({
        {kDpDm, "", "Ef,123456,324000,1620000,0\r", 1, 0, 45.0, 9.0, 12.3456, 1},
        {kDpDm, "Ef\r\n", "Ef 123456 324000 1620000 0", 1, 0, 45.0, 9.0, 12.3456, 1},
        {kDpDm, "", "Ef,123456,x,1620000,0", 0},
        {kDpDm, "Ef\r\n", "Ef,0,0,0,0,90.5,45.25,12.5,0,0,0", 1, 0, 45.25, 90.5, 12.5, 1},
        {kDpDm, "Ef\r\n", "Ef,0,0,0,0,90.5,x,12.5,0,0,0", 0},
        {kDpDm, "", "0,0900000,1800000", 1, 0, 180.0, 90.0, {}, 0},
        {kDpDm, "\x13", "1620000,324000,0", 1, 0, 45.0, 9.0, {}, 0},
        {kDpDm, "\x13", "1620000,x,0", 0},
        {kDpDm, "Ea\r\n", "Ea,00,0,0,0,12.345,90.1230,45.0000", 1, 0, 45.0, 90.208333, 12.345, 1},
        {kDpDm, "Ea\r\n", "Ea,00,0,0,0,x,90.1230,45.0000", 1, 64, 45.0},
        {kDpDm, "Ea\r\n", "Ea,00,0,0,0,12.345,x,45.0000", 1, 4096, kUnset, kUnset, 12.345},
        {kDpDm, "Ee\r\n", "Ee,0,0,0,0,90.0000,45.0000,0,0", 1, 0, 45.0, 90.0},
        {kDpDm, "Ee\r\n", "Ee,0,0,0,0,x,45.0000,0,0", 1, 4096, kUnset, kUnset},
        {kDpDm, "A\r\n", "A,778899", 1},
        {kDpDm, "Ea\r\n", "\x06", 1},
        {kDpDm, "/Dn 4,0\r\n", "\x15", 0},
        {kDpDm, "Ea\r\n", "\x15", 0},
        {kDpDm, "Zz\r\n", "Zz,1", 0},
    });
    // Selected anew so that the times come from this one record. A record that arrives with no
    // command pending must stamp the tracking and the distance time alike, and with something
    // other than zero.
    select(kDpDm);
    parse("", "Ef,123456,324000,1620000,0");
    EXPECT_EQ(values().m_trackTime, values().m_distTime) << "the stream's age goes with it";
    EXPECT_NE(values().m_distTime, 0u);
    parse("A\r\n", "A,778899");
    EXPECT_EQ(values().m_instSerial, CString(L"Serial Number: 778899"));
}

// "Ea" has no tilt words of its own here, so the driver remembers the verdict of the last "Ee" in
// tiltExcess and applies it to the measurements that follow, until another "Ee" comes in under the
// limit.
TEST_F(T2DpDmTest, ATiltAboveTheLimitMarksLaterMeasurements) {
    select(kDpDm);
    // 0.0224 as DDD.MMSS is 0.04 degrees; both together 0.0566.
    ASSERT_EQ(parse("Ee\r\n", "Ee,0,0,0,0,90.0000,45.0000,0.0224,0.0224"), 1);
    EXPECT_NEAR(values().m_tiltX, 0.04, 1e-9);
    EXPECT_NEAR(values().m_tiltY, -0.04, 1e-9) << "the cross tilt's sign is turned";
    EXPECT_EQ(driver.GetReplyState().tiltExcess, 1);
    ASSERT_EQ(parse("Ea\r\n", "Ea,00,0,0,0,12.345,90.1230,45.0000"), 1);
    EXPECT_EQ(values().m_replyStatus, 4096);
    // 0.0100 is one arc minute, 0.0167 degrees, and both axes together make about 0.0236. The
    // limit thus lies somewhere between that and 0.0566; the test does not fix it more closely.
    ASSERT_EQ(parse("Ee\r\n", "Ee,0,0,0,0,90.0000,45.0000,0.0100,0.0100"), 1);
    EXPECT_EQ(driver.GetReplyState().tiltExcess, 0);
    ASSERT_EQ(parse("Ea\r\n", "Ea,00,0,0,0,12.345,90.1230,45.0000"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);
}

TEST_F(T2DpDmTest, SettingsAnswersFillTheInstrumentSettings) {
    select(kDpDmQueried);
    // A "Dm" answer names the switch in word 1 and has its value in word 4. For switch 4 the value
    // runs against the pointer state: 0 reads as on, 1 as off, while laserPointerSetting keeps the
    // raw 1.
    ASSERT_EQ(parse("/Dm 4\r\n", "Dm,4,0,0,0"), 1);
    EXPECT_EQ(driver.GetLaserPointerState(), 1);
    ASSERT_EQ(parse("/Dm 4\r\n", "Dm,4,0,0,1"), 1);
    EXPECT_EQ(driver.GetLaserPointerState(), 0);
    EXPECT_EQ(driver.GetInstrumentSettings().laserPointerSetting, 1);
    parse("/Dm 3\r\n", "Dm,3,0,0,4");
    parse("/Dm 0\r\n", "Dm,0,0,0,2");
    parse("/Dm 1\r\n", "Dm,1,0,0,3");
    EXPECT_EQ(parse("/Dm 1\r\n", "Dm,1,0,0,x"), 1) << "unreadable: answered, nothing changed";
    // "Dp" answers are shorter, with the option number in word 1 and its value in word 2. "De"
    // carries temperature, pressure and ppm in words 3 to 5.
    parse("/Dp 3\r\n", "Dp,3,7");
    parse("/Dp 4\r\n", "Dp,4,1");
    parse("/Dp 6\r\n", "Dp,6,5");
    parse("De\r\n", "De,0,0,21.5,1013,12");
    const T2InstrumentSettings& s = driver.GetInstrumentSettings();
    EXPECT_EQ(s.displayIllumination, 4);
    EXPECT_EQ(s.option0, 2);
    EXPECT_EQ(s.option1, 3);
    EXPECT_EQ(s.option3, 7);
    EXPECT_EQ(s.compensator, 1);
    EXPECT_EQ(s.option6, 5);
    EXPECT_DOUBLE_EQ(s.temperature, 21.5);
    EXPECT_DOUBLE_EQ(s.pressure, 1013);
    EXPECT_DOUBLE_EQ(s.ppm, 12);
    parse("/Dp 8\r\n", "Dp,8,75");
    EXPECT_DOUBLE_EQ(values().m_batteryLevel, 75);
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 75%"));
    // The version arrives as a whole number of tenths, so 123 is shown as 12.3.
    parse("/Dp 9\r\n", "Dp,9,123");
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: 12.3"));

    // The abilities answer works on the model's record: a command is withdrawn by setting its
    // length to 0, not by a separate flag.
    ASSERT_EQ(parse("Dq\r\n", "Dq,0,1,1"), 1);
    EXPECT_EQ(record().edmModes[3].command.length, 0);
    EXPECT_EQ(record().edmModes[8].command.length, 0);
    EXPECT_EQ(record().cmdLevelStart.length, 0);
    EXPECT_EQ(record().cmdGuideLightOff.length, 0);
}

class T2KelmirTest : public ReplyParserTest {};

// The pending command decides which keywords count: "a" fails without a distance, while "e" takes
// the angles and leaves the distance unset even when SLM is there. Two horizontal angles in one
// reply (HHD and HHC) make it fail. SLF is in feet, so 10 becomes 3.048 m.
TEST_F(T2KelmirTest, KeywordRepliesByCommand) {
    runTable({
        {kKelmir, "a", "HHD123.45.30VVD90.00.00SLM12.345\r\n", 1, 0, 123.758333, 90.0, 12.345, 1},
        {kKelmir, "e", "HHD123.45.30VVD90.00.00SLM12.345", 1, 0, 123.758333, 90.0, kUnset, 0},
        {kKelmir, "", "HHC123.5VCC90.25SLF10", 1, 0, 123.5, 90.25, 3.048, 1},
        {kKelmir, "a", "HHD123.45.30VVD90.00.00", 0},
        {kKelmir, "a", "HHD1.00.00HHC1VVD90.00.00SLM1", 0},
        {kKelmir, "a", "SLM12.345", 0},
        {kKelmir, "x", "HHD123.45.30VVD90.00.00", 0},
        {kKelmir, "a", "Er:Target is too close", 1, 64},
        {kKelmir, "a", "Wa:Out of tilt range", 1, 4096},
        {kKelmir, "", "i", 1},
        {kKelmir, "", "j", 0},
        {kKelmir, "", "X_leveling_0\xDF 01'30\"", 0, 0},
        {kKelmir, "", "Out", 0, 4096},
    });
    select(kKelmir);
    parse("a", "Er:Target is too close");
    EXPECT_EQ(values().m_replyError, 2);
    // The literal is split because a hex escape takes in all hex digits that follow it, and would
    // swallow the "02". The seconds "305" have an implied decimal point and mean 30.5.
    parse("", "Y_leveling_1\xDF"
              "02'305\"");
    EXPECT_NEAR(values().m_tiltY, 1 + 2 / 60.0 + 30.5 / 3600.0, 1e-12);
    EXPECT_DOUBLE_EQ(values().m_tiltState, 0.6);
    // Runs of blanks in the version text shrink to a single one.
    ASSERT_EQ(parse("f", "V 1.20  build  7"), 1);
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: V 1.20 build 7"));
}

TEST_F(T2KelmirTest, AngleTextsByTheirFormLetter) {
    // The keyword's third letter sets the form: D is degrees.minutes.seconds with further second
    // digits as decimals, C decimal degrees, G gon, M mils of 6400 to the circle. 100.0000.5 is
    // 100.00005 gon, times 0.9 gives 90.000045; 1600 mils is a quarter circle. Other letters and
    // malformed text give 0, which is also a valid angle, so the return value alone does not tell
    // a failure.
    const struct {
        const char* keyword;
        const char* value;
        double degrees;
    } cases[] = {
        {"HHD", "123.45.305", 123 + 45 / 60.0 + 30.5 / 3600.0},
        {"VVD", "90.00.00", 90.0},
        {"HHC", "12.5", 12.5},
        {"HHG", "100.0000.5", 90.000045},
        {"VHM", "1600", 90.0},
        {"HHX", "12", 0.0},
        {"HHD", "12.30", 0.0},
        {"HHC", "x", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(T2::ParseKelmirAngleText(c.keyword, c.value), c.degrees, 1e-9) << c.keyword << c.value;
}

} // namespace
