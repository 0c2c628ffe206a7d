// Measuring against a GeoCOM instrument on a pty: each step order (fine pointing with target
// recognition, the search first, angles and distance), the range check and the failures; and the
// EDM mode, target, switches, circle and measure mode sent to it.
#include "T2TestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Shot.h"
#include "tests/program/link/LinkTestSupport.h"
#include "tests/program/measure/SetupTestSupport.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/InstrumentPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

constexpr int kPort = 7;
constexpr double kHz = 123.5;
constexpr double kZenith = 88.25;
constexpr double kSlope = 45.678;

// The simulator plays the instrument: it holds a prism at a known place, answers the GeoCOM
// requests and records them. Tests call connect, measure through the driver, and compare both the
// shot with the prism and the recorded procedure numbers with the expected order.
class T2MeasureTest : public ::testing::Test {
protected:
    T2MeasureTest() {
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        services.driver = &driver;
        services.settings = &settings;
        // The targets must exist before connecting, because connecting already sends the current
        // target's EDM mode.
        services.GetTargetCollection()->AddBuiltInTargets();
        simulator.SetPrism(kHz, kZenith, kSlope);
    }
    ~T2MeasureTest() override {
        // Ends the driver's threads while the simulator, the services and the port mapping are
        // still there.
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kPort);
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }

    // Connects, then quiets the line: the status thread is paused, a poll under way gets three
    // waits to finish, and the start-up requests are moved to startUp. A test therefore begins
    // with an empty request list. Being void, it can use ASSERT, but a failure leaves only this
    // helper and not the test.
    void connect(std::uint32_t code = 0x10001) {
        ASSERT_EQ(driver.SelectModel(code, 1), 1);
        structPortSettings& port = *driver.GetTSProfile()->GetPortSettings(0);
        port.Port = kPort;
        port.Baud = driver.GetModel().baudRate;
        ASSERT_EQ(driver.Connect(nullptr), 1);
        driver.SetStatusPause(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * TestClock::kRealWaitMs));
        startUp = simulator.Requests();
        simulator.ClearRequests();
    }
    // The procedures asked since the last clearing, without the status thread's lock polls.
    std::vector<int> asked() const {
        // Works on a copy and keeps the order of the other requests. Polls of 6021 are dropped
        // because they come from another thread and could land between any two steps of a
        // measurement.
        std::vector<int> rpcs = simulator.Procedures();
        rpcs.erase(std::remove(rpcs.begin(), rpcs.end(), 6021), rpcs.end());
        return rpcs;
    }
    int measure(Shot& shot, int kind, int* error = nullptr) {
        // Clearing first makes asked() describe this measurement alone. The last argument, 0,
        // leaves it to the driver whether the kind of measurement needs fine pointing; kind 1 is
        // the full observation and kind 2 angles only.
        simulator.ClearRequests();
        return driver.Measure(&shot, kind, nullptr, error, 0);
    }

    TestHarness harness;
    T2TestApp app;
    TestServices link;
    FakeT2Services services;
    DriverSettingsOwners owners{driver, services};
    CSettingsXML settings;
    PtyPair pty;
    GeoComSimulator simulator{pty};
    // Stands after the pty and the simulator, so it is destroyed before them.
    T2 driver;
    std::vector<std::string> startUp;
};

TEST_F(T2MeasureTest, ConnectingSetsNormalMeasuringAndTheTargetsEdmMode) {
    connect();
    const CTarget* target = services.GetTargetCollection()->GetCurrentTarget(1, 0);
    ASSERT_NE(target, nullptr);
    // Searches the saved start-up requests, as connect has already emptied the simulator's own
    // list.
    const auto sent = [&](const std::string& request) {
        return std::find(startUp.begin(), startUp.end(), request) != startUp.end();
    };
    EXPECT_TRUE(sent("2008:0,1")) << "normal measuring";
    EXPECT_TRUE(sent("2020:" + std::to_string(simulator.EdmMode()))) << "the target's EDM mode";
    EXPECT_EQ(driver.GetEdmModeIndex(), target->GetEdmMode());
}

TEST_F(T2MeasureTest, AFullObservationIsOneMeasurementAfterTheTarget) {
    connect();
    Shot shot;
    // Begins at -1, so the 0 expected below proves that Measure wrote it.
    int error = -1;
    ASSERT_EQ(measure(shot, 1, &error), 1);
    EXPECT_EQ(error, 0);
    // EDM mode, the built-in target's prism type, the distance started, the measurement.
    EXPECT_EQ(asked(), (std::vector<int>{2020, 17008, 2008, 2108}));
    // Without fine pointing the simulator reads 0.01 degrees beside the prism: 123.51 instead of
    // 123.5, and 88.26 instead of 88.25.
    EXPECT_NEAR(shot.hzCircle, kHz + 0.01, 1e-6) << "the telescope points beside the prism";
    EXPECT_NEAR(shot.zenith, kZenith + 0.01, 1e-6);
    EXPECT_NEAR(shot.slopeDist, kSlope, 1e-6);

    // The same shot is used again on purpose: a measurement of angles only must clear the 45.678
    // left by the full one.
    ASSERT_EQ(measure(shot, 2), 1) << "angles only";
    EXPECT_EQ(asked(), (std::vector<int>{18007, 2107}));
    EXPECT_EQ(shot.slopeDist, UNDEFINED_VALUE);
}

TEST_F(T2MeasureTest, TargetRecognitionPointsFinelyFirst) {
    connect();
    driver.SetAtr(1);
    ASSERT_TRUE(simulator.AtrOn());
    Shot shot;
    ASSERT_EQ(measure(shot, 1), 1);
    EXPECT_EQ(asked(), (std::vector<int>{9037, 2020, 17008, 2008, 2108}));
    // The fine pointing has removed the 0.01 degrees, so the reading is 123.5 itself.
    EXPECT_NEAR(shot.hzCircle, kHz, 1e-6) << "pointed at the prism";

    ASSERT_EQ(measure(shot, 2), 1);
    EXPECT_EQ(asked(), (std::vector<int>{18007, 2107})) << "no fine pointing for the turning kind";
    simulator.ClearRequests();
    // Called directly because measure() passes 0 as the last argument. The 1 given here asks for
    // fine pointing with any kind, so 9037 comes first even for angles only.
    driver.Measure(&shot, 2, nullptr, nullptr, 1);
    EXPECT_EQ(simulator.Procedures().front(), 9037) << "unless asked always";

    // A model with a distance command measures the distance first and the angles last.
    T2ModelRecord& record = driver.GetModel();
    // The combined command is copied to the distance slot before its own slot is emptied. With no
    // combined command in the record, the driver has to take the path that measures the distance
    // and then reads the angles with 18007 and 2107.
    record.cmdMeasureDistance = record.cmdMeasureAll;
    record.cmdMeasureAll = T2Command();
    ASSERT_EQ(measure(shot, 1), 1);
    EXPECT_EQ(asked(), (std::vector<int>{9037, 2020, 17008, 2008, 2108, 18007, 2107}));
    EXPECT_NEAR(shot.slopeDist, kSlope, 1e-6);
}

TEST_F(T2MeasureTest, AFailedFinePointingOrSearchMeasuresNothing) {
    connect();
    driver.SetAtr(1);
    // The last argument hides the prism, so fine pointing finds nothing.
    simulator.SetPrism(kHz, kZenith, kSlope, false);
    Shot shot;
    int error = 0;
    EXPECT_EQ(measure(shot, 1, &error), 0);
    EXPECT_EQ(error, T2::kSearchFailed);
    EXPECT_EQ(asked(), std::vector<int>{9037});
    // The shot keeps no reading at all, so a caller cannot mistake the unpointed angles for a
    // measurement.
    EXPECT_EQ(shot.hzCircle, UNDEFINED_VALUE);

    driver.SetAtr(0);
    T2SearchSettings search;
    // The settings are read, changed in one field and written back, so that the other search
    // settings stay as the profile has them.
    driver.GetSearchSettings(&search);
    search.autoSearch = 1;
    driver.SetSearchSettings(search);
    EXPECT_EQ(measure(shot, 1, &error), 0);
    EXPECT_EQ(error, T2::kSearchFailed);
    const std::vector<int> searched = asked();
    EXPECT_NE(std::find(searched.begin(), searched.end(), 9051), searched.end())
        << "the profile's power search";
    // Both the start of the distance, 2008, and the measurement itself, 2108, have to be absent.
    for (int measuring : {2008, 2108})
        EXPECT_EQ(std::find(searched.begin(), searched.end(), measuring), searched.end())
            << "nothing is measured after a failed search";

    simulator.SetPrism(kHz, kZenith, kSlope, true);
    ASSERT_EQ(measure(shot, 1), 1);
    // The steps of the search come first. The last four are the same as in a full observation
    // without a search.
    EXPECT_EQ(asked(), (std::vector<int>{18005, 18007, 9037, 9013, 2020, 17008, 2008, 2108}));
}

TEST_F(T2MeasureTest, TheRawFileNotesTheEdmModeWhenItChanges) {
    DeviceFolder folder;
    CTDSRaw raw;
    ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
    // Set before connecting, so that a note written at any time from the start-up on would be
    // found in the file.
    services.raw = &raw;
    connect();
    Shot shot;
    ASSERT_EQ(measure(shot, 1), 1);
    ASSERT_EQ(measure(shot, 1), 1);
    // Three measurements, but only two notes: the second measurement uses the mode of the first
    // and writes nothing, and this change makes the third write one.
    ASSERT_EQ(driver.SelectTargetType(2, 0, nullptr), 1);
    ASSERT_EQ(measure(shot, 1), 1);
    // The file has to be closed before it is read back. The services must then let go of raw,
    // which is local to this test, while the fixture still disconnects the driver afterwards.
    raw.Close();
    services.raw = nullptr;
    std::ifstream in(folder.root / "job.rw5");
    std::vector<std::string> notes;
    // getline removes only the line feed. The substring runs from the marker to the last character
    // that is not a carriage return, so the notes compare equal to plain text.
    for (std::string line; std::getline(in, line);)
        if (const std::size_t at = line.find("--EDM Mode: "); at != std::string::npos)
            notes.push_back(line.substr(at, line.find_last_not_of('\r') + 1 - at));
    EXPECT_EQ(notes, (std::vector<std::string>{"--EDM Mode: IR Standard", "--EDM Mode: IR Fast"}));
}

TEST_F(T2MeasureTest, TheStatusThreadTracksTheLockedPrismOnTheSetUp) {
    SetupPoints points;
    // The backsight lies 100 m due north of the station, so on this set-up a circle reading is
    // also the azimuth used in the check below.
    points.Add(L"STN", 1000, 2000, 50);
    points.Add(L"BS", 1000, 2100, 52);
    services.setupInForce = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    connect();
    Shot shot;
    ASSERT_EQ(measure(shot, 1), 1) << "the instrument has a distance";
    driver.SetLock(1);
    ASSERT_EQ(driver.GetLockState(), 1);
    driver.SetMeasureMode(1, nullptr);
    simulator.ClearRequests();
    driver.SetStatusPause(0);
    // The thread's waits follow the test clock while its work needs real time, so each round gives
    // it both: 500 ms on the clock and 20 ms of sleep. The limit of 200 rounds ends the loop if no
    // track ever comes.
    for (int i = 0; i < 200 && services.Tracks().size() < 2; ++i) {
        link.clock.Pause(500);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    driver.SetStatusPause(1);
    const std::vector<std::array<double, 5>> tracks = services.Tracks();
    ASSERT_GE(tracks.size(), 2u);
    // The prism seen at the circle reading, 45.678 m away nearly level, from the station.
    const double h = kSlope * std::sin(kZenith * M_PI / 180);
    // The horizontal distance is 45.678 x sin(88.25), about 45.657. Times sin(123.5) that is 38.07
    // and times cos(123.5) it is -25.20, so the prism is near east 1038.07 and north 1974.80.
    // Track entries hold north at index 0 and east at index 1.
    EXPECT_NEAR(tracks[0][1], 1000 + h * std::sin(kHz * M_PI / 180), 1e-3);
    EXPECT_NEAR(tracks[0][0], 2000 + h * std::cos(kHz * M_PI / 180), 1e-3);
    EXPECT_NEAR(tracks[1][3], 0, 1e-9) << "a prism that stands still";
    // The thread asks for the lock state before it tracks anything.
    EXPECT_EQ(simulator.Procedures().front(), 6021);
}

TEST_F(T2MeasureTest, AMeasurementGoesOutWhileAStatusPollWaitsForAnAnswerThatNeverComes) {
    connect();
    simulator.Ignore(6021);
    driver.SetStatusPause(0);
    // The poll must have reached the simulator before the measurement starts; otherwise the two
    // would not overlap and the test would show nothing.
    ASSERT_TRUE(simulator.WaitFor(1)) << "the status thread polls the lock";
    ASSERT_EQ(simulator.Procedures().front(), 6021);
    Shot shot;
    int error = -1;
    EXPECT_EQ(measure(shot, 1, &error), 1) << "the poll gives way";
    driver.SetStatusPause(1);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(shot.slopeDist, kSlope, 1e-6);
    EXPECT_EQ(asked(), (std::vector<int>{2020, 17008, 2008, 2108})) << "every step was sent";

    // A poll the instrument answers is waited for as before: nothing is sent across it.
    simulator.Ignore(6021, false);
    simulator.ClearRequests();
    driver.SetStatusPause(0);
    // Here the thread polls freely while five measurements run. Each must succeed, so polls and
    // measurements have to take turns on the line.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(measure(shot, 2), 1);
    driver.SetStatusPause(1);
}

TEST_F(T2MeasureTest, TheDistanceMustLieInTheProfilesRange) {
    connect();
    Shot shot;
    driver.GetTSProfile()->settings.edmMin = kSlope;
    EXPECT_EQ(measure(shot, 1), 1) << "the minimum itself is accepted";
    // One millimetre more than the distance is already refused, so the limit is compared without a
    // tolerance.
    driver.GetTSProfile()->settings.edmMin = kSlope + 0.001;
    EXPECT_EQ(measure(shot, 1), 0);
    EXPECT_EQ(driver.GetMeasureError(nullptr), T2::kOutOfRange);
    EXPECT_EQ(driver.GetValues().m_replyStatus, T2::kOutOfRange);
    // The minimum goes back to 0 first, so that only the maximum, 45.677, can refuse the distance
    // of 45.678.
    driver.GetTSProfile()->settings.edmMin = 0;
    driver.GetTSProfile()->settings.edmMax = kSlope - 0.001;
    EXPECT_EQ(measure(shot, 1), 0);
    EXPECT_EQ(driver.GetMeasureError(nullptr), T2::kOutOfRange);
}

TEST_F(T2MeasureTest, AnInstrumentWithoutADistanceFailsWithItsCode) {
    connect();
    // Starting the distance is still answered normally. Only the measurement 2108 reports that it
    // has angles but no distance.
    simulator.Refuse(2008, 0);
    simulator.Refuse(2108, GeoComSimulator::kAngleOkNoDistance);
    Shot shot;
    int error = 0;
    EXPECT_EQ(measure(shot, 1, &error), 0);
    EXPECT_EQ(error, GeoComSimulator::kAngleOkNoDistance);
    int code = 0;
    // Two codes are given: the return value is the driver's own kind of failure, and the pointer
    // receives the code the instrument sent.
    EXPECT_EQ(driver.GetMeasureError(&code), T2::kNoDistance);
    EXPECT_EQ(code, GeoComSimulator::kAngleOkNoDistance);
    EXPECT_EQ(shot.slopeDist, UNDEFINED_VALUE);
}

TEST_F(T2MeasureTest, EdmModeTargetAndMeasureModeReachTheInstrument) {
    connect();
    ASSERT_EQ(driver.SelectTargetType(1, 1, nullptr), 1);
    EXPECT_EQ(simulator.EdmMode(), 4) << "IR Standard Long";
    // The list is cleared after the first selection, so the empty list below shows that the second
    // one returned 1 without sending.
    simulator.ClearRequests();
    EXPECT_EQ(driver.SelectTargetType(1, 1, nullptr), 1);
    EXPECT_EQ(asked(), std::vector<int>{}) << "the mode in use is not sent again";
    EXPECT_EQ(driver.SelectTargetType(9, 1, nullptr), 0) << "no such mode";

    // A user target: defined, then selected, with the constant in metres.
    CTargetCollection* targets = services.GetTargetCollection();
    ASSERT_NE(targets, nullptr);
    CTarget* target = targets->GetCurrentTarget(1, 0);
    ASSERT_NE(target, nullptr);
    target->SetManufacturer(0);
    ASSERT_EQ(target->SetName(L"P1", nullptr, 0, 0), 1);
    target->SetType(0);
    target->SetPrismConstant(34.4);
    simulator.ClearRequests();
    ASSERT_EQ(driver.SendTarget(1, 1, nullptr), 1);
    // The definition must come before the selection, which refers to the target by its name. The
    // constant is set in millimetres and sent in metres: 34.4 / 1000 is 0.0344.
    EXPECT_EQ(simulator.Requests(),
              (std::vector<std::string>{"17032:\"P1\",0.0344,1,\"Pellarin\"", "17030:9,\"P1\""}));

    // Only the model record changes and the link stays open, so the same simulator receives what
    // the new model sends for its measure mode.
    ASSERT_EQ(driver.SelectModel(0x10100, 0), 1);
    simulator.ClearRequests();
    driver.SetMeasureMode(1, nullptr);
    EXPECT_EQ(asked(), (std::vector<int>{17018, 17019, 2008}));
    EXPECT_EQ(simulator.Requests()[1], "17019:4");
}

TEST_F(T2MeasureTest, TargetsThatNeedNothingOrCannotBeSentSendNothing) {
    connect();
    CTarget* target = services.GetTargetCollection()->GetCurrentTarget(1, 0);
    ASSERT_NE(target, nullptr);
    target->SetDefine(13);
    // A target that needs no command counts as done and returns 1. The refused names below also
    // send nothing but return 0.
    EXPECT_EQ(driver.SendTarget(1, 1, nullptr), 1);
    EXPECT_EQ(asked(), std::vector<int>{});

    // A name that would break out of its quotes, or change in 8 bits, is refused before anything
    // is sent (the built target holds it as a program built it, past the name checks).
    for (const wchar_t* name : {L"P\"1", L"P\r\n1", L"Prisme \u00e9toile", L"P\u01221"}) {
        // The name goes into a quoted field of a request line. In P"1 the quote would close the
        // field after P, and a line break would end the request early. U+0122 cut to its low byte
        // is 0x22, which is the quote again.
        const CTarget user(name, 0, 0, 3, 0.0, 0.0, 0);
        CTargetCollection& targets = *services.GetTargetCollection();
        ASSERT_EQ(targets.SetAt(&user, targets.GetForesightIndex()), 1);
        // Set inside the loop because each refused name raises its own prompt. The check after the
        // loop confirms that no other dialog was left without an answer.
        ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(1); });
        EXPECT_EQ(driver.SendTarget(1, 1, nullptr), 0) << CString(name).narrow();
        EXPECT_EQ(asked(), std::vector<int>{}) << CString(name).narrow();
    }
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});

    // An unchanged EDM mode on a model that sends its target only on a change: sent once.
    ASSERT_EQ(driver.SelectModel(0x10400, 0), 1);
    const CTarget round(L"Round", 0, 0, 3, 0.0, 0.0, 1);
    CTargetCollection& targets = *services.GetTargetCollection();
    // Replaces the target at the foresight index, which is the current one, so SetTarget below
    // works with this target.
    ASSERT_EQ(targets.SetAt(&round, targets.GetForesightIndex()), 1);
    simulator.ClearRequests();
    ASSERT_EQ(driver.SetTarget(nullptr), 1);
    EXPECT_EQ(asked(), (std::vector<int>{2020, 17008}));
    simulator.ClearRequests();
    ASSERT_EQ(driver.SetTarget(nullptr), 1);
    EXPECT_EQ(asked(), std::vector<int>{});
}

TEST_F(T2MeasureTest, SwitchesChangeOnlyWhatTheInstrumentConfirmed) {
    connect();
    driver.SetAtr(1);
    EXPECT_EQ(driver.GetAtrState(), 1);
    // A refusal makes the simulator answer with an error code, and passing 0 lifts it again. The
    // driver's state must follow the reply and not the request, so it stays 1 until the second
    // attempt succeeds.
    simulator.Refuse(18005, 1);
    driver.SetAtr(0);
    EXPECT_EQ(driver.GetAtrState(), 1) << "refused: still on";
    EXPECT_TRUE(simulator.AtrOn());
    simulator.Refuse(18005, 0);
    driver.SetAtr(0);
    EXPECT_EQ(driver.GetAtrState(), 0);

    simulator.Refuse(1004, 1);
    driver.SetLaserPointer(1);
    EXPECT_EQ(driver.GetLaserPointerState(), 0);
    simulator.Refuse(1004, 0);
    driver.SetLaserPointer(1);
    EXPECT_EQ(driver.GetLaserPointerState(), 1);

    driver.SetLock(1);
    EXPECT_EQ(driver.GetLockState(), 1);
    EXPECT_TRUE(simulator.LockOn());
    simulator.SetPrism(kHz, kZenith, kSlope, false);
    // The lock is released first, so that the next call is a new attempt to lock, now with no
    // prism in sight.
    driver.SetLock(0);
    driver.SetLock(1);
    EXPECT_EQ(driver.GetLockState(), 0) << "no prism to lock on to";

    simulator.Refuse(2006, 1);
    driver.SetCompensator(0);
    // The compensator was on before the call, and the refused switch leaves it on.
    EXPECT_EQ(driver.GetCompensatorState(), 1);

    driver.GetTSProfile()->settings.eglLevel = 2;
    simulator.ClearRequests();
    driver.SetGuideLight(1);
    // The level comes from the profile. Level 2 is sent as "1059:2"; for level 7 nothing is sent
    // and the light stays on from the call before.
    driver.GetTSProfile()->settings.eglLevel = 7;
    driver.SetGuideLight(1);
    EXPECT_EQ(simulator.Requests(), std::vector<std::string>{"1059:2"}) << "no guide light of level 7";
    EXPECT_EQ(driver.GetGuideLightState(), 1);

    simulator.ClearRequests();
    EXPECT_EQ(driver.SetLevelMode(T2::kLevelStart), 1);
    EXPECT_EQ(driver.GetValues().m_tiltState, 1.0);
    EXPECT_EQ(driver.SetLevelMode(T2::kLevelEnd), 1);
    EXPECT_EQ(simulator.Requests(), (std::vector<std::string>{"5043:1", "5043:0"}));
}

TEST_F(T2MeasureTest, TheCircleIsSetToTheReading) {
    connect();
    ASSERT_EQ(driver.SetHorizontalAngle(-0.5, nullptr), 1);
    // The angle is brought into one turn before it is sent: -0.5 becomes 359.5. The sixth decimal
    // of a radian is about 0.00006 degrees, which the tolerance of 0.0001 covers.
    EXPECT_NEAR(simulator.CircleReading(), 359.5, 1e-4) << "radians to six decimals";
    ASSERT_EQ(driver.SetHorizontalAngle(360, nullptr), 1);
    // A reading just below a full turn is as good as 0. Shifting by 180 before and after the
    // remainder turns 359.99999 into -0.00001, while a reading of 0 stays 0.
    EXPECT_NEAR(std::fmod(simulator.CircleReading() + 180, 360) - 180, 0, 1e-4);
    EXPECT_EQ(asked(), (std::vector<int>{2113, 2113})) << "one command per call";
}

// The circle commands of the other families, as text.
TEST(T2CircleTest, EachFamilyWritesTheReadingInItsForm) {
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
    // Each row gives a model, the angle unit, the reading in degrees and the expected text. 90
    // degrees is 1.570796 radians or 1600 mils, and 100 degrees is 111.11111 gon. In degrees and
    // minutes 359.5 is written 359.3000 and 10.5 is 10.3000. The PUT form writes degrees x 100000
    // in eight digits, so 12.5 is 01250000. A full turn is written as 0. An empty text means there
    // is no command for that unit or model.
    const struct {
        std::uint32_t code;
        int angleUnit;
        double degrees;
        const char* text;
    } cases[] = {
        {0x10001, 0, 90, "%R1Q,2113,2113:1.570796\r\n"},
        {0x10001, 0, 360, "%R1Q,2113,2113:0.000000\r\n"},
        {0x100004, 0, -0.5, "/Dc 359.3000\r\n"},
        {0x100004, 0, 360, "/Dc 0.0000\r\n"},
        {0x100004, 1, 100, "/Dc 111.11111\r\n"},
        {0x40000001, 1, 100, "/Dc 111.1111\r\n"},
        {0x100004, 2, 90, "/Dc 1600.00000\r\n"},
        {0x100004, 3, 12.5, "/Dc 12.50000\r\n"},
        {0x100004, 4, 12.5, ""},
        {0x10002, 0, 12.5, "PUT/21...3+01250000 \r\n"},
        {0x800001, 0, 10.5, "!KHz   |         10.3000 DMS \r\n"},
        {0x40001, 0, 1, "*ST0\r\n/Dc 1.0000\r\n*ST1\r\n"},
        {0x1000002, 0, 1, ""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(driver.SelectModel(c.code, 0), 1) << std::hex << c.code;
        // Set in each row, as one driver serves the whole table.
        driver.SetInstAngleUnit(c.angleUnit);
        EXPECT_EQ(driver.BuildSetHzCommand(c.degrees), c.text) << std::hex << c.code << " " << c.degrees;
    }
}

} // namespace

namespace {

// The make 0x40000 robots keep the last target sent and take their target command from the table.
class RobotTargetTest : public ::testing::Test {
protected:
    // The same pty arrangement as in the fixture above, but with a scripted peer instead of the
    // simulator: these tests look only at the commands that leave the driver.
    RobotTargetTest() {
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        ModalResponders::SetEndUnanswered(true);
        services.driver = &driver;
        services.settings = &settings;
        services.GetTargetCollection()->AddBuiltInTargets();
        // Every reply answers, so that only the commands sent matter here.
        driver.SetReplyParser(T2ReplyFamily::MarvetRobotic, [](T2&, std::string_view, int) { return 1; });
        peer.Answer("", "\r");
    }
    ~RobotTargetTest() override {
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kPort);
        ModalResponders::SetEndUnanswered(false);
    }
    void connect(std::uint32_t code) {
        ASSERT_EQ(driver.SelectModel(code, 1), 1);
        structPortSettings& port = *driver.GetTSProfile()->GetPortSettings(0);
        port.Port = kPort;
        port.Baud = driver.GetModel().baudRate;
        ASSERT_EQ(driver.Connect(nullptr), 1);
        driver.SetStatusPause(1);
        // The status thread gets time to finish its last command. The peer's record is not cleared
        // here, so the tests compare counts with one taken beforehand.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * TestClock::kRealWaitMs));
    }
    // Returns the collection's own target, so a change made through it is what SendTarget reads
    // next. It relies on the built-in targets added by the constructor, since the pointer is
    // dereferenced unchecked.
    CTarget& current() {
        CTargetCollection& targets = *services.GetTargetCollection();
        return *targets.GetCurrentTarget(1, 0);
    }

    TestHarness harness;
    T2TestApp app;
    TestServices link;
    FakeT2Services services;
    DriverSettingsOwners owners{driver, services};
    CSettingsXML settings;
    PtyPair pty;
    InstrumentPeer peer{pty};
    T2 driver;
};

TEST_F(RobotTargetTest, AnUnchangedTargetIsNotSentAgainButANewApertureIs) {
    connect(0x40001);
    CTarget& target = current();
    target.SetPrismAperture(60);
    // Connecting may have sent a target already, so only the increase from here on is compared.
    const std::size_t before = peer.Count("*/PG");
    ASSERT_EQ(driver.SendTarget(1, 1, nullptr), 1);
    ASSERT_EQ(driver.SendTarget(1, 1, nullptr), 1);
    EXPECT_EQ(peer.Count("*/PG"), before + 1) << "sent once";
    // The aperture alone differs from the target last sent, and that must be enough for it to be
    // sent again.
    target.SetPrismAperture(62.5);
    ASSERT_EQ(driver.SendTarget(1, 1, nullptr), 1);
    EXPECT_EQ(peer.Count("*/PG"), before + 2);
    const std::vector<std::string> commands = peer.Commands();
    // Searches from the end, to find the newest target command and not the one sent with the
    // aperture of 60.
    const auto sent = std::find_if(commands.rbegin(), commands.rend(),
                                   [](const std::string& c) { return c.rfind("*/PG", 0) == 0; });
    ASSERT_NE(sent, commands.rend());
    // The carriage return in the search text makes 62.5 the last field of the command, written
    // with no further digits.
    EXPECT_NE(sent->find(",62.5\r"), std::string::npos) << *sent;
}

TEST_F(RobotTargetTest, ARobotWithoutATargetCommandSendsNothing) {
    connect(0x40002);
    // Confirms the ground for the test: this model's record has no target command, so there is
    // nothing SendTarget could build.
    ASSERT_TRUE(driver.GetModel().cmdSendTarget.Text().empty());
    const std::size_t before = peer.Commands().size();
    // Unlike an unchanged target, which returns 1 without sending, a missing command is reported
    // with 0.
    EXPECT_EQ(driver.SendTarget(1, 1, nullptr), 0);
    EXPECT_EQ(peer.Commands().size(), before);
}

} // namespace
