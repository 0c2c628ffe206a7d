// The receiver model table as the profile set offers it: the model look-up, the make list and
// the correction formats of the current model.
#include "program/gnss/CGPSConfig.h"

#include "platform/framework/CComboBox.h"
#include "program/gnss/GnssModelTable.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr std::uint32_t kModelMask = 0x0000FFFF;
constexpr std::uint32_t kNmeaMake = 0x00400000;
constexpr int kPortCount = structModelG2::kPorts;
constexpr UINT kTextAutomaticFormat = 27169;

bool serves(std::int32_t rowTypes, int profileType) {
    return (rowTypes & profileType) == profileType;
}

struct Format {
    std::int32_t bit;
    const wchar_t* text;
    int value;
};

// Formats that rover and reference profiles are offered alike, after the RTCM and CMR families.
constexpr Format kOtherFormats[] = {
    {0x10, L"Leica", 16},          {0x200, L"Leica 4G", 512},
    {0x80, L"Quendry ZAV", 128},   {0x400, L"Hemisphere ROX", 1024},
    {0x4000, L"Novatel X", 16384},
};
// A reference profile's own entries of the RTCM and CMR families.
constexpr Format kReferenceFormats[] = {
    {0x1, L"RTCM 2", 1},
    {0x2, L"RTCM 3", 2},
    {0x2000, L"RTCM 3 (MSM)", 8192},
    {0x20, L"RTCM 3 (MSM4)", 32},
    {0x40, L"RTCM 3 (MSM5)", 64},
    {0x4, L"CMR", 4},
    {0x8, L"CMR+", 8},
    {0x1000, L"sCMRx", 4096},
};
constexpr std::int32_t kAutomaticFormat = 0x800;
constexpr std::int32_t kRtcm2 = 0x1;
constexpr std::int32_t kAnyRtcm3 = 0x2 | 0x2000 | 0x20 | 0x40;
constexpr std::int32_t kCmrOrCmrPlus = 0x4 | 0x8;
constexpr std::int32_t kScmrx = 0x1000;
constexpr std::int32_t kCustomFormat = 0x8000;

void roverFamilies(std::int32_t formats, std::vector<CGPSConfig::ListEntry>& entries) {
    if (formats & kAutomaticFormat) entries.push_back({CLoadStr(kTextAutomaticFormat), 2048});
    if (formats & kRtcm2) entries.push_back({L"RTCM 2", 1});
    if (formats & kAnyRtcm3) entries.push_back({L"RTCM 3", 2});
    if (formats & kCmrOrCmrPlus) entries.push_back({formats & kScmrx ? L"CMR/CMR+/sCMRx" : L"CMR/CMR+", 4});
}

void fill(CComboBox* list, const std::vector<CGPSConfig::ListEntry>& entries) {
    for (const CGPSConfig::ListEntry& e : entries) {
        const int index = list->AddString(e.text);
        if (index >= 0) list->SetItemData(index, DWORD_PTR(e.value));
    }
}

} // namespace

int CGPSConfig::ViewDebug() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->GetViewDebug() == 1 ? 1 : 0;
}

std::uint32_t CGPSConfig::GetMakeCode(std::uint32_t modelCode) {
    return modelCode & GnssModelTable::kMakeMask;
}

int CGPSConfig::PortIndexToBit(int index) {
    return index >= 0 && index < kPortCount ? 2 << index : 1;
}

std::int32_t CGPSConfig::rowProfileTypes(const structModelG2& row) const {
    if (m_nmeaServesReference && GetMakeCode(row.modelCode) == kNmeaMake)
        return structModelG2::kRoverAndReference;
    return row.profileTypes;
}

int CGPSConfig::IsMakeAvailable(int profileType, std::uint32_t makeCode) const {
    for (const structModelG2& row : GnssModelTable::Models())
        if (GetMakeCode(row.modelCode) == makeCode && serves(rowProfileTypes(row), profileType)) return 1;
    return 0;
}

std::uint32_t CGPSConfig::FindModel(std::uint32_t modelCode, int profileType) {
    const auto models = GnssModelTable::Models();
    const structModelG2* found = nullptr;
    if (modelCode & kModelMask) {
        for (const structModelG2& row : models)
            if (row.modelCode == modelCode && serves(rowProfileTypes(row), profileType)) {
                found = &row;
                break;
            }
    }
    if (!found) {
        for (const structModelG2& row : models)
            if (GetMakeCode(row.modelCode) == GetMakeCode(modelCode) &&
                serves(rowProfileTypes(row), profileType)) {
                found = &row;
                break;
            }
    }
    if (!found) return kNoModel;
    m_currentModel = *found;
    m_currentModel.profileTypes = rowProfileTypes(*found);
    if (ViewDebug() && GetMakeCode(found->modelCode) == kNmeaMake) m_nmeaServesReference = true;
    return found->modelCode;
}

std::vector<CGPSConfig::ListEntry> CGPSConfig::MakeList() const {
    std::vector<ListEntry> entries;
    for (const GnssModelTable::Make& make : GnssModelTable::Makes())
        if (IsMakeAvailable(m_currentProfile.profileType, make.code))
            entries.push_back({CString(make.text), int(make.code)});
    return entries;
}

void CGPSConfig::FillMakeList(CComboBox* list) const {
    if (!list) return;
    list->ResetContent();
    fill(list, MakeList());
}

std::vector<CGPSConfig::ListEntry> CGPSConfig::CorrectionFormats() const {
    const std::int32_t formats = m_currentModel.correctionFormats;
    std::vector<ListEntry> entries;
    // The demo stands for a rover: its link takes the rover's formats.
    const int type = m_currentProfile.profileType;
    if (type == structProfileG2::kTypeRover || type == structProfileG2::kTypeDemo) {
        roverFamilies(formats, entries);
    } else {
        for (const Format& f : kReferenceFormats)
            if (formats & f.bit) entries.push_back({f.text, f.value});
    }
    for (const Format& f : kOtherFormats)
        if (formats & f.bit) entries.push_back({f.text, f.value});
    if (formats & kCustomFormat) entries.push_back({CString(m_currentModel.customFormatName), kCustomFormat});
    return entries;
}

void CGPSConfig::GetCorrectionFormats(CComboBox* list) const {
    if (list) fill(list, CorrectionFormats());
}
