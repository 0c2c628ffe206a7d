/*
 * Drives a combo box window by sending it CB_ messages; the items, the selection and the text live
 * in the window, not in this object. Indexes count from 0, and a negative answer from the int
 * methods means failure or, for GetCurSel, no selection.
 */
#pragma once
// The "ComboBox" control.
#include "platform/framework/CWnd.h"

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(L"ComboBox", L"", style, rect, parent, id);
    }
    int AddString(LPCTSTR s) { return int(SendMessage(CB_ADDSTRING, 0, LPARAM(s))); }
    int InsertString(int index, LPCTSTR s) {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(index), LPARAM(s)));
    }
    int DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
    // Failure comes back as CB_ERR, -1, which looks the same as a stored value with all bits set.
    DWORD_PTR GetItemData(int index) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
    int SetItemData(int index, DWORD_PTR data) {
        return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data)));
    }
    int GetLBTextLen(int index) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))); }
    void GetLBText(int index, CString& text) const {
        int n = GetLBTextLen(index);
        // A bad index gives a negative length; stopping here leaves the caller's string empty and
        // keeps the size below from being computed from it.
        if (n < 0) {
            text.Empty();
            return;
        }
        // CB_GETLBTEXT also writes the terminating null, so a text of 5 characters needs room for
        // 6.
        std::wstring buffer(size_t(n) + 1, L'\0');
        SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(buffer.data()));
        text = buffer.c_str();
    }
    // The search begins with the item following this index, so -1 begins at the first item.
    int FindString(int after, LPCTSTR s) const {
        return int(SendMessage(CB_FINDSTRING, WPARAM(after), LPARAM(s)));
    }
    int FindStringExact(int after, LPCTSTR s) const {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(after), LPARAM(s)));
    }
    int SelectString(int after, LPCTSTR s) {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(after), LPARAM(s)));
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(show)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    int SetDroppedWidth(UINT width) { return int(SendMessage(CB_SETDROPPEDWIDTH, width)); }
    int GetDroppedWidth() const { return int(SendMessage(CB_GETDROPPEDWIDTH)); }
    int GetItemHeight(int index) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(index))); }
    int SetItemHeight(int index, UINT height) {
        return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(index), height));
    }
    BOOL LimitText(int count) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(count))); }
    // In a drop-down's field: (0, -1) selects all of the text, so that typing replaces it.
    BOOL SetEditSel(int start, int end) {
        // Start goes into the low word and end into the high word: (2, 5) packs to 0x00050002. The
        // masks matter for -1, whose sign bits would otherwise overwrite the other half.
        return BOOL(SendMessage(CB_SETEDITSEL, 0, LPARAM((start & 0xFFFF) | ((end & 0xFFFF) << 16))));
    }
};
