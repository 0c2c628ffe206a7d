#pragma once
// Names one remembered Bluetooth device: the user name it is kept under and its PIN; the
// device's own name is shown but not edited.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CBTDevice;
class CBTDeviceCollection;

class CBTDeviceDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3402;
    static constexpr UINT kUserName = 744;
    static constexpr UINT kName = 747;
    static constexpr UINT kPin = 772;
    static constexpr int kModeEdit = 0;
    static constexpr int kModeNew = 1;

    explicit CBTDeviceDlg(CWnd* parent = nullptr);

    void SetDevice(int mode, const CBTDevice* device, CBTDeviceCollection* devices);
    void GetResult(CString* userName, CString* pin) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    bool validate();
    void refuse(const CString& error, CEditEx& field);

    int m_mode = kModeNew;
    CString m_userName, m_name, m_pin;
    CEditEx m_userNameField, m_nameField, m_pinField;
    CBTDeviceCollection* m_devices = nullptr;
};
