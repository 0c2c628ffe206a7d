#include "program/totalstation/screens/CT2CfgMakeDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/VirtualKeys.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CT2CfgRadioDlg.h"
#include "program/totalstation/screens/T2PageItems.h"
#include "program/ui/CBTDeviceListDlg.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr UINT kTextTitle = 25521;
constexpr UINT kTextRadioSettings = 25523;
constexpr UINT kTextComPort = 25534;
constexpr UINT kTextParityFirst = 25535;
constexpr UINT kTextInactive = 25538;
constexpr UINT kTextConnect = 25539;
constexpr UINT kTextActive = 25541;
constexpr UINT kTextDisconnect = 25542;
constexpr const wchar_t* kHelp = L"model_and_communication.htm";
constexpr int kConnectIcon = 2998, kDisconnectIcon = 2997;
constexpr int kAlternativeSecond = 2;
constexpr int kFooterTwo = 3, kFooterWithRadio = 5;
constexpr COLORREF kGreen = RGB(0, 128, 0), kRed = RGB(255, 0, 0);
constexpr int kComPorts = 10;
constexpr int kRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 115200};
constexpr std::uint32_t kModelMask = 0xFFFF0000;
constexpr std::uint32_t kRobot = 0x20001, kMarvet = 0x40001;
constexpr const wchar_t* kUtilityPaths[] = {L"\\SystemCF\\PackEnable\\PackEnable.exe",
                                            L"\\SystemCF\\Utilities\\PackEnable.exe"};

struct Make {
    std::uint32_t code;
};
constexpr std::uint32_t kMakes[] = {0x10000,    0x400000,   0x100000,   0x80010000, 0x40000,   0x2000000,
                                    0x20000,    0x800000,   0x4000000,  0x80020000, 0x8000000, 0x10000000,
                                    0x40000000, 0x80000000, 0x80040000, 0x80080000, 0x80090000};
constexpr std::uint32_t kDemoMake = 0, kDistoMake = 0x20000000;

bool radioSettingsModel(std::uint32_t code) {
    return T2IsGeoComRobot(code) || code == 0x20001 || code == 0x20008;
}

// The entry whose whole text matches, letter case ignored; -1 when none does.
int findText(CComboEx& list, const CString& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetLBText(i, entry);
        if (entry.CompareNoCase(text) == 0) return i;
    }
    return -1;
}

} // namespace

CT2CfgMakeDlg::CT2CfgMakeDlg(CWnd* parent)
    : CXGDialog(T2PageItems::TemplateFor(kTemplate, kLandscapeTemplate), parent) {
    MapControl(CBN_SELCHANGE, kMakeList, [this] { fillModelList(); });
    MapControl(CBN_SELCHANGE, kModelList, [this] { onModel(); });
    MapControl(CBN_SELCHANGE, kPortList, [this] { onPortList(); });
    MapControl(EN_KILLFOCUS, kPortField, [this] {
        UpdateData(TRUE);
        applyPortSelection();
        UpdateControls();
    });
    MapControl(CBN_SELCHANGE, kBaudList, [this] { onSerial(kBaudList, &structPortSettings::Baud); });
    MapControl(CBN_SELCHANGE, kParityList, [this] { onSerial(kParityList, &structPortSettings::Parity); });
    MapControl(CBN_SELCHANGE, kDataBitsList,
               [this] { onSerial(kDataBitsList, &structPortSettings::DataBits); });
    MapControl(CBN_SELCHANGE, kStopBitsList,
               [this] { onSerial(kStopBitsList, &structPortSettings::StopBits); });
    MapControl(CBN_SELCHANGE, kDeviceList, [this] { onDevice(kDeviceList, 0); });
    MapControl(CBN_SELCHANGE, kSecondDeviceList, [this] { onDevice(kSecondDeviceList, 1); });
    MapControl(CBN_SELCHANGE, kSecondPortList, [this] {
        second_.Port = secondPort_.GetSelectedData(second_.Port);
        handOver(1);
        UpdateControls();
    });
    MapCommand(kDeviceButton, [this] { onPickDevice(0); });
    MapCommand(kSecondDeviceButton, [this] { onPickDevice(1); });
    MapControl(CBN_SELCHANGE, kDistoKindList, [this] {
        UpdateData(TRUE);
        distoConnection_ = distoKind_.GetCurSel();
        UpdateControls();
    });
    MapCommand(kDistoButton, [this] {
        UpdateData(TRUE);
        UpdateControls();
    });
    MapCommand(kThirdButton, [this] { OnRadioSettings(); });
}

CComboEx& CT2CfgMakeDlg::List(UINT id) {
    switch (id) {
    case kMakeList:
        return make_;
    case kModelList:
        return modelList_;
    case kPortList:
        return portList_;
    case kBaudList:
        return baud_;
    case kParityList:
        return parity_;
    case kDataBitsList:
        return dataBits_;
    case kStopBitsList:
        return stopBits_;
    case kSecondPortList:
        return secondPort_;
    case kSecondDeviceList:
        return secondDevice_;
    case kNetworkList:
        return network_;
    case kDistoKindList:
        return distoKind_;
    default:
        return device_;
    }
}

void CT2CfgMakeDlg::DoDataExchange(CDataExchange* dx) {
    for (UINT id : {kMakeList, kModelList, kPortList, kDeviceList, kBaudList, kParityList, kDataBitsList,
                    kStopBitsList, kSecondPortList, kSecondDeviceList, kNetworkList, kDistoKindList})
        DDX_Control(dx, int(id), List(id));
    DDX_Control(dx, kPortField, portField_);
    DDX_Control(dx, kStatus, status_);
    DDX_Text(dx, kPortField, portText_);
    DDX_Text(dx, kStatus, statusText_);
}

BOOL CT2CfgMakeDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    CT2Services& services = CT2Services::Current();
    if (services.GetInstType() == T2::kInstDisto) {
        SetButtonLayout(kFooterTwo);
    } else {
        SetButtonLayout(kFooterWithRadio);
        SetThirdButton(CLoadStr(kTextRadioSettings));
    }
    SetCancelButton(m_standardCaptions[kAlternativeSecond]);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    for (auto [button, id] :
         {std::pair{&deviceButton_, kDeviceButton}, std::pair{&secondDeviceButton_, kSecondDeviceButton},
          std::pair{&distoButton_, kDistoButton}})
        button->Initialize(this, id, 0, CString(), 0, 32, 1);
    portField_.Init(CEditEx::kKeypad, nullptr);
    driver_ = services.GetDriver();
    if (driver_) {
        model_ = driver_->GetModelCode();
        driver_->CopyPortSettings(0, &first_);
        driver_->CopyPortSettings(1, &second_);
        if (CProfileBase::IsDistoModelCode(model_) && driver_->GetDistoProfile())
            distoConnection_ = driver_->GetDistoProfile()->GetConnType();
    }
    fillMakeList();
    UpdateControls();
    return TRUE;
}

void CT2CfgMakeDlg::fillMakeList() {
    make_.ResetContent();
    const int type = CT2Services::Current().GetInstType();
    if (type == T2::kInstDemo) {
        make_.AddItem(T2::GetMakeName(kDemoMake), int(kDemoMake));
    } else if (type == T2::kInstDisto) {
        make_.AddItem(T2::GetMakeName(kDistoMake), int(kDistoMake));
    } else {
        for (std::uint32_t code : kMakes)
            make_.AddItem(T2::GetMakeName(code), int(code));
    }
    const std::uint32_t make = model_ & kModelMask;
    if (findText(make_, T2::GetMakeName(make)) >= 0)
        make_.SelectExact(int(make));
    else
        make_.SetCurSel(0);
    fillModelList();
}

void CT2CfgMakeDlg::fillModelList() {
    modelList_.ResetContent();
    const std::uint32_t make = std::uint32_t(make_.GetSelectedData(0));
    auto walk = [this, make](std::uint32_t (*next)(std::uint32_t)) {
        for (std::uint32_t code = next(make); code != T2::kNoNextModel; code = next(code))
            if (!CProfileBase::IsDistoModelCode(code)) modelList_.AddItem(T2::GetModelName(code), int(code));
    };
    walk(&T2::GetNextModelOfMake);
    walk(&T2::GetNextDistoModel);
    if (findText(modelList_, T2::GetModelName(model_)) >= 0)
        modelList_.SelectExact(int(model_));
    else
        modelList_.SetCurSel(0);
    onModel();
}

void CT2CfgMakeDlg::onModel() {
    model_ = std::uint32_t(modelList_.GetSelectedData(int(model_)));
    UpdateControls();
}

int CT2CfgMakeDlg::deviceType() {
    return CT2Services::Current().GetDeviceType();
}

bool CT2CfgMakeDlg::deviceUtility() {
    CSurveyUtility& utility = CT2Services::Current().GetSurveyUtility();
    for (const wchar_t* path : kUtilityPaths)
        if (utility.FindFile(CString(path))) return true;
    return false;
}

bool CT2CfgMakeDlg::externalRadio() {
    return driver_ && driver_->GetRadioKv518().IsPresent() == 1;
}

CBTDeviceCollection* CT2CfgMakeDlg::devices() {
    CSettingsXML* settings = CT2Services::Current().GetSettingsFile();
    return settings ? settings->GetBTDeviceCollection() : nullptr;
}

std::vector<std::pair<CString, int>> CT2CfgMakeDlg::BuildPortList() {
    std::vector<std::pair<CString, int>> entries;
    const CString radio(L"Radio"), longRange(L"Bluetooth (LR)");
    switch (deviceType()) {
    case 5:
        entries.emplace_back(radio, kBuiltInRadio);
        break;
    case 6:
    case 7:
        entries.emplace_back(radio, kBuiltInRadioAlt);
        break;
    case 8:
        if (deviceUtility()) entries.emplace_back(radio, kBuiltInRadio);
        break;
    case 9:
        if (T2IsGeoComRobot(model_)) {
            entries.emplace_back(longRange, kLongRange);
            entries.emplace_back(radio, kBuiltInRadio);
        }
        break;
    case 23:
        if (T2IsGeoComRobot(model_)) entries.emplace_back(longRange, kLongRange);
        break;
    default:
        if (externalRadio()) entries.emplace_back(radio, kExternalRadio);
        break;
    }
    for (int n = 1; n <= kComPorts; ++n)
        entries.emplace_back(FormatText(CString(CLoadStr(kTextComPort)).GetString(), n), n);
    entries.emplace_back(CString(L"COMXX"), kTypedPort);
    return entries;
}

bool CT2CfgMakeDlg::IsRadioSettingsAvailable() {
    const int type = deviceType();
    if (type == 23) return false;
    if (type == 9) return first_.Port == kBuiltInRadio;
    return radioSettingsModel(model_);
}

bool CT2CfgMakeDlg::radioPortFixed() {
    const int type = deviceType(), p = first_.Port;
    if (type == 8 && p == kBuiltInRadio && deviceUtility()) return true;
    if ((type == 6 || type == 7) && p == kBuiltInRadioAlt) return true;
    if (type == 5 && p == kBuiltInRadio) return true;
    if (type == 9 && (p == kBuiltInRadio || p == kLongRange)) return true;
    if (type == 23 && p == kLongRange) return true;
    return p == kExternalRadio && externalRadio();
}

void CT2CfgMakeDlg::selectPort() {
    portList_.SelectExact(first_.Port);
    const bool typed = portList_.GetCurSel() < 0;
    if (typed) portList_.SelectExact(kTypedPort);
    portField_.ShowWindow(typed ? SW_SHOW : SW_HIDE);
    portText_ = typed ? FormatText(L"%d", first_.Port) : CString();
}

void CT2CfgMakeDlg::fillDevices(CComboEx& list, const CString& userName) {
    list.ResetContent();
    CBTDeviceCollection* stored = devices();
    if (!stored) return;
    int chosen = stored->GetCount() > 0 ? 0 : -1;
    for (int i = 0; i < stored->GetCount(); ++i) {
        list.AddItem(stored->GetAt(i)->GetUserName(), i);
        if (stored->GetAt(i)->GetUserName() == userName) chosen = i;
    }
    list.SetCurSel(chosen);
}

void CT2CfgMakeDlg::UpdateControls() {
    if (!driver_) return;
    const bool connected = driver_->IsConnected() == 1;
    status_.SetBold(true);
    status_.SetTextColor(connected ? kGreen : kRed);
    statusText_ = CLoadStr(connected ? kTextActive : kTextInactive);
    if (connected)
        SetOkButton(CLoadStr(kTextDisconnect), kDisconnectIcon, -1);
    else
        SetOkButton(CLoadStr(kTextConnect), kConnectIcon, kConnectIcon);
    UpdateButtons();
    if (CWnd* radio = GetFooterButton(kThirdButton))
        radio->EnableWindow(IsRadioSettingsAvailable() ? TRUE : FALSE);

    portList_.ResetContent();
    for (const auto& [text, value] : BuildPortList())
        portList_.AddItem(text, value);
    selectPort();

    bool serialShown = first_.Port >= 0;
    bool serialEnabled = true;
    if (radioPortFixed()) serialShown = serialEnabled = false;
    const bool disto = CProfileBase::IsDistoModelCode(model_);
    T2PageItems::Show(*this, {kNetworkList, kNetworkLabel, kDistoKindList, kDistoKindLabel, kDistoButton},
                      disto);
    if (disto) {
        T2PageItems::Show(
            *this, {kPortList, kPortLabel, kPortField, kDeviceButton, kDeviceLabel, kDeviceList}, false);
        serialShown = serialEnabled = false;
        distoKind_.SetCurSel(distoConnection_);
    } else {
        T2PageItems::Show(*this, {kPortList, kPortLabel}, true);
        const bool bluetooth = first_.Port == kBluetooth;
        T2PageItems::Show(*this, {kDeviceButton, kDeviceLabel, kDeviceList}, bluetooth);
        if (bluetooth) fillDevices(device_, first_.BluetoothUserName);
    }
    const std::initializer_list<UINT> serial = {kBaudLabel,     kBaudList,     kParityLabel,   kParityList,
                                                kDataBitsLabel, kDataBitsList, kStopBitsLabel, kStopBitsList};
    T2PageItems::Show(*this, serial, serialShown);
    T2PageItems::Enable(*this, serial, serialEnabled);
    baud_.ResetContent();
    for (int rate : kRates)
        baud_.AddItem(FormatText(L"%d", rate), rate);
    parity_.ResetContent();
    for (int i = 0; i < 3; ++i)
        parity_.AddItem(CLoadStr(kTextParityFirst + UINT(i)), i);
    dataBits_.ResetContent();
    dataBits_.AddItem(L"7", 7);
    dataBits_.AddItem(L"8", 8);
    stopBits_.ResetContent();
    stopBits_.AddItem(L"1", 1);
    stopBits_.AddItem(L"2", 2);
    for (auto [list, value] :
         {std::pair{&baud_, first_.Baud}, std::pair{&parity_, first_.Parity},
          std::pair{&dataBits_, first_.DataBits}, std::pair{&stopBits_, first_.StopBits}}) {
        list->SelectExact(value);
    }

    const bool secondPort = model_ == kRobot;
    T2PageItems::Show(*this, {kSecondPortLabel, kSecondPortList}, secondPort);
    if (secondPort) {
        secondPort_.ResetContent();
        secondPort_.AddItem(L"None", 0);
        for (int n = 1; n <= kComPorts; ++n)
            secondPort_.AddItem(FormatText(CString(CLoadStr(kTextComPort)).GetString(), n), n);
        secondPort_.SelectExact(second_.Port);
    }
    const bool secondDevice = (model_ == kRobot || model_ == kMarvet) && second_.Port < 0;
    T2PageItems::Show(*this, {kSecondDeviceButton, kSecondDeviceLabel, kSecondDeviceList}, secondDevice);
    if (secondDevice) fillDevices(secondDevice_, second_.BluetoothUserName);
    UpdateData(FALSE);
}

void CT2CfgMakeDlg::handOver(int link, bool disconnect) {
    if (!driver_) return;
    if (structPortSettings* kept = driver_->GetPortSettings(link)) *kept = port(link);
    if (disconnect) driver_->Disconnect(1);
}

void CT2CfgMakeDlg::onPortList() {
    UpdateData(TRUE);
    applyPortSelection();
    UpdateControls();
    SetLayoutPending();
    Invalidate();
}

int CT2CfgMakeDlg::TypedPort(const CString& text) {
    CString digits = text.GetLength() > 2 ? text.Left(2) : text;
    if (digits.IsEmpty()) return kTypedDefault;
    for (int i = 0; i < digits.GetLength(); ++i)
        if (!std::iswdigit(digits[i])) return kTypedDefault;
    return int(std::wcstol(digits.GetString(), nullptr, 10));
}

void CT2CfgMakeDlg::applyPortSelection() {
    if (!driver_) return;
    const int chosen = portList_.GetSelectedData(first_.Port);
    first_.Port = chosen == kTypedPort ? TypedPort(portText_) : chosen;
    handOver(0);
    const int type = deviceType(), p = first_.Port;
    CRadio& radio = driver_->GetRadio();
    auto fixSerial = [this](int baud) {
        first_.Baud = baud;
        first_.Parity = 0;
        first_.DataBits = 8;
        first_.StopBits = 1;
        handOver(0, false);
    };
    const bool ctr16 = driver_->GetRadioCtr16().IsAvailable() == 1;
    if (((type == 8 && deviceUtility()) && p == kBuiltInRadio) ||
        ((type == 6 || type == 7) && p == kBuiltInRadioAlt)) {
        fixSerial(9600);
        radio.SetLinkType(CRadio::kHandheld);
    } else if (type == 9 && p == kBuiltInRadio) {
        if (ctr16) return;
        fixSerial(115200);
        radio.SetLinkType(CRadio::kBuiltIn);
    } else if (type == 9 && p == kLongRange) {
        if (ctr16) radio.SetLinkType(CRadio::kCtr16);
    } else if (type == 23 && p == kLongRange) {
        radio.SetLinkType(CRadio::kLongRange);
    } else if (p == kExternalRadio && externalRadio()) {
        radio.SetLinkType(CRadio::kKv518);
    } else {
        radio.SetLinkType(CRadio::kDirect);
    }
}

void CT2CfgMakeDlg::onSerial(UINT list, int structPortSettings::*field) {
    first_.*field = List(list).GetSelectedData(first_.*field);
    handOver(0);
    UpdateControls();
}

void CT2CfgMakeDlg::onDevice(UINT list, int link) {
    CBTDeviceCollection* stored = devices();
    const int index = List(list).GetSelectedData(-1);
    port(link).SetBluetoothDevice(stored && index >= 0 ? stored->GetAt(index) : nullptr, stored);
    handOver(link);
    UpdateControls();
}

void CT2CfgMakeDlg::onPickDevice(int link) {
    if (driver_) driver_->Disconnect(1);
    CBTDeviceCollection* stored = devices();
    CComboEx& list = link == 0 ? device_ : secondDevice_;
    CBTDeviceListDlg dialog;
    // The list's search runs through the driver's first link, whichever link picks.
    dialog.SetDevices(stored, std::max(0, list.GetCurSel()), driver_ ? driver_->GetPort1() : nullptr);
    if (dialog.DoModal() != IDOK) return;
    int picked = -1;
    dialog.GetSelectedIndex(picked);
    port(link).SetBluetoothDevice(stored && picked >= 0 ? stored->GetAt(picked) : nullptr, stored);
    handOver(link, false);
    UpdateControls();
    if (link == 0) list.SelectExact(picked);
}

void CT2CfgMakeDlg::applyModel() {
    if (!driver_ || model_ == driver_->GetModelCode()) return;
    driver_->SelectModel(model_, 1);
    driver_->Disconnect(1);
    handOver(1, false);
}

void CT2CfgMakeDlg::applyDistoNetwork() {
    if (!driver_ || !CProfileBase::IsDistoModelCode(model_)) return;
    CProfileDisto* disto = driver_->GetDistoProfile();
    if (!disto) return;
    disto->SetConnType(distoConnection_);
    disto->GetWifi().ssid = network_.GetCurSel() < 0 ? CString() : network_.GetSelectedText();
}

void CT2CfgMakeDlg::takeChosenDevice(CComboEx& list, int link) {
    // A remembered device stays unless the user chose one for a Bluetooth port.
    if (port(link).Port >= 0 || list.GetCurSel() < 0) return;
    CBTDeviceCollection* stored = devices();
    const int index = list.GetSelectedData(-1);
    port(link).SetBluetoothDevice(stored && index >= 0 ? stored->GetAt(index) : nullptr, stored);
}

void CT2CfgMakeDlg::OnOK() {
    if (!driver_) return;
    applyModel();
    if (connecting_ == 1) return;
    connecting_ = 1;
    takeChosenDevice(device_, 0);
    handOver(0, false);
    takeChosenDevice(secondDevice_, 1);
    handOver(1, false);
    applyDistoNetwork();
    if (driver_->IsConnected() == 1) {
        driver_->Disconnect(1);
    } else {
        driver_->Disconnect(1);
        driver_->SelectModel(model_, 0);
        if (driver_->Connect(nullptr) == 1) {
            connecting_ = 0;
            OnCancel();
            return;
        }
    }
    UpdateControls();
    connecting_ = 0;
}

void CT2CfgMakeDlg::OnCancel() {
    applyModel();
    applyDistoNetwork();
    CXGDialog::OnCancel();
}

void CT2CfgMakeDlg::OnRadioSettings() {
    {
        CT2CfgRadioDlg radio;
        radio.DoModal();
    }
    // The radio page may have chosen the first port itself.
    if (driver_) driver_->CopyPortSettings(0, &first_);
    UpdateControls();
}

BOOL CT2CfgMakeDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) msg->wParam = VK_TAB;
    return CXGDialog::PreTranslateMessage(msg);
}

void CT2CfgMakeDlg::OnLayout(const CRect&) {
    CRect list, field;
    portList_.GetWindowRect(&list);
    portField_.GetWindowRect(&field);
    ScreenToClient(&list);
    ScreenToClient(&field);
    const bool typed = portList_.GetSelectedData(0) == kTypedPort;
    const int right = typed ? field.left - dlgscale::X(1) : field.right;
    portList_.SetWindowPos(nullptr, 0, 0, right - list.left, list.Height(), SWP_NOMOVE | SWP_NOZORDER);
}
