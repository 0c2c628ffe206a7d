#include "program/ui/CBTDeviceDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/settings/CBTDevice.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT { kTitleNew = 15906, kTitleEdit = 15907, kRefusalTitle = 15908 };

} // namespace

CBTDeviceDlg::CBTDeviceDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {}

void CBTDeviceDlg::SetDevice(int mode, const CBTDevice* device, CBTDeviceCollection* devices) {
    m_mode = mode;
    if (!device) return;
    m_userName = device->GetUserName();
    m_name = device->GetName();
    m_pin = device->GetPIN();
    m_devices = devices;
}

void CBTDeviceDlg::GetResult(CString* userName, CString* pin) const {
    if (!userName || !pin) return;
    *userName = m_userName;
    *pin = m_pin;
}

void CBTDeviceDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kUserName, m_userNameField);
    DDX_Control(dx, kName, m_nameField);
    DDX_Control(dx, kPin, m_pinField);
    DDX_Text(dx, kUserName, m_userName);
    DDX_Text(dx, kName, m_name);
    DDX_Text(dx, kPin, m_pin);
}

BOOL CBTDeviceDlg::OnInitDialog() {
    CXGDialog::OnInitDialog();
    SetTitle(CLoadStr(m_mode == kModeNew ? kTitleNew : kTitleEdit));
    for (CEditEx* field : {&m_userNameField, &m_nameField, &m_pinField})
        field->SetMode(CEditEx::kKeypad);
    m_nameField.EnableWindow(FALSE);
    // The PIN is a secret: it shows as stars.
    m_pinField.SetPassword(1);
    UpdateData(FALSE);
    return TRUE;
}

void CBTDeviceDlg::refuse(const CString& error, CEditEx& field) {
    CPrompt box{CLoadStr(kRefusalTitle), this, 4};
    box.ShowMessage(error);
    field.SetFocus();
    field.SetSel(0, -1);
    field.SendMessage(EM_SCROLLCARET);
}

bool CBTDeviceDlg::validate() {
    if (!UpdateData(TRUE)) return false;
    CString error;
    if (!CBTDevice::ValidateName(m_userName, m_mode == kModeNew ? m_devices : nullptr, &error)) {
        refuse(error, m_userNameField);
        return false;
    }
    if (!CBTDevice::ValidatePIN(m_pin, &error)) {
        refuse(error, m_pinField);
        return false;
    }
    return true;
}

void CBTDeviceDlg::OnOK() {
    if (validate()) CXGDialog::OnOK();
}
