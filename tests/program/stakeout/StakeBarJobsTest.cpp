/*
 * Starts the stake bar's jobs through its Stake calls and checks the layout, display group, title
 * and guidance text that follow, along with the catch point found from the ground. The steps of a
 * test share the fixture's bar, manager, services and ui: a test sets answers on ui or services,
 * calls the bar, then reads the bar's fields and the calls ui recorded. A position either comes
 * through moveTo once a job has started, or is written straight into m_pntCurrent to check one
 * text on its own.
 */
#include "StakeBarTestSupport.h"

#include <cmath>

namespace {

TEST_F(StakeBarTest, TheLayoutShowsWhatTheJobUses) {
    AlignmentQV& road = straight();
    struct Case {
        const char* job;
        int viewMode;
        CStakeBar::Visibility shown; // display row, method, info, obs toolbar, zoom, section, next
    };
    const Case cases[] = {
        {"point", 0, {0, 1, 1, 0, 1, 0, 1}},     {"point", 2, {0, 1, 1, 1, 0, 0, 1}},
        {"alignment", 0, {1, 0, 0, 0, 1, 0, 0}}, {"station", 0, {1, 0, 1, 0, 1, 1, 0}},
        {"area", 0, {0, 0, 0, 0, 0, 0, 0}},      {"elevation", 2, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::string job = c.job;
        Pnt point(1, 1, 0);
        if (job == "point") bar.StakePoint(&point);
        if (job == "alignment") bar.StakeAlignment(&road, -1, 0, 0);
        if (job == "station") bar.StakeStationOffset(&road, &point, 0, 10.0, 1.0, nullptr);
        if (job == "area") bar.StakeArea();
        if (job == "elevation") bar.StakeElevation(10.0);
        // The mode is written to the field once the job has started, past SetViewMode, so the
        // job's own setup cannot replace the value under test. A point job in mode 2, for
        // instance, gains the observation toolbar and loses the zoom.
        bar.m_nViewMode = c.viewMode;
        const CStakeBar::Visibility v = bar.ComputeVisibility();
        // Both arrays follow the member order of the initialisers above, so the control number in
        // a failure is the position in that row: 4 is the zoom.
        const int got[] = {v.displayRow, v.method, v.info, v.obsToolbar, v.zoom, v.section, v.nextPoint};
        const int want[] = {c.shown.displayRow, c.shown.method,  c.shown.info,     c.shown.obsToolbar,
                            c.shown.zoom,       c.shown.section, c.shown.nextPoint};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], want[i]) << job << " view " << c.viewMode << " control " << i;
    }
}

TEST_F(StakeBarTest, ChoosingTheTurnDisplayStoresTheOffsetsSystemAndForgetsThePosition) {
    stakeAt(10, 20, 0);
    moveTo(1, 1);
    manager.SetStakeRobot(0);
    ui.menuChoice = 1; // offsets, turn, text for the demo total station
    bar.OnStakingMethod();
    ASSERT_EQ(ui.menus.back().size(), 3u);
    EXPECT_EQ(bar.m_nViewMode, CStakeBar::kTurnView);
    EXPECT_EQ(manager.GetStakeSystem(), 2u);
    // moveTo gave the bar a position above, so an undefined easting here means that the change of
    // display dropped it.
    EXPECT_EQ(bar.m_pntCurrent.east, CStakeBar::kUndefined);
    // GNSS rovers are offered the compass display instead of the turn.
    services.type = 4;
    ui.menuChoice = -1;
    bar.OnStakingMethod();
    EXPECT_EQ(ui.menus.back()[1], CString(CLoadStr(21460)));
}

TEST_F(StakeBarTest, SettingTheSameViewModeTwiceChangesNothing) {
    stakeAt(10, 20, 0);
    // The count is taken after the job has set up its view, so only SetViewMode itself can add to
    // it.
    const size_t calls = ui.stakeViewCalls.size();
    EXPECT_EQ(bar.SetViewMode(CStakeBar::kOffsetsView), CStakeBar::kOffsetsView);
    EXPECT_EQ(ui.stakeViewCalls.size(), calls);
    bar.SetViewMode(CStakeBar::kTextView);
    EXPECT_EQ(ui.stakeViewCalls.back(), 0);
    EXPECT_EQ(ui.stakeRows, 3);
}

TEST_F(StakeBarTest, ASlopeStakeStartsAnAlignmentJobForTheCatchPoint) {
    AlignmentQV& road = straight();
    road.StakeSlope = 1;
    Pnt design(5, 50, 10);
    EXPECT_EQ(bar.StakeStationOffset(&road, &design, 0, 50.0, 5.0, nullptr), 1);
    EXPECT_EQ(bar.m_nStakeKind, CStakeBar::kAlignment);
    EXPECT_EQ(bar.m_nFinishKind, CStakeBar::kAlignment);
    EXPECT_EQ(bar.m_bCatchPoint, 1);
    // The design point passed in does not become the stake point: that stays undefined until
    // positions tell where the slope meets the ground.
    EXPECT_EQ(bar.m_pntStake.east, CStakeBar::kUndefined);
    // A station and offset point needs an alignment (outside Disto measuring).
    EXPECT_EQ(bar.StakeStationOffset(nullptr, &design, 0, 50.0, 5.0, nullptr), 0);
}

TEST_F(StakeBarTest, TheCatchPointFollowsTheGroundFromTheHinge) {
    AlignmentQV& road = straight();
    road.StakeSlope = 1;
    road.m_workValues[2] = 50.0;
    manager.SetCutSlope(2.0);
    manager.SetFillSlope(2.0);
    bar.m_pntHinge = Pnt(5, 50, 10);
    Pnt design(5, 50, 10);
    bar.StakeStationOffset(&road, &design, 0, 50.0, 5.0, nullptr);
    bar.OnTimer(CStakeBar::kStartTimer);
    // Level ground 2 below the hinge, to the right: the fill slope of 1 in 2 meets it 4 out.
    moveTo(8, 50, 8);
    // The two positions lie on either side of the answer: from the hinge at 5, elevation 10, a
    // drop of 2 at 2 horizontal per unit of height ends at 5 + 2 * 2 = 9, between 8 and 12.
    moveTo(12, 50, 8);
    ASSERT_NE(bar.m_pntStake.east, CStakeBar::kUndefined);
    EXPECT_NEAR(bar.m_pntStake.east, 9.0, 1e-6);
    EXPECT_NEAR(bar.m_pntStake.elev, 8.0, 1e-6);
}

TEST_F(StakeBarTest, DoneHandsOverToTheNextPointOrTheMenu) {
    for (int layout : {0, 1}) {
        manager.SetShowPointLayoutDlg(layout);
        services.started.clear();
        ui.buttonMenus = 0;
        stakeAt(10, 20, 0);
        bar.OnToggleLayoutDlg();
        EXPECT_EQ(ui.ended.back(), CStakeBar::kFinishPoint);
        // With the layout dialog off, the button menu opens once per finished job; with it on, it
        // stays away.
        EXPECT_EQ(ui.buttonMenus, layout ? 0 : 1) << layout;
        EXPECT_EQ(bar.m_bHaveFix, 0);
    }
    // A cancelled information screen leaves the job without a follow-up.
    ui.infoAnswer = 0;
    ui.buttonMenus = 0;
    stakeAt(10, 20, 0);
    bar.OnToggleLayoutDlg();
    EXPECT_EQ(ui.buttonMenus, 0);
}

TEST_F(StakeBarTest, AreaAndElevationJobsShowTheElevationGroup) {
    // Starts from another group, so the switch to the elevations has to come from StakeArea.
    bar.m_nDisplayGroup = CStakeBar::kAzimuthDistance;
    bar.StakeArea();
    EXPECT_EQ(bar.m_nDisplayGroup, CStakeBar::kElevations);
    EXPECT_EQ(bar.m_nStakeKind, CStakeBar::kArea);
    bar.StakeElevation(12.5);
    EXPECT_EQ(bar.m_nStakeKind, CStakeBar::kElevation);
    EXPECT_EQ(bar.m_nFinishKind, CStakeBar::kElevation);
    EXPECT_EQ(bar.m_nDisplayGroup, CStakeBar::kElevations);
}

TEST_F(StakeBarTest, TheCatchPointTitleNamesTheSideAndTheOffset) {
    AlignmentQV& road = straight();
    struct Case {
        double east;
        UINT side;
    };
    // The road runs north from the origin, so east is the offset and north the station. 0.0005 and
    // 0.0015 lie on either side of the limit below which an offset gets the first word instead of
    // the second; -3.0 takes the word for the other side.
    for (const Case c : {Case{0.0005, 24591}, Case{0.0015, 24592}, Case{-3.0, 24593}}) {
        bar.StakeAlignment(&road, -1, 0, 0);
        bar.m_bCatchPoint = 1;
        bar.m_pntCurrent = Pnt(1, 1, 0);
        bar.m_pntStake = Pnt(c.east, 30, 0);
        bar.UpdateTitle();
        const CString start = L"Stk: CP " + CStakeBarServices::Current().FormatLength(30.0, 1) + L" " +
                              CString(CLoadStr(c.side)) + L" ";
        EXPECT_EQ(bar.m_strTitle.Find(start), 0) << bar.m_strTitle.utf8();
        // The word carries the side, so the number is compared with the absolute offset: -3.0
        // reads as 3. The 0.0006 leaves room for a display rounded to three decimals.
        EXPECT_NEAR(std::stod(bar.m_strTitle.Mid(start.GetLength()).utf8()), std::fabs(c.east), 0.0006);
    }
}

TEST_F(StakeBarTest, StationOffsetLinesSayWhichWayToMove) {
    AlignmentQV& road = straight();
    struct Case {
        double designOffset;
        double east;     // of the rod, on station 40
        UINT offsetWord; // 0: no offset line
    };
    // The rod 0.2 short of the design offset asks to move out only beyond 0.05 from the line.
    const Case cases[] = {{0.03, -0.17, 24649}, {0.06, -0.14, 24648}, {0.26, 0.46, 24649}, {0.5, 0.0, 0}};
    // The first three rods stand 0.2 from the design offset. Between the first two only the design
    // offset changes, 0.03 against 0.06, and with it the word; in the third the rod is too far
    // out, 0.46 against 0.26.
    for (const Case& c : cases) {
        Pnt design(c.designOffset, 40, 0);
        bar.StakeStationOffset(&road, &design, 0, 40.0, c.designOffset, nullptr);
        // The text is built from this field, so the case needs neither the start timer nor a move.
        bar.m_pntCurrent = Pnt(c.east, 40, 0);
        const CString text = bar.GetStationOffsetInfo();
        EXPECT_GE(text.Find(CString(CLoadStr(24644))), 0) << "on station";
        // Find gives -1 for a missing text and 0 for one at the very start; both fail here, since
        // the line break has to follow earlier text.
        EXPECT_GT(text.Find(L"\r\r\n" + CString(CLoadStr(24643))), 0)
            << "the station line starts a line of its own: " << text.utf8();
        if (c.offsetWord)
            EXPECT_GE(text.Find(CString(CLoadStr(c.offsetWord))), 0) << c.designOffset << " " << c.east;
        else
            EXPECT_LT(text.Find(L"        "), 0) << "no offset line for a rod on the centre line";
    }
    // A default point holds no position, and the text must then be empty instead of keeping the
    // last case's lines.
    bar.m_pntCurrent = Pnt();
    EXPECT_TRUE(bar.GetStationOffsetInfo().IsEmpty());
}

} // namespace
