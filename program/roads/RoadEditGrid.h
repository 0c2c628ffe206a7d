#pragma once
// The road editors' grids start over the same way: emptied, one fixed header row of the texts,
// the fixed columns given, and either a read-only list with whole-row selection or cells edited
// one by one.
#include "platform/framework/CString.h"

#include <vector>

class CGridCtrl;

namespace roadedit {

void ResetGrid(CGridCtrl& grid, const std::vector<CString>& headers, int fixedColumns, bool list);

} // namespace roadedit
