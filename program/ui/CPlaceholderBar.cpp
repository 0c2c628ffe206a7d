#include "program/ui/CPlaceholderBar.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/SysColor.h"
#include "platform/resources/ResourceLibrary.h"

CPlaceholderBar::CPlaceholderBar() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
}

BOOL CPlaceholderBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    if (auto tmpl = ResourceLibrary::Instance().Dialog(templateId)) caption_ = tmpl->caption.c_str();
    return CXGToolbar::Create(parent, templateId, style, id);
}

void CPlaceholderBar::SetFaceText(const CString& text) {
    face_ = text;
    if (GetSafeHwnd()) Invalidate();
}

void CPlaceholderBar::paint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
    // The edge towards the map.
    const COLORREF edge = ::GetSysColor(COLOR_BTNSHADOW);
    const DWORD align = GetBarStyle() & CBRS_ALIGN_ANY;
    if (align == CBRS_ALIGN_BOTTOM) dc.FillSolidRect(r.left, r.top, r.Width(), 1, edge);
    if (align == CBRS_ALIGN_TOP) dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, edge);
    if (align == CBRS_ALIGN_RIGHT) dc.FillSolidRect(r.left, r.top, 1, r.Height(), edge);
    if (align == CBRS_ALIGN_LEFT) dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), edge);
    CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(face_.IsEmpty() ? caption_ : face_, &r, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    if (old) dc.SelectObject(old);
}
