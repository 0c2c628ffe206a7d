#pragma once
// The target list of the robotic multiple sets. In list mode the surveyor adds foresight targets
// below the backsight (typed, the next free id, from the point list or picked in the map) and
// starts the sets; in review mode, after the last set, it shows each target's face counts and
// whether it is within the tolerances, and finishing stores every target not stored yet from
// the mean of its readings. Modeless; the measurement controller's multiple-sets screens own it.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "platform/kits/CGridCtrl.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CgPoint;

class CMultiSetRoboticListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3795;
    static constexpr UINT kAutoRun = 1402;
    static constexpr UINT kName = 1282;
    static constexpr UINT kAdd = 1190;
    static constexpr UINT kNextId = 1739;
    static constexpr UINT kFromList = 3762;
    static constexpr UINT kInMap = 3763;
    static constexpr UINT kGrid = 1150;
    static constexpr int kPickedCode = 2382;
    // What finishing one target gave.
    static constexpr int kStored = 1;
    static constexpr int kDeclined = 0;
    static constexpr int kStoreFailed = 2;

    CMultiSetRoboticListDlg();
    ~CMultiSetRoboticListDlg() override;
    CMultiSetRoboticListDlg(const CMultiSetRoboticListDlg&) = delete;
    CMultiSetRoboticListDlg& operator=(const CMultiSetRoboticListDlg&) = delete;

    static CMultiSetRoboticListDlg* Registered();
    static void OnMapPointPicked(int code, CgPoint* point);
    static void ChangeFace(double& hz, double& zenith);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Footer 1: the quit question.
    void OnOK() override;
    // Footer 2: list mode starts measuring, review mode finishes.
    void OnCancel() override;
    void OnLayout(const CRect& body) override;
    // Enter in the name field adds the name.
    BOOL PreTranslateMessage(MSG* msg) override;

    void ResetList(const CString& backsightName);
    int AddObservation(const CString& name, const Shot& shot);
    void AddPickedPoint(CgPoint* point);
    int AddProjectPoint(CgPoint* point);
    void SetReviewMode(int on);
    void SetHidden(int hidden) { m_hidden = hidden; }
    void SetStopped(int stopped) { m_stopped = stopped; }
    int IsReviewMode() const { return m_review; }
    int IsHidden() const { return m_hidden; }
    int IsStopped() const { return m_stopped; }
    void Refresh();
    void FillGrid();
    // Finishing: each foresight target not stored yet is stored; 1 when every one is.
    int Finish();
    int StorePoint(structMSRoboticListRec& record);
    // The raw records of the target being stored; 1 when written.
    int WriteRawRecords(const Pnt& stored);

    CMultiSetRoboticTargets& GetTargets() { return m_targets; }
    structMSRoboticListRec* GetCurrent() { return m_current; }
    CGridCtrl& GetGrid() { return m_grid; }
    int GetCurrentSet() const { return m_currentSet; }

private:
    void updateButtons();
    void selectRow(int row);
    void onAdd();
    void onNextId();
    void onPickFromList();
    void onPickInMap();
    void onGridClick(NMHDR* note, bool twice);
    void onReviewOrDelete();
    void onAddSets();
    void startMeasuring();
    void showAlreadyListed();
    int ask(UINT text, const structMSRoboticListRec& r, double deviation, double tolerance, bool angle);

    CEditEx m_nameField;
    CString m_nameText;
    CBtn m_addButton;
    CBtn m_nextIdButton;
    CBtn m_fromListButton;
    CBtn m_inMapButton;
    CGridCtrl m_grid;
    CMultiSetRoboticTargets m_targets;
    structMSRoboticListRec* m_current = nullptr;
    structMSRoboticListRec* m_storing = nullptr;
    int m_autoRun = 0;
    int m_rowToShow = -1;
    int m_hidden = 0;
    int m_rawNoteMethod = 0;
    int m_review = 0;
    int m_numberOfSets = 1;
    int m_currentSet = 1;
    int m_stopped = 0;
};
