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
    // The stop flag; automatic target recognition goes off when it is on.
    void SetStopped(int stopped);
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

    // The sequence of the sets: set 1 begins when measuring starts; each reading of the expected
    // target on the expected face moves it on, turns the instrument there and, with automatic
    // reading and the captured prism in use, asks the bar to measure.
    void StartSet(int set);
    void AddMeasurement(const Shot& shot);
    // More sets after the completion menu: manual 1 runs them without automatic turning.
    void StartNextSet(int manual);
    void SetManualRun(int manual);
    // The instrument target of the current target's kind is captured once for it.
    void CaptureTarget();
    // 1-based list position of the current target, 0 without one.
    int GetCurrentIndex() const;
    int GetExpectedFace() const { return m_expectedFace; }
    int GetNumberOfSets() const { return m_numberOfSets; }
    int GetNumberOfTargets() const { return m_numberOfTargets; }
    // 1 while one of the list's own calls runs; the list is deleted only after it returned.
    int IsInCall() const { return m_callDepth > 0 ? 1 : 0; }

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
    // The sequence.
    struct TurnAngles {
        int isBacksight = 0, noAngles = 1, notComputed = 1;
        double hz = 0.0, zenith = 0.0;
    };
    int getTurnAngles(structMSRoboticListRec& record, TurnAngles& out);
    int turnToTarget(const TurnAngles& a, int direction, int& face, structMSRoboticListRec& record);
    // 0 when the record's face in that direction is complete; face takes the face turned to.
    int turnToPoint(structMSRoboticListRec& record, int direction, int& face);
    void turnToNext(int face);
    void turnToFirstObservation(int faceOne);
    int advance();
    int advancePaired();
    int advanceFacewise();
    // The current target moves to the record at the iterator, the iterator to the next one.
    void stepForward();
    // The set ends: the next set begins, or after the last one the instrument turns back (when
    // asked) and the completion menu opens.
    // 0: nothing further is due from the reading that ended it.
    int endSet(bool turnBack);
    int applyPointTarget();
    int isCapturedPrismCurrent();
    int setsInUse() const;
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
    int m_currentIndex = 1;
    int m_numberOfTargets = 0;
    int m_iterator = -1; // list index of the record after the current one, -1 none
    int m_endOfList = 0;
    int m_wrapped = 0;
    int m_method = 0;
    int m_expectedFace = 1;
    int m_callDepth = 0;
};
