#include "program/ui/CComboEx.h"

#include <cstdlib>

namespace {

constexpr UINT kCbGetDroppedControlRect = 0x0152;

} // namespace

CComboEx::CComboEx() {
    MapMessage(WM_CTLCOLOREDIT, [this](WPARAM, LPARAM lp) { return onCtlColorEdit(lp); });
    MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        if (entry_.GetSafeHwnd()) entry_.UnsubclassWindow();
        return Default();
    });
    MapControlReflectEx(CBN_DROPDOWN, [this]() {
        if (droppedWidth_ >= 0) PostMessage(CB_SETDROPPEDWIDTH, WPARAM(droppedWidth_));
        return false;
    });
}

CComboEx::~CComboEx() = default;

void CComboEx::PreSubclassWindow() {
    if (dropDownHeight_ == 0) {
        RECT dropped{};
        SendMessage(kCbGetDroppedControlRect, 0, LPARAM(&dropped));
        RECT window{};
        GetWindowRect(&window);
        dropDownHeight_ = (dropped.bottom - dropped.top) + (window.bottom - window.top);
    }
    CComboBox::PreSubclassWindow();
}

BOOL CComboEx::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    return CComboBox::SetWindowPos(after, x, y, cx, dropDownHeight_ ? dropDownHeight_ : cy, flags);
}

void CComboEx::MoveWindow(RECT* rect, BOOL repaint) {
    if (!rect) return;
    rect->bottom = rect->top + dropDownHeight_;
    CComboBox::MoveWindow(rect->left, rect->top, rect->right - rect->left, dropDownHeight_, repaint);
}

void CComboEx::notifySelectionOnce() {
    if (selectionNotified_ || !GetSafeHwnd()) return;
    selectionNotified_ = 1;
    CWnd* parent = GetParent();
    if (parent) parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(m_hWnd));
}

void CComboEx::SelectItemData(int value, int exact) {
    const int count = GetCount();
    if (count == 1) {
        SetCurSel(0);
        notifySelectionOnce();
        return;
    }
    if (exact == 1) {
        for (int i = 0; i < count; ++i)
            if (int(GetItemData(i)) == value) {
                SetCurSel(i);
                return;
            }
        return;
    }
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        const long long distance = std::llabs(static_cast<long long>(int(GetItemData(i))) - value);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0) SetCurSel(best);
}

int CComboEx::SetCurSelByData(int value) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (int(GetItemData(i)) == value) return SetCurSel(i);
    return SetCurSel(0);
}

CString CComboEx::GetSelectedText() const {
    CString text;
    const int selected = GetCurSel();
    if (selected >= 0) GetLBText(selected, text);
    return text;
}

LRESULT CComboEx::onCtlColorEdit(LPARAM child) {
    HWND edit = HWND(child);
    if (edit && ::GetParent(edit) == m_hWnd && !entry_.GetSafeHwnd()) {
        entry_.SubclassWindow(edit);
        entry_.Init(CEditEx::kKeypad, nullptr);
    }
    return Default();
}

int CComboEx::AddItem(const CString& text, int data) {
    const int index = AddString(text);
    SetItemData(index, DWORD_PTR(data));
    return index;
}

int CComboEx::GetSelectedData(int fallback) const {
    const int selection = GetCurSel();
    return selection < 0 ? fallback : int(GetItemData(selection));
}

int CComboEx::SelectExact(int value) {
    for (int i = 0; i < GetCount(); ++i)
        if (int(GetItemData(i)) == value) return SetCurSel(i);
    SetCurSel(-1);
    return -1;
}
