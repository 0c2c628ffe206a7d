#include "program/app/ProgramIniFile.h"

#include "program/gnss/G2.h"

#include "program/raw/CTDSRaw.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"

#include "program/ui/CKeyMapDlg.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/HostPath.h"
#include "shared-library/computation/IniStore.h"
#include "shared-library/computation/Tolerance.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <variant>

namespace {

// How a key is read back.
enum class Rule {
    TextIfSet,    // when non-empty
    TextAlways,   // also when empty
    Bool,         // unless missing
    IntIfNonZero, // a missing key reads 0
    IntAlways,
    IntUnlessMinus, // unless -1
    LongIfSet,      // unless -1 (missing)
    DoubleIfSet,    // unless undefined (missing)
};

using Member = std::variant<CString ProgramSettings::*, int ProgramSettings::*, long ProgramSettings::*,
                            double ProgramSettings::*>;

struct Key {
    const wchar_t* group;
    const wchar_t* name;
    Member member;
    Rule rule;
};

using S = ProgramSettings;
constexpr const wchar_t* kSettings = L"SETTINGS";
constexpr const wchar_t* kDxf = L"DXF";
constexpr const wchar_t* kDisplay = L"DISPLAY";
constexpr const wchar_t* kDefaults = L"DEFAULTS";
constexpr const wchar_t* kCoordSys = L"COORDSYSLIST";

// In the order the file is written.
const Key kKeys[] = {
    {kSettings, L"DataPath", &S::dataPath, Rule::TextIfSet},
    {kSettings, L"RecentProject", &S::recentProject, Rule::TextIfSet},
    {kSettings, L"KeyPadBackGroundColor", &S::keypadBackColour, Rule::LongIfSet},
    {kSettings, L"KeyPadTextColor", &S::keypadTextColour, Rule::LongIfSet},
    {kSettings, L"FirstLoadLanguage", &S::firstLoadLanguage, Rule::Bool},
    {kSettings, L"Language", &S::language, Rule::TextIfSet},
    {kSettings, L"CheckLanguageVersion", &S::checkLanguageVersion, Rule::Bool},
    {kSettings, L"TraceLog", &S::traceLog, Rule::Bool},
    {kSettings, L"AutoReconnect", &S::autoReconnect, Rule::Bool},
    {kSettings, L"Edition", &S::editionNumber, Rule::IntIfNonZero},
    {kSettings, L"DynamicDNSDomain1", &S::dynamicDNSDomain1, Rule::TextIfSet},
    {kSettings, L"DynamicDNSDomain2", &S::dynamicDNSDomain2, Rule::TextIfSet},
    {kSettings, L"DeviceType", &S::deviceType, Rule::IntIfNonZero},
    {kSettings, L"PrefixCode", &S::prefixCode, Rule::Bool},
    {kSettings, L"AlphaNumericIds", &S::alphaNumericIds, Rule::Bool},
    {kSettings, L"AlphaNumericCaseSensitive", &S::alphaNumericCaseSensitive, Rule::Bool},
    {kSettings, L"PointIDRangeMin", &S::pointIdMin, Rule::TextIfSet},
    {kSettings, L"PointIDRangeMax", &S::pointIdMax, Rule::TextIfSet},
    {kSettings, L"PointIDInterval", &S::pointIdInterval, Rule::IntIfNonZero},
    {kSettings, L"PromptNewDesc", &S::promptNewDesc, Rule::Bool},
    {kSettings, L"ShowToolTips", &S::showToolTips, Rule::Bool},
    {kSettings, L"EncodingType", &S::encodingType, Rule::IntUnlessMinus},
    {kSettings, L"ViewDebug", &S::viewDebug, Rule::Bool},
    {kSettings, L"LogAutoLocator", &S::logAutoLocator, Rule::Bool},
    {kSettings, L"ShowDatumWarnDlg", &S::showDatumWarning, Rule::Bool},
    {kSettings, L"ScrollbarWidth", &S::scrollbarWidth, Rule::IntIfNonZero},
    {kSettings, L"MemoryStatusCheck", &S::memoryStatusCheck, Rule::IntAlways},
    {kSettings, L"StoreBaselinePnt", &S::storeBaselinePoint, Rule::Bool},
    {kSettings, L"AdminSalt", &S::adminSalt, Rule::TextIfSet},
    {kSettings, L"AdminHash", &S::adminHash, Rule::TextIfSet},
    {kDxf, L"DXFExportPoints", &S::dxfPoints, Rule::Bool},
    {kDxf, L"DXFExportLines", &S::dxfLines, Rule::Bool},
    {kDxf, L"DXFExportContours", &S::dxfContours, Rule::Bool},
    {kDxf, L"DXFExportID", &S::dxfId, Rule::Bool},
    {kDxf, L"DXFExportDesc", &S::dxfDesc, Rule::Bool},
    {kDxf, L"DXFExportNote", &S::dxfNote, Rule::Bool},
    {kDxf, L"DXFExportElev", &S::dxfElev, Rule::Bool},
    {kDxf, L"DXFExportIDLayer", &S::dxfIdLayer, Rule::TextIfSet},
    {kDxf, L"DXFExportDescLayer", &S::dxfDescLayer, Rule::TextIfSet},
    {kDxf, L"DXFExportNoteLayer", &S::dxfNoteLayer, Rule::TextIfSet},
    {kDxf, L"DXFExportElevLayer", &S::dxfElevLayer, Rule::TextIfSet},
    {kDxf, L"DXFExportTextHgt", &S::dxfTextHeight, Rule::DoubleIfSet},
    {kDisplay, L"DisplayTheme", &S::displayTheme, Rule::IntAlways},
    {kDisplay, L"MapColour", &S::mapColour, Rule::IntIfNonZero},
    {kDisplay, L"ViewRes", &S::viewRes, Rule::IntIfNonZero},
    {kDisplay, L"CoordinatesOriented", &S::coordinatesOriented, Rule::DoubleIfSet},
    {kDisplay, L"HUDFontSize", &S::hudFontSize, Rule::IntIfNonZero},
    {kDisplay, L"ObservationFontSize", &S::observationFontSize, Rule::IntIfNonZero},
    {kDisplay, L"ObservationState", &S::observationState, Rule::IntUnlessMinus},
    {kDisplay, L"LargeFont", &S::largeFont, Rule::Bool},
    {kDisplay, L"MenuShortcuts", &S::menuShortcuts, Rule::Bool},
    {kDisplay, L"InstControls", &S::instControls, Rule::Bool},
    {kDisplay, L"SIPType", &S::sipType, Rule::IntIfNonZero},
    {kDisplay, L"MapToolbar", &S::mapToolbar, Rule::Bool},
    {kDisplay, L"MapPointSelect", &S::mapPointSelect, Rule::Bool},
    {kDisplay, L"MapLineSelect", &S::mapLineSelect, Rule::Bool},
    {kDisplay, L"MapDxfSelect", &S::mapDxfSelect, Rule::Bool},
    {kDisplay, L"ExtendedEditEnable", &S::extendedEditEnable, Rule::IntIfNonZero},
    {kDisplay, L"SurfaceColours", &S::surfaceColours, Rule::Bool},
    {kDisplay, L"SurfacePreserveTIN", &S::surfacePreserveTin, Rule::Bool},
    {kDisplay, L"LabelID", &S::labelId, Rule::Bool},
    {kDisplay, L"LabelDesc", &S::labelDesc, Rule::Bool},
    {kDisplay, L"LabelElev", &S::labelElev, Rule::Bool},
    {kDisplay, L"LabelLOD", &S::labelLod, Rule::Bool},
    {kDisplay, L"ResolutionTestH", &S::resolutionTestH, Rule::IntIfNonZero},
    {kDisplay, L"ResolutionTestV", &S::resolutionTestV, Rule::IntIfNonZero},
    {kDefaults, L"DefaultAutomap", &S::defaultAutomap, Rule::TextIfSet},
    {kDefaults, L"OcID", &S::occupiedId, Rule::TextIfSet},
    {kDefaults, L"OcDesc", &S::occupiedDesc, Rule::TextAlways},
    {kDefaults, L"OcX", &S::occupiedX, Rule::DoubleIfSet},
    {kDefaults, L"OcY", &S::occupiedY, Rule::DoubleIfSet},
    {kDefaults, L"OcZ", &S::occupiedZ, Rule::DoubleIfSet},
    {kDefaults, L"BsID", &S::backsightId, Rule::TextIfSet},
    {kDefaults, L"DatumHorz", &S::datumHorz, Rule::TextIfSet},
    {kDefaults, L"ReferMeasPntDesc", &S::referenceDesc, Rule::TextIfSet},
    {kDefaults, L"DatumVert", &S::datumVert, Rule::TextIfSet},
    {kDefaults, L"GeoCalcHorz1", &S::geoCalcHorz1, Rule::TextAlways},
    {kDefaults, L"GeoCalcHorz2", &S::geoCalcHorz2, Rule::TextAlways},
    {kDefaults, L"GeoCalcVert1", &S::geoCalcVert1, Rule::TextAlways},
    {kDefaults, L"GeoCalcVert2", &S::geoCalcVert2, Rule::TextAlways},
    {kDefaults, L"UseNewBrowse", &S::useNewBrowse, Rule::Bool},
    {kDefaults, L"DefaultRAWEncrypt", &S::defaultRawEncrypt, Rule::IntIfNonZero},
};

// Keys held by other objects, passed through until those objects read and write them.
struct OwnerKey {
    const wchar_t* group;
    const wchar_t* name;
};
const OwnerKey kOwnerKeys[] = {
    {kSettings, L"StationFormat"},       {kSettings, L"DefaultMeasureMode"},
    {kSettings, L"QuickMeasureMode"},    {kSettings, L"TraverseReciprocate"},
    {kSettings, L"DODUzODEZarevod"},     {kSettings, L"GPSLeapSecondValue"},
    {kSettings, L"GPSPromptRawLogging"}, {kSettings, L"GPSSkipModemSetting"},
    {kSettings, L"GPSAdvancedSettings"}, {kSettings, L"EP+Record"},
    {kSettings, L"ShowGPSRefSetup"},     {kSettings, L"ShowGPSMeasureBtnDataAge"},
    {kSettings, L"CoordinateOrder"},     {kSettings, L"TimeStamp"},
    {kSettings, L"IncludeNotes"},        {kSettings, L"ShowUseLastSetup"},
    {kSettings, L"UseAssistantOnOpen"},  {kDefaults, L"DefaultLengthUnit"},
    {kDefaults, L"DefaultLengthPrec"},   {kDefaults, L"DefaultAngleUnit"},
    {kDefaults, L"DefaultAnglePrec"},    {kDefaults, L"DefaultDirection"},
    {kDefaults, L"DefaultCorr"},         {kDefaults, L"DefaultScale"},
};

void loadOwnerValues(ProgramSettings& s) {
    s.ownerValues.clear();
    for (const OwnerKey& key : kOwnerKeys)
        if (config_ItemValid(key.group, key.name))
            s.ownerValues.push_back({key.group, key.name, config_getItemValue(key.group, key.name)});
}

// The stake manager's keys of "SETTINGS" follow "StationFormat", or open the group's tail.
void saveOwnerValues(const ProgramSettings& s, const wchar_t* group, const StkManager* stake) {
    const bool stakeKeys = stake && std::wcscmp(group, kSettings) == 0;
    const auto format = std::find_if(s.ownerValues.begin(), s.ownerValues.end(), [](const auto& owned) {
        return owned.group == kSettings && owned.key == L"StationFormat";
    });
    if (stakeKeys && format == s.ownerValues.end()) stake->SaveSettingsKeys();
    for (auto it = s.ownerValues.begin(); it != s.ownerValues.end(); ++it) {
        if (it->group != group) continue;
        config_setItemValue(group, it->key.GetString(), it->value.GetString());
        if (stakeKeys && it == format) stake->SaveSettingsKeys();
    }
}

// The total-station driver's keys of "DEFAULTS": its three preset target heights (metres) and
// its current targets, which are taken only when not 0.
void loadDriverValues(T2& driver) {
    const double prism = config_getItemDblValue(kDefaults, L"HeightPrism");
    const double reflectorless = config_getItemDblValue(kDefaults, L"HeightRL");
    const double other = config_getItemDblValue(kDefaults, L"HeightTemp");
    if (prism != UNDEFINED_VALUE) driver.SetDefaultHeight1(prism);
    if (reflectorless != UNDEFINED_VALUE) driver.SetDefaultHeight2(reflectorless);
    if (other != UNDEFINED_VALUE) driver.SetDefaultHeight3(other);
    const int foresight = config_getItemIntValue(kDefaults, L"CurrentForesightIndex", nullptr);
    const int backsight = config_getItemIntValue(kDefaults, L"CurrentBacksightIndex", nullptr);
    if (foresight != 0) driver.SetForesightTargetIndex(foresight);
    if (backsight != 0) driver.SetBacksightTargetIndex(backsight);
}

void saveDriverValues(const T2& driver) {
    config_setItemDblValue(kDefaults, L"HeightPrism", driver.GetDefaultHeight1());
    config_setItemDblValue(kDefaults, L"HeightRL", driver.GetDefaultHeight2());
    config_setItemDblValue(kDefaults, L"HeightTemp", driver.GetDefaultHeight3());
    config_setItemIntValue(kDefaults, L"CurrentForesightIndex", driver.GetForesightTargetIndex());
    config_setItemIntValue(kDefaults, L"CurrentBacksightIndex", driver.GetBacksightTargetIndex());
}

// What follows a group's own keys: the keys it passes through, and the driver's in "DEFAULTS".
void saveGroupTail(const ProgramSettings& s, const wchar_t* group, const T2* driver,
                   const StkManager* stake) {
    saveOwnerValues(s, group, stake);
    if (driver && std::wcscmp(group, kDefaults) == 0) saveDriverValues(*driver);
}

constexpr long kDefaultKeypadBack = 3616560;
constexpr long kDefaultKeypadText = 16777215;
constexpr int kMaxViewRes = 96;
constexpr int kMaxPointIdInterval = 100000;
constexpr int kMaxObservationFont = 18;
constexpr int kMaxHudFont = 25;

void apply(const Key& key, ProgramSettings& s) {
    const wchar_t* g = key.group;
    const wchar_t* n = key.name;
    switch (key.rule) {
    case Rule::TextIfSet:
    case Rule::TextAlways: {
        const CString value = config_getItemValue(g, n);
        if (key.rule == Rule::TextAlways || !value.IsEmpty()) s.*std::get<CString S::*>(key.member) = value;
        break;
    }
    case Rule::Bool: {
        const int value = config_getItemBoolValue(g, n);
        if (value != -1) s.*std::get<int S::*>(key.member) = value;
        break;
    }
    case Rule::IntIfNonZero:
    case Rule::IntAlways:
    case Rule::IntUnlessMinus: {
        const int value = config_getItemIntValue(g, n, nullptr);
        const bool take = key.rule == Rule::IntAlways || (key.rule == Rule::IntIfNonZero && value != 0) ||
                          (key.rule == Rule::IntUnlessMinus && value != -1);
        if (take) s.*std::get<int S::*>(key.member) = value;
        break;
    }
    case Rule::LongIfSet: {
        const long value = config_getItemLongValue(g, n);
        if (value != -1) s.*std::get<long S::*>(key.member) = value;
        break;
    }
    case Rule::DoubleIfSet: {
        const double value = config_getItemDblValue(g, n);
        if (value != UNDEFINED_VALUE) s.*std::get<double S::*>(key.member) = value;
        break;
    }
    }
}

void store(const Key& key, const ProgramSettings& s) {
    const wchar_t* g = key.group;
    const wchar_t* n = key.name;
    if (auto text = std::get_if<CString S::*>(&key.member)) config_setItemValue(g, n, (s.**text).GetString());
    if (auto number = std::get_if<long S::*>(&key.member)) config_setItemLongValue(g, n, s.**number);
    if (auto real = std::get_if<double S::*>(&key.member)) config_setItemDblValue(g, n, s.**real);
    if (auto integer = std::get_if<int S::*>(&key.member)) {
        if (key.rule == Rule::Bool)
            config_setItemBoolValue(g, n, s.**integer);
        else
            config_setItemIntValue(g, n, s.**integer);
    }
}

CString withBackslash(CString path) {
    if (!path.IsEmpty() && path.Right(1) != L"\\") path += L"\\";
    return path;
}

// The rules that join keys or limit them, after the keys of the file are applied.
void applyJoinedRules(ProgramSettings& s, const ProgramSettings& before) {
    if (s.dataPath.IsEmpty()) s.dataPath = config_getItemValue(kSettings, L"DataDir");
    s.dataPath = withBackslash(s.dataPath);
    if (s.keypadBackColour == 0 && s.keypadTextColour == 0) {
        s.keypadBackColour = kDefaultKeypadBack;
        s.keypadTextColour = kDefaultKeypadText;
    }
    // A range whose maximum does not lie above its minimum is refused whole.
    s.pointIdMin = s.pointIdMin.Trim();
    s.pointIdMax = s.pointIdMax.Trim();
    if (!s.pointIdMax.IsEmpty() && CPntNames::CompareNames(s.pointIdMax, s.pointIdMin) <= 0) {
        s.pointIdMin = before.pointIdMin;
        s.pointIdMax = before.pointIdMax;
    }
    s.pointIdInterval = std::clamp(s.pointIdInterval, -kMaxPointIdInterval, kMaxPointIdInterval);
    if (s.memoryStatusCheck > 3 || s.memoryStatusCheck < 0) s.memoryStatusCheck = 0;
    s.viewRes = std::min(s.viewRes, kMaxViewRes);
    if (s.mapDxfSelect == 1) s.mapLineSelect = 1;
    if (config_getItemValue(kDisplay, L"MapColour").IsEmpty() ||
        config_getItemIntValue(kDisplay, L"MapColour", nullptr) == 0) {
        const int white = config_getItemBoolValue(kDisplay, L"WhiteBackground");
        if (white != -1) s.mapColour = white == 1 ? 2 : 1;
    }
    // The backsight's description only goes with its id.
    if (!config_getItemValue(kDefaults, L"BsID").IsEmpty())
        s.backsightDesc = config_getItemValue(kDefaults, L"BsDesc");
    if (s.defaultRawEncrypt < 1 || s.defaultRawEncrypt > 3) s.defaultRawEncrypt = before.defaultRawEncrypt;
}

void loadCoordSysList(ProgramSettings& s) {
    if (s.coordSysList.empty()) s.coordSysList.push_back(ProgramIniFile::kDefaultCoordSys);
    const int count = config_getItemIntValue(kCoordSys, L"CSListCount", nullptr);
    if (count <= 0) return;
    s.coordSysList.clear();
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format(L"CSList%02d", i);
        const CString value = config_getItemValue(kCoordSys, key.GetString());
        if (!value.IsEmpty()) s.coordSysList.push_back(value);
    }
    if (s.coordSysList.empty()) s.coordSysList.push_back(ProgramIniFile::kDefaultCoordSys);
}

void saveCoordSysList(const ProgramSettings& s) {
    std::vector<CString> list = s.coordSysList;
    if (list.empty()) list.push_back(ProgramIniFile::kDefaultCoordSys);
    config_setItemIntValue(kCoordSys, L"CSListCount", int(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        CString key;
        key.Format(L"CSList%02d", int(i));
        config_setItemValue(kCoordSys, key.GetString(), list[i].GetString());
    }
}

// Whatever stands at the path, a folder included.
bool existingFile(const CString& path) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    return host && std::filesystem::exists(*host, ec);
}

bool emptyFile(const CString& path) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec) && std::filesystem::file_size(*host, ec) == 0;
}

} // namespace

int ProgramIniFile::Load(const CString& path, ProgramSettings& settings, CKeyMapDlg* keyMap, CTDSRaw* rawFile,
                         T2* driver, StkManager* stake) {
    config_setIniFileName(&path);
    if (!config_openIniFile()) {
        config_freeAll();
        return existingFile(path) ? kUnreadable : kMissing;
    }
    // A file without a single group is no settings file (a binary, a file of another kind).
    if (!config_loadAllGroups() || config_groupCount() == 0) {
        config_freeAll();
        // An empty file holds nothing to keep.
        return existingFile(path) && !emptyFile(path) ? kUnreadable : kMissing;
    }
    {
        const ProgramSettings before = settings;
        for (const Key& key : kKeys)
            apply(key, settings);
        applyJoinedRules(settings, before);
        loadOwnerValues(settings);
        if (keyMap) keyMap->LoadShortcuts();
        if (rawFile) rawFile->LoadSettings();
        if (driver) loadDriverValues(*driver);
        if (stake) {
            stake->LoadStakingGroup();
            stake->LoadSettingsKeys();
        }
        loadCoordSysList(settings);
    }
    config_freeAll();
    return kLoaded;
}

int ProgramIniFile::Save(const CString& path, const ProgramSettings& settings, const CKeyMapDlg* keyMap,
                         const T2* driver, const StkManager* stake) {
    config_freeAll();
    config_setIniFileName(&path);
    config_setItemValue(L"VERSION", L"VersionNumber", kVersionText);
    ProgramSettings written = settings;
    written.useNewBrowse = 0;
    const wchar_t* group = nullptr;
    for (const Key& key : kKeys) {
        // A group's passed-through keys follow its own.
        if (group && std::wcscmp(group, key.group) != 0) saveGroupTail(written, group, driver, stake);
        group = key.group;
        store(key, written);
        if (key.member == Member(&S::backsightId))
            config_setItemValue(kDefaults, L"BsDesc", written.backsightDesc.GetString());
    }
    if (group) saveGroupTail(written, group, driver, stake);
    if (keyMap) keyMap->SaveShortcuts();
    if (stake) stake->SaveStakingGroup();
    saveCoordSysList(written);
    // The file holds the raw file's cipher key and the administrator's salt and hash.
    int ok = config_openIniFileForWrite(true);
    if (ok) ok = config_wrtAllGroupsToIniFile();
    ok = config_closeFile() && ok;
    config_freeAll();
    return ok ? 1 : 0;
}

void ProgramIniFile::CheckFontSizes(ProgramSettings& settings) {
    if (settings.observationFontSize > kMaxObservationFont || settings.hudFontSize > kMaxHudFont) {
        settings.hudFontSize = 10;
        settings.observationFontSize = 11;
    }
}

void ProgramIniFile::LoadOwnerSettings(const ProgramSettings& settings, G2Settings& gnss) {
    for (const auto& owned : settings.ownerValues)
        if (owned.group == kSettings && gnss.Find(owned.key))
            gnss.Load(owned.key, std::wcstol(owned.value.GetString(), nullptr, 10));
}

void ProgramIniFile::StoreOwnerSettings(G2Settings& gnss, ProgramSettings& settings) {
    for (const wchar_t* key : G2Settings::kKeys) {
        CString value;
        value.Format(L"%d", *gnss.Find(key));
        auto it =
            std::find_if(settings.ownerValues.begin(), settings.ownerValues.end(),
                         [key](const auto& owned) { return owned.group == kSettings && owned.key == key; });
        if (it != settings.ownerValues.end())
            it->value = value;
        else
            settings.ownerValues.push_back({kSettings, key, value});
    }
}
