#include "shared-library/appbase/CTipWnd.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/VirtualKeys.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"

namespace {

bool g_showing = false;

CWnd* mainWindow() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (app && app->GetMainFrame() && ::IsWindow(app->GetMainFrame()->GetSafeHwnd()))
        return app->GetMainFrame();
    return AfxGetMainWnd();
}

int scaleX2(int v) {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetHiDpi()->ScaleX2(v) : v;
}

int scaleY2(int v) {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetHiDpi()->ScaleY2(v) : v;
}

constexpr DWORD kTipStyle = 0x94800001; // popup, visible, clip siblings, border, centred text

} // namespace

CTipWnd::CTipWnd() = default;

CTipWnd::~CTipWnd() {
    DestroyWindow();
}

bool CTipWnd::IsShowing() {
    return g_showing;
}

int CTipWnd::Show(const CString& text, const POINT* screen, CWnd* owner) {
    if (text.IsEmpty() || !screen) return 0;
    owner_ = owner;
    CWnd* main = mainWindow();
    // Made at the first show: every button has a tip, and few are ever shown.
    if (!font_.GetSafeHandle()) font_.CreatePointFont(scaleY2(80), L"Tahoma");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&font_);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    const int w = extent.cx, h = extent.cy;
    const int m = scaleX2(220);
    const int lines = (w - 12) / m + 1;
    CRect r;
    r.bottom = screen->y;
    r.top = screen->y - h * lines - 2;
    if (lines < 2) {
        r.right = screen->x;
        r.left = screen->x - w - 12;
    } else {
        r.left = 0;
        r.right = m;
    }
    CRect bounds(CPoint(0, 0), WindowSystem::ScreenSize());
    if (main && ::IsWindow(main->GetSafeHwnd())) main->GetWindowRect(&bounds);
    if (r.left < bounds.left)
        r.OffsetRect(bounds.left - r.left, 0);
    else if (r.right > bounds.right)
        r.OffsetRect(bounds.right - r.right, 0);
    if (r.top < bounds.top)
        r.OffsetRect(0, bounds.top - r.top);
    else if (r.bottom > bounds.bottom)
        r.OffsetRect(0, bounds.bottom - r.bottom);
    if (::IsWindow(m_hWnd)) DestroyWindow();
    if (!CreateEx(0, L"Static", text, kTipStyle, r.left, r.top, r.Width(), r.Height(),
                  main ? main->GetSafeHwnd() : nullptr, nullptr))
        return 0;
    SetFont(&font_, TRUE);
    SetCapture();
    g_showing = true;
    return 1;
}

BOOL CTipWnd::DestroyWindow() {
    if (!g_showing || !::IsWindow(m_hWnd)) return 0;
    ::ReleaseCapture();
    g_showing = false;
    return CWnd::DestroyWindow();
}

LRESULT CTipWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    const bool closingKey = msg == WM_KEYUP && (wp == VK_CANCEL || wp == VK_RETURN || wp == VK_ESCAPE);
    if (msg == WM_LBUTTONUP || msg == WM_KILLFOCUS || closingKey) {
        DestroyWindow();
        return 0;
    }
    return CWnd::WindowProc(msg, wp, lp);
}
