/*
 * Shows the receiver and link settings of the current profile and connects or disconnects the
 * receiver. The profile is the one state behind the page: a typical handler reads a list, leaves
 * if the value is already stored, disconnects, writes the profile and calls UpdateControls, which
 * refills the lists from it. Lists are read and selected by the data attached to their entries,
 * not by their text. OnOK works as a switch between connecting and disconnecting, and closing the
 * page passes through closeSaved.
 */
#include "program/gnss/setup/CPageGPSCfgSen.h"

#include "platform/framework/CDataExchange.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CBTDeviceListDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT {
    kTitle = 27389,
    kBaudNone = 27391,
    // First of three consecutive texts, picked by adding the parity value 0 to 2.
    kParityFirst = 27392,
    kInactive = 25538,
    kConnect = 25539,
    kActive = 25541,
    kDisconnect = 25542,
};
constexpr const wchar_t* kHelp = L"gps_model_and_communication.htm";
constexpr int kConnectIcon = 2998, kConnectDisabledIcon = 3127, kDisconnectIcon = 2997;
constexpr int kCancelIcon = 595, kCancelDisabledIcon = 3153;
constexpr int kAlternativeSecond = 2; // the standard "Close"
constexpr int kCustomPortLimit = 256;
constexpr int kComPorts = 10;
constexpr int kReceiverPorts = 4;
constexpr int kRates[] = {4800, 9600, 19200, 38400, 57600, 115200};
constexpr COLORREF kGreen = RGB(0, 128, 0), kRed = RGB(255, 0, 0);

// Runs while the base class is still being constructed, so it asks the application and not the
// dialog. Without an application object kTemplate is used.
UINT templateFor() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsLandscape() ? CPageGPSCfgSen::kLandscapeTemplate : CPageGPSCfgSen::kTemplate;
}

// AddString returns the row the entry landed in, and the data goes to that row. The handlers rely
// on this data to know what was picked.
void add(CComboEx& list, const CString& text, int data) {
    list.SetItemData(list.AddString(text), DWORD_PTR(data));
}

} // namespace

CPageGPSCfgSen::CPageGPSCfgSen(G2& manager, CWnd* parent)
    : CXGDialog(templateFor(), parent), manager_(manager) {
    // Both lists share a handler; the id tells it whether the picked data is a make or a model.
    MapControl(CBN_SELCHANGE, kMakeList, [this] { onModelPicked(kMakeList); });
    MapControl(CBN_SELCHANGE, kModelList, [this] { onModelPicked(kModelList); });
    MapControl(CBN_SELCHANGE, kReceiverPortList, [this] { onReceiverPortChange(); });
    MapControl(CBN_SELCHANGE, kPortList, [this] { onPortChange(); });
    MapControl(EN_KILLFOCUS, kCustomPort, [this] { onCustomPortKillFocus(); });
    for (UINT id : {kBaudList, kParityList, kStopBitsList})
        MapControl(CBN_SELCHANGE, id, [this, id] { onSerialChange(id); });
    MapControl(CBN_SELCHANGE, kDataBitsList, [this] { onDataBitsChange(); });
    MapControl(CBN_SELCHANGE, kDeviceList, [this] { onDeviceChange(); });
    MapCommand(kDeviceButton, [this] { onDevices(); });
}

CComboEx& CPageGPSCfgSen::List(UINT id) {
    switch (id) {
    case kMakeList:
        return make_;
    case kModelList:
        return model_;
    case kReceiverPortList:
        return receiverPort_;
    case kPortList:
        return port_;
    case kBaudList:
        return baud_;
    case kParityList:
        return parity_;
    case kDataBitsList:
        return dataBits_;
    case kStopBitsList:
        return stopBits_;
    default:
        return device_;
    }
}

void CPageGPSCfgSen::DoDataExchange(CDataExchange* dx) {
    for (UINT id : {kMakeList, kModelList, kReceiverPortList, kPortList, kBaudList, kParityList,
                    kDataBitsList, kStopBitsList, kDeviceList})
        DDX_Control(dx, int(id), List(id));
    DDX_Control(dx, kCustomPort, customPort_);
    DDX_Control(dx, kStatus, status_);
    DDX_Text(dx, kCustomPort, customPortText_);
    DDX_Text(dx, kStatus, statusText_);
}

CBTDeviceCollection* CPageGPSCfgSen::devices() const {
    return CLinkServices::Current().GetBTDeviceCollection();
}

BOOL CPageGPSCfgSen::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetCancelButton(m_standardCaptions[kAlternativeSecond], kCancelIcon, kCancelDisabledIcon);
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    deviceButton_.Initialize(this, kDeviceButton, 0, CString(), 0, 16, 1);
    customPort_.SetMode(CEditEx::kKeypad);
    customPort_.LimitText(kCustomPortLimit);
    UpdateControls();
    return TRUE;
}

// Without a selection the caller's own value comes back. Handlers that pass the stored value then
// see no change and leave.
int CPageGPSCfgSen::selectedData(UINT list, int current) {
    CComboEx& box = List(list);
    const int selection = box.GetCurSel();
    return selection < 0 ? current : int(box.GetItemData(selection));
}

// Refills the page from the profile, in an order that matters: the make must be selected before
// the models are filled, and the port settled before the controls that depend on it are shown or
// hidden.
void CPageGPSCfgSen::UpdateControls() {
    CGPSConfig& set = manager_.Profiles();
    structProfileG2& p = set.CurrentProfile();
    const bool active = manager_.IsReceiverActive() == 1;
    status_.SetBold(true);
    status_.SetTextColor(active ? kGreen : kRed);
    statusText_ = CLoadStr(active ? kActive : kInactive);
    if (active)
        SetOkButton(CLoadStr(kDisconnect), kDisconnectIcon, -1);
    else
        SetOkButton(CLoadStr(kConnect), kConnectIcon, kConnectDisabledIcon);
    UpdateButtons();

    set.FillMakeList(&make_);
    // The make is derived from the stored model code, and the make selected here decides which
    // models the next list is asked to offer.
    make_.SelectItemData(int(CGPSConfig::GetMakeCode(std::uint32_t(p.modelCode))), 1);
    const std::uint32_t make = std::uint32_t(selectedData(kMakeList, 0));
    set.FillModelCombo(&model_, p.profileType, make);

    const structModelG2& m = set.CurrentModel();
    receiverPort_.ResetContent();
    // Unnamed ports are skipped, but the data stays the index into portNames. With names at 0 and
    // 2 the list has two rows carrying 0 and 2, so a row number must not be taken for a port.
    for (int i = 0; i < kReceiverPorts; ++i)
        if (!m.portNames[std::size_t(i)].empty()) add(receiverPort_, CString(m.portNames[std::size_t(i)]), i);
    const int showPorts = receiverPort_.GetCount() > 0 ? SW_SHOW : SW_HIDE;
    receiverPort_.ShowWindow(showPorts);
    if (CWnd* label = GetDlgItem(int(kReceiverPortLabel))) label->ShowWindow(showPorts);
    if (showPorts == SW_SHOW) receiverPort_.SelectItemData(p.portId, 1);

    port_.ResetContent();
    add(port_, L"Bluetooth", kBluetooth);
    for (int com = 1; com <= kComPorts; ++com)
        add(port_, FormatText(L"COM%d", com), com);
    add(port_, L"Custom COM", kCustomEntry);
    port_.SelectItemData(p.port.Port, 1);
    // No selection means that the stored number has no entry of its own. Port 66, for example,
    // lies outside 1 to 10, so the custom entry is selected and 66 goes to the text field.
    if (port_.GetCurSel() < 0) {
        port_.SelectItemData(kCustomEntry, 1);
        customPortText_ = FormatText(L"%d", p.port.Port);
    }

    // Serial parameters and the Bluetooth device exclude each other, so one group is shown and the
    // other hidden, labels included.
    const bool bluetooth = p.port.Port == kBluetooth;
    for (UINT id : {kBaudList, kBaudLabel, kParityList, kParityLabel, kDataBitsList, kDataBitsLabel,
                    kStopBitsList, kStopBitsLabel})
        if (CWnd* item = GetDlgItem(int(id))) item->ShowWindow(bluetooth ? SW_HIDE : SW_SHOW);
    for (UINT id : {kDeviceList, kDeviceLabel, kDeviceButton})
        if (CWnd* item = GetDlgItem(int(id))) item->ShowWindow(bluetooth ? SW_SHOW : SW_HIDE);
    // With a fixed link these settings can be seen but not changed.
    const BOOL editable = m.fixedLink == 0 ? TRUE : FALSE;
    for (UINT id : {kPortList, kBaudList, kDataBitsList, kStopBitsList, kParityList})
        List(id).EnableWindow(editable);

    baud_.ResetContent();
    add(baud_, CLoadStr(kBaudNone), 0);
    // The entry carries 1 and not the rate it displays. A model with an automatic rate of 38400
    // shows "Auto Set (38400)", while choosing it stores 1 as the baud value.
    if (m.autoBaudRate != 0) add(baud_, FormatText(L"Auto Set (%d)", m.autoBaudRate), 1);
    for (int rate : kRates)
        add(baud_, FormatText(L"%d", rate), rate);
    baud_.SelectItemData(p.port.Baud, 1);
    parity_.ResetContent();
    for (int i = 0; i < 3; ++i)
        add(parity_, CLoadStr(kParityFirst + UINT(i)), i);
    parity_.SelectItemData(p.port.Parity, 1);
    dataBits_.ResetContent();
    add(dataBits_, L"7", 7);
    add(dataBits_, L"8", 8);
    dataBits_.SelectItemData(p.port.DataBits, 1);
    stopBits_.ResetContent();
    add(stopBits_, L"1", 1);
    add(stopBits_, L"2", 2);
    stopBits_.SelectItemData(p.port.StopBits, 1);

    device_.ResetContent();
    if (CBTDeviceCollection* stored = devices()) {
        // The index serves both as row and as data, so the rows must stay in the order of the
        // collection. If no name matches, the first device is selected on the page alone and the
        // profile is left as it is; if several match, the last one wins.
        int chosen = stored->GetCount() > 0 ? 0 : -1;
        for (int i = 0; i < stored->GetCount(); ++i) {
            add(device_, stored->GetAt(i)->GetUserName(), i);
            if (stored->GetAt(i)->GetUserName() == p.port.BluetoothUserName) chosen = i;
        }
        device_.SetCurSel(chosen);
    }
    // Sends the custom port and status texts to their controls. A new layout is requested because
    // the selected port decides how wide the port list is.
    UpdateData(FALSE);
    SetLayoutPending();
    Invalidate();
}

void CPageGPSCfgSen::disconnect() {
    manager_.Disconnect(1, 0);
}

void CPageGPSCfgSen::onModelPicked(UINT list) {
    CGPSConfig& set = manager_.Profiles();
    structProfileG2& p = set.CurrentProfile();
    const std::uint32_t code = std::uint32_t(selectedData(list, p.modelCode));
    // A list's automatic notice of the entry it already shows changes nothing.
    const std::uint32_t current = std::uint32_t(p.modelCode);
    // The model list carries model codes and the make list make codes, so the stored code is
    // reduced to its make before it is compared with a picked make.
    if (list == kModelList ? code == current : code == CGPSConfig::GetMakeCode(current)) return;
    disconnect();
    // The code may be a make or a model; FindModel turns either into a model code. On kNoModel the
    // former model stays.
    const std::uint32_t found = set.FindModel(code, 0);
    if (found != CGPSConfig::kNoModel) p.modelCode = int(found);
    // The antenna fields are reset first, so that NormalizeProfile works on the new model without
    // the antenna chosen for the old one.
    p.antenna.model = 0;
    p.antenna.modelOffset = 0;
    set.NormalizeProfile();
    UpdateControls();
}

void CPageGPSCfgSen::onReceiverPortChange() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int portId = selectedData(kReceiverPortList, p.portId);
    // Leaving here keeps a notice for the port already stored from dropping the connection.
    if (portId == p.portId) return;
    disconnect();
    p.portId = portId;
    UpdateControls();
}

void CPageGPSCfgSen::onPortChange() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int port = selectedData(kPortList, p.port.Port);
    if (port == p.port.Port) return;
    disconnect();
    // The custom entry's -2 is a marker and not a port, so 66 is stored in its place.
    // UpdateControls finds no entry for 66 and falls back to the custom field.
    p.port.Port = port == kCustomEntry ? kCustomDefault : port;
    UpdateControls();
}

void CPageGPSCfgSen::onCustomPortKillFocus() {
    UpdateData(TRUE);
    const int port = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(customPortText_));
    // A result of 0 is replaced by the default 66. Numbers from 1 to 10 have entries of their own:
    // typing 5 moves the list to COM5, and the next layout hides the custom field.
    manager_.Profiles().CurrentProfile().port.Port = port == 0 ? kCustomDefault : port;
    UpdateControls();
}

void CPageGPSCfgSen::onSerialChange(UINT list) {
    structPortSettings& port = manager_.Profiles().CurrentProfile().port;
    // A reference into the profile lets one body serve three lists. An id other than baud or
    // parity means the stop bits.
    int& field = list == kBaudList ? port.Baud : list == kParityList ? port.Parity : port.StopBits;
    const int value = selectedData(list, field);
    if (value == field) return;
    disconnect();
    field = value;
    UpdateControls();
}

void CPageGPSCfgSen::onDataBitsChange() {
    structPortSettings& port = manager_.Profiles().CurrentProfile().port;
    port.DataBits = selectedData(kDataBitsList, port.DataBits);
}

void CPageGPSCfgSen::onDeviceChange() {
    CBTDeviceCollection* stored = devices();
    const CBTDevice* device = stored ? stored->GetAt(selectedData(kDeviceList, -1)) : nullptr;
    disconnect();
    manager_.Profiles().CurrentProfile().port.SetBluetoothDevice(device, stored);
    UpdateControls();
}

void CPageGPSCfgSen::onDevices() {
    disconnect();
    CBTDeviceCollection* stored = devices();
    CBTDeviceListDlg dialog;
    // GetCurSel gives -1 when nothing is selected, and the dialog is then started at index 0.
    dialog.SetDevices(stored, std::max(0, device_.GetCurSel()), nullptr);
    if (dialog.DoModal() != IDOK) return;
    int picked = -1;
    dialog.GetSelectedIndex(picked);
    manager_.Profiles().CurrentProfile().port.SetBluetoothDevice(stored ? stored->GetAt(picked) : nullptr,
                                                                 stored);
    UpdateControls();
}

// Normalizing comes before saving, so the file receives the adjusted profile.
void CPageGPSCfgSen::closeSaved() {
    manager_.Profiles().NormalizeProfile();
    CGnssServices::Current().SaveSettingsFile();
}

// With an active receiver OK just disconnects and leaves the page open. Otherwise it completes the
// profile from the page, saves it and tries to connect.
void CPageGPSCfgSen::OnOK() {
    if (manager_.IsReceiverActive() == 1) {
        disconnect();
        UpdateControls();
        return;
    }
    // A port number still being typed is stored before the connection is made with it.
    if (GetFocus() == &customPort_) onCustomPortKillFocus();
    CGPSConfig& set = manager_.Profiles();
    structProfileG2& p = set.CurrentProfile();
    CBTDeviceCollection* stored = devices();
    // UpdateControls may have selected a device that the profile does not name. Taking the
    // selection here makes the profile agree with what the page shows.
    p.port.SetBluetoothDevice(stored ? stored->GetAt(selectedData(kDeviceList, -1)) : nullptr, stored);
    disconnect();
    set.FindModel(std::uint32_t(p.modelCode), 0);
    // Saved before the attempt, so the settings are kept even if the connection fails.
    closeSaved();
    // Success closes the page through OnCancel, which runs closeSaved a second time. A failure
    // leaves the page open with its controls refreshed.
    if (manager_.Connect(this) == 1) {
        OnCancel();
        return;
    }
    UpdateControls();
}

void CPageGPSCfgSen::OnCancel() {
    closeSaved();
    CXGDialog::OnCancel();
}

// The port list shares its row with the custom field while the custom entry is selected and takes
// the whole row otherwise. The field itself is not moved, so its edges can serve as the measure at
// each layout.
void CPageGPSCfgSen::OnLayout(const CRect&) {
    CRect list, field;
    port_.GetWindowRect(&list);
    customPort_.GetWindowRect(&field);
    ScreenToClient(&list);
    ScreenToClient(&field);
    customShown_ = selectedData(kPortList, 0) == kCustomEntry;
    // With the list starting at 10 and the field reaching from 110 to 150, the list gets 110 - 10
    // - 10 = 90 beside the field, a gap of a quarter of the field's width, or 150 - 10 = 140
    // without it.
    const int width = customShown_ ? field.left - field.Width() / 4 - list.left : field.right - list.left;
    port_.SetWindowPos(nullptr, 0, 0, width, list.Height(), SWP_NOMOVE | SWP_NOZORDER);
    customPort_.ShowWindow(customShown_ ? SW_SHOW : SW_HIDE);
}
