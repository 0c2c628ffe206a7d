// "ListBox": a scrolling list of texts with item data, single or multiple selection, and owner
// drawing through the parent's WM_MEASUREITEM and WM_DRAWITEM.
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlItems.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>

namespace {

// One row. A list that does not keep strings leaves text empty and puts the added value in data.
struct ListItem {
    CString text;
    LPARAM data = 0;
    bool selected = false;
};

// Holds the rows in items_ and turns list box messages into changes of them. In a single-selection
// list cur_ is the chosen row and setCur() moves it together with the selected flag; in a
// multiple-selection list cur_ is the caret and the flags stand on their own. Handlers that alter
// rows or size finish with changed(), which brings the scroll range up to date before the repaint.
class ListBoxControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORLISTBOX);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_GETTEXTITEMS:
            // lp points to the caller's vector. Owner-drawn lists refuse, as the parent decides
            // what their rows show.
            return lp && !ownerDraw() ? textItems(*reinterpret_cast<std::vector<TextItem>*>(lp)) : FALSE;
        case LB_ADDSTRING:
            return insert(-1, lp);
        case LB_INSERTSTRING:
            return insert(int(std::intptr_t(wp)), lp);
        case LB_DELETESTRING:
            return erase(wp);
        case LB_RESETCONTENT:
            items_.clear();
            cur_ = -1;
            scroll_.ScrollTo(0);
            changed();
            return 0;
        case LB_GETCOUNT:
            return LRESULT(items_.size());
        case LB_GETCURSEL:
            return cur_;
        case LB_SETCURSEL:
            return setCur(int(std::intptr_t(wp)));
        case LB_GETSEL:
            // wp is unsigned, so an index of -1 becomes a huge number and fails the range test.
            return wp < items_.size() ? LRESULT(items_[wp].selected) : LB_ERR;
        case LB_SETSEL:
            // The arguments are the other way round here: the flag is in wp and the index in lp.
            return setSel(wp != 0, int(lp));
        case LB_GETSELCOUNT:
            return multiple() ? LRESULT(std::count_if(items_.begin(), items_.end(),
                                                      [](const ListItem& i) { return i.selected; }))
                              : LB_ERR;
        case LB_GETSELITEMS:
            return selItems(int(wp), reinterpret_cast<int*>(lp));
        case LB_GETTEXT:
            return QueryItem(items_, ItemQuery::Text, wp, lp);
        case LB_GETTEXTLEN:
            return QueryItem(items_, ItemQuery::TextLength, wp, lp);
        case LB_GETITEMDATA:
            return QueryItem(items_, ItemQuery::Data, wp, lp);
        case LB_SETITEMDATA:
            return QueryItem(items_, ItemQuery::SetData, wp, lp);
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return find(int(std::intptr_t(wp)), reinterpret_cast<LPCTSTR>(lp), msg == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            LRESULT i = find(int(std::intptr_t(wp)), reinterpret_cast<LPCTSTR>(lp), false);
            if (i != LB_ERR) setCur(int(i));
            return i;
        }
        case LB_GETTOPINDEX:
            return scroll_.First();
        case LB_SETTOPINDEX:
            // With 3 items 0 to 2 are accepted; an empty list still accepts 0.
            if (wp >= std::max<size_t>(items_.size(), 1) && wp != 0) return LB_ERR;
            scroll_.ScrollTo(int(wp));
            changed();
            return 0;
        case LB_GETITEMHEIGHT:
            return itemHeight();
        case LB_SETITEMHEIGHT:
            // Accepts 1 to 255. Once stored, the height also stops itemHeight() from asking the
            // parent.
            if (LOWORD(DWORD_PTR(lp)) == 0 || LOWORD(DWORD_PTR(lp)) > 255) return LB_ERR;
            height_ = LOWORD(DWORD_PTR(lp));
            changed();
            return 0;
        case LB_GETITEMRECT: {
            if (wp >= items_.size() || !lp) return LB_ERR;
            *reinterpret_cast<RECT*>(lp) = itemRect(int(wp));
            return 0;
        }
        case LB_ITEMFROMPOINT: {
            int i = indexAt(GET_Y_LPARAM(lp));
            // A miss is told by 1 in the high word, with the item count in the low one: 5 items
            // give 0x10005.
            return i >= 0 ? i : MAKELPARAM(items_.size(), 1);
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(hwnd_);
            // Focus was taken first, so a parent that gets both hears LBN_SETFOCUS before
            // LBN_SELCHANGE.
            tap(GET_Y_LPARAM(lp), msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_SIZE:
            changed();
            return 0;
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
        case WM_STYLUSPAN: {
            bool moved = false;
            if (scroll_.Take(msg, wp, lp, itemHeight(), moved) && moved) invalidate();
            return 0;
        }
        case WM_QUERYSTYLUSPAN:
            return TRUE;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus rectangle and ODS_FOCUS depend on the focus, so the rows are redrawn.
            changed();
            if (style() & LBS_NOTIFY) notify(msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    bool multiple() const { return (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool ownerDraw() const { return (style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // Owner-drawn lists without LBS_HASSTRINGS keep the added value as the item's data.
    bool keepsStrings() const { return !ownerDraw() || (style() & LBS_HASSTRINGS); }

    // Measured on first use and kept, one height for all rows even under LBS_OWNERDRAWVARIABLE.
    // The default goes into height_ before the parent is asked, so a handler that sends a message
    // needing the height gets the default instead of being asked again without end; an answer of 0
    // keeps it.
    int itemHeight() {
        if (height_ > 0) return height_;
        height_ = WindowSystem::ScaleToDpi(16);
        if (ownerDraw()) {
            MEASUREITEMSTRUCT mi;
            mi.CtlID = UINT(::GetDlgCtrlID(hwnd_));
            mi.itemHeight = UINT(height_);
            if (HWND parent = ::GetParent(hwnd_))
                ::SendMessage(parent, WM_MEASUREITEM, mi.CtlID, LPARAM(&mi));
            if (mi.itemHeight > 0) height_ = int(mi.itemHeight);
        }
        return height_;
    }
    // Whole rows that fit: 100 pixels at 16 a row give 6. At least 1, so paging and scrolling have
    // a unit in a tiny window.
    int visibleCount() { return std::max(1, int(WindowSystem::ClientRect(hwnd_).bottom) / itemHeight()); }
    // Client pixels relative to the first row in sight: with row 3 on top and 16 pixels a row,
    // item 5 spans 32 to 48.
    RECT itemRect(int i) {
        int h = itemHeight();
        RECT r = WindowSystem::ClientRect(hwnd_);
        const int top = scroll_.First();
        return RECT{0, (i - top) * h, r.right, (i - top + 1) * h};
    }
    // The inverse of itemRect(): y 40 with row 3 on top and 16 pixels a row is 3 + 2 = item 5.
    // Gives -1 above the client area or below the last item.
    int indexAt(int y) {
        if (y < 0) return -1;
        int i = scroll_.First() + y / itemHeight();
        return i < int(items_.size()) ? i : -1;
    }

    LRESULT insert(int at, LPARAM value) {
        ListItem item;
        if (keepsStrings())
            item.text = value ? reinterpret_cast<LPCTSTR>(value) : L"";
        else
            item.data = value;
        // Sorting needs text, so LBS_SORT is ignored where the list keeps bare values. Callers
        // should use the returned index, since it may differ from the one asked for.
        at = InsertItem(items_, at, item, (style() & LBS_SORT) && keepsStrings(), cur_);
        changed();
        return at;
    }

    LRESULT erase(WPARAM index) {
        if (!EraseItem(items_, index, cur_)) return LB_ERR;
        changed();
        return LRESULT(items_.size());
    }

    // The flags are cleared before the range check, so an index out of range also ends the
    // selection; -1 is the request to do so and returns 0, others LB_ERR. Sends no notification:
    // tap() and onKey() do that for the user's own changes.
    LRESULT setCur(int index) {
        if (multiple()) return LB_ERR;
        for (auto& i : items_)
            i.selected = false;
        if (index < 0 || size_t(index) >= items_.size()) {
            cur_ = -1;
            changed();
            return index == -1 ? 0 : LB_ERR;
        }
        cur_ = index;
        items_[size_t(index)].selected = true;
        ensureVisible(index);
        changed();
        return index;
    }

    LRESULT setSel(bool on, int index) {
        if (!multiple()) return LB_ERR;
        // -1 means all rows and leaves the caret where it is.
        if (index == -1) {
            for (auto& i : items_)
                i.selected = on;
        } else if (index < 0 || size_t(index) >= items_.size()) {
            return LB_ERR;
        } else {
            items_[size_t(index)].selected = on;
            cur_ = index;
        }
        changed();
        return 0;
    }

    LRESULT selItems(int max, int* out) const {
        if (!multiple()) return LB_ERR;
        int n = 0;
        // n counts what was written, so max bounds the buffer and a null out yields 0.
        for (size_t i = 0; i < items_.size() && n < max; ++i)
            if (items_[i].selected && out) out[n++] = int(i);
        return n;
    }

    LRESULT find(int after, LPCTSTR s, bool exact) const {
        const int i = FindItemText(items_, after, s, exact);
        return i >= 0 ? i : LB_ERR;
    }

    void ensureVisible(int index) {
        scroll_.SetExtent(int(items_.size()), visibleCount());
        scroll_.EnsureVisible(index);
    }
    // After any change of items or size: the rows and the bar follow, and all is redrawn.
    void changed() {
        // visibleCount() needs the row height, so the first call in an owner-drawn list may send
        // WM_MEASUREITEM to the parent.
        scroll_.SetExtent(int(items_.size()), visibleCount());
        invalidate();
    }

    void tap(int y, bool twice) {
        int i = indexAt(y);
        if (i < 0) return;
        // A tap toggles the row; the second tap of a double tap forces it on, whatever the first
        // one did.
        if (multiple()) {
            items_[size_t(i)].selected = !items_[size_t(i)].selected || twice;
            cur_ = i;
            changed();
        } else if (i != cur_) {
            setCur(i);
        } else if (!twice) {
            // A single tap on the row already current changes nothing and is not reported, while a
            // double tap goes on to LBN_DBLCLK.
            return;
        }
        if (!(style() & LBS_NOTIFY)) return;
        notify(twice ? LBN_DBLCLK : LBN_SELCHANGE);
    }

    void onKey(UINT vk) {
        if (items_.empty()) return;
        int last = int(items_.size()) - 1;
        int to = cur_;
        switch (vk) {
        case VK_DOWN:
            to = std::min(cur_ + 1, last);
            break;
        case VK_UP:
            to = std::max(cur_ - 1, 0);
            break;
        case VK_NEXT:
            // Keeps one row of overlap: from row 4 with 6 in sight to row 9.
            to = std::min(std::max(cur_, 0) + visibleCount() - 1, last);
            break;
        case VK_PRIOR:
            to = std::max(cur_ - visibleCount() + 1, 0);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = last;
            break;
        case VK_SPACE:
            if (multiple() && cur_ >= 0) {
                items_[size_t(cur_)].selected = !items_[size_t(cur_)].selected;
                changed();
                if (style() & LBS_NOTIFY) notify(LBN_SELCHANGE);
            }
            return;
        default:
            return;
        }
        if (to == cur_) return;
        // The caret moves without touching the flags; Space toggles the row under it.
        if (multiple()) {
            cur_ = to;
            ensureVisible(to);
            changed();
            return;
        }
        setCur(to);
        if (style() & LBS_NOTIFY) notify(LBN_SELCHANGE);
    }

    // The rows shown, one past the last whole one.
    int shownEnd() { return std::min(int(items_.size()), scroll_.First() + visibleCount() + 1); }

    // Where a row's text is drawn (client pixels), shortened by an ellipsis when it does not fit.
    RECT textRect(int i) {
        RECT text = itemRect(i);
        text.left += 2;
        return text;
    }
    // Shared by draw() and textItems(), so the layout check sees the format that is painted.
    static constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    // The rows' texts as drawn, for the layout check.
    LRESULT textItems(std::vector<TextItem>& out) {
        for (int i = scroll_.First(); i < shownEnd(); ++i) {
            TextItem item{items_[size_t(i)].text, {}};
            item.place.mode = TextPlace::Mode::Line;
            item.place.box = textRect(i);
            item.place.format = kTextFormat;
            out.push_back(item);
        }
        return TRUE;
    }

    void draw(CDC& dc, const CRect& client) override {
        dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        bool focused = ::GetFocus() == hwnd_;
        for (int i = scroll_.First(); i < shownEnd(); ++i) {
            RECT r = itemRect(i);
            const ListItem& item = items_[size_t(i)];
            if (ownerDraw()) {
                drawOwner(dc, i, r, focused);
                continue;
            }
            COLORREF fg = GetSysColor(enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            if (item.selected) {
                dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
                fg = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            // A single-selection list needs no rectangle, as the highlight already marks cur_.
            if (focused && i == cur_ && multiple()) dc.DrawFocusRect(&r);
            dc.SetTextColor(fg);
            dc.SetBkMode(TRANSPARENT);
            RECT text = textRect(i);
            dc.DrawText(item.text, &text, kTextFormat);
        }
    }

    // Fills in the row's state and has the parent paint it during the send, while dc is valid.
    // SaveDC and RestoreDC keep the font, colours and clip the parent selects from reaching the
    // next row.
    void drawOwner(CDC& dc, int i, const RECT& r, bool focused) {
        DRAWITEMSTRUCT di;
        di.CtlID = UINT(::GetDlgCtrlID(hwnd_));
        di.itemID = UINT(i);
        di.itemState = (items_[size_t(i)].selected ? ODS_SELECTED : 0) |
                       (focused && i == cur_ ? ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED);
        di.hwndItem = hwnd_;
        di.hDC = &dc;
        di.rcItem = r;
        di.itemData = ULONG_PTR(items_[size_t(i)].data);
        int saved = dc.SaveDC();
        if (HWND parent = ::GetParent(hwnd_)) ::SendMessage(parent, WM_DRAWITEM, di.CtlID, LPARAM(&di));
        dc.RestoreDC(saved);
    }

    std::vector<ListItem> items_;
    int cur_ = -1;
    ScrolledRows scroll_{hwnd_};
    // Pixels; 0 until measured or set.
    int height_ = 0;
};

} // namespace

void RegisterListBoxClass() {
    WNDCLASS wc;
    // Without this style the window system sends no WM_LBUTTONDBLCLK, and tap() would not see
    // double taps.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<ListBoxControl>;
    wc.lpszClassName = L"ListBox";
    WindowSystem::RegisterClass(wc);
}
