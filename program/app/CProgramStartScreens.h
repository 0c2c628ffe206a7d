#pragma once
// The program's start screens: the start dialog with its new-project flow, the engine of the last
// new-project choice kept until the project is made from it.
#include "program/app/CStartScreenServices.h"

#include <memory>

class CNewProjEngine;

class CProgramStartScreens : public CStartScreenServices {
public:
    CProgramStartScreens();
    ~CProgramStartScreens() override;

    StartChoice RunStartDialog(const CString& projectsFolder, const CString& recentProject,
                               int autoOpen) override;
    int CreateProject(CQuovaleDoc& doc) override;
    void ApplyNewProjectCoordSys() override;

private:
    std::unique_ptr<CNewProjEngine> engine_;
};
