#pragma once
// The review of one target of the manual multiple sets: which readings enter the mean, each
// reading's residuals, the mean and its spreads and, for a foresight, the angle from the
// backsight. From here a foresight is stored as a new point from its mean, and the backsight mean
// applied as a reciprocal backsight where the traverse allows it. Modal.
//
// Units: angles in decimal degrees; lengths in the project's length unit.
#include "program/totalstation/measure/CMultiSetTargetList.h"
#include "program/totalstation/screens/CMultiSetObsReviewDlg.h"

class CMultiSetObsDlg : public CMultiSetObsReviewDlg<structMultiSetListRec> {
public:
    static constexpr UINT kTemplate = 664;

    explicit CMultiSetObsDlg(CWnd* parent = nullptr);
    ~CMultiSetObsDlg() override;
    CMultiSetObsDlg(const CMultiSetObsDlg&) = delete;
    CMultiSetObsDlg& operator=(const CMultiSetObsDlg&) = delete;

    // The review registered with the controller while it stores a point; null otherwise.
    static CMultiSetObsDlg* Storing();

    // The reviewed target and the list's backsight (the same record for the backsight).
    void SetTargets(structMultiSetListRec* target, structMultiSetListRec* backsight);
    BOOL OnInitDialog() override;
    // Footer 1: the backsight applied, or the foresight stored.
    void OnOK() override;

    void Refresh();
    void ComputeMean(structMultiSetListRec& record);
    bool CanApplyBacksight();
    // The multi-set records of the point being stored, written before the point's own.
    void WriteRawRecords(const Pnt& stored);

private:
    void onGridClick(NMHDR* note) override;
};
