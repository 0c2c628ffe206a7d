// The point group's side of the point grid: the grid keeps no texts and asks for each visible
// cell as it paints; the cells come from the point table's relation in the chosen sort.
#include "program/projectmodel/CgPointsQV.h"

#include "platform/framework/WaitCursor.h"
#include "platform/kits/CGridCtrl.h"
#include "platform/kits/CProgressWnd.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

enum Text : UINT {
    kTitleName = 27551,
    kTitleCode = 27555,
    kTitleDescription = 27556,
    kTitleRole = 27557,
    kTitleDtm = 27558,
    kTitleNote = 27559,
    kTitleTime = 27560,
    kTitleStation = 23897,
    kTitleOffset = 24700,
    kTitleVertical = 16229,
    kDeleteTitle = 27612,
    kDeleteText = 27613,
};

// Positive values go to the table unchanged as field numbers, so they must match its schema. The
// coordinates are kNorth plus 0 to 2, that is 3 to 5. Negative values have no table field: their
// cells are computed and their headings do not sort. They also leave the sign of a table field
// free to mean a descending sort.
enum Field : short {
    kName = 1,
    kDesc = 2,
    kNorth = 3,
    kCode = 6,
    kDtm = 10,
    kTimeStamp = 11,
    kRole = 12,
    kNote = 19,
    kDescU = 20,
    kCodeU = 21,
    kNoteU = 22,
    kStation = -1,
    kOffset = -2,
    kVertical = -3,
};

constexpr UINT kSortAscending = 256;
constexpr UINT kSortDescending = 512;
constexpr UINT kHasIcon = 1024;
constexpr COLORREF kOddRows = RGB(240, 240, 240);
constexpr COLORREF kEvenRows = RGB(255, 255, 255);
constexpr int kUnicodeSchema = 2;
constexpr int kGridLinesBoth = 3;

// The callback receives only the cell's info, so these tell it which grid and group to serve. The
// last SetupGrid wins. Neither is owned, and both must stay alive while the grid can still paint.
CGridCtrl* g_grid = nullptr;
CgPointsQV* g_group = nullptr;

CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// Which coordinate (0 north, 1 east, 2 elevation) the display column shows.
int coordinateShown(CSurveyUtilityBase* units, int column) {
    if (!units) return column;
    // The values 0, 1 and 2 are stored as north, east and elevation, then the one at the display
    // column is read back. With east shown first, column 0 gives 1, and buildColumns picks field 3
    // + 1 = 4.
    units->SetCoordValue(0, 1, 2);
    double which = column;
    units->GetCoordValue(column, which);
    return int(which);
}

std::vector<CgPointsQV::GridColumn> buildColumns(int schema) {
    CSurveyUtilityBase* units = utility();
    const bool unicode = schema >= kUnicodeSchema;
    std::vector<CgPointsQV::GridColumn> columns{{kName, 1, CLoadStr(kTitleName), -1, 75}};
    for (int c = 0; c < 3; ++c)
        columns.push_back({short(kNorth + coordinateShown(units, c)), 1,
                           units ? units->GetCoordLabel(c, 0, 0, 0, 0) : CString(L"NEZ"[c]), c, 75});
    columns.push_back({unicode ? kCodeU : kCode, 1, CLoadStr(kTitleCode), -1, 75});
    columns.push_back({unicode ? kDescU : kDesc, 1, CLoadStr(kTitleDescription), -1, 75});
    columns.push_back({kRole, 1, CLoadStr(kTitleRole), -1, 75});
    columns.push_back({kDtm, 1, CLoadStr(kTitleDtm), -1, 100});
    columns.push_back({unicode ? kNoteU : kNote, 1, CLoadStr(kTitleNote), -1, 75});
    columns.push_back({kTimeStamp, 1, CLoadStr(kTitleTime), -1, 100});
    // The three alignment columns start hidden; CountGridColumns shows them once there is an
    // alignment.
    columns.push_back({kStation, 0, CLoadStr(kTitleStation), -1, 75});
    columns.push_back({kOffset, 0, CLoadStr(kTitleOffset), -1, 75});
    columns.push_back({kVertical, 0, CLoadStr(kTitleVertical), -1, 75});
    return columns;
}

// Built once, by the first call; a schema passed later has no effect, and neither has a later
// change of titles or coordinate order. The list is shared, so a change to a column's shown flag
// holds for every user of it.
std::vector<CgPointsQV::GridColumn>& columnTable(int schema = kUnicodeSchema) {
    static std::vector<CgPointsQV::GridColumn> columns = buildColumns(schema);
    return columns;
}

// Turns a grid column index into an entry of the table, counting only shown columns. Without an
// alignment ten are shown, so index 9 is the time stamp and index 10 gives null, which also ends
// the loops over the columns.
const CgPointsQV::GridColumn* shownColumn(int index) {
    int shown = 0;
    for (const auto& column : columnTable())
        if (column.shown && shown++ == index) return &column;
    return nullptr;
}

// The grid keeps its fixed header row itself: the titles and the sort marker of the sort field.
void writeHeader(CGridCtrl& grid, short sortField) {
    for (int c = 0; const CgPointsQV::GridColumn* column = shownColumn(c); ++c) {
        // Both sort marks are cleared first, so the column sorted before loses its mark while its
        // other state bits stay.
        UINT state = grid.GetItemState(0, c) & ~(kSortAscending | kSortDescending);
        if (std::abs(sortField) == column->field) state |= sortField > 0 ? kSortAscending : kSortDescending;
        grid.SetItemText(0, c, column->title);
        grid.SetItemState(0, c, state);
    }
}

AlignmentQV* currentAlignment() {
    return CProjectAppServices::Current().GetCurrentAlignment();
}

CProjectPointStore* pointStore() {
    return CProjectAppServices::Current().GetPoints();
}

// The point name of the averaging list's row (rows count from 1); 0 when it names none.
int nameOfRow(const std::vector<CString>& names, int row, CString* id) {
    // Row 0 is the heading, so row 3 reads names[2]. When 0 is returned, id is left as it was.
    if (row < 1 || row > int(names.size()) || names[row - 1].IsEmpty()) return 0;
    *id = names[row - 1];
    return 1;
}

} // namespace

const std::vector<CgPointsQV::GridColumn>& CgPointsQV::GetGridColumns() {
    return columnTable();
}

// Counting also sets which columns are shown: 10 without an alignment, 13 with one. It must run
// before shownColumn is used for a new alignment, or indexes and grid columns disagree.
int CgPointsQV::CountGridColumns(const AlignmentQV* alignment) {
    int count = 0;
    for (auto& column : columnTable()) {
        if (column.field < 0) column.shown = alignment ? 1 : 0;
        count += column.shown;
    }
    return count;
}

// Starts afresh with names ascending. A null averagedNames means the table's own points; a list,
// even an empty one, switches to averaging rows. The names are copied, so the caller's list need
// not outlive the call.
void CgPointsQV::SetupGrid(CGridCtrl* grid, int singleRow, const std::vector<CString>* averagedNames) {
    g_grid = grid;
    g_group = this;
    sortField_ = kName;
    averagingList_ = averagedNames ? 1 : 0;
    averagedNames_ = averagedNames ? *averagedNames : std::vector<CString>();
    if (!grid || !usable()) return;
    CWaitCursor wait;
    // Passes the table's version so that, if the columns are not built yet, they use the text
    // fields of that schema.
    columnTable(table_->GetVersion());
    table_->RelateCreate();
    table_->RelateSort(kName);
    // The name order walks every record once; its length is the table's count.
    BuildNameOrder();
    gridRows_ = long(averagingList_ ? averagedNames_.size() : nameOrder_.size());
    // Set only when the relation, the name order and the row count are ready, because from here on
    // the callback answers with cells.
    gridLive_ = 1;

    grid->SetVirtualMode(TRUE);
    grid->SetCallbackFunc([](GV_DISPINFO* info) { return GridCellCallback(info) == 1; });
    grid->SetDefCellHeight(grid->GetDefCellHeight() + 1);
    // One row more than there are points, for the heading.
    grid->SetRowCount(int(gridRows_) + 1);
    // This count sets the shown flags that the width loop and writeHeader below go by, so it has
    // to come before them.
    grid->SetColumnCount(CountGridColumns(currentAlignment()));
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    grid->SetGridLines(kGridLinesBoth);
    grid->SetEditable(FALSE);
    grid->SetRowResize(FALSE);
    grid->SetColumnResize(TRUE);
    // The table's widths are the least: a heading or a value wider than its column widens it.
    grid->SetColumnsFitTexts(TRUE);
    grid->EnableSelection(TRUE);
    grid->SetSelectedRange(-1, -1, -1, -1);
    grid->SetListMode(TRUE);
    grid->SetFixedRowSelection(FALSE);
    grid->SetFixedColumnSelection(TRUE);
    grid->SetSingleColSelection(FALSE);
    grid->SetTrackFocusCell(FALSE);
    grid->SetFrameFocusCell(FALSE);
    for (int c = 0; const GridColumn* column = shownColumn(c); ++c)
        grid->SetColumnWidth(c, dlgscale::X(column->width));
    writeHeader(*grid, sortField_);
    grid->Refresh();
    grid->SetSingleRowSelection(singleRow);
}

// Cells are left alone while the grid is not live, as during a deletion, and cells out of view are
// not filled, which saves reading their records.
int CgPointsQV::GridCellCallback(GV_DISPINFO* info) {
    if (!info || !g_grid || !g_group || !g_group->gridLive_) return 1;
    if (!g_grid->IsCellVisible(info->item.row, info->item.col)) return 1;
    g_group->fillCell(*info);
    return 1;
}

// Positions the relation on the row's record; 1 when there is one.
int CgPointsQV::gotoRow(int row) {
    // An averaging row names a point rather than a position, so its record number is first sought
    // by id.
    if (averagingList_) {
        CString id;
        long record = 0;
        if (nameOfRow(averagedNames_, row, &id) && table_->RecFind(id, &record) == 1)
            return table_->RelateGoto(record);
    }
    return table_->RelateGoto(SortedRecordNumber(row));
}

// The sort marks, text and image are reset before anything can return early, so a cell without a
// column or record comes out blank instead of showing what the item held before.
void CgPointsQV::fillCell(GV_DISPINFO& info) {
    GV_ITEM& item = info.item;
    const GridColumn* column = shownColumn(item.col);
    item.nState = (item.nState & ~(kSortAscending | kSortDescending)) | GVIS_READONLY;
    item.nFormat = DT_VCENTER | DT_SINGLELINE;
    item.nMargin = 1;
    item.iImage = -1;
    item.lParam = reinterpret_cast<LPARAM>(this);
    if (item.row > 0 && item.col > 0) item.crBkClr = item.row % 2 ? kOddRows : kEvenRows;
    item.strText.Empty();
    if (!column) return;
    // The heading is answered from the column table without moving the relation.
    if (item.row == 0) {
        item.strText = column->title;
        if (std::abs(sortField_) == column->field)
            item.nState |= sortField_ > 0 ? kSortAscending : kSortDescending;
        return;
    }
    if (!gotoRow(item.row)) return;
    if (column->field > 0) {
        const CString name = table_->RelateFieldName(column->field, nullptr);
        item.strText = table_->RelateFormatData(name, table_->RelateFieldData(column->field));
        return;
    }
    item.strText = computedCell(column->field);
}

// Reads the table's current record, so gotoRow must have succeeded just before. Returns an empty
// text whenever the alignment, the units or the value itself is not available.
CString CgPointsQV::computedCell(short field) {
    AlignmentQV* alignment = currentAlignment();
    CSurveyUtilityBase* units = utility();
    if (!alignment || !units) return CString();
    CgPoint point;
    table_->RecGet(&point);
    Pnt pnt;
    point.getPnt(&pnt);
    double station = 0, offset = 0;
    if (!alignment->PointToStationOffset(pnt, &station, &offset)) return CString();
    // Station equations change only the station shown; the profile lookup below uses the plain
    // station.
    if (field == kStation)
        return units->FormatUnitLen(alignment->ApplyStationEquations(station, 0, nullptr), 1, 0, 0, -1);
    if (field == kOffset) return units->FormatUnitLen(offset, 0, 0, 0, -1);
    // A point without an elevation gets no profile, and so a blank cell.
    ProfAlignQV* profile = defined(pnt.elev) ? alignment->GetVerticalProfile() : nullptr;
    double elevation = 0;
    if (!profile || !profile->GetElevationAtStation(&elevation, profile->StationToDistance(station)))
        return CString();
    // Profile minus point: a profile at 105.0 over a point at 103.5 gives 1.5, so a positive value
    // means the point lies below the profile.
    return units->FormatUnitLen(elevation - pnt.elev, 0, 0, 0, -1);
}

// Only clicks on the heading row of a table field sort; computed columns are refused because the
// relation has no field for them.
void CgPointsQV::OnGridHeaderClick(CGridCtrl* grid, int row, int column) {
    const GridColumn* clicked = shownColumn(column);
    if (!grid || row != 0 || !clicked || clicked->field < 1 || !usable()) return;
    // Clicking the sorted column flips its sign: 1 becomes -1, then 1 again. Any other column
    // starts ascending.
    const short field = clicked->field == std::abs(sortField_) ? short(-sortField_) : clicked->field;
    // nameAscending_ records how nameOrder_ is laid out, and that outlasts a sort by another
    // field. After names descending and then a sort by code, a click on the name column finds the
    // list still reversed and turns it back.
    if ((field == kName && !nameAscending_) || (field == -kName && nameAscending_)) {
        std::reverse(nameOrder_.begin(), nameOrder_.end());
        nameAscending_ = !nameAscending_;
    }
    sortField_ = field;
    {
        CWaitCursor wait;
        table_->RelateSort(field);
    }
    writeHeader(*grid, sortField_);
    // The selection is by row, and after sorting the same rows show other points.
    grid->SetSelectedRange(-1, -1, -1, -1);
    grid->Refresh();
}

// Collects the ids, deletes through the store from the last row upwards, then rebuilds order,
// relation and row count. A selection reaching the heading row, or none at all, does nothing.
void CgPointsQV::DeleteSelectedRows(CGridCtrl* grid) {
    CProjectPointStore* store = pointStore();
    if (!grid || !store || !usable()) return;
    const CCellRange range = grid->GetSelectedCellRange();
    if (range.GetMinRow() < 1 || range.GetMaxRow() < 1) return;
    // The rows' ids are read first: record numbers move up behind each deleted record, so the
    // relation is sorted again once at the end rather than after every row.
    std::vector<CString> ids;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (!grid->IsCellSelected(row, 1) || !table_->RelateGoto(SortedRecordNumber(row))) continue;
        ids.push_back(table_->RecGet_Name());
    }
    CProgressWnd progress(AfxGetMainWnd(), CLoadStr(kDeleteTitle));
    progress.SetText(CLoadStr(kDeleteText));
    progress.ShowCancelButton(TRUE);
    progress.SetRange(0, int(ids.size()));
    progress.SetStep(1);
    // PeekAndPump lets the grid paint in the middle of the loop, when rows and records no longer
    // match; this keeps the callback from reading the table until everything is rebuilt.
    gridLive_ = 0;
    CWriteNotice::Batch failures;
    // One flush for the whole block; a cancel still flushes what was deleted.
    SetFlushImmediate(0);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        CgPoint* point = store->GetPoint(*id);
        // The raw file gets a delete only for a point the store reports as deleted.
        if (point && store->DeletePoint(point, 1) == 1) CRawReplayServices::Current().WriteDeletePoint(*id);
        progress.StepIt();
        progress.PeekAndPump();
        // Leaves the loop rather than the method, since the flush and the rebuilding below are
        // needed for the points already deleted.
        if (progress.Cancelled()) break;
    }
    SetFlushImmediate(1);
    // Saved beforehand because BuildNameOrder sets the order back to ascending; a descending list
    // is then reversed again.
    const int ascending = nameAscending_;
    BuildNameOrder();
    if (!ascending) {
        std::reverse(nameOrder_.begin(), nameOrder_.end());
        nameAscending_ = 0;
    }
    table_->RelateSort(sortField_);
    grid->SetSelectedRange(-1, -1, -1, -1);
    gridRows_ = long(nameOrder_.size());
    grid->SetRowCount(int(gridRows_) + 1);
    gridLive_ = 1;
    grid->Refresh();
}

// The averagingList argument, not the member set by SetupGrid, decides how the row is read. Of
// several selected rows the first counts; no selection, the heading row or an empty name gives
// null.
CgPoint* CgPointsQV::GetSelectedPoint(CGridCtrl* grid, int averagingList) {
    CProjectPointStore* store = pointStore();
    if (!grid || !store) return nullptr;
    const int row = grid->GetSelectedCellRange().GetMinRow();
    if (row < 1) return nullptr;
    CString id;
    if (averagingList) {
        if (!nameOfRow(averagedNames_, row, &id)) return nullptr;
        return store->GetPoint(id);
    }
    // RelateGoto must come before RecGet_Name, which reads the name of the record it is positioned
    // on.
    if (!usable() || !table_->RelateGoto(SortedRecordNumber(row))) return nullptr;
    return store->GetPoint(table_->RecGet_Name());
}

void CgPointsQV::EditSelectedPoint(CGridCtrl* grid) {
    CProjectPointStore* store = pointStore();
    if (!grid || !store || !usable()) return;
    const int row = grid->GetSelectedCellRange().GetMinRow();
    if (row < 1 || !table_->RelateGoto(SortedRecordNumber(row))) return;
    CgPoint* point = store->GetPoint(table_->RecGet_Name());
    if (!point) return;
    Pnt pnt;
    point->getPnt(&pnt);
    CProjectAppServices& project = CProjectAppServices::Current();
    // Any result other than 1 leaves the raw file and the map view alone.
    if (project.StorePointWithAverage(pnt) != 1) return;
    if (CTDSRaw* raw = project.GetRawFile()) raw->WriteStorePoint(pnt);
    CQVBaseApp* app = CQVBaseApp::Current();
    // The redraw is skipped when there is no application or view; the point is stored by then
    // either way.
    if (NDCView* view = app ? app->GetNDCView() : nullptr) view->UpdateDisplay(0);
}
