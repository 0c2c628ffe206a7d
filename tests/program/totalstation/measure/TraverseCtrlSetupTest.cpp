// The station set-up workflow by its codes, the backsight check with the reciprocal leg of a
// traverse, and applying a set-up: the circle by mode, the turned test, the demo, the backsight
// stored as a point and the notes.
#include "TraverseCtrlTestSupport.h"
#include "program/raw/CRawWriterServices.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// The raw file's set-up records: the controller's set-up in force and the driver's instrument
// height, as the application gives them.
class SetupRecords : public CRawWriterServices {
public:
    // Installed for as long as the object lives, so a test creates it before the records that need
    // the set-up are written.
    SetupRecords(TraverseCtrl& controller, T2& driver) : controller_(controller), driver_(driver) {
        Install(this);
    }
    ~SetupRecords() override { Install(nullptr); }
    double GetInstrumentHeight() override { return driver_.GetTargetHeight(T2::kInstrumentHeightKind); }
    bool GetCurrentSetup(RawSetup* setup) override {
        // The set-up is a local copy and the points are reached through pointers from it, so both
        // points are copied into the result before the copy goes.
        COrientate current = controller_.CopySetup();
        const Pnt* occupied = current.GetStationPnt();
        // Without a station there is no set-up to describe, and false is returned before anything
        // is filled in.
        if (!occupied) return false;
        setup->occupied = *occupied;
        const Pnt* backsight = current.GetBacksightPnt();
        setup->hasBacksight = backsight != nullptr;
        if (backsight) setup->backsight = *backsight;
        setup->backsightAzimuth = current.m_backsightAzimuth;
        setup->backsightShot = current.m_backsightShot;
        return true;
    }

private:
    TraverseCtrl& controller_;
    T2& driver_;
};

// totalopenstation's RW5 record reader and polar reduction on the records of a set-up and its
// sideshots: the station, the backsight and each sideshot's coordinates, one line each.
const char* const kRw5Reader = R"(
import sys
from decimal import Decimal
from totalopenstation.formats import carlson_rw5 as rw5
from totalopenstation.formats.conversion import dms_to_deg
from totalopenstation.formats.polar import BasePoint, PolarPoint
def degrees(text):
    return float(dms_to_deg(Decimal(text)))
station, ih, th, zero = None, 0.0, 0.0, 0.0
for line in open(sys.argv[1], encoding='utf-8-sig').read().splitlines():
    if not line:
        continue
    r = rw5._record(line)
    t = r['type']
    if t == 'OC':
        station = (float(r['E ']), float(r['N ']), float(r['EL']))
        print('OC', r['OP'], *station)
    elif t == 'LS':
        ih, th = float(r['HI']), float(r['HR'])
    elif t == 'BK':
        # The circle's zero points to the backsight azimuth less its reading.
        zero = degrees(r['BS']) - degrees(r['BC'])
        print('BK', r['OP'], r['BP'])
    elif t == 'SS':
        base = BasePoint(x=station[0], y=station[1], z=station[2], ih=ih, b_zero_st=zero)
        point = PolarPoint(angle_unit='deg', z_angle_type='z', dist_type='s', dist=float(r['SD']),
                           angle=degrees(r['AR']), z_angle=degrees(r['ZE']), th=th, base_point=base, pid=0,
                           text=r['FP'], coordorder='ENZ').to_point()
        print('SS', r['FP'], point.x, point.y, point.z)
)";

// Plays the set-up dialogs: it keeps what the controller hands over, for the checks, and returns
// records and answers the test lined up. It is installed from construction to destruction.
class FakeSetupScreens : public CSetupScreensServices {
public:
    FakeSetupScreens() { Install(this); }
    ~FakeSetupScreens() override { Install(nullptr); }
    int OpenSetupDialog(const structOrientate& record, int) override {
        opened = record;
        open = 1;
        return 1;
    }
    // Taking the record leaves the dialog open; only the separate delete call closes it. A test
    // can therefore tell whether the controller did both.
    int TakeSetupRecord(structOrientate& out) override {
        if (!open) return 0;
        out = opened;
        return 1;
    }
    void DeleteSetupDialog() override { open = 0; }
    int RunResultDialog(structOrientate& record) override {
        // The record is kept before the circle mode is changed, so it shows what the controller
        // had worked out by itself before the user's choice.
        judged = record;
        ++results;
        if (circleMode) record.m_circleMode = *circleMode;
        // Without an answer lined up the dialog counts as cancelled. That check also protects the
        // helper that takes the next answer, which needs a list that isn't empty.
        return answers.empty() ? kResultCancel : next();
    }
    int GetMultiBacksightCount() override { return int(backsights.size()); }
    CString GetMultiBacksightId(int i) override { return backsights[size_t(i)]; }
    CString GetMultiBacksightStation() override { return L"STN"; }
    void AddMultiBacksightObservation(const Shot&) override { ++multiObservations; }
    void ShowMultiBacksight() override { ++multiShown; }
    void SetMapPrompt(const CString& text) override { prompts.push_back(text); }
    int OpenDistoSetupDialog(const structOrientate& record) override {
        distoOpened.push_back(record);
        distoOpen = 1;
        return 1;
    }
    int TakeDistoSetupRecord(structOrientate& out) override {
        if (!distoAccepted) return 0;
        out = *distoAccepted;
        return 1;
    }
    void DeleteDistoSetupDialog() override { distoOpen = 0; }
    int next() {
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }

    structOrientate opened, judged;
    int open = 0, results = 0, multiObservations = 0, multiShown = 0;
    std::vector<int> answers;
    std::optional<int> circleMode;
    std::vector<CString> backsights;
    std::vector<CString> prompts;
    std::vector<structOrientate> distoOpened;
    std::optional<structOrientate> distoAccepted;
    int distoOpen = 0;
};

class FakeBar : public CMeasuringBarServices {
public:
    FakeBar() { Install(this); }
    ~FakeBar() override { Install(nullptr); }
    void SetMode(int m) override { modes.push_back(m); }
    // A reset is noted as -2 in the same list as the modes, so the last entry tells which of the
    // two came last.
    void ResetMode() override { modes.push_back(-2); }
    std::vector<int> modes;
};

// An instrument whose circle reads as the test says and can be set.
class CircleT2 : public ConnectedT2 {
public:
    // Returns the current circle reading with a level sight and no distance, and counts the call,
    // so a test can prove that the instrument wasn't asked.
    int Measure(Shot* shot, int, CProgressWnd*, int*, int) override {
        shot->InitShot(reading, 90, UNDEFINED_VALUE, 0);
        ++measures;
        return 1;
    }
    int CanSetHorizontalAngle() override { return canSet; }
    // Setting also changes what the next measurement reads, as on a real instrument, and keeps the
    // value for the checks.
    int SetHorizontalAngle(double degrees, CProgressWnd*) override {
        set.push_back(degrees);
        reading = degrees;
        return 1;
    }
    double reading = 0;
    int canSet = 1, measures = 0;
    std::vector<double> set;
};

// Collects messages and questions instead of showing them. Questions are answered with no unless
// the test changes that.
class Prompts : public CProjectPromptServices {
public:
    Prompts() { Install(this); }
    ~Prompts() override { Install(nullptr); }
    void ShowMessage(const CString&, const CString& message) override { messages.push_back(message); }
    int AskYesNo(const CString&, const CString& message) override {
        questions.push_back(message);
        return yes;
    }
    std::vector<CString> messages, questions;
    int yes = 0;
};

class SetupWorkflowTest : public TraverseCtrlFixture {
protected:
    SetupWorkflowTest() {
        // The workflow talks to the settable circle from here on. Its reading of 10 equals the
        // backsight reading of the working set-up, so the instrument counts as not turned until a
        // test changes it.
        services.driver = &circle;
        circle.reading = 10;
    }
    // A working set-up STN -> BS observed at circle 10 with a distance of 100 (level sight).
    structOrientate working(int circleMode) {
        structOrientate w;
        w.m_orientate = SetupPoints::Setup(L"STN", L"BS", 10, 1.5);
        w.m_orientate.m_backsightShot = shot(10, 100);
        w.m_circleMode = circleMode;
        return w;
    }
    // 0.02 longer than the known distance of 100, so a check that really ran leaves a difference
    // that can be recognised.
    Shot backsightShot() { return shot(10, 100.02, 1.5); }

    CircleT2 circle;
    FakeSetupScreens setupScreens;
    FakeBar bar;
    Prompts prompts;
};

TEST_F(SetupWorkflowTest, StartingOffersTheSetupInForceAndObservingPromptsForTheBacksight) {
    controller.SetupStation(TraverseCtrl::kSetupStart);
    ASSERT_EQ(setupScreens.open, 1);
    const COrientate& offered = setupScreens.opened.m_orientate;
    // Both points are reached through pointers, so the test stops here if one is missing rather
    // than reading through null.
    ASSERT_TRUE(offered.m_station && offered.m_backsight);
    EXPECT_EQ(offered.m_station->getName(), L"STN");
    EXPECT_EQ(offered.m_backsight->getName(), L"BS") << "the backsight in force is offered";
    EXPECT_EQ(setupScreens.opened.m_backsightByAzimuth, 0);

    controller.SetupStation(TraverseCtrl::kSetupObserveBacksight);
    EXPECT_EQ(setupScreens.open, 0) << "the record is taken and the dialog let go";
    EXPECT_EQ(bar.modes.back(), TraverseCtrl::kBarSetupBacksight);
    EXPECT_EQ(setupScreens.prompts.back(), CString(CLoadStr(25953)));
    // A pending mode of 0 marks a multiple sets start, which changes only the prompt. The dialog
    // is already closed at this point, and the step still prompts.
    bar.SetPendingMode(0);
    controller.SetupStation(TraverseCtrl::kSetupObserveBacksight);
    EXPECT_EQ(setupScreens.prompts.back(), CString(CLoadStr(16778))) << "the multiple sets' prompt";
}

TEST_F(SetupWorkflowTest, NoSetupStartsWhileTheInstrumentStaysDisconnected) {
    circle.connected = 0;
    controller.SetupStation(TraverseCtrl::kSetupStart);
    EXPECT_EQ(setupScreens.open, 0);
}

// Store applies the set-up and goes on to measuring, cancel only resets the bar, back opens the
// set-up dialog again, and measuring again returns the bar to the backsight. Only the first of
// them puts a set-up in force.
TEST_F(SetupWorkflowTest, TheBacksightResultDecidesWhatFollows) {
    const struct {
        int answer;
        int applied;
        int reopened;
        int barMode;
    } cases[] = {
        {CSetupScreensServices::kResultStore, 1, 0, TraverseCtrl::kMeasureThroughDialog},
        {CSetupScreensServices::kResultCancel, 0, 0, -2},
        {CSetupScreensServices::kResultBack, 0, 1, -2},
        {CSetupScreensServices::kResultMeasureAgain, 0, 0, TraverseCtrl::kBarSetupBacksight},
    };
    for (const auto& c : cases) {
        // An empty set-up goes in force before each case, so a station found afterwards can only
        // come from this one being applied.
        controller.SetSetup(COrientate());
        controller.GetWorkingSetup() = working(structOrientate::kCircleLeft);
        setupScreens.open = 0;
        setupScreens.answers = {c.answer};
        const Shot observed = backsightShot();
        controller.SetupStation(TraverseCtrl::kSetupBacksightObserved, nullptr, &observed);
        EXPECT_EQ(setupScreens.results, 1) << c.answer;
        EXPECT_EQ(controller.GetSetup().m_station != nullptr, c.applied == 1) << c.answer;
        EXPECT_EQ(setupScreens.open, c.reopened) << c.answer;
        EXPECT_EQ(bar.modes.back(), c.barMode) << c.answer;
        // The check runs before the result dialog whatever the answer is, since the user judges by
        // its differences: 100.02 measured less 100 known.
        EXPECT_NEAR(setupScreens.judged.m_distanceDiff, 0.02, 1e-9) << "checked before judging";
        setupScreens.results = 0;
    }
    setupScreens.results = 0;
    controller.SetupStation(TraverseCtrl::kSetupBacksightObserved);
    EXPECT_EQ(setupScreens.results, 0) << "without an observation only the prompt is cleared";
    EXPECT_EQ(setupScreens.prompts.back(), CString());
}

TEST_F(SetupWorkflowTest, MultipleBacksightsAreOfferedOneAfterAnother) {
    setupScreens.backsights = {L"BS"};
    // Each call moves on to the next backsight in the list. With one entry the first call prompts
    // for it and the second finds none left.
    controller.SetupStation(TraverseCtrl::kSetupNextBacksight);
    EXPECT_EQ(setupScreens.prompts.back(), L"Observe BS: BS");
    EXPECT_EQ(bar.modes.back(), TraverseCtrl::kBarMultiBacksight);
    const size_t modes = bar.modes.size();
    const size_t prompts = setupScreens.prompts.size();
    controller.SetupStation(TraverseCtrl::kSetupNextBacksight);
    EXPECT_EQ(bar.modes.size(), modes) << "after the last backsight nothing happens";
    EXPECT_EQ(setupScreens.prompts.size(), prompts);
    const Shot observed = backsightShot();
    // The observation goes to the multiple backsight dialog rather than into the set-up, and as no
    // backsight is left to observe, that dialog comes back.
    controller.SetupStation(TraverseCtrl::kSetupMultiBacksightObserved, nullptr, &observed);
    EXPECT_EQ(setupScreens.multiObservations, 1);
    EXPECT_EQ(setupScreens.multiShown, 1) << "the last backsight shows the dialog again";
}

TEST_F(SetupWorkflowTest, CancellingWithdrawsAPendingMultipleSetsStart) {
    bar.SetPendingMode(0);
    controller.SetupStation(TraverseCtrl::kSetupStart);
    controller.SetupStation(TraverseCtrl::kSetupCancel);
    // -1 means that no mode is pending. Were the 0 left there, the next set-up would still prompt
    // for multiple sets.
    EXPECT_EQ(bar.GetPendingMode(), -1);
    EXPECT_EQ(setupScreens.open, 0);
}

TEST_F(SetupWorkflowTest, TheBacksightCheckMeasuresDistanceAndHeight) {
    structOrientate r = working(structOrientate::kCircleLeft);
    r.m_orientate.m_backsightShot = shot(10, 100.05, 1.5);
    controller.ComputeBacksightCheck(r);
    EXPECT_NEAR(r.m_gridDistance, 100, 1e-9);
    EXPECT_NEAR(r.m_distanceDiff, 0.05, 1e-9);
    EXPECT_NEAR(r.m_backsightElevation, 50, 1e-9) << "a level sight with equal heights";
    // Measured less known: the level sight puts the backsight at the station's height of 50, while
    // the point is stored at 52.
    EXPECT_NEAR(r.m_elevationDiff, -2, 1e-9);
    EXPECT_EQ(r.m_fromTraverse, 0);

    // Angles only: the height comes from the known distance and the zenith angle.
    r.m_orientate.m_backsightShot.InitShot(10, 89, UNDEFINED_VALUE, 1.5);
    controller.ComputeBacksightCheck(r);
    EXPECT_FALSE(defined(r.m_gridDistance));
    // Without a measured distance the height difference is taken over the known 100, which at a
    // zenith of 89 gives about 1.746. The distance stays undefined, as there is nothing to
    // compare.
    EXPECT_NEAR(r.m_verticalDiff, 100 / std::tan(89 * M_PI / 180), 1e-6);
}

TEST_F(SetupWorkflowTest, ASetupOnTheLastForesightGetsTheReciprocalLeg) {
    // The last leg went from BS to STN: the target on STN was 1.6 high, the instrument 1.4.
    TravStat& leg = controller.GetState().travStat;
    // The leg is recognised by its two ends: its station is the present backsight and its
    // foresight the present station.
    leg.stationPnt.SetIdTxt(L"BS", nullptr);
    leg.forePnt.SetIdTxt(L"stn", nullptr);
    leg.instHgt = 1.4;
    leg.foreShot.InitShot(180, 91, 100, 1.6);
    structOrientate r = working(structOrientate::kCircleLeft);
    controller.ComputeBacksightCheck(r);
    ASSERT_EQ(r.m_fromTraverse, 1) << "the ids compare without case";
    // Here the vertical difference is 0 and the check is -2, so the rise is 0.2 - (0 + 1) = -0.8.
    // Half the check is taken off, which shares the disagreement between the two sights.
    const double rise = (1.6 - 1.4) - (r.m_verticalDiff - 0.5 * r.m_elevationDiff);
    // The 100 is the distance of the present sight. The old foresight has 100 on the slope at
    // zenith 91, only 99.985 level, which would miss this tolerance.
    EXPECT_NEAR(r.m_reciprocalShot.slopeDist, std::hypot(100, rise), 1e-9);
    // The arctangent is negative for a negative rise. Adding 180 brings it into the range of a
    // zenith: about -89.54 becomes 90.46.
    EXPECT_NEAR(r.m_reciprocalShot.zenith, std::atan(100 / rise) * 180 / M_PI + (rise < 0 ? 180 : 0), 1e-9);
    EXPECT_GT(r.m_reciprocalShot.zenith, 90) << "the sight from BS looks down to STN";
    // The circle reading and target height are those of the old foresight; only the distance and
    // zenith are worked out anew.
    EXPECT_DOUBLE_EQ(r.m_reciprocalShot.hzCircle, 180);
    EXPECT_DOUBLE_EQ(r.m_reciprocalShot.targetHgt, 1.6);
}

TEST_F(SetupWorkflowTest, TheReciprocalLegStoresTheLastForesightWithTheMeanHeight) {
    // The last leg: set up on BS with OLD due north as backsight, STN measured due south.
    points.Add(L"OLD", 1000, 2200, 54);
    TravStat& leg = controller.GetState().travStat;
    leg.stationPnt.SetIdTxt(L"BS", nullptr);
    leg.backPnt.SetIdTxt(L"OLD", nullptr);
    leg.backAzimuth = 0;
    leg.instHgt = 1.5;
    leg.backShot = shot(0, 100);
    leg.forePnt.SetIdTxt(L"STN", nullptr);
    leg.foreShot.InitShot(180, 90, 100, 1.5);
    structOrientate w = working(structOrientate::kCircleLeft);
    controller.ComputeBacksightCheck(w);
    ASSERT_EQ(w.m_fromTraverse, 1);
    const double check = w.m_elevationDiff;
    // Recognising the leg isn't enough to change the stored point; this flag asks for it when the
    // set-up is applied.
    w.m_storeReciprocal = 1;
    controller.GetWorkingSetup() = w;
    ASSERT_EQ(controller.ApplySetup(0, 0, 0), 1);
    // The check of -2 becomes -1, because the station itself moved by the other half, from 50 to
    // 51.
    EXPECT_NEAR(controller.GetWorkingSetup().m_elevationDiff, check / 2, 1e-9);
    ASSERT_EQ(store.points.count(L"STN"), 1u);
    const Pnt& again = store.points[L"STN"];
    EXPECT_NEAR(again.north, 2000, 1e-6);
    EXPECT_NEAR(again.east, 1000, 1e-6);
    // Both sights were level and of equal heights, so the rise is 0 - (0 + 1) = -1, and from the
    // 52 of BS the station comes out at 51.
    EXPECT_NEAR(again.elev, 51, 1e-6) << "the mean of the two measured height differences";
    EXPECT_EQ(records("TR").size(), 1u);
    // The note is the file's first record, after its byte order mark.
    const std::string note = "--" + CString(CLoadStr(15102)).utf8();
    const auto all = records("");
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&note](const std::string& r) { return r.find(note) != std::string::npos; }),
              1);
}

TEST_F(SetupWorkflowTest, TheCircleIsSetByModeAndTheTurnIsJudgedBySize) {
    // The backsight was read at 10. A circle now at 10.01 is 0.01 off the backsight, so it is set
    // to 0.01 and the backsight itself reads 0. Being 5 degrees off to either side is refused with
    // a message; forcing accepts it and carries the offset over, 15 - 10 = 5.
    const struct {
        int mode;
        double now;
        int force;
        int applied;
        std::optional<double> setTo;
        double storedReading;
    } cases[] = {
        {structOrientate::kCircleToAzimuth, 10.01, 0, 1, 0.01, 0.0}, // azimuth STN -> BS is 0
        {structOrientate::kCircleToZero, 10.01, 0, 1, 0.01, 0.0},
        {structOrientate::kCircleLeft, 10, 0, 1, std::nullopt, 10},
        {structOrientate::kCircleToZero, 5, 0, 0, std::nullopt, 10}, // turned back by 5 degrees
        {structOrientate::kCircleToZero, 15, 0, 0, std::nullopt, 10},
        {structOrientate::kCircleToZero, 15, 1, 1, 5.0, 0.0},
    };
    for (const auto& c : cases) {
        controller.SetSetup(COrientate());
        controller.GetWorkingSetup() = working(c.mode);
        circle.reading = c.now;
        circle.set.clear();
        prompts.messages.clear();
        EXPECT_EQ(controller.ApplySetup(0, 0, c.force), c.applied) << c.mode << " " << c.now;
        // An empty expectation means that the circle must not be touched, which holds for the mode
        // that leaves it and for both refused turns.
        ASSERT_EQ(circle.set.size(), c.setTo ? 1u : 0u) << c.mode << " " << c.now;
        if (c.setTo) {
            EXPECT_NEAR(circle.set[0], *c.setTo, 1e-9);
        }
        // The stored reading changes together with the circle. Were it left at 10 after the circle
        // was set, later angles would be turned by 10 degrees.
        EXPECT_NEAR(controller.GetWorkingSetup().m_orientate.m_backsightShot.hzCircle, c.storedReading, 1e-9);
        EXPECT_EQ(controller.GetSetup().m_station != nullptr, c.applied == 1);
        if (!c.applied) {
            EXPECT_EQ(prompts.messages, std::vector<CString>{CString(CLoadStr(25956))});
        }
        EXPECT_EQ(bar.modes.back(), TraverseCtrl::kMeasureThroughDialog) << "back to measuring either way";
    }
}

TEST_F(SetupWorkflowTest, TheDemoNeverHasItsCircleSet) {
    services.instType = T2::kInstDemo;
    controller.GetWorkingSetup() = working(structOrientate::kCircleToZero);
    // 30 degrees away from the backsight reading, which would be refused on an instrument. The
    // demo is never measured, so the turn goes unnoticed and the set-up is applied.
    circle.reading = 40;
    EXPECT_EQ(controller.ApplySetup(0, 0, 0), 1);
    EXPECT_EQ(circle.measures, 0);
    EXPECT_TRUE(circle.set.empty());
}

TEST_F(SetupWorkflowTest, AnAzimuthBacksightWithDistanceMayBeStoredAsAPoint) {
    store.rangeMin = L"100";
    // The next id is taken from the start of the range only after this reset, which makes 100 the
    // id the test can look for.
    controller.ResetNextPointId();
    structOrientate w = working(structOrientate::kCircleLeft);
    // Only the azimuth is known, so there is no point to compare with and the position has to come
    // from the shot: 25 along azimuth 90 from east 1000 gives 1025.
    w.m_orientate.m_backsight = nullptr;
    w.m_orientate.m_backsightAzimuth = 90;
    w.m_backsightByAzimuth = 1;
    w.m_orientate.m_backsightShot = shot(10, 25);
    controller.GetWorkingSetup() = w;
    prompts.yes = 1;
    ASSERT_EQ(controller.ApplySetup(0, 0, 0), 1);
    EXPECT_EQ(prompts.questions, std::vector<CString>{CString(CLoadStr(26009))});
    ASSERT_EQ(store.points.count(L"100"), 1u);
    EXPECT_NEAR(store.points[L"100"].east, 1025, 1e-6);
    EXPECT_EQ(records("SS").size(), 1u);

    // Angles only: nothing to store, nothing asked.
    prompts.questions.clear();
    // The local record wasn't touched by applying the first set-up, so only its shot changes here
    // and the azimuth backsight is still in it.
    w.m_orientate.m_backsightShot.InitShot(10, 90, UNDEFINED_VALUE, 1.5);
    controller.GetWorkingSetup() = w;
    controller.ApplySetup(0, 0, 0);
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(SetupWorkflowTest, TheSetupIsWrittenWithItsNotesAndElevationNotesOnlyWithAnElevation) {
    structOrientate w = working(structOrientate::kCircleLeft);
    // Applying writes the notes from the values found by this check, so it runs first and its
    // result goes into the controller's record.
    controller.ComputeBacksightCheck(w);
    controller.GetWorkingSetup() = w;
    controller.ApplySetup(0, 0, 0);
    // The first record follows the file's byte order mark.
    const auto notes = records("");
    auto has = [&notes](UINT id) {
        const std::string start = "--" + CString(CLoadStr(id)).utf8();
        // Searches within each line instead of comparing its start, because the byte order mark
        // stands before the first note.
        for (const auto& n : notes)
            if (n.find(start) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has(15101) && has(25959) && has(25965) && has(25969) && has(25970) && has(25971));
    EXPECT_TRUE(has(25972) && has(25973));

    // The station loses its height, and the set-up in force and the working record are both built
    // again afterwards so that they see the changed point.
    points.Add(L"STN", 1000, 2000, UNDEFINED_VALUE);
    controller.SetSetup(SetupPoints::Setup(L"STN", L"BS", 0, 1.5));
    w = working(structOrientate::kCircleLeft);
    controller.ComputeBacksightCheck(w);
    EXPECT_FALSE(defined(w.m_backsightElevation));
    const std::string elevationNote = "--" + CString(CLoadStr(25972)).utf8();
    // The file still holds the elevation note of the first set-up, so the test compares the count
    // before and after rather than expecting none.
    const size_t before = records(elevationNote.c_str()).size();
    controller.GetWorkingSetup() = w;
    controller.ApplySetup(0, 0, 0);
    EXPECT_EQ(records(elevationNote.c_str()).size(), before);
}

// The distance meters' quick set-up: 9 opens it only while connected, 10 takes its record and
// draws it, 11 makes the meter's measurement the backsight and applies the set-up.
TEST_F(SetupWorkflowTest, TheDistanceMetersQuickSetupOpensTakesItsRecordAndAppliesItsBacksight) {
    circle.connected = 0;
    controller.SetupStation(TraverseCtrl::kSetupDisto);
    EXPECT_TRUE(setupScreens.distoOpened.empty()) << "the profile dialog did not connect";
    circle.connected = 1;
    controller.SetupStation(TraverseCtrl::kSetupDisto);
    ASSERT_EQ(setupScreens.distoOpened.size(), 1u);
    EXPECT_EQ(setupScreens.distoOpen, 1);

    // The raw file asks it for the set-up in force and the instrument height, so it has to be
    // there before the backsight is stored with its records.
    SetupRecords setupRecords(controller, circle);
    structOrientate accepted = working(structOrientate::kCircleLeft);
    // Starts as not observed, so the 1 found at the end can only come from the meter's
    // measurement.
    accepted.m_orientate.m_backsightObserved = 0;
    accepted.m_orientate.m_backsightAzimuth = 90.0;
    // Drawings from earlier steps are already in the list, so only an increase shows that
    // accepting the record drew it.
    const size_t drawn = screens.drawings.size();
    setupScreens.distoAccepted = accepted;
    controller.SetupStation(TraverseCtrl::kSetupDistoDone);
    EXPECT_EQ(setupScreens.distoOpen, 0);
    EXPECT_EQ(controller.GetWorkingSetup().m_orientate.m_backsightAzimuth, 90.0);
    EXPECT_GT(screens.drawings.size(), drawn);
    EXPECT_EQ(bar.modes.back(), TraverseCtrl::kBarPlain);

    const double circleBefore = controller.CopySetup().m_backsightShot.hzCircle;
    // Passing no measurement is allowed and must leave the set-up in force as it was.
    controller.SetupStation(TraverseCtrl::kSetupDistoObserved, &accepted, nullptr);
    EXPECT_EQ(controller.CopySetup().m_backsightShot.hzCircle, circleBefore)
        << "no measurement changes nothing";
    const Shot backsight = shot(30.0, 10.002);
    controller.SetupStation(TraverseCtrl::kSetupDistoObserved, &accepted, &backsight);
    const COrientate inForce = controller.CopySetup();
    EXPECT_EQ(inForce.m_backsightObserved, 1);
    EXPECT_EQ(inForce.m_backsightShot.hzCircle, 30.0);
    EXPECT_EQ(inForce.m_backsightShot.slopeDist, 10.002);
    EXPECT_FALSE(records("BK").empty()) << "the backsight is stored with its raw records";
}

TEST_F(SetupWorkflowTest, TheSetupAndItsSideshotReadBackInAnIndependentRw5Reader) {
    const std::string python = "/usr/bin/python3";
    // Tries the import and takes an exit status of 0 as a sign that the reader is installed.
    ASSERT_TRUE(
        outside::Need(std::system((python + " -c 'import totalopenstation' 2>/dev/null").c_str()) == 0,
                      "totalopenstation"));
    SetupRecords setupRecords(controller, circle);
    store.rangeMin = L"100";
    controller.ResetNextPointId();
    controller.GetWorkingSetup() = working(structOrientate::kCircleLeft);
    ASSERT_EQ(controller.ApplySetup(0, 0, 0), 1);
    // Turned 90 degrees from the backsight (north, read at 10): due east.
    ASSERT_EQ(controller.StoreSideshot(shot(100, 30)), 1);
    const Pnt ours = store.points[L"100"];
    // The records must be complete on the disk before another process opens the file.
    raw.Close();
    const std::string dir = ::testing::TempDir();
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on the disk before it is started.
    std::ofstream(dir + "rw5-reader.py") << kRw5Reader;
    FILE* pipe = popen(
        (python + " " + dir + "rw5-reader.py \"" + (folder.root / "job.rw5").string() + "\"").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // The status is checked before the output is read, so an error in the script is reported as
    // such and not as a missing line.
    ASSERT_EQ(pclose(pipe), 0) << output;
    raw.OpenAndReplay(L"\\job.rw5", 1);
    // The script prints one line for each OC, BK and SS record in file order. Reading by blanks
    // works because none of the ids contains one.
    std::istringstream lines(output);
    std::string kind, id, backsight;
    double e = 0, n = 0, z = 0;
    ASSERT_TRUE(lines >> kind >> id >> e >> n >> z) << output;
    EXPECT_EQ(kind + id, "OCSTN");
    EXPECT_NEAR(e, 1000, 1e-4);
    EXPECT_NEAR(n, 2000, 1e-4);
    ASSERT_TRUE(lines >> kind >> id >> backsight) << output;
    EXPECT_EQ(kind + id + backsight, "BKSTNBS");
    // The reader takes the backsight azimuth less its circle reading as the zero, 0 - 10 = -10,
    // and adds the sideshot's 100 to get azimuth 90.
    ASSERT_TRUE(lines >> kind >> id >> e >> n >> z) << output;
    EXPECT_EQ(kind + id, "SS100");
    EXPECT_NEAR(e, ours.east, 1e-3);
    EXPECT_NEAR(n, ours.north, 1e-3);
    EXPECT_NEAR(z, ours.elev, 1e-3);
    // Compared with a number worked out by hand as well, 1000 + 30, so a mistake shared by the
    // records and the stored point would still show.
    EXPECT_NEAR(e, 1030, 1e-3);
}

} // namespace
