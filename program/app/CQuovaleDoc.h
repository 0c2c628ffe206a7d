#pragma once
// The open project: a folder with its project INI file, point table, automap file, raw file and
// LandXML file. The document owns every object of the open project, opens and creates projects,
// writes the project INI file when a project is left and clears everything when asked.
#include "platform/system/SystemTime.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/CProjectFiles.h"

#include <memory>
#include <vector>

class AlignmentQV;
class AlignmentsCollectionQV;
class AutomapCollectionQV;
class CgPointsQV;
class CNewProjEngine;
class CGroupCodeEngine;
class CSvPnts;
class StakingListQV;

// What the project INI file keeps besides the file set and the units (the survey utility's set 0):
// job texts and the map grid.
struct ProjectSettings {
    static constexpr double kUndefined = -99999999.0;
    CString job[8];
    double grid[7] = {kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined};
};

class CQuovaleDoc : public CQVBaseDoc {
public:
    static constexpr UINT kTextIniTitle = 22111;

    CQuovaleDoc();
    ~CQuovaleDoc() override;
    // The application's open document, or null.
    static CQuovaleDoc* Current();
    // The current document's point store, or null without a document (CurrentPoints) or without an
    // open project (OpenPoints).
    static CSvPnts* CurrentPoints();
    static CSvPnts* OpenPoints();

    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Every project file is written when it changes.
    BOOL OnSaveDocument(LPCTSTR path) override { return TRUE; }
    void OnCloseDocument() override;
    CgPoints* DBFPointsBase() override;

    CProjectFiles& GetProjectFiles() { return files_; }
    void SetProjectFiles(const CProjectFiles* files);
    CString GetProjectFolder() const;
    CString GetProjectFile() const { return files_.GetProjectFile(0); }
    int IsProjectOpen() const { return GetProjectFile().IsEmpty() ? 0 : 1; }
    CString GetUserXmlPath(int full) const;
    CString GetRawFileAtOpen() const { return rawAtOpen_; }

    // 1 when the GIS attribute tables were read at the last load.
    int HasAttributeTables() const { return attributeTables_; }
    AlignmentQV* GetCurrentAlignment() const { return currentAlignment_; }
    // The alignment the last map tap hit (null when it hit none); the road tool starts on it.
    AlignmentQV* GetPickedAlignment() const { return pickedAlignment_; }
    void SetPickedAlignment(AlignmentQV* alignment) { pickedAlignment_ = alignment; }
    // The alignment (of the LandXML document) or none becomes current and the map shows it; the
    // previous current alignment is returned.
    AlignmentQV* SetCurrentAlignment(AlignmentQV* alignment);
    CSvPnts* GetPoints();
    // The project's automap collection, which the feature-code library reads the automap file
    // into; made on first use, deleted when the project closes.
    AutomapCollectionQV* GetAutomapCollection();
    // The project's code groups, made on first use.
    CGroupCodeEngine* GetGroupCodeEngine();
    // The staking list over the project's points, made on first use.
    StakingListQV* GetStakingList();
    ProjectSettings& GetProjectSettings() { return settings_; }
    void RecreateLXDoc();
    // The project's alignment groups: those of the LandXML document, which owns them.
    AlignmentsCollectionQV* GetAlignmentGroups();

    // A new project from the prepared file set: the folder is made, the INI file written and
    // the data loaded. 1 when made and loaded.
    int CreateProject(const CProjectFiles& files);
    // A new project from the engine: the folder is made, the engine applies its settings (which
    // writes the INI file) and the data are loaded. 1 when made and loaded.
    int CreateProject(CNewProjEngine& engine);

    // Pass 0 reads the file set, job and settings; pass 1 the layers. Both read the code groups.
    int ReadProjectIni(int pass);
    int SaveProjectIni();
    int LoadProjectData();
    void CreatePointDatabaseSurface();
    void SetupRawFile();

    // The project files dialog on the open project's files; on OK the choices are applied (a
    // template replaces the automap file, a replacement raw file the project's, after a dated
    // copy of it). 0 when the user cancelled.
    virtual int ReviewProjectFiles();
    // The project's raw file is copied to "name_yyyy-mm-dd_hhmmss.ext" beside it; 1 when copied or
    // when there is nothing to copy.
    int BackupRawFile(const SYSTEMTIME& now, CString* copy);
    // The point surface's safe name.
    static constexpr const wchar_t* kPointSurfaceName = L"Point Database";

protected:
    void InstantiateEdFcfDoc() override;
    void InstantiateSvPnts() override;
    void InstantiateFigures() override;
    void InstantiateLXDoc() override;

private:
    CString iniPath() const { return files_.MakePathName(L".ini"); }
    void readLayers();
    void readFiles();
    void writeValues();
    void prepareAutomapFile();
    void nameProjectRecord();
    void loadCalibration();
    void tellCalibrationRefused();
    void loadAttributeTables();
    void clearAlignmentDrawing();
    void leaveProject();
    void checkCoordinateSystem();
    int tellIniFailure(const CString& message);

    CProjectFiles files_;
    CString rawAtOpen_;
    int attributeTables_ = 0;
    AlignmentQV* currentAlignment_ = nullptr; // belongs to the LandXML document
    AlignmentQV* pickedAlignment_ = nullptr;  // the same
    // Outlives the library, which lists the collection's definitions.
    std::unique_ptr<AutomapCollectionQV> automap_;
    std::unique_ptr<CGroupCodeEngine> groupCodes_;
    std::unique_ptr<StakingListQV> stakingList_;
    ProjectSettings settings_;
};
