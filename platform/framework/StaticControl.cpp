// "Static": text, frames and rectangles; draws on the parent's WM_CTLCOLORSTATIC answer.
#include "platform/framework/CBrush.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"

namespace {

class StaticControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_LBUTTONDOWN:
            if (style() & SS_NOTIFY) notify(STN_CLICKED);
            return 0;
        case STM_SETICON:
        case STM_SETIMAGE: {
            LRESULT old = LRESULT(image_);
            image_ = reinterpret_cast<HICON>(msg == STM_SETICON ? wp : WPARAM(lp));
            invalidate();
            return old;
        }
        case STM_GETICON:
        case STM_GETIMAGE:
            return LRESULT(image_);
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        DWORD type = style() & SS_TYPEMASK;
        if (type == SS_BLACKRECT || type == SS_WHITERECT) {
            dc.FillSolidRect(&r, type == SS_BLACKRECT ? GetSysColor(COLOR_WINDOWFRAME)
                                                      : GetSysColor(COLOR_WINDOW));
            return;
        }
        if (background_) dc.FillRect(&r, CBrush::FromHandle(background_));
        if (type == SS_BLACKFRAME) {
            dc.Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
            return;
        }
        if (type == SS_ICON || type == SS_BITMAP) {
            if (image_) dc.DrawIconEx(0, 0, image_, 0, 0);
            return;
        }
        dc.SetBkMode(TRANSPARENT);
        UINT format = DT_NOPREFIX;
        if (type == SS_CENTER)
            format |= DT_CENTER;
        else if (type == SS_RIGHT)
            format |= DT_RIGHT;
        if (type == SS_LEFTNOWORDWRAP || (style() & SS_CENTERIMAGE))
            format |= DT_SINGLELINE | ((style() & SS_CENTERIMAGE) ? DT_VCENTER : 0);
        else
            format |= DT_WORDBREAK;
        dc.DrawText(text(), &r, format);
    }

    HICON image_ = nullptr;
};

} // namespace

void RegisterStaticClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<StaticControl>;
    wc.lpszClassName = L"Static";
    WindowSystem::RegisterClass(wc);
}
