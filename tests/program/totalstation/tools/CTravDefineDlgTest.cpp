// The traverse definition: the legs gathered from the raw file, the suggested closing points, the
// closure types and what survives a reopening.
#include "program/totalstation/tools/CTravDefineDlg.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/VirtualKeys.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTravCloseDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/ShownTexts.h"

namespace {

// A to S1 to S2; the last shot from S2 to F.
const std::vector<std::string> kTraverse = {
    "BK,OPA,BPB,BS180.0000,BC180.0000",   "TR,OPA,FPS1,AR90.0000,ZE90.0000,SD100.0000,--",
    "BK,OPS1,BPA,BS270.0000,BC270.0000",  "TR,OPS1,FPS2,AR90.0000,ZE90.0000,SD100.0000,--",
    "BK,OPS2,BPS1,BS270.0000,BC270.0000", "TR,OPS2,FPF,AR0.0000,ZE90.0000,SD50.0000,--"};

// A to S1 to S2, closing on the known foresight K: A (1000, 1000) with its backsight B south, S1
// 100 east of A, S2 150 north of S1, and the last foresight F 120 from S2 read 6" clockwise of
// east. By hand, from the records' own figures:
//   F = S2 + 120 (cos 90°00'06", sin 90°00'06") = (1149.996509, 1219.999999)
//   misclosure F - K = (-0.003491, -0.020000), 0.020302 long; precision 370 / 0.020302 = 1:18224
//   known azimuth S2 to K = atan2(120.020, 0) = 90°, observed S2 to F 90°00'06": angular +6"
//   vertical K - F = 100.050 - 100.000 = 0.050; 370 / 0.050 = 1:7400
const std::vector<std::string> kToKnownForesight = {
    "BK,OPA,BPB,BS180.0000,BC180.0000",   "TR,OPA,FPS1,AR90.0000,ZE90.0000,SD100.0000,--",
    "BK,OPS1,BPA,BS270.0000,BC270.0000",  "TR,OPS1,FPS2,AR0.0000,ZE90.0000,SD150.0000,--",
    "BK,OPS2,BPS1,BS180.0000,BC180.0000", "TR,OPS2,FPF,AR90.0006,ZE90.0000,SD120.0000,--"};

} // namespace

// Shared state lives in the base fixture: the records go through `raw`, the replay fills the
// points and the traverse, and `definition` is the dialog under test. A test adds its known points
// first and then calls show(), because the suggestions are made from the points present at that
// moment.
class TraverseDefineTest : public TraverseToolsTest {
protected:
    void SetUp() override {
        TraverseToolsTest::SetUp();
        // Arguments run north, east, elevation. B lies 100 south of A, which agrees with the
        // 180.0000 backsight azimuth in both record sets.
        replay.addPoint(L"A", 1000, 1000, 100);
        replay.addPoint(L"B", 900, 1000, 100);
    }
    void TearDown() override {
        // The dialog's window goes first, before the base fixture takes down its own parts.
        definition.DestroyModeless();
        TraverseToolsTest::TearDown();
    }
    // Writes the records, replays them and opens the dialog on the outcome, in that order, since
    // the legs are read from what the replay gathered. A failed ASSERT here leaves this helper
    // alone; the calling test runs on.
    void show(const std::vector<std::string>& records) {
        UseRecords(records);
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
        reopen();
    }
    // Destroys the window and shows it again on the same dialog object, so what is still there
    // afterwards was kept outside the window. The pump lets the posted messages finish before a
    // test reads the fields.
    void reopen() {
        definition.DestroyModeless();
        ASSERT_EQ(definition.ShowModeless(1), 1);
        TestHarness::PumpUntilIdle();
    }
    // Each leg node becomes "id:kind", so one comparison checks names, order and kinds together.
    // In the lists below the backsight has kind 0, the first station 1 and the later stations 2.
    std::vector<CString> ids() {
        std::vector<CString> list;
        for (const TraverseNode& node : definition.GetLegs())
            list.push_back(node.m_pnt.idTxt + FormatText(L":%d", node.m_kind));
        return list;
    }
    // Replaces a field's text through real key presses. End followed by twenty backspaces clears
    // up to twenty characters; a longer text would keep its beginning. The closing tap moves the
    // focus to the closing point field, which makes the edited field take its value. When that
    // field is itself the one edited, the focus stays put and the caller has to leave it by
    // another tap.
    void type(UINT field, const wchar_t* text) {
        TestHarness::Tap(&definition, int(field));
        TestHarness::PressKey(VK_END);
        for (int k = 0; k < 20; ++k)
            TestHarness::PressKey(VK_BACK);
        TestHarness::TypeText(text);
        TestHarness::Tap(&definition, CTravDefineDlg::kClosingPointField);
        TestHarness::PumpUntilIdle();
    }
};

TEST_F(TraverseDefineTest, LegsComeFromTheTraverseRecords) {
    // The backsight B opens the list although it was never occupied, and the foresight F is
    // missing from it because no setup stands there. F is shown separately as the last foresight.
    show(kTraverse);
    EXPECT_EQ(ids(), (std::vector<CString>{L"B:0", L"A:1", L"S1:2", L"S2:2"}));
    EXPECT_EQ(TestHarness::Text(&definition, CTravDefineDlg::kLastStationText),
              CString(FormatText(CLoadStr(25920).GetString(), L"S2")));
    EXPECT_EQ(TestHarness::Text(&definition, CTravDefineDlg::kLastForesightText),
              CString(FormatText(CLoadStr(25921).GetString(), L"F")));
    EXPECT_TRUE(definition.GetFooterButton(IDOK)->IsWindowEnabled());
    EXPECT_EQ(traverse().legCount, 2);
    // A to S1 and S1 to S2, 100 each. The 50 from S2 to F is not in this length, just as F is not
    // in the leg count.
    EXPECT_DOUBLE_EQ(traverse().travLength, 200.0);
}

TEST_F(TraverseDefineTest, ASecondShotFromOneStationOnlyReplacesTheForesight) {
    std::vector<std::string> records = kTraverse;
    // No new BK record comes before this shot, so it is still taken from S2. G takes the place of
    // F with its own distance of 60, while stations and leg count stay as they were.
    records.push_back("TR,OPS2,FPG,AR0.0000,ZE90.0000,SD60.0000,--");
    show(records);
    EXPECT_EQ(ids(), (std::vector<CString>{L"B:0", L"A:1", L"S1:2", L"S2:2"}));
    EXPECT_EQ(traverse().forePnt.idTxt, CString(L"G"));
    EXPECT_DOUBLE_EQ(traverse().foreShot.slopeDist, 60.0);
    EXPECT_EQ(traverse().legCount, 2);
}

TEST_F(TraverseDefineTest, AnAzimuthSetupStartsWithTheStationAlone) {
    std::vector<std::string> records = kTraverse;
    // The BP field is left empty: the setup is oriented by the azimuth 90.0000 alone. Without a
    // backsight point there is no node of kind 0, and the list begins with the station A.
    records[0] = "BK,OPA,BP,BS90.0000,BC90.0000";
    show(records);
    EXPECT_EQ(ids(), (std::vector<CString>{L"A:1", L"S1:2", L"S2:2"}));
    EXPECT_TRUE(traverse().startBackPnt.idTxt.IsEmpty());
}

// The greyed Closure button has its reason beside it, where the last station would be.
TEST_F(TraverseDefineTest, WithoutATraverseThereIsNoClosure) {
    // The shot is an SS record, not a TR, so one setup with a measured point still makes no leg.
    show({"BK,OPA,BPB,BS180.0000,BC180.0000", "SS,OPA,FP7,AR90.0000,ZE90.0000,SD10.0000,--"});
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(TestHarness::Text(&definition, CTravDefineDlg::kLastStationText),
              CString(L"No traverse legs measured yet"));
    EXPECT_TRUE(TestHarness::Text(&definition, CTravDefineDlg::kLastForesightText).IsEmpty());
    EXPECT_FALSE(definition.GetFooterButton(IDOK)->IsWindowEnabled());
}

// S2 stands at (1000, 1200) and F at (1050, 1200).
TEST_F(TraverseDefineTest, SuggestsKnownPointsWithinThreeMetres) {
    // The two cases sit on both sides of the limit: exactly 3.0 still counts as near, one
    // millimetre more does not.
    struct Case {
        double eastOfS2;
        bool suggested;
    };
    for (const Case& c : {Case{3.0, true}, Case{3.001, false}}) {
        SCOPED_TRACE(c.eastOfS2);
        // The second round must start clean. K is taken out before it is placed anew, and the
        // closing point is emptied because a reopening keeps one that is already set, which would
        // hide a missing suggestion.
        replay.points.erase(L"K");
        // K shares S2's northing of 1000, so its distance from S2 is just the shift in easting.
        replay.addPoint(L"K", 1000, 1200 + c.eastOfS2, 100);
        traverse().closePnt = Pnt();
        show(kTraverse);
        EXPECT_EQ(traverse().closePnt.idTxt, CString(c.suggested ? L"K" : L""));
    }
}

TEST_F(TraverseDefineTest, TheFirstOfEqualCandidatesAndNeverThePointItself) {
    // Q1 is 1 north and Q2 1 south of F at (1050, 1200), an exact tie, so the order in the
    // collection decides. Both are about 50 from S2 and therefore no candidates for the closing
    // point.
    replay.addPoint(L"Q1", 1051, 1200, 100);
    replay.addPoint(L"Q2", 1049, 1200, 100);
    show(kTraverse);
    EXPECT_EQ(traverse().closeBackPnt.idTxt, CString(L"Q1")) << "met first in the point collection";
    EXPECT_TRUE(traverse().closePnt.idTxt.IsEmpty()) << "S2 itself is not its own closing point";
    // Nothing else lies within half a metre, so an answer here could only be F itself at distance
    // 0.
    EXPECT_EQ(definition.FindNearestPoint(traverse().forePnt, 0.5).idTxt, CString());
    // A radius of exactly 1.0 reaches Q1, so the limit is inclusive here as well.
    EXPECT_EQ(definition.FindNearestPoint(traverse().forePnt, 1.0).idTxt, CString(L"Q1"));
}

TEST_F(TraverseDefineTest, ClosureTypesAndTheTypedAzimuth) {
    // K is half a metre east of S2 and Q half a metre east of F, both near enough to be suggested.
    // They share the easting 1200.5, so the direction from K to Q is due north, azimuth 0.
    replay.addPoint(L"K", 1000, 1200.5, 100);
    replay.addPoint(L"Q", 1050, 1200.5, 100);
    show(kTraverse);
    // The type index and the stored close mode are different numbers: type 0 gives mode 4 and type
    // 1 gives mode 5. The visible field follows the type: the closing sight here, the azimuth for
    // type 2.
    definition.OnClosureType(0);
    EXPECT_EQ(traverse().closeMode, 4);
    EXPECT_NEAR(traverse().closeAzimuth, 0.0, 1e-9) << "from K to Q";
    EXPECT_TRUE(definition.GetDlgItem(CTravDefineDlg::kClosingSightField)->IsWindowVisible());
    EXPECT_FALSE(definition.GetDlgItem(CTravDefineDlg::kAzimuthField)->IsWindowVisible());
    definition.OnClosureType(1);
    EXPECT_EQ(traverse().closeMode, 5);
    // The third type is chosen by a tap on its button rather than by calling the handler, so the
    // button's connection to the handler is tested too.
    TestHarness::Tap(&definition, CTravDefineDlg::kTypeAzimuth);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(definition.GetClosureType(), 2);
    EXPECT_EQ(TestHarness::CheckState(&definition, CTravDefineDlg::kTypeAzimuth), BST_CHECKED);
    EXPECT_TRUE(definition.GetDlgItem(CTravDefineDlg::kAzimuthField)->IsWindowVisible());
    type(CTravDefineDlg::kAzimuthField, L"45.5");
    EXPECT_NEAR(traverse().closeAzimuth, 45.5, 1e-9);
    type(CTravDefineDlg::kAzimuthField, L"");
    EXPECT_EQ(traverse().closeAzimuth, 0.0) << "an empty azimuth reads as 0";
    // A value other than 0 goes in again first. Otherwise the 0 expected after the wrong entry
    // could be left over from the empty one.
    type(CTravDefineDlg::kAzimuthField, L"45.5");
    // The answer is queued before the typing because the message box opens while type() is still
    // running, as the field loses the focus.
    ModalResponders::AnswerMessageBox(1);
    type(CTravDefineDlg::kAzimuthField, L"north");
    EXPECT_EQ(traverse().closeAzimuth, 0.0) << "a wrong entry reads as 0";

    // Reopening (as after an adjustment's replay) keeps the type, the points and the azimuth.
    type(CTravDefineDlg::kAzimuthField, L"12");
    reopen();
    EXPECT_EQ(definition.GetClosureType(), 2);
    EXPECT_EQ(traverse().closePnt.idTxt, CString(L"K"));
    EXPECT_EQ(traverse().closeBackPnt.idTxt, CString(L"Q"));
    // 12 was typed last before the reopening, so neither the 0 of the wrong entry nor the azimuth
    // from K to Q may come back.
    EXPECT_NEAR(traverse().closeAzimuth, 12.0, 1e-9);
}

TEST_F(TraverseDefineTest, AnUnknownClosingPointIdEmptiesIt) {
    // K is half a metre from S2 and gets suggested, so the field holds a valid id before the
    // unknown one is typed. The test thus shows that the old point is dropped and not kept.
    replay.addPoint(L"K", 1000, 1200.5, 100);
    show(kTraverse);
    type(CTravDefineDlg::kClosingPointField, L"nowhere");
    // type() ends with a tap on the closing point field, the very one being edited. This tap on
    // another field is what takes the focus away and has the id looked up.
    TestHarness::Tap(&definition, CTravDefineDlg::kClosingSightField);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(traverse().closePnt.idTxt.IsEmpty());
    EXPECT_TRUE(TestHarness::Text(&definition, CTravDefineDlg::kClosingPointField).IsEmpty());
}

TEST_F(TraverseDefineTest, PicksDrawTheTraverseAndEndTheRun) {
    show(kTraverse);
    // The same dialog object is run modally next, so its modeless window has to go first.
    definition.DestroyModeless();
    // Queued before DoModal, which does not return until the dialog has ended. The tap on the pick
    // button is what ends it, with the pick result in place of OK or Cancel.
    ModalResponders::AnswerDialogOfClass<CTravDefineDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CTravDefineDlg::kPickClosingPoint);
    });
    EXPECT_EQ(definition.DoModal(), CTravDefineDlg::kResultPickPoint);
    // The lines are B to A, A to S1, S1 to S2 and S2 to F. Coordinates are recorded east first, so
    // the last one runs from S2 (N 1000, E 1200) to F (N 1050, E 1200).
    const auto lines = tools.Calls(L"line 5");
    ASSERT_EQ(lines.size(), 4u) << "three legs and the last sight";
    EXPECT_EQ(lines.back(), L"line 5 0 1200.000 1000.000 1200.000 1050.000");
}

// The survey menu's traverse entry: the controller runs its definition, a pick of the closing
// point comes back to it and runs it again, and Close hands back to the program menu.
TEST_F(TraverseDefineTest, TheControllerRunsTheDefinitionAroundItsPicks) {
    replay.addPoint(L"K", 1000, 1230, 100);
    UseRecords(kTraverse);
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    TraverseCtrl controller;
    controller.ResetJob();
    // From here the replay works with the controller's own dialog. The controller is local to this
    // test, so the pointer is set back to the fixture's dialog at the end, before the controller
    // is destroyed.
    replay.definition = &controller.GetTravDefineDlg();
    int runs = 0;
    // Queues the answer for one run of the dialog. The button is captured by value because this
    // lambda has returned by the time the dialog opens, whereas `runs` is a reference so that the
    // test sees the count.
    auto tap = [&runs](UINT button) {
        ModalResponders::AnswerDialogOfClass<CTravDefineDlg>([&runs, button](CDialog& d) {
            TestHarness::PumpUntilIdle();
            ++runs;
            TestHarness::Tap(&d, int(button));
        });
    };
    tap(CTravDefineDlg::kPickClosingPoint);
    EXPECT_EQ(controller.RunTraverseClosure(), CTravDefineDlg::kResultPickPoint);
    EXPECT_EQ(tools.prompt, CLoadStr(25977));
    EXPECT_TRUE(tools.Calls(L"program menu").empty()) << "the traverse task goes on after the pick";
    ASSERT_TRUE(tools.pick);
    // The pick callback runs the definition again before it returns, so the answer for that second
    // run must be waiting beforehand.
    tap(IDCANCEL);
    tools.pick(2382, replay.GetPoint(L"K"));
    EXPECT_EQ(traverse().closePnt.idTxt, CString(L"K"))
        << "the picked point, 30 from S2, beyond the suggestion";
    EXPECT_EQ(runs, 2) << "the definition ran again and was closed";
    EXPECT_FALSE(tools.Calls(L"program menu").empty());
    replay.definition = &definition;
}

TEST_F(TraverseDefineTest, AKnownForesightClosesAsTheHandComputationDoes) {
    replay.addPoint(L"K", 1150, 1220.02, 100.05);
    show(kToKnownForesight);
    // For this type the known line is S2 to K, to be compared with the measured shot S2 to F. The
    // last station S2 is a valid closing point here, while type 0 refuses it, as the refusal test
    // shows.
    definition.OnClosureType(1);
    type(CTravDefineDlg::kClosingPointField, L"S2");
    type(CTravDefineDlg::kClosingSightField, L"K");
    std::vector<CString> shown;
    double angular = 0.0;
    CString precision;
    // The report exists only while OnOK runs, so the texts and figures are copied out here and
    // compared after it has closed.
    ModalResponders::AnswerDialogOfClass<CTravCloseDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        shown = ShownTexts(d.GetSafeHwnd());
        angular = static_cast<CTravCloseDlg&>(d).GetAngularMisclosure();
        precision = static_cast<CTravCloseDlg&>(d).GetReportText(CTravCloseDlg::kPrecision);
        d.EndDialog(IDCANCEL);
    });
    definition.OnOK();
    ASSERT_FALSE(shown.empty()) << "the report opened";
    EXPECT_TRUE(HasText(shown, L"0.020m "));
    EXPECT_TRUE(HasText(shown, FormatText(CLoadStr(25863).GetString(), L"-0.003m", L"-0.020m")));
    // 6" is 6 / 3600 = 0.0016667 degrees. The tolerance of 1e-7 degrees is less than a thousandth
    // of a second.
    EXPECT_NEAR(angular, 6.0 / 3600.0, 1e-7);
    ASSERT_EQ(precision.Left(2), L"1:");
    // Mid(2) cuts off the leading "1:" so that the rest reads as a number. The ratio is very
    // sensitive: five units in 18224 answer to about 0.000006 m of misclosure.
    EXPECT_NEAR(std::stod(precision.Mid(2).utf8()), 18224, 5);
    EXPECT_TRUE(HasText(shown, L"0.050m"));
    // The vertical ratio uses the same length of 370, which is 100 + 150 + 120. Here the last shot
    // does count, unlike in the travelled length checked earlier.
    EXPECT_TRUE(HasText(shown, L"1:7400"));
    EXPECT_FALSE(HasText(shown, CLoadStr(25865))) << "nothing is perfect here";
}

// The walk's case: the known point 3 (K) beside the measured foresight 9 (F). A closing sight or
// point that is the measured point itself would compare it with itself.
TEST_F(TraverseDefineTest, AClosingPointOrSightThatIsTheMeasuredPointIsRefused) {
    replay.addPoint(L"K", 1150, 1220.02, 100.05);
    show(kToKnownForesight);
    struct Case {
        int type;
        const wchar_t* point;
        const wchar_t* sight;
        const wchar_t* message;
    };
    // Three cases use the known foresight type: the sight is F, the point is F, and both are K.
    // The fourth uses type 0 with S2 as the point, the same S2 that type 1 accepts in the test
    // above.
    const Case cases[] = {
        {1, L"K", L"F", L"The closing sight F is the traverse's last foresight itself"},
        {1, L"F", L"K", L"The closing point F is the traverse's last foresight"},
        {1, L"K", L"K", L"The closing point and the closing sight are both K"},
        {0, L"S2", L"K", L"The closing point S2 is the traverse's last station itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.message).utf8());
        definition.OnClosureType(c.type);
        type(CTravDefineDlg::kClosingPointField, c.point);
        type(CTravDefineDlg::kClosingSightField, c.sight);
        // A refused closure never opens the report, so the responder queued for it is left over
        // from the round before. It is dropped here, and the messages are emptied after the
        // typing, so that the count of one below belongs to OnOK alone.
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        messages.clear();
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDOK);
        });
        bool opened = false;
        ModalResponders::AnswerDialogOfClass<CTravCloseDlg>([&opened](CDialog& d) {
            opened = true;
            d.EndDialog(IDCANCEL);
        });
        definition.OnOK();
        EXPECT_FALSE(opened) << "no report";
        ASSERT_EQ(messages.size(), 1u);
        // Find gives a position, not a yes or no: 0 is a match at the very start and -1 is none.
        // The message may hold more text than the part compared.
        EXPECT_GE(messages[0].Find(c.message), 0) << messages[0].utf8();
    }
}
