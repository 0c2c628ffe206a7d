// Lists scroll as the stylus works their own bars: arrows, the track a page at a time, the thumb
// dragged, the wheel; the bar shows only while the rows outrun the window, and the top-index and
// ensure-visible messages agree with it.
#include "platform/framework/CComboBox.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/framework/ScrollBarGeometry.h"
#include "platform/framework/TestHarness.h"
#include "tests/support/DroppedList.h"
#include "tests/support/ScreenInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kRows = 50;

using namespace screeninput;

class ListScrolling : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    }
    static bool showsBar(const CWnd& w) { return (w.GetStyle() & WS_VSCROLL) != 0; }
    // Works the bar of a list of kRows rows whose first shown row is top(); page rows fit.
    static void WorkTheBar(CWnd& list, const std::function<int()>& top, int page) {
        ASSERT_TRUE(showsBar(list));
        ASSERT_GT(page, 2);
        TapVerticalBar(list, -3); // the down arrow
        EXPECT_EQ(top(), 1);
        TapVerticalBar(list, 3); // the up arrow
        EXPECT_EQ(top(), 0);
        TapVerticalBar(list, -(::GetSystemMetrics(SM_CXVSCROLL) + 6)); // the track below the thumb
        EXPECT_EQ(top(), page);
        list.SendMessage(WM_VSCROLL, SB_PAGEUP);
        EXPECT_EQ(top(), 0);
        list.SetFocus();
        TestHarness::TurnWheel(-1); // towards the user: down
        EXPECT_EQ(top(), 3);
        list.SendMessage(WM_VSCROLL, SB_TOP);
        DragThumbToBottom(list, ::GetSystemMetrics(SM_CXVSCROLL) + 3);
        EXPECT_EQ(top(), kRows - page); // the last row shows at the bottom
        EXPECT_EQ(::GetCapture(), nullptr);
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_EQ(top(), kRows - page); // never beyond the last page
    }

    TestHarness harness{240, 320};
    CWnd host;
};

TEST_F(ListScrolling, ListViewByItsBar) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT,
                            CRect(0, 0, 200, 200), &host, 100));
    list.InsertColumn(0, L"Point", LVCFMT_LEFT, 150);
    list.InsertItem(0, L"only");
    EXPECT_FALSE(showsBar(list)); // one row fits
    list.DeleteAllItems();
    for (int i = 0; i < kRows; ++i) {
        CString text;
        text.Format(L"P%d", i);
        list.InsertItem(i, text);
    }
    const int page = list.GetCountPerPage();
    WorkTheBar(
        list, [&] { return list.GetTopIndex(); }, page);

    // A 50-row list reaches its last row by stylus, and a tap there picks it.
    EXPECT_TRUE(TapListViewRow(list, kRows - 1));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), kRows - 1);
    EXPECT_FALSE(TapListViewRow(list, 0)); // scrolled away
    list.EnsureVisible(5, FALSE);
    EXPECT_EQ(list.GetTopIndex(), 5);
}

TEST_F(ListScrolling, ListBoxByItsBar) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                            CRect(0, 0, 200, 200), &host, 100));
    list.AddString(L"only");
    EXPECT_FALSE(showsBar(list));
    list.ResetContent();
    for (int i = 0; i < kRows; ++i) {
        CString text;
        text.Format(L"P%d", i);
        list.AddString(text);
    }
    CRect client;
    list.GetClientRect(&client);
    const int page = client.Height() / list.GetItemHeight(0);
    WorkTheBar(
        list, [&] { return list.GetTopIndex(); }, page);
    EXPECT_TRUE(TapListBoxRow(list, kRows - 1));
    EXPECT_EQ(list.GetCurSel(), kRows - 1);
    // The top index stops at the last page, as the bar does.
    list.SetTopIndex(kRows - 1);
    EXPECT_EQ(list.GetTopIndex(), kRows - page);
    list.SetCurSel(2);
    EXPECT_EQ(list.GetTopIndex(), 2);
}

TEST_F(ListScrolling, TreeByItsBar) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | TVS_HASBUTTONS,
                            CRect(0, 0, 200, 200), &host, 100));
    HTREEITEM folder = tree.InsertItem(L"Jobs");
    std::vector<HTREEITEM> items{folder};
    for (int i = 1; i < kRows; ++i) {
        CString text;
        text.Format(L"Job %d", i);
        items.push_back(tree.InsertItem(text, folder));
    }
    EXPECT_FALSE(showsBar(tree)); // collapsed, one row
    tree.Expand(folder, TVE_EXPAND);
    auto top = [&] {
        HTREEITEM first = tree.GetFirstVisibleItem();
        return int(std::find(items.begin(), items.end(), first) - items.begin());
    };
    CRect client;
    tree.GetClientRect(&client);
    CRect row;
    tree.GetItemRect(folder, &row, FALSE);
    WorkTheBar(tree, top, client.Height() / row.Height());
    tree.EnsureVisible(items[4]);
    EXPECT_EQ(top(), 4);
    tree.Expand(folder, TVE_COLLAPSE);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(showsBar(tree));
}

} // namespace

namespace {

TEST_F(ListScrolling, ReportColumnsWiderThanTheListScrollAcross) {
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 200, 200), &host, 100));
    list.InsertColumn(0, L"Point", LVCFMT_LEFT, 150);
    list.InsertItem(0, L"P1");
    EXPECT_FALSE(list.GetStyle() & WS_HSCROLL);
    list.InsertColumn(1, L"Code", LVCFMT_LEFT, 250);
    ASSERT_TRUE(list.GetStyle() & WS_HSCROLL);
    CRect client;
    list.GetClientRect(&client);
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_EQ(row.left, 0);
    TapHorizontalBar(list, -3); // the right arrow
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_LT(row.left, 0);
    list.SendMessage(WM_HSCROLL, SB_BOTTOM);
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_EQ(row.right, client.right); // the last column ends at the window's edge
    list.DeleteColumn(1);
    EXPECT_FALSE(list.GetStyle() & WS_HSCROLL);
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_EQ(row.left, 0);
}

// The stylus dragged from one point to another in small steps, as a hand moves it.
void Drag(POINT from, POINT to) {
    TestHarness::AdvanceClock(TestHarness::kDoubleTapMs);
    TestHarness::StylusDown(from);
    for (int i = 1; i <= 10; ++i)
        TestHarness::StylusMove(POINT{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
    TestHarness::StylusUp(to);
}

TEST_F(ListScrolling, ADragOnTheRowsScrollsThemAndPicksNothingWhileATapPicks) {
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 200, 200),
                           &host, 100));
    CListCtrl view;
    ASSERT_TRUE(view.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT,
                            CRect(0, 0, 200, 200), &host, 101));
    view.InsertColumn(0, L"Point", LVCFMT_LEFT, 150);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | TVS_HASBUTTONS,
                            CRect(0, 0, 200, 200), &host, 102));
    std::vector<HTREEITEM> items;
    for (int i = 0; i < kRows; ++i) {
        CString text;
        text.Format(L"P%d", i);
        box.AddString(text);
        view.InsertItem(i, text);
        items.push_back(tree.InsertItem(text));
    }
    struct Case {
        CWnd* list;
        std::function<int()> top;
        std::function<int()> picked; // -1 for none
        int rowHeight;
        int firstTop; // the first row's top in the list, below a header
    };
    CRect row;
    view.GetItemRect(0, &row, LVIR_BOUNDS);
    const int viewRow = row.Height(), viewTop = row.top;
    tree.GetItemRect(items[0], &row, FALSE);
    const Case cases[] = {
        {&box, [&] { return box.GetTopIndex(); }, [&] { return box.GetCurSel(); }, box.GetItemHeight(0), 0},
        {&view, [&] { return view.GetTopIndex(); }, [&] { return view.GetNextItem(-1, LVNI_SELECTED); },
         viewRow, viewTop},
        {&tree,
         [&] {
             return int(std::find(items.begin(), items.end(), tree.GetFirstVisibleItem()) - items.begin());
         },
         [&] {
             HTREEITEM s = tree.GetSelectedItem();
             return s ? int(std::find(items.begin(), items.end(), s) - items.begin()) : -1;
         },
         row.Height(), 0},
    };
    for (const Case& c : cases) {
        for (CWnd* w : {static_cast<CWnd*>(&box), static_cast<CWnd*>(&view), static_cast<CWnd*>(&tree)})
            w->ShowWindow(w == c.list ? SW_SHOW : SW_HIDE);
        TestHarness::PumpUntilIdle();
        SCOPED_TRACE(c.list->GetDlgCtrlID());
        const POINT from = centreOnScreen(
            *c.list, CRect(0, c.firstTop + 6 * c.rowHeight, 150, c.firstTop + 7 * c.rowHeight));
        Drag(from, POINT{from.x, from.y - 5 * c.rowHeight});
        EXPECT_EQ(c.top(), 5);
        EXPECT_EQ(c.picked(), -1) << "a drag picks nothing, neither where it starts nor where it ends";
        Drag(from, POINT{from.x, from.y + 2 * c.rowHeight}); // past the top: it stops there
        EXPECT_EQ(c.top(), 3);
        // A stylus that moves a little still taps.
        TestHarness::AdvanceClock(TestHarness::kDoubleTapMs);
        TestHarness::StylusDown(from);
        TestHarness::StylusMove(POINT{from.x + 2, from.y + 2});
        TestHarness::StylusUp(POINT{from.x + 2, from.y + 2});
        EXPECT_EQ(c.picked(), 3 + 6);
    }
}

TEST_F(ListScrolling, ADroppedListIsAsTallAsItsItemsWithinTheScreenAndADragInItPicksNothing) {
    CComboBox combo;
    // The height given is the list's, as a dialog template gives it.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 40, 150, 300),
                             &host, 100));
    CRect field;
    combo.GetWindowRect(&field);
    EXPECT_LT(field.Height(), 40) << "the field is one row high";
    for (const wchar_t* text : {L"White", L"Black"})
        combo.AddString(text);
    combo.SetCurSel(0);
    TestHarness::Tap(combo.m_hWnd);
    ASSERT_TRUE(DroppedList());
    CRect list;
    ::GetWindowRect(DroppedList(), &list);
    const int row = int(combo.SendMessage(CB_GETITEMHEIGHT));
    EXPECT_EQ(list.Height(), 2 * row + 2) << "as tall as its items, whatever the template says";
    TestHarness::TapAlone(list.CenterPoint());
    EXPECT_FALSE(combo.GetDroppedState());

    combo.ResetContent();
    for (int i = 0; i < kRows; ++i) {
        CString text;
        text.Format(L"Code %d", i);
        combo.AddString(text);
    }
    combo.SetCurSel(0);
    TestHarness::TapAlone(field.CenterPoint());
    ::GetWindowRect(DroppedList(), &list);
    EXPECT_LE(list.bottom, 320);
    EXPECT_GE(list.top, 0);
    const POINT from{list.CenterPoint().x, list.top + 5 * row + row / 2};
    Drag(from, POINT{from.x, from.y - 3 * row});
    ASSERT_TRUE(combo.GetDroppedState()) << "a drag in the list picks nothing";
    EXPECT_EQ(combo.GetCurSel(), 0);
    TestHarness::TapAlone(from); // row 5 shown, item 8
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 8);
}

// Row heights, bars and check boxes are sizes of the base screen, scaled by the screen's density.
TEST(ListSizes, FollowTheScreensDensity) {
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        const int s = dpi / 96;
        TestHarness harness(240 * s, 320 * s, dpi);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240 * s, 320 * s, nullptr,
                                  nullptr));
        CListCtrl list;
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &host, 100);
        list.InsertColumn(0, L"Point", LVCFMT_LEFT, 100);
        list.InsertItem(0, L"P1");
        CRect r;
        list.GetItemRect(0, &r, LVIR_BOUNDS);
        EXPECT_EQ(r.Height(), 16 * s);
        EXPECT_EQ(r.top, 18 * s); // below the header
        CListBox box;
        box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 200), &host, 101);
        EXPECT_EQ(box.GetItemHeight(0), 16 * s);
        CTreeCtrl tree;
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 200, 300), &host, 102);
        tree.GetItemRect(tree.InsertItem(L"Jobs"), &r, FALSE);
        EXPECT_EQ(r.Height(), 24 * s);
        EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), 24 * s);
        host.DestroyWindow();
    }
}

// A scroll arrow and a tree's plus or minus box take a tap anywhere in a square a quarter inch
// wide, 24 base pixels: the arrows of a narrower bar are that long, a short bar's a third of it.
TEST(StylusTargets, ScrollArrowsAndTreeButtonsAreAQuarterInchEitherWay) {
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        const int s = dpi / 96, target = 24 * s;
        TestHarness harness(240 * s, 320 * s, dpi);
        EXPECT_EQ(ScrollBarGeometry(200 * s, ::GetSystemMetrics(SM_CXVSCROLL)).Arrow(), target);
        EXPECT_EQ(ScrollBarGeometry(200 * s, 13 * s).Arrow(), target);
        EXPECT_EQ(ScrollBarGeometry(60 * s, 13 * s).Arrow(), 20 * s);

        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240 * s, 320 * s, nullptr,
                                  nullptr));
        CTreeCtrl tree;
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(0, 0, 200 * s, 200 * s), &host, 100));
        HTREEITEM units = tree.InsertItem(L"Units");
        tree.InsertItem(L"Angle", units);
        for (POINT corner :
             {POINT{0, 0}, POINT{target - 1, 0}, POINT{0, target - 1}, POINT{target - 1, target - 1}}) {
            const bool before = tree.GetItemState(units, TVIS_EXPANDED) != 0;
            TestHarness::TapAlone(corner);
            EXPECT_NE(tree.GetItemState(units, TVIS_EXPANDED) != 0, before) << corner.x << "," << corner.y;
        }
        TestHarness::TapAlone(POINT{target, target / 2}); // the label beside the box selects
        EXPECT_FALSE(tree.GetItemState(units, TVIS_EXPANDED));
        EXPECT_EQ(tree.GetSelectedItem(), units);
        host.DestroyWindow();
    }
}

} // namespace
