#pragma once
// The total station (make and model) and how the handheld talks to it: a serial port with its
// settings, a remembered Bluetooth device, the handheld's radio, long-range Bluetooth or a typed
// port number, the second link of two robotic models, and the Disto's connection. Every change of
// a port, serial setting or device goes to the driver's current profile at once and disconnects;
// the model goes over when the page connects or closes. Footer button 1 connects or disconnects.
#include "program/link/structPortSettings.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <cstdint>
#include <utility>
#include <vector>

class CBTDeviceCollection;
class T2;

class CT2CfgMakeDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 530;
    static constexpr UINT kLandscapeTemplate = 2128;
    static constexpr UINT kMakeList = 2922;
    static constexpr UINT kModelList = 1240;
    static constexpr UINT kPortLabel = 2911;
    static constexpr UINT kPortList = 1218;
    static constexpr UINT kPortField = 3463;
    static constexpr UINT kDeviceLabel = 2976;
    static constexpr UINT kDeviceList = 2779;
    static constexpr UINT kDeviceButton = 1151;
    static constexpr UINT kBaudLabel = 2971, kBaudList = 1219;
    static constexpr UINT kParityLabel = 2972, kParityList = 1229;
    static constexpr UINT kDataBitsLabel = 2970, kDataBitsList = 1221;
    static constexpr UINT kStopBitsLabel = 1178, kStopBitsList = 1227;
    static constexpr UINT kSecondPortLabel = 2973, kSecondPortList = 2921;
    static constexpr UINT kSecondDeviceLabel = 2974, kSecondDeviceList = 2802, kSecondDeviceButton = 1157;
    static constexpr UINT kNetworkLabel = 821, kNetworkList = 2803;
    static constexpr UINT kDistoKindLabel = 823, kDistoKindList = 2804;
    static constexpr UINT kDistoButton = 1158;
    static constexpr UINT kStatus = 975;
    // Port values of the list.
    static constexpr int kExternalRadio = 0;
    static constexpr int kBuiltInRadio = 2;
    static constexpr int kBuiltInRadioAlt = 3;
    static constexpr int kBluetooth = -1;
    static constexpr int kTypedPort = -2;
    static constexpr int kLongRange = -3;
    static constexpr int kTypedDefault = 66;
    static constexpr std::uint32_t kNoModel = 0x88880000;

    explicit CT2CfgMakeDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnRadioSettings();
    void UpdateControls();

    CComboEx& List(UINT id);
    CEditEx& PortField() { return portField_; }
    CStaticEx& Status() { return status_; }
    std::uint32_t GetPageModel() const { return model_; }
    // The port entries for the handheld's device type and the page's model: text and port value.
    std::vector<std::pair<CString, int>> BuildPortList();
    // The port of a typed text: its first two characters as a number, 66 when empty or not all digits.
    static int TypedPort(const CString& text);
    // Whether the radio configuration has a choice to make here.
    bool IsRadioSettingsAvailable();

private:
    void OnLayout(const CRect& body) override;
    void fillMakeList();
    void fillModelList();
    void onModel();
    void onPortList();
    void applyPortSelection();
    void onSerial(UINT list, int structPortSettings::*field);
    void onDevice(UINT list, int link);
    void onPickDevice(int link);
    void applyModel();
    void applyDistoNetwork();
    // The page's port settings of a link handed to the driver, which then disconnects.
    void handOver(int link, bool disconnect = true);
    void fillDevices(CComboEx& list, const CString& userName);
    // Bluetooth fields of a Bluetooth port from its list's choice; nothing without a choice.
    void takeChosenDevice(CComboEx& list, int link);
    void selectPort();
    bool radioPortFixed();
    bool deviceUtility();
    bool externalRadio();
    int deviceType();
    CBTDeviceCollection* devices();
    structPortSettings& port(int link) { return link == 0 ? first_ : second_; }

    T2* driver_ = nullptr;
    std::uint32_t model_ = kNoModel;
    structPortSettings first_, second_;
    int distoConnection_ = 0;
    int connecting_ = 0;
    CComboEx make_, modelList_, portList_, device_, baud_, parity_, dataBits_, stopBits_, secondPort_,
        secondDevice_, network_, distoKind_;
    CEditEx portField_;
    CString portText_, statusText_;
    CBtn deviceButton_, secondDeviceButton_, distoButton_;
    CStaticEx status_;
};
