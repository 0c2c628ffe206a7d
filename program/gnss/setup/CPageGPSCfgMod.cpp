#include "program/gnss/setup/CPageGPSCfgMod.h"

#include "platform/framework/WaitCursor.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/gnss/setup/CGPSDlgCorrectionServers.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <cstring>

namespace {

enum Text : UINT {
    kTitle = 15191,
    kModemHeading = 15193,
    kModemModel = 15194,
    kModemDefault = 15195,
    kPin = 15196,
    kGsmUser = 15197,
    kGsmPassword = 15198,
    kApn = 15199,
    kExternalAntenna = 15931,
    kUmts = 16363,
    kDataPortHeading = 15932,
    kDataPort = 15933,
    kDataPortNone = 15934,
    kWiFiScan = 16714,
    kWiFiScanButton = 16715,
    kLinkHeading = 15935,
    kMode = 15936,
    kNetworkKind = 15209,
    kNetworkKindOther = 15211,
    kAddress = 15214,
    kPort = 15215,
    kDialNumber = 15201,
    kDialRetry = 15202,
    kProtocol = 15203,
    kDataRate = 15204,
    kElement = 15205,
    kElementFirst = 15206,
    kGga = 15937,
    kGgaOn = 15938,
    kGgaOff = 15939,
    kUser = 15212,
    kPassword = 15213,
    kMountpoint = 15306,
    kCaster = 15940,
    kPressToModify = 15941,
    kDescription = 15942,
    kBaseId = 15162,
    kDdnsProvider = 16324,
    kDdnsHost = 16325,
    kDdnsConnections = 16326,
    kNetworkTextInfo = 15946,
    kCasterTextInfo = 15947,
    kIntRTKTextInfo = 16543,
    kWiFiTextInfo = 16716,
    kNotAddress = 15948,
    kBadBaseId = 15949,
    kKeepQuestion = 15945,
    kScanTitle = 16719,
    kScanFailed = 16720,
    kNetworksTitle = 16718,
    kRescan = 27091,
    kKeyTitle = 16722,
    kKeyQuestion = 16721,
};
// Network kind 0 (15210 names another screen's text).
constexpr const wchar_t* kNetworkKindAuto = L"Automatic";
constexpr int kOkIcon = 594;
constexpr int kTreeInset = 20;
constexpr int kRover = structProfileG2::kTypeRover;
constexpr int kReference = structProfileG2::kTypeReference;
constexpr int kComPorts = 10;
constexpr int kWiFiTextLimit = 98;
// Modem options of the receiver model.
constexpr int kOptionNoAddressCheck = 0x1, kOptionPuk = 0x2, kOptionPin = 0x4, kOptionDataRate = 0x8,
              kOptionElement = 0x10, kOptionProtocol = 0x20, kOptionBand = 0x40, kOptionUmts = 0x80,
              kOptionDialRetry = 0x200, kOptionModemList = 0x400, kOptionConnections = 0x800;
constexpr std::uint32_t kFixedModemListModels[] = {0x100001, 0x100002};
constexpr std::uint32_t kReportingModels[] = {0x100040, 0x100080,   0x100100,   0x100800,  0x101000,
                                              0x104000, 0x80010002, 0x80010008, 0x80010020};
constexpr std::uint32_t kNetworkKindModels[] = {0x80010002, 0x80010008, 0x80010020};
constexpr std::uint32_t kLeica = 0x100000;
constexpr std::uint32_t kShortRateModel = 0x80010001;
const std::pair<const wchar_t*, int> kFixedModems[] = {
    {L"AirLink CDMA", 50},      {L"Motorola", 51},         {L"MultiTech Bell", 13},
    {L"MultiTech Verizon", 12}, {L"MultiTech AllTel", 15}, {L"Nokia", 52},
    {L"Siemens MC45", 9},       {L"Siemens MC75", 14},     {L"Sony Ericsson", 53}};
const std::pair<const wchar_t*, int> kDdnsProviders[] = {{L"dyndns.org", 1}, {L"no-ip.com", 2}};

// A mode of the list: its link kind, value, caption (a number, or a literal) and the profiles.
struct Mode {
    int link, value;
    UINT caption;
    const wchar_t* literal;
    int profiles; // 0 any
};
constexpr Mode kModes[] = {
    {8, 8, 15216, nullptr, kRover},
    {8, 16, 0, L"NTRIPv1", kReference},
    {8, 512, 0, L"NTRIPv2", kReference},
    {8, 8192, 0, L"NTRIP", kReference},
    {8, 4, 15208, nullptr, kRover},
    {8, 128, 15208, nullptr, kReference},
    {8, 32, 15294, nullptr, 0},
    {8, 2, 15200, nullptr, 0},
    {8, 64, 15151, nullptr, 0},
    {8, 1024, 16400, nullptr, 0},
    {8, 2048, 16439, nullptr, 0},
    {8, 4096, 0, L"intRTK", 0},
    {8, 256, 0, L"Dynamic DNS", kReference},
    {1024, 8, 15216, nullptr, kRover},
    {1024, 16, 0, L"NTRIPv1", kReference},
    {1024, 512, 0, L"NTRIPv2", kReference},
    {1024, 4, 15208, nullptr, kRover},
    {1024, 128, 15208, nullptr, kReference},
    {0x4000, 8, 15216, nullptr, kRover},
};

template <std::size_t N> bool isIn(std::uint32_t value, const std::uint32_t (&list)[N]) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

CString masked(const char* secret) {
    return CString(L'*', int(std::strlen(secret)));
}

void setHidden(COptionTreeItem* item, bool hidden) {
    if (item) item->SetHidden(hidden ? 1 : 0);
}

} // namespace

CPageGPSCfgMod::CPageGPSCfgMod(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {}

CPageGPSCfgMod::~CPageGPSCfgMod() {
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

int CPageGPSCfgMod::linkKind() const {
    return manager_.Profiles().CurrentProfile().correctionMode;
}

bool CPageGPSCfgMod::isReference() const {
    return manager_.Profiles().CurrentProfile().profileType == kReference;
}

// The demo profile plays a rover's recording: the page offers it what it offers a rover.
bool CPageGPSCfgMod::isRover() const {
    const int type = manager_.Profiles().CurrentProfile().profileType;
    return type == kRover || type == structProfileG2::kTypeDemo;
}

bool CPageGPSCfgMod::reportsModems() const {
    return isIn(std::uint32_t(manager_.Profiles().CurrentProfile().modelCode), kReportingModels);
}

bool CPageGPSCfgMod::showsNetworkKind() const {
    const std::uint32_t model = std::uint32_t(manager_.Profiles().CurrentProfile().modelCode);
    return CGPSConfig::GetMakeCode(model) == kLeica || isIn(model, kNetworkKindModels);
}

G2DataMobileConfig* CPageGPSCfgMod::modems() const {
    G2Base* driver = manager_.Driver();
    return driver ? &driver->mobileConfig : nullptr;
}

int* CPageGPSCfgMod::modeField() {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    switch (linkKind()) {
    case kModem:
        return &p.modem.mode;
    case kInternet:
        return &p.internetMode;
    case kWiFi:
        return &p.wifiMode;
    default:
        return nullptr;
    }
}

BOOL CPageGPSCfgMod::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(2);
    SetCancelButton(m_standardCaptions[0], kOkIcon, -1);
    CXGDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, options, kTree)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    tree_->SetNotify(1, this);
    BuildTree();
    SetLayoutPending();
    return TRUE;
}

void CPageGPSCfgMod::BuildTree() {
    COptionTree& tree = *tree_;
    tree.ShowWindow(SW_HIDE);
    tree.DeleteAllItems();
    tree.MoveItems();
    items_ = Items{};
    COptionTreeItem* root = nullptr;
    if (linkKind() == kModem) buildModem(root);
    if (linkKind() == kInternet) buildDataPort(root);
    if (linkKind() == kWiFi) buildWiFi(root);
    buildLink(root);
    UpdateVisibility();
    tree.ExpandAllItems();
    tree.ShowWindow(SW_SHOW);
    tree.SendUpdateMessage();
}

namespace {

COptionTreeItemComboBox* list(COptionTree& tree, COptionTreeItem* parent, const CString& label) {
    auto* item = tree.Insert<COptionTreeItemComboBox>(parent, label);
    item->CreateComboItem(0);
    return item;
}

COptionTreeItemCheckBox* box(COptionTree& tree, COptionTreeItem* parent, const CString& label, int checked) {
    auto* item = tree.Insert<COptionTreeItemCheckBox>(parent, label);
    item->CreateCheckBoxItem(checked ? 1 : 0, COptionTreeCheckButton::kShowCheck);
    return item;
}

COptionTreeItemEdit* field(COptionTree& tree, COptionTreeItem* parent, const CString& label,
                           const CString& text, int limit, DWORD options = 0) {
    auto* item = tree.Insert<COptionTreeItemEdit>(parent, label);
    item->CreateEditItem(options, 0, limit);
    item->SetWindowText(text);
    return item;
}

COptionTreeItemStatic* text(COptionTree& tree, COptionTreeItem* parent, const CString& label,
                            const CString& shown, bool button = false) {
    auto* item = tree.Insert<COptionTreeItemStatic>(parent, label);
    item->SetStaticText(shown);
    item->m_buttonLook = button ? 1 : 0;
    return item;
}

void fillNumbers(COptionTreeItemComboBox* list, int first, int last, int value) {
    for (int i = first; i <= last; ++i)
        list->AddItem(FormatText(L"%d", i), i);
    list->SelectItemData(value, 1);
}

} // namespace

void CPageGPSCfgMod::buildModem(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const structModelG2& m = manager_.Profiles().CurrentModel();
    const int options = m.modemOptions;
    COptionTreeItem* heading = tree.Insert<COptionTreeItem>(root, CLoadStr(kModemHeading));
    if (options & kOptionModemList) {
        items_.modemModel = list(tree, heading, CLoadStr(kModemModel));
        const std::uint32_t model = std::uint32_t(p.modelCode);
        if (isIn(model, kFixedModemListModels)) {
            for (const auto& [name, value] : kFixedModems)
                items_.modemModel->AddItem(name, value);
            items_.modemModel->SelectItemData(p.modem.modelSubType, 1);
        } else if (reportsModems()) {
            if (G2DataMobileConfig* devices = modems()) {
                for (int i = 0; i < devices->GetCount(); ++i)
                    if (devices->GetDeviceAt(i)->present == 1)
                        items_.modemModel->AddItem(devices->GetDeviceAt(i)->name, i);
                items_.modemModel->SelectItemData(devices->GetSelectedDevice(), 1);
            }
        } else {
            items_.modemModel->AddItem(CLoadStr(kModemDefault), 0);
        }
        if (items_.modemModel->GetCurSel() < 0 && items_.modemModel->GetCount() > 0)
            items_.modemModel->SetCurSel(0);
    }
    // The external-antenna flag of the modem is the model table's modem switch.
    if (m.modemSwitch == 1)
        items_.externalAntenna = box(tree, heading, CLoadStr(kExternalAntenna), p.modem.antennaExt);
    if (p.modem.model != 2 && p.modem.model != 4) return;
    if (options & kOptionBand) {
        items_.band = list(tree, heading, L"Band");
        items_.band->AddItem(L"850/1900 MHz (NA)", 0);
        items_.band->AddItem(L"900/1800 MHz (EU)", 1);
        items_.band->SelectItemData(p.gsmBand, 1);
    }
    if (options & kOptionUmts) items_.umts = box(tree, heading, CLoadStr(kUmts), p.gsmUMTS);
    const DWORD secretDigits = COptionTreeItemEdit::kNumber | COptionTreeItemEdit::kPassword;
    if (options & kOptionPin)
        items_.pin = field(tree, heading, CLoadStr(kPin), p.gsmPIN.GetText(), 99, secretDigits);
    if (options & kOptionPuk)
        items_.puk = field(tree, heading, L"PUK Code", p.gsmPUK.GetText(), 99, secretDigits);
    items_.apn = field(tree, heading, CLoadStr(kApn), p.gsmAPN.GetText(), 49);
    items_.gsmUser = field(tree, heading, CLoadStr(kGsmUser), p.gsmUsername.GetText(), 99);
    items_.gsmPassword = field(tree, heading, CLoadStr(kGsmPassword), p.gsmPassword.GetText(), 99,
                               COptionTreeItemEdit::kPassword);
}

void CPageGPSCfgMod::buildDataPort(COptionTreeItem* root) {
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    const structModelG2& m = manager_.Profiles().CurrentModel();
    // The rover and reference internet values of the model table.
    const int value = isReference() ? m.referenceModemOptions : m.roverModemOptions;
    if (!(isRover() || isReference()) || !(value & 0x1)) return;
    COptionTree& tree = *tree_;
    COptionTreeItem* heading = tree.Insert<COptionTreeItem>(root, CLoadStr(kDataPortHeading));
    items_.dataPort = list(tree, heading, CLoadStr(kDataPort));
    if (value & 0x2) items_.dataPort->AddItem(CLoadStr(kDataPortNone), 0);
    for (int com = 1; com <= kComPorts; ++com)
        if (com != p.port.Port) items_.dataPort->AddItem(FormatText(L"COM%d", com), com);
    items_.dataPort->SelectItemData(p.internetDataPort, 1);
    if (items_.dataPort->GetCurSel() < 0) items_.dataPort->SetCurSel(0);
}

void CPageGPSCfgMod::buildWiFi(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    COptionTreeItem* heading = tree.Insert<COptionTreeItem>(root, L"Wi-Fi");
    items_.wifiScan = text(tree, heading, CLoadStr(kWiFiScan), CLoadStr(kWiFiScanButton), true);
    items_.ssid = text(tree, heading, L"SSID", p.wifiSSID.GetText());
    items_.wifiKey = text(tree, heading, CLoadStr(kPassword), masked(p.wifiPassword.c_str()));
}

void CPageGPSCfgMod::fillModes() {
    int* value = modeField();
    const structModelG2& m = manager_.Profiles().CurrentModel();
    const int type = isRover() ? kRover : manager_.Profiles().CurrentProfile().profileType;
    // The internet and Wi-Fi modes of the model table.
    const int offered = linkKind() == kModem      ? m.modemModes
                        : linkKind() == kInternet ? m.modemTypeOptions
                                                  : m.roverModemOptions2;
    for (const Mode& mode : kModes)
        if (mode.link == linkKind() && (offered & mode.value) &&
            (mode.profiles == 0 || mode.profiles == type))
            items_.mode->AddItem(mode.literal ? CString(mode.literal) : CString(CLoadStr(mode.caption)),
                                 mode.value);
    if (!value) return;
    items_.mode->SelectItemData(*value, 1);
    if (items_.mode->GetCurSel() < 0 && items_.mode->GetCount() > 0) {
        items_.mode->SetCurSel(0);
        *value = items_.mode->GetSelectedData();
    }
}

void CPageGPSCfgMod::buildLink(COptionTreeItem* root) {
    COptionTree& tree = *tree_;
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const structModelG2& m = manager_.Profiles().CurrentModel();
    const int options = m.modemOptions;
    const std::uint32_t model = std::uint32_t(p.modelCode);
    Items& it = items_;
    it.linkHeading = tree.Insert<COptionTreeItem>(root, CLoadStr(kLinkHeading));
    COptionTreeItem* h = it.linkHeading;
    it.mode = list(tree, h, CLoadStr(kMode));
    fillModes();
    it.network = list(tree, h, CLoadStr(kNetworkKind));
    it.network->AddItem(kNetworkKindAuto, 0);
    it.network->AddItem(CLoadStr(kNetworkKindOther), 1);
    int kind = 2;
    for (const wchar_t* name : {L"i-MAX", L"MAX", L"VRS", L"FKP"})
        it.network->AddItem(name, kind++);
    it.network->SelectItemData(p.correctionNetwork, 1);
    it.pppAddress = field(tree, h, CLoadStr(kAddress), p.pppIPAddress.GetText(), 199);
    if (isReference()) it.pppAddress->COptionTreeItem::SetReadOnly(1);
    it.pppPort =
        field(tree, h, CLoadStr(kPort), GnssFieldCheck::PortText(p.pppPort), 5, COptionTreeItemEdit::kNumber);
    if (isRover()) it.dialNumber = field(tree, h, CLoadStr(kDialNumber), p.modem.dialNumber.GetText(), 29);
    if (options & kOptionDialRetry) {
        it.dialRetry = list(tree, h, CLoadStr(kDialRetry));
        fillNumbers(it.dialRetry, 1, 5, p.modem.dialRetry);
    }
    if (options & kOptionProtocol) {
        it.protocol = list(tree, h, CLoadStr(kProtocol));
        it.protocol->AddItem(L"Analog", 0);
        it.protocol->AddItem(L"ISDN v.110", 1);
        if (model != kShortRateModel) it.protocol->AddItem(L"ISDN v.120", 2);
        it.protocol->SelectItemData(p.gsmProtocol, 1);
    }
    if (options & kOptionDataRate) {
        it.dataRate = list(tree, h, CLoadStr(kDataRate));
        std::vector<std::pair<const wchar_t*, int>> rates = {
            {L"Autobauding", 0}, {L"2400", 5}, {L"4800", 6}, {L"9600", 7}};
        if (model == kShortRateModel)
            rates.push_back({L"14400", 17});
        else
            rates.insert(rates.end(), {{L"19200", 8}, {L"38400", 9}, {L"48000", 10}, {L"56000", 11}});
        for (const auto& [caption, value] : rates)
            it.dataRate->AddItem(caption, value);
        it.dataRate->SelectItemData(p.gsmDataRate, 1);
    }
    if (options & kOptionElement) {
        it.element = list(tree, h, CLoadStr(kElement));
        it.element->AddItem(CLoadStr(kElementFirst), 0);
        it.element->AddItem(CLoadStr(kElementFirst + 1), 1);
        it.element->SelectItemData(p.gsmElement, 1);
    }
    it.networkButton = text(tree, h, L"Network Settings", L"Press to Modify", true);
    for (UINT label : {kDescription, kAddress, kPort, kGga, kUser, kPassword})
        it.networkTexts.push_back(
            text(tree, it.networkButton,
                 label == kDescription ? CString(L"Description") : CString(CLoadStr(label)), CString()));
    it.networkPort = field(tree, h, CLoadStr(kPort), GnssFieldCheck::PortText(p.networkPort), 5,
                           COptionTreeItemEdit::kNumber);
    it.clientMountpoint = field(tree, h, CLoadStr(kMountpoint), p.ntripCasterMountpoint.GetText(), 99);
    it.casterButton = text(tree, h, CLoadStr(kCaster), CLoadStr(kPressToModify), true);
    for (UINT label : {kDescription, kAddress, kPort, kUser, kPassword})
        it.casterTexts.push_back(text(tree, it.casterButton, CLoadStr(label), CString()));
    it.serverAddress = field(tree, h, CLoadStr(kAddress), p.ntripIPAddress.GetText(), 199);
    it.serverPort = field(tree, h, CLoadStr(kPort), GnssFieldCheck::PortText(p.ntripPort), 5,
                          COptionTreeItemEdit::kNumber);
    it.serverMountpoint = field(tree, h, CLoadStr(kMountpoint), p.ntripCasterMountpoint.GetText(), 99);
    it.serverUser = field(tree, h, CLoadStr(kUser), p.ntripUsername.GetText(), 99);
    it.serverPassword =
        field(tree, h, CLoadStr(kPassword), p.ntripPassword.GetText(), 99, COptionTreeItemEdit::kPassword);
    it.netServerAddress = field(tree, h, CLoadStr(kAddress), p.netServerIPAddress.GetText(), 199);
    it.netServerPort = field(tree, h, CLoadStr(kPort), GnssFieldCheck::PortText(p.netServerPort), 5,
                             COptionTreeItemEdit::kNumber);
    it.baseId = field(tree, h, CLoadStr(kBaseId), p.netServerBaseID.GetText(), 99);
    it.intRTKButton = text(tree, h, L"intRTK Settings", CLoadStr(kPressToModify), true);
    for (const CString& label : {CString(CLoadStr(kDescription)), CString(CLoadStr(kAddress)),
                                 CString(CLoadStr(kPort)), CString(L"User ID"), CString(L"Station ID")})
        it.intRTKTexts.push_back(text(tree, it.intRTKButton, label, CString()));
    it.ddnsProvider = list(tree, h, CLoadStr(kDdnsProvider));
    for (const auto& [name, value] : kDdnsProviders)
        it.ddnsProvider->AddItem(name, value);
    it.ddnsProvider->SelectItemData(p.ddnsProvider, 1);
    it.ddnsHost = field(tree, h, CLoadStr(kDdnsHost), p.ddnsHostName.GetText(), 199);
    it.ddnsPort = field(tree, h, CLoadStr(kPort), GnssFieldCheck::PortText(p.ddnsPort), 5,
                        COptionTreeItemEdit::kNumber);
    it.ddnsUser = field(tree, h, CLoadStr(kUser), p.ddnsUsername.GetText(), 99);
    it.ddnsPassword =
        field(tree, h, CLoadStr(kPassword), p.ddnsPassword.GetText(), 99, COptionTreeItemEdit::kPassword);
    if (options & kOptionConnections) {
        it.ddnsConnections = list(tree, h, CLoadStr(kDdnsConnections));
        fillNumbers(it.ddnsConnections, 1, 10, p.ddnsConnectionsMax);
    }
    refreshServerTexts();
}

void CPageGPSCfgMod::refreshServerTexts() {
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    auto set = [](std::vector<COptionTreeItemStatic*>& texts, std::initializer_list<CString> values) {
        std::size_t i = 0;
        for (const CString& value : values)
            if (i < texts.size()) texts[i++]->SetStaticText(value);
    };
    set(items_.networkTexts,
        {p.networkDescription.GetText(), p.networkIPAddress.GetText(),
         GnssFieldCheck::PortText(p.networkPort), CString(CLoadStr(p.networkNMEA ? kGgaOn : kGgaOff)),
         p.networkUsername.GetText(), masked(p.networkPassword.c_str())});
    set(items_.casterTexts,
        {p.ntripDescription.GetText(), p.ntripIPAddress.GetText(), GnssFieldCheck::PortText(p.ntripPort),
         p.ntripUsername.GetText(), masked(p.ntripPassword.c_str())});
    set(items_.intRTKTexts,
        {p.intRTKDescription.GetText(), p.intRTKIPAddress.GetText(), GnssFieldCheck::PortText(p.intRTKPort),
         p.intRTKUserID.GetText(), p.intRTKStationID.GetText()});
    if (items_.ssid) items_.ssid->SetStaticText(p.wifiSSID.GetText());
    if (items_.wifiKey) items_.wifiKey->SetStaticText(masked(p.wifiPassword.c_str()));
}

void CPageGPSCfgMod::UpdateVisibility() {
    Items& it = items_;
    const structModelG2& m = manager_.Profiles().CurrentModel();
    bool simShown = true;
    if (reportsModems()) {
        G2DataMobileConfig* devices = modems();
        const G2DataMobileDeviceConfig* chosen =
            devices ? devices->GetDeviceAt(devices->GetSelectedDevice()) : nullptr;
        simShown = chosen && chosen->kindFlag == 1;
    }
    for (COptionTreeItem* sim : std::initializer_list<COptionTreeItem*>{it.band, it.umts, it.pin, it.puk,
                                                                        it.apn, it.gsmUser, it.gsmPassword})
        setHidden(sim, !simShown);

    std::vector<COptionTreeItem*> serverItems = {
        it.network,          it.pppAddress,     it.pppPort,          it.dialNumber,    it.dialRetry,
        it.protocol,         it.dataRate,       it.element,          it.networkButton, it.networkPort,
        it.clientMountpoint, it.casterButton,   it.serverAddress,    it.serverPort,    it.serverMountpoint,
        it.serverUser,       it.serverPassword, it.netServerAddress, it.netServerPort, it.baseId,
        it.intRTKButton,     it.ddnsProvider,   it.ddnsHost,         it.ddnsPort,      it.ddnsUser,
        it.ddnsPassword,     it.ddnsConnections};
    for (COptionTreeItem* item : serverItems)
        setHidden(item, true);
    const int link = linkKind();
    const int* value = const_cast<CPageGPSCfgMod*>(this)->modeField();
    const int mode = value ? *value : 0;
    auto show = [](std::initializer_list<COptionTreeItem*> shown) {
        for (COptionTreeItem* item : shown)
            setHidden(item, false);
    };
    const bool rover = isRover();
    if (link == kWiFi) {
        if (mode == 8) {
            show({it.casterButton});
            if (m.wifiLinkOption == 0) show({it.clientMountpoint});
        }
    } else if (link == kModem || link == kInternet) {
        switch (mode) {
        case 4:
            show({it.networkButton});
            break;
        case 8:
            show({it.casterButton});
            if (link == kModem && m.modemLinkOption == 0) show({it.clientMountpoint});
            break;
        case 128:
            if (link == kModem) show({it.networkPort});
            break;
        case 16:
        case 512:
        case 8192:
            show({it.serverAddress, it.serverPort});
            if (mode != 8192) show({it.serverMountpoint, it.serverPassword});
            if (mode == 512) show({it.serverUser});
            break;
        case 32:
            show({it.pppPort});
            if (!isReference()) show({it.pppAddress});
            break;
        case 2:
            show({it.dialNumber, it.dialRetry, it.protocol, it.dataRate, it.element});
            break;
        case 64:
        case 1024:
        case 2048:
            show({it.netServerAddress, it.netServerPort});
            if (mode != 1024 || rover) show({it.baseId});
            break;
        case 4096:
            show({it.intRTKButton});
            break;
        case 256:
            show({it.ddnsProvider, it.ddnsHost, it.ddnsPort, it.ddnsUser, it.ddnsPassword,
                  it.ddnsConnections});
            break;
        default:
            break;
        }
        if ((mode == 4 || mode == 8) && showsNetworkKind()) show({it.network});
    }
    if (it.baseId) it.baseId->COptionTreeItem::SetReadOnly(mode == 2048 && isReference() ? 1 : 0);
    tree_->RefreshTree();
    tree_->SendUpdateMessage();
}

BOOL CPageGPSCfgMod::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemClicked) onItemButton(note->opItem);
    return TRUE;
}

void CPageGPSCfgMod::onItemChanged(COptionTreeItem* item) {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    if (item == items_.mode && items_.mode->GetCurSel() >= 0) {
        if (linkKind() == kModem) p.modem.mode = items_.mode->GetSelectedData();
        if (linkKind() == kInternet) p.internetMode = items_.mode->GetSelectedData();
        UpdateVisibility();
    } else if (item == items_.modemModel && items_.modemModel->GetCurSel() >= 0) {
        if (reportsModems()) {
            if (G2DataMobileConfig* devices = modems())
                devices->SelectDevice(items_.modemModel->GetSelectedData());
        } else {
            p.modem.modelSubType = items_.modemModel->GetSelectedData();
        }
        UpdateVisibility();
    }
}

void CPageGPSCfgMod::onItemButton(COptionTreeItem* item) {
    if (!item) return;
    auto under = [item](const std::vector<COptionTreeItemStatic*>& texts) {
        return std::find(texts.begin(), texts.end(), item) != texts.end();
    };
    if (item == items_.networkButton)
        chooseServer(G2CorrectionServer::kTcpServer);
    else if (item == items_.casterButton)
        chooseServer(G2CorrectionServer::kCaster);
    else if (item == items_.intRTKButton)
        chooseServer(G2CorrectionServer::kUserStation);
    else if (item == items_.wifiScan)
        scanWiFi();
    else if (under(items_.networkTexts))
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kNetworkTextInfo));
    else if (under(items_.casterTexts))
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kCasterTextInfo));
    else if (under(items_.intRTKTexts))
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kIntRTKTextInfo));
    else if (item == items_.ssid || item == items_.wifiKey)
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kWiFiTextInfo));
    tree_->SendUpdateMessage();
}

void CPageGPSCfgMod::chooseServer(int type) {
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    const G2CorrectionServer* server = nullptr;
    {
        CGPSDlgCorrectionServers chooser(manager_, this);
        server = chooser.ChooseServer(type);
        if (server) {
            const G2CorrectionServer& s = *server;
            if (type == G2CorrectionServer::kTcpServer) {
                p.networkDescription.Set(s.description);
                p.networkIPAddress.Set(s.address);
                p.networkPort = s.port;
                p.networkNMEA = s.gga;
                p.networkUsername.Set(s.username);
                p.networkPassword.Set(s.password);
            } else if (type == G2CorrectionServer::kCaster) {
                if (s.address != p.ntripIPAddress.GetText() || s.port != p.ntripPort)
                    p.ntripCasterMountpoint.Clear();
                p.ntripDescription.Set(s.description);
                p.ntripIPAddress.Set(s.address);
                p.ntripPort = s.port;
                p.ntripUsername.Set(s.username);
                p.ntripPassword.Set(s.password);
                for (COptionTreeItemEdit* mount : {items_.clientMountpoint, items_.serverMountpoint})
                    if (mount) mount->SetWindowText(p.ntripCasterMountpoint.GetText());
            } else {
                p.intRTKDescription.Set(s.description);
                p.intRTKIPAddress.Set(s.address);
                p.intRTKPort = s.port;
                p.intRTKUserID.Set(s.userId);
                p.intRTKStationID.Set(s.stationId);
            }
            refreshServerTexts();
        }
    }
    CGnssServices::Current().SaveSettingsFile();
}

void CPageGPSCfgMod::scanWiFi() {
    G2Base* driver = manager_.Driver();
    int picked = -1;
    for (;;) {
        int scanned = 0;
        {
            CWaitCursor wait;
            scanned = driver ? driver->WiFiControl(1) : 0;
        }
        if (scanned != 1) {
            CPrompt(CLoadStr(kScanTitle), this).ShowSingleChoice(CLoadStr(kScanFailed));
            break;
        }
        CMenu1Dlg menu(this);
        menu.SetTitle(CLoadStr(kNetworksTitle));
        menu.SetButtonLayout(3);
        menu.SetOkButton(CLoadStr(kRescan));
        for (int i = 0; i < driver->wifiNetworks.GetCount(); ++i)
            menu.AddItem(driver->wifiNetworks.GetNetworkName(i), i, 0, 0, 1);
        const int answer = menu.Run(1);
        if (answer == CMenu1Dlg::kPicked) picked = menu.GetSelectedId();
        if (answer != 1) break;
    }
    if (picked >= 0 && driver && picked < driver->wifiNetworks.GetCount()) {
        const CString name = driver->wifiNetworks.GetNetworkName(picked);
        CPrompt ask(CLoadStr(kKeyTitle), this);
        ask.SetSecretInput(1);
        if (ask.AskText(FormatText(CString(CLoadStr(kKeyQuestion)).GetString(), name.GetString()), CString(),
                        kWiFiTextLimit) == 1) {
            structProfileG2& p = manager_.Profiles().CurrentProfile();
            CString why;
            if (GnssFieldCheck::CheckCommandText(name, kWiFiTextLimit, &why) != 1 ||
                GnssFieldCheck::CheckCommandText(ask.GetInputText(), kWiFiTextLimit, &why) != 1) {
                CPrompt(GetTitle(), this).ShowMessage(why);
            } else {
                p.wifiSSID.Set(name);
                p.wifiPassword.Set(ask.GetInputText());
                refreshServerTexts();
            }
        }
    }
    CGnssServices::Current().SaveSettingsFile();
}

void CPageGPSCfgMod::refuse(COptionTreeItem* item, const CString& message) {
    if (refused_) return;
    refused_ = true;
    refusedItem_ = item;
    refusal_ = message;
}

void CPageGPSCfgMod::StoreSettings() {
    refused_ = false;
    refusedItem_ = nullptr;
    refusal_.Empty();
    tree_->SetFocusedItem(nullptr);
    Items& it = items_;
    structProfileG2& p = manager_.Profiles().CurrentProfile();
    auto selected = [](COptionTreeItemComboBox* list, int& into) {
        if (list && list->GetCurSel() >= 0) into = list->GetSelectedData();
    };
    auto checked = [](COptionTreeItemCheckBox* box, int& into) {
        if (box) into = box->GetCheck();
    };
    // Text for a command: refused, and the profile kept, when it holds what a command cannot.
    auto command = [&](COptionTreeItemEdit* edit, auto& into, int limit) {
        if (!edit) return;
        const CString typed = edit->GetEditText();
        CString why;
        if (GnssFieldCheck::CheckCommandText(typed, limit, &why) != 1)
            refuse(edit, why);
        else
            into.Set(typed);
    };
    auto port = [&](COptionTreeItemEdit* edit, GnssTcpPort& into) {
        if (!edit) return;
        CString why;
        if (GnssFieldCheck::ParsePort(edit->GetEditText(), into, &why) != 1) refuse(edit, why);
    };
    if (it.mode && it.mode->GetCurSel() >= 0) {
        if (linkKind() == kModem) p.modem.mode = it.mode->GetSelectedData();
        if (linkKind() == kInternet) p.internetMode = it.mode->GetSelectedData();
    }
    if (it.modemModel && it.modemModel->GetCurSel() >= 0) {
        if (reportsModems()) {
            if (G2DataMobileConfig* devices = modems())
                devices->SelectDevice(it.modemModel->GetSelectedData());
        } else {
            p.modem.modelSubType = it.modemModel->GetSelectedData();
        }
    }
    checked(it.externalAntenna, p.modem.antennaExt);
    selected(it.dataPort, p.internetDataPort);
    command(it.pin, p.gsmPIN, 99);
    command(it.puk, p.gsmPUK, 99);
    command(it.apn, p.gsmAPN, 49);
    command(it.gsmUser, p.gsmUsername, 99);
    command(it.gsmPassword, p.gsmPassword, 99);
    selected(it.protocol, p.gsmProtocol);
    selected(it.dataRate, p.gsmDataRate);
    selected(it.element, p.gsmElement);
    selected(it.band, p.gsmBand);
    checked(it.umts, p.gsmUMTS);
    command(it.dialNumber, p.modem.dialNumber, 29);
    selected(it.dialRetry, p.modem.dialRetry);
    selected(it.network, p.correctionNetwork);
    command(it.pppAddress, p.pppIPAddress, 199);
    port(it.pppPort, p.pppPort);
    command(it.netServerAddress, p.netServerIPAddress, 199);
    port(it.netServerPort, p.netServerPort);
    command(it.baseId, p.netServerBaseID, 99);
    selected(it.ddnsProvider, p.ddnsProvider);
    command(it.ddnsHost, p.ddnsHostName, 199);
    port(it.ddnsPort, p.ddnsPort);
    command(it.ddnsUser, p.ddnsUsername, 99);
    command(it.ddnsPassword, p.ddnsPassword, 99);
    selected(it.ddnsConnections, p.ddnsConnectionsMax);
    // Shown only: a hidden one keeps what a server choice set.
    if (COptionTreeItem::IsShown(it.networkPort)) port(it.networkPort, p.networkPort);
    if (COptionTreeItem::IsShown(it.clientMountpoint) || COptionTreeItem::IsShown(it.serverMountpoint)) {
        COptionTreeItemEdit* mount =
            COptionTreeItem::IsShown(it.clientMountpoint) ? it.clientMountpoint : it.serverMountpoint;
        const CString name = mount->GetEditText();
        CString why;
        if (!name.IsEmpty() && GnssFieldCheck::CheckMountpoint(name, &why) != 1)
            refuse(mount, why);
        else
            p.ntripCasterMountpoint.Set(name);
    }
    if (COptionTreeItem::IsShown(it.serverAddress)) command(it.serverAddress, p.ntripIPAddress, 199);
    if (COptionTreeItem::IsShown(it.serverPort)) port(it.serverPort, p.ntripPort);
    if (COptionTreeItem::IsShown(it.serverUser)) command(it.serverUser, p.ntripUsername, 99);
    if (COptionTreeItem::IsShown(it.serverPassword)) command(it.serverPassword, p.ntripPassword, 99);
}

void CPageGPSCfgMod::selectItem(COptionTreeItem* item) {
    if (!item) return;
    tree_->EnsureVisible(item);
    tree_->SelectItems(nullptr, 0);
    item->Select(1);
    tree_->SetFocus();
}

int CPageGPSCfgMod::ValidateSettings() {
    if (refused_) {
        CPrompt(GetTitle(), this).ShowMessage(refusal_);
        selectItem(refusedItem_);
        return 0;
    }
    if (linkKind() != kModem) return 1;
    const structProfileG2& p = manager_.Profiles().CurrentProfile();
    const int options = manager_.Profiles().CurrentModel().modemOptions;
    UINT message = 0;
    COptionTreeItem* faulty = nullptr;
    auto address = [&](const CString& text, COptionTreeItem* item) {
        if (options & kOptionNoAddressCheck) return;
        if (!text.IsEmpty() && GnssFieldCheck::IsDottedAddress(text) != 1)
            message = kNotAddress, faulty = item;
    };
    switch (p.modem.mode) {
    case 4:
        address(p.networkIPAddress.GetText(),
                items_.networkTexts.size() > 1 ? items_.networkTexts[1] : nullptr);
        break;
    case 8:
    case 16:
    case 512:
        address(p.ntripIPAddress.GetText(), nullptr);
        break;
    case 32:
        address(p.pppIPAddress.GetText(), items_.pppAddress);
        break;
    case 64: {
        const char first = p.netServerBaseID.c_str()[0];
        if (first < '0' || first > '9') message = kBadBaseId, faulty = items_.baseId;
        break;
    }
    default:
        break;
    }
    if (message == 0) return 1;
    const CString question = CString(CLoadStr(message)) + L"\r\n" + CString(CLoadStr(kKeepQuestion));
    if (CPrompt(GetTitle(), this).AskYesNo(question, 1) != 1) return 1;
    selectItem(faulty);
    return 0;
}

void CPageGPSCfgMod::OnCancel() {
    StoreSettings();
    if (ValidateSettings() != 1) return;
    CGnssServices::Current().SaveSettingsFile();
    CXGDialog::OnOK();
}

void CPageGPSCfgMod::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}
