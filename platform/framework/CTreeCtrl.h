#pragma once
// The tree view control.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CImageList;

class CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_TREEVIEW, L"", style, rect, parent, id);
    }
    HTREEITEM InsertItem(const TVINSERTSTRUCT* in) {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, LPARAM(in)));
    }
    HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
        return InsertItem(text, -1, -1, parent, after);
    }
    HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item) { return BOOL(SendMessage(TVM_DELETEITEM, 0, LPARAM(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM item, UINT code) { return BOOL(SendMessage(TVM_EXPAND, code, LPARAM(item))); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, LPARAM(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL SelectItem(HTREEITEM item) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(item))); }
    BOOL EnsureVisible(HTREEITEM item) { return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, LPARAM(item))); }
    BOOL GetItem(TVITEM* item) const { return BOOL(SendMessage(TVM_GETITEM, 0, LPARAM(item))); }
    BOOL SetItem(const TVITEM* item) { return BOOL(SendMessage(TVM_SETITEM, 0, LPARAM(item))); }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCTSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL GetItemRect(HTREEITEM item, RECT* r, BOOL textOnly) const {
        if (!r) return FALSE;
        *reinterpret_cast<HTREEITEM*>(r) = item;
        return BOOL(SendMessage(TVM_GETITEMRECT, WPARAM(textOnly), LPARAM(r)));
    }
    HTREEITEM HitTest(POINT p, UINT* flags = nullptr) const;
    BOOL SortChildren(HTREEITEM item) { return BOOL(SendMessage(TVM_SORTCHILDREN, 0, LPARAM(item))); }
    CImageList* SetImageList(CImageList* list, int which = TVSIL_NORMAL) {
        return reinterpret_cast<CImageList*>(SendMessage(TVM_SETIMAGELIST, WPARAM(which), LPARAM(list)));
    }
};
