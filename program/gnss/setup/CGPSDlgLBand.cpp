#include "program/gnss/setup/CGPSDlgLBand.h"

#include "program/gnss/CGnssServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/setup/GnssFieldCheck.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeCheckButton.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kTextDistance1 = 15389;

constexpr UINT kServiceGroup = 15307, kOn = 15309, kOff = 15310;
// The service switch and the satellite choice (15308 and 25569 name the instrument settings' texts).
constexpr const wchar_t* kServiceLabel = L"Service";
constexpr const wchar_t* kSatelliteLabel = L"Satellite";
constexpr UINT kBeamLabel = 15311, kDistancesGroup = 15312, kChoiceGroup = 15522, kChoiceLabel = 15523;
constexpr UINT kSerialText = 15340, kAccessCode = 15341, kExpiryText = 15499;
constexpr UINT kSatelliteAuto = 15342, kSatelliteUser = 15343;
constexpr UINT kUserSatellite = 15344, kUserSatelliteFrequency = 15345;
constexpr UINT kSolvaneDatumGroup = 15361, kAtlasDatumGroup = 16726;
constexpr UINT kBadSatellite = 35576, kBadFrequency = 35574;
constexpr const wchar_t* kLBandHelp = L"gps_lband_configuration.htm";
constexpr const wchar_t* kSolvaneHelp = L"GPS_QuendrySolvaneSetup.htm";
constexpr std::uint32_t kOmniSTARModel = 0x800008;
constexpr int kTreeInset = 10;
constexpr int kNoSource = 2;
constexpr int kSatelliteMin = 320, kSatelliteMax = 680;
constexpr double kFrequencyMin = 1525.0, kFrequencyMax = 1560.0;
constexpr int kVbs = 2, kHp = 4;
constexpr int kLBandRead = 9, kLBandWrite = 8;
constexpr int kAccessCodeLength = 99;
constexpr const wchar_t* kMountpoints[] = {L"SVGNSSCOMPACT.1", L"SVGNSS.1", L"SVGNSS.15", L"SVGNSS.30",
                                           L"SVGNSS.60"};
constexpr const wchar_t* kBandUsers[] = {L"User1", L"User2", L"User3"};

COptionTreeItemComboBox* onOff(COptionTree& tree, COptionTreeItem* parent, const CString& label, int value) {
    COptionTreeItemComboBox* item = CGnssTreeDlg::insertList(tree, parent, label);
    item->AddItem(CLoadStr(kOn), 1);
    item->AddItem(CLoadStr(kOff), 0);
    item->SelectItemData(value, 1);
    return item;
}

COptionTreeItemCheckBox* box(COptionTree& tree, COptionTreeItem* parent, const CString& label, int checked) {
    auto* item = tree.Insert<COptionTreeItemCheckBox>(parent, label);
    item->CreateCheckBoxItem(checked ? 1 : 0, COptionTreeCheckButton::kShowCheck);
    return item;
}

void text(COptionTree& tree, COptionTreeItem* parent, const CString& label, const CString& shown) {
    tree.Insert<COptionTreeItemStatic>(parent, label)->SetStaticText(shown);
}

int rateCode(int dataRate) {
    return dataRate == 600 ? 1 : dataRate == 1200 ? 2 : 0;
}

} // namespace

CGPSDlgLBand::CGPSDlgLBand(G2& manager, CWnd* parent) : CGnssTreeDlg(manager, parent) {}

CGPSDlgLBand::~CGPSDlgLBand() = default;

structProfileG2& CGPSDlgLBand::profile() {
    return manager_.Profiles().CurrentProfile();
}

G2DataLBandConfig& CGPSDlgLBand::record() {
    return manager_.Driver()->lbandConfig;
}

INT_PTR CGPSDlgLBand::DoModalForKind(int kind) {
    kind_ = kind;
    return DoModal();
}

BOOL CGPSDlgLBand::OnInitDialog() {
    UINT title = 0;
    const wchar_t* help = L"";
    switch (kind_) {
    case kLBAS1:
    case kSecondSwitch:
        title = 27286;
        help = kind_ == kLBAS1 ? kLBandHelp : L"";
        break;
    case kOmniSTAR:
        title = 27271;
        help = kLBandHelp;
        break;
    case kSolvane:
        title = 35559;
        help = kSolvaneHelp;
        break;
    case kSwitchOnly:
    case kAtlas:
    case kAtlasRTK:
        title = 35560;
        break;
    default:
        break;
    }
    G2Base* driver = manager_.Driver();
    const bool read = title != 0 && driver && driver->RunTask(kLBandRead, CString(CLoadStr(title))) == 1;
    SetTitle(title ? CString(CLoadStr(title)) : CString());
    SetButtonLayout(3);
    SetHelpPage(help);
    CXGDialog::OnInitDialog();
    return finishInit(read, kTreeInset);
}

void CGPSDlgLBand::BuildSettingsTree() {
    COptionTree& tree = emptyTree();
    items_ = Items{};
    G2DataLBandConfig& r = record();
    auto service = [&](COptionTreeItem* root) {
        items_.service = onOff(tree, root, CString(kServiceLabel), r.serviceEnabled);
    };
    switch (kind_) {
    case kOmniSTAR:
        if (std::uint32_t(profile().modelCode) == kOmniSTARModel) buildOmniSTAR(nullptr);
        break;
    case kSwitchOnly:
    case kSecondSwitch:
        service(tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kServiceGroup)));
        break;
    case kLBAS1:
        buildLBAS1();
        break;
    case kSolvane:
        buildSolvane();
        break;
    case kAtlasRTK:
        items_.artk = onOff(tree, tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kServiceGroup)), L"aRTK",
                            r.artkEnabled);
        buildDatum(tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kAtlasDatumGroup)));
        break;
    case kAtlas:
        buildDatum(tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kAtlasDatumGroup)));
        break;
    default:
        break;
    }
    if (items_.datum) ShowDatumParameters();
    UpdateItemStates();
    showTree();
}

void CGPSDlgLBand::buildOmniSTAR(COptionTreeItem*) {
    COptionTree& tree = *tree_;
    G2DataLBandConfig& r = record();
    const structProfileG2& p = profile();
    COptionTreeItem* root = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kServiceGroup));
    items_.service = onOff(tree, root, CString(kServiceLabel), r.serviceEnabled);
    text(tree, root, L"OmniSTAR ID", r.userId);
    items_.frequency = insertList(tree, root, L"Frequency (MHz)");
    for (int i = 0; i < r.GetBeamCount(); ++i) {
        const G2DataLBandBeamConfig* beam = r.GetBeam(i);
        items_.frequency->AddItem(
            FormatText(L"%.4f (%s)", beam->frequency * 1e-6, beam->description.GetString()),
            int(std::llround(beam->frequency)) + rateCode(beam->dataRate));
    }
    items_.frequency->AddItem(L"Auto Select", 0);
    items_.frequency->AddItem(L"User Defined", 1);
    const int current = r.selectedBeam > 1 ? int(std::llround(r.selectedBeam)) + rateCode(r.assignedDataRate)
                                           : ClampedIntegerOf<int>(r.selectedBeam);
    items_.frequency->SelectItemData(current, 1);
    if (items_.frequency->GetCurSel() < 0) items_.frequency->SelectItemData(1, 1);
    items_.userFrequency =
        insertField(tree, root, L"User Frequency (MHz)", FormatText(L"%.4f", r.manualFrequency * 1e-6));
    items_.dataRate = insertList(tree, root, L"Data Rate");
    items_.dataRate->AddItem(L"1200", 1200);
    items_.dataRate->AddItem(L"600", 600);
    items_.dataRate->SelectItemData(r.manualDataRate, 1);
    items_.vbs = box(tree, root, L"VBS", p.omniSTARMode & kVbs);
    items_.hp = box(tree, root, L"HP", p.omniSTARMode & kHp);
    COptionTreeItem* masks = tree.Insert<COptionTreeItem>(nullptr, L"HP Reference Masks");
    for (std::size_t i = 0; i < items_.masks.size(); ++i) {
        const int mask = p.omniSTARHPReferenceMask[i];
        items_.masks[i] =
            insertField(tree, masks, FormatText(L"Station %d", int(i) + 1),
                        mask ? FormatText(L"%d", mask) : CString(), COptionTreeItemEdit::kNumber);
    }
}

void CGPSDlgLBand::buildLBAS1() {
    COptionTree& tree = *tree_;
    G2DataLBandConfig& r = record();
    COptionTreeItem* root = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kServiceGroup));
    items_.service = onOff(tree, root, CString(kServiceLabel), r.serviceEnabled);
    text(tree, root, CLoadStr(kSerialText), r.userId);
    items_.accessCode = insertField(tree, root, CLoadStr(kAccessCode), r.accessControl);
    text(tree, root, CLoadStr(kExpiryText), r.accessExpiry);
    items_.beam = insertList(tree, root, CLoadStr(kBeamLabel));
    for (int i = 0; i < r.GetBeamCount(); ++i) {
        const G2DataLBandBeamConfig* beam = r.GetBeam(i);
        if (beam->name.Find(L"LBAS1|") >= 0)
            items_.beam->AddItem(
                FormatText(L"%.4f MHz (%s)", beam->frequency * 1e-6, beam->description.GetString()), i);
        else if (beam->name.Find(L"User") >= 0)
            items_.beam->AddItem(beam->name, i);
    }
    items_.beam->SelectItemData(ClampedIntegerOf<int>(r.selectedBeam), 1);
    for (std::size_t i = 0; i < items_.bands.size(); ++i)
        items_.bands[i] = insertField(tree, root, FormatText(L"Band - User%d", int(i) + 1), CString());
    COptionTreeItem* choices = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kChoiceGroup));
    items_.choice = insertList(tree, choices, CLoadStr(kChoiceLabel));
    int value = 0;
    for (UINT caption : {15314u, 15315u, 15524u, 15525u})
        items_.choice->AddItem(CLoadStr(caption), value++);
    items_.choice->SelectItemData(r.automaticSeedingMode, 1);
    COptionTreeItem* distances = tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kDistancesGroup));
    for (std::size_t i = 0; i < items_.distances.size(); ++i)
        items_.distances[i] = insertField(tree, distances, CLoadStr(kTextDistance1 + UINT(i)), CString());
    RefreshTexts();
}

void CGPSDlgLBand::buildSolvane() {
    COptionTree& tree = *tree_;
    G2DataLBandConfig& r = record();
    const structProfileG2& p = profile();
    COptionTreeItem* general = tree.Insert<COptionTreeItem>(nullptr, L"General");
    items_.service = onOff(tree, general, CString(kServiceLabel), r.serviceEnabled);
    const bool internet = r.ipDeliveryState != kNoSource;
    if (internet) {
        items_.source = insertList(tree, general, L"Source");
        items_.source->AddItem(L"Solvane", 0);
        items_.source->AddItem(L"Solvane Over IP", 1);
        items_.source->SelectItemData(r.ipDeliveryState, 1);
        items_.autoConnect = box(tree, general, L"Auto connect to SV-IP", p.lbandSourceAutoSwitch);
    }
    items_.rtkv = onOff(tree, general, L"RTK-V", r.xModeOn);
    items_.rtkvThirdParty = onOff(tree, general, L"RTK-V (3rd party)", r.rtkExtension);
    items_.quickRejoin = onOff(tree, general, L"Quick Rejoin", r.rapidRecoveryEnabled);
    items_.quickRejoinFom = insertList(tree, general, L"Quick Rejoin FOM");
    for (int fom = 1; fom <= 255; ++fom)
        items_.quickRejoinFom->AddItem(FormatText(L"%d", fom), fom);
    items_.quickRejoinFom->SelectItemData(r.rapidRecoveryValue, 1);

    COptionTreeItem* solvane = tree.Insert<COptionTreeItem>(nullptr, L"Solvane");
    items_.satellite = insertList(tree, solvane, CString(kSatelliteLabel));
    items_.satellite->AddItem(CLoadStr(kSatelliteAuto), 0);
    items_.satellite->AddItem(CLoadStr(kSatelliteUser), 1);
    G2Data data;
    if (manager_.GetPosition(data) == 1) {
        const G2DataLBandInfo& info = data.lband;
        const int count = std::min(info.serviceSatelliteCount, G2DataLBandValues::kServiceSatellites);
        for (int i = 0; i < count; ++i)
            if (info.serviceSatellites[i][1] > 0)
                items_.satellite->AddItem(FormatText(L"%d", info.serviceSatellites[i][0]),
                                          info.serviceSatellites[i][0]);
    }
    items_.satellite->SelectItemData(p.lbandChannelSelection, 1);
    items_.userSatellite = insertField(tree, solvane, CLoadStr(kUserSatellite),
                                       FormatText(L"%d", p.lbandUserDefSatID), COptionTreeItemEdit::kNumber);
    items_.userSatelliteFrequency = insertField(tree, solvane, CLoadStr(kUserSatelliteFrequency),
                                                FormatText(L"%.4f", p.lbandUserDefSatFreq));
    if (internet) {
        items_.overIP = tree.Insert<COptionTreeItem>(nullptr, L"Solvane Over IP");
        text(tree, items_.overIP, L"Primary Caster", r.primaryCaster == 1 ? L"Available" : L"Not Available");
        text(tree, items_.overIP, L"Backup Caster", r.backupCaster == 1 ? L"Available" : L"Not Available");
        items_.mountpoint = insertList(tree, items_.overIP, L"Mountpoint");
        int value = 0;
        for (const wchar_t* name : kMountpoints)
            items_.mountpoint->AddItem(name, value++);
        items_.mountpoint->SelectItemData(p.lbandSourceMP, 1);
        if (items_.mountpoint->GetCurSel() < 0) items_.mountpoint->SetCurSel(0);
    }
    buildDatum(tree.Insert<COptionTreeItem>(nullptr, CLoadStr(kSolvaneDatumGroup)));
}

void CGPSDlgLBand::RefreshTexts() {
    if (kind_ != kLBAS1) return;
    G2DataLBandConfig& r = record();
    for (std::size_t i = 0; i < items_.bands.size(); ++i) {
        double frequency = 0;
        for (int b = 0; b < r.GetBeamCount(); ++b)
            if (r.GetBeam(b)->name == kBandUsers[i]) frequency = r.GetBeam(b)->frequency;
        if (items_.bands[i])
            items_.bands[i]->SetWindowText(frequency == 0 ? CString()
                                                          : FormatText(L"%.4f MHz", frequency * 1e-6));
    }
    for (std::size_t i = 0; i < items_.distances.size(); ++i)
        if (items_.distances[i])
            items_.distances[i]->SetWindowText(CGnssServices::Current().FormatLength(r.datumOffsets[i]));
}

void CGPSDlgLBand::UpdateItemStates() {
    Items& it = items_;
    if (kind_ == kOmniSTAR && it.frequency) {
        const bool user = selectedData(it.frequency, -1) == 1;
        setHidden(it.userFrequency, !user);
        setHidden(it.dataRate, !user);
    }
    if (kind_ == kSolvane) {
        setHidden(it.autoConnect, selectedData(it.source, 0) != 0);
        const bool user = selectedData(it.satellite, 0) == 1;
        setHidden(it.userSatellite, !user);
        setHidden(it.userSatelliteFrequency, !user);
        setHidden(it.quickRejoinFom, selectedData(it.quickRejoin, 0) != 1);
    }
    if (it.datum) {
        const int v = selectedData(it.datum, -1);
        for (COptionTreeItemEdit* row : it.datumRows) {
            setHidden(row, v == kDatumOff);
            if (row) row->COptionTreeItem::SetReadOnly(v == kDatumUser ? 0 : 1);
        }
    }
    tree_->RefreshTree();
}

void CGPSDlgLBand::onItemChanged(COptionTreeItem* item) {
    Items& it = items_;
    const auto in = [item](const auto& rows) {
        return std::find(rows.begin(), rows.end(), item) != rows.end();
    };
    if (kind_ == kOmniSTAR && item == it.frequency) {
        UpdateItemStates();
    } else if (kind_ == kLBAS1 && (in(it.distances) || in(it.bands))) {
        PostMessage(g2Message_, 0, 0);
    } else if (item == it.datum) {
        StoreSettings();
        ShowDatumParameters();
    } else if (kind_ == kSolvane && item == it.satellite) {
        StoreSettings();
        UpdateItemStates();
    } else if (kind_ == kSolvane && (item == it.source || item == it.quickRejoin)) {
        UpdateItemStates();
    }
    tree_->SendUpdateMessage();
}

void CGPSDlgLBand::OnG2Message() {
    StoreSettings();
    if (kind_ == kOmniSTAR || kind_ == kLBAS1)
        RefreshTexts();
    else
        BuildSettingsTree();
    tree_->SendUpdateMessage();
}

void CGPSDlgLBand::StoreSettings() {
    Items& it = items_;
    G2DataLBandConfig& r = record();
    structProfileG2& p = profile();
    auto take = [](COptionTreeItemComboBox* list, int& field) {
        if (list && list->GetCurSel() >= 0) field = list->GetSelectedData();
    };
    take(it.service, r.serviceEnabled);
    take(it.source, r.ipDeliveryState);
    take(it.artk, r.artkEnabled);
    take(it.rtkv, r.xModeOn);
    take(it.rtkvThirdParty, r.rtkExtension);
    take(it.quickRejoin, r.rapidRecoveryEnabled);
    take(it.quickRejoinFom, r.rapidRecoveryValue);
    take(it.dataRate, r.manualDataRate);
    take(it.choice, r.automaticSeedingMode);
    if (it.frequency && it.frequency->GetCurSel() >= 0) {
        const int v = it.frequency->GetSelectedData();
        if (v > 1) {
            r.selectedBeam = double(v - v % 10);
            r.assignedDataRate = v % 10 == 1 ? 600 : 1200;
        } else {
            r.selectedBeam = v;
        }
    }
    if (it.userFrequency) r.manualFrequency = it.userFrequency->GetEditDouble() * 1e6;
    auto flag = [&p](COptionTreeItemCheckBox* box, int bit) {
        if (box) p.omniSTARMode = box->GetCheck() ? (p.omniSTARMode | bit) : (p.omniSTARMode & ~bit);
    };
    flag(it.vbs, kVbs);
    flag(it.hp, kHp);
    for (std::size_t i = 0; i < it.masks.size(); ++i)
        if (it.masks[i]) p.omniSTARHPReferenceMask[i] = int(it.masks[i]->GetEditLong());
    if (kind_ == kOmniSTAR) CGnssServices::Current().SaveSettingsFile();
    if (kind_ == kLBAS1) {
        if (it.accessCode) {
            CString why;
            const CString code = it.accessCode->GetEditText();
            if (GnssFieldCheck::CheckCommandText(code, kAccessCodeLength, &why) == 1) r.accessControl = code;
        }
        if (it.beam && it.beam->GetCurSel() >= 0) r.selectedBeam = it.beam->GetSelectedData();
        for (std::size_t i = 0; i < it.distances.size(); ++i) {
            double metres = r.datumOffsets[i];
            if (it.distances[i] &&
                CGnssServices::Current().ParseLength(it.distances[i]->GetEditText(), metres) == 1)
                r.datumOffsets[i] = metres;
        }
        for (std::size_t i = 0; i < it.bands.size(); ++i)
            for (int b = 0; it.bands[i] && b < r.GetBeamCount(); ++b)
                if (r.GetBeam(b)->name == kBandUsers[i])
                    r.GetBeam(b)->frequency = CSurveyUtility::LeadingNumber(it.bands[i]->GetEditText()) * 1e6;
    }
    if (kind_ == kSolvane) {
        if (it.autoConnect) p.lbandSourceAutoSwitch = it.autoConnect->GetCheck();
        take(it.satellite, p.lbandChannelSelection);
        if (it.userSatellite) p.lbandUserDefSatID = int(it.userSatellite->GetEditLong());
        if (it.userSatelliteFrequency) p.lbandUserDefSatFreq = it.userSatelliteFrequency->GetEditDouble();
        take(it.mountpoint, p.lbandSourceMP);
    }
    storeDatum();
}

void CGPSDlgLBand::refuse(COptionTreeItem* item, const CString& message) {
    CPrompt(GetTitle(), this).ShowMessage(message);
    tree_->EnsureVisible(item);
    tree_->SelectItems(nullptr, 0);
    if (item) item->Select(1);
}

int CGPSDlgLBand::ValidateSettings() {
    // The access code goes into a receiver command: refused, not cut, when it holds what one cannot.
    if (kind_ == kLBAS1 && items_.accessCode) {
        CString why;
        if (GnssFieldCheck::CheckCommandText(items_.accessCode->GetEditText(), kAccessCodeLength, &why) !=
            1) {
            refuse(items_.accessCode, why);
            return 0;
        }
    }
    if (kind_ != kSolvane) return 1;
    const structProfileG2& p = profile();
    if (p.lbandUserDefSatID < kSatelliteMin || p.lbandUserDefSatID > kSatelliteMax) {
        refuse(items_.userSatellite,
               FormatText(CString(CLoadStr(kBadSatellite)).GetString(), kSatelliteMin, kSatelliteMax));
        return 0;
    }
    if (p.lbandUserDefSatFreq < kFrequencyMin || p.lbandUserDefSatFreq > kFrequencyMax) {
        refuse(items_.userSatelliteFrequency,
               FormatText(CString(CLoadStr(kBadFrequency)).GetString(), kFrequencyMin, kFrequencyMax) +
                   L"\r\nPlease confirm the frequency of User-Defined Solvane channel is within this range.");
        return 0;
    }
    return 1;
}

void CGPSDlgLBand::OnOK() {
    StoreSettings();
    if (ValidateSettings() != 1) return;
    G2Base* driver = manager_.Driver();
    if (driver && driver->RunTask(kLBandWrite, GetTitle()) == 1) CXGDialog::OnOK();
}

void CGPSDlgLBand::OnLayout(const CRect& body) {
    tree_->SetWindowPos(nullptr, body.left + 1, body.top + 1, body.Width() - 2, body.Height() - 3,
                        SWP_NOZORDER);
}
