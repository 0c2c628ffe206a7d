#pragma once
// The review of one target of a robotic multiple-sets run after its sets: counts, deviations,
// means, the angle to the backsight and, for a reciprocal traverse backsight, the height
// difference, and one row per reading with its set, face and differences from the mean. Readings
// may be left out of the mean; the accept key stores the target from its mean or applies the
// reciprocal backsight. Modal.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "platform/framework/CEdit.h"
#include "platform/kits/CGridCtrl.h"
#include "program/measure/COrientate.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/ui/CXGDialog.h"

class CMultiSetRoboticObsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3796;
    static constexpr UINT kSummary = 2809;
    static constexpr UINT kGrid = 1150;

    explicit CMultiSetRoboticObsDlg(CWnd* parent = nullptr);

    void SetPoints(structMSRoboticListRec* target, structMSRoboticListRec* backsight);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The accept key (no footer button): store from the mean, or apply the reciprocal backsight.
    void OnOK() override;
    void OnLayout(const CRect& body) override;

    void UpdateDisplay();
    void ReducePoint(structMSRoboticListRec& record);
    bool CanApplyBacksight();

    const CString& GetSummary() const { return m_summaryText; }
    CGridCtrl& GetGrid() { return m_grid; }

private:
    void onGridClick(NMHDR* note);
    bool isBacksight() const { return m_target && m_target == m_backsight; }

    CEdit m_summary;
    CString m_summaryText;
    CGridCtrl m_grid;
    structMSRoboticListRec* m_target = nullptr;
    structMSRoboticListRec* m_backsight = nullptr;
    structOrientate m_record;
    int m_setColumn = 1;
};
