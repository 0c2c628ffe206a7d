#pragma once
// The road editors' grids start over the same way: emptied, one fixed header row of the texts,
// the fixed columns given, and either a read-only list with whole-row selection or cells edited
// one by one. The element editors' value tables are two columns, labels on the left, and lock
// the cells that only show derived values.
#include "platform/framework/CString.h"
#include "platform/framework/GdiTypes.h"

#include <vector>

class CGridCtrl;

namespace roadedit {

// The background of a cell that only shows a value.
constexpr COLORREF kLockedBackground = 0xE6E6E6;

void ResetGrid(CGridCtrl& grid, const std::vector<CString>& headers, int fixedColumns, bool list);
// Two columns, no header, the labels fixed in column 0 (width in base pixels), each row the
// height given (base pixels), cells edited one by one in place.
void ResetValueTable(CGridCtrl& grid, const std::vector<CString>& labels, int labelWidth, int rowHeight);
// Read-only with the locked background, or (lock false) editable with the default background.
void LockValueCell(CGridCtrl& grid, int row, int col, bool lock = true);
// A tap on a cell: ends the edit under way, else opens the focused cell's editor (a read-only
// cell stays closed).
void ToggleCellEditor(CGridCtrl& grid);

} // namespace roadedit
