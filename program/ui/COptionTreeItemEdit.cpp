#include "program/ui/COptionTreeItemEdit.h"

#include "platform/framework/CDC.h"
#include "platform/framework/FormatArg.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/COptionTree.h"

#include <cwchar>

COptionTreeItemEdit::~COptionTreeItemEdit() {
    CleanDestroyWindow();
}

BOOL COptionTreeItemEdit::CreateEditItem(DWORD options, DWORD extraStyle, int textLimit) {
    COptionTree* tree = GetOptionsOwner();
    if (!tree) return FALSE;
    CleanDestroyWindow();
    if (!GetSafeHwnd()) {
        DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | extraStyle;
        if (options & kNumber) style |= ES_NUMBER;
        if (options & kPassword) style |= ES_PASSWORD;
        if (options & kMultiLine) style |= ES_MULTILINE;
        if (CEditEx::Create(style, GetAttributeRect(), &tree->GetList(), UINT(GetItemId()))) {
            SetFont(COptionTree::GetNormalFont(), FALSE);
            options_ = options;
            noSpaces_ = (options & kNoSpaces) ? 1 : 0;
            SetSel(0, 0);
            SendMessage(EM_SCROLLCARET);
            if (options & kMultiLine) SetItemHeight(COptionTree::Sy(75));
            if (options & kReadOnly) COptionTreeItem::SetReadOnly(1);
            if (textLimit > 0) LimitText(textLimit);
            MoveWindow(GetAttributeRect(), TRUE);
            ShowWindow(SW_HIDE);
        }
    }
    Init(CEditEx::kKeypad, tree->GetParent());
    SetFocusNext(0);
    return TRUE;
}

CString COptionTreeItemEdit::GetEditText() const {
    CString text;
    if (GetSafeHwnd()) GetWindowTextW(text);
    return text;
}

double COptionTreeItemEdit::GetEditDouble() const {
    if (!GetSafeHwnd()) return 0.0;
    double value = 0.0;
    return std::swscanf(GetEditText().GetString(), L"%lf", &value) == 1 ? value : 0.0;
}

long COptionTreeItemEdit::GetEditLong() const {
    if (!GetSafeHwnd()) return 0;
    int value = 0;
    return std::swscanf(GetEditText().GetString(), L"%d", &value) == 1 ? value : 0;
}

void COptionTreeItemEdit::SetEditDouble(double value, int decimals) {
    if (GetSafeHwnd()) SetWindowText(CString(FormatText(L"%.*f", decimals, value).c_str()));
}

void COptionTreeItemEdit::SetEditInt(int value) {
    if (GetSafeHwnd()) SetWindowText(CString(FormatText(L"%d", value).c_str()));
}

void COptionTreeItemEdit::SetEditLong(long value) {
    // "%.0ld": a zero prints no digits at all.
    if (GetSafeHwnd()) SetWindowText(value == 0 ? CString() : CString(FormatText(L"%ld", value).c_str()));
}

void COptionTreeItemEdit::DrawAttribute(CDC* dc, const CRect& value) {
    if (!GetSafeHwnd() || hasFocus_) return;
    MoveWindow(value, FALSE);
    CString text = GetEditText();
    const int limit = GetLimitText();
    if (limit > 0 && text.GetLength() > limit) {
        text = text.Left(limit);
        SetWindowText(text);
    }
    const CString shown = (options_ & kPassword) ? CString(L'*', text.GetLength()) : text;
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    dc->SetTextColor(valueTextColour());
    dc->SetBkColor(GetBackColor());
    dc->SetBkMode(TRANSPARENT);
    CRect r = value;
    dc->DrawText(shown, &r, (options_ & kMultiLine) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER));
    dc->SelectObject(old);
}

void COptionTreeItemEdit::OnActivate() {
    if (!GetSafeHwnd()) return;
    ShowWindow(SW_SHOW);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    MoveWindow(GetAttributeRect(), TRUE);
    SetFocus();
}

void COptionTreeItemEdit::OnMove() {
    if (!GetSafeHwnd()) return;
    MoveWindow(GetAttributeRect(), TRUE);
    if (!hasFocus_) ShowWindow(SW_HIDE);
}

void COptionTreeItemEdit::OnRefresh() {
    if (GetSafeHwnd()) MoveWindow(GetAttributeRect(), TRUE);
}

void COptionTreeItemEdit::OnCommit() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void COptionTreeItemEdit::CleanDestroyWindow() {
    if (GetSafeHwnd()) DestroyWindow();
}

void COptionTreeItemEdit::OnDeSelect() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

bool COptionTreeItemEdit::forwardKey(UINT key, LPARAM lp) {
    COptionTree* tree = GetOptionsOwner();
    if (!tree) return false;
    const bool wantReturn = (GetStyle() & ES_WANTRETURN) != 0;
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const int length = GetWindowTextLength();
    const int line = int(SendMessage(EM_LINEFROMCHAR, WPARAM(-1)));
    const int lines = int(SendMessage(EM_GETLINECOUNT));
    UINT forwarded = 0;
    switch (key) {
    case VK_RETURN:
        if (!wantReturn) forwarded = VK_TAB;
        break;
    case VK_TAB:
        forwarded = VK_TAB;
        break;
    case VK_LEFT:
        if (start == 0 && end == 0) forwarded = VK_UP;
        break;
    case VK_RIGHT:
        if (start == end && int(end) == length) forwarded = VK_DOWN;
        break;
    case VK_UP:
        if (!wantReturn || line == 0) forwarded = VK_UP;
        break;
    case VK_DOWN:
        if (!wantReturn || line >= lines - 1) forwarded = VK_DOWN;
        break;
    default:
        break;
    }
    if (!forwarded) return false;
    tree->GetList().SendMessage(WM_KEYDOWN, forwarded, lp);
    return true;
}

LRESULT COptionTreeItemEdit::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_KEYDOWN:
        if (forwardKey(UINT(wp), lp)) return 0;
        break;
    case WM_CHAR:
        if (wp == L'\t') return 0;
        if (wp == L'\r' && !(GetStyle() & ES_MULTILINE)) return 0;
        if (wp == L' ' && noSpaces_) return 0;
        break;
    case WM_GETDLGCODE:
        return CEditEx::WindowProc(msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_SETFOCUS:
        hasFocus_ = 1;
        break;
    case WM_KILLFOCUS:
        if (GetOptionsOwner()) {
            hasFocus_ = 0;
            clearCommitted();
            CommitChanges();
        }
        break;
    default:
        break;
    }
    return CEditEx::WindowProc(msg, wp, lp);
}
