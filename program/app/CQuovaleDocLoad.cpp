// Loading the project's data in its fixed order, with map redraws held back until the end.
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/Project.h"
#include "shared-library/model/ProjectCollection.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr UINT kTextRestoreThemFromBackup = 15403;
constexpr UINT kTextProjectsCoordinateSystem = 15404;
constexpr UINT kTextIsMissing = 15405;
constexpr UINT kTextRawTitle = 22119;
constexpr UINT kTextRawFailed = 22120;
constexpr UINT kTextCoordSysTitle = 15401;
constexpr UINT kTextPointSurfaceSet = 16288;
// Segment, faces, lines, markers and text.
constexpr DWORD kPointGroupFlags = Object::kLoadedNDC | Object::kFacesVisible | Object::kLinesVisible |
                                   Object::kMarkersVisible | Object::kTextVisible;

// The raw file the load could not take, named in a sentence.
void tellRawFileUnusable(const CString& path) {
    CString message;
    message.Format(L"%ls%ls.", CLoadStr(kTextRawFailed).GetString(), path.GetString());
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextRawTitle), message);
}

std::optional<std::filesystem::path> host(const CString& devicePath) {
    if (devicePath.IsEmpty()) return std::nullopt;
    return DeviceRoot::ToHost(devicePath.GetString());
}

// False also when either cannot be read.
bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second) return false;
    std::array<char, 16384> x, y;
    for (;;) {
        first.read(x.data(), std::streamsize(x.size()));
        second.read(y.data(), std::streamsize(y.size()));
        const std::streamsize n = first.gcount();
        if (first.bad() || second.bad() || n != second.gcount() ||
            !std::equal(x.begin(), x.begin() + n, y.begin()))
            return false;
        if (!first || !second) return !first && !second;
    }
}

CString folderOf(const CString& path) {
    const int cut = path.ReverseFind(L'\\');
    return cut < 0 ? CString() : path.Left(cut);
}

// Map redraws are held back and the main window does not paint while the project loads; the
// end of the hold draws the map once.
class LoadHold {
public:
    LoadHold() {
        CMapServices::Current().BeginRedrawHold();
        if (CQuovaleApp* app = CQuovaleApp::Current()) app->BeginWaitCursor();
        main_ = AfxGetMainWnd();
        if (main_ && !main_->GetSafeHwnd()) main_ = nullptr;
        if (main_) main_->SetRedraw(FALSE);
    }
    ~LoadHold() {
        if (main_) {
            main_->SetRedraw(TRUE);
            main_->Invalidate();
        }
        if (CQuovaleApp* app = CQuovaleApp::Current()) app->EndWaitCursor();
        CMapServices::Current().EndRedrawHold();
    }
    LoadHold(const LoadHold&) = delete;
    LoadHold& operator=(const LoadHold&) = delete;

private:
    CWnd* main_ = nullptr;
};
} // namespace

int CQuovaleDoc::LoadProjectData() {
    LoadHold hold;
    if (auto* design = dynamic_cast<LXDocQV*>(GetLXDocBase())) design->CreateSegments(0, 0);
    CreatePointDatabaseSurface();

    auto* group = new CgPointsQV(GetLXDocBase());
    group->setName(GetProjectFile());
    group->CreateSegment(GetProjectFile());
    group->setCache();
    group->setVisible();
    group->setLoadFlag(int(group->loadAny() | kPointGroupFlags));
    group->setFigures(GetFiguresBase());
    // Figures draw under the points' segment, so that a pick on one leads back to the group.
    if (auto* figures = dynamic_cast<CFigures*>(GetFiguresBase()))
        figures->SetGraphicsKey(group->getNDCkey(), group);
    CSvPnts* store = GetPoints();
    store->SetPointGroup(group);
    store->ClearRecentIds();

    prepareAutomapFile();
    // The project's automap template becomes the default one; the settings are written again only
    // when that changes them, as the start has just written them.
    CQuovaleApp* app = CQuovaleApp::Current();
    const CString automapTemplate = files_.GetAutomapTemplateFile(1);
    if (app && !automapTemplate.IsEmpty() && app->Settings().defaultAutomap != automapTemplate) {
        app->Settings().defaultAutomap = automapTemplate;
        app->SaveSettings(app->GetIniPath().GetString());
    }
    if (auto* codes = dynamic_cast<CEdFcfDoc*>(GetFeatDocBase()))
        codes->LoadAutomapFile(files_.GetAutomapFile(1));

    loadAttributeTables();

    if (!group->OpenTable(files_.MakePathName(L".dbf"))) return 0;
    group->LoadPoints();
    CFeatureCodeServices::Current().OpenFigures(*store);
    nameProjectRecord();
    loadCalibration();
    CPointIdServices::Current().ResetNextPointId();
    SetupRawFile();
    tellCalibrationRefused();
    checkCoordinateSystem();
    CLayerServices::Current().Clear();
    ReadProjectIni(1);
    return 1;
}

void CQuovaleDoc::nameProjectRecord() {
    ProjectCollection& projects = GetLXDocBase()->project();
    if (projects.IsEmpty()) {
        auto* record = new Project;
        if (!projects.SetAt(GetProjectFile(), record)) delete record;
    }
    Project* first = nullptr;
    projects.ForEach([&](const CString&, Project* record) {
        if (!first) first = record;
    });
    if (first) first->setName(GetProjectFile());
}

// The points' tables first; the figures' tables only when those were read.
void CQuovaleDoc::loadAttributeTables() {
    attributeTables_ = 0;
    const CString path = files_.GetFeatureFile(1);
    if (path.IsEmpty()) return;
    if (!CProjectFiles::IsFileExist(path)) {
        files_.SetFeatureFile(CString());
        return;
    }
    CAttributeTableServices& tables = CAttributeTableServices::Current();
    tables.Clear();
    if (!tables.LoadFeatureFile(path, 1)) {
        tables.Clear();
        return;
    }
    tables.LoadFeatureFile(path, 0);
    attributeTables_ = 1;
}

// The site calibration is reset without question and read from the project's ".loc" file. A
// refused file is told once the raw file's replay has rebuilt what it can, with the calibration
// then in force.
void CQuovaleDoc::loadCalibration() {
    CQuovaleApp* app = CQuovaleApp::Current();
    CTransform* calibration = app ? app->GetTransform() : nullptr;
    if (!calibration) return;
    calibration->Clear(0, 0);
    calibration->Load(files_.MakePathName(L".loc"), false);
}

void CQuovaleDoc::tellCalibrationRefused() {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (CTransform* calibration = app ? app->GetTransform() : nullptr) calibration->TellRefusal();
}

void CQuovaleDoc::prepareAutomapFile() {
    const auto target = host(files_.GetAutomapFile(1));
    if (!target) return;
    bool copied = false;
    if (files_.GetUseTemplateFlag() == 1) {
        const auto source = host(files_.GetAutomapTemplateFile(1));
        std::error_code error;
        copied = source && std::filesystem::copy_file(
                               *source, *target, std::filesystem::copy_options::overwrite_existing, error);
    }
    std::error_code missing;
    if (copied || std::filesystem::exists(*target, missing)) return;
    AutomapCollectionQV::WriteDefaultFile(*target);
}

// The project's points make a surface of their own, built when the surface manager first shows
// it; an entry of the same name the LandXML file already brought is taken as it is.
void CQuovaleDoc::CreatePointDatabaseSurface() {
    qsClearManager();
    auto* design = dynamic_cast<LXDocQV*>(GetLXDocBase());
    if (!design) return;
    SurfacesCollectionQV& sets = design->GetSurfaces();
    const CString setName = CLoadStr(kTextPointSurfaceSet);
    auto* set = dynamic_cast<SurfacesQV*>(sets.Find(setName));
    if (!set) {
        if (sets.Find(setName)) return;
        set = new SurfacesQV(&sets);
        set->setName(setName);
        set->setCache();
        set->CreateGroupSegment(setName);
        if (!sets.Adopt(setName, set)) return;
    }
    auto* surface = dynamic_cast<SurfaceQV*>(set->GetSurfaces().Find(kPointSurfaceName));
    if (!surface) {
        if (set->GetSurfaces().Find(kPointSurfaceName)) return;
        surface = new SurfaceQV(set);
        surface->setName(kPointSurfaceName);
        surface->setCache();
        surface->setNDC();
        surface->setVisible();
        surface->setSourceType(SurfaceQV::kProjectPoints);
        surface->AddUserSurface();
        surface->CreateSegment(kPointSurfaceName);
        surface->UpdateVisibility();
        if (!set->GetSurfaces().Adopt(kPointSurfaceName, surface)) return;
    }
    if (CQuovaleApp* app = CQuovaleApp::Current())
        app->SetCurrentSurface(CString::FromUtf8(surface->getNameChar()));
    CSurfaceMgrDlg::Get().ResetTreeFilled();
}

void CQuovaleDoc::SetupRawFile() {
    CRawReplayServices& raw = CRawReplayServices::Current();
    if (files_.IsCopyRawFile()) {
        const CString replacement = files_.GetCopyRawFile(1);
        const CString name = CProjectFiles::GetFileNameFromPath(replacement);
        const CString folder = GetProjectFolder();
        if (folderOf(replacement).CompareNoCase(folder.Left(folder.GetLength() - 1)) == 0) return;
        const auto source = host(replacement);
        const auto target = host(folder + name);
        if (!source || !target) return;
        std::error_code error;
        // A file of that name already in the project is taken only when it is the same file.
        if (std::filesystem::exists(*target, error)) {
            if (!sameContent(*source, *target)) {
                CString question;
                question.Format(
                    L"The project folder already holds a different raw file named %ls. Replace it with "
                    L"the chosen file?",
                    name.GetString());
                if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextRawTitle), question) != 1)
                    return;
                if (!std::filesystem::copy_file(*source, *target,
                                                std::filesystem::copy_options::overwrite_existing, error)) {
                    tellRawFileUnusable(folder + name);
                    return;
                }
            }
        } else if (!std::filesystem::copy_file(*source, *target, error)) {
            tellRawFileUnusable(folder + name);
            return;
        }
        files_.SetRawFile(folder + name);
        SaveProjectIni();
        return;
    }
    const CString projectRaw = files_.GetRawFile(1);
    if (projectRaw.CompareNoCase(rawAtOpen_) != 0 && CProjectFiles::IsFileExist(rawAtOpen_)) {
        if (!raw.AttachAndReplay(rawAtOpen_, 1)) {
            tellRawFileUnusable(rawAtOpen_);
            return;
        }
    }
    int mode = 1;
    if (files_.GetRawCalculate() == 1) mode = files_.GetRawOverwrite() == 1 ? 3 : 2;
    // The raw file keeps the path it could not open: each record written this session then says
    // that it was not written.
    if (!raw.AttachAndReplay(projectRaw, mode)) tellRawFileUnusable(projectRaw);
}

void CQuovaleDoc::checkCoordinateSystem() {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app) return;
    int unknown = 0;
    CString key = app->GetProjectCoordSys(&unknown);
    if (key.IsEmpty()) key = app->GetDefaultCoordSys(&unknown);
    std::vector<CString>& recent = app->GetCoordSysList();
    if (std::find(recent.begin(), recent.end(), key) != recent.end()) return;
    if (!unknown) {
        recent.push_back(key);
        return;
    }
    CString question = CString(CLoadStr(kTextProjectsCoordinateSystem)) + key +
                       CString(CLoadStr(kTextIsMissing)) + CString(CLoadStr(kTextRestoreThemFromBackup)) +
                       app->GetProgramPath() + L"\\mapping\\BackupUserCoordSys.csmap?";
    if (CProjectPromptServices::Current().AskYesNo(CLoadStr(kTextCoordSysTitle), question) == 1)
        app->RestoreUserCoordSys();
}
