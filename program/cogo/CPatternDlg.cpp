/*
 * Edits a list of point offsets in a grid, draws them in a preview and loads or saves them as a
 * file. m_listPattern holds the data, and grid and preview are derived from it: a change goes into
 * the list first, then FillGrid or a cell update and DrawPreview show it. Grid row r stands for
 * list entry r - 1, since row 0 is the header, and a blank row after the last entry takes a new
 * point. m_bModified is set by edits and deletions, cleared by opening or saving through the
 * footer, and decides whether closing asks.
 */
#include "program/cogo/CPatternDlg.h"

#include "program/cogo/CTemplateServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/TypedValue.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cmath>

using cogotools::Units;
using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitle = 15043,
    kOpenCaption = 15044,
    kSaveCaption = 15045,
    kUnsavedQuestion = 15046,
    kSaveTitle = 20945,
    kOpenTitle = 20946,
    kNotWritten = 21059,
    kCloseCaption = 26296,
};

constexpr const wchar_t* kFilter = L"Pattern File(*.pattern)|*.pattern||";
constexpr const wchar_t* kPattern = L"*.pattern";
constexpr UINT kBrowseOpen = 2;
constexpr UINT kBrowseSave = 20;
constexpr int kFooterOpenSaveClose = 4;
constexpr double kAxisOverhang = 1.05;
constexpr double kMargin = 0.05;

CString lengthText(double value) {
    return Units().FormatUnitLen(value, 0, 0, 0, -1);
}

// Writes the path on OK alone; on false the caller's string is untouched, so callers return or
// carry on with their old file.
bool browse(UINT title, UINT flags, CString* path) {
    CFileBrowse browser;
    browser.SetTitle(CLoadStr(title));
    browser.SetFlags(flags);
    browser.SetFilter(kPattern, kFilter);
    browser.SetInitialDir(CTemplateServices::Current().GetProjectFolder());
    if (browser.DoModal() != IDOK) return false;
    *path = browser.GetPathName();
    return true;
}

} // namespace

CPatternDlg::CPatternDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    m_bodyAutoSize = 0;
    mapMessages();
}

CPatternDlg::~CPatternDlg() = default;

void CPatternDlg::mapMessages() {
    MapCommand(kSaveAs, [this] { OnSaveAs(); });
    MapCommand(kDelete, [this] { OnDeleteRow(); });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* edited = reinterpret_cast<const GV_DISPINFO*>(header);
        OnGridEndEdit(edited->item.row, edited->item.col);
    });
}

BOOL CPatternDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Point_Patterns.htm");
    SetButtonLayout(kFooterOpenSaveClose);
    SetOkButton(CLoadStr(kOpenCaption), 0, 0);
    SetThirdButton(CLoadStr(kSaveCaption), 0, 0);
    SetCancelButton(CLoadStr(kCloseCaption));
    CXGDialog::OnInitDialog();
    // The rectangle is a placeholder, as OnLayout gives the grid its real place. The grid is made
    // in code rather than taken from the template, so it exists only from here on, and code that
    // can run earlier tests its handle.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.DeleteAllItems();
    grid_.SetColumnCount(2);
    grid_.SetFixedColumnCount(0);
    grid_.SetFixedRowCount(1);
    grid_.SetRowCount(1);
    grid_.SetEditable(TRUE);
    grid_.SetHeaderSort(FALSE);
    grid_.SetSingleRowSelection(TRUE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetTrackFocusCell(FALSE);
    grid_.SetFrameFocusCell(FALSE);
    grid_.SetItemText(0, 0, L"X");
    grid_.SetItemText(0, 1, L"Y");
    // List mode stays off: in the grid kit it makes every cell read-only.
    preview_.SubclassDlgItem(kPreview, this);
    preview_.EnablePanning(0);
    delete_.Initialize(this, kDelete, 0, CString(), 0, 32, 1);
    FillGrid();
    DrawPreview();
    return FALSE;
}

// May be called before the dialog has a window: the list is loaded at once, while FillGrid and
// DrawPreview return early and OnInitDialog runs them again later.
void CPatternDlg::SetFile(const CString& path) {
    m_strFile = path;
    m_listPattern = pointpattern::LoadPattern(m_strFile);
    FillGrid();
    DrawPreview();
}

void CPatternDlg::FillGrid() {
    if (!grid_.GetSafeHwnd()) return;
    // Two rows more than points: the header and the blank row. Three points give five rows, with
    // the points in rows 1 to 3 and row 4 blank.
    grid_.SetRowCount(int(m_listPattern.size()) + 2);
    for (size_t i = 0; i < m_listPattern.size(); ++i) {
        grid_.SetItemText(int(i) + 1, 0, lengthText(m_listPattern[i].x));
        grid_.SetItemText(int(i) + 1, 1, lengthText(m_listPattern[i].y));
    }
    const int last = int(m_listPattern.size()) + 1;
    // The blank row is cleared explicitly because after a deletion or a shorter file it can still
    // hold the text of a former point.
    grid_.SetItemText(last, 0, L"");
    grid_.SetItemText(last, 1, L"");
    grid_.Refresh();
    SetLayoutPending();
    Invalidate();
}

// Takes an edited cell into the list. The header and rows beyond the blank one are ignored. Text
// that gives no length counts as 0, and the coordinate is still marked as given.
void CPatternDlg::OnGridEndEdit(int row, int column) {
    if (row < 1 || column < 0 || column > 1 || row > int(m_listPattern.size()) + 1) return;
    // The entry is appended before the reference below is taken, since push_back may move the
    // vector's storage and would leave an earlier reference dangling.
    if (row == int(m_listPattern.size()) + 1) m_listPattern.push_back(Pattern{});
    Pattern& point = m_listPattern[size_t(row - 1)];
    const bool wasComplete = point.IsComplete();
    double value = 0.0;
    if (typed::Length(Units(), grid_.GetItemText(row, column), &value) != typed::Taken::Value) value = 0.0;
    (column == 0 ? point.x : point.y) = value;
    (column == 0 ? point.hasX : point.hasY) = 1;
    grid_.SetItemText(row, column, lengthText(value));
    m_bModified = 1;
    // A new blank row is added at the moment the last point becomes complete, not at later edits
    // of it. With two points, typing x in row 3 makes a third, half-filled entry and adds nothing;
    // typing its y completes it and row 4 appears.
    if (!wasComplete && point.IsComplete() && row == int(m_listPattern.size())) {
        const int added = grid_.InsertRow(L"");
        SetLayoutPending();
        Invalidate();
        grid_.SetFocusCell(added - 1, 1);
        grid_.EnsureVisible(added, 0);
    }
    grid_.Refresh();
    DrawPreview();
}

void CPatternDlg::OnDeleteRow() {
    const int row = grid_.GetSelectedCellRange().GetMinRow();
    // Row r erases entry r - 1. The header and the blank row have no entry behind them and are
    // skipped.
    if (row < 1 || row > int(m_listPattern.size())) return;
    m_listPattern.erase(m_listPattern.begin() + (row - 1));
    FillGrid();
    DrawPreview();
    m_bModified = 1;
}

// The base OnOK is not called, so the editor stays up after a file is opened. A cancelled browse
// keeps the list and merely shows it again.
void CPatternDlg::OnOK() {
    CString path;
    if (browse(kOpenTitle, kBrowseOpen, &path)) {
        m_strFile = path;
        m_listPattern = pointpattern::LoadPattern(m_strFile);
        m_bModified = 0;
    }
    FillGrid();
    DrawPreview();
}

void CPatternDlg::OnSaveAs() {
    CString path;
    if (!browse(kSaveTitle, kBrowseSave, &path)) return;
    // A failed write returns before the file name and the modified mark change, so the former file
    // stays current and closing still asks.
    if (!pointpattern::SavePattern(path, m_listPattern)) {
        CString text;
        text.Format(CLoadStr(kNotWritten).GetString(), path.GetString());
        CPrompt(GetTitle(), this).ShowMessage(text);
        return;
    }
    m_strFile = path;
    m_bModified = 0;
}

void CPatternDlg::OnCancel() {
    if (m_bModified == 1 && CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kUnsavedQuestion)) != 1) return;
    if (IsModeless())
        CloseModeless();
    else
        CXGDialog::OnCancel();
}

// Incomplete points are left out. Points (3, -8) and (-5, 2) give u = 5 and v = 8. An extent of 0
// takes the other one, so (4, 0) alone gives 4 and 4; no complete point, or one at the origin
// alone, gives 1 and 1.
void CPatternDlg::GetExtents(double* u, double* v) const {
    *u = 0.0;
    *v = 0.0;
    bool any = false;
    for (const Pattern& p : m_listPattern) {
        if (!p.IsComplete()) continue;
        any = true;
        *u = std::max(*u, std::fabs(p.x));
        *v = std::max(*v, std::fabs(p.y));
    }
    if (!any) *u = *v = 1.0;
    if (*u == 0.0) *u = *v;
    if (*u == 0.0) *u = *v = 1.0;
    if (*v == 0.0) *v = *u;
}

void CPatternDlg::DrawPreview() {
    const plg::Key key = preview_.GetSafeHwnd() ? preview_.GetWindowKey() : 0;
    if (!key) return;
    plg::OpenSegmentByKey(key);
    // The former drawing goes first, as both segments are filled anew at each call. Each
    // OpenSegment below needs its CloseSegment, the last one closing the window's own segment.
    plg::FlushContents(".", "geometry,segments");
    plg::SetVisibility("markers=on,lines=on");
    plg::OpenSegment("pattern");
    plg::SetMarkerSymbol("(*)");
    plg::SetMarkerSize(1.0f);
    plg::SetColor("markers=red");
    for (const Pattern& p : m_listPattern)
        if (p.IsComplete()) plg::InsertMarker({float(p.x), float(p.y), 0.0f});
    plg::CloseSegment();
    double u = 1.0, v = 1.0;
    GetExtents(&u, &v);
    plg::OpenSegment("axis");
    plg::SetLineWeight(1.0f);
    plg::SetLinePattern("----");
    plg::SetColor("lines=blue");
    // The axes reach 5% past the extents: u = 5 draws from -5.25 to 5.25.
    plg::InsertLine({float(-kAxisOverhang * u), 0.0f, 0.0f}, {float(kAxisOverhang * u), 0.0f, 0.0f});
    plg::InsertLine({0.0f, float(-kAxisOverhang * v), 0.0f}, {0.0f, float(kAxisOverhang * v), 0.0f});
    plg::CloseSegment();
    plg::CloseSegment();
    // The window spans -u to u and -v to v, which is why GetExtents must not return 0: the view
    // would have no width or height.
    preview_.SetViewWindow(-u, u, -v, v, kMargin, 0);
    preview_.Redraw();
}

// The delete button on top, the grid and the preview: side by side on a landscape screen, the
// grid above the preview otherwise.
void CPatternDlg::OnLayout(const CRect& body) {
    const CQVBaseApp* app = CQVBaseApp::Current();
    const bool wide = app && const_cast<CQVBaseApp*>(app)->IsLandscape();
    const int button = Y(20);
    CRect left = body, right = body;
    if (wide) {
        left.right = body.left + body.Width() / 2;
        right.left = left.right + 1;
    }
    if (delete_.GetSafeHwnd()) delete_.MoveWindow(left.left, left.top, left.Width(), button);
    const int gridTop = left.top + button + 1;
    // Upright, the grid gets half the height under the button. With a body from 0 to 321 and a 20
    // pixel button, the grid runs from 21 to 171 and the preview from 172 to 321.
    const int gridBottom = wide ? left.bottom : gridTop + (body.bottom - gridTop) / 2;
    if (grid_.GetSafeHwnd()) {
        grid_.MoveWindow(left.left, gridTop, left.Width(), gridBottom - gridTop);
        grid_.ShowScrollBar(SB_HORZ, FALSE);
        // Both columns restart from the same small width, so the expansion does not build on the
        // widths of the previous layout.
        grid_.SetColumnWidth(0, X(10));
        grid_.SetColumnWidth(1, X(10));
        grid_.ExpandColumnsToFit();
    }
    if (preview_.GetSafeHwnd()) {
        const int top = wide ? right.top : gridBottom + 1;
        preview_.MoveWindow(right.left, top, right.Width(), right.bottom - top);
        preview_.SetPhysicalSize();
    }
}
