/*
 * Edits the correction link of the current profile in an option tree and starts or stops that
 * link. BuildTree makes the rows, FillTree loads them from the profile and UpdateVisibility hides
 * those that do not apply. A change comes in through OnNotify, is written to the profile by
 * onItemChanged and leads to a new fill; filled_ shuts out notices while a fill is running. OK
 * either stops a link, or saves, starts it and, for a caster link, asks for the mountpoint.
 */
#include "program/gnss/setup/CPageGPSCfgLnk.h"

#include "platform/framework/WaitCursor.h"
#include "program/gnss/CGnssScreenServices.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/link/CLinkServices.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/ui/CBTDeviceListDlg.h"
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
#include <type_traits>

namespace {

using ListEntry = CGPSConfig::ListEntry;
using Page = CPageGPSCfgLnk;

// String resource ids. kParityNone and kFlowNone are each the first of three consecutive ids,
// which fillSerial reaches by adding 1 and 2.
enum Text : UINT {
    kTitle = 27160,
    kStart = 15186,
    kStop = 15187,
    kStartHandheld = 15269,
    kClose = 26296,
    kLinkGroup = 16619,
    kLinkKind = 16620,
    kReceiverPort = 16621,
    kSettings = 16652,
    kSearch = 16636,
    kSerialGroup = 16622,
    kBaud = 16623,
    kDataBits = 16624,
    kParity = 16625,
    kStopBits = 16626,
    kFlow = 16627,
    kSecondPort = 15215,
    kDevices = 16190,
    kDevice = 16191,
    kDataGroup = 16628,
    kFormat = 16629,
    kMsgRTCM = 16630,
    kStationId = 16631,
    kTransformationGroup = 16135,
    kEnable = 16632,
    kUseGeoid = 16633,
    kUseTransformation = 16634,
    kUseProjection = 16635,
    kLoggingGroup = 16656,
    kFileName = 26859,
    kAnyStationText = 27366,
    kMountpointTitle = 15188,
    kNewMountpoint = 15189,
    kStoredMountpoint = 15190,
    kParityNone = 27171,
    kFlowNone = 27178,
};
constexpr const wchar_t* kHelp = L"gps_correction_link.htm";
constexpr int kIconStart = 3032, kIconStop = 3031, kIconOk = 594, kIconOkDisabled = 628, kNoIcon = 0;
constexpr int kTreeInset = 20;
constexpr int kReference = structProfileG2::kTypeReference;
constexpr int kRover = structProfileG2::kTypeRover;
constexpr int kCaster = 8;
constexpr int kRtcm2 = 1;
constexpr int kComPorts = 10;
// Port indexes run from 0 to 8; they index portNames and are turned into mask bits by
// PortIndexToBit.
constexpr int kReceiverPorts = 9;
constexpr std::uint32_t kNoLBandModel = 0x800008;
// With either value of rawLogFormats the logging group is shown; the file name row needs the
// first.
constexpr int kLogOnLinkRequest = 8, kLogOnLinkStart = 16;
// Rover models that take the correction settings as soon as the station id changes.
constexpr int kImmediateRoverModels[] = {0x20000001, 0x20000002};

// A caption is a string resource or, when literal is set, that fixed text; the resource id is then
// 0 and never loaded.
struct Caption {
    int kind;
    UINT text;
    const wchar_t* literal;
};

// Radio kinds in list order with their captions.
constexpr Caption kRadios[] = {
    {0x2, 27276, nullptr},       {0x2000000, 27200, nullptr},   {0x4000, 27281, nullptr},
    {0x4, 27282, nullptr},       {0x200000, 27200, nullptr},    {0x10000, 27198, nullptr},
    {0x8, 27279, nullptr},       {0x10, 27279, nullptr},        {0x4000000, 27279, nullptr},
    {0x20, 27279, nullptr},      {0x40, 27279, nullptr},        {0x20000, 27279, nullptr},
    {0x800, 27277, nullptr},     {0x1000, 0, L"Digital UHF I"}, {0x40000, 0, L"Digital UHF II"},
    {0x2000, 27277, nullptr},    {0x80, 27274, nullptr},        {0x100, 27278, nullptr},
    {0x200, 27280, nullptr},     {0x80000, 35558, nullptr},     {0x8000000, 35558, nullptr},
    {0x1000000, 35558, nullptr},
};
// The kinds are bits of the model's modemKinds and are listed in this order.
constexpr Caption kModems[] = {{2, 27176, nullptr}, {4, 27175, nullptr}, {8, 27165, nullptr}};

// The other link kinds in list order; rover 1 when only rovers (and the demo) are offered them.
struct LinkKind {
    // Both the bit tested in the model's correctionModes and the value stored in the profile's
    // correctionMode.
    int kind;
    UINT text;
    const wchar_t* literal;
    // Keeps the kind from a reference, except for the Internet link, which LinkKinds admits under
    // a condition of its own.
    bool roverOnly;
};
// The first kind the model offers becomes the choice when the profile's own is not available and
// no modem or radio comes before it. The top-bit kind needs the cast because 0x80000000 does not
// fit a positive int.
constexpr LinkKind kKinds[] = {
    {0x4000, 16717, nullptr, true}, {1024, 27197, nullptr, true},     {16, 27161, nullptr, true},
    {32, 27166, nullptr, true},     {0x8000, 0, L"Atlas", true},      {128, 27168, nullptr, true},
    {0x2000, 0, L"RTX", true},      {0x20000, 0, L"Star-Link", true}, {int(0x80000000), 27167, nullptr, true},
    {1, 27163, nullptr, true},      {256, 27181, nullptr, true},      {2, 27174, nullptr, false},
};
// A reference is offered modems only if the model has at least one of these modem modes, and the
// Internet link only with one of the modes in the next mask.
constexpr int kReferenceModemModes = 0x2 | 0x10 | 0x40 | 0x80 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000;
constexpr int kReferenceInternetModes = 0x10 | 0x40 | 0x80 | 0x200;

struct Rate {
    int bit, baud;
};
// Each rate with its bit in correctionBauds, in list order. A model with 0x800 and 0x2000 set
// offers 9600 and 19200, and 9600 is taken when the profile holds neither.
constexpr Rate kBauds[] = {{0x10, 300},      {0x20, 600},     {0x40, 1200},     {0x100, 2400},
                           {0x200, 4800},    {0x800, 9600},   {0x1000, 14400},  {0x2000, 19200},
                           {0x4000, 38400},  {0x8000, 56000}, {0x40000, 57600}, {0x10000, 128000},
                           {0x20000, 115200}};
// The second port's rates do not depend on the receiver model; 4800 is the fallback.
constexpr int kSecondBauds[] = {4800, 9600, 19200, 38400, 115200};

CString caption(UINT text, const wchar_t* literal) {
    return literal ? CString(literal) : CString(CLoadStr(text));
}

bool among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

void setHidden(COptionTreeItem* item, bool hidden) {
    if (item) item->SetHidden(hidden ? 1 : 0);
}

// Gives null both when the row and when its combo part cannot be made, so BuildTree needs one test
// per row.
COptionTreeItemComboBox* list(COptionTree& tree, COptionTreeItem* parent, UINT label) {
    auto* item = tree.Insert<COptionTreeItemComboBox>(parent, CLoadStr(label));
    if (item && !item->CreateComboItem(0)) return nullptr;
    return item;
}

COptionTreeItemCheckBox* box(COptionTree& tree, COptionTreeItem* parent, UINT label) {
    auto* item = tree.Insert<COptionTreeItemCheckBox>(parent, CLoadStr(label));
    if (item && !item->CreateCheckBoxItem(0, COptionTreeCheckButton::kShowCheck)) return nullptr;
    return item;
}

// A static row drawn as a button. Its click comes back as kItemClicked and is handled in
// onItemButton.
COptionTreeItemStatic* button(COptionTree& tree, COptionTreeItem* parent, UINT label) {
    auto* item = tree.Insert<COptionTreeItemStatic>(parent, CLoadStr(label));
    if (!item) return nullptr;
    item->SetStaticText(CLoadStr(kSearch));
    item->m_buttonLook = 1;
    return item;
}

// Clearing the list also drops its selection, so callers select again afterwards.
void refill(COptionTreeItemComboBox* list, const std::vector<ListEntry>& entries) {
    list->ResetContent();
    for (const ListEntry& e : entries)
        list->AddItem(e.text, e.value);
}

// Selects the value; without an entry of it, the first entry, whose value the field then takes.
void selectOrFirst(COptionTreeItemComboBox* list, int& field) {
    list->SelectItemData(field, 1);
    // An empty list leaves the field untouched.
    if (list->GetCurSel() >= 0 || list->GetCount() == 0) return;
    list->SetCurSel(0);
    field = list->GetSelectedData();
}

int selected(const COptionTreeItemComboBox* list, int fallback) {
    return list && list->GetCurSel() >= 0 ? list->GetSelectedData() : fallback;
}

} // namespace

// Creates the tree object alone; its window has to wait for OnInitDialog, when the dialog has one
// to be its parent.
CPageGPSCfgLnk::CPageGPSCfgLnk(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager), tree_(std::make_unique<COptionTree>()) {}

CPageGPSCfgLnk::~CPageGPSCfgLnk() {
    // Takes the window down while the tree object still exists, before the member is released.
    if (tree_->GetSafeHwnd()) tree_->DestroyWindow();
}

structProfileG2& CPageGPSCfgLnk::profile() {
    return manager_.Profiles().CurrentProfile();
}

const structModelG2& CPageGPSCfgLnk::model() {
    return manager_.Profiles().CurrentModel();
}

bool CPageGPSCfgLnk::isReference() {
    return profile().profileType == kReference;
}

G2Base* CPageGPSCfgLnk::driver() {
    return manager_.Driver();
}

// Lists modems, then radios, then the other kinds, packing two choices into one number: a modem or
// radio kind is added to its entry base, a plain kind stands for itself. So radio 0x4000 becomes
// kRadioEntry + 0x4000 and cannot be confused with link kind 0x4000. Readers tell the ranges apart
// by size, so kRadioEntry must lie above the plain kinds and kModemEntry above kRadioEntry plus
// the largest radio kind.
std::vector<ListEntry> CPageGPSCfgLnk::LinkKinds(int profileType, const structModelG2& m) {
    std::vector<ListEntry> entries;
    const bool reference = profileType == kReference;
    const auto offers = [&m](int kind) {
        // Unsigned on both sides, so the kind in the sign bit is tested like any other bit.
        return (std::uint32_t(m.correctionModes) & std::uint32_t(kind)) != 0;
    };
    if (offers(kLinkModem) && (!reference || (m.modemModes & kReferenceModemModes)))
        for (const Caption& c : kModems)
            if (m.modemKinds & c.kind) entries.push_back({caption(c.text, c.literal), kModemEntry + c.kind});
    if (offers(kLinkRadio))
        for (const Caption& c : kRadios)
            if (m.radioModels & c.kind) entries.push_back({caption(c.text, c.literal), kRadioEntry + c.kind});
    for (const LinkKind& k : kKinds) {
        if (!offers(k.kind) || (reference && k.roverOnly && k.kind != kLinkInternet)) continue;
        // For a reference, the Internet link depends on the modem type options rather than on the
        // rover-only mark.
        if (k.kind == kLinkInternet && reference && !(m.modemTypeOptions & kReferenceInternetModes)) continue;
        if (k.kind == kLinkLBand && m.modelCode == kNoLBandModel) continue;
        entries.push_back({caption(k.text, k.literal), k.kind});
    }
    return entries;
}

// Each link kind has its own port mask in the model. The entry's value is the port index, as
// correctionPort.Port stores it. A kind outside the switch gets an empty list.
std::vector<ListEntry> CPageGPSCfgLnk::ReceiverPorts(int linkKind, int radioKind, const structModelG2& m) {
    std::vector<ListEntry> entries;
    for (int i = 0; i < kReceiverPorts; ++i) {
        const int bit = CGPSConfig::PortIndexToBit(i);
        bool carries = false;
        switch (linkKind) {
        case kLinkCable:
            carries = m.mode2CorrectionPorts & bit;
            break;
        case kLinkModem:
            carries = m.modemCorrectionPorts & bit;
            break;
        case kLinkInternet:
            carries = m.mode1024CorrectionPorts & bit;
            break;
        case kLinkRadio: {
            const bool internal = m.radioPorts & bit;
            // A port that is also in radioPorts is offered only for the radio kinds the model
            // names for such ports. The other ports take any radio except 0x1000000.
            carries = (m.radioCorrectionPorts & bit) &&
                      (internal ? (m.radioModelsOnRadioPorts & radioKind) != 0 : radioKind != 0x1000000);
            break;
        }
        default:
            break;
        }
        if (carries) entries.push_back({CString(m.portNames[std::size_t(i)]), i});
    }
    return entries;
}

// The range depends on the correction format: format 1 allows 0 to 1023, format 16 allows 1 to 31,
// format 128 allows 1 to 1023. An unlisted format leaves the single id 0.
void CPageGPSCfgLnk::StationIdRange(int format, int& first, int& last) {
    first = 0;
    if (among(format, {1, 0x4000}))
        last = 1023;
    else if (among(format, {2, 32, 64, 2048, 8192}))
        last = 4095;
    else if (among(format, {4, 8, 4096}))
        last = 31;
    else if (among(format, {16, 512}))
        first = 1, last = 31;
    else if (format == 128)
        first = 1, last = 1023;
    else
        last = 0;
}

BOOL CPageGPSCfgLnk::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kStart), kIconStart, kNoIcon);
    SetCancelButton(CLoadStr(kClose));
    SetHelpPage(kHelp);
    CXGDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kTreeInset, kTreeInset);
    const DWORD options = COptionTree::kShadeExpandColumn | COptionTree::kShadeRootItems |
                          COptionTree::kNotify | COptionTree::kShowInfoWindow;
    // The window must exist before rows are inserted; the || keeps BuildTree from running when
    // Create fails.
    if (!tree_->Create(WS_CHILD | WS_VISIBLE, client, this, options, kTree) || BuildTree() != 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Follows the first build; later fills are screened by filled_ in OnNotify.
    tree_->SetNotify(1, this);
    SetLayoutPending();
    return TRUE;
}

int CPageGPSCfgLnk::BuildTree() {
    COptionTree& tree = *tree_;
    tree.DeleteAllItems();
    tree.MoveItems();
    // The old row pointers must go together with the rows just deleted.
    items_ = Items{};
    // No format has a range of -1 to -1, so the first fillStationIds is certain to fill the list.
    firstId_ = lastId_ = -1;
    Items& it = items_;
    it.linkGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kLinkGroup));
    it.linkKind = list(tree, it.linkGroup, kLinkKind);
    it.port = list(tree, it.linkGroup, kReceiverPort);
    it.settings = button(tree, it.linkGroup, kSettings);
    it.serialGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kSerialGroup));
    it.baud = list(tree, it.serialGroup, kBaud);
    it.dataBits = list(tree, it.serialGroup, kDataBits);
    it.parity = list(tree, it.serialGroup, kParity);
    it.stopBits = list(tree, it.serialGroup, kStopBits);
    it.flow = list(tree, it.serialGroup, kFlow);
    // Carries the same caption as the receiver's serial group; the link kind decides which of the
    // two has rows to show.
    it.secondGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kSerialGroup));
    it.secondPort = list(tree, it.secondGroup, kSecondPort);
    it.secondBaud = list(tree, it.secondGroup, kBaud);
    it.deviceButton = button(tree, it.secondGroup, kDevices);
    it.device = list(tree, it.secondGroup, kDevice);
    it.dataGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kDataGroup));
    it.format = list(tree, it.dataGroup, kFormat);
    it.msgRTCM = list(tree, it.dataGroup, kMsgRTCM);
    it.stationId = list(tree, it.dataGroup, kStationId);
    it.transformationGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kTransformationGroup));
    it.enable = box(tree, it.transformationGroup, kEnable);
    it.useGeoid = box(tree, it.transformationGroup, kUseGeoid);
    it.useTransformation = box(tree, it.transformationGroup, kUseTransformation);
    it.useProjection = box(tree, it.transformationGroup, kUseProjection);
    it.loggingGroup = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kLoggingGroup));
    it.logging = box(tree, it.loggingGroup, kEnable);
    it.fileName = tree.Insert<COptionTreeItemEdit>(it.loggingGroup, CLoadStr(kFileName));
    // A negative name length from the model counts as 0.
    if (it.fileName && !it.fileName->CreateEditItem(0, 0, std::max(0, model().logNameLength)))
        it.fileName = nullptr;
    // One test covers all rows. The fill and visibility methods rely on it and use these pointers
    // without checking them.
    const bool made = it.linkGroup && it.linkKind && it.port && it.settings && it.serialGroup && it.baud &&
                      it.dataBits && it.parity && it.stopBits && it.flow && it.secondGroup && it.secondPort &&
                      it.secondBaud && it.deviceButton && it.device && it.dataGroup && it.format &&
                      it.msgRTCM && it.stationId && it.transformationGroup && it.enable && it.useGeoid &&
                      it.useTransformation && it.useProjection && it.loggingGroup && it.logging &&
                      it.fileName;
    if (!made) return 0;
    tree.ExpandAllItems();
    FillTree();
    tree.SendUpdateMessage();
    return 1;
}

void CPageGPSCfgLnk::fillLinkKinds() {
    structProfileG2& p = profile();
    refill(items_.linkKind, LinkKinds(p.profileType, model()));
    // Packs the profile's mode and kind the way LinkKinds does, so the two can be compared as one
    // number.
    const int current = p.correctionMode == kLinkRadio   ? kRadioEntry + p.radioModel
                        : p.correctionMode == kLinkModem ? kModemEntry + p.modem.model
                                                         : p.correctionMode;
    items_.linkKind->SelectItemData(current, 1);
    // Without a matching entry the first one is taken and unpacked into the profile, so the rest
    // of the fill works with a link the model offers.
    if (items_.linkKind->GetCurSel() >= 0 || items_.linkKind->GetCount() == 0) return;
    items_.linkKind->SetCurSel(0);
    const int data = items_.linkKind->GetSelectedData();
    // The top-bit kind is negative as an int and so falls in this branch with the other plain
    // kinds. onItemChanged unpacks in the same way; the two must stay alike.
    if (data < kRadioEntry) {
        p.correctionMode = data;
    } else if (data < kModemEntry) {
        p.correctionMode = kLinkRadio;
        p.radioModel = data - kRadioEntry;
    } else {
        p.correctionMode = kLinkModem;
        p.modem.model = data - kModemEntry;
    }
}

// Must follow fillLinkKinds, because the port list depends on the mode and radio it may have
// changed. Port and baud fall back to the first entry and change the profile; parity, data bits,
// stop bits and flow are merely selected.
void CPageGPSCfgLnk::fillSerial() {
    structProfileG2& p = profile();
    const structModelG2& m = model();
    structPortSettings& port = p.correctionPort;
    refill(items_.port, ReceiverPorts(p.correctionMode, p.radioModel, m));
    selectOrFirst(items_.port, port.Port);
    std::vector<ListEntry> bauds;
    for (const Rate& r : kBauds)
        if (m.correctionBauds & r.bit) bauds.push_back({FormatText(L"%d", r.baud), r.baud});
    refill(items_.baud, bauds);
    selectOrFirst(items_.baud, port.Baud);
    refill(items_.parity,
           {{CLoadStr(kParityNone), 0}, {CLoadStr(kParityNone + 1), 1}, {CLoadStr(kParityNone + 2), 2}});
    items_.parity->SelectItemData(port.Parity, 1);
    refill(items_.dataBits, {{L"7", 7}, {L"8", 8}});
    items_.dataBits->SelectItemData(port.DataBits, 1);
    refill(items_.stopBits, {{L"1", 1}, {L"2", 2}});
    items_.stopBits->SelectItemData(port.StopBits, 1);
    std::vector<ListEntry> flows;
    // Bit i of the mask stands for flow value i: a mask of 5 offers values 0 and 2.
    for (int i = 0; i < 3; ++i)
        if (m.correctionFlowControls & (1 << i)) flows.push_back({CLoadStr(kFlowNone + UINT(i)), i});
    refill(items_.flow, flows);
    items_.flow->SelectItemData(port.Flow, 1);
}

void CPageGPSCfgLnk::fillSecondPort() {
    structPortSettings& second = profile().serialRTKPort;
    // COM ports are stored under their own number, Bluetooth under the special value kBluetooth.
    std::vector<ListEntry> ports = {{L"Bluetooth", kBluetooth}};
    for (int com = 1; com <= kComPorts; ++com)
        ports.push_back({FormatText(L"COM%d", com), com});
    refill(items_.secondPort, ports);
    items_.secondPort->SelectItemData(second.Port, 1);
    std::vector<ListEntry> bauds;
    for (int baud : kSecondBauds)
        bauds.push_back({FormatText(L"%d", baud), baud});
    refill(items_.secondBaud, bauds);
    selectOrFirst(items_.secondBaud, second.Baud);
    items_.device->ResetContent();
    // The profile keeps the device by its user name, while the row's data is the index in the
    // collection. If two devices share the name the later one is chosen; with no match -1 is
    // looked for.
    int chosen = -1;
    if (const CBTDeviceCollection* devices = CLinkServices::Current().GetBTDeviceCollection())
        for (int i = 0; i < devices->GetCount(); ++i) {
            items_.device->AddItem(devices->GetAt(i)->GetUserName(), i);
            if (devices->GetAt(i)->GetUserName() == second.BluetoothUserName) chosen = i;
        }
    items_.device->SelectItemData(chosen, 1);
}

void CPageGPSCfgLnk::fillStationIds() {
    structProfileG2& p = profile();
    int first = 0, last = 0;
    StationIdRange(p.correctionMessage, first, last);
    // The list can run to 4096 ids, so it is rebuilt only when the range differs from the one
    // already in it.
    if (first != firstId_ || last != lastId_) {
        items_.stationId->ResetContent();
        if (!isReference()) items_.stationId->AddItem(CLoadStr(kAnyStationText), kAnyStation);
        for (int id = first; id <= last; ++id)
            items_.stationId->AddItem(FormatText(L"%d", id), id);
        firstId_ = first;
        lastId_ = last;
    }
    // An id outside the new range falls back to the first entry. After a change to a format ending
    // at 1023, a stored 2000 becomes kAnyStation on a rover and 0 on a reference.
    selectOrFirst(items_.stationId, p.reference.id);
}

// Loads all rows from the profile. Some steps also correct the profile, and later steps read those
// corrections, so the order matters: link kind before serial port, format before station ids, and
// visibility last.
void CPageGPSCfgLnk::FillTree() {
    CWaitCursor wait;
    // While this is 0, OnNotify drops the tree's notices and StopLink does nothing, so filling a
    // row is not taken for a user's change.
    filled_ = 0;
    structProfileG2& p = profile();
    const structModelG2& m = model();
    fillLinkKinds();
    fillSerial();
    fillSecondPort();
    CGPSConfig& set = manager_.Profiles();
    refill(items_.format, set.CorrectionFormats());
    selectOrFirst(items_.format, p.correctionMessage);
    std::vector<ListEntry> kinds;
    for (const ListEntry& e :
         std::initializer_list<ListEntry>{{L"RTK", 1}, {L"DGPS", 2}, {L"RTK and DGPS", 4}})
        if (m.rtcmKinds & e.value) kinds.push_back(e);
    refill(items_.msgRTCM, kinds);
    selectOrFirst(items_.msgRTCM, p.correctionMsgRTCM);
    // Follows the format's selection, since selectOrFirst may have changed the format that sets
    // the id range.
    fillStationIds();
    items_.enable->SetCheck(p.rtcmTransformationEnable);
    items_.useGeoid->SetCheck(p.rtcmUseGeoid);
    items_.useTransformation->SetCheck(p.rtcmUseTransformation);
    items_.useProjection->SetCheck(p.rtcmUseProjection);
    items_.logging->SetCheck(p.rawLoggingActive);
    items_.fileName->SetWindowText(p.rawLoggingFilename.GetText());
    UpdateVisibility();
    tree_->SendUpdateMessage();
    UpdateLinkButton();
    filled_ = 1;
}

// Starts with everything shown and then hides in steps, several of which look at what earlier ones
// have hidden. It also clears transformation flags in the profile whose precondition is gone, so
// it does more than display.
void CPageGPSCfgLnk::UpdateVisibility() {
    Items& it = items_;
    structProfileG2& p = profile();
    const structModelG2& m = model();
    const int kind = p.correctionMode;
    const std::vector<COptionTreeItem*> all = {it.linkGroup,
                                               it.linkKind,
                                               it.port,
                                               it.settings,
                                               it.serialGroup,
                                               it.baud,
                                               it.dataBits,
                                               it.parity,
                                               it.stopBits,
                                               it.flow,
                                               it.secondGroup,
                                               it.secondPort,
                                               it.secondBaud,
                                               it.deviceButton,
                                               it.device,
                                               it.dataGroup,
                                               it.format,
                                               it.msgRTCM,
                                               it.stationId,
                                               it.transformationGroup,
                                               it.enable,
                                               it.useGeoid,
                                               it.useTransformation,
                                               it.useProjection,
                                               it.loggingGroup,
                                               it.logging,
                                               it.fileName};
    for (COptionTreeItem* item : all)
        setHidden(item, false);
    const std::vector<COptionTreeItem*> serial = {it.baud, it.dataBits, it.parity, it.stopBits, it.flow};
    auto hideReceiverPort = [&] {
        setHidden(it.port, true);
        for (COptionTreeItem* item : serial)
            setHidden(item, true);
    };
    setHidden(it.settings, among(kind, {1, 2, 16, 128, 256, 0x2000, 0x20000, int(0x80000000)}));
    // These kinds use neither a receiver port, the second port nor the correction data rows, which
    // leaves little more than the link group.
    if (among(kind, {1, 16, 32, 0x2000, 0x8000, 0x20000, int(0x80000000)})) {
        hideReceiverPort();
        setHidden(it.secondGroup, true);
        setHidden(it.dataGroup, true);
        setHidden(it.transformationGroup, true);
    } else if (kind == kLinkCable || kind == kLinkRadio) {
        setHidden(it.secondGroup, true);
        setHidden(it.transformationGroup, true);
    } else if (kind == kLinkModem || kind == kLinkWiFi) {
        setHidden(it.secondGroup, true);
        G2Base* d = driver();
        // The driver decides whether the receiver can take the transformation for this profile;
        // without a driver the answer is no and the flag is cleared.
        if (!d || d->SupportsRTCMTransformation(p, 1) != 1) {
            setHidden(it.transformationGroup, true);
            p.rtcmTransformationEnable = 0;
        }
        if (kind == kLinkWiFi) hideReceiverPort();
    } else if (kind == kLinkInternet) {
        setHidden(it.secondGroup, true);
        const int value = isReference() ? m.referenceModemOptions : m.roverModemOptions;
        // The receiver port rows stay for the Internet link only if the profile has a data port
        // set, the option for its role is not 2 and the port mask is not exactly 1.
        if (p.internetDataPort == 0 || value == 2 || m.mode1024CorrectionPorts == 1) hideReceiverPort();
    } else if (kind == kLinkSecondPort) {
        hideReceiverPort();
        setHidden(it.transformationGroup, true);
        // Bluetooth needs a device and no baud rate; a COM port is the other way round.
        const bool bluetooth = p.serialRTKPort.Port == kBluetooth;
        setHidden(it.secondBaud, bluetooth);
        setHidden(it.deviceButton, !bluetooth);
        setHidden(it.device, !bluetooth);
    }
    // Applies whatever the link kind is. A port in radioPorts hides the line settings; the baud
    // rate remains only for a radio link on a model with radioPortOption set.
    if (m.radioPorts & CGPSConfig::PortIndexToBit(p.correctionPort.Port)) {
        for (COptionTreeItem* item : {it.parity, it.dataBits, it.stopBits, it.flow})
            setHidden(item, true);
        if (!(kind == kLinkRadio && m.radioPortOption != 0)) setHidden(it.baud, true);
    }
    // setHidden can also show a row again, so the present state is included here and below;
    // otherwise a row hidden above would come back whenever the model allows editing it.
    setHidden(it.baud, it.baud->IsHidden() || m.correctionBauds == 0);
    setHidden(it.parity, it.parity->IsHidden() || m.parityEditable == 0);
    setHidden(it.dataBits, it.dataBits->IsHidden() || m.dataBitsEditable == 0);
    setHidden(it.stopBits, it.stopBits->IsHidden() || m.stopBitsEditable == 0);
    setHidden(it.flow, it.flow->IsHidden() || m.correctionFlowControls == 0);
    // A group without a visible row would leave a bare heading.
    if (std::all_of(serial.begin(), serial.end(), [](COptionTreeItem* i) { return i->IsHidden(); }))
        setHidden(it.serialGroup, true);
    if (it.secondGroup->IsHidden() && it.secondBaud->IsHidden() && it.deviceButton->IsHidden() &&
        it.device->IsHidden())
        setHidden(it.secondPort, true);
    // The RTCM message kind matters only to a reference sending format 1.
    setHidden(it.msgRTCM, !(isReference() && p.correctionMessage == kRtcm2));
    const int instrument = CSettingsOwnerServices::Current().GetInstType();
    if ((instrument == kRover || instrument == kReference) && m.referenceIdSupported == 0)
        setHidden(it.stationId, true);
    // Precedes the cascade below, which then clears the dependent flags of a reference as well.
    if (isReference()) {
        p.rtcmTransformationEnable = 0;
        setHidden(it.transformationGroup, true);
    }
    // The flags form a chain: geoid and transformation need enable, and projection needs
    // transformation. With enable 1, transformation 0 and projection 1, the projection flag is
    // stored as 0 and its row disappears.
    if (p.rtcmTransformationEnable == 0) {
        p.rtcmUseGeoid = p.rtcmUseTransformation = p.rtcmUseProjection = 0;
        for (COptionTreeItem* item : {it.useGeoid, it.useTransformation, it.useProjection})
            setHidden(item, true);
    }
    if (p.rtcmUseTransformation == 0) {
        p.rtcmUseProjection = 0;
        setHidden(it.useProjection, true);
    }
    // The steps above may have cleared flags, so the boxes are set again from the profile.
    it.useGeoid->SetCheck(p.rtcmUseGeoid);
    it.useTransformation->SetCheck(p.rtcmUseTransformation);
    it.useProjection->SetCheck(p.rtcmUseProjection);
    it.enable->SetCheck(p.rtcmTransformationEnable);
    setHidden(it.loggingGroup, !among(m.rawLogFormats, {kLogOnLinkRequest, kLogOnLinkStart}));
    // The name row needs the on-request log format, logging switched on and a rover profile.
    setHidden(it.fileName,
              !(m.rawLogFormats == kLogOnLinkRequest && p.rawLoggingActive == 1 && !isReference()));
    tree_->RefreshTree();
}

void CPageGPSCfgLnk::UpdateLinkButton() {
    G2Base* d = driver();
    // A link whose caster stream gave up has stopped: Start starts it again.
    const bool running = d && d->IsDataLinkStarted() == 1 && d->Internet().HasGivenUp() != 1;
    // A reference whose driver has baseSetUp at 0 also gets the Stop caption.
    const bool stops = running || (d && isReference() && d->baseSetUp == 0);
    if (stops)
        SetOkButton(CLoadStr(kStop), kIconStop, kNoIcon);
    else if (profile().correctionMode == kLinkHandheld)
        SetOkButton(CLoadStr(kStartHandheld), kIconOk, kIconOkDisabled);
    else
        SetOkButton(CLoadStr(kStart), kIconStart, kNoIcon);
    // OnOK goes by this value, so what the button does always agrees with its caption.
    start_ = stops ? 0 : 1;
    UpdateButtons();
}

// Sets the role, 2 for a reference and 1 for a rover, before the task that reads nothing from this
// page but its driver. Gives 0 without a driver, else the task's answer, of which OnOK accepts
// only 1.
int CPageGPSCfgLnk::StartLink() {
    G2Base* d = driver();
    if (!d) return 0;
    d->dataLinkStartKind = isReference() ? 2 : 1;
    if (isReference()) d->dataLinkReference = nullptr;
    return d->RunTask(2, CString());
}

// Does nothing during a fill, without a driver or when no link is started, so callers need not
// check first.
void CPageGPSCfgLnk::StopLink() {
    G2Base* d = driver();
    if (filled_ != 1 || !d || d->IsDataLinkStarted() != 1) return;
    d->RunTask(3, CString());
}

BOOL CPageGPSCfgLnk::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    if (UINT(wp) != kTree || !lp) return CXGDialog::OnNotify(wp, lp, result);
    const auto* note = reinterpret_cast<const NMOPTIONTREE*>(lp);
    if (result) *result = 0;
    // Notices sent while rows are being filled end here, marked as handled.
    if (!note->opItem || filled_ != 1) return TRUE;
    if (int(note->hdr.code) == COptionTree::kItemChanged) onItemChanged(note->opItem);
    if (int(note->hdr.code) == COptionTree::kItemClicked) onItemButton(note->opItem);
    return TRUE;
}

void CPageGPSCfgLnk::onItemChanged(COptionTreeItem* item) {
    Items& it = items_;
    structProfileG2& p = profile();
    // A setting must not change under a running link, so the link is stopped first. The station id
    // of a rover is the exception and may change while the link runs.
    if (item != it.stationId || isReference()) StopLink();
    // Stores the choice and returns true only if the changed row is this list with a selection. In
    // the || chains below the search therefore ends at the row that changed, which is why the
    // first chain needs no body.
    auto take = [item](COptionTreeItemComboBox* list, int& field) {
        if (item != list || list->GetCurSel() < 0) return false;
        field = list->GetSelectedData();
        return true;
    };
    if (item == it.linkKind && it.linkKind->GetCurSel() >= 0) {
        const int data = it.linkKind->GetSelectedData();
        if (data < kRadioEntry) {
            p.correctionMode = data;
        } else if (data < kModemEntry) {
            p.correctionMode = kLinkRadio;
            p.radioModel = data - kRadioEntry;
        } else {
            p.correctionMode = kLinkModem;
            p.modem.model = data - kModemEntry;
        }
    } else if (take(it.port, p.correctionPort.Port) || take(it.baud, p.correctionPort.Baud) ||
               take(it.parity, p.correctionPort.Parity) || take(it.dataBits, p.correctionPort.DataBits) ||
               take(it.stopBits, p.correctionPort.StopBits) || take(it.flow, p.correctionPort.Flow) ||
               take(it.msgRTCM, p.correctionMsgRTCM)) {
    } else if (take(it.format, p.correctionMessage)) {
        // Choosing format 1 puts the message kind back to 1, RTK.
        if (p.correctionMessage == kRtcm2) p.correctionMsgRTCM = 1;
    } else if (take(it.stationId, p.reference.id)) {
        const bool immediate = std::find(std::begin(kImmediateRoverModels), std::end(kImmediateRoverModels),
                                         p.modelCode) != std::end(kImmediateRoverModels);
        // Just the listed rover models are sent the correction settings straight away; for the
        // others the id is only stored in the profile.
        if (!isReference() && immediate)
            if (G2Base* d = driver()) d->SetRoverCorrections(p.correctionMessage);
    } else if (item == it.enable || item == it.useGeoid || item == it.useTransformation ||
               item == it.useProjection || item == it.logging) {
        auto* box = static_cast<COptionTreeItemCheckBox*>(item);
        // Binds to the profile flag of the clicked box, so one assignment serves all five; logging
        // is what remains after the four tests.
        int& field = item == it.enable              ? p.rtcmTransformationEnable
                     : item == it.useGeoid          ? p.rtcmUseGeoid
                     : item == it.useTransformation ? p.rtcmUseTransformation
                     : item == it.useProjection     ? p.rtcmUseProjection
                                                    : p.rawLoggingActive;
        field = box->GetCheck();
        UpdateVisibility();
    } else if (item == it.fileName) {
        // A refused name returns before the refill, leaving the row selected for another try.
        if (!storeFileName()) return;
        UpdateVisibility();
    } else if (take(it.secondPort, p.serialRTKPort.Port) || take(it.secondBaud, p.serialRTKPort.Baud)) {
        UpdateVisibility();
    } else if (item == it.device && it.device->GetCurSel() >= 0) {
        CBTDeviceCollection* devices = CLinkServices::Current().GetBTDeviceCollection();
        // Without a device collection a null device is handed over.
        p.serialRTKPort.SetBluetoothDevice(devices ? devices->GetAt(it.device->GetSelectedData()) : nullptr,
                                           devices);
        UpdateVisibility();
    }
    // One choice can change the entries of other lists, such as ports after the link kind or ids
    // after the format, so everything is filled again.
    FillTree();
}

bool CPageGPSCfgLnk::storeFileName() {
    const CString typed = items_.fileName->GetEditText();
    CString why;
    // The model's name length is the limit; when it gives none, the capacity of the profile's text
    // field applies.
    const int limit = model().logNameLength > 0
                          ? model().logNameLength
                          : int(std::remove_reference_t<decltype(profile().rawLoggingFilename)>::kMaxLength);
    if (GnssFieldCheck::CheckCommandText(typed, limit, &why) != 1) {
        CPrompt(GetTitle(), this).ShowMessage(why);
        // Puts the stored name back, then scrolls to the row and selects it, so the user sees
        // which entry the message was about.
        items_.fileName->SetWindowText(profile().rawLoggingFilename.GetText());
        tree_->EnsureVisible(items_.fileName);
        tree_->SelectItems(nullptr, 0);
        items_.fileName->Select(1);
        return false;
    }
    profile().rawLoggingFilename.Set(typed);
    return true;
}

void CPageGPSCfgLnk::onItemButton(COptionTreeItem* item) {
    if (item == items_.settings)
        openLinkSettings();
    else if (item == items_.deviceButton)
        pickDevice();
}

// Stops the link, opens the settings that belong to the link kind and refills, as those screens
// may have changed the profile. Kinds outside the three branches open nothing.
void CPageGPSCfgLnk::openLinkSettings() {
    StopLink();
    CGPSConfig& set = manager_.Profiles();
    const int kind = profile().correctionMode;
    if (kind == kLinkRadio || kind == kLinkLBand) {
        set.EditRadio(kind, this);
    } else if (among(kind, {kLinkModem, kLinkInternet, kLinkWiFi})) {
        set.EditModem(this);
    } else if (kind == kLinkAtlas) {
        CGnssScreenServices::Current().RunTask(CGnssScreenServices::Task::LBand, kLinkAtlas, manager_, this);
        // The L-band screen is opened directly rather than through the profile set, and the
        // settings are saved here.
        CGnssServices::Current().SaveSettingsFile();
    }
    // Clears the started mark whichever screen ran, so the link has to be started anew with the
    // changed settings.
    if (G2Base* d = driver()) d->SetDataLinkStarted(0);
    FillTree();
}

void CPageGPSCfgLnk::pickDevice() {
    StopLink();
    CBTDeviceCollection* devices = CLinkServices::Current().GetBTDeviceCollection();
    CBTDeviceListDlg dialog;
    // With no device chosen the list opens at index 0.
    dialog.SetDevices(devices, std::max(0, selected(items_.device, 0)), nullptr);
    if (dialog.DoModal() == IDOK) {
        // Starts at no choice; the profile changes only if the collection returns a device for the
        // picked index.
        int picked = -1;
        dialog.GetSelectedIndex(picked);
        if (devices && devices->GetAt(picked))
            profile().serialRTKPort.SetBluetoothDevice(devices->GetAt(picked), devices);
    }
    FillTree();
}

// True when corrections will come from a caster, so a mountpoint is needed. For the modem and
// Wi-Fi links the model's link option must be 1 as well; the Internet link depends on its mode
// alone.
bool CPageGPSCfgLnk::goesToCaster() {
    const structProfileG2& p = profile();
    const structModelG2& m = model();
    switch (p.correctionMode) {
    case kLinkInternet:
        return p.internetMode == kCaster;
    case kLinkModem:
        return p.modem.mode == kCaster && m.modemLinkOption == 1;
    case kLinkWiFi:
        return p.wifiMode == kCaster && m.wifiLinkOption == 1;
    default:
        return false;
    }
}

// Offers a new mountpoint and, if the profile has one, the stored one. True means a choice was
// carried through; false keeps the link page open.
bool CPageGPSCfgLnk::chooseMountpoint() {
    structProfileG2& p = profile();
    CMenu1Dlg menu(this);
    menu.SetTitle(CLoadStr(kMountpointTitle));
    menu.AddItem(CLoadStr(kNewMountpoint), 0, 0, 0, 1);
    if (!p.ntripCasterMountpoint.IsEmpty())
        menu.AddItem(CString(CLoadStr(kStoredMountpoint)) + p.ntripCasterMountpoint.GetText() + L"'", 1, 0, 0,
                     1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return false;
    if (menu.GetSelectedId() == 0) {
        CGPSDlgNTRIP choice(manager_, this);
        if (choice.DoModal() == 1) return true;
        // The link was started before this question, so the button is brought up to date when the
        // page stays.
        UpdateLinkButton();
        return false;
    }
    G2Base* d = driver();
    // The stored mountpoint may want a position sent to the caster, so that is checked before
    // anything reaches the driver.
    if (!d || manager_.CheckPositionForGGA(p.ntripCasterNMEA) != 1) return false;
    // The driver must hold the mountpoint before task 6 runs. Any answer but 0 from that task
    // counts as success, unlike the start task, which must give 1.
    d->SetNTRIPMountpoint(p.ntripCasterMountpoint.c_str(), p.ntripCasterFormat, p.ntripCasterNMEA);
    if (d->RunTask(6, CString()) != 0) return true;
    UpdateLinkButton();
    return false;
}

void CPageGPSCfgLnk::OnOK() {
    // The button reads Stop: the link ends and the page stays open.
    if (start_ == 0) {
        StopLink();
        UpdateLinkButton();
        return;
    }
    // The profile is brought into line and saved before the start, so the settings are kept even
    // if the link does not start.
    manager_.Profiles().NormalizeProfile();
    CGnssServices::Current().SaveSettingsFile();
    if (StartLink() != 1) return;
    if (profile().correctionMode == kLinkHandheld) {
        // For this kind the started mark is removed again and the page closes without the caster
        // question.
        if (G2Base* d = driver()) d->SetDataLinkStarted(0);
        CXGDialog::OnOK();
        return;
    }
    UpdateLinkButton();
    // The link is already started here. Without a mountpoint the page stays open so the user can
    // choose again or stop.
    if (goesToCaster() && !chooseMountpoint()) return;
    CXGDialog::OnOK();
}

// Edits were written to the profile as they were made, so closing has nothing to undo and saves
// them just as a start does.
void CPageGPSCfgLnk::OnCancel() {
    manager_.Profiles().NormalizeProfile();
    CGnssServices::Current().SaveSettingsFile();
    CXGDialog::OnCancel();
}

void CPageGPSCfgLnk::OnLayout(const CRect& body) {
    // Leaves a narrow margin: a body of 320 by 400 at the origin gives a tree at 1, 1 of 318 by
    // 397.
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}
