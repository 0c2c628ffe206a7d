/*
 * Shows the project's staking list in a grid and lets the user add, remove, order and stake its
 * points. The list object does the changes and fills the grid; the dialog refills or sorts the
 * grid afterwards and then sets the buttons from the selection. Picking on the map hides the
 * dialog, and static callbacks find it again through Instance(), add the points and show it. The
 * sort choices are kept in the stake manager and applied again whenever the list is shown. Grid
 * row 0 is the header, so points start at row 1.
 */
#include "program/stakeout/CStakeListDlg.h"

#include "program/points/CFindDlg.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTextCodeHeader = 15076,
    kTextStakeAgain = 15500,
    kTextStakeTitle = 15501,
    kTextTitle = 24758,
    kTipClear = 24760,
    kTipAdd = 24761,
    kTipRemove = 24762,
    kTipPick = 24763,
    kTipUp = 24764,
    kTipDown = 24765,
    kTipStake = 24766,
    kTextPickPrompt = 24767,
    kTextAskRemove = 24769,
    kTextClearTitle = 24770,
    kTextAskClear = 24771,
    kTextIdHeader = 24772,
    kTextIconHeader = 24773,
    kTextOrderHeader = 24774,
    kTextNotAdded = 24775,
    kTipSortById = 24776,
    kTipSortByPath = 24777,
    kTextNoInstrumentTitle = 24887,
    kTextNoInstrument = 24888,
    kTextSetupTitle = 25989,
    kTextAskSetup = 25990,
};

constexpr UINT kStakeIcon = 637, kStakeDisabledIcon = 3103, kIconBitmap = 3173;
// Points with one of these two roles make OnStake ask before they are staked again.
constexpr int kColumns = 4;
constexpr int kStaked = 3, kStakedHidden = 8;

// The dialog that the static map callbacks report to. It is not owned here: the constructor sets
// it and the destructor clears it.
CStakeListDlg* g_list = nullptr;

StkManager& manager() {
    return CStakeBar::Manager();
}

StkServices& services() {
    return StkServices::Current();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

} // namespace

CStakeListDlg::CStakeListDlg() : CXGDialog(kTemplate, nullptr) {
    g_list = this;
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kPick, [this] { OnPick(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kClear, [this] { OnClear(); });
    MapCommand(kUp, [this] { OnMoveUp(); });
    MapCommand(kDown, [this] { OnMoveDown(); });
    MapCommand(kStake, [this] { OnStake(); });
    MapCommand(kSortById, [this] { OnSortById(); });
    MapCommand(kSortByPath, [this] { OnSortByPath(); });
    MapCommand(IDCANCEL, [this] { OnClose(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { OnGridClick(); });
}

CStakeListDlg::~CStakeListDlg() {
    // A dialog created later has taken over the pointer, and it must stay reachable when an older
    // one is destroyed.
    if (g_list == this) g_list = nullptr;
}

CStakeListDlg* CStakeListDlg::Instance() {
    return g_list;
}

BOOL CStakeListDlg::DestroyWindow() {
    return CXGDialog::DestroyWindow();
}

// May be null, so each user tests the result before working on it.
StakingListQV* CStakeListDlg::list() const {
    return services().GetStakingList();
}

BOOL CStakeListDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    SetButtonLayout(2);
    SetCancelButton(m_standardCaptions[2]);
    SetHelpPage(L"staking_list.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The size is provisional; OnLayout gives the grid its real place.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    struct ButtonSetup {
        CBtn* button;
        UINT id;
        UINT tip;
        int check;
    };
    const ButtonSetup buttons[] = {
        {&m_btnAdd, kAdd, kTipAdd, 0},
        {&m_btnPick, kPick, kTipPick, 0},
        {&m_btnRemove, kRemove, kTipRemove, 0},
        {&m_btnClear, kClear, kTipClear, 0},
        {&m_btnUp, kUp, kTipUp, 0},
        {&m_btnDown, kDown, kTipDown, 0},
        {&m_btnStake, kStake, kTipStake, 0},
        {&m_btnSortById, kSortById, kTipSortById, 1},
        {&m_btnSortByPath, kSortByPath, kTipSortByPath, 1},
    };
    // Only the stake button has an icon. The two sort buttons are created with the check option
    // because UpdateControls shows the sort settings on them.
    for (const ButtonSetup& b : buttons)
        b.button->Initialize(this, b.id, b.id == kStake ? kStakeIcon : 0, text(b.tip), b.check, 32, 1);
    m_btnStake.SetDisabledIcon(kStakeDisabledIcon);
    // This call sets m_pOwner to null, so an owner has to be passed by a ShowList call made after
    // the window has been initialised.
    ShowList(nullptr, nullptr);
    return TRUE;
}

// Rebuilds the grid completely and can be run repeatedly; ShowList does so each time. Afterwards
// the row count is 1 for an empty list, which is why other methods test for more than 1.
void CStakeListDlg::SetupGrid() {
    m_grid.DeleteAllItems();
    m_grid.SetColumnCount(kColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetEditable(FALSE);
    m_grid.SetListMode(TRUE);
    m_grid.SetHeaderSort(FALSE);
    m_grid.SetFixedRowSelection(FALSE);
    m_grid.SetFixedColumnSelection(FALSE);
    m_grid.SetTrackFocusCell(FALSE);
    m_grid.SetFrameFocusCell(FALSE);
    // The list from the previous run is released first, because Create on an image list needs an
    // object without one attached.
    m_imlIcons.DeleteImageList();
    // The strip's square cells scaled to 16 pixels of this screen.
    m_imlIcons.CreateSquare(kIconBitmap, X(16), RGB(255, 255, 255));
    m_grid.SetImageList(&m_imlIcons);
    const UINT headers[kColumns] = {kTextIdHeader, kTextCodeHeader, kTextIconHeader, kTextOrderHeader};
    for (int col = 0; col < kColumns; ++col)
        m_grid.SetItemText(0, col, text(headers[col]));
    refill();
    UpdateButtons();
}

void CStakeListDlg::refill() {
    if (StakingListQV* l = list()) l->FillGrid(&m_grid);
    // Width zero hides the order column but keeps it in the grid, so the column numbers stay
    // valid.
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
}

CgPoint* CStakeListDlg::rowPoint(int row) const {
    return StakingListQV::RowPoint(m_grid, row);
}

// Returns the rows in ascending order without the header. A row counts as selected when its id
// cell is.
std::vector<int> CStakeListDlg::SelectedRows() const {
    std::vector<int> rows;
    for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row)
        if (m_grid.IsCellSelected(row, StakingListQV::kColId)) rows.push_back(row);
    return rows;
}

void CStakeListDlg::ShowList(CXGDialog* owner, const Pnt* point) {
    // The point passed in is only a record; the project's own object is looked up by id because
    // the grid rows are compared by pointer.
    CgPoint* project = point ? services().GetPoint(point->GetIdTxt()) : nullptr;
    m_pOwner = owner;
    SetupGrid();
    if (m_btnAdd.GetSafeHwnd()) m_btnAdd.SetFocus();
    StakingListQV* l = list();
    // Sorting by path comes before sorting by id when both settings are on. One selected row is
    // taken as the start of the path; otherwise the path starts at the first point and the given
    // point is selected afterwards.
    if (manager().GetSortStakeListByPath() == 1 && l) {
        const std::vector<int> rows = SelectedRows();
        if (rows.size() == 1) {
            l->SortByPathFromRow(&m_grid, rows[0]);
            m_grid.SetSelectedRange(rows[0], 0, rows[0], 3);
            m_grid.EnsureVisible(rows[0], 0);
        } else if (m_grid.GetRowCount() > 1) {
            l->SortByPathFromRow(&m_grid, 1);
            SelectPointRow(project);
        }
    } else {
        if (manager().GetSortStakeListById() == 1 && l) l->SortById(&m_grid);
        SelectPointRow(project);
    }
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
    UpdateControls();
}

void CStakeListDlg::UpdateButtons() {
    // The last row is selected first, so that the buttons follow the selection shown.
    if (m_bSelectLast == 1) {
        selectLastRow();
        m_bSelectLast = 0;
    }
    const std::vector<int> rows = SelectedRows();
    const int count = m_grid.GetRowCount();
    const bool one = rows.size() == 1;
    bool stakeable = false;
    if (one) {
        const CgPoint* point = rowPoint(rows[0]);
        Pnt station;
        // The point the instrument stands on cannot be staked. The names are compared only if a
        // station is known; without one any single selected point will do.
        stakeable = point && !(services().GetStationPnt(&station) && station.GetIdTxt() == point->getName());
    }
    auto enable = [](CBtn& button, bool on) {
        if (button.GetSafeHwnd()) button.EnableWindow(on ? TRUE : FALSE);
    };
    enable(m_btnClear, count > 1);
    enable(m_btnRemove, !rows.empty());
    // Row 1 is the first point and count - 1 the last. With a count of 4 the points are in rows 1
    // to 3, so row 1 cannot go up and row 3 cannot go down.
    enable(m_btnUp, one && rows[0] > 1);
    enable(m_btnDown, one && rows[0] < count - 1);
    enable(m_btnStake, stakeable);
    for (CBtn* always : {&m_btnAdd, &m_btnPick, &m_btnSortById, &m_btnSortByPath})
        enable(*always, true);
}

void CStakeListDlg::selectLastRow() {
    const int last = m_grid.GetRowCount() - 1;
    // Only the header is there, so there is nothing to select.
    if (last < 1) return;
    m_grid.SetFocusCell(last, 1);
    m_grid.EnsureVisible(last, 0);
    m_grid.SetSelectedRange(last, 0, last, 2);
}

int CStakeListDlg::ReadControls() {
    return UpdateData(TRUE) ? 1 : 0;
}

void CStakeListDlg::UpdateControls() {
    UpdateButtons();
    if (m_btnSortById.GetSafeHwnd()) m_btnSortById.SetCheck(manager().GetSortStakeListById() == 1);
    if (m_btnSortByPath.GetSafeHwnd()) m_btnSortByPath.SetCheck(manager().GetSortStakeListByPath() == 1);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Falls back to the first point when the argument is null, unnamed or not in the grid, so a list
// with points always ends up with a selection. An empty list is left alone.
void CStakeListDlg::SelectPointRow(const CgPoint* point) {
    int row = 1;
    if (point && !point->getName().IsEmpty())
        for (int r = 1; r < m_grid.GetRowCount(); ++r)
            if (rowPoint(r) == point) {
                row = r;
                break;
            }
    if (row >= m_grid.GetRowCount()) return;
    m_grid.SetSelectedRange(row, 0, row, 3);
    m_grid.EnsureVisible(row, 0);
}

// Used after points were added or removed, since the old path order no longer fits the changed
// list.
void CStakeListDlg::sortByPathFromFirst() {
    StakingListQV* l = list();
    if (l && manager().GetSortStakeListByPath() == 1 && m_grid.GetRowCount() > 1)
        l->SortByPathFromRow(&m_grid, 1);
}

void CStakeListDlg::OnAdd() {
    StakingListQV* l = list();
    if (!l) return;
    m_bSelectLast = 1;
    int onMap = 0;
    l->AddFromFindDialog(&m_grid, onMap);
    // The user chose to select on the map. m_bSelectLast stays set while the dialog is hidden and
    // takes effect in showAgain.
    if (onMap == 1) {
        StartAreaSelection();
        return;
    }
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
    m_grid.ExpandColumnsToFit();
    m_grid.Refresh();
    sortByPathFromFirst();
    UpdateButtons();
}

// Hands over to the map's point tool. The dialog and its owner are closed so that the map is free,
// and OnPointPicked brings them back.
void CStakeListDlg::OnPick() {
    m_bSelectLast = 1;
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    const CString prompt = text(kTextPickPrompt);
    frame->ActivateSelectPointTool(1, prompt.GetString(), nullptr, &CStakeListDlg::OnPointPicked, 0, nullptr,
                                   0);
    CloseModeless();
    if (m_pOwner) m_pOwner->CloseModeless();
}

void CStakeListDlg::OnRemove() {
    const std::vector<int> rows = SelectedRows();
    StakingListQV* l = list();
    if (rows.empty() || !l) return;
    if (CPrompt(GetTitle(), this).AskYesNo(text(kTextAskRemove)) != 1) return;
    // The points are collected while the rows are still valid, and the list removes them in one
    // go; refill then renumbers the rows.
    std::vector<CgPoint*> points;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (CgPoint* point = rowPoint(*row)) points.push_back(point);
    l->RemovePoints(points);
    refill();
    m_grid.ExpandColumnsToFit();
    m_grid.Refresh();
    sortByPathFromFirst();
    UpdateButtons();
}

void CStakeListDlg::OnClear() {
    StakingListQV* l = list();
    if (!l || m_grid.GetRowCount() <= 1) return;
    if (CPrompt(text(kTextClearTitle), this).AskYesNo(text(kTextAskClear)) != 1) return;
    l->Clear();
    refill();
    UpdateButtons();
}

void CStakeListDlg::moveSelectedRow(int up) {
    const std::vector<int> rows = SelectedRows();
    StakingListQV* l = list();
    if (rows.size() != 1 || !l) return;
    const int row = rows[0];
    // Stops at the ends of the list, so the header row is never swapped with a point.
    if (up ? row <= 1 : row >= m_grid.GetRowCount() - 1) return;
    l->SwapRows(&m_grid, row, up);
    // A hand-made order is kept: neither sort runs again when the list opens.
    manager().SetSortStakeListById(0);
    manager().SetSortStakeListByPath(0);
    m_grid.Refresh();
    // Updates the check marks too, because both sort settings have just been switched off.
    UpdateControls();
}

void CStakeListDlg::OnMoveUp() {
    moveSelectedRow(1);
}

void CStakeListDlg::OnMoveDown() {
    moveSelectedRow(0);
}

void CStakeListDlg::OnStake() {
    StkServices& s = services();
    Pnt station;
    // Two ways to be ready: a connected instrument with a known station, or an active receiver,
    // which needs neither.
    const bool ready = (s.IsConnected() == 1 && s.GetStationPnt(&station) == 1) || s.IsReceiverActive() == 1;
    const std::vector<int> rows = SelectedRows();
    if (ready) {
        CgPoint* point = rows.size() == 1 ? rowPoint(rows[0]) : nullptr;
        if (!point) return;
        manager().SetUseStkList(1);
        const int role = point->getRole();
        if (role == kStaked || role == kStakedHidden) {
            CString question;
            question.Format(CLoadStr(kTextStakeAgain).GetString(), point->getName().GetString());
            if (CPrompt(text(kTextStakeTitle), this).AskYesNo(question) != 1) return;
        }
        Pnt target;
        point->getPnt(&target);
        // The list is closed before staking starts, so it does not cover the stake view.
        CloseModeless();
        s.ActivateStakePoint(&target);
        return;
    }
    // Connected but without a station: the user is offered the setup, and staking has to be
    // started again afterwards.
    if (s.IsConnected() == 1) {
        if (CPrompt(text(kTextSetupTitle), this).AskYesNo(text(kTextAskSetup)) != 1) return;
        s.SetupStation();
        s.IsOriented();
        CloseModeless();
        return;
    }
    // Neither an instrument nor a receiver is ready, so the user is told and then led to the
    // instrument profile.
    CPrompt(text(kTextNoInstrumentTitle), this).ShowMessage(text(kTextNoInstrument));
    s.RunInstrumentProfile();
}

void CStakeListDlg::OnSortById() {
    if (ReadControls() == 0) return;
    const std::vector<int> rows = SelectedRows();
    // The point is remembered rather than its row, because sorting moves it. SelectPointRow finds
    // its new row.
    const CgPoint* chosen = rows.size() == 1 ? rowPoint(rows[0]) : nullptr;
    if (StakingListQV* l = list()) l->SortById(&m_grid);
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
    SelectPointRow(chosen);
    manager().SetSortStakeListById(1);
    UpdateControls();
}

void CStakeListDlg::OnSortByPath() {
    if (ReadControls() == 0) return;
    StakingListQV* l = list();
    const std::vector<int> rows = SelectedRows();
    // A single selected row is the start of the path; with none or several selected, the path
    // starts at the first point.
    if (l && rows.size() == 1)
        l->SortByPathFromRow(&m_grid, rows[0]);
    else if (l && m_grid.GetRowCount() > 1)
        l->SortByPathFromRow(&m_grid, 1);
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
    if (m_grid.GetRowCount() > 1) {
        m_grid.SetSelectedRange(1, 0, 1, 3);
        m_grid.EnsureVisible(1, 0);
    }
    manager().SetSortStakeListByPath(1);
    UpdateControls();
}

// With an owner, control goes back to it. Without one the main frame is told that the tool has
// ended; the message is posted, so it is handled after this method has returned.
void CStakeListDlg::OnClose() {
    CloseModeless();
    if (m_pOwner) {
        m_pOwner->ShowModeless(1);
        return;
    }
    if (CMainFrame* frame = CMainFrame::Instance(); frame && frame->GetSafeHwnd())
        frame->PostMessage(WM_COMMAND, kCmdToolEnded, 0);
}

void CStakeListDlg::OnGridClick() {
    UpdateButtons();
}

// Common end of both map selections. The grid is refilled because points may have been added while
// the dialog was hidden, and UpdateButtons then carries out a pending selection of the last row.
void CStakeListDlg::showAgain() {
    if (m_pOwner) m_pOwner->ShowModeless(1);
    ShowModeless(1);
    refill();
    UpdateButtons();
}

// Called by the map tool for a picked point and for a cancelled pick alike. The tool is switched
// off first, and the dialog comes back in both cases.
void CStakeListDlg::OnPointPicked(int code, CgPoint* point) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
    CStakeListDlg* dlg = Instance();
    if (!dlg) return;
    if (point && code == kAccept) dlg->addPicked({point});
    dlg->showAgain();
}

void CStakeListDlg::addPicked(const std::vector<CgPoint*>& points) {
    StakingListQV* l = list();
    if (!l) return;
    bool told = false;
    for (CgPoint* point : points) {
        Pnt record;
        point->getPnt(&record);
        // AddPointById must stay on the left of the ||, so that it runs for each point even after
        // the message was shown. With three points refused, the user sees one message and the
        // remaining points are still added.
        if (l->AddPointById(record, nullptr) == 1 || told) continue;
        told = true;
        CPrompt(GetTitle(), this).ShowMessage(text(kTextNotAdded));
    }
}

void CStakeListDlg::StartAreaSelection() {
    CMainFrame* frame = CMainFrame::Instance();
    // A tool that does not start leaves the list on screen.
    if (!frame ||
        !frame->ActivateSelectedAreaTool(1, reinterpret_cast<void*>(&CStakeListDlg::OnAreaSelected)))
        return;
    CloseModeless();
    if (m_pOwner) m_pOwner->CloseModeless();
}

// An empty filter accepts any code. With the filter "tr" and case ignored, "TREE" matches as part
// of the text but not as whole text.
int CStakeListDlg::MatchesCodeFilter(const CString& code, const CString& filter, int wholeText,
                                     int matchCase) {
    if (filter.IsEmpty()) return 1;
    CString a = code, b = filter;
    // Only the local copies are changed to upper case; the point's code stays as it is.
    if (matchCase == 0) {
        a.MakeUpper();
        b.MakeUpper();
    }
    if (wholeText == 1) return a == b ? 1 : 0;
    return a.Find(b) >= 0 ? 1 : 0;
}

void CStakeListDlg::OnAreaSelected(int code, const std::vector<Object*>& objects) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateSelectedAreaTool(0, nullptr);
    CStakeListDlg* dlg = Instance();
    if (!dlg) return;
    // The area selection was started from the find dialog, so its shared code filter and options
    // still apply to the points in the area.
    const CFindDlg& find = CFindDlg::Shared();
    const CString filter = find.GetCodeText();
    std::vector<CgPoint*> chosen;
    for (Object* object : objects) {
        // The area may contain other kinds of objects; the cast gives null for them and they are
        // skipped. Without kAccept nothing is chosen, and the list simply returns.
        auto* point = dynamic_cast<CgPoint*>(object);
        if (point && code == kAccept &&
            MatchesCodeFilter(point->getCode(), filter, find.wholeCode, find.matchCase) == 1)
            chosen.push_back(point);
    }
    dlg->addPicked(chosen);
    dlg->showAgain();
}

void CStakeListDlg::OnLayout(const CRect& body) {
    const int top = body.top, bottom = body.bottom, width = body.Width();
    // Four columns one pixel apart. A width of 240 gives w = 59 and left edges 1, 61, 121 and 181.
    const int w = width / 4 - 1;
    const int x[4] = {1, w + 2, 2 * w + 3, 3 * w + 4};
    const int rowHeight = Y(32);
    auto place = [](CWnd& control, int left, int y, int cx, int cy) {
        if (control.GetSafeHwnd())
            control.SetWindowPos(nullptr, left, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The grid takes what the sort and button rows leave; on a very low body the height stops at 0
    // instead of going negative.
    place(m_grid, 1, top + 1, width - 2, std::max(0, bottom - top - Y(53)));
    const int sortY = bottom - Y(51);
    place(m_btnSortById, x[0], sortY, 2 * w + 1, Y(16));
    place(m_btnSortByPath, 2 * w + 2, sortY, width - 1 - (2 * w + 2), Y(16));
    const int row1 = bottom - Y(34);
    CBtn* upper[4] = {&m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnStake};
    // One pixel below the body, so the lower buttons stand in line with the close button, which is
    // taken from the footer.
    const int row2 = bottom - 1 + 2;
    CBtn* lower[3] = {&m_btnPick, &m_btnClear, &m_btnDown};
    for (int i = 0; i < 4; ++i)
        place(*upper[i], x[i], row1, i == 3 ? width - 1 - x[3] : w, rowHeight);
    for (int i = 0; i < 3; ++i)
        place(*lower[i], x[i], row2, w, rowHeight);
    if (CBtn* close = GetFooterButton(IDCANCEL)) {
        place(*close, x[3], row2, width - 1 - x[3], rowHeight);
        // On a narrow screen the close button shows its icon alone rather than a cut caption.
        close->SetWindowText(w < Y(80) ? CString() : m_standardCaptions[2]);
    }
    m_grid.ExpandColumnsToFit();
    // Must follow the expansion, which may give the hidden order column a width again.
    m_grid.SetColumnWidth(StakingListQV::kColOrder, 0);
    // Keeps a pending last row in view after the resize. The request is not used up here;
    // UpdateButtons does that.
    if (m_bSelectLast == 1) selectLastRow();
}
