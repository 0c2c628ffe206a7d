// The GSI Online replies: word decoding by unit code and width, which reply answers which
// request, the error numbers' statuses, and the commands a refusing instrument loses; and the
// GSI-8 blocks of the older instruments.
#include "T2ReplyTestSupport.h"

namespace {

constexpr std::uint32_t kGsi = 0x10002;
constexpr std::uint32_t kGsi8 = 0x10004;

// The inherited helpers select a model, store a request and parse a reply. A table row holds
// model, request, reply and expected result, followed by status, horizontal angle, vertical angle
// and slope distance.
class T2GsiTest : public ReplyParserTest {};

// The digit before the sign picks the unit. With 4 the data are degrees, minutes and tenths of
// seconds: 09012345 is 90 12 34.5, or 90 + 12/60 + 34.5/3600 = 90.2095833. With 3 they are degrees
// with five decimals, so 18000000 is 180. For distances, 0 means millimetres, 1 thousandths of a
// foot (10000 is 10 ft = 3.048 m), 6 tenths and 8 hundredths of a millimetre. The width is checked
// too: a word with four digits is refused.
TEST_F(T2GsiTest, WordsDecodeByUnitAndAnswerOnlyTheirOwnRequest) {
    runTable({
        {kGsi, "GET/M/WI22\r\n", "22.104+09012345", 1, {}, {}, 90.2095833},
        {kGsi, "GET/M/WI21\r\n", "21.103+18000000", 1, {}, 180.0},
        {kGsi, "GET/M/WI21\r\n", "*21.103+0000000018000000", 1, {}, 180.0},
        {kGsi, "GET/M/WI31\r\n", "*31..00+0000000000012345", 1, 0, {}, {}, 12.345},
        {kGsi, "GET/M/WI31\r\n", "31..01+00010000", 1, 0, {}, {}, 3.048},
        {kGsi, "GET/M/WI31\r\n", "31..06+00123456", 1, 0, {}, {}, 12.3456},
        {kGsi, "GET/M/WI31\r\n", "31..08+01234567", 1, 0, {}, {}, 12.34567},
        // Gon is a GSI-8 unit only; other units and other words are no answer.
        {kGsi, "GET/M/WI21\r\n", "21.102+20000000", 0},
        {kGsi, "GET/M/WI31\r\n", "31..05+00012345", 0},
        {kGsi, "GET/M/WI21\r\n", "22.104+09012345", 0},
        {kGsi, "GET/M/WI21\r\n", "21.104+0901", 0},
        {kGsi, "GET/M/WI21\r\n", "21.104+09x12345", 0},
        // The index asked for is the number after the "I" of the request's third word.
        {kGsi, "GET/I/WI21/1\r\n", "21.103+18000000", 1, {}, 180.0},
        {kGsi, "GET/M\r\n", "21.103+18000000", 0},
        {kGsi, "GET/M/W21\r\n", "21.103+18000000", 0},
        {kGsi, "GET/M/WI\r\n", "21.103+18000000", 0},
        {kGsi, "GET/M/WI2x\r\n", "21.103+18000000", 0},
        // The requests answered by '?'.
        {kGsi, "SET/161/0\r\n", "?", 1},
        {kGsi, "POSIT/A/180/90\r\n", "?", 1, 0},
        {kGsi, "PUT/58...8+00000000 \r\n", "?", 1},
        {kGsi, "a\r\n", "?", 1},
        {kGsi, "GSI/EXTEND\r\n", "?", 1},
        {kGsi, "CONF/90\r\n", "0091/0009", 0},
        {kGsi, "b\r\n", "?", 0},
    });
}

// The same block read by the parser of the model selected at the time, not of the last one used.
TEST_F(T2GsiTest, EachReplyGoesToTheParserOfTheModelSelectedThen) {
    // The horizontal word is in gon, 200 gon being 180 degrees, and the vertical one is
    // sexagesimal. "p" is a request of the GSI-8 model, so the same pair of strings tells which
    // parser is at work.
    const std::string block = "21.102+20000000 22.104+09000000";
    select(kGsi);
    ASSERT_EQ(parse("GET/M/WI21\r\n", "21.103+18000000"), 1);
    EXPECT_EQ(parse("p\r\n", block), 0) << "no GSI Online request";
    select(kGsi8);
    ASSERT_EQ(parse("p\r\n", block), 1);
    EXPECT_DOUBLE_EQ(values().m_hz, 180.0);
    // Switching back matters as much as switching over: the GSI-8 parser has just succeeded with
    // this block and must no longer be asked.
    select(kGsi);
    EXPECT_EQ(parse("p\r\n", block), 0);
}

TEST_F(T2GsiTest, AngleAndDistanceArePublishedWithTheMeasuringSetUpsVerdict) {
    select(kGsi);
    // A marker: while it stays 7, nothing has been published.
    values().m_replyStatus = 7;
    ASSERT_EQ(parse("GET/M/WI22\r\n", "22.104+09000000"), 1);
    EXPECT_EQ(values().m_replyStatus, 7) << "no horizontal angle yet";
    EXPECT_EQ(values().m_trackVz, kUnset);
    // 04530000 is 45 degrees 30 minutes, or 45.5. Now that a horizontal angle is stored, the next
    // vertical word completes the pair and publishes both.
    ASSERT_EQ(parse("GET/M/WI21\r\n", "21.104+04530000"), 1);
    ASSERT_EQ(parse("GET/M/WI22\r\n", "22.104+09000000"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);
    EXPECT_DOUBLE_EQ(values().m_trackHz, 45.5);
    EXPECT_DOUBLE_EQ(values().m_trackVz, 90.0);
    EXPECT_EQ(values().m_trackNew, 0);

    // The refusal counts as an answer and is remembered beyond this exchange, so it colours the
    // measurements that follow.
    ASSERT_EQ(parse("SET/160/0\r\n", "@W127"), 1);
    EXPECT_EQ(driver.GetReplyState().gsiMeasureSetupRefused, 1);
    // The distance is still stored and published; the earlier refusal shows up in the status
    // alone.
    ASSERT_EQ(parse("GET/M/WI31\r\n", "31..00+00012345"), 1);
    EXPECT_EQ(values().m_replyStatus, 2) << "measured without the set-up";
    EXPECT_DOUBLE_EQ(values().m_trackDist, 12.345);
    // Accepting the same command later clears the remembered refusal, and the next distance has
    // status 0 again.
    ASSERT_EQ(parse("SET/160/0\r\n", "?"), 1);
    EXPECT_EQ(driver.GetReplyState().gsiMeasureSetupRefused, 0);
    ASSERT_EQ(parse("GET/M/WI31\r\n", "31..00+00012345"), 1);
    EXPECT_EQ(values().m_replyStatus, 0);
    EXPECT_EQ(driver.GetLastCommand(), "GET/M/WI31") << "cut at its line end";
}

// The number after the letter selects the status, with @E and @W both accepted. A number with no
// mapping, such as 999, gives 2, and so does a bare "@E", whose error number is then 0.
TEST_F(T2GsiTest, ErrorNumbersGiveTheirStatusesAndCountAsAnswers) {
    const struct {
        const char* reply;
        int status;
        int error;
    } cases[] = {{"@E100", 8192, 100},   {"@E139", 64, 139}, {"@W158", 4096, 158},
                 {"@E182", 0x4000, 182}, {"@E999", 2, 999},  {"@E", 2, 0}};
    for (const auto& c : cases) {
        select(kGsi);
        EXPECT_EQ(parse("GET/M/WI31\r\n", c.reply), 1) << c.reply;
        EXPECT_EQ(values().m_replyStatus, c.status) << c.reply;
        EXPECT_EQ(values().m_replyError, c.error) << c.reply;
    }
    select(kGsi);
    values().m_replyStatus = 7;
    // The meaning of 127 depends on the request: 512 for a positioning command, whereas a refused
    // setting below leaves the status untouched.
    EXPECT_EQ(parse("POSIT/S/1\r\n", "@W127"), 1);
    EXPECT_EQ(values().m_replyStatus, 512);
}

TEST_F(T2GsiTest, RefusedCommandsRemoveWhatTheInstrumentCannotDo) {
    select(kGsi);
    values().m_replyStatus = 7;
    // One refused command empties the whole on and off pair, so the driver cannot offer half a
    // function.
    ASSERT_EQ(parse("SET/36/0\r\n", "@W127"), 1);
    EXPECT_EQ(record().cmdLaserOff.length, 0);
    EXPECT_EQ(record().cmdLaserOn.length, 0);
    EXPECT_EQ(values().m_replyStatus, 7) << "the status stays";

    // Order counts. The refusal of GSI/EXTEND means something only once PASSWORD has been refused
    // as well, so the first attempt must leave the turning commands in place.
    parse("GSI/EXTEND\r\n", "@W127");
    EXPECT_NE(record().cmdTurnTo.length, 0) << "only after a refused PASSWORD";
    parse("PASSWORD\r\n", "@W127");
    // The command sent after connecting is blanked from its first character when PASSWORD is
    // refused.
    EXPECT_EQ(record().cmdAfterConnect.text[0], ' ');
    // The same refusal as before, now with PASSWORD refused, removes turning, searching and target
    // recognition together.
    parse("GSI/EXTEND\r\n", "@W127");
    EXPECT_EQ(record().cmdTurnTo.length, 0);
    EXPECT_EQ(record().cmdSearch.length, 0);
    EXPECT_EQ(record().cmdAtrOn.length, 0);

    // The guide light follows the same two-step rule, with SET/80/0 as the condition.
    parse("SET/35/0\r\n", "@W127");
    EXPECT_NE(record().cmdGuideLightLow.length, 0) << "only after a refused SET/80/0";
    parse("SET/80/0\r\n", "@W127");
    parse("SET/35/0\r\n", "@W127");
    EXPECT_EQ(record().cmdGuideLightLow.length, 0);
    EXPECT_EQ(record().cmdGuideLightOff.length, 0);

    // A refused query can also take away a capability: asking for the type empties distance mode
    // 4, and asking for tilt word 61 empties the tilt command.
    parse("GET/I/WI13\r\n", "@W127");
    EXPECT_EQ(record().edmModes[4].command.length, 0);
    parse("GET/M/WI61\r\n", "@W127");
    EXPECT_EQ(record().cmdTilt.length, 0);

    // The removals live in the driver's working copy of the row, so a fresh selection brings the
    // commands back.
    ASSERT_EQ(driver.SelectModel(kGsi, 1), 1);
    EXPECT_NE(record().cmdLaserOn.length, 0) << "selecting the model restores the row";
}

TEST_F(T2GsiTest, InformationWordsFillTheTextsAndTheTypeDegradesTheModel) {
    select(kGsi);
    // The data are padded with zeros to the word's width, and the leading ones are dropped from
    // the text.
    ASSERT_EQ(parse("GET/I/WI12\r\n", "12....+00123456"), 1);
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 123456"));
    // The number after the slash carries the answer: 9 is shown as 100%, and in the firmware reply
    // below 325 is shown as 3.25.
    ASSERT_EQ(parse("CONF/90\r\n", "0090/0009"), 1);
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 100%"));
    ASSERT_EQ(parse("CONF/182\r\n", "0182/0325"), 1);
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: 3.25"));

    // The type is padded to sixteen characters, so the zeros in front have to go before its
    // letters are examined.
    ASSERT_EQ(parse("GET/I/WI13\r\n", "*13....+0000000TCRA1203p"), 1);
    EXPECT_EQ(values().m_instModel, CString(L"Model: TCRA1203p"));
    EXPECT_NE(record().edmModes[2].command.length, 0) << "R: reflectorless";
    EXPECT_NE(record().cmdSearch.length, 0) << "p: motorised";

    // The type reply removes commands but does not put any back, so the full row is needed again
    // before the next type is tried.
    select(kGsi);
    // Neither R nor p: the reflectorless modes 2 and 3 are emptied along with the search and
    // target recognition commands.
    ASSERT_EQ(parse("GET/I/WI13\r\n", "*13....+0000000000TC1203"), 1);
    EXPECT_EQ(record().edmModes[2].command.length, 0);
    EXPECT_EQ(record().edmModes[3].command.length, 0);
    EXPECT_EQ(record().cmdSearch.length, 0);
    EXPECT_EQ(record().cmdAtrOff.length, 0);
}

TEST_F(T2GsiTest, TiltWordsKeepTheirSign) {
    select(kGsi);
    // 00000300 is 0 degrees 0 minutes 30.0 seconds, and the minus sign has to survive although the
    // degrees and minutes are zero.
    ASSERT_EQ(parse("GET/I/WI61\r\n", "61..04-00000300"), 1);
    EXPECT_NEAR(values().m_tiltX, -30.0 / 3600.0, 1e-12);
    ASSERT_EQ(parse("GET/I/WI62\r\n", "62..04+00000150"), 1);
    EXPECT_NEAR(values().m_tiltY, 15.0 / 3600.0, 1e-12);
    EXPECT_EQ(values().m_replyStatus, 0);
    EXPECT_EQ(parse("GET/I/WI61\r\n", "61..03-00000300"), 0) << "tilts are sexagesimal";
}

// One block carries several words, each with its own unit digit. "p" needs words 21 and 22, while
// "u" and "B" also take 31. One bad unit, 5 for the distance or 9 for an angle, voids the whole
// block. Error 158 answers "p" with status 4096, but 127 does not.
TEST_F(T2GsiTest, Gsi8BlocksAnswerTheAngleAndDistanceRequests) {
    runTable({
        {kGsi8, "p\r\n", "21.102+20000000 22.104+09000000", 1, 0, 180.0, 90.0},
        {kGsi8, "u\r\n", "21.104+18000000 22.104+09000000 31..00+00012345", 1, 0, 180.0, 90.0, 12.345},
        // Without word 31 the distance is unset, and the block still answers.
        {kGsi8, "u\r\n", "21.104+18000000 22.104+09000000", 1, 0, 180.0, 90.0, kUnset},
        {kGsi8, "B\r\n", "21.103+18000000 22.103+09000000 31..00+00012345", 1, 0, 180.0, 90.0, 12.345},
        {kGsi8, "u\r\n", "21.104+18000000 22.104+09000000 31..05+00012345", 0},
        {kGsi8, "p\r\n", "21.104+18000000 22.109+09000000", 0},
        {kGsi8, "p\r\n", "21.104+18000000", 0},
        {kGsi8, "x\r\n", "21.104+18000000 22.104+09000000", 0},
        {kGsi8, "p\r\n", "?", 0},
        {kGsi8, "p\r\n", "@E158", 1, 4096},
        {kGsi8, "p\r\n", "@E127", 0},
    });
    select(kGsi8);
    // For "u" error 127 does count as an answer, and it takes "u" out of the measuring command
    // while "B" stays as the remaining way to get a distance.
    ASSERT_EQ(parse("u\r\n", "@E127"), 1);
    EXPECT_EQ(record().cmdMeasureDistance.Text().find("u\r\n"), std::string_view::npos);
    EXPECT_NE(record().cmdMeasureDistance.Text().find("B\r\n"), std::string_view::npos);
    // The removal concerns what will be sent; a block arriving while "u" is pending is still read.
    ASSERT_EQ(parse("u\r\n", "21.104+18000000 22.104+09000000 31..00+00012345"), 1);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 12.345);
}

} // namespace
