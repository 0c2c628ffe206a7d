// The review of the open project's files and the making of a new project from the engine.
#include "platform/system/DeviceRoot.h"
#include "program/app/CNewProjEngine.h"
#include "program/app/CProjFilesDlg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/TscStat.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kTextCreateTitle = 22109;
constexpr UINT kTextRawTitle = 15973;
// The same number SetupRawFile passes when the raw file is to be calculated but not overwritten.
constexpr int kReplayCalculate = 2;

// Overwrites the target; false when either path is not a device path or the copy failed.
bool copyOver(const CString& source, const CString& target) {
    const auto from = DeviceRoot::ToHost(source.GetString());
    const auto to = DeviceRoot::ToHost(target.GetString());
    std::error_code ec;
    return from && to &&
           std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing, ec);
}

void tellCopyFailed(const CString& path) {
    CString message;
    message.Format(L"The file could not be copied to %s. The project keeps its own file.", path);
    CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextRawTitle), message);
}

} // namespace

// Returns 1 also when there is no raw file to back up, and then leaves copy empty. A result of 0
// means that a file exists but no backup of it could be made, so callers must not go on to
// overwrite it.
int CQuovaleDoc::BackupRawFile(const SYSTEMTIME& now, CString* copy) {
    const CString raw = files_.GetRawFile(1);
    if (copy) copy->Empty();
    if (raw.IsEmpty() || !CProjectFiles::IsFileExist(raw)) return 1;
    const int dot = raw.ReverseFind(L'.');
    const int slash = raw.ReverseFind(L'\\');
    // A dot counts as the start of the extension only after the last backslash. In \Jobs\v1.2\site
    // the dot is at 8 and the backslash at 10, so the whole path is the stem and the extension
    // stays empty.
    const CString stem = dot > slash ? raw.Left(dot) : raw;
    const CString extension = dot > slash ? raw.Mid(dot) : CString();
    CString name;
    name.Format(L"%s_%04d-%02d-%02d_%02d%02d%02d%s", stem, int(now.wYear), int(now.wMonth), int(now.wDay),
                int(now.wHour), int(now.wMinute), int(now.wSecond), extension);
    const auto target = DeviceRoot::ToHost(name.GetString());
    const auto source = DeviceRoot::ToHost(raw.GetString());
    std::error_code ec;
    // An existing copy of the same second is kept: nothing is ever overwritten here.
    if (!source || !target || !std::filesystem::copy_file(*source, *target, ec)) return 0;
    if (copy) *copy = name;
    return 1;
}

int CQuovaleDoc::ReviewProjectFiles() {
    CProjFilesDlg dialog;
    dialog.SetProjectFiles(files_, CProjFilesDlg::kModeReview);
    if (dialog.DoModal() != IDOK) return 0;
    // The edited files are taken over only after OK; any other way out leaves before this call.
    dialog.GetProjectFiles(files_);
    CQuovaleApp* app = CQuovaleApp::Current();
    if (app) app->SaveSettings(app->GetIniPath());
    // A failed template copy is told, but the review still goes on to the raw file.
    if (files_.GetUseTemplateFlag() == 1 &&
        !copyOver(files_.GetAutomapTemplateFile(1), files_.GetAutomapFile(1)))
        tellCopyFailed(files_.GetAutomapFile(1));
    if (!files_.IsCopyRawFile()) return 1;
    CTDSRaw* raw = app ? app->GetRawFile() : nullptr;
    const CString project = files_.GetRawFile(1);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // The backup must come before copyOver, which replaces the project's raw file. If it fails,
    // the replacement is given up and the old file stays in use.
    if (!BackupRawFile(now, nullptr)) {
        tellCopyFailed(project);
        return 1;
    }
    // Closed first, so that the file is not held open here while it is being overwritten.
    if (raw) raw->Close();
    const bool copied = copyOver(files_.GetCopyRawFile(1), project);
    if (!copied) tellCopyFailed(project);
    if (copied && raw) raw->Open(1);
    // Runs whether or not the copy succeeded; after a failed one it is given the project's own
    // path just the same.
    CRawReplayServices::Current().AttachAndReplay(project, kReplayCalculate);
    return 1;
}

int CQuovaleDoc::CreateProject(CNewProjEngine& engine) {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (TscStat* state = app ? app->GetState() : nullptr) state->InitStatus();
    CString error;
    if (!engine.GetProjectFiles().CreateProjectDirectory(&error)) {
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextCreateTitle), error);
        return 0;
    }
    if (!engine.Apply(*this)) return 0;
    // Must be set before LoadProjectData: SetupRawFile compares it with the project's raw file,
    // and equal paths skip the extra replay of the file named at opening.
    rawAtOpen_ = files_.GetRawFile(1);
    return LoadProjectData();
}
