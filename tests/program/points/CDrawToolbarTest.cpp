// The drawing tool bar on a headless frame over an open project: line, curve and connect steps
// against coordinates worked out by hand, the preview, storing into the figure and the raw file,
// the rangefinder's readings and undo, also after the figure went elsewhere.
#include "PointToolsTestSupport.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/system/RegisteredMessage.h"
#include "program/app/AppPointToolServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/points/CDrawToolbar.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AppAlerts.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/Screens.h"

#include <algorithm>
#include <cmath>

namespace {

using Bar = CDrawToolbar;

// The three points are chosen for one quarter turn: from 1 (1000,5000) heading north with radius
// 10 to the right, the centre falls on point 3 and the end on point 2. Moving any of them changes
// which steps meet an existing point. New points are numbered from 100 on.
class DrawToolbarTest : public PointToolsTest {
protected:
    void SetUp() override {
        PointToolsTest::SetUp();
        add(L"1", 1000, 5000);
        add(L"2", 1010, 5010);
        add(L"3", 1010, 5000);
        startBar(240, 320);
    }
    // The fatal assertions return only from this helper, but a fatal failure recorded during SetUp
    // makes gtest skip the test body, so no test runs on a bar that was not created.
    void startBar(int width, int height) {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                   nullptr));
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        Pnt start = pnt(L"1");
        bar.Start(&start, nullptr);
        frame.RecalcLayout();
        TestHarness::PumpUntilIdle();
    }
    // Selecting a combo entry from code sends no change notification in Win32, so the handler has
    // to be called by hand, after the selection it reads.
    void setMode(int mode) {
        bar.SelectComboValue(Bar::kModeCombo, mode);
        bar.OnModeChanged();
    }
    void setKind(int kind) {
        bar.SelectComboValue(Bar::kConnectCombo, kind);
        bar.OnConnectKindChanged();
    }
    // Sets up a right-hand curve heading north with radius 10, leaving the definition and its
    // value to the caller. The definition must be changed before the value is set, because its
    // handler overwrites curveValue. RefreshFields comes last and brings the fields and the
    // preview in line with the members.
    void curve(int definition, double value) {
        setMode(Bar::kCurveFigure);
        bar.SelectComboValue(Bar::kCurveDefinitionCombo, definition);
        bar.OnCurveDefinitionChanged();
        bar.direction = 0;
        bar.radius = 10;
        bar.curveValue = value;
        bar.turnDirection = 0;
        bar.RefreshFields();
    }
    // Looks the figure up by number on every call, so it gives null once the figure is deleted or
    // the chain is broken, and no stale pointer is kept.
    FigInfo* activeFigure() { return figures.FindFigure(bar.activeFigure); }
    // Lists point id and node type in chain order. A null figure gives an empty list, so a
    // comparison fails with a readable message and does not crash.
    std::vector<std::pair<std::string, int>> vertices(const FigInfo* figure) {
        std::vector<std::pair<std::string, int>> list;
        for (SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next)
            list.push_back({v->pnt.idTxt.utf8(), v->nodeType});
        return list;
    }
    // rfind with position 0 can match only at the start of the line, so this is a prefix test and
    // the rest of the logged line is not checked.
    bool logged(const char* prefix) const {
        return std::any_of(tools.Log().begin(), tools.Log().end(),
                           [&](const CString& line) { return line.utf8().rfind(prefix, 0) == 0; });
    }

    CFrameWnd frame;
    Bar bar;
};

// Azimuths run clockwise from north, so 90 degrees over 10 from 1000,5000 ends at 1010,5000. Point
// 3 already lies there, yet a line step stores a new point 100. No prompt answer is queued, unlike
// for the curve step.
TEST_F(DrawToolbarTest, TypedLineStepIsPreviewedStoredIntoTheFigureAndRecorded) {
    setMode(Bar::kLineFigure);
    bar.GetDlgItem(Bar::kDirectionField)->SetFocus();
    bar.SetDlgItemText(Bar::kDirectionField, L"90");
    bar.GetDlgItem(Bar::kDistanceField)->SetFocus();
    bar.SetDlgItemText(Bar::kDistanceField, L"10");
    TestHarness::PumpUntilIdle();
    EXPECT_DOUBLE_EQ(bar.distance, 10.0);
    EXPECT_DOUBLE_EQ(bar.direction, 90.0);
    ASSERT_EQ(bar.previewValid, 1);
    EXPECT_TRUE(logged("SketchLine 1000.000 5000.000 1010.000 5000.000 colour 1 arrow 1"));

    TestHarness::Tap(&bar, Bar::kStore);
    CgPoint* end = point(L"100");
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(end->getEasting(), 1010.0, 1e-9);
    EXPECT_NEAR(end->getNorthing(), 5000.0, 1e-9);
    EXPECT_EQ(end->getRole(), 6);
    EXPECT_EQ(bar.startId, L"100") << "the end is the next step's start";
    EXPECT_EQ(vertices(activeFigure()), (std::vector<std::pair<std::string, int>>{{"1", 0}, {"100", 0}}));
    const auto observations = records("OB");
    ASSERT_EQ(observations.size(), 1u);
    // The prefix stops after AZ90, so how the angle is written beyond that is left open. The
    // distance is searched for separately and must have four decimals.
    EXPECT_EQ(observations[0].rfind("OB,OP1,FP100,AZ90", 0), 0u) << observations[0];
    EXPECT_NE(observations[0].find(",SD10.0000"), std::string::npos) << observations[0];
    ASSERT_EQ(bar.GetUndoList().size(), 1u);
    EXPECT_EQ(bar.GetUndoList()[0].mode, Bar::kLineFigure);

    // The log is emptied first so that the whole of it can be compared: exactly one entry may come
    // from ending the preview.
    tools.ClearLog();
    bar.UpdatePreview(1);
    EXPECT_EQ(tools.Log(), std::vector<CString>{L"ClearSketch"}) << "ending only clears the preview";
    EXPECT_EQ(bar.previewValid, 0);
}

// A text that is not a length or angle never becomes a number: while it is typed the preview takes
// only what reads, and leaving the field refuses it with the reader's box, brings back the value
// the field had when it was entered, shows it and puts the focus back in the field.
TEST_F(DrawToolbarTest, AnUnreadableLengthOrAngleKeepsItsValueAndIsRefusedOnLeaving) {
    std::vector<CString> boxes;
    // The handler refers to the local list of boxes, so the previous one must be put back before
    // this test returns. Use only EXPECT in between: an ASSERT would leave early and keep a
    // handler that points at dead locals.
    const MessageBoxHandler before = SetAppMessageBoxHandler([&](const CString& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    setMode(Bar::kLineFigure);
    // Both fields start with readable values, so that there is something to go back to and leaving
    // one for the other raises no box of its own.
    bar.distance = 10.0;
    bar.direction = 90.0;
    bar.RefreshFields();
    struct Case {
        UINT field;
        double* value;
        UINT leaveTo;
    };
    // For the distance the value goes from 10 to 12 while typing and back to 10 on leaving. The
    // second case starts with the focus still in the distance field, which by then holds a valid
    // text again, so moving on must not add a box.
    for (const Case& c : {Case{Bar::kDistanceField, &bar.distance, Bar::kDirectionField},
                          Case{Bar::kDirectionField, &bar.direction, Bar::kDistanceField}}) {
        SCOPED_TRACE(c.field);
        boxes.clear();
        const double kept = *c.value;
        CString shown;
        bar.GetDlgItemText(int(c.field), shown);
        bar.GetDlgItem(int(c.field))->SetFocus();
        // Selects the whole text so that the typed characters replace it. Otherwise they would be
        // inserted into the old number.
        bar.GetDlgItem(int(c.field))->SendMessage(EM_SETSEL, 0, -1);
        TestHarness::TypeText(L"12x");
        TestHarness::PumpUntilIdle();
        EXPECT_DOUBLE_EQ(*c.value, 12.0) << "the readable beginning previewed";
        EXPECT_TRUE(boxes.empty()) << "no box while typing";
        bar.GetDlgItem(int(c.leaveTo))->SetFocus();
        TestHarness::PumpUntilIdle();
        EXPECT_DOUBLE_EQ(*c.value, kept);
        EXPECT_EQ(boxes.size(), 1u);
        CString after;
        bar.GetDlgItemText(int(c.field), after);
        EXPECT_EQ(after, shown);
        EXPECT_EQ(TestHarness::FocusId(), int(c.field));
    }
    SetAppMessageBoxHandler(before);
}

// One vertex gives no segment to take a direction from, so the bar must show none. Without a
// point, Start takes the start from the figure, here its single vertex 3.
TEST_F(DrawToolbarTest, ContinuingAFigureOfOneVertexLeavesTheDirectionUndefined) {
    Pnt first;
    store->GetPnt(&first, L"3");
    FigInfo* figure = figures.AddPoint(first, CFigures::kStraight, nullptr, nullptr, 0);
    ASSERT_NE(figure, nullptr);
    bar.Start(nullptr, figure);
    EXPECT_EQ(bar.startId, L"3");
    EXPECT_EQ(bar.activeFigure, figure->figNum);
    EXPECT_EQ(bar.direction, UNDEFINED_VALUE);
}

// The first step draws from 1 to 100 and leaves its figure active. Entering 2 as the start only
// lets go of that figure, which stays in the list, so the next step makes the count two.
TEST_F(DrawToolbarTest, AnotherStartPointBreaksTheChain) {
    setMode(Bar::kLineFigure);
    bar.direction = 90;
    bar.distance = 5;
    bar.RefreshFields();
    bar.StoreStep();
    ASSERT_NE(bar.activeFigure, 0);
    bar.SetFieldText(Bar::kStartField, L"2");
    bar.OnPointFieldLeft(Bar::kStartField);
    EXPECT_EQ(bar.startId, L"2");
    EXPECT_EQ(bar.activeFigure, 0);
    bar.StoreStep();
    EXPECT_EQ(figures.GetFigureCount(), 2) << "the next step starts a new figure";
}

// Both ways across north: 350 + 30 = 380 becomes 20, and 10 - 30 = -20 becomes 340.
TEST_F(DrawToolbarTest, TurnButtonsWrapTheDirection) {
    setMode(Bar::kLineFigure);
    bar.turnAngle = 30;
    bar.direction = 350;
    TestHarness::Tap(&bar, Bar::kTurnRight);
    EXPECT_NEAR(bar.direction, 20.0, 1e-9);
    bar.direction = 10;
    TestHarness::Tap(&bar, Bar::kTurnLeft);
    EXPECT_NEAR(bar.direction, 340.0, 1e-9);
}

// Three descriptions of the same quarter circle of radius 10: a delta of 90 degrees, an arc length
// of 10 * pi / 2 = 5 * pi, and a chord of 2 * 10 * sin 45 = 10 * sqrt 2. The heading turns from 0
// to 90.
TEST_F(DrawToolbarTest, CurveStepsByDeltaLengthAndChordEndAlike) {
    const struct {
        int definition;
        double value;
    } cases[] = {{Bar::kDelta, 90.0}, {Bar::kArcLength, 5 * M_PI}, {Bar::kChord, 10 * std::sqrt(2.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        curve(c.definition, c.value);
        ASSERT_EQ(bar.previewValid, 1);
        EXPECT_NEAR(bar.endPoint.getEasting(), 1010.0, 1e-6);
        EXPECT_NEAR(bar.endPoint.getNorthing(), 5010.0, 1e-6);
        EXPECT_NEAR(bar.centrePoint.getEasting(), 1010.0, 1e-6);
        EXPECT_NEAR(bar.centrePoint.getNorthing(), 5000.0, 1e-6);
        EXPECT_NEAR(bar.endDirection, 90.0, 1e-6);
    }
    EXPECT_TRUE(logged("SketchArc 1000.000 5000.000 1010.000 5010.000 centre 1010.000 5000.000 ccw 0"));
}

// A number means something else under another definition: 90 degrees must not turn into a length
// of 90. With a value of zero there is no curve, so the preview goes as well.
TEST_F(DrawToolbarTest, SwitchingToLengthClearsTheCurveValueAndThePreview) {
    curve(Bar::kDelta, 90.0);
    ASSERT_EQ(bar.previewValid, 1);
    bar.SelectComboValue(Bar::kCurveDefinitionCombo, Bar::kArcLength);
    bar.OnCurveDefinitionChanged();
    EXPECT_EQ(bar.curveValue, 0.0);
    EXPECT_EQ(bar.previewValid, 0);
    bar.SelectComboValue(Bar::kCurveDefinitionCombo, Bar::kDelta);
    bar.OnCurveDefinitionChanged();
    EXPECT_EQ(bar.curveValue, 90.0);
}

TEST_F(DrawToolbarTest, CurveStoreTakesAnExistingCentreAndUndoKeepsIt) {
    curve(Bar::kDelta, 90.0);
    // The centre (point 3) and the end (point 2) exist; yes to the centre, no to the end.
    std::vector<std::string> asked;
    // The answers are used up in the order they are queued, centre before end. The answer is
    // captured by value because the loop variable is gone when the dialog opens.
    for (int answer : {1, 0})
        ModalResponders::AnswerDialogOfClass<CPrompt>([&asked, answer](CDialog& d) {
            asked.push_back(static_cast<CPrompt&>(d).GetMessageText().utf8());
            d.EndDialog(answer);
        });
    bar.StoreStep();
    ASSERT_EQ(asked.size(), 2u) << "one question for the centre, one for the end";
    EXPECT_EQ(asked[0], CLoadStr(32027).utf8());
    EXPECT_EQ(asked[1], CLoadStr(32028).utf8());
    ASSERT_EQ(bar.GetUndoList().size(), 1u);
    // This reference points into the undo list and is valid only until Undo removes the record, so
    // the checks on it come first.
    const DrawUndoRecord& step = bar.GetUndoList()[0];
    EXPECT_EQ(step.mode, Bar::kConnect) << "a taken point makes the step a connection";
    EXPECT_EQ(step.centreId, L"3");
    EXPECT_EQ(step.endId, L"100") << "the end was stored anew";
    // The centre sits between the two ends and carries node type 1, the same as a clockwise arc
    // made by connecting.
    EXPECT_EQ(vertices(activeFigure()),
              (std::vector<std::pair<std::string, int>>{{"1", 0}, {"3", 1}, {"100", 0}}));
    // The step counts as a connection as a whole, so even point 100, which it stored itself,
    // outlives the undo.
    bar.Undo();
    EXPECT_NE(point(L"100"), nullptr) << "a connection's undo deletes no point";
    EXPECT_NE(point(L"3"), nullptr);
    EXPECT_EQ(activeFigure(), nullptr) << "undoing the first step removes its figure";
}

// The walk runs from 1 to 100 and 101, then curves around 102 at 1030,5020 to 103 at 1030,5030. A
// distance of 20 keeps it clear of points 2 and 3, so the curve finds no existing point to ask
// about.
TEST_F(DrawToolbarTest, UndoTakesStepsBackInOrderEvenAfterTheFigureWentElsewhere) {
    setMode(Bar::kLineFigure);
    bar.direction = 90;
    bar.distance = 20;
    bar.RefreshFields();
    bar.StoreStep(); // 100 at 1020,5000
    // Only the direction is changed: the bar keeps the distance of 20 from the step before.
    bar.direction = 0;
    bar.RefreshFields();
    bar.StoreStep(); // 101 at 1020,5020
    curve(Bar::kDelta, 90.0);
    bar.StoreStep(); // centre 102, end 103
    ASSERT_EQ(bar.GetUndoList().size(), 3u);
    ASSERT_NE(point(L"103"), nullptr);
    // Five vertices are 1, 100, 101, the centre 102 and the end 103. Undoing the curve takes off
    // two of them and writes one deletion record for each.
    EXPECT_EQ(vertices(activeFigure()).size(), 5u);

    bar.Undo();
    EXPECT_EQ(point(L"103"), nullptr);
    EXPECT_EQ(point(L"102"), nullptr) << "a curve step's centre goes too";
    EXPECT_EQ(records("DP").size(), 2u);
    EXPECT_EQ(bar.startId, L"101");
    EXPECT_EQ(vertices(activeFigure()).size(), 3u);

    // The figure is deleted elsewhere: the remaining steps still take their points back.
    figures.DeleteFigure(activeFigure(), 1);
    // These undos have no figure to shorten and must not bring it back. They still delete 101 and
    // then 100 and move the start back to 1.
    bar.Undo();
    bar.Undo();
    EXPECT_EQ(point(L"101"), nullptr);
    EXPECT_EQ(point(L"100"), nullptr);
    EXPECT_EQ(bar.startId, L"1");
    EXPECT_TRUE(bar.GetUndoList().empty());
    EXPECT_EQ(figures.GetFigureCount(), 0);
}

// The first step stores 100 and moves the start there without a figure. The line figure that
// follows therefore begins at 100, and point 1 is not part of it.
TEST_F(DrawToolbarTest, PointsOnlyModesMakeNoLineworkAndBreakTheChain) {
    setMode(Bar::kLine);
    bar.direction = 90;
    bar.distance = 5;
    bar.RefreshFields();
    bar.StoreStep();
    EXPECT_NE(point(L"100"), nullptr);
    EXPECT_EQ(figures.GetFigureCount(), 0);
    EXPECT_EQ(bar.activeFigure, 0);
    setMode(Bar::kLineFigure);
    bar.StoreStep();
    ASSERT_EQ(figures.GetFigureCount(), 1);
    EXPECT_EQ(vertices(activeFigure()), (std::vector<std::pair<std::string, int>>{{"100", 0}, {"101", 0}}));
}

// For arcs the third point becomes the middle vertex and the kind sets its node type, 1, 2 or 3. A
// smooth connection has no middle vertex and marks the end with 6.
TEST_F(DrawToolbarTest, ConnectKindsMakeLinesArcsAndSmoothCurves) {
    struct Case {
        int kind;
        const wchar_t* third;
        std::vector<std::pair<std::string, int>> expected;
    };
    const Case cases[] = {
        {Bar::kStraight, nullptr, {{"1", 0}, {"2", 0}}},
        {Bar::kSmooth, nullptr, {{"1", 0}, {"2", 6}}},
        {Bar::kArcClockwise, L"3", {{"1", 0}, {"3", 1}, {"2", 0}}},
        {Bar::kArcCounterClockwise, L"3", {{"1", 0}, {"3", 2}, {"2", 0}}},
        {Bar::kArcThrough, L"3", {{"1", 0}, {"3", 3}, {"2", 0}}},
    };
    setMode(Bar::kConnect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A successful connection moves the start to 2 and leaves its figure active, so both are
        // reset here. Otherwise the next case would extend the previous figure.
        bar.startId = L"1";
        bar.activeFigure = 0;
        setKind(c.kind);
        bar.secondId = L"2";
        if (c.third) {
            // This must fail in the second and third arc case too, so the third point of the arc
            // before has to be cleared by then.
            EXPECT_EQ(bar.ConnectPoints(), 0) << "the third point is still missing";
            bar.thirdId = c.third;
        }
        ASSERT_EQ(bar.ConnectPoints(), 1);
        EXPECT_EQ(vertices(activeFigure()), c.expected);
        EXPECT_EQ(bar.startId, L"2");
        EXPECT_EQ(bar.GetUndoList().back().mode, Bar::kConnect);
    }
    EXPECT_TRUE(records("OB").empty()) << "connections write no observation";
}

// Start installs the listener, so it runs again once the rangefinder is switched on. Closing by
// command and destroying the window are separate ways out, and both must remove the listener, or
// it would point at a bar that is gone.
TEST_F(DrawToolbarTest, TheRangefinderListenerIsRemovedOnCloseAndDestruction) {
    tools.rangefinder = 1;
    Pnt start = pnt(L"1");
    bar.Start(&start, nullptr);
    EXPECT_EQ(tools.listener, &bar);
    bar.SendMessage(WM_COMMAND, Bar::kClose, 0);
    EXPECT_EQ(tools.listener, nullptr);
    {
        Bar other;
        ASSERT_TRUE(other.Create(&frame, Bar::kTemplate, CBRS_BOTTOM, Bar::kTemplate));
        other.Start(&start, nullptr);
        EXPECT_EQ(tools.listener, &other);
        other.DestroyWindow();
    }
    EXPECT_EQ(tools.listener, nullptr) << "a destroyed bar leaves no listener behind";
}

// The reading holds the distance 12.5 and the direction 45. The message's first parameter picks
// which is taken: 1 the direction, 0 the distance. At 45 degrees both coordinates grow by 12.5 *
// sqrt 0.5, about 8.839.
TEST_F(DrawToolbarTest, RangefinderReadingsFillDirectionAndStoreOnDistance) {
    setMode(Bar::kLineFigure);
    tools.reading = {12.5, 45.0};
    // Registering the same name again returns the same message number, which is how the test
    // reaches the bar's handler without sharing a constant.
    bar.SendMessage(::RegisterWindowMessage(L"T2_Message"), 1, 0);
    EXPECT_DOUBLE_EQ(bar.direction, 45.0);
    EXPECT_EQ(point(L"100"), nullptr) << "a direction stores nothing";
    bar.SendMessage(::RegisterWindowMessage(L"T2_Message"), 0, 0);
    CgPoint* end = point(L"100");
    ASSERT_NE(end, nullptr) << "a distance with a preview stores at once";
    EXPECT_NEAR(end->getEasting(), 1000 + 12.5 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(end->getNorthing(), 5000 + 12.5 * std::sqrt(0.5), 1e-6);
}

TEST_F(DrawToolbarTest, CancellingTheEndDialogTakesTheStoredCentreOutOnRecord) {
    curve(Bar::kDelta, 90.0);
    // Deleting with 0 writes no DP record, which is why the later check finds only the one for
    // point 100.
    ASSERT_EQ(store->DeletePoint(point(L"2"), 0), 1) << "no point at the end";
    // The first answer accepts the centre, the second cancels the end. Point 3 still lies at the
    // centre, but storing with the dialog makes a new point for it.
    tools.dialogAnswers = {1, 0};
    bar.StoreStepWithDialog();
    EXPECT_EQ(tools.dialogTitles.size(), 2u);
    EXPECT_EQ(point(L"100"), nullptr) << "the centre stored first is gone again";
    EXPECT_EQ(records("DP"), std::vector<std::string>{"DP,PN100"});
    EXPECT_TRUE(bar.GetUndoList().empty());
    EXPECT_EQ(figures.GetFigureCount(), 0);

    tools.dialogAnswers = {1, 1};
    bar.StoreStepWithDialog();
    ASSERT_EQ(bar.GetUndoList().size(), 1u);
    // The number 100 is not given out again after its deletion, so the second attempt uses 101 and
    // 102.
    EXPECT_EQ(bar.GetUndoList()[0].centreId, L"101");
    EXPECT_EQ(bar.GetUndoList()[0].endId, L"102");
    EXPECT_EQ(records("OB").size(), 1u);
}

// The program's point-tool services in the drawing mode, over the figures of the test.
class MapPointTools : public AppPointToolServices {
public:
    // Installs itself for as long as it lives, and the destructor takes it out again. The figures
    // are borrowed and must outlive this object.
    MapPointTools(CQuovaleApp& app, CFigures* figures) : AppPointToolServices(app), figures_(figures) {
        Install(this);
    }
    ~MapPointTools() override { Install(nullptr); }
    int GetUIMode() override { return 17; }
    CFigures* GetFigures() override { return figures_; }

private:
    CFigures* figures_;
};

// The bar under the map with a curve previewed in the map's sketch layer, at each screen.
class DrawToolbarShotTest : public PointToolsTest {
protected:
    explicit DrawToolbarShotTest(const Screen& screen) : screen(screen) {}
    Screen screen;
};
using DrawToolbarShot = Shots<DrawToolbarShotTest>;

// Checks that the preview is valid and the picture can be written. The picture itself is not
// compared with anything.
TEST_P(DrawToolbarShot, CurvePreviewOverTheMap) {
    TestHarness shot(screen.width, screen.height, screen.dpi);
    // Scaling is set up for this screen's resolution before any window exists, since windows
    // created earlier would have been sized for another one.
    app.GetHiDpi()->InitScaling();
    // The engine and the registry outlive a single test, so both are emptied to keep one screen's
    // drawing out of the next.
    plg::ResetEngine();
    NDCRegistry::Clear();
    CFrameWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width, screen.height,
                               nullptr, nullptr));
    CDrawToolbar bar;
    ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
    frame.RecalcLayout();
    CRect barRect;
    bar.GetWindowRect(&barRect);
    // The bar's height is known only after a layout, so the frame starts at full size, is
    // measured, and then shrinks to a strip at the bottom edge with the bar filling it.
    frame.MoveWindow(0, screen.height - barRect.Height(), screen.width, barRect.Height());
    frame.RecalcLayout();
    // The map above the bar, in dialog units of the screen's resolution.
    const int mapHeight = (screen.height - barRect.Height()) * 96 / screen.dpi;
    CDialog map;
    ASSERT_TRUE(TestHarness::CreateHost(map, RECT{0, 0, screen.width * 96 / screen.dpi, mapHeight}));
    NDCModel* model = app.GetNDCModel();
    model->SetColourScheme(1);
    model->Reset();
    NDCView* view = app.CreateMapView(map.GetSafeHwnd());
    ASSERT_NE(view, nullptr);
    app.SetStarted(1);
    // Hides the fixture's recording tools of the same name. It has to be installed before Start,
    // so that the preview goes to the real map and not into a log.
    MapPointTools tools(app, &figures);
    add(L"1", 1000, 5000);

    Pnt start = pnt(L"1");
    bar.Start(&start, nullptr);
    bar.SelectComboValue(Bar::kModeCombo, Bar::kCurveFigure);
    bar.OnModeChanged();
    bar.direction = 0;
    bar.radius = 12;
    bar.curveValue = 120;
    bar.RefreshFields();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(bar.previewValid, 1);
    // The model's origin is the first position drawn, so the camera is placed afterwards.
    const float x = float(model->LocalEasting(1012)), y = float(model->LocalNorthing(5008));
    // The camera looks straight down from 1000 above the target, with the up vector along y so
    // that north is at the top of the picture.
    view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 36, 36, plg::Projection::Orthographic});

    // The map draws itself on its update; the host window here has no paint of its own to do it.
    view->UpdateDisplay(0);
    EXPECT_TRUE(shot.Screen().SaveToPng(ShotPath("draw-toolbar", screen)));
    // The preview is ended while the view, the model and the installed services still exist, and
    // only then is the application marked as not started.
    bar.UpdatePreview(1);
    app.SetStarted(0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawToolbarShot, ::testing::ValuesIn(kScreens));

} // namespace
