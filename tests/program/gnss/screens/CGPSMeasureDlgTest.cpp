// The point measurement screen with epochs through the manager's fan-out: when OK is offered and
// how the read-out is coloured, an epoch counted once when the fan-out missed the mutex, the
// finishing by mode (stored directly, through the store dialog, per group code, the calibration
// hand-overs), the line command, the refusal to store without a position, point events, and the
// screen at both handheld sizes.
#include "tests/program/gnss/screens/GnssMeasureTestSupport.h"

#include "platform/system/Sync.h"
#include "program/gnss/screens/CGPSMeasureDlg.h"

#include <thread>

namespace {

constexpr int kPlain = CGPSMeasureDlg::kPlain;

// Sets a tolerance that three good epochs fulfil; the tests then loosen it or feed epochs that
// miss it.
class MeasureDialog : public MeasureTest {
protected:
    using MeasureTest::MeasureTest;
    // Real time is on, and a point needs 3 observations with a fixed solution, at least 5
    // satellites and a PDOP of no more than 4. The weak epochs below miss one or more of these.
    void SetUp() override {
        MeasureTest::SetUp();
        structToleranceG2& t = tolerance();
        t.realTime = 1;
        t.observations = 3;
        t.solution = G2Solution::kFixed;
        t.svComputed = 5;
        t.pdop = 4;
        t.stdDevHorz = 0.05;
        t.stdDevVert = 0.10;
        t.correctionAge = 10;
    }
    // Epoch i is offset by i mm, so three epochs lie at 0, 1 and 2 mm and average 1 mm. The test
    // of the stored record relies on that mean.
    void occupy(int epochs) {
        for (int i = 0; i < epochs; ++i)
            feed(RtkEpoch(0.001 * i));
    }
};

// One tolerance set with the state of OK before and after the epochs. The values are read while
// the screen is open and compared after it has closed.
struct OkCase {
    const char* name;
    int override, realTime, postProcess, autoStatistics;
    int epochs; // good epochs fed before looking
    bool okAtOpen, okAfter;
    bool storedByItself; // the completion ran OK at once
};

class OkEnable : public MeasureDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkEnable, OfferedAsTheToleranceSetSays) {
    const OkCase& c = GetParam();
    tolerance().override = c.override;
    tolerance().realTime = c.realTime;
    tolerance().postProcess = c.postProcess;
    tolerance().autoStatistics = c.autoStatistics;
    bool atOpen = false, after = false;
    std::size_t storedInside = 0;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        atOpen = okEnabled(d);
        occupy(c.epochs);
        after = okEnabled(d);
        // Counted inside the script, so a store seen here came from the completion itself. A store
        // made when the screen is ended afterwards shows only in the total checked below.
        storedInside = services.stores.size();
    });
    EXPECT_EQ(atOpen, c.okAtOpen);
    EXPECT_EQ(after, c.okAfter);
    EXPECT_EQ(storedInside == 1, c.storedByItself);
    // An occupation that never met the set stores nothing, whoever pressed OK; else one store.
    EXPECT_EQ(services.stores.size(), c.okAfter ? 1u : 0u);
}

// With 3 observations required, two epochs leave OK off and the third turns it on. An override
// offers OK before the first epoch. The names become part of the test names, so they must be
// unique and contain no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkEnable,
    ::testing::Values(OkCase{"OverrideFromTheStart", 1, 1, 0, 0, 1, true, true, false},
                      OkCase{"NoOverrideWaitsForCompletion", 0, 1, 0, 0, 2, false, false, false},
                      OkCase{"NoOverrideCompleted", 0, 1, 0, 0, 3, false, true, false},
                      OkCase{"PostProcessOnlyWithOverride", 1, 0, 1, 0, 1, true, true, false},
                      OkCase{"AutoStatisticsStoresOnCompletion", 0, 1, 0, 1, 3, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasureDialog, ReadOutIsRedWhereTheEpochFailsAndBlackWithoutRealTime) {
    // Each of the three values misses its limit: float in place of fixed, PDOP 6 against 4, and 4
    // satellites against 5.
    G2Data weak = RtkEpoch();
    weak.position.solutionType = G2Solution::kFloat;
    weak.satellites.pdop = 6.0;
    weak.satellites.satellitesUsed = 4;
    // The colours are copied out because the dialog no longer exists once measure() has returned.
    COLORREF solution = 0, pdop = 0, satellites = 0;
    int warning = 0;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        feed(weak);
        solution = d.ReadOut(CGPSMeasureDlg::kSolution).GetTextColor();
        pdop = d.ReadOut(CGPSMeasureDlg::kPdop).GetTextColor();
        satellites = d.ReadOut(CGPSMeasureDlg::kSatellites).GetTextColor();
        warning = d.GetWarningShown();
        // A good epoch must clear the red at once: the colour belongs to the latest epoch, not to
        // the whole occupation.
        feed(RtkEpoch());
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kSolution).GetTextColor(), CGPSMeasureDlg::kGreen);
        d.OnCancel();
    });
    EXPECT_EQ(solution, CGPSMeasureDlg::kRed);
    EXPECT_EQ(pdop, CGPSMeasureDlg::kRed);
    EXPECT_EQ(satellites, CGPSMeasureDlg::kRed);
    EXPECT_EQ(warning, 1);

    // Without real time the same weak epoch is not judged, so the text is black and no warning
    // shows.
    tolerance().realTime = 0;
    tolerance().postProcess = 1;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        feed(weak);
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kSolution).GetTextColor(), CGPSMeasureDlg::kBlack);
        EXPECT_EQ(d.GetWarningShown(), 0);
        d.OnCancel();
    });
}

// The set is met at epoch 3 and stays met at 4 and 5, but the sound may come only once. Whether
// the later epochs are still counted is left open, hence the check for at least 3.
TEST_F(MeasureDialog, ASecondCompletionNeitherSoundsNorClosesAgain) {
    int epochsAtEnd = 0;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        occupy(5);
        epochsAtEnd = d.GetStatistics().epochCount;
        d.OnCancel();
    });
    EXPECT_GE(epochsAtEnd, 3);
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), CGnssMeasureServices::kSoundDone),
              1);
}

// If the handler took the message alone as a new epoch, it would count the first one twice and
// give it double weight in the average.
TEST_F(MeasureDialog, AnEpochPostedAfterAMissedMutexCountsOnce) {
    int counted = 0;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        feed(RtkEpoch());
        ASSERT_EQ(d.GetStatistics().epochCount, 1);
        // Another thread holds "DataMutex" while the fan-out hands the next epoch over: the copy
        // is skipped but the message still comes, and the handler then finds the first epoch.
        HANDLE mutex = CreateMutex(nullptr, FALSE, L"DataMutex");
        std::atomic<int> held{0}, release{0};
        // The mutex has to be held by another thread. A thread that already owns a Win32 mutex may
        // take it again, so holding it on this one would not make the fan-out miss it.
        std::thread holder([&] {
            WaitForSingleObject(mutex, INFINITE);
            held = 1;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ReleaseMutex(mutex);
        });
        // The fan-out may run only once the mutex is really held; otherwise the copy would succeed
        // and the case would not be tested.
        while (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        G2Data next = RtkEpoch(0.002);
        g2->OnPositionUpdate(next, 1, 0);
        // The mutex is free again before messages are pumped, so the handler can read the data. It
        // finds the first epoch, already counted, and the count stays 1. The join comes before
        // CloseHandle because the holder still uses the handle.
        release = 1;
        holder.join();
        CloseHandle(mutex);
        TestHarness::PumpUntilIdle();
        counted = d.GetStatistics().epochCount;
        d.OnCancel();
    });
    EXPECT_EQ(counted, 1);
}

// A declined cancel must leave everything as it is. The counts prove it: the receiver goes back to
// kinematic once, and the only events are the start and one cancellation, although OnCancel ran
// twice.
TEST_F(MeasureDialog, CancelAsksRestoresTheReceiverAndEndsTheFeed) {
    // Point events are sent to the receiver only for a test that has logging on, so the two
    // checked below need this.
    receiver->logging = 1;
    boxAnswer = 0;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        feed(RtkEpoch());
        d.OnCancel(); // answered no: stays
        EXPECT_EQ(d.IsModalRunning(), 1);
        boxAnswer = 1;
        d.OnCancel();
    });
    EXPECT_EQ(g2->GetMeasureNotices(), 0);
    EXPECT_EQ(receiver->Count("SetDynamics static"), 1);
    EXPECT_EQ(receiver->Count("SetDynamics kinematic"), 1);
    ASSERT_EQ(receiver->events.size(), 2u);
    EXPECT_EQ(receiver->events[0].kind, CGPSMeasureDlg::kEventStart);
    EXPECT_EQ(receiver->events[1].kind, CGPSMeasureDlg::kEventCancelled);
    EXPECT_EQ(services.ready, 1);
}

TEST_F(MeasureDialog, OkWithoutAnyPositionStoresNothingAndCancelsThePointEvent) {
    receiver->logging = 1;
    // The override offers OK before any epoch, so OnOK can be reached with no position at all.
    tolerance().override = 1;
    tolerance().realTime = 0;
    tolerance().postProcess = 1;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        // The receiver goes before any epoch came: no published position, nothing accepted.
        g2->DestroyDriver();
        d.OnOK();
    });
    EXPECT_TRUE(services.stores.empty());
    EXPECT_TRUE(g2services.rawPoints.empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), CString(CLoadStr(26906)));
}

TEST_F(MeasureDialog, APointEventIdTheReceiverCannotCarryIsRefused) {
    receiver->logging = 1;
    receiver->recordsEvents = 1;
    services.eventId = L"P\u010A1"; // its low byte is a line feed
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        feed(RtkEpoch());
        d.OnCancel();
    });
    // Not even the start event may go out, and the refusal is the first box the user sees.
    EXPECT_TRUE(receiver->events.empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), CString(CLoadStr(26907)));
}

// The finishing mode with its settings, then the expected number of direct stores, stores through
// the dialog, raw records, and the two calibration hand-overs.
struct StoreCase {
    const char* name;
    int mode;
    int autoStore;
    int answer; // the yes/no box: 1 yes, 0 no
    int directStores, dialogStores, rawRecords, controls, references;
};

class StoreByMode : public MeasureDialog, public ::testing::WithParamInterface<StoreCase> {};

// Three good epochs complete the occupation in every row, so the differences come from the mode,
// autoStore and the answer to the box.
TEST_P(StoreByMode, FinishesAsTheModeAsks) {
    const StoreCase& c = GetParam();
    tolerance().autoStore = c.autoStore;
    boxAnswer = c.answer;
    services.pickedPoint = g2services.pickedPoint = 1;
    services.checkShotStores = 1;
    // Of the five items, the one without a code and the one flagged 1 are passed over. CURB, WALL
    // and POLE remain and are stored in list order, each with an id of its own.
    if (c.mode == CGPSMeasureDlg::kGroupAll) {
        services.groupCodes = services.multiCode = 1;
        services.items = {{L"CURB", 0, 3, {1, 0, 0}},
                          {L"", 0, 0, {}},
                          {L"WALL", 0, 4, {0, 1, 0}},
                          {L"SKIP", 1, 0, {}},
                          {L"POLE", 0, 0, {}}};
    }
    measure(c.mode, [&](CGPSMeasureDlg&) { occupy(3); });
    int direct = 0, dialog = 0;
    // Both kinds of store land in one list, and the dialog flag tells them apart.
    for (const auto& s : services.stores)
        (s.dialog ? dialog : direct) += 1;
    EXPECT_EQ(direct, c.directStores);
    EXPECT_EQ(dialog, c.dialogStores);
    EXPECT_EQ(int(g2services.rawPoints.size()), c.rawRecords);
    EXPECT_EQ(int(services.controls.size()), c.controls);
    EXPECT_EQ(int(services.references.size()), c.references);
    if (c.mode == CGPSMeasureDlg::kGroupAll) {
        ASSERT_EQ(services.stores.size(), 3u);
        EXPECT_EQ(services.stores[0].code, L"CURB");
        EXPECT_EQ(services.stores[1].code, L"WALL");
        EXPECT_EQ(services.stores[2].code, L"POLE");
        EXPECT_NE(g2services.rawPoints[0].point.idTxt, g2services.rawPoints[1].point.idTxt);
        EXPECT_EQ(services.lineCommand, 0); // the last item draws no line
    }
    if (c.mode == kPlain && c.autoStore) {
        EXPECT_EQ(services.stores[0].code, L"TREE");
        EXPECT_EQ(services.stores[0].id, L"100");
    }
}

// autoStore changes the outcome for mode 33 but not for 16 or 27. In mode 40 the control is handed
// over whatever the answer, and yes adds a point and its raw record. Modes 41, 34 and 18 store no
// point.
INSTANTIATE_TEST_SUITE_P(
    Modes, StoreByMode,
    ::testing::Values(StoreCase{"PlainWithAutoStore", 33, 1, 1, 1, 0, 1, 0, 0},
                      StoreCase{"PlainThroughTheDialog", 33, 0, 1, 0, 1, 1, 0, 0},
                      StoreCase{"MenuPointIgnoresAutoStore", 16, 1, 1, 0, 1, 1, 0, 0},
                      StoreCase{"CheckShotIgnoresAutoStore", 27, 1, 1, 0, 1, 1, 0, 0},
                      StoreCase{"CalibrationPointAnsweredNo", 40, 0, 0, 0, 0, 0, 1, 0},
                      StoreCase{"CalibrationPointAnsweredYes", 40, 0, 1, 0, 1, 1, 1, 0},
                      StoreCase{"CalibrationReferenceStoresNothing", 41, 0, 1, 0, 0, 0, 0, 1},
                      StoreCase{"CalibrationScreenKeepsThePosition", 34, 0, 1, 0, 0, 0, 0, 0},
                      StoreCase{"StakeCancelledByTheDefaultBar", 18, 0, 1, 0, 0, 0, 0, 0},
                      StoreCase{"EveryGroupCodeItsOwnPoint", 47, 0, 1, 0, 3, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored point still carries the arc command; the service is left with kLineStart for the next
// point, and figure 7 is written to the job.
TEST_F(MeasureDialog, AnArcLineCommandStartsTheFigureAndBecomesAStraightOne) {
    tolerance().autoStore = 1;
    services.lineCommand = CGPSMeasureDlg::kLineArc;
    services.figure = 7;
    measure(kPlain, [&](CGPSMeasureDlg&) { occupy(3); });
    ASSERT_EQ(services.stores.size(), 1u);
    EXPECT_EQ(services.stores[0].lineCommand, CGPSMeasureDlg::kLineArc);
    EXPECT_EQ(services.lineCommand, CGPSMeasureDlg::kLineStart);
    EXPECT_EQ(services.jobFigure, 7);
}

TEST_F(MeasureDialog, AnIdOutsideTheRangeStoresNothing) {
    tolerance().autoStore = 1;
    // The next id is 100, above this limit. The point is refused even though the occupation was
    // complete, and the message must name the id.
    services.highestId = L"50";
    measure(kPlain, [&](CGPSMeasureDlg&) { occupy(3); });
    EXPECT_TRUE(services.stores.empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().Find(L"100"), -1);
}

// The raw record is written and marked as a stake, and the stake step still gets its update and
// its call after storing; just the point is missing.
TEST_F(MeasureDialog, StakeRecordOnlyWritesTheObservationWithoutAPoint) {
    stake.review = CGnssStakeStepServices::kRecordOnly;
    measure(CGPSMeasureDlg::kStake, [&](CGPSMeasureDlg&) { occupy(3); });
    EXPECT_TRUE(services.stores.empty());
    ASSERT_EQ(g2services.rawPoints.size(), 1u);
    EXPECT_EQ(g2services.rawPoints[0].stake, 1);
    EXPECT_EQ(stake.updates, std::vector<int>{1});
    EXPECT_EQ(stake.afterStores, 1);
}

// Both runs feed the same epochs, so the positions cancel out and the difference in east is the
// shift alone: 1000 for the plain point, nothing for mode 40.
TEST_F(MeasureDialog, TheCalibrationIsAppliedExceptToACalibrationPoint) {
    services.calibrationShift = 1000;
    measure(33, [&](CGPSMeasureDlg&) { occupy(3); });
    // Mode 40 stores a point only after a yes, and the comparison needs both stores.
    boxAnswer = 1;
    measure(40, [&](CGPSMeasureDlg&) { occupy(3); });
    ASSERT_EQ(services.stores.size(), 2u);
    EXPECT_NEAR(services.stores[0].east - services.stores[1].east, 1000, 0.01);
}

TEST_F(MeasureDialog, StoredGnssRecordCarriesTheAveragedPosition) {
    measure(kPlain, [&](CGPSMeasureDlg&) { occupy(3); });
    ASSERT_EQ(g2services.rawPoints.size(), 1u);
    const RawGnssRecord& r = g2services.rawPoints[0].record;
    // The mean offset of 1 mm is 0.001 / 111000 = 9e-9 degrees of latitude. The limit of 1e-9
    // tells it from the last epoch, which lies at 1.8e-8.
    EXPECT_NEAR(r.latitude, kMeasureLat + 0.001 / 111000.0, 1e-9);
    // The set was met without help, so the record must not be marked as overridden.
    EXPECT_EQ(g2services.rawPoints[0].toleranceOverride, 0);
    EXPECT_EQ(g2services.rawPoints[0].point.idTxt, L"100");
}

using MeasureShot = Shots<MeasureDialog>;

TEST_P(MeasureShot, ScreenshotWhileOccupying) {
    // Real time is already on from SetUp; adding post-processing brings both status groups onto
    // the screen.
    tolerance().postProcess = 1;
    bool saved = false;
    measure(kPlain, [&](CGPSMeasureDlg& d) {
        // A weak epoch comes first, PDOP 5 against the limit of 4, so the values checked below
        // also show that the read-out was replaced by the second epoch.
        G2Data weak = RtkEpoch();
        weak.satellites.pdop = 5.0;
        feed(weak);
        feed(RtkEpoch());
        saved = harness.SavePng(ShotPath("gnss-measure"));
        // The last epoch's read-out: a fixed solution in green, PDOP "%.2f", satellites "%d", and
        // the post-processing time in seconds under a minute, with both groups in sight.
        EXPECT_EQ(d.ReadOut(CGPSMeasureDlg::kSolution).GetTextColor(), CGPSMeasureDlg::kGreen);
        EXPECT_EQ(TestHarness::Text(&d, CGPSMeasureDlg::kPdop), CString(L"1.50"));
        EXPECT_EQ(TestHarness::Text(&d, CGPSMeasureDlg::kSatellites), CString(L"12"));
        EXPECT_NE(TestHarness::Text(&d, CGPSMeasureDlg::kPostTime).Find(L" sec"), -1);
        for (UINT id :
             {CGPSMeasureDlg::kRealTimeStatus, CGPSMeasureDlg::kPostStatus, CGPSMeasureDlg::kPostTime})
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowVisible()) << id;
        d.OnCancel();
    });
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, MeasureShot, ::testing::ValuesIn(kScreens));

} // namespace
