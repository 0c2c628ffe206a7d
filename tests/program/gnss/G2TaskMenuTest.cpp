// The GNSS task menu's entries by model, profile and driver, its static-initialisation toggle, the
// measurement commands, and the raw observation record of a stored point.
#include "program/gnss/CGnssScreenServices.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/support/FakeCaster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A driver whose capability answers a test sets.
class MenuDriver : public G2Base {
public:
    using G2Base::G2Base;
    // Shutdown runs here, while the overrides and members of this class still exist. In the base
    // destructor virtual calls would no longer reach them.
    ~MenuDriver() override { Shutdown(); }
    int IsConfigurable() override { return configurable; }
    std::uint32_t GetStatusInfoMask() override { return statusMask; }
    // Keeps each argument in order and reports success, so a test can see both what was sent and
    // how often.
    int SetStaticInit(int on) override {
        staticInits.push_back(on);
        return 1;
    }
    int configurable = 0;
    std::uint32_t statusMask = 0;
    std::vector<int> staticInits;
};

class TaskMenuTest : public G2Test {
protected:
    // Puts a fresh driver behind a model row without options. The returned reference is valid
    // while g2 owns that driver, and a further call hands g2 a new one.
    MenuDriver& connect(std::uint32_t code, int profileType) {
        structModelG2& model = g2->Profiles().CurrentModel();
        // The reset drops options left by an earlier call. It must come before the code is set, or
        // it would wipe that too.
        model = structModelG2();
        model.modelCode = code;
        g2->Profiles().CurrentProfile().profileType = profileType;
        auto made = std::make_unique<MenuDriver>(g2->Profiles().CurrentProfile(), code);
        // Taken before the move, since made is empty afterwards while the object itself stays at
        // its address.
        MenuDriver& kept = *made;
        g2->AdoptDriver(std::move(made));
        return kept;
    }
    // Gives the action codes in menu order, so comparing the vectors checks the order as well as
    // the presence of entries.
    std::vector<int> values() {
        std::vector<int> result;
        for (const G2::TaskEntry& entry : g2->TaskMenuEntries())
            result.push_back(entry.value);
        return result;
    }
};

TEST_F(TaskMenuTest, ARoverWithoutOptionsHasTheFiveCommonEntries) {
    connect(0x400001, structProfileG2::kTypeRover);
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 11}));
    // The entry at index 3 is the one with code 3, as the list just checked shows.
    const auto entries = g2->TaskMenuEntries();
    EXPECT_NE(entries[3].caption.Find(g2->Profiles().CurrentProfile().SelectedTolerance()->description), -1)
        << "the tolerance entry names the selected set";
}

TEST_F(TaskMenuTest, EntriesFollowTheDriverTheModelRowAndTheSwitchMode) {
    MenuDriver& driver = connect(0x400001, structProfileG2::kTypeReference);
    driver.configurable = 1;
    driver.statusMask = 127;
    structModelG2& model = g2->Profiles().CurrentModel();
    model.rawLogFormats = 8; // no logging to offer
    model.positionRates = 7; // a reference is offered no rates
    model.nmeaSentences = 1;
    model.taskMenuOption = 1;
    services.switchMode = 2;
    // Compared with the reference station of the next test (9, 0, 8, 2, 11), codes 1, 26 and 18
    // are added and 11 is gone. Code 4 is missing because of the value 8 in rawLogFormats.
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 8, 1, 2, 26, 18}));
    EXPECT_EQ(g2->TaskMenuEntries()[2].enabled, 0) << "no link started: the correction link is greyed";
    driver.SetDataLinkStarted(1);
    // This value brings in code 4. It is inserted behind the correction link, so index 2 below
    // still means the same entry as before.
    model.rawLogFormats = 4;
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 8, 1, 2, 4, 26, 18}));
    EXPECT_EQ(g2->TaskMenuEntries()[2].enabled, 1);
}

TEST_F(TaskMenuTest, TheCorrectionLinkIsOfferedToARoverAndToTheDemoThatStandsForOne) {
    struct Case {
        int type;
        std::vector<int> values;
    } cases[] = {{structProfileG2::kTypeRover, {9, 0, 8, 2, 3, 11}},
                 {structProfileG2::kTypeDemo, {9, 0, 8, 2, 3, 11}},
                 {structProfileG2::kTypeReference, {9, 0, 8, 2, 11}}};
    // The configurable driver brings in code 8 for all three profile types. The reference station
    // lacks only code 3, the tolerance entry.
    for (const Case& c : cases) {
        connect(0x400001, c.type).configurable = 1;
        EXPECT_EQ(values(), c.values) << c.type;
    }
}

TEST_F(TaskMenuTest, TheSatelliteServiceEntriesAndTheStaticInitialisationToggle) {
    MenuDriver& driver = connect(0x800008, structProfileG2::kTypeRover);
    g2->Profiles().CurrentModel().serviceBits = 0x20;
    g2->Profiles().CurrentProfile().omniSTARMode = 4;
    driver.lbandConfig.serviceEnabled = 1;
    // Codes 35, 22, 5 and 6 join the five common entries of a rover, in front of 11.
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 35, 22, 5, 6, 11}));
    g2->RunTaskAction(6);
    // Action 6 sends 0 to the driver, and the menu then offers 7 in its place, so one position in
    // the list holds either side of the toggle.
    EXPECT_EQ(driver.staticInits, std::vector<int>{0});
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 35, 22, 5, 7, 11}));
    driver.lbandConfig.serviceEnabled = 0;
    // With the service disabled 22, 5 and the toggle go, while 35 stays.
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 35, 11}));
}

// The screens of the caster choice as the task menu runs it: the choice accepted, the status screen
// noted with its kind and transformation flag.
class CasterScreens : public CGnssScreenServices {
public:
    // Accepts the caster choice and cancels any other screen. The call is noted before it is
    // answered, so cancelled ones are on record too.
    int RunTask(Task screen, int argument, G2&, CWnd*) override {
        tasks.push_back(int(screen));
        return screen == Task::Caster ? 1 : kCancel;
    }
    int RunLinkInfo(int kind, int transformation) override {
        shown.push_back({kind, transformation});
        return 1;
    }
    std::vector<int> tasks;
    std::vector<std::pair<int, int>> shown;
};

TEST_F(TaskMenuTest, TheCasterChoiceOpensTheStatusOnlyWithTheTransformationSwitchOn) {
    connect(0x400001, structProfileG2::kTypeRover);
    CasterScreens screens;
    // The installed object is a local of this test, so it has to be taken out again before the
    // test returns.
    CGnssScreenServices::Install(&screens);
    structProfileG2& p = g2->Profiles().CurrentProfile();
    p.correctionMode = 1024;
    g2->RunTaskAction(13);
    // The caster choice was accepted this time too. Only the transformation switch, still off,
    // keeps the status screen closed.
    EXPECT_TRUE(screens.shown.empty());
    p.rtcmTransformationEnable = 1;
    g2->RunTaskAction(13);
    // Taken out before the assertion below, because a failing ASSERT leaves the function at once
    // and would leave a pointer to a destroyed object installed.
    CGnssScreenServices::Install(nullptr);
    ASSERT_EQ(screens.shown.size(), 1u);
    // The correction mode of the profile is handed on as the kind of link to show.
    EXPECT_EQ(screens.shown[0].first, 1024);
    EXPECT_EQ(screens.shown[0].second, g2->Profiles().IsRTCMTransformationUsed());
}

// The point dialog of the virtual reference station, answered with a position.
class VrsScreens : public CGnssScreenServices {
public:
    // The answer goes back through the reference in decimal degrees, and the return value of 1
    // accepts the dialog.
    int RunVrsPosition(G2DataPosition& position, CWnd*) override {
        position.geodetic.latitude = 48.5;
        position.geodetic.longitude = 11.25;
        position.geodetic.height = 500.0;
        return 1;
    }
};

TEST_F(TaskMenuTest, TheVrsRequestsAreOfferedWhileAnNtripClientStreamsAndReachTheCaster) {
    MenuDriver& driver = connect(0x400001, structProfileG2::kTypeRover);
    FakeCaster caster([](const std::string&, int) {
        FakeCaster::Answer answer{{"ICY 200 OK\r\n"}, true};
        // The resize keeps the status line as the first block and adds 299 blocks of 20 bytes
        // behind it. They keep the stream going while the menu is read and the requests are sent.
        answer.blocks.resize(300, std::string(20, '\xd3'));
        return answer;
    });
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 11})) << "no caster link: no requests";
    G2Internet& internet = driver.Internet();
    ASSERT_EQ(internet.AddCaster("127.0.0.1", caster.Port(), "MNT", "u", "p", 1, 1.0, 0, 1, 1), 1);
    internet.SetDeliveryKind(G2Internet::kDeliverCorrections);
    ASSERT_EQ(internet.Connect(G2Internet::kNTRIPClient), 1);
    // Connecting as an NTRIP client is the only change since the list above, and it brings in the
    // requests 40 and 41.
    EXPECT_EQ(values(), (std::vector<int>{9, 0, 2, 3, 40, 41, 11}));
    VrsScreens screens;
    CGnssScreenServices::Install(&screens);
    g2->RunTaskAction(40);
    g2->RunTaskAction(41);
    CGnssScreenServices::Install(nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // The caster receives the requests at its own time, so the test polls every 20 ms for at most
    // 8 seconds. A timeout is not an error here: the checks below then fail and print what did
    // arrive.
    while (caster.Received().find("$GPVPT") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    internet.Disconnect();
    const std::string received = caster.Received();
    EXPECT_NE(received.find("$GPMOV\r\n"), std::string::npos) << received;
    // Degrees and minutes are written together: 48.5 is 48 degrees 30 minutes, so 4830, and 11.25
    // is 11 degrees 15 minutes, with three digits for the degrees, so 01115.
    EXPECT_NE(received.find("$GPVPT,,4830.00000000,N,01115.00000000,E,"), std::string::npos) << received;
}

TEST_F(TaskMenuTest, MeasurementCommandsWithoutAConnectionOrWithUnknownCodesDoNothing) {
    EXPECT_EQ(g2->RunMeasureCommand(16), 1) << "not connected";
    connect(0x400001, structProfileG2::kTypeRover);
    // An unknown code gives the same 1 as a missing connection, so only the 0 of the next line
    // shows that a screen was really asked for.
    EXPECT_EQ(g2->RunMeasureCommand(46), 1);
    EXPECT_EQ(g2->RunMeasureCommand(16), 0) << "the measurement screen was cancelled";
    g2->RunMeasureCommand(35);
    EXPECT_EQ(g2->IsAutoRecording(), 1);
    // The same command returned 0 above, when it reached the measurement screen. The 1 shows that
    // this time it was used up by stopping the recording.
    EXPECT_EQ(g2->RunMeasureCommand(16), 1);
    EXPECT_EQ(g2->IsAutoRecording(), 0) << "the next command only stops the recording";
}

TEST_F(G2Test, TheRawObservationCarriesTheFixTimeTheStakeFlagAndTheOccupation) {
    struct Case {
        COleDateTime fixTime;
        int stake;
        int postProcessing;
        double timeCode;
    };
    COleDateTime unreadable;
    unreadable.SetStatus(COleDateTime::invalid);
    // The second case has a fix at 23:59:59 but an occupation that ends at 9:05:07, so its time
    // code of 235959 can only come from the fix. The unreadable time gives -1 for each part, hence
    // -10101.
    const Case cases[] = {{COleDateTime(2026, 12, 27, 9, 5, 7), 0, 0, 90507.0},
                          {COleDateTime(2026, 12, 27, 23, 59, 59), 1, 1, 235959.0},
                          {unreadable, 0, 0, -10101.0}};
    for (const Case& c : cases) {
        G2Data data = fix(G2Solution::kFixed);
        data.position.fixTime = c.fixTime;
        // Not const, because the call below writes the occupation's end into it.
        G2DataStatistics statistics = data.MakeStatistics();
        Pnt point(100, 200, 5);
        const COleDateTime start(2026, 12, 27, 9, 0, 0), end(2026, 12, 27, 9, 5, 7);
        g2->WriteRawObservation(point, statistics, c.stake, data, start, end, c.postProcessing, G2::Offset(),
                                0, L"GPS7");
        // Calling back() on an empty container is undefined, so the test has to stop here if
        // nothing was recorded.
        ASSERT_FALSE(services.rawPoints.empty());
        const auto& raw = services.rawPoints.back();
        EXPECT_EQ(raw.timeCode, c.timeCode);
        EXPECT_EQ(raw.stake, c.stake);
        EXPECT_EQ(raw.record.postProcessing, c.postProcessing);
        EXPECT_EQ(raw.record.startTime, start.GetDate());
        EXPECT_EQ(raw.point.idTxt, CString(L"GPS7")) << "a point without id takes the new one";
        EXPECT_EQ(statistics.endTime, end) << "the caller's record is updated";
    }
    // One geodetic update for each of the three cases, including the one whose time is unreadable.
    EXPECT_EQ(services.geodeticUpdates.size(), 3u);
}

} // namespace
