// The group-code screens and the figure list driven by taps at both handheld screens: the tool bar
// and the code panel over a map area step codes and toggle lines, the editor with its new-group
// and new-code dialogs, and the figure list with the new figure dialog.
#include "../ui/DialogTestSupport.h"
#include "PointsTestSupport.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/points/CDlgNewFig.h"
#include "program/points/CFigureListDlg.h"
#include "program/points/CGroupCodeCollectDlg.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeGroupDlg.h"
#include "program/points/CGroupCodeItemDlg.h"
#include "program/points/CGroupCodePanel.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"

#include <functional>

namespace {

// Drives the group-code bar, panel, editor and figure list through simulated taps and checks the
// engine, the figures and the calls made to the program. This fake is the installed services
// object: it hands the screens their engine, windows and topo code, and records saves and
// activations instead of doing them. The fixture builds a small job on disk with a library, five
// points and default groups; startBar then adds the frame, map and bar. Modal dialogs run inside
// the tap that opens them, so their scripts and answers are registered before it.
class FakeGroupCodes : public CGroupCodeServices {
public:
    FakeGroupCodes() { Install(this); }
    ~FakeGroupCodes() override { Install(nullptr); }
    // Null until the fixture sets it; the fake owns neither the engine nor the windows it hands
    // out.
    CGroupCodeEngine* GetEngine() override { return engine; }
    CGroupCodeEngine* GetDefaults() override { return &defaults; }
    // Counts the calls and returns the new count, which is never 0 and so also reads as success.
    int SaveSettings() override { return ++settingsSaved; }
    int SaveProjectIni() override { return ++iniSaved; }
    CString GetProjectFileName() override { return L"Site.ini"; }
    // Just noted: the bar is not started or ended by this, so a test has to call StartTool and
    // EndTool itself.
    void ActivateGroupCodeBar(int start) override { activations.push_back(start); }
    void ShowGroupCodePanel(int show) override { panelShown.push_back(show); }
    CGroupCodePanel* GetGroupCodePanel() override { return panel; }
    CGroupCodeToolbar* GetVisibleToolbar() override { return bar; }
    CWnd* GetMapView() override { return map; }
    CString GetTopoCode() override { return topoCode; }
    void SetTopoCode(const CString& code) override { topoCode = code; }
    int GetLineCommand() override { return lineCommand; }
    void SetLineCommand(int command) override { lineCommand = command; }
    int HasAttributeTables() override { return attributeTables; }
    // An empty pickedCode plays a cancelled choice: 0 is returned and the caller's code is left
    // alone.
    int SelectAutomapCode(CString& code) override {
        if (pickedCode.IsEmpty()) return 0;
        code = pickedCode;
        return 1;
    }
    // Keeps the key by which the figure was asked for, and drops the name.
    int EditFigureAttributes(const CString& key, const CString& name) override {
        attributeKeys.push_back(key);
        return 1;
    }

    CGroupCodeEngine* engine = nullptr;
    // A second engine beside the one in use; the editor saves groups to it and deletes them from
    // it.
    CGroupCodeEngine defaults;
    CGroupCodePanel* panel = nullptr;
    CGroupCodeToolbar* bar = nullptr;
    CWnd* map = nullptr;
    // The code in use before the tool starts, which EndTool is expected to put back.
    CString topoCode = L"TREE";
    CString pickedCode;
    int lineCommand = 0;
    int attributeTables = 1;
    int settingsSaved = 0;
    int iniSaved = 0;
    std::vector<int> activations;
    std::vector<int> panelShown;
    std::vector<CString> attributeKeys;
};

// A map area: grid lines on a light ground, so that the panel shows what it covers.
class MapArea : public CWnd {
public:
    MapArea() {
        MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
            // A paint DC is needed even for this plain drawing, since it validates the area;
            // without it WM_PAINT would keep coming.
            CPaintDC dc(this);
            CRect r;
            GetClientRect(&r);
            dc.FillSolidRect(&r, RGB(236, 242, 228));
            for (int x = 0; x < r.right; x += 40)
                dc.FillSolidRect(x, 0, 1, r.bottom, RGB(190, 200, 180));
            for (int y = 0; y < r.bottom; y += 40)
                dc.FillSolidRect(0, y, r.right, 1, RGB(190, 200, 180));
            return 0;
        });
    }
};

class GroupCodeScreens : public ::testing::Test {
protected:
    explicit GroupCodeScreens(const Screen& screen)
        : screen_(screen), harness(screen.width, screen.height, screen.dpi) {
        // The process id keeps test programs that run at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("pl_groupcodes_" + std::to_string(getpid()));
        // Clears what an aborted run with the same id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Jobs");
        // The device root is shared state, so the old one is kept for the destructor.
        savedRoot_ = DeviceRoot::Root();
        // Has to come before the files are opened, because their paths start at the device root.
        DeviceRoot::SetRoot(root_);
        OpenResources();
        CFigureDrawingServices::Install(&drawing);
        // The unnamed stream closes with this statement, so the library loads a complete file.
        std::ofstream(root_ / "Jobs" / "Site_automap.csv", std::ios::binary)
            << "KEY\nFENCE,Wire fence,,,,,,,,,,1\nCURB,Kerb,,,,,,,,,,1\nE/ASPH,Asphalt edge,,,,,,,,,,1\n";
        library.LoadAutomapFile(L"\\Jobs\\Site_automap.csv");
        // The figure services need the library and the figures before points are added and the
        // database is opened.
        figureServices.library = &library;
        figureServices.figures = &figures;
        const std::tuple<const wchar_t*, double, double> points[] = {
            {L"1", 0, 0}, {L"2", 10, 0}, {L"3", 10, 10}, {L"4", 0, 20}, {L"5", 5, 25}};
        // The triples are id, east and north; the elevation is 10 for all five.
        for (const auto& [id, e, n] : points)
            figureServices.addPoint(id, e, n, 10);
        EXPECT_EQ(figures.OpenFigureDB(L"\\Jobs\\Site.dbf"), 1);
        // The engine and the stored defaults get the same groups separately, so a test can change
        // one and check the other.
        engine.CreateDefaultGroups();
        engine.GetGroups().SetCurrentIndex(0);
        services.engine = &engine;
        services.defaults.CreateDefaultGroups();
        ModalResponders::SetEndUnanswered(true);
    }
    ~GroupCodeScreens() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        // The frame exists only in tests that called startBar.
        if (frame.GetSafeHwnd()) frame.DestroyWindow();
        // Closes the database before its folder is removed below.
        figures.GetFigureDB().DBClose();
        CFigureDrawingServices::Install(nullptr);
        DeviceRoot::SetRoot(savedRoot_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path shot(const char* what) const { return ShotPath(what, screen_); }
    FigInfo* figureOf(std::initializer_list<const wchar_t*> ids, const wchar_t* code) {
        FigInfo* f = nullptr;
        // The first point is added with a null figure, which starts a new one. The returned figure
        // goes into the next call, so the other points join it in the order given.
        for (const wchar_t* id : ids)
            f = figures.AddPoint(figureServices.points[CString(id)], CFigures::kStraight,
                                 library.FindFeatNotDefault(code), f, 0);
        return f;
    }
    // The frame with the bar at its foot and the map area above it, the group-code tool running.
    void startBar() {
        // The order matters: the frame is the parent of map and bar, the services must know both
        // windows before the tool starts, and the layout comes last, when there is a bar to make
        // room for.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen_.width,
                                   screen_.height, nullptr, nullptr));
        // The size of 10 by 10 is provisional. The pane id lets the frame's layout recognise the
        // map and stretch it over the room above the bar.
        ASSERT_TRUE(map.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame.GetSafeHwnd(),
                                 reinterpret_cast<HMENU>(std::intptr_t(AFX_IDW_PANE_FIRST))));
        services.map = &map;
        ASSERT_TRUE(bar.Create(&frame, CGroupCodeToolbar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, 3586));
        services.bar = &bar;
        // The engine is marked active before the bar starts its tool with it.
        engine.SetActive(1);
        bar.StartTool();
        frame.RecalcLayout();
        TestHarness::PumpUntilIdle();
    }
    // Here k is a button's place on the bar, not a code's index in the group; the two differ once
    // the bar is scrolled.
    void tapCode(int k) { TestHarness::TapAlone(centre(bar.GetButton(CGroupCodeToolbar::kCodeButtons[k]))); }
    void tapBar(UINT id) { TestHarness::TapAlone(centre(bar.GetButton(id))); }
    static POINT centre(CWnd& window) {
        CRect r;
        window.GetWindowRect(&r);
        return POINT{r.CenterPoint().x, r.CenterPoint().y};
    }
    // Reads by button place too, so the same k gives another code after scrolling.
    CString caption(int k) {
        CString text;
        bar.GetButton(CGroupCodeToolbar::kCodeButtons[k]).GetWindowText(text);
        return text;
    }
    // Taps the cell of the grid.
    static void tapCell(CGridCtrl& grid, int row, int col) {
        CRect cell = grid.GetCellRect(row, col);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        // The cell's rectangle is in grid coordinates, whereas the tap needs a point on the
        // screen.
        grid.ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    static int selectedRow(CGridCtrl& grid) {
        // Gives -1 when nothing is selected, which no grid row can equal.
        const CCellRange range = grid.GetSelectedCellRange();
        return range.IsValid() ? range.GetMinRow() : -1;
    }
    // The next box is answered with its first button (its check box ticked first when asked).
    void answerBox(int result, bool tick = false) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, result, tick](CDialog& d) {
            TestHarness::PumpUntilIdle();
            // The title is recorded before the box ends, so the size of boxes tells how often the
            // user was asked or told something.
            boxes.push_back(static_cast<CPrompt&>(d).GetTitle());
            if (tick) TestHarness::Tap(&d, CPrompt::kCheckId);
            d.EndDialog(result);
        });
    }
    template <class Dialog> void script(std::function<void(Dialog&)> steps) {
        // The steps are copied into the responder and run once the dialog is up. They may register
        // further scripts for dialogs that they open themselves.
        ModalResponders::AnswerDialogOfClass<Dialog>([steps](CDialog& d) {
            TestHarness::PumpUntilIdle();
            steps(static_cast<Dialog&>(d));
            // Cancels a dialog that the steps left open, as DoModal would otherwise not return.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
    }

    // Declared before harness, which is built from the same screen.
    Screen screen_;
    TestHarness harness;
    DialogTestApp app;
    RecordingServices dialogs;
    FakeFigureServices figureServices;
    FakeGroupCodes services;
    FigureDrawingRecorder drawing;
    // Stands before library, which is constructed with a reference to it.
    AutomapCollectionQV automapLibrary;
    CEdFcfDoc library{automapLibrary};
    CFigures figures;
    CGroupCodeEngine engine;
    CFrameWnd frame;
    MapArea map;
    CGroupCodeToolbar bar;
    // Titles of the prompts answered so far, in the order they appeared.
    std::vector<CString> boxes;

private:
    std::filesystem::path root_;
    std::filesystem::path savedRoot_;
};

using GroupCodeShot = Shots<GroupCodeScreens>;

TEST_P(GroupCodeShot, ToolBarStepsCodesAndTogglesLines) {
    startBar();
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, dlgscale::Y(64)) << "two rows for a group without panel";
    // A caption is the code, a line break and the state of its line, here a text from the
    // resources since no figure is linked.
    EXPECT_EQ(caption(0), CString(L"E/ASPH\r\n") + CLoadStr(24405));
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[0]).GetCheck(), 1);
    // The icon follows the code's index in the group: index 2 gives 2560 + 2.
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[2]).GetShortcutIconId(), 2562u);
    // Starting the tool has already passed the first code's line setting to the program.
    EXPECT_EQ(services.lineCommand, CFigures::kStraight);
    // The bar has room for three codes at this width, so the fourth button is hidden.
    EXPECT_FALSE(bar.GetButton(CGroupCodeToolbar::kCodeButtons[3]).IsWindowVisible());

    tapCode(1);
    EXPECT_EQ(engine.GetCurrentGroup()->GetCurrentIndex(), 1);
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[1]).GetCheck(), 1);
    // The second code starts as straight, so tapping the same button again switches its line off.
    tapBar(CGroupCodeToolbar::kStraight);
    EXPECT_EQ(engine.GetCurrentItem()->GetLineToggle(), 0);
    EXPECT_EQ(services.lineCommand, CFigures::kNoLine);
    EXPECT_EQ(caption(1), CString(L"FL\r\n") + CLoadStr(24394));
    tapBar(CGroupCodeToolbar::kArc);
    EXPECT_EQ(services.lineCommand, CFigures::kPointArc);
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kArc).GetCheck(), 1);

    // A stored point joins the code's new figure; the arc code turns straight and the code steps.
    FigInfo* fl = figureOf({L"1"}, L"CURB");
    // Reports the point just stored as belonging to the new figure. The current code takes the
    // figure, its toggle goes from arc to straight (1), and the group moves on from code 1 to code
    // 2.
    CGroupCodeToolbar::PointStored(fl->figNum);
    EXPECT_EQ(engine.GetCurrentGroup()->GetAt(1)->GetFigure(), fl->figNum);
    EXPECT_EQ(engine.GetCurrentGroup()->GetAt(1)->GetLineToggle(), 1);
    EXPECT_EQ(engine.GetCurrentGroup()->GetCurrentIndex(), 2);
    EXPECT_EQ(bar.GetFirstVisible(), 1) << "the current code in the middle button";
    // The bar has scrolled by one, so button 0 now shows code 1, with the figure's name in place
    // of the state text.
    EXPECT_EQ(caption(0), L"FL\r\n" + fl->GetDisplayName());
    harness.SavePng(shot("groupcode-toolbar"));

    // Two more points without a figure still step the code. Keeping it in the middle button would
    // need a further scroll, but the bar stops at 2, where the last code has the last button.
    CGroupCodeToolbar::PointStored(0);
    CGroupCodeToolbar::PointStored(0);
    EXPECT_EQ(bar.GetFirstVisible(), 2) << "the last code on the last button";
    tapBar(CGroupCodeToolbar::kScrollRight);
    EXPECT_EQ(bar.GetFirstVisible(), 2);
    // Two taps bring the first code back and the third finds nothing left to scroll.
    for (int i = 0; i < 3; ++i)
        tapBar(CGroupCodeToolbar::kScrollLeft);
    EXPECT_EQ(bar.GetFirstVisible(), 0);

    // A second tap on the current code offers the figure list; the picked figure is linked.
    engine.GetCurrentGroup()->SetCurrentIndex(0);
    // The index was set behind the bar's back, so it has to be told to scroll and redraw.
    bar.ScrollToCurrent();
    bar.UpdateButtons();
    FigInfo* other = figureOf({L"2", L"3"}, L"E/ASPH");
    script<CFigureListDlg>([&](CFigureListDlg& list) {
        // The list opens with ended figures hidden.
        EXPECT_EQ(list.showEnded, 0);
        tapCell(list.GetGrid(), list.RowOf(fl), 2);
        TestHarness::Tap(&list, IDOK);
    });
    // Registered before the tap, since the figure list and the box that refuses the choice both
    // run inside tapCode. The figure fl already belongs to code 1, so code 0 may not have it.
    answerBox(1);
    tapCode(0);
    EXPECT_EQ(boxes.size(), 1u) << "the second flowline's figure is refused";
    script<CFigureListDlg>([&](CFigureListDlg& list) {
        tapCell(list.GetGrid(), list.RowOf(other), 2);
        TestHarness::Tap(&list, IDOK);
    });
    tapCode(0);
    EXPECT_EQ(engine.GetCurrentFigure(), other->figNum);
    // Linking also makes the figure the active one, so the next point would continue it.
    EXPECT_EQ(figures.GetActiveFigure(), other);

    // Ending gives back what the start took.
    services.topoCode = L"CHANGED";
    // The topo code goes back to TREE, remembered at the start, and not to the CHANGED set in
    // between. The line command returns to its former 0 and the settings are saved once.
    bar.EndTool();
    EXPECT_EQ(services.topoCode, L"TREE");
    EXPECT_EQ(services.lineCommand, 0);
    EXPECT_EQ(figures.GetActiveFigure(), nullptr);
    EXPECT_EQ(services.settingsSaved, 1);
    // The button asks the program to end the tool; the fake just notes the 0.
    tapBar(CGroupCodeToolbar::kEnd);
    EXPECT_EQ(services.activations, std::vector<int>{0});
}

TEST_P(GroupCodeShot, ToolBarEdgesOfAGroup) {
    // The eleventh code of a group has the first code's corner icon.
    engine.GetGroups().SetCurrentIndex(3);
    // With its panel off, the group shows its codes on the bar.
    engine.GetCurrentGroup()->SetShowPanel(0);
    engine.GetCurrentGroup()->SetCurrentIndex(10);
    startBar();
    // Codes 9, 10 and 11 are visible, which puts the current code 10 on the middle button.
    EXPECT_EQ(bar.GetFirstVisible(), 9);
    // The icons repeat after ten codes: index 10 has the same 2560 as index 0.
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[1]).GetShortcutIconId(), 2560u);
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[1]).GetCheck(), 1);
    // A group of two codes shows them from the first button whichever is current.
    engine.GetGroups().AddGroup(L"Two");
    engine.GetCurrentGroup()->AddItem(L"A", 0);
    engine.GetCurrentGroup()->AddItem(L"B", 0);
    engine.GetCurrentGroup()->SetCurrentIndex(1);
    bar.ScrollToCurrent();
    // Centring code 1 would need a code after it; with two codes the bar stays at the start.
    EXPECT_EQ(bar.GetFirstVisible(), 0);
    // The skip button of the multi-code mode takes half of the offset button's room.
    auto width = [&](UINT id) {
        CRect r;
        bar.GetButton(id).GetWindowRect(&r);
        return r.Width();
    };
    EXPECT_EQ(width(CGroupCodeToolbar::kOffset), 2 * width(CGroupCodeToolbar::kEditor));
    EXPECT_FALSE(bar.GetButton(CGroupCodeToolbar::kSkip).IsWindowVisible());
    engine.SetMultiCodeMode(1);
    // The mode is set on the engine alone, so the bar has to be laid out again to show the skip
    // button.
    bar.Layout();
    EXPECT_EQ(width(CGroupCodeToolbar::kOffset), width(CGroupCodeToolbar::kEditor));
    EXPECT_TRUE(bar.GetButton(CGroupCodeToolbar::kSkip).IsWindowVisible());
    // Skips the current code, B at index 1, whose caption then carries the skip text in place of a
    // line state.
    tapBar(CGroupCodeToolbar::kSkip);
    EXPECT_EQ(engine.GetCurrentItem()->IsSkipped(), 1);
    EXPECT_EQ(caption(1), CString(L"B\r\n") + CLoadStr(16826));
    engine.SetMultiCodeMode(0);
    // An empty group: empty captions, and the toggles change nothing.
    engine.GetGroups().AddGroup(L"Empty");
    // A command planted beforehand, so that an empty group overwriting it would be noticed.
    services.lineCommand = CFigures::kSmooth;
    bar.ScrollToCurrent();
    bar.UpdateButtons();
    tapBar(CGroupCodeToolbar::kStraight);
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kStraight).GetCheck(), 0);
    EXPECT_EQ(caption(0), L"");
    EXPECT_EQ(bar.GetButton(CGroupCodeToolbar::kCodeButtons[0]).GetShortcutIconId(), 0u);
    EXPECT_EQ(services.lineCommand, CFigures::kSmooth) << "no current code sets no line command";
    // With no code behind the button, not even a box opens.
    tapCode(0);
    EXPECT_TRUE(boxes.empty());
    // Escape ends the tool as the end button does.
    bar.GetButton(CGroupCodeToolbar::kStraight).SetFocus();
    TestHarness::PressKey(VK_ESCAPE);
    EXPECT_EQ(services.activations, std::vector<int>{0});
}

TEST_P(GroupCodeShot, APickedFigureContinuesWithTheCurrentCode) {
    startBar();
    // Both figures have the code CURB, while the current code is E/ASPH, so linking one means
    // carrying on a figure of another code.
    FigInfo* picked = figureOf({L"1", L"2"}, L"CURB");
    FigInfo* held = figureOf({L"3", L"4"}, L"CURB");
    CGroupCodeGroup* road = engine.GetCurrentGroup();
    // Ties the second figure to code 1 directly, which makes it unavailable to code 0.
    road->GetAt(1)->SetFigure(road, held->figNum, nullptr);
    answerBox(0);
    bar.LinkFigure(picked->firstNode);
    EXPECT_EQ(engine.GetCurrentFigure(), 0) << "no";
    answerBox(1);
    // A different vertex of the same figure will do: the figure is found from the vertex handed
    // over.
    bar.LinkFigure(picked->firstNode->next);
    EXPECT_EQ(engine.GetCurrentFigure(), picked->figNum) << "yes";
    EXPECT_EQ(caption(0), L"E/ASPH\r\n" + picked->GetDisplayName());
    // No answer is registered for this call, because the figure is already linked and no box is
    // expected.
    bar.LinkFigure(picked->firstNode);
    EXPECT_EQ(boxes.size(), 2u) << "the code's own figure is not asked about";
    // Two answers are queued: the first agrees to continue the figure, the second closes the
    // refusal that follows because code 1 holds it.
    answerBox(1);
    answerBox(1);
    bar.LinkFigure(held->firstNode);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[3], CLoadStr(16414)) << "another code's figure is refused";
    EXPECT_EQ(engine.GetCurrentFigure(), picked->figNum);
    held->status = 1;
    // Released from code 1, so the ended status is the one thing left to keep the figure from
    // being offered.
    road->GetAt(1)->SetFigure(road, 0, nullptr);
    bar.LinkFigure(held->firstNode);
    EXPECT_EQ(boxes.size(), 4u) << "an ended figure is not offered";
}

TEST_P(GroupCodeShot, PanelOverTheMapPicksCodes) {
    engine.GetGroups().SetCurrentIndex(2);
    startBar();
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, dlgscale::Y(32)) << "one row for a panel group";
    CGroupCodePanel panel;
    // The services must know the panel before the bar and the editor act on it, as they reach it
    // through GetGroupCodePanel.
    services.panel = &panel;
    panel.Initialize(&frame);
    TestHarness::PumpUntilIdle();
    CRect area, mine;
    map.GetWindowRect(&area);
    panel.GetWindowRect(&mine);
    // The panel finds the map through the services and takes over its exact rectangle.
    EXPECT_EQ(mine, area) << "the panel lies on the map view";
    CString text;
    panel.GetButton(11).GetWindowText(text);
    // Index 11 is the last of the twelve buttons in the layout of 2 by 6 or 3 by 4.
    EXPECT_EQ(text, CString(L"FP\r\n") + CLoadStr(24394));
    EXPECT_EQ(panel.GetButton(0).GetCheck(), 1);

    // A tap on the panel changes the engine's current code, and the line command follows that code
    // just as it does on the bar.
    TestHarness::TapAlone(centre(panel.GetButton(3)));
    EXPECT_EQ(engine.GetCurrentGroup()->GetCurrentIndex(), 3);
    EXPECT_EQ(panel.GetButton(3).GetCheck(), 1);
    EXPECT_EQ(services.lineCommand, CFigures::kNoLine) << "EAVE has no line";
    TestHarness::TapAlone(centre(panel.GetButton(5)));
    EXPECT_EQ(services.lineCommand, CFigures::kStraight) << "GARAGE is straight";
    harness.SavePng(shot("groupcode-panel"));

    // Portrait: 2 columns of 6 rows; landscape: 3 of 4.
    auto columns = [&] {
        // Buttons in one column share their left edge, so the number of distinct edges is the
        // number of columns.
        std::set<int> lefts;
        for (int i = 0; i < CGroupCodePanel::kButtonCount; ++i) {
            CRect r;
            panel.GetButton(i).GetWindowRect(&r);
            lefts.insert(r.left);
        }
        return lefts.size();
    };
    EXPECT_EQ(columns(), 2u);
    // With no map to cover, the panel keeps the size set next instead of going back to the map's
    // rectangle.
    services.map = nullptr;
    // As wide as the screen is high and half as high as it is wide, which makes a landscape area
    // from a portrait screen.
    panel.MoveWindow(0, 0, screen_.height, screen_.width / 2);
    panel.Layout();
    EXPECT_EQ(columns(), 3u);

    // The editor switches to a group without panel: two rows, panel hidden.
    script<CGroupCodeCollectDlg>([](CGroupCodeCollectDlg& editor) {
        editor.SendDlgItemMessage(CGroupCodeCollectDlg::kGroupCombo, CB_SETCURSEL, 1);
        // Setting the selection by message sends no CBN_SELCHANGE, so the dialog has to be
        // notified by hand.
        editor.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupCodeCollectDlg::kGroupCombo, CBN_SELCHANGE));
        TestHarness::Tap(&editor, IDOK);
    });
    tapBar(CGroupCodeToolbar::kEditor);
    EXPECT_EQ(engine.GetCurrentGroup()->GetName(), L"Road-4Lane");
    EXPECT_EQ(services.panelShown, std::vector<int>{0});
    // Accepting the editor stores the groups with the project, once.
    EXPECT_EQ(services.iniSaved, 1);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cy, dlgscale::Y(64));
}

TEST_P(GroupCodeShot, EditorAddsAndRemovesGroupsAndCodes) {
    // The editor works on this copy, so the groups of the engine in use can be compared with it at
    // the end.
    CGroupCodeEngine copy(engine);
    copy.GetGroups().SetCurrentIndex(0);
    CGroupCodeCollectDlg editor;
    editor.SetEngine(&copy);
    // Points at the group inside copy, set once the dialog has created it.
    CGroupCodeGroup* added = nullptr;
    script<CGroupCodeCollectDlg>([&](CGroupCodeCollectDlg& d) {
        // A new group from the empty entry, after a refused name.
        script<CGroupCodeGroupDlg>([&](CGroupCodeGroupDlg& g) {
            EXPECT_EQ(TestHarness::Text(&g, CGroupCodeGroupDlg::kDescription), CLoadStr(16468));
            g.SendDlgItemMessage(CGroupCodeGroupDlg::kTemplateCombo, CB_SETCURSEL, 2);
            g.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupCodeGroupDlg::kTemplateCombo, CBN_SELCHANGE));
            // The description follows the chosen template and names its number of codes. Going
            // back to entry 0 afterwards makes the new group start empty.
            EXPECT_NE(TestHarness::Text(&g, CGroupCodeGroupDlg::kDescription).Find(L"7"), -1);
            g.SendDlgItemMessage(CGroupCodeGroupDlg::kTemplateCombo, CB_SETCURSEL, 0);
            g.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupCodeGroupDlg::kTemplateCombo, CBN_SELCHANGE));
            answerBox(1);
            // The default group differs from this name in its capitals, so names are compared
            // without regard to case.
            g.SetDlgItemText(CGroupCodeGroupDlg::kName, L"road-2lane");
            TestHarness::Tap(&g, IDOK);
            EXPECT_TRUE(g.IsWindowVisible()) << "a taken name keeps the dialog open";
            g.SetDlgItemText(CGroupCodeGroupDlg::kName, L"Kerbs");
            harness.SavePng(shot("groupcode-new-group"));
            TestHarness::Tap(&g, IDOK);
        });
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kNewGroup);
        // The new group is made current at once, which is how the test gets hold of it.
        added = copy.GetCurrentGroup();
        ASSERT_EQ(added->GetName(), L"Kerbs");
        EXPECT_EQ(TestHarness::Text(&d, CGroupCodeCollectDlg::kGroupCombo), L"Kerbs");
        // Two codes, one refused first.
        for (const wchar_t* code : {L"TOP", L"TOE"}) {
            script<CGroupCodeItemDlg>([&, code](CGroupCodeItemDlg& c) {
                EXPECT_EQ(TestHarness::Text(&c, CGroupCodeItemDlg::kCaption), CLoadStr(16423) + L" Kerbs");
                // The comma in the next code is refused with a box, and the dialog stays open for
                // the second try.
                answerBox(1);
                c.SetDlgItemText(CGroupCodeItemDlg::kCode, L"A,B");
                TestHarness::Tap(&c, IDOK);
                c.SetDlgItemText(CGroupCodeItemDlg::kCode, code);
                TestHarness::Tap(&c, CGroupCodeItemDlg::kSmooth);
                // Smooth is toggle value 3, shown in the grid below by image 18.
                EXPECT_EQ(c.GetLineToggle(), 3);
                harness.SavePng(shot("groupcode-new-code"));
                TestHarness::Tap(&c, IDOK);
            });
            TestHarness::Tap(&d, CGroupCodeCollectDlg::kNewCode);
        }
        ASSERT_EQ(added->GetCount(), 2);
        EXPECT_EQ(d.GetGrid().GetItemText(1, CGroupCodeCollectDlg::kCodeColumn), L"TOE");
        EXPECT_EQ(d.GetGrid().GetItemImage(1, CGroupCodeCollectDlg::kToggleColumn), 18);
        // The grid's images: the toggle cycles, move down, delete after the question.
        tapCell(d.GetGrid(), 0, CGroupCodeCollectDlg::kToggleColumn);
        // The toggle runs from 3, its last value, round to 0.
        EXPECT_EQ(added->GetAt(0)->GetLineToggle(), 0);
        tapCell(d.GetGrid(), 0, CGroupCodeCollectDlg::kUpColumn);
        EXPECT_EQ(added->GetAt(0)->GetCode(), L"TOP") << "nothing above the first";
        tapCell(d.GetGrid(), 0, CGroupCodeCollectDlg::kDownColumn);
        EXPECT_EQ(added->GetAt(1)->GetCode(), L"TOP");
        // The selection moves down with the code, so a second tap on the same row would act on the
        // other one.
        EXPECT_EQ(selectedRow(d.GetGrid()), 1);
        // Patterns: zig-zag from the empty group's 1 turns backward and forward again.
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kCyclicBackward);
        // Turning backward takes the empty group's pattern 1 to 4. The zig-zag button then gives
        // 1, and pressed again 2.
        EXPECT_EQ(added->GetPattern(), 4);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kZigZag);
        EXPECT_EQ(added->GetPattern(), 1);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kZigZag);
        EXPECT_EQ(added->GetPattern(), 2);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kShowPanel);
        // The setting goes straight into the copy's group, before OK.
        EXPECT_EQ(added->GetShowPanel(), 1);
        harness.SavePng(shot("groupcode-editor"));
        answerBox(0);
        tapCell(d.GetGrid(), 1, CGroupCodeCollectDlg::kDeleteColumn);
        EXPECT_EQ(added->GetCount(), 2) << "Cancel keeps the code";
        answerBox(1);
        tapCell(d.GetGrid(), 1, CGroupCodeCollectDlg::kDeleteColumn);
        EXPECT_EQ(added->GetCount(), 1);

        // Saving as defaults takes the groups shown.
        answerBox(1);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kSaveDefaults);
        // The defaults receive the groups as edited so far, including the new one, even though the
        // dialog itself has not been accepted.
        EXPECT_NE(services.defaults.GetGroups().FindGroup(L"Kerbs"), nullptr);
        EXPECT_EQ(services.settingsSaved, 1);
        // Deleting "Structures" also from the defaults.
        d.SendDlgItemMessage(CGroupCodeCollectDlg::kGroupCombo, CB_SETCURSEL, 2);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupCodeCollectDlg::kGroupCombo, CBN_SELCHANGE));
        // The ticked check box extends the deletion to the stored defaults, which is why the
        // settings are saved a second time.
        answerBox(1, true);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kDeleteGroup);
        EXPECT_EQ(copy.GetGroups().FindGroup(L"Structures"), nullptr);
        EXPECT_EQ(services.defaults.GetGroups().FindGroup(L"structures"), nullptr);
        EXPECT_EQ(services.settingsSaved, 2);
        EXPECT_EQ(copy.GetCurrentGroup()->GetName(), L"Utilities") << "the next group";
        // OK ends the dialog but assigns nothing to the engine in use; that is left to the caller.
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(engine.GetGroups().GetCount(), 4) << "the engine changes only when the copy is assigned";
    engine = copy;
    // One group was added and one deleted, so the count is 4 on both sides of the assignment.
    // Finding Kerbs is what shows that the copy has arrived.
    EXPECT_EQ(engine.GetGroups().GetCount(), 4);
    EXPECT_NE(engine.GetGroups().FindGroup(L"Kerbs"), nullptr);
}

TEST_P(GroupCodeShot, EditorInTheMultiCodeModeAndWithoutGroups) {
    // Set on the engine in use and not on the copy, yet the editor arranges its controls by it.
    engine.SetMultiCodeMode(1);
    CGroupCodeEngine copy;
    copy.GetGroups().AddGroup(L"Only");
    CGroupCodeCollectDlg editor;
    editor.SetEngine(&copy);
    script<CGroupCodeCollectDlg>([&](CGroupCodeCollectDlg& d) {
        EXPECT_TRUE(d.GetDlgItem(CGroupCodeCollectDlg::kStoreAll)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(CGroupCodeCollectDlg::kZigZag)->IsWindowVisible());
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kStoreAll);
        // Unlike the groups, this option is not held in the copy: the tap reaches the running
        // engine at once.
        EXPECT_EQ(engine.GetStoreAll(), 0) << "the engine in use at once";
        answerBox(1);
        TestHarness::Tap(&d, CGroupCodeCollectDlg::kDeleteGroup);
        // Deleting the last group leaves an empty grid and an empty combo box, with no group to
        // show.
        EXPECT_EQ(d.GetGrid().GetRowCount(), 0);
        EXPECT_EQ(d.SendDlgItemMessage(CGroupCodeCollectDlg::kGroupCombo, CB_GETCOUNT), 0);
        EXPECT_EQ(services.settingsSaved, 0) << "nothing removed from the defaults";
        d.EndDialog(IDCANCEL);
    });
    editor.DoModal();
    EXPECT_EQ(engine.GetStoreAll(), 0) << "Cancel keeps the option";
}

TEST_P(GroupCodeShot, FigureListCreatesEndsReopensClosesAndDeletes) {
    FigInfo* fence = figureOf({L"1", L"2", L"3"}, L"FENCE");
    FigInfo* curb = figureOf({L"4", L"5"}, L"CURB");
    // The active figure decides the code that the new figure dialog offers, here FENCE.
    figures.ActivateFigure(fence);
    FigInfo* created = nullptr;
    script<CFigureListDlg>([&](CFigureListDlg& list) {
        CGridCtrl& grid = list.GetGrid();
        // The header counts as a row, so two figures make three.
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetItemText(list.RowOf(fence), CFigureListDlg::kVertices), L"   3");
        script<CDlgNewFig>([&](CDlgNewFig& d) {
            // The label is the code with its next instance number; the existing fence is 1.
            EXPECT_EQ(TestHarness::Text(&d, CDlgNewFig::kLabel), L"FENCE:2");
            d.GetDlgItem(CDlgNewFig::kDescription)->SetFocus();
            // Typed key by key into the focused field, so the text goes through normal keyboard
            // input.
            TestHarness::TypeText(L"North side");
            harness.SavePng(shot("figure-new"));
            TestHarness::Tap(&d, IDOK);
        });
        TestHarness::Tap(&list, CFigureListDlg::kNew);
        ASSERT_EQ(grid.GetRowCount(), 4);
        // The new figure takes over from the fence as the active one.
        created = figures.GetActiveFigure();
        ASSERT_NE(created, fence);
        EXPECT_EQ(created->grpNum, 2);
        EXPECT_EQ(created->desc, L"North side");
        EXPECT_EQ(grid.GetItemText(list.RowOf(created), CFigureListDlg::kName), L"FENCE North side");

        // End the fence, hide the ended ones, show them again.
        tapCell(grid, list.RowOf(fence), 2);
        TestHarness::Tap(&list, CFigureListDlg::kEndOrReopen);
        EXPECT_EQ(fence->status, 1);
        EXPECT_EQ(grid.GetItemText(list.RowOf(fence), CFigureListDlg::kStatus), CLoadStr(22196));
        TestHarness::Tap(&list, CFigureListDlg::kHideEnded);
        // RowOf gives -1 for a figure that is not listed. Rows shift as figures come and go, so
        // the tests ask for the row anew before a tap.
        EXPECT_EQ(list.RowOf(fence), -1);
        TestHarness::Tap(&list, CFigureListDlg::kHideEnded);
        ASSERT_NE(list.RowOf(fence), -1);
        tapCell(grid, list.RowOf(fence), 2);
        TestHarness::Tap(&list, CFigureListDlg::kEndOrReopen);
        // Status 1 is ended and 0 is open; the one button switches between them.
        EXPECT_EQ(fence->status, 0) << "reopened";
        // Close the three-vertex fence into a ring.
        tapCell(grid, list.RowOf(fence), 2);
        TestHarness::Tap(&list, CFigureListDlg::kClose);
        const int row = list.RowOf(fence);
        // Closing repeats the first vertex at the end, so three vertices become four, and it also
        // ends the figure.
        EXPECT_EQ(grid.GetItemText(row, CFigureListDlg::kVertices), L"   4");
        EXPECT_EQ(grid.GetItemText(row, CFigureListDlg::kClosed), CLoadStr(22195));
        EXPECT_EQ(grid.GetItemText(row, CFigureListDlg::kStatus), CLoadStr(22196));
        // The attributes of the curb by its number; then delete it after the question.
        tapCell(grid, list.RowOf(curb), 2);
        TestHarness::Tap(&list, CXGDialog::kThirdButton);
        CString key;
        // The attributes are filed under the figure's number written as decimal text.
        key.Format(L"%d", int(curb->figNum));
        EXPECT_EQ(services.attributeKeys, std::vector<CString>{key});
        TestHarness::Tap(&list, CFigureListDlg::kDelete);
        // The curb is gone, leaving the header, the fence and the new figure.
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(figureServices.questions.size(), 1u);
        tapCell(grid, list.RowOf(created), 2);
        harness.SavePng(shot("figure-list"));
        TestHarness::Tap(&list, IDOK);
    });
    FigInfo* picked = nullptr;
    // The vertex is both input and output: it goes in at the fence and comes back as the picked
    // figure's.
    SegmentPnt* vertex = fence->firstNode;
    EXPECT_EQ(figures.SelectFigureDlg(&vertex, 1, &picked), 1);
    EXPECT_EQ(picked, created);
    EXPECT_EQ(vertex, nullptr) << "the new figure has no vertex yet";
    // Nothing selected: no figure, and no current segment.
    figures.SetCurrentSegment(fence->firstNode);
    script<CFigureListDlg>([](CFigureListDlg& list) {
        // A range of -1 clears the selection made when the list opened, so OK has no figure to
        // return.
        list.GetGrid().SetSelectedRange(-1, -1, -1, -1);
        TestHarness::Tap(&list, IDOK);
    });
    EXPECT_EQ(figures.SelectFigureDlg(nullptr, 1, nullptr), 0);
    EXPECT_EQ(figures.GetCurrentSegment(), nullptr);
}

TEST_P(GroupCodeShot, NewFigureDialogNumbersTheInstanceOfThePickedCode) {
    FigInfo* first = figureOf({L"1", L"2"}, L"FENCE");
    // Leaves a gap between instances 1 and 3. The next number follows the highest, giving 4, and
    // does not fill the 2.
    figureOf({L"3", L"4"}, L"FENCE")->grpNum = 3;
    figures.ActivateFigure(nullptr);
    ASSERT_EQ(first->grpNum, 1);
    // Without a topo code and without an active figure, the dialog has nothing to preset its code
    // from.
    services.topoCode = L"";
    services.pickedCode = L"FENCE";
    CDlgNewFig dialog;
    script<CDlgNewFig>([&](CDlgNewFig& d) {
        EXPECT_EQ(TestHarness::Text(&d, CDlgNewFig::kCode), CLoadStr(22087)) << "an empty code";
        // The code button asks the services for a code, and pickedCode makes them answer FENCE.
        TestHarness::Tap(&d, CDlgNewFig::kCode);
        EXPECT_EQ(TestHarness::Text(&d, CDlgNewFig::kLabel), L"FENCE:4");
        EXPECT_EQ(TestHarness::Text(&d, CDlgNewFig::kCode), L"FENCE");
        // Twenty-six letters and ten digits make 36 characters, four more than are accepted.
        d.SetDlgItemText(CDlgNewFig::kDescription, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        TestHarness::Tap(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible()) << "a description over 32 characters is refused";
        d.SetDlgItemText(CDlgNewFig::kDescription, L"West");
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The results are plain fields of the dialog object, so they can still be read after its
    // window has closed.
    EXPECT_EQ(dialog.code, L"FENCE");
    EXPECT_EQ(dialog.description, L"West");
    EXPECT_EQ(dialog.instance, 4);
}

TEST_P(GroupCodeShot, FigureListPreselectsTheCurrentCodesFigure) {
    FigInfo* fence = figureOf({L"1", L"2"}, L"FENCE");
    FigInfo* curb = figureOf({L"3", L"4"}, L"CURB");
    engine.GetCurrentItem()->SetFigure(engine.GetCurrentGroup(), curb->figNum, nullptr);
    engine.SetActive(1);
    // The current segment points at the fence while the current code holds the curb. The list must
    // prefer the code's figure, since the engine is active.
    figures.SetCurrentSegment(fence->firstNode);
    script<CFigureListDlg>([&](CFigureListDlg& list) {
        EXPECT_EQ(selectedRow(list.GetGrid()), list.RowOf(curb));
        TestHarness::Tap(&list, IDOK);
    });
    FigInfo* picked = nullptr;
    // Goes in as null, so the first vertex found below comes from the choice.
    SegmentPnt* vertex = nullptr;
    EXPECT_EQ(figures.SelectFigureDlg(&vertex, 0, &picked), 1);
    EXPECT_EQ(picked, curb);
    EXPECT_EQ(vertex, curb->firstNode) << "the picked figure's first vertex";
    // The choice also moves the current segment from the fence to the curb.
    EXPECT_EQ(figures.GetCurrentSegment(), curb->firstNode);
}

INSTANTIATE_TEST_SUITE_P(Screens, GroupCodeShot, ::testing::ValuesIn(kScreens));

} // namespace
