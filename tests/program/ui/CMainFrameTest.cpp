// The main frame: bars per UI mode, docking order, the close question, the current modeless
// dialog, the tool activations, the hand-over from instrument threads, power notices, the key and
// tap filter, map navigation and the help pages.
#include "DialogTestSupport.h"
#include "FrameTestSupport.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CLinkScreens.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CSubject.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/Object.h"

#include <fstream>
#include <functional>
#include <thread>

namespace {

using B = MainFrameBar;

// The fixture's default size is a portrait one: services.IsLandscape() answers 0 for it, which the
// docking test below relies on.
class CMainFrameTest : public FrameTest {};

// Wider than high, so that services.IsLandscape() answers 1 and the frame takes its other docking
// order.
class LandscapeFrameTest : public FrameTest {
protected:
    LandscapeFrameTest() : FrameTest(320, 240) {}
};

// Gives the bar's place in the frame's list of control bars, found by comparing pointers, so that
// tests can compare docking order. The answer is -1 when the slot's bar is not in the list.
int indexOf(const CMainFrame& f, B slot) {
    const auto& bars = f.GetControlBars();
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i] == f.GetBar(slot)) return int(i);
    return -1;
}

TEST_F(CMainFrameTest, StartUpRunsOnceFromTheQueueAndLeavesTheFirstBarsHidden) {
    // This has to come before makeFrame: when that returns, start-up has already run and the first
    // bars have been chosen.
    services.projectOpened = 0;
    CMainFrame& f = makeFrame();
    EXPECT_EQ(services.startUps, 1);
    EXPECT_EQ(AfxGetMainWnd(), &f);
    EXPECT_EQ(f.GetUIMode(), 3);
    // Building and showing are separate: every slot of the table has its bar object although none
    // is visible yet.
    for (const MainFrameBarInfo& info : kMainFrameBars)
        EXPECT_NE(f.GetBar(info.slot), nullptr);
    EXPECT_TRUE(shownBars().empty());
}

TEST_F(CMainFrameTest, EachModeShowsItsBarWithTheMeasuringAndViewControlBarsOfTheTable) {
    struct Case {
        // Mode numbers share the measuring and view control bars in different mixtures. Mode 23
        // shows no view control bar, modes 5, 10, 29 and 32 no measuring bar, and 99, which has no
        // bar of its own, falls back to the view control bar alone.
        int mode;
        std::vector<B> bars; // in slot order
    };
    const std::vector<Case> cases = {
        {3, {B::Measuring, B::ViewControl, B::Topo1}},
        {4, {B::Measuring, B::ViewControl, B::Topo2}},
        {5, {B::ViewControl, B::PointTool}},
        {7, {B::Measuring, B::ViewControl, B::Stake}},
        {8, {B::Measuring, B::ViewControl}},
        {10, {B::ViewControl, B::SelectPoint}},
        {16, {B::ViewControl}},
        {20, {B::Measuring, B::ViewControl, B::MapTool}},
        {23, {B::Measuring, B::Stake, B::SectionView}},
        {27, {B::Measuring, B::ViewControl, B::Resection}},
        {29, {B::ViewControl, B::TemplateSave}},
        {32, {B::ViewControl, B::SelectedArea}},
        {33, {B::Measuring, B::ViewControl, B::GroupCode}},
        {99, {B::ViewControl}},
    };
    CMainFrame& f = makeFrame();
    // All rows run on the same frame, so a row also checks that the bar of the row before is
    // hidden again. The comparison depends on order, which is why the rows list their bars in slot
    // order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        f.SetUIMode(c.mode);
        f.SetCmdMenu(1);
        EXPECT_EQ(shownBars(), c.bars);
    }
}

TEST_F(CMainFrameTest, AModeSwitchLaysTheBarsOutOnceAndNotAtAllWhenNothingChanges) {
    CMainFrame& f = makeFrame();
    f.SetCmdMenu(1);
    // The layout asked for by the first SetCmdMenu must be finished before the count is read, or
    // it would be counted as part of the tool's start.
    TestHarness::PumpUntilIdle();
    int before = f.GetLayoutCount();
    f.ActivateAreaTool(1);
    TestHarness::PumpUntilIdle();
    // Starting the area tool changes the mode and more than one bar, yet the queue ends up with a
    // single layout.
    EXPECT_EQ(f.GetLayoutCount() - before, 1);
    before = f.GetLayoutCount();
    f.SetCmdMenu(1);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(f.GetLayoutCount(), before);
}

TEST_F(CMainFrameTest, WithoutAProjectOrAnInstrumentTheMeasuringBarsStayHidden) {
    CMainFrame& f = makeFrame();
    services.projectOpened = 0;
    f.SetUIMode(5);
    f.SetCmdMenu(1);
    EXPECT_EQ(shownBars(), (std::vector<B>{B::PointTool})); // the running tool still shows
    f.SetUIMode(3);
    f.SetCmdMenu(1);
    EXPECT_TRUE(shownBars().empty());
    // With a project open again the instrument type alone decides. Modes 3, 7, 20 and 27 all show
    // the measuring bar in the mode table above, so its absence here comes from type 64.
    services.projectOpened = 1;
    services.instType = 64;
    for (int mode : {3, 7, 20, 27}) {
        f.SetUIMode(mode);
        f.SetCmdMenu(1);
        EXPECT_FALSE(shown(B::Measuring)) << mode;
    }
}

TEST_F(CMainFrameTest, TheObservationBarFollowsItsSettingOnlyWhenAskedFor) {
    CMainFrame& f = makeFrame();
    services.SetObservationBar(1);
    // The argument decides whether the setting is looked at: with 0 the bar stays hidden although
    // the setting is on, with 1 it appears.
    f.SetCmdMenu(0);
    EXPECT_FALSE(shown(B::Observation));
    f.SetCmdMenu(1);
    EXPECT_TRUE(shown(B::Observation));
    // This call hides the bar directly; no further SetCmdMenu is needed.
    f.ShowObservationToolbar(0);
    EXPECT_FALSE(shown(B::Observation));
}

TEST_F(CMainFrameTest, APortraitFrameDocksTheMeasuringBarAfterTheBottomBars) {
    CMainFrame& f = makeFrame();
    EXPECT_EQ(services.IsLandscape(), 0);
    // The group code bar stands for the bottom bars here. A higher index means docked later, and a
    // bar docked later gets its place from the room the earlier ones leave.
    EXPECT_GT(indexOf(f, B::Measuring), indexOf(f, B::GroupCode));
    EXPECT_GT(indexOf(f, B::ViewControl), indexOf(f, B::GroupCode));
    EXPECT_EQ(f.GetBar(B::Measuring)->GetBarStyle(), CBRS_RIGHT);
}

TEST_F(LandscapeFrameTest, ALandscapeFrameDocksTheMeasuringBarFirst) {
    // The side is set before the frame is made because docking is part of building it; with 0 the
    // measuring bar gets the left edge.
    services.side = 0;
    CMainFrame& f = makeFrame();
    EXPECT_EQ(services.IsLandscape(), 1);
    EXPECT_EQ(indexOf(f, B::Measuring), 0);
    EXPECT_EQ(indexOf(f, B::Stake), 1);
    EXPECT_EQ(indexOf(f, B::ViewControl), 2);
    EXPECT_EQ(f.GetBar(B::Measuring)->GetBarStyle(), CBRS_LEFT);
}

TEST_F(CMainFrameTest, ClosingAsksOnceAndNoKeepsEverything) {
    CMainFrame& f = makeFrame();
    int asked = 0;
    // The answer must be registered before WM_CLOSE is sent, or the modal prompt would wait with
    // nobody to end it.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++asked;
        d.EndDialog(IDCANCEL);
    });
    f.SendMessage(WM_CLOSE);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(asked, 1);
    // A refused close must not have begun any teardown: the window, the bar object and its visible
    // state are checked separately.
    ASSERT_TRUE(::IsWindow(f.GetSafeHwnd()));
    EXPECT_NE(f.GetBar(B::Topo1), nullptr);
    EXPECT_TRUE(shown(B::Topo1));

    // With the quit flag set the frame goes without a question. The counter stays at 1, and the
    // window is already gone when SendMessage returns, with no pumping in between.
    services.quit = 1;
    f.SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(::IsWindow(f.GetSafeHwnd()));
}

TEST_F(CMainFrameTest, TheCurrentModelessDialogIsTheFirstAndGoesWithItsWindow) {
    CMainFrame& f = makeFrame();
    CDialog first, second;
    ASSERT_TRUE(TestHarness::CreateHost(first));
    ASSERT_TRUE(TestHarness::CreateHost(second));
    // The first dialog keeps the place: setting a second one while it is held has no effect, and
    // neither has clearing with a dialog that is not the current one.
    f.CurrentModelessDlg_Set(&first);
    f.CurrentModelessDlg_Set(&second);
    EXPECT_EQ(f.GetCurrentModelessDlg(), &first);
    f.CurrentModelessDlg_Clear(&second);
    EXPECT_EQ(f.GetCurrentModelessDlg(), &first);
    // No Clear call is made here. The frame has to notice the destroyed window itself, or it would
    // go on handing out a dialog without one. The second dialog was not queued either, so it must
    // be set again.
    first.DestroyWindow();
    EXPECT_EQ(f.GetCurrentModelessDlg(), nullptr);
    f.CurrentModelessDlg_Set(&second);
    EXPECT_EQ(f.GetCurrentModelessDlg(), &second);
}

TEST_F(CMainFrameTest, AModelessDialogBaseTellsTheFrameWhenShownAndClosed) {
    CMainFrame& f = makeFrame();
    CXGDialog dialog(555, nullptr);
    // The test never calls CurrentModelessDlg_Set or _Clear; showing and closing the dialog do the
    // registering.
    dialog.ShowModeless(1);
    EXPECT_EQ(f.GetCurrentModelessDlg(), &dialog);
    dialog.CloseModeless();
    EXPECT_EQ(f.GetCurrentModelessDlg(), nullptr);
}

// Tool activation

TEST_F(CMainFrameTest, EachToolStartsInItsModeAndItsEndRestoresTheSavedOne) {
    // A row describes one start and one end. endsBar is true where the end call also reaches the
    // bar as a second recorded call with false, and menuPosts is the number of menu messages
    // posted over the start and the end together.
    struct Case {
        const char* name;
        std::function<void(CMainFrame&, int)> activate;
        B bar;
        int mode;
        bool endsBar;
        int menuPosts;
    };
    // The lambdas bring activation calls of different shapes down to one argument, 1 to start and
    // 0 to end, so a single loop can drive them all.
    const std::vector<Case> cases = {
        {"draw", [](CMainFrame& f, int s) { f.ActivateDrawTool(s, nullptr, nullptr); }, B::Draw, 17, true, 1},
        {"pattern", [](CMainFrame& f, int s) { f.ActivatePatternTool(s, L"grid"); }, B::Pattern, 18, false,
         1},
        {"resection", [](CMainFrame& f, int s) { f.ActivateResectionTool(s); }, B::Resection, 27, true, 0},
        {"template save", [](CMainFrame& f, int s) { f.ActivateTemplateSaveTool(s); }, B::TemplateSave, 29,
         true, 1},
        {"map tool", [](CMainFrame& f, int s) { f.ActivateMapTool(s, nullptr); }, B::MapTool, 20, false, 0},
        {"invert", [](CMainFrame& f, int s) { f.ActivateInvertTool(s); }, B::Invert, 15, false, 0},
        {"area", [](CMainFrame& f, int s) { f.ActivateAreaTool(s); }, B::Area, 24, false, 0},
        {"3D", [](CMainFrame& f, int s) { f.Activate3DControlBar(s); }, B::Control3D, 14, false, 0},
        {"running offset", [](CMainFrame& f, int s) { f.ActivateOffsetIntersection(s); }, B::RunningOffset,
         12, false, 0},
        {"traverse", [](CMainFrame& f, int s) { f.ActivateTravIntersectTool(s); }, B::Traverse, 9, false, 1},
        {"road", [](CMainFrame& f, int s) { f.ActivateRoadTool(s); }, B::Road, 31, false, 0},
        {"group codes", [](CMainFrame& f, int s) { f.ActivateGroupCodeBar(s); }, B::GroupCode, 33, true, 0},
        {"point tool", [](CMainFrame& f, int s) { f.ActivatePointTool(s, nullptr); }, B::PointTool, 5, false,
         0},
    };
    CMainFrame& f = makeFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every tool is started from mode 3, which is therefore the mode it saves and must bring
        // back. Setting it anew keeps a failed row from spoiling the next.
        f.SetUIMode(3);
        neighbours.tools.clear();
        c.activate(f, 1);
        EXPECT_EQ(f.GetUIMode(), c.mode);
        EXPECT_EQ(f.GetWorkerToolbar(), f.GetBar(c.bar));
        EXPECT_TRUE(shown(c.bar));
        c.activate(f, 0);
        EXPECT_EQ(f.GetUIMode(), 3);
        EXPECT_FALSE(shown(c.bar));
        // For the draw tool this expects {Draw, true} and {Draw, false}; for the pattern tool just
        // {Pattern, true}, although its bar is hidden at the end too.
        std::vector<RecordingNeighbours::ToolCall> calls{{c.bar, true}};
        if (c.endsBar) calls.push_back({c.bar, false});
        EXPECT_EQ(neighbours.tools, calls);
        EXPECT_EQ(takeMenuPosts(), c.menuPosts);
    }
}

TEST_F(CMainFrameTest, SavedModesFollowTheirRules) {
    CMainFrame& f = makeFrame();
    // A tool started from another tool goes back to it.
    f.ActivateAreaTool(1);
    // Each tool keeps a saved mode of its own. The area tool saved 3 and went to 24; the invert
    // tool saves 24 and goes to 15, so ending them in reverse order gives 24 and then 3.
    f.ActivateInvertTool(1);
    f.ActivateInvertTool(0);
    EXPECT_EQ(f.GetUIMode(), 24);
    f.ActivateAreaTool(0);
    EXPECT_EQ(f.GetUIMode(), 3);
    // Started twice, its saved mode is its own: the end goes to 3.
    f.ActivateAreaTool(1);
    f.ActivateAreaTool(1);
    f.ActivateAreaTool(0);
    EXPECT_EQ(f.GetUIMode(), 3);
    // Never started: the select-line tool's saved mode starts at 0.
    f.ActivateSelectLineTool(0, nullptr, 0);
    EXPECT_EQ(f.GetUIMode(), 0);
    // The worker tool does not bring back the mode it was started from: begun in 20, it ends in 3.
    f.SetUIMode(20);
    f.ActivateWorkerTool(1, nullptr);
    f.ActivateWorkerTool(0, nullptr);
    EXPECT_EQ(f.GetUIMode(), 3);
    // The line command bar starts only from the topo, point and line modes.
    f.SetUIMode(7);
    f.ActivateLineCommandBar(1, nullptr);
    EXPECT_EQ(f.GetUIMode(), 7);
    takeMenuPosts();
}

TEST_F(CMainFrameTest, AToolWhoseBarIsNotBuiltSaysSoAndLeavesTheBarsAsTheyWere) {
    // The list must be filled before makeFrame, since that is when the bars are built.
    neighbours.unbuilt = {B::Pattern, B::RunningOffset, B::Stake};
    CMainFrame& f = makeFrame();
    f.SetCmdMenu(1);
    std::vector<CString> told;
    const auto record = [&](CDialog& d) {
        told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDCANCEL);
    };
    // The starts share one frame, so each also shows that the refusal before it left nothing
    // behind: the mode is still 3, the topo bar is visible and no bar was told to start.
    for (const auto& start : std::vector<std::function<void()>>{[&] { f.ActivatePatternTool(1, CString()); },
                                                                [&] { f.ActivateOffsetIntersection(1); },
                                                                [&] {
                                                                    Pnt p(1, 2, 3);
                                                                    f.ActivateStakePoint(1, &p);
                                                                }}) {
        ModalResponders::AnswerDialogOfClass<CPrompt>(record);
        start();
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(f.GetUIMode(), 3);
        EXPECT_TRUE(shown(B::Topo1));
        EXPECT_TRUE(neighbours.tools.empty());
    }
    // One prompt per refused start. Without this stop the access to told[0] below could run past
    // the end of an empty list.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].Find(L"not built yet"), -1) << told[0].utf8();
}

TEST_F(CMainFrameTest, EscapeEndsTheRunningToolAndTheMainBarComesBack) {
    CMainFrame& f = makeFrame();
    for (const auto& start : std::vector<std::function<void()>>{
             [&] { f.ActivateDrawTool(1, nullptr, nullptr); },
             [&] { f.ActivateSelectPointTool(1, L"Pick", L"", nullptr, 0, nullptr, 0); },
             [&] { f.ActivateSelectLineTool(1, nullptr, 0); }, [&] { f.Activate3DControlBar(1); }}) {
        start();
        f.SetCmdMenu(1);
        // Without this check a start that did nothing would pass unnoticed, as mode 3 is also what
        // the Escape key has to bring back.
        ASSERT_NE(f.GetUIMode(), 3);
        EXPECT_FALSE(shown(B::Topo1));
        TestHarness::PressKey(VK_ESCAPE);
        f.SetCmdMenu(1);
        EXPECT_EQ(f.GetUIMode(), 3);
        EXPECT_TRUE(shown(B::Topo1));
    }
    takeMenuPosts();
}

TEST_F(CMainFrameTest, StakeSurfaceEndsInTopoModeFromThePointStakeout) {
    CMainFrame& f = makeFrame();
    f.SetUIMode(20);
    Pnt p(1, 2, 3);
    f.ActivateStakePoint(1, &p);
    EXPECT_EQ(f.GetUIMode(), 7);
    f.ActivateStakeSurface(1);
    EXPECT_EQ(f.IsSurfaceStaking(), 1);
    // The stakeout was started from mode 20, but with surface staking on its end leads to 3, and
    // the same call switches surface staking off.
    f.ActivateStakePoint(0, nullptr);
    EXPECT_EQ(f.GetUIMode(), 3);
    EXPECT_EQ(f.IsSurfaceStaking(), 0);
    // Without a point only the stake bar is told.
    f.SetUIMode(4);
    neighbours.tools.clear();
    f.ActivateStakePoint(1, nullptr);
    EXPECT_EQ(f.GetUIMode(), 4);
    EXPECT_EQ(neighbours.tools, (std::vector<RecordingNeighbours::ToolCall>{{B::Stake, true}}));
}

TEST_F(CMainFrameTest, TheInverseToolReturnsItsResultToTheAskingFieldOrPostsTheMenu) {
    CMainFrame& f = makeFrame();
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CEditEx field;
    ASSERT_TRUE(field.Create(WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &host, 300));
    // The field is set up with the same kind that is passed to the tool below.
    field.Init(CEditEx::kInverse4, nullptr);
    f.ActivateInverseTool(1, nullptr, &field, CEditEx::kInverse4);
    EXPECT_EQ(f.GetUIMode(), 19);
    // The end call names no field, so the frame must have kept the one given at the start. It gets
    // both the text and the value.
    f.ActivateInverseTool(0, nullptr, nullptr, 0);
    EXPECT_EQ(TestHarness::Text(&host, 300), L"12.345");
    EXPECT_DOUBLE_EQ(field.GetValue(), 12.345);
    EXPECT_EQ(takeMenuPosts(), 0);
    // With no field to take the result, the end posts the menu message instead; with a field there
    // was no post.
    f.ActivateInverseTool(1, nullptr, nullptr, 0);
    f.ActivateInverseTool(0, nullptr, nullptr, 0);
    EXPECT_EQ(takeMenuPosts(), 1);
}

TEST_F(CMainFrameTest, TheOffsetToolWithoutALinePicksOneFirst) {
    CMainFrame& f = makeFrame();
    int figure = 0;
    // The address serves only as an identity: the same pointer must come out as the item the
    // offset tool is started with.
    neighbours.pickedFigure = &figure;
    // With no line given, the frame goes to the line picking mode 11 first and has to remember the
    // offset request until the pick is over.
    f.ActivateOffsetTool(1, nullptr, nullptr, 1, nullptr, 1);
    EXPECT_EQ(f.GetUIMode(), 11);
    // Ending the pick starts the waiting offset tool with the picked figure, so the mode goes from
    // 11 to 13 and not back to 3.
    f.ActivateSelectLineTool(0, nullptr, 0);
    EXPECT_EQ(f.GetUIMode(), 13);
    EXPECT_EQ(neighbours.lastStart.item, &figure);
    // The mode returns to 3 and not to the 11 in between, and the whole chain posts the menu once.
    f.ActivateOffsetTool(0, nullptr, nullptr, 0, nullptr, 1);
    EXPECT_EQ(f.GetUIMode(), 3);
    EXPECT_EQ(takeMenuPosts(), 1);
}

// Plays the object that asked for a pick and keeps the callbacks in the order they arrive, so that
// the number of calls can be checked as well as their arguments.
class PickRecorder : public Object {
public:
    void toXml(FStream&) const override {}
    void InputCallback(int code, void* item, long extra, unsigned kind) override {
        calls.push_back({code, item, extra, kind});
    }
    struct Call {
        int code;
        void* item;
        long extra;
        unsigned kind;
    };
    std::vector<Call> calls;
};

TEST_F(CMainFrameTest, PicksReachTheRequesterWithTheirKinds) {
    CMainFrame& f = makeFrame();
    f.NotifyNothingPicked(); // no requester: nothing
    PickRecorder requester;
    // From here on the notices have a receiver. The callback code is the same for all of them, so
    // the receiver tells them apart by the kind.
    f.SetToolState(2, &requester);
    int figure = 0;
    f.NotifyPointPicked(nullptr, 7);
    f.NotifyAlignmentPicked(&figure);
    f.NotifyNothingPicked();
    // Five notices make four calls, because a null figure is dropped. A null point is not: it
    // arrives as kind 2 with its extra value 7.
    f.NotifyFigurePicked(nullptr);
    f.NotifyFigurePicked(&figure);
    ASSERT_EQ(requester.calls.size(), 4u);
    EXPECT_EQ(requester.calls[0].kind, 2u);
    EXPECT_EQ(requester.calls[0].extra, 7);
    EXPECT_EQ(requester.calls[1].kind, 10u);
    EXPECT_EQ(requester.calls[2].kind, 9u);
    EXPECT_EQ(requester.calls[3].kind, 3u);
    for (const auto& c : requester.calls)
        EXPECT_EQ(c.code, 2382);
}

// Hand-over from instrument threads

TEST_F(CMainFrameTest, AWorkerThreadsLatestValuesReachTheScreenOnTheUserInterfaceThread) {
    CMainFrame& f = makeFrame();
    // Both track updates are posted before the queue is pumped. Each brings a delivery, but the
    // values are read only then, so the second set {4, 5, 6, 0.5, 90} arrives twice and the first
    // never.
    std::thread driver([&f] {
        f.PostTrackUpdate(1, 2, 3, 0, 0);
        f.PostTrackUpdate(4, 5, 6, 0.5, 90);
        Shot observation;
        // The observation has no distance, so the one from the last shot fills in: the bar gets
        // circle 10 from the first and distance 25.5 from the second.
        observation.InitShot(10, 90, UNDEFINED_VALUE, 1.5);
        Shot last;
        last.InitShot(0, 0, 25.5, 0);
        // Both shots are locals of the thread and gone before the pump, so the frame has to take
        // over their values during this call.
        f.PostStakeBarUpdate(&observation, &last);
    });
    driver.join();
    // Checked after the join and before the pump: the posting thread itself must not have touched
    // the screen.
    EXPECT_TRUE(neighbours.tracks.empty());
    TestHarness::PumpUntilIdle();
    const std::vector<double> second{4, 5, 6, 0.5, 90};
    EXPECT_EQ(neighbours.tracks, (std::vector<std::vector<double>>{second, second}));
    ASSERT_EQ(neighbours.stakeShots.size(), 1u);
    EXPECT_EQ(neighbours.stakeShots[0].hzCircle, 10);
    EXPECT_EQ(neighbours.stakeShots[0].slopeDist, 25.5);
}

TEST_F(CMainFrameTest, ALinkStopEndsMultiSetsOnlyInTheirModeAndAlwaysDisconnects) {
    CMainFrame& f = makeFrame();
    // The frame's messages are known by name; this turns the name into the number SendMessage
    // needs.
    const UINT stop = CMainFrame::Message(L"CGPSSerial_T2_STOPTS");
    f.SendMessage(stop);
    EXPECT_TRUE(neighbours.multiSets.empty());
    EXPECT_EQ(neighbours.disconnects, 1);
    // The first stop only disconnected. In multi set mode the same message also ends the sets,
    // recorded as 17, and disconnects again.
    f.SetMultiSetMode(1);
    f.SendMessage(stop);
    EXPECT_EQ(neighbours.multiSets, (std::vector<int>{17}));
    EXPECT_EQ(neighbours.disconnects, 2);
}

TEST_F(CMainFrameTest, AClosedSocketPostsTheLinkStopToTheFrameFromItsReaderThread) {
    makeFrame();
    CLinkScreens screens;
    CLinkServices::Install(&screens);
    std::thread reader([] { CLinkServices::Current().PostSocketClosed(); });
    reader.join();
    // The services are taken out only after the join, as the reader still uses them, and before
    // the local screens object goes. The posted message is already in the queue and no longer
    // needs them.
    CLinkServices::Install(nullptr);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(neighbours.disconnects, 1);
    destroyFrame();
    // With the frame gone the post must report failure instead of going to a dead window.
    EXPECT_FALSE(CMainFrame::PostToFrame(L"CGPSSerial_T2_STOPTS"));
}

TEST_F(CMainFrameTest, TheSelectPointToolHandsTheChosenPointToTheAskingField) {
    CMainFrame& f = makeFrame();
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CEditEx field;
    ASSERT_TRUE(field.Create(WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &host, 300));
    field.Init(CEditEx::kSelectPoint, nullptr);
    f.ActivateSelectPointTool(1, L"Pick", L"", nullptr, 0, &field, 0);
    EXPECT_EQ(f.GetUIMode(), 10);
    EXPECT_EQ(f.GetToolState(), 2);
    // Set between start and end, because the tool asks for the chosen text when it ends. The end
    // call itself carries neither text nor field.
    neighbours.selectText = L"STN12";
    f.ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    EXPECT_EQ(f.GetUIMode(), 3);
    EXPECT_EQ(TestHarness::Text(&host, 300), L"STN12");
    EXPECT_EQ(takeMenuPosts(), 0);
    // The same round without a field: nobody takes the point, so the menu message is posted.
    f.ActivateSelectPointTool(1, L"Pick", L"", nullptr, 0, nullptr, 0);
    f.ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    EXPECT_EQ(takeMenuPosts(), 1);
}

TEST_F(CMainFrameTest, AMeasureNoticeBeforeAnyObserverNotifiesNobody) {
    CMainFrame& f = makeFrame();
    // The notice must cope with an empty list: the subject exists afterwards and still counts no
    // observers.
    f.SendMessage(CMainFrame::Message(L"T2_Measure"));
    ASSERT_NE(f.GetObservers(), nullptr);
    EXPECT_EQ(f.GetObservers()->GetObserverCount(), 0);
}

TEST_F(CMainFrameTest, OnlyTheExactSuspendAndResumeNoticesAct) {
    // The frame is put together by hand instead of through makeFrame, because the power source has
    // to be in place before Create. The plain pointer stays usable after the move only as long as
    // the frame owns the source.
    auto source = std::make_unique<FakePowerNoticeSource>();
    FakePowerNoticeSource* power = source.get();
    frame = std::make_unique<CMainFrame>();
    frame->SetPowerSource(std::move(source));
    ASSERT_TRUE(frame->Create(nullptr, L"Quovale"));
    TestHarness::PumpUntilIdle();
    ASSERT_TRUE(power->IsRunning());
    // Of the four notices two act, one suspend and one resume. A transition to another state and
    // the second resume notice change nothing.
    power->Send(kPowerTransition, 0x10000); // screen off
    power->Send(kPowerTransition, kPowerStateSuspend);
    power->Send(kPowerResume, 1);
    power->Send(kPowerResume, 0);
    // The source works on a thread of its own, so it is emptied first and the frame's queue after
    // it; the other way round a notice could still be on its way.
    power->Drain();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(services.suspends, 1);
    EXPECT_EQ(services.resumes, 1);
    // The frame stops and joins the source's thread before it goes.
    destroyFrame();
}

// Keys and taps

TEST_F(CMainFrameTest, EnterRunsMeasurePointAndAConsumedArrowDoesNotMoveTheMap) {
    CMainFrame& f = makeFrame();
    neighbours.navigation = 6;
    f.SetFocus();
    TestHarness::PressKey(VK_RETURN);
    // The Enter key arrives as command 2587 on the measuring bar, although the focus is on the
    // frame.
    EXPECT_EQ(bar(B::Measuring).commands, (std::vector<UINT>{2587}));
    keyMap.SetKey(28, VK_LEFT); // main menu on the left arrow
    TestHarness::PressKey(VK_LEFT);
    // Navigation mode 6 would pan on this key, as the next lines show, so an empty list means the
    // key map took it first.
    EXPECT_TRUE(neighbours.moves.empty());
    // In the resection mode the key map is not asked and the arrows navigate.
    f.SetUIMode(27);
    TestHarness::PressKey(VK_LEFT);
    EXPECT_EQ(neighbours.moves, (std::vector<RecordingNeighbours::Move>{{'p', 1, 0}}));
}

TEST_F(CMainFrameTest, ArrowKeysMoveTheMapByTheNavigationMode) {
    struct Case {
        int navigation;
        // A move is its kind and a step in x and y. The left arrow gives +1 and the right one -1.
        // In mode 1 the sideways keys pan while up and down send 'z' steps, and modes 0 and 5
        // ignore the arrows.
        std::vector<RecordingNeighbours::Move> moves; // left, right, up, down
    };
    const std::vector<Case> cases = {
        {6, {{'p', 1, 0}, {'p', -1, 0}, {'p', 0, -1}, {'p', 0, 1}}},
        {1, {{'p', 1, 0}, {'p', -1, 0}, {'z', 1, 0}, {'z', -1, 0}}},
        {12, {{'o', 1, 0}, {'o', -1, 0}, {'o', 0, -1}, {'o', 0, 1}}},
        {0, {}},
        {5, {}},
    };
    CMainFrame& f = makeFrame();
    f.SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navigation);
        neighbours.navigation = c.navigation;
        neighbours.moves.clear();
        for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
            TestHarness::PressKey(key);
        EXPECT_EQ(neighbours.moves, c.moves);
    }
}

TEST_F(CMainFrameTest, WheelAndPanMessagesStepTheMapOnceAProjectIsOpen) {
    CMainFrame& f = makeFrame();
    f.SendMessage(WM_MOUSEWHEEL, WPARAM(-120));
    f.SendMessage(0x207, 5);
    EXPECT_EQ(neighbours.moves, (std::vector<RecordingNeighbours::Move>{{'z', -1, 0}, {'p', 0, 1}}));
    // Without a project the wheel message is dropped, so the count stays at the two moves made
    // before.
    services.projectOpened = 0;
    f.SendMessage(WM_MOUSEWHEEL, 120);
    EXPECT_EQ(neighbours.moves.size(), 2u);
}

// The bar's own controls are hidden, so a tap reaches the button a test adds.
void hideControls(CWnd& bar) {
    // Goes through the direct children only. It has to run before a test creates its own button,
    // which would otherwise be hidden too.
    for (CWnd* child = bar.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        child->ShowWindow(SW_HIDE);
}

TEST_F(CMainFrameTest, TapsOnTheMapGoBackToTheModelessDialogExceptTheMultiSetOne) {
    CMainFrame& f = makeFrame();
    RecordingBar& topo = bar(B::Topo1);
    hideControls(topo);
    CButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(2, 2, 60, 20), &topo, 400));
    CDialog dialog;
    // The dialog begins at y 100, well below the button, so it cannot cover the spot that is
    // tapped.
    ASSERT_TRUE(TestHarness::CreateHost(dialog, RECT{0, 100, 120, 180}));
    f.CurrentModelessDlg_Set(&dialog);
    // The focus starts on the bar, so finding it on the dialog afterwards proves that the
    // swallowed tap moved it.
    topo.SetFocus();
    TestHarness::Tap(button.GetSafeHwnd());
    EXPECT_TRUE(topo.commands.empty());
    EXPECT_EQ(::GetFocus(), dialog.GetSafeHwnd());
    // Same dialog, same button: being known as the multi set dialog is the only difference, and
    // now the tap arrives as command 400.
    f.SetMultiSetDialog(&dialog);
    TestHarness::Tap(button.GetSafeHwnd());
    EXPECT_EQ(topo.commands, (std::vector<UINT>{400}));
}

TEST_F(CMainFrameTest, TapsGoOnWhileAComboBoxHasTheFocus) {
    CMainFrame& f = makeFrame();
    RecordingBar& topo = bar(B::ViewControl);
    hideControls(topo);
    CButton button;
    ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(2, 2, 60, 20), &topo, 400));
    CDialog dialog;
    ASSERT_TRUE(TestHarness::CreateHost(dialog, RECT{0, 100, 120, 180}));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(2, 2, 100, 100), &dialog, 500));
    f.CurrentModelessDlg_Set(&dialog);
    // With the current dialog set, a tap on the map would be swallowed as in the test above; the
    // focus in the combo box is what lets it through.
    combo.SetFocus();
    TestHarness::Tap(button.GetSafeHwnd());
    EXPECT_EQ(topo.commands, (std::vector<UINT>{400}));
}

// Help pages

TEST_F(CMainFrameTest, HelpPagesAreLookedUpOnceAndRemembered) {
    const auto root = TestOutputPath("frame-help-root");
    // Pages left by an earlier run must go: this test itself writes Point_Toolbar.htm later on and
    // needs it to be missing at first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "help");
    std::ofstream(root / "help" / "Topo_Toolbar.htm") << "<html></html>";
    // The root is shared by the whole process, so it is kept here and put back at the end for the
    // tests that follow.
    const auto previousRoot = DeviceRoot::Root();
    DeviceRoot::SetRoot(root);
    RecordingServices dialogs;
    dialogs.helpFolder = L"\\help\\";
    CMainFrame& f = makeFrame();

    CString path;
    EXPECT_TRUE(f.GetHelpPage(3, &path));
    // The answer is the device path; ShowHelp below opens the matching path under the root.
    EXPECT_EQ(path, L"\\help\\Topo_Toolbar.htm");
    // A null path is allowed when only the answer matters. Mode 16 leaves its cache entry at 0,
    // whereas the failed question for mode 8 is remembered as 2.
    EXPECT_FALSE(f.GetHelpPage(16, nullptr));
    EXPECT_EQ(f.GetHelpCache(16), 0);
    EXPECT_FALSE(f.GetHelpPage(8, nullptr));
    EXPECT_EQ(f.GetHelpCache(8), 2);
    EXPECT_FALSE(f.GetHelpPage(34, nullptr));
    EXPECT_FALSE(f.GetHelpPage(5, nullptr));
    std::ofstream(root / "help" / "Point_Toolbar.htm") << "<html></html>";
    EXPECT_FALSE(f.GetHelpPage(5, nullptr)); // missing once, missing for the run

    f.ShowHelp(3);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0], root / "help" / "Topo_Toolbar.htm");
    int boxes = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        d.EndDialog(IDOK);
    });
    // The page file exists by now, but the remembered answer counts, so a prompt appears and
    // nothing is opened.
    f.ShowHelp(5);
    EXPECT_EQ(boxes, 1);
    DeviceRoot::SetRoot(previousRoot);
}

TEST_F(CMainFrameTest, ScreenshotOfTheFrameInTopoModeAt240x320) {
    // No mode is set, as the frame starts in 3, the topo mode. The pump lets layout and painting
    // finish before the picture is taken.
    makeFrame().SetCmdMenu(1);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(TestOutputPath("mainframe-240x320.png")));
    EXPECT_EQ(shownBars(), (std::vector<B>{B::Measuring, B::ViewControl, B::Topo1}))
        << "the topo mode's bars";
}

TEST_F(LandscapeFrameTest, ScreenshotOfTheFrameInTopoModeInLandscape) {
    makeFrame().SetCmdMenu(1);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(TestOutputPath("mainframe-320x240.png")));
    // The same bars as in portrait: the screen's shape changes where they dock, not which of them
    // are shown.
    EXPECT_EQ(shownBars(), (std::vector<B>{B::Measuring, B::ViewControl, B::Topo1}))
        << "the topo mode's bars";
}

// Portrait like the default frame but with larger sides, to show the same bars with more room.
class LargeFrameTest : public FrameTest {
protected:
    LargeFrameTest() : FrameTest(480, 640) {}
};

TEST_F(LargeFrameTest, ScreenshotOfTheFrameInTopoModeAt480x640) {
    makeFrame().SetCmdMenu(1);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(TestOutputPath("mainframe-480x640.png")));
    EXPECT_EQ(shownBars(), (std::vector<B>{B::Measuring, B::ViewControl, B::Topo1}))
        << "the topo mode's bars";
}

} // namespace
