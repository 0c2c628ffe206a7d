#include "program/map/CMapBarBase.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CQVBaseApp.h"

CMapBarBase::CMapBarBase() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
}

int CMapBarBase::Scaled(int pixels) {
    // The same scale the framework gives the bar's template.
    return DialogUnitsToPixels(pixels);
}

void CMapBarBase::ApplyScaling() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (!app || !app->IsHD()) return;
    CRect r;
    GetWindowRect(&r);
    SetWindowPos(nullptr, 0, 0, r.Width(), dlgscale::Y2(r.Height()), SWP_NOMOVE | SWP_NOZORDER);
    m_sizeDefault.cy = dlgscale::Y2(m_sizeDefault.cy);
    m_font.DeleteObject();
    m_font.CreatePointFont(dlgscale::Y2(80), L"Tahoma");
}

void CMapBarBase::MoveControl(UINT id, int x, int y, int width, int height) {
    if (CWnd* control = GetDlgItem(int(id)))
        control->MoveWindow(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void CMapBarBase::ShowControl(UINT id, bool show) {
    if (CWnd* control = GetDlgItem(int(id))) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMapBarBase::paint() {
    CRect r;
    GetClientRect(&r);
    if (GetLayoutNeeded() == 1 && CanLayout()) {
        SetLayoutNeeded(0);
        Layout(r);
    }
    CPaintDC dc(this);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
}
