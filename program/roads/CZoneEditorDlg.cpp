/*
 * Edits one road zone in a single grid that shows either a read-only summary or one of the zone's
 * three lists: slopes, widths or cut/fill slopes. SetZone takes a backup and fills the grid; from
 * then on edits, additions and deletions go straight into the live zone. Table rows carry raw
 * pointers to the list entries, so the grid has to be refilled after a list loses an entry. The
 * view and the selected index decide which list the handlers work on and which buttons are
 * enabled. OK keeps what is already in the zone, Cancel copies the backup over it, and both then
 * notify the owner.
 */
#include "program/roads/CZoneEditorDlg.h"

#include "platform/framework/VirtualKeys.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"

#include <algorithm>

namespace {

// String resource ids, looked up together with a fallback text. The delete questions are reached
// by adding the view's offset to kDeleteSlope or kDeleteAllSlopes, so the two ids after each of
// these belong to widths and cut/fill and can't be reused.
enum Text : UINT {
    kTitlePrefix = 26351,
    kWidthsCount = 26352,
    kSlopesCount = 26353,
    kCutFillCount = 26354,
    kDeleteTitle = 26355,
    kDeleteSlope = 26356,
    kDeleteAllTitle = 26359,
    kDeleteAllSlopes = 26360,
    kSlopesCaption = 26363,
    kWidthsCaption = 26364,
    kCutFillCaption = 26365,
    kAddCaption = 26366,
    kDeleteAllCaption = 26367,
    kDeleteCaption = 26368,
    kCutHeader = 26381,
    kFillHeader = 26382,
    kNameLabel = 26383,
    kPriorityLabel = 26384,
    kStartStation = 26385,
    kStartWidth = 26386,
    kStartSlope = 26387,
    kStartDistance = 26388,
    kEndStation = 26389,
    kEndWidth = 26390,
    kEndSlope = 26391,
    kEndDistance = 26392,
    kTypeHeader = 26393,
    kSlopeChoice = 15110,
    kDistanceChoice = 15111,
    kPercentFormat = 15112,
};

constexpr const wchar_t* kStationError = L"Station Error";
// These two values are compared with, and written to, the vertical type held in the zone and its
// slope entries, so they can't be renumbered here alone.
constexpr int kSlopeType = 1;
constexpr int kDistanceType = 2;
constexpr COLORREF kEvenRows = 0xFFFFFF;
// COLORREF keeps blue in the high byte, so this is a very pale blue, not a pale red.
constexpr COLORREF kOddRows = 0xFFF5F5;
constexpr int kButtonHeight = 32;

CString text(UINT id, const wchar_t* fallback) {
    return CLoadStr(id, fallback);
}

// The loaded text is used as the format string, so a translated one must hold exactly one
// floating-point specifier. With the fallback, 2.5 becomes "2.500".
CString percent(double value) {
    CString out;
    out.Format(text(kPercentFormat, L"%.3f").GetString(), value);
    return out;
}

// The loaded text must take exactly one int; with the fallback "Slopes (%d)" and 3 entries the
// caption is "Slopes (3)".
CString counted(UINT id, const wchar_t* fallback, int count) {
    CString out;
    out.Format(text(id, fallback).GetString(), count);
    return out;
}

// Row 0 is the header, so it gives null, as does a row past the end. The cast is unchecked: Entry
// must be the type that the current view's fill method stored in the row.
template <class Entry> Entry* entryOf(CGridCtrl& grid, int row) {
    return row >= 1 && row < grid.GetRowCount() ? reinterpret_cast<Entry*>(grid.GetItemData(row, 0))
                                                : nullptr;
}

// A refused station (undefined) leaves the entry's.
void setStation(ZoneEntry& entry, bool start, double station) {
    if (!roadedit::IsDefined(station)) return;
    if (start)
        entry.setStaStart(station);
    else
        entry.setStaEnd(station);
}

} // namespace

// Grid notifications arrive as a plain NMHDR pointer and are cast to the grid's larger structures,
// which start with that header. The handlers then get only row, column and text.
CZoneEditorDlg::CZoneEditorDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* info = reinterpret_cast<const GV_DISPINFO*>(header);
        OnGridEndEdit(info->item.row, info->item.col, info->item.strText);
    });
    MapCommand(kSlopesToggle, [this] { OnSlopesToggle(); });
    MapCommand(kWidthsToggle, [this] { OnWidthsToggle(); });
    MapCommand(kCutFillToggle, [this] { OnCutFillToggle(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kDelete, [this] { OnDelete(); });
    MapCommand(kDeleteAll, [this] { OnDeleteAll(); });
}

CZoneEditorDlg::~CZoneEditorDlg() = default;

// Turns a vertical distance into a percentage of the zone width: 0.1 over a width of 4 gives 2.5.
// A width of zero gives 0 instead of a division by zero.
double CZoneEditorDlg::SlopePercent(double width, double value) {
    return width == 0.0 ? 0.0 : value / width * 100.0;
}

BOOL CZoneEditorDlg::OnInitDialog() {
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_bodyControl = &grid_;
    // The order must match the indexes into buttons_ used elsewhere: 0 to 2 are the view toggles,
    // 3 is add, 4 delete all and 5 delete. The last number marks the toggles as check buttons.
    const struct {
        UINT id, caption;
        const wchar_t* fallback;
        int check;
    } specs[] = {
        {kSlopesToggle, kSlopesCaption, L"Slopes", 1},     {kWidthsToggle, kWidthsCaption, L"Widths", 1},
        {kCutFillToggle, kCutFillCaption, L"Cut/fill", 1}, {kAdd, kAddCaption, L"Add", 0},
        {kDeleteAll, kDeleteAllCaption, L"Delete all", 0}, {kDelete, kDeleteCaption, L"Delete", 0}};
    CXGDialog::OnInitDialog();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const CString caption = text(specs[i].caption, specs[i].fallback);
        buttons_[i].Initialize(this, specs[i].id, 0, caption, specs[i].check, kButtonHeight, 1);
        buttons_[i].SetWindowText(caption);
    }
    UpdateViewButtons();
    SetLayoutPending();
    return TRUE;
}

// Starts an editing session on the summary with nothing selected. A null zone only clears the
// state; the handlers test for it, so they then do nothing to any zone.
void CZoneEditorDlg::SetZone(Zone* zone, CZoneEditorOwner* owner) {
    view_ = kSummary;
    selected_ = -1;
    zone_ = zone;
    // Has to be set before RefreshTable, because station texts are converted through the owner's
    // alignment.
    owner_ = owner;
    if (!zone_) return;
    // Edits change the zone itself, so this copy, taken before the first of them, is all that
    // Cancel has to go back to.
    backup_ = std::make_unique<Zone>(*zone_);
    SetTitle(text(kTitlePrefix, L"Zone: ") + zone_->getName());
    RefreshTable();
    UpdateViewButtons();
}

Alignment* CZoneEditorDlg::alignment() const {
    return owner_ ? owner_->ZoneAlignment() : nullptr;
}

// Converts an internal station to the one shown, applying the alignment's station equations.
// Without an alignment the raw station is shown; an undefined one gives an empty cell.
CString CZoneEditorDlg::stationText(double station) const {
    if (!roadedit::IsDefined(station)) return CString();
    Alignment* a = alignment();
    return roadedit::StationText(a ? a->ApplyStationEquations(station, 0, nullptr) : station);
}

// The reverse of stationText. With an alignment, text it can't convert brings up its error message
// and returns the undefined value, which callers take as "leave the entry alone". Without an
// alignment there is no message, and unreadable text counts as station 0.
double CZoneEditorDlg::readStation(const CString& typed) const {
    Alignment* a = alignment();
    if (!a) {
        const double value = roadedit::ParseStation(typed);
        return roadedit::IsDefined(value) ? value : 0.0;
    }
    double station = 0.0;
    CString error;
    if (a->GetInternalStation(typed, &station, &error)) return station;
    CPrompt box(kStationError, nullptr, 4);
    box.ShowMessage(error);
    return roadedit::kUndefined;
}

double CZoneEditorDlg::widthAt(double station) const {
    return zone_ ? zone_->getWidthAtSta(station) : 0.0;
}

// Rebuilds the grid from the zone for the current view. Call it after entries are added or
// removed, since the old rows still hold the earlier pointers and order.
void CZoneEditorDlg::RefreshTable() {
    if (!zone_) return;
    switch (view_) {
    case kSlopes:
        fillSlopeTable();
        break;
    case kWidths:
        fillWidthTable();
        break;
    case kCutFill:
        fillCutFillTable();
        break;
    default:
        fillSummary();
        break;
    }
    SetLayoutPending();
    Invalidate(FALSE);
}

// Builds a two-column list of labels and values with no header row and editing off. Its rows get
// no item data, which is also why OnGridEndEdit ignores them.
void CZoneEditorDlg::fillSummary() {
    using roadedit::LengthText;
    grid_.DeleteAllItems();
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(0);
    grid_.SetFixedColumnCount(1);
    grid_.SetEditable(FALSE);
    grid_.SetRowResize(FALSE);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetFixedColumnSelection(FALSE);
    const Zone& z = *zone_;
    CString priority;
    priority.Format(L"%d", z.getPriority());
    auto vertical = [](int type, double value) {
        return type == kSlopeType ? percent(value) : LengthText(value);
    };
    std::vector<std::pair<CString, CString>> rows = {
        {text(kNameLabel, L"Name"), z.getName()},
        {text(kPriorityLabel, L"Priority"), priority},
        {text(kStartStation, L"Start station"), stationText(z.getStaStart())},
        {text(kStartWidth, L"Start width"), LengthText(z.getStartWidth())}};
    // Start and end types are tested separately, so a zone can show a slope at one end and a
    // distance at the other. An end whose type is neither gets no vertical row.
    if (z.getStartVertType() == kSlopeType)
        rows.push_back({text(kStartSlope, L"Start slope %"), vertical(kSlopeType, z.getStartVertValue())});
    if (z.getStartVertType() == kDistanceType)
        rows.push_back(
            {text(kStartDistance, L"Start vert. dist."), vertical(kDistanceType, z.getStartVertValue())});
    rows.push_back({text(kEndStation, L"End station"), stationText(z.getStaEnd())});
    rows.push_back({text(kEndWidth, L"End width"), LengthText(z.getEndWidth())});
    if (z.getEndVertType() == kSlopeType)
        rows.push_back({text(kEndSlope, L"End slope %"), vertical(kSlopeType, z.getEndVertValue())});
    if (z.getEndVertType() == kDistanceType)
        rows.push_back(
            {text(kEndDistance, L"End vert. dist."), vertical(kDistanceType, z.getEndVertValue())});
    for (const auto& [label, value] : rows) {
        const int row = grid_.InsertRow(label);
        grid_.SetItemText(row, 1, value);
    }
}

// Common setup for the three list tables: one header row of captions, with header cells not
// selectable.
void CZoneEditorDlg::startTable(const std::vector<CString>& headers, bool alternateRows) {
    roadedit::ResetGrid(grid_, headers, 0, false);
    grid_.SetFixedRowSelection(FALSE);
    grid_.SetFixedColumnSelection(FALSE);
    if (alternateRows) grid_.SetRowColors(kEvenRows, kOddRows);
}

void CZoneEditorDlg::fillSlopeTable() {
    startTable({text(kTypeHeader, L"Type"), text(kStartStation, L"Start station"),
                text(kStartSlope, L"Start slope %"), text(kStartDistance, L"Start vert. dist."),
                text(kEndStation, L"End station"), text(kEndSlope, L"End slope %"),
                text(kEndDistance, L"End vert. dist.")},
               false);
    const ZoneSlopeCollection& list = zone_->zoneslope();
    for (int i = 0; i < list.GetCount(); ++i) {
        const int row = grid_.InsertRow(CString());
        // Must come before writeSlopeRow, which finds its entry through this pointer and writes
        // nothing without it.
        grid_.SetItemData(row, 0, LPARAM(list.GetAt(i)));
        writeSlopeRow(row);
    }
}

// Writes a whole row from its entry. Only one vertical value is stored for each end, and the start
// type says whether it is a slope or a distance; the other is worked out from the zone width at
// that station. With width 4, a stored slope of 2.5 shows distance 4 * 2.5 * 0.01 = 0.1.
void CZoneEditorDlg::writeSlopeRow(int row) {
    using roadedit::LengthText;
    using roadedit::LockValueCell;
    auto* slope = entryOf<ZoneSlope>(grid_, row);
    if (!slope) return;
    const CString slopeChoice = text(kSlopeChoice, L"Slope");
    const CString distanceChoice = text(kDistanceChoice, L"Vert. distance");
    const int type = slope->getStartVertType();
    grid_.SetCellOptions(row, kTypeColumn, {slopeChoice, distanceChoice});
    grid_.SetItemText(row, kTypeColumn, type == kDistanceType ? distanceChoice : slopeChoice);
    grid_.SetItemText(row, kStartStationColumn, stationText(slope->getStaStart()));
    grid_.SetItemText(row, kEndStationColumn, stationText(slope->getStaEnd()));
    const double startWidth = widthAt(slope->getStaStart()), endWidth = widthAt(slope->getStaEnd());
    double slopes[2] = {0.0, 0.0}, distances[2] = {0.0, 0.0};
    if (type == kSlopeType) {
        slopes[0] = slope->getStartVertValue();
        slopes[1] = slope->getEndVertValue();
        distances[0] = startWidth * slopes[0] * 0.01;
        distances[1] = endWidth * slopes[1] * 0.01;
    } else if (type == kDistanceType) {
        distances[0] = slope->getStartVertValue();
        distances[1] = slope->getEndVertValue();
        slopes[0] = SlopePercent(startWidth, distances[0]);
        slopes[1] = SlopePercent(endWidth, distances[1]);
    }
    grid_.SetItemText(row, kStartSlopeColumn, percent(slopes[0]));
    grid_.SetItemText(row, kEndSlopeColumn, percent(slopes[1]));
    grid_.SetItemText(row, kStartDistanceColumn, LengthText(distances[0]));
    grid_.SetItemText(row, kEndDistanceColumn, LengthText(distances[1]));
    // Only the two columns of the stored kind stay editable. editSlope writes both kinds into the
    // same field without looking at the type, so a typed distance would otherwise be kept as a
    // slope.
    const bool distance = type == kDistanceType;
    LockValueCell(grid_, row, kStartSlopeColumn, distance);
    LockValueCell(grid_, row, kEndSlopeColumn, distance);
    LockValueCell(grid_, row, kStartDistanceColumn, !distance);
    LockValueCell(grid_, row, kEndDistanceColumn, !distance);
}

void CZoneEditorDlg::fillWidthTable() {
    startTable({text(kStartStation, L"Start station"), text(kStartWidth, L"Start width"),
                text(kEndStation, L"End station"), text(kEndWidth, L"End width")},
               true);
    const ZoneWidthCollection& list = zone_->zonewidth();
    for (int i = 0; i < list.GetCount(); ++i) {
        const ZoneWidth* width = list.GetAt(i);
        const int row = grid_.InsertRow(stationText(width->getStaStart()));
        // The row borrows the entry; the zone's list still owns it. editWidth gets it back through
        // entryOf.
        grid_.SetItemData(row, 0, LPARAM(width));
        grid_.SetItemText(row, 1, roadedit::LengthText(width->getStartWidth()));
        grid_.SetItemText(row, 2, stationText(width->getStaEnd()));
        grid_.SetItemText(row, 3, roadedit::LengthText(width->getEndWidth()));
    }
}

void CZoneEditorDlg::fillCutFillTable() {
    startTable({text(kStartStation, L"Start station"), text(kEndStation, L"End station"),
                text(kCutHeader, L"Cut slope"), text(kFillHeader, L"Fill slope")},
               true);
    const ZoneCutFillCollection& list = zone_->zonecutfill();
    for (int i = 0; i < list.GetCount(); ++i) {
        const ZoneCutFill* cutFill = list.GetAt(i);
        const int row = grid_.InsertRow(stationText(cutFill->getStaStart()));
        grid_.SetItemData(row, 0, LPARAM(cutFill));
        grid_.SetItemText(row, 1, stationText(cutFill->getStaEnd()));
        grid_.SetItemText(row, 2, percent(cutFill->getCutSlope()));
        grid_.SetItemText(row, 3, percent(cutFill->getFillSlope()));
    }
}

// Passes finished cell edits to the editor of the current view. Rows without an entry are dropped
// here, so the edit methods can use the entry without a null test. Empty text is ignored, except
// in the type column of the slopes table.
void CZoneEditorDlg::OnGridEndEdit(int row, int col, const CString& typed) {
    if (row < 1 || !zone_ || !grid_.GetItemData(row, 0)) return;
    if (typed.IsEmpty() && !(view_ == kSlopes && col == kTypeColumn)) return;
    if (view_ == kSlopes) editSlope(row, col, typed);
    if (view_ == kWidths) editWidth(row, col, typed);
    if (view_ == kCutFill) editCutFill(row, col, typed);
    grid_.RedrawRow(row);
    grid_.Refresh();
}

// Applies one cell to the entry and then rewrites the whole row, because a change of type, station
// or value also changes derived cells. This also puts the old text back when a station was
// refused.
void CZoneEditorDlg::editSlope(int row, int col, const CString& typed) {
    auto* slope = entryOf<ZoneSlope>(grid_, row);
    const int type = slope->getStartVertType();
    switch (col) {
    case kTypeColumn: {
        // Any text other than the slope choice selects distance.
        const int chosen = typed == text(kSlopeChoice, L"Slope") ? kSlopeType : kDistanceType;
        const double startWidth = widthAt(slope->getStaStart()), endWidth = widthAt(slope->getStaEnd());
        // The stored values are converted, so the geometry stays the same when the type changes:
        // at width 4, distance 0.1 becomes slope 2.5. Where the zone width is 0 the slope becomes
        // 0. Choosing the type already set converts nothing.
        if (type == kDistanceType && chosen == kSlopeType) {
            slope->setStartVertValue(SlopePercent(startWidth, slope->getStartVertValue()));
            slope->setEndVertValue(SlopePercent(endWidth, slope->getEndVertValue()));
        } else if (type == kSlopeType && chosen == kDistanceType) {
            slope->setStartVertValue(startWidth * slope->getStartVertValue() * 0.01);
            slope->setEndVertValue(endWidth * slope->getEndVertValue() * 0.01);
        }
        // Both ends get the same type, which writeSlopeRow relies on when it reads only the start
        // type.
        slope->setStartVertType(chosen);
        slope->setEndVertType(chosen);
        break;
    }
    case kStartStationColumn:
    case kEndStationColumn: {
        const double station = readStation(typed);
        if (!roadedit::IsDefined(station)) break;
        // The stored vertical value is kept when a station moves; the derived one follows the zone
        // width at the new station.
        if (col == kStartStationColumn)
            slope->setStaStart(station);
        else
            slope->setStaEnd(station);
        break;
    }
    case kStartSlopeColumn:
        slope->setStartVertValue(roadedit::ParseNumber(typed));
        break;
    case kEndSlopeColumn:
        slope->setEndVertValue(roadedit::ParseNumber(typed));
        break;
    case kStartDistanceColumn:
    case kEndDistanceColumn: {
        double value = roadedit::ParseLength(typed);
        // Unreadable length text is stored as 0, unlike a refused station, which leaves the entry
        // as it was.
        if (!roadedit::IsDefined(value)) value = 0.0;
        if (col == kStartDistanceColumn)
            slope->setStartVertValue(value);
        else
            slope->setEndVertValue(value);
        break;
    }
    default:
        return;
    }
    writeSlopeRow(row);
}

// Columns 0 and 2 are stations, 1 and 3 the widths at them. The cell is written back from the
// entry afterwards, so refused input shows the old value again and accepted input shows its
// standard format.
void CZoneEditorDlg::editWidth(int row, int col, const CString& typed) {
    auto* width = entryOf<ZoneWidth>(grid_, row);
    if (col == 0 || col == 2) {
        const double station = readStation(typed);
        setStation(*width, col == 0, station);
        grid_.SetItemText(row, col, stationText(col == 0 ? width->getStaStart() : width->getStaEnd()));
        return;
    }
    const double value = roadedit::ParseLength(typed);
    // Zero and negative widths are refused when typed, although a new entry starts with widths of
    // 0.
    if (roadedit::IsDefined(value) && value > 0.0) {
        if (col == 1) width->setStartWidth(value);
        if (col == 3) width->setEndWidth(value);
    }
    grid_.SetItemText(row, col,
                      roadedit::LengthText(col == 1 ? width->getStartWidth() : width->getEndWidth()));
}

// Columns 0 and 1 are stations, 2 and 3 the cut and fill slopes. Slopes must be greater than 0;
// for other input the cell goes back to the stored value.
void CZoneEditorDlg::editCutFill(int row, int col, const CString& typed) {
    auto* cutFill = entryOf<ZoneCutFill>(grid_, row);
    if (col == 0 || col == 1) {
        const double station = readStation(typed);
        setStation(*cutFill, col == 0, station);
        grid_.SetItemText(row, col, stationText(col == 0 ? cutFill->getStaStart() : cutFill->getStaEnd()));
        return;
    }
    const double value = roadedit::ParseNumber(typed);
    if (value > 0.0) {
        if (col == 2) cutFill->setCutSlope(value);
        if (col == 3) cutFill->setFillSlope(value);
    }
    grid_.SetItemText(row, col, percent(col == 2 ? cutFill->getCutSlope() : cutFill->getFillSlope()));
}

// Keeps the selection as a list index, one less than the grid row because of the header: clicking
// row 3 selects entry 2. The summary never has a selection.
void CZoneEditorDlg::OnGridClick(int row, int col) {
    selected_ = -1;
    if (row < 1) return;
    // F2 is the usual key for starting a cell edit, so one click on a type cell is enough to open
    // its choices.
    if (view_ == kSlopes && col == kTypeColumn) grid_.SendMessage(WM_KEYDOWN, VK_F2, 0);
    if (view_ != kSummary && row < grid_.GetRowCount()) selected_ = row - 1;
    UpdateViewButtons();
}

// Checking a button shows its table, unchecking it returns to the summary. The selection is
// dropped because its index belonged to the previous list. UpdateViewButtons then clears the other
// two toggles, so at most one stays checked.
void CZoneEditorDlg::toggle(int view, size_t button) {
    const bool checked = buttons_[button].GetCheck() == BST_CHECKED;
    view_ = checked ? view : kSummary;
    selected_ = -1;
    RefreshTable();
    UpdateViewButtons();
}

void CZoneEditorDlg::OnSlopesToggle() {
    toggle(kSlopes, 0);
}

void CZoneEditorDlg::OnWidthsToggle() {
    toggle(kWidths, 1);
}

void CZoneEditorDlg::OnCutFillToggle() {
    toggle(kCutFill, 2);
}

int CZoneEditorDlg::listCount(int view) const {
    if (!zone_) return 0;
    if (view == kSlopes) return zone_->zoneslope().GetCount();
    if (view == kWidths) return zone_->zonewidth().GetCount();
    if (view == kCutFill) return zone_->zonecutfill().GetCount();
    return 0;
}

// Brings captions, check marks and enabled states in line with the zone, view and selection. Call
// it after any of these changes.
void CZoneEditorDlg::UpdateViewButtons() {
    // SetZone can run before the window exists; OnInitDialog calls this method again once the
    // buttons are there.
    if (!GetSafeHwnd()) return;
    if (zone_) {
        buttons_[0].SetWindowText(counted(kSlopesCount, L"Slopes (%d)", listCount(kSlopes)));
        buttons_[1].SetWindowText(counted(kWidthsCount, L"Widths (%d)", listCount(kWidths)));
        buttons_[2].SetWindowText(counted(kCutFillCount, L"Cut/fill (%d)", listCount(kCutFill)));
    }
    buttons_[0].SetCheck(view_ == kSlopes ? BST_CHECKED : BST_UNCHECKED);
    buttons_[1].SetCheck(view_ == kWidths ? BST_CHECKED : BST_UNCHECKED);
    buttons_[2].SetCheck(view_ == kCutFill ? BST_CHECKED : BST_UNCHECKED);
    const BOOL table = view_ != kSummary ? TRUE : FALSE;
    buttons_[3].EnableWindow(table);
    buttons_[4].EnableWindow(table);
    // Deleting one entry needs a selection that still lies within the current list, while add and
    // delete all only need a table view.
    buttons_[5].EnableWindow(table && selected_ >= 0 && selected_ < listCount(view_) ? TRUE : FALSE);
}

// Appends a blank entry to the list on show and hands it over to that list. Adding at the tail
// leaves existing indexes unchanged, so the selection still points to the same entry.
void CZoneEditorDlg::OnAdd() {
    if (!zone_) return;
    if (view_ == kSlopes) {
        auto* slope = new ZoneSlope(zone_);
        slope->setStartVertType(kSlopeType);
        slope->setStartVertValue(0.0);
        slope->setEndVertType(kSlopeType);
        slope->setEndVertValue(0.0);
        zone_->zoneslope().AddTail(slope);
    } else if (view_ == kWidths) {
        auto* width = new ZoneWidth(zone_);
        width->setStaStart(0.0);
        width->setStaEnd(0.0);
        width->setStartWidth(0.0);
        width->setEndWidth(0.0);
        zone_->zonewidth().AddTail(width);
    } else if (view_ == kCutFill) {
        auto* cutFill = new ZoneCutFill(zone_);
        cutFill->setStaStart(0.0);
        cutFill->setStaEnd(0.0);
        cutFill->setCutSlope(0.0);
        cutFill->setFillSlope(0.0);
        zone_->zonecutfill().AddTail(cutFill);
    } else {
        return;
    }
    RefreshTable();
    UpdateViewButtons();
}

// Takes the entry out of its list and frees it, so the index must be valid for that view. The grid
// row still points to the freed entry afterwards; callers must refresh the table before the row is
// used again.
void CZoneEditorDlg::removeEntry(int view, int index) {
    Object* removed = nullptr;
    if (view == kSlopes) removed = zone_->zoneslope().ReleaseAt(index);
    if (view == kWidths) removed = zone_->zonewidth().ReleaseAt(index);
    if (view == kCutFill) removed = zone_->zonecutfill().ReleaseAt(index);
    delete removed;
}

void CZoneEditorDlg::OnDelete() {
    // Only the entry shown as selected goes; a stale index past the list does nothing.
    if (!zone_ || selected_ < 0 || selected_ >= listCount(view_)) return;
    CPrompt box(text(kDeleteTitle, L"Delete"), this, 4);
    // Relies on the view values running on in the order slopes, widths, cut/fill, the same order
    // as the string ids and the fallbacks. For widths the offset is 1, which gives id 26357 and
    // the second fallback.
    const UINT question = kDeleteSlope + UINT(view_ - kSlopes);
    const wchar_t* fallbacks[] = {L"Delete this slope?", L"Delete this width?",
                                  L"Delete this cut/fill slope?"};
    // Any answer other than 1 leaves the list untouched.
    if (box.ShowText(text(question, fallbacks[view_ - kSlopes]), 1) != 1) return;
    removeEntry(view_, selected_);
    selected_ = -1;
    RefreshTable();
    UpdateViewButtons();
}

void CZoneEditorDlg::OnDeleteAll() {
    if (!zone_ || view_ == kSummary) return;
    CPrompt box(text(kDeleteAllTitle, L"Delete all"), this, 4);
    const UINT question = kDeleteAllSlopes + UINT(view_ - kSlopes);
    const wchar_t* fallbacks[] = {L"Delete all slopes?", L"Delete all widths?",
                                  L"Delete all cut/fill slopes?"};
    if (box.ShowText(text(question, fallbacks[view_ - kSlopes]), 1) != 1) return;
    // Removing the first entry until none is left avoids having to adjust an index as the list
    // shrinks.
    while (listCount(view_) > 0)
        removeEntry(view_, 0);
    selected_ = -1;
    RefreshTable();
    UpdateViewButtons();
}

// Nothing to save here: the edits are already in the zone, and closing drops the backup.
void CZoneEditorDlg::OnOK() {
    closeEditor();
}

// Assigns the backup into the same Zone object, so pointers to the zone held by others stay valid.
// The grid rows may then point to replaced entries, so closeEditor has to follow directly.
void CZoneEditorDlg::OnCancel() {
    if (zone_ && backup_) *zone_ = *backup_;
    closeEditor();
}

// Shared end of OK and Cancel. The owner is told last, when the backup is gone and the grid no
// longer holds entry pointers, so it is free to work on the zone again.
void CZoneEditorDlg::closeEditor() {
    backup_.reset();
    // The grid's rows point into the zone's lists.
    grid_.DeleteAllItems();
    selected_ = -1;
    CloseModeless();
    if (owner_) owner_->OnZoneEditorClosed();
}

// Places the view toggles at the top, the add and delete buttons at the bottom, and the grid in
// between.
void CZoneEditorDlg::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    const int h = Y(kButtonHeight);
    const int w = body.Width() / 3 - X(1);
    auto row = [&](std::initializer_list<CBtn*> buttons, int top) {
        int x = body.left + X(1);
        int i = 0;
        for (CBtn* button : buttons) {
            // The third button takes what the division by three leaves over. With a body 302 wide
            // and X(1) equal to 1, the first two are 99 wide and the third 100.
            const int width = i == 2 ? body.right - X(1) - x : w;
            // Layout can run before the buttons have windows, as they are initialized after the
            // base class's OnInitDialog.
            if (button->GetSafeHwnd()) button->MoveWindow(x, top, std::max(width, 0), h);
            x += w + X(1);
            ++i;
        }
    };
    // On screen cut/fill stands between slopes and widths, so the position differs from the index
    // in buttons_.
    row({&buttons_[0], &buttons_[2], &buttons_[1]}, body.top + Y(2));
    row({&buttons_[3], &buttons_[4], &buttons_[5]}, body.bottom - Y(2) - h);
    const int top = body.top + Y(2) + h + Y(2);
    // The 8 units are four gaps of 2, above and below each button row. Unscaled, a body 300 high
    // gives a grid of 300 - 64 - 8 = 228, from 36 to 264, with the lower buttons at 266. The limit
    // of 0 keeps a very small window from giving negative sizes.
    grid_.MoveWindow(body.left + X(1), top, std::max(body.Width() - X(2), 0),
                     std::max(body.Height() - 2 * h - Y(8), 0));
    if (view_ == kSummary) grid_.ExpandColumnsToFit();
    grid_.Refresh();
}
