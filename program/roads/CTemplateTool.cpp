/*
 * Edits the zones of a road template in a modeless dialog, one side at a time, as grid rows with a
 * cross-section preview. Init takes the template, copies it as a backup, and picks out its left
 * and right zone sets; from then on each edit goes straight into the template's own zones, so OnOK
 * has nothing to write and OnCancel copies the backup back. The handlers share station_,
 * stationMode_, the side shown and the current zone and row; they change the zones first, then
 * refill the grid and redraw the preview. Grid rows carry raw Zone pointers, so rows and
 * currentZone_ must be cleared or refilled whenever zones are freed. Both ways out end in
 * closeEditor, which clears the graphics and tells the owner the result.
 */
#include "program/roads/CTemplateTool.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/VirtualKeys.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CZoneEditorDlg.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Zone.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// String table ids, each passed to text() with the wording to fall back on.
enum Text : UINT {
    kTitle = 25777,
    kMenuCaption = 25778,
    kKindHeader = 25784,
    kNoZone = 25785,
    kCopyTitle = 25789,
    kCopyLeftToRight = 25790,
    kCopyRightToLeft = 25793,
    kPreviewCaption = 25783,
    kTitlePrefix = 25795,
    kLeftHeader = 25796,
    kRightHeader = 25797,
    kWidthHeader = 25798,
    kSlopeHeader = 25799,
    kDistanceHeader = 25800,
    kLeftName = 25802,
    kRightName = 25803,
    kDeleteAllQuestion = 25804,
    kNewZoneName = 25805,
    kDeleteQuestion = 25809,
};

constexpr const wchar_t* kHelpPage = L"manual_entry_template.htm";
constexpr const wchar_t* kStationError = L"Station Error";
constexpr UINT kIconStrip = 3173;
// Image shown in the name cell of the current row; the other rows have -1, no image.
constexpr int kCurrentImage = 28;
// How a zone's vertical value is to be read: as a slope in percent of its width, or as a vertical
// distance.
constexpr int kSlopeKind = 1;
constexpr int kDistanceKind = 2;
// Added to the highest priority in the set for a new zone: after 3000 comes 4000, and the first
// zone of an empty set gets 1000.
constexpr int kPriorityStep = 1000;
constexpr int kFooterOkCancel = 3;
constexpr UINT kOkIcon = 594;
constexpr UINT kCancelIcon = 595;
constexpr int kConstructionLayer = 99;
// Marks an extent as not set. A minimum (left, low) then holds +kNone and a maximum (right, high)
// holds -kNone, so the first real value replaces either; completeFrame tests with a small
// tolerance rather than for equality.
constexpr double kNone = 99999999.0;

CString text(UINT id, const wchar_t* fallback) {
    return CLoadStr(id, fallback);
}

CString percent(double value) {
    CString out;
    out.Format(L"%.3f%%", value);
    return out;
}

// The zones of a set in priority order, from the centre line out.
std::vector<Zone*> byPriority(const Zones& set) {
    // The walk asks for the zone after the last one's priority until none comes back. A zone met a
    // second time ends it too, as it would otherwise go round for ever.
    std::vector<Zone*> list;
    for (Zone* z = set.getZoneByPriority(0); z; z = set.getZoneByPriority(z->getPriority())) {
        if (std::find(list.begin(), list.end(), z) != list.end()) break;
        list.push_back(z);
    }
    return list;
}

// Extents of a cross section: left and right are offsets from the centre line, with the left side
// negative, and low and high are heights.
struct SectionFrame {
    double left, right, low, high;
};

// Completes the extents of a section that lacks a side or a height, as the preview frames it.
SectionFrame completeFrame(SectionFrame f) {
    // The left is settled first, since the right is worked out from it. With only right = 8 the
    // left becomes -8; with neither side the frame is -50 to 50.
    if (f.left > kNone - 1.0) f.left = f.right < -kNone + 10.0 ? -50.0 : -f.right;
    // Mirrors a negative left: -12 gives 2 * 12 - 12 = 12. A left of 5, already right of the
    // centre line, gives 15, so the frame still has a width.
    if (f.right < -kNone + 10.0) f.right = 2.0 * std::fabs(f.left) + f.left;
    // Without a highest point there is no height at all, and the frame becomes -2 to 2 whatever
    // low holds.
    if (f.high < -kNone + 10.0) {
        f.low = -2.0;
        f.high = 2.0;
    } else if (f.low > kNone - 1.0) {
        f.low = -20.0;
    }
    // A flat section would give a range of 0 and so a view with no height: 3 to 3 becomes 2 to 4.
    if (f.low == f.high) {
        f.high += 1.0;
        f.low -= 1.0;
    }
    return f;
}

} // namespace

// Ties commands, notifications and messages to their handlers and builds the zone menu, which
// needs no window yet. OnInitDialog later attaches the menu to its button.
CTemplateTool::CTemplateTool() : CXGDialog(kTemplate, nullptr) {
    MapCommand(kPreviewToggle, [this] { OnPreviewToggle(); });
    MapCommand(kLeftSide, [this] { OnLeftSide(); });
    MapCommand(kRightSide, [this] { OnRightSide(); });
    MapCommand(kStationMode, [this] { OnStationMode(); });
    MapControl(EN_KILLFOCUS, kStationField, [this] { OnStationKillFocus(); });
    MapMessage(WM_HSCROLL, [this](WPARAM wp, LPARAM) {
        OnHScroll(int(LOWORD(wp)));
        return 0;
    });
    // The grid sends its own structures behind the plain NMHDR, hence the casts here and for the
    // end of a label edit.
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnClickZoneGrid(view->iRow, view->iColumn);
    });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* info = reinterpret_cast<const GV_DISPINFO*>(header);
        OnEndEditZone(info->item.row, info->item.col, info->item.strText);
    });
    MapCommand(kAddZone, [this] { OnAddZone(); });
    MapCommand(kEditZone, [this] { OnEditZone(); });
    MapCommand(kDeleteZone, [this] { OnDeleteZone(); });
    MapCommand(kDeleteAllZones, [this] { OnDeleteAllZones(); });
    MapCommand(kCopyToRight, [this] { OnCopyToRight(); });
    MapCommand(kCopyToLeft, [this] { OnCopyToLeft(); });
    MapCommand(kMoveZoneUp, [this] { OnMoveZoneUp(); });
    MapCommand(kMoveZoneDown, [this] { OnMoveZoneDown(); });
    zoneMenu_.CreatePopupMenu();
    const struct {
        UINT command;
        const wchar_t* text;
    } items[] = {{kAddZone, L"Add zone"},
                 {kEditZone, L"Edit zone"},
                 {kDeleteZone, L"Delete zone"},
                 {kDeleteAllZones, L"Delete all zones"},
                 {kCopyToRight, L"Copy left to right"},
                 {kCopyToLeft, L"Copy right to left"},
                 {kMoveZoneUp, L"Move zone up"},
                 {kMoveZoneDown, L"Move zone down"}};
    // A command's id serves as its string id as well, so a new menu entry needs one number for
    // both.
    for (const auto& item : items)
        zoneMenu_.AppendMenu(MF_STRING, item.command, CLoadStr(item.command, item.text));
}

CTemplateTool::~CTemplateTool() = default;

// Creates the grid, attaches the controls of the dialog template and sets up the footer buttons.
// No template needs to be known here: Init fills the controls and tests for their windows, so that
// it can run without them.
BOOL CTemplateTool::OnInitDialog() {
    SetTitle(text(kTitle, L"Template"));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kFooterOkCancel);
    if (!roadedit::IsWideScreen()) {
        SetOkButton(CString(), kOkIcon, 0);
        SetCancelButton(CString(), kCancelIcon, 0);
    }
    // The size is a placeholder until OnLayout. The grid is created and named as the body control
    // before the base class's OnInitDialog runs.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    m_bodyControl = &grid_;
    CXGDialog::OnInitDialog();
    if (images_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&images_);
    stationField_.SubclassDlgItem(kStationField, this);
    stationField_.Init(CEditEx::kKeypad, this);
    slider_.SubclassDlgItem(kSlider, this);
    // The preview is optional in the dialog's resource; without the control it stays without a
    // window, and OnLayout passes over it.
    if (GetDlgItem(kPreview)) preview_.SubclassDlgItem(kPreview, this);
    menuButton_.Initialize(this, kMenuButton, 0, text(kMenuCaption, L"Zones"), 0, 12, 1);
    menuButton_.SetWindowText(text(kMenuCaption, L"Zones"));
    menuButton_.SetMenu(&zoneMenu_, this);
    previewButton_.Initialize(this, kPreviewToggle, 0, text(kPreviewCaption, L"Preview"), 1, 12, 1);
    previewButton_.SetWindowText(text(kPreviewCaption, L"Preview"));
    updateMenu();
    SetLayoutPending();
    return TRUE;
}

// Starts an editing session. The zone pointers of an earlier session are dropped before anything
// else, so a null template leaves the dialog with none.
void CTemplateTool::Init(GradeSurfaceQV* roadTemplate, CRoadEditorOwner* owner) {
    template_ = roadTemplate;
    owner_ = owner;
    currentZone_ = nullptr;
    currentRow_ = 0;
    leftZones_ = rightZones_ = currentZones_ = nullptr;
    alignment_ = nullptr;
    if (!template_) return;
    // Must be taken before the first edit, as OnCancel restores the template from it.
    backup_ = std::make_unique<GradeSurfaceQV>();
    backup_->CopyFrom(*template_);
    SetTitle(text(kTitlePrefix, L"Template: ") + template_->getName());
    const ZonesCollectionQV& sets = template_->GetTemplates();
    for (int i = 0; i < sets.GetCount(); ++i) {
        Zones* set = sets.GetAt(i);
        if (!set) continue;
        // These point into the template's own collection. If two sets have the same side, the
        // later one is used; a side without a set stays null and shows an empty grid.
        if (set->getSide() == ZonesQV::kLeft) leftZones_ = set;
        if (set->getSide() == ZonesQV::kRight) rightZones_ = set;
    }
    alignment_ = template_->GetAlignment();
    int low = 0, high = 0;
    if (alignment_) {
        station_ = alignment_->getStaStart();
        // The slider works in whole units, cut down at both ends: a start of 100.7 and a length of
        // 50.5 give 100 to 151. Its lowest position can thus lie before the start, which OnHScroll
        // corrects.
        low = int(station_);
        high = int(station_ + alignment_->GetLength());
    } else {
        station_ = 0.0;
    }
    if (slider_.GetSafeHwnd()) slider_.SetRange(low, high);
    leftShown_ = 1;
    if (GetSafeHwnd()) CheckRadioButton(kLeftSide, kRightSide, kLeftSide);
    FillZoneGrid(nullptr, 0);
    DrawPreview();
    // Puts the new station in the field before OnStationMode reads the field back; the other way
    // round, text left from an earlier session would replace station_.
    if (GetSafeHwnd()) UpdateData(FALSE);
    OnStationMode();
    SetLayoutPending();
}

CString CTemplateTool::sideName() const {
    return currentZones_ && currentZones_->getSide() == ZonesQV::kLeft ? text(kLeftName, L"left")
                                                                       : text(kRightName, L"right");
}

// Shows the zones of the side that cover station_, in priority order. With inPlace 0 the grid is
// rebuilt and currentZones_ is set from leftShown_, which is needed after zones are added, removed
// or reordered or the side changes; otherwise the existing rows are rewritten. The row of select,
// if shown, gets the focus in its width cell.
void CTemplateTool::FillZoneGrid(Zone* select, int inPlace) {
    if (!inPlace) {
        roadedit::ResetGrid(grid_,
                            {leftShown_ ? text(kLeftHeader, L"Left zone") : text(kRightHeader, L"Right zone"),
                             text(kWidthHeader, L"Width"), text(kKindHeader, L"Kind"),
                             text(kSlopeHeader, L"Slope"), text(kDistanceHeader, L"Vert. dist.")},
                            0, false);
        currentZones_ = leftShown_ ? leftZones_ : rightZones_;
    }
    int row = 0;
    if (currentZones_) {
        for (Zone* zone : byPriority(*currentZones_)) {
            // Both ends count: a zone from 100 to 200 is shown at 100 and at 200.
            if (!(zone->getStaStart() <= station_ && station_ <= zone->getStaEnd())) continue;
            // Row 0 is the header, so the first zone goes to row 1. In place, this count alone
            // picks the row; in a rebuild, InsertRow's result replaces it.
            ++row;
            if (!inPlace) row = grid_.InsertRow(CString());
            // Rewriting in place adds no rows, so it stops at the last one if more zones cover the
            // station than the grid has rows.
            if (row >= grid_.GetRowCount()) break;
            writeRow(row, *zone);
            if (zone == select) grid_.SetFocusCell(row, kWidthColumn);
        }
    }
    grid_.Refresh();
    SetLayoutPending();
    Invalidate(FALSE);
}

// Writes one zone into its row, from the start values or, in station mode, from the values at
// station_. Slope and vertical distance are both shown, though the zone stores one of them and its
// kind says which.
void CTemplateTool::writeRow(int row, Zone& zone) {
    using roadedit::LockValueCell;
    // The row may still be locked from station mode, so the locks are lifted here and set anew at
    // the end.
    for (int col = 0; col <= kDistanceColumn; ++col)
        LockValueCell(grid_, row, col, false);
    grid_.SetItemImage(row, kNameColumn, row == currentRow_ ? kCurrentImage : -1);
    // OnClickZoneGrid, OnEndEditZone and moveZone get their zone back from this pointer. It does
    // not keep the zone alive.
    grid_.SetItemData(row, kNameColumn, LPARAM(&zone));
    grid_.SetItemEditEx(row, kNameColumn, 0, 1);
    double width = zone.getStartWidth(), value = zone.getStartVertValue();
    int kind = zone.getStartVertType();
    if (stationMode_) {
        width = zone.getWidthAtSta(station_);
        value = zone.getVertValueAtSta(station_, kind);
    }
    const double slope = kind == kSlopeKind ? value : CZoneEditorDlg::SlopePercent(width, value);
    // A width of 4 at a slope of 2.5 % gives 4 * 2.5 * 0.01 = 0.1 of vertical distance.
    const double distance = kind == kSlopeKind ? width * value * 0.01 : value;
    grid_.SetItemText(row, kNameColumn, zone.getName());
    grid_.SetItemText(row, kWidthColumn, roadedit::LengthText(std::fabs(width)));
    const CString slopeText = text(kSlopeHeader, L"Slope"),
                  distanceText = text(kDistanceHeader, L"Vert. dist.");
    // OnEndEditZone compares the chosen text with the same loaded slope string, so the two places
    // must use the same string id and fallback.
    grid_.SetCellOptions(row, kKindColumn, {slopeText, distanceText});
    grid_.SetItemText(row, kKindColumn, kind == kSlopeKind ? slopeText : distanceText);
    grid_.SetItemText(row, kSlopeColumn, percent(slope));
    grid_.SetItemText(row, kDistanceColumn, roadedit::LengthText(distance));
    // Leaves open the one of the two cells that the zone stores; the other is derived from it. The
    // typed number can then be stored without conversion.
    LockValueCell(grid_, row, kSlopeColumn, kind != kSlopeKind);
    LockValueCell(grid_, row, kDistanceColumn, kind == kSlopeKind);
    // Values at a station belong to no single stored field, while an edit writes the start and end
    // values, so the whole row is locked.
    if (stationMode_)
        for (int col = 0; col <= kDistanceColumn; ++col)
            LockValueCell(grid_, row, col);
}

// Only the two move commands are greyed without a current zone. The others test for themselves:
// OnEditZone shows a message, and OnDeleteZone simply returns.
void CTemplateTool::updateMenu() {
    const UINT state = MF_BYCOMMAND | (currentZone_ ? MF_ENABLED : MF_GRAYED);
    zoneMenu_.EnableMenuItem(kMoveZoneUp, state);
    zoneMenu_.EnableMenuItem(kMoveZoneDown, state);
}

// Also 0 before the button has a window, so it can be asked at any time.
int CTemplateTool::IsPreviewShown() const {
    return previewButton_.GetSafeHwnd() && previewButton_.GetCheck() == BST_CHECKED ? 1 : 0;
}

// The layout has to run again because the preview takes its height from the grid.
void CTemplateTool::OnPreviewToggle() {
    SetLayoutPending();
    Invalidate(FALSE);
    if (IsPreviewShown()) DrawPreview();
}

// leftShown_ is set before the refill because a full FillZoneGrid chooses currentZones_ by it.
void CTemplateTool::OnLeftSide() {
    leftShown_ = 1;
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

void CTemplateTool::OnRightSide() {
    leftShown_ = 0;
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

void CTemplateTool::enableStationControls() {
    if (stationField_.GetSafeHwnd()) stationField_.EnableWindow(stationMode_ ? TRUE : FALSE);
    if (slider_.GetSafeHwnd()) slider_.EnableWindow(stationMode_ ? TRUE : FALSE);
}

// Reads the check box into stationMode_ first, as the enabling, the rows' values and locks, and
// the section drawn all depend on it.
void CTemplateTool::OnStationMode() {
    if (GetSafeHwnd()) UpdateData(TRUE);
    enableStationControls();
    FillZoneGrid(nullptr, 1);
    DrawPreview();
}

// Reads the typed station, then writes it back in the standard form. A text that was refused
// leaves station_ as it was, so the field returns to the old station.
void CTemplateTool::OnStationKillFocus() {
    if (!UpdateData(TRUE)) return;
    UpdateData(FALSE);
    DrawPreview();
    FillZoneGrid(nullptr, 1);
}

// Follows the slider. The preview is redrawn on each message, but the grid is rewritten once, when
// the movement ends.
void CTemplateTool::OnHScroll(int code) {
    if (!slider_.GetSafeHwnd()) return;
    station_ = slider_.GetPos();
    // With a start of 100.7 the slider can stand at 100, where no zone that begins at the start
    // would be found.
    if (alignment_ && station_ < alignment_->getStaStart()) station_ = alignment_->getStaStart();
    DrawPreview();
    if (code == TB_ENDTRACK) FillZoneGrid(nullptr, 1);
    UpdateData(FALSE);
}

// Moves the station between station_ and the text field. station_ is the internal station along
// the alignment, while the field shows it with the station equations applied, so each direction
// needs its own conversion.
void CTemplateTool::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, kStationMode, stationMode_);
    if (!dx->m_bSaveAndValidate) {
        // An undefined station leaves the field and the slider untouched.
        if (!roadedit::IsDefined(station_)) return;
        const double shown = alignment_ ? alignment_->ApplyStationEquations(station_, 0, nullptr) : station_;
        stationText_ = roadedit::StationText(shown);
        DDX_Text(dx, kStationField, stationText_);
        if (slider_.GetSafeHwnd()) slider_.SetPos(int(station_));
        return;
    }
    DDX_Text(dx, kStationField, stationText_);
    double station = station_;
    // An empty field is read as station 0 rather than as an error.
    if (stationText_.IsEmpty()) {
        station = 0.0;
    } else if (alignment_) {
        CString error;
        double internal = 0.0;
        // Undoes the station equations. When the text names no station, the user sees the error
        // and the local station still holds the old value.
        if (alignment_->GetInternalStation(stationText_, &internal, &error)) {
            station = internal;
        } else {
            CPrompt box(kStationError, this, 4);
            box.ShowMessage(error);
        }
    } else {
        station = roadedit::ParseStation(stationText_);
    }
    if (roadedit::IsDefined(station)) station_ = station;
}

// Makes the clicked zone the current one, which the move, edit and delete commands then act on.
// Clicks on the header or outside the rows change nothing.
void CTemplateTool::OnClickZoneGrid(int row, int col) {
    if (row < 1 || row >= grid_.GetRowCount()) return;
    // The old row may be gone after a refill, so it is tested against the grid before its mark is
    // removed.
    if (currentRow_ > 0 && currentRow_ < grid_.GetRowCount())
        grid_.SetItemImage(currentRow_, kNameColumn, -1);
    grid_.SetItemImage(row, kNameColumn, kCurrentImage);
    currentZone_ = reinterpret_cast<Zone*>(grid_.GetItemData(row, kNameColumn));
    currentRow_ = row;
    updateMenu();
    grid_.Refresh();
    if (IsPreviewShown()) DrawPreview();
    // A kind cell is a choice of two texts, so one click opens its list.
    if (col == kKindColumn) roadedit::ToggleCellEditor(grid_);
}

// Stores an edited cell in the zone and rewrites the row, which brings back the old text if the
// entry was refused and updates the derived slope or distance. Start and end get the same value,
// so an edit here makes a zone that tapers uniform in that property.
void CTemplateTool::OnEndEditZone(int row, int col, const CString& typed) {
    if (row < 1 || row >= grid_.GetRowCount()) return;
    auto* zone = reinterpret_cast<Zone*>(grid_.GetItemData(row, kNameColumn));
    if (!zone) return;
    const double width = zone->getStartWidth();
    const int kind = zone->getStartVertType();
    auto setValue = [zone](double v) {
        zone->setStartVertValue(v);
        zone->setEndVertValue(v);
    };
    switch (col) {
    case kNameColumn:
        zone->setName(typed);
        break;
    case kWidthColumn: {
        const double value = roadedit::ParseLength(typed);
        // A width that cannot be read, or is zero or negative, is ignored.
        if (roadedit::IsDefined(value) && value > 0.0) {
            zone->setStartWidth(value);
            zone->setEndWidth(value);
        }
        break;
    }
    case kKindColumn: {
        const int chosen = typed == text(kSlopeHeader, L"Slope") ? kSlopeKind : kDistanceKind;
        // Converts the value along with the kind so that the zone keeps its shape at the start:
        // 2.5 % over a width of 4 becomes a distance of 0.1. Choosing the kind it already has
        // converts nothing.
        if (chosen == kDistanceKind && kind == kSlopeKind) setValue(zone->getStartVertValue() * width * 0.01);
        if (chosen == kSlopeKind && kind == kDistanceKind)
            setValue(CZoneEditorDlg::SlopePercent(width, zone->getStartVertValue()));
        zone->setStartVertType(chosen);
        zone->setEndVertType(chosen);
        break;
    }
    case kSlopeColumn:
        setValue(roadedit::ParseNumber(typed));
        break;
    case kDistanceColumn: {
        const double value = roadedit::ParseLength(typed);
        // Unlike a width, a distance that cannot be read is stored as 0, and negative ones are
        // kept.
        setValue(roadedit::IsDefined(value) ? value : 0.0);
        break;
    }
    default:
        return;
    }
    writeRow(row, *zone);
    grid_.RedrawRow(row);
    grid_.Refresh();
    DrawPreview();
    UpdateData(FALSE);
}

// Appends a zone of no width and no slope to the side shown, over the whole alignment. It is not
// made the current zone; it only gets the focus, for its width to be typed.
void CTemplateTool::OnAddZone() {
    if (!currentZones_) return;
    auto* zone = new Zone(currentZones_);
    CString name;
    name.Format(text(kNewZoneName, L"Zone %d").GetString(), currentZones_->zone().GetCount() + 1);
    zone->setName(name);
    const double start = alignment_ ? alignment_->getStaStart() : 0.0;
    zone->setStaStart(start);
    // Without an alignment the zone runs from 0 to 0 and is listed at station 0, where Init then
    // starts.
    zone->setStaEnd(start + (alignment_ ? alignment_->GetLength() : 0.0));
    zone->setStartWidth(0.0);
    zone->setEndWidth(0.0);
    zone->setStartVertType(kSlopeKind);
    zone->setEndVertType(kSlopeKind);
    zone->setStartVertValue(0.0);
    zone->setEndVertValue(0.0);
    // Looks through the whole set, not just the rows, since zones that do not cover the station
    // have priorities too.
    int highest = 0;
    for (int i = 0; i < currentZones_->zone().GetCount(); ++i)
        if (const Zone* other = currentZones_->zone().GetAt(i))
            highest = std::max(highest, other->getPriority());
    zone->setPriority(highest + kPriorityStep);
    // From here on the set's collection holds the zone; it is freed through the collection or
    // after ReleaseAt.
    currentZones_->zone().AddTail(zone);
    FillZoneGrid(zone, 0);
}

// Removes the current zone once the user agrees. The grid is rebuilt afterwards because its row
// still points at the freed zone.
void CTemplateTool::OnDeleteZone() {
    if (!currentZone_ || !currentZones_) return;
    CPrompt box(GetTitle(), this, 4);
    CString question;
    question.Format(text(kDeleteQuestion, L"Delete the %s zone %s?").GetString(), sideName().GetString(),
                    currentZone_->getName().GetString());
    if (box.AskYesNo(question) != 1) return;
    ZoneCollection& zones = currentZones_->zone();
    for (int i = 0; i < zones.GetCount(); ++i) {
        if (zones.GetAt(i) != currentZone_) continue;
        // Takes the zone out of the collection before the delete, so that no freed pointer stays
        // in it. The graphics go first, as their key is lost with the zone.
        Zone* removed = zones.ReleaseAt(i);
        if (removed->getNDCkey()) plg::DeleteByKey(removed->getNDCkey());
        delete removed;
        break;
    }
    currentZone_ = nullptr;
    currentRow_ = 0;
    updateMenu();
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

// Empties a set but keeps the set itself, so leftZones_, rightZones_ and currentZones_ stay valid.
// The caller refills the grid if this side is shown.
void CTemplateTool::freeZones(Zones& set) {
    // The grid and the current zone let go of the zones first.
    ZoneCollection& zones = set.zone();
    for (int i = 0; i < zones.GetCount(); ++i) {
        Zone* z = zones.GetAt(i);
        if (z == currentZone_) {
            currentZone_ = nullptr;
            currentRow_ = 0;
        }
        if (z && z->getNDCkey()) plg::DeleteByKey(z->getNDCkey());
    }
    if (&set == currentZones_) grid_.DeleteNonFixedRows();
    zones.DeleteContents();
    updateMenu();
}

void CTemplateTool::OnDeleteAllZones() {
    if (!currentZones_) return;
    CPrompt box(GetTitle(), this, 4);
    CString question;
    question.Format(text(kDeleteAllQuestion, L"Delete all %s zones?").GetString(), sideName().GetString());
    if (box.AskYesNo(question) != 1) return;
    freeZones(*currentZones_);
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

// Replaces the zones of one side by copies of the other's, asking first if there is anything to
// lose. from and to must be different sets, as to is emptied before from is read.
void CTemplateTool::copySide(Zones* from, Zones* to, UINT question, const wchar_t* fallback) {
    if (!from || !to) return;
    if (to->zone().GetCount() > 0) {
        CPrompt box(text(kCopyTitle, L"Copy zones"), this, 4);
        if (box.AskYesNo(text(question, fallback)) != 1) return;
    }
    freeZones(*to);
    const std::vector<Zone*> zones = [&] {
        std::vector<Zone*> list;
        for (int i = 0; i < from->zone().GetCount(); ++i)
            list.push_back(from->zone().GetAt(i));
        return list;
    }();
    for (Zone* zone : zones) {
        if (!zone) continue;
        auto* copy = new Zone(*zone);
        copy->setParent(to);
        // The copy must not share the source's graphics key, or deleting the copy would delete the
        // graphics of the source.
        copy->setNDCkey(0);
        to->zone().AddTail(copy);
    }
    // The side shown was emptied above: its rows come back from the copies.
    if (to == currentZones_) FillZoneGrid(nullptr, 0);
    DrawPreview();
}

void CTemplateTool::OnCopyToRight() {
    copySide(leftZones_, rightZones_, kCopyLeftToRight, L"Replace the right zones by the left ones?");
}

void CTemplateTool::OnCopyToLeft() {
    copySide(rightZones_, leftZones_, kCopyRightToLeft, L"Replace the left zones by the right ones?");
}

// Moves the current zone by one shown row, by swapping priorities with the zone there: 3000 and
// 2000 change places, and no other zone is renumbered. Zones that do not cover the station have no
// row and are stepped over. At the first and last rows nothing happens.
void CTemplateTool::moveZone(int step) {
    if (!currentZone_) return;
    const int other = currentRow_ + step;
    if (other < 1 || other >= grid_.GetRowCount()) return;
    auto* neighbour = reinterpret_cast<Zone*>(grid_.GetItemData(other, kNameColumn));
    if (!neighbour) return;
    const int priority = currentZone_->getPriority();
    currentZone_->setPriority(neighbour->getPriority());
    neighbour->setPriority(priority);
    // Set before the refill, since writeRow puts the current mark on this row.
    currentRow_ = other;
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

void CTemplateTool::OnMoveZoneUp() {
    moveZone(-1);
}

void CTemplateTool::OnMoveZoneDown() {
    moveZone(1);
}

// Hands the current zone to the zone editor, which is created on first use and kept. This dialog
// is closed meanwhile, and OnZoneEditorClosed shows it again.
void CTemplateTool::OnEditZone() {
    if (!currentZone_) {
        CPrompt box(GetTitle(), this, 4);
        box.ShowMessage(text(kNoZone, L"Tap a zone in the list first."));
        return;
    }
    if (!zoneEditor_) zoneEditor_ = std::make_unique<CZoneEditorDlg>();
    CloseModeless();
    zoneEditor_->ShowModeless(1);
    zoneEditor_->SetZone(currentZone_, this);
}

Alignment* CTemplateTool::ZoneAlignment() const {
    return alignment_;
}

// Rebuilds the grid instead of rewriting it, so that a changed station range or priority shows as
// rows gained, lost or moved.
void CTemplateTool::OnZoneEditorClosed() {
    ShowModeless(1);
    FillZoneGrid(nullptr, 0);
    DrawPreview();
}

// Draws the section at station_ and fits the view to it. The template draws into the preview's
// segment, then the centre line and the current zone's marker are added on top. The extents are
// read from the template after the drawing.
void CTemplateTool::DrawPreview() {
    if (!template_) return;
    SectionFrame frame{kNone, -kNone, kNone, -kNone};
    const plg::Key segment = preview_.GetWindowKey();
    if (segment) {
        plg::OpenSegmentByKey(segment);
        // Clears the last drawing, the segments below included; without it the sections of earlier
        // stations would pile up.
        plg::FlushContents(".", "geometry,segments");
        plg::SetColor("markers=blue,lines=dark blue");
        plg::SetMarkerSymbol("[*]");
        plg::SetLineWeight(1.0f);
        plg::SetMarkerSize(3.0f);
        plg::SetVisibility("lines=on,markers=on");
        template_->DrawSection(station_, 0.0, 1.0, stationMode_);
    } else {
        // Without a window to draw in, the extents are still worked out, as the lines below read
        // them.
        template_->ComputeSectionExtents(station_, stationMode_);
    }
    frame = completeFrame({template_->GetMinOffset(), template_->GetMaxOffset(),
                           template_->GetMinVertOffset(), template_->GetMaxVertOffset()});
    const double range = frame.high - frame.low;
    if (segment) {
        plg::OpenSegment("cl");
        plg::SetColor("line=black");
        plg::SetLineWeight(1.0f);
        // The line at offset 0 runs 20 ranges past the section both ways, so it still crosses the
        // view when zoomed out: heights of -2 to 2 give -82 to 82.
        plg::InsertLine({0.0f, float(frame.low - 20.0 * range), 0.0f},
                        {0.0f, float(frame.high + 20.0 * range), 0.0f});
        plg::CloseSegment();
        if (currentZone_ && currentZones_) {
            plg::OpenSegment("currentzone");
            plg::SetColor("marker=red");
            plg::SetLinePattern("...");
            plg::SetMarkerSymbol("[*]");
            plg::SetMarkerSize(4.0f);
            double inner = 0.0;
            double offset = currentZones_->getZoneOffset(currentZone_, station_, stationMode_);
            // Left of the centre line is negative in the drawing: an offset of 3.5 goes to -3.5.
            if (currentZones_->getSide() == ZonesQV::kLeft) offset = -offset;
            const double height =
                currentZones_->getZoneVertOffset(currentZone_, station_, &inner, stationMode_);
            plg::InsertMarker({float(offset), float(height), 0.0f});
            plg::CloseSegment();
        }
        // Closes the preview's own segment, opened by key above; the two inner ones are closed
        // where they were opened.
        plg::CloseSegment();
    }
    // A tenth of the height is left free above and below: -2 to 2 is viewed as -2.4 to 2.4.
    const double margin = 0.1 * range;
    if (frame.left >= frame.right) frame.right = 2.0 * std::fabs(frame.left) + frame.left;
    if (frame.low >= frame.high) frame.high = 2.0 * std::fabs(frame.low) + frame.low;
    roadedit::RoadPreviewServices::Current().ViewWindow(preview_, frame.left, frame.low - margin, frame.right,
                                                        frame.high + margin);
}

// The zones already hold the edits, so only the result is set.
void CTemplateTool::OnOK() {
    result_ = 1;
    closeEditor();
}

void CTemplateTool::OnCancel() {
    result_ = 0;
    if (template_ && backup_) {
        // The grid and the current zone point at zones that the copy-back frees.
        grid_.DeleteNonFixedRows();
        currentZone_ = nullptr;
        currentRow_ = 0;
        // Must come before the copy-back: the graphics are found through the zones that it
        // replaces.
        template_->EraseZoneGraphics();
        template_->CopyFrom(*backup_);
    }
    closeEditor();
}

// Ends the session for both results. The zone pointers and rows are dropped, the dialog closes,
// and only then is the owner shown and told. template_ and alignment_ are kept, as they are used
// below.
void CTemplateTool::closeEditor() {
    // OnCancel has erased the zone graphics by now, so this is for OK.
    if (template_ && result_ == 1) template_->EraseZoneGraphics();
    backup_.reset();
    currentZone_ = nullptr;
    currentRow_ = 0;
    leftZones_ = rightZones_ = currentZones_ = nullptr;
    grid_.DeleteNonFixedRows();
    CloseModeless();
    if (owner_) {
        owner_->ShowOwner();
        owner_->OnTemplateEditorClosed(template_, result_, 1);
    }
    if (NDCModel* model = CMapServices::Current().GetMapModel()) {
        model->ClearConstructionLines(kConstructionLayer);
        // The flush acts on the segment open at that moment, so the work area has to be declared
        // before it and still be in scope.
        NDCModelWorkArea section(*model, "xsect");
        plg::FlushContents(".", "everything");
    }
    // The alignment's station marks go with the editor.
    if (alignment_) {
        roadedit::RoadPreviewServices::Current().ClearMarkers(roadedit::kStartMarker);
        roadedit::RoadPreviewServices::Current().ClearMarkers(roadedit::kEndMarker);
    }
}

// Places everything from the body's rectangle, top down: two rows of controls, the grid, then the
// preview at the bottom. The footer buttons lie just below the body.
void CTemplateTool::OnLayout(const CRect& body) {
    using dlgscale::X;
    using dlgscale::Y;
    const int h = CXGDialog::GetButtonHeight();
    // The side buttons and the station mode on the first row, the station field and the slider
    // under them, both rows as wide as the body.
    const int rowHeight = Y(20);
    // A body 300 wide gives three buttons a pitch of 100 each, less a small gap.
    const int third = body.Width() / 3;
    CWnd* top[] = {GetDlgItem(kLeftSide), GetDlgItem(kRightSide), GetDlgItem(kStationMode)};
    for (int i = 0; i < 3; ++i)
        if (top[i])
            top[i]->MoveWindow(body.left + X(2) + i * third, body.top + Y(2), third - X(2), rowHeight);
    const int fieldTop = body.top + Y(4) + rowHeight;
    const int fieldWidth = body.Width() * 2 / 5;
    if (stationField_.GetSafeHwnd())
        stationField_.MoveWindow(body.left + X(2), fieldTop, fieldWidth, rowHeight);
    if (slider_.GetSafeHwnd()) {
        const int left = body.left + X(4) + fieldWidth;
        // On a very narrow body the width left over could be negative, hence the lower bound of 0,
        // as for the grid below.
        slider_.MoveWindow(left, fieldTop, std::max(int(body.right) - X(5) - left, 0), rowHeight);
    }
    const int gridTop = fieldTop + rowHeight + Y(2);
    // One and a half button heights, or 0 while hidden, when the grid gets the room.
    const int previewHeight = IsPreviewShown() ? int(1.5 * h) : 0;
    grid_.MoveWindow(body.left + X(1), gridTop, std::max(body.Width() - X(2), 0),
                     std::max(int(body.bottom) - gridTop - previewHeight - Y(2), 0));
    // The five columns share the width, so the vertical distance stays in sight on a narrow screen.
    const int columnWidth = std::max(body.Width() - X(6), 0) / 5;
    for (int col = 0; col <= kDistanceColumn; ++col)
        grid_.SetColumnWidth(col, columnWidth);
    if (preview_.GetSafeHwnd()) {
        preview_.ShowWindow(previewHeight ? SW_SHOW : SW_HIDE);
        if (previewHeight)
            preview_.MoveWindow(body.left + X(1), body.bottom - previewHeight - Y(1), body.Width() - X(2),
                                previewHeight);
    }
    const int w = body.Width() / 4;
    CWnd* footer[] = {GetFooterButton(IDOK), &menuButton_, &previewButton_, GetFooterButton(IDCANCEL)};
    for (int i = 0; i < 4; ++i)
        if (footer[i] && footer[i]->GetSafeHwnd())
            footer[i]->MoveWindow(body.left + i * w + X(1), body.bottom + Y(1), w - X(2), h);
}
