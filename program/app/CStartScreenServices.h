#pragma once
// The screens the start-up runs before a project is open: the start dialog with its new-project
// flow. The defaults stand for a program without those screens: the start dialog is left at once,
// so the program ends; the program and the tests install their own.
#include "platform/framework/CString.h"

class CQuovaleDoc;

// What the start dialog decided, and where.
struct StartChoice {
    static constexpr int kNewProject = 57600;
    static constexpr int kOpenProject = 57601;
    static constexpr int kLeft = 2;

    int result = kLeft;
    CString projectsFolder;
    CString projectName;
    // The folder of the project to open.
    CString projectPath;
};

class CStartScreenServices {
public:
    virtual ~CStartScreenServices() = default;
    static CStartScreenServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CStartScreenServices* screens);

    // Runs the start dialog over the projects folder with the recent project; autoOpen 1 runs it
    // once in its auto-open form.
    virtual StartChoice RunStartDialog(const CString& projectsFolder, const CString& recentProject,
                                       int autoOpen) {
        return StartChoice{};
    }
    // Creates in the document the project that the last new-project choice prepared; 1 when made.
    virtual int CreateProject(CQuovaleDoc& doc) { return 0; }
    // Gives the created project the coordinate system and vertical model that were chosen for it.
    virtual void ApplyNewProjectCoordSys() {}
};
