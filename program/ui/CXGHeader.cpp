#include "program/ui/CXGHeader.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/Icon.h"
#include "platform/framework/TextPlace.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/DialogScale.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

struct IconId {
    int flag;
    int id;
};
constexpr IconId kIcons[] = {{CXGHeader::kHelp, 570},
                             {CXGHeader::kCalculator, 2781},
                             {CXGHeader::kTaskBar, 2784},
                             {CXGHeader::kKeypad, 2782}};

// The title's sizes in tenths of a point, largest first: a long title steps down until it fits.
constexpr int kTitlePoints[] = {100, 90, 80};

int channel(int right, int left, int offset, int width) {
    return right + (left - right) * offset / width;
}

} // namespace

CXGHeader::CXGHeader() {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        LOGFONT lf{};
        fonts_[i].CreatePointFont(dlgscale::Y2(kTitlePoints[i]), L"Tahoma");
        fonts_[i].GetLogFont(&lf);
        fonts_[i].DeleteObject();
        lf.lfWeight = 700;
        fonts_[i].CreateFontIndirect(&lf);
    }
    SetBatteryIcon(CDialogServices::Current().GetPowerStatus());
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return LRESULT(0);
    });
    // The title is drawn on one line left of the icons.
    MapMessage(WM_GETTEXTPLACE, [this](WPARAM, LPARAM lp) {
        if (!lp) return LRESULT(FALSE);
        CRect client;
        GetClientRect(&client);
        auto& place = *reinterpret_cast<TextPlace*>(lp);
        place.mode = TextPlace::Mode::Line;
        place.box = CRect(X(3), Y(1), titleRight_, client.bottom);
        place.format = DT_SINGLELINE | DT_END_ELLIPSIS;
        CString title;
        GetWindowText(title);
        place.font = HFONT(titleFont(title)->GetSafeHandle());
        return LRESULT(TRUE);
    });
    // The dialog answers taps on its header.
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM wp, LPARAM lp) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &p, 1);
        return ::SendMessage(::GetParent(m_hWnd), WM_LBUTTONDOWN, wp, MAKELPARAM(p.x, p.y));
    });
}

CXGHeader::~CXGHeader() {
    for (CFont& font : fonts_)
        font.DeleteObject();
}

// The largest title font in which the title fits left of the icons, else the smallest.
CFont* CXGHeader::titleFont(const CString& title) {
    const int room = titleRight_ - X(3);
    CClientDC dc(this);
    for (CFont& font : fonts_) {
        CFont* old = dc.SelectObject(&font);
        const int width = int(dc.GetTextExtent(title).cx);
        dc.SelectObject(old);
        if (width <= room) return &font;
    }
    return &fonts_.back();
}

int CXGHeader::IconIdForBattery(int state) {
    switch (state) {
    case 1:
        return 2796;
    case 2:
        return 3214;
    case 8:
        return 3216;
    default:
        return 3215;
    }
}

void CXGHeader::SetBatteryIcon(int state) {
    const int id = IconIdForBattery(state);
    if (id == batteryIcon_) return;
    batteryIcon_ = id;
    if (m_hWnd) InvalidateRect(nullptr, FALSE);
}

int CXGHeader::HitTest(int x, int y) const {
    for (int i = 0; i < iconCount_; ++i) {
        const IconRecord& r = icons_[i];
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return r.flag;
    }
    return 0;
}

void CXGHeader::paintGradient(CDC& dc, int width) {
    if (width < 0) return;
    const int strip = X(5);
    if (strip <= 0) return;
    for (int k = 1;; ++k) {
        const int x = width - k * strip;
        const int o = k * strip;
        const COLORREF c = width == 0
                               ? m_leftColour
                               : RGB(channel(GetRValue(m_rightColour), GetRValue(m_leftColour), o, width),
                                     channel(GetGValue(m_rightColour), GetGValue(m_leftColour), o, width),
                                     channel(GetBValue(m_rightColour), GetBValue(m_leftColour), o, width));
        dc.FillSolidRect(x, 0, strip, Y(20), c);
        if (x < 0) break;
    }
}

void CXGHeader::paintIcons(CDC& dc, const CRect& client) {
    iconCount_ = 0;
    int right = client.right;
    auto place = [&](int flag, int id) {
        if (!(m_iconFlags & flag)) return;
        right -= X(17);
        const int w = X(16);
        const int h = Y(16);
        const int top = Y(2);
        if (id > 0) {
            if (HICON icon = LoadIconById(UINT(id), w, h)) {
                dc.DrawIconEx(right, top, icon, w, h);
                DestroyIcon(icon);
            }
        }
        icons_[iconCount_++] = IconRecord{flag, right, top, right + w, top + h};
    };
    for (const IconId& icon : kIcons)
        place(icon.flag, icon.id);
    place(kBattery, batteryIcon_);
    titleRight_ = right - X(3);
}

void CXGHeader::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    paintGradient(dc, client.Width());
    dc.SetBkMode(TRANSPARENT);
    paintIcons(dc, client);
    CString title;
    GetWindowText(title);
    CFont* old = dc.SelectObject(titleFont(title));
    dc.SetTextColor(m_textColour);
    CRect text(X(3), Y(1), titleRight_, 40);
    dc.DrawText(title, &text, DT_END_ELLIPSIS);
    dc.SelectObject(old);
}
