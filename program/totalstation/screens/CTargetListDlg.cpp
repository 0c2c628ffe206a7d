/*
 * Lists the targets of one family from a collection owned elsewhere and lets the user add, edit,
 * copy and delete them. SetContext has to be called before the dialog is shown, as it supplies the
 * collection, the selection and the family. The selection is held twice, as an index into the
 * collection and as a grid row; the two differ because targets of other families are skipped, and
 * each row's item data leads back to the index. Every action ends in refresh, which rebuilds the
 * rows and then sets the buttons. Closing the dialog saves the settings file.
 */
#include "program/totalstation/screens/CTargetListDlg.h"

#include "program/settings/CSettingsXML.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/screens/CNewTargetDlg.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextConstant = 15798;
constexpr UINT kTextMakerConstant = 15799;

constexpr UINT kTextTitle = 28850;
constexpr UINT kTextClose = 26296;
constexpr UINT kTextEditTitle = 28856;
constexpr UINT kTextNewTitle = 28858;
constexpr UINT kTextCopyTitle = 28859;
constexpr UINT kTextDeleteTitle = 28861;
constexpr UINT kTextNotDeleted = 28862;
constexpr UINT kTextDuplicate = 28857;
constexpr UINT kTextDeleteQuestion = 26569;
constexpr int kMillimetres = 23;
constexpr int kColumns = 6;
constexpr int kButtonHeight = 25;

struct ButtonText {
    UINT id, tip, caption;
};
constexpr ButtonText kButtons[] = {{CTargetListDlg::kNew, 28858, 24001},
                                   {CTargetListDlg::kEdit, 28856, 19005},
                                   {CTargetListDlg::kDelete, 28861, 20789},
                                   {CTargetListDlg::kCopy, 28859, 28855}};
constexpr UINT kHeaders[kColumns] = {22339, 23207, 28854, 28853, 15797, 15579};

CString text(UINT id) {
    return CString(CLoadStr(id));
}

const wchar_t* helpPage(int family) {
    if (family == 1 || family == 5 || family == 6) return L"screen_target_list_Leica.htm";
    if (family == 2 || family == 3) return L"screen_target_list_Lendric.htm";
    return L"screen_target_list.htm";
}

// The same unit is given as source and destination, so the value is formatted without being
// converted.
CString millimetres(double value) {
    return CT2Services::Current().GetSurveyUtility().FormatUnitLen(value, 0, kMillimetres, kMillimetres, 1);
}

// Besides the family's own targets, those with manufacturer 0 and icon 4 appear in every family.
// onCopy gives its copies these values when a family is set.
bool shownFor(const CTarget& target, int family) {
    return target.GetManufacturer() == family || (target.GetManufacturer() == 0 && target.GetIcon() == 4);
}

} // namespace

CTargetListDlg::CTargetListDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapCommand(kNew, [this] { onNew(); });
    MapCommand(kEdit, [this] { onEdit(); });
    MapCommand(kCopy, [this] { onCopy(); });
    MapCommand(kDelete, [this] { onDelete(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR*, LRESULT*) { onGridClick(); });
}

// Only the pointer is kept, so the collection has to outlive the dialog, and changes made here
// reach the caller's collection directly.
void CTargetListDlg::SetContext(CTargetCollection* collection, int selected, int family) {
    m_collection = collection;
    m_selected = selected;
    m_family = family;
}

BOOL CTargetListDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    SetHelpPage(helpPage(m_family));
    SetButtonLayout(2);
    SetCancelButton(text(kTextClose));
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // Without a collection neither the buttons nor the grid are set up, and refresh, which uses
    // the collection untested, is not reached.
    if (!m_collection) return TRUE;
    // The order has to match kButtons, since ids and texts are taken by index.
    CBtn* buttons[] = {&m_btnNew, &m_btnEdit, &m_btnDelete, &m_btnCopy};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->Initialize(this, kButtons[i].id, 0, text(kButtons[i].tip), 0, 32, 1);
        buttons[i]->SetWindowText(text(kButtons[i].caption));
    }
    // The size is only a placeholder; OnLayout gives the grid its real place.
    m_grid.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_grid.SetColumnCount(kColumns);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetReadOnlyList();
    m_grid.EnableSelection(TRUE);
    m_grid.SetSingleColSelection(FALSE);
    m_grid.SetRowResize(FALSE);
    for (int col = 0; col < kColumns; ++col)
        m_grid.SetItemText(0, col, text(kHeaders[col]));
    CRect body;
    GetClientRect(&body);
    // The layout comes before the first refresh, so that column widths and scrolling are worked
    // out for the grid's final size.
    LayoutControls(body);
    OnLayout(body);
    refresh();
    return TRUE;
}

void CTargetListDlg::refresh() {
    m_grid.DeleteNonFixedRows();
    // Makes room for the heading and every target; fillGrid then cuts the count to what it used.
    // With ten targets of which four are shown, 11 rows shrink to 5.
    m_grid.SetRowCount(m_collection->GetCount() + 1);
    fillGrid();
    // Has to follow fillGrid, which works out the selected row the buttons depend on.
    updateButtons();
}

void CTargetListDlg::fillGrid() {
    int row = 1;
    // Stays -1 when the selected target is not among those shown, and the buttons then behave as
    // with no selection.
    m_selectedRow = -1;
    for (int i = 0; i < m_collection->GetCount(); ++i) {
        const CTarget* target = m_collection->GetAt(i);
        if (!target || !shownFor(*target, m_family)) continue;
        // Stores the index in the collection, because the row number stops matching it as soon as
        // a target is skipped.
        m_grid.SetItemData(row, 0, LPARAM(i));
        m_grid.SetItemText(row, 0, target->GetName());
        m_grid.SetItemText(row, 1, CTarget::GetTypeText(target->GetType()));
        m_grid.SetItemText(row, 2, CTarget::GetIconText(target->GetIcon()));
        m_grid.SetItemText(row, 3, millimetres(target->GetPrismConstant()));
        m_grid.SetItemText(row, 4, millimetres(target->GetAbsoluteConstant()));
        m_grid.SetItemText(row, 5, millimetres(target->GetPrismAperture()));
        if (i == m_selected) {
            m_grid.SetSelectedRange(row, 0, row, kColumns - 1);
            m_selectedRow = row;
        }
        ++row;
    }
    // row is one past the last filled row and so equals the count including the heading.
    m_grid.SetRowCount(row);
    // The family's heading of the constant first, so that its column is as wide as it.
    if (m_family == 1 || m_family == 5 || m_family == 6) m_grid.SetItemText(0, 3, text(kTextMakerConstant));
    if (m_family == 2 || m_family == 3) m_grid.SetItemText(0, 3, text(kTextConstant));
    // Has to run before the widths below are set to 0, since sizing the columns afterwards would
    // open the hidden ones again.
    m_grid.AutoSizeColumns();
    // The family's columns: the relative constant and the aperture only where the family has them.
    const bool relative = m_family == 1 || m_family == 2 || m_family == 3 || m_family == 5 || m_family == 6;
    // Hidden by width and not removed, so that the column numbers stay the same for every family.
    if (!relative) m_grid.SetColumnWidth(4, 0);
    if (m_family != 7) m_grid.SetColumnWidth(5, 0);
    m_grid.ExpandLastColumn();
    if (m_selectedRow > 0) m_grid.EnsureVisible(m_selectedRow, 0);
    m_grid.Invalidate();
    // A target without a name cannot be shown or chosen.
    const CTarget* first = m_collection->GetAt(0);
    if (first && first->GetName().IsEmpty()) m_collection->RemoveAt(0);
}

// Built-in targets can be copied but not edited or deleted. Family 5 has a fixed list: New, Copy
// and Delete are off, and only a target that is not built in can be edited.
void CTargetListDlg::updateButtons() {
    // Row 0 is the heading, so a real selection starts at 1.
    const bool selected = m_selectedRow > 0;
    const CTarget* target = selected ? m_collection->GetAt(m_selected) : nullptr;
    const bool editable = target && !target->IsBuiltIn();
    const bool family5 = m_family == 5;
    m_btnEdit.EnableWindow(editable ? TRUE : FALSE);
    m_btnDelete.EnableWindow(editable && !family5 ? TRUE : FALSE);
    m_btnCopy.EnableWindow(selected && !family5 ? TRUE : FALSE);
    m_btnNew.EnableWindow(family5 ? FALSE : TRUE);
}

void CTargetListDlg::onGridClick() {
    const CCellRange range = m_grid.GetSelectedCellRange();
    // A click on the heading or outside the rows keeps the former selection, which refresh then
    // highlights again.
    if (range.IsValid() && range.GetMinRow() > 0) m_selected = int(m_grid.GetItemData(range.GetMinRow(), 0));
    refresh();
}

void CTargetListDlg::onNew() {
    CNewTargetDlg dialog(this);
    // The dialog is given the collection and nothing is added here; after OK the last entry
    // becomes the selection.
    if (dialog.EditTarget(CNewTargetDlg::kNew, m_family, m_collection, nullptr) == IDOK)
        m_selected = m_collection->GetCount() - 1;
    refresh();
}

void CTargetListDlg::onEdit() {
    const CTarget* target = m_selectedRow > 0 ? m_collection->GetAt(m_selected) : nullptr;
    if (!target) return;
    // The dialog works from a copy, so the entry in the collection changes only through SetAt
    // after OK.
    const CTarget copy = *target;
    CNewTargetDlg dialog(this);
    if (dialog.EditTarget(CNewTargetDlg::kEdit, m_family, m_collection, &copy) == IDOK &&
        m_collection->SetAt(&dialog.GetTarget(), m_selected) != 1) {
        CPrompt box(text(kTextEditTitle), this);
        box.ShowMessage(CString());
    }
    refresh();
}

void CTargetListDlg::onCopy() {
    const CTarget* target = m_selectedRow > 0 ? m_collection->GetAt(m_selected) : nullptr;
    if (!target) return;
    CTarget copy = *target;
    // Together with manufacturer 0, set below, icon 4 keeps the copy visible in shownFor. In
    // family 0 the manufacturer alone is enough, so the icon is left as it is.
    if (m_family != 0) copy.SetIcon(4);
    CNewTargetDlg dialog(this);
    if (dialog.EditTarget(CNewTargetDlg::kCopy, m_family, m_collection, &copy) == IDOK) {
        CTarget result = dialog.GetTarget();
        result.SetManufacturer(0);
        // The dialog's result is not in the collection yet, so any entry with the same name is a
        // real duplicate. The copy is then refused with a message and the selection stays.
        bool taken = false;
        for (int i = 0; i < m_collection->GetCount() && !taken; ++i)
            taken = m_collection->GetAt(i)->GetName() == result.GetName();
        if (taken) {
            CPrompt box(text(kTextNewTitle), this);
            box.ShowMessage(
                CString(FormatText(text(kTextDuplicate).GetString(), result.GetName().GetString())));
        } else {
            if (m_collection->AddOrMerge(&result) != 1) {
                CPrompt box(text(kTextCopyTitle), this);
                box.ShowMessage(CString());
            }
            m_selected = m_collection->GetCount() - 1;
        }
    }
    refresh();
}

void CTargetListDlg::onDelete() {
    const CTarget* target = m_selectedRow > 0 ? m_collection->GetAt(m_selected) : nullptr;
    // Tested here as well as in updateButtons, so the command does nothing for a built-in target
    // even if it arrives while the button is disabled.
    if (!target || target->IsBuiltIn()) return;
    CPrompt question(text(kTextDeleteTitle), this);
    const CString ask(FormatText(text(kTextDeleteQuestion).GetString(), target->GetName().GetString()));
    if (question.AskYesNo(ask) == IDYES) {
        if (m_collection->RemoveAt(m_selected) == 1) {
            m_grid.DeleteRow(m_selectedRow);
        } else {
            CPrompt box(text(kTextDeleteTitle), this);
            box.ShowMessage(text(kTextNotDeleted));
        }
        // Moves to the entry before, so 5 becomes 4 and 0 stays 0. If that entry belongs to a
        // family not shown, fillGrid finds no row for it and nothing is selected.
        if (m_selected > 0) --m_selected;
    }
    refresh();
}

// Changes went into the collection as they were made, so closing cannot take them back; it saves
// the settings file, if there is one, and ends through OnOK.
void CTargetListDlg::OnCancel() {
    if (CSettingsXML* settings = CT2Services::Current().GetSettingsFile())
        CWriteNotice::SaveSettings(*settings);
    CXGDialog::OnOK();
}

void CTargetListDlg::OnLayout(const CRect& area) {
    // A layout can arrive before the grid exists.
    if (!m_grid.GetSafeHwnd()) return;
    const int height = dlgscale::Y(kButtonHeight);
    // Four equal buttons with one pixel between them. In an area 406 wide each gets 100, and the
    // left edges lie at 1, 102, 203 and 304; the last button runs to the right edge and takes the
    // remaining 102, so the rounding leaves no gap.
    const int w = (area.Width() - 3) / 4;
    const int top = area.bottom - 4 - height;
    m_btnNew.MoveWindow(area.left + 1, top, w, height);
    m_btnEdit.MoveWindow(area.left + w + 2, top, w, height);
    m_btnDelete.MoveWindow(area.left + 2 * w + 3, top, w, height);
    m_btnCopy.MoveWindow(area.left + 3 * w + 4, top, area.right - (area.left + 3 * w + 4), height);
    // Ends three pixels above the buttons, whose top is at bottom - 4 - height.
    CRect grid(area.left + 1, area.top + 1, area.right - 1, area.bottom - 7 - height);
    m_grid.MoveWindow(&grid);
    // A smaller grid could leave the selected row outside the visible part.
    if (m_selectedRow > 0) m_grid.EnsureVisible(m_selectedRow, 0);
}
