#include "program/app/CPlaceholderView.h"

#include "platform/framework/CDC.h"
#include "platform/framework/SysColor.h"

void CPlaceholderView::OnDraw(CDC* dc) {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(CString(L"No project open"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
