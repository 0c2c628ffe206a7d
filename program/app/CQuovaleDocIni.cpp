// The project INI file: read in two passes (the file set, then the layers), written whole.
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/ProjectServices.h"
#include "program/projectmodel/CProjectPrompts.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IniStore.h"

#include <cwchar>

namespace {
int toInt(const wchar_t* text) {
    return int(std::wcstol(text, nullptr, 10));
}
constexpr const wchar_t* kVersion = L"VERSION";
constexpr const wchar_t* kFiles = L"FILES";
constexpr const wchar_t* kJob = L"JOB";
constexpr const wchar_t* kSettings = L"SETTINGS";
constexpr const wchar_t* kLayers = L"LAYERS";
constexpr const wchar_t* kCodeGroups = L"CODEGROUPS";
constexpr int kMaxLayers = 100;
constexpr int kMaxGroups = 99;
constexpr int kMaxItems = 99;
constexpr int kMaxCodeLength = 25;
const wchar_t* const kJobKeys[8] = {L"CrewMembers", L"InstrumentName", L"InstrumentSN",
                                    L"Temperature", L"Pressure",       L"PPM",
                                    L"Note1",       L"Note2"};
const wchar_t* const kUnitKeys[4] = {L"LengthUnit", L"LengthPrec", L"AngleUnit", L"AnglePrec"};
const wchar_t* const kGridKeys[7] = {L"GridHorzOriginX",  L"GridHorzOriginY", L"GridHorzOriginZ",
                                     L"GridHorzLengthX",  L"GridHorzLengthY", L"GridHorzIntervalX",
                                     L"GridHorzIntervalY"};

CString numbered(const wchar_t* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

CString fileNameOf(const CString& path) {
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == L'/' || path[i] == L'\\' || path[i] == L':') cut = i;
    return path.Mid(cut + 1);
}

// A stored bare name lies in the project folder.
CString layerPath(const CString& value, const CString& folder) {
    return fileNameOf(value) == value ? folder + value : value;
}

CString extensionOf(const CString& name) {
    const int dot = name.ReverseFind(L'.');
    CString extension = dot < 0 ? CString() : name.Mid(dot);
    extension.MakeLower();
    return extension;
}

// A name in the project folder is stored by its name alone.
CString storedLayer(const CString& path, const CString& folder) {
    return path.Left(folder.GetLength()).CompareNoCase(folder) == 0 ? path.Mid(folder.GetLength()) : path;
}
} // namespace

void ProjectCodeGroups::CreateDefaultGroups() {
    Clear();
    for (const wchar_t* name : {L"Group 1", L"Group 2", L"Group 3"})
        AddGroup(name);
    activeGroup = 0;
}

int ProjectCodeGroups::AddGroup(const CString& name) {
    if (name.IsEmpty()) return 0;
    for (const ProjectCodeGroup& group : groups)
        if (group.name == name) return 0;
    groups.push_back(ProjectCodeGroup{name});
    activeGroup = int(groups.size()) - 1;
    return 1;
}

int ProjectCodeGroups::AddItem(ProjectCodeGroup& group, CString code, int lineToggle, int number) {
    code.Trim();
    if (code.IsEmpty() || code.GetLength() > kMaxCodeLength || code.FindOneOf(L",\"") >= 0) return 0;
    code.MakeUpper();
    if (lineToggle < 0 || lineToggle > 3) lineToggle = 0;
    if (number < 0) return 0;
    for (const ProjectCodeGroup::Item& item : group.items)
        if (item.code == code || (number != 0 && item.number == number)) return 0;
    if (number == 0)
        lineToggle = 0;
    else if (lineToggle == 0)
        lineToggle = 1;
    group.items.push_back({code, lineToggle, number});
    return 1;
}

int CQuovaleDoc::tellIniFailure(const CString& message) {
    CProjectPrompts::Current().ShowMessage(CLoadStr(kTextIniTitle), message);
    return 0;
}

int CQuovaleDoc::ReadProjectIni(int pass) {
    const CString path = iniPath();
    CString error;
    if (!files_.IsProjectFolderExist(&error)) return tellIniFailure(CString(CLoadStr(22118)) + error);
    config_setIniFileName(&path);
    if (!config_openIniFile()) return tellIniFailure(CString(CLoadStr(22118)) + CString(CLoadStr(22116)));
    config_loadAllGroups();
    if (pass == 1)
        readLayers();
    else
        readFiles();
    readCodeGroups();
    config_freeAll();
    config_closeFile();
    return 1;
}

void CQuovaleDoc::readLayers() {
    CLayerServices& layers = CLayerServices::Current();
    const CString folder = GetProjectFolder();
    CString landXml = config_getItemValue(kFiles, L"LXML");
    if (landXml.IsEmpty()) landXml = config_getItemValue(kFiles, L"LandXML");
    for (const CString& old : {landXml, config_getItemValue(kFiles, L"DXF")})
        if (!old.IsEmpty()) layers.AddLayer(layerPath(old, folder), CString());
    for (int n = 0; n < kMaxLayers; ++n) {
        const CString file = config_getItemValue(kLayers, numbered(L"File%02d", n).GetString());
        if (file.IsEmpty()) continue;
        const CString configuration = config_getItemValue(kLayers, numbered(L"Conf%02d", n).GetString());
        const CString full = layerPath(file, folder);
        if (extensionOf(fileNameOf(file)) == L".zuv")
            layers.AddSurface(full, configuration);
        else
            layers.AddLayer(full, configuration);
    }
}

void CQuovaleDoc::readFiles() {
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
    const CString units = config_getItemValue(kFiles, L"Units");
    if (units == L"METERS")
        settings_.lengthUnit = L"1";
    else if (units == L"FEET")
        settings_.lengthUnit = L"2";
    else if (units == L"USFEET")
        settings_.lengthUnit = L"4";
    for (int i = 0; i < 8; ++i)
        settings_.job[i] = config_getItemValue(kJob, kJobKeys[i]);
    CString* unitValues[4] = {&settings_.lengthUnit, &settings_.lengthPrec, &settings_.angleUnit,
                              &settings_.anglePrec};
    for (int i = 0; i < 4; ++i) {
        const CString value = config_getItemValue(kSettings, kUnitKeys[i]);
        if (!value.IsEmpty())
            unitValues[i]->Format(L"%d", config_getItemIntValue(kSettings, kUnitKeys[i], nullptr));
    }
    for (int i = 0; i < 7; ++i) {
        const double value = config_getItemDblValue(kSettings, kGridKeys[i]);
        if (value != ProjectSettings::kUndefined) settings_.grid[i] = value;
    }
}

void CQuovaleDoc::readCodeGroups() {
    codeGroups_.Clear();
    int found = 0;
    const int count = config_getItemIntValue(kCodeGroups, L"GroupCount", &found);
    if (!found || config_getItemValue(kCodeGroups, L"GroupCount").IsEmpty()) {
        codeGroups_.CreateDefaultGroups();
        return;
    }
    for (int m = 1; m <= count && m <= kMaxGroups; ++m) {
        const CString section = numbered(L"CODEGROUP%02d", m);
        const wchar_t* g = section.GetString();
        if (!codeGroups_.AddGroup(config_getItemValue(g, L"Name"))) continue;
        ProjectCodeGroup& group = codeGroups_.groups.back();
        group.pattern = config_getItemIntValue(g, L"Pattern", nullptr);
        const int panel = config_getItemBoolValue(g, L"ShowPanel");
        if (panel == 0 || panel == 1) group.showPanel = panel;
        const int items = config_getItemIntValue(g, L"ItemCount", nullptr);
        for (int i = 1; i <= items && i <= kMaxItems; ++i) {
            const CString line = config_getItemValue(g, numbered(L"Item%02d", i).GetString());
            const int first = line.Find(L',');
            const int second = first < 0 ? -1 : line.Find(L',', first + 1);
            if (second < 0) continue;
            ProjectCodeGroups::AddItem(group, line.Left(first), toInt(line.Mid(first + 1).GetString()),
                                       toInt(line.Mid(second + 1).GetString()));
        }
        const int current = config_getItemIntValue(g, L"CurrentItem", nullptr);
        if (current >= -1 && current < int(group.items.size())) group.currentItem = current;
    }
    const int active = config_getItemIntValue(kCodeGroups, L"ActiveGroup", nullptr);
    if (active >= -1 && active < int(codeGroups_.groups.size())) codeGroups_.activeGroup = active;
}

int CQuovaleDoc::SaveProjectIni() {
    if (files_.GetProjectFile(1).IsEmpty()) return tellIniFailure(CLoadStr(16289));
    const CString path = iniPath();
    CString error;
    config_setIniFileName(&path);
    if (!config_openIniFile()) {
        if (!files_.CreateProjectDirectory(&error) || !CProjectFiles::Create_File(path, &error))
            return tellIniFailure(error);
        if (!config_openIniFile()) return tellIniFailure(CLoadStr(22112));
    }
    config_freeAll();
    config_setIniFileName(&path);
    writeValues();
    writeCodeGroups();
    if (!config_openIniFileForWrite()) {
        config_freeAll();
        return tellIniFailure(CLoadStr(22112));
    }
    // A group without keys (no layers) is not written; a failed write shows when the file closes.
    for (const wchar_t* group : {kVersion, kFiles, kJob, kSettings, kLayers, kCodeGroups})
        config_wrtGroupToIniFile(group);
    for (int m = 1; m <= int(codeGroups_.groups.size()); ++m)
        config_wrtGroupToIniFile(numbered(L"CODEGROUP%02d", m).GetString());
    const int written = config_closeFile();
    config_freeAll();
    // The old file stays whole when the new one could not be written.
    if (!written) return tellIniFailure(CLoadStr(22112));
    return 1;
}

void CQuovaleDoc::writeValues() {
    CQVBaseApp* app = CQVBaseApp::Current();
    config_setItemValue(kVersion, L"VersionNumber", app ? app->GetBuildVer().GetString() : L"");
    config_setItemValue(kFiles, L"ProjectType", L"QV2004");
    config_setItemValue(kFiles, L"FCF", files_.GetAutomapFile(0).GetString());
    config_setItemValue(kFiles, L"FEATURELIST", files_.GetFeatureFile(1).GetString());
    config_setItemValue(kFiles, L"RAW", files_.GetRawFile(0).GetString());
    config_setItemIntValue(kFiles, L"RAWEncrypt", int(files_.GetRawEncrypt()));
    for (int i = 0; i < 8; ++i)
        config_setItemValue(kJob, kJobKeys[i], settings_.job[i].GetString());
    const CString* unitValues[4] = {&settings_.lengthUnit, &settings_.lengthPrec, &settings_.angleUnit,
                                    &settings_.anglePrec};
    for (int i = 0; i < 4; ++i)
        config_setItemIntValue(kSettings, kUnitKeys[i], toInt(unitValues[i]->GetString()));
    if (settings_.grid[0] != ProjectSettings::kUndefined)
        for (int i = 0; i < 7; ++i)
            config_setItemDblValue(kSettings, kGridKeys[i], settings_.grid[i]);
    const CString folder = GetProjectFolder();
    int n = 0;
    const CLayerServices& layers = CLayerServices::Current();
    for (const auto& list : {layers.GetLayers(), layers.GetSurfaces()}) {
        for (const CLayerServices::Layer& layer : list) {
            if (n >= kMaxLayers) break;
            config_setItemValue(kLayers, numbered(L"File%02d", n).GetString(),
                                storedLayer(layer.path, folder).GetString());
            config_setItemValue(kLayers, numbered(L"Conf%02d", n).GetString(),
                                layer.configuration.GetString());
            ++n;
        }
    }
}

void CQuovaleDoc::writeCodeGroups() {
    config_setItemIntValue(kCodeGroups, L"GroupCount", int(codeGroups_.groups.size()));
    config_setItemIntValue(kCodeGroups, L"ActiveGroup", codeGroups_.activeGroup);
    for (int m = 1; m <= int(codeGroups_.groups.size()); ++m) {
        const ProjectCodeGroup& group = codeGroups_.groups[std::size_t(m - 1)];
        const CString section = numbered(L"CODEGROUP%02d", m);
        const wchar_t* g = section.GetString();
        config_setItemValue(g, L"Name", group.name.GetString());
        config_setItemIntValue(g, L"Pattern", group.pattern);
        config_setItemBoolValue(g, L"ShowPanel", group.showPanel);
        const int current = group.currentItem < 0 && !group.items.empty() ? 0 : group.currentItem;
        config_setItemIntValue(g, L"CurrentItem", current);
        config_setItemIntValue(g, L"ItemCount", int(group.items.size()));
        for (int i = 1; i <= int(group.items.size()); ++i) {
            const ProjectCodeGroup::Item& item = group.items[std::size_t(i - 1)];
            CString line;
            line.Format(L"%ls,%d,%d", item.code.GetString(), item.lineToggle, item.number);
            config_setItemValue(g, numbered(L"Item%02d", i).GetString(), line.GetString());
        }
    }
}
