#pragma once
// The project manager met after every start: the projects of the projects folder with their dates,
// and buttons to create a project, open the picked one (directly or after reviewing its files),
// delete one and choose another projects folder. It tells its caller what happened; the caller
// creates or opens the project and shows it again when that fails.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"

class CNewProjEngine;

class CDlgStart : public CXGDialog {
public:
    static constexpr UINT kTemplate = 223;
    static constexpr UINT kList = 1150;
    static constexpr UINT kNewProject = 2807;
    static constexpr UINT kReviewOpen = 2896;
    static constexpr UINT kFolder = 2806;
    static constexpr UINT kAdmin = 1151;
    // Results besides IDCANCEL (left, or the open project picked).
    static constexpr int kResultNew = 57600;
    static constexpr int kResultOpen = 57601;
    static constexpr int kColumnName = 1;
    static constexpr int kColumnDate = 2;

    explicit CDlgStart(CWnd* parent = nullptr);
    ~CDlgStart() override;

    void SetProjectsFolder(const CString& folder) { m_projectsFolder = folder; }
    const CString& GetProjectsFolder() const { return m_projectsFolder; }
    void SetProjectName(const CString& name) { m_projectName = name; }
    const CString& GetProjectName() const { return m_projectName; }
    const CString& GetProjectPath() const { return m_projectPath; }

    // With auto-open 1 the last project is to be opened without showing anything.
    virtual int Run(CNewProjEngine* engine, int autoOpen);

    void FillProjectList();
    // -1 sorts again as before; the column sorted last reverses, another sorts ascending.
    void SortProjectList(int column);
    void OnNewProject();
    void OpenSelected(int review);
    void DeleteSelectedProject();
    void OnBrowseFolder();
    // Deletes the folder and all it holds, never following a symbolic link (a link is removed
    // itself) and only inside the projects folder. The no-more-files result (18) when done, else 0.
    int DeleteFolderTree(const CString& path);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CGridCtrl& GetList() { return m_list; }
    int GetSortColumn() const { return m_sortColumn; }
    int GetAscending() const { return m_ascending; }
    const CString& GetPickedName() const { return m_pickedName; }

protected:
    void OnLayout(const CRect& body) override;

private:
    bool isOpenProject(const CString& name) const;
    int pickedRow() const;
    void selectProjectRow();
    void endWith(int result, const CString& name);
    void onListClick(NMHDR* header, bool doubleTap);
    void onAdmin();

    CString m_projectsFolder;
    CString m_projectName;
    CString m_projectPath;
    CString m_pickedName;
    int m_sortColumn = kColumnDate;
    int m_ascending = 0;
    int m_lastProjectRow = 0;
    CNewProjEngine* m_engine = nullptr;
    CImageList m_images;
    CGridCtrl m_list;
    CBtn m_new, m_review, m_folder, m_admin;
};
