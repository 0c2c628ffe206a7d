#include "program/ui/CMenu1Dlg.h"

#include "platform/framework/VirtualKeys.h"
#include "program/ui/CMenu2Dlg.h"
#include "shared-library/appbase/SoftInputPanel.h"

CMenu1Dlg::CMenu1Dlg(CWnd* parent) : CXGDialog(kTemplate, parent, 0, 0) {
    MapCommand(kThirdButton, [this] {
        m_nSelected = kThirdButtonIndex;
        EndDialog(kPicked);
    });
}

CMenu1Dlg::~CMenu1Dlg() = default;

int CMenu1Dlg::AddItem(const CString& caption, int commandValue, int iconId, int submenuMark, int enabled) {
    captions_.push_back(caption);
    values_.push_back(commandValue);
    icons_.push_back(iconId);
    submenus_.push_back(submenuMark);
    enabled_.push_back(enabled);
    return GetCount() - 1;
}

int CMenu1Dlg::Run(int option) {
    runOption_ = option;
    const int result = int(DoModal());
    // The modal loop has returned: no handler of the panel is running any more.
    panel_.reset();
    return result;
}

int CMenu1Dlg::GetSelectedId() const {
    if (m_nSelected == kThirdButtonIndex) return kThirdButtonIndex;
    return GetCommand(m_nSelected);
}

CString CMenu1Dlg::GetCaption(int i) const {
    return validIndex(i) ? captions_[size_t(i)] : CString();
}

int CMenu1Dlg::GetCommand(int i) const {
    return validIndex(i) ? values_[size_t(i)] : -1;
}

int CMenu1Dlg::GetIcon(int i) const {
    return validIndex(i) ? icons_[size_t(i)] : 0;
}

int CMenu1Dlg::GetSubmenuFlag(int i) const {
    return validIndex(i) ? submenus_[size_t(i)] : 0;
}

int CMenu1Dlg::GetEnabled(int i) const {
    return validIndex(i) ? enabled_[size_t(i)] : 0;
}

void CMenu1Dlg::Select(int i) {
    if (!validIndex(i)) return;
    m_nSelected = i;
    // Ends the loop once the current handler has returned; Run frees the panel then.
    EndDialog(kPicked);
}

BOOL CMenu1Dlg::OnInitDialog() {
    if (runOption_ == 0) SetButtonLayout(2);
    CXGDialog::OnInitDialog();
    SIP_SetState(0);
    m_keypadIcon = 0;
    panel_ = std::make_unique<CMenu2Dlg>(this);
    return TRUE;
}

void CMenu1Dlg::OnLayout(const CRect& body) {
    if (!panel_ || !panel_->GetSafeHwnd()) return;
    panel_->MoveWindow(body.left + 3, body.top + 2, body.Width() - 6, body.Height() - 5);
    panel_->ShowWindow(SW_SHOW);
}

void CMenu1Dlg::OnOK() {
    CXGDialog::OnOK();
}

void CMenu1Dlg::OnCancel() {
    CXGDialog::OnCancel();
}

BOOL CMenu1Dlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_HOTKEY) {
        const UINT key = UINT(msg->wParam);
        const bool shortcut = panel_ && panel_->OnShortcutKey(key);
        if (key == VK_ESCAPE) OnCancel();
        if (key == VK_F1) OnOK();
        if (shortcut) return TRUE;
    }
    return CXGDialog::PreTranslateMessage(msg);
}
