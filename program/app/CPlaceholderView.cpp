#include "program/app/CPlaceholderView.h"

#include "platform/framework/CDC.h"
#include "platform/framework/SysColor.h"
#include "program/app/CQuovaleApp.h"
#include "program/map/NDCView.h"

void CPlaceholderView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CQuovaleApp* app = CQuovaleApp::Current()) app->CreateMapView(GetSafeHwnd());
}

void CPlaceholderView::OnDraw(CDC* dc) {
    CQuovaleApp* app = CQuovaleApp::Current();
    NDCView* map = app ? app->GetNDCView() : nullptr;
    if (map && app->IsProjectOpened()) {
        map->DrawFrame(dc);
        return;
    }
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(CString(L"No project open"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
