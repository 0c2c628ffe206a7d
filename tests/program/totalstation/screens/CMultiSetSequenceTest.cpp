// The robotic multiple-sets sequence against the GeoCOM simulator of a motorised instrument: the
// order of targets and faces for each face-order method, the turns to the due face, readings on
// the wrong face refused, the end of the last set, sets added afterwards, and the automatic
// reading only where the captured prism is still the instrument's.
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetAddSetDlg.h"
#include "program/totalstation/screens/CMultiSetListDlg.h"
#include "program/totalstation/screens/CMultiSetObsCtlDlg.h"
#include "program/totalstation/screens/CMultiSetObsDlg.h"
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"
#include "program/totalstation/screens/CMultiSetRoboticObsDlg.h"
#include "program/totalstation/screens/CMultiSetScreens.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// Plays whole runs of robotic sets through TraverseCtrl while a simulated instrument records the
// turns it is asked for. The fixture connects the driver, start() builds a target list on a
// set-up, and the list's OnCancel begins the run. Each reading handed in by measure() makes the
// controller choose the next target and face, which run() reads back from the list until the
// completion menu is counted. The readings are made up from a table of directions, so the order,
// the turns and the automatic readings can be checked separately: by run(), by turns() and by the
// bar's count. The menu count has to be cleared before another run.
class Bar : public CMeasuringBarServices {
public:
    Bar() { Install(this); }
    ~Bar() override { Install(nullptr); }
    // Counts the request and reports success without delivering a reading, so the sequence moves
    // on only when a test calls measure().
    int Measure() override { return ++measures, 1; }
    void SetMode(int m) override { mode = m; }
    int measures = 0, mode = 0;
};

// The completion menu and the questions, counted; the run panel left out.
class Screens : public CMultiSetScreens {
public:
    Screens() { Install(this); }
    ~Screens() override { Install(nullptr); }
    // Besides counting, this is the signal that stops the loops in the tests; a count left over
    // from an earlier run would end the next one before its first reading.
    void RunCompletionMenu() override { ++menus; }
    // Left empty so that a run opens no panel. Tests that want the real panel call the base
    // class's method by its qualified name.
    void SetFrameMultiSetMode(int on) override {}
    void UpdateMultiSetStatus(int, int, int, int, int face, structMSRoboticListRec* target, int) override {
        // Calls without a target are not recorded; the others give entries such as "P1 F2".
        if (target) due.push_back(target->name.narrow() + " F" + std::to_string(face));
    }
    int menus = 0;
    std::vector<std::string> due;
};

constexpr double kPi = 3.14159265358979323846;

class MultiSetSequenceTest : public SimulatorFixture {
protected:
    // The screen is a parameter so that the picture test can build the same fixture at other
    // sizes; the plain tests use the default.
    explicit MultiSetSequenceTest(Screen screen = kVga)
        : SimulatorFixture(screen.width, screen.height, screen.dpi) {
        app.GetHiDpi()->InitScaling();
    }
    void SetUp() override {
        // The prism stands where the backsight's made-up face-1 reading points: direction 0,
        // zenith 90, distance 50.
        simulator.SetPrism(0.0, 90.0, 50.0);
        ASSERT_EQ(connect(0x10001), 1);
        // A driver that cannot turn would send no turn requests, and the tests that expect none
        // would pass without proving anything.
        ASSERT_EQ(driver.CanTurnTo(), 1);
        points.Add(L"STN", 1000, 1000, 10);
        points.Add(L"BS", 1000, 1100, 10);
        // By default the instrument turns by itself but does not read by itself; tests that need
        // something else change these before start().
        driver.m_multiSetAutoRun = 1;
        driver.m_multiSetAutoRead = 0;
        traverse.store = &store;
    }
    ~MultiSetSequenceTest() override {
        // The list is deleted and its messages drained while the controller and the services are
        // still alive.
        sets.DeleteRoboticList();
        TestHarness::PumpUntilIdle();
    }
    // A run on BS (its set-up reading on the face given) and the foresight targets.
    CMultiSetRoboticListDlg& start(int method, int count, std::vector<const wchar_t*> targets,
                                   int setupFace = 1) {
        driver.m_multiSetMethod = method;
        driver.m_multiSetCount = count;
        COrientate setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
        // 180/270 is the same sighting as 0/90 seen on face 2. The set-up's shot counts as the
        // backsight's first reading, so its face decides which one set 1 still owes.
        if (setupFace == 2) setup.m_backsightShot.InitShot(180.0, 270.0, UNDEFINED_VALUE, 0.0);
        controller.SetSetup(setup);
        controller.RunMultiSet(TraverseCtrl::kSetsStart);
        CMultiSetRoboticListDlg& d = *sets.GetRoboticList();
        // The names go straight into the collection behind BS, in the order given. Counted from 1,
        // BS is at position 1, P1 at 2, P2 at 3 and P3 at 4.
        for (const wchar_t* name : targets)
            d.GetTargets().AddPoint(name);
        return d;
    }
    // Each target's face-1 direction: BS at 0, then 90 degrees further for each foresight.
    static double direction(const CString& name) {
        static const std::map<CString, double> hz{
            {L"BS", 0.0}, {L"P1", 90.0}, {L"P2", 180.0}, {L"P3", 270.0}};
        // at() throws for a name outside the table, so reading() and measure() work for these four
        // targets alone.
        return hz.at(name);
    }
    // Face 2 is the face-1 direction plus 180, brought back below 360, with zenith 270. For P3
    // that is 270 + 180 = 450, hence 90.
    static Shot reading(const CString& name, int face) {
        Shot s;
        const double hz = direction(name);
        if (face == 1)
            s.InitShot(hz, 90.0, 50.0, 1.5);
        else
            s.InitShot(std::fmod(hz + 180.0, 360.0), 270.0, 50.0, 1.5);
        return s;
    }
    // Hands the reading to the controller as if the instrument had delivered it. The face is not
    // checked here, so a test can pass the wrong one on purpose.
    void measure(const CString& name, int face) {
        Shot s = reading(name, face);
        controller.RunMultiSet(TraverseCtrl::kSetsObservation, &s);
    }
    // The due target and face measured until the completion menu opens.
    std::vector<std::string> run(CMultiSetRoboticListDlg& d) {
        std::vector<std::string> order;
        // The limit of 40 ends a sequence that never reaches the menu; the longest order expected
        // here has 11 readings.
        while (sets.menus == 0 && order.size() < 40) {
            // Name and face are copied before measuring, because measure() moves the list on to
            // the next target.
            const CString name = d.GetCurrent()->name;
            const int face = d.GetExpectedFace();
            order.push_back(name.narrow() + " F" + std::to_string(face));
            measure(name, face);
        }
        return order;
    }
    // The turns asked of the instrument, as "hz/zenith" in whole degrees.
    std::vector<std::string> turns() const {
        std::vector<std::string> out;
        for (const std::string& r : simulator.Requests()) {
            // 9027 is GeoCOM's request to turn to a position; its two angles follow the five
            // characters skipped below and are in radians.
            if (r.rfind("9027:", 0) != 0) continue;
            double hz = 0, v = 0;
            std::sscanf(r.c_str() + 5, "%lf,%lf", &hz, &v);
            // Rounding comes before the remainder, so a direction of 359.9 becomes 360 and then 0.
            // A request of about 3.1416 and 4.7124 radians reads "180/270".
            out.push_back(std::to_string(int(std::lround(hz * 180.0 / kPi)) % 360) + "/" +
                          std::to_string(std::lround(v * 180.0 / kPi)));
        }
        return out;
    }

    // Uses the base fixture's pty, which exists by now because base classes are constructed before
    // members.
    GeoComSimulator simulator{pty};
    SetupPoints points;
    Bar bar;
    IdStore store;
    TestScreens traverse;
    Screens sets;
    TraverseCtrl controller;
};

using Order = std::vector<std::string>;

// Two sets of three targets on two faces make 12 readings. The set-up has already supplied BS on
// face 1, so each order lists 11 and set 2 begins with "BS F1".
TEST_F(MultiSetSequenceTest, EachMethodObservesInItsOrderOverTwoSets) {
    struct Case {
        int method;
        Order order;
    };
    // Method 0 changes face only between the two readings of one target. Method 1 takes each
    // foresight on face 1, then face 2. Method 2 takes all targets on face 1, then all again on
    // face 2. Method 3 goes out on face 1 and comes back in reverse on face 2, ending at the
    // backsight.
    const Case cases[] = {
        {0,
         {"BS F2", "P1 F2", "P1 F1", "P2 F1", "P2 F2", "BS F1", "BS F2", "P1 F2", "P1 F1", "P2 F1", "P2 F2"}},
        {1,
         {"BS F2", "P1 F1", "P1 F2", "P2 F1", "P2 F2", "BS F1", "BS F2", "P1 F1", "P1 F2", "P2 F1", "P2 F2"}},
        {2,
         {"P1 F1", "P2 F1", "BS F2", "P1 F2", "P2 F2", "BS F1", "P1 F1", "P2 F1", "BS F2", "P1 F2", "P2 F2"}},
        {3,
         {"P1 F1", "P2 F1", "P2 F2", "P1 F2", "BS F2", "BS F1", "P1 F1", "P2 F1", "P2 F2", "P1 F2", "BS F2"}},
    };
    for (const Case& c : cases) {
        sets.menus = 0;
        CMultiSetRoboticListDlg& d = start(c.method, 2, {L"P1", L"P2"});
        // In a list that is not under review this footer starts the measuring and selects the
        // first target and face due.
        d.OnCancel();
        EXPECT_EQ(bar.mode, TraverseCtrl::kBarRoboticSets);
        EXPECT_EQ(run(d), c.order) << "method " << c.method;
        EXPECT_EQ(sets.menus, 1);
        // The backsight's two face-1 readings include the one from the set-up.
        for (const structMSRoboticListRec& r : d.GetTargets().GetRecords()) {
            EXPECT_EQ(r.face1Count, 2) << "method " << c.method << " " << r.name.narrow();
            EXPECT_EQ(r.face2Count, 2);
        }
        // Without this the next method would not begin on a fresh list with empty counts.
        sets.DeleteRoboticList();
        TestHarness::PumpUntilIdle();
    }
}

// Each target starts on the face where the one before it ended, so the first face alternates: P1
// on 2, P2 on 1, P3 on 2.
TEST_F(MultiSetSequenceTest, MethodZeroTakesAThirdTargetOnFaceTwoFirst) {
    CMultiSetRoboticListDlg& d = start(0, 1, {L"P1", L"P2", L"P3"});
    d.OnCancel();
    EXPECT_EQ(run(d), (Order{"BS F2", "P1 F2", "P1 F1", "P2 F1", "P2 F2", "P3 F2", "P3 F1"}));
}

TEST_F(MultiSetSequenceTest, ASetupBacksightOnFaceTwoCountsForSetOne) {
    for (int method : {0, 1}) {
        sets.menus = 0;
        CMultiSetRoboticListDlg& d = start(method, 1, {L"P1"}, 2);
        d.OnCancel();
        const Order order = run(d);
        ASSERT_FALSE(order.empty());
        // With face 2 already supplied by the set-up, the backsight owes face 1 instead.
        EXPECT_EQ(order.front(), "BS F1") << "method " << method;
        EXPECT_EQ(order.size(), 3u) << "the backsight once more, the foresight twice";
        sets.DeleteRoboticList();
        TestHarness::PumpUntilIdle();
    }
}

TEST_F(MultiSetSequenceTest, AReadingOnTheWrongFaceIsRefusedAndCountsNothing) {
    CMultiSetRoboticListDlg& d = start(1, 1, {L"P1"});
    d.OnCancel();
    std::vector<CString> boxes;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&boxes](CDialog& box) {
        boxes.push_back(static_cast<CPrompt&>(box).GetMessageText());
        box.EndDialog(IDOK);
    });
    // Starting the run has already turned the instrument to the backsight on face 2; that request
    // is dropped so that only a turn caused by the refused reading would show.
    simulator.ClearRequests();
    measure(L"BS", 1); // face 2 is due
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(16781))});
    const structMSRoboticListRec& bs = *d.GetTargets().GetBacksight();
    // This one reading is the set-up's; the refused shot is not added to it.
    EXPECT_EQ(bs.face1Count, 1);
    EXPECT_EQ(bs.face2Count, 0);
    EXPECT_EQ(d.GetCurrent(), &bs);
    EXPECT_EQ(d.GetExpectedFace(), 2);
    EXPECT_TRUE(turns().empty()) << "the instrument stays where it was";
}

TEST_F(MultiSetSequenceTest, MethodOneTurnsBackToAFirstFaceOneReadingBeforeMovingOn) {
    CMultiSetRoboticListDlg& d = start(1, 1, {L"P1", L"P2"});
    d.OnCancel();
    EXPECT_EQ(turns(), Order{"180/270"}) << "the backsight on face 2";
    // Clears the opening turn, leaving just what the backsight's face-2 reading causes. P1 has
    // neither coordinates nor a reading yet, so there is no turn towards it.
    simulator.ClearRequests();
    measure(L"BS", 2);
    EXPECT_EQ(turns(), (Order{"0/90"})) << "back to the backsight's first reading; P1 has no angles";
    measure(L"P1", 1);
    // Drops the requests from P1's face-1 reading; the turn compared below follows its face-2
    // reading.
    simulator.ClearRequests();
    measure(L"P1", 2);
    EXPECT_EQ(turns(), (Order{"90/90"})) << "back to P1's first face-1 reading";
}

TEST_F(MultiSetSequenceTest, TheLastSetEndsOnFaceOneAtTheLastTarget) {
    struct Case {
        int method;
        std::vector<const wchar_t*> targets;
        Order lastTurns;
    };
    // P2 stands at an odd list position, P3 at an even one.
    const Case cases[] = {
        {1, {L"P1", L"P2"}, {"180/90"}}, {0, {L"P1", L"P2"}, {"180/90"}}, {0, {L"P1", L"P2", L"P3"}, {}}};
    for (const Case& c : cases) {
        sets.menus = 0;
        CMultiSetRoboticListDlg& d = start(c.method, 1, c.targets);
        d.OnCancel();
        while (sets.menus == 0) {
            const CString name = d.GetCurrent()->name;
            const int face = d.GetExpectedFace();
            // Cleared before every reading, so after the loop turns() holds only what the very
            // last reading caused.
            simulator.ClearRequests();
            measure(name, face);
        }
        // P2 is read on face 1 and then face 2 by both methods, so the instrument is turned back
        // to 180/90. Under method 0 P3 ends on face 1 anyway and no turn is sent.
        EXPECT_EQ(turns(), c.lastTurns) << "method " << c.method << " with " << c.targets.size();
        sets.DeleteRoboticList();
        TestHarness::PumpUntilIdle();
    }
}

TEST_F(MultiSetSequenceTest, StartNextSetSkipsFacesAlreadyObserved) {
    CMultiSetRoboticListDlg& d = start(1, 1, {L"P1"});
    d.OnCancel();
    run(d);
    // Two more face-1 readings of P1 make its face 1 complete for set 2 already.
    d.AddObservation(L"P1", reading(L"P1", 1));
    // The total is raised from 1 to 2 before the next set is started, since the faces still due
    // are worked out against it.
    driver.AddMultiSetCount(1);
    sets.menus = 0;
    controller.RunMultiSet(TraverseCtrl::kSetsNextManual);
    EXPECT_EQ(d.GetCurrentSet(), 2);
    EXPECT_EQ(driver.m_multiSetAutoRun, 0) << "the added sets are aimed by hand";
    // P1 holds two readings on face 1 and one on face 2, so set 2 needs only its face 2, while the
    // backsight needs both faces.
    EXPECT_EQ(run(d), (Order{"BS F1", "BS F2", "P1 F2"}));
}

TEST_F(MultiSetSequenceTest, AutomaticReadingOnlyWithTheCapturedPrism) {
    driver.m_multiSetAutoRead = 1;
    CTargetCollection& targets = *services.GetTargetCollection();
    // Two prisms, one for each kind.
    std::vector<int> prisms;
    // Collects the positions of the prisms; two different ones are needed so that changing the
    // foresight's leaves the backsight's untouched.
    for (int i = 0; i < targets.GetCount(); ++i)
        if (targets.GetAt(i)->IsPrism()) prisms.push_back(i);
    ASSERT_GT(prisms.size(), 1u);
    targets.SetBacksightIndex(prisms[0]);
    targets.SetForesightIndex(prisms[1]);
    CMultiSetRoboticListDlg& d = start(1, 2, {L"P1"});
    d.OnCancel();
    EXPECT_EQ(bar.measures, 1) << "the backsight was captured with the prism in use";
    // This makes P1 due for the first time. No prism has been captured for it yet, so the bar's
    // count stays at 1 until P1's own first reading.
    measure(L"BS", 2);
    measure(L"P1", 1);
    EXPECT_EQ(bar.measures, 2) << "P1 first met without a captured target; then captured";
    // The foresight prism changed in the target manager: no longer the one P1 was captured with.
    CTarget changed = *targets.GetCurrentTarget(1, 1);
    // A new name is enough for the prism to count as another one. The change is made on a copy and
    // takes effect when SetAt writes it back.
    changed.SetName(L"Other prism", nullptr, 0, 32);
    targets.SetAt(&changed, targets.GetForesightIndex());
    const int before = bar.measures;
    // This reading makes BS due on face 1, the next makes it due on face 2, and both are read
    // automatically. The third brings P1 up again, whose captured prism no longer matches, so
    // nothing is added.
    measure(L"P1", 2);
    measure(L"BS", 1);
    measure(L"BS", 2);
    EXPECT_EQ(bar.measures, before + 2) << "the backsight twice, P1 no more";
}

TEST_F(MultiSetSequenceTest, AutomaticRunningWithoutAutomaticReadingTurnsOnly) {
    CMultiSetRoboticListDlg& d = start(2, 1, {L"P1"});
    d.OnCancel();
    const Order order = run(d);
    EXPECT_EQ(order, (Order{"P1 F1", "BS F2", "P1 F2"}));
    EXPECT_EQ(bar.measures, 0);
    // One entry for each target as it becomes due, the first from the start of the run; the final
    // reading adds none.
    EXPECT_EQ(sets.due, (Order{"P1 F1", "BS F2", "P1 F2"})) << "the panel was told each target";
}

TEST_F(MultiSetSequenceTest, ThePanelTurnsToATargetKnownOnlyByItsCoordinatesOnFaceTwo) {
    points.Add(L"P5", 1100, 1000, 10);
    // Automatic running is off, so the turn has to come from the panel's own button.
    driver.m_multiSetAutoRun = 0;
    CMultiSetRoboticListDlg& d = start(1, 1, {L"P5"});
    structMSRoboticListRec* p5 = d.GetTargets().Find(L"P5");
    // The qualified call goes past the empty override above, so that the real panel is created.
    sets.CMultiSetScreens::SetFrameMultiSetMode(1);
    CMultiSetObsCtlDlg& panel = *sets.GetRunPanel();
    sets.CMultiSetScreens::UpdateMultiSetStatus(1, 1, 2, 2, 2, p5, 0);
    TestHarness::PumpUntilIdle();
    simulator.ClearRequests();
    TestHarness::Tap(&panel, CMultiSetObsCtlDlg::kTurn);
    const Order turned = turns();
    ASSERT_EQ(turned.size(), 1u);
    // P5 lies 100 due east, direction 90, and 90 + 180 gives 270 on face 2. The zenith is only
    // required to exceed 180, as it does on face 2.
    EXPECT_EQ(turned[0].substr(0, 4), "270/") << "east of the station, reversed for face 2";
    EXPECT_GT(std::stoi(turned[0].substr(4)), 180);
}

TEST_F(MultiSetSequenceTest, TheManualListTurnsToTheFaceWithFewerReadings) {
    struct Case {
        int face1, face2;
        const char* turned;
    };
    // With two readings on face 1 and one on face 2, face 2 is behind and P1 is aimed at 270/270.
    // With one on each the choice falls on face 1, 90/90.
    const Case cases[] = {{2, 1, "270/270"}, {1, 1, "90/90"}};
    for (const Case& c : cases) {
        CMultiSetListDlg list;
        list.ResetList(L"BS");
        list.GetTargets().AddPoint(L"P1");
        for (int i = 0; i < c.face1; ++i)
            list.AddObservation(L"P1", reading(L"P1", 1));
        for (int i = 0; i < c.face2; ++i)
            list.AddObservation(L"P1", reading(L"P1", 2));
        ModalResponders::AnswerDialogOfClass<CMultiSetListDlg>([](CDialog& dialog) {
            auto& l = static_cast<CMultiSetListDlg&>(dialog);
            EXPECT_TRUE(l.GetDlgItem(CMultiSetListDlg::kTurn)->IsWindowEnabled());
            // The box is ticked before the row is tapped, so that turning is already switched on
            // when P1 is chosen. P1 is in row 2, below the backsight.
            l.CheckDlgButton(CMultiSetListDlg::kTurn, BST_CHECKED);
            const CRect r = l.GetGrid().GetCellRect(2, 0);
            POINT p{r.left + r.Width() / 2, r.top + r.Height() / 2};
            l.GetGrid().ClientToScreen(&p);
            TestHarness::TapAt(p);
            TestHarness::Tap(&l, IDOK);
        });
        simulator.ClearRequests();
        EXPECT_EQ(list.DoModal(), IDOK);
        EXPECT_EQ(turns(), Order{c.turned}) << c.face1 << " and " << c.face2;
    }
}

// The screens of the sets at both handheld screens, as pictures to look at.
using MultiSetShot = Shots<MultiSetSequenceTest>;

TEST_P(MultiSetShot, TheListsReviewsAddSetDialogAndRunPanel) {
    const Screen screen = GetParam();
    // Messages are drained first so that pending painting is finished before the picture is taken.
    auto save = [&](const char* name) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath(name, screen))) << name;
    };
    CMultiSetListDlg list;
    list.ResetList(L"BS");
    list.AddObservation(L"BS", reading(L"BS", 1));
    list.GetTargets().AddPoint(L"P1");
    list.AddObservation(L"P1", reading(L"P1", 1));
    list.AddObservation(L"P1", reading(L"P1", 2));
    list.GetTargets().AddPoint(L"P2");
    std::vector<CString> listed;
    ModalResponders::AnswerDialogOfClass<CMultiSetListDlg>([&](CDialog& d) {
        save("ms-manual-list");
        // The texts are gathered while the window exists and compared after it has closed. This is
        // the one screen whose content is checked; the others need only be saved.
        listed = ShownTexts(d.GetSafeHwnd());
        d.EndDialog(IDCANCEL);
    });
    list.DoModal();
    for (const wchar_t* target : {L"BS", L"P1", L"P2"})
        EXPECT_TRUE(HasText(listed, target));
    CMultiSetObsDlg review;
    // The review is handed pointers to records inside list, so list has to stay alive and
    // unchanged until the review has closed.
    review.SetTargets(list.GetTargets().Find(L"P1"), list.GetTargets().GetBacksight());
    ModalResponders::AnswerDialogOfClass<CMultiSetObsDlg>([&](CDialog& d) {
        save("ms-manual-review");
        d.EndDialog(IDCANCEL);
    });
    review.DoModal();

    // Nothing is turned automatically here; the two readings below leave P1 due on face 2, the
    // state the panel and the robotic review are pictured in.
    driver.m_multiSetAutoRun = 0;
    CMultiSetRoboticListDlg& d = start(1, 2, {L"P1", L"P2"});
    d.OnCancel();
    measure(L"BS", 2);
    measure(L"P1", 1);
    sets.CMultiSetScreens::SetFrameMultiSetMode(1);
    CMultiSetObsCtlDlg& panel = *sets.GetRunPanel();
    panel.MoveWindow(0, 0, screen.width, screen.height);
    // The status is passed by hand because the controller's own calls end in the recording
    // override and do not reach the real panel.
    sets.CMultiSetScreens::UpdateMultiSetStatus(1, 2, 2, 3, 2, d.GetCurrent(), 0);
    save("ms-run-panel");
    sets.CMultiSetScreens::SetFrameMultiSetMode(0);

    controller.RunMultiSet(TraverseCtrl::kSetsAddSets);
    // The add-sets dialog is modeless, so it can be pictured straight after the call and is then
    // closed explicitly, with no responder.
    save("ms-add-sets");
    sets.GetAddSetDialog()->CloseModeless();

    CMultiSetRoboticObsDlg robotic;
    robotic.SetPoints(d.GetTargets().Find(L"P1"), d.GetTargets().GetBacksight());
    ModalResponders::AnswerDialogOfClass<CMultiSetRoboticObsDlg>([&](CDialog& dialog) {
        save("ms-robotic-review");
        dialog.EndDialog(IDCANCEL);
    });
    robotic.DoModal();
}

// GoogleTest requires these suffixes to be unique and to hold only letters, digits and
// underscores, so the names in kScreens must keep to that.
INSTANTIATE_TEST_SUITE_P(Screens, MultiSetShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });

} // namespace
