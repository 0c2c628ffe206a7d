// The map tool and map view bars, the area dialog and its bar, the line command bar and the line
// partition bar on a frame, with the COGO services faked and a figure store in the device folder.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/cogo/CAreaCalcDlg.h"
#include "program/cogo/CAreaToolbar.h"
#include "program/cogo/CLineCmdBar.h"
#include "program/cogo/CLinePartitionToolbar.h"
#include "program/cogo/CMapToolbar.h"
#include "program/cogo/CMapViewBar.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "shared-library/computation/shotcalc.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/program/cogo/CogoToolsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

using Tool = CCogoServices::Tool;

// Shared base for the bar tests in this file. The frame is a member, so a bar declared in a test
// body is destroyed before the window that hosts it. The `cogo`, `app` and `project` objects come
// from the base class, whose SetUp must run first because this one already uses `app`.
class MapToolBarsTest : public CogoToolsTest {
protected:
    void SetUp() override {
        CogoToolsTest::SetUp();
        app.GetHiDpi()->InitScaling();
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    }
    // One constant, Bar::kTemplate, serves as both dialog template and control id. The bar is
    // created visible and docked at the bottom, and the layout is recalculated at once so that the
    // bar has its place before a test taps or paints it.
    template <class Bar> void create(Bar& bar) {
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
    }
    // The bar's update handlers, as the frame runs them when idle.
    bool enabled(CControlBar& bar, UINT id) {
        // The handlers run for the whole bar, not just for `id`, so the call also refreshes things
        // such as icons. The window state is read afterwards, because it is the handlers that set
        // it.
        bar.OnUpdateCmdUI(&frame, TRUE);
        return bar.GetDlgItem(int(id))->IsWindowEnabled() != FALSE;
    }
    // Takes east before north, while the raw records print N before E. InitPnt comes first so that
    // the coordinates and name are written over an initialised point. The default empty name is
    // what makes a place count as empty for the store test.
    static Pnt place(double e, double n, double z = 0.0, const wchar_t* name = L"") {
        Pnt p;
        p.InitPnt();
        p.SetCoords(e, n, z);
        p.idTxt = name;
        return p;
    }
    CFrameWnd frame;
};

// --- The map tool bar -------------------------------------------------------------------------

TEST_F(MapToolBarsTest, MeasuringAddsTheLegsAndShowsTheLastDirection) {
    CMapToolbar bar;
    create(bar);
    // The legs are chosen for round numbers: A to B is 30 east and 40 north, so 50, and B to C is
    // 12 due north, for a total of 62.
    const Pnt a = place(0, 0), b = place(30, 40), c = place(30, 52);
    // The point that is active when measuring starts is the first station of the chain. Without it
    // the total would lack the 50 from A to B.
    bar.Activate(&a);
    TestHarness::Tap(&bar, CMapToolbar::kMeasure);
    ASSERT_EQ(TestHarness::CheckState(&bar, CMapToolbar::kMeasure), 1);
    bar.Activate(&b);
    bar.Activate(&c);
    EXPECT_DOUBLE_EQ(bar.GetTotalDistance(), 62.0);
    EXPECT_NE(bar.GetLegText().Find(L"62.000"), -1) << bar.GetLegText().utf8();
    EXPECT_NE(bar.GetLegText().Find(L"0.0000"), -1) << "from B to C is north: " << bar.GetLegText().utf8();
    EXPECT_NE(bar.GetCoordsText().Find(L"52.000"), -1) << bar.GetCoordsText().utf8();
    // A second tap switches measuring off, which must reset the sum and also blank the leg text on
    // the bar, not just the stored value.
    TestHarness::Tap(&bar, CMapToolbar::kMeasure);
    EXPECT_EQ(bar.GetTotalDistance(), 0.0);
    EXPECT_EQ(TestHarness::Text(&bar, CMapToolbar::kLeg), L"");
}

TEST_F(MapToolBarsTest, OnlyAnEmptyPlaceCanBeStoredAndTheStoreWritesOneRecord) {
    CMapToolbar bar;
    create(bar);
    // The two places differ in the name that matters here: P1 is an existing point, so there is
    // nothing to store, while the unnamed place may become a new point.
    const Pnt point = place(5, 6, 7, L"P1"), empty = place(100.5, 200.25, 3);
    bar.Activate(&point);
    EXPECT_FALSE(enabled(bar, CMapToolbar::kStore));
    bar.Activate(&empty);
    ASSERT_TRUE(enabled(bar, CMapToolbar::kStore));
    // The one queued answer is used up by the first OnStore, which is thereby cancelled. The
    // second call gets the fake's normal answer, so two requests are logged with flag 4 but one
    // record is written.
    cogo.storeAnswers = {0};
    bar.OnStore();
    EXPECT_TRUE(RawLines().empty()) << "a cancelled store writes nothing";
    bar.OnStore();
    ASSERT_EQ(cogo.storeFlags, (std::vector<int>{4, 4}));
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 1u);
    // `rfind(text, 0) == 0` is a prefix test, so whatever follows the elevation in the record is
    // left open. The east of 100.5 and north of 200.25 differ so that swapped coordinates would
    // show.
    EXPECT_EQ(lines[0].rfind("SP,PN100,N 200.2500,E 100.5000,EL3.0000", 0), 0u) << lines[0];
    bar.OnClose();
    ASSERT_EQ(cogo.tools.size(), 1u);
    EXPECT_EQ(cogo.tools[0].tool, Tool::MapTool);
    EXPECT_EQ(cogo.tools[0].start, 0);
}

// One combination of instrument type and turning ability, with the button state expected for it.
// Both must fit: type 2 enables the button when canTurn is 1 and leaves it disabled when canTurn
// is 0.
struct TurnCase {
    int type, canTurn;
    bool enabled;
};

TEST_F(MapToolBarsTest, TurnToFollowsTheInstrumentTypeAndSendsTheComputedAngles) {
    CMapToolbar bar;
    create(bar);
    // The target lies 30 east and 40 north of the faked station, which gives the azimuth atan2(30,
    // 40) used in the last check.
    const Pnt target = place(1030, 1040, 95);
    bar.Activate(&target);
    for (const TurnCase& c :
         {TurnCase{2, 1, true}, TurnCase{256, 1, true}, TurnCase{2, 0, false}, TurnCase{4, 1, false},
          TurnCase{16, 1, false}, TurnCase{32, 1, false}, TurnCase{64, 1, false}}) {
        cogo.instrumentType = c.type;
        cogo.canTurn = c.canTurn;
        EXPECT_EQ(enabled(bar, CMapToolbar::kTurnTo), c.enabled) << c.type << " " << c.canTurn;
    }
    cogo.instrumentType = 32;
    // The handler is called directly, past the disabled button, so it has to refuse the instrument
    // type by itself.
    bar.OnTurnTo();
    EXPECT_TRUE(cogo.turns.empty()) << "a GNSS receiver is never turned";
    cogo.instrumentType = 2;
    // Circle 10 at azimuth 100 gives an orientation of 100 - 10 = 90. The target's azimuth is
    // smaller than that, so the difference is negative and the circle reading has to be wrapped by
    // adding 360.
    cogo.backsightCircle = 10.0;
    cogo.backsightAzimuth = 100.0;
    bar.OnTurnTo();
    // The expected angles come from the shared computation, and the last check repeats the
    // horizontal one by plain trigonometry, so an error common to the bar and the library call
    // would still be noticed.
    Shot expected;
    Pnt station = cogo.station;
    shotcalc_shotToPnt(&expected, 10.0, 100.0, &station, 1.55, 1.8, &target);
    ASSERT_EQ(cogo.turns.size(), 1u);
    EXPECT_NEAR(cogo.turns[0].first, expected.hzCircle, 1e-9);
    EXPECT_NEAR(cogo.turns[0].second, expected.zenith, 1e-9);
    // Independently: azimuth 36.8699 less the orientation 90 is 306.8699 on the circle.
    EXPECT_NEAR(cogo.turns[0].first, std::atan2(30.0, 40.0) * 180 / std::numbers::pi - 90 + 360, 1e-6);
}

TEST_F(MapToolBarsTest, TheMapViewBarHandsTheDialogBack) {
    CMapViewBar bar;
    create(bar);
    // This CWnd is never created as a window. It stands for the dialog only by its address, which
    // must come back unchanged as the item of the tool call.
    CWnd dialog;
    bar.Activate(&dialog);
    EXPECT_TRUE(enabled(bar, CMapViewBar::kBack));
    TestHarness::Tap(&bar, CMapViewBar::kBack);
    ASSERT_EQ(cogo.tools.size(), 1u);
    EXPECT_EQ(cogo.tools[0].tool, Tool::WorkerView);
    EXPECT_EQ(cogo.tools[0].start, 0);
    EXPECT_EQ(cogo.tools[0].item, &dialog);
}

// --- The area dialog and its bar --------------------------------------------------------------

class AreaTest : public MapToolBarsTest {
protected:
    // The order matters: the area unit is set before the dialog exists, and the dialog is
    // registered with the faked services before a bar looks for it. The services get a plain
    // pointer, while ownership stays with the unique_ptr.
    void SetUp() override {
        MapToolBarsTest::SetUp();
        app.utility.SetUnitArea(13);
        dialog = std::make_unique<CAreaCalcDlg>(&frame);
        cogo.areaDialog = dialog.get();
        dialog->ShowModeless(1);
        TestHarness::PumpUntilIdle();
    }
    // The window is destroyed before its object is deleted, and both before the base teardown,
    // since the dialog was created with the frame as its parent.
    void TearDown() override {
        dialog->DestroyModeless();
        dialog.reset();
        MapToolBarsTest::TearDown();
    }
    // The corners go round the square in order, giving an area of 10 by 10 = 100. AddPicked is
    // followed by an explicit ComputeArea, so the texts and buttons checked afterwards reflect the
    // finished list.
    void addSquare() {
        for (const Pnt& p :
             {place(0, 0, 1, L"A"), place(10, 0, 2, L"B"), place(10, 10, 3, L"C"), place(0, 10, 4, L"D")})
            dialog->AddPicked(&p, nullptr, nullptr, 0);
        dialog->ComputeArea(0);
    }
    // Setting the text from code does not move the focus, so the edit control's kill-focus
    // notification is sent by hand. That is the moment at which the dialog takes over a typed
    // value.
    void type(UINT id, const wchar_t* text) {
        dialog->SetDlgItemText(int(id), text);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                            LPARAM(dialog->GetDlgItem(int(id))->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    bool dialogEnabled(UINT id) { return dialog->GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }
    std::unique_ptr<CAreaCalcDlg> dialog;
};

TEST_F(AreaTest, AnEmptyListShowsNoAreaAndCannotBeAdjusted) {
    EXPECT_EQ(TestHarness::Text(dialog.get(), CAreaCalcDlg::kAreaSquare),
              CString(CLoadStr(CAreaCalcDlg::kTextNoArea)));
    EXPECT_EQ(TestHarness::Text(dialog.get(), CAreaCalcDlg::kPerimeter),
              CString(CLoadStr(CAreaCalcDlg::kTextNoPerimeter)));
    EXPECT_FALSE(dialogEnabled(CAreaCalcDlg::kAdjust));
    EXPECT_FALSE(dialogEnabled(CAreaCalcDlg::kMovingEnd));
    addSquare();
    // The same area is shown in two units: 100 square metres is 0.01 hectares.
    EXPECT_NE(TestHarness::Text(dialog.get(), CAreaCalcDlg::kAreaSquare).Find(L"100.0"), -1);
    EXPECT_NE(TestHarness::Text(dialog.get(), CAreaCalcDlg::kAreaLarge).Find(L"0.01"), -1) << "hectares";
    EXPECT_TRUE(dialogEnabled(CAreaCalcDlg::kAdjust));
}

TEST_F(AreaTest, AnAdjustedCornerIsStoredAsACalculatedPointWithItsRecord) {
    addSquare();
    dialog->SetMode(CAreaCalcDlg::kShowAdjustment);
    // The square holds 100, so 50 must be added. Moving corner D from (0, 10) to (-10, 10) makes a
    // trapezoid with parallel sides of 10 and 20 and a height of 10: (10 + 20) / 2 * 10 = 150.
    // Hence the result at east -10 and the record with N 10 and E -10.
    type(CAreaCalcDlg::kTarget, L"150");
    dialog->Adjust();
    ASSERT_EQ(dialog->IsResultReady(), 1);
    EXPECT_EQ(messages.back(), CString(CLoadStr(CAreaCalcDlg::kTextOneDone)));
    EXPECT_TRUE(dialogEnabled(CAreaCalcDlg::kStoreOne));
    EXPECT_NEAR(dialog->GetResultA().east, -10, 0.01);
    dialog->StoreResult(0);
    ASSERT_EQ(cogo.storeFlags, std::vector<int>{2});
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SP,PN100,N 10.0000,E -10.0000", 0), 0u) << lines[0];
    // Changing the target drops the result; the bearing does not.
    dialog->SetMethod(CAreaCalcDlg::kBothEndsMethod);
    dialog->Adjust();
    ASSERT_EQ(dialog->IsResultReady(), 1);
    type(CAreaCalcDlg::kBearing, L"0");
    EXPECT_EQ(dialog->IsResultReady(), 1);
    type(CAreaCalcDlg::kTarget, L"20");
    EXPECT_EQ(dialog->IsResultReady(), 0);
    // The target of 20 stays in force from the step above. A failed adjustment must say so in a
    // message and also leave the store button disabled, so that no stale corner can be stored.
    type(CAreaCalcDlg::kBearing, L"90");
    dialog->Adjust();
    EXPECT_EQ(messages.back(), CString(CLoadStr(CAreaCalcDlg::kTextBothFailed)));
    EXPECT_FALSE(dialogEnabled(CAreaCalcDlg::kStoreA));
}

TEST_F(AreaTest, TheBarAddsArcsPickedAsCentreThenEndAndFinishesWithTheArea) {
    CAreaToolbar bar;
    create(bar);
    dialog->CloseModeless(); // the dialog hides while its bar picks
    bar.Activate();
    bar.SendMessage(WM_PAINT);
    EXPECT_EQ(cogo.toolState, 2);
    CgPoint* a = project.Add(L"A", 0, 0, 0);
    CgPoint* b = project.Add(L"B", 10, 0, 0);
    CgPoint* o = project.Add(L"O", 0, 0, 0);
    CgPoint* c = project.Add(L"C", 0, 10, 0);
    // The last argument tells what the item pointer is: the tests pass a CgPoint with 2 and a
    // SegmentPnt with 3, the same numbers that toolState shows in the two modes.
    bar.InputCallback(2382, a, 0, 2);
    bar.InputCallback(2382, b, 0, 2);
    TestHarness::Tap(&bar, CAreaToolbar::kCentreArc);
    // The centre alone is held back as pending and is not yet a corner. Until the arc's end is
    // picked, neither arc kind can be started, and the straight button shows as checked again.
    bar.InputCallback(2382, o, 0, 2);
    EXPECT_EQ(bar.IsPending(), 1);
    EXPECT_FALSE(enabled(bar, CAreaToolbar::kCentreArc));
    EXPECT_FALSE(enabled(bar, CAreaToolbar::kPointArc));
    EXPECT_EQ(TestHarness::CheckState(&bar, CAreaToolbar::kStraight), 1);
    EXPECT_EQ(static_cast<CBtn*>(bar.GetDlgItem(CAreaToolbar::kFinish))->GetIcon(), CAreaToolbar::kFewIcon);
    // The end point completes the arc, and both waiting points enter the list together: A, B, then
    // the centre O with kind 1, then C with kind 0. That makes four entries, although O is not on
    // the outline.
    bar.InputCallback(2382, c, 0, 2);
    ASSERT_EQ(dialog->GetVertexCount(), 4);
    EXPECT_EQ(dialog->Corners().Corners()[2].kind, 1);
    EXPECT_EQ(dialog->Corners().Corners()[3].kind, 0);
    EXPECT_EQ(bar.IsPending(), 0);
    // Called for its side effect: running the update handlers is what refreshes the finish
    // button's icon. The returned state is not needed.
    enabled(bar, CAreaToolbar::kFinish);
    EXPECT_EQ(static_cast<CBtn*>(bar.GetDlgItem(CAreaToolbar::kFinish))->GetIcon(),
              CAreaToolbar::kEnoughIcon);
    bar.OnFinish();
    // The outline is A to B, the arc about O to C, and back to A. As O lies on A, this is a
    // quarter circle of radius 10: 100 * pi / 4 = 25 * pi.
    EXPECT_NEAR(dialog->GetArea(), 25 * std::numbers::pi, 1e-6);
    ASSERT_FALSE(cogo.tools.empty());
    EXPECT_EQ(cogo.tools.back().tool, Tool::Area);
    EXPECT_EQ(cogo.tools.back().start, 0);
    EXPECT_EQ(cogo.toolState, 0);
}

TEST_F(AreaTest, LinesModeTakesSegmentsAndATypedNameAddsAPoint) {
    CAreaToolbar bar;
    create(bar);
    dialog->CloseModeless(); // the dialog hides while its bar picks
    bar.Activate();
    bar.SendMessage(WM_PAINT);
    // A figure: straight A-B, arc B about O to C, spline C-D.
    SegmentPnt n[5];
    const Pnt pts[5] = {place(0, 0, 0, L"A"), place(10, 0, 0, L"B"), place(0, 0, 0, L"O"),
                        place(0, 10, 0, L"C"), place(-5, 5, 0, L"D")};
    // The type sits on the node where a stretch ends or on its arc centre: 1 marks O as the centre
    // between B and C, and 6 makes the stretch from C to D a spline.
    const short types[5] = {0, 0, 1, 0, 6};
    for (int i = 0; i < 5; ++i) {
        n[i].pnt = pts[i];
        n[i].nodeType = types[i];
        n[i].next = i < 4 ? &n[i + 1] : nullptr;
    }
    TestHarness::Tap(&bar, CAreaToolbar::kModeSwitch);
    ASSERT_EQ(bar.GetLinesMode(), 1);
    EXPECT_EQ(cogo.toolState, 3);
    // A segment is picked by its start node, and the nodes after it tell its kind. From B the next
    // node is a centre, so B, O and C are added together.
    bar.InputCallback(2382, &n[1], 0, 3);
    EXPECT_EQ(dialog->GetVertexCount(), 3) << "start, centre and end";
    bar.InputCallback(2382, &n[3], 0, 3);
    EXPECT_EQ(dialog->GetVertexCount(), 3) << "a spline adds nothing";
    bar.InputCallback(2382, &n[0], 0, 3);
    EXPECT_EQ(dialog->GetVertexCount(), 5) << "A-B does not touch the last corner C: both ends added";
    TestHarness::Tap(&bar, CAreaToolbar::kModeSwitch);
    bar.SendMessage(WM_PAINT);
    project.Add(L"Q7", 3, 4, 0);
    bar.GetDlgItem(CAreaToolbar::kName)->SetFocus();
    bar.SetDlgItemText(CAreaToolbar::kName, L"Q7");
    // The Return key is delivered as a hand-made message aimed at the name field.
    // PreTranslateMessage must return TRUE to show that it consumed the key, and it clears the
    // field once the point is found. The same message is used again for the unknown name.
    MSG msg{};
    msg.hwnd = bar.GetDlgItem(CAreaToolbar::kName)->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    EXPECT_EQ(dialog->GetVertexCount(), 6);
    EXPECT_EQ(TestHarness::Text(&bar, CAreaToolbar::kName), L"");
    bar.SetDlgItemText(CAreaToolbar::kName, L"NOPE");
    bar.PreTranslateMessage(&msg);
    EXPECT_EQ(dialog->GetVertexCount(), 6) << "an unknown name adds nothing";
}

// --- The line command bar ---------------------------------------------------------------------

// Nodes of hand-made figures: straight, arcs by centre, a three-point arc, a spline, a drawing
// line and a drawing circle.
struct Fixture {
    FigInfo figure, drawing, circle;
    SegmentPnt straight[2], arc[3], through[3], spline[2], line[2], round[2], openArc[2], openThrough[2];
    Fixture() {
        auto chain = [](FigInfo& f, SegmentPnt* nodes, int count, std::initializer_list<short> types,
                        short entity = 0) {
            int i = 0;
            for (short t : types) {
                nodes[i].owner = &f;
                nodes[i].nodeType = t;
                nodes[i].segKind = entity;
                nodes[i].pnt.SetCoords(i * 10.0, 0, 0);
                // Nodes are named from 1 and placed 10 apart along the east axis, so a name in a
                // prompt tells directly which node it came from.
                nodes[i].pnt.idTxt = CString(std::to_wstring(i + 1).c_str());
                nodes[i].next = i + 1 < count ? &nodes[i + 1] : nullptr;
                ++i;
            }
            f.firstNode = nodes;
        };
        chain(figure, straight, 2, {0, 0});
        chain(figure, arc, 3, {0, 1, 0});
        chain(figure, through, 3, {0, 3, 0});
        chain(figure, spline, 2, {0, 6});
        chain(figure, openArc, 2, {0, 2});
        chain(figure, openThrough, 2, {0, 3});
        drawing.figType = 6;
        drawing.desc = L"LAYER1";
        chain(drawing, line, 2, {0, 0});
        circle.figType = 6;
        circle.desc = L"RING";
        chain(circle, round, 2, {7, 7}, 7);
    }
};

TEST(LineCmdBar, CommandsFollowTheFigureEntityAndSegmentKinds) {
    Fixture f;
    using B = CLineCmdBar;
    // One segment and the command groups it allows. An arc by centre can be partitioned, but a
    // three-point arc and a spline cannot. Drawing entities swap the figure commands for
    // conversion, and a drawing circle also loses offset and stake.
    struct Row {
        const char* name;
        const SegmentPnt* node;
        bool figureCommands, partition, convert, offsetAndStake;
    };
    const Row rows[] = {
        {"None", nullptr, false, false, false, false},
        {"Straight", &f.straight[0], true, true, false, true},
        {"ArcByCentre", &f.arc[0], true, true, false, true},
        {"ThreePointArc", &f.through[0], true, false, false, true},
        {"Spline", &f.spline[0], true, false, false, true},
        {"DrawingLine", &f.line[0], false, false, true, true},
        {"DrawingCircle", &f.round[0], false, false, true, false},
    };
    for (const Row& r : rows) {
        for (UINT id : {B::kContinue, B::kEnd, B::kReverse, B::kDeleteSegment, B::kDeleteFigure, B::kClose,
                        B::kChoose, B::kDraw, B::kSpline})
            EXPECT_EQ(B::IsEnabled(id, r.node, L"report"), r.figureCommands) << r.name << " " << id;
        EXPECT_EQ(B::IsEnabled(B::kPartition, r.node, L""), r.partition) << r.name;
        EXPECT_EQ(B::IsEnabled(B::kConvert, r.node, L""), r.convert) << r.name;
        EXPECT_EQ(B::IsEnabled(B::kOffset, r.node, L""), r.offsetAndStake) << r.name;
        EXPECT_EQ(B::IsEnabled(B::kStake, r.node, L""), r.offsetAndStake) << r.name;
        // The report needs both a node and a text that is not empty, so it is tested once with
        // each text. Closing the bar needs neither and works even with a null node.
        EXPECT_EQ(B::IsEnabled(B::kReport, r.node, L"text"), r.node != nullptr) << r.name;
        EXPECT_FALSE(B::IsEnabled(B::kReport, r.node, L"")) << r.name;
        EXPECT_TRUE(B::IsEnabled(B::kCloseBar, r.node, L"")) << r.name;
    }
}

TEST(LineCmdBar, PromptNamesTheSegmentByItsKind) {
    Fixture f;
    struct Row {
        const SegmentPnt* node;
        UINT text;
        int count;
    };
    f.line[1].segKind = 2;
    // The counts fit one leading argument plus one for each node of the segment: 1 + 2 for a
    // straight, 1 + 3 for a complete arc. The open arcs lack their end node and so drop to 3. For
    // the drawing entities the layer name alone is filled in.
    const Row rows[] = {{&f.straight[0], 22773, 3}, {&f.arc[0], 22772, 4},         {&f.openArc[0], 22782, 3},
                        {&f.through[0], 22770, 4},  {&f.openThrough[0], 22771, 3}, {&f.spline[0], 22773, 3},
                        {&f.line[0], 22765, 1},     {&f.round[0], 16254, 1}};
    for (const Row& r : rows) {
        const CLineCmdBar::Prompt p = CLineCmdBar::PromptFor(r.node);
        EXPECT_EQ(p.text, r.text) << r.node->pnt.idTxt.utf8();
        EXPECT_EQ(p.count, r.count) << r.text;
    }
    EXPECT_EQ(CLineCmdBar::PromptFor(&f.through[0]).args[3], L"3");
    EXPECT_EQ(CLineCmdBar::PromptFor(&f.line[0]).args[0], L"LAYER1");
    // Only the figure type changes here, not the node, and that is enough to select another text.
    f.drawing.figType = 7;
    EXPECT_EQ(CLineCmdBar::PromptFor(&f.line[0]).text, 22768u);
    EXPECT_EQ(CLineCmdBar::PromptFor(&f.straight[1]).text, 0u) << "the last node has no segment";
}

TEST_F(MapToolBarsTest, TheLineBarKeepsItsNodeUntilDeletedAndHandsOverToPartition) {
    Fixture f;
    CLineCmdBar bar;
    create(bar);
    bar.SetFigureNode(&f.straight[1]);
    EXPECT_EQ(bar.GetNode(), nullptr) << "a node without a following node is refused";
    // The refused node before this left the bar empty, so the node found now can only come from
    // this call.
    bar.SetFigureNode(&f.arc[0]);
    EXPECT_EQ(bar.GetNode(), &f.arc[0]);
    EXPECT_NE(cogo.prompt.Find(L"1 - 2 - 3"), -1) << cogo.prompt.utf8();
    EXPECT_TRUE(enabled(bar, CLineCmdBar::kPartition));
    bar.SendMessage(WM_PAINT);
    EXPECT_FALSE(bar.GetDlgItem(CLineCmdBar::kConvert)->IsWindowVisible());
    bar.RunCommand(CLineCmdBar::kPartition);
    // The hand-over takes two calls in a fixed order: the line command bar is switched off with
    // start 0, and then the partition tool gets the node on which the bar stood.
    ASSERT_EQ(cogo.tools.size(), 2u);
    EXPECT_EQ(cogo.tools[0].tool, Tool::LineCommand);
    EXPECT_EQ(cogo.tools[0].start, 0);
    EXPECT_EQ(cogo.tools[1].tool, Tool::LinePartition);
    EXPECT_EQ(cogo.tools[1].item, &f.arc[0]);
    // The convert button is shown or hidden while painting, so the paint message is needed before
    // its visibility is read.
    bar.SetFigureNode(&f.line[0]);
    bar.SendMessage(WM_PAINT);
    EXPECT_TRUE(bar.GetDlgItem(CLineCmdBar::kConvert)->IsWindowVisible());
    EXPECT_FALSE(enabled(bar, CLineCmdBar::kContinue));
}

// --- The line partition bar -------------------------------------------------------------------

struct PositionCase {
    const char* name;
    int method;
    double value, length, radius;
    std::vector<double> positions;
};

class PartitionPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PartitionPositions, AreRunningSumsBelowTheLength) {
    const PositionCase& c = GetParam();
    const std::vector<double> got = CLinePartitionToolbar::Positions(c.method, c.value, c.length, c.radius);
    ASSERT_EQ(got.size(), c.positions.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.positions[i], 1e-9) << i;
}

using P = CLinePartitionToolbar;
// Positions strictly inside the segment are expected, so a step that lands on the end is left out:
// steps of 0.1 in 0.5 give four marks, not five. For the angle case, an arc of 5 * pi with radius
// 10 sweeps 90 degrees, so steps of 30 give marks at 30 and 60 degrees, and a step of 90 gives
// none. The case names become test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Methods, PartitionPositions,
    ::testing::Values(
        PositionCase{"TwoPartsIsTheMiddle", P::kParts, 2, 10, 0, {5}},
        PositionCase{"ThreeParts", P::kParts, 3, 9, 0, {3, 6}},
        PositionCase{"OnePartIsNone", P::kParts, 1, 9, 0, {}},
        PositionCase{"LengthStopsBeforeTheEnd", P::kLength, 4, 10, 0, {4, 8}},
        PositionCase{
            "ALengthThatDividesEvenlyPlacesNothingOnTheEnd", P::kLength, 0.1, 0.5, 0, {0.1, 0.2, 0.3, 0.4}},
        PositionCase{"ALengthNotBelowTheSegmentIsNone", P::kLength, 10, 10, 0, {}},
        PositionCase{"ZeroLengthIsNone", P::kLength, 0, 10, 0, {}},
        PositionCase{"AngleOnAQuarterCircle",
                     P::kAngle,
                     30,
                     5 * std::numbers::pi,
                     10,
                     {10 * std::numbers::pi / 6, 20 * std::numbers::pi / 6}},
        PositionCase{"AngleWithoutARadiusIsNone", P::kAngle, 30, 10, 0, {}},
        PositionCase{"AngleNotBelowTheSweepIsNone", P::kAngle, 90, 5 * std::numbers::pi, 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds a real figure store backed by a database file, so the tests can compare the figures a bar
// leaves behind. The database is closed before the base teardown runs.
class PartitionTest : public MapToolBarsTest {
protected:
    void SetUp() override {
        MapToolBarsTest::SetUp();
        ASSERT_EQ(figures.OpenFigureDB(L"\\Site.dbf"), 1);
        cogo.figures = &figures;
        cogo.uiMode = CLinePartitionToolbar::kUIMode;
    }
    void TearDown() override {
        figures.GetFigureDB().DBClose();
        MapToolBarsTest::TearDown();
    }
    // Writes a figure as name:type pairs, each followed by a space, such as "A:0 O:1 B:0 ". Order,
    // names and node types can then be compared in one string. A null figure gives an empty
    // string.
    static std::string chain(const FigInfo* f) {
        std::string out;
        for (const SegmentPnt* v = f ? f->firstNode : nullptr; v; v = v->next)
            out += v->pnt.idTxt.utf8() + ":" + std::to_string(v->nodeType) + " ";
        return out;
    }
    CFigures figures;
};

TEST_F(PartitionTest, DividingAnArcMakesArcsAboutItsCentreAndKeepsTheOtherNodes) {
    FeatureControl fence, current;
    fence.code = L"FENCE";
    current.code = L"CURB";
    // The current feature differs from the figure's own on purpose, so a rebuilt figure that
    // picked up the current one would fail the feature check below.
    cogo.currentFeature = &current;
    FeatureControl* feature = &fence;
    FigInfo* f = figures.AddPoint(place(0, 10, 0, L"S"), CFigures::kStraight, feature, nullptr, 0);
    figures.AddPoint(place(10, 10, 0, L"A"), CFigures::kStraight, feature, f, 0);
    figures.AddPoint(place(10, 0, 0, L"O"), CFigures::kCentreArc, feature, f, 0);
    figures.AddPoint(place(20, 0, 0, L"B"), CFigures::kStraight, feature, f, 0);
    figures.AddPoint(place(25, 5, 0, L"Z"), CFigures::kSmooth, feature, f, 0);
    ASSERT_EQ(chain(f), "S:0 A:0 O:1 B:0 Z:6 ");
    // Kept by value because applying replaces the figure. From there on the test reads the store
    // again and no longer uses `f`.
    const short oldNumber = f->figNum;
    CLinePartitionToolbar bar;
    create(bar);
    bar.Start(f->firstNode->next);
    EXPECT_EQ(bar.GetMethod(), CLinePartitionToolbar::kParts);
    EXPECT_EQ(bar.GetValue(), 2.0);
    EXPECT_EQ(cogo.previewMarks, 1);
    // A number of parts must be whole, and the fraction is cut off and not rounded: 3.7 becomes 3,
    // not 4. The corrected value is written back to the field, and three parts need two preview
    // marks.
    bar.SetDlgItemText(CLinePartitionToolbar::kValue, L"3.7");
    bar.OnValueKillFocus();
    EXPECT_EQ(bar.GetValue(), 3.0);
    EXPECT_EQ(TestHarness::Text(&bar, CLinePartitionToolbar::kValue), L"3");
    ASSERT_EQ(cogo.previewMarks, 2);
    bar.OnApply();
    ASSERT_EQ(cogo.newPoints.size(), 2u);
    EXPECT_EQ(cogo.newPoints[0].idTxt, L"100");
    EXPECT_EQ(cogo.newPoints[1].idTxt, L"101");
    EXPECT_EQ(cogo.nextId, 102);
    // 30 degrees along the quarter circle from A about O.
    EXPECT_NEAR(cogo.newPoints[0].east, 10 + 10 * std::sin(std::numbers::pi / 6), 1e-6);
    EXPECT_NEAR(cogo.newPoints[0].north, 10 * std::cos(std::numbers::pi / 6), 1e-6);
    ASSERT_EQ(figures.GetFigureCount(), 1);
    const FigInfo* rebuilt = figures.GetFirstFigure();
    // Every partial arc needs its own centre node, so O appears three times, once before the end
    // of each part. The straight before the arc and the spline after it keep their nodes and
    // types.
    EXPECT_EQ(chain(rebuilt), "S:0 A:0 O:1 100:0 O:1 101:0 O:1 B:0 Z:6 ");
    EXPECT_NE(rebuilt->figNum, oldNumber);
    EXPECT_EQ(rebuilt->feature, feature) << "the source figure's feature";
    ASSERT_FALSE(cogo.tools.empty());
    EXPECT_EQ(cogo.tools.back().tool, Tool::LinePartition);
    EXPECT_EQ(cogo.tools.back().start, 0);
}

TEST_F(PartitionTest, ARefusedStoreLeavesTheFigureAndAThreePointArcGoesBack) {
    FigInfo* f = figures.AddPoint(place(0, 0, 0, L"A"), CFigures::kStraight, nullptr, nullptr, 0);
    figures.AddPoint(place(10, 0, 0, L"B"), CFigures::kStraight, nullptr, f, 0);
    figures.AddPoint(place(15, 5, 0, L"M"), CFigures::kPointArc, nullptr, f, 0);
    figures.AddPoint(place(10, 10, 0, L"C"), CFigures::kStraight, nullptr, f, 0);
    CLinePartitionToolbar bar;
    create(bar);
    bar.Start(f->firstNode);
    cogo.storeNewAnswer = 0;
    bar.OnApply();
    EXPECT_EQ(chain(figures.GetFirstFigure()), "A:0 B:0 M:3 C:0 ");
    // The earlier steps on A-B may have logged tool calls as well, so the log is emptied to count
    // just those made by the second Start.
    cogo.tools.clear();
    bar.Start(f->firstNode->next);
    ASSERT_EQ(cogo.tools.size(), 2u) << "a three-point arc cannot be divided";
    EXPECT_EQ(cogo.tools[1].tool, Tool::LineCommand);
    EXPECT_EQ(cogo.tools[1].item, f->firstNode->next);
}

} // namespace

namespace {

TEST_F(PartitionTest, ReversingKeepsTheChosenSegmentAndAClosedFigureStays) {
    FigInfo* f = figures.AddPoint(place(0, 0, 0, L"A"), CFigures::kStraight, nullptr, nullptr, 0);
    figures.AddPoint(place(10, 0, 0, L"B"), CFigures::kStraight, nullptr, f, 0);
    figures.AddPoint(place(10, 10, 0, L"C"), CFigures::kStraight, nullptr, f, 0);
    CLineCmdBar bar;
    create(bar);
    bar.SetFigureNode(f->firstNode);
    bar.RunCommand(CLineCmdBar::kReverse);
    EXPECT_EQ(chain(f), "C:0 B:0 A:0 ");
    ASSERT_NE(bar.GetNode(), nullptr);
    // A segment is known by its start node, and reversing swaps the ends. Keeping A would leave
    // the bar on the last node, which has no segment.
    EXPECT_EQ(bar.GetNode()->pnt.idTxt, L"B") << "the segment A-B now starts at B";
    EXPECT_EQ(bar.GetNode()->next->pnt.idTxt, L"A");
    f->closed = 1;
    bar.RunCommand(CLineCmdBar::kReverse);
    EXPECT_EQ(chain(f), "C:0 B:0 A:0 ");
}

} // namespace

namespace {

// Each command of the line command bar on the segment B-C of the open figure A B C D (a square
// of 10), its message boxes answered as the row says: what it leaves in the figure store and what
// it hands on.
// The figure store's own question (deleting a figure) is counted and answered as the boxes are.
class FigureQuestions : public CFigureServices {
public:
    FigureQuestions() { Install(this); }
    ~FigureQuestions() override { Install(nullptr); }
    int AskYesNo(const CString&, const CString&) override {
        ++*questions;
        return *answer == 1 ? 1 : 0;
    }
    int* questions = nullptr;
    int* answer = nullptr;
};

class LineCommandEffects : public PartitionTest {
protected:
    void SetUp() override {
        PartitionTest::SetUp();
        store_.questions = &questions;
        store_.answer = &answer_;
    }
    // Every message box is answered so.
    void answerWith(int answer) {
        answer_ = answer;
        ModalResponders::Clear();
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
            ++questions;
            answerWith(answer);
            d.EndDialog(answer);
        });
    }
    FigInfo* square() {
        FigInfo* f = figures.AddPoint(place(0, 0, 0, L"A"), CFigures::kStraight, nullptr, nullptr, 0);
        figures.AddPoint(place(10, 0, 0, L"B"), CFigures::kStraight, nullptr, f, 0);
        figures.AddPoint(place(10, 10, 0, L"C"), CFigures::kStraight, nullptr, f, 0);
        figures.AddPoint(place(0, 10, 0, L"D"), CFigures::kStraight, nullptr, f, 0);
        return f;
    }
    // Renders the whole store in list order, one bracket per figure, for instance "[A:0 B:0 C:0
    // D:0 open]". The word "closed" comes before the state, since a figure can be closed in shape
    // and still be open for more points.
    std::string store() const {
        std::string out;
        for (const FigInfo* f = figures.GetFirstFigure(); f; f = f->next)
            out += "[" + chain(f) + (f->closed ? "closed " : "") + (f->status ? "ended" : "open") + "]";
        return out;
    }
    int questions = 0;

private:
    int answer_ = 1;
    FigureQuestions store_;
};

struct CommandRow {
    const char* name;
    UINT command;
    int answer;
    const char* store; // the figure store afterwards
    int questions;
};

TEST_F(LineCommandEffects, EachCommandChangesTheFigureOrHandsItOnAsAsked) {
    using B = CLineCmdBar;
    // Closing repeats A as the last node. Its three answers differ: yes closes and ends, the third
    // button closes without ending, and 2 changes nothing. Deleting B-C keeps all four points but
    // splits the figure, and the new part C-D comes first in the list. Smoothing turns the type of
    // every node into 6, the first one included.
    const CommandRow rows[] = {
        {"Continue", B::kContinue, 1, "[A:0 B:0 C:0 D:0 open]", 0},
        {"EndYes", B::kEnd, 1, "[A:0 B:0 C:0 D:0 ended]", 1},
        {"EndNo", B::kEnd, 0, "[A:0 B:0 C:0 D:0 open]", 1},
        {"CloseYesEnds", B::kClose, 1, "[A:0 B:0 C:0 D:0 A:0 closed ended]", 1},
        {"CloseNoKeepsItOpen", B::kClose, CPrompt::kThirdResult, "[A:0 B:0 C:0 D:0 A:0 closed open]", 1},
        {"CloseCancelled", B::kClose, 2, "[A:0 B:0 C:0 D:0 open]", 1},
        {"Reverse", B::kReverse, 1, "[D:0 C:0 B:0 A:0 open]", 0},
        {"DeleteSegmentSplits", B::kDeleteSegment, 1, "[C:0 D:0 open][A:0 B:0 open]", 1},
        {"DeleteSegmentRefused", B::kDeleteSegment, 0, "[A:0 B:0 C:0 D:0 open]", 1},
        {"DeleteFigure", B::kDeleteFigure, 1, "", 1},
        {"DeleteFigureRefused", B::kDeleteFigure, 0, "[A:0 B:0 C:0 D:0 open]", 1},
        {"Smooth", B::kSpline, 1, "[A:6 B:6 C:6 D:6 open]", 1},
        {"SmoothRefused", B::kSpline, 0, "[A:0 B:0 C:0 D:0 open]", 1},
        {"Stake", B::kStake, 1, "[A:0 B:0 C:0 D:0 open]", 0},
        {"Report", B::kReport, 1, "[A:0 B:0 C:0 D:0 open]", 0},
        {"Offset", B::kOffset, 1, "[A:0 B:0 C:0 D:0 open]", 0},
    };
    for (const CommandRow& r : rows) {
        // Each row starts from an empty store and a fresh bar. The bar of the previous row is
        // already gone here, so it holds no node of the figures being deleted.
        while (FigInfo* old = figures.GetFirstFigure())
            figures.DeleteFigure(old, 1);
        cogo.continued = cogo.staked = nullptr;
        cogo.reports.clear();
        cogo.tools.clear();
        FigInfo* f = square();
        CLineCmdBar bar;
        create(bar);
        bar.SetFigureNode(f->firstNode->next);
        // Reset after the clean-up and the set-up, so that only questions asked by the command
        // itself are counted.
        questions = 0;
        answerWith(r.answer);
        bar.RunCommand(r.command);
        EXPECT_EQ(store(), r.store) << r.name;
        EXPECT_EQ(questions, r.questions) << r.name;
        // Held as a std::string so that the comparisons below compare the text and not two
        // pointers.
        const std::string name = r.name;
        if (name == "Continue") {
            EXPECT_EQ(cogo.continued, f);
        }
        if (name == "Stake") {
            EXPECT_EQ(cogo.staked, f);
        }
        if (name == "Report") {
            ASSERT_EQ(cogo.reports.size(), 1u);
            EXPECT_EQ(cogo.reports[0], bar.GetReport());
            EXPECT_FALSE(bar.GetReport().IsEmpty());
        }
        if (name == "Offset") {
            ASSERT_FALSE(cogo.tools.empty());
            EXPECT_EQ(cogo.tools.back().tool, Tool::Offset);
            EXPECT_EQ(cogo.tools.back().item, f);
        }
        // Picks the two rows in which something was really deleted. The bar's node belonged to
        // what was removed, so keeping it would leave a pointer to a node that no longer belongs
        // to the chosen segment.
        if (name.rfind("Delete", 0) == 0 && name.find("Refused") == std::string::npos) {
            EXPECT_EQ(bar.GetNode(), nullptr) << r.name << ": the bar forgets the deleted segment";
        }
    }
}

TEST_F(LineCommandEffects, SmoothingASmoothFigureStraightensItAndADrawingLineIsConverted) {
    FigInfo* f = square();
    CLineCmdBar bar;
    create(bar);
    bar.SetFigureNode(f->firstNode);
    answerWith(1);
    // The command works as a switch: the first run turns the types from 0 to 6, the second turns
    // them back. Both boxes are answered by the one answerWith call above.
    bar.RunCommand(CLineCmdBar::kSpline);
    bar.RunCommand(CLineCmdBar::kSpline);
    EXPECT_EQ(store(), "[A:0 B:0 C:0 D:0 open]");
    Fixture drawings;
    bar.SetFigureNode(&drawings.line[0]);
    bar.RunCommand(CLineCmdBar::kConvert);
    // Conversion passes on the figure that owns the node, not the node itself.
    EXPECT_EQ(cogo.converted, &drawings.drawing);
    // Closing makes the bar drop its node. That matters here because `drawings` was declared after
    // the bar and is destroyed before it.
    bar.RunCommand(CLineCmdBar::kCloseBar);
    EXPECT_EQ(bar.GetNode(), nullptr);
    ASSERT_FALSE(cogo.tools.empty());
    EXPECT_EQ(cogo.tools.back().tool, Tool::LineCommand);
    EXPECT_EQ(cogo.tools.back().start, 0);
}

} // namespace
