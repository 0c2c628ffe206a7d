// The GeoCOM replies: which reply answers which request, the return codes' statuses, and the
// values, information texts and command rewrites the replies leave in the driver.
#include "T2TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Replies carry angles in radians and the driver keeps degrees, so 0.5 in a reply is expected as
// 0.5 * 57.29578 = 28.6479. The full double precision matters, because EXPECT_DOUBLE_EQ accepts a
// difference of no more than four units in the last place.
constexpr double kDegPerRad = 57.295779513082195;

// Replies go straight from a string into the parser with no link in between, so a test controls
// both halves of an exchange. The services are declared before the driver, which makes them exist
// before it is constructed and outlive its destructor; keep that order.
class T2GeoComTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    T2GeoComTest() { EXPECT_EQ(driver.SelectModel(0x10001, 1), 1); }
    // The request has to be stored first, since the parser judges a reply by the command that is
    // pending. The result is 1 when the reply answers that command and 0 when it does not.
    int parse(const std::string& command, const std::string& reply) {
        driver.SetLastCommand(command);
        return driver.ParseReply(reply, 0);
    }
    const T2Values& values() const { return driver.GetValues(); }

    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

// A row passes when the transaction after "%R1P,0," matches the request and the words its return
// code needs are there. The status depends on both: code 8723 gives 0x20000 after request 9029 but
// 2 after 9013. Code 1285 answers 2108 with two angles and no distance, giving status 64. Not
// being answered does not mean nothing was written: 2113 with code 5 returns 0 yet leaves status 2
// and error 5, and 2107 with one angle returns 0 after clearing both.
TEST_F(T2GeoComTest, RepliesAnswerTheirOwnTransactionAndMapTheReturnCode) {
    const struct {
        const char* command;
        const char* reply;
        int answered;
        int status;
        int error;
    } cases[] = {
        {"%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:1284,0.5,1.5,12.345", 1, 0, 0},
        {"%R1Q,2107,2107:1\r\n", "%R1P,0,2108:1284,0.5,1.5,12.345", 0, 7, 7},
        {"%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:1285,0.5,1.5", 1, 64, 1285},
        {"%R1Q,2107,2107:1\r\n", "%R1P,0,2107:1283,0.5,1.5", 1, 0, 0},
        {"%R1Q,2003,2003:1\r\n", "%R1P,0,2003:1283,0.5,1.5,0,0,0,0,1", 1, 256, 1283},
        {"%R1Q,2117,2117:\r\n", "%R1P,0,2117:1284,0.5,1.5,3", 1, 0, 0},
        {"%R1Q,9037,9037:0.07,0.07,0\r\n", "%R1P,0,9037:8710", 1, 512, 8710},
        {"%R1Q,9037,9037:0.07,0.07,0\r\n", "%R1P,0,9037:8713", 1, 512, 8713},
        {"%R1Q,9029,9029:0.1,0.1,0\r\n", "%R1P,0,9029:8723", 1, 0x20000, 8723},
        {"%R1Q,9013,9013:\r\n", "%R1P,0,9013:8723", 1, 2, 8723},
        {"%R1Q,9013,9013:\r\n", "%R1P,0,9013:1", 1, 512, 1},
        {"%R1Q,9111,9111:\r\n", "%R1P,0,9111:1", 1, 512, 1},
        {"%R1Q,2008,2008:1,1\r\n", "%R1P,0,2008:27", 1, 0x40000, 27},
        {"%R1Q,2008,2008:1,1\r\n", "%R1P,0,2008:1292", 1, 64, 1292},
        {"%R1Q,2008,2008:1,1\r\n", "%R1P,0,2008:3077\r\n", 1, 2, 3077},
        {"%R1Q,2113,2113:\r\n", "%R1P,0,2113:5", 0, 2, 5},
        {"%R1Q,2113,2113:\r\n", "%R1P,0,2113:0", 1, 0, 0},
        {"%R1Q,2107,2107:1\r\n", "%R1P,0,2107:0,0.5", 0, 0, 0},
        {"%R1Q,17008,17008:3\r\n", "%R1P,0,17008:1", 1, T2::kTargetRefused, 1},
        {"%R1Q,17032,17032:\"P\",0,1,\"x\"\r\n", "%R1P,0,17032:27", 1, 0x40000, 27},
        // Replies that name no transaction, or a different one, change nothing.
        {"%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108", 0, 7, 7},
        {"%R1Q,2108,2108:0,1\r\n", "%R1P,0,x:0", 0, 7, 7},
        {"", "%R1P,0,2108:0,1,1,1", 0, 7, 7},
        {"%R1Q,2108,2108:0,1\r\n", "", 0, 7, 7},
    };
    for (const auto& c : cases) {
        // The rows share one driver, so both fields are seeded again each time. No mapped status
        // or code in the table is 7, so a 7 that survives proves that the reply left the field
        // alone.
        driver.GetValues().m_replyStatus = 7;
        driver.GetValues().m_replyError = 7;
        EXPECT_EQ(parse(c.command, c.reply), c.answered) << c.reply << " to " << c.command;
        EXPECT_EQ(values().m_replyStatus, c.status) << c.reply;
        EXPECT_EQ(values().m_replyError, c.error) << c.reply;
    }
    // This answer has no "%R1P" header and no return code, so it is recognised by the pending "c"
    // and its leading question mark.
    EXPECT_EQ(parse("c\r\n", "?x"), 1) << "the stop's answer";
}

TEST_F(T2GeoComTest, AMeasurementFillsTheValuesAndPublishesThem) {
    // The words after the code are horizontal angle, vertical angle and distance. Code 1284 still
    // yields a complete measurement, and the distance goes to both the slope and the tracking
    // value.
    ASSERT_EQ(parse("%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:1284,0.5,1.5,12.345"), 1);
    EXPECT_NEAR(values().m_hz, 28.6479, 1e-4);
    EXPECT_NEAR(values().m_vz, 85.9437, 1e-4);
    EXPECT_DOUBLE_EQ(values().m_slopeDist, 12.345);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 12.345);
    EXPECT_EQ(values().m_trackNew, 1);

    // Two words are enough with code 1285. The earlier 12.345 must be wiped, or the new angle of
    // 0.25 rad would be paired with the distance of another shot.
    ASSERT_EQ(parse("%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:1285,0.25,1.5"), 1);
    EXPECT_DOUBLE_EQ(values().m_hz, 0.25 * kDegPerRad);
    EXPECT_EQ(values().m_slopeDist, UNDEFINED_VALUE) << "no distance with the error";
    EXPECT_EQ(values().m_trackDist, UNDEFINED_VALUE);

    // Code 0 promises a distance, so the same two words that passed with 1285 are refused here,
    // and the refusal comes before any angle is stored.
    EXPECT_EQ(parse("%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:0,0.5,1.5"), 0) << "no distance word";
    EXPECT_DOUBLE_EQ(values().m_hz, 0.25 * kDegPerRad) << "unchanged";
    // Numbers are plain decimals: "1e3" spoils the reply although its word count is right.
    EXPECT_EQ(parse("%R1Q,2108,2108:0,1\r\n", "%R1P,0,2108:0,0.5,1e3,4"), 0) << "no exponent form";
}

TEST_F(T2GeoComTest, AnglesAndTiltPublishWithoutMarkingANewValue) {
    // An angle reply brings no distance of its own. The 5 is planted to show that the stored slope
    // distance is what gets published beside the new angles.
    driver.GetValues().m_slopeDist = 5;
    // Counting after the return code, the fifth word is the tilt for Y, the sixth the one for X,
    // and the seventh the incline accuracy that decides whether the two are believed.
    ASSERT_EQ(parse("%R1Q,2003,2003:1\r\n", "%R1P,0,2003:0,1,1.5,0,0,0.001,0.002,0.0001,0"), 1);
    EXPECT_DOUBLE_EQ(values().m_tiltY, 0.001 * kDegPerRad);
    EXPECT_DOUBLE_EQ(values().m_tiltX, 0.002 * kDegPerRad);
    EXPECT_DOUBLE_EQ(values().m_trackHz, kDegPerRad);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 5);
    EXPECT_EQ(values().m_trackNew, 0);

    // The same tilts with an accuracy of zero: both are reset to undefined, so the values from the
    // reply before do not linger.
    ASSERT_EQ(parse("%R1Q,2003,2003:1\r\n", "%R1P,0,2003:0,1,1.5,0,0,0.001,0.002,0.0,0"), 1);
    EXPECT_EQ(values().m_tiltX, UNDEFINED_VALUE) << "no incline accuracy: no incline";
    EXPECT_EQ(values().m_tiltY, UNDEFINED_VALUE);
    // The reply ends before the accuracy word, so the tilts could not be judged and the reply is
    // no answer.
    EXPECT_EQ(parse("%R1Q,2003,2003:1\r\n", "%R1P,0,2003:0,1,1.5,0,0,0.001,0.002"), 0);

    // Cleared beforehand so that the zero checked below proves that 2117 publishes its distance of
    // 33.5 without flagging it as new, unlike 2108.
    driver.GetValues().m_trackNew = 0;
    ASSERT_EQ(parse("%R1Q,2117,2117:\r\n", "%R1P,0,2117:0,0.1,0.2,33.5"), 1);
    EXPECT_DOUBLE_EQ(values().m_trackDist, 33.5);
    EXPECT_EQ(values().m_trackNew, 0);
}

TEST_F(T2GeoComTest, TheLockStateFollowsTheInstrument) {
    // The light is switched on first, since its going off is the side effect that tells state 1
    // from state 2.
    driver.SetGuideLightState(1);
    ASSERT_EQ(parse("%R1Q,6021,6021:\r\n", "%R1P,0,6021:0,2"), 1);
    EXPECT_EQ(driver.IsTracking(), 2) << "lock predicted";
    EXPECT_EQ(driver.GetGuideLightState(), 1);
    ASSERT_EQ(parse("%R1Q,6021,6021:\r\n", "%R1P,0,6021:0,1"), 1);
    EXPECT_EQ(driver.IsTracking(), 1);
    EXPECT_EQ(driver.GetGuideLightState(), 0) << "locking switches the guide light off";
    // The state word here is 0. A parser that read it despite return code 5 would report the lock
    // as lost.
    ASSERT_EQ(parse("%R1Q,6021,6021:\r\n", "%R1P,0,6021:5,0"), 1);
    EXPECT_EQ(driver.IsTracking(), 1) << "an error reply leaves the state";
    // Success without a state word is no answer, because there is nothing to take the state from.
    EXPECT_EQ(parse("%R1Q,6021,6021:\r\n", "%R1P,0,6021:0"), 0);
    ASSERT_EQ(parse("%R1Q,6021,6021:\r\n", "%R1P,0,6021:0,0"), 1);
    EXPECT_EQ(driver.IsTracking(), 0);
}

// The results of parse are not checked here; the texts and driver fields left behind are what
// counts.
TEST_F(T2GeoComTest, InformationRepliesFillTheirTextsWhenTheyHaveTheirWords) {
    parse("%R1Q,5003,5003:\r\n", "%R1P,0,5003:0,123456");
    EXPECT_EQ(values().m_instSerial, CString(L"Serial: 123456"));
    // The first two numbers form the version and the third is dropped.
    parse("%R1Q,110,110:\r\n", "%R1P,0,110:0,3,5,0");
    EXPECT_EQ(values().m_instFirmware, CString(L"Firmware: 3.5"));
    // Unlike the firmware, the second number is padded to two digits, so 2 and 7 become 2.07 in
    // the text and in the numeric firmware number. Unpadded it would read 2.7 and compare as newer
    // than 2.10.
    parse("%R1Q,5034,5034:\r\n", "%R1P,0,5034:0,2,7,1");
    EXPECT_EQ(values().m_instSoftware, CString(L"Software: 2.07"));
    EXPECT_DOUBLE_EQ(driver.GetFirmwareNumber(), 2.07);
    parse("%R1Q,5039,5039:\r\n", "%R1P,0,5039:0,80,0,0");
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 80%")) << "one integer only";
    parse("%R1Q,5039,5039:\r\n", "%R1P,0,5039:0,80");
    EXPECT_EQ(values().m_instBattery, CString(L"Battery: 80%")) << "too few words change nothing";
    // With the C++ escapes resolved, the quoted word is TS\16. The backslash inside it comes out
    // as a double quote and the enclosing quotes are dropped.
    parse("%R1Q,5004,5004:\r\n", "%R1P,0,5004:0,\"TS\\16\"");
    EXPECT_EQ(values().m_instModel, CString(L"Model: TS\"16"));
    parse("%R1Q,5041,5041:\r\n", "%R1P,0,5041:0,40");
    EXPECT_EQ(driver.GetPlummetIntensity(), 40);
    parse("%R1Q,17018,17018:\r\n", "%R1P,0,17018:0,4");
    EXPECT_EQ(driver.GetLastMeasureMode(), 4);
    parse("%R1Q,5139,5139:\r\n", "%R1P,0,5139:0,1");
    EXPECT_EQ(driver.GetFeatureAnswer(), 1);
    // Return code 1 turns the feature answer back to 0, overwriting the 1 that request 5139 left
    // just above.
    parse("%R1Q,9008,9008:\r\n", "%R1P,0,9008:1");
    EXPECT_EQ(driver.GetFeatureAnswer(), 0);
}

TEST_F(T2GeoComTest, TheOlderGenerationsNameRewritesItsCommands) {
    ASSERT_EQ(parse("%R1Q,5004,5004:\r\n", "%R1P,0,5004:0,\"TPS1100\""), 1);
    // The record belongs to the driver and is edited in place by the name reply, so this reference
    // shows the rewritten commands.
    const T2ModelRecord& r = driver.GetModel();
    EXPECT_EQ(r.cmdGuideLightHigh.Text(), "%R1Q,1031,1031:1\r\n%R1Q,1032,1032:2\r\n");
    // Text and length are stored separately, and a rewrite has to keep them in step.
    EXPECT_EQ(r.cmdGuideLightHigh.length, int(r.cmdGuideLightHigh.Text().size()));
    EXPECT_EQ(r.cmdInfo.Text(), "%R1Q,5004,5004:\r\n%R1Q,5003,5003:\r\n%R1Q,110,110:\r\n%R1Q,5034,5034:\r\n"
                                "%R1Q,5009,5009:\r\n");
    EXPECT_EQ(r.cmdLockOn.Text(), "%R1Q,9020,9020:1\r\n%R1Q,9013,9013:\r\n");
    EXPECT_EQ(r.cmdAtrQuery.Text(), "%R1Q,9019,9019:\r\n");
    EXPECT_EQ(r.cmdSendTarget.Text(), "%R1Q,2024,2024:0\r\n");
    EXPECT_EQ(r.edmModes[1].command.Text(), "%R1Q,2020,2020:1\r\n");
    // Mode 3 keeps a name but has length -1, while mode 5 has length 0. The two values are
    // distinct, so code that tests for a usable command must not treat -1 as a length.
    EXPECT_EQ(r.edmModes[3].name, L"IR Tracking");
    EXPECT_EQ(r.edmModes[3].command.length, -1);
    EXPECT_EQ(r.edmModes[5].command.length, 0);
    EXPECT_EQ(r.cmdAnglePoll.Text(), "%R1Q,2108,2108:0,1\r\n");

    // Selecting the model again restores its unmodified row. Without it the second name would be
    // tested on commands already rewritten by the first.
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    ASSERT_EQ(parse("%R1Q,5004,5004:\r\n", "%R1P,0,5004:0,\"TS07\""), 1);
    EXPECT_EQ(driver.GetModel().cmdAnglePoll.Text(), "%R1Q,2107,2107:1\r\n");
    EXPECT_EQ(driver.GetModel().cmdGuideLightHigh.Text(), "%R1Q,1059,1059:3\r\n") << "only the angle poll";
}

TEST_F(T2GeoComTest, TheDeviceConfigurationRemovesWhatTheInstrumentLacks) {
    EXPECT_EQ(parse("%R1Q,5035,5035:\r\n", "%R1P,0,5035:0,3"), 0) << "the type word is needed";
    // The second word is 0 here, and the search modes, reflectorless mode, guide light and laser
    // pointer all shrink accordingly.
    ASSERT_EQ(parse("%R1Q,5035,5035:\r\n", "%R1P,0,5035:0,3,0"), 1);
    const T2ModelRecord& r = driver.GetModel();
    // Narrowing the mask must carry over to the chosen search mode, or the settings would keep a
    // mode the instrument no longer offers.
    EXPECT_EQ(r.searchModeMask, 32);
    T2SearchSettings search;
    driver.GetSearchSettings(&search);
    EXPECT_EQ(search.mode, 32);
    EXPECT_EQ(r.edmModes[5].command.length, 0);
    EXPECT_EQ(r.cmdGuideLightLow.length, 0);
    EXPECT_EQ(r.cmdLaserOn.length, 0);

    // The counterpart on another model with a non-zero type word: the commands emptied above have
    // to survive.
    ASSERT_EQ(driver.SelectModel(0x10080, 1), 1);
    ASSERT_EQ(parse("%R1Q,5035,5035:\r\n", "%R1P,0,5035:0,3,2576"), 1);
    EXPECT_NE(driver.GetModel().edmModes[5].command.length, 0) << "this model keeps its reflectorless modes";
    EXPECT_NE(driver.GetModel().cmdLaserOn.length, 0);
    EXPECT_NE(driver.GetModel().cmdGuideLightLow.length, 0);
}

} // namespace
