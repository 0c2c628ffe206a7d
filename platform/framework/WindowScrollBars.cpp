/*
 * Paints the scroll bars in a window's own strips and turns stylus presses there into posted
 * WM_VSCROLL and WM_HSCROLL messages. Two pieces of state work together: one Hold shared by all
 * windows says which bar has the stylus, and the bar's entry in its WindowRecord holds tracking
 * and trackPos, from which the thumb is drawn during a drag. Press fills the Hold, Track follows
 * the stylus, and End or Cancel empties it. ScrollBarGeometry does the arithmetic along a bar,
 * whichever way it lies.
 */
#include "platform/framework/WindowScrollBars.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/ScrollBarGeometry.h"
#include "platform/framework/SysColor.h"

namespace {

// A press held on a bar: which window and bar, and for a thumb drag where on the thumb it took it
// (the bar itself keeps where the thumb is dragged to).
struct Hold {
    // Null means that no press is held, which is what IsTracking tests.
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    bool dragging = false;
    // Distance from the thumb's start to the stylus at the press; read only while dragging.
    int grab = 0;
};

Hold& hold() {
    static Hold h;
    return h;
}

bool shows(const WindowRecord& w, int bar) {
    return (w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// The bar's strip in window coordinates.
CRect strip(const WindowRecord& w, int bar) {
    const RECT in = WindowSystem::NonClientInsets(w);
    const RECT client = WindowSystem::ClientRect(w.handle);
    const int x = int(in.left), y = int(in.top);
    const int cx = int(client.right), cy = int(client.bottom);
    // Left and right hold the same edge, so the difference is the bar alone: with a one-pixel
    // border and a bar 13 thick, 14 - 1 = 13. Without WS_VSCROLL it is 0 and the strip is empty.
    const int thick = int(in.right - in.left); // the vertical strip's width
    const int high = int(in.bottom - in.top);  // the horizontal strip's height
    if (bar == SB_VERT) return CRect(x + cx, y, x + cx + thick, y + cy);
    return CRect(x, y + cy, x + cx, y + cy + high);
}

// Length along the bar goes first and thickness second, so offsets count from the strip's top or
// left end.
ScrollBarGeometry geometry(const CRect& r, int bar) {
    return bar == SB_VERT ? ScrollBarGeometry(r.Height(), r.Width())
                          : ScrollBarGeometry(r.Width(), r.Height());
}

// The window's top left on the screen.
POINT windowOrigin(HWND hwnd) {
    const RECT r = WindowSystem::WindowRectOnScreen(hwnd);
    return POINT{r.left, r.top};
}

void drawBar(CDC& dc, const WindowRecord& w, int bar) {
    const CRect r = strip(w, bar);
    if (r.IsRectEmpty()) return;
    const bool vertical = bar == SB_VERT;
    const WindowScrollBar& s = w.scroll[bar];
    const ScrollBarGeometry g = geometry(r, bar);
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT));
    const int a = g.Arrow();
    CRect first =
        vertical ? CRect(r.left, r.top, r.right, r.top + a) : CRect(r.left, r.top, r.left + a, r.bottom);
    CRect last = vertical ? CRect(r.left, r.bottom - a, r.right, r.bottom)
                          : CRect(r.right - a, r.top, r.right, r.bottom);
    // Greyed when either the bar or its whole window is disabled.
    const UINT inactive = s.disabled || !WindowSystem::IsEnabled(w.handle) ? DFCS_INACTIVE : 0;
    dc.DrawFrameControl(&first, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    dc.DrawFrameControl(&last, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    // During a drag the window may not have moved pos yet, so the thumb is drawn where the stylus
    // has it.
    const auto [start, length] = g.Thumb(s, s.tracking ? s.trackPos : s.pos);
    if (length <= 0) return;
    CRect t = vertical ? CRect(r.left, r.top + start, r.right, r.top + start + length)
                       : CRect(r.left + start, r.top, r.left + start + length, r.bottom);
    dc.FillSolidRect(&t, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&t, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void report(HWND hwnd, int bar, UINT code, int pos) {
    // The position travels in the high word, which keeps 16 bits: 70000 arrives as 4464. The full
    // value stays in trackPos.
    WindowSystem::Post(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), pos), 0);
}

// Where the stylus lies along the bar's strip.
int along(const WindowRecord& w, int bar, POINT screen) {
    const POINT o = windowOrigin(w.handle);
    const CRect r = strip(w, bar);
    // With the window's top at 50, the strip's top at 1 and the stylus at 80, this gives 29. A
    // drag that leaves the strip can give a negative value or one past its end.
    return bar == SB_VERT ? int(screen.y - o.y) - r.top : int(screen.x - o.x) - r.left;
}

} // namespace

void WindowScrollBars::Draw(HWND hwnd) {
    const WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w || !(shows(*w, SB_VERT) || shows(*w, SB_HORZ)) || !WindowSystem::IsVisible(hwnd)) return;
    // A window DC starts at the window's top left, frame included, which is where strip() counts
    // from.
    CWindowDC dc(CWnd::FromHandle(hwnd));
    for (int bar : {SB_HORZ, SB_VERT})
        if (shows(*w, bar)) drawBar(dc, *w, bar);
    if (shows(*w, SB_HORZ) && shows(*w, SB_VERT)) {
        // The square where the two strips meet belongs to neither.
        const CRect v = strip(*w, SB_VERT), h = strip(*w, SB_HORZ);
        CRect corner(v.left, h.top, v.right, h.bottom);
        dc.FillSolidRect(&corner, GetSysColor(COLOR_BTNFACE));
    }
}

bool WindowScrollBars::Press(HWND hwnd, POINT screen) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return false;
    const POINT o = windowOrigin(hwnd);
    const CPoint p(int(screen.x - o.x), int(screen.y - o.y));
    for (int bar : {SB_VERT, SB_HORZ}) {
        const CRect r = strip(*w, bar);
        if (!shows(*w, bar) || !r.PtInRect(p)) continue;
        WindowScrollBar& s = w->scroll[bar];
        // A disabled bar still takes the press, so that it neither reaches the window nor starts a
        // pan; nothing is held.
        if (s.disabled) return true;
        const ScrollBarGeometry g = geometry(r, bar);
        const int at = along(*w, bar, screen);
        const UINT code = g.Hit(s, at);
        Hold& h = hold();
        // Pressed at 40 on a thumb starting at 30, grab is 10; with the stylus at 55 the thumb's
        // start is then sought at 45, so it doesn't jump under the stylus.
        h = Hold{hwnd, bar, code == SB_THUMBTRACK, at - g.Thumb(s, s.pos).first};
        // A press off the thumb also clears the tracking an earlier drag may have left on, as that
        // drag's queued task skips a bar that is held again.
        s.tracking = h.dragging;
        s.trackPos = s.pos;
        // An arrow or track press reports once, here; Track adds nothing until the release.
        if (!h.dragging) report(hwnd, bar, code, 0);
        return true;
    }
    return false;
}

bool WindowScrollBars::IsTracking() {
    return hold().hwnd != nullptr;
}

void WindowScrollBars::Track(UINT msg, POINT screen) {
    Hold& h = hold();
    WindowRecord* w = WindowSystem::Find(h.hwnd);
    // The window may be destroyed during the press; its handle then finds nothing.
    if (!w) {
        Cancel();
        return;
    }
    if (h.dragging) {
        WindowScrollBar& s = w->scroll[h.bar];
        const int pos = geometry(strip(*w, h.bar), h.bar).PosAt(s, along(*w, h.bar, screen) - h.grab);
        // Moves that leave the position unchanged post and draw nothing.
        if (pos != s.trackPos) {
            s.trackPos = pos;
            report(h.hwnd, h.bar, SB_THUMBTRACK, pos);
            Draw(h.hwnd);
        }
    }
    // The release's own point was followed above, so End reports the final position.
    if (msg == WM_LBUTTONUP) End();
}

void WindowScrollBars::End() {
    if (!IsTracking()) return;
    const Hold done = hold();
    // Emptied before the task below is queued: were the hold still set, the task would take it for
    // a new press and leave tracking on.
    hold() = Hold{};
    WindowRecord* w = WindowSystem::Find(done.hwnd);
    if (!w) return;
    if (done.dragging) report(done.hwnd, done.bar, SB_THUMBPOSITION, w->scroll[done.bar].trackPos);
    report(done.hwnd, done.bar, SB_ENDSCROLL, 0);
    if (!done.dragging) return;
    Draw(done.hwnd);
    // The reports are queued: the bar keeps the whole track position until the window has read
    // them all, unless a new press took the bar meanwhile.
    WindowSystem::PostTask([done] {
        const Hold& now = hold();
        WindowRecord* bar = WindowSystem::Find(done.hwnd);
        if (!bar || (now.hwnd == done.hwnd && now.bar == done.bar)) return;
        bar->scroll[done.bar].tracking = false;
        // If pos is still 10 after a drag to 25, trackPos goes back to 10.
        bar->scroll[done.bar].trackPos = bar->scroll[done.bar].pos;
    });
}

// Unlike End, posts no SB_ENDSCROLL or final position.
void WindowScrollBars::Cancel() {
    Hold& h = hold();
    if (WindowRecord* w = h.dragging ? WindowSystem::Find(h.hwnd) : nullptr)
        w->scroll[h.bar].tracking = false;
    h = Hold{};
}
