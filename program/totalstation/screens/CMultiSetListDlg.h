#pragma once
// The target list of the manual multiple sets: the backsight and the foresight targets with their
// face counts, each reviewed and stored from its mean; the measure button aims (and on a
// motorised instrument turns to the face with fewer readings) before the surveyor measures with
// the bar. Modal, run again after every reading; the multiple-sets screens keep it, and with it
// the targets, between showings.
//
// Units: angles in decimal degrees.
#include "platform/framework/CImageList.h"
#include "platform/kits/CGridCtrl.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/measure/CMultiSetTargetList.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CMultiSetListDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 663;
    static constexpr UINT kTurn = 1402;
    static constexpr UINT kName = 1282;
    static constexpr UINT kAdd = 1190;
    static constexpr UINT kNextId = 1739;
    static constexpr UINT kGrid = 1150;
    // The search mode that the model 0x20001 cannot turn to a reading with, and the one it can.
    static constexpr std::uint32_t kSearchModel = 0x20001;
    static constexpr int kSearchPower = 1024;
    static constexpr int kSearchAtr = 4096;
    static constexpr int kSearchNone = 32;

    CMultiSetListDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Footer 1: measure the current target.
    void OnOK() override;
    // Footer 2: leave, asking first while a foresight is not stored.
    void OnCancel() override;
    void OnLayout(const CRect& body) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void ResetList(const CString& backsightName);
    int AddObservation(const CString& name, const Shot& shot);
    // The current target's name, else the typed one.
    CString GetCurrentName();
    void FillGrid();
    void SwitchSearchMode();
    void RestoreSearchMode();

    CMultiSetTargetList& GetTargets() { return m_targets; }
    structMultiSetListRec* GetCurrent() { return m_current; }
    CGridCtrl& GetGrid() { return m_grid; }

private:
    void selectCurrent();
    void onGridClick(NMHDR* note, bool twice);
    void onObserve();
    void onAddPoint();
    void onNextId();
    void onTurnCheck();
    void enableFooters();
    bool isFree(const CString& name);

    int m_turn = 0;
    CEditEx m_nameField;
    CString m_nameText;
    CBtn m_addButton;
    CBtn m_nextIdButton;
    CGridCtrl m_grid;
    CMultiSetTargetList m_targets;
    CImageList m_images;
    structMultiSetListRec* m_current = nullptr;
    int m_searchRestore = 0;
    T2SearchSettings m_savedSearch;
    int m_rowToShow = -1;
};
