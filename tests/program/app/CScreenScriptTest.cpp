// The headless screen script: its steps, taps by control id in the modal dialog in front, by a
// menu's command, by a list's row and on the map by project coordinates, and its reports of steps
// that cannot be carried out.
#include "program/app/CScreenScript.h"
#include "AppTestSupport.h"
#include "RunningAppSupport.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/resources/DialogTemplate.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CPointToolServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class CScreenScriptTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        made = std::make_unique<CScreenScript>(harness.Screen(), folder, [this] { ++exits; });
    }
    std::unique_ptr<CScreenScript> made;
    CScreenScript& script() { return *made; }
    int exits = 0;
};

TEST_F(CScreenScriptTest, AnUnknownStepIsRefusedWithItsLine) {
    std::string error;
    EXPECT_FALSE(script().Parse("# a comment\n\ntap 1\njump 3\n", &error));
    EXPECT_EQ(error, "line 4: unknown step \"jump\"");
    EXPECT_FALSE(script().Load(folder / "missing.script", &error));
}

TEST_F(CScreenScriptTest, AModalDialogRunsTheStepsUntilATapEndsIt) {
    ASSERT_TRUE(script().Parse("shot question\r\ntap 1\nexit\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    EXPECT_EQ(box.AskYesNo(L"Go on?"), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "question.png"));
    // The rest runs on the window in front once the dialog has gone.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(script().Step());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(script().Step());
    EXPECT_EQ(script().Failures(), 0);
}

// The input is kept with taps on controls as screen points, and the screen each input was given on
// by the input's line.
TEST_F(CScreenScriptTest, TheInputGivenIsKeptWithTapsOnControlsAsScreenPoints) {
    ASSERT_TRUE(script().Parse("shot question\ntype 12\nkey 9\ntap 1\nclose\n", nullptr));
    const std::filesystem::path before = folder / "before";
    std::filesystem::create_directories(before);
    script().KeepScreensBeforeInput(before);
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.AskYesNo(L"Go on?");
    ASSERT_EQ(script().Input().size(), 4u);
    EXPECT_EQ(script().Input()[0], "shot question");
    EXPECT_EQ(script().Input()[1], "type 12");
    EXPECT_EQ(script().Input()[2], "key 9");
    EXPECT_EQ(script().Input()[3].rfind("tapat ", 0), 0u) << script().Input()[3];
    EXPECT_TRUE(script().Step());
    EXPECT_EQ(script().Input().back(), "close");
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(std::filesystem::exists(before / (std::to_string(line) + ".png")), line > 0) << line;
    EXPECT_EQ(script().Failures(), 0);
}

// The texts of the dialog in front go to a file, and give no input to replay.
TEST_F(CScreenScriptTest, TextsWriteTheFrontWindowsControlTexts) {
    ASSERT_TRUE(script().Parse("texts question\ntap 1\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.AskYesNo(L"Go on?");
    std::ifstream in(folder / "question.txt");
    const std::string texts{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(texts.find(": Go on?\n"), std::string::npos) << texts;
    EXPECT_EQ(texts.rfind("text ", 0), 0u) << texts;
    ASSERT_EQ(script().Input().size(), 1u);
    EXPECT_EQ(script().Input()[0].rfind("tapat ", 0), 0u);
    EXPECT_EQ(script().Failures(), 0);
}

// Seven entries are two columns on the small screen, filled column by column: entry 1 is on the
// third button, the fifth button shows entry 2, and there is no entry 7.
TEST_F(CScreenScriptTest, AnEntryStepTapsTheButtonThatShowsTheMenuEntry) {
    for (const auto& [step, command] : {std::pair{"entry 1", 101}, {"entry 2", 102}, {"tap 50001", 104}}) {
        SCOPED_TRACE(step);
        // The answer the last case's script left for the next dialog goes with it.
        ModalResponders::Clear();
        CScreenScript run(harness.Screen(), folder, [] {});
        ASSERT_TRUE(run.Parse(std::string(step) + "\nentry 7\n", nullptr));
        run.AnswerDialogs();
        CMenu1Dlg menu;
        for (int i = 0; i < 7; ++i)
            menu.AddItem(L"Entry", 100 + i, 0, 0, 1);
        menu.m_columnOrder = 1;
        EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
        EXPECT_EQ(menu.GetSelectedId(), command);
        EXPECT_TRUE(run.Step());
        ASSERT_EQ(run.Reports().size(), 1u);
        EXPECT_EQ(run.Reports()[0], "line 2 (entry 7): no entry 7 in a menu in front");
    }
}

TEST_F(CScreenScriptTest, StepsThatCannotBeCarriedOutAreCountedAndTheScriptGoesOn) {
    ASSERT_TRUE(script().Parse("tap 4711\ntap x\nkey 0xZZ\ntapat 5\nshot\nkey 0x0D\n", nullptr));
    script().AnswerDialogs();
    CPrompt box(L"Quovale");
    box.ShowMessage(L"Read this");
    EXPECT_TRUE(script().Done());
    EXPECT_EQ(script().Failures(), 5);
    ASSERT_EQ(script().Reports().size(), 5u);
    EXPECT_EQ(script().Reports()[0], "line 1 (tap 4711): no control 4711 in the window in front");
}

class CScreenScriptMapTest : public RunningAppTest {
protected:
    // Where the map shows the point: the middle of the ring the draw tool puts around it.
    POINT drawnAt(const Pnt& at) {
        const std::vector<COLORREF> before = screenPixels();
        CPointToolServices& tool = CPointToolServices::Current();
        tool.OpenSketch();
        tool.SketchMarker(at);
        tool.UpdateDisplay();
        const std::vector<COLORREF> after = screenPixels();
        tool.ClearSketch();
        tool.UpdateDisplay();
        const int width = harness.Screen().Size().cx;
        int left = width, top = int(after.size()), right = -1, bottom = -1;
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) {
                const int x = int(i) % width, y = int(i) / width;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        return POINT{(left + right) / 2, (top + bottom) / 2};
    }
};

// The tap lands where the map draws the point of the north and east, whichever point it is.
TEST_F(CScreenScriptMapTest, AMapTapLandsWhereTheMapShowsTheCoordinates) {
    for (const char* name : {"1", "4"}) {
        CgPoint* point = CQuovaleDoc::Current()->GetPoints()->GetPoint(CString::FromUtf8(name));
        ASSERT_NE(point, nullptr);
        Pnt at;
        point->getPnt(&at);
        const POINT drawn = drawnAt(at);
        CScreenScript script(harness.Screen(), folder, nullptr);
        char line[64];
        std::snprintf(line, sizeof line, "tapmap %.3f %.3f\n", at.north, at.east);
        ASSERT_TRUE(script.Parse(line, nullptr));
        script.Step();
        ASSERT_EQ(script.Failures(), 0) << script.Reports()[0];
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(script.Input().at(0).c_str(), "tapat %d %d", &x, &y), 2);
        EXPECT_NEAR(x, drawn.x, 1) << "point " << name;
        EXPECT_NEAR(y, drawn.y, 1) << "point " << name;
    }
}

// A point the map does not show, or a step without both coordinates, taps nothing.
TEST_F(CScreenScriptMapTest, AMapTapOffTheMapOrWithoutBothCoordinatesIsReported) {
    CScreenScript script(harness.Screen(), folder, nullptr);
    ASSERT_TRUE(script.Parse("tapmap 900000 5000\ntapmap 10000\ntapmap 10000 east\n", nullptr));
    while (script.Step()) {
    }
    EXPECT_TRUE(script.Input().empty());
    ASSERT_EQ(script.Reports().size(), 3u);
    EXPECT_EQ(script.Reports()[0], "line 1 (tapmap 900000 5000): the point is not on the map shown");
    EXPECT_EQ(script.Reports()[1], "line 2 (tapmap 10000): no north and east");
    EXPECT_EQ(script.Reports()[2], "line 3 (tapmap 10000 east): no north and east");
}

// A list box, a drop-down list, a tree and a grid, with two buttons side by side; either button
// ends the dialog with its id.
class RowsDialog : public CDialog {
public:
    enum : int { kList = 10, kCombo = 11, kTree = 12, kGrid = 13, kLeft = 20, kRight = 21 };
    RowsDialog() {
        DialogTemplate t;
        t.width = 240;
        t.height = 320;
        t.style = WS_POPUP | WS_VISIBLE;
        auto control = [](int id, const wchar_t* kind, RECT at, DWORD style, const wchar_t* text) {
            DialogControlTemplate c;
            c.id = id;
            c.className = kind;
            c.x = at.left;
            c.y = at.top;
            c.width = at.right - at.left;
            c.height = at.bottom - at.top;
            c.style = WS_CHILD | WS_VISIBLE | style;
            c.text = text;
            return c;
        };
        t.controls = {control(kList, L"ListBox", {0, 0, 120, 100}, WS_BORDER, L""),
                      control(kCombo, L"ComboBox", {120, 0, 240, 20}, CBS_DROPDOWNLIST, L""),
                      control(kTree, L"SysTreeView32", {120, 30, 240, 100}, 0, L""),
                      control(kLeft, L"Button", {10, 280, 60, 310}, BS_PUSHBUTTON, L"Left"),
                      control(kRight, L"Button", {70, 280, 120, 310}, BS_PUSHBUTTON, L"Right")};
        InitModalIndirect(t);
        for (int id : {kLeft, kRight})
            MapControl(BN_CLICKED, UINT(id), [this, id] {
                listRow = int(GetDlgItem(kList)->SendMessage(LB_GETCURSEL));
                comboRow = int(GetDlgItem(kCombo)->SendMessage(CB_GETCURSEL));
                treeRow = tree.GetItemText(tree.GetSelectedItem());
                cell = grid.GetFocusCell();
                EndDialog(id);
            });
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const wchar_t* text : {L"one", L"two", L"three"}) {
            GetDlgItem(kList)->SendMessage(LB_ADDSTRING, 0, LPARAM(text));
            GetDlgItem(kCombo)->SendMessage(CB_ADDSTRING, 0, LPARAM(text));
        }
        tree.Attach(GetDlgItem(kTree)->GetSafeHwnd());
        const HTREEITEM parent = tree.InsertItem(L"parent");
        tree.InsertItem(L"child", parent);
        tree.InsertItem(L"next");
        tree.Expand(parent, TVE_EXPAND);
        grid.Create(CRect(0, 110, 240, 270), this, kGrid);
        grid.SetColumnCount(3);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        return TRUE;
    }
    CTreeCtrl tree;
    CGridCtrl grid;
    // What was picked when a button was tapped.
    int listRow = -1;
    int comboRow = -1;
    CString treeRow;
    CCellID cell;
};

// Rows are picked as a tap on them picks them: a grid's fixed rows are counted, a tree's rows are
// its expanded items, a drop-down list's rows are those of its dropped list.
TEST_F(CScreenScriptTest, ATapOnARowPicksItInListsTreesGridsAndDroppedLists) {
    ASSERT_TRUE(script().Parse("tapitem 10 2\ntap 11\ntapitem 11 1\ntapitem 12 2\ntapitem 13 3 2\n"
                               "tapitem 10 3\ntapitem 13 1 5\ntapitem 20 0\ntapitem 99 0\ntap 20\n",
                               nullptr));
    script().AnswerDialogs();
    RowsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), RowsDialog::kLeft);
    EXPECT_EQ(dialog.listRow, 2);
    EXPECT_EQ(dialog.comboRow, 1);
    EXPECT_EQ(dialog.treeRow, CString(L"next"));
    EXPECT_EQ(dialog.cell.row, 3);
    EXPECT_EQ(dialog.cell.col, 2);
    ASSERT_EQ(script().Failures(), 4);
    EXPECT_EQ(script().Reports()[0], "line 6 (tapitem 10 3): no such row shown in the control");
    EXPECT_EQ(script().Reports()[1], "line 7 (tapitem 13 1 5): no such row shown in the control");
    EXPECT_EQ(script().Reports()[2], "line 8 (tapitem 20 0): no such row shown in the control");
    EXPECT_EQ(script().Reports()[3], "line 9 (tapitem 99 0): no control 99 in the window in front");
}

// A popup menu takes a tap's id as the command of its row.
TEST_F(CScreenScriptTest, ATapOnAPopupMenuPicksTheRowOfTheCommand) {
    ASSERT_TRUE(script().Parse("tap 203\ntap 202\n", nullptr));
    script().AnswerDialogs();
    CDialog owner;
    ASSERT_TRUE(TestHarness::CreateHost(owner));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 201, L"One");
    menu.AppendMenu(MF_STRING, 202, L"Two");
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &owner), 202);
    ASSERT_EQ(script().Failures(), 1);
    EXPECT_EQ(script().Reports()[0], "line 1 (tap 203): no command 203 in the menu in front");
}

// A tap moved from a control's middle meets what lies there: here the button beside it.
TEST_F(CScreenScriptTest, ATapMovedFromAControlsMiddleMeetsWhatLiesThere) {
    ASSERT_TRUE(script().Parse("tap 20 60 0\n", nullptr));
    script().AnswerDialogs();
    RowsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), RowsDialog::kRight);
    EXPECT_EQ(script().Failures(), 0);
}

} // namespace
