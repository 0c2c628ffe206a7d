/*
 * Checks how the stake manager chooses modes, picks the next point to stake and starts a stakeout.
 * Each test sets the instrument, station and point table through the fixture's services, calls the
 * manager, then compares its return value with what the services and dialogs recorded as started,
 * shown or asked. Message boxes take their answers from answerBox, so an answer is queued before
 * the call that raises the box. The role given to a point steers the searches: role 0 is free to
 * stake, while 3 and 8 count as staked.
 */
#include "StakeTestSupport.h"
#include "program/stakeout/CStkPntDlg.h"

#include "program/projectmodel/AlignmentQV.h"

namespace {

// Two reference modes are kept side by side, and GetRefMode picks one by the instrument type at
// the time of the call, not by the type at the time of setting.
TEST_F(StakeTest, TheReferenceModeFollowsTheInstrumentType) {
    stake.SetRefMode(4); // total station
    services.type = 16;
    stake.SetRefMode(7); // GNSS reference
    const std::pair<UINT, int> types[] = {{2, 4},  {3, 4}, {256, 4}, {4, 7}, {16, 7},
                                          {32, 7}, {1, 0}, {64, 0},  {8, 0}};
    for (const auto& [type, mode] : types) {
        services.type = type;
        EXPECT_EQ(stake.GetRefMode(), mode) << type;
    }
    // Type 64 belongs to neither group, so SetRefMode(2) must leave both stored values alone: 4
    // and 7 are still there afterwards.
    services.type = 64;
    stake.SetRefMode(2);
    EXPECT_EQ(stake.GetRefModeTS(), 4);
    EXPECT_EQ(stake.GetRefModeGS(), 7);
}

TEST_F(StakeTest, AnyRemoteModeAnswersCodeSix) {
    for (UINT mode = 0; mode <= 6; ++mode) {
        stake.SetStakeMode(mode);
        EXPECT_EQ(stake.IsStakeMode(StkManager::kAnyRemote), mode >= 2 && mode <= 5) << mode;
        // Asking for the stored mode's own number holds for 0 to 5. Mode 6 is exempt because code
        // 6 asks about the whole remote group, modes 2 to 5, so a stored 6 does not match itself.
        EXPECT_TRUE(stake.IsStakeMode(int(mode)) || mode == 6) << mode;
    }
}

TEST_F(StakeTest, TheMeasuringBarIsReattachedOnlyWhereTheModeChangesItsCommands) {
    struct Case {
        int disto;
        UINT mode;
        int attached;
    };
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 3, 1}, {1, 3, 0}, {0, 0, 0}, {0, 7, 0}};
    for (const Case& c : cases) {
        services.disto = c.disto;
        // Cleared before each call so that the value read belongs to this mode change alone. The
        // disto flag turns the result round: mode 1 attaches the bar with it, mode 3 without it,
        // and modes 0 and 7 leave it alone.
        services.attached = 0;
        stake.SetStakeMode(c.mode);
        EXPECT_EQ(services.attached, c.attached) << c.disto << " " << c.mode;
        EXPECT_EQ(stake.GetStakeMode(), c.mode);
    }
    // The last case left mode 7 behind, so the 1 read below comes from StartStakeMode itself.
    services.disto = 1;
    services.attached = 0;
    stake.StartStakeMode();
    EXPECT_EQ(stake.GetStakeMode(), 1u);
    EXPECT_EQ(services.attached, 1);
}

// Point 10 is the stake bar's last point; 11 and 12 are staked, 2 is the occupied station.
class NextPointTest : public StakeTest {
protected:
    void SetUp() override {
        StakeTest::SetUp();
        add({{L"1", 0, 0, 3, 0},
             {L"2", 0, 0, 0, 0},
             {L"5", 0, 0, 8, 0},
             {L"10", 0, 0, 0, 0},
             {L"11", 0, 0, 3, 0},
             {L"12", 0, 0, 8, 0}});
        services.station = L"2";
    }
    // Turns a search that returns 0 into "none", so one string comparison covers both the id found
    // and the failure.
    std::string next(const wchar_t* from, int useList = 0) {
        Pnt start = record(from);
        Pnt out;
        return stake.FindNextPoint(&start, &out, useList) ? out.GetIdTxt().utf8() : "none";
    }
    std::string previous(const wchar_t* from, int useList = 0) {
        Pnt start = record(from);
        Pnt out;
        return stake.FindPrevPoint(&start, &out, useList) ? out.GetIdTxt().utf8() : "none";
    }
};

TEST_F(NextPointTest, TheWalkWrapsRoundToTheFirstStakeablePointWhichMayBeTheStartingOne) {
    EXPECT_EQ(next(L"10"), "10"); // nothing after it, nothing before it but staked and the station
    add({{L"20", 0, 0, 0, 0}});
    EXPECT_EQ(next(L"10"), "20");
    EXPECT_EQ(next(L"20"), "10");
    // The role is changed on the table's own point, so the following search sees it. With 10
    // staked as well, the walk from 20 comes full circle to 20, which still has role 0; once 20
    // gets role 8 nothing is left to return.
    services.GetPoint(L"10")->setRole(3);
    EXPECT_EQ(next(L"20"), "20");
    services.GetPoint(L"20")->setRole(8);
    EXPECT_EQ(next(L"20"), "none");
}

TEST_F(NextPointTest, ThePreviousPointIsTheMirrorImage) {
    add({{L"20", 0, 0, 0, 0}});
    // Going back from 20 the walk must pass the staked 12 and 11 before it reaches 10.
    EXPECT_EQ(previous(L"20"), "10");
    EXPECT_EQ(previous(L"10"), "20"); // round from the table's end
}

TEST_F(NextPointTest, APointOfAnotherCollectionOrUnknownIdStartsFromTheTop) {
    // The id 10 exists in the table, but this record carries another collection, so it gives no
    // starting place. Had it matched, the walk would still end at 10, the only stakeable point so
    // far.
    Pnt foreign = record(L"10", 2);
    Pnt out;
    ASSERT_EQ(stake.FindNextPoint(&foreign, &out, 0), 1);
    EXPECT_EQ(out.GetIdTxt(), L"10");
    // With 3 stakeable too, the walk from the top still meets 10 first; an order by numeric value
    // would have given 3.
    add({{L"3", 0, 0, 0, 0}});
    EXPECT_EQ(next(L"missing"), "10");
    EXPECT_EQ(next(L""), "10");
}

TEST_F(NextPointTest, TheStakeListGivesItsNextPointAndFallsBackToTheListRoles) {
    useList();
    add({{L"30", 0, 0, 2, 2}, {L"31", 0, 0, 2, 1}, {L"32", 0, 0, 6, 0}});
    // Point 32 has role 6 but is no part of the list's run, which is why the wrap below goes from
    // 30 to 31 and not to 32.
    EXPECT_EQ(next(L"31", 1), "30"); // the list runs 31 (order 1), then 30 (order 2)
    EXPECT_EQ(previous(L"30", 1), "31");
    EXPECT_EQ(next(L"30", 1), "31"); // the list wraps round itself
    // With no point left in the list the walk takes the first point of a stake role (2, 4, 6).
    services.GetPoint(L"30")->setRole(3);
    // Role 0 would make 31 stakeable in a walk without the list, yet here 32 is returned: once the
    // list is in use, points of role 0 such as 10 and 31 are passed over.
    services.GetPoint(L"31")->setRole(0);
    EXPECT_EQ(next(L"30", 1), "32");
}

TEST_F(StakeTest, TheNearestStakeListPointWinsTiesByListOrderAndStartsThePath) {
    useList();
    // A and B both lie 10 away from the origin on opposite sides, which makes the tie; C is 30
    // away. The last number is the list order.
    add({{L"A", 10, 0, 2, 2}, {L"B", -10, 0, 2, 1}, {L"C", 0, 30, 2, 3}});
    Pnt here(0, 0, 0);
    Pnt* out = nullptr;
    ASSERT_EQ(stake.FindPointToStake(&here, nullptr, 1, 1, &out), 1);
    const CString tie = out->GetIdTxt();
    EXPECT_TRUE(tie == L"A" || tie == L"B");
    Pnt* again = nullptr;
    stake.FindPointToStake(&here, nullptr, 1, 1, &again);
    EXPECT_EQ(again->GetIdTxt(), tie); // the same one every time
    stake.SetSortStakeListByPath(1);
    // C is 1 away from here, while A and B are more than 30 away. Sorting by path renumbers the
    // list from the point found, so C moves from order 3 to order 1.
    Pnt nearC(0, 29, 0);
    ASSERT_EQ(stake.FindPointToStake(&nearC, nullptr, 1, 1, &out), 1);
    EXPECT_EQ(out->GetIdTxt(), L"C");
    EXPECT_EQ(services.GetPoint(L"C")->GetStakeOrder(), 1); // the path starts there
}

TEST_F(StakeTest, WithoutAPositionTheSearchStartsFromTheStation) {
    add({{L"S", 0, 0, 0, 0}, {L"P", 5, 5, 0, 0}});
    Pnt* out = nullptr;
    EXPECT_EQ(stake.FindPointToStake(nullptr, nullptr, 0, 0, &out), 0); // no station, no position
    services.station = L"S";
    ASSERT_EQ(stake.FindPointToStake(nullptr, nullptr, 0, 0, &out), 1);
    // S is nearer, at distance 0 from the start, but it is the occupied station and is left out.
    EXPECT_EQ(out->GetIdTxt(), L"P");
    EXPECT_DOUBLE_EQ(out->east, 5.0);
    services.nearest = L"P";
    Pnt anonymous(1, 1, 0);
    ASSERT_EQ(stake.FindPointToStake(&anonymous, nullptr, 0, 0, &out), 1);
    // A count of 1 also shows that the two searches before this one, which had no position, did
    // not ask the services for a nearest point.
    EXPECT_EQ(services.nearestAsked, 1); // neither an id of its own nor a current point
}

// A point stakeout from the stake menu, the point table or the stake bar.
class StakePointTest : public StakeTest {
protected:
    void SetUp() override {
        StakeTest::SetUp();
        add({{L"2", 0, 0, 0, 0}, {L"10", 5, 5, 0, 0}, {L"11", 9, 9, 3, 0}, {L"12", 7, 7, 0, 0}});
        services.station = L"2";
    }
};

TEST_F(StakePointTest, WithoutAPointTheNextOneAfterTheBarsLastIsStaked) {
    // After 10 comes 11, which is staked with role 3, so the search moves on to 12. From 12 it
    // wraps, leaves out the station 2 and returns to 10.
    dialogs.current = L"10";
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 1);
    ASSERT_NE(stake.GetStakePointsDlg(), nullptr);
    EXPECT_EQ(stake.GetStakePointsDlg()->DesignPnt.idTxt, L"12"); // the stake points dialog shows it
    EXPECT_TRUE(services.started.empty());
    EXPECT_EQ(services.toolPoint, L"12");
    dialogs.current = L"12";
    stake.StakePoint(nullptr, 0);
    EXPECT_EQ(stake.GetStakePointsDlg()->DesignPnt.idTxt, L"10"); // round again
    EXPECT_TRUE(boxes.empty());
    stake.SetShowPointLayoutDlg(0);
    stake.StakePoint(nullptr, 0);
    EXPECT_EQ(services.started, std::vector<std::string>{"point 10"}); // without the dialog
}

// Three kinds of point are refused with a message of their own: the occupied station, then points
// of collections 2 and 3. The order of the calls matters, as the boxes are compared by index.
TEST_F(StakePointTest, RefusedPointsAreToldAndStakedPointsAskWithTheList) {
    answerBox(1);
    Pnt station = record(L"2");
    EXPECT_EQ(stake.StakePoint(&station, 0), 0);
    answerBox(1);
    Pnt drawing = record(L"10", 2);
    EXPECT_EQ(stake.StakePoint(&drawing, 0), 0);
    answerBox(1);
    Pnt other = record(L"10", 3);
    EXPECT_EQ(stake.StakePoint(&other, 0), 0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].message, text(15291));
    EXPECT_EQ(boxes[1].message, text(15503));
    EXPECT_EQ(boxes[2].message, text(15504));
    EXPECT_TRUE(services.started.empty() && dialogs.shown.empty());

    Pnt staked = record(L"11");
    EXPECT_EQ(stake.StakePoint(&staked, 0), 1); // without the list a staked point is staked again
    stake.SetUseStkList(1);
    answerBox(0);
    EXPECT_EQ(stake.StakePoint(&staked, 0), 0);
    answerBox(1);
    EXPECT_EQ(stake.StakePoint(&staked, 0), 1);
    // Three refusals plus the two questions asked with the list on. The first staking of 11,
    // without the list, must not have added a box.
    ASSERT_EQ(boxes.size(), 5u) << boxes.back().message.utf8();
    CString question;
    question.Format(text(15500).GetString(), L"11");
    EXPECT_EQ(boxes[4].message, question);
    EXPECT_EQ(boxes[4].title, text(15501));
    ASSERT_TRUE(ModalResponders::Unanswered().empty()) << ModalResponders::Unanswered().front().utf8();
}

TEST_F(StakePointTest, AnEmptyStakeListOffersToSwitchItOffOrOpensTheList) {
    stake.SetShowPointLayoutDlg(0);
    useList();
    stake.SetUseStkList(1);
    // The same box leads two ways. With the check box clear the list dialog opens, the call
    // returns 0 and the list stays in use; with it ticked the list is switched off and the search
    // runs again, so from 10 it finds 12.
    answerBox(1); // check box left clear
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 0);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"stake list"});
    EXPECT_EQ(stake.GetUseStkList(), 1);

    answerBox(1, true); // ticked: searched again without the list
    dialogs.current = L"10";
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 1);
    EXPECT_EQ(stake.GetUseStkList(), 0);
    EXPECT_EQ(services.started.back(), "point 12");
    EXPECT_EQ(titles(), (std::vector<CString>{text(27486), text(27486)}));
    EXPECT_EQ(boxes[0].message, text(15329));
}

TEST_F(StakePointTest, NoPointLeftAsksForOneFromTheTableUnlessQuiet) {
    stake.SetShowPointLayoutDlg(0);
    // Together with the staked 11 and the station 2 this leaves no point for the search to find.
    for (const wchar_t* id : {L"10", L"12"})
        services.GetPoint(id)->setRole(8);
    EXPECT_EQ(stake.StakePoint(nullptr, 1), 1); // the stake bar moving on: no question
    EXPECT_EQ(services.started, std::vector<std::string>{"point none"});
    answerBox(1);
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 0); // nothing picked
    EXPECT_EQ(services.tablePicks, 1);
    EXPECT_EQ(boxes.back().message, text(15506));
    answerBox(1);
    // Point 11 has role 3, yet a point picked by hand is accepted while the stake list is off.
    services.picked = L"11";
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 1);
    EXPECT_EQ(services.started.back(), "point 11");
}

TEST_F(StakePointTest, GuideLightModeStartsTheBarWithoutAPointOrTheLayoutScreen) {
    // Points 10 and 12 are free to stake here, so "point none" shows that this mode does not
    // search at all.
    stake.SetStakeMode(StkManager::kModeGuideLight);
    EXPECT_EQ(stake.StakePoint(nullptr, 0), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(stake.GetStakePointsDlg(), nullptr);
    EXPECT_EQ(services.started, std::vector<std::string>{"point none"});
    services.disto = 1;
    stake.StakePoint(nullptr, 0);
    EXPECT_EQ(services.started.back(), "bar none"); // the 3D Disto's extended bar
}

TEST_F(StakePointTest, WithoutAnInstrumentTheProfileScreenIsOffered) {
    services.connected = 0;
    answerBox(1);
    Pnt point = record(L"10");
    // The profile screen ran but connected nothing, so the call gives up with 0. The state is read
    // again after the screen closes, which lets the later call go on once onProfile has set a
    // receiver.
    EXPECT_EQ(stake.StakePoint(&point, 0), 0);
    EXPECT_EQ(services.profileRuns, 1);
    EXPECT_EQ(titles(), std::vector<CString>{text(24887)});
    EXPECT_TRUE(services.started.empty());

    services.onProfile = [this] { services.receiver = 1; }; // the user connects a receiver
    answerBox(1);
    services.type = 4;
    EXPECT_EQ(stake.StakePoint(&point, 0), 1);
    EXPECT_EQ(services.profileRuns, 2);
    services.oriented = 0; // a total station without a set-up after the offer
    EXPECT_EQ(stake.StakePoint(&point, 0), 0);
}

TEST_F(StakeTest, AnAlignmentWithoutLengthIsNotStaked) {
    AlignmentQV empty(nullptr);
    answerBox(1);
    EXPECT_EQ(stake.CheckAlignment(&empty), 0);
    EXPECT_EQ(titles(), std::vector<CString>{text(20146)});
}

} // namespace
