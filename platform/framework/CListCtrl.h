/*
 * Wraps the list view window in typed calls that each send one LVM_ message. Short calls are
 * packed inline, while those that need a filled structure are built out of line. Items, columns
 * and selection live in the control and not in this object, so the window must exist first and an
 * index is good only until items are inserted, deleted or sorted.
 */
#pragma once
// The list view control: report and icon views of items with sub-item texts, images and data.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CImageList;

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_LISTVIEW, L"", style, rect, parent, id);
    }

    // The -1 defaults mean "not given" and keep the width and sub-item out of the request.
    int InsertColumn(int index, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int index) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(index))); }
    int GetColumnWidth(int index) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(index))); }
    BOOL SetColumnWidth(int index, int width) {
        // Only the low 16 bits of width travel in the message.
        return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(index), MAKELPARAM(width, 0)));
    }

    // The text overloads all end in the LVITEM one. Image -1 is only a filler here, as LVIF_IMAGE
    // is not in the mask.
    int InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, -1, 0); }
    int InsertItem(int index, LPCTSTR text, int image) {
        return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
    }
    int InsertItem(const LVITEM* item) { return int(SendMessage(LVM_INSERTITEM, 0, LPARAM(item))); }
    int InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    BOOL DeleteItem(int index) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(index))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    // item is both question and answer: the caller sets the mask and the item's index, and the
    // control fills in the fields asked for.
    BOOL GetItem(LVITEM* item) const { return BOOL(SendMessage(LVM_GETITEM, 0, LPARAM(item))); }
    BOOL SetItem(const LVITEM* item) { return BOOL(SendMessage(LVM_SETITEM, 0, LPARAM(item))); }
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    UINT GetItemState(int index, UINT mask) const {
        return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(index), mask));
    }
    BOOL SetItemState(int index, UINT state, UINT mask);
    int GetNextItem(int start, int flags) const {
        return int(SendMessage(LVM_GETNEXTITEM, WPARAM(start), flags));
    }
    UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return int(SendMessage(LVM_GETSELECTIONMARK)); }
    // The index goes in LPARAM here, not in WPARAM as in most of the index calls.
    int SetSelectionMark(int index) { return int(SendMessage(LVM_SETSELECTIONMARK, 0, LPARAM(index))); }
    BOOL EnsureVisible(int index, BOOL partialOk) {
        return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(index), partialOk));
    }
    BOOL GetItemRect(int index, RECT* r, UINT code) const {
        // The rectangle carries the request in: left holds the code for the wanted part until the
        // control overwrites it with the result. What r->left held before is lost.
        if (r) r->left = LONG(code);
        return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(index), LPARAM(r)));
    }
    int HitTest(POINT p, UINT* flags = nullptr) const;
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
        // data goes in WPARAM and the function in LPARAM, the reverse of the parameter order.
        return BOOL(SendMessage(LVM_SORTITEMS, WPARAM(data), LPARAM(compare)));
    }
    int GetTopIndex() const { return int(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return int(SendMessage(LVM_GETCOUNTPERPAGE)); }

    CImageList* SetImageList(CImageList* list, int which) {
        // The list object's own address serves as the handle. Nothing is copied here, so the
        // caller must keep the list alive while the control uses it.
        return reinterpret_cast<CImageList*>(SendMessage(LVM_SETIMAGELIST, WPARAM(which), LPARAM(list)));
    }
    CImageList* GetImageList(int which) const {
        return reinterpret_cast<CImageList*>(SendMessage(LVM_GETIMAGELIST, WPARAM(which)));
    }
    // Answers the previous spacing, width in the low word.
    DWORD SetIconSpacing(int cx, int cy) {
        // Both values share one LPARAM: cx in the low 16 bits and cy in the high 16.
        return DWORD(SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy)));
    }
    DWORD SetExtendedStyle(DWORD style) {
        return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(style)));
    }
    DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
};
