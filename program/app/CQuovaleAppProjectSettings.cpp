// The settings menu's project entries: the job information, units and scale, code groups and the
// automap library; and the program menu.
#include "program/app/CQuovaleApp.h"

#include "program/app/CNewProjEngine.h"
#include "program/app/CPageProjJob.h"
#include "program/app/CPageSettingsMisc.h"
#include "program/app/CQuovaleDoc.h"
#include "program/points/CGroupCodeCollectDlg.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CTopoToolbar1.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/computation/TscStat.h"

namespace {

// The open project's INI file written again; nothing without a project.
void saveProjectIni() {
    // Tests both the document and its open state, so callers such as EditUnitsAndScale need no
    // project check of their own.
    if (CQuovaleDoc* doc = CQuovaleDoc::Current(); doc && doc->IsProjectOpen()) doc->SaveProjectIni();
}

} // namespace

int CQuovaleApp::EditJobInfo() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc || !doc->IsProjectOpen()) return 0;
    // The dialog works on this local copy, so cancelling leaves the application's job data as it
    // was.
    TscStat job = CNewProjEngine::ApplicationJob();
    CPageProjJob page(AfxGetMainWnd());
    page.SetJob(&job);
    if (page.DoModal() != IDOK) return 0;
    // Has to come before GetJob, which replaces the content of job with the page's entries;
    // afterwards the values from before the edit would be gone.
    page.WriteJobChanges(&job, GetRawFile());
    page.GetJob(&job);
    // The application state may be missing; the project settings below are updated either way.
    if (TscStat* state = GetState()) *state = job;
    const auto texts = CPageProjJob::JobTexts(job);
    // Both arrays are walked by the same index, so JobTexts and the project's job fields must
    // agree in order and hold at least kTexts entries.
    for (int i = 0; i < CPageProjJob::kTexts; ++i)
        doc->GetProjectSettings().job[i] = *texts[size_t(i)];
    saveProjectIni();
    return 1;
}

int CQuovaleApp::EditUnitsAndScale() {
    CPageSettingsMisc page(AfxGetMainWnd());
    page.Load(CPageSettingsMisc::kModeProject, 0, nullptr);
    if (page.DoModal() != IDOK) return 0;
    // The page's values reach the project only after OK, and must be applied before the INI file
    // is written.
    page.ApplyToProject();
    saveProjectIni();
    return 1;
}

int CQuovaleApp::EditGroupCodes() {
    CGroupCodeEngine* engine = GetGroupCodeEngine();
    if (!engine) return 0;
    // A point stored meanwhile does not move the groups on.
    engine->SetMultiCodeMode(0);
    // Edits the engine passed in; a declined dialog returns 0 and skips the INI file.
    if (!CGroupCodeCollectDlg::EditEngine(*engine, AfxGetMainWnd())) return 0;
    saveProjectIni();
    return 1;
}

int CQuovaleApp::SelectAutomapFromBar() {
    CMainFrame* frame = CMainFrame::Instance();
    auto* bar = frame ? dynamic_cast<CTopoToolbar1*>(frame->GetBar(MainFrameBar::Topo1)) : nullptr;
    // The code on the toolbar wins. With no main frame, no such bar or a bar of another type, the
    // application's current code is used.
    CString code = bar ? bar->GetCode() : GetCurrentCode();
    return CGroupCodeServices::Current().SelectAutomapCode(code) == 1 ? 1 : 0;
}

void CQuovaleApp::OpenProgramMenu() {
    GetMenuApp()->RunMainMenu();
}
