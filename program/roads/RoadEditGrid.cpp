#include "program/roads/RoadEditGrid.h"

#include "platform/kits/CGridCtrl.h"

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

} // namespace roadedit
