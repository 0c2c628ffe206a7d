#include "program/ui/COptionTreeItemComboBox.h"

#include "platform/framework/CDC.h"
#include "platform/system/RegisteredMessage.h"
#include "program/ui/COptionTree.h"

#include <climits>
#include <cstdlib>

namespace {

const wchar_t* const kComboUpdate = L"OptionTreeComboBoxUpdate_Message";

} // namespace

COptionTreeItemComboBox::COptionTreeItemComboBox() : dropHeight_(COptionTree::Sy(100)) {
    setType(kComboBox);
    MapRegisteredMessage(kComboUpdate, [this](WPARAM, LPARAM) {
        SetFocus();
        if (!GetDroppedState()) ShowDropDown(TRUE);
        return LRESULT(0);
    });
    MapControlReflect(CBN_SELCHANGE, [this] { CommitChanges(); });
    MapControlReflect(CBN_SELENDCANCEL, [this] {
        if (GetSafeHwnd()) ShowWindow(SW_HIDE);
    });
    MapMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        hasFocus_ = 1;
        return Default();
    });
    MapMessage(WM_KILLFOCUS, [this](WPARAM, LPARAM) {
        OnDeSelect();
        if (GetOptionsOwner()) hasFocus_ = 0;
        return Default();
    });
}

COptionTreeItemComboBox::~COptionTreeItemComboBox() {
    CleanDestroyWindow();
}

BOOL COptionTreeItemComboBox::CreateComboItem(DWORD extraStyle) {
    COptionTree* tree = GetOptionsOwner();
    if (!tree) return FALSE;
    CleanDestroyWindow();
    if (GetSafeHwnd()) return FALSE;
    if (!CComboBox::Create(CBS_DROPDOWNLIST | WS_VSCROLL | WS_CHILD | WS_VISIBLE | extraStyle,
                           GetAttributeRect(), &tree->GetList(), UINT(GetItemId())))
        return FALSE;
    SetFont(COptionTree::GetNormalFont(), FALSE);
    moveToValue();
    ShowWindow(SW_HIDE);
    return TRUE;
}

void COptionTreeItemComboBox::moveToValue() {
    const CRect& r = GetAttributeRect();
    MoveWindow(r.left, r.top, r.Width(), r.Height() + dropHeight_, TRUE);
}

void COptionTreeItemComboBox::AddItem(const CString& text, int data) {
    const int index = AddString(text);
    if (index >= 0) SetItemData(index, DWORD_PTR(data));
}

void COptionTreeItemComboBox::SelectItemData(int value, int exact) {
    const int count = GetCount();
    if (exact == 1) {
        for (int i = 0; i < count; ++i)
            if (int(GetItemData(i)) == value) {
                SetCurSel(i);
                return;
            }
        return;
    }
    if (count <= 0) {
        SetCurSel(-1);
        return;
    }
    int best = 0;
    long long bestDistance = LLONG_MAX;
    for (int i = 0; i < count; ++i) {
        const long long distance = std::llabs((long long)int(GetItemData(i)) - value);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    SetCurSel(best);
}

int COptionTreeItemComboBox::GetSelectedData() const {
    const int sel = GetCurSel();
    if (sel < 0) return CB_ERR;
    return int(GetItemData(sel));
}

CString COptionTreeItemComboBox::shownText() const {
    CString text;
    GetWindowText(text);
    if (text.IsEmpty() && GetCurSel() >= 0) GetLBText(GetCurSel(), text);
    return text;
}

// The button's side is the value box's height, the item's less its bottom line.
int COptionTreeItemComboBox::buttonSide() const {
    return COptionTreeItem::GetItemHeight() - 1;
}

bool COptionTreeItemComboBox::layoutValue(CDC* dc, int width, int* extra) {
    if (!GetSafeHwnd()) return false;
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    const bool wrapped = wrapsOnTwoLines(dc, shownText(), width - buttonSide(), 0, extra);
    dc->SelectObject(old);
    return wrapped;
}

void COptionTreeItemComboBox::DrawAttribute(CDC* dc, const CRect& value) {
    if (!GetSafeHwnd() || hasFocus_) return;
    moveToValue();
    const CString text = shownText();
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    dc->SetTextColor(valueTextColour());
    dc->SetBkColor(GetBackColor());
    dc->SetBkMode(TRANSPARENT);
    const int side = buttonSide();
    if (!IsReadOnly()) {
        CRect button(value.right - side + 1, value.top + 1, value.right - 1, value.bottom - 1);
        dc->DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    }
    CRect textRect = IsValueWrapped() ? valueRow() : value;
    textRect.right -= side;
    if (IsValueWrapped()) {
        CRect block(textRect.left, 0, textRect.right, 0);
        dc->DrawText(text, &block, DT_WORDBREAK | DT_CALCRECT);
        block.OffsetRect(0, textRect.top + (textRect.Height() - block.Height()) / 2);
        dc->DrawText(text, &block, DT_WORDBREAK);
    } else {
        dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
    }
    setDrawnValue(dc, text, textRect);
    dc->SelectObject(old);
}

void COptionTreeItemComboBox::OnActivate() {
    if (!GetSafeHwnd()) return;
    ShowWindow(SW_SHOW);
    int widest = 0;
    {
        CDC* dc = GetDC();
        CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        for (int i = 0; i < GetCount(); ++i) {
            CString entry;
            GetLBText(i, entry);
            widest = std::max(widest, int(dc->GetTextExtent(entry).cx) + int(tm.tmAveCharWidth));
        }
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    const int width = widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
    if (width > GetAttributeRect().Width()) SetDroppedWidth(UINT(width));
    moveToValue();
    PostMessage(::RegisterWindowMessage(kComboUpdate), 0, 0);
}

void COptionTreeItemComboBox::OnMove() {
    if (!GetSafeHwnd()) return;
    moveToValue();
    if (!hasFocus_) ShowWindow(SW_HIDE);
}

void COptionTreeItemComboBox::OnRefresh() {
    if (GetSafeHwnd()) moveToValue();
}

void COptionTreeItemComboBox::OnCommit() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void COptionTreeItemComboBox::CleanDestroyWindow() {
    if (GetSafeHwnd()) DestroyWindow();
}

void COptionTreeItemComboBox::OnDeSelect() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}
