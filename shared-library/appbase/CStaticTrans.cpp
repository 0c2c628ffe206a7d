#include "shared-library/appbase/CStaticTrans.h"

#include "platform/framework/CDC.h"

namespace {
// The control type of a static control in the control-colour answer.
constexpr UINT kCtlColorStatic = 6;
} // namespace

CStaticTrans::CStaticTrans() {
    MapMessageReflect(WM_CTLCOLORSTATIC, [this](WPARAM wp, LPARAM) {
        return LRESULT(CtlColor(reinterpret_cast<CDC*>(wp), kCtlColorStatic));
    });
}

CStaticTrans::~CStaticTrans() {
    delete font_;
}

void CStaticTrans::SetTextColor(COLORREF color) {
    textColor_ = color;
    UpdateCtrl();
}

void CStaticTrans::ST_SetFont(CFont* font) {
    if (font != font_) delete font_;
    font_ = font;
    if (GetSafeHwnd()) SetFont(font_, TRUE);
    UpdateCtrl();
}

void CStaticTrans::UpdateCtrl() {
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent) return;
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    rect.InflateRect(2, 2);
    parent->InvalidateRect(&rect, FALSE);
}

HBRUSH CStaticTrans::CtlColor(CDC* dc, UINT) {
    brush_.DeleteObject();
    brush_.CreateStockObject(HOLLOW_BRUSH);
    if (dc) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(textColor_);
    }
    return HBRUSH(brush_.GetSafeHandle());
}
