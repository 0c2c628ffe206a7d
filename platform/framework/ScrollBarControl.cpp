// "ScrollBar": arrows, page areas and a thumb that report to the parent as WM_HSCROLL/WM_VSCROLL;
// the parent moves the position. Also the scroll settings of a window's own scroll bars.
#include "platform/framework/CommonControls.h"
#include "platform/framework/ScrollBarGeometry.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/framework/WindowScrollBars.h"

#include <algorithm>

namespace {

int maxPos(const WindowScrollBar& s) {
    return ScrollBarGeometry::MaxPos(s);
}

// The old position.
int setPos(WindowScrollBar& s, int pos) {
    // The clamp needs a highest position no lower than s.min, which MaxPos guarantees. While the
    // thumb is held, trackPos is left alone, so a parent that sets the position during a drag does
    // not disturb the drag.
    const int old = s.pos;
    s.pos = std::clamp(pos, s.min, maxPos(s));
    if (!s.tracking) s.trackPos = s.pos;
    return old;
}

// Takes the range first, then the page, then the position, because each is limited by the one
// before. Unlike setPos it returns the position now in force.
int applyInfo(WindowScrollBar& s, const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) s.page = std::min<UINT>(info.nPage, UINT(s.max - s.min + 1));
    // Without SIF_POS the present position is still clamped again: with a range of 0 to 99, a new
    // page of 10 makes 90 the highest position, so 95 becomes 90.
    setPos(s, info.fMask & SIF_POS ? info.nPos : s.pos);
    return s.pos;
}

// Writes only the fields the mask asks for; the others keep what the caller had in them.
void readInfo(const WindowScrollBar& s, SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.min;
        info.nMax = s.max;
    }
    if (info.fMask & SIF_PAGE) info.nPage = s.page;
    if (info.fMask & SIF_POS) info.nPos = s.pos;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = s.trackPos;
}

// A press, drag or release changes only the tracking state and sends a report to the parent;
// bar_.pos changes through the SBM_ messages. As the thumb is drawn at bar_.pos, it follows the
// stylus or mouse only when the parent answers by setting the position.
class ScrollBarControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSCROLLBAR);
            return 0;
        case SBM_SETPOS: {
            const int old = setPos(bar_, int(std::intptr_t(wp)));
            if (lp) invalidate();
            return old;
        }
        case SBM_GETPOS:
            return bar_.pos;
        case SBM_SETRANGE: {
            SCROLLINFO info;
            info.fMask = SIF_RANGE;
            info.nMin = int(std::intptr_t(wp));
            info.nMax = int(lp);
            applyInfo(bar_, info);
            invalidate();
            return 0;
        }
        case SBM_GETRANGE:
            // Either pointer may be null when the caller wants one limit only.
            if (wp) *reinterpret_cast<int*>(wp) = bar_.min;
            if (lp) *reinterpret_cast<int*>(lp) = bar_.max;
            return 0;
        case SBM_SETSCROLLINFO: {
            if (!lp) return bar_.pos;
            int pos = applyInfo(bar_, *reinterpret_cast<const SCROLLINFO*>(lp));
            if (wp) invalidate();
            return pos;
        }
        case SBM_GETSCROLLINFO:
            if (!lp) return FALSE;
            readInfo(bar_, *reinterpret_cast<SCROLLINFO*>(lp));
            return TRUE;
        case SBM_ENABLE_ARROWS:
            // Only ESB_DISABLE_BOTH disables the bar; any other value enables it again.
            bar_.disabled = wp == ESB_DISABLE_BOTH;
            invalidate();
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            press(along(lp));
            return 0;
        case WM_MOUSEMOVE:
            if (bar_.tracking) track(along(lp));
            return 0;
        case WM_LBUTTONUP:
            ::ReleaseCapture();
            if (bar_.tracking) {
                // The parent reads the whole position while the thumb is still held.
                report(SB_THUMBPOSITION, bar_.trackPos);
                bar_.tracking = false;
                // By now the parent may have moved the bar, so trackPos takes whatever position it
                // settled on.
                bar_.trackPos = bar_.pos;
            }
            report(SB_ENDSCROLL, 0);
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    bool vertical() const { return (style() & SBS_VERT) != 0; }
    int along(LPARAM lp) const { return vertical() ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }
    int extent() const {
        RECT c = WindowSystem::ClientRect(hwnd_);
        return int(vertical() ? c.bottom : c.right);
    }
    int thickness() const {
        RECT c = WindowSystem::ClientRect(hwnd_);
        return int(vertical() ? c.right : c.bottom);
    }
    // Built anew from the client rectangle at each use, so a resized control has no stored layout
    // to update.
    ScrollBarGeometry geometry() const { return ScrollBarGeometry(extent(), thickness()); }
    int arrow() const { return geometry().Arrow(); }
    // The thumb's start and length within the trough between the arrows.
    std::pair<int, int> thumb() const { return geometry().Thumb(bar_, bar_.pos); }

    // The message carries only the low 16 bits of the position: 100000 arrives as 34464. A parent
    // with a longer range reads the whole value from nTrackPos with GetScrollInfo.
    void report(UINT code, int pos) const {
        HWND parent = ::GetParent(hwnd_);
        if (parent)
            ::SendMessage(parent, vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), pos),
                          LPARAM(hwnd_));
    }

    void press(int at) {
        if (bar_.disabled || !enabled()) return;
        ::SetCapture(hwnd_);
        // A press outside the thumb sends a single report and starts no drag, so later mouse moves
        // are ignored.
        const UINT code = geometry().Hit(bar_, at);
        if (code != SB_THUMBTRACK) {
            report(code, 0);
            return;
        }
        bar_.tracking = true;
        // Remembers where in the thumb it was taken, so that it does not jump to the pointer: a
        // thumb starting at 40 and pressed at 47 gives 7, and a move to 60 then means a start of
        // 53.
        grab_ = at - thumb().first;
        bar_.trackPos = bar_.pos;
    }

    void track(int at) {
        const int pos = geometry().PosAt(bar_, at - grab_);
        // Several pixels can stand for one position, so the parent hears only of moves that change
        // it.
        if (pos == bar_.trackPos) return;
        bar_.trackPos = pos;
        report(SB_THUMBTRACK, pos);
    }

    void draw(CDC& dc, const CRect& client) override {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNHIGHLIGHT));
        int a = arrow();
        CRect first = vertical() ? CRect(0, 0, client.right, a) : CRect(0, 0, a, client.bottom);
        CRect last = vertical() ? CRect(0, client.bottom - a, client.right, client.bottom)
                                : CRect(client.right - a, 0, client.right, client.bottom);
        UINT inactive = bar_.disabled || !enabled() ? DFCS_INACTIVE : 0;
        dc.DrawFrameControl(&first, DFC_SCROLL, (vertical() ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
        dc.DrawFrameControl(&last, DFC_SCROLL, (vertical() ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
        // The start is measured from the bar's own end, arrow included, so it serves as a client
        // coordinate as it is.
        auto [start, length] = thumb();
        CRect t = vertical() ? CRect(0, start, client.right, start + length)
                             : CRect(start, 0, start + length, client.bottom);
        dc.FillSolidRect(&t, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&t, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }

    WindowScrollBar bar_;
    int grab_ = 0;
};

// The bar code is also the index into scroll, so it is checked first. SB_CTL and SB_BOTH give
// null; the callers deal with SB_CTL before they come here.
WindowScrollBar* ownBar(HWND hwnd, int bar) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->scroll[bar];
}

} // namespace

void RegisterScrollBarClass() {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<ScrollBarControl>;
    wc.lpszClassName = WC_SCROLLBAR;
    WindowSystem::RegisterClass(wc);
}

// With SB_CTL, hwnd is the scroll bar control itself and the call becomes a message to it;
// otherwise hwnd is the window whose own bar is set. The functions below divide the same way.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (!info) return 0;
    if (bar == SB_CTL) return int(::SendMessage(hwnd, SBM_SETSCROLLINFO, WPARAM(redraw), LPARAM(info)));
    WindowScrollBar* s = ownBar(hwnd, bar);
    if (!s) return 0;
    const int pos = applyInfo(*s, *info);
    if (redraw) WindowScrollBars::Draw(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (!info) return FALSE;
    if (bar == SB_CTL) return BOOL(::SendMessage(hwnd, SBM_GETSCROLLINFO, 0, LPARAM(info)));
    WindowScrollBar* s = ownBar(hwnd, bar);
    if (!s) return FALSE;
    readInfo(*s, *info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL) return int(::SendMessage(hwnd, SBM_SETPOS, WPARAM(pos), redraw));
    WindowScrollBar* s = ownBar(hwnd, bar);
    if (!s) return 0;
    const int old = setPos(*s, pos);
    if (redraw) WindowScrollBars::Draw(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return int(::SendMessage(hwnd, SBM_GETPOS, 0, 0));
    WindowScrollBar* s = ownBar(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    // The control answers SBM_SETRANGE with 0, hence the comparison that turns it into TRUE.
    if (bar == SB_CTL) return ::SendMessage(hwnd, SBM_SETRANGE, WPARAM(min), max) == 0;
    WindowScrollBar* s = ownBar(hwnd, bar);
    if (!s) return FALSE;
    applyInfo(*s, info);
    if (redraw) WindowScrollBars::Draw(hwnd);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    // Going through GetScrollInfo covers both the control and a window's own bar.
    if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
    if (min) *min = info.nMin;
    if (max) *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    // ShowWindow tells whether the window was visible before, not whether it succeeded, so the
    // comma replaces its result with TRUE.
    if (bar == SB_CTL) return ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return FALSE;
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL | WS_HSCROLL;
    DWORD style = show ? (w->style | bit) : (w->style & ~bit);
    // Returning early when nothing changes spares the window a WM_SIZE. That message is sent at
    // once, so its handler may call back into this function.
    if (style == w->style) return TRUE;
    // The new style must be stored before the client rectangle is asked for, or WM_SIZE would
    // carry the old size.
    w->style = style;
    // The client area changes with the bars: tell the window its new size.
    RECT c = WindowSystem::ClientRect(hwnd);
    ::SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(c.right, c.bottom));
    WindowSystem::Invalidate(hwnd, nullptr, true);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
    if (bar == SB_CTL) return BOOL(::SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    WindowScrollBar* s = ownBar(hwnd, bar);
    if (!s) return FALSE;
    s->disabled = arrows == ESB_DISABLE_BOTH;
    WindowScrollBars::Draw(hwnd);
    return TRUE;
}
