#pragma once
// A main frame on a headless screen with recording stand-ins for the application and for the
// subsystems around the frame, for the tests of the frame, the menu engine and the key map.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPlaceholderBar.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

class FrameApp : public CQVBaseApp {
public:
    CKeyMapDlg* GetKeyMap() override { return keyMap; }
    CString Calculator(CString, int) override {
        ++calculators;
        return CString();
    }
    CKeyMapDlg* keyMap = nullptr;
    int calculators = 0;
};

class RecordingFrameServices : public CMainFrameServices {
public:
    RecordingFrameServices() { Install(this); }
    ~RecordingFrameServices() override { Install(nullptr); }
    void StartUp() override {
        ++startUps;
        SetStarted(1);
    }
    void OnPowerSuspend(DWORD, DWORD) override { ++suspends; }
    void OnPowerResume() override { ++resumes; }
    void RedrawMap() override { ++redraws; }
    int IsProjectOpened() override { return projectOpened; }
    int HasProjectDoc() override { return projectDoc; }
    int GetQuitWithoutQuestion() override { return quit; }
    int GetInstType() override { return instType; }
    int GetMeasuringBarSide() override { return side; }
    CMenuApp* GetMenuApp() override { return menus; }

    int startUps = 0, suspends = 0, resumes = 0, redraws = 0;
    int projectOpened = 1, projectDoc = 1, quit = 0, instType = 2, side = 1;
    CMenuApp* menus = nullptr;
};

// A bar that records the commands sent to it; it stands for a bar that is built.
class RecordingBar : public CXGToolbar {
public:
    BOOL OnCommand(WPARAM wp, LPARAM) override {
        commands.push_back(UINT(LOWORD(wp)));
        return TRUE;
    }
    std::vector<UINT> commands;
};

class RecordingNeighbours : public CFrameNeighbourServices {
public:
    struct ToolCall {
        MainFrameBar bar;
        bool start;
        bool operator==(const ToolCall&) const = default;
    };
    RecordingNeighbours() { Install(this); }
    ~RecordingNeighbours() override { Install(nullptr); }

    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override {
        if (unbuilt.count(slot)) return std::make_unique<CPlaceholderBar>();
        return std::make_unique<RecordingBar>();
    }
    int StartTool(MainFrameBar bar, const ToolStart& start) override {
        tools.push_back({bar, true});
        lastStart = start;
        return startResult;
    }
    void EndTool(MainFrameBar bar) override { tools.push_back({bar, false}); }
    bool GetInverseResult(int distance, CString* text, double* value) override {
        *text = distance ? L"12.345" : L"45.3000";
        *value = distance ? 12.345 : 45.5;
        return true;
    }
    void* GetPickedFigure() override { return pickedFigure; }
    CString GetSelectPointText() override { return selectText; }
    int GetMeasuringMode() override { return measuringMode; }
    void SetMeasuringMode(int code) override { measuringModes.push_back(code); }
    void UpdateStakeBar(const Shot& shot) override { stakeShots.push_back(shot); }
    void SetPickOperator(int mode) override { picks.push_back(mode); }
    int HasMapView() override { return 1; }
    void PanStep(int dx, int dy) override { moves.push_back({'p', dx, dy}); }
    void ZoomStep(int step) override { moves.push_back({'z', step, 0}); }
    void OrbitStep(int dx, int dy) override { moves.push_back({'o', dx, dy}); }
    void UpdateTrack(const double values[5]) override {
        tracks.push_back(std::vector<double>(values, values + 5));
    }
    int GetNavigationMode() override { return navigation; }
    int IsConnected() override { return connected; }
    int IsOriented() override { return oriented; }
    void Disconnect() override { ++disconnects; }
    int HasFunction(T2Function) override { return hasFunction; }
    int GetFunctionState(T2Function) override { return functionState; }
    void SetFunctionState(T2Function, int on) override { functionState = on; }
    int FindTargetIndex(int rank) override { return rank < targets ? rank + 10 : -1; }
    int SetTargetIndex(int, int index) override {
        const int before = currentTarget;
        currentTarget = index;
        return before;
    }
    void ApplyTarget() override { ++targetsApplied; }
    int IsReceiverActive() override { return receiverActive; }
    int HasElectronicBubble() override { return bubble; }
    void RunMultiSet(int code) override { multiSets.push_back(code); }
    int RunInstrumentProfile() override {
        ++profiles;
        return profileAnswer;
    }
    void ShowPointDatabase() override { ++pointDatabases; }
    void RunWorkflow(KeyWorkflow workflow) override { workflows.push_back(workflow); }

    struct Move {
        char kind;
        int a, b;
        bool operator==(const Move&) const = default;
    };
    std::vector<ToolCall> tools;
    ToolStart lastStart;
    int startResult = 0;
    // Slots that get a placeholder, as a tool that is not built yet.
    std::set<MainFrameBar> unbuilt;
    void* pickedFigure = nullptr;
    CString selectText;
    int measuringMode = 0;
    std::vector<int> measuringModes;
    std::vector<Shot> stakeShots;
    std::vector<int> picks;
    std::vector<Move> moves;
    std::vector<std::vector<double>> tracks;
    int navigation = 0;
    int connected = 0, oriented = 0, disconnects = 0;
    int hasFunction = 0, functionState = 0;
    int targets = 0, currentTarget = -1, targetsApplied = 0;
    int receiverActive = 0, bubble = 0;
    std::vector<int> multiSets;
    int profiles = 0, profileAnswer = 0;
    int pointDatabases = 0;
    std::vector<KeyWorkflow> workflows;
};

class FrameTest : public ::testing::Test {
protected:
    explicit FrameTest(int width = 240, int height = 320) : harness(width, height) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        app.keyMap = &keyMap;
        services.menus = &menus;
    }
    void TearDown() override {
        destroyFrame();
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Makes the frame as the document template does and lets it finish its start-up.
    CMainFrame& makeFrame() {
        frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(frame->Create(nullptr, L"Quovale"));
        app.SetMainFrame(frame.get());
        TestHarness::PumpUntilIdle();
        return *frame;
    }
    void destroyFrame() {
        if (!frame) return;
        app.SetMainFrame(nullptr);
        app.m_pMainWnd = nullptr;
        if (frame->GetSafeHwnd()) frame->DestroyWindow();
        frame.reset();
    }
    RecordingBar& bar(MainFrameBar slot) { return static_cast<RecordingBar&>(*frame->GetBar(slot)); }
    bool shown(MainFrameBar slot) {
        CXGToolbar* b = frame->GetBar(slot);
        return b && (b->GetStyle() & WS_VISIBLE);
    }
    std::vector<MainFrameBar> shownBars() {
        std::vector<MainFrameBar> out;
        for (const MainFrameBarInfo& info : kMainFrameBars)
            if (shown(info.slot)) out.push_back(info.slot);
        return out;
    }
    // Runs the queue like the message loop, but takes the posts of the program menu command off it
    // and counts them.
    static int takeMenuPosts() {
        int count = 0;
        MSG msg;
        for (int n = 0; n < 10000 && WindowSystem::Peek(msg, true); ++n) {
            if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == CMainFrame::kCmdProgramMenu) {
                ++count;
                continue;
            }
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                WindowSystem::Translate(msg);
                WindowSystem::Dispatch(msg);
            }
        }
        return count;
    }

    TestHarness harness;
    FrameApp app;
    RecordingFrameServices services;
    RecordingNeighbours neighbours;
    CMenuApp menus;
    CKeyMapDlg keyMap;
    std::unique_ptr<CMainFrame> frame;
};
