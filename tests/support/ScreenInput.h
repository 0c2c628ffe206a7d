#pragma once
// Stylus work that screen tests share: taps on the rows of lists and on a window's own scroll bar,
// each made alone so that it never turns the tap before it into a double tap.
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"

namespace screeninput {

inline POINT centreOnScreen(const CWnd& window, const RECT& client) {
    CPoint p((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    window.ClientToScreen(&p);
    return p;
}

// False when the row is not where the list shows it (scrolled away or past the end).
inline bool TapListViewRow(CListCtrl& list, int row) {
    CRect r;
    CRect client;
    list.GetClientRect(&client);
    if (!list.GetItemRect(row, &r, LVIR_BOUNDS) || r.bottom <= 0 || r.top >= client.bottom) return false;
    r.right = std::min(r.right, client.right);
    TestHarness::TapAlone(centreOnScreen(list, r));
    return true;
}

inline bool TapListBoxRow(CListBox& list, int row) {
    CRect r;
    CRect client;
    list.GetClientRect(&client);
    if (list.GetItemRect(row, &r) == LB_ERR || r.bottom <= 0 || r.top >= client.bottom) return false;
    TestHarness::TapAlone(centreOnScreen(list, r));
    return true;
}

// Scrolls the cell into view and taps it 20 pixels in from its left edge, halfway down.
inline void TapGridRow(CGridCtrl& grid, int row, int col = 0) {
    grid.EnsureVisible(row, col);
    TestHarness::PumpUntilIdle();
    const CRect rect = grid.GetCellRect(row, col);
    CPoint p(rect.left + 20, rect.CenterPoint().y);
    grid.ClientToScreen(&p);
    TestHarness::TapAlone(p);
}

// A point on the window's own vertical bar, `fromTop` pixels down it (negative: up from its
// bottom).
inline POINT VerticalBarPoint(const CWnd& window, int fromTop) {
    CRect client;
    window.GetClientRect(&client);
    const int x = client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    CPoint p(x, fromTop >= 0 ? fromTop : client.bottom + fromTop);
    window.ClientToScreen(&p);
    return p;
}

inline void TapVerticalBar(const CWnd& window, int fromTop) {
    TestHarness::TapAlone(VerticalBarPoint(window, fromTop));
}

// A point on the window's own horizontal bar, `fromLeft` pixels along it (negative: back from its
// right end).
inline POINT HorizontalBarPoint(const CWnd& window, int fromLeft) {
    CRect client;
    window.GetClientRect(&client);
    const int y = client.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2;
    CPoint p(fromLeft >= 0 ? fromLeft : client.right + fromLeft, y);
    window.ClientToScreen(&p);
    return p;
}

inline void TapHorizontalBar(const CWnd& window, int fromLeft) {
    TestHarness::TapAlone(HorizontalBarPoint(window, fromLeft));
}

// Takes the thumb at the top of the bar and drags it past the bottom.
inline void DragThumbToBottom(const CWnd& window, int thumbFromTop) {
    TestHarness::AdvanceClock(TestHarness::kDoubleTapMs);
    CRect client;
    window.GetClientRect(&client);
    TestHarness::StylusDown(VerticalBarPoint(window, thumbFromTop));
    TestHarness::StylusMove(VerticalBarPoint(window, client.bottom + 40));
    TestHarness::StylusUp(VerticalBarPoint(window, client.bottom + 40));
}

} // namespace screeninput
