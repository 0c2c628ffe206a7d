// The motorised instruments against their simulators: turning, jogging, the prism search by mode
// and the fine pointing; the instrument error texts and the radio link preparation.
#include "T2SimulatorFixture.h"
#include "platform/kits/CProgressWnd.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/shared-library/appbase/TestApp.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/OstrellRoboticSimulator.h"

#include <algorithm>
#include <set>

namespace {

// Runs the driver against simulated instruments and judges it by the exact request texts they
// received and by where they ended up pointing. One fixture speaks GeoCOM over a single line, the
// other drives the Ostrell robot with a second line for the radio. Both connect in SetUp and then
// clear the recorded traffic, so a test sees just what its own calls sent. The later tests need no
// instrument: they check how error codes map to text ids, and how preparing the radio link changes
// the model's commands and the profile.
bool has(const std::vector<std::string>& requests, const std::string& request) {
    return std::find(requests.begin(), requests.end(), request) != requests.end();
}

class T2GeoComRobotTest : public SimulatorFixture {
protected:
    void SetUp() override {
        simulator.SetPrism(100.0, 92.0, 30.0);
        ASSERT_EQ(connect(0x10001), 1);
        simulator.ClearRequests();
    }
    T2SearchSettings& search() { return driver.GetTSProfile()->settings.search; }
    // 1 and the answer given to each question box, recorded.
    void answerQuestions(int answer) {
        // The box is ended inside the responder, since the driver waits in it until it closes. The
        // counter lets a test prove that a question was really put.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
            ++questions;
            d.EndDialog(answer);
        });
    }

    GeoComSimulator simulator{pty};
    int questions = 0;
};

TEST_F(T2GeoComRobotTest, TurningSendsRadiansAndTheAnglesComeIntoTheCircle) {
    EXPECT_EQ(driver.TurnToAngles(90, 90, 1, nullptr, nullptr), 1);
    // 90 degrees are 1.570796 radians. Six decimals leave an error of up to 0.00003 degrees, which
    // is why the readings are compared to 1e-4.
    EXPECT_TRUE(has(simulator.Requests(), "9027:1.570796,1.570796,1,0,0"));
    EXPECT_NEAR(simulator.CircleReading(), 90, 1e-4) << "six decimals of radians";

    simulator.ClearRequests();
    // Angles outside the circle are brought into it before sending: -10 becomes 350, or 6.108652
    // radians, and 450 becomes 90.
    EXPECT_EQ(driver.TurnToAngles(-10, 450, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(has(simulator.Requests(), "9027:6.108652,1.570796,0,0,0"));
    EXPECT_NEAR(simulator.ZenithPointed(), 90, 1e-4);

    // A refused turn must be reported in three ways: by the result 0, by the status, and by an
    // error that can be fetched later.
    simulator.Refuse(9027, GeoComSimulator::kNoTarget);
    int status = 0;
    EXPECT_EQ(driver.TurnToAngles(10, 90, 0, nullptr, &status), 0);
    EXPECT_NE(status, 0);
    int code = 0;
    EXPECT_NE(driver.GetMeasureError(&code), 0) << "the failure is kept for its message";
}

// 0x25 and 0x28 are the left and down arrow keys, and 0x30 is the digit 0, which stands for any
// key that is no arrow. The horizontal speed comes first in the request.
TEST_F(T2GeoComRobotTest, JogLevelsAreClampedAndAnyOtherKeyStops) {
    EXPECT_EQ(driver.Jog(0x25, 7), 1);
    EXPECT_TRUE(has(simulator.Requests(), "6004:0.790000,0.000000")) << "level 7 runs as 5";
    simulator.ClearRequests();
    EXPECT_EQ(driver.Jog(0x28, 2), 1);
    EXPECT_TRUE(has(simulator.Requests(), "6004:0.000000,0.130000")) << "down is a positive vertical speed";
    simulator.ClearRequests();
    EXPECT_EQ(driver.Jog(0x30, 3), 1);
    const std::vector<std::string> stop = simulator.Requests();
    // Guards the two indexed reads below. The order counts: 6002 has to go out before 6001.
    ASSERT_GE(stop.size(), 2u);
    EXPECT_EQ(stop[0], "6002:0");
    EXPECT_EQ(stop[1], "6001:2");
}

TEST_F(T2GeoComRobotTest, ATapeModeNeedsNoSearch) {
    int tape = -1;
    // Takes the first tape mode the model offers. If there is none, tape stays -1 and the
    // assertion ends the test.
    for (int i = 0; i < driver.GetEdmModeCount() && tape < 0; ++i)
        if (driver.IsTapeMode(i)) tape = i;
    ASSERT_GE(tape, 0);
    driver.GetTSProfile()->edmModeIndex = tape;
    // The prism is hidden, so a search that was really made would fail. The result 1 can then only
    // mean that it was skipped.
    simulator.SetPrism(100.0, 92.0, 30.0, false);
    EXPECT_EQ(driver.SearchPrism(1, nullptr, nullptr, nullptr, 1), 1);
    EXPECT_TRUE(simulator.Requests().empty());
}

// The ranges of 10 and 5 degrees go out as 0.174533 and 0.087266 radians. The distance limits -5
// and 500 are cut to 0 and 400. Mode 64 has two rows because one search sends both the distance
// window and the search itself.
TEST_F(T2GeoComRobotTest, TheSearchIsBuiltFromTheProfilesMode) {
    struct Case {
        int mode;
        const char* expected;
    };
    search().rangeHorz = 10;
    search().rangeVert = 5;
    driver.GetTSProfile()->settings.edmMin = -5;
    driver.GetTSProfile()->settings.edmMax = 500;
    for (const Case& c : {Case{32, "9029:0.174533,0.087266,0"}, Case{64, "9047:0,400"}, Case{64, "9051:1,1"},
                          Case{256, "9052:"}}) {
        search().mode = c.mode;
        // The pass before ended locked on to the prism, so the flag is cleared to start each mode
        // from the same state.
        driver.SetTrackingFlag(0);
        simulator.ClearRequests();
        EXPECT_EQ(driver.SearchPrism(2, nullptr, nullptr, nullptr, 1), 1) << c.mode;
        const std::vector<std::string> asked = simulator.Requests();
        const auto searched = std::find(asked.begin(), asked.end(), c.expected);
        EXPECT_NE(searched, asked.end()) << c.expected;
        // Looks only at the requests before the search: getting the end of that stretch back means
        // no lock-in was tried there.
        EXPECT_EQ(std::find(asked.begin(), searched, "9013:"), searched) << "mode 2 skips the lock-in";
        EXPECT_NE(std::find(searched, asked.end(), "9013:"), asked.end()) << "it locks on to what it found";
    }
}

// Direction 2 is sent as -1, where direction 1 was sent as 1. After the failure the instrument
// turns 10 degrees the same way, so the circle reading falls by 10.
TEST_F(T2GeoComRobotTest, AFailedPowerSearchTurnsOnToTheOtherSide) {
    search().mode = 64;
    simulator.SetPrism(100.0, 92.0, 30.0, false);
    const double before = simulator.CircleReading();
    EXPECT_EQ(driver.SearchPrism(2, nullptr, nullptr, nullptr, 2), 0);
    EXPECT_TRUE(has(simulator.Requests(), "9051:-1,1"));
    EXPECT_NEAR(simulator.CircleReading(), before - 10, 1e-4) << "10 degrees further in direction 2";
}

TEST_F(T2GeoComRobotTest, AModeWithoutSettingsAsksAndANoLeavesThePageClosed) {
    search().mode = 0;
    answerQuestions(IDNO);
    EXPECT_EQ(driver.SearchPrism(2, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(std::find(services.pages.begin(), services.pages.end(), "search") == services.pages.end());

    answerQuestions(IDYES);
    // Even after a Yes the answer is 0: the page is opened and its settings saved, but this call
    // does not report a found prism.
    EXPECT_EQ(driver.SearchPrism(2, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(services.pages.back(), "search");
    EXPECT_EQ(services.settingsSaves, 1) << "the page's OK is saved";
}

TEST_F(T2GeoComRobotTest, FinePointingNeedsThePrismInView) {
    EXPECT_EQ(driver.FineAdjust(nullptr), 1);
    EXPECT_TRUE(has(simulator.Requests(), "9037:0.07,0.07,0"));
    // The same call is repeated with the instrument reporting no target, so only the reply can
    // account for the different result.
    simulator.Refuse(9037, GeoComSimulator::kNoTarget);
    EXPECT_EQ(driver.FineAdjust(nullptr), 0);
}

class T2OstrellRobotTest : public SimulatorFixture {
protected:
    static constexpr int kRadioPort = 8;
    // The port number has to lead to the radio's line before SetUp connects, because the driver
    // opens the port by its number.
    T2OstrellRobotTest() { CPortMap::SetDevicePath(kRadioPort, radioPty.SlavePath()); }
    // Members of this class are destroyed before those of the base, which holds the driver. The
    // driver therefore has to let go of the lines here, while radioPty and the simulator still
    // exist, and before the port is unmapped.
    ~T2OstrellRobotTest() override {
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kRadioPort);
    }
    void SetUp() override {
        // The model is selected ahead of connecting because the radio's baud rate is read from its
        // record.
        ASSERT_EQ(driver.SelectModel(0x20001, 1), 1);
        structPortSettings& radio = *driver.GetTSProfile()->GetPortSettings(1);
        radio.Port = kRadioPort;
        radio.Baud = driver.GetModel().baudRate;
        ASSERT_EQ(connect(0x20001), 1);
        simulator.Instrument().ClearCommands();
    }
    // Completes an expected command the way the driver does. The characters are combined by
    // exclusive or and the result is added as three decimal digits and \x03: T1C+000+000 gives 38
    // and becomes T1C+000+000038.
    static std::string checked(std::string text) {
        T2::AppendXorChecksum(text);
        return text;
    }

    PtyPair radioPty;
    OstrellRoboticSimulator simulator{pty, radioPty};
};

TEST_F(T2OstrellRobotTest, RelativeTurnsCarryTheirSignsAndTakeTheShortWay) {
    struct Case {
        double fromHz, fromV, toHz, toV;
        const char* text;
    };
    // The vertical part comes first and up is positive. From zenith 95 to 90 is +5, and from 350
    // to 10 is +20, not -340. A half circle goes out as +180, and no vertical change is written
    // with a minus sign. From 200 to 10 is -190, so the robot is sent +170.
    for (const Case& c :
         {Case{350, 95, 10, 90, "T10+0050000+0200000d"}, Case{0, 90, 180, 90, "T10-0000000+1800000d"},
          Case{200, 80, 10, 85, "T10-0050000+1700000d"}}) {
        simulator.SetPrism(c.fromHz, c.fromV, 10);
        simulator.Instrument().ClearCommands();
        driver.TurnToAngles(c.toHz, c.toV, 0, nullptr, nullptr);
        EXPECT_EQ(simulator.Instrument().Count(checked(c.text)), 1u) << c.text;
        EXPECT_EQ(simulator.Instrument().Count("C50070\x03"), 1u) << "then the wait for the positioning";
    }
    Shot shot;
    ASSERT_EQ(driver.Measure(&shot, T2::kAnglesForTurning, nullptr, nullptr, 0), 1);
    EXPECT_NEAR(shot.hzCircle, 10, 1e-3) << "the robot turned where it was told";
    EXPECT_NEAR(shot.zenith, 85, 1e-3);
}

TEST_F(T2OstrellRobotTest, JogSendsTheRobotsSpeedsAndAStopAtLevelFour) {
    driver.Jog(0x26, 1);
    EXPECT_EQ(simulator.Instrument().Count(checked("T1C+020+000")), 1u) << "vertical first, up positive";
    // The zero speeds and the brake are texts the first jog did not send, so both can be counted
    // without clearing the commands in between.
    driver.Jog(0x25, 4);
    EXPECT_EQ(simulator.Instrument().Count(checked("T1C+000+000")), 1u) << "level 4 has speed 0";
    EXPECT_EQ(simulator.Instrument().Count("ZB52031\x03"), 1u) << "a stop ends with the brake";
}

TEST_F(T2OstrellRobotTest, TheWindowSearchTakesHalfTheRanges) {
    T2SearchSettings& search = driver.GetTSProfile()->settings.search;
    search.mode = 32;
    // The command carries half of each range, vertical before horizontal: 10 becomes 5 and 20
    // becomes 10.
    search.rangeHorz = 20;
    search.rangeVert = 10;
    // The search is asked again while a progress window waits.
    CProgressWnd* progress = driver.ShowProgress(1, 4, CString(L"Search"), CString());
    EXPECT_EQ(driver.SearchPrism(2, progress, nullptr, nullptr, 1), 1);
    driver.HideProgress();
    EXPECT_EQ(simulator.Instrument().Count(checked("ZC400050010d0")), 1u);
    EXPECT_GE(simulator.Instrument().Count("C50070\x03"), 1u) << "asked again until the robot tells";
    EXPECT_EQ(driver.GetModel().cmdStop.Text(), "T1C+000+000038\x03");
}

TEST(T2InstrumentErrorText, GeoComCodesByTheirRuns) {
    T2TestApp app;
    T2 driver;
    struct Case {
        std::uint32_t model;
        int code;
        int found;
        UINT text;
    };
    // Code 11 falls in the gap between the runs 0 to 10 and 12 to 18, so there is no text. Model
    // 0x100002 has its own numbering, with a text for 4 and none for 5. Model 0x20001 does not use
    // these codes, so 8723 is unknown there.
    for (const Case& c : {Case{0x10001, 11, 0, 0}, Case{0x10001, 8723, 1, 14228},
                          Case{0x10000001, 0, 1, 14001}, Case{0x10008, 8704, 1, 14203},
                          Case{0x100002, 4, 1, 15853}, Case{0x100002, 5, 0, 0}, Case{0x20001, 8723, 0, 0}}) {
        CString text;
        EXPECT_EQ(driver.GetInstrumentErrorText(c.model, c.code, text), c.found) << c.code;
        if (c.found) {
            EXPECT_EQ(text, CString(CLoadStr(c.text))) << c.code;
        }
    }
}

// The instrument's code runs and their first texts, as the instrument's reference numbers them.
struct GeoComRun {
    int first;
    int last;
    UINT firstText;
};
// Within a row the text id is firstText plus the distance from first: 8710 is 14203 + 6 = 14209.
// Code 8723 has a row of its own because the id that would follow 8722, 14222, belongs to 12544.
constexpr GeoComRun kGeoComRuns[] = {
    {0, 10, 14001},      {12, 18, 14012},       {20, 29, 14019},       {257, 261, 14029},
    {266, 280, 14034},   {300, 309, 14049},     {316, 317, 14059},     {326, 331, 14061},
    {512, 519, 14067},   {522, 539, 14075},     {769, 791, 14093},     {798, 804, 14116},
    {808, 808, 14123},   {818, 826, 14124},     {1283, 1285, 14133},   {1288, 1294, 14136},
    {1792, 1803, 14143}, {2305, 2321, 14155},   {3072, 3083, 14172},   {3085, 3087, 14184},
    {3090, 3090, 14187}, {3093, 3095, 14188},   {3099, 3110, 14191},   {8704, 8722, 14203},
    {8723, 8723, 14228}, {12544, 12544, 14222}, {13056, 13060, 14223},
};

// The tests below look for English words, so the application has to answer that its language is
// English whatever the default is.
class EnglishT2App : public T2TestApp {
public:
    int IsLanguageEnglish() const override { return 1; }
};

TEST(T2InstrumentErrorText, EveryGeoComCodeHasItsOwnText) {
    EnglishT2App app;
    T2 driver;
    std::set<UINT> ids;
    std::set<std::wstring> texts;
    for (const GeoComRun& run : kGeoComRuns) {
        for (int code = run.first; code <= run.last; ++code) {
            const UINT id = run.firstText + UINT(code - run.first);
            ids.insert(id);
            CString text;
            ASSERT_EQ(driver.GetInstrumentErrorText(0x10001, code, text), 1) << code;
            EXPECT_EQ(text, CString(CLoadStr(id))) << code;
            // The numbered sentence is what a missing text falls back to, so meeting it here would
            // mean that the library lacks this id.
            EXPECT_NE(text, CString(FormatText(L"Instrument error %d.", code))) << code;
            // A percent sign would be a placeholder that was never filled in.
            EXPECT_EQ(std::wstring(text.GetString()).find(L'%'), std::wstring::npos) << code;
            texts.insert(text.GetString());
        }
    }
    // From 14001 to 14228 there are exactly 228 ids. With this count and these ends the runs can
    // neither overlap nor leave a gap.
    EXPECT_EQ(ids.size(), 228u);
    EXPECT_EQ(*ids.begin(), 14001u);
    EXPECT_EQ(*ids.rbegin(), 14228u);
    EXPECT_EQ(texts.size(), ids.size()) << "each code says what went wrong in its own words";
}

// The test before would also pass if the library's texts were shifted by one. Looking for words
// ties the code to its meaning.
TEST(T2InstrumentErrorText, ChosenCodesSayWhatHappened) {
    EnglishT2App app;
    T2 driver;
    struct Case {
        int code;
        const wchar_t* words;
    };
    for (const Case& c :
         {Case{8710, L"No target"}, Case{8723, L"did not find the prism"}, Case{22, L"tilted"},
          Case{18, L"battery"}, Case{3077, L"timed out"}, Case{1792, L"motors are not ready"},
          Case{13058, L"space"}, Case{3110, L"checksum"}}) {
        CString text;
        ASSERT_EQ(driver.GetInstrumentErrorText(0x10001, c.code, text), 1) << c.code;
        EXPECT_NE(std::wstring(text.GetString()).find(c.words), std::wstring::npos)
            << c.code << ": " << text.GetString();
    }
}

TEST(T2InstrumentErrorText, ATextTheLibraryLacksNamesTheNumber) {
    EnglishT2App app;
    T2 driver;
    // This library holds only id 14209, the text of 8710. Code 8711 needs 14210 and finds nothing,
    // yet it is still a known code and the answer stays 1.
    MapModule library({{14209, CString(L"Only this one.")}});
    CResourceModule* previous = CResourceModule::SetCurrent(&library);
    CString known;
    CString missing;
    EXPECT_EQ(driver.GetInstrumentErrorText(0x10001, 8710, known), 1);
    EXPECT_EQ(driver.GetInstrumentErrorText(0x10001, 8711, missing), 1);
    // Put back before the results are compared: the library is a local object and must not stay
    // current after the test. The calls above use EXPECT, so a failure cannot skip this.
    CResourceModule::SetCurrent(previous);
    EXPECT_EQ(known, CString(L"Only this one."));
    EXPECT_EQ(missing, CString(L"Instrument error 8711."));
}

class T2RadioLinkTest : public ::testing::Test {
protected:
    T2RadioLinkTest() { services.driver = &driver; }
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

// Channels 0 to 15 are one hexadecimal digit and anything outside gives a space. Channel 12
// appears as 0C in register 02, and register 06 differs between channels 12 and 5.
TEST_F(T2RadioLinkTest, TheChannelTextsAndTheChecksum) {
    EXPECT_EQ(T2::RadioChannelCharacter(7), '7');
    EXPECT_EQ(T2::RadioChannelCharacter(11), 'B');
    EXPECT_EQ(T2::RadioChannelCharacter(16), ' ');
    EXPECT_EQ(T2::RadioChannelCharacter(-1), ' ');
    const std::vector<std::string> twelve = T2::RadioRegisterCommands(12);
    ASSERT_EQ(twelve.size(), 5u);
    EXPECT_EQ(twelve[2], "@REG02:0CH\r\n");
    EXPECT_EQ(twelve[3], "@REG06:02H\r\n");
    const std::vector<std::string> five = T2::RadioRegisterCommands(5);
    EXPECT_EQ(five[2], "@REG02:05H\r\n");
    EXPECT_EQ(five[3], "@REG06:00H\r\n");
    // The letter d is 100, so the sum is 300, and 300 - 256 = 44 is written in decimal. This sum
    // is not the exclusive or used for the robot's commands.
    std::string text = "ddd"; // 300
    T2::AppendChecksum(text);
    EXPECT_EQ(text, "ddd44\x03");
}

TEST_F(T2RadioLinkTest, TheRobotsRadiosByLinkType) {
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    driver.GetRadio().SetLinkType(CRadio::kCtr16);
    EXPECT_EQ(driver.PrepareRadioLink(nullptr), 1);
    EXPECT_EQ(driver.GetRadio().GetStoredLinkType(), CRadio::kDirect) << "an absent radio is repaired";

    ASSERT_EQ(driver.SelectModel(0x20001, 0), 1);
    driver.GetRadio().SetLinkType(CRadio::kHandheld);
    EXPECT_EQ(driver.PrepareRadioLink(nullptr), 0) << "no handheld here has a radio module";

    driver.GetRadio().SetLinkType(CRadio::kInternal);
    driver.GetTSProfile()->settings.search.mode = 32;
    // Although the call fails, its changes stay: EDM modes 5 and 6 lose their commands, the search
    // mode goes from 32 to 1024 and the joystick option is off.
    EXPECT_EQ(driver.PrepareRadioLink(nullptr), 0) << "nothing answers without a link";
    const T2ModelRecord& r = driver.GetModel();
    EXPECT_EQ(r.EdmMode(5)->command.length, 0);
    EXPECT_EQ(r.EdmMode(6)->command.length, 0);
    EXPECT_EQ(r.EdmMode(0)->command.Text(), "N078\x03ZB23025\x03");
    EXPECT_EQ(driver.GetTSProfile()->settings.search.mode, 1024);
    EXPECT_EQ(r.cmdLockOn.Text(), "F123118\x03");
    EXPECT_EQ(r.hasJoystickOption, 0);

    // A direct link needs no radio to answer, so the same unconnected driver now succeeds.
    driver.GetRadio().SetLinkType(CRadio::kDirect);
    EXPECT_EQ(driver.PrepareRadioLink(nullptr), 1);
}

} // namespace
