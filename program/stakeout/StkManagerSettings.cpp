// The stake manager's settings in the program INI file and as the settings screen reaches them.
#include "program/stakeout/StkManager.h"

#include "shared-library/computation/IniStore.h"
#include "shared-library/computation/Tolerance.h"

#include <cwchar>
#include <functional>

namespace {

constexpr const wchar_t* kStaking = L"STAKING";
constexpr const wchar_t* kSettings = L"SETTINGS";
// The typed readers' answer for a missing flag.
constexpr int kMissingFlag = -1;

// No found flag is asked for, so whatever the store answers for a missing key reaches the caller
// as if it were a stored number. Use it just for keys where that is acceptable; the others ask for
// found, as StkPntIDAdditiveNum does.
int readInt(const wchar_t* key) {
    return config_getItemIntValue(kStaking, key, nullptr);
}

// A flag as read; a missing one gives the fallback.
int readFlag(const wchar_t* group, const wchar_t* key, int fallback) {
    const int value = config_getItemBoolValue(group, key);
    // With no Turn3D key the reader answers -1 and the fallback 1 is returned; a stored 0 is a
    // real answer and stays 0.
    return value == kMissingFlag ? fallback : value;
}

// Calls apply just for a value that is there, so a missing key leaves the setting as it was. Going
// through a callback lets the caller route the number through a setter with its unit and zero
// rules instead of writing the member directly.
void readDouble(const wchar_t* group, const wchar_t* key, const std::function<void(double)>& apply) {
    const double value = config_getItemDblValue(group, key);
    if (value != UNDEFINED_VALUE) apply(value);
}

} // namespace

// The store must already hold the INI file. A file that lacks keys acts on the settings in
// different ways: plain numbers and texts take the store's answer, some flags return to a fixed
// value, and the remaining settings keep what the manager holds. Choose among these when adding a
// key, and add the same key to SaveStakingGroup.
void StkManager::LoadStakingGroup() {
    m_refModeTS = readInt(L"RefModeTS");
    m_refModeGS = readInt(L"RefModeGS");
    m_idMethod = STK_ID_METHODS(readInt(L"StkPntIDMethod"));
    // Only a number that is there: a missing key would otherwise shift every staked id by -1.
    int found = 0;
    const int additive = config_getItemIntValue(kStaking, L"StkPntIDAdditiveNum", &found);
    if (found == 1) SetStakeIDAdditiveNum(additive);
    m_idPrefix = config_getItemValue(kStaking, L"StkPntIDPrefixValue");
    m_idSuffix = config_getItemValue(kStaking, L"StkPntIDSuffixValue");
    // The file holds metres whatever the project's length unit is, so the unit is named here and
    // again when saving; kProjectUnit would rescale the value on each load in a project that is
    // not metric.
    readDouble(kStaking, L"Tolerance", [this](double v) { SetHorzTolerance(v, kMetres); });
    readDouble(kStaking, L"CompassThreshold", [this](double v) { SetCompassThreshold(v, kMetres); });
    // AutoDisto, Turn3D and RoboticMode have fixed fallbacks: a file without these keys sets them
    // to 0, 1 and 1, whatever the manager held before.
    m_autoDisto = readFlag(kStaking, L"AutoDisto", 0);
    readDouble(kStaking, L"CutSlope", [this](double v) { SetCutSlope(v); });
    readDouble(kStaking, L"FillSlope", [this](double v) { SetFillSlope(v); });
    m_refPnt = config_getItemValue(kStaking, L"RefPnt");
    m_refLine1 = config_getItemValue(kStaking, L"RefLine1");
    m_refLine2 = config_getItemValue(kStaking, L"RefLine2");
    m_turn3D = readFlag(kStaking, L"Turn3D", 1);
    m_robot = readFlag(kStaking, L"RoboticMode", 1);
    m_lineMode = UINT(readInt(L"LineMode"));
    // For the flags from here to UseStakeList the fallback is the value held now, so a missing key
    // changes nothing.
    m_fade = readFlag(kStaking, L"FadeStakedOut", m_fade);
    m_showResults = readFlag(kStaking, L"ShowPointResultsDlg", m_showResults);
    m_showLayout = readFlag(kStaking, L"ShowPointLayoutDlg", m_showLayout);
    m_storePoint = readFlag(kStaking, L"StoreStakePoint", m_storePoint);
    m_showStoredStaked = readFlag(kStaking, L"ShowStakedStoredPoints", m_showStoredStaked);
    m_useStkList = readFlag(kStaking, L"UseStakeList", m_useStkList);
    // The order of these two calls matters, because setting one sort order clears the other. If
    // the file has 1 for both, the path order is set last and wins. If it has 1 for the id order
    // and no path key, the path fallback is read after the first call has cleared it, so the id
    // order stays.
    SetSortStakeListById(readFlag(kStaking, L"SortStakeListById", m_sortById));
    SetSortStakeListByPath(readFlag(kStaking, L"SortStakeListByPath", m_sortByPath));
    SetFindNextNearest(readFlag(kStaking, L"FindNextNearest", m_findNextNearest));
    // The flag is shared with the additive number above and must be cleared, or a key found there
    // could pass for one found here.
    found = 0;
    const int system = config_getItemIntValue(kStaking, L"StakeSystem", &found);
    // A stored -1 counts as no choice and keeps the current system. Without that test UINT(-1)
    // would be a huge number, which SetStakeSystem turns into 2. Other values out of range do take
    // that path: a stored 7 becomes 2.
    if (found == 1 && system != -1) SetStakeSystem(UINT(system));
}

// Writes to the store under the same key names that LoadStakingGroup reads; a name changed on one
// side alone would lose the setting at the next load. Flags and texts are written as held, without
// checks.
void StkManager::SaveStakingGroup() const {
    config_setItemIntValue(kStaking, L"RefModeTS", m_refModeTS);
    config_setItemIntValue(kStaking, L"RefModeGS", m_refModeGS);
    config_setItemIntValue(kStaking, L"StkPntIDMethod", int(m_idMethod));
    config_setItemLongValue(kStaking, L"StkPntIDAdditiveNum", m_idAdditive);
    config_setItemValue(kStaking, L"StkPntIDPrefixValue", m_idPrefix.GetString());
    config_setItemValue(kStaking, L"StkPntIDSuffixValue", m_idSuffix.GetString());
    // Read back through the metre accessors, to match the kMetres used on loading.
    config_setItemDblValue(kStaking, L"Tolerance", GetHorzTolerance(kMetres));
    config_setItemDblValue(kStaking, L"CompassThreshold", GetCompassThreshold(kMetres));
    config_setItemBoolValue(kStaking, L"AutoDisto", m_autoDisto);
    config_setItemDblValue(kStaking, L"CutSlope", m_cutSlope);
    config_setItemDblValue(kStaking, L"FillSlope", m_fillSlope);
    config_setItemValue(kStaking, L"RefPnt", m_refPnt.GetString());
    config_setItemValue(kStaking, L"RefLine1", m_refLine1.GetString());
    config_setItemValue(kStaking, L"RefLine2", m_refLine2.GetString());
    config_setItemBoolValue(kStaking, L"Turn3D", m_turn3D);
    config_setItemBoolValue(kStaking, L"RoboticMode", m_robot);
    config_setItemIntValue(kStaking, L"LineMode", int(m_lineMode));
    config_setItemBoolValue(kStaking, L"FadeStakedOut", m_fade);
    config_setItemBoolValue(kStaking, L"ShowPointResultsDlg", m_showResults);
    config_setItemBoolValue(kStaking, L"ShowPointLayoutDlg", m_showLayout);
    config_setItemBoolValue(kStaking, L"StoreStakePoint", m_storePoint);
    config_setItemBoolValue(kStaking, L"ShowStakedStoredPoints", m_showStoredStaked);
    config_setItemBoolValue(kStaking, L"UseStakeList", m_useStkList);
    config_setItemBoolValue(kStaking, L"SortStakeListById", m_sortById);
    config_setItemBoolValue(kStaking, L"SortStakeListByPath", m_sortByPath);
    config_setItemBoolValue(kStaking, L"FindNextNearest", m_findNextNearest);
    config_setItemIntValue(kStaking, L"StakeSystem", int(GetStakeSystem()));
}

// Reads the manager's keys in the other group, which LoadStakingGroup does not touch, so a full
// load needs both calls. The intervals are taken as stored, with no unit conversion, and a missing
// key leaves its setting unchanged.
void StkManager::LoadSettingsKeys() {
    readDouble(kSettings, L"StationInterval", [this](double v) { m_stationInterval = v; });
    readDouble(kSettings, L"OffsetInterval", [this](double v) { m_offsetInterval = v; });
    m_forceTangential = readFlag(kSettings, L"ForceTangential", m_forceTangential);
    m_dynamicHorizontal = readFlag(kSettings, L"DynamicHorizontal", m_dynamicHorizontal);
}

// The counterpart of LoadSettingsKeys, with the same four keys; the intervals go out unconverted,
// just as they are read.
void StkManager::SaveSettingsKeys() const {
    config_setItemDblValue(kSettings, L"StationInterval", m_stationInterval);
    config_setItemDblValue(kSettings, L"OffsetInterval", m_offsetInterval);
    config_setItemBoolValue(kSettings, L"ForceTangential", m_forceTangential);
    config_setItemBoolValue(kSettings, L"DynamicHorizontal", m_dynamicHorizontal);
}

namespace {

// A template because GetOption and SetOption each have their own local Entry type; all it needs of
// them is a key member. The search is linear and gives null when no entry matches.
template <class Entry> const Entry* findKey(const Entry* begin, const Entry* end, const CString& key) {
    for (const Entry* e = begin; e != end; ++e)
        if (key == e->key) return e;
    return nullptr;
}

} // namespace

// Looks the key up in a table of small functions that read one member each. On false, value is
// left untouched; it may be null when the caller just wants to know whether the key is held here.
// Enum and unsigned settings are cast to int on the way out.
bool StkManager::GetOption(const CString& key, int* value) const {
    struct Entry {
        const wchar_t* key;
        int (*get)(const StkManager&);
    };
    // Built once and shared by all managers, which is why each function takes the manager as an
    // argument instead of capturing it. Keep its keys the same as those in SetOption, or a setting
    // could be shown but not changed.
    static const Entry kEntries[] = {
        {L"RefModeTS", [](const StkManager& m) { return m.m_refModeTS; }},
        {L"RefModeGS", [](const StkManager& m) { return m.m_refModeGS; }},
        {L"StkPntIDMethod", [](const StkManager& m) { return int(m.m_idMethod); }},
        {L"StkPntIDAdditiveNum", [](const StkManager& m) { return m.m_idAdditive; }},
        {L"AutoDisto", [](const StkManager& m) { return m.m_autoDisto; }},
        {L"Turn3D", [](const StkManager& m) { return m.m_turn3D; }},
        {L"RoboticMode", [](const StkManager& m) { return m.m_robot; }},
        {L"LineMode", [](const StkManager& m) { return int(m.m_lineMode); }},
        {L"FadeStakedOut", [](const StkManager& m) { return m.m_fade; }},
        {L"ShowPointResultsDlg", [](const StkManager& m) { return m.m_showResults; }},
        {L"ShowPointLayoutDlg", [](const StkManager& m) { return m.m_showLayout; }},
        {L"StoreStakePoint", [](const StkManager& m) { return m.m_storePoint; }},
        {L"ShowStakedStoredPoints", [](const StkManager& m) { return m.m_showStoredStaked; }},
        {L"UseStakeList", [](const StkManager& m) { return m.m_useStkList; }},
        {L"SortStakeListById", [](const StkManager& m) { return m.m_sortById; }},
        {L"SortStakeListByPath", [](const StkManager& m) { return m.m_sortByPath; }},
        {L"FindNextNearest", [](const StkManager& m) { return m.m_findNextNearest; }},
        {L"StakeSystem", [](const StkManager& m) { return int(m.m_stakeSystem); }},
        {L"ForceTangential", [](const StkManager& m) { return m.m_forceTangential; }},
        {L"DynamicHorizontal", [](const StkManager& m) { return m.m_dynamicHorizontal; }},
    };
    const Entry* e = findKey(std::begin(kEntries), std::end(kEntries), key);
    if (!e) return false;
    if (value) *value = e->get(*this);
    return true;
}

// Changes the manager in memory and writes nothing to the INI store; the save methods do that. An
// unknown key gives false and changes nothing.
bool StkManager::SetOption(const CString& key, int value) {
    struct Entry {
        const wchar_t* key;
        void (*set)(StkManager&, int);
    };
    // Most entries store the number unchecked. The two sort orders and StakeSystem go through
    // their setters to keep their rules: StakeSystem 5 is stored as 2, and so is -1, which
    // LoadStakingGroup would have ignored.
    static const Entry kEntries[] = {
        {L"RefModeTS", [](StkManager& m, int v) { m.m_refModeTS = v; }},
        {L"RefModeGS", [](StkManager& m, int v) { m.m_refModeGS = v; }},
        {L"StkPntIDMethod", [](StkManager& m, int v) { m.m_idMethod = STK_ID_METHODS(v); }},
        {L"StkPntIDAdditiveNum", [](StkManager& m, int v) { m.m_idAdditive = v; }},
        {L"AutoDisto", [](StkManager& m, int v) { m.m_autoDisto = v; }},
        {L"Turn3D", [](StkManager& m, int v) { m.m_turn3D = v; }},
        {L"RoboticMode", [](StkManager& m, int v) { m.m_robot = v; }},
        {L"LineMode", [](StkManager& m, int v) { m.m_lineMode = UINT(v); }},
        {L"FadeStakedOut", [](StkManager& m, int v) { m.m_fade = v; }},
        {L"ShowPointResultsDlg", [](StkManager& m, int v) { m.m_showResults = v; }},
        {L"ShowPointLayoutDlg", [](StkManager& m, int v) { m.m_showLayout = v; }},
        {L"StoreStakePoint", [](StkManager& m, int v) { m.m_storePoint = v; }},
        {L"ShowStakedStoredPoints", [](StkManager& m, int v) { m.m_showStoredStaked = v; }},
        {L"UseStakeList", [](StkManager& m, int v) { m.m_useStkList = v; }},
        {L"SortStakeListById", [](StkManager& m, int v) { m.SetSortStakeListById(v); }},
        {L"SortStakeListByPath", [](StkManager& m, int v) { m.SetSortStakeListByPath(v); }},
        {L"FindNextNearest", [](StkManager& m, int v) { m.m_findNextNearest = v; }},
        {L"StakeSystem", [](StkManager& m, int v) { m.SetStakeSystem(UINT(v)); }},
        {L"ForceTangential", [](StkManager& m, int v) { m.m_forceTangential = v; }},
        {L"DynamicHorizontal", [](StkManager& m, int v) { m.m_dynamicHorizontal = v; }},
    };
    const Entry* e = findKey(std::begin(kEntries), std::end(kEntries), key);
    if (!e) return false;
    e->set(*this, value);
    return true;
}

// The tolerance and compass threshold are asked for in metres; the slopes and intervals are handed
// over as held. An unknown key returns before value is written, and value may be null.
bool StkManager::GetLengthOption(const CString& key, double* value) const {
    double v = 0.0;
    if (key == L"Tolerance")
        v = GetHorzTolerance(kMetres);
    else if (key == L"CompassThreshold")
        v = GetCompassThreshold(kMetres);
    else if (key == L"CutSlope")
        v = m_cutSlope;
    else if (key == L"FillSlope")
        v = m_fillSlope;
    else if (key == L"StationInterval")
        v = m_stationInterval;
    else if (key == L"OffsetInterval")
        v = m_offsetInterval;
    else
        return false;
    if (value) *value = v;
    return true;
}

// Takes the same six keys as GetLengthOption. The value read back can differ from the one set,
// since a slope of 0 is stored as 1.0.
bool StkManager::SetLengthOption(const CString& key, double value) {
    if (key == L"Tolerance")
        SetHorzTolerance(value, kMetres);
    else if (key == L"CompassThreshold")
        SetCompassThreshold(value, kMetres);
    else if (key == L"CutSlope")
        SetCutSlope(value);
    else if (key == L"FillSlope")
        SetFillSlope(value);
    else if (key == L"StationInterval")
        m_stationInterval = value;
    else if (key == L"OffsetInterval")
        m_offsetInterval = value;
    else
        return false;
    return true;
}

// The one list of text keys, shared by GetTextOption and SetTextOption, so a new text setting is
// added here once for both; loading and saving still need their own lines. The pointer leads into
// the manager itself and is good only as long as the manager lives.
const CString* StkManager::textOption(const CString& key) const {
    if (key == L"RefPnt") return &m_refPnt;
    if (key == L"RefLine1") return &m_refLine1;
    if (key == L"RefLine2") return &m_refLine2;
    if (key == L"StkPntIDPrefixValue") return &m_idPrefix;
    if (key == L"StkPntIDSuffixValue") return &m_idSuffix;
    return nullptr;
}

bool StkManager::GetTextOption(const CString& key, CString* value) const {
    const CString* text = textOption(key);
    if (!text) return false;
    if (value) *value = *text;
    return true;
}

bool StkManager::SetTextOption(const CString& key, const CString& value) {
    // Casting const away is allowed here because this method is not const, so the manager and its
    // strings can be modified; textOption is const just to serve the getter too. An empty text is
    // stored like any other.
    auto* text = const_cast<CString*>(textOption(key));
    if (!text) return false;
    *text = value;
    return true;
}
