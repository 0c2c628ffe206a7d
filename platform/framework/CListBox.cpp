/*
 * Routes reflected owner-draw messages to the virtual DrawItem and MeasureItem, and reads item
 * text in two steps, length first.
 */
#include "platform/framework/CListBox.h"

CListBox::CListBox() {
    MapMessageReflect(WM_DRAWITEM, [this](WPARAM, LPARAM lp) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
    });
    MapMessageReflect(WM_MEASUREITEM, [this](WPARAM, LPARAM lp) {
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        return TRUE;
    });
}

void CListBox::GetText(int index, CString& text) const {
    int n = GetTextLen(index);
    // A negative length means there is no such text.
    if (n < 0) {
        text.Empty();
        return;
    }
    // One extra character leaves room for the terminating null.
    std::wstring buffer(size_t(n) + 1, L'\0');
    SendMessage(LB_GETTEXT, WPARAM(index), LPARAM(buffer.data()));
    text = buffer.c_str();
}
