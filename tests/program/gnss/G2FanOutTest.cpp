// The position fan-out: the throttle at 5 Hz, the fix sounds, the station check, the grid notice,
// the follow button and automatic recording.
#include "program/geodesy/CGPSPosition.h"
#include "tests/program/gnss/G2TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The measurement screen's side of the feed.
struct CountingSink : G2EpochSink {
    // Ignores the data and counts the calls, so epochs is the number of positions that got past
    // the throttle.
    void CopyEpoch(G2Data&, int, int, std::uint64_t) override { ++epochs; }
    int epochs = 0;
};

TEST_F(G2Test, AtFiveHertzOneInFiveReachesTheScreensAndEveryOneTheStakeBar) {
    adoptDriver();
    // The setting is a code and not a frequency: 4 gives 5 Hz here, and 1 further down gives 1 Hz.
    g2->Profiles().CurrentProfile().positionUpdateRate = 4;
    CountingSink screen;
    g2->SetMeasureSink(&screen);
    g2->SetMeasureNotices(1);
    services.stakeBarLive = 1;
    G2Data data = fix(G2Solution::kAutonomous);
    for (int i = 0; i < 5; ++i)
        g2->OnPositionUpdate(data, 1, 0);
    // Of five positions one reaches the screen, the tool bar and the track, while the stake bar,
    // being live, gets all five.
    EXPECT_EQ(screen.epochs, 1);
    EXPECT_EQ(services.toolbarUpdates, 1);
    EXPECT_EQ(track.positions, 1);
    EXPECT_EQ(services.stakeUpdates, 5);

    g2->Profiles().CurrentProfile().positionUpdateRate = 1;
    for (int i = 0; i < 5; ++i)
        g2->OnPositionUpdate(data, 1, 0);
    // The counter runs on from the first part: 1 + 5 = 6.
    EXPECT_EQ(screen.epochs, 6) << "at 1 Hz every position";
    // The sink lives on this test's stack while g2 belongs to the fixture, so the pointer is
    // cleared before the sink goes away.
    g2->SetMeasureSink(nullptr);
}

TEST_F(G2Test, ValidityOtherThanOneStopsTheFanOutAndSixteenBeeps) {
    adoptDriver();
    G2Data data = fix(G2Solution::kAutonomous);
    data.valid = 16;
    g2->OnPositionUpdate(data, 1, 0);
    data.valid = 0;
    g2->OnPositionUpdate(data, 1, 0);
    // The list holds a single sound, number 0, from the validity of 16. The validity of 0 adds
    // none, and neither position gets as far as the track.
    EXPECT_EQ(services.sounds, std::vector<int>{0});
    EXPECT_EQ(track.positions, 0);
}

// Two solutions that arrive one after the other on a given model, and the sounds expected for the
// second of them.
struct SoundCase {
    std::uint32_t model;
    int last, now;
    std::vector<int> sounds;
};

TEST_F(G2Test, TheFixSoundsFollowTheChangeOfSolution) {
    // Going from 32768 to 2048 plays sound 1 and the way back plays sound 2, while 8 to 2048 is
    // silent. What 65536 counts as depends on the model: on 0x20000001 leaving it for 2048 plays 1
    // as leaving 32768 does, but on 0x400001 that change is silent and going from 32768 to 65536
    // is itself a loss.
    const SoundCase cases[] = {
        {0x400001, 32768, 2048, {1}},   {0x400001, 2048, 32768, {2}},   {0x400001, 32768, 32768, {}},
        {0x400001, 8, 2048, {}},        {0x20000001, 65536, 2048, {1}}, {0x400001, 65536, 2048, {}},
        {0x20000002, 2048, 65536, {2}}, {0x400001, 32768, 65536, {1}},
    };
    adoptDriver();
    for (const SoundCase& c : cases) {
        g2->Profiles().CurrentModel().modelCode = c.model;
        G2Data data = fix(c.last);
        g2->OnPositionUpdate(data, 1, 0);
        // The driver and its last solution carry over from the previous case, so the first
        // position may make a sound of its own. Clearing here leaves only the change under test.
        services.sounds.clear();
        data = fix(c.now);
        g2->OnPositionUpdate(data, 1, 0);
        EXPECT_EQ(services.sounds, c.sounds)
            << std::hex << c.model << std::dec << " " << c.last << " to " << c.now;
    }
}

TEST_F(G2Test, AForeignReferenceStationIsReportedOncePerStation) {
    G2Icon& driver = adoptDriver();
    // The check is set up with a started data link, correction mode 4 and the expected station id
    // 7.
    driver.SetDataLinkStarted(1);
    g2->Profiles().CurrentProfile().correctionMode = 4;
    g2->Profiles().CurrentProfile().reference.id = 7;
    G2Data data = fix(G2Solution::kFixed);
    // The first 12 is reported and its two repeats are not, 13 is reported as a new station, and 7
    // is the expected one. That makes two notices from five positions.
    for (const wchar_t* station : {L"12", L"12", L"12", L"13", L"7"}) {
        data.correction.stationId = station;
        g2->OnPositionUpdate(data, 1, 0);
    }
    ASSERT_EQ(services.notices.size(), 2u);
    // The notice must hold both the station received and the one expected.
    EXPECT_NE(services.notices[0].Find(L"12"), -1);
    EXPECT_NE(services.notices[0].Find(L"7"), -1);
    EXPECT_NE(services.notices[1].Find(L"13"), -1);
    EXPECT_EQ(services.noticeFlags[0], std::make_pair(0, 1));

    services.instrumentType = G2::kReference;
    // Station 99 would be foreign to a rover. With the instrument type set to reference the check
    // passes regardless.
    data.correction.stationId = L"99";
    EXPECT_EQ(g2->CheckStationId(1, &data), 1) << "only a rover checks its station";
}

TEST_F(G2Test, AGridConversionFailureIsShownOncePerConnection) {
    CGPSPosition engine; // no project system: every conversion fails
    // A second object with its own position engine. Its notices arrive in the same services record
    // as those of the fixture's object.
    G2 withEngine(&engine);
    withEngine.AdoptDriver(std::make_unique<G2Icon>(withEngine.Profiles().CurrentProfile(), 0x400001));
    G2Data data = fix(G2Solution::kAutonomous);
    withEngine.OnPositionUpdate(data, 1, 0);
    withEngine.OnPositionUpdate(data, 1, 0);
    ASSERT_EQ(services.notices.size(), 1u);
    EXPECT_EQ(services.noticeFlags[0], std::make_pair(1, 0)) << "no RTCM transformation in use";
    data = fix(G2Solution::kNone);
    withEngine.OnPositionUpdate(data, 1, 0);
    EXPECT_EQ(services.notices.size(), 1u);
}

TEST_F(G2Test, TwoQuickPressesFollowThePositionAndASlowPressStopsIt) {
    // A single press does not start following; it only begins the interval in which a second one
    // counts as quick.
    g2->OnFollowButton();
    EXPECT_EQ(g2->IsFollowing(), 0);
    services.now += 500;
    g2->OnFollowButton();
    EXPECT_EQ(g2->IsFollowing(), 1);
    EXPECT_EQ(services.followButton, 1);

    adoptDriver();
    G2Data data = fix(G2Solution::kAutonomous);
    g2->OnPositionUpdate(data, 1, 0);
    EXPECT_EQ(services.panPosts, 1) << "following pans with each position";

    // 500 counted as quick above and 750 counts as slow, so the limit lies between the two.
    services.now += 750;
    // Earlier steps may have caused redraws too, so the count is taken here and only the one added
    // by the press is checked.
    const int redraws = services.redraws;
    g2->OnFollowButton();
    EXPECT_EQ(g2->IsFollowing(), 0);
    EXPECT_EQ(services.followButton, 0);
    EXPECT_EQ(services.redraws, redraws + 1);
}

TEST_F(G2Test, AutomaticRecordingHandsAcceptedPositionsToTheUserInterface) {
    // Declared before the recorder that is given its address, so that it is destroyed after it.
    CGPSPosition engine;
    G2 recorder(&engine);
    recorder.AdoptDriver(std::make_unique<G2Icon>(recorder.Profiles().CurrentProfile(), 0x400001));
    // RTK fixed with at least 5 satellites, one point per 10 m.
    engine.SetAutoStore(G2Solution::kFixed, 5, 4.0, 0.05, 0.05, 1, 10.0);
    recorder.SetAutoRecord(1);
    // Satellites and deviations stay well within the limits (9 against 5, and 0.01 against 0.05),
    // which leaves the northing and the solution to decide whether a point is stored.
    auto epoch = [](double northing, int solution) {
        G2Data data = fix(solution);
        data.satellites.satellitesUsed = 9;
        data.position.geodetic.sdNorth = data.position.geodetic.sdEast = data.position.geodetic.sdVertical =
            0.01;
        data.position.grid = {100, northing, 5, 0.01, 0.01, 0.01, 1};
        data.position.fixTime = COleDateTime(2026, 12, 27, 9, 5, 7);
        return data;
    };
    // The distance counts from the last stored point, not from the last position. 1000 is stored,
    // 1004 is 4 m away, and 1012 is 12 m from 1000 but only 8 m from 1004. The float epoch at 1012
    // must not move that reference either, or the fixed one at the same place would be refused.
    for (const auto& [northing, solution] : {std::pair{1000.0, G2Solution::kFixed},
                                             {1004.0, G2Solution::kFixed},
                                             {1012.0, G2Solution::kFloat},
                                             {1012.0, G2Solution::kFixed}}) {
        G2Data data = epoch(northing, solution);
        recorder.OnPositionUpdate(data, 1, 0);
    }
    ASSERT_EQ(services.autoPoints.size(), 2u) << "the second is too near, the third only floats";
    EXPECT_EQ(services.autoPoints[1].northing, 1012.0);
    // The time 9:05:07 becomes 9 * 10000 + 5 * 100 + 7.
    EXPECT_EQ(services.autoPoints[0].timeCode, 90507.0);
    // Each automatic point rests on one position, with no averaging over several.
    EXPECT_EQ(services.autoPoints[0].statistics.epochCount, 1);
    EXPECT_EQ(services.autoPoints[0].statistics.solutionType, G2Solution::kFixed);

    recorder.RunMeasureCommand(16);
    EXPECT_EQ(recorder.IsAutoRecording(), 0) << "any measurement command only stops the recording";
}

} // namespace
