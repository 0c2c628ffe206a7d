// The list, tab, progress, trackbar, scroll bar and tree controls driven by messages, taps and keys.
#include "platform/framework/CDC.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CProgressCtrl.h"
#include "platform/framework/CScrollBar.h"
#include "platform/framework/CSliderCtrl.h"
#include "platform/framework/CTabCtrl.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// A top-level window that records what its controls tell it.
class Host : public CWnd {
public:
    // One handler serves both directions. It stores the scroll code from the low word and the
    // 16-bit position from the high word, then asks the sending control for its full track
    // position.
    Host() {
        auto scroll = [this](WPARAM wp, LPARAM lp) {
            scrolls.push_back({LOWORD(wp), HIWORD(wp)});
            SCROLLINFO info;
            info.fMask = SIF_TRACKPOS;
            // lp is the control's handle and is zero for a window's own scroll bar, which has no
            // control to ask. The query has to be made while the message is being handled, because
            // the track position belongs to the drag in progress.
            if (lp && ::GetScrollInfo(HWND(lp), SB_CTL, &info)) tracks.push_back(info.nTrackPos);
            return 0;
        };
        MapMessage(WM_HSCROLL, scroll);
        MapMessage(WM_VSCROLL, scroll);
    }
    // Keeps only the notification code from the high word, so tests with one control need not
    // compare identifiers.
    BOOL OnCommand(WPARAM wp, LPARAM) override {
        commands.push_back(HIWORD(wp));
        return TRUE;
    }
    // Logs the notification code, copies out the details the tests look at, and answers nonzero
    // for the one code held in refuse. The casts to larger structures rest on the code being
    // tested first, since NMHDR is the leading part of them all.
    BOOL OnNotify(WPARAM, LPARAM lp, LRESULT* result) override {
        auto* h = reinterpret_cast<NMHDR*>(lp);
        notes.push_back(int(h->code));
        if (h->code == LVN_ITEMCHANGED) {
            auto* n = reinterpret_cast<NMLISTVIEW*>(lp);
            // Masking leaves just the selected bit, so a change of focus in the same notification
            // does not disturb the comparison.
            changes.push_back({n->iItem, n->uNewState & LVIS_SELECTED});
        }
        if (h->code == TVN_SELCHANGED) selected = reinterpret_cast<NMTREEVIEW*>(lp)->itemNew.hItem;
        *result = LRESULT(refuse != 0 && UINT(refuse) == h->code);
        return TRUE;
    }
    // The popup sits at the screen's origin without a frame, so for a control placed at (0, 0) the
    // client points used in the tests are also the screen points passed to Pixel.
    bool Make() {
        return CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr);
    }
    int count(int code) const { return int(std::count(notes.begin(), notes.end(), code)); }
    // Empties the logs between the phases of a test. refuse and selected are left as they are, so
    // a veto set earlier stays in force until the test resets it.
    void clear() {
        commands.clear();
        notes.clear();
        changes.clear();
        scrolls.clear();
        tracks.clear();
    }

    std::vector<int> commands;
    std::vector<int> notes;
    std::vector<std::pair<int, UINT>> changes;
    std::vector<std::pair<int, int>> scrolls;
    // A scroll bar control's whole track position as each report came.
    std::vector<int> tracks;
    HTREEITEM selected = nullptr;
    int refuse = 0; // a WM_NOTIFY code answered nonzero
};

// A tap at a point of a control's client area.
void tapAt(CWnd& control, int x, int y) {
    // TapAt takes screen coordinates, so the point is converted first.
    POINT p{x, y};
    control.ClientToScreen(&p);
    TestHarness::TapAt(p);
    TestHarness::AdvanceClock(1000); // the next tap is not a double tap
}

// Members are built in order and destroyed in reverse, so the harness is there before the host and
// outlives it. Controls are locals of the test body and therefore go before their parent window
// does.
class ControlsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without a
    // host window.
    void SetUp() override { ASSERT_TRUE(host.Make()); }
    TestHarness harness;
    Host host;
};

TEST_F(ControlsTest, ListBoxSortsKeepsDataAndReportsTapsAndKeys) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 200, 64), &host, 10));
    // AddString returns the index at which the sorted list placed the item, so the data reaches
    // the right one at once. It is the second letter, and later insertions must carry it along:
    // delta ends up at 3 with its e.
    for (const wchar_t* s : {L"delta", L"Alpha", L"charlie", L"bravo"})
        list.SetItemData(list.AddString(s), DWORD_PTR(s[1]));
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, L"Alpha");
    EXPECT_EQ(list.GetItemData(3), DWORD_PTR(L'e'));
    EXPECT_EQ(list.FindStringExact(-1, L"CHARLIE"), 2);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    // Rows are 16 pixels high, so y = 24 is the middle of row 1.
    tapAt(list, 10, 16 + 8); // second row
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(std::count(host.commands.begin(), host.commands.end(), int(LBN_SELCHANGE)), 1);
    EXPECT_EQ(host.commands.back(), int(LBN_SELCHANGE));
    TestHarness::PressKey(VK_END);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.GetTopIndex(), 0); // four rows fit
    // Removing bravo at 1 moves the selected delta from 3 to 2.
    list.DeleteString(1);
    EXPECT_EQ(list.GetCurSel(), 2); // the selection follows its item
    EXPECT_EQ(list.GetItemData(99), DWORD_PTR(LB_ERR));
}

TEST_F(ControlsTest, ListBoxScrollsToTheCurrentItemAndHighlightsIt) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 100, 48), &host, 10));
    for (int i = 0; i < 10; ++i)
        list.AddString(L"item");
    list.SetCurSel(7);
    // A height of 48 shows three rows, and the list scrolls just far enough to make item 7 the
    // last of them: 7 - 3 + 1 = 5.
    EXPECT_EQ(list.GetTopIndex(), 5);
    // Painting waits in the queue, so it has to run before pixels are read.
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(50, 2 * 16 + 1), GetSysColor(COLOR_HIGHLIGHT)); // item 7 is the third row
    EXPECT_EQ(harness.Pixel(50, 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(ControlsTest, MultipleSelectionListTogglesItemsOnTaps) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 0, 100, 80), &host, 10));
    for (int i = 0; i < 4; ++i)
        list.AddString(L"x");
    tapAt(list, 5, 5);
    // 40 / 16 is row 2, and the tap adds to the selection instead of replacing it.
    tapAt(list, 5, 40);
    int picked[4] = {};
    ASSERT_EQ(list.GetSelItems(4, picked), 2);
    EXPECT_EQ(picked[0], 0);
    EXPECT_EQ(picked[1], 2);
    // A second tap on item 0 takes it out again and leaves item 2 alone.
    tapAt(list, 5, 5);
    EXPECT_EQ(list.GetSelCount(), 1);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR); // single-selection call on a multiple list
}

// Answers the measuring and drawing calls itself, which shows that they reach the control's own
// object. It logs the data of the items it paints and fills selected ones with a colour that the
// pixel check can recognise.
class OwnerList : public CListBox {
public:
    void MeasureItem(MEASUREITEMSTRUCT* mi) override { mi->itemHeight = 24; }
    void DrawItem(DRAWITEMSTRUCT* di) override {
        drawn.push_back(di->itemData);
        if (di->itemState & ODS_SELECTED) di->hDC->FillSolidRect(&di->rcItem, RGB(0, 200, 0));
    }
    std::vector<ULONG_PTR> drawn;
};

TEST_F(ControlsTest, OwnerDrawnListMeasuresAndDrawsThroughItsOwnObject) {
    OwnerList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 100, 100), &host, 11));
    list.AddString(reinterpret_cast<LPCTSTR>(7)); // no LBS_HASSTRINGS: the value is the item's data
    list.AddString(reinterpret_cast<LPCTSTR>(9));
    EXPECT_EQ(list.GetItemData(1), 9u);
    EXPECT_EQ(list.GetItemHeight(0), 24);
    // With rows of 24 pixels, y = 30 lies in the second one, 24 to 47.
    tapAt(list, 5, 30);
    EXPECT_EQ(list.GetCurSel(), 1);
    TestHarness::PumpUntilIdle();
    EXPECT_NE(std::find(list.drawn.begin(), list.drawn.end(), 9u), list.drawn.end());
    EXPECT_EQ(harness.Pixel(50, 30), RGB(0, 200, 0));
}

TEST_F(ControlsTest, ReportListSelectsByTapAndKeyAndTellsTheParent) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 200, 150), &host, 2718));
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Code", LVCFMT_RIGHT, 60), 1);
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format(L"P%d", i + 1);
        // The returned index, not i, addresses the row afterwards, as an insertion may place it
        // elsewhere.
        int at = list.InsertItem(i, name);
        list.SetItemText(at, 1, L"TREE");
        list.SetItemData(at, DWORD_PTR(100 + i));
    }
    EXPECT_EQ(list.GetItemText(2, 0), L"P3");
    EXPECT_EQ(list.GetItemText(2, 1), L"TREE");
    EXPECT_EQ(list.GetItemText(2, 5), L"");
    EXPECT_EQ(list.GetSelectionMark(), -1);

    // 18 pixels of header and one row of 16 lie above, so y = 38 is 4 pixels into row 1.
    tapAt(list, 20, 18 + 16 + 4); // the second row, under the header
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // Nothing was selected before the tap, so a single gain is reported and no loss.
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0], std::make_pair(1, LVIS_SELECTED));
    EXPECT_EQ(host.count(int(NM_CLICK)), 1);

    host.clear();
    // No SetFocus call comes before this key; the tap has already given the list the focus.
    TestHarness::PressKey(VK_DOWN);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(host.count(int(LVN_KEYDOWN)), 1);
    ASSERT_GE(host.changes.size(), 2u); // 1 loses the selection, 2 gains it
    EXPECT_EQ(host.changes.front(), std::make_pair(1, 0u));
    EXPECT_EQ(host.changes.back(), std::make_pair(2, LVIS_SELECTED));

    host.clear();
    // The first column ends at 80, so x = 100 lies in the second, and y = 5 is within the 18
    // pixels of header.
    tapAt(list, 100, 5); // the second column's header
    EXPECT_EQ(host.count(int(LVN_COLUMNCLICK)), 1);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

TEST_F(ControlsTest, IconListLaysItemsOutOnItsSpacing) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_ICON, CRect(0, 0, 200, 200), &host, 2718));
    CImageList images;
    images.Create(16, 16, ILC_COLORDDB | ILC_MASK, 0, 16);
    list.SetImageList(&images, LVSIL_NORMAL);
    EXPECT_EQ(list.GetImageList(LVSIL_NORMAL), &images);
    // The call returns the former spacing packed in one value, with the horizontal part in the low
    // word.
    DWORD old = list.SetIconSpacing(50, 60);
    EXPECT_EQ(LOWORD(old), 64);
    for (int i = 0; i < 6; ++i)
        list.InsertItem(i, L"icon", 0);
    // 60 / 50 is column 1 and 70 / 60 is row 1. With 200 / 50 = 4 items to a row this is item 1 *
    // 4 + 1 = 5, and the up key then goes back by 4 to item 1.
    tapAt(list, 60, 70); // second column, second row: 4 per row
    EXPECT_EQ(list.GetSelectionMark(), 5);
    TestHarness::PressKey(VK_UP);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST_F(ControlsTest, TabChangeAsksThenTellsAndCanBeRefused) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 220, 100), &host, 5));
    tabs.InsertItem(0, L"One");
    tabs.InsertItem(1, L"Two");
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // A tab's extent is asked for instead of assumed, and the tap goes to its middle.
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    tapAt(tabs, (second.left + second.right) / 2, 10);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(host.notes, std::vector<int>({int(TCN_SELCHANGING), int(TCN_SELCHANGE)}));

    host.clear();
    // The nonzero answer to the asking notification must stop the change before the telling one is
    // sent.
    host.refuse = int(TCN_SELCHANGING);
    TestHarness::PressKey(VK_LEFT);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(host.count(int(TCN_SELCHANGE)), 0);
    // The return value is the tab selected before, still 1 after the refused key.
    EXPECT_EQ(tabs.SetCurSel(0), 1); // by program: no notification
    EXPECT_EQ(host.count(int(TCN_SELCHANGE)), 0);
    RECT area{0, 0, 220, 100};
    // FALSE turns the control's outer rectangle into the page area, whose top lies below the row
    // of tabs.
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, 0);
}

TEST_F(ControlsTest, ProgressClampsWrapsOnStepAndFillsItsShare) {
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 102, 10), &host, 6));
    bar.SetRange(0, 10);
    // SetPos returns the previous position, so the clamped result of 50 shows up only in GetPos.
    EXPECT_EQ(bar.SetPos(5), 0);
    EXPECT_EQ(bar.SetPos(50), 5);
    EXPECT_EQ(bar.GetPos(), 10);
    bar.SetStep(4);
    // 10 + 4 = 14 is 4 past the end and comes round to 4, where SetPos would have stayed at 10.
    bar.StepIt(); // past the end: starts again
    EXPECT_EQ(bar.GetPos(), 4);
    bar.SetPos(5);
    TestHarness::PumpUntilIdle();
    // At 5 of 10 about half of the 102 pixels is filled, so x = 20 is inside the bar and x = 80
    // outside it.
    EXPECT_EQ(harness.Pixel(20, 5), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(harness.Pixel(80, 5), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ControlsTest, SliderMovesByKeysAndTapsAndReportsEachMove) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE, CRect(0, 0, 110, 20), &host, 7));
    slider.SetRange(0, 10);
    slider.SetPageSize(3);
    slider.SetFocus();
    TestHarness::PressKey(VK_RIGHT);
    EXPECT_EQ(slider.GetPos(), 1);
    ASSERT_FALSE(host.scrolls.empty());
    // Just the first and last reports are checked, which leaves room for others between them.
    EXPECT_EQ(host.scrolls.front().first, int(TB_LINEDOWN));
    EXPECT_EQ(host.scrolls.back().first, int(TB_ENDTRACK));
    // The thumb stands near the left end at 1, so the tap adds a page, 1 + 3 = 4, and does not
    // jump to the point tapped.
    tapAt(slider, 100, 10); // right of the thumb: a page
    EXPECT_EQ(slider.GetPos(), 4);
    TestHarness::PressKey(VK_END);
    EXPECT_EQ(slider.GetPos(), 10);
    slider.SetPos(99);
    EXPECT_EQ(slider.GetPos(), 10);
}

TEST_F(ControlsTest, ScrollBarReportsTapsAndKeepsItsPositionInRange) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(0, 0, 13, 130), &host, 1008));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 19;
    info.nPage = 5;
    info.nPos = 40;
    bar.SetScrollInfo(&info);
    // The highest position is nMax - nPage + 1 = 19 - 5 + 1 = 15, so 40 is cut to that.
    EXPECT_EQ(bar.GetScrollPos(), 15); // the last page's start
    EXPECT_EQ(bar.GetScrollLimit(), 15);
    bar.SetScrollPos(0);
    tapAt(bar, 6, 125);
    tapAt(bar, 6, 3);
    ASSERT_GE(host.scrolls.size(), 4u);
    // A tap on an arrow gives a line code and then SB_ENDSCROLL, so the second tap's report starts
    // at index 2.
    EXPECT_EQ(host.scrolls[0].first, int(SB_LINEDOWN));
    EXPECT_EQ(host.scrolls[1].first, int(SB_ENDSCROLL));
    EXPECT_EQ(host.scrolls[2].first, int(SB_LINEUP));
    EXPECT_EQ(bar.GetScrollPos(), 0); // the parent moves it, not the bar

    host.SetScrollRange(SB_VERT, 0, 100);
    // The window's own bar has no page set, so the limit is the full 100; the 0 returned is the
    // former position.
    EXPECT_EQ(host.SetScrollPos(SB_VERT, 150), 0);
    EXPECT_EQ(host.GetScrollPos(SB_VERT), 100);
}

TEST_F(ControlsTest, ScrollBarDraggedPastSixteenBitsGivesItsWholeTrackPosition) {
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, CRect(0, 0, 13, 130), &host, 1008));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 99999;
    info.nPage = 10;
    bar.SetScrollInfo(&info);
    host.clear();
    // The press must land on the thumb, which at position 0 starts just below the upper arrow. The
    // release point lies far below the 130 pixels of the bar, so the drag runs to the end.
    POINT thumb{6, 27}, past{6, 400}; // the arrows are a stylus target long on a narrow bar too
    bar.ClientToScreen(&thumb);
    bar.ClientToScreen(&past);
    TestHarness::StylusDown(thumb);
    TestHarness::StylusMove(past);
    TestHarness::StylusUp(past);
    ASSERT_EQ(host.scrolls.size(), 3u);
    EXPECT_EQ(host.scrolls[0].first, int(SB_THUMBTRACK));
    EXPECT_EQ(host.scrolls[1].first, int(SB_THUMBPOSITION));
    // The end is 99999 - 10 + 1 = 99990. Sixteen bits would hold just 99990 - 65536 = 34454, which
    // is why the host reads the track position separately.
    EXPECT_EQ(host.tracks, (std::vector<int>{99990, 99990, 0})); // the last at the end of the drag
}

TEST_F(ControlsTest, TreeExpandsSelectsAndDeletesWithNotifications) {
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &host, 2578));
    HTREEITEM units = tree.InsertItem(L"Units");
    HTREEITEM angle = tree.InsertItem(L"Angle", units);
    HTREEITEM dist = tree.InsertItem(L"Distance", units);
    HTREEITEM other = tree.InsertItem(L"Other");
    tree.SetItemData(dist, 42);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetChildItem(units), angle);
    EXPECT_EQ(tree.GetNextSiblingItem(angle), dist);
    EXPECT_EQ(tree.GetParentItem(dist), units);
    EXPECT_EQ(tree.GetNextVisibleItem(units), other); // collapsed

    // The tree asks before it expands, and the nonzero answer must leave the item collapsed.
    host.refuse = int(TVN_ITEMEXPANDING);
    tapAt(tree, 8, 9); // the button of "Units"
    EXPECT_FALSE(tree.GetItemState(units, TVIS_EXPANDED));
    host.refuse = 0;
    tapAt(tree, 8, 9);
    EXPECT_TRUE(tree.GetItemState(units, TVIS_EXPANDED));
    // The refused attempt sent no such notification, so only the accepted one is counted.
    EXPECT_EQ(host.count(int(TVN_ITEMEXPANDED)), 1);

    // Expanded, the rows are Units, Angle, Distance and Other, 24 pixels each, so y = 57 falls in
    // row 2.
    tapAt(tree, 60, 24 * 2 + 9); // "Distance", the third row
    EXPECT_EQ(tree.GetSelectedItem(), dist);
    EXPECT_EQ(host.selected, dist);
    EXPECT_EQ(tree.GetItemData(dist), 42u);
    TestHarness::PressKey(VK_UP);
    EXPECT_EQ(tree.GetSelectedItem(), angle);
    // The left key has two meanings: on a leaf it selects the parent, and on an expanded item it
    // collapses it. Both presses are needed, in this order.
    TestHarness::PressKey(VK_LEFT); // to the parent
    TestHarness::PressKey(VK_LEFT); // collapses it
    EXPECT_EQ(tree.GetSelectedItem(), units);
    EXPECT_FALSE(tree.GetItemState(units, TVIS_EXPANDED));

    host.clear();
    tree.DeleteItem(units);
    // Deleting a parent takes its subtree along, and Units, Angle and Distance are reported one by
    // one. The selection was on Units and does not pass to Other.
    EXPECT_EQ(host.count(int(TVN_DELETEITEM)), 3);
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_FALSE(tree.SetItemText(dist, L"gone")); // a deleted handle is refused, not followed
    EXPECT_EQ(tree.GetRootItem(), other);
}

} // namespace
