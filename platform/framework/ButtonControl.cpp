// "Button": push buttons, check boxes, radio buttons and group boxes.
#include "platform/framework/CBrush.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"

namespace {

class ButtonControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_NCCREATE:
            if (kind() == BS_GROUPBOX) {
                // A group box only frames: taps go to what it surrounds.
                ::SetWindowLong(hwnd_, GWL_EXSTYLE, ::GetWindowLong(hwnd_, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
            }
            return TRUE;
        case WM_PAINT:
            paint(WM_CTLCOLORBTN);
            return 0;
        case WM_GETDLGCODE:
            return dialogCode();
        case BM_GETCHECK:
            return check_;
        case BM_SETCHECK:
            setCheck(int(wp));
            return 0;
        case BM_GETSTATE:
            return check_ | (pushed_ ? BST_PUSHED : 0) | (::GetFocus() == hwnd_ ? BST_FOCUS : 0);
        case BM_SETSTATE:
            pushed_ = wp != 0;
            invalidate();
            return 0;
        case BM_SETSTYLE:
            ::SetWindowLong(hwnd_, GWL_STYLE, (style() & ~0xFFFF) | (wp & 0xFFFF));
            if (lp) invalidate();
            return 0;
        case BM_CLICK:
            click();
            return 0;
        case BM_SETIMAGE: {
            LRESULT old = LRESULT(image_);
            image_ = reinterpret_cast<HGDIOBJ>(lp);
            invalidate();
            return old;
        }
        case BM_GETIMAGE:
            return LRESULT(image_);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (kind() == BS_GROUPBOX) return 0;
            if (!takeFocusForPress()) return 0;
            ::SetCapture(hwnd_);
            pushed_ = true;
            invalidate();
            return 0;
        case WM_MOUSEMOVE:
            if (::GetCapture() == hwnd_) {
                bool inside = contains(lp);
                if (inside != pushed_) {
                    pushed_ = inside;
                    invalidate();
                }
            }
            return 0;
        case WM_LBUTTONUP: {
            if (::GetCapture() != hwnd_) return 0;
            bool inside = contains(lp);
            ::ReleaseCapture();
            pushed_ = false;
            invalidate();
            if (inside) click();
            return 0;
        }
        case WM_KEYDOWN:
            if (wp == VK_SPACE) {
                pushed_ = true;
                invalidate();
            }
            return 0;
        case WM_KEYUP:
            if (wp == VK_SPACE && pushed_) {
                pushed_ = false;
                invalidate();
                click();
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (msg == WM_KILLFOCUS && pushed_) pushed_ = false;
            invalidate();
            if (style() & BS_NOTIFY) notify(msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    // The focus moves to the button as it is pressed. Where its leaving brings up a dialog (a
    // field that refuses its text says so in a box), that dialog took the tap: the release went
    // to it in a window, or comes after it headless, and the button is not pressed.
    bool takeFocusForPress() {
        const unsigned dialogs = CDialog::ModalLoopsStarted();
        ::SetFocus(hwnd_);
        return CDialog::ModalLoopsStarted() == dialogs;
    }

    DWORD kind() const { return style() & BS_TYPEMASK; }
    bool isRadio() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
    bool isCheck() const {
        DWORD k = kind();
        return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
    }

    bool contains(LPARAM lp) const {
        CRect c(WindowSystem::ClientRect(hwnd_));
        return c.PtInRect(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
    }

    LRESULT dialogCode() const {
        if (kind() == BS_GROUPBOX) return DLGC_STATIC;
        if (isRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind() == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind() == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }

    void setCheck(int check) {
        if (check == check_) return;
        check_ = check;
        // Checking a radio button in a tab stop group makes it the group's stop.
        if (isRadio()) {
            DWORD s = style();
            ::SetWindowLong(hwnd_, GWL_STYLE, check ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
        }
        invalidate();
    }

    void click() {
        switch (kind()) {
        case BS_AUTOCHECKBOX:
            setCheck(check_ ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            setCheck((check_ + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            checkInGroup();
            break;
        default:
            break;
        }
        notify(BN_CLICKED);
    }

    // Checks this radio button and clears the others of its group.
    void checkInGroup() {
        HWND parent = ::GetParent(hwnd_);
        HWND first = hwnd_;
        while (!(::GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
            HWND prev = ::GetWindow(first, GW_HWNDPREV);
            if (!prev) break;
            first = prev;
        }
        for (HWND b = first; b; b = ::GetWindow(b, GW_HWNDNEXT)) {
            if (b != first && (::GetWindowLong(b, GWL_STYLE) & WS_GROUP)) break;
            if (b != hwnd_ && (::SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                ::SendMessage(b, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        (void)parent;
        setCheck(BST_CHECKED);
    }

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        dc.SetBkMode(TRANSPARENT);
        bool focused = ::GetFocus() == hwnd_;
        if (kind() == BS_GROUPBOX) {
            CSize t = dc.GetTextExtent(text());
            CRect frame(r.left, r.top + t.cy / 2, r.right, r.bottom);
            dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            if (!text().IsEmpty()) {
                CRect label(r.left + 6, r.top, r.left + 10 + t.cx, r.top + t.cy);
                dc.FillSolidRect(&label, GetSysColor(COLOR_BTNFACE));
                label.left += 2;
                dc.DrawText(text(), &label, DT_SINGLELINE | DT_NOPREFIX);
            }
            return;
        }
        if (isCheck() || isRadio()) {
            if (!(style() & BS_PUSHLIKE)) {
                if (background_) dc.FillRect(&r, CBrush::FromHandle(background_));
                int box = std::min(WindowSystem::ScaleToDpi(13), r.Height());
                CRect mark(r.left, r.top + (r.Height() - box) / 2, r.left + box,
                           r.top + (r.Height() - box) / 2 + box);
                UINT state = (isRadio() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (check_ ? DFCS_CHECKED : 0) |
                             (enabled() ? 0 : DFCS_INACTIVE) | (pushed_ ? DFCS_PUSHED : 0);
                dc.DrawFrameControl(&mark, DFC_BUTTON, state);
                CRect label(mark.right + 4, r.top, r.right, r.bottom);
                dc.DrawText(text(), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                if (focused) dc.DrawFocusRect(&label);
                return;
            }
        }
        bool down = pushed_ || ((style() & BS_PUSHLIKE) && check_);
        dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        if (kind() == BS_DEFPUSHBUTTON)
            dc.Draw3dRect(&r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        CRect label = r;
        if (down) label.OffsetRect(1, 1);
        if (image_ && (style() & (BS_ICON | BS_BITMAP))) {
            dc.DrawIconEx(label.left + (label.Width() - 16) / 2, label.top + (label.Height() - 16) / 2,
                          image_, 16, 16);
        } else {
            dc.DrawText(text(), &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        }
        if (focused) {
            CRect f = r;
            f.DeflateRect(3, 3);
            dc.DrawFocusRect(&f);
        }
    }

    int check_ = BST_UNCHECKED;
    bool pushed_ = false;
    HGDIOBJ image_ = nullptr;
};

} // namespace

void RegisterButtonClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<ButtonControl>;
    wc.lpszClassName = L"Button";
    WindowSystem::RegisterClass(wc);
}
