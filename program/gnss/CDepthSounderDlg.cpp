#include "program/gnss/CDepthSounderDlg.h"

#include "platform/framework/WaitCursor.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/framework/DepthSounder.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/ui/CBTDeviceListDlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <iterator>

namespace {

enum Text : UINT {
    kTitle = 16803,
    kGroupSounder = 16804,
    kModel = 16805,
    kUnit = 16806,
    kFrequency = 16807,
    kWaterElevationApply = 16809,
    kWaterElevation = 16810,
    kAutoConnect = 16813,
    kStarted = 16814,
    kStartFailed = 16815,
    kStart = 15186,
    kStop = 15187,
    kPort = 15215,
    kBaud = 16623,
    kSearchLabel = 16190,
    kSearchButton = 16636,
    kDevice = 16191,
};

constexpr const wchar_t* kGroupCommunication = L"Communication";
constexpr const wchar_t* kModels[] = {L"NMEA Depth Sounder", L"SonarMite"};
constexpr const wchar_t* kUnits[] = {L"Meter", L"Centimeter", L"Decimeter", L"Foot"};
constexpr const wchar_t* kFrequencies[] = {L"High", L"Low", L"Both"};
constexpr int kTreeInset = 20;
constexpr int kDataBits = 8;
constexpr int kStopBits = 1;
constexpr int kParity = 0;
constexpr int kCancelAlternative = 2; // the dialogs' standard "Close"

// Fills a list with its texts, item data their indexes, and selects value exactly.
void fill(COptionTreeItemComboBox* list, std::initializer_list<const wchar_t*> texts, int value) {
    list->ResetContent();
    int data = 0;
    for (const wchar_t* text : texts)
        list->AddItem(text, data++);
    list->SelectItemData(value, 1);
}

// The chosen entry's data (the Bluetooth port's is -1, so the selection decides, not the data).
int selected(const COptionTreeItemComboBox* list, int current) {
    return list->GetCurSel() < 0 ? current : list->GetSelectedData();
}

} // namespace

CDepthSounderDlg::CDepthSounderDlg(CWnd* parent)
    : CXGDialog(kTemplate, parent), profiles_(CGnssServices::Current().GetProfileSet()),
      sounder_(CGnssServices::Current().GetDepthSounder()), tree_(std::make_unique<COptionTree>()) {}

CDepthSounderDlg::~CDepthSounderDlg() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

structDepthSounderSettings* CDepthSounderDlg::settings() const {
    return profiles_ ? &profiles_->CurrentProfile().depthSounder : nullptr;
}

CBTDeviceCollection* CDepthSounderDlg::storedDevices() const {
    return CLinkServices::Current().GetBTDeviceCollection();
}

BOOL CDepthSounderDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetCancelButton(m_standardCaptions[kCancelAlternative]);
    CXGDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    if (!settings() || !tree_->Create(WS_CHILD | WS_VISIBLE, client, this, options, kTree) || !BuildTree()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    FillItems();
    tree_->ExpandAllItems();
    tree_->RefreshTree();
    UpdateFooter();
    SetLayoutPending();
    return TRUE;
}

bool CDepthSounderDlg::BuildTree() {
    COptionTree& tree = *tree_;
    COptionTreeItem* communication = tree.InsertItem(new COptionTreeItem, nullptr, kGroupCommunication);
    port_ = tree.Insert<COptionTreeItemComboBox>(communication, CLoadStr(kPort));
    baud_ = tree.Insert<COptionTreeItemComboBox>(communication, CLoadStr(kBaud));
    search_ = tree.Insert<COptionTreeItemStatic>(communication, CLoadStr(kSearchLabel));
    devices_ = tree.Insert<COptionTreeItemComboBox>(communication, CLoadStr(kDevice));
    autoConnect_ = tree.Insert<COptionTreeItemCheckBox>(communication, CLoadStr(kAutoConnect));
    COptionTreeItem* sounder = tree.InsertItem(new COptionTreeItem, nullptr, CLoadStr(kGroupSounder));
    model_ = tree.Insert<COptionTreeItemComboBox>(sounder, CLoadStr(kModel));
    unit_ = tree.Insert<COptionTreeItemComboBox>(sounder, CLoadStr(kUnit));
    frequency_ = tree.Insert<COptionTreeItemComboBox>(sounder, CLoadStr(kFrequency));
    waterApply_ = tree.Insert<COptionTreeItemCheckBox>(sounder, CLoadStr(kWaterElevationApply));
    waterElevation_ = tree.Insert<COptionTreeItemEdit>(sounder, CLoadStr(kWaterElevation));

    search_->SetStaticText(CLoadStr(kSearchButton));
    search_->m_buttonLook = 1;
    for (COptionTreeItemComboBox* list : {port_, baud_, devices_, model_, unit_, frequency_})
        if (!list->CreateComboItem(0)) return false;
    for (COptionTreeItemCheckBox* check : {autoConnect_, waterApply_})
        if (!check->CreateCheckBoxItem(0, 1024)) return false;
    return waterElevation_->CreateEditItem(0, 0, 0);
}

void CDepthSounderDlg::FillItems() {
    structDepthSounderSettings& s = *settings();
    port_->ResetContent();
    port_->AddItem(L"Bluetooth", kBluetoothPort);
    for (int com = 1; com <= kLastComPort; ++com)
        port_->AddItem(FormatText(L"COM%d", com), com);
    port_->SelectItemData(s.port.Port, 1);
    const bool bluetooth = s.port.Port == kBluetoothPort;
    baud_->SetReadOnly(bluetooth ? 1 : 0);
    devices_->SetReadOnly(bluetooth ? 0 : 1);
    search_->SetReadOnly(bluetooth ? 0 : 1);

    // A stored rate the list lacks is shown as one more entry rather than replaced.
    baud_->ResetContent();
    for (int rate : kRates)
        baud_->AddItem(FormatText(L"%d", rate), rate);
    if (s.port.Baud > 0 && std::find(std::begin(kRates), std::end(kRates), s.port.Baud) == std::end(kRates))
        baud_->AddItem(FormatText(L"%d", s.port.Baud), s.port.Baud);
    baud_->SelectItemData(s.port.Baud, 1);

    devices_->ResetContent();
    if (CBTDeviceCollection* stored = storedDevices()) {
        int chosen = -1;
        for (int i = 0; i < stored->GetCount(); ++i) {
            devices_->AddItem(stored->GetAt(i)->GetUserName(), i);
            if (stored->GetAt(i)->GetUserName() == s.port.BluetoothUserName) chosen = i;
        }
        devices_->SetCurSel(chosen);
    }

    autoConnect_->SetCheck(s.autoConnect);
    fill(model_, {kModels[0], kModels[1]}, s.model);
    const bool fixedUnits = s.model == DepthSounder::kModelNmea || s.model == DepthSounder::kModelSonarMite;
    fill(unit_, {kUnits[0], kUnits[1], kUnits[2], kUnits[3]}, s.unit);
    fill(frequency_, {kFrequencies[0], kFrequencies[1], kFrequencies[2]}, s.frequency);
    unit_->SetReadOnly(fixedUnits ? 1 : 0);
    frequency_->SetReadOnly(fixedUnits ? 1 : 0);

    waterApply_->SetCheck(s.waterElevationApply);
    waterElevation_->COptionTreeItem::SetReadOnly(s.waterElevationApply ? 0 : 1);
    waterElevation_->SetWindowText(CGnssServices::Current().FormatLength(s.waterElevationValue));
    tree_->SendUpdateMessage();

    // A rate that is no rate at all takes the list's first one, as a choice of it would.
    if (baud_->GetCurSel() < 0) {
        baud_->SetCurSel(0);
        onItemChanged(baud_);
    }
}

void CDepthSounderDlg::UpdateFooter() {
    if (IsSounderRunning())
        SetOkButton(CLoadStr(kStop), kIconStop);
    else
        SetOkButton(CLoadStr(kStart), kIconStart);
    UpdateButtons();
}

bool CDepthSounderDlg::IsSounderRunning() const {
    return sounder_ && sounder_->IsRunning() == 1;
}

int CDepthSounderDlg::StartSounder() {
    const structDepthSounderSettings& s = *settings();
    int started = 0;
    if (sounder_) {
        CWaitCursor wait;
        sounder_->SetModel(s.model);
        sounder_->SetUnit(s.unit);
        started = sounder_->Start(s.port.Port, s.port.Baud, kDataBits, kStopBits, kParity,
                                  s.port.BluetoothAddress, s.port.BluetoothPIN, s.port.BluetoothParameter);
    }
    UpdateFooter();
    return started;
}

int CDepthSounderDlg::StopSounder() {
    if (!IsSounderRunning()) return 1;
    {
        CWaitCursor wait;
        sounder_->Close();
    }
    UpdateFooter();
    return 1;
}

BOOL CDepthSounderDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemClicked && note->opItem == search_) onTreeButton();
    return TRUE;
}

void CDepthSounderDlg::onItemChanged(COptionTreeItem* item) {
    structDepthSounderSettings& s = *settings();
    if (item == port_) {
        StopSounder();
        s.port.Port = selected(port_, s.port.Port);
    } else if (item == baud_) {
        StopSounder();
        s.port.Baud = selected(baud_, s.port.Baud);
    } else if (item == devices_) {
        StopSounder();
        CBTDeviceCollection* stored = storedDevices();
        CBTDevice* device = stored ? stored->GetAt(selected(devices_, -1)) : nullptr;
        if (device) s.port.SetBluetoothDevice(device, stored);
    } else if (item == autoConnect_) {
        s.autoConnect = autoConnect_->GetCheck();
    } else if (item == model_) {
        StopSounder();
        s.model = selected(model_, s.model);
        if (s.model == DepthSounder::kModelNmea || s.model == DepthSounder::kModelSonarMite) s.unit = 0;
    } else if (item == unit_) {
        s.unit = selected(unit_, s.unit);
    } else if (item == frequency_) {
        s.frequency = selected(frequency_, s.frequency);
    } else if (item == waterApply_) {
        s.waterElevationApply = waterApply_->GetCheck();
    } else if (item == waterElevation_) {
        s.waterElevationApply = waterApply_->GetCheck();
        double metres = 0;
        if (CGnssServices::Current().ParseLength(waterElevation_->GetEditText(), metres) == 1)
            s.waterElevationValue = metres;
    } else {
        return;
    }
    FillItems();
}

void CDepthSounderDlg::onTreeButton() {
    StopSounder();
    CBTDeviceCollection* stored = storedDevices();
    CBTDeviceListDlg list;
    list.SetDevices(stored, std::max(selected(devices_, 0), 0), sounder_ ? &sounder_->Link() : nullptr);
    if (list.DoModal() != IDOK || !stored) return;
    int index = 0;
    list.GetSelectedIndex(index);
    if (CBTDevice* device = stored->GetAt(index)) settings()->port.SetBluetoothDevice(device, stored);
    FillItems();
}

void CDepthSounderDlg::saveSettings() {
    CGnssServices::Current().SaveSettingsFile();
}

void CDepthSounderDlg::OnOK() {
    saveSettings();
    if (IsSounderRunning()) {
        StopSounder();
        return;
    }
    const int started = StartSounder();
    CPrompt box(GetTitle(), this);
    box.ShowSingleChoice(CLoadStr(started == 1 ? kStarted : kStartFailed));
}

void CDepthSounderDlg::OnCancel() {
    saveSettings();
    CXGDialog::OnCancel();
}

void CDepthSounderDlg::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}
