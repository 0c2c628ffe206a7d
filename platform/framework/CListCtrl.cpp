/*
 * Builds the LVCOLUMN, LVITEM and LVHITTESTINFO structures for the list view calls that need more
 * than two plain arguments. The structures live on the stack, which works because SendMessage
 * returns only after the message is handled.
 */
#include "platform/framework/CListCtrl.h"

// A negative width or subItem leaves its mask bit unset, so the control treats that field as not
// given. A width of 0 is a real width.
int CListCtrl::InsertColumn(int index, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN c;
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = format;
    c.pszText = const_cast<LPTSTR>(heading);
    if (width >= 0) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem >= 0) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(index), LPARAM(&c)));
}

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM data) {
    LVITEM item;
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPTSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPTSTR>(text);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(index), LPARAM(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    // Grows the buffer until the text fits.
    for (int size = 256;; size *= 4) {
        std::wstring buffer(size_t(size), L'\0');
        LVITEM item;
        item.iSubItem = subItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        int n = int(SendMessage(LVM_GETITEMTEXT, WPARAM(index), LPARAM(&item)));
        // A text that fills the buffer may have been cut off, so 255 characters in a buffer of 256
        // cause another try with 1024, even if they were the whole text.
        if (n < size - 1) return CString(buffer.c_str());
    }
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // 0 stands both for a failed lookup and for an item whose data is 0.
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = LPARAM(data);
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEM item;
    item.state = state;
    // Only the state bits named in mask are meant to change.
    item.stateMask = mask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(index), LPARAM(&item)));
}

int CListCtrl::HitTest(POINT p, UINT* flags) const {
    LVHITTESTINFO hit;
    hit.pt = p;
    int i = int(SendMessage(LVM_HITTEST, 0, LPARAM(&hit)));
    if (flags) *flags = hit.flags;
    return i;
}
