/*
 * Shows a check box value in a tree row and edits it through a child window of the list, laid over
 * the value area. Without the focus the window is hidden and DrawAttribute paints the value on the
 * tree's own DC. Activating shows and focuses the window; when the focus moves elsewhere within
 * the tree, the item commits and hides it again.
 */
#include "program/ui/COptionTreeItemCheckBox.h"

#include "platform/framework/CDC.h"
#include "program/ui/COptionTree.h"

COptionTreeItemCheckBox::~COptionTreeItemCheckBox() {
    // Destroys the window while the members its message handlers use still exist.
    CleanDestroyWindow();
}

BOOL COptionTreeItemCheckBox::CreateCheckBoxItem(int checked, DWORD options) {
    COptionTree* tree = GetOptionsOwner();
    // The item needs its tree first, and a second call fails without touching the state or
    // options.
    if (!tree || GetSafeHwnd()) return FALSE;
    const LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (!CWnd::Create(cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, GetAttributeRect(),
                      &tree->GetList(), UINT(GetItemId())))
        return FALSE;
    SetFont(COptionTree::GetNormalFont(), FALSE);
    options_ = options;
    checked_ = checked;
    // Both base classes have a member of this name, so it must be qualified.
    COptionTreeCheckButton::tree_ = tree;
    MoveWindow(GetAttributeRect(), TRUE);
    ShowWindow(SW_HIDE);
    return TRUE;
}

CRect COptionTreeItemCheckBox::CheckBoxRect(const CRect& value) {
    const int size = COptionTree::CheckBoxSize();
    const int top = value.top + COptionTree::Sx(5) - 2;
    return CRect(value.left, top, value.left + size, top + size);
}

void COptionTreeItemCheckBox::DrawAttribute(CDC* dc, const CRect& value) {
    // While focused, the window paints itself over this area.
    if (!GetSafeHwnd() || hasFocus_) return;
    // The hidden window follows the row at each paint, so it is in place when activated.
    MoveWindow(value, FALSE);
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    dc->SetTextColor(valueTextColour());
    dc->SetBkMode(TRANSPARENT);
    int textLeft = value.left;
    if (options_ & kShowCheck) {
        CRect box = CheckBoxRect(value);
        UINT state = DFCS_BUTTONCHECK | (checked_ ? DFCS_CHECKED : 0) | (IsReadOnly() ? DFCS_INACTIVE : 0);
        dc->DrawFrameControl(&box, DFC_BUTTON, state);
        textLeft = box.right + COptionTree::Sx(5);
    }
    if (options_ & kShowText) {
        CRect text(textLeft, value.top, value.right, value.bottom);
        dc->DrawText(checked_ ? m_checkedText : m_uncheckedText, &text, DT_SINGLELINE | DT_VCENTER);
    }
    dc->SelectObject(old);
}

void COptionTreeItemCheckBox::OnActivate() {
    if (!GetSafeHwnd()) return;
    ShowWindow(SW_SHOW);
    MoveWindow(GetAttributeRect(), TRUE);
    SetFocus();
}

void COptionTreeItemCheckBox::OnMove() {
    if (!GetSafeHwnd()) return;
    MoveWindow(GetAttributeRect(), TRUE);
    if (!hasFocus_) ShowWindow(SW_HIDE);
}

void COptionTreeItemCheckBox::OnRefresh() {
    if (GetSafeHwnd()) MoveWindow(GetAttributeRect(), TRUE);
}

void COptionTreeItemCheckBox::OnCommit() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void COptionTreeItemCheckBox::CleanDestroyWindow() {
    if (GetSafeHwnd()) DestroyWindow();
}

void COptionTreeItemCheckBox::OnFocusChange(bool gained, HWND other) {
    if (gained) {
        hasFocus_ = 1;
        return;
    }
    COptionTree* tree = GetOptionsOwner();
    // When the focus goes to no window, or below to one outside the tree, nothing commits and
    // hasFocus_ stays set.
    if (!tree || !other) return;
    if (other == tree->GetSafeHwnd() || ::IsChild(tree->GetSafeHwnd(), other)) {
        // Cleared before the commit, because DrawAttribute skips the value while it is set and the
        // row's repaint would leave it out.
        hasFocus_ = 0;
        CommitChanges();
    }
}
