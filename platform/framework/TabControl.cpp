// "SysTabControl32": a row of tabs; a tap or an arrow key changes the selection, asking the
// parent first (TCN_SELCHANGING) and telling it after (TCN_SELCHANGE).
#include "platform/framework/CBrush.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlItems.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextBuffer.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <utility>

namespace {

// The base screen's size, scaled to this one's density.
int tabHeight() {
    return WindowSystem::ScaleToDpi(20);
}
constexpr int kPadding = 6;

struct Tab {
    CString text;
    int image = -1;
    LPARAM data = 0;
};

class TabControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TCM_INSERTITEM:
            return insert(int(std::intptr_t(wp)), reinterpret_cast<const TCITEM*>(lp));
        case TCM_SETITEM:
            if (wp >= tabs_.size() || !lp) return FALSE;
            assign(tabs_[wp], *reinterpret_cast<const TCITEM*>(lp));
            invalidate();
            return TRUE;
        case TCM_GETITEM:
            return wp < tabs_.size() && lp ? read(tabs_[wp], *reinterpret_cast<TCITEM*>(lp)) : FALSE;
        case TCM_DELETEITEM:
            if (!EraseItem(tabs_, wp, cur_)) return FALSE;
            invalidate();
            return TRUE;
        case TCM_DELETEALLITEMS:
            tabs_.clear();
            cur_ = -1;
            invalidate();
            return TRUE;
        case TCM_GETITEMCOUNT:
            return LRESULT(tabs_.size());
        case TCM_GETCURSEL:
            return cur_;
        case TCM_SETCURSEL: {
            int old = cur_;
            if (wp >= tabs_.size()) return -1;
            cur_ = int(wp);
            invalidate();
            return old;
        }
        case TCM_GETITEMRECT:
            if (wp >= tabs_.size() || !lp) return FALSE;
            *reinterpret_cast<RECT*>(lp) = tabRect(int(wp));
            return TRUE;
        case TCM_ADJUSTRECT:
            if (lp) adjust(wp != 0, *reinterpret_cast<RECT*>(lp));
            return 0;
        case TCM_SETIMAGELIST:
            return LRESULT(std::exchange(images_, reinterpret_cast<CImageList*>(lp)));
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd_);
            for (size_t i = 0; i < tabs_.size(); ++i) {
                RECT r = tabRect(int(i));
                POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
                if (::PtInRect(&r, p)) return select(int(i)), 0;
            }
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_LEFT && cur_ > 0) select(cur_ - 1);
            if (wp == VK_RIGHT && cur_ + 1 < int(tabs_.size())) select(cur_ + 1);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            invalidate();
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    static void assign(Tab& tab, const TCITEM& item) {
        if ((item.mask & TCIF_TEXT) && item.pszText) tab.text = item.pszText;
        if (item.mask & TCIF_IMAGE) tab.image = item.iImage;
        if (item.mask & TCIF_PARAM) tab.data = item.lParam;
    }
    static BOOL read(const Tab& tab, TCITEM& item) {
        if (item.mask & TCIF_TEXT) CopyTextToBuffer(tab.text, item.pszText, item.cchTextMax);
        if (item.mask & TCIF_IMAGE) item.iImage = tab.image;
        if (item.mask & TCIF_PARAM) item.lParam = tab.data;
        return TRUE;
    }

    LRESULT insert(int at, const TCITEM* item) {
        if (!item) return -1;
        Tab tab;
        assign(tab, *item);
        at = std::clamp(at, 0, int(tabs_.size()));
        tabs_.insert(tabs_.begin() + at, tab);
        if (cur_ < 0)
            cur_ = 0;
        else if (cur_ >= at)
            ++cur_;
        invalidate();
        return at;
    }

    int tabWidth(const Tab& tab) const {
        int image = images_ && tab.image >= 0 ? images_->GetImageSize().cx + 2 : 0;
        return textExtent(tab.text).cx + image + 2 * kPadding;
    }
    int rowTop() const {
        return (style() & TCS_BOTTOM) ? int(WindowSystem::ClientRect(hwnd_).bottom) - tabHeight() : 0;
    }
    RECT tabRect(int index) const {
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += tabWidth(tabs_[size_t(i)]);
        int top = rowTop();
        return RECT{x, top, x + tabWidth(tabs_[size_t(index)]), top + tabHeight()};
    }
    void adjust(bool larger, RECT& r) const {
        int sign = larger ? -1 : 1;
        if (style() & TCS_BOTTOM)
            r.bottom -= sign * tabHeight();
        else
            r.top += sign * tabHeight();
        ::InflateRect(&r, -2 * sign, -2 * sign);
    }

    void select(int index) {
        if (index == cur_) return;
        NMHDR changing{nullptr, 0, TCN_SELCHANGING};
        if (notify(changing)) return; // the parent keeps the current tab
        cur_ = index;
        invalidate();
        NMHDR changed{nullptr, 0, TCN_SELCHANGE};
        notify(changed);
    }

    void draw(CDC& dc, const CRect& client) override {
        if (background_)
            dc.FillRect(&client, CBrush::FromHandle(background_));
        else
            dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        CRect body = client;
        adjust(false, body);
        body.InflateRect(2, 2);
        dc.Draw3dRect(&body, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        dc.SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < tabs_.size(); ++i) {
            CRect r(tabRect(int(i)));
            bool selected = int(i) == cur_;
            if (!selected) r.DeflateRect(0, 2);
            dc.FillSolidRect(&r, GetSysColor(selected ? COLOR_WINDOW : COLOR_BTNFACE));
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            CRect label = r;
            label.left += kPadding;
            if (images_ && tabs_[i].image >= 0) {
                SIZE s = images_->GetImageSize();
                images_->Draw(&dc, tabs_[i].image, POINT{label.left, label.top + (label.Height() - s.cy) / 2},
                              ILD_TRANSPARENT);
                label.left += s.cx + 2;
            }
            dc.SetTextColor(GetSysColor(enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            dc.DrawText(tabs_[i].text, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (selected && ::GetFocus() == hwnd_) {
                r.DeflateRect(2, 2);
                dc.DrawFocusRect(&r);
            }
        }
    }

    std::vector<Tab> tabs_;
    int cur_ = -1;
    CImageList* images_ = nullptr;
};

} // namespace

void RegisterTabClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<TabControl>;
    wc.lpszClassName = WC_TABCONTROL;
    WindowSystem::RegisterClass(wc);
}
