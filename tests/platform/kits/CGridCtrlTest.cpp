// The grid kit: structure, cells, sorting, selection, notifications, virtual rows and the
// in-place editing protocol with the editor its maker supplies.
#include "platform/kits/CGridCtrl.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "tests/support/ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kGridId = 300;

// The click, double-click and selection handlers copy these fields out of the record, so a test
// can read them after the handler has returned.
struct Heard {
    UINT code;
    int row;
    int col;
};

// Host dialog that writes down what its grid tells its parent. The lists are never cleared, so
// after several actions a test looks at the last entry.
class GridScreen : public CDialog {
public:
    GridScreen() {
        // One handler serves three codes. The code is captured by value, so an entry tells which
        // notification it came from.
        for (UINT code : {UINT(NM_CLICK), UINT(NM_DBLCLK), GVN_SELCHANGED})
            MapNotify(code, kGridId, [this, code](NMHDR* h, LRESULT*) {
                auto* nm = reinterpret_cast<NM_GRIDVIEW*>(h);
                heard.push_back({code, nm->iRow, nm->iColumn});
            });
        // The end of an edit arrives with a GV_DISPINFO rather than an NM_GRIDVIEW, hence the
        // separate handler. It pushes to both lists, so the same index in ends and endSenders
        // belongs to the same notification.
        MapNotify(GVN_ENDLABELEDIT, kGridId, [this](NMHDR* h, LRESULT*) {
            ends.push_back(reinterpret_cast<GV_DISPINFO*>(h)->item);
            endSenders.push_back(h->hwndFrom);
        });
    }
    // The dialog must exist before the grid can be made its child. Five rows and three columns
    // with one fixed of each leave rows 1..4 and columns 1..2 movable, which the expected cells in
    // the window tests rely on.
    bool Make() {
        if (!TestHarness::CreateHost(*this) || !grid.Create(CRect(0, 0, 240, 320), this, kGridId))
            return false;
        grid.SetColumnCount(3);
        grid.SetRowCount(5);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        return true;
    }
    std::vector<Heard> heard;
    std::vector<GV_ITEM> ends;
    std::vector<HWND> endSenders;
    CGridCtrl grid;
};

// The harness is declared before the screen, so it is constructed first and destroyed last, and
// the screen's windows live entirely within its lifetime.
class GridWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.Make()); }
    // The hooks belong to the class, not to one grid. A hook left set would reach later tests with
    // references to locals of a test that has ended.
    void TearDown() override { CGridCtrl::SetProgramHooks({}); }
    // Taps the middle of the cell where it currently stands, so after scrolling the cell must be
    // in view. GetCellRect gives client coordinates, while the stylus works in screen coordinates.
    void TapCell(int row, int col) {
        CRect r = screen.grid.GetCellRect(row, col);
        CPoint p = r.CenterPoint();
        screen.grid.ClientToScreen(&p);
        TestHarness::TapAt(p);
        // Far enough apart not to make a double tap.
        TestHarness::AdvanceClock(1000);
    }
    TestHarness harness{240, 320};
    GridScreen screen;
};

// Reads from row 0, so the expected lists begin with the text of the fixed row when there is one.
std::vector<CString> Column(const CGridCtrl& grid, int col) {
    std::vector<CString> texts;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        texts.push_back(grid.GetItemText(r, col));
    return texts;
}

} // namespace

TEST(CGridCtrl, FixedRowsAndColumnsFollowTheStructure) {
    // The arguments are rows, columns, fixed rows and fixed columns. No window is created:
    // structure, texts and sorting work on the bare object.
    CGridCtrl grid(3, 2, 1, 1);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    // More fixed rows than rows makes the rows; fewer rows shrink the fixed ones.
    EXPECT_TRUE(grid.SetFixedRowCount(4));
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_TRUE(grid.SetRowCount(2));
    // Two rows are left, so the four fixed rows come down to two.
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_FALSE(grid.SetRowCount(-1));
    // Column 1 is not fixed, so the flag on this cell comes from its row.
    EXPECT_TRUE(grid.GetItemState(1, 1) & GVIS_FIXED);

    CGridCtrl list(2, 2, 1, 0);
    list.SetItemText(1, 0, L"b");
    // Inserting at 1 pushes "b" down to row 2. Without a position the next row is appended, and
    // its index 3 is returned.
    EXPECT_EQ(list.InsertRow(L"a", 1), 1);
    EXPECT_EQ(list.InsertRow(L"z"), 3);
    EXPECT_EQ(Column(list, 0), (std::vector<CString>{L"", L"a", L"b", L"z"}));
    EXPECT_TRUE(list.DeleteRow(0));
    // Row 0 was the one fixed row. Deleting it lowers the fixed count, so "a" does not turn into a
    // header by moving up.
    EXPECT_EQ(list.GetFixedRowCount(), 0);
    EXPECT_FALSE(list.DeleteRow(3));
    EXPECT_EQ(list.GetRowCount(), 3);
}

TEST(CGridCtrl, CellsKeepTextDataAndDefaultsAndRefuseOutsideTheGrid) {
    CGridCtrl grid(3, 3, 1, 0);
    EXPECT_TRUE(grid.SetItemText(2, 1, L"101"));
    EXPECT_TRUE(grid.SetItemData(2, 1, 77));
    EXPECT_EQ(grid.GetItemText(2, 1), CString(L"101"));
    EXPECT_EQ(grid.GetItemData(2, 1), 77);
    // A cell that was given text and data but no format still answers with the default cell's
    // format.
    EXPECT_EQ(grid.GetItemFormat(2, 1), grid.GetDefaultCell().GetFormat());

    GV_ITEM item;
    item.row = 1;
    item.col = 2;
    item.strText = L"fence";
    item.lParam = 5;
    item.nFormat = DT_RIGHT;
    EXPECT_TRUE(grid.SetItem(&item));
    EXPECT_EQ(grid.GetItemText(1, 2), CString(L"fence"));
    EXPECT_EQ(grid.GetItemFormat(1, 2), UINT(DT_RIGHT));

    // The pairs lie one step outside a 3 by 3 grid: above, below, right and left. Writes are
    // refused, while reads give an empty text or a null cell.
    for (auto [row, col] : {std::pair{-1, 0}, {3, 0}, {0, 3}, {0, -1}}) {
        EXPECT_FALSE(grid.SetItemText(row, col, L"x"));
        EXPECT_FALSE(grid.SetItemData(row, col, 1));
        EXPECT_TRUE(grid.GetItemText(row, col).IsEmpty());
        EXPECT_EQ(grid.GetCell(row, col), nullptr);
    }
    item.row = 9;
    EXPECT_FALSE(grid.SetItem(&item));
    EXPECT_FALSE(grid.SetItem(nullptr));
}

// A row keeps its texts in one string until a cell of it is asked for: random edits, cells made
// on the way, whole-row texts and a narrower grid read back as a plain table of texts would.
TEST(CGridCtrl, RowTextsAndMadeCellsReadAsOneTable) {
    constexpr int kRows = 6, kCols = 5;
    CGridCtrl grid(kRows, kCols, 0, 0);
    std::vector<std::vector<std::wstring>> model(kRows, std::vector<std::wstring>(kCols));
    // A fixed seed and the plain remainder of the raw output give the same edits on every run, so
    // a failure can be repeated.
    std::mt19937 random(7);
    const std::wstring texts[] = {L"", L"a", L"10001.002", L"long text with blanks", L"-0.5"};
    // An ASSERT inside this lambda leaves the lambda but not the test, so the steps after a failed
    // check still run. The step name tells them apart.
    const auto check = [&](const char* step) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < grid.GetColumnCount(); ++c)
                ASSERT_EQ(grid.GetItemText(r, c).str(), model[size_t(r)][size_t(c)])
                    << step << " " << r << "," << c;
    };
    for (int edit = 0; edit < 400; ++edit) {
        const int r = int(random() % kRows), c = int(random() % kCols);
        const std::wstring& text = texts[random() % std::size(texts)];
        // Every seventh edit goes through the cell object and the others through the grid. Later
        // grid edits may hit a cell already made, and both ways must then reach the same text.
        if (edit % 7 == 0) {
            // A cell made now takes the row's text and holds it from then on.
            ASSERT_EQ(grid.GetCell(r, c)->GetText().str(), model[size_t(r)][size_t(c)]);
            grid.GetCell(r, c)->SetText(text.c_str());
        } else {
            ASSERT_TRUE(grid.SetItemText(r, c, text.c_str()));
        }
        model[size_t(r)][size_t(c)] = text;
    }
    check("edits");
    // Three texts for five columns: the model changes columns 0 to 2 alone, so the check expects
    // columns 3 and 4 of the row to keep what they had.
    const std::vector<std::wstring_view> row = {L"x", L"", L"zz"};
    ASSERT_TRUE(grid.SetRowTexts(2, row));
    for (size_t c = 0; c < row.size(); ++c)
        model[2][c] = row[c];
    check("row texts");
    // One row past the end and one text more than there are columns are both refused.
    EXPECT_FALSE(grid.SetRowTexts(kRows, row));
    EXPECT_FALSE(grid.SetRowTexts(0, std::vector<std::wstring_view>(kCols + 1)));
    // Columns that are cut lose their texts: growing back to five must show columns 3 and 4 empty,
    // not their old contents.
    grid.SetColumnCount(3);
    grid.SetColumnCount(kCols);
    for (auto& r : model)
        for (size_t c = 3; c < r.size(); ++c)
            r[c].clear();
    check("columns cut and grown");
}

// Rows shown from views read their owner's texts, keep the owner until the grid is emptied, and
// take copies when they change: an edited or sorted row and a narrower grid never write into the
// owner's texts nor read freed ones.
TEST(CGridCtrl, RowTextViewsShowTheOwnersTextsUntilChanged) {
    // The views point into text of the same object, so a Table must stay where it is once they are
    // set. The shared pointer below keeps it in place.
    struct Table {
        std::wstring text = L"b10a2c1";
        std::vector<std::wstring_view> views;
    };
    auto table = std::make_shared<Table>();
    const std::wstring_view text(table->text);
    // Cuts "b10a2c1" into b, 10, a, 2, c and 1, two texts for each of the three rows.
    table->views = {text.substr(0, 1), text.substr(1, 2), text.substr(3, 1),
                    text.substr(4, 1), text.substr(5, 1), text.substr(6, 1)};
    // Watches the table without keeping it alive, so expired() tells whether the grid still holds
    // it.
    std::weak_ptr<Table> watch = table;
    CGridCtrl grid(3, 3, 0, 0);
    ASSERT_TRUE(grid.SetRowTextViews(0, std::span(table->views).subspan(0, 2), table));
    ASSERT_TRUE(grid.SetRowTextViews(1, std::span(table->views).subspan(2, 2), table));
    ASSERT_TRUE(grid.SetRowTextViews(2, std::span(table->views).subspan(4, 2), table));
    EXPECT_FALSE(grid.SetRowTextViews(3, table->views, table));
    EXPECT_FALSE(grid.SetRowTextViews(0, table->views, table)) << "more texts than columns";
    // The test gives up its own share. That the table survives shows that the grid holds one.
    table.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{L"b", L"a", L"c"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{L"10", L"2", L"1"}));
    EXPECT_EQ(grid.GetItemText(0, 2), L"");

    // Row 1 is changed through the grid and row 2 through a cell, while row 0 still shows the
    // owner's text when the sort moves it.
    ASSERT_TRUE(grid.SetItemText(1, 2, L"new"));
    grid.GetCell(2, 1)->SetText(L"9");
    // Column 1 now reads 10, 2, 9. In numeric order that is 2, 9, 10, which puts a, c, b in column
    // 0 and carries "new" from row 1 to row 0.
    ASSERT_TRUE(grid.SortItems(1, TRUE, CGridCtrl::CompareNumeric));
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{L"a", L"c", L"b"}));
    EXPECT_EQ(Column(grid, 2), (std::vector<CString>{L"new", L"", L""}));
    // The cell that showed the final "1" now says "9", yet the owner's string is unchanged.
    EXPECT_EQ(watch.lock()->text, L"b10a2c1");
    // A row set again takes copies; a narrower grid cuts the viewed row's columns.
    const std::vector<std::wstring_view> again = {L"x", L"y"};
    // After the sort row 2 is the "b" row, which was never edited. It now gets texts that come
    // without an owner.
    ASSERT_TRUE(grid.SetRowTextViews(2, again, nullptr));
    // Column 1 is dropped and comes back empty, including the "y" just set.
    grid.SetColumnCount(1);
    grid.SetColumnCount(2);
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{L"a", L"c", L"x"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{L"", L"", L""}));
    // Emptying the grid must release its share of the table, and with no other share left the
    // table is freed.
    grid.DeleteAllItems();
    EXPECT_TRUE(watch.expired());
}

TEST(CGridCtrl, SortingMovesWholeRowsBelowTheFixedOnes) {
    CGridCtrl grid(5, 2, 1, 0);
    grid.SetItemText(0, 0, L"Id");
    // The two equal keys show whether the sort is stable. Text, data and height are numbered by
    // the original row, so a row can be recognised after it has moved.
    const wchar_t* ids[] = {L"9", L"10", L"2", L"10"};
    for (int r = 1; r <= 4; ++r) {
        grid.SetItemText(r, 0, ids[r - 1]);
        grid.SetItemText(r, 1, CString(L"row") + CString(wchar_t(L'0' + r)));
        grid.SetItemData(r, 1, r);
        grid.SetRowHeight(r, 20 + r);
    }
    ASSERT_TRUE(grid.SortItems(0, TRUE, CGridCtrl::CompareNumeric));
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{L"Id", L"2", L"9", L"10", L"10"}));
    // Equal keys keep their order; the rest of each row, and its height, travels with it.
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{L"", L"row3", L"row1", L"row2", L"row4"}));
    // The row now first came from row 3: its data is 3 and its height 20 + 3.
    EXPECT_EQ(grid.GetItemData(1, 1), 3);
    EXPECT_EQ(grid.GetRowHeight(1), 23);

    // Compared as text, "9" is above "2" and "2" above "10", so descending order differs from the
    // numeric one.
    ASSERT_TRUE(grid.SortTextItems(0, FALSE));
    EXPECT_EQ(Column(grid, 0), (std::vector<CString>{L"Id", L"9", L"2", L"10", L"10"}));
    EXPECT_EQ(grid.GetSortColumn(), 0);
    EXPECT_FALSE(grid.GetSortAscending());
    // Columns 0 and 1 exist, so column 2 is refused.
    EXPECT_FALSE(grid.SortItems(2, TRUE));

    CGridCtrl headersOnly(1, 1, 1, 0);
    // With nothing below the fixed row there is nothing to move, and that counts as success.
    EXPECT_TRUE(headersOnly.SortItems(0, TRUE));
}

TEST(CGridCtrl, VirtualRowsAskTheCallbackAndHeadersStayStored) {
    CGridCtrl grid(4, 2, 1, 0);
    grid.SetItemText(0, 1, L"Name");
    grid.SetItemText(2, 1, L"stored");
    grid.SetVirtualMode(TRUE);
    std::vector<std::pair<int, int>> asked;
    grid.SetCallbackFunc([&](GV_DISPINFO* info) {
        EXPECT_EQ(info->hdr.code, GVN_GETDISPINFO);
        asked.emplace_back(info->item.row, info->item.col);
        // Returning false declines the request, and the grid then falls back to the text stored
        // for that cell.
        if (info->item.row == 2) return false;
        info->item.strText.Format(L"r%dc%d", info->item.row, info->item.col);
        return true;
    });
    EXPECT_EQ(grid.GetItemText(0, 1), CString(L"Name"));
    EXPECT_EQ(grid.GetItemText(3, 1), CString(L"r3c1"));
    EXPECT_EQ(grid.GetItemText(2, 1), CString(L"stored"));
    // The read of the header is absent from the list, and the two other reads asked once each, in
    // order.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 1}, {2, 1}}));
}

TEST_F(GridWindowTest, KeysMoveTheFocusWithinTheMovableCellsAndTellTheParent) {
    CGridCtrl& grid = screen.grid;
    grid.SetFocus();
    // No focus cell has been set, so the first key lands on the first movable cell.
    TestHarness::PressKey(VK_DOWN);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    // Left and Up would lead into the fixed column and row, so the focus stays.
    TestHarness::PressKey(VK_LEFT);
    TestHarness::PressKey(VK_UP);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    // End goes to the last row. With two movable columns, the second Right runs against the last
    // one and must stop there.
    TestHarness::PressKey(VK_END);
    TestHarness::PressKey(VK_RIGHT);
    TestHarness::PressKey(VK_RIGHT);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 2));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4, 2, 4, 2));
    EXPECT_TRUE(grid.GetItemState(4, 2) & GVIS_FOCUSED);
    ASSERT_FALSE(screen.heard.empty());
    EXPECT_EQ(screen.heard.back().code, GVN_SELCHANGED);
    EXPECT_EQ(screen.heard.back().row, 4);

    // In list mode the selection spans the row's movable columns 1 and 2. The fixed column 0 is
    // not part of it, hence a count of 2.
    grid.SetListMode(TRUE);
    TestHarness::PressKey(VK_HOME);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 1, 2));
    EXPECT_EQ(grid.GetSelectedCount(), 2);
}

TEST_F(GridWindowTest, SelectedRangeMustLieInTheGrid) {
    screen.grid.SetSelectedRange(1, 1, 2, 2);
    EXPECT_EQ(screen.grid.GetSelectedCount(), 4);
    EXPECT_TRUE(screen.grid.IsCellSelected(2, 1));
    // Row 9 does not exist. The range is not clipped to the grid: the earlier selection of four
    // cells is dropped and nothing is selected.
    screen.grid.SetSelectedRange(1, 1, 9, 2);
    EXPECT_EQ(screen.grid.GetSelectedCount(), 0);
    screen.grid.SetSelectedRange(2, 2, 1, 1);
    EXPECT_EQ(screen.grid.GetSelectedCount(), 0);
    // Fewer rows drop a selection that reached past them.
    screen.grid.SetSelectedRange(3, 1, 4, 1);
    // Rows 0 to 3 remain. The selection of rows 3 to 4 is dropped whole, not cut back to row 3.
    screen.grid.SetRowCount(4);
    EXPECT_EQ(screen.grid.GetSelectedCount(), 0);
}

TEST_F(GridWindowTest, DefaultCellColoursStartAtTheDefaultAndColourTheCells) {
    CGridDefaultCell& defaults = screen.grid.GetDefaultCell();
    for (COLORREF c :
         {defaults.GetTextClr(), defaults.GetBackClr(), defaults.GetSelTextClr(), defaults.GetSelBackClr()})
        EXPECT_EQ(c, COLORREF(CLR_DEFAULT));
    // Two of the three cells are selected; the focus cell keeps the plain colours.
    screen.grid.SetFocusCell(1, 1);
    screen.grid.SetSelectedRange(1, 1, 1, 2);
    defaults.SetSelBackClr(RGB(200, 10, 10));
    defaults.SetBackClr(RGB(10, 200, 10));
    // The colours were set on the default cell, so the test asks for the repaint itself and lets
    // it run before reading pixels.
    screen.grid.Invalidate();
    TestHarness::PumpUntilIdle();
    // Reads the pixel two in from the cell's top left corner, clear of its edge, in the screen
    // coordinates the harness uses.
    const auto cornerOf = [&](int row, int col) {
        CRect r = screen.grid.GetCellRect(row, col);
        CPoint p(r.left + 2, r.top + 2);
        screen.grid.ClientToScreen(&p);
        return harness.Pixel(p.x, p.y);
    };
    EXPECT_EQ(cornerOf(1, 2), RGB(200, 10, 10));
    EXPECT_EQ(cornerOf(2, 2), RGB(10, 200, 10));
}

TEST_F(GridWindowTest, TapsSelectSortByHeaderAndReportTheCell) {
    CGridCtrl& grid = screen.grid;
    // Fills rows 1 to 4 with d, c, b, a, so the first sort by the header has to reverse them.
    for (int r = 1; r <= 4; ++r)
        grid.SetItemText(r, 1, CString(wchar_t(L'e' - r)));
    TapCell(2, 2);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    EXPECT_TRUE(grid.IsCellSelected(2, 2));
    ASSERT_FALSE(screen.heard.empty());
    EXPECT_EQ(screen.heard.back().code, UINT(NM_CLICK));
    EXPECT_EQ(screen.heard.back().row, 2);
    EXPECT_EQ(screen.heard.back().col, 2);

    // With this on, a tap on a fixed cell sorts by its column, ascending first, and a second tap
    // on the same header turns the order round.
    grid.SetHeaderSort(TRUE);
    TapCell(0, 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{L"", L"a", L"b", L"c", L"d"}));
    TapCell(0, 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<CString>{L"", L"d", L"c", L"b", L"a"}));
}

TEST_F(GridWindowTest, EditingAsksTheMakerAndTakesTheEndBack) {
    std::vector<GridEditRequest> requests;
    CWnd editor;
    GridProgramHooks hooks;
    // The maker's part: create a child of the grid with the rectangle and id from the request, and
    // return its handle. The request is copied so it can be examined after the call.
    hooks.createEditor = [&](CGridCtrl& grid, const GridEditRequest& r) {
        requests.push_back(r);
        editor.CreateEx(0, L"Edit", r.text, WS_CHILD | WS_VISIBLE, r.rect, &grid, r.id);
        return editor.GetSafeHwnd();
    };
    CGridCtrl::SetProgramHooks(hooks);
    CGridCtrl& grid = screen.grid;
    grid.SetItemText(2, 1, L"old");
    grid.SetItemFormat(2, 1, DT_RIGHT);
    grid.SetItemEditEx(2, 1, 0x5, 1);
    grid.SetCellReadOnly(3, 1, TRUE);

    // A fixed row, a fixed column and a read-only cell are turned down before the maker is asked,
    // so no request is recorded.
    EXPECT_FALSE(grid.EditCell(0, 1, 13));
    EXPECT_FALSE(grid.EditCell(2, 0, 13));
    EXPECT_FALSE(grid.EditCell(3, 1, 13));
    EXPECT_TRUE(requests.empty());

    // The first tap on a cell just moves the focus there.
    TapCell(2, 1);
    EXPECT_FALSE(grid.IsEditing());
    TapCell(2, 1); // a tap on the focus cell edits it
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(grid.IsEditing());
    const GridEditRequest& r = requests[0];
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.col, 1);
    EXPECT_EQ(r.text, CString(L"old"));
    EXPECT_EQ(r.firstChar, UINT(VK_LBUTTON));
    EXPECT_EQ(r.rect, grid.GetCellRect(2, 1));
    EXPECT_EQ(r.editExModes, 0x5u);
    // The right alignment set as the cell's format reaches the editor as an edit style.
    EXPECT_TRUE(r.style & ES_RIGHT);
    EXPECT_TRUE(r.style & ES_MULTILINE);

    // Plays the editor's part at the end of an edit: the item names the cell and carries the new
    // text, and lParam holds the key that ended it.
    GV_DISPINFO end;
    end.hdr.hwndFrom = editor.GetSafeHwnd();
    end.hdr.idFrom = IDC_INPLACE_CONTROL;
    end.hdr.code = GVN_ENDLABELEDIT;
    end.item.row = 2;
    end.item.col = 1;
    end.item.strText = L"new";
    end.item.lParam = VK_TAB;
    grid.SendMessage(WM_NOTIFY, IDC_INPLACE_CONTROL, LPARAM(&end));
    // The end is sent while the editor still exists, since its handle is in the message. The
    // window goes afterwards, and then the grid no longer counts as editing.
    editor.DestroyWindow();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.GetItemText(2, 1), CString(L"new"));
    EXPECT_TRUE(grid.GetItemState(2, 1) & GVIS_MODIFIED);
    EXPECT_EQ(grid.GetLastEditKey(), UINT(VK_TAB));
    // Ending with Tab moves the focus one column on, from (2, 1) to (2, 2).
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    ASSERT_EQ(screen.ends.size(), 1u);
    // The grid passes the end on to its parent under its own handle instead of the editor's.
    EXPECT_EQ(screen.endSenders[0], grid.GetSafeHwnd());
    EXPECT_EQ(screen.ends[0].strText, CString(L"new"));

    // Without a maker nothing is edited.
    CGridCtrl::SetProgramHooks({});
    // Cell (1, 1) is neither fixed nor read-only, so the refusal comes from the missing maker.
    EXPECT_FALSE(grid.EditCell(1, 1, 13));
}

TEST_F(GridWindowTest, RowsBelowTheFixedOnesScrollByTheBar) {
    CGridCtrl& grid = screen.grid;
    EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL); // five rows fit
    constexpr int kRows = 60;
    grid.SetRowCount(kRows);
    ASSERT_TRUE(grid.GetStyle() & WS_VSCROLL);
    // Whole rows that fit under the fixed row. The division drops a row that would be partly
    // shown.
    const int page = (320 - grid.GetRowHeight(0)) / grid.GetRowHeight(1);
    screeninput::TapVerticalBar(grid, -3);
    EXPECT_EQ(grid.GetTopRow(), 2);
    screeninput::TapVerticalBar(grid, -(::GetSystemMetrics(SM_CXVSCROLL) + 6)); // the track
    EXPECT_EQ(grid.GetTopRow(), 2 + page);
    // The top is row 1, the first below the fixed row, not row 0.
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(grid.GetTopRow(), 1);
    screeninput::DragThumbToBottom(grid, ::GetSystemMetrics(SM_CXVSCROLL) + 3);
    // The last page starts here: with page rows shown, the final one is kRows - 1.
    EXPECT_EQ(grid.GetTopRow(), kRows - page);
    EXPECT_TRUE(grid.IsCellVisible(kRows - 1, 1));
    // The fixed row stays; taps on the last row reach it.
    EXPECT_EQ(grid.GetCellRect(0, 1).top, 0);
    TapCell(kRows - 1, 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(kRows - 1, 1));
    grid.EnsureVisible(3, 1);
    EXPECT_EQ(grid.GetTopRow(), 3);
    // A positive wheel turn scrolls up and stops at the first movable row.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST_F(GridWindowTest, ADragScrollsTheCellsBothWaysReachingTheLastColumnAndSelectsNothing) {
    CGridCtrl& grid = screen.grid;
    grid.SetRowCount(60);
    grid.SetColumnCount(10);
    for (int c = 0; c < 10; ++c)
        grid.SetColumnWidth(c, 80);
    grid.Refresh();
    ASSERT_TRUE(grid.GetStyle() & WS_HSCROLL);
    // Moves in ten equal steps. Multiplying before dividing makes the tenth step land exactly on
    // the end point. The clock is advanced first so that the press does not pair with an earlier
    // one.
    const auto drag = [&](POINT from, POINT to) {
        TestHarness::AdvanceClock(1000);
        grid.ClientToScreen(&from);
        grid.ClientToScreen(&to);
        TestHarness::StylusDown(from);
        for (int i = 1; i <= 10; ++i)
            TestHarness::StylusMove(
                POINT{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
        TestHarness::StylusUp(to);
    };
    const CCellID before = grid.GetFocusCell();
    // Ten columns of 80 make 800 pixels. Dragging 800 to the left asks for more than is hidden, so
    // the scroll must stop with the last column at the client's right edge.
    drag(POINT{200, 150}, POINT{-600, 150});
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(grid.GetCellRect(1, 9).right, client.right) << "the last column comes in view";
    EXPECT_EQ(grid.GetCellRect(1, 0).left, 0) << "the fixed column stays";
    const int row = grid.GetRowHeight(1);
    // Moving the stylus up by four row heights brings the top row from 1 to 5.
    drag(POINT{200, 150 + 4 * row}, POINT{200, 150});
    EXPECT_EQ(grid.GetTopRow(), 5);
    EXPECT_EQ(grid.GetFocusCell(), before);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    // A tap on a scrolled cell picks that cell.
    TapCell(7, 9);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(7, 9));
    // A tap on the fixed column's part is the fixed column's, not the cell scrolled under it.
    EXPECT_EQ(grid.GetCellFromPt(POINT{10, grid.GetCellRect(7, 0).CenterPoint().y}), CCellID(7, 0));
}

TEST_F(GridWindowTest, ThumbDraggedToTheEndOfAHundredThousandRowsShowsTheLastRows) {
    CGridCtrl& grid = screen.grid;
    constexpr int kRows = 100000; // past the 16 bits of a scroll message's thumb position
    grid.SetRowCount(kRows);
    const int page = (320 - grid.GetRowHeight(0)) / grid.GetRowHeight(1);
    screeninput::DragThumbToBottom(grid, ::GetSystemMetrics(SM_CXVSCROLL) + 3);
    EXPECT_EQ(grid.GetTopRow(), kRows - page);
    EXPECT_TRUE(grid.IsCellVisible(kRows - 1, 1));
    // A position a program sends is taken as sent.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1234));
    // The sent position counts from the first movable row, so 1234 shows row 1235 at the top.
    EXPECT_EQ(grid.GetTopRow(), 1 + 1234);
}

TEST_F(GridWindowTest, EnsureVisibleScrollsLeastSoThatTheWholeRowShows) {
    CGridCtrl& grid = screen.grid;
    grid.SetRowCount(100000);
    // One row three times as tall, far from both ends, checks that heights and not just row
    // numbers are added up.
    grid.SetRowHeight(50000, 3 * grid.GetRowHeight(1));
    const int rowHeight = grid.GetRowHeight(1);
    const int rowsBelowHeader = (320 - grid.GetRowHeight(0)) / rowHeight;
    struct Case {
        int top; // where the grid stands before
        int row;
        int expectedTop;
    };
    // If 12 rows fit below the header, row 99999 at the bottom means rows 99988 to 99999 are
    // shown. Row 50000 takes three of the 12 places, leaving nine rows above it, so the top is
    // 49991.
    const Case cases[] = {
        {1, 99999, 100000 - rowsBelowHeader},      // far down: the row at the bottom
        {1, 50000, 50000 - (rowsBelowHeader - 3)}, // a taller row takes more of the screen
        {50000, 50002, 50000},                     // already in view: no move
        {50000, 20, 20},                           // above: the row at the top
        {1, 0, 1},                                 // a fixed row never scrolls
    };
    for (const Case& c : cases) {
        // Starting at the bottom puts every starting row above the view, so it becomes the top
        // one. From where the previous case ended it might already be in view and not move.
        grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
        grid.EnsureVisible(c.top, 1); // from below: the row becomes the top one
        ASSERT_EQ(grid.GetTopRow(), c.top);
        grid.EnsureVisible(c.row, 1);
        EXPECT_EQ(grid.GetTopRow(), c.expectedTop) << "row " << c.row << " from " << c.top;
        // Row 0 is fixed, so its case checks just that the top row did not move.
        if (c.row >= 1) {
            EXPECT_TRUE(grid.IsCellVisible(c.row, 1)) << "row " << c.row;
        }
    }
}
