#pragma once
// The review of one target of a robotic multiple-sets run after its sets: counts, deviations,
// means, the angle to the backsight and, for a reciprocal traverse backsight, the height
// difference, and one row per reading with its set, face and differences from the mean. Readings
// may be left out of the mean; the accept key stores the target from its mean or applies the
// reciprocal backsight. Modal.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/totalstation/screens/CMultiSetObsReviewDlg.h"

class CMultiSetRoboticObsDlg : public CMultiSetObsReviewDlg<structMSRoboticListRec> {
public:
    static constexpr UINT kTemplate = 3796;

    explicit CMultiSetRoboticObsDlg(CWnd* parent = nullptr);

    void SetPoints(structMSRoboticListRec* target, structMSRoboticListRec* backsight);
    BOOL OnInitDialog() override;
    // The accept key (no footer button): store from the mean, or apply the reciprocal backsight.
    void OnOK() override;

    void UpdateDisplay();
    void ReducePoint(structMSRoboticListRec& record);
    bool CanApplyBacksight();

private:
    void onGridClick(NMHDR* note) override;

    int m_setColumn = 1;
};
