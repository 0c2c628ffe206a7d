// The engine's lookups that need no conversion state: the vertical-model choices, the
// calculator's geoids and the catalogue of groups and systems behind the system choices.
#include "outside/plmap/CsMap.h"
#include "platform/framework/CComboBox.h"
#include "platform/system/Files.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeodesyServices.h"

#include <cstring>

namespace {

constexpr int kGroupNameSize = 48;
constexpr int kGroupDescriptionSize = 64;
constexpr const char* kGeographicGroup = "LL";
constexpr const wchar_t* kGeoidPatterns[] = {L"*.byn", L"*.bin", L"*.geo"};

struct GroupEntry {
    CString name;
    CString description;
};

bool readGroup(int index, GroupEntry& group) {
    char name[kGroupNameSize] = {}, description[kGroupDescriptionSize] = {};
    if (CS_csGrpEnum(index, name, kGroupNameSize, description, kGroupDescriptionSize) < 1) return false;
    group = {CString(name), CString(description)};
    return true;
}

bool isOfferedUnit(const char* unit) {
    return strcasecmp(unit, "METER") == 0 || strcasecmp(unit, "DEGREE") == 0;
}

bool isLeftOut(const CString& key, const std::vector<CString>* leaveOut) {
    if (!leaveOut) return false;
    for (const CString& other : *leaveOut)
        if (key.CompareNoCase(other) == 0) return true;
    return false;
}

void addItem(CComboBox* combo, const CString& text, int data) {
    const int index = combo->AddString(text);
    if (index >= 0) combo->SetItemData(index, DWORD_PTR(data));
}

} // namespace

void CGPSPosition::FillVerticalModelCombo(CComboBox* combo, int kind, CString geoidName,
                                          const CString& projectKey, int ellipsoidalOnly) {
    if (!combo) return;
    combo->ResetContent();
    geoidName.Remove(L'\r');
    geoidName.Remove(L'\n');
    CString text;
    GetVerticalModelText(kEllipsoidWgs84, geoidName, projectKey, 0, &text);
    addItem(combo, text, kEllipsoidWgs84);
    if (ellipsoidalOnly != 1 &&
        GetVerticalModelText(kEllipsoidProjectDatum, geoidName, projectKey, 0, &text) == 1)
        addItem(combo, text, kEllipsoidProjectDatum);
    for (const wchar_t* pattern : kGeoidPatterns) {
        WIN32_FIND_DATA found;
        HANDLE find = FindFirstFile(mappingFolder() + pattern, &found);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                addItem(combo, found.cFileName, kGeoidModel);
        } while (FindNextFile(find, &found));
        FindClose(find);
    }
    if (kind == kGeoidModel) {
        const int index = combo->FindStringExact(0, geoidName);
        if (index > 0) combo->SetCurSel(index);
        return;
    }
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == kind) {
            combo->SetCurSel(i);
            return;
        }
}

void CGPSPosition::LoadCalculatorGeoids(const CString& first, const CString& second) {
    ReleaseCalculatorGeoids();
    cs_GeoidHandle_* geoid1 = openGeoid(first);
    cs_GeoidHandle_* geoid2 = openGeoid(second);
    // The calculator converts on the interface thread, but a receiver thread may be converting.
    const bool held = m_convertMutex && WaitForSingleObject(m_convertMutex, INFINITE) == WAIT_OBJECT_0;
    m_calculatorGeoid1 = geoid1;
    m_calculatorGeoid2 = geoid2;
    if (held) ReleaseMutex(m_convertMutex);
}

void CGPSPosition::ReleaseCalculatorGeoids() {
    const bool held = m_convertMutex && WaitForSingleObject(m_convertMutex, INFINITE) == WAIT_OBJECT_0;
    CSdeleteGeoidHeight(m_calculatorGeoid1);
    CSdeleteGeoidHeight(m_calculatorGeoid2);
    m_calculatorGeoid1 = nullptr;
    m_calculatorGeoid2 = nullptr;
    if (held) ReleaseMutex(m_convertMutex);
}

void CGPSPosition::FillGroupCombo(CComboBox* combo, CString selection, int skipGeographic) {
    if (!combo) return;
    combo->ResetContent();
    int selected = -1;
    GroupEntry group;
    for (int position = 0; readGroup(position, group); ++position) {
        if (skipGeographic == 1 && group.name == CString(kGeographicGroup)) continue;
        const int index = combo->AddString(group.description);
        if (index < 0) continue;
        combo->SetItemData(index, DWORD_PTR(position));
        if (!selection.IsEmpty() && group.description.CompareNoCase(selection) == 0) selected = index;
    }
    combo->SetCurSel(selected >= 0 ? selected : 0);
}

void CGPSPosition::GetGroupDescription(int group, CString* text) {
    GroupEntry entry;
    if (text) *text = readGroup(group, entry) ? entry.description : CString();
}

int CGPSPosition::GetGroupOfSystem(CString key, CString* text, int wantName) {
    if (key.IsEmpty() || !text) return 0;
    text->Empty();
    cs_Csdef_* definition = CS_csdef(key.narrow().c_str());
    if (!definition) return 0;
    int result = 0;
    GroupEntry group;
    for (int position = 0; readGroup(position, group); ++position) {
        if (group.name.narrow() != definition->group) continue;
        *text = wantName == 1 ? group.name : group.description;
        result = 1;
        break;
    }
    CS_free(definition);
    return result;
}

void CGPSPosition::GetSystemKeyInGroup(int group, int system, CString* key) {
    GroupEntry entry;
    if (!key || !readGroup(group, entry) || system < 0) return;
    cs_Csgrplst_ item;
    if (CS_csEnumByGroup(system, entry.name.narrow().c_str(), &item) > 0) *key = CString(item.key_nm);
}

void CGPSPosition::FillSystemCombo(CComboBox* combo, int group, CString selection,
                                   const std::vector<CString>* leaveOut) {
    if (!combo) return;
    GroupEntry entry;
    const bool known = readGroup(group, entry);
    combo->ResetContent();
    if (!known) return;
    const std::string groupName = entry.name.narrow();
    int selected = -1;
    cs_Csgrplst_ item;
    CGeoCoordSys system;
    for (int position = 0; CS_csEnumByGroup(position, groupName.c_str(), &item) > 0; ++position) {
        const CString key(item.key_nm);
        if (!isOfferedUnit(item.unit) || isLeftOut(key, leaveOut)) continue;
        system.SetKeyName(key);
        if (!system.Exists()) continue;
        const int index = combo->AddString(key);
        if (index < 0) continue;
        combo->SetItemData(index, DWORD_PTR(position));
        if (key.CompareNoCase(selection) == 0) selected = index;
    }
    combo->SetCurSel(selected >= 0 ? selected : 0);
}

CString CGPSPosition::GetSystemDescription(CString key, CString* text) {
    CString out;
    CString group;
    if (!GetGroupOfSystem(key, &group, 1)) {
        if (text) *text = out;
        return out;
    }
    const std::string groupName = group.narrow();
    cs_Csgrplst_ item;
    for (int position = 0; CS_csEnumByGroup(position, groupName.c_str(), &item) > 0; ++position) {
        if (key.CompareNoCase(CString(item.key_nm)) != 0) continue;
        if (item.descr[0]) out += CString(item.descr) + L"\r\n";
        if (cs_Dtdef_* datum = CS_dtdef(item.ref_typ)) {
            out += CString(datum->name);
            CS_free(datum);
        }
    }
    out.Replace(L", Meter", L"");
    if (text) *text = out;
    return out;
}

bool CGPSPosition::IsGeographicSystem(CString key) {
    CString group;
    GetGroupOfSystem(key, &group, 1);
    return group == CString(kGeographicGroup);
}
