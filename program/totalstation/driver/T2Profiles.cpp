// The driver's profile lists: the total-station and Disto profiles, which entry is selected, the
// built-in demo, "Sample" and Disto entries, and their elements "TS_Profiles" and
// "Disto_Profiles" of "Settings.xml".
#include "program/totalstation/driver/T2.h"

#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"

#include <tinyxml2.h>

namespace {

// Keeps two lists of owned profiles, and beside them m_tsProfile and m_distoProfile, the working
// copies of the selected entries. Selecting copies an entry into its working copy and may switch
// the driver's model; SyncCurrentProfile carries changes back into the list. Adding a profile also
// selects it, so the functions that fill in defaults can move the selection, which is why loading
// selects last and saving writes the selected index after them. Changes to a working copy have to
// be synchronised before another entry is selected or the lists are saved.
constexpr const wchar_t* kDemoName = L"Total Station Demo";
constexpr const wchar_t* kSampleName = L"Sample";
constexpr const wchar_t* kDistoSampleName = L"Disto Sample";
constexpr const wchar_t* k3dDistoName = L"3D Disto";
constexpr const wchar_t* kS910Name = L"Disto S910";
constexpr std::uint32_t k2dDisto = 0x20000002;
constexpr std::uint32_t kS910 = 0x20000008;

// An index out of range, negative ones included, gives null. The pointer still belongs to the
// list: it survives the adding of entries but not the removal of its own.
template <class Profile> Profile* at(const std::vector<std::unique_ptr<Profile>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}

template <class Profile> std::unique_ptr<Profile> freshProfile(const CString& name) {
    auto profile = std::make_unique<Profile>();
    profile->Reset();
    profile->SetDescription(name);
    return profile;
}

} // namespace

CProfileT2* T2::GetTsProfileAt(int index) const {
    return at(m_tsProfiles, index);
}

CProfileDisto* T2::GetDistoProfileAt(int index) const {
    return at(m_distoProfiles, index);
}

void T2::SelectTsProfile(int index) {
    const CProfileT2* entry = GetTsProfileAt(index);
    // A bad index changes nothing: the former selection and working copy stay.
    if (!entry || !m_tsProfile) return;
    *m_tsProfile = *entry;
    if (CTargetCollection* targets = CT2Services::Current().GetTargetCollection())
        targets->LoadCurrentIndexes(m_tsProfile.get(), 0);
    (CProfileT2::IsDemoModel(m_tsProfile->GetModelCode()) ? m_selectedDemo : m_selectedTs) = index;
    // Demo and real instruments keep separate selected indexes into the same list. Code 0 means
    // that the profile names no model, so the driver keeps its current one.
    const std::uint32_t code = m_tsProfile->GetModelCode();
    if (code != 0 && code != m_model.code) SelectModel(code, 0);
}

void T2::SelectDistoProfile(int index) {
    const CProfileDisto* entry = GetDistoProfileAt(index);
    if (!entry || !m_distoProfile) return;
    *m_distoProfile = *entry;
    m_selectedDisto = index;
    const std::uint32_t code = m_distoProfile->GetModelCode();
    if (code != 0 && code != m_disto.code) SelectModel(code, 0);
}

// Copies list entry to working copy when toCurrent is 1, and working copy to entry for other
// values. Just the kind of instrument now in use is handled.
void T2::SyncCurrentProfile(int toCurrent) {
    if (instType() == kInstDisto) {
        CProfileDisto* entry = GetDistoProfileAt(m_selectedDisto);
        if (!entry) return;
        if (toCurrent == 1)
            *m_distoProfile = *entry;
        else
            *entry = *m_distoProfile;
        return;
    }
    // The model in the working copy, not the one in the entry, decides which of the two indexes is
    // used.
    const int index = CProfileT2::IsDemoModel(m_tsProfile->GetModelCode()) ? m_selectedDemo : m_selectedTs;
    CProfileT2* entry = GetTsProfileAt(index);
    if (!entry) return;
    if (toCurrent == 1)
        *m_tsProfile = *entry;
    else
        *entry = *m_tsProfile;
}

// Answers 1 when no entry has the profile's name, else 0. With copyIntoExisting 1 it also writes:
// the first entry of that name is overwritten with the profile.
int T2::IsProfileNameFree(const CProfileT2& profile, int copyIntoExisting) {
    for (const auto& entry : m_tsProfiles) {
        if (entry->GetDescription() != profile.GetDescription()) continue;
        if (copyIntoExisting == 1) *entry = profile;
        return 0;
    }
    return 1;
}

void T2::AddTsProfile(const CString& name) {
    auto profile = freshProfile<CProfileT2>(name);
    if (name == m_demoProfileName) profile->SetDemoModel();
    // A name already in use ends the call quietly: nothing is added and the selection stays.
    if (IsProfileNameFree(*profile, 0) != 1) return;
    m_tsProfiles.push_back(std::move(profile));
    SelectTsProfile(GetTsProfileCount() - 1);
}

void T2::AddDistoProfile(const CString& name) {
    auto profile = freshProfile<CProfileDisto>(name);
    profile->SetModelCode(k2dDisto);
    // Unlike total-station profiles, Disto names are not checked, so two entries may share one.
    m_distoProfiles.push_back(std::move(profile));
    SelectDistoProfile(GetDistoProfileCount() - 1);
}

void T2::AddDistoS910Profile(const CString& name) {
    auto profile = freshProfile<CProfileDisto>(name);
    profile->SetModelCode(kS910);
    profile->SetConnType(0);
    m_distoProfiles.push_back(std::move(profile));
    SelectDistoProfile(GetDistoProfileCount() - 1);
}

void T2::DeleteTsProfile(int index) {
    if (!m_tsProfile) return;
    if (GetTsProfileAt(index)) m_tsProfiles.erase(m_tsProfiles.begin() + index);
    // The first entry is selected even if the index was bad. When the list has become empty this
    // does nothing, and the working copy keeps the deleted profile's values.
    SelectTsProfile(0);
}

void T2::DeleteDistoProfile(int index) {
    if (!m_distoProfile) return;
    if (GetDistoProfileAt(index)) m_distoProfiles.erase(m_distoProfiles.begin() + index);
    SelectDistoProfile(0);
}

// Drops the entries but leaves the selected indexes and the working copies as they are.
void T2::ClearProfiles() {
    m_tsProfiles.clear();
    ClearDistoProfiles();
}

void T2::ClearDistoProfiles() {
    m_distoProfiles.clear();
}

int T2::EnsureDemoProfile() {
    if (m_demoProfileName.IsEmpty()) m_demoProfileName = kDemoName;
    int demos = 0;
    for (auto it = m_tsProfiles.begin(); it != m_tsProfiles.end();) {
        const CProfileT2& entry = **it;
        // An entry with the demo's name but no model has to go first, or AddTsProfile would find
        // the name taken and add no demo. erase returns the next position, so the loop must not
        // advance again.
        if (entry.GetDescription() == m_demoProfileName && entry.GetModelCode() == kT2NoModel) {
            it = m_tsProfiles.erase(it);
            continue;
        }
        demos += CProfileT2::IsDemoModel(entry.GetModelCode()) ? 1 : 0;
        ++it;
    }
    if (demos == 0) {
        AddTsProfile(m_demoProfileName);
        if (m_tsProfile->GetModelCode() != 0) SelectModel(m_tsProfile->GetModelCode(), 0);
    }
    // A list of one entry, such as the demo alone, gets "Sample" as well, which then becomes the
    // selected one.
    if (GetTsProfileCount() == 1) AddTsProfile(kSampleName);
    return 1;
}

void T2::EnsureDefaultDistoProfiles() {
    // Acts on an empty list alone. The S910 entry is added last and so ends up selected.
    if (!m_distoProfiles.empty()) return;
    m_selectedDisto = 0;
    AddDistoProfile(k3dDistoName);
    AddDistoS910Profile(kS910Name);
}

void T2::LoadTsProfiles(tinyxml2::XMLElement* element) {
    if (!element) return;
    // The Disto list is made sure of first: selecting its entry selects its model, which would
    // otherwise replace the chosen total station's.
    EnsureDefaultDistoProfiles();
    CSettingsXML::GetIntElement(element, L"Selected_TS", m_selectedTs);
    CSettingsXML::GetIntElement(element, L"Selected_Demo", m_selectedDemo);
    // Entries are appended to those already in the list; the list is not cleared here, as
    // LoadDistoProfiles does with its own.
    for (tinyxml2::XMLElement* e = element->FirstChildElement("Profile"); e;
         e = e->NextSiblingElement("Profile")) {
        auto profile = std::make_unique<CProfileT2>();
        profile->Reset();
        profile->Load(e);
        m_tsProfiles.push_back(std::move(profile));
    }
    EnsureDemoProfile();
    if (!m_tsProfiles.empty()) {
        // Selecting comes after EnsureDemoProfile, so that the saved total station rather than a
        // newly added demo ends up current.
        SelectTsProfile(m_selectedTs);
    } else {
        AddTsProfile(kSampleName);
        if (m_tsProfile->GetModelCode() != 0) SelectModel(m_tsProfile->GetModelCode(), 0);
    }
}

void T2::LoadDistoProfiles(tinyxml2::XMLElement* element) {
    if (!element) return;
    ClearDistoProfiles();
    if (!CSettingsXML::GetIntElement(element, L"Selected_Disto", m_selectedDisto)) m_selectedDisto = 0;
    for (tinyxml2::XMLElement* e = element->FirstChildElement("Profile"); e;
         e = e->NextSiblingElement("Profile")) {
        auto profile = std::make_unique<CProfileDisto>();
        profile->Reset();
        profile->Load(e);
        // A profile whose model is not a Disto model is dropped; if none is left, a "Disto Sample"
        // entry is made below.
        if (CProfileBase::IsDistoProfileModel(profile->GetModelCode()))
            m_distoProfiles.push_back(std::move(profile));
    }
    if (!m_distoProfiles.empty()) {
        SelectDistoProfile(m_selectedDisto);
        return;
    }
    AddDistoProfile(kDistoSampleName);
    if (m_distoProfile->GetModelCode() != 0) SelectModel(m_distoProfile->GetModelCode(), 0);
}

void T2::SaveTsProfiles(tinyxml2::XMLElement* parent) {
    // Entries without a model or a name go before the demo and "Sample" are made sure of, so that
    // the file holds what a load of it gives back.
    std::erase_if(m_tsProfiles, [](const std::unique_ptr<CProfileT2>& entry) { return !entry->HasModel(); });
    // Has to come before the indexes are written, since adding an entry can change them.
    EnsureDemoProfile();
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"TS_Profiles", parent);
    if (!element) return;
    CSettingsXML::AddIntElement(element, L"Selected_TS", m_selectedTs);
    CSettingsXML::AddIntElement(element, L"Selected_Demo", m_selectedDemo);
    for (int i = 0; i < GetTsProfileCount(); ++i)
        m_tsProfiles[std::size_t(i)]->Save(element, i);
}

void T2::SaveDistoProfiles(tinyxml2::XMLElement* parent) {
    tinyxml2::XMLElement* element = CFileXML::AddElement(L"Disto_Profiles", parent);
    if (!element) return;
    // With an empty list this adds and selects entries, so saving can also switch the driver's
    // model.
    EnsureDefaultDistoProfiles();
    CSettingsXML::AddIntElement(element, L"Selected_Disto", m_selectedDisto);
    for (int i = 0; i < GetDistoProfileCount(); ++i)
        m_distoProfiles[std::size_t(i)]->Save(element, i);
}

void T2::SaveSettingsElements(tinyxml2::XMLElement* root) {
    SaveTsProfiles(root);
    SaveDistoProfiles(root);
    SaveMultiSetSettings(root);
}

int T2::SaveProfilesNow() {
    // Brings the working copy into its list entry first; otherwise the entry would be saved
    // without the latest changes.
    SyncCurrentProfile(0);
    if (m_tsProfiles.empty()) {
        m_selectedTs = 0;
        m_selectedDemo = 0;
        AddTsProfile(kSampleName);
    }
    CSettingsXML* settings = CT2Services::Current().GetSettingsFile();
    // Answers 0 when there is no settings file, otherwise what SaveDefault answers.
    return settings ? settings->SaveDefault() : 0;
}
