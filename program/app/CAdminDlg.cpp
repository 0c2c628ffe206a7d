#include "program/app/CAdminDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/app/CQuovaleApp.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr int kSettingsButtonStyle = 32;

CQuovaleApp* app() {
    return CQuovaleApp::Current();
}

} // namespace

CAdminDlg::CAdminDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(EN_CHANGE, kWordId, [this] { onWordChanged(); });
    MapControl(EN_KILLFOCUS, kWordId, [this] { onWordChanged(); });
    MapControl(BN_CLICKED, kSettingsId, [this] { onSettings(); });
}

void CAdminDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kWordId, m_word);
    DDX_Text(dx, kStatusId, m_statusText);
}

BOOL CAdminDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(2);
    SetCancelButton(CLoadStr(kTextClose));
    CXGDialog::OnInitDialog();
    m_status.SubclassDlgItem(kStatusId, this);
    m_settings.Initialize(this, kSettingsId, 0, CString(), 0, kSettingsButtonStyle, 1);
    m_wordField.SubclassDlgItem(kWordId, this);
    m_wordField.Init(CEditEx::kKeypad, nullptr);
    m_wordField.SetPassword(1);
    initialised_ = 1;
    refresh();
    return TRUE;
}

void CAdminDlg::refresh() {
    if (initialised_ != 1) return;
    const int on = app() ? app()->CheckAdminMode(0) : 0;
    m_wordField.EnableWindow(on ? FALSE : TRUE);
    m_settings.EnableWindow(on ? TRUE : FALSE);
    m_statusText = CLoadStr(on ? kTextOn : kTextOff);
    statusColour_ = on ? kColourOn : kColourOff;
    m_status.SetTextColor(statusColour_);
    // Only the status goes to its control: rewriting the field would move its caret.
    m_status.SetWindowText(m_statusText);
}

void CAdminDlg::onWordChanged() {
    if (initialised_ != 1) return;
    UpdateData(TRUE);
    if (app()) app()->CheckAdminWord(m_word);
    refresh();
}

void CAdminDlg::onSettings() {
    if (app()) app()->ShowSettingsDlg(0);
}
