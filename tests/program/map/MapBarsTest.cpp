// The map's tool bars driven through the main frame as the surveyor drives them: taps on the bars'
// buttons, keys, map picks handed to the frame, and the boxes and dialogs they open.
#include "MapBarFixture.h"
#include "platform/framework/VirtualKeys.h"
#include "program/map/NDCOpCameraOrbit.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <utility>

namespace {

using Delivery = std::pair<int, CgPoint*>;
// The tool takes a plain function as its callback, so record has no object to write to and the
// deliveries gather here. The list outlives a single test, which is why PointBarTest::SetUp
// empties it. It holds bare pointers and owns none of the points.
std::vector<Delivery> delivered;
void record(int code, CgPoint* point) {
    delivered.emplace_back(code, point);
}

CString textOf(CWnd& bar, UINT id) {
    return TestHarness::Text(&bar, int(id));
}

// A figure outside the figure store, its nodes on the given points.
struct LooseFigure {
    // Builds the chain in the order of the list, each entry giving a point and its node type. The
    // point is copied into a Pnt first, so the nodes don't refer back to the CgPoint.
    explicit LooseFigure(std::initializer_list<std::pair<const CgPoint*, int>> nodes) {
        figure = CFigures::NewFigInfo();
        SegmentPnt* previous = nullptr;
        for (auto [point, type] : nodes) {
            Pnt p;
            point->getPnt(p);
            SegmentPnt* node = CFigures::NewSegmentPnt(figure, p, type, previous);
            // The figure itself holds just the head of the chain; later nodes are reached through
            // next, which NewSegmentPnt links from the previous node passed to it.
            if (!previous) figure->firstNode = node;
            previous = node;
        }
    }
    // The fixture owns the figure and its nodes, so a LooseFigure has to live as long as the bar
    // may still look at it. The next pointer is read before the node that holds it is deleted.
    ~LooseFigure() {
        for (SegmentPnt* n = figure->firstNode; n;) {
            SegmentPnt* next = n->next;
            delete n;
            n = next;
        }
        delete figure;
    }
    // Walks the chain afresh on each call, so a test sees the present order of the nodes, also
    // after the bar has turned the figure.
    std::vector<CString> ids() const {
        std::vector<CString> out;
        for (SegmentPnt* n = figure->firstNode; n; n = n->next)
            out.push_back(n->pnt.idTxt);
        return out;
    }
    FigInfo* figure;
};

// Runs the point tool with record as its callback: Start opens the bar, Pick plays the map's part,
// and a test then looks at the bar or at the deliveries.
class PointBarTest : public MapBarTest {
public:
    void SetUp() override {
        MapBarTest::SetUp();
        delivered.clear();
    }
    // With askToStore at 1 a picked layer point raises the question whether to store it; with 0 a
    // drawing point is taken without asking.
    void Start(int askToStore) {
        frame->ActivateSelectPointTool(1, L"Choose a point", L"", &record, askToStore, nullptr, 0);
        TestHarness::PumpUntilIdle();
    }
    void Pick(CgPoint* point) {
        frame->NotifyPointPicked(point, 0);
        TestHarness::PumpUntilIdle();
    }
};

TEST_F(PointBarTest, LayerPointAsksToStoreAndNoLeavesTheFieldEmpty) {
    CgPoint& foreign = AddPoint(L"L1", 100, 200, 3, &layerGroup);
    Start(1);
    CString asked;
    // Registered before the pick, because the question opens modally inside it and the pick
    // doesn't return until the dialog has ended.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        asked = static_cast<CPrompt&>(d).GetMessageText();
        // Result 2 is the refusal; the next test ends the same dialog with 1 to agree.
        d.EndDialog(2);
    });
    Pick(&foreign);
    EXPECT_EQ(asked, CString(CLoadStr(CSelectPointToolbar::kAskStoreLayerPoint)));
    EXPECT_EQ(textOf(pointBar(), CSelectPointToolbar::kField), L"");
    EXPECT_EQ(pointBar().GetSelectedPoint(), nullptr);
    EXPECT_TRUE(services.stores.empty());
    // The enabled state is refreshed by the button update, so it has to run before Accept is
    // examined.
    UpdateButtons();
    EXPECT_FALSE(Enabled(pointBar(), CSelectPointToolbar::kAccept));
    EXPECT_TRUE(delivered.empty());
}

TEST_F(PointBarTest, YesStoresTheLayerPointAndChoosesTheStoredOne) {
    CgPoint& foreign = AddPoint(L"L1", 100, 200, 3, &layerGroup);
    CgPoint& stored = AddPoint(L"501", 100, 200, 3, &projectGroup);
    // What the services hand back as the result of storing. It is a different object from the
    // picked point, which lets the test tell which of the two the bar has chosen.
    services.stored = &stored;
    Start(1);
    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(1); });
    Pick(&foreign);
    ASSERT_EQ(services.stores.size(), 1u);
    EXPECT_DOUBLE_EQ(services.stores[0].east, 100);
    EXPECT_DOUBLE_EQ(services.stores[0].north, 200);
    EXPECT_EQ(pointBar().GetSelectedPoint(), &stored);
    EXPECT_EQ(textOf(pointBar(), CSelectPointToolbar::kField), L"501");
}

// With the option on, the pick alone ends the tool: the callback has its single delivery although
// Accept is never tapped.
TEST_F(PointBarTest, AcceptAtOnceEndsOnThePick) {
    CgPoint& point = AddPoint(L"7", 10, 20, 1, &projectGroup);
    Start(1);
    UpdateButtons();
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kAtOnce);
    ASSERT_EQ(pointBar().GetAcceptAtOnce(), 1);
    Pick(&point);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{CSelectPointToolbar::kChosen, &point}}));
}

// The mode to go back to is the one found at the start, not the one in force when the tool ends:
// normal at the start, grey while choosing, normal again after Cancel. The callback still hears of
// the end, with kCancelled and no point.
TEST_F(PointBarTest, CancelRestoresTheColourModeSavedAtStart) {
    ASSERT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourNormal);
    Start(1);
    // The surveyor greys the map while choosing.
    TestHarness::Tap(&viewBar(), CViewControlDlg::kPage);
    TestHarness::Tap(&viewBar(), CViewControlDlg::kGrey);
    ASSERT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourGrey);
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kCancel);
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourNormal);
    EXPECT_EQ(delivered, (std::vector<Delivery>{{CSelectPointToolbar::kCancelled, nullptr}}));
}

// The reverse of the case before: the map is grey at the start, is shown in normal colours while
// the tool runs, and turns grey again on Cancel.
TEST_F(PointBarTest, StartShowsNormalColoursOverAGreyMap) {
    viewBar().SetColorMode(CViewControlDlg::kColourGrey);
    Start(1);
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourNormal);
    EXPECT_EQ(view->IsColorLockReleased(), 1);
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kCancel);
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourGrey);
}

// A drawing point may be gone as soon as the pick is over, so the bar has to keep one of its own.
// The test destroys the picked object and then reads the choice and the delivery.
TEST_F(PointBarTest, DrawingPointWithoutAskingOutlivesItsPick) {
    auto temporary = std::make_unique<CgPoint>(nullptr);
    temporary->setType(kDXFObject);
    temporary->setName(L"D1");
    temporary->setEasting(5);
    temporary->setNorthing(6);
    Start(0);
    Pick(temporary.get());
    // From here on the picked pointer is dead; the name and easting read below can come only from
    // the point the bar has adopted.
    temporary.reset();
    CgPoint* chosen = pointBar().GetSelectedPoint();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, pointBar().GetAdoptedPoint().get());
    EXPECT_EQ(chosen->getName(), L"D1");
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kAccept);
    ASSERT_EQ(delivered.size(), 1u);
    // Read after Accept has ended the tool, so the adopted point must outlive the tool and not
    // just the pick.
    EXPECT_DOUBLE_EQ(delivered[0].second->getEasting(), 5);
}

TEST_F(PointBarTest, TypedIdShowsItsCoordinatesAndAnUnknownIdBlanksThem) {
    CgPoint& point = AddPoint(L"12", 1000.5, 2000.25, 30, &projectGroup);
    Start(1);
    pointBar().GetDlgItem(CSelectPointToolbar::kField)->SetFocus();
    TestHarness::TypeText(L"12");
    CSurveyUtility& u = services.Utility();
    // The expected texts come from the same utility object the services give the bar, not from
    // literals, so they follow its units and coordinate order. SetCoordValue takes the northing
    // first, while AddPoint takes the easting first.
    u.SetCoordValue(point.getNorthing(), point.getEasting(), point.getElevation());
    EXPECT_EQ(textOf(pointBar(), CSelectPointToolbar::kValue0), u.GetCoordValue(0, 0, 0, -1));
    EXPECT_EQ(textOf(pointBar(), CSelectPointToolbar::kLabel0), u.GetCoordLabel(0, 0, 0, 0, 0));
    // The new text matches no point. The values go blank, yet the point found last stays selected.
    TestHarness::TypeText(L"9");
    EXPECT_EQ(textOf(pointBar(), CSelectPointToolbar::kValue0), L"");
    EXPECT_EQ(pointBar().GetSelectedPoint(), &point);
}

// Runs the line tool through its lists and point fields. Choose and PickInto pump the messages
// before they return, so a test can check the bar straight after them.
class LineBarTest : public MapBarTest {
public:
    void Start() {
        frame->ActivateSelectLineTool(1, nullptr, 0);
        TestHarness::PumpUntilIdle();
    }
    // Looks the entry up by its item data and then sends CBN_SELCHANGE by hand, since CB_SETCURSEL
    // doesn't notify the parent. If no entry carries the data, the selection stays as it was but
    // the bar is still notified.
    void Choose(UINT list, int data) {
        HWND combo = ::GetDlgItem(lineBar().GetSafeHwnd(), int(list));
        const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (int(::SendMessage(combo, CB_GETITEMDATA, WPARAM(i), 0)) == data)
                ::SendMessage(combo, CB_SETCURSEL, WPARAM(i), 0);
        lineBar().SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(combo));
        TestHarness::PumpUntilIdle();
    }
    // The field takes the focus (which arms the map pick for it) and the map delivers the point.
    void PickInto(UINT field, CgPoint& point) {
        lineBar().GetDlgItem(int(field))->SetFocus();
        // Without this pump the pick could arrive before the bar has seen the focus change. The
        // second pump lets the bar finish with the pick, which may move the focus to another
        // field.
        TestHarness::PumpUntilIdle();
        frame->NotifyPointPicked(&point, 0);
        TestHarness::PumpUntilIdle();
    }
};

// The alignment is picked first and must live through two changes of kind, to points and then to a
// figure. The typed points and their preview belong to the points kind and must go with the second
// change.
TEST_F(LineBarTest, SwitchingTheKindClearsEverythingButTheAlignment) {
    AlignmentQV alignment;
    alignment.setName(L"Main road");
    services.alignments = {&alignment};
    AddPoint(L"1", 0, 0, 0, &projectGroup);
    AddPoint(L"2", 10, 0, 0, &projectGroup);
    Start();
    Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kAlignmentKind);
    frame->NotifyAlignmentPicked(&alignment);
    ASSERT_EQ(lineBar().GetChosenAlignment(), &alignment);
    Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kPoints);
    lineBar().GetDlgItem(CSelectLineToolbar::kFirst)->SetFocus();
    TestHarness::TypeText(L"1");
    lineBar().GetDlgItem(CSelectLineToolbar::kSecond)->SetFocus();
    TestHarness::TypeText(L"2");
    lineBar().GetDlgItem(CSelectLineToolbar::kFirst)->SetFocus();
    TestHarness::PumpUntilIdle();
    // Proves there is a preview to lose; otherwise the later check for 0 would pass without
    // testing anything.
    ASSERT_EQ(lineBar().IsPreviewDrawn(), 1);
    UpdateButtons();
    EXPECT_TRUE(Enabled(lineBar(), CSelectLineToolbar::kAccept));

    Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kFigure);
    EXPECT_EQ(textOf(lineBar(), CSelectLineToolbar::kFirst), L"");
    EXPECT_EQ(textOf(lineBar(), CSelectLineToolbar::kSecond), L"");
    EXPECT_EQ(lineBar().IsPreviewDrawn(), 0);
    EXPECT_EQ(lineBar().GetChosenFigure(), nullptr);
    EXPECT_EQ(lineBar().GetChosenAlignment(), &alignment);
    EXPECT_EQ(lineBar().GetKind(), CSelectLineToolbar::kFigure);
}

// One point makes no line yet, so the preview stays off while the focus and the prompt move on to
// the end point.
TEST_F(LineBarTest, PickingAPointFillsTheFieldAndMovesOn) {
    CgPoint& a = AddPoint(L"1", 0, 0, 0, &projectGroup);
    Start();
    Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kPoints);
    PickInto(CSelectLineToolbar::kFirst, a);
    EXPECT_EQ(textOf(lineBar(), CSelectLineToolbar::kFirst), L"1");
    EXPECT_EQ(TestHarness::FocusId(), int(CSelectLineToolbar::kSecond));
    EXPECT_EQ(view->GetPromptText(), CString(CLoadStr(32078)));
    EXPECT_EQ(lineBar().IsPreviewDrawn(), 0);
}

// After the end point only a kind that has a third point moves on to it and asks for it.
TEST_F(LineBarTest, TheEndPointMovesOnToTheThirdOnlyWhenTheKindHasOne) {
    CgPoint& a = AddPoint(L"1", 0, 0, 0, &projectGroup);
    CgPoint& b = AddPoint(L"2", 10, 0, 0, &projectGroup);
    const struct {
        int subKind;
        bool third;
    } cases[] = {{CSelectLineToolbar::kStraight, false},
                 {CSelectLineToolbar::kArcThrough, true},
                 {CSelectLineToolbar::kArcCentreClockwise, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subKind);
        // The tool is started anew for each case, so that the fields and the focus of the case
        // before don't carry over.
        Start();
        Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kPoints);
        Choose(CSelectLineToolbar::kSubKind, k.subKind);
        PickInto(CSelectLineToolbar::kFirst, a);
        PickInto(CSelectLineToolbar::kSecond, b);
        // Comparing the outcome of the test with the flag checks both directions: for kStraight
        // the focus must not be on the third field, for the two arcs it must be.
        EXPECT_EQ(TestHarness::FocusId() == int(CSelectLineToolbar::kThird), k.third);
        EXPECT_EQ(view->GetPromptText() == CString(CLoadStr(32079)), k.third)
            << view->GetPromptText().narrow();
    }
}

TEST_F(LineBarTest, ArcAboutACentreBecomesStartCentreEnd) {
    CgPoint& a = AddPoint(L"A", 0, 0, 0, &projectGroup);
    CgPoint& b = AddPoint(L"B", 10, 0, 0, &projectGroup);
    // C lies 3 below the middle of the chord, so both ends are the square root of 34, about 5.83,
    // away. Seen from C, A is at about 149 degrees and B at about 31, which makes 118 degrees
    // clockwise and 242 counter-clockwise.
    CgPoint& c = AddPoint(L"C", 5, -3, 0, &projectGroup);
    // Clockwise from A to B about C runs the short way over the top; counter-clockwise the long way.
    const struct {
        int subKind;
        int centreType;
    } cases[] = {{CSelectLineToolbar::kArcCentreClockwise, SegmentPnt::kArcCentreShort},
                 {CSelectLineToolbar::kArcCentreCounterClockwise, SegmentPnt::kArcCentreLong}};
    // Each accept frees the figure before and builds a new one, which may take the same address:
    // the nodes, whose centre type differs between the cases, tell the figures apart.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subKind);
        Start();
        Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kPoints);
        Choose(CSelectLineToolbar::kSubKind, k.subKind);
        PickInto(CSelectLineToolbar::kFirst, a);
        PickInto(CSelectLineToolbar::kSecond, b);
        PickInto(CSelectLineToolbar::kThird, c);
        ASSERT_EQ(lineBar().IsPreviewDrawn(), 1);
        TestHarness::Tap(&lineBar(), CSelectLineToolbar::kAccept);
        // The figure stays with the bar after the accept; the test borrows the pointer and must
        // not delete it.
        FigInfo* figure = lineBar().GetChosenFigure();
        ASSERT_NE(figure, nullptr);
        std::vector<std::pair<CString, int>> nodes;
        for (SegmentPnt* n = figure->firstNode; n; n = n->next)
            nodes.emplace_back(n->pnt.idTxt, n->nodeType);
        // The fields are filled as start, end, centre, but the nodes run start, centre, end. The
        // direction of the arc survives just in the type of the centre node.
        EXPECT_EQ(nodes, (std::vector<std::pair<CString, int>>{{L"A", 0}, {L"C", k.centreType}, {L"B", 0}}));
        EXPECT_NE(frame->GetUIMode(), 11);
    }
}

// The bar works on the picked figure itself, not on a copy, so Reverse turns the chain the test
// built: 1, 2, 3 becomes 3, 2, 1. The description has to follow, from "From: 1" to "From: 3".
TEST_F(LineBarTest, ReverseInFigureKindTurnsTheStoredFigure) {
    CFigures figures;
    services.figures = &figures;
    CgPoint& p1 = AddPoint(L"1", 0, 0, 0, &projectGroup);
    CgPoint& p2 = AddPoint(L"2", 10, 0, 0, &projectGroup);
    CgPoint& p3 = AddPoint(L"3", 10, 10, 0, &projectGroup);
    LooseFigure loose({{&p1, 0}, {&p2, 0}, {&p3, 0}});
    Start();
    frame->NotifyFigurePicked(loose.figure->firstNode);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(lineBar().GetChosenFigure(), loose.figure);
    EXPECT_NE(lineBar().GetDescription().Find(L"From: 1"), -1);
    // Reverse is checked after the update because its enabled state depends on the figure chosen
    // just before.
    UpdateButtons();
    ASSERT_TRUE(Enabled(lineBar(), CSelectLineToolbar::kReverse));
    TestHarness::Tap(&lineBar(), CSelectLineToolbar::kReverse);
    EXPECT_EQ(loose.ids(), (std::vector<CString>{L"3", L"2", L"1"}));
    EXPECT_NE(lineBar().GetDescription().Find(L"From: 3"), -1);
}

TEST_F(LineBarTest, AcceptedSegmentIsACopyOfItsNodes) {
    CgPoint& p1 = AddPoint(L"1", 0, 0, 0, &projectGroup);
    CgPoint& p2 = AddPoint(L"2", 10, 0, 0, &projectGroup);
    CgPoint& p3 = AddPoint(L"3", 15, 5, 0, &projectGroup);
    CgPoint& p4 = AddPoint(L"4", 10, 10, 0, &projectGroup);
    // A straight piece, then an arc about 3 from 2 to 4.
    LooseFigure loose({{&p1, 0}, {&p2, 0}, {&p3, SegmentPnt::kArcCentreShort}, {&p4, 0}});
    // A picked segment is named by the node it starts at. Node 2 starts the arc, so the piece
    // takes in the centre 3 and the end 4, not just the next node.
    SegmentPnt* second = loose.figure->firstNode->next;
    Start();
    Choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kSegment);
    frame->NotifyFigurePicked(second);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(lineBar().IsPreviewDrawn(), 1);
    TestHarness::Tap(&lineBar(), CSelectLineToolbar::kAccept);
    FigInfo* copy = lineBar().GetChosenFigure();
    ASSERT_NE(copy, nullptr);
    // The pointer must differ, since the accepted piece is a figure of its own and the source
    // keeps its four nodes.
    ASSERT_NE(copy, loose.figure);
    std::vector<std::pair<CString, int>> nodes;
    for (SegmentPnt* n = copy->firstNode; n; n = n->next)
        nodes.emplace_back(n->pnt.idTxt, n->nodeType);
    EXPECT_EQ(nodes, (std::vector<std::pair<CString, int>>{{L"2", 0}, {L"3", 1}, {L"4", 0}}));
    EXPECT_EQ(loose.ids().size(), 4u);
}

// One smooth node is enough to refuse the whole figure. Nothing is chosen, and the reason appears
// in the bar's description, not in a dialog; no responder is set up here.
TEST_F(LineBarTest, FigureWithSmoothNodesIsRefused) {
    CgPoint& p1 = AddPoint(L"1", 0, 0, 0, &projectGroup);
    CgPoint& p2 = AddPoint(L"2", 10, 0, 0, &projectGroup);
    LooseFigure loose({{&p1, 0}, {&p2, SegmentPnt::kSmooth}});
    Start();
    frame->NotifyFigurePicked(loose.figure->firstNode);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(lineBar().GetChosenFigure(), nullptr);
    EXPECT_NE(lineBar().GetDescription().Find(CString(CLoadStr(32080))), -1);
}

class ViewBarTest : public MapBarTest {
public:
    // The camera state comes as width, height and target together; the sizes are read just to
    // satisfy the call.
    plg::Point Target() {
        float w = 0, h = 0;
        plg::Point target;
        view->GetCameraState(w, h, target);
        return target;
    }
    // A key press goes to the window with the focus, so the button takes it first.
    void Key(UINT id, UINT key) {
        viewBar().GetDlgItem(int(id))->SetFocus();
        TestHarness::PressKey(key);
    }
};

// The camera tools exclude one another. Tapping another tool replaces the running one directly, so
// the services see pan and then zoom with nothing between; tapping the running tool turns it off.
TEST_F(ViewBarTest, ZoomReplacesPanAndOffReturnsToOrbit) {
    TestHarness::Tap(&viewBar(), CViewControlDlg::kPan);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraPan);
    TestHarness::Tap(&viewBar(), CViewControlDlg::kZoom);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraZoom);
    EXPECT_EQ(services.tools, (std::vector<int>{CMapBarServices::kToolPan, CMapBarServices::kToolZoom}));
    UpdateButtons();
    EXPECT_EQ(TestHarness::CheckState(&viewBar(), CViewControlDlg::kZoom), 1);
    EXPECT_EQ(TestHarness::CheckState(&viewBar(), CViewControlDlg::kPan), 0);

    // With the flag set, turning a tool off hands the map back to orbiting. The camera mode still
    // reads none, so the test also looks at the operator the view really holds.
    viewBar().SetOrbitFlag(1);
    TestHarness::Tap(&viewBar(), CViewControlDlg::kZoom);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraNone);
    EXPECT_EQ(services.tools.back(), CMapBarServices::kToolOrbit);
    EXPECT_NE(dynamic_cast<NDCOpCameraOrbit*>(view->GetOperator()), nullptr);
}

// The left arrow is tried under two tools: the zoom box must leave the target alone, pan must move
// it. Escape on the button ends either tool.
TEST_F(ViewBarTest, EscapeEndsTheToolAndArrowsMoveOnlyInTheirModes) {
    view->SetViewWindow(0, 100, 0, 100);
    TestHarness::Tap(&viewBar(), CViewControlDlg::kZoomBox);
    const plg::Point before = Target();
    Key(CViewControlDlg::kZoomBox, VK_LEFT);
    // An exact comparison is right here, because a key that is ignored leaves the target untouched
    // and no rounding comes in.
    EXPECT_EQ(Target().x, before.x);
    Key(CViewControlDlg::kZoomBox, VK_ESCAPE);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraNone);

    TestHarness::Tap(&viewBar(), CViewControlDlg::kPan);
    Key(CViewControlDlg::kPan, VK_LEFT);
    EXPECT_NE(Target().x, before.x);
    Key(CViewControlDlg::kPan, VK_ESCAPE);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraNone);
}

// The same key sent to the map's pane instead of a button: without a tool it does nothing, with
// pan it moves the target.
TEST_F(ViewBarTest, ArrowsOverTheMapFollowTheCameraTool) {
    view->SetViewWindow(0, 100, 0, 100);
    const plg::Point before = Target();
    pane.SetFocus();
    TestHarness::PressKey(VK_LEFT);
    EXPECT_EQ(Target().x, before.x);
    TestHarness::Tap(&viewBar(), CViewControlDlg::kPan);
    // The pane is given the focus again because a button was tapped in between.
    pane.SetFocus();
    TestHarness::PressKey(VK_LEFT);
    EXPECT_NE(Target().x, before.x);
}

// The read-out is switched on once, before the loop, and its state carries from case to case. Type
// 2 leaves it at 1 and type 64 turns it to 0, so the last row shows that the button is off and
// that the read-out stays hidden.
TEST_F(ViewBarTest, ObservationButtonIsOffWithoutAnInstrumentAndHidesTheReadOut) {
    frameServices.SetObservationBar(1);
    const struct {
        int type;
        bool enabled;
        int shownAfter;
    } cases[] = {{2, true, 1}, {64, false, 0}, {1, false, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        app.SetInstType(k.type);
        // The update does both jobs: it sets the button's state for the new type and hides the
        // read-out when the button goes off.
        UpdateButtons();
        EXPECT_EQ(Enabled(viewBar(), CViewControlDlg::kObservation), k.enabled);
        EXPECT_EQ(frameServices.GetObservationBar(), k.shownAfter);
    }
}

TEST_F(ViewBarTest, PageButtonSwapsTheButtonHalves) {
    EXPECT_TRUE(viewBar().GetDlgItem(CViewControlDlg::kZoom)->IsWindowVisible());
    EXPECT_FALSE(viewBar().GetDlgItem(CViewControlDlg::kGrey)->IsWindowVisible());
    TestHarness::Tap(&viewBar(), CViewControlDlg::kPage);
    EXPECT_FALSE(viewBar().GetDlgItem(CViewControlDlg::kZoom)->IsWindowVisible());
    EXPECT_TRUE(viewBar().GetDlgItem(CViewControlDlg::kGrey)->IsWindowVisible());
}

// The 3D bar over a known scene. Start3D goes in through the view bar, as a user would, and checks
// that the mode has changed.
class Bar3DTest : public MapBarTest {
public:
    void SetUp() override {
        MapBarTest::SetUp();
        plg::OpenSegmentByKey(model->GetModelKey());
        // A closed outline 50 by 20 that rises by 2, so the scene has extents from which the first
        // grid settings can be worked out.
        const plg::Point outline[] = {{0, 0, 0}, {50, 0, 0}, {50, 20, 2}, {0, 20, 2}, {0, 0, 0}};
        plg::InsertPolyline(outline);
        plg::CloseSegment();
    }
    void Start3D() {
        TestHarness::Tap(&viewBar(), CViewControlDlg::kPage);
        TestHarness::Tap(&viewBar(), CViewControlDlg::k3D);
        ASSERT_EQ(frame->GetUIMode(), 14);
    }
    // Turns the shown text back into a number through the services' unit settings. The text is
    // rounded for display, so comparisons with it allow 0.001 where stored values are held to
    // 1e-9.
    double FieldValue(CDialog& d, UINT id) {
        return services.Utility().ParseUnitLen(TestHarness::Text(&d, int(id)), 0, 0, 0, nullptr, 0, 0);
    }
};

TEST_F(Bar3DTest, FirstSettingsTakeOneFifthOfTheExtents) {
    Start3D();
    double length = 0, spacing = 0;
    // The fields are read while the dialog is open, then OnOK stores them; the grid checked below
    // is what the bar kept.
    ModalResponders::AnswerDialogOfClass<C3DSettingsDlg>([&](CDialog& d) {
        length = FieldValue(d, C3DSettingsDlg::kLengthX);
        spacing = FieldValue(d, C3DSettingsDlg::kSpacingX);
        static_cast<C3DSettingsDlg&>(d).OnOK();
    });
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kSettings);
    const C3DSettingsDlg::Grid& grid = bar3D().GetSettings().GetGrid();
    plg::Point min, max;
    ASSERT_TRUE(plg::ComputeBoundingCuboid(view->GetSceneKey(), min, max));
    EXPECT_NEAR(grid.lengthX, max.x - min.x, 1e-4);
    EXPECT_NEAR(grid.lengthY, max.y - min.y, 1e-4);
    // Guards against an empty or partial bounding box: the outline alone is 50 long, so the first
    // spacing is at least 10.
    EXPECT_GE(grid.lengthX, 50);
    EXPECT_NEAR(grid.spacingX, grid.lengthX / 5, 1e-9);
    EXPECT_NEAR(grid.spacingY, grid.lengthY / 5, 1e-9);
    EXPECT_NEAR(length, grid.lengthX, 0.001);
    EXPECT_NEAR(spacing, grid.spacingX, 0.001);
}

TEST_F(Bar3DTest, SpacingOfZeroIsRefusedAndTheLastValueKept) {
    Start3D();
    CString refusal;
    // The refusal opens on top of the settings dialog, so both answers are registered before the
    // tap that opens the settings.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        refusal = static_cast<CPrompt&>(d).GetMessageText();
        d.EndDialog(2);
    });
    CString shown;
    ModalResponders::AnswerDialogOfClass<C3DSettingsDlg>([&](CDialog& d) {
        d.GetDlgItem(C3DSettingsDlg::kSpacingX)->SetFocus();
        ::SetWindowText(::GetDlgItem(d.GetSafeHwnd(), C3DSettingsDlg::kSpacingX), L"0");
        // Leaving the field is what has its text checked. The value is then read back after the
        // refusal and before OK, to see what the dialog put in place of the 0.
        d.GetDlgItem(C3DSettingsDlg::kSpacingY)->SetFocus();
        TestHarness::PumpUntilIdle();
        shown = TestHarness::Text(&d, C3DSettingsDlg::kSpacingX);
        static_cast<C3DSettingsDlg&>(d).OnOK();
    });
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kSettings);
    EXPECT_EQ(refusal, CString(CLoadStr(20039)));
    const C3DSettingsDlg::Grid& grid = bar3D().GetSettings().GetGrid();
    // The spacing is still the first proposal, a fifth of the length, so the refused 0 never
    // reached the stored grid.
    EXPECT_NEAR(grid.spacingX, grid.lengthX / 5, 1e-9);
    EXPECT_NEAR(services.Utility().ParseUnitLen(shown, 0, 0, 0, nullptr, 0, 0), grid.spacingX, 0.001);
}

// The 3D bar borrows the point tool: the mode changes to point selection under the bar's own
// prompt, and Accept brings back mode 14 with the camera aimed at the point.
TEST_F(Bar3DTest, TargetPointAimsTheCamera) {
    CgPoint& point = AddPoint(L"9", 30, 10, 1, &projectGroup);
    Start3D();
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kTarget);
    ASSERT_EQ(frame->GetUIMode(), CMainFrame::kModeSelectPoint);
    EXPECT_EQ(view->GetPromptText(), CString(CLoadStr(C3DCtrlBar::kPromptTarget)));
    frame->NotifyPointPicked(&point, 0);
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kAccept);
    EXPECT_EQ(frame->GetUIMode(), 14);
    EXPECT_EQ(bar3D().GetTargetName(), L"9");
    float w = 0, h = 0;
    plg::Point target;
    view->GetCameraState(w, h, target);
    // In project coordinates.
    EXPECT_NEAR(target.x, 30, 1e-3);
    EXPECT_NEAR(target.y, 10, 1e-3);
}

// Picking an origin can't happen under a modal dialog, so the settings close, the point tool runs,
// and Accept opens them again. The first answer taps the pick button and the second confirms;
// eastings therefore holds one entry for each opening.
TEST_F(Bar3DTest, PickedOriginReopensTheSettingsWithIt) {
    CgPoint& point = AddPoint(L"9", 30, 10, 1, &projectGroup);
    Start3D();
    std::vector<double> eastings;
    ModalResponders::AnswerDialogOfClass<C3DSettingsDlg>([&](CDialog& d) {
        eastings.push_back(FieldValue(d, C3DSettingsDlg::kEasting));
        TestHarness::Tap(&d, C3DSettingsDlg::kPickOrigin);
    });
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kSettings);
    ASSERT_EQ(frame->GetUIMode(), CMainFrame::kModeSelectPoint);
    EXPECT_EQ(view->GetPromptText(), CString(CLoadStr(C3DCtrlBar::kPromptOrigin)));
    // Registered before Accept, since that tap reopens the dialog and waits inside it.
    ModalResponders::AnswerDialogOfClass<C3DSettingsDlg>([&](CDialog& d) {
        eastings.push_back(FieldValue(d, C3DSettingsDlg::kEasting));
        static_cast<C3DSettingsDlg&>(d).OnOK();
    });
    frame->NotifyPointPicked(&point, 0);
    TestHarness::Tap(&pointBar(), CSelectPointToolbar::kAccept);
    ASSERT_EQ(eastings.size(), 2u);
    EXPECT_NEAR(eastings[1], 30, 0.001);
    // The stored origin is compared far more tightly than the field, because it doesn't pass
    // through the rounded text.
    EXPECT_NEAR(bar3D().GetSettings().GetGrid().origin.east, 30, 1e-9);
    EXPECT_EQ(frame->GetUIMode(), 14);
}

// Closing clears the orbit flag along with the tool, so the map falls back to the default tool and
// not to orbiting. The grids are settings of the scene and stay shown.
TEST_F(Bar3DTest, CloseEndsOrbitingAndKeepsTheGrids) {
    Start3D();
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kOrbit);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraOrbit);
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kHorizontalGrid);
    EXPECT_EQ(bar3D().GetSettings().IsHorizontalShown(), 1);
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kClose);
    EXPECT_NE(frame->GetUIMode(), 14);
    EXPECT_EQ(viewBar().GetOrbitFlag(), 0);
    EXPECT_EQ(viewBar().GetCameraMode(), CViewControlDlg::kCameraNone);
    EXPECT_EQ(services.tools.back(), CMapBarServices::kToolDefault);
    EXPECT_EQ(bar3D().GetSettings().IsHorizontalShown(), 1);
}

} // namespace
