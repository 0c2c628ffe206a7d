/*
 * Lets the user make or edit one export format with a name field, a grid of numbered fields and a
 * drop-down list laid over the clicked cell. Init copies the format into members before the dialog
 * is shown, the handlers change only those copies, and ApplyTo writes them into a format object. A
 * choice runs from onGridClick through OpenCellList and onCellChosen to OnGridEndEdit, which
 * changes m_fields and has refillGrid rebuild the rows.
 */
#include "program/exchange/ascii/CAsciiOutFormatDlg.h"
#include "program/exchange/ascii/AsciiOutScreen.h"

#include "program/exchange/ascii/CAsciiOutSortDlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kTitleNew = 16050,
    kTitleEdit = 16051,
    kRefusedTitle = 16052,
    kFieldNumber = 16053,
    kSaveCaption = 24601,
};

constexpr int kCellListHeight = 160;

} // namespace

CAsciiOutFormatDlg::CAsciiOutFormatDlg(CWnd* parent)
    : CXGDialog(AsciiOutLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) { onGridClick(header); });
    MapControl(BN_CLICKED, kSort, [this] { OnSort(); });
    MapControl(CBN_SELCHANGE, kCellList, [this] { onCellChosen(); });
}

CAsciiOutFormatDlg::~CAsciiOutFormatDlg() = default;

void CAsciiOutFormatDlg::Init(int mode, const CAsciiOutFormat* format, CAsciiOutFormatCollection* formats) {
    m_mode = mode;
    if (format) {
        m_name = format->GetName();
        m_sortDefine = format->m_sortDefine;
        m_gnssTimeDefine = format->m_gnssTimeDefine;
        m_fields = format->GetFields();
    }
    m_formats = formats;
}

int CAsciiOutFormatDlg::ApplyTo(CAsciiOutFormat* format) {
    if (!format) return 0;
    format->Set(m_name, &m_fields, 0, m_sortDefine, m_gnssTimeDefine);
    // In new mode with a collection, Add takes ownership: format must be a heap object that
    // nothing else owns, and it is already deleted when Add gives 0. Otherwise the caller keeps
    // it.
    if (m_mode != kModeNew || !m_formats) return 1;
    return m_formats->Add(std::unique_ptr<CAsciiOutFormat>(format));
}

BOOL CAsciiOutFormatDlg::OnInitDialog() {
    SetOkButton(CLoadStr(kSaveCaption));
    SetTitle(CLoadStr(m_mode == kModeNew ? kTitleNew : kTitleEdit));
    CXGDialog::OnInitDialog();
    nameField_.SubclassDlgItem(kName, this);
    nameField_.Init(CEditEx::kKeypad, this);
    nameField_.SetWindowText(m_name);
    nameField_.EnableWindow(m_mode == kModeNew);
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    grid_.SetColumnCount(2);
    grid_.SetFixedColumnCount(1);
    grid_.SetReadOnlyList();
    // Without CBS_SORT the entries stay in the order they are added, and without WS_VISIBLE the
    // list stays hidden until OpenCellList shows it. It must exist before refillGrid, which hides
    // it.
    cellList_.Create(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, CRect(0, 0, 10, 10), this,
                     kCellList);
    if (CWnd* sort = GetDlgItem(kSort)) sort->SetWindowText(L"Sort");
    refillGrid();
    if (m_mode == kModeNew) {
        nameField_.SetFocus();
        nameField_.SetSel(0, -1);
        // FALSE tells Windows that the focus was set here; with TRUE it would set the default
        // focus itself.
        return FALSE;
    }
    return TRUE;
}

void CAsciiOutFormatDlg::OnLayout(const CRect& body) {
    // There is nothing to place until OnInitDialog has created the grid.
    if (!grid_.GetSafeHwnd()) return;
    CRect rows = body;
    rows.top += Y(AsciiOutLandscape() ? 40 : 60);
    grid_.MoveWindow(&rows);
    if (!AsciiOutLandscape()) {
        if (CWnd* sort = GetDlgItem(kSort))
            sort->MoveWindow(
                CRect(X(89), body.top + Y(35) - Y(2), X(89) + body.Width() / 3, body.top + Y(53)));
    }
    grid_.SetColumnWidth(0, X(60));
    grid_.ExpandLastColumn();
}

std::vector<std::pair<CString, int>> CAsciiOutFormatDlg::entries(bool withBlank) {
    std::vector<std::pair<CString, int>> list;
    if (withBlank) list.emplace_back(CString(), 0);
    for (int kind = 1; kind <= CAsciiOutFormat::kHighestKind; ++kind) {
        const CString name = CAsciiOutFormat::GetFieldName(kind);
        // Kinds without a header name, such as 39 to 58, are not offered.
        if (!name.IsEmpty()) list.emplace_back(name, kind);
    }
    return list;
}

void CAsciiOutFormatDlg::refillGrid() {
    cellList_.ShowWindow(SW_HIDE);
    cellRow_ = -1;
    grid_.DeleteAllItems();
    grid_.SetColumnCount(2);
    grid_.SetFixedColumnCount(1);
    // Three fields give four rows; the empty last one is where a new field is added.
    grid_.SetRowCount(int(m_fields.size()) + 1);
    for (int row = 0; row < grid_.GetRowCount(); ++row) {
        CString number;
        number.Format(CLoadStr(kFieldNumber).GetString(), row + 1);
        grid_.SetItemText(row, 0, number);
        const bool field = row < int(m_fields.size());
        grid_.SetItemText(row, 1, field ? CAsciiOutFormat::GetFieldName(m_fields[size_t(row)]) : CString());
        grid_.SetItemData(row, 1, LPARAM(row));
    }
    grid_.ExpandLastColumn();
    // Removing a field can leave m_selectedRow past the end, so it is limited to the last row.
    selectRow(std::min(m_selectedRow, grid_.GetRowCount() - 1));
    grid_.Refresh();
}

void CAsciiOutFormatDlg::selectRow(int row) {
    m_selectedRow = row;
    grid_.SetSelectedRange(row, 0, row, 1, TRUE);
    grid_.EnsureVisible(row, 0);
}

void CAsciiOutFormatDlg::onGridClick(NMHDR* header) {
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(header);
    if (!nm || nm->iRow < 0) return;
    selectRow(nm->iRow);
    if (nm->iColumn == 1) OpenCellList(nm->iRow);
}

void CAsciiOutFormatDlg::OpenCellList(int row) {
    if (row < 0 || row >= grid_.GetRowCount()) return;
    cellRow_ = row;
    cellList_.ResetContent();
    const bool field = row < int(m_fields.size());
    // The blank entry is offered only on a row that already has a field.
    for (const auto& [text, kind] : entries(field))
        cellList_.SetItemData(cellList_.AddString(text), DWORD_PTR(kind));
    if (field) cellList_.SelectItemData(m_fields[size_t(row)], 1);
    CRect cell = grid_.GetCellRect(row, 1);
    // The list is a child of the dialog, not of the grid, so the cell goes through screen
    // coordinates into the dialog's own.
    grid_.ClientToScreen(&cell);
    ScreenToClient(&cell);
    // A list made here has no template height: its window is as high as its dropped list.
    cell.bottom = cell.top + std::max(cellList_.GetDropDownHeight(), Y(kCellListHeight));
    cellList_.CWnd::MoveWindow(&cell);
    // Above the grid, which was made first, and drawn after it.
    cellList_.BringWindowToTop();
    cellList_.ShowWindow(SW_SHOW);
    cellList_.Invalidate();
    cellList_.SetFocus();
}

void CAsciiOutFormatDlg::onCellChosen() {
    const int row = cellRow_;
    const int selected = cellList_.GetCurSel();
    // refillGrid sets cellRow_ to -1, so a selection message that arrives after the list was
    // closed changes nothing.
    if (row < 0 || selected == CB_ERR) return;
    CString text;
    cellList_.GetLBText(selected, text);
    OnGridEndEdit(row, text);
}

void CAsciiOutFormatDlg::OnGridEndEdit(int row, const CString& text) {
    if (row < 0 || row > int(m_fields.size())) return;
    const bool field = row < int(m_fields.size());
    int kind = -1;
    for (const auto& [entry, data] : entries(field))
        if (entry == text) kind = data;
    if (kind < 0) return;
    if (field)
        m_fields[size_t(row)] = kind;
    else
        m_fields.push_back(kind);
    // A blank chosen for the last field removes it, while one further up stays as an empty column.
    // With fields 1, 5, 6, blanking the second gives 1, 0, 6 and blanking the third gives 1, 5.
    if (!m_fields.empty() && m_fields.back() == 0) m_fields.pop_back();
    refillGrid();
}

void CAsciiOutFormatDlg::OnSort() {
    CAsciiOutSortDlg sort(this, m_sortDefine, m_gnssTimeDefine);
    // Both codes stay as they were unless the sort dialog is accepted.
    if (sort.DoModal() != IDOK) return;
    m_sortDefine = sort.m_sortDefine;
    m_gnssTimeDefine = sort.m_gnssTimeDefine;
}

void CAsciiOutFormatDlg::OnOK() {
    nameField_.GetWindowTextW(m_name);
    CString error;
    // An edited format may already be in the collection under its own name, so the test for a used
    // name applies only to a new one. The base OnOK is reached only with a valid name; a refused
    // one keeps the dialog open with the text selected.
    if (CAsciiOutFormat::CheckName(m_name, m_mode == kModeNew ? m_formats : nullptr, &error)) {
        CXGDialog::OnOK();
        return;
    }
    CPrompt prompt(CLoadStr(kRefusedTitle), this, 4);
    prompt.ShowMessage(error);
    nameField_.SetFocus();
    nameField_.SetSel(0, -1);
}
