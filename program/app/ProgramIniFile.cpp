#include "program/app/ProgramIniFile.h"

#include "program/gnss/G2.h"

#include "program/raw/CTDSRaw.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include "program/ui/CKeyMapDlg.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/computation/HostPath.h"
#include "shared-library/computation/IniStore.h"
#include "shared-library/computation/Tolerance.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <optional>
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

// A switch or number of another owner: a number as written, or YES and NO; none when missing.
std::optional<int> ownerInt(const wchar_t* group, const wchar_t* key) {
    const CString text = config_getItemValue(group, key);
    if (text.IsEmpty()) return std::nullopt;
    wchar_t* end = nullptr;
    const long number = std::wcstol(text.GetString(), &end, 10);
    if (end != text.GetString()) return int(number);
    return config_getItemBoolValue(group, key);
}

void loadGnssValues(G2Settings& gnss) {
    for (const wchar_t* key : G2Settings::kKeys)
        if (auto value = ownerInt(kSettings, key)) gnss.Load(key, *value);
}

void saveGnssValues(G2Settings& gnss) {
    for (const wchar_t* key : G2Settings::kKeys)
        config_setItemIntValue(kSettings, key, *gnss.Find(key));
}

void loadControllerValues(TraverseCtrl& controller) {
    controller.ReadOptions([](const CString& key) -> std::optional<CString> {
        CString value = config_getItemValue(kSettings, key.GetString());
        if (value.IsEmpty()) return std::nullopt;
        if (auto number = ownerInt(kSettings, key.GetString())) value.Format(L"%d", *number);
        return value;
    });
}

void saveControllerValues(const TraverseCtrl& controller) {
    controller.WriteOptions([](const CString& key, const CString& value) {
        config_setItemValue(kSettings, key.GetString(), value.GetString());
    });
}

// The survey utility's keys: the station format and coordinate order in "SETTINGS", and the
// defaults of new projects (its set 1) in "DEFAULTS".
struct UtilityKey {
    const wchar_t* name;
    int (CSurveyUtilityBase::*get)(int) const;
    void (CSurveyUtilityBase::*set)(int, int);
};
const UtilityKey kUtilityDefaults[] = {
    {L"DefaultLengthUnit", &CSurveyUtilityBase::GetUnitLen, &CSurveyUtilityBase::SetUnitLen},
    {L"DefaultLengthPrec", &CSurveyUtilityBase::GetPrecLen, &CSurveyUtilityBase::SetPrecLen},
    {L"DefaultAngleUnit", &CSurveyUtilityBase::GetUnitAng, &CSurveyUtilityBase::SetUnitAng},
    {L"DefaultAnglePrec", &CSurveyUtilityBase::GetPrecAng, &CSurveyUtilityBase::SetPrecAng},
    {L"DefaultDirection", &CSurveyUtilityBase::GetDirection, &CSurveyUtilityBase::SetDirection},
};
constexpr int kDefaultsSet = 1;

void loadUtilityValues(CSurveyUtilityBase& utility) {
    if (auto format = ownerInt(kSettings, L"StationFormat")) utility.SetStation(*format);
    if (auto order = ownerInt(kSettings, L"CoordinateOrder"); order && *order != 0)
        utility.SetCoordOrder(*order);
    for (const UtilityKey& key : kUtilityDefaults)
        if (auto value = ownerInt(kDefaults, key.name)) (utility.*key.set)(*value, kDefaultsSet);
    if (auto corr = ownerInt(kDefaults, L"DefaultCorr"))
        utility.SetRefractionCurvature(*corr != 0, kDefaultsSet);
    const double scale = config_getItemDblValue(kDefaults, L"DefaultScale");
    if (scale != UNDEFINED_VALUE) utility.SetScale(scale, kDefaultsSet);
}

void saveUtilityDefaults(const CSurveyUtilityBase& utility) {
    for (const UtilityKey& key : kUtilityDefaults)
        config_setItemIntValue(kDefaults, key.name, (utility.*key.get)(kDefaultsSet));
    config_setItemBoolValue(kDefaults, L"DefaultCorr", utility.GetRefractionCurvature(kDefaultsSet));
    config_setItemDblValue(kDefaults, L"DefaultScale", utility.GetScale(kDefaultsSet));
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

// What follows a group's own keys: the keys of the other owners of the group.
void saveGroupTail(const wchar_t* group, const ProgramIniOwners& owners) {
    if (std::wcscmp(group, kSettings) == 0) {
        if (owners.utility) config_setItemIntValue(kSettings, L"StationFormat", owners.utility->GetStation());
        if (owners.stake) owners.stake->SaveSettingsKeys();
        if (owners.controller) saveControllerValues(*owners.controller);
        if (owners.gnss) saveGnssValues(*owners.gnss);
        if (owners.rawFile) owners.rawFile->SaveSettings();
        if (owners.utility)
            config_setItemIntValue(kSettings, L"CoordinateOrder", owners.utility->GetCoordOrder());
    }
    if (std::wcscmp(group, kDefaults) == 0) {
        if (owners.utility) saveUtilityDefaults(*owners.utility);
        if (owners.driver) saveDriverValues(*owners.driver);
    }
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

int ProgramIniFile::Load(const CString& path, ProgramSettings& settings, const ProgramIniOwners& owners,
                         const std::function<void()>& whileLoaded) {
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
        if (owners.keyMap) owners.keyMap->LoadShortcuts();
        if (owners.rawFile) owners.rawFile->LoadSettings();
        if (owners.driver) loadDriverValues(*owners.driver);
        if (owners.stake) {
            owners.stake->LoadStakingGroup();
            owners.stake->LoadSettingsKeys();
        }
        if (owners.gnss) loadGnssValues(*owners.gnss);
        if (owners.controller) loadControllerValues(*owners.controller);
        if (owners.utility) loadUtilityValues(*owners.utility);
        loadCoordSysList(settings);
    }
    if (whileLoaded) whileLoaded();
    config_freeAll();
    return kLoaded;
}

int ProgramIniFile::Save(const CString& path, const ProgramSettings& settings,
                         const ProgramIniOwners& owners) {
    config_freeAll();
    config_setIniFileName(&path);
    config_setItemValue(L"VERSION", L"VersionNumber", kVersionText);
    ProgramSettings written = settings;
    written.useNewBrowse = 0;
    const wchar_t* group = nullptr;
    for (const Key& key : kKeys) {
        // The other owners' keys of a group follow its own.
        if (group && std::wcscmp(group, key.group) != 0) saveGroupTail(group, owners);
        group = key.group;
        store(key, written);
        if (key.member == Member(&S::backsightId))
            config_setItemValue(kDefaults, L"BsDesc", written.backsightDesc.GetString());
    }
    if (group) saveGroupTail(group, owners);
    if (owners.keyMap) owners.keyMap->SaveShortcuts();
    if (owners.stake) owners.stake->SaveStakingGroup();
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
