/*
 * Drives the target list from choosing foresights to storing them, with m_review switching the
 * same window between the two stages. Typed, listed and map-picked names end up in m_targets;
 * m_current and m_storing point at its records, and grid row n shows record n - 1. OnCancel is the
 * button that goes on: it starts the first set in list mode and runs Finish in review mode, while
 * OnOK asks the controller to quit. Finish passes the unstored targets to StorePoint, which sets
 * m_storing around the store so that WriteRawRecords knows whose readings to write.
 */
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/VirtualKeys.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/CMultiSetScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetRoboticObsDlg.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTextTitle = 23201,
    kTextAdd = 23205,
    kTextNextId = 23216,
    kTextName = 23206,
    kTextRole = 23207,
    kTextListed = 23212,
    kTextReview = 16770,
    kTextAddSets = 16746,
    kTextDelete = 16780,
    kTextReviewTitle = 16773,
    kTextFace1 = 16774,
    kTextFace2 = 16775,
    kTextTolerance = 16772,
    kTextOccupied = 16783,
    kTextPickPrompt = 15069,
    kTextToleranceTitle = 16767,
    kTextHz = 16785,
    kTextV = 16786,
    kTextDist = 16787,
    kTextFromList = 23217,
    kTextInMap = 23220,
};

constexpr const wchar_t* kHelpPage = L"measurement_mode_muti_set.htm";
// Tolerance numbers for the driver's GetTolerance. The two angle tolerances come in seconds and
// the distance in metres, so StorePoint converts them before they are shown beside the deviations.
constexpr int kTolHz = 7;
constexpr int kTolV = 8;
constexpr int kTolDist = 9;
constexpr double kSecondsPerDegree = 3600.0;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kListColumns = 2;
constexpr int kReviewColumns = 5;
constexpr int kRowHeight = 22;

// Holds the dialog that the static map callback finds again; null while none exists.
CMultiSetRoboticListDlg*& registered() {
    static CMultiSetRoboticListDlg* dialog = nullptr;
    return dialog;
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// May be null, so callers test the result before using it; the same holds for controller().
T2* driver() {
    return CT2Services::Current().GetDriver();
}

TraverseCtrl* controller() {
    return TraverseCtrl::Registered();
}

} // namespace

// The dialog constructed last is the registered one.
CMultiSetRoboticListDlg::CMultiSetRoboticListDlg() : CXGDialog(kTemplate, nullptr) {
    registered() = this;
    MapCommand(kAdd, [this] { onAdd(); });
    MapCommand(kNextId, [this] { onNextId(); });
    MapCommand(kFromList, [this] { onPickFromList(); });
    MapCommand(kInMap, [this] { onPickInMap(); });
    MapCommand(kThirdButton, [this] { onReviewOrDelete(); });
    MapCommand(kFourthButton, [this] { onAddSets(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note, false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note, true); });
}

CMultiSetRoboticListDlg::~CMultiSetRoboticListDlg() {
    // The slot is cleared just when it still holds this dialog, so destroying an older one does
    // not unregister its successor.
    if (registered() == this) registered() = nullptr;
}

CMultiSetRoboticListDlg* CMultiSetRoboticListDlg::Registered() {
    return registered();
}

void CMultiSetRoboticListDlg::ChangeFace(double& hz, double& zenith) {
    CMultiSetReadings::ChangeFace(hz, zenith);
}

void CMultiSetRoboticListDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, m_nameText);
    DDX_Check(dx, kAutoRun, m_autoRun);
}

BOOL CMultiSetRoboticListDlg::OnInitDialog() {
    SetTitle(text(m_review ? kTextReviewTitle : kTextTitle));
    // The footer roles are crossed: the cancel button carries the OK icon and goes on, the OK
    // button carries the cancel icon and quits. OnOK and OnCancel follow this.
    SetCancelButton(m_standardCaptions[3], CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    SetOkButton(CMainFrameServices::Current().IsLandscape() ? m_standardCaptions[1] : CString(),
                CXGDialog::kIconCancel, CXGDialog::kIconCancelDisabled);
    SetThirdButton(text(m_review ? kTextReview : kTextDelete));
    SetFourthButton(text(kTextAddSets));
    SetButtonLayout(6);
    m_fourButtonLayout6 = 0;
    m_bodyAutoSize = 0;
    T2* t2 = driver();
    // The automatic run setting is taken over just for an instrument that can turn to a target;
    // otherwise it is 0 and the check box is disabled.
    const bool turns = t2 && t2->CanTurnTo() == 1;
    m_autoRun = turns ? t2->m_multiSetAutoRun : 0;
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    const std::tuple<CBtn*, UINT, UINT> buttons[] = {{&m_addButton, kAdd, kTextAdd},
                                                     {&m_nextIdButton, kNextId, kTextNextId},
                                                     {&m_fromListButton, kFromList, kTextFromList},
                                                     {&m_inMapButton, kInMap, kTextInMap}};
    for (const auto& [button, id, caption] : buttons) {
        button->Initialize(this, id, 0, CString(), 0, 32, 1);
        button->SetWindowText(text(caption));
    }
    if (CWnd* check = GetDlgItem(kAutoRun)) {
        check->EnableWindow(turns);
        check->ShowWindow(SW_HIDE);
    }
    m_nameField.SubclassDlgItem(kName, this);
    m_nameField.Init(CEditEx::kKeypad, this);
    // The rectangle is a placeholder; OnLayout gives the grid its real place.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_grid.SetColumnCount(kListColumns);
    m_grid.SetListMode(TRUE);
    m_grid.SetFixedRowCount(1);
    m_grid.SetRowCount(1);
    m_grid.SetEditable(FALSE);
    m_grid.SetHeaderSort(FALSE);
    m_grid.SetItemText(0, 0, text(kTextName));
    m_grid.SetItemText(0, 1, text(kTextRole));
    // A review mode chosen before the grid existed could set no more than the flags, so the call
    // is repeated here to add the review columns.
    if (m_review) SetReviewMode(1);
    FillGrid();
    const int index = m_targets.IndexOf(m_current);
    // List positions start at 0 and the header takes grid row 0, hence the 1 added.
    if (m_current && index >= 0) selectRow(index + 1);
    updateButtons();
    m_nameText.Empty();
    UpdateData(FALSE);
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
    // TRUE leaves the initial focus to the dialog manager; FALSE keeps it in the name field, where
    // it was just set.
    if (m_current) return TRUE;
    m_nameField.SetFocus();
    return FALSE;
}

void CMultiSetRoboticListDlg::OnLayout(const CRect& body) {
    if (!m_grid.GetSafeHwnd()) return;
    const int gap = dlgscale::Y(4);
    const int row = dlgscale::Y(kRowHeight);
    const int w = body.Width();
    int y = body.top + gap;
    if (!m_review) {
        // The name takes half the width and two buttons share the rest. With w = 240 the name is
        // 112 wide and each button 56, placed at 4, 120 and 180, so the row ends at 236 and leaves
        // a margin of 4.
        const int nameWidth = (w - 16) / 2;
        const int buttonWidth = (w - 16 - nameWidth) / 2;
        m_nameField.MoveWindow(body.left + 4, y, nameWidth, row);
        m_addButton.MoveWindow(body.left + 8 + nameWidth, y, buttonWidth, row);
        m_nextIdButton.MoveWindow(body.left + 12 + nameWidth + buttonWidth, y, buttonWidth, row);
        y += row + gap;
        const int half = (w - 10) / 2;
        m_fromListButton.MoveWindow(body.left + 4, y, half, row);
        m_inMapButton.MoveWindow(body.left + 6 + half, y, half, row);
        y += row + gap;
    }
    m_grid.MoveWindow(body.left + 1, y, w - 2, body.bottom - gap - y);
    m_grid.ExpandColumnsToFit();
    // A row selected before this layout may have scrolled out of the resized grid, so it is
    // brought into view once and then forgotten.
    if (m_rowToShow >= 0) m_grid.EnsureVisible(m_rowToShow, 0);
    m_rowToShow = -1;
}

BOOL CMultiSetRoboticListDlg::PreTranslateMessage(MSG* msg) {
    // Enter would otherwise press the dialog's default button. Returning TRUE ends the message
    // here, so the base class does not handle it as well.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetFocus() == m_nameField.GetSafeHwnd()) {
        onAdd();
        return TRUE;
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CMultiSetRoboticListDlg::ResetList(const CString& backsightName) {
    // The pointer refers to a record of the list being reset, so it is dropped first.
    m_current = nullptr;
    m_targets.ResetList(backsightName);
    if (T2* t2 = driver()) m_rawNoteMethod = t2->m_multiSetMethod;
}

int CMultiSetRoboticListDlg::AddObservation(const CString& name, const Shot& shot) {
    // The reading is filed under the current set number. A null record means it was not taken, and
    // the caller gets 0.
    structMSRoboticListRec* r = m_targets.AddObservation(name, shot, m_currentSet);
    if (!r) return 0;
    if (!m_current) m_current = r;
    return 1;
}

void CMultiSetRoboticListDlg::selectRow(int row) {
    m_grid.SetSelectedRange(row, 0, row, m_grid.GetColumnCount() - 1);
    // Remembered for the next OnLayout, which may change the visible height after this call has
    // scrolled.
    m_rowToShow = row;
    m_grid.EnsureVisible(row, 0);
}

// Rebuilds the rows from the records, in list order, so that row - 1 remains a valid index for
// GetAt. Without a window it does nothing.
void CMultiSetRoboticListDlg::FillGrid() {
    if (!m_grid.GetSafeHwnd()) return;
    m_grid.SetRowCount(m_targets.GetCount() + 1);
    T2* t2 = driver();
    int row = 1;
    for (structMSRoboticListRec& r : m_targets.GetRecords()) {
        m_grid.SetItemText(row, 0, r.name);
        m_grid.SetItemText(row, 1, r.role);
        if (m_review) {
            CString count;
            count.Format(L"%d", r.face1Count);
            m_grid.SetItemText(row, 2, count);
            count.Format(L"%d", r.face2Count);
            m_grid.SetItemText(row, 3, count);
            // The reduction must come before inTolerance is read, as the mark would otherwise show
            // an earlier result. Without a driver the record's last value is shown.
            if (t2) CMultiSetRoboticTargets::ReducePoint(r, *t2);
            m_grid.SetItemText(row, 4, r.inTolerance ? CString(L"OK") : CString(L"!"));
        }
        ++row;
    }
    m_grid.Invalidate();
    updateButtons();
}

void CMultiSetRoboticListDlg::Refresh() {
    FillGrid();
    // With the backsight as the current target no row stays selected, which also disables the
    // delete or review button.
    if (m_current && m_current == m_targets.GetBacksight()) m_grid.SetSelectedRange(-1, -1, -1, -1);
    updateButtons();
}

void CMultiSetRoboticListDlg::updateButtons() {
    const bool selected = m_grid.GetSafeHwnd() && m_grid.GetSelectedCount() > 0;
    if (CBtn* third = GetFooterButton(kThirdButton)) {
        third->SetWindowText(text(m_review ? kTextReview : kTextDelete));
        third->EnableWindow(selected);
    }
    // In list mode a count of 1 is just the backsight, so measuring needs at least one more entry;
    // review mode can go on in any case.
    if (CBtn* go = GetFooterButton(IDCANCEL)) go->EnableWindow(m_review || m_targets.GetCount() > 1);
}

void CMultiSetRoboticListDlg::showAlreadyListed() {
    CPrompt box(GetTitle(), this);
    box.ShowSingleChoice(text(kTextListed));
    // Selecting the whole text lets the next key typed replace the refused name.
    m_nameField.SetSel(0, -1);
    m_nameField.SetFocus();
}

void CMultiSetRoboticListDlg::onAdd() {
    UpdateData(TRUE);
    if (m_nameText.IsEmpty()) return;
    structMSRoboticListRec* r = m_targets.AddPoint(m_nameText);
    // AddPoint gives null for a name it does not accept, which is reported as already listed; the
    // text stays in the field for editing.
    if (!r) {
        showAlreadyListed();
        return;
    }
    m_current = r;
    // The new row must exist in the grid before selectRow can select it.
    FillGrid();
    m_nameText.Empty();
    UpdateData(FALSE);
    m_nameField.SetFocus();
    selectRow(m_targets.IndexOf(r) + 1);
    updateButtons();
}

void CMultiSetRoboticListDlg::onNextId() {
    TraverseCtrl* c = controller();
    CString candidate = c ? c->GetNextPointId() : CString(L"1");
    const CPntNames names;
    CStorePointServices& store = CStorePointServices::Current();
    // Steps past names used in the project or in this list, starting from the controller's next
    // id. If 7 is a project point and 8 is already listed, the field gets 9. The guard bounds the
    // search to 100000 steps. Nothing is listed until the name is added.
    for (int guard = 0; guard < 100000 && (store.PointExists(candidate) || m_targets.Find(candidate));
         ++guard)
        names.IncrementName(candidate, 1);
    m_nameText = candidate;
    UpdateData(FALSE);
}

void CMultiSetRoboticListDlg::onPickFromList() {
    if (CgPoint* point = CFrameNeighbourServices::Current().BrowsePoint(1)) AddProjectPoint(point);
}

// The dialog closes to free the map, and the pick comes back through the static OnMapPointPicked,
// which leads to AddPickedPoint and shows the dialog again.
void CMultiSetRoboticListDlg::onPickInMap() {
    CloseModeless();
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(1, text(kTextPickPrompt).GetString(), nullptr, &OnMapPointPicked, 0,
                                       nullptr, 0);
}

void CMultiSetRoboticListDlg::OnMapPointPicked(int code, CgPoint* point) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    // The dialog is looked up anew, because it may have been destroyed while the map tool was
    // active.
    CMultiSetRoboticListDlg* d = registered();
    if (!d) return;
    // Another code than the picked one passes null, so the dialog comes back with its list
    // unchanged.
    d->AddPickedPoint(code == kPickedCode ? point : nullptr);
}

void CMultiSetRoboticListDlg::AddPickedPoint(CgPoint* point) {
    if (point) AddProjectPoint(point);
    ShowModeless(1);
}

// The result is 1 on every path, also when the point is refused, so it does not tell whether a
// target was added.
int CMultiSetRoboticListDlg::AddProjectPoint(CgPoint* point) {
    if (!point) return 1;
    m_nameText = point->getName();
    TraverseCtrl* c = controller();
    const CgPoint* occupied = c ? c->CopySetup().m_station : nullptr;
    // The occupied station cannot be a target of its own set-up, so its name is refused before it
    // reaches the list.
    if (occupied && occupied->getName() == m_nameText) {
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(text(kTextOccupied));
        return 1;
    }
    structMSRoboticListRec* r = m_targets.AddPoint(m_nameText);
    if (!r) {
        // The refused name is written to the field first, so that showAlreadyListed has it there
        // to select.
        UpdateData(FALSE);
        showAlreadyListed();
        return 1;
    }
    m_current = r;
    FillGrid();
    m_nameText.Empty();
    UpdateData(FALSE);
    selectRow(m_targets.IndexOf(r) + 1);
    return 1;
}

void CMultiSetRoboticListDlg::onGridClick(NMHDR* note, bool twice) {
    const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
    // Row 0 is the header, and a click outside the cells gives a negative row.
    if (grid->iRow < 1) return;
    if (structMSRoboticListRec* r = m_targets.GetAt(grid->iRow - 1)) m_current = r;
    updateButtons();
    m_nameText.Empty();
    UpdateData(FALSE);
    // A double click acts like the third button: review in review mode, removal of the selected
    // targets in list mode.
    if (twice) onReviewOrDelete();
}

void CMultiSetRoboticListDlg::onReviewOrDelete() {
    if (m_review) {
        if (!m_current) return;
        CMultiSetRoboticObsDlg review(this);
        review.SetPoints(m_current, m_targets.GetBacksight());
        // A store from the review writes the target's raw records through the list.
        m_storing = m_current;
        review.DoModal();
        m_storing = nullptr;
        FillGrid();
        if (CBtn* quit = GetFooterButton(IDOK)) quit->EnableWindow(m_current && m_current->pending == 1);
        return;
    }
    // Names are collected before anything is removed, since each removal would shift the list
    // positions behind it.
    std::vector<CString> names;
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (m_grid.IsCellSelected(row, 0)) names.push_back(m_grid.GetItemText(row, 0));
    // Moved to the backsight before the removal, so that the pointer is not left on a deleted
    // foresight.
    m_current = m_targets.GetBacksight();
    for (const CString& name : names)
        m_targets.RemovePoint(name);
    Refresh();
}

void CMultiSetRoboticListDlg::onAddSets() {
    CloseModeless();
    if (TraverseCtrl* c = controller()) c->RunMultiSet(TraverseCtrl::kSetsAddSets);
}

void CMultiSetRoboticListDlg::SetReviewMode(int on) {
    m_review = on;
    m_fourButtonLayout6 = 1;
    SetLayoutPending();
    // Before the grid exists just the flags are set, and OnInitDialog calls again. The column test
    // stops a second call from repeating the conversion, which widens the grid from 2 to 5
    // columns.
    if (!m_grid.GetSafeHwnd() || on != 1 || m_grid.GetColumnCount() > kListColumns) return;
    SetTitle(text(kTextReviewTitle));
    for (UINT id : {kName, kAdd, kNextId, kFromList, kInMap})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    m_grid.SetColumnCount(kReviewColumns);
    m_grid.SetItemText(0, 2, text(kTextFace1));
    m_grid.SetItemText(0, 3, text(kTextFace2));
    m_grid.SetItemText(0, 4, text(kTextTolerance));
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
}

void CMultiSetRoboticListDlg::OnOK() {
    // The dialog stays open here; what follows is left to the controller.
    if (TraverseCtrl* c = controller()) c->RunMultiSet(TraverseCtrl::kSetsQuit);
}

void CMultiSetRoboticListDlg::OnCancel() {
    if (!m_review) {
        startMeasuring();
        return;
    }
    // Finish runs while the dialog is still open, as its tolerance questions use it as their
    // parent. A result of 0, from a refusal or a failed store, sends the controller back to the
    // review.
    const int done = Finish();
    CloseModeless();
    TraverseCtrl* c = controller();
    if (!c) return;
    c->RunMultiSet(done == 1 ? TraverseCtrl::kSetsFinished : TraverseCtrl::kSetsReview);
}

void CMultiSetRoboticListDlg::startMeasuring() {
    // Closing the dialog and switching the frame happen once; with m_hidden already set, a new
    // start just resets the sequence.
    if (!m_hidden) {
        CloseModeless();
        CMultiSetScreensServices::Current().SetFrameMultiSetMode(1);
        m_hidden = 1;
    }
    if (T2* t2 = driver()) m_rawNoteMethod = t2->m_multiSetMethod;
    // The number of sets and the current set must be in place before StartSet begins the sequence.
    m_numberOfSets = setsInUse();
    CMeasuringBarServices::Current().SetMode(TraverseCtrl::kBarRoboticSets);
    m_currentSet = 1;
    StartSet(1);
}

// A refused tolerance question ends the run at once, with m_current left on that target. A failed
// store lets the others go on but makes the result 0. If the first of three fails and the other
// two are stored, the next call tries just the first.
int CMultiSetRoboticListDlg::Finish() {
    bool all = true;
    for (structMSRoboticListRec& r : m_targets.GetRecords()) {
        m_current = &r;
        if (r.role == L"BS" || r.stored == 1) continue;
        const int result = StorePoint(r);
        if (result == kDeclined) return 0;
        all = all && result == kStored;
    }
    return all ? 1 : 0;
}

// The message text must take four strings in this order: name, deviation, tolerance and mean slope
// distance. The angle flag decides how the deviation and the tolerance are formatted; the distance
// is a length in both cases.
int CMultiSetRoboticListDlg::ask(UINT message, const structMSRoboticListRec& r, double deviation,
                                 double tolerance, bool angle) {
    CSurveyUtility& u = utility();
    auto format = [&u, angle](double v) {
        return angle ? u.FormatUnitAng(v, 0, 0, 0, -1) : u.FormatUnitLen(v, 0, 0, 0, -1);
    };
    CString question;
    question.Format(CLoadStr(message).GetString(), r.name.GetString(), format(deviation).GetString(),
                    format(tolerance).GetString(),
                    u.FormatUnitLen(r.mean.slopeDist, 0, 0, 0, -1).GetString());
    CPrompt box(text(kTextToleranceTitle), this);
    return box.AskYesNo(question) == 1 ? 1 : 0;
}

int CMultiSetRoboticListDlg::StorePoint(structMSRoboticListRec& r) {
    T2* t2 = driver();
    TraverseCtrl* c = controller();
    if (!t2 || !c) return kStoreFailed;
    // Computes the mean, the deviations and the three tolerance flags again from the readings,
    // since the questions and the store below depend on them.
    CMultiSetRoboticTargets::ReducePoint(r, *t2);
    const double tolDist = utility().ConvertLength(t2->GetTolerance(kTolDist), kMetres, kProjectUnit);
    int accepted = 1;
    if (!r.hzTolMet)
        accepted &=
            ask(kTextHz, r, r.deviations.hzCircle, t2->GetTolerance(kTolHz) / kSecondsPerDegree, true);
    if (!r.vTolMet)
        accepted &= ask(kTextV, r, r.deviations.zenith, t2->GetTolerance(kTolV) / kSecondsPerDegree, true);
    if (!r.distTolMet) accepted &= ask(kTextDist, r, r.deviations.slopeDist, tolDist, false);
    if (!accepted) return kDeclined;
    // The backsight mean orients the store; a store that fails leaves the set-up as it was.
    const COrientate before = c->CopySetup();
    COrientate oriented = before;
    oriented.IsComplete(0);
    if (structMSRoboticListRec* bs = m_targets.GetBacksight()) {
        oriented.m_backsightShot = bs->mean;
        oriented.m_backsightObserved = 1;
    }
    c->SetSetup(oriented);
    Pnt stored;
    // Set just for the duration of the store, so that WriteRawRecords, when called during it,
    // finds the readings of this target.
    m_storing = &r;
    const int result = c->StoreObservation(r.mean, TraverseCtrl::kKindMultiSet, r.name, &stored);
    m_storing = nullptr;
    // A cancelled store dialog is recorded but gives back no stored point.
    if (result != 1 || stored.GetIdTxt().IsEmpty()) {
        c->SetSetup(before);
        return kStoreFailed;
    }
    // From here Finish skips the target. The name follows the stored point, whose id may differ
    // from the one proposed, and the new set-up stays in force.
    r.stored = 1;
    r.pending = 0;
    r.name = stored.GetIdTxt();
    return kStored;
}

int CMultiSetRoboticListDlg::WriteRawRecords(const Pnt& stored) {
    T2* t2 = driver();
    TraverseCtrl* c = controller();
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    // Outside a store m_storing is null and nothing is written, so points stored in other ways get
    // no multiple-sets records from here.
    if (!m_storing || !t2 || !c || !raw) return 0;
    COrientate setup = c->CopySetup();
    // The method is the one remembered when the list was reset or measuring began, so a setting
    // changed later does not alter the notes for these readings. The instrument height comes from
    // the saved set-up, not from the copy.
    CMultiSetRoboticTargets::WriteRawRecords(*raw, *t2, *m_storing, m_targets.GetBacksight(), setup,
                                             c->GetSavedSetup().m_instrumentHeight, m_rawNoteMethod, stored);
    return 1;
}
