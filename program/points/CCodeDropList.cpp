#include "program/points/CCodeDropList.h"

#include "platform/framework/TextPlace.h"

#include <algorithm>

BOOL CCodeDropList::CreateFor(CWnd* dialog, UINT id) {
    if (!CreateEx(WS_EX_TOPMOST, WC_LISTBOX, L"", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT,
                  CRect(0, 0, 10, 10), dialog, 0))
        return FALSE;
    // A popup has no id of its own; the dialog hears the list under the id of its control.
    ::SetWindowLong(GetSafeHwnd(), GWL_ID, LONG_PTR(id));
    if (dialog) SetFont(dialog->GetFont(), FALSE);
    return TRUE;
}

void CCodeDropList::DropBelow(const CRect& field, int bottom) {
    if (!GetSafeHwnd()) return;
    const int row = GetItemHeight(0);
    const int entries = std::max(1, GetCount()) * row + 2;
    const int height = std::max(std::min(int(bottom - field.bottom), entries), row + 2);
    SetWindowPos(nullptr, field.left, field.bottom, field.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
}

void CCodeDropList::Close() {
    pressed_ = false;
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

LRESULT CCodeDropList::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The press only marks the tap: the list's own press would take the focus from the field.
        pressed_ = true;
        return 0;
    case WM_LBUTTONUP: {
        if (!pressed_) return 0;
        pressed_ = false;
        const LRESULT at = SendMessage(LB_ITEMFROMPOINT, 0, lp);
        if (HIWORD(at) != 0) return 0;
        SetCurSel(int(LOWORD(at)));
        if (CWnd* owner = GetParent())
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(GetSafeHwnd()));
        return 0;
    }
    case WM_GETCONTENTAREA:
        // The entries fill the list: all of it is content, none of it background.
        if (lp) GetClientRect(reinterpret_cast<RECT*>(lp));
        return lp != 0;
    default:
        return CListBox::WindowProc(msg, wp, lp);
    }
}
