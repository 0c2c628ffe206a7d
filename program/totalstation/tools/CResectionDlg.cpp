/*
 * Shows a resection's observations in a grid and lets the user switch their flags. Run keeps the
 * address of the caller's resection, OnInitDialog builds the empty grid, and Refresh computes and
 * fills it. OnGridClick writes a ticked flag straight into the observation and calls Refresh
 * again, so changes remain in the resection after the dialog closes. Row and observation know each
 * other through m_gridRow and the item data of the point column.
 */
#include "program/totalstation/tools/CResectionDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/tools/CResection.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

// The seven column headers take the consecutive ids 15060 to 15066, right up to kSolvedPrefix; an
// eighth column would collide with it.
enum Text : UINT {
    kTitle = 15059,
    kFirstHeader = 15060,
    kSolvedPrefix = 15067,
    kFailedPrefix = 15068,
    kCloseCaption = 26296,
};

constexpr int kWidths[CResectionDlg::kColumns] = {50, 55, 50, 50, 80, 80, 80};
constexpr const wchar_t* kHelpPage = L"measurement-mode-reference-point.htm";
constexpr int kOnlyCancel = 2;

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

// An undefined residual gives an empty cell instead of the number -99999999.
CString residualText(double value, bool angle) {
    if (!defined(value)) return CString();
    if (angle) return units().FormatUnitAng(CSurveyUtility::NormalizeAngleSigned(value, 6), 0, 0, 0, -1);
    return units().FormatUnitLen(value, 0, 0, 0, -1);
}

} // namespace

CResectionDlg::CResectionDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* note, LRESULT*) {
        const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(note);
        OnGridClick(grid->iRow, grid->iColumn);
    });
}

INT_PTR CResectionDlg::Run(CResection& resection) {
    m_pResection = &resection;
    return DoModal();
}

void CResectionDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kMessage, m_messageText);
}

BOOL CResectionDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kOnlyCancel);
    SetCancelButton(CLoadStr(kCloseCaption));
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    SetupGrid();
    Refresh();
    return TRUE;
}

void CResectionDlg::SetupGrid() {
    m_grid.DeleteAllItems();
    m_grid.SetColumnCount(kColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetListMode(FALSE);
    m_grid.EnableSelection(FALSE);
    m_grid.SetEditable(FALSE);
    m_grid.SetHeaderSort(FALSE);
    for (int col = 0; col < kColumns; ++col) {
        m_grid.SetItemText(0, col, CLoadStr(kFirstHeader + UINT(col)));
        m_grid.SetColumnWidth(col, dlgscale::X(kWidths[col]));
    }
    // The observations outlive the dialog and may carry row numbers from an earlier run. Refresh
    // inserts a row only for a negative m_gridRow, so they are reset along with the rows.
    if (m_pResection) m_pResection->ResetGridRows();
}

void CResectionDlg::Refresh() {
    if (!m_pResection) return;
    const int solved = m_pResection->Compute();
    m_messageText = CString(CLoadStr(solved ? kSolvedPrefix : kFailedPrefix)) + m_pResection->GetMessage();
    if (GetSafeHwnd()) UpdateData(FALSE);
    if (!m_grid.GetSafeHwnd()) return;
    // The resection has a single cursor, so no other walk through it may start inside this loop.
    for (auto* o = m_pResection->GetFirst(); o; o = m_pResection->GetNext()) {
        if (o->m_gridRow < 0) o->m_gridRow = m_grid.InsertRow(CString());
        const int row = o->m_gridRow;
        // A plain pointer that OnGridClick casts back; it holds only while the observation stays
        // in the list.
        m_grid.SetItemData(row, kPointColumn, LPARAM(o));
        m_grid.SetItemText(row, kPointColumn, o->m_point ? o->m_point->getName() : o->m_pointId);
        const int flags[] = {o->m_backsight, o->m_usePosition, o->m_useElevation};
        // Relies on the three check columns being adjacent and in the order of flags: i = 2 gives
        // column 1 + 2 = 3, kElevationColumn.
        for (int i = 0; i < 3; ++i)
            m_grid.SetCellCheck(row, kBacksightColumn + i, TRUE, flags[i] == 1);
        m_grid.SetItemText(row, kAngleColumn, solved ? residualText(o->m_angleResidual, true) : CString());
        m_grid.SetItemText(row, kDistanceColumn,
                           solved ? residualText(o->m_distanceResidual, false) : CString());
        m_grid.SetItemText(row, kHeightColumn, solved ? residualText(o->m_heightResidual, false) : CString());
    }
    m_grid.Invalidate();
}

void CResectionDlg::OnGridClick(int row, int column) {
    if (!m_pResection || row < 1 || row >= m_grid.GetRowCount()) return;
    auto* o = reinterpret_cast<structResectionObs*>(m_grid.GetItemData(row, kPointColumn));
    if (!o) return;
    const int checked = m_grid.GetCellCheck(row, column) ? 1 : 0;
    switch (column) {
    case kBacksightColumn:
        // All flags are cleared before this one is set, so ticking another row moves the backsight
        // and unticking the current one leaves none.
        m_pResection->ClearBacksightFlags();
        o->m_backsight = checked;
        break;
    case kPositionColumn:
        o->m_usePosition = checked;
        break;
    case kElevationColumn:
        o->m_useElevation = checked;
        break;
    default:
        return;
    }
    Refresh();
}

// The message line 5 pixels in and 10 below the top, 30 high; the grid takes the rest.
void CResectionDlg::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    if (CWnd* line = GetDlgItem(kMessage))
        line->MoveWindow(body.left + X(5), body.top + Y(10), body.Width() - X(6), Y(30));
    // A layout can come before OnInitDialog has created the grid.
    if (!m_grid.GetSafeHwnd()) return;
    const int top = body.top + Y(10) + Y(30) + Y(1);
    m_grid.MoveWindow(body.left + X(1), top, body.Width() - X(2), body.bottom - Y(1) - top);
}
