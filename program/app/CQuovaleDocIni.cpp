// The project INI file: read in two passes (the file set, then the layers), written whole.
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/IniStore.h"

#include <charconv>

namespace {

constexpr UINT kTextNoProjectOpen = 16289;
constexpr UINT kTextProjectSettingsNotWritten = 22112;
constexpr UINT kTextProjectSettingsCannotOpen = 22116;
constexpr UINT kTextProjectSettingsNotRead = 22118;
constexpr const wchar_t* kVersion = L"VERSION";
constexpr const wchar_t* kFiles = L"FILES";
constexpr const wchar_t* kJob = L"JOB";
constexpr const wchar_t* kSettings = L"SETTINGS";
constexpr const wchar_t* kLayers = L"LAYERS";
constexpr const wchar_t* kCodeGroups = L"CODEGROUPS";
// The LandXML layers' surfaces that show something: "Name%02d" (layer|surface), "Conf%02d".
constexpr const wchar_t* kSurfaces = L"SURFACES";
// Reading and writing share this limit: the numbers run from 0 to 99, so the keys end at File99
// and Name99.
constexpr int kMaxLayers = 100;
// The position in this table is the index into ProjectSettings::job, so a new order would put the
// texts under other keys.
const wchar_t* const kJobKeys[8] = {L"CrewMembers", L"InstrumentName", L"InstrumentSN",
                                    L"Temperature", L"Pressure",       L"PPM",
                                    L"Note1",       L"Note2"};
// The order must match unitValue and setUnitValue, which know each setting only by its index here.
// Index 0, the length unit, also decides whether the file's units are used at all.
const wchar_t* const kUnitKeys[4] = {L"LengthUnit", L"LengthPrec", L"AngleUnit", L"AnglePrec"};
// The order is that of ProjectSettings::grid.
const wchar_t* const kGridKeys[7] = {L"GridHorzOriginX",  L"GridHorzOriginY", L"GridHorzOriginZ",
                                     L"GridHorzLengthX",  L"GridHorzLengthY", L"GridHorzIntervalX",
                                     L"GridHorzIntervalY"};

// The survey utility's set 0: the open project's units and display.
CSurveyUtilityBase* projectUnits() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// The value of kUnitKeys[i] in set 0, and its setter.
int unitValue(const CSurveyUtilityBase& units, int i) {
    const int values[4] = {units.GetUnitLen(0), units.GetPrecLen(0), units.GetUnitAng(0),
                           units.GetPrecAng(0)};
    return values[i];
}

void setUnitValue(CSurveyUtilityBase& units, int i, int value) {
    switch (i) {
    case 0:
        units.SetUnitLen(value, 0);
        break;
    case 1:
        units.SetPrecLen(value, 0);
        break;
    case 2:
        units.SetUnitAng(value, 0);
        break;
    // Stands for index 3, the last of kUnitKeys.
    default:
        units.SetPrecAng(value, 0);
        break;
    }
}

// The key with the number in at least two digits, as "%02d" writes it; built by hand, as an open
// looks up some four hundred of them.
CString numbered(const wchar_t* prefix, int n) {
    // Room for any int with its sign. std::to_chars adds no closing zero, so the copying loop
    // stops at end.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    CString key(prefix);
    // With the prefix "File", 7 gives "File07" and 42 gives "File42"; a number of three digits is
    // written in full.
    if (n >= 0 && n < 10) key += L'0';
    for (const char* c = digits; c != end; ++c)
        key += wchar_t(*c);
    return key;
}

CString fileNameOf(const CString& path) {
    // Starting at -1 makes a path without a separator come back whole, as Mid(0). "C:a.vfb" gives
    // "a.vfb", since a colon also separates.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == L'/' || path[i] == L'\\' || path[i] == L':') cut = i;
    return path.Mid(cut + 1);
}

// The point database's entry names no file. A relative value ("a.vfb", "sub\\a.vfb") lies in the project
// folder; a value from the root
// ("\\Card\\a.vfb") or with a drive stays as it is.
CString layerPath(const CString& value, const CString& folder) {
    if (value == L"Database" || value.IsEmpty()) return value;
    const bool absolute = value[0] == L'\\' || value[0] == L'/' || value.Find(L':') >= 0;
    // The two are joined as they are, so folder must end in a separator.
    return absolute ? value : folder + value;
}

// Takes the part from the last dot, in lower case: "Site.VFB" gives ".vfb". A name without a dot
// gives an empty string.
CString extensionOf(const CString& name) {
    const int dot = name.ReverseFind(L'.');
    CString extension = dot < 0 ? CString() : name.Mid(dot);
    extension.MakeLower();
    return extension;
}

// A file in the project folder itself is stored by its name alone. Paths differing in letter case
// name other files.
CString storedLayer(const CString& path, const CString& folder) {
    CString normal = path, base = folder;
    // Both are compared with backslashes only, but a path outside the folder is returned in its
    // own spelling.
    normal.Replace(L"/", L"\\");
    base.Replace(L"/", L"\\");
    const bool inFolder =
        !base.IsEmpty() && normal.Left(base.GetLength()) == base && normal.Find(L'\\', base.GetLength()) < 0;
    return inFolder ? normal.Mid(base.GetLength()) : path;
}
} // namespace

// Shows the message and returns 0, so that a caller can report and fail in one statement.
int CQuovaleDoc::tellIniFailure(const CString& message) {
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextIniTitle), message);
    return 0;
}

// Returns 1 when the file was read. After a failure the message has already been shown.
int CQuovaleDoc::ReadProjectIni(int pass) {
    const CString path = iniPath();
    CString error;
    // Tested before the INI file is opened, so that a missing folder is reported with its own
    // text.
    if (!files_.IsProjectFolderExist(&error))
        return tellIniFailure(CString(CLoadStr(kTextProjectSettingsNotRead)) + error);
    config_setIniFileName(&path);
    if (!config_openIniFile())
        return tellIniFailure(CString(CLoadStr(kTextProjectSettingsNotRead)) +
                              CString(CLoadStr(kTextProjectSettingsCannotOpen)));
    config_loadAllGroups();
    if (pass == 1)
        readLayers();
    else
        readFiles();
    // Runs while the loaded groups are still in memory, so it must stay ahead of config_freeAll.
    GetGroupCodeEngine()->ReadIni();
    config_freeAll();
    config_closeFile();
    return 1;
}

void CQuovaleDoc::readLayers() {
    CLayerServices& layers = CLayerServices::Current();
    const CString folder = GetProjectFolder();
    // LXML is looked up first and LandXML only when that is empty. writeValues writes neither of
    // them nor DXF: it stores files under LAYERS.
    CString landXml = config_getItemValue(kFiles, L"LXML");
    if (landXml.IsEmpty()) landXml = config_getItemValue(kFiles, L"LandXML");
    for (const CString& old : {landXml, config_getItemValue(kFiles, L"DXF")})
        if (!old.IsEmpty()) layers.AddLayer(layerPath(old, folder), CString());
    for (int n = 0; n < kMaxLayers; ++n) {
        const CString file = config_getItemValue(kLayers, numbered(L"File", n).GetString());
        // A gap does not end the list: File05 is read even when File04 is missing.
        if (file.IsEmpty()) continue;
        const CString configuration = config_getItemValue(kLayers, numbered(L"Conf", n).GetString());
        const CString full = layerPath(file, folder);
        // The folder is cut off first, so that a dot in a folder's name is not taken for the start
        // of an extension.
        const CString extension = extensionOf(fileNameOf(file));
        // The extension alone separates surfaces from layers, as both are stored under the same
        // File keys. The entry "Database" has no extension and goes to AddLayer.
        if (extension == L".vfb" || extension == L".zuv")
            layers.AddSurface(full, configuration);
        else
            layers.AddLayer(full, configuration);
    }
    // The surface states come after the loop above, when the layers they name have been added.
    for (int n = 0; n < kMaxLayers; ++n) {
        const CString name = config_getItemValue(kSurfaces, numbered(L"Name", n).GetString());
        if (!name.IsEmpty())
            layers.ApplySurfaceState(
                {name, config_getItemValue(kSurfaces, numbered(L"Conf", n).GetString())});
    }
}

void CQuovaleDoc::readFiles() {
    // The automap file is taken only from a file that carries a version number; without one, the
    // entry is ignored.
    if (!config_getItemValue(kVersion, L"VersionNumber").IsEmpty())
        files_.SetAutomapFile(config_getItemValue(kFiles, L"FCF"));
    files_.SetFeatureFile(config_getItemValue(kFiles, L"FEATURELIST"));
    files_.SetRawFile(config_getItemValue(kFiles, L"RAW"));
    files_.SetRawEncrypt(UINT(config_getItemIntValue(kFiles, L"RAWEncrypt", nullptr)));
    if (files_.IsRawAssigned()) {
        // SetRawFile keeps only the name, in the project folder.
        if (files_.GetRawEncrypt() == 0) files_.SetRawEncrypt(3);
    } else {
        files_.SetRawEncrypt(1);
    }
    CSurveyUtilityBase* units = projectUnits();
    const CString older = config_getItemValue(kFiles, L"Units");
    // The older text entry gives only the length unit, so "FEET" sets 2. It is applied before the
    // SETTINGS values, and a LengthUnit above 0 there replaces it.
    const int olderUnit = older == L"METERS" ? 1 : older == L"FEET" ? 2 : older == L"USFEET" ? 4 : 0;
    if (units && olderUnit) units->SetUnitLen(olderUnit, 0);
    for (int i = 0; i < 8; ++i)
        settings_.job[i] = config_getItemValue(kJob, kJobKeys[i]);
    // The open project's units and precisions (set 0), each only when the file gives it. Files of
    // earlier versions hold 0 for all four, which is no length unit: those keep the units as they are.
    const bool unitsGiven = config_getItemIntValue(kSettings, kUnitKeys[0], nullptr) > 0;
    // With LengthUnit 2 and no AngleUnit, the length unit is set and the angle unit stays. With
    // LengthUnit 0, none of the four is touched.
    for (int i = 0; i < 4 && units && unitsGiven; ++i)
        if (!config_getItemValue(kSettings, kUnitKeys[i]).IsEmpty())
            setUnitValue(*units, i, config_getItemIntValue(kSettings, kUnitKeys[i], nullptr));
    for (int i = 0; i < 7; ++i) {
        const double value = config_getItemDblValue(kSettings, kGridKeys[i]);
        // A value equal to kUndefined leaves the entry as it was.
        if (value != ProjectSettings::kUndefined) settings_.grid[i] = value;
    }
}

// Works in three steps: make sure that the file can be opened, collect all values in memory, then
// write them group by group. Returns 1 only when closing the file reports success.
int CQuovaleDoc::SaveProjectIni() {
    if (files_.GetProjectFile(1).IsEmpty()) return tellIniFailure(CLoadStr(kTextNoProjectOpen));
    const CString path = iniPath();
    CString error;
    config_setIniFileName(&path);
    // This first opening tests whether the file is there. If not, the project folder and the file
    // are created and the opening is tried once more.
    if (!config_openIniFile()) {
        if (!files_.CreateProjectDirectory(&error) || !CProjectFiles::Create_File(path, &error))
            return tellIniFailure(error);
        if (!config_openIniFile()) return tellIniFailure(CLoadStr(kTextProjectSettingsNotWritten));
    }
    // Values held from before are dropped, so that the new file holds only what writeValues and
    // the code groups set next.
    config_freeAll();
    config_setIniFileName(&path);
    writeValues();
    GetGroupCodeEngine()->WriteIni();
    // Opened for writing only now, when all the values are ready.
    if (!config_openIniFileForWrite()) {
        config_freeAll();
        return tellIniFailure(CLoadStr(kTextProjectSettingsNotWritten));
    }
    // A group without keys (no layers) is not written; a failed write shows when the file closes.
    for (const wchar_t* group : {kVersion, kFiles, kJob, kSettings, kLayers, kSurfaces, kCodeGroups})
        config_wrtGroupToIniFile(group);
    // Code groups are numbered from 1, so three of them are written as CODEGROUP01 to CODEGROUP03.
    for (int m = 1; m <= GetGroupCodeEngine()->GetGroups().GetCount(); ++m)
        config_wrtGroupToIniFile(numbered(L"CODEGROUP", m).GetString());
    // The result is kept so that the values can be freed on success and failure alike before it is
    // tested.
    const int written = config_closeFile();
    config_freeAll();
    // The old file stays whole when the new one could not be written.
    if (!written) return tellIniFailure(CLoadStr(kTextProjectSettingsNotWritten));
    return 1;
}

// Only sets values in memory; SaveProjectIni writes them to the file. Group and key names must
// match those that readFiles and readLayers look up.
void CQuovaleDoc::writeValues() {
    CQVBaseApp* app = CQVBaseApp::Current();
    // Without an application the version is empty, and readFiles would then pass over the FCF
    // entry.
    config_setItemValue(kVersion, L"VersionNumber", app ? app->GetBuildVer().GetString() : L"");
    config_setItemValue(kFiles, L"ProjectType", L"QV2004");
    config_setItemValue(kFiles, L"FCF", files_.GetAutomapFile(0).GetString());
    config_setItemValue(kFiles, L"FEATURELIST", files_.GetFeatureFile(1).GetString());
    config_setItemValue(kFiles, L"RAW", files_.GetRawFile(0).GetString());
    config_setItemIntValue(kFiles, L"RAWEncrypt", int(files_.GetRawEncrypt()));
    for (int i = 0; i < 8; ++i)
        config_setItemValue(kJob, kJobKeys[i], settings_.job[i].GetString());
    if (const CSurveyUtilityBase* units = projectUnits())
        for (int i = 0; i < 4; ++i)
            config_setItemIntValue(kSettings, kUnitKeys[i], unitValue(*units, i));
    // The first grid value speaks for all seven: while it is undefined, no grid key is written.
    if (settings_.grid[0] != ProjectSettings::kUndefined)
        for (int i = 0; i < 7; ++i)
            config_setItemDblValue(kSettings, kGridKeys[i], settings_.grid[i]);
    const CString folder = GetProjectFolder();
    // One counter runs through both lists: after three layers, two surfaces become File03 and
    // File04.
    int n = 0;
    const CLayerServices& layers = CLayerServices::Current();
    for (const auto& list : {layers.GetLayers(), layers.GetSurfaces()}) {
        for (const CLayerServices::Layer& layer : list) {
            // Leaves only the inner loop. When the layers have used up all 100 numbers, the
            // surfaces stop here at their first entry.
            if (n >= kMaxLayers) break;
            config_setItemValue(kLayers, numbered(L"File", n).GetString(),
                                storedLayer(layer.path, folder).GetString());
            config_setItemValue(kLayers, numbered(L"Conf", n).GetString(), layer.configuration.GetString());
            ++n;
        }
    }
    // The surface states have a group of their own, so their numbers start at 0 again. Here path
    // holds the state's name, which is written as it is, without storedLayer.
    n = 0;
    for (const CLayerServices::Layer& state : layers.GetSurfaceStates()) {
        if (n >= kMaxLayers) break;
        config_setItemValue(kSurfaces, numbered(L"Name", n).GetString(), state.path.GetString());
        config_setItemValue(kSurfaces, numbered(L"Conf", n).GetString(), state.configuration.GetString());
        ++n;
    }
}
