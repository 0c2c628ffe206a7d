/*
 * Wraps the list box window in typed calls: each method packs its arguments into one LB_ message
 * and casts the answer back. The object keeps no copy of items or selection, so the window must
 * exist before they are used. Failures come back as the control's own negative answers and are not
 * translated here.
 */
#pragma once
// The "ListBox" control. An owner-drawn list box draws its items in DrawItem and sizes them in
// MeasureItem, reflected from its parent's WM_DRAWITEM and WM_MEASUREITEM.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CListBox : public CWnd {
public:
    // Registers the two reflected handlers, so a derived class only has to override the virtuals.
    CListBox();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTBOX, L"", style, rect, parent, id);
    }
    // The empty defaults let a list box that is not owner-drawn leave both alone.
    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

    int AddString(LPCTSTR s) { return int(SendMessage(LB_ADDSTRING, 0, LPARAM(s))); }
    int InsertString(int index, LPCTSTR s) {
        return int(SendMessage(LB_INSERTSTRING, WPARAM(index), LPARAM(s)));
    }
    int DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
    int GetSel(int index) const { return int(SendMessage(LB_GETSEL, WPARAM(index))); }
    int SetSel(int index, BOOL select = TRUE) {
        // The order is reversed compared with most calls here: the new state goes in WPARAM and
        // the index in LPARAM.
        return int(SendMessage(LB_SETSEL, WPARAM(select), LPARAM(index)));
    }
    int GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }
    int GetSelItems(int max, int* out) const {
        // out must have room for max integers, since the control writes straight into it.
        return int(SendMessage(LB_GETSELITEMS, WPARAM(max), LPARAM(out)));
    }
    // A negative answer from the control turns into a huge unsigned value, so it can't be told
    // from data with the same bits.
    DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, DWORD_PTR data) {
        return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data)));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Only the pointer's value is passed on. This wrapper takes no ownership, so the caller keeps
    // the object alive while the item refers to it.
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, DWORD_PTR(data)); }
    int GetTextLen(int index) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(index))); }
    void GetText(int index, CString& text) const;
    int FindString(int after, LPCTSTR s) const {
        return int(SendMessage(LB_FINDSTRING, WPARAM(after), LPARAM(s)));
    }
    int FindStringExact(int after, LPCTSTR s) const {
        return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(after), LPARAM(s)));
    }
    int SelectString(int after, LPCTSTR s) {
        return int(SendMessage(LB_SELECTSTRING, WPARAM(after), LPARAM(s)));
    }
    int GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(index))); }
    int GetItemHeight(int index) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(index))); }
    int SetItemHeight(int index, UINT height) {
        return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(index), MAKELPARAM(int(height), 0)));
    }
    int GetItemRect(int index, RECT* r) const {
        return int(SendMessage(LB_GETITEMRECT, WPARAM(index), LPARAM(r)));
    }
};
