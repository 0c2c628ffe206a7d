/*
 * Recomputes and shows the mean of one target's readings as the surveyor ticks them in or out,
 * then applies it as a backsight or stores it as a point. Refresh is the centre: opening, a
 * changed tick and an attempt that leaves the dialog open lead back to it, and it sets the
 * summary, the grid and the footer button together. The dialog works directly on the list's
 * records, so changed ticks and means remain there after it closes.
 */
#include "program/totalstation/screens/CMultiSetObsDlg.h"

#include "program/points/CStorePointServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetReview.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

enum Text : UINT {
    kTextStore = 23244,
    kTextApply = 23262,
    kTextUse = 23245,
    kTextFace = 23246,
    kTextHz = 23247,
    kTextV = 23248,
    kTextDist = 23249,
};

// Returns a reference so that OnOK and the destructor can assign the one shared pointer.
CMultiSetObsDlg*& storing() {
    static CMultiSetObsDlg* dialog = nullptr;
    return dialog;
}

// Leaves isBacksight for the caller to set, as the record alone does not tell it.
CMultiSetReview::Target reviewed(const structMultiSetListRec& r) {
    CMultiSetReview::Target t;
    t.kind = r.kind;
    t.name = r.name;
    t.face1Count = r.face1Count;
    t.face2Count = r.face2Count;
    t.mean = r.mean;
    t.spread = r.spread;
    return t;
}

} // namespace

CMultiSetObsDlg::CMultiSetObsDlg(CWnd* parent) : CMultiSetObsReviewDlg(kTemplate, parent) {}

// Clears the pointer only if it is this dialog's, so another review's registration survives.
CMultiSetObsDlg::~CMultiSetObsDlg() {
    if (storing() == this) storing() = nullptr;
}

CMultiSetObsDlg* CMultiSetObsDlg::Storing() {
    return storing();
}

// Call before the dialog opens: the footer caption depends on whether both pointers are the same,
// and Refresh does nothing if either is null.
void CMultiSetObsDlg::SetTargets(structMultiSetListRec* target, structMultiSetListRec* backsight) {
    setTargets(target, backsight);
}

BOOL CMultiSetObsDlg::OnInitDialog() {
    // Buttons, title and captions are set before the base builds the frame; the controls need the
    // window and come after it. Refresh then fills the grid that createControls made.
    SetButtonLayout(3);
    prepareFrame();
    SetOkButton(CString(CLoadStr(isBacksight() ? kTextApply : kTextStore)));
    SetLayoutPending();
    CXGDialog::OnInitDialog();
    createControls({kTextUse, kTextFace, kTextHz, kTextV, kTextDist}, {42, 42, 75, 75, 75});
    Refresh();
    layoutNow();
    return TRUE;
}

// The set-up in m_record rests on the backsight's mean, so it is renewed whenever a mean is
// computed.
void CMultiSetObsDlg::ComputeMean(structMultiSetListRec& record) {
    CMultiSetTargetList::ComputeMean(record);
    if (m_backsight) CMultiSetReview::RefreshSetup(m_record, m_backsight->mean);
}

// A true isBacksight() also proves m_backsight non-null, as it equals the tested m_target.
bool CMultiSetObsDlg::CanApplyBacksight() {
    if (!m_target || !isBacksight()) return false;
    CMultiSetReview::Target t = reviewed(*m_target);
    t.isBacksight = 1;
    return CMultiSetReview::CanApplyBacksight(m_record, t, m_backsight->applied);
}

void CMultiSetObsDlg::Refresh() {
    if (!m_target || !m_backsight) return;
    // The backsight goes first, so the foresight is summarised against its current mean.
    ComputeMean(*m_backsight);
    ComputeMean(*m_target);
    CMultiSetReview::Target t = reviewed(*m_target);
    t.isBacksight = isBacksight() ? 1 : 0;
    const bool canApply = CanApplyBacksight();
    m_summaryText = CMultiSetReview::Summary(
        t, m_backsight->mean, m_backsight->face1Count + m_backsight->face2Count, canApply, m_record);
    if (GetSafeHwnd()) UpdateData(FALSE);
    const Shot& m = m_target->mean;
    // A foresight needs both angles and the distance in its mean, and must not have been stored
    // already.
    const bool storable =
        m_target->complete == 0 && defined(m.hzCircle) && defined(m.zenith) && defined(m.slopeDist);
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(isBacksight() ? canApply : storable);
    if (!m_grid.GetSafeHwnd()) return;
    // Row 0 holds the titles, so four readings need five rows and reading 0 is in row 1.
    m_grid.SetRowCount(int(m_target->readings.size()) + 1);
    int row = 1;
    for (const structMultiSetObsRec& r : m_target->readings) {
        m_grid.SetCellCheck(row, 0, TRUE, r.use == 1);
        CString face;
        // Faces are held from 0 and shown from 1.
        face.Format(L"%d", r.face + 1);
        m_grid.SetItemText(row, 1, face);
        CString residuals[3];
        CMultiSetReview::Residuals(r.obs, m, residuals);
        for (int i = 0; i < 3; ++i)
            m_grid.SetItemText(row, 2 + i, residuals[i]);
        ++row;
    }
    m_grid.Invalidate();
}

void CMultiSetObsDlg::onGridClick(NMHDR* note) {
    const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
    if (!m_target || grid->iRow < 1 || grid->iColumn != 0) return;
    const size_t index = size_t(grid->iRow - 1);
    if (index >= m_target->readings.size()) return;
    const int checked = m_grid.GetCellCheck(grid->iRow, 0) ? 1 : 0;
    // A click that left the tick unchanged needs no new mean.
    if (checked == m_target->readings[index].use) return;
    CMultiSetTargetList::SetUse(*m_target, index, checked);
    Refresh();
}

void CMultiSetObsDlg::OnOK() {
    TraverseCtrl* c = TraverseCtrl::Registered();
    T2* t2 = CT2Services::Current().GetDriver();
    if (!m_target || !m_backsight || !c || !t2) return;
    // Applying the backsight keeps the dialog open; Refresh then re-evaluates the button with the
    // applied flag set.
    if (isBacksight()) {
        if (!CanApplyBacksight()) return;
        c->StoreReciprocalLeg(m_record);
        m_backsight->applied = 1;
        Refresh();
        return;
    }
    if (!haveBacksightMean()) return;
    if (CMultiSetTargetList::ConfirmTolerance(*t2, GetTitle(), *m_target) != 1) return;
    // Registered just for the length of the store, so that code running inside it can find this
    // review through Storing(); cleared whether or not the store succeeds.
    storing() = this;
    Pnt stored;
    const int result =
        CMultiSetReview::StoreFromMean(m_record, m_backsight->mean, m_target->mean, m_target->name, stored);
    storing() = nullptr;
    if (result == 1) {
        // The complete flag bars a second store of this target, and the record takes the id the
        // point was actually stored under.
        m_target->complete = 1;
        m_target->canObserve = 0;
        m_target->name = stored.GetIdTxt();
        EndDialog(IDOK);
        return;
    }
    Refresh();
}

// Writes nothing if the targets, controller, driver or raw file are absent. The set-up passed on
// is a local copy of the controller's.
void CMultiSetObsDlg::WriteRawRecords(const Pnt& stored) {
    TraverseCtrl* c = TraverseCtrl::Registered();
    T2* t2 = CT2Services::Current().GetDriver();
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    if (!m_target || !m_backsight || !c || !t2 || !raw) return;
    COrientate setup = c->CopySetup();
    CMultiSetTargetList::WriteRawRecords(*raw, *t2, *m_target, *m_backsight, setup,
                                         c->GetSavedSetup().m_instrumentHeight, stored);
}
