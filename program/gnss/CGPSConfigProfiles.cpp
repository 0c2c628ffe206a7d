// The profile set's list: choosing, storing back, adding and deleting stored profiles, the list
// boxes, bringing the current profile into line with its model, the tolerance choice and notes,
// and the copy that receiver threads read.
#include "program/gnss/CGPSConfig.h"

#include "platform/framework/CComboBox.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/GnssModelTable.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextDemo = 16542;
constexpr UINT kTextToleranceChoice = 26528;
constexpr const wchar_t* kToleranceHelp = L"Tolerance_Modes.htm";
constexpr int kIconActiveSet = 594;
constexpr int kIconOtherSet = 561;
constexpr int kTaskElevationMask = 13;

// Solutions a tolerance set falls back to, in order of preference; 8 when the model offers none.
constexpr int kSolutionFallbacks[] = {0x8000, 0x800, 0x20};
constexpr int kAutonomous = 8;
// Correction modes and their neighbours that NormalizeProfile checks.
constexpr int kCorrectionNone = 1;
constexpr int kCorrectionRadio = 4;
constexpr int kCorrectionAtlas = 0x8000;
constexpr int kAtlasMessage = 0x800;
constexpr int kFirstCatalogueId = Antenna::kUserDefinedId;

bool allIn(int value, int set) {
    return (value & set) == value;
}

int instType() {
    return CSettingsOwnerServices::Current().GetInstType();
}

int solutionFallback(int offered) {
    for (int solution : kSolutionFallbacks)
        if (offered & solution) return solution;
    return kAutonomous;
}

// The highest of 8, 4 and 2 that the model offers, else 1.
int modemModeFallback(int offered) {
    for (int mode : {8, 4, 2})
        if (offered & mode) return mode;
    return 1;
}

} // namespace

CGPSConfig::~CGPSConfig() = default;

int* CGPSConfig::selectionOf(int profileType) {
    switch (profileType) {
    case structProfileG2::kTypeRover:
        return &m_selectedRover;
    case structProfileG2::kTypeReference:
        return &m_selectedReference;
    case structProfileG2::kTypeDemo:
        return &m_selectedDemo;
    default:
        return nullptr;
    }
}

int CGPSConfig::GetSelection(int profileType) const {
    const int* selection = const_cast<CGPSConfig*>(this)->selectionOf(profileType);
    return selection ? *selection : kNoSelection;
}

void CGPSConfig::SetSelection(int profileType, int index) {
    if (int* selection = selectionOf(profileType)) *selection = index;
}

const structProfileG2* CGPSConfig::GetProfile(int index) const {
    return index >= 0 && index < GetProfileCount() ? m_profiles[std::size_t(index)].get() : nullptr;
}

void CGPSConfig::Reset() {
    RemoveAllProfiles();
    m_selectedDemo = m_selectedRover = m_selectedReference = 0;
    SetDefaultProfile();
}

void CGPSConfig::RemoveAllProfiles() {
    m_profiles.clear();
}

std::uint32_t CGPSConfig::SelectProfile(int index) {
    if (const structProfileG2* stored = GetProfile(index)) {
        m_currentProfile = *stored;
        SetSelection(m_currentProfile.profileType, index);
        PublishDriverProfile();
    }
    return FindModel(std::uint32_t(m_currentProfile.modelCode), 0);
}

void CGPSConfig::SelectStoredProfile(int profileType) {
    const int selection = GetSelection(profileType);
    if (selection != kNoSelection) SelectProfile(selection);
}

void CGPSConfig::StoreCurrentProfile() {
    const int index = GetSelection(m_currentProfile.profileType);
    if (!GetProfile(index) || GetProfile(index)->description != m_currentProfile.description) return;
    *m_profiles[std::size_t(index)] = m_currentProfile;
}

void CGPSConfig::AddProfile(const CString& description, int profileType) {
    m_currentProfile.description = description;
    m_currentProfile.profileType = profileType;
    auto added = std::make_unique<structProfileG2>(m_currentProfile);
    if (added->modelCode == structProfileG2::kDefaultModel && added->description == L"Demo")
        added->description = CLoadStr(kTextDemo);
    m_profiles.push_back(std::move(added));
    SelectProfile(GetProfileCount() - 1);
}

void CGPSConfig::DeleteProfile(int index) {
    if (!GetProfile(index)) return;
    m_profiles.erase(m_profiles.begin() + index);
    for (int* selection : {&m_selectedRover, &m_selectedReference, &m_selectedDemo}) {
        if (*selection == index)
            *selection = kNoSelection;
        else if (*selection > index)
            --*selection;
    }
}

std::vector<CGPSConfig::ListEntry> CGPSConfig::ProfileList(int profileType) const {
    std::vector<ListEntry> entries;
    for (int i = 0; i < GetProfileCount(); ++i)
        if (m_profiles[std::size_t(i)]->profileType == profileType)
            entries.push_back({m_profiles[std::size_t(i)]->description, i});
    return entries;
}

void CGPSConfig::FillProfileCombo(CComboEx* box, int profileType) {
    if (!box) return;
    box->ResetContent();
    for (const ListEntry& e : ProfileList(profileType)) {
        const int at = box->AddString(e.text);
        if (at >= 0) box->SetItemData(at, DWORD_PTR(e.value));
    }
    int* selection = selectionOf(profileType);
    if (!selection) return;
    box->SelectItemData(*selection, 0);
    const int at = box->GetCurSel();
    *selection = at < 0 ? kNoSelection : int(box->GetItemData(at));
    SelectProfile(*selection);
}

void CGPSConfig::FillModelCombo(CComboBox* box, int profileType, std::uint32_t makeCode) {
    if (!box) return;
    box->ResetContent();
    for (const structModelG2& row : GnssModelTable::Models()) {
        if ((rowProfileTypes(row) & profileType) != profileType || GetMakeCode(row.modelCode) != makeCode)
            continue;
        const int at = box->AddString(CString(row.modelName));
        if (at >= 0) box->SetItemData(at, DWORD_PTR(row.modelCode));
    }
    const std::uint32_t found = FindModel(std::uint32_t(m_currentProfile.modelCode), profileType);
    m_currentProfile.modelCode = int(found);
    for (int i = 0; i < box->GetCount(); ++i)
        if (std::uint32_t(box->GetItemData(i)) == found) {
            box->SetCurSel(i);
            break;
        }
}

CString& CGPSConfig::GetCurrentProfileName(CString& text) {
    const int type = instType();
    if (const structProfileG2* stored = GetProfile(GetSelection(type))) {
        m_currentProfile = *stored;
        PublishDriverProfile();
    }
    const CString demo = CLoadStr(kTextDemo);
    if (type == structProfileG2::kTypeDemo && m_currentProfile.description != demo)
        m_currentProfile.description = demo;
    text = m_currentProfile.description;
    return text;
}

void CGPSConfig::NormalizeProfile() {
    const structModelG2& m = m_currentModel;
    structProfileG2& p = m_currentProfile;
    if (m.fixedLink == 1) {
        p.port.Port = m.linkPort;
        p.port.Baud = m.linkBaud;
        p.port.DataBits = m.linkDataBits;
        p.port.StopBits = m.linkStopBits;
        p.port.Parity = m.linkParity;
    }
    if (m.referenceIdSupported == 0 && instType() == structProfileG2::kTypeRover) p.reference.id = -1;
    if (m.rawLogFormats == 0 && ViewDebug() == 0)
        for (structToleranceG2& t : p.tolerances)
            t.postProcess = 0;
    for (structToleranceG2& t : p.tolerances) {
        if (p.profileType == structProfileG2::kTypeReference)
            t.solution = kAutonomous;
        else if (!allIn(t.solution, m.solutionTypes))
            t.solution = solutionFallback(m.solutionTypes);
    }
    const bool antennaFits =
        p.antenna.model >= kFirstCatalogueId &&
        std::find(m.antennaIds.begin(), m.antennaIds.end(), p.antenna.model) != m.antennaIds.end();
    if (!antennaFits) {
        p.antenna.model = m.antennaIds[0];
        p.antenna.modelOffset = 0;
    }
    if (!allIn(p.correctionMode, m.correctionModes)) p.correctionMode = kCorrectionNone;
    if (p.correctionMode == kCorrectionAtlas) {
        p.rtcmTransformationEnable = 0;
        p.correctionMessage = kAtlasMessage;
    }
    if (p.correctionMode == kCorrectionRadio && !allIn(p.radioModel, m.radioModels))
        p.correctionMode = kCorrectionNone;
    if (!allIn(p.modem.mode, m.modemModes)) p.modem.mode = modemModeFallback(m.modemModes);
}

int CGPSConfig::IsRTCMTransformationUsed() const {
    const structProfileG2& p = m_currentProfile;
    return p.rtcmTransformationEnable == 1 &&
                   (p.rtcmUseProjection == 1 || p.rtcmUseGeoid == 1 || p.rtcmUseTransformation == 1)
               ? 1
               : 0;
}

void CGPSConfig::SelectTolerance(CWnd* parent) {
    CMenu1Dlg menu(parent);
    menu.SetTitle(CLoadStr(kTextToleranceChoice));
    menu.SetHelpPage(kToleranceHelp);
    for (int i = 0; i < structProfileG2::kToleranceSets; ++i)
        menu.AddItem(m_currentProfile.tolerances[std::size_t(i)].description, i,
                     i == m_currentProfile.selectedTolerance ? kIconActiveSet : kIconOtherSet, 0, 1);
    if (menu.Run(0) != CMenu1Dlg::kPicked) return;
    const int picked = menu.GetSelectedId();
    if (picked < 0 || picked >= structProfileG2::kToleranceSets) return;
    m_currentProfile.selectedTolerance = picked;
    CGnssServices& services = CGnssServices::Current();
    services.SaveSettingsFile();
    if (services.HasCurrentDriver()) services.RunDriverTask(kTaskElevationMask);
}

void CGPSConfig::ToleranceNotes(const structProfileG2& p, CString* realTime, CString* postProcessing) {
    CString rt = L"GNSS Profile Tolerance RT: Not Active";
    CString pp = L"GNSS Profile Tolerance PP: Not Active";
    const structToleranceG2* t = p.SelectedTolerance();
    CGnssServices& services = CGnssServices::Current();
    if (t && t->realTime == 1) {
        const CString reference =
            p.reference.id == -1 ? CString(L"Any") : FormatText(L"%04d", p.reference.id);
        CString tilt;
        if (p.bubbleEnable == 1)
            tilt = p.bubbleTiltReject == 1 ? FormatText(L",Tilt=%.2f", p.bubbleTiltRejectValue)
                                           : CString(L",Tilt=Off");
        rt = FormatText(L"GNSS Profile Tolerance RT: "
                        L"Obs=%d,Solution=%s,Elev=%d,PDOP=%.1f,SVs=%d,RefID=%s,StdDevH=%s,StdDevV=%s%s",
                        t->observations, services.GetSolutionText(unsigned(t->solution), 1), t->svElevation,
                        t->pdop, t->svComputed, reference, services.FormatLength(t->stdDevHorz),
                        services.FormatLength(t->stdDevVert), tilt);
    }
    if (t && t->postProcess == 1) {
        static const wchar_t* const kUsage[] = {L"Always", L"Auto Start", L"Manual Start"};
        const CString usage = t->ppUsage >= 0 && t->ppUsage < 3 ? kUsage[t->ppUsage] : L"";
        pp = FormatText(L"GNSS Profile Tolerance PP: Usage=%s,TimeLessThan5SV=%d,TimeLessThan6SV=%d,"
                        L"TimeLessThan7SV=%d,TimeLessThan8SV=%d,Time8OrMoreSV=%d",
                        usage, t->ppTime4SV, t->ppTime5SV, t->ppTime6SV, t->ppTime7SV, t->ppTime8SV);
    }
    if (realTime) *realTime = rt;
    if (postProcessing) *postProcessing = pp;
}

std::shared_ptr<const structProfileG2> CGPSConfig::DriverProfile() const {
    std::lock_guard<std::mutex> lock(m_driverMutex);
    return m_driverProfile;
}

void CGPSConfig::PublishDriverProfile() {
    auto copy = std::make_shared<const structProfileG2>(m_currentProfile);
    {
        const structAntennaSettings& a = m_currentProfile.antenna;
        std::lock_guard<std::mutex> lock(m_antennaMutex);
        m_antennas.SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc, a.user0OffsetVert,
                                  a.user0OffsetHorz);
    }
    std::lock_guard<std::mutex> lock(m_driverMutex);
    m_driverProfile = std::move(copy);
}
