#include "shared-library/appbase/CXGToolbar.h"

#include "platform/framework/VirtualKeys.h"

CXGToolbar::CXGToolbar() {
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        OnSize();
        return 0;
    });
}

CXGToolbar::~CXGToolbar() = default;

void CXGToolbar::OnSize() {
    layoutNeeded_ = 1;
    Invalidate(TRUE);
}

BOOL CXGToolbar::OnInitDialog() {
    ApplyScaling();
    return TRUE;
}

void CXGToolbar::focusNextTabStop() {
    CWnd* focus = CWnd::GetFocus();
    CWnd* next = GetNextDlgTabItem(focus);
    if (next) next->SetFocus();
}

BOOL CXGToolbar::PreTranslateMessage(MSG* msg) {
    if (initialized_ != 1) return BaseTranslate(msg);
    const bool focusIsCmdWindow = focusWindow_ && ::GetFocus() == focusWindow_->GetSafeHwnd();
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (focusIsCmdWindow) {
            SendMessage(WM_COMMAND, WPARAM(focusCmd_), 0);
            return TRUE;
        }
        if (tab_ == 1) focusNextTabStop();
        return BaseTranslate(msg);
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, WPARAM(escapeCmd_), 0);
        return BaseTranslate(msg);
    }
    if (msg->message == WM_KEYUP && msg->wParam == VK_RETURN) {
        if (focusIsCmdWindow) return TRUE;
        msg->wParam = VK_TAB;
        return BaseTranslate(msg);
    }
    return BaseTranslate(msg);
}
