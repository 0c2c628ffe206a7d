#include "shared-library/appbase/TapHold.h"

#include "platform/framework/CWinApp.h"
#include "platform/kits/CCeButtonST.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"

namespace {

struct HoldState {
    int timer = -1;
    POINT press{-1, -1};
    HWND button = nullptr;
    TapHoldRecord record;
};

HoldState& hold() {
    static HoldState s;
    return s;
}

HWND mainWindow() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (app && app->GetMainFrame()) return app->GetMainFrame()->GetSafeHwnd();
    CWnd* w = AfxGetMainWnd();
    return w ? w->GetSafeHwnd() : nullptr;
}

void stopTimer() {
    HoldState& s = hold();
    if (s.timer > 0) ::KillTimer(s.button, kTapHoldTimer);
    s.timer = -1;
}

} // namespace

int TapHold_State() {
    return hold().timer;
}

void TapHold_Start(CWnd* button, int x, int y) {
    HoldState& s = hold();
    if (x != s.press.x || y != s.press.y) {
        if (s.timer > 0) ::KillTimer(CWnd::SafeHwnd(button), UINT_PTR(s.timer));
        s.timer = -1;
    }
    if (s.timer == -1) {
        s.press = POINT{x, y};
        s.button = CWnd::SafeHwnd(button);
        s.timer = int(::SetTimer(s.button, kTapHoldTimer, kTapHoldDelayMs, TapHold_TimerProc));
        return;
    }
    if (s.timer == 0) s.timer = -1; // the last start got no timer: this press only goes idle
}

void TapHold_Cancel() {
    stopTimer();
}

void TapHold_TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    HoldState& s = hold();
    if (id != kTapHoldTimer || s.timer <= 0) return;
    stopTimer();
    POINT screen = s.press;
    ::ClientToScreen(s.button, &screen);
    s.record.header.hwndFrom = s.button;
    s.record.header.idFrom = 0;
    s.record.header.code = kTapHoldNotify;
    s.record.point = screen;
    HWND main = mainWindow();
    if (main) ::SendMessage(main, WM_NOTIFY, kTapHoldNotify, LPARAM(&s.record));
}
