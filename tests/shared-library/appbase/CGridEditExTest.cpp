// Grid cells edited in place through the input field, and a screenshot of a bar and a grid.
#include "shared-library/appbase/CGridEditEx.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include "tests/support/Screens.h"

#include <gtest/gtest.h>

namespace {

// Made after the harness, so that the grid's default cell scales to that screen.
class GridApp : public CQVBaseApp {
public:
    GridApp() { GetHiDpi()->InitScaling(); }
    int large = 0;
    int GetFontLarge() override { return large; }
};

class GridScreen : public CDialog {
public:
    GridScreen() {
        MapNotify(GVN_ENDLABELEDIT, 400,
                  [this](NMHDR* h, LRESULT*) { ends.push_back(reinterpret_cast<GV_DISPINFO*>(h)->item); });
    }
    // s: the screen's scale over the base screen.
    bool Make(int s = 1) {
        if (!TestHarness::CreateHost(*this, RECT{0, 0, 240 * s, 200 * s})) return false;
        if (!grid.Create(CRect(0, 40 * s, 240 * s, 200 * s), this, 400)) return false;
        grid.SetColumnCount(2);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        grid.SetColumnWidth(0, 80 * s);
        grid.SetColumnWidth(1, 150 * s);
        grid.SetItemText(0, 0, L"Point");
        grid.SetItemText(0, 1, L"Description");
        grid.SetItemText(1, 0, L"100");
        grid.SetItemText(1, 1, L"fence");
        grid.SetItemText(2, 0, L"101");
        return true;
    }
    // Before the grid: an editor still open when the grid goes reports its end here.
    std::vector<GV_ITEM> ends;
    CGridCtrl grid;
};

class CGridEditExTest : public ::testing::Test {
protected:
    explicit CGridEditExTest(const Screen& at = kQuarterVga) : at(at), harness(at.width, at.height, at.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ASSERT_TRUE(screen.Make(at.dpi / 96));
    }
    Screen at;
    TestHarness harness;
    GridApp app;
    GridScreen screen;
};

TEST_F(CGridEditExTest, TypingEditsTheCellAndEnterOrTabEndsIt) {
    screen.grid.SetFocus();
    screen.grid.SetFocusCell(1, 1);
    TestHarness::TypeText(L"w");
    ASSERT_TRUE(screen.grid.IsEditing());
    TestHarness::TypeText(L"all");
    TestHarness::PressKey(VK_TAB);
    EXPECT_FALSE(screen.grid.IsEditing());
    EXPECT_EQ(screen.grid.GetItemText(1, 1), CString(L"wall"));
    ASSERT_EQ(screen.ends.size(), 1u);
    EXPECT_EQ(screen.ends[0].lParam, LPARAM(VK_TAB));
    EXPECT_TRUE(screen.grid.GetItemState(1, 1) & GVIS_MODIFIED);
}

TEST_F(CGridEditExTest, EscapeRestoresTheInitialTextBeforeTheGridHears) {
    screen.grid.EditCell(1, 1, L'x');
    ASSERT_TRUE(screen.grid.IsEditing());
    EXPECT_EQ(::GetWindowTextString(screen.grid.GetEditor()), CString(L"x"));
    TestHarness::PressKey(VK_ESCAPE);
    ASSERT_EQ(screen.ends.size(), 1u);
    EXPECT_EQ(screen.ends[0].strText, CString(L"fence"));
    EXPECT_EQ(screen.ends[0].lParam, LPARAM(27));
    EXPECT_EQ(screen.grid.GetItemText(1, 1), CString(L"fence"));
}

TEST_F(CGridEditExTest, ArrowKeysEndATypedEditButMoveTheCaretAfterAClick) {
    screen.grid.EditCell(1, 0, VK_LBUTTON);
    TestHarness::PressKey(VK_LEFT);
    EXPECT_TRUE(screen.grid.IsEditing()); // begun with a click: the caret moves
    screen.grid.SetFocus();
    ASSERT_FALSE(screen.grid.IsEditing()); // focus loss ends the edit
    screen.grid.EditCell(1, 0, L'7');
    TestHarness::PressKey(VK_DOWN);
    EXPECT_FALSE(screen.grid.IsEditing());
    EXPECT_EQ(screen.grid.GetItemText(1, 0), CString(L"7"));
    EXPECT_EQ(screen.grid.GetFocusCell(), CCellID(2, 0));
}

TEST_F(CGridEditExTest, CellModesReachTheEditorAndALongTextGrowsItUpToTheGridEdge) {
    screen.grid.SetItemEditEx(2, 1, CEditEx::kCalculator, 1);
    screen.grid.EditCell(2, 1, VK_RETURN);
    auto* editor = dynamic_cast<CGridEditEx*>(CWnd::FromHandlePermanent(screen.grid.GetEditor()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetMode(), CEditEx::kCalculator);
    EXPECT_TRUE(editor->GetStyle() & ES_MULTILINE);
    TestHarness::TypeText(L"a very long description that will not fit the cell at all");
    CRect r;
    editor->GetWindowRect(&r);
    screen.grid.ScreenToClient(&r);
    CRect client;
    screen.grid.GetClientRect(&client);
    EXPECT_EQ(r.right, client.right);
}

TEST_F(CGridEditExTest, DefaultCellFontFollowsTheLargeFontSetting) {
    CGridCtrl grid;
    EXPECT_EQ(grid.GetDefaultCell().GetActiveFont().lfHeight, -10);
    EXPECT_EQ(grid.GetDefaultCell().GetFormat(), 0x824u);
    app.large = 1;
    EXPECT_EQ(grid.GetDefaultCell().GetActiveFont().lfHeight, -12);
}

using CGridEditExShot = Shots<CGridEditExTest>;

TEST_P(CGridEditExShot, ScreenshotOfABarWithButtonsAndAGridWithAnOpenEditor) {
    const int s = at.dpi / 96;
    CBtn store, cancel;
    store.AddButton(&screen, 301, 0, CRect(4 * s, 4 * s, 116 * s, 36 * s), 0, L"Store", 0, 24, 1);
    store.SetWindowText(L"Store");
    cancel.AddButton(&screen, 302, 0, CRect(124 * s, 4 * s, 236 * s, 36 * s), 0, L"Cancel", 1, 24, 1);
    cancel.SetWindowText(L"Cancel");
    screen.grid.EditCell(2, 1, L'g');
    TestHarness::TypeText(L"ate");
    const auto path = ShotPath("controls", at);
    ASSERT_TRUE(harness.SavePng(path, screen.m_hWnd));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

INSTANTIATE_TEST_SUITE_P(Screens, CGridEditExShot, ::testing::ValuesIn(kScreens));

} // namespace
