// The "Ea"/"Ee" replies of the plain instruments and of the Marvet robots: units, missing words,
// streamed angles and the tracking record, the information and configuration answers, and the
// record changes the "B" and "C" answers make.
#include "T2ReplyTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/computation/cogo.h"

namespace {

// The same "Ea", "Ee", "A" and "B" replies are read differently by these models: the two robots
// turn the tilt signs and do not take an ACK as the answer to "Ea", and the models differ in how a
// "B" answer rewrites the target and tilt commands.
constexpr std::uint32_t kEaEe = 0x40004;
constexpr std::uint32_t kGrivane = 0x40000001;
constexpr std::uint32_t kTormel = 0x80000001;
constexpr std::uint32_t kRobot1 = 0x40001;
constexpr std::uint32_t kRobot2 = 0x40002;
const std::string kAck = "\x06";
const std::string kNak = "\x15";

class T2EaEeTest : public ReplyParserTest {};

// Word 1 holds two unit digits. The first is the distance unit: 0 metres, 1 US survey feet (1000
// gives 304.8006), 2 international feet (factor 0.3048). The second is the angle unit: 0 DDD.MMSS,
// 1 gon, 2 mils of 6400, 3 decimal degrees. So 90.1230 under "00" is 90 + 12/60 + 30/3600 =
// 90.208333. An unknown digit in either place gives status 2. Words may be separated by commas or
// by runs of blanks, and the vertical angle comes before the horizontal.
TEST_F(T2EaEeTest, MeasurementsDecodeByTheirUnitWord) {
    runTable({
        {kEaEe, "Ea\r\n", "Ea 00 0 0 0 12.345 90.1230 45.0000\r", 1, 0, 45.0, 90.208333, 12.345, 1},
        {kEaEe, "Ea\r\n", "Ea 20 0 0 0 12.345 90.1230 45.0000", 1, 0, 45.0, 90.208333, 12.345 * 0.3048, 1},
        {kEaEe, "Ea\r\n", "Ea 10 0 0 0 1000 90.1230 45.0000", 1, 0, 45.0, 90.208333, 304.8006096, 1},
        {kEaEe, "Ea\r\n", "Ea,01, 0 ,0,0,12.345,100,50", 1, 0, 45.0, 90.0, 12.345},
        {kEaEe, "Ea\r\n", "Ea  02 0 0 0 12.345   1600 800 ", 1, 0, 45.0, 90.0},
        {kEaEe, "Ea\r\n", "Ea 03 0 0 0 12.345 90.5 45.25", 1, 0, 45.25, 90.5},
        // Word 5 not a number: no distance, angles unchanged, published all the same.
        {kEaEe, "Ea\r\n", "Ea 00 0 0 0 E105 90.1230 45.0000", 1, 64, kUnset, kUnset, kUnset, 1},
        {kEaEe, "Ea\r\n", "Ea 00 0 0 0 12.345 90.1230", 0},
        {kEaEe, "Ea\r\n", "Ea 00 0 0 0 12.345 90.1230 x", 1, 4096},
        {kEaEe, "Ea\r\n", "Ea 09 0 0 0 12.345 90.1230 45", 1, 2},
        {kEaEe, "Ea\r\n", "Ea 90 0 0 0 12.345 90.1230 45", 1, 2},
        {kEaEe, "Ee\r\n", "Ea 00 0 0 0 12.345 90.1230 45.0000", 0},
        {kEaEe, "Ea\r\n", kAck, 1},
        {kEaEe, "Ea\r\n", kNak, 0},
        {kEaEe, "Ej\r\n", "Ej,1,2", 1},
        {kEaEe, "X\r\n", "Q", 0},
    });
}

TEST_F(T2EaEeTest, StreamedAnglesFollowTheInstrumentsAngleUnit) {
    // Streamed angles carry no unit word, so the same digits depend on the unit set in the driver.
    // Unit 0 reads 900000 as 090 degrees 00 00; unit 1 as 90.0000 gon, 81 degrees; unit 2 as
    // 90.0000 mils, 90 * 360 / 6400 = 5.0625; unit 3 divides by 1000; another number leaves the
    // value as it is. Results are not brought back into one circle.
    const struct {
        int unit;
        double vz;
        double hz;
    } cases[] = {
        {0, 90.0, 180.0}, {1, 81.0, 162.0}, {2, 5.0625, 10.125}, {3, 900.0, 1800.0}, {7, 900000, 1800000}};
    for (const auto& c : cases) {
        select(kEaEe);
        driver.SetInstAngleUnit(c.unit);
        ASSERT_EQ(parse("", "0 900000 1800000"), 1) << c.unit;
        EXPECT_NEAR(values().m_vz, c.vz, 1e-9) << c.unit;
        EXPECT_NEAR(values().m_hz, c.hz, 1e-9) << c.unit;
        EXPECT_EQ(values().m_trackNew, 1);
        EXPECT_NEAR(values().m_trackHz, c.hz, 1e-9);
    }
    EXPECT_EQ(parse("\x11", "0 900000 1800000"), 1) << "after DC1";
    // A streamed line that cannot be read, or lacks a word, is no answer at all; it does not
    // become a 4096 as a bad angle in "Ea" does.
    EXPECT_EQ(parse("", "0 900000 x"), 0);
    EXPECT_EQ(parse("", "0 900000"), 0);
}

TEST_F(T2EaEeTest, TiltWordsWithTheErrorMarkSetStatus4096) {
    select(kEaEe);
    // 0.0300 is three arc minutes, 0.05 degrees. 359.5930 is half a minute short of the full
    // circle and must come out as a small negative tilt, not as nearly 360.
    ASSERT_EQ(parse("Ee\r\n", "Ee 0 0 0 0 90 45 0.0300 359.5930"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);
    EXPECT_NEAR(values().m_tiltX, 0.05, 1e-9);
    EXPECT_NEAR(values().m_tiltY, -(30.0 / 3600.0), 1e-9);
    ASSERT_EQ(parse("Ee\r\n", "Ee 0 0 0 0 90 45 0.0100 E"), 1);
    EXPECT_EQ(values().m_replyStatus, 4096);
    EXPECT_NEAR(values().m_tiltX, 0.05, 1e-9) << "unchanged";
    // The mark counts anywhere in the word, so "1E" fails too. Both words have to be read before
    // either tilt is stored; otherwise one axis would be new and the other old.
    ASSERT_EQ(parse("Ee\r\n", "Ee 0 0 0 0 90 45 1E 0.0100"), 1);
    EXPECT_EQ(values().m_replyStatus, 4096);
    EXPECT_NEAR(values().m_tiltY, -(30.0 / 3600.0), 1e-9) << "both stay when one fails";
    EXPECT_EQ(parse("Ee\r\n", "Ee 0 0 0 0 90 45 0.0100"), 0) << "exactly nine words";
}

TEST_F(T2EaEeTest, InformationAndConfigurationAnswersRewriteTheRecord) {
    select(kEaEe);
    ASSERT_EQ(parse("A\r\n", "A,SET5,123456,1.05,2.1"), 1);
    EXPECT_EQ(values().m_instModel, CString(L"Model: SET5"));
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 123456"));
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: 1.05"));
    EXPECT_EQ(values().m_instSoftware, CString(L"Software: 2.1"));
    ASSERT_EQ(parse("Ej\r\n", "Ej,1,2,80"), 1);
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 80%"));

    // A "C" answer rebuilds the commands of modes 0 to 5 as a pair, the configuration line and the
    // measuring command: "/C 0\r\n" is 6 bytes and "Xa\r\n" 4, which gives the length 10. Modes 0
    // and 1 differ in the measuring command, modes 0 and 4 in the configuration.
    ASSERT_EQ(parse("C\r\n", "C,1"), 1);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(record().edmModes[std::size_t(i)].command.length, 10) << i;
    EXPECT_EQ(record().edmModes[0].command.Text(), "/C 0\r\nXa\r\n");
    EXPECT_EQ(record().edmModes[1].command.Text(), "/C 0\r\nXc\r\n");
    EXPECT_EQ(record().edmModes[4].command.Text(), "/C 1\r\nXa\r\n");

    // The words are nearly all different so that the rebuilt command shows where each went: words
    // 4, 6, 7 and 12 become 0, the others return in their places. The record's own text is kept
    // first, to prove that nothing is rewritten while the prism offset option is off.
    const std::string b = "B,1,2,3,4,1,6,7,8,1,10,11,12";
    const std::string tableTarget(record().cmdSendTarget.Text());
    driver.SetPrismOffsetApply(0);
    ASSERT_EQ(parse("B\r\n", b), 1);
    EXPECT_EQ(record().cmdSendTarget.Text(), tableTarget) << "untouched without the prism offset option";
    driver.SetPrismOffsetApply(1);
    ASSERT_EQ(parse("B\r\n", b), 1);
    EXPECT_EQ(record().cmdSendTarget.Text(), "/B 1,2,3,0,1,0,0,8,1,10,11,0\r\n");
    // The length is stored beside the text, so a rewrite has to update both.
    EXPECT_EQ(record().cmdSendTarget.length, int(record().cmdSendTarget.Text().size()));
    EXPECT_EQ(driver.GetInstAngleUnit(), 1);
    EXPECT_EQ(record().cmdTilt.length, 0) << "word 9 is not 2";

    // This model wants word 4 padded to three places, hence the blanks before the 0. Word 9 is 2
    // here, and the tilt command stays.
    select(kTormel);
    driver.SetPrismOffsetApply(1);
    ASSERT_EQ(parse("B\r\n", "B,1,2,3,4,0,6,7,8,2,10,11,12"), 1);
    EXPECT_EQ(record().cmdSendTarget.Text(), "/B 1,2,3,  0,0,0,0,8,2,10,11,0\r\n");
    EXPECT_NE(record().cmdTilt.length, 0) << "word 9 is 2";
    select(kGrivane);
    driver.SetPrismOffsetApply(1);
    ASSERT_EQ(parse("B\r\n", b), 1);
    EXPECT_NE(record().cmdTilt.length, 0) << "the Grivane models keep their tilt";

    select(kEaEe);
    // A refused guide light command is taken as a missing ability: the off and the high command
    // are both emptied, though just the first was sent.
    EXPECT_EQ(parse("*GLOFF\r\n", kNak), 0);
    EXPECT_EQ(record().cmdGuideLightOff.length, 0);
    EXPECT_EQ(record().cmdGuideLightHigh.length, 0);
}

TEST(T2PackedDmsTest, PackedAnglesReadAsTheSurveyLibraryReadsThem) {
    for (double packed : {0.0, 0.0030, 45.0, 90.1230, 90.123045, 123.4530, 179.5959, 180.0, 359.5959,
                          359.59595, 12.7000, 12.3070, -0.0030, -45.3000, 360.0, 400.1234})
        EXPECT_NEAR(T2Text::PackedDms(packed), ddms2d(packed), 1e-10) << packed;
    // The step of 0.100013 passes through nearly the whole circle and often lands on minutes above
    // 59. For i = 7 the value is 0.700091, 70 minutes and 0.91 seconds, which both functions must
    // carry over in the same way.
    for (int i = 0; i < 3600; ++i) {
        const double packed = i * 0.1 + i * 0.000013;
        EXPECT_NEAR(T2Text::PackedDms(packed), ddms2d(packed), 1e-10) << packed;
    }
}

TEST(T2ReplyTextTest, LinesAndDigitsAsTheParsersReadThem) {
    // Leading line ends are skipped, so a reply that follows a stray CR LF is still found; text
    // without a line end counts as a whole line.
    EXPECT_EQ(T2Text::FirstLine("\r\n\nEf,1\r\nnext"), "Ef,1");
    EXPECT_EQ(T2Text::FirstLine("Ef,1\nnext"), "Ef,1");
    EXPECT_EQ(T2Text::FirstLine("\r\n\r"), "");
    EXPECT_EQ(T2Text::FirstLine("no end"), "no end");
    EXPECT_EQ(T2Text::LineEndAt("GET/M/WI31\r\n"), 10u);
    EXPECT_EQ(T2Text::LineEndAt("u\n\r"), 1u);
    EXPECT_EQ(T2Text::FindByte("GET/M/WI31", '/'), 3u);
    // The third argument is the index where the search starts, and the result still counts from
    // the start of the text.
    EXPECT_EQ(T2Text::FindByte("GET/M/WI31", '/', 4), 5u);
    EXPECT_EQ(T2Text::FindByte("GET/M/WI31", '/', 6), std::string_view::npos);
    EXPECT_EQ(T2Text::FindByte("", '/'), std::string_view::npos);
    const struct {
        const char* text;
        bool read;
        long long value;
    } digits[] = {
        {"00025000", true, 25000},
        {"999999999999999999", true, 999999999999999999LL},
        {"0", true, 0},
        {"1234567890123456789", false, 0},
        {"", false, 0},
        {"12 4", false, 0},
        {"+12", false, 0},
        {"-12", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& d : digits) {
        // ReadDigits takes at most 18 digits, a length that cannot overflow a long long; the
        // 19-digit case would fit but is refused by its length. Signs, blanks and points are
        // refused too. The -1 shows that a failed read leaves the value alone.
        long long value = -1;
        EXPECT_EQ(T2Text::ReadDigits(d.text, value), d.read) << d.text;
        EXPECT_EQ(value, d.read ? d.value : -1) << d.text;
    }
}

class T2MarvetRoboticTest : public ReplyParserTest {};

TEST_F(T2MarvetRoboticTest, RepliesToTheRobotsCommands) {
    runTable({
        {kRobot1, "Ea\r\n", "Ea 00 0 0 0 12.345 90.1230 45.0000", 1, 0, 45.0, 90.208333, 12.345, 1},
        {kRobot1, "Ea\r\n", "Ea 10 0 0 0 10 90.1230 45.0000", 1, 0, 45.0, 90.208333, 3.048},
        {kRobot1, "Ea\r\n", "Ea 00 0 0 0 12.345 90.1230 x", 1, 4096, kUnset, kUnset, 12.345, 1},
        {kRobot1, "Ea\r\n", "Ea 00 0 0 0 x 90.1230 45", 1, 64},
        {kRobot1, "Ee\r\n", "Ee 0 0 0 0 90.1230 45.0000 0.0300 359.5930", 1, 0, 45.0, 90.208333},
        {kRobot1, "Ea\r\n", kAck, 0},
        {kRobot1, "*SJ\r\n", kAck, 0},
        {kRobot1, "*GLON\r\n", kAck, 1},
        {kRobot1, "*ST1\r\n", kNak, 1, 7},
        {kRobot1, "*/PG 0,30.0,62.5\r\n", kNak, 1, T2::kReflectorRefused},
        {kRobot1, "X\r\n", kNak, 0},
        {kRobot1, "T1 1\r\n", "T1 ok", 1},
        {kRobot1, "T1 1\r\n", "T2 ok", 0},
        {kRobot1, "*DHA 1\r\n", "OK", 1},
        {kRobot1, "*SJ 1\r\n", "OK", 1, 0},
        {kRobot1, "*TBON\r\n", "E575", 1, 512},
        {kRobot1, "*TBON\r\n", "E999", 0},
    });
    select(kRobot1);
    ASSERT_EQ(parse("Ee\r\n", "Ee 0 0 0 0 90.1230 45.0000 0.0300 359.5930"), 1);
    EXPECT_NEAR(values().m_tiltX, -0.05, 1e-9) << "negated";
    EXPECT_NEAR(values().m_tiltY, 30.0 / 3600.0, 1e-9);
    // Starts at -1 so that the 0 expected below proves GetMeasureError wrote the code.
    int code = -1;
    parse("*/PG 0,30.0,62.5\r\n", kNak);
    EXPECT_EQ(driver.GetMeasureError(&code), T2::kReflectorRefused);
    EXPECT_EQ(code, 0);
}

TEST_F(T2MarvetRoboticTest, TheTrackingRecordPublishesAndAnswersOnlyWhenAsked) {
    select(kRobot1);
    // The record's words are the state, the battery percentage, the horizontal angle, the vertical
    // angle and the distance; "Ea" has the angles the other way round. The return value says
    // whether a pending command was answered, so an unasked record returns 0 although its values
    // are published.
    EXPECT_EQ(parse("", "*ST 5 80 45.0000 90.1230 12.345"), 0) << "unasked";
    EXPECT_EQ(driver.IsTracking(), 1);
    EXPECT_DOUBLE_EQ(values().m_trackHz, 45.0);
    EXPECT_NEAR(values().m_trackVz, 90.208333, 1e-6);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 12.345);
    EXPECT_EQ(values().m_trackNew, 1);
    EXPECT_EQ(values().m_hz, kUnset) << "the measured values stay";

    EXPECT_EQ(parse("*ST1\r\n", "*ST 0 60 45.0000 x"), 0) << "too few words";
    // State 0 ends tracking even though the vertical angle is unreadable. The horizontal angle is
    // readable but stays unset: the two are taken together or not at all.
    EXPECT_EQ(parse("*ST1\r\n", "*ST 0 60 45.0000 x 12 13"), 1);
    EXPECT_EQ(driver.IsTracking(), 0);
    EXPECT_EQ(values().m_replyStatus, 4096);
    EXPECT_EQ(values().m_trackHz, kUnset);

    // The "B" answer sets the stream's distance unit, and "A" takes the last battery text.
    ASSERT_EQ(parse("B\r\n", "B 1 0 0 0 0 0 0 0 0 0 0 0"), 1);
    // Word 1 of the "B" answer was 1, feet, so 10 becomes 3.048 m.
    parse("", "*ST 5 70 45.0000 90.0000 10");
    EXPECT_DOUBLE_EQ(values().m_trackDist, 3.048);
    ASSERT_EQ(parse("A\r\n", "A SRX5 12345 1.0 2.0"), 1);
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 70%"));
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 12345"));
    EXPECT_EQ(values().m_instModel, CString(L"Model: SRX5"));
}

TEST_F(T2MarvetRoboticTest, TheSecondRobotsTargetCommandTakesTheConstantWhenSent) {
    select(kRobot2);
    // Word 4 is the place of the prism constant. Whatever the instrument sends there, here a
    // printf conversion, is replaced by 0 in the stored command. RobotTargetCommand then puts in
    // the constant as a whole number, -30.4 giving -30, while words 6, 7 and 12 stay 0.
    ASSERT_EQ(parse("B\r\n", "B 2 3 4 %n 5 6 7 8 9 10 11 12"), 1);
    EXPECT_EQ(record().cmdSendTarget.Text(), "/B 2,3,4,0,5,0,0,8,9,10,11,0\r\n");
    EXPECT_EQ(driver.RobotTargetCommand(-30.4), "/B 2,3,4,-30,5,0,0,8,9,10,11,0\r\n");
    ASSERT_EQ(parse("A\r\n", "A SRX 778899 1.0 2.0"), 1);
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 778899"));
}

TEST_F(T2MarvetRoboticTest, ARemoteControlKeyPressesTheMeasuringBarsMeasureButton) {
    TestHarness harness;
    struct Bar : CMeasuringBarServices {
        HWND GetBarWindow() override { return window; }
        HWND window = nullptr;
    } bar;
    bar.window = ::CreateWindow(L"Static", L"bar", 0, 0, 0, 10, 10, nullptr, nullptr);
    ASSERT_NE(bar.window, nullptr);
    CMeasuringBarServices::Install(&bar);
    select(kRobot1);
    // The key arrives unasked and answers no command, hence the 0; its effect is a message to the
    // bar's window.
    EXPECT_EQ(parse("", "*RCA"), 0);
    // Uninstalled before the next assertion, which returns from the test on failure: bar is a
    // local object, and the installed pointer must not outlive it.
    CMeasuringBarServices::Install(nullptr);
    MSG msg{};
    // PeekMessage returns posted messages, not sent ones, so this also shows that the key press is
    // queued and not handled inside the parser.
    ASSERT_TRUE(::PeekMessage(&msg, bar.window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(2587));
    ::DestroyWindow(bar.window);
}

} // namespace
