/*
 * Points a drawing context at a window's part of the shared screen surface and clips it to what
 * may be seen. The constructors go through attach, which sets the target, the clip and the
 * window's font. m_screenArea records the touched area, which the base destructor reports to the
 * display.
 */
#include "platform/framework/CPaintDC.h"

#include "platform/display/Display.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"

namespace {

// A window drawing after the windows over it (painted first, or drawing outside painting) must
// not show through them.
void excludeWindowsAbove(CDC& dc, HWND hwnd, POINT origin) {
    // Climbs to the top-level ancestor, because only top-level windows are in the list walked
    // below.
    HWND top = hwnd;
    for (WindowRecord* w = WindowSystem::Find(top); w && w->parent; w = WindowSystem::Find(top))
        top = w->parent;
    for (HWND above : WindowSystem::TopLevelWindows()) {
        // The walk stops at the window's own top-level window, so only those listed before it are
        // cut out.
        if (above == top) return;
        if (!WindowSystem::IsVisible(above)) continue;
        RECT r = WindowSystem::WindowRectOnScreen(above);
        ::OffsetRect(&r, -origin.x, -origin.y);
        dc.ExcludeClipRect(&r);
    }
}

} // namespace

CClientDC::CClientDC(CWnd* window) {
    attach(CWnd::SafeHwnd(window), false);
}

CClientDC::~CClientDC() {
    if (m_hWnd) Display::Current().Painted(m_screenArea);
}

void CClientDC::attach(HWND hwnd, bool whole) {
    m_hWnd = hwnd;
    RECT area = whole ? WindowSystem::WindowRectOnScreen(hwnd) : WindowSystem::VisibleClientOnScreen(hwnd);
    POINT origin = whole ? POINT{area.left, area.top} : WindowSystem::ClientOrigin(hwnd);
    RECT full = whole ? area : WindowSystem::ClientRect(hwnd);
    if (!whole) ::OffsetRect(&full, origin.x, origin.y);
    AttachSurface(Display::Current().Surface(), full);
    // Only the part its ancestors show is drawn.
    RECT clip = area;
    ::OffsetRect(&clip, -origin.x, -origin.y);
    // The area is moved from screen coordinates to ones relative to the origin before it becomes
    // the clip.
    IntersectClipRect(&clip);
    if (WindowSystem::IsWindow(hwnd)) excludeWindowsAbove(*this, hwnd, origin);
    m_screenArea = area;
    if (WindowRecord* w = WindowSystem::Find(hwnd); w && w->font)
        if (CFont* f = CFont::FromHandle(reinterpret_cast<HFONT>(w->font))) SelectObject(f);
}

CWindowDC::CWindowDC(CWnd* window) {
    attach(CWnd::SafeHwnd(window), true);
}

CPaintDC::CPaintDC(CWnd* window) {
    HWND h = CWnd::SafeHwnd(window);
    // BeginPaint must come first: it fills m_ps, whose rcPaint narrows both the clip and the area
    // reported on destruction.
    WindowSystem::BeginPaint(h, m_ps);
    attach(h, false);
    IntersectClipRect(&m_ps.rcPaint);
    POINT o = WindowSystem::ClientOrigin(h);
    RECT painted = m_ps.rcPaint;
    ::OffsetRect(&painted, o.x, o.y);
    ::IntersectRect(&m_screenArea, &m_screenArea, &painted);
    // Erasing comes after the clip is set, so the background is drawn only inside the update area.
    // The cast fixes the pointer type as CDC*, which a handler has to cast back to.
    if (m_ps.fErase) ::SendMessage(h, WM_ERASEBKGND, WPARAM(static_cast<CDC*>(this)), 0);
}

CPaintDC::~CPaintDC() = default;
