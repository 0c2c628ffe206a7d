#pragma once
// A new project described before it exists: its units and display, coordinate system and vertical
// model, job information and project files, with the four editors that change them. The start
// dialog prepares it and runs the name dialog; the project document applies it once the project
// folder exists, and the application applies its coordinate system after the raw file's job
// header. A copy takes the settings, never the editors.
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/computation/TscStat.h"

#include <memory>
#include <vector>

class CGeoSelectDlg;
class CPageProjJob;
class CPageSettingsMisc;
class CProjFilesDlg;
class CQuovaleDoc;

class CNewProjEngine {
public:
    static constexpr int kMaxNameCode = 127;

    CNewProjEngine();
    CNewProjEngine(const CNewProjEngine& other);
    CNewProjEngine& operator=(const CNewProjEngine& other);
    virtual ~CNewProjEngine();

    // 0 without units settings, or with the error text when the projects folder is missing.
    int Prepare(const CString& projectsFolder, const CSurveyUtility* units, const TscStat* job,
                CString* error);
    // 1 when the name may be used; else the rule's error text (none without a projects folder).
    int ValidateProjectName(const CString& name, CString* error) const;
    // Offers the project files when the automap template is missing; 0 only without the editor.
    int CheckAutomapTemplate();
    // Without the name rules; an empty name empties the project.
    void SetProjectName(const CString& name);
    CString GetProjectName() const;
    CString GetSummary();

    // Each runs its editor on the engine's settings; only OK changes them. 1 on OK.
    int EditUnits();
    int EditCoordSys();
    int EditProjectFiles();
    int EditJob();

    // Units, project files, job notes, then the project INI file; the INI write result, 0 when an
    // editor is missing.
    int Apply(CQuovaleDoc& doc);
    // The coordinate system and vertical model become the project's; 1 when written.
    int ApplyCoordSys();

    // The application's job record: its status record, else the open project's job texts.
    static TscStat ApplicationJob();

    CSurveyUtility& GetUnits() { return settings_.units; }
    TscStat& GetJob() { return settings_.job; }
    CProjectFiles& GetProjectFiles() { return settings_.files; }
    const CString& GetProjectsFolder() const { return settings_.folder; }
    const CString& GetCoordSysKey() const { return settings_.key; }
    int GetVerticalType() const { return settings_.verticalType; }
    const CString& GetGeoidFile() const { return settings_.geoid; }
    const std::vector<CString>& GetRecentSystems() const { return settings_.recent; }

    CPageSettingsMisc* GetUnitsPage() const { return unitsPage_.get(); }
    CGeoSelectDlg* GetCoordSysDlg() const { return coordSysDlg_.get(); }
    CPageProjJob* GetJobPage() const { return jobPage_.get(); }
    CProjFilesDlg* GetFilesDlg() const { return filesDlg_.get(); }

private:
    struct Settings {
        CSurveyUtility units;
        std::vector<CString> recent;
        CString key;
        int verticalType = 0;
        CString geoid;
        TscStat job;
        CProjectFiles files;
        CString folder;
    };
    void loadCoordSys();
    void loadEditors();
    void makeEditors();

    Settings settings_;
    std::unique_ptr<CPageSettingsMisc> unitsPage_;
    std::unique_ptr<CGeoSelectDlg> coordSysDlg_;
    std::unique_ptr<CPageProjJob> jobPage_;
    std::unique_ptr<CProjFilesDlg> filesDlg_;
};
