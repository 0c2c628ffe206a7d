#pragma once
// The "ScrollBar" control. Its parent hears of taps as WM_HSCROLL/WM_VSCROLL and sets the position.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

#include <algorithm>

class CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_SCROLLBAR, L"", style, rect, parent, id);
    }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void GetScrollRange(int* min, int* max) const { ::GetScrollRange(m_hWnd, SB_CTL, min, max); }
    void SetScrollRange(int min, int max, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, min, max, redraw);
    }
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE) {
        ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
        return TRUE;
    }
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const {
        info->fMask = mask;
        return ::GetScrollInfo(m_hWnd, SB_CTL, info);
    }
    int GetScrollLimit() const {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        ::GetScrollInfo(m_hWnd, SB_CTL, &info);
        return info.nMax - std::max(int(info.nPage) - 1, 0);
    }
    void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
};
