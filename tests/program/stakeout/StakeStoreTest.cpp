// Storing a staked point: the results report against the tolerance, its check box, the records
// by stake state, the staked point's id, the guard against a second store and the offset stake
// beyond a catch point.
#include "StakeStoreTestSupport.h"

namespace {

constexpr double kTolerance = 0.05;

} // namespace

// The report at and within the tolerance of 0.05 m (the project unit is metres).
TEST_F(StakeStoreTest, TheReportShowsTheToleranceLinesOnlyOutsideAndTheCheckBoxOnlyWithin) {
    struct Case {
        double offEast;
        int showReport, storePoint;
        int reports;
        bool toleranceLines;
        UINT check;
        int result;
    };
    const Case cases[] = {
        {kTolerance, 0, 1, 1, true, 0, CStakeBar::kResultStore}, // d = T is outside: shown anyway
        {0.01, 0, 1, 0, false, 0, CStakeBar::kResultStore},      // within, decided by the settings
        {0.01, 0, 0, 0, false, 0, CStakeBar::kResultRecord},
        {0.01, 1, 0, 1, false, 15328, CStakeBar::kResultStore},
    };
    for (const Case& c : cases) {
        store.reports = 0;
        manager.SetShowStakeResultsDlg(c.showReport);
        manager.SetStorePoint(c.storePoint);
        stakeProjectPoint(10.0 + c.offEast, 20.0, 0.0);
        EXPECT_EQ(bar.ShowResults(bar.m_pntCurrent), c.result) << c.offEast;
        EXPECT_EQ(store.reports, c.reports) << c.offEast;
        if (c.reports == 0) continue;
        EXPECT_EQ(has(store.report, 15331), c.toleranceLines) << c.offEast;
        EXPECT_EQ(store.checkCaption, c.check) << c.offEast;
        EXPECT_EQ(store.reportTitle, CString(CLoadStr(24780)));
    }
}

// The report says which the difference to the design is: 0.005 below the design of 100 is a
// fill, 0.005 above it a cut, and the stake bar, on grade within the tolerance of 0.05, gives
// the same word with its digits.
TEST_F(StakeStoreTest, TheReportAndTheBarSayTheSameCutOrFill) {
    manager.SetShowStakeResultsDlg(1);
    const struct {
        double elevation;
        const wchar_t *line, *cell;
    } cases[] = {{99.995, L"Cut/Fill  Fill 0.005", L"Fill 0.005"},
                 {100.005, L"Cut/Fill  Cut 0.005", L"Cut 0.005"},
                 {100.0, L"Cut/Fill  0.000", L"0.000"}};
    for (const auto& c : cases) {
        store.reports = 0;
        stakeProjectPoint(10.0, 20.0, c.elevation, 100.0);
        bar.ComputeSolution(20.0, 10.0, c.elevation, 0.0, 0.0);
        StakeValueRow cell;
        bar.FormatValueGroup(CStakeBar::kMoves, &cell);
        EXPECT_EQ(cell.labels[2], CString(CLoadStr(24632))) << c.elevation;
        EXPECT_EQ(cell.values[2].Find(c.cell), 0) << cell.values[2].utf8();
        bar.ShowResults(bar.m_pntCurrent);
        ASSERT_EQ(store.reports, 1) << c.elevation;
        EXPECT_GE(store.report.Find(c.line), 0) << store.report.utf8();
    }
}

TEST_F(StakeStoreTest, AlignmentStakingIsAlwaysWithinAndAreaAndElevationAlwaysShowTheReport) {
    manager.SetShowStakeResultsDlg(0);
    bar.StakeAlignment(&straight(), -1, 0, 0);
    bar.m_pntCurrent.SetCoords(500.0, 500.0, 0.0); // far from everything
    EXPECT_EQ(bar.ShowResults(bar.m_pntCurrent), CStakeBar::kResultStore);
    EXPECT_EQ(store.reports, 0);
    EXPECT_EQ(store.status.state, 2012);

    for (const int kind : {CStakeBar::kArea, CStakeBar::kElevation}) {
        store.reports = 0;
        if (kind == CStakeBar::kElevation)
            bar.StakeElevation(12.5);
        else
            bar.StakeArea();
        bar.m_pntCurrent.SetCoords(1.0, 2.0, 13.0);
        bar.m_dCutFill = 0.5;
        EXPECT_EQ(bar.ShowResults(bar.m_pntCurrent), CStakeBar::kResultStore) << kind;
        EXPECT_EQ(store.reports, 1) << kind;
        EXPECT_FALSE(has(store.report, 15331)) << kind;
        EXPECT_EQ(store.checkCaption, 0u) << kind;
        EXPECT_DOUBLE_EQ(store.status.stake.designPnt.elev, 12.5) << kind; // staked minus cut/fill
        EXPECT_EQ(store.status.stake.designPnt.desc, bar.m_strCaption) << kind;
    }
}

TEST_F(StakeStoreTest, TheCheckBoxMakesTheChoiceTheDecisionFromThenOn) {
    struct Case {
        int button;
        int result, showAfter, storeAfter;
    };
    const Case cases[] = {
        {CStakeBar::kButtonStore, CStakeBar::kResultStore, 0, 1},
        {CStakeBar::kButtonRecord, CStakeBar::kResultRecord, 0, 0},
        {CStakeBar::kButtonCancel, CStakeBar::kResultCancel, 1, 1}, // cancel changes nothing
    };
    for (const Case& c : cases) {
        manager.SetShowStakeResultsDlg(1);
        manager.SetStorePoint(1);
        store.button = c.button;
        store.tick = 1;
        stakeProjectPoint(10.01, 20.0, 0.0);
        EXPECT_EQ(bar.ShowResults(bar.m_pntCurrent), c.result) << c.button;
        EXPECT_EQ(manager.GetShowStakeResultsDlg(), c.showAfter) << c.button;
        EXPECT_EQ(manager.GetStorePoint(), c.storeAfter) << c.button;
    }
    // Outside the tolerance the box is not offered, so a tick there changes nothing.
    manager.SetShowStakeResultsDlg(1);
    store.button = CStakeBar::kButtonRecord;
    stakeProjectPoint(11.0, 20.0, 0.0);
    bar.ShowResults(bar.m_pntCurrent);
    EXPECT_EQ(manager.GetShowStakeResultsDlg(), 1);
}

TEST_F(StakeStoreTest, StationOffsetReportTellsCutAndFillAndSlopeStakesUseFourDecimals) {
    manager.SetShowStakeResultsDlg(1);
    AlignmentQV& line = straight();
    for (const double dz : {-0.02, 0.02}) {
        Pnt design(2.0, 50.0, 10.0);
        bar.StakeStationOffset(&line, &design, 0, 50.0, 2.0, nullptr);
        bar.OnTimer(CStakeBar::kStartTimer);
        bar.m_pntCurrent.SetCoords(2.0, 50.0, 10.0 + dz);
        bar.ShowResults(bar.m_pntCurrent);
        EXPECT_EQ(store.status.state, 2013);
        // A staked point 0.02 below the design is to fill (24712), above it to cut (24711).
        EXPECT_TRUE(has(store.report, dz < 0 ? 24712 : 24711)) << dz;
        EXPECT_GE(store.report.Find(L"0.020"), 0) << store.report.utf8();
    }
    bar.m_nStakeKind = CStakeBar::kAlignment;
    bar.m_bCatchPoint = 1;
    bar.m_pAlign = &line;
    bar.m_pntStake.SetCoords(6.0, 50.0, 8.0);
    bar.m_pntHinge.SetCoords(3.0, 50.0, 10.0);
    manager.SetCutSlope(1.5);
    bar.ShowResults(Pnt(6.0, 50.0, 8.0));
    EXPECT_EQ(store.status.state, 2014);
    EXPECT_GE(store.report.Find(L"1.5000"), 0) << store.report.utf8(); // DS
    EXPECT_GE(store.report.Find(L"1.5000\r\n"), 0);                    // OB: 3 over 2
}

// The raw records asked for by each stake state, after the report and the store dialog.
TEST_F(StakeStoreTest, EachStakeStateWritesItsOffsetRecordsThenTheSkRecord) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(1);
    stakeProjectPoint(10.0, 20.0, 0.0);
    bar.OnStore();
    EXPECT_EQ(store.written, (std::vector<std::string>{"offsets 2011", "SK 500"}));
    EXPECT_EQ(store.editFlags, 0x818);
    EXPECT_EQ(store.editCode, L""); // the bar's last code belongs to another point
    EXPECT_FALSE(store.editLinked); // never stored over the design point itself
    EXPECT_EQ(store.marked, std::vector<CString>{L"P1"});

    store.written.clear();
    Pnt design(2.0, 50.0, 10.0);
    bar.StakeStationOffset(&straight(), &design, 0, 50.0, 2.0, nullptr);
    bar.OnTimer(CStakeBar::kStartTimer);
    bar.m_pntCurrent.SetCoords(0.0004, 51.0, 10.0);
    bar.OnStore();
    EXPECT_EQ(store.status.state, 2013);
    EXPECT_EQ(store.status.stake.offsetDir, 0); // 0.0004 off the alignment is on it
    EXPECT_NEAR(store.status.stake.stationDiff, 1.0, 1e-9);
    EXPECT_NEAR(store.status.stake.offsetError, 0.0004 - 2.0, 1e-9);
    EXPECT_EQ(store.written.front(), "offsets 2013");

    store.written.clear();
    bar.StakeAlignment(alignment_.get(), -1, 0, 0);
    bar.m_pntCurrent.SetCoords(1.0, 10.0, 0.0);
    bar.OnStore();
    EXPECT_EQ(store.written, (std::vector<std::string>{"offsets 2012", "SK 500"})); // the next id
}

TEST_F(StakeStoreTest, BothSwitchesOffRecordTheStakeWithoutAPoint) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(0);
    stakeProjectPoint(10.01, 20.0, 0.0);
    bar.OnStore();
    EXPECT_TRUE(store.edits.empty());
    EXPECT_EQ(store.written, (std::vector<std::string>{"offsets 2011", "SK "}));
    EXPECT_EQ(store.marked, std::vector<CString>{L"P1"});
}

TEST_F(StakeStoreTest, CancellingTheReportOrTheDialogRecordsNothing) {
    manager.SetShowStakeResultsDlg(1);
    store.button = CStakeBar::kButtonCancel;
    stakeProjectPoint(10.0, 20.0, 0.0);
    bar.OnStore();
    store.button = CStakeBar::kButtonStore;
    store.editAnswer = 0;
    bar.OnStore();
    EXPECT_TRUE(store.written.empty());
    EXPECT_TRUE(store.marked.empty());
    EXPECT_EQ(store.edits.size(), 1u);
}

TEST_F(StakeStoreTest, ASecondStoreWhileTheDialogIsOpenRecordsOnePoint) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(1);
    stakeProjectPoint(10.0, 20.0, 0.0);
    store.duringEdit = [this] {
        EXPECT_EQ(CStakeBar::IsStoring(), 1);
        bar.OnStore();
    };
    bar.OnStore();
    EXPECT_EQ(store.edits.size(), 1u);
    EXPECT_EQ(store.written.size(), 2u);
    EXPECT_EQ(CStakeBar::IsStoring(), 0);
}

TEST_F(StakeStoreTest, TheIdMethodsNameTheStakedPoint) {
    struct Case {
        int method;
        const wchar_t* design;
        const wchar_t* expected;
    };
    const Case cases[] = {
        // The design point's own id is never offered: the next id in its place.
        {0, L"101", L"500"},   {0, L"A7", L"500"},   {0, L"0101", L"101"}, {2, L"A7", L"500"},
        {1, L"101", L"500"},   {2, L"101", L"1101"}, {3, L"101", L"S101"}, {3, L"A7", L"SA7"},
        {4, L"101", L"101-S"}, {4, L"A7", L"A7-S"},  {9, L"101", L"500"},
    };
    manager.SetStakeIDAdditiveNum(1000);
    manager.SetStakeIDPrefix(L"S");
    manager.SetStakeIDSuffix(L"-S");
    CgPoint* design = services.GetPoint(L"P1");
    for (const Case& c : cases) {
        manager.SetStakeIDMethod(StkManagerBase::STK_ID_METHODS(c.method));
        bar.m_pntStake.InitPnt();
        design->getPnt(&bar.m_pntStake);
        bar.m_pntStake.cgPoint = design;
        bar.m_pntStake.idTxt = c.design;
        Pnt staked(10.0, 20.0, 0.0);
        bar.MakeStakedPointId(&staked);
        EXPECT_EQ(staked.idTxt, c.expected) << c.method << " " << CString(c.design).utf8();
        EXPECT_EQ(staked.desc, L"");
    }
    bar.m_pntStake.cgPoint = nullptr; // a free position takes the next id whatever the method
    Pnt staked(10.0, 20.0, 0.0);
    bar.MakeStakedPointId(&staked);
    EXPECT_EQ(staked.idTxt, L"500");
}

// A catch point with a reference offset: 0 writes SL alone, 1.5 asks to stake the offset point.
TEST_F(StakeStoreTest, ACatchPointWithAReferenceOffsetContinuesOnTheSameSide) {
    manager.SetShowStakeResultsDlg(0);
    manager.SetStorePoint(0);
    AlignmentQV& line = straight();
    for (const double side : {1.0, -1.0}) {
        for (const double reference : {0.0, 1.5}) {
            store.questions.clear();
            bar.StakeAlignment(&line, -1, 0, 0);
            bar.m_bCatchPoint = 1;
            line.m_workValues[0] = reference;
            bar.m_pntStake.SetCoords(6.0 * side, 50.0, 8.0);
            bar.m_pntHinge.SetCoords(3.0 * side, 50.0, 10.0);
            bar.m_dStation = 50.0;
            bar.m_pntCurrent.SetCoords(6.0 * side, 50.0, 8.0);
            bar.OnStore();
            EXPECT_EQ(store.status.state, 2014);
            EXPECT_EQ(store.status.stake.offset, reference);
            EXPECT_EQ(store.status.stake.offsetDir, side > 0 ? 1 : 2);
            if (reference == 0.0) {
                EXPECT_TRUE(store.questions.empty());
                continue;
            }
            ASSERT_EQ(store.questions, std::vector<UINT>{24673});
            EXPECT_EQ(bar.m_nStakeKind, CStakeBar::kPoint); // the offset stake point is staked
            EXPECT_EQ(bar.m_bCatchStored, 1);
            EXPECT_NEAR(bar.m_pntStake.east, 7.5 * side, 1e-9);
            EXPECT_NEAR(bar.m_pntStake.north, 50.0, 1e-9);
            EXPECT_DOUBLE_EQ(bar.m_pntStake.elev, 8.0);
            // Its store writes the slope stake record again, relative to the alignment before.
            store.written.clear();
            bar.m_pntCurrent.SetCoords(7.5 * side, 50.0, 8.0);
            bar.OnStore();
            EXPECT_EQ(store.written.front(), "offsets 2014");
            EXPECT_NEAR(store.status.stake.clHz, 7.5, 1e-9);
            bar.m_bCatchStored = 0;
        }
    }
}
