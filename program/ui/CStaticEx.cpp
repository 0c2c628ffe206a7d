#include "program/ui/CStaticEx.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/SysColor.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/structAppColours.h"

#include <cstdlib>

namespace {

COLORREF schemeBackground() {
    CQVBaseApp* app = CQVBaseApp::Current();
    structAppColours* scheme = app ? app->GetAppColoursPtr() : nullptr;
    return scheme ? scheme->colour[0] : GetSysColor(COLOR_BTNFACE);
}

// Grown on every side so that overhanging glyphs are measured too.
constexpr int kMeasureMargin = 20;

} // namespace

CStaticEx::CStaticEx() : textColour_(GetSysColor(COLOR_BTNTEXT)), backColour_(schemeBackground()) {
    backBrush_.CreateSolidBrush(backColour_);
    MapMessageReflect(WM_CTLCOLORSTATIC, [this](WPARAM wp, LPARAM) { return onCtlColor(wp); });
}

CStaticEx::~CStaticEx() {
    font_.DeleteObject();
    backBrush_.DeleteObject();
}

bool CStaticEx::changeFont(LONG height, LONG weight, bool setHeight) {
    CFont* current = GetFont();
    LOGFONT lf;
    if (!current || !current->GetLogFont(&lf)) return false;
    if (setHeight)
        lf.lfHeight = height;
    else
        lf.lfWeight = weight;
    font_.DeleteObject();
    if (!font_.CreateFontIndirect(&lf)) return false;
    SetFont(&font_);
    Invalidate();
    return true;
}

bool CStaticEx::SetFontSize(int height) {
    return changeFont(-std::abs(height), 0, true);
}

bool CStaticEx::SetBold(bool bold) {
    return changeFont(0, bold ? 700 : 400, false);
}

int CStaticEx::GetFontSize() const {
    CFont* current = GetFont();
    LOGFONT lf;
    if (!current || !current->GetLogFont(&lf)) return 0;
    return std::abs(int(lf.lfHeight));
}

void CStaticEx::SetTextColor(COLORREF colour) {
    textColour_ = colour;
    UpdateWindow();
    Invalidate();
}

CSize CStaticEx::GetTextExtent(const CString& text) {
    CString measured = text;
    if (measured.IsEmpty()) GetWindowText(measured);
    if (measured.IsEmpty()) return CSize(0, 0);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return CSize(0, 0);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width() + 2 * kMeasureMargin,
                                  client.Height() + 2 * kMeasureMargin);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, client.Width() + 2 * kMeasureMargin, client.Height() + 2 * kMeasureMargin,
                     RGB(255, 255, 255));
    CFont* font = font_.GetSafeHandle() ? &font_ : GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    CSize size = dc.GetTextExtent(measured);
    if (oldFont) dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    return size;
}

LRESULT CStaticEx::onCtlColor(WPARAM dcHandle) {
    CDC* dc = CDC::FromHandle(HDC(dcHandle));
    if (dc) {
        dc->SetTextColor(textColour_);
        dc->SetBkColor(backColour_);
    }
    return LRESULT(backBrush_.GetSafeHandle());
}
