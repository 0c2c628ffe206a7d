// "ComboBox": a drop-down list of texts with item data. The dropped list is a popup window of
// its own ("ComboLBox") below the field (above it when there is more room there), so it may
// reach past the dialog; it is as tall as its items within the screen and scrolls past that. As
// with the handheld's system, the height a combo box is given is its list's: the field itself is
// one row high.
#include "platform/framework/CBrush.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlItems.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextBuffer.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>

namespace {

// The base screen's size, scaled to this one's density.
int itemHeight() {
    // Drawing, hit testing and the sizing of the dropped list all use this one height, so a tap
    // lands on the row that was painted there.
    return WindowSystem::ScaleToDpi(16);
}

// The field: one row and its frame.
int fieldHeight() {
    // At a scale of one this gives 16 + 4 = 20.
    return itemHeight() + WindowSystem::ScaleToDpi(4);
}

struct ComboItem {
    CString text;
    LPARAM data = 0;
};

// The field and the owner of the data. The dropped list keeps no copy: it reads Items() and
// Current() from here and reports a tap through Picked(). Messages arrive in Handle; changes to
// the selection go through setCur, which repaints but doesn't notify, so the paths started by the
// user send the notifications themselves.
class ComboBoxControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLOREDIT);
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog to leave arrow keys and characters to this control; otherwise the
            // arrows would move the focus to another control and not reach onKey.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case CB_ADDSTRING:
            // -1 says that the caller names no place for the item.
            return insert(-1, reinterpret_cast<LPCTSTR>(lp));
        case CB_INSERTSTRING:
            // wp is unsigned, so an index of -1 arrives as a huge number; the casts make it -1
            // again.
            return insert(int(std::intptr_t(wp)), reinterpret_cast<LPCTSTR>(lp));
        case CB_DELETESTRING:
            // cur_ goes along because it is an index into the same items. On success the answer is
            // the number of items left.
            if (!EraseItem(items_, wp, cur_)) return CB_ERR;
            invalidate();
            return LRESULT(items_.size());
        case CB_RESETCONTENT:
            items_.clear();
            cur_ = -1;
            invalidate();
            return 0;
        case CB_GETCOUNT:
            return LRESULT(items_.size());
        case CB_GETCURSEL:
            return cur_;
        case CB_SETCURSEL:
            // A selection made by the program sends no CBN_SELCHANGE, so a parent may set it
            // inside its own handler without calling itself again.
            return setCur(int(std::intptr_t(wp)));
        case CB_GETLBTEXT:
            return QueryItem(items_, ItemQuery::Text, wp, lp);
        case CB_GETLBTEXTLEN:
            return QueryItem(items_, ItemQuery::TextLength, wp, lp);
        case CB_GETITEMDATA:
            return QueryItem(items_, ItemQuery::Data, wp, lp);
        case CB_SETITEMDATA:
            return QueryItem(items_, ItemQuery::SetData, wp, lp);
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return find(int(std::intptr_t(wp)), reinterpret_cast<LPCTSTR>(lp), msg == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            LRESULT i = find(int(std::intptr_t(wp)), reinterpret_cast<LPCTSTR>(lp), false);
            // The test keeps the old selection when nothing matches; setCur(CB_ERR) would clear
            // it.
            if (i != CB_ERR) setCur(int(i));
            return i;
        }
        case CB_SHOWDROPDOWN:
            // Opened or closed by the program, so the parent gets neither CBN_DROPDOWN nor
            // CBN_CLOSEUP.
            showDropDown(wp != 0, false);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return dropped_ != nullptr;
        case CB_SETDROPPEDWIDTH:
            droppedWidth_ = int(wp);
            return droppedWidth_;
        case CB_GETDROPPEDWIDTH:
            // 0 or less means that no width was set, and the list is then as wide as the field.
            return droppedWidth_ > 0 ? droppedWidth_ : WindowSystem::ClientRect(hwnd_).right;
        case CB_GETITEMHEIGHT:
            return itemHeight();
        case CB_LIMITTEXT:
        case CB_SETITEMHEIGHT:
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            // A picked item's text wins over the window's own text, which holds what was typed.
            CString t = cur_ >= 0 ? items_[size_t(cur_)].text : text();
            if (msg == WM_GETTEXTLENGTH) return t.GetLength();
            return CopyTextToBuffer(t, reinterpret_cast<LPTSTR>(lp), int(wp));
        }
        case WM_NCCREATE:
            // The scroll bars a template gives the combo box are its list's.
            WindowSystem::Find(hwnd_)->style &= ~(WS_VSCROLL | WS_HSCROLL);
            // TRUE lets the creation go on; FALSE would abort it.
            return TRUE;
        case WM_SIZE: {
            const RECT r = WindowSystem::Find(hwnd_)->rect;
            // Cuts the given height down to the field. With a field of 20, a height of 100 becomes
            // 20; the WM_SIZE that this causes finds 20 > 20 false, so the resizing ends there.
            if (r.bottom - r.top > fieldHeight())
                ::SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, fieldHeight(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd_);
            // A second tap on the field closes the list. The focus was taken first, so that losing
            // it later closes the list as well.
            showDropDown(dropped_ == nullptr, true);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_CHAR:
            if (!editable()) return ::DefWindowProc(hwnd_, msg, wp, lp);
            type(wchar_t(wp));
            return 0;
        // lp holds the start in its low word and the end in its high word. An end of -1 shows as
        // 0xFFFF, so "select all" is 0xFFFF0000.
        case CB_SETEDITSEL:
            // Only "select all" (0 to -1) and "select none" matter for typing over the text.
            replaceOnType_ = LOWORD(lp) == 0 && HIWORD(lp) == 0xFFFF;
            return TRUE;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            invalidate();
            notify(msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
            // On WM_KILLFOCUS wp is the window that gets the focus. If that is the list itself it
            // stays open; going anywhere else closes it.
            if (msg == WM_KILLFOCUS && dropped_ && HWND(wp) != dropped_) showDropDown(false, true);
            return 0;
        case WM_DESTROY:
            // The list is a window of its own and is taken down with the field. This bypasses
            // showDropDown, so no CBN_CLOSEUP goes out.
            if (dropped_) ::DestroyWindow(dropped_);
            dropped_ = nullptr;
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

    // From the dropped list: an item was picked (or -1 for none), and the list closes.
    void Picked(int index) {
        // Worked out before setCur, after which index and cur_ would be equal. Picking the current
        // item again therefore counts as no change and is reported as a cancel.
        bool changed = index >= 0 && index != cur_;
        if (changed) setCur(index);
        // The list closes after the selection is set and before it is reported, so the parent sees
        // CBN_CLOSEUP, CBN_SELENDOK, CBN_SELCHANGE in that order, and CB_GETCURSEL gives the new
        // item in all three.
        showDropDown(false, true);
        if (changed) {
            notify(CBN_SELENDOK);
            notify(CBN_SELCHANGE);
        } else {
            notify(CBN_SELENDCANCEL);
        }
    }
    const std::vector<ComboItem>& Items() const { return items_; }
    int Current() const { return cur_; }

private:
    // A null text is stored as an empty one. Item data starts at 0 until CB_SETITEMDATA sets it.
    LRESULT insert(int at, LPCTSTR s) {
        return InsertItem(items_, at, ComboItem{s ? s : L"", 0}, (style() & CBS_SORT) != 0, cur_);
    }

    // An index out of range clears the selection and answers CB_ERR, even when the caller passed
    // -1 to clear it on purpose. With 3 items, 2 selects the last one and 3 clears.
    LRESULT setCur(int index) {
        if (index < 0 || size_t(index) >= items_.size()) {
            cur_ = -1;
            invalidate();
            return CB_ERR;
        }
        cur_ = index;
        invalidate();
        return index;
    }

    LRESULT find(int after, LPCTSTR s, bool exact) const {
        const int i = FindItemText(items_, after, s, exact);
        return i >= 0 ? i : CB_ERR;
    }

    void onKey(UINT vk) {
        int to = cur_;
        // Stops at the last item: with 3 items and the last one current, min(3, 2) stays 2. With
        // no items, min(0, -1) stays at -1. From no selection it goes to the first item.
        if (vk == VK_DOWN) to = std::min(cur_ + 1, int(items_.size()) - 1);
        if (vk == VK_UP) to = std::max(cur_ - 1, 0);
        // Both keys just close the list. The arrows have already changed and reported the
        // selection, so Escape doesn't bring the old one back.
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            if (dropped_) showDropDown(false, true);
            return;
        }
        if (to != cur_ && to >= 0) {
            setCur(to);
            showCurrentInList();
            notify(CBN_SELCHANGE);
        }
    }

    // A drop-down (not a drop-down list) takes typed text in its field; the text replaces the
    // current item until one is picked again.
    bool editable() const { return (style() & 0x3) == CBS_DROPDOWN; }
    // Edits at the end of the text only. With "Rome" picked, an s gives "Romes" and no current
    // item; after "select all" the same key gives "s".
    void type(wchar_t c) {
        CString t = replaceOnType_ ? CString() : CString(cur_ >= 0 ? items_[size_t(cur_)].text : text());
        replaceOnType_ = false;
        if (c == L'\b') {
            if (!t.IsEmpty()) t = t.Left(t.GetLength() - 1);
        } else if (c >= L' ') {
            t += c;
        } else {
            return;
        }
        // With no current item, draw and WM_GETTEXT turn to the window's own text, set on the next
        // line. t was copied from the item before this.
        cur_ = -1;
        WindowSystem::Find(hwnd_)->text = t;
        invalidate();
        notify(CBN_EDITCHANGE);
    }

    // Defined below ComboListControl, because the bodies need that class complete.
    void showDropDown(bool show, bool notifyParent);
    void showCurrentInList();

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        dc.FillSolidRect(&r, GetSysColor(enabled() ? COLOR_WINDOW : COLOR_BTNFACE));
        dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // The button is as wide as it is high, up to a scaled 16, so a low field gets a narrower
        // one.
        int button = std::min(r.Height(), WindowSystem::ScaleToDpi(16));
        CRect drop(r.right - button, r.top, r.right, r.bottom);
        dc.DrawFrameControl(&drop, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled() ? 0 : DFCS_INACTIVE));
        CRect label(r.left + 2, r.top, drop.left - 1, r.bottom);
        bool focused = ::GetFocus() == hwnd_;
        if (focused) {
            CRect hi = label;
            hi.DeflateRect(0, 2);
            dc.FillSolidRect(&hi, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        dc.SetBkMode(TRANSPARENT);
        // Without a current item only an editable field shows the window's text; a drop-down list
        // stays blank.
        const CString shown = cur_ >= 0 ? items_[size_t(cur_)].text : editable() ? text() : CString();
        if (!shown.IsEmpty())
            dc.DrawText(shown, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    std::vector<ComboItem> items_;
    // Either -1 for none or a valid index into items_. The places that read items_[cur_] test only
    // for the -1, so whatever changes items_ must keep this true.
    int cur_ = -1;
    // Set by "select all" and used up by the next typed character.
    bool replaceOnType_ = false;
    int droppedWidth_ = 0;
    // The list's window while it is open, else null; it also serves as the open or closed state.
    HWND dropped_ = nullptr;
    friend class ComboListControl;
};

// The dropped list of a combo box: a tap picks the item, a drag scrolls and picks nothing.
class ComboListControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    // Runs once the window exists, since rowsShown needs its client size. combo is set first
    // because owner() looks the field up through it. With no selection, max(-1, 0) starts the list
    // at its first row.
    void Open(HWND owner) {
        combo = owner;
        ComboBoxControl* c = this->owner();
        if (!c) return;
        scroll_.SetExtent(int(c->Items().size()), rowsShown());
        scroll_.EnsureVisible(std::max(c->Current(), 0));
    }
    void ShowCurrent() {
        if (ComboBoxControl* c = owner()) scroll_.EnsureVisible(std::max(c->Current(), 0));
        invalidate();
    }

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORLISTBOX);
            return 0;
        case WM_LBUTTONDOWN:
        // A second quick tap comes as a double click instead of a button press, so it has to count
        // as a press too.
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            return 0;
        case WM_LBUTTONUP: {
            // Only a press made here picks: a stylus dragged in from the field picks nothing.
            ComboBoxControl* c = owner();
            if (!c || !pressed_) return 0;
            pressed_ = false;
            const int y = GET_Y_LPARAM(lp);
            // With rows 16 high and row 3 on top, y = 40 gives 3 + 40 / 16 = 5. The test for y >=
            // 0 is needed because division rounds toward zero: -5 / 16 is 0 and would pick the top
            // row.
            const int index = y >= 0 ? scroll_.First() + y / itemHeight() : -1;
            // Picked destroys this list's window, so it is called last and pressed_ is cleared
            // before it. A release past the last item passes -1, which cancels.
            c->Picked(index >= 0 && size_t(index) < c->Items().size() ? index : -1);
            return 0;
        }
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
        case WM_STYLUSPAN: {
            bool moved = false;
            // Take answers whether the message was its own, and moved whether the rows shifted, so
            // a scroll at the end of the list causes no repaint.
            if (scroll_.Take(msg, wp, lp, itemHeight(), moved) && moved) invalidate();
            return 0;
        }
        case WM_QUERYSTYLUSPAN:
            return TRUE;
        case LB_GETITEMRECT: {
            // As a list box answers it: the row in client coordinates, above or below the client
            // when it is scrolled out of view.
            ComboBoxControl* c = owner();
            // wp is unsigned, so this one comparison refuses negative indexes as well.
            if (!c || wp >= c->Items().size() || !lp) return LB_ERR;
            // With row 3 on top and rows 16 high, row 5 starts at 32 and row 1 at -32.
            const int top = (int(wp) - scroll_.First()) * itemHeight();
            *reinterpret_cast<RECT*>(lp) =
                RECT{0, top, WindowSystem::ClientRect(hwnd_).right, top + itemHeight()};
            return 0;
        }
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

    HWND combo = nullptr;

private:
    // Looks the field up by handle each time instead of keeping a pointer, so callers get null
    // when there is no such combo box and have to test for it.
    ComboBoxControl* owner() const {
        WindowRecord* w = WindowSystem::Find(combo);
        return w ? dynamic_cast<ComboBoxControl*>(w->impl.get()) : nullptr;
    }
    // At least 1, even for a client lower than one row.
    int rowsShown() const { return std::max(int(WindowSystem::ClientRect(hwnd_).bottom) / itemHeight(), 1); }

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
        ComboBoxControl* c = owner();
        if (!c) return;
        dc.SetBkMode(TRANSPARENT);
        for (int i = scroll_.First(); i < int(c->Items().size()); ++i) {
            const int top = r.top + (i - scroll_.First()) * itemHeight();
            // Tests the top edge, so a last row that is only partly visible is still drawn.
            if (top >= r.bottom) break;
            CRect item(r.left, top, r.right, top + itemHeight());
            const bool sel = i == c->Current();
            if (sel) dc.FillSolidRect(&item, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            item.left += 2;
            dc.DrawText(c->Items()[size_t(i)].text, &item, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }

    // Uses hwnd_ of the base class, which C++ sets up before this member.
    ScrolledRows scroll_{hwnd_, SB_VERT, true};
    bool pressed_ = false;
};

ComboListControl* listOf(HWND list) {
    WindowRecord* w = WindowSystem::Find(list);
    return w ? dynamic_cast<ComboListControl*>(w->impl.get()) : nullptr;
}

void ComboBoxControl::showCurrentInList() {
    if (ComboListControl* list = listOf(dropped_)) list->ShowCurrent();
}

void ComboBoxControl::showDropDown(bool show, bool notifyParent) {
    // Asking for the state that already holds does nothing, so the parent gets no second
    // CBN_DROPDOWN or CBN_CLOSEUP.
    if (show == (dropped_ != nullptr)) return;
    if (!show) {
        HWND list = dropped_;
        // Cleared before the window is destroyed: messages sent during the destruction may come
        // back here, and the test at the top then ends them.
        dropped_ = nullptr;
        ::DestroyWindow(list);
        invalidate();
        if (notifyParent) notify(CBN_CLOSEUP);
        return;
    }
    // The items are counted after this call too, so a parent may fill the list in its handler.
    if (notifyParent) notify(CBN_DROPDOWN); // the parent may set the dropped width now
    RECT field;
    ::GetWindowRect(hwnd_, &field);
    const int width = droppedWidth_ > 0 ? droppedWidth_ : field.right - field.left;
    // Below the field when all the items fit there, else on the side with more room, whole rows.
    const int frame = 2;
    // An empty list still gets one blank row.
    const int all = std::max<int>(int(items_.size()), 1) * itemHeight() + frame;
    const int below = WindowSystem::ScreenSize().cy - field.bottom, above = field.top;
    const int room = all <= below || below >= above ? below : above;
    // With a screen 320 high, a field from 200 to 220 and 20 items of 16, all is 322, below is 100
    // and above is 200. The list goes above with (200 - 2) / 16 = 12 rows, a height of 194 and y =
    // 6.
    const int rows = std::clamp((room - frame) / itemHeight(), 1, std::max<int>(int(items_.size()), 1));
    const int height = rows * itemHeight() + frame;
    const int y = room == below ? field.bottom : field.top - height;
    // A popup owned by the field, not a child of it, so the dialog's edges don't clip it.
    dropped_ = ::CreateWindowEx(WS_EX_TOPMOST, L"ComboLBox", L"", WS_POPUP | WS_BORDER, field.left, y, width,
                                height, hwnd_, nullptr);
    if (WindowRecord* w = WindowSystem::Find(dropped_)) w->font = WindowSystem::Find(hwnd_)->font;
    // Comes before ShowWindow, so that the first painting already has its field and scroll
    // position.
    if (ComboListControl* list = listOf(dropped_)) list->Open(hwnd_);
    ::ShowWindow(dropped_, SW_SHOWNA);
    invalidate();
}

} // namespace

// Has to run before a combo box is created. Both classes are registered together, since
// showDropDown creates the list by the name "ComboLBox", which must match the one given here.
void RegisterComboBoxClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<ComboBoxControl>;
    wc.lpszClassName = L"ComboBox";
    WindowSystem::RegisterClass(wc);
    WNDCLASS list;
    list.lpfnWndProc = StandardControl::Proc<ComboListControl>;
    list.lpszClassName = L"ComboLBox";
    WindowSystem::RegisterClass(list);
}
