#pragma once
// The tab control.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CImageList;

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id);
    }
    LONG InsertItem(int index, LPCTSTR text, int image = -1) {
        TCITEM item;
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = const_cast<LPTSTR>(text);
        item.iImage = image;
        return InsertItem(index, &item);
    }
    LONG InsertItem(int index, const TCITEM* item) {
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(index), LPARAM(item)));
    }
    BOOL GetItem(int index, TCITEM* item) const {
        return BOOL(SendMessage(TCM_GETITEM, WPARAM(index), LPARAM(item)));
    }
    BOOL SetItem(int index, const TCITEM* item) {
        return BOOL(SendMessage(TCM_SETITEM, WPARAM(index), LPARAM(item)));
    }
    BOOL DeleteItem(int index) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(index))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) { return int(SendMessage(TCM_SETCURSEL, WPARAM(index))); }
    BOOL GetItemRect(int index, RECT* r) const {
        return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(index), LPARAM(r)));
    }
    // larger: the window rectangle for a display area r; else the display area of window rectangle r.
    void AdjustRect(BOOL larger, RECT* r) { SendMessage(TCM_ADJUSTRECT, WPARAM(larger), LPARAM(r)); }
    CImageList* SetImageList(CImageList* list) {
        return reinterpret_cast<CImageList*>(SendMessage(TCM_SETIMAGELIST, 0, LPARAM(list)));
    }
};
