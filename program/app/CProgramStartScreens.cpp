/*
 * Runs the start dialog on a fresh new-project engine and keeps that engine, so that creating the
 * project and applying its coordinate system later draw on the choices made in the dialog.
 */
#include "program/app/CProgramStartScreens.h"

#include "program/app/CDlgStart.h"
#include "program/app/CNewProjEngine.h"
#include "program/app/CQuovaleDoc.h"

// Defined here, where CNewProjEngine is complete, because the unique_ptr member has to delete it.
CProgramStartScreens::CProgramStartScreens() = default;
CProgramStartScreens::~CProgramStartScreens() = default;

StartChoice CProgramStartScreens::RunStartDialog(const CString& projectsFolder, const CString& recentProject,
                                                 int autoOpen) {
    engine_ = std::make_unique<CNewProjEngine>();
    CDlgStart dialog;
    dialog.SetProjectsFolder(projectsFolder);
    dialog.SetProjectName(recentProject);
    StartChoice choice;
    choice.result = dialog.Run(engine_.get(), autoOpen);
    choice.projectsFolder = dialog.GetProjectsFolder();
    choice.projectName = dialog.GetProjectName();
    choice.projectPath = dialog.GetProjectPath();
    return choice;
}

int CProgramStartScreens::CreateProject(CQuovaleDoc& doc) {
    // Before the first RunStartDialog there is no engine, and the answer is 0.
    return engine_ ? doc.CreateProject(*engine_) : 0;
}

void CProgramStartScreens::ApplyNewProjectCoordSys() {
    if (engine_) engine_->ApplyCoordSys();
}
