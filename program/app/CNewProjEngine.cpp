#include "program/app/CNewProjEngine.h"

#include "program/app/CPageProjJob.h"
#include "program/app/CPageSettingsMisc.h"
#include "program/app/CProjFilesDlg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kNameExists = 15923,
    kUnitsMetres = 15924,
    kUnitsFeet = 15925,
    kUnitsUsFeet = 15926,
    kScale = 15927,
    kDirectionNorth = 15928,
    kDirectionSouth = 15929,
    kDirectionBearing = 15930,
    kSystem = 15959,
    kVertical = 15960,
    kAutomap = 15961,
    kFeatures = 15962,
    kRawFile = 15963,
    kTemplateTitle = 16192,
    kTemplateMissing = 16193,
    kTemplateOffer = 16194,
    kRawCopy = 16505,
    kTemplate = 16506,
    kRawFormat = 16507,
    kEnciphered = 16508,
    kPlain = 16509,
    kBadCharacters = 21531,
    kNameEmpty = 21537,
    kNameNotAscii = 21538,
    kFolderMissing = 21539,
};

// The characters no project name may hold, in the order the message lists them.
constexpr const wchar_t* kForbidden = L"?',*/|\\.:;\"<>";
constexpr const wchar_t* kTrailingBlank =
    L"The project name provided ends with a space character. Please remove "
    L"space character(s) from end of project name.";

template <class... A> CString formatted(UINT id, const A&... args) {
    CString text;
    text.Format(CLoadStr(id), args...);
    return text;
}

CString lower(CString text) {
    text.MakeLower();
    return text;
}

CGPSPosition& conversionEngine() {
    if (CGPSPosition* shared = CGeodesyServices::Current().GetEngine()) return *shared;
    // Never destroyed: at exit the coordinate-system library may already be gone.
    static CGPSPosition* own = new CGPSPosition;
    return *own;
}

} // namespace

CNewProjEngine::CNewProjEngine() {
    makeEditors();
}

CNewProjEngine::CNewProjEngine(const CNewProjEngine& other) : settings_(other.settings_) {
    makeEditors();
}

CNewProjEngine& CNewProjEngine::operator=(const CNewProjEngine& other) {
    settings_ = other.settings_;
    return *this;
}

CNewProjEngine::~CNewProjEngine() = default;

void CNewProjEngine::makeEditors() {
    unitsPage_ = std::make_unique<CPageSettingsMisc>();
    coordSysDlg_ = std::make_unique<CGeoSelectDlg>();
    jobPage_ = std::make_unique<CPageProjJob>();
    filesDlg_ = std::make_unique<CProjFilesDlg>();
}

TscStat CNewProjEngine::ApplicationJob() {
    // The measurement controller's record with the open project's job texts, which the project
    // file holds.
    CQVBaseApp* app = CQVBaseApp::Current();
    TscStat* state = app ? app->GetState() : nullptr;
    TscStat job = state ? *state : TscStat();
    if (CQuovaleDoc* doc = CQuovaleDoc::Current()) {
        const auto texts = CPageProjJob::JobTexts(job);
        for (int i = 0; i < CPageProjJob::kTexts; ++i)
            *texts[size_t(i)] = doc->GetProjectSettings().job[i];
    }
    return job;
}

int CNewProjEngine::Prepare(const CString& projectsFolder, const CSurveyUtility* units, const TscStat* job,
                            CString* error) {
    if (!units) return 0;
    CSurveyUtility finder;
    if (!finder.FindFolder(projectsFolder)) {
        if (error) error->Format(L"%s %s.", CLoadStr(kFolderMissing), projectsFolder);
        return 0;
    }
    settings_.units = *units;
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    geodesy.GetDefaultCoordSys(settings_.key, settings_.verticalType, settings_.geoid);
    if (auto* app = CQuovaleApp::Current()) {
        settings_.recent = app->GetCoordSysList();
        settings_.key = app->GetDefaultCoordSys(nullptr);
    } else {
        settings_.recent = geodesy.GetCoordSysList();
    }
    settings_.job = job ? *job : TscStat();
    settings_.files.InitProjectFiles();
    settings_.folder = projectsFolder;
    if (settings_.folder.Right(1) != L"\\") settings_.folder += L"\\";
    unitsPage_->Load(CPageSettingsMisc::kModeNewProject, 1, &settings_.units);
    loadEditors();
    return 1;
}

void CNewProjEngine::loadCoordSys() {
    coordSysDlg_->SetSelection(CGeoSelectDlg::kNormal, CString(), &settings_.recent, settings_.key,
                               settings_.verticalType, settings_.geoid);
}

void CNewProjEngine::loadEditors() {
    loadCoordSys();
    jobPage_->SetJob(&settings_.job);
    filesDlg_->SetProjectFiles(settings_.files, CProjFilesDlg::kModeNewProject);
}

int CNewProjEngine::ValidateProjectName(const CString& name, CString* error) const {
    CString message;
    auto refuse = [&](const CString& text) {
        if (error) *error = text;
        return 0;
    };
    if (name.IsEmpty()) return refuse(CLoadStr(kNameEmpty));
    for (int i = 0; i < name.GetLength(); ++i)
        if (unsigned(name[i]) > kMaxNameCode) return refuse(CLoadStr(kNameNotAscii));
    if (name.FindOneOf(kForbidden) >= 0) {
        message = CLoadStr(kBadCharacters);
        for (const wchar_t* c = kForbidden; *c; ++c)
            message += CString(*c) + L" ";
        return refuse(message);
    }
    if (name.Right(1) == L" ") return refuse(kTrailingBlank);
    if (settings_.folder.IsEmpty()) return refuse(CString());
    CSurveyUtility finder;
    const CString path = settings_.folder + name;
    if (finder.FindFolder(path) || CProjectFiles::IsFileExist(path))
        return refuse(formatted(kNameExists, name));
    if (error) error->Empty();
    return 1;
}

void CNewProjEngine::SetProjectName(const CString& name) {
    settings_.files.SetProjectFile(name.IsEmpty() ? CString() : settings_.folder + name);
}

CString CNewProjEngine::GetProjectName() const {
    return settings_.files.GetProjectFile(0);
}

int CNewProjEngine::CheckAutomapTemplate() {
    if (!filesDlg_) return 0;
    filesDlg_->SetProjectFiles(settings_.files, CProjFilesDlg::kModeNewProject);
    if (CProjectFiles::IsFileExist(settings_.files.GetAutomapTemplateFile(1))) return 1;
    CQVBaseApp* app = CQVBaseApp::Current();
    const CString question = CString(CLoadStr(kTemplateMissing)) +
                             (app ? app->GetDefaultAutomap(1) : CString()) + L"\r\n\r\n" +
                             CLoadStr(kTemplateOffer);
    CPrompt box{CString(CLoadStr(kTemplateTitle))};
    if (box.AskYesNo(question) == 1) EditProjectFiles();
    return 1;
}

CString CNewProjEngine::GetSummary() {
    CSurveyUtility& u = settings_.units;
    CProjectFiles& files = settings_.files;
    CString summary;
    const int unit = u.GetUnitLen(0);
    summary += CLoadStr(unit == 2 || unit == 3   ? kUnitsFeet
                        : unit == 4 || unit == 5 ? kUnitsUsFeet
                                                 : kUnitsMetres);
    summary += formatted(kScale, u.GetScale(0));
    const int direction = u.GetDirection(0);
    summary += CLoadStr(direction == 1   ? kDirectionSouth
                        : direction == 2 ? kDirectionBearing
                                         : kDirectionNorth);
    summary += formatted(kSystem, settings_.key);
    CString vertical;
    conversionEngine().GetVerticalModelText(settings_.verticalType, settings_.geoid, settings_.key, 0,
                                            &vertical);
    summary += formatted(kVertical, vertical);
    const CString project = lower(GetProjectName());
    const CString raw = files.GetRawFile(0);
    CString rawStem = lower(raw);
    rawStem.Replace(L".raw", L"");
    rawStem.Replace(L".rae", L"");
    if (!raw.IsEmpty() && rawStem != project) summary += formatted(kRawFile, raw);
    summary += formatted(
        kRawFormat, CLoadStr(files.GetRawEncrypt() == CProjFilesDlg::kRawEnciphered ? kEnciphered : kPlain));
    if (files.IsCopyRawFile()) summary += formatted(kRawCopy, files.GetCopyRawFile(0));
    const CString automap = files.GetAutomapFile(0);
    if (!automap.IsEmpty() && lower(automap) != project + L"_automap.csv")
        summary += formatted(kAutomap, automap);
    if (files.GetUseTemplateFlag() == 1) summary += formatted(kTemplate, files.GetAutomapTemplateFile(0));
    const CString features = files.GetFeatureFile(0);
    if (!features.IsEmpty()) summary += formatted(kFeatures, features);
    return summary;
}

int CNewProjEngine::EditUnits() {
    unitsPage_->Load(CPageSettingsMisc::kModeNewProject, 0, &settings_.units);
    if (unitsPage_->DoModal() != IDOK) return 0;
    unitsPage_->ApplyTo(&settings_.units);
    return 1;
}

int CNewProjEngine::EditCoordSys() {
    loadCoordSys();
    if (coordSysDlg_->DoModal() != IDOK) return 0;
    coordSysDlg_->GetSelection(&settings_.recent, &settings_.key, &settings_.verticalType, &settings_.geoid);
    return 1;
}

int CNewProjEngine::EditProjectFiles() {
    filesDlg_->SetProjectFiles(settings_.files, CProjFilesDlg::kModeNewProject);
    if (filesDlg_->DoModal() != IDOK) return 0;
    filesDlg_->GetProjectFiles(settings_.files);
    return 1;
}

int CNewProjEngine::EditJob() {
    jobPage_->SetJob(&settings_.job);
    if (jobPage_->DoModal() != IDOK) return 0;
    jobPage_->GetJob(&settings_.job);
    return 1;
}

int CNewProjEngine::Apply(CQuovaleDoc& doc) {
    if (!unitsPage_ || !filesDlg_ || !jobPage_) return 0;
    unitsPage_->Load(CPageSettingsMisc::kModeNewProject, 0, &settings_.units);
    unitsPage_->ApplyToProject();
    filesDlg_->SetProjectFiles(settings_.files, CProjFilesDlg::kModeNewProject);
    doc.SetProjectFiles(&settings_.files);
    jobPage_->SetJob(&settings_.job);
    TscStat job = ApplicationJob();
    auto* app = CQuovaleApp::Current();
    CTDSRaw* raw = app ? app->GetRawFile() : nullptr;
    // The notes belong in the new project's field book, not in the one the writer had last.
    if (raw) raw->OpenAndReplay(settings_.files.GetRawFile(1), 1);
    jobPage_->WriteJobChanges(&job, raw);
    jobPage_->GetJob(&job);
    if (TscStat* state = app ? app->GetState() : nullptr) *state = job;
    const auto texts = CPageProjJob::JobTexts(job);
    for (int i = 0; i < CPageProjJob::kTexts; ++i)
        doc.GetProjectSettings().job[i] = *texts[size_t(i)];
    return doc.SaveProjectIni();
}

int CNewProjEngine::ApplyCoordSys() {
    if (!coordSysDlg_) return 0;
    loadCoordSys();
    return coordSysDlg_->ApplySelection();
}
