/*
 * Shows one target of a robotic run reading by reading and works directly on the caller's two
 * records, the target and the backsight, so a changed tick changes the run's own data. A tick
 * alters the reading's use flag and a face count, then UpdateDisplay reduces both records again
 * and refills the summary and the grid. OnOK builds on those reduced means: for the backsight it
 * may apply the reciprocal leg and stays open, for another target it checks the tolerances, stores
 * the point and closes.
 */
#include "program/totalstation/screens/CMultiSetRoboticObsDlg.h"

#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetReview.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTextUse = 23245,
    kTextSet = 16749,
    kTextFace = 23246,
    kTextHz = 23247,
    kTextV = 23248,
    kTextDist = 23249,
};

CMultiSetReview::Target reviewed(const structMSRoboticListRec& r, bool backsight) {
    CMultiSetReview::Target t;
    t.kind = r.role;
    t.name = r.name;
    t.face1Count = r.face1Count;
    t.face2Count = r.face2Count;
    t.mean = r.mean;
    t.spread = r.deviations;
    t.isBacksight = backsight ? 1 : 0;
    return t;
}

} // namespace

CMultiSetRoboticObsDlg::CMultiSetRoboticObsDlg(CWnd* parent) : CMultiSetObsReviewDlg(kTemplate, parent) {}

void CMultiSetRoboticObsDlg::SetPoints(structMSRoboticListRec* target, structMSRoboticListRec* backsight) {
    setTargets(target, backsight);
}

BOOL CMultiSetRoboticObsDlg::OnInitDialog() {
    SetButtonLayout(2);
    prepareFrame();
    CXGDialog::OnInitDialog();
    // The grid has to exist before UpdateDisplay, which otherwise returns without filling rows.
    // The order of the texts fixes the columns used below: 0 for the tick, 1 for the set, 2 for
    // the face and 3 to 5 for the differences.
    createControls({kTextUse, kTextSet, kTextFace, kTextHz, kTextV, kTextDist}, {42, 42, 42, 75, 75, 75});
    UpdateDisplay();
    SetLayoutPending();
    layoutNow();
    return TRUE;
}

void CMultiSetRoboticObsDlg::ReducePoint(structMSRoboticListRec& record) {
    if (T2* t2 = CT2Services::Current().GetDriver()) {
        // The tolerance flags of the list stay as the list's own reduction left them.
        const int flags[] = {record.inTolerance, record.hzTolMet, record.vTolMet, record.distTolMet};
        CMultiSetRoboticTargets::ReducePoint(record, *t2);
        record.inTolerance = flags[0];
        record.hzTolMet = flags[1];
        record.vTolMet = flags[2];
        record.distTolMet = flags[3];
    }
    // Runs after either record is reduced, so the setup in m_record follows the backsight's latest
    // mean.
    if (m_backsight) CMultiSetReview::RefreshSetup(m_record, m_backsight->mean);
}

bool CMultiSetRoboticObsDlg::CanApplyBacksight() {
    if (!m_target || !isBacksight()) return false;
    return CMultiSetReview::CanApplyBacksight(m_record, reviewed(*m_target, true), m_backsight->applied);
}

void CMultiSetRoboticObsDlg::UpdateDisplay() {
    if (!m_target || !m_backsight) return;
    // The backsight goes first because the setup refresh and the summary for the target both use
    // its mean.
    ReducePoint(*m_backsight);
    ReducePoint(*m_target);
    m_summaryText = CMultiSetReview::Summary(reviewed(*m_target, isBacksight()), m_backsight->mean,
                                             m_backsight->face1Count + m_backsight->face2Count,
                                             CanApplyBacksight(), m_record);
    if (GetSafeHwnd()) UpdateData(FALSE);
    if (!m_grid.GetSafeHwnd()) return;
    // Row 0 is the heading, so row n shows readings[n - 1]; onGridClick turns a row back into a
    // reading by the same rule.
    m_grid.SetRowCount(int(m_target->readings.size()) + 1);
    int row = 1;
    for (const structMSRoboticObsRec& r : m_target->readings) {
        m_grid.SetCellCheck(row, 0, TRUE, r.use == 1);
        CString number;
        number.Format(L"%d", r.setIndex + 1);
        m_grid.SetItemText(row, 1, number);
        number.Format(L"%d", r.faceIndex + 1);
        m_grid.SetItemText(row, 2, number);
        CString residuals[3];
        CMultiSetReview::Residuals(r.reading, m_target->mean, residuals);
        for (int i = 0; i < 3; ++i)
            m_grid.SetItemText(row, 3 + i, residuals[i]);
        ++row;
    }
    m_grid.Invalidate();
}

void CMultiSetRoboticObsDlg::onGridClick(NMHDR* note) {
    const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
    if (!m_target || grid->iRow < 1 || grid->iColumn != 0) return;
    const size_t index = size_t(grid->iRow - 1);
    if (index >= m_target->readings.size()) return;
    structMSRoboticObsRec& r = m_target->readings[index];
    // The grid's tick is compared with the stored flag, and an unchanged one ends here so that the
    // face count is not moved twice for one change.
    const int checked = m_grid.GetCellCheck(grid->iRow, 0) ? 1 : 0;
    if (checked == r.use) return;
    // The count of the reading's own face follows the flag: with two face 1 readings in use,
    // clearing one leaves face1Count at 1. Both have to be updated before UpdateDisplay reduces
    // the record again.
    r.use = checked;
    (r.faceIndex == 0 ? m_target->face1Count : m_target->face2Count) += checked ? 1 : -1;
    UpdateDisplay();
}

void CMultiSetRoboticObsDlg::OnOK() {
    TraverseCtrl* c = TraverseCtrl::Registered();
    T2* t2 = CT2Services::Current().GetDriver();
    if (!m_target || !m_backsight || !c || !t2) return;
    if (isBacksight()) {
        // Applied once, and only where the traverse allows it.
        if (CanApplyBacksight()) {
            c->StoreReciprocalLeg(m_record);
            m_backsight->applied = 1;
        }
        UpdateDisplay();
        return;
    }
    if (!haveBacksightMean()) return;
    // These deviations come from the last UpdateDisplay. An undefined slope distance is passed as
    // 0.0 so that its marker value does not enter the check. A result of 0 leaves the dialog open,
    // and readings can still be left out.
    const Shot& d = m_target->deviations;
    if (t2->CheckMultiSetTolerances(nullptr, nullptr, nullptr, d.hzCircle, d.zenith,
                                    defined(d.slopeDist) ? d.slopeDist : 0.0) == 0)
        return;
    Pnt stored;
    if (CMultiSetReview::StoreFromMean(m_record, m_backsight->mean, m_target->mean, m_target->name, stored) ==
        1) {
        m_target->stored = 1;
        m_target->pending = 0;
        // The record takes the id the point was really stored under, which need not be the name
        // passed in.
        m_target->name = stored.GetIdTxt();
        EndDialog(IDOK);
        return;
    }
    UpdateDisplay();
}
