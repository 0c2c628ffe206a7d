/*
 * Lists the targets of a multiple-sets measurement in a grid and leads from the chosen one to
 * measuring or reviewing it. The records live in m_targets, and m_current points at one of them or
 * is null. Grid row 0 is the header, so the first record is row 1. After a change to the records
 * the grid is refilled first and the current row selected second, which also sets the footers. OK
 * can turn the instrument to the target before closing; Cancel puts back a search mode that was
 * switched off.
 */
#include "program/totalstation/screens/CMultiSetListDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/VirtualKeys.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetObsDlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"

namespace {

enum Text : UINT {
    kTextTitle = 23201,
    kTextMeasure = 23202,
    kTextReview = 23204,
    kTextAdd = 23205,
    kTextNextId = 23216,
    kTextFirstHeader = 23206,
    kTextBacksight = 23211,
    kTextListed = 23212,
    kTextSearchRestored = 23218,
    kTextSearchSwitched = 23219,
};

// The set-up result's question holds the number this question would have.
constexpr const wchar_t* kTextNotStored =
    L"A foresight target is not stored yet. Leave the list all the same?";
constexpr const wchar_t* kHelpPage = L"measurement_mode_muti_set.htm";
constexpr int kColumns = 5;
constexpr int kImageOpen = 12;
constexpr int kImageStored = 13;
constexpr int kInputBand = 30;
constexpr int kRowHeight = 24;
constexpr int kBacksightKind = 2;
constexpr int kForesightKind = 1;

T2* driver() {
    return CT2Services::Current().GetDriver();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

void notice(CWnd* owner, const CString& title, UINT id) {
    CPrompt box(title, owner);
    box.ShowSingleChoice(text(id));
}

} // namespace

CMultiSetListDlg::CMultiSetListDlg() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kThirdButton, [this] { onObserve(); });
    MapCommand(kAdd, [this] { onAddPoint(); });
    MapCommand(kNextId, [this] { onNextId(); });
    MapControl(BN_CLICKED, kTurn, [this] { onTurnCheck(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note, false); });
    MapNotify(NM_DBLCLK, kGrid, [this](NMHDR* note, LRESULT*) { onGridClick(note, true); });
}

void CMultiSetListDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kTurn, m_turn);
    DDX_Text(dx, kName, m_nameText);
}

void CMultiSetListDlg::ResetList(const CString& backsightName) {
    m_targets.ResetList(backsightName);
    // The old pointer would refer to a record of the list just reset.
    m_current = nullptr;
}

int CMultiSetListDlg::AddObservation(const CString& name, const Shot& shot) {
    return m_targets.AddObservation(name, shot) ? 1 : 0;
}

CString CMultiSetListDlg::GetCurrentName() {
    // A selected record wins over typed text. Without one the name field counts, and it is
    // exchanged only while the window exists.
    if (m_current) return m_current->name;
    if (GetSafeHwnd()) UpdateData(TRUE);
    return m_nameText;
}

BOOL CMultiSetListDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    SetOkButton(text(kTextMeasure), 0, 0);
    SetCancelButton(m_standardCaptions[2]);
    SetThirdButton(text(kTextReview));
    SetButtonLayout(4);
    m_bodyAutoSize = 0;
    SetLayoutPending();
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    m_addButton.Initialize(this, kAdd, 0, CString(), 0, 32, 1);
    m_addButton.SetWindowText(text(kTextAdd));
    m_nextIdButton.Initialize(this, kNextId, 0, CString(), 0, 32, 1);
    m_nextIdButton.SetWindowText(text(kTextNextId));
    T2* t2 = driver();
    if (CWnd* turn = GetDlgItem(kTurn)) turn->EnableWindow(t2 && t2->CanTurnTo() == 1);
    m_nameField.SubclassDlgItem(kName, this);
    m_nameField.Init(CEditEx::kKeypad, this);
    // A placeholder size; OnLayout gives the grid its real one.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_grid.SetColumnCount(kColumns);
    m_grid.SetListMode(TRUE);
    m_grid.SetEditable(FALSE);
    m_grid.SetHeaderSort(FALSE);
    m_grid.SetFixedRowCount(1);
    m_grid.ExpandColumnsToFit();
    // The headers have consecutive text numbers, 23206 for column 0 to 23210 for column 4. A sixth
    // column would run into kTextBacksight, 23211.
    for (int col = 0; col < kColumns; ++col)
        m_grid.SetItemText(0, col, text(kTextFirstHeader + UINT(col)));
    m_images.Create(3173, dlgscale::X(16), 1, RGB(255, 255, 255));
    m_grid.SetImageList(&m_images);
    FillGrid();
    selectCurrent();
    m_nameText.Empty();
    UpdateData(FALSE);
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
    // With a target selected the framework sets the focus. Otherwise the name field takes it, and
    // FALSE keeps it there.
    if (m_current) return TRUE;
    m_nameField.SetFocus();
    return FALSE;
}

void CMultiSetListDlg::FillGrid() {
    if (!m_grid.GetSafeHwnd()) return;
    m_grid.SetRowCount(int(m_targets.GetRecords().size()) + 1);
    int row = 1;
    for (const structMultiSetListRec& r : m_targets.GetRecords()) {
        m_grid.SetItemText(row, 0, r.name);
        m_grid.SetItemText(row, 1, r.kind);
        CString count;
        count.Format(L"%d", r.face1Count);
        m_grid.SetItemText(row, 2, count);
        count.Format(L"%d", r.face2Count);
        m_grid.SetItemText(row, 3, count);
        // Compared by address, which works because the loop takes references; a copy of the record
        // would never match.
        const bool backsight = &r == m_targets.GetBacksight();
        m_grid.SetItemText(row, 4, backsight ? text(kTextBacksight) : CString());
        m_grid.SetItemImage(row, 4, backsight ? -1 : (r.complete ? kImageStored : kImageOpen));
        ++row;
    }
    m_grid.Invalidate();
}

void CMultiSetListDlg::enableFooters() {
    // Measuring also needs the record's canObserve, while a review needs only a selection.
    if (CBtn* measure = GetFooterButton(IDOK)) measure->EnableWindow(m_current && m_current->canObserve == 1);
    if (CBtn* review = GetFooterButton(kThirdButton)) review->EnableWindow(m_current != nullptr);
}

// Finds the row by counting along the records until the address matches. With m_current null no
// row is selected and both footers are disabled.
void CMultiSetListDlg::selectCurrent() {
    int row = 1;
    for (const structMultiSetListRec& r : m_targets.GetRecords()) {
        if (&r == m_current) {
            m_grid.SetSelectedRange(row, 0, row, kColumns - 1);
            // Brought into view once the grid has its size.
            m_rowToShow = row;
        }
        ++row;
    }
    enableFooters();
}

void CMultiSetListDlg::OnLayout(const CRect& body) {
    if (!m_grid.GetSafeHwnd()) return;
    const int band = dlgscale::Y(kInputBand);
    const int row = dlgscale::Y(kRowHeight);
    const int w = body.Width();
    const int y = body.top + (band - row) / 2;
    const int checkWidth = w * 22 / 100;
    const int addWidth = w / 5;
    const int nextWidth = w * 27 / 100;
    // The name field gets what the others leave, less 12 pixels for gaps: at a width of 400 the
    // check box takes 88, the add button 80 and the next-id button 108, which leaves 112.
    const int nameWidth = w - checkWidth - addWidth - nextWidth - 12;
    if (CWnd* turn = GetDlgItem(kTurn)) turn->MoveWindow(body.left + 2, y, checkWidth, row);
    m_nameField.MoveWindow(body.left + 4 + checkWidth, y, nameWidth, row);
    m_addButton.MoveWindow(body.left + 8 + checkWidth + nameWidth, y, addWidth, row);
    m_nextIdButton.MoveWindow(body.left + 10 + checkWidth + nameWidth + addWidth, y, nextWidth, row);
    m_grid.MoveWindow(body.left + 1, body.top + band, w - 2, body.Height() - band);
    // The name takes the room the counts leave.
    CRect client;
    // Measured after the grid is moved, so that the columns fit its new size.
    m_grid.GetClientRect(&client);
    const int inner = client.Width() - dlgscale::X(2);
    // The last column also takes what integer division drops. An inner width of 300 gives 90, 45,
    // 45, 45 and 75.
    const int widths[kColumns] = {inner * 3 / 10, inner * 3 / 20, inner * 3 / 20, inner * 3 / 20,
                                  inner - inner * 3 / 10 - 3 * (inner * 3 / 20)};
    for (int col = 0; col < kColumns; ++col)
        m_grid.SetColumnWidth(col, widths[col]);
    // A row waits here only after a selection. It is reset to -1, so that a later layout does not
    // scroll the grid back to it.
    if (m_rowToShow >= 0) m_grid.EnsureVisible(m_rowToShow, 0);
    m_rowToShow = -1;
}

BOOL CMultiSetListDlg::PreTranslateMessage(MSG* msg) {
    // Return in the name field adds the point; left to the dialog, the key would trigger the
    // default button. The command is posted, so it runs after this message is done with.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetFocus() == m_nameField.GetSafeHwnd()) {
        PostMessage(WM_COMMAND, MAKEWPARAM(kAdd, BN_CLICKED), 0);
        return TRUE;
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CMultiSetListDlg::onGridClick(NMHDR* note, bool twice) {
    const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
    if (grid->iRow < 1) return;
    // Counted from 1 in step with the records: a click on row 3 makes the third record current.
    int row = 1;
    for (structMultiSetListRec& r : m_targets.GetRecords())
        if (row++ == grid->iRow) m_current = &r;
    enableFooters();
    m_nameText.Empty();
    SetDlgItemText(kName, m_nameText);
    if (twice) onObserve();
}

void CMultiSetListDlg::onObserve() {
    if (!m_current) return;
    CMultiSetObsDlg review(this);
    review.SetTargets(m_current, m_targets.GetBacksight());
    review.DoModal();
    // The review was given pointers to the records themselves, so the counts and marks in the grid
    // may be out of date.
    FillGrid();
    selectCurrent();
}

bool CMultiSetListDlg::isFree(const CString& name) {
    // A name is taken when either the survey already has a point of that name or the list has such
    // a target.
    return !CSurveyUtilityServices::Current().GetPoint(name) && !m_targets.Find(name);
}

void CMultiSetListDlg::onAddPoint() {
    UpdateData(TRUE);
    if (m_nameText.IsEmpty()) return;
    if (!isFree(m_nameText)) {
        notice(this, GetTitle(), kTextListed);
        m_nameField.SetSel(0, -1);
        m_nameField.SetFocus();
        return;
    }
    m_current = m_targets.AddPoint(m_nameText);
    // The new record needs its row before selectCurrent can select it.
    FillGrid();
    m_nameText.Empty();
    UpdateData(FALSE);
    m_nameField.SetFocus();
    selectCurrent();
    // The grid already has its size here, so the row noted by selectCurrent is shown at once
    // instead of at the next layout.
    m_grid.EnsureVisible(m_rowToShow, 0);
    m_rowToShow = -1;
}

void CMultiSetListDlg::onNextId() {
    TraverseCtrl* c = TraverseCtrl::Registered();
    CString candidate = c ? c->GetNextPointId() : CString(L"1");
    const CPntNames names;
    // Steps the name on until it is free. The guard ends the search after 100000 steps, so a long
    // run of taken names cannot hang the screen. Only the field is filled; the point is added by
    // onAddPoint.
    for (int guard = 0; guard < 100000 && !isFree(candidate); ++guard)
        names.IncrementName(candidate, 1);
    SetDlgItemText(kName, candidate);
}

void CMultiSetListDlg::onTurnCheck() {
    UpdateData(TRUE);
    // Clearing the check box does not bring the search mode back; that is left to
    // RestoreSearchMode.
    if (m_turn) SwitchSearchMode();
}

void CMultiSetListDlg::SwitchSearchMode() {
    T2* t2 = driver();
    if (!t2 || t2->IsModel(kSearchModel) != 1) return;
    T2SearchSettings search;
    t2->GetSearchSettings(&search);
    // Once the mode is kSearchNone, a repeated call, such as the one from OnOK after the check
    // box, returns here and leaves the saved settings untouched.
    if (search.mode != kSearchPower && search.mode != kSearchAtr) return;
    m_savedSearch = search;
    m_searchRestore = 1;
    search.mode = kSearchNone;
    t2->SetSearchSettings(search);
    notice(this, GetTitle(), kTextSearchSwitched);
}

void CMultiSetListDlg::RestoreSearchMode() {
    T2* t2 = driver();
    if (!m_searchRestore || !t2 || t2->IsModel(kSearchModel) != 1) return;
    T2SearchSettings search;
    t2->GetSearchSettings(&search);
    // The saved settings go back only while the mode is still the one set by SwitchSearchMode, so
    // a mode chosen since then is not overwritten.
    if (search.mode != kSearchNone) return;
    m_searchRestore = 0;
    t2->SetSearchSettings(m_savedSearch);
    notice(this, GetTitle(), kTextSearchRestored);
}

void CMultiSetListDlg::OnOK() {
    if (!m_current) return;
    T2* t2 = driver();
    if (t2) t2->SendTarget(m_current->kind == L"BS" ? kBacksightKind : kForesightKind, 1, nullptr);
    UpdateData(TRUE);
    // Turning needs an instrument that can turn, the check box and an earlier reading to take the
    // direction from. Failing that, the dialog closes without a turn.
    if (t2 && t2->CanTurnTo() == 1 && m_turn && !m_current->readings.empty()) {
        for (const structMultiSetObsRec& r : m_current->readings) {
            // The first reading in use supplies the direction, and the loop ends with it.
            if (r.use != 1) continue;
            // Copies, because ChangeFace alters its arguments and the stored reading must keep its
            // angles. Two readings in face 1 against one in face 2 change the face; one of each
            // leaves the angles alone.
            double hz = r.obs.hzCircle;
            double zenith = r.obs.zenith;
            // The face with fewer readings; face 1 on a tie.
            if (m_current->face2Count < m_current->face1Count) CMultiSetReadings::ChangeFace(hz, zenith);
            // Done before the turn, so that the search mode is already off when the instrument
            // starts to move.
            SwitchSearchMode();
            t2->TurnToAngles(hz, zenith, 1, nullptr, nullptr);
            break;
        }
    }
    CXGDialog::OnOK();
}

void CMultiSetListDlg::OnCancel() {
    // One incomplete record is enough for the question, the backsight's included.
    bool open = false;
    for (const structMultiSetListRec& r : m_targets.GetRecords())
        open = open || r.complete == 0;
    if (open) {
        CPrompt box(GetTitle(), this);
        if (box.AskYesNo(CString(kTextNotStored)) != 1) return;
    }
    // Comes after the question, so that an answer other than yes keeps the list open with the
    // search mode still switched.
    RestoreSearchMode();
    CXGDialog::OnCancel();
}
