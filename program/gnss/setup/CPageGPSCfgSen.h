#pragma once
// The receiver of the current profile: make and model, the receiver port the handheld is cabled
// to, the handheld's port or Bluetooth device and the serial parameters; OK connects or
// disconnects the receiver. Every change is written at once (Cancel undoes nothing); OK and Cancel
// bring the profile into line and save the settings file.
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CBTDeviceCollection;
class G2;

class CPageGPSCfgSen : public CXGDialog {
public:
    static constexpr UINT kTemplate = 343;
    static constexpr UINT kLandscapeTemplate = 2129;
    static constexpr UINT kMakeList = 2922;
    static constexpr UINT kModelList = 1240;
    static constexpr UINT kReceiverPortList = 1218;
    static constexpr UINT kReceiverPortLabel = 1217;
    static constexpr UINT kPortList = 1220;
    static constexpr UINT kCustomPort = 3463;
    static constexpr UINT kBaudList = 1223;
    static constexpr UINT kBaudLabel = 1222;
    static constexpr UINT kParityList = 1229;
    static constexpr UINT kParityLabel = 1228;
    static constexpr UINT kDataBitsList = 1226;
    static constexpr UINT kDataBitsLabel = 1225;
    static constexpr UINT kStopBitsList = 1227;
    static constexpr UINT kStopBitsLabel = 1230;
    static constexpr UINT kDeviceList = 2779;
    static constexpr UINT kDeviceLabel = 2780;
    static constexpr UINT kDeviceButton = 1151;
    static constexpr UINT kStatus = 1241;
    // Port list entries.
    static constexpr int kBluetooth = -1;
    static constexpr int kCustomEntry = -2;
    static constexpr int kCustomDefault = 66;

    explicit CPageGPSCfgSen(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    CComboEx& List(UINT id);
    CEditEx& CustomPortField() { return customPort_; }
    CStaticEx& Status() { return status_; }
    // Whether the custom port field is shown beside a narrowed port list.
    bool ShowsCustomPort() const { return customShown_; }

private:
    void OnLayout(const CRect& body) override;
    void UpdateControls();
    void disconnect();
    void onModelPicked(UINT list);
    void onReceiverPortChange();
    void onPortChange();
    void onCustomPortKillFocus();
    void onSerialChange(UINT list);
    void onDataBitsChange();
    void onDeviceChange();
    void onDevices();
    void closeSaved();
    int selectedData(UINT list, int current);
    CBTDeviceCollection* devices() const;

    G2& manager_;
    CComboEx make_, model_, receiverPort_, port_, baud_, parity_, dataBits_, stopBits_, device_;
    CEditEx customPort_;
    CString customPortText_;
    CBtn deviceButton_;
    CStaticEx status_;
    CString statusText_;
    bool customShown_ = false;
};
