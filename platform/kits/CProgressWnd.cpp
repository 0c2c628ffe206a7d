#include "platform/kits/CProgressWnd.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 220;
constexpr int kTitleHeight = 20;
constexpr int kTextHeight = 32;
constexpr int kBarHeight = 16;
constexpr int kButtonHeight = 24;
constexpr int kMargin = 6;

void registerClass() {
    if (WindowSystem::IsClassRegistered(CProgressWnd::kClassName)) return;
    WNDCLASS wc;
    wc.lpfnWndProc = AfxWndProc;
    wc.lpszClassName = CProgressWnd::kClassName;
    WindowSystem::RegisterClass(wc);
}

int windowHeight(bool withCancel) {
    return kTitleHeight + kTextHeight + kBarHeight + 3 * kMargin + (withCancel ? kButtonHeight + kMargin : 0);
}

// The title, shortened by an ellipsis when it does not fit its bar.
constexpr UINT kTitleFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
CRect titleBar(const CRect& client) {
    return CRect(0, 0, client.right, kTitleHeight);
}
CRect titleBox(const CRect& client) {
    CRect box = titleBar(client);
    box.DeflateRect(kMargin, 0);
    return box;
}

} // namespace

CProgressWnd::CProgressWnd() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    MapControl(BN_CLICKED, kCancelId, [this] { cancelled_ = TRUE; });
    // The title as drawn, for the layout check.
    MapMessage(WM_GETTEXTITEMS, [this](WPARAM, LPARAM lp) {
        if (!lp || title_.IsEmpty()) return LRESULT(FALSE);
        CRect client;
        GetClientRect(&client);
        TextItem title{title_, {}};
        title.place.mode = TextPlace::Mode::Line;
        title.place.box = titleBox(client);
        title.place.format = kTitleFormat;
        reinterpret_cast<std::vector<TextItem>*>(lp)->push_back(title);
        return LRESULT(TRUE);
    });
}

CProgressWnd::CProgressWnd(CWnd* parent, LPCTSTR title, BOOL smooth) : CProgressWnd() {
    Create(parent, title, smooth);
}

CProgressWnd::~CProgressWnd() {
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CProgressWnd::Create(CWnd* parent, LPCTSTR title, BOOL smooth) {
    if (m_hWnd) return FALSE;
    registerClass();
    title_ = title ? title : L"";
    smooth_ = smooth;
    cancelled_ = FALSE;
    if (!parent) parent = AfxGetMainWnd();
    CRect area(CPoint(0, 0), WindowSystem::ScreenSize());
    if (parent && ::IsWindow(parent->GetSafeHwnd())) parent->GetWindowRect(&area);
    const int h = windowHeight(true);
    const int x = area.left + std::max(0, (area.Width() - kWidth) / 2);
    const int y = area.top + std::max(0, (area.Height() - h) / 2);
    waitingToShow_ = showDelay_ > 0;
    createdAt_ = MessageClock::Now();
    const DWORD visible = waitingToShow_ ? 0 : WS_VISIBLE;
    if (!CreateEx(0, kClassName, title_, WS_POPUP | visible | WS_BORDER, x, y, kWidth, windowHeight(false),
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    cancel_.CreateEx(0, L"Button", L"Cancel", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this, kCancelId);
    layout();
    return TRUE;
}

void CProgressWnd::layout() {
    if (!::IsWindow(m_hWnd)) return;
    CRect r;
    GetWindowRect(&r);
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, kWidth, windowHeight(showCancel_), SWP_NOZORDER);
    const int top = kTitleHeight + kTextHeight + kBarHeight + 3 * kMargin;
    cancel_.MoveWindow(kWidth / 2 - 40, top, 80, kButtonHeight);
    cancel_.ShowWindow(showCancel_ ? SW_SHOW : SW_HIDE);
}

void CProgressWnd::redraw() {
    if (::IsWindow(m_hWnd)) Invalidate();
}

void CProgressWnd::SetTitle(LPCTSTR title) {
    title_ = title ? title : L"";
    if (::IsWindow(m_hWnd)) SetWindowText(title_);
    redraw();
}

void CProgressWnd::SetText(LPCTSTR text) {
    text_ = text ? text : L"";
    if (listener_) listener_(text_);
    redraw();
}

void CProgressWnd::Clear() {
    text_.Empty();
    pos_ = lower_;
    redraw();
}

void CProgressWnd::Hide() {
    waitingToShow_ = false;
    if (::IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
}

void CProgressWnd::Show() {
    waitingToShow_ = false;
    if (!::IsWindow(m_hWnd)) return;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
}

void CProgressWnd::ShowCancelButton(BOOL show) {
    showCancel_ = show;
    layout();
}

void CProgressWnd::SetRange(int lower, int upper, int step) {
    lower_ = lower;
    upper_ = std::max(upper, lower);
    step_ = step;
    pos_ = std::clamp(pos_, lower_, upper_);
    redraw();
}

int CProgressWnd::SetPos(int pos) {
    const int old = pos_;
    const int shown = GetPercent();
    pos_ = std::clamp(pos, lower_, upper_);
    // The bar is drawn from the percentage alone: a step within the same percent, as a loop over
    // many records makes, would repaint the same picture.
    if (GetPercent() != shown) redraw();
    return old;
}

int CProgressWnd::SetStep(int step) {
    const int old = step_;
    step_ = step;
    return old;
}

int CProgressWnd::GetPercent() const {
    const int span = upper_ - lower_;
    if (span <= 0) return 0;
    return int((long long)(pos_ - lower_) * 100 / span);
}

BOOL CProgressWnd::PeekAndPump(BOOL cancelOnEscape) {
    if (waitingToShow_ && MessageClock::Now() - createdAt_ >= showDelay_) Show();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam)); // left for the loop that ends on it
            break;
        }
        if (cancelOnEscape && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            cancelled_ = TRUE;
            continue;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    WindowSystem::PaintAll();
    return !cancelled_;
}

void CProgressWnd::paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const CRect caption = titleBar(client);
    dc.FillSolidRect(&caption, GetSysColor(COLOR_ACTIVECAPTION));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    CRect title = titleBox(client);
    dc.DrawText(title_, &title, kTitleFormat);
    CRect text(kMargin, kTitleHeight + kMargin, client.right - kMargin, kTitleHeight + kMargin + kTextHeight);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text_, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    CRect bar(kMargin, text.bottom + kMargin, client.right - kMargin, text.bottom + kMargin + kBarHeight);
    dc.FillSolidRect(&bar, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&bar, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect done = bar;
    done.DeflateRect(2, 2);
    done.right = done.left + done.Width() * GetPercent() / 100;
    if (!smooth_) done.right -= done.Width() % 8; // in blocks
    if (done.right > done.left) dc.FillSolidRect(&done, GetSysColor(COLOR_HIGHLIGHT));
}
