#include "program/roads/RoadEditGrid.h"

#include "platform/framework/VirtualKeys.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/DialogScale.h"

namespace roadedit {

void ResetGrid(CGridCtrl& grid, const std::vector<CString>& headers, int fixedColumns, bool list) {
    grid.DeleteAllItems();
    grid.SetColumnCount(int(headers.size()));
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(fixedColumns);
    grid.SetListMode(list ? TRUE : FALSE);
    grid.SetSingleRowSelection(list ? TRUE : FALSE);
    grid.SetEditable(list ? FALSE : TRUE);
    for (size_t col = 0; col < headers.size(); ++col)
        grid.SetItemText(0, int(col), headers[col]);
}

void ResetValueTable(CGridCtrl& grid, const std::vector<CString>& labels, int labelWidth, int rowHeight) {
    grid.DeleteAllItems();
    grid.SetColumnCount(2);
    grid.SetRowCount(int(labels.size()));
    grid.SetFixedRowCount(0);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(0, dlgscale::X(labelWidth));
    grid.SetEditable(TRUE);
    grid.SetListMode(FALSE);
    grid.EnableSelection(FALSE);
    for (size_t row = 0; row < labels.size(); ++row) {
        grid.SetRowHeight(int(row), dlgscale::Y(rowHeight));
        grid.SetItemText(int(row), 0, labels[row]);
    }
    grid.ExpandLastColumn();
}

void LockValueCell(CGridCtrl& grid, int row, int col, bool lock) {
    grid.SetCellReadOnly(row, col, lock ? TRUE : FALSE, lock ? kLockedBackground : CLR_DEFAULT);
}

void ToggleCellEditor(CGridCtrl& grid) {
    grid.SendMessage(WM_KEYDOWN, grid.IsEditing() ? VK_ESCAPE : VK_F2, 0);
}

} // namespace roadedit
