// The Pradel check-numbered replies with their field decoders, the framed "TC" replies with the
// conditions' distance unit, and the Elta keyword replies.
#include "T2ReplyTestSupport.h"

namespace {

// Feeds single replies to the parser without any instrument, each paired with the request that it
// answers. The table rows hold the model code, the request, the reply, the expected return and
// then the expected values, with {} in places where a row has no value to compare. The same reply
// can be accepted after one request and refused after another, so the request is part of each
// case. Exchanges that build up state, such as a unit or a model line, are written as ordered
// parse() calls after select().
constexpr std::uint32_t kPradel = 0x2000001;
constexpr std::uint32_t kTc = 0x400001;
constexpr std::uint32_t kElta = 0x800001;
const std::string kMeasure = "C067\x03\r\n";

// Wraps a word as 0x01, "CT", 0x02, the word, 0x03, the check character, 0x04 and CR LF. The
// caller supplies the check character; it is not computed here. The first literal ends after \x01
// because the C that follows is a hex digit and would join the escape.
std::string frame(const std::string& word, char check) {
    return "\x01"
           "CT\x02" +
           word + "\x03" + std::string(1, check) + "\x04\r\n";
}

class T2PradelTest : public ReplyParserTest {};

TEST_F(T2PradelTest, FieldsDecodeByLengthAndUnit) {
    // With unit d the digits are degrees, minutes and seconds: "0901234" is 90 + 12/60 + 34/3600 =
    // 90.2094444, and an eighth digit adds tenths, so "09012345" has 34.5 seconds. With unit g,
    // "20000000" and "2000000" are both 200 gon, times 0.9 = 180 degrees. Six digits, an unknown
    // unit or a letter among the digits are refused.
    const struct {
        const char* field;
        char unit;
        int ok;
        double degrees;
    } angles[] = {{"0901234", 'd', 1, 90.2094444}, {"09012345", 'd', 1, 90.2095833},
                  {"20000000", 'g', 1, 180.0},     {"2000000", 'g', 1, 180.0},
                  {"090123", 'd', 0, 0},           {"0901234", 'x', 0, 0},
                  {"09a1234", 'd', 0, 0}};
    for (const auto& c : angles) {
        double degrees = 0;
        EXPECT_EQ(T2::DecodePradelAngle(c.field, c.unit, degrees), c.ok) << c.field;
        // Rows that must be refused carry a filler 0, so the angle is compared just for accepted
        // fields.
        if (c.ok) {
            EXPECT_NEAR(degrees, c.degrees, 1e-6) << c.field;
        }
    }
    double metres = 0;
    // The last two digits are hundredths of the unit: "0123456" is 1234.56 m, and "1000000" is
    // 10000.00 ft, times 0.3048 = 3048 m.
    EXPECT_EQ(T2::DecodePradelDistance("0123456", 'm', metres), 1);
    EXPECT_NEAR(metres, 1234.56, 1e-9);
    EXPECT_EQ(T2::DecodePradelDistance("1000000", 'f', metres), 1);
    EXPECT_NEAR(metres, 3048.0, 1e-9);
    EXPECT_EQ(T2::DecodePradelDistance("0123456", 'x', metres), 0);
    EXPECT_EQ(T2::DecodePradelDistance("", 'm', metres), 0);
}

TEST_F(T2PradelTest, MeasurementsAndTheInformationExchange) {
    // The zenith angle comes before the horizontal one in the reply, while the expected columns
    // list the horizontal angle first. In the "<" row 0901234 is therefore the zenith 90.2094444
    // and 1801200 the circle 180.2. A "?" reply puts the distance and its own unit in front and
    // must end with the closing plus sign.
    runTable({
        {kPradel, kMeasure, "<0901234+1801200+d123", 1, 0, 180.2, 90.2094444},
        {kPradel, kMeasure, "'20000000+10000000+g123", 1, 0, 90.0, 180.0},
        {kPradel, kMeasure, "<0901234+1801200+x123", 0},
        {kPradel, kMeasure, "<0901234+1801200", 0},
        {kPradel, kMeasure, "<09012341801200", 0},
        {kPradel, kMeasure, "?+0123456m0901234+1801200d+", 1, 0, 180.2, 90.2094444, 1234.56, 1},
        {kPradel, kMeasure, "?+0123456x0901234+1801200d+", 0},
        {kPradel, kMeasure, "?+0123456m0901234+1801200d", 0},
        {kPradel, "C99\x03\r\n", "<0901234+1801200+d123", 0},
        {kPradel, "Z34093\x03\r\n", "006", 1},
        {kPradel, "J+12\x03\r\n", "006", 1},
        {kPradel, "X1\x03\r\n", "006", 0},
    });
    select(kPradel);
    const std::string info = "IZZZ\x03\r\n";
    // This exchange takes three replies, and 0 here means that more is to come. The model line is
    // kept between calls, so both texts can be read once the serial line has returned 1.
    EXPECT_EQ(parse(info, "006"), 0);
    EXPECT_EQ(parse(info, "RTS-822"), 0) << "the model line is not yet the answer";
    EXPECT_EQ(parse(info, "S123456"), 1);
    EXPECT_EQ(values().m_instModel, CString(L"Model: RTS-822"));
    EXPECT_EQ(values().m_instSerial, CString(L"Serial Number: S123456"));
}

class T2TcTest : public ReplyParserTest {};

TEST_F(T2TcTest, FramedRequestsAndTheirReplies) {
    // Nine digits are four for degrees, two each for minutes and seconds, and one for tenths:
    // 012345300 is 123 degrees 45' 30.0", or 123.758333. Seven digits are refused, and so is a VA
    // reply to an HA request. Distances count in thousandths, so SD:1000 is 1.0 while the unit is
    // metres. A bare "TC" answers $DNX but not $MSR.
    runTable({
        {kTc, frame("?HAN", 'R'), "TC HA:012345300x", 1, {}, 123.758333},
        {kTc, frame("?HAN", 'R'), "TC HA#012345300x", 1, {}, 123.758333},
        {kTc, frame("?HAN", 'R'), "TC VA:012345300x", 0},
        {kTc, frame("?HAN", 'R'), "TC HA:0123453x", 0},
        {kTc, frame("?VAN", ' '), "TC VA:009000000x", 1, 0, {}, 90.0},
        {kTc, frame("$MSR", 'R'), "OKx", 1},
        {kTc, frame("$MSR", 'R'), "TCx", 0},
        {kTc, frame("!HAN0000000", 'a'), "TC!x", 1},
        {kTc, frame("$DNX", 'J'), "TCx", 1},
        {kTc, frame("?XYZ", 'J'), "TCx", 0},
        {kTc, "DISTANCE", "TC SD:1000 VA:0 x", 1, 0, {}, {}, 1.0},
        {kTc, "DISTANCE", "TC HD:1000 VA:0 x", 0},
        {kTc, "", "", 0},
    });
    select(kTc);
    // The unit letter stands at index 9 after the colon, or at 10 when a digit comes first. F
    // gives 1, N gives 2 and M gives 3.
    ASSERT_EQ(parse(frame("?CND", 'P'), "TCCND:000000000F00x"), 1);
    EXPECT_EQ(driver.GetReplyState().tcDistUnit, 1);
    // The same text gave 1.0 in the table above. The unit read from the conditions now makes it
    // 1.000 US survey foot, 1200/3937 m = 0.3048006, so the conditions have to be parsed before a
    // distance.
    ASSERT_EQ(parse("DISTANCE", "TC SD:1000 VA:0 x"), 1);
    EXPECT_NEAR(values().m_slopeDist, 0.3048006, 1e-7);
    // One slope distance reply fills the tracking distance as well.
    EXPECT_DOUBLE_EQ(values().m_trackDist, values().m_slopeDist);
    ASSERT_EQ(parse(frame("?CND", 'P'), "TCCND:0000000003Nx"), 1) << "a digit 0 to 5 at 9 moves the unit on";
    EXPECT_EQ(driver.GetReplyState().tcDistUnit, 2);
    ASSERT_EQ(parse(frame("?CND", 'P'), "TCCND:000000000Mx"), 1);
    EXPECT_EQ(driver.GetReplyState().tcDistUnit, 3);
    EXPECT_EQ(parse(frame("?CND", 'P'), "TCCNDX:1x"), 0);

    ASSERT_EQ(parse(frame("?BAT", 'R'), "TCBAT:4x"), 1);
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 80%"));
    ASSERT_EQ(parse(frame("?SER", '%'), "TCSER:123456x"), 1);
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 123456"));

    // Mode 2 has no command until the instrument accepts the reflectorless target. That acceptance
    // fills in the mode commands, each a run of frames sent as one text: target type, display
    // setting, then measure.
    EXPECT_EQ(record().edmModes[2].command.length, 0);
    ASSERT_EQ(parse(frame("!TGTR", '^'), "TC!="), 1);
    EXPECT_EQ(record().edmModes[2].command.Text(),
              frame("!TGTR", '^') + frame("!TGTN", 'Z') + frame("$DNX", 'J') + frame("$MSR", 'R'));
    EXPECT_EQ(record().edmModes[0].command.Text(),
              frame("!TGTP", '\\') + frame("$DNX", 'J') + frame("$MSR", 'R'));
    // The stored length must match the text exactly, since a length of 0 is how a mode shows that
    // it has no command.
    EXPECT_EQ(record().edmModes[3].command.length, int(record().edmModes[3].command.Text().size()));
    // Selecting the model again reloads its record and drops the commands built above, so the
    // refusal is tested from an empty mode 2.
    select(kTc);
    EXPECT_EQ(parse(frame("!TGTN", 'Z'), "TC!x"), 0) << "the instrument refused reflectorless targets";
    EXPECT_EQ(record().edmModes[2].command.length, 0);
}

class T2EltaTest : public ReplyParserTest {};

TEST_F(T2EltaTest, MeasurementAndInformationReplies) {
    // The trailing word sets the angle unit. DMS packs minutes and seconds after the point, so
    // 123.4530 is 123 degrees 45' 30"; 1600 mil of 6400 is 90 degrees; 200 grd is 180. Without
    // that word the DMS form is assumed, and a plain "12" is refused. A distance without a unit
    // counts as metres. FMS requires a distance in its reply, while FMW accepts angles alone.
    runTable({
        {kElta, "FMS\r\n", "SD|12.345|m|Hz|123.4530|V1|90.0000|DMS", 1, 0, 123.758333, 90.0, 12.345},
        {kElta, "FMS\r\n", "SD|10|ft|Hz|1600|V1|1600|mil", 1, 0, 90.0, 90.0, 3.048},
        {kElta, "FMS\r\n", "SD|10|Hz|200|V1|100|grd", 1, 0, 180.0, 90.0, 10.0},
        {kElta, "FMS\r\n", "SD|10|m|Hz|12.5|V1|90.25|deg", 1, 0, 12.5, 90.25, 10.0},
        {kElta, "FMS\r\n", "Hz|123.4530|V1|90.0000", 0},
        {kElta, "FMW\r\n", "Hz|123.4530|V1|90.0000", 1, 0, 123.758333, 90.0},
        {kElta, "FMW\r\n", "Hz|12|V1|90.0000", 0},
        {kElta, "FMW\r\n", "Hz|x|V1|90.0000|deg", 0},
        {kElta, "!KHz 0\r\n", "Q", 1},
        {kElta, "!KA    |           0.035 m   \r\n", "Q", 1},
        {kElta, "?K99\r\n", "Q", 0},
    });
    select(kElta);
    // The two requests differ just in the case of their last letter: a asks for the serial number
    // and A for the firmware, so keywords must be compared with case.
    ASSERT_EQ(parse("?K00a\r\n", "!K00a|123456"), 1);
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 123456"));
    // The padding after the firmware version is trimmed before the text is stored.
    ASSERT_EQ(parse("?K00A\r\n", "!K00A|R55 2.10   "), 1);
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: R55 2.10"));
}

} // namespace
