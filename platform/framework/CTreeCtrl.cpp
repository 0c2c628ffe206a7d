#include "platform/framework/CTreeCtrl.h"

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.item.pszText = const_cast<LPTSTR>(text);
    in.item.iImage = image;
    in.item.iSelectedImage = selectedImage;
    return InsertItem(&in);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    for (int size = 256;; size *= 4) {
        std::wstring buffer(size_t(size), L'\0');
        TVITEM t;
        t.mask = TVIF_TEXT;
        t.hItem = item;
        t.pszText = buffer.data();
        t.cchTextMax = size;
        if (!GetItem(&t)) return CString();
        CString text(buffer.c_str());
        if (text.GetLength() < size - 1) return text;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM t;
    t.mask = TVIF_TEXT;
    t.hItem = item;
    t.pszText = const_cast<LPTSTR>(text);
    return SetItem(&t);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEM t;
    t.mask = TVIF_PARAM;
    t.hItem = item;
    return GetItem(&t) ? DWORD_PTR(t.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM t;
    t.mask = TVIF_PARAM;
    t.hItem = item;
    t.lParam = LPARAM(data);
    return SetItem(&t);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    TVITEM t;
    t.mask = TVIF_STATE;
    t.hItem = item;
    t.stateMask = mask;
    return GetItem(&t) ? t.state & mask : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEM t;
    t.mask = TVIF_STATE;
    t.hItem = item;
    t.state = state;
    t.stateMask = mask;
    return SetItem(&t);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    TVITEM t;
    t.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    t.hItem = item;
    t.iImage = image;
    t.iSelectedImage = selectedImage;
    return SetItem(&t);
}

HTREEITEM CTreeCtrl::HitTest(POINT p, UINT* flags) const {
    TVHITTESTINFO hit;
    hit.pt = p;
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, LPARAM(&hit)));
    if (flags) *flags = hit.flags;
    return item;
}
