/*
 * Edits a vertical profile in a grid, with a graph of the profile and a station query beside it.
 * SetProfile stores a backup and starts the display; grid edits, additions and deletions then
 * change the profile directly, and Cancel copies the backup over it. The grid has two layouts,
 * elements or high and low points, and highLowShown decides which one the handlers assume. The
 * members selected_, station_ and elevation_ tie the parts together: handlers set them first, then
 * call UpdateControls and DrawProfile, which read them. Stations are kept in internal form and
 * converted by displayStation for showing.
 */
#include "program/roads/CProfileEditor.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CircCurve.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/UnsymParaCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using roadedit::IsDefined;
using roadedit::kUndefined;

enum Text : UINT {
    kAddTip = 23889,
    kInsertTip = 23890,
    kDeleteTip = 23891,
    kStationTip = 23892,
    kHighLowTip = 23894,
    kTitlePrefix = 23895,
    kKindHeader = 23896,
    kStationHeader = 23897,
    kElevationHeader = 23898,
    kGradeHeader = 23899,
    kLengthHeader = 23900,
    kLengthOutHeader = 23901,
    kPVIText = 23902,
    kParabolaText = 23903,
    kUnsymText = 23904,
    kCircularText = 23905,
    kPointHeader = 23906,
    kHighText = 23909,
    kLowText = 23910,
    kInvalid = 23911,
    kDeleteTitle = 23912,
    kDeleteQuestion = 23913,
};

constexpr const wchar_t* kHelpPage = L"manual_entry_vertical_profile.htm";
constexpr const wchar_t* kStationError = L"Station Error";
constexpr UINT kKeypadMode = 256;
constexpr COLORREF kReadOnlyBackground = RGB(230, 230, 230);
constexpr double kFlatRange = 1e-4;
constexpr double kFlatFrame = 2.0;
constexpr double kFrameMargin = 0.05;
constexpr double kSameDistance = 1e-5;

// Turns whatever IsDefined rejects into the one value kUndefined, so the rest of the code can pass
// it on and test it in a uniform way.
double stationOf(const Object* element) {
    const double value = ProfAlign::GetStation(element);
    return IsDefined(value) ? value : kUndefined;
}

double elevationOf(const Object* element) {
    const double value = ProfAlign::GetElev(element);
    return IsDefined(value) ? value : kUndefined;
}

// Needs both the presence flag and a usable number; otherwise the cell is filled from kUndefined.
double defined(bool has, double value) {
    return has && IsDefined(value) ? value : kUndefined;
}

CString kindText(const Object* element) {
    if (dynamic_cast<const ParaCurve*>(element)) return CLoadStr(kParabolaText, L"Parabola");
    if (dynamic_cast<const UnsymParaCurve*>(element)) return CLoadStr(kUnsymText, L"Unsym. parabola");
    if (dynamic_cast<const CircCurve*>(element)) return CLoadStr(kCircularText, L"Circular curve");
    // An element that is none of the three curve types is labelled as a plain PVI.
    return CLoadStr(kPVIText, L"PVI");
}

// Gives the grade in percent from the earlier element to this one: 102 at station 200 after 100 at
// station 100 gives 2.0000. The text stays empty for the first element, which has no earlier
// elevation, and for stations closer than kSameDistance, where the division would have no useful
// result.
CString gradeText(double elevation, double station, double earlierElevation, double earlierStation) {
    CString text;
    if (!IsDefined(elevation) || !IsDefined(earlierElevation) ||
        std::fabs(station - earlierStation) < kSameDistance)
        return text;
    text.Format(L"%.4f", (elevation - earlierElevation) / (station - earlierStation) * 100.0);
    return text;
}

void stationError(const CString& message) {
    CPrompt box(kStationError, nullptr, 4);
    box.ShowSingleChoice(message, CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
}

} // namespace

CProfileEditor::CProfileEditor()
    : CXGDialog(kTemplate, nullptr), station_(kUndefined), elevation_(kUndefined) {
    std::fill(std::begin(frame_), std::end(frame_), kUndefined);
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* info = reinterpret_cast<const GV_DISPINFO*>(header);
        OnGridEndEdit(info->item.row, info->item.col, info->item.strText);
    });
    // The command is captured by value because the loop variable is gone by the time a menu entry
    // is chosen.
    for (UINT command : {kAddPVI, kAddParabola, kAddUnsymParabola, kAddCircular})
        MapCommand(command, [this, command] { AddElement(command); });
    // The Add and Insert buttons share one menu of element kinds, so the menu command alone does
    // not tell them apart. The button pressed leaves its choice in addMode_, which AddElement
    // reads.
    MapCommand(kAddButton, [this] { addMode_ = 1; });
    MapCommand(kInsertButton, [this] { addMode_ = 0; });
    MapCommand(kDeleteButton, [this] { OnDelete(); });
    MapCommand(kStationToggle, [this] { UpdateControls(); });
    MapCommand(kHighLowToggle, [this] { OnHighLowToggled(); });
    MapControl(EN_KILLFOCUS, kStationField, [this] { OnStationKillFocus(); });
    kindMenu_.CreatePopupMenu();
    kindMenu_.AppendMenu(MF_STRING, kAddPVI, CLoadStr(kPVIText, L"PVI"));
    kindMenu_.AppendMenu(MF_STRING, kAddParabola, CLoadStr(kParabolaText, L"Parabola"));
    kindMenu_.AppendMenu(MF_STRING, kAddUnsymParabola, CLoadStr(kUnsymText, L"Unsym. parabola"));
    kindMenu_.AppendMenu(MF_STRING, kAddCircular, CLoadStr(kCircularText, L"Circular curve"));
}

CProfileEditor::~CProfileEditor() = default;

BOOL CProfileEditor::OnInitDialog() {
    selected_ = nullptr;
    SetLayoutPending();
    // The grid is created with a placeholder size and handed over before the base initialisation
    // runs, because the base looks for the body control there. OnLayout gives it its real place.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    SetOkButton(CString());
    SetCancelButton(CString());
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    const struct {
        UINT id;
        UINT tip;
        const wchar_t* text;
    } buttons[] = {{kAddButton, kAddTip, L"Add an element"},
                   {kInsertButton, kInsertTip, L"Insert an element"},
                   {kDeleteButton, kDeleteTip, L"Delete the element"}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons_[i] = std::make_unique<CBtn>();
        buttons_[i]->Initialize(this, buttons[i].id, 0, CLoadStr(buttons[i].tip, buttons[i].text), 0, 0, 1);
        // Delete acts on the selected element and has no kind to choose, so it gets no menu.
        if (buttons[i].id != kDeleteButton) buttons_[i]->SetMenu(&kindMenu_, this);
    }
    stationToggle_.SubclassDlgItem(kStationToggle, this);
    highLow_.SubclassDlgItem(kHighLowToggle, this);
    stationToggle_.SetCheck(0);
    // The graph is attached only if the template has the control; the drawing and layout code
    // therefore checks the graph before using it.
    if (GetDlgItem(kGraph)) graph_.SubclassDlgItem(kGraph, this);
    stationField_.SubclassDlgItem(kStationField, this);
    stationField_.Init(kKeypadMode, this);
    return TRUE;
}

void CProfileEditor::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kStationField, m_stationText);
    DDX_Text(dx, kElevationField, m_elevationText);
}

// Pointers to the alignment, profile and opener are kept without ownership and must outlive the
// edit. A null profile ends the set-up after the pointers are stored, so no backup is made for it.
void CProfileEditor::SetProfile(AlignmentQV* alignment, ProfAlignQV* profile, CRoadEditorOwner* opener) {
    alignment_ = alignment;
    profile_ = profile;
    opener_ = opener;
    selected_ = nullptr;
    if (!profile_) return;
    SetTitle(CString(CLoadStr(kTitlePrefix, L"Profile: ")) + profile_->getName());
    // The backup is a separate profile under the same parent, filled by Copy. It has to exist
    // before the first edit, since edits go straight into the profile.
    backup_ = std::make_unique<ProfAlignQV>(profile_->getParent());
    backup_->Copy(profile_);
    // The query starts at the alignment's start station, or at 0 when there is none, so that the
    // first drawing can already show a station line.
    station_ = alignment_ && alignment_->hasValue_StaStart() ? alignment_->getStaStart() : 0.0;
    elevation_ = elevationAt(station_);
    // Must come before RefreshList, which reads this check to choose the layout.
    if (highLow_.GetSafeHwnd()) highLow_.SetCheck(0);
    RefreshList();
    UpdateControls();
    DrawProfile();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Reports the element layout as long as the toggle has no window, so the list can be filled before
// the dialog exists.
int CProfileEditor::highLowShown() const {
    return highLow_.GetSafeHwnd() && highLow_.GetCheck() == 1 ? 1 : 0;
}

// For display only: the result must not be stored back into station_ or an element, which hold
// internal stations. Undefined values pass through unconverted.
double CProfileEditor::displayStation(double internal) const {
    if (!IsDefined(internal) || !alignment_) return internal;
    return alignment_->ApplyStationEquations(internal, 0, nullptr);
}

// The profile is asked by distance, so the internal station is converted first. The result is
// kUndefined when the profile gives no elevation there, which callers use as the sign to draw
// nothing.
double CProfileEditor::elevationAt(double station) const {
    if (!profile_ || !IsDefined(station)) return kUndefined;
    double elevation = kUndefined;
    return profile_->GetElevationAtStation(&elevation, profile_->StationToDistance(station)) ? elevation
                                                                                             : kUndefined;
}

void CProfileEditor::RefreshList() {
    if (highLowShown())
        FillHighLowList();
    else
        FillElementList();
}

void CProfileEditor::FillElementList() {
    using namespace roadedit;
    ResetGrid(grid_,
              {CLoadStr(kKindHeader, L"Kind"), L"Internal", CLoadStr(kStationHeader, L"Station"),
               CLoadStr(kElevationHeader, L"Elevation"), CLoadStr(kGradeHeader, L"Grade %"),
               CLoadStr(kLengthHeader, L"Length"), CLoadStr(kLengthOutHeader, L"Length out"), L"Radius"},
              2, false);
    // The internal station stays in the row but is hidden by a zero width; users see the converted
    // station in the next column.
    grid_.SetColumnWidth(kInternalColumn, 0);
    if (!profile_) return grid_.Refresh();
    double lastElevation = kUndefined, lastStation = kUndefined;
    const PVIElementCollection& elements = profile_->PVIElements();
    for (int i = 0; i < elements.GetCount(); ++i) {
        Object* element = elements.GetAt(i);
        const int row = grid_.InsertRow(kindText(element));
        // The row carries the element's address, through which clicks and edits reach the model.
        // The list must be refilled after an element is deleted, or a row would keep a dangling
        // address.
        grid_.SetItemData(row, 0, LPARAM(element));
        const double station = stationOf(element);
        const double elevation = elevationOf(element);
        bool lengthIn = false, lengthOut = false, radius = false;
        if (auto* c = dynamic_cast<ParaCurve*>(element)) {
            lengthIn = true;
            grid_.SetItemText(row, kLengthColumn, LengthText(defined(c->hasValue_Length(), c->getLength())));
        } else if (auto* u = dynamic_cast<UnsymParaCurve*>(element)) {
            lengthIn = lengthOut = true;
            grid_.SetItemText(row, kLengthColumn,
                              LengthText(defined(u->hasValue_LengthIn(), u->getLengthIn())));
            grid_.SetItemText(row, kLengthOutColumn,
                              LengthText(defined(u->hasValue_LengthOut(), u->getLengthOut())));
        } else if (auto* r = dynamic_cast<CircCurve*>(element)) {
            radius = true;
            grid_.SetItemText(row, kRadiusColumn, LengthText(defined(r->hasValue_Radius(), r->getRadius())));
        }
        // One flag per column from station to radius, in column order. The grade is always derived
        // and so locked. For a parabola the length is open while length out and radius are grey;
        // for a circular curve just the radius of those three is open.
        const bool editable[] = {true, true, false, lengthIn, lengthOut, radius};
        for (int col = kStationColumn; col <= kRadiusColumn; ++col) {
            const bool open = editable[col - kStationColumn];
            grid_.SetCellReadOnly(row, col, open ? FALSE : TRUE, open ? CLR_DEFAULT : kReadOnlyBackground);
        }
        // A newly added element has no station yet: its row shows the kind and any lengths, and it
        // does not become the base for the next grade. With stations 100, undefined and 200, the
        // third row's grade is measured from the first.
        if (!IsDefined(station)) continue;
        grid_.SetItemText(row, kInternalColumn, StationText(station));
        grid_.SetItemText(row, kStationColumn, StationText(displayStation(station)));
        grid_.SetItemText(row, kElevationColumn, LengthText(elevation));
        grid_.SetItemText(row, kGradeColumn, gradeText(elevation, station, lastElevation, lastStation));
        lastElevation = elevation;
        lastStation = station;
    }
    grid_.Refresh();
}

void CProfileEditor::FillHighLowList() {
    using namespace roadedit;
    ResetGrid(grid_,
              {CLoadStr(kPointHeader, L"Point"), L"Internal", CLoadStr(kStationHeader, L"Station"),
               CLoadStr(kElevationHeader, L"Elevation")},
              0, true);
    // The second column keeps the internal station for OnGridClick, while the visible station has
    // the station equations applied.
    grid_.SetColumnWidth(1, 0);
    // The points are read as a sequence: the reset starts it, and each call in the loop delivers
    // one point until it returns false. An empty profile is not asked at all and leaves just the
    // header.
    if (profile_ && profile_->PVIElements().GetCount() > 0 && profile_->ResetHighLowPoints()) {
        double station = 0.0, elevation = 0.0;
        int high = 0;
        while (profile_->NextHighLowPoint(&station, &elevation, &high)) {
            const int row =
                grid_.InsertRow(high == 1 ? CLoadStr(kHighText, L"High") : CLoadStr(kLowText, L"Low"));
            grid_.SetItemText(row, 1, StationText(station));
            grid_.SetItemText(row, 2, StationText(displayStation(station)));
            grid_.SetItemText(row, 3, LengthText(elevation));
        }
    }
    grid_.ExpandColumnsToFit();
    grid_.Refresh();
}

void CProfileEditor::OnGridClick(int row, int col) {
    // Row 0 is the header.
    if (row < 1 || row >= grid_.GetRowCount()) return;
    selected_ = nullptr;
    if (highLowShown()) {
        const CString internal = grid_.GetItemText(row, 1);
        if (!internal.IsEmpty()) {
            station_ = roadedit::ParseLength(internal);
            elevation_ = elevationAt(station_);
            DrawProfile();
        }
    } else {
        Object* element = reinterpret_cast<Object*>(grid_.GetItemData(row, 0));
        // A click on the kind marks the whole row, while a click on a value leaves the selection
        // to the grid.
        if (col == 0 || col == 1) grid_.SetSelectedRange(row, 1, row, grid_.GetColumnCount() - 1);
        selected_ = element;
        // An element without a station gives undefined station and elevation, so DrawProfile
        // leaves out the station line.
        station_ = element ? stationOf(element) : kUndefined;
        elevation_ = elevationAt(station_);
        DrawProfile();
        UpdateControls();
    }
    // Both layouts have the station in column 2 and the elevation in column 3, so the query fields
    // can be filled the same way for either.
    m_stationText = grid_.GetItemText(row, 2);
    m_elevationText = grid_.GetItemText(row, 3);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CProfileEditor::OnGridEndEdit(int row, int col, const CString& text) {
    using namespace roadedit;
    // Rows of the high and low list are results and carry no element, so there is nothing to edit
    // in that layout.
    if (row < 1 || highLowShown()) return;
    auto* element = reinterpret_cast<VerticalElement*>(grid_.GetItemData(row, 0));
    if (!element) return;
    if (col == kStationColumn) {
        double internal = kUndefined;
        CString message;
        // On failure the reason is shown and the handler leaves before the element, the selection
        // or the drawing is touched.
        if (!alignment_ || !alignment_->GetInternalStation(text, &internal, &message)) {
            stationError(message);
            return;
        }
        grid_.SetItemText(row, kInternalColumn, StationText(internal));
        // The typed text is replaced by the station formatted from the converted value, so the
        // cell has the same form as after a refill.
        grid_.SetItemText(row, kStationColumn, StationText(displayStation(internal)));
        element->setStation(internal);
    } else if (col == kElevationColumn) {
        const double value = ParseLength(text);
        grid_.SetItemText(row, col, LengthText(value));
        // The first element sits in row 1 and has no predecessor to measure a grade from. The new
        // value is passed in directly because the element still holds its old elevation at this
        // point.
        if (row >= 2) {
            auto* previous = reinterpret_cast<Object*>(grid_.GetItemData(row - 1, 0));
            grid_.SetItemText(
                row, kGradeColumn,
                gradeText(value, stationOf(element), elevationOf(previous), stationOf(previous)));
        }
        element->setElevation(value);
    } else if (col == kLengthColumn || col == kLengthOutColumn || col == kRadiusColumn) {
        const double value = ParseLength(text);
        grid_.SetItemText(row, col, LengthText(value));
        // The same column means different things by type: the length column sets the full length
        // of a parabola but the incoming length of an unsymmetrical one. The casts pick the setter
        // that fits.
        if (auto* c = dynamic_cast<ParaCurve*>(element); c && col == kLengthColumn) c->setLength(value);
        if (auto* u = dynamic_cast<UnsymParaCurve*>(element)) {
            if (col == kLengthColumn) u->setLengthIn(value);
            if (col == kLengthOutColumn) u->setLengthOut(value);
        }
        if (auto* r = dynamic_cast<CircCurve*>(element); r && col == kRadiusColumn) r->setRadius(value);
    } else {
        return;
    }
    // The edited element becomes the selected one, so its station line and curve ends are redrawn
    // with the new values.
    selected_ = element;
    station_ = stationOf(element);
    elevation_ = elevationAt(station_);
    UpdateControls();
    DrawProfile();
}

// Creates an element of the chosen kind and places it in the profile. It starts without station
// and elevation, which the user then types into the new row; OnOK checks the order of stations
// later.
void CProfileEditor::AddElement(UINT command) {
    if (!profile_) return;
    VerticalElement* element = nullptr;
    if (command == kAddParabola)
        element = new ParaCurve(profile_);
    else if (command == kAddUnsymParabola)
        element = new UnsymParaCurve(profile_);
    else if (command == kAddCircular)
        element = new CircCurve(profile_);
    else
        element = new PVI(profile_);
    element->setStation(kUndefined);
    element->setElevation(kUndefined);
    PVIElementCollection& elements = profile_->PVIElements();
    // The default position is the end. In insert mode the selected element's index replaces it:
    // with four elements and the third selected, Insert uses index 2 and Add uses index 4. Insert
    // without a selection also appends.
    int before = elements.GetCount();
    for (int i = 0; addMode_ == 0 && i < elements.GetCount(); ++i)
        if (elements.GetAt(i) == selected_) before = i;
    elements.InsertAt(before, element);
    selected_ = nullptr;
    RefreshList();
    UpdateControls();
    DrawProfile();
}

void CProfileEditor::OnDelete() {
    if (!selected_ || !profile_) return;
    CString question;
    question.Format(CLoadStr(kDeleteQuestion, L"Delete the element at %s, %s?").GetString(),
                    roadedit::StationText(displayStation(stationOf(selected_))).GetString(),
                    roadedit::LengthText(elevationOf(selected_)).GetString());
    CPrompt box(CLoadStr(kDeleteTitle, L"Delete"), this, 4);
    // Any answer other than yes leaves the profile and the selection unchanged.
    if (box.AskYesNo(question) != 1) return;
    PVIElementCollection& elements = profile_->PVIElements();
    for (int i = 0; i < elements.GetCount(); ++i)
        if (elements.GetAt(i) == selected_) delete elements.ReleaseAt(i);
    // Must be cleared before the calls below: DrawProfile can reach markCurveEnds, which casts
    // selected_ and would read the deleted element.
    selected_ = nullptr;
    RefreshList();
    UpdateControls();
    DrawProfile();
}

void CProfileEditor::OnStationKillFocus() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // Starts from undefined, so an empty field or a station that cannot be converted clears the
    // query, including the old elevation.
    station_ = kUndefined;
    elevation_ = kUndefined;
    if (!m_stationText.IsEmpty() && alignment_) {
        double internal = kUndefined;
        CString message;
        if (alignment_->GetInternalStation(m_stationText, &internal, &message))
            station_ = internal;
        else
            stationError(message);
    }
    if (IsDefined(station_)) elevation_ = elevationAt(station_);
    // Both fields are rewritten from the result, which puts the typed station into standard form
    // and shows the elevation found for it.
    m_stationText = roadedit::StationText(displayStation(station_));
    m_elevationText = roadedit::LengthText(elevation_);
    // The query stands for a free station, not an element, so the drawing shows the station line
    // without curve ends.
    selected_ = nullptr;
    RefreshList();
    UpdateControls();
    DrawProfile();
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CProfileEditor::OnHighLowToggled() {
    selected_ = nullptr;
    RefreshList();
    UpdateControls();
}

void CProfileEditor::UpdateControls() {
    if (!GetSafeHwnd()) return;
    const BOOL elements = highLowShown() ? FALSE : TRUE;
    // Insert and Delete need an element to work on; Add needs just the element layout.
    const BOOL selected = elements && selected_ ? TRUE : FALSE;
    if (CWnd* add = GetDlgItem(kAddButton)) add->EnableWindow(elements);
    if (CWnd* insert = GetDlgItem(kInsertButton)) insert->EnableWindow(selected);
    if (CWnd* remove = GetDlgItem(kDeleteButton)) remove->EnableWindow(selected);
    // The query fields and the graph share the same area of the dialog, so one is hidden whenever
    // the other is shown.
    const int query = stationToggle_.GetSafeHwnd() && stationToggle_.GetCheck() == 1;
    for (UINT id : {kStationLabel, kElevationLabel, kStationField, kElevationField})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(query ? SW_SHOW : SW_HIDE);
    if (graph_.GetSafeHwnd()) graph_.ShowWindow(query ? SW_HIDE : SW_SHOW);
}

void CProfileEditor::DrawProfile() {
    if (!profile_ || !graph_.GetWindowKey()) return;
    plg::OpenSegmentByKey(graph_.GetWindowKey());
    // Empties the graph's segment with its subsegments first; otherwise the station line and curve
    // marks of earlier drawings would pile up.
    plg::FlushContents(".", "geometry,segments");
    plg::SetVisibility("markers=on,lines=on");
    plg::SetColor("lines=blue");
    profile_->DrawProfileView(1.0);
    // The extents are read before the station line is drawn, because that line and those of the
    // curve ends start at the least elevation, frame_[2].
    frame_[0] = profile_->GetExtent(ProfAlignQV::kLeastStation);
    frame_[1] = profile_->GetExtent(ProfAlignQV::kGreatestStation);
    frame_[2] = profile_->GetExtent(ProfAlignQV::kLeastElevation);
    frame_[3] = profile_->GetExtent(ProfAlignQV::kGreatestElevation);
    plg::OpenSegment("sta");
    plg::SetColor("lines=red,markers=black");
    plg::SetMarkerSymbol("()");
    plg::SetMarkerSize(1.0f);
    if (IsDefined(station_) && IsDefined(elevation_)) {
        const plg::Point top{float(station_), float(elevation_), 0};
        plg::InsertLine({float(station_), float(frame_[2]), 0}, top);
        plg::InsertMarker(top);
        // Called while the "sta" segment is open, so the curve end segments become its children
        // and take over its attributes unless they set their own.
        markCurveEnds();
    }
    plg::CloseSegment();
    plg::CloseSegment();
    // A level profile has no height to scale to, so the frame is opened by kFlatFrame: 100 to 100
    // becomes 100 to 102. A profile of no length is treated the same way below.
    if (IsDefined(frame_[3]) && std::fabs(frame_[3] - frame_[2]) < kFlatRange)
        frame_[3] = frame_[2] + kFlatFrame;
    if (IsDefined(frame_[1]) && std::fabs(frame_[1] - frame_[0]) < kFlatRange)
        frame_[1] = frame_[0] + kFlatFrame;
    // Without extents, as for a profile with nothing to draw, the view keeps its former window.
    if (!IsDefined(frame_[1]) || !IsDefined(frame_[3])) return;
    graph_.SetViewWindow(frame_[0], frame_[1], frame_[2], frame_[3], kFrameMargin, 1);
    graph_.Redraw();
}

// Marks where the selected curve begins and ends. A plain PVI or no selection fails all three
// casts and draws nothing.
void CProfileEditor::markCurveEnds() {
    double ends[2] = {kUndefined, kUndefined};
    const char* symbol = "x";
    const double station = stationOf(selected_);
    if (auto* c = dynamic_cast<ParaCurve*>(selected_)) {
        // The length is split evenly about the station: 500 with a length of 200 gives ends at 400
        // and 600.
        ends[0] = station - c->getLength() * 0.5;
        ends[1] = station + c->getLength() * 0.5;
    } else if (auto* u = dynamic_cast<UnsymParaCurve*>(selected_)) {
        // The two sides have their own lengths: 500 with 80 in and 120 out gives 420 and 620.
        // Clearing the symbol leaves the marker to the one set on the enclosing segment.
        ends[0] = station - u->getLengthIn();
        ends[1] = station + u->getLengthOut();
        symbol = nullptr;
    } else if (auto* r = dynamic_cast<CircCurve*>(selected_)) {
        Object *first = nullptr, *second = nullptr, *after = nullptr;
        // A circular curve stores a radius, so its lengths depend on the grades before and after
        // it. Without a following element there is no second grade and no ends can be marked.
        if (!profile_->FindNeighbours(profile_->StationToDistance(station), &first, &second, &after) ||
            !after)
            return;
        // Has to run before the two lengths are read, since it works them out from the grades.
        r->CalcLengthInAndLengthOut(profile_->GetGrade(first, second), profile_->GetGrade(second, after));
        ends[0] = station - r->getLengthIn();
        ends[1] = station + r->getLengthOut();
    } else {
        return;
    }
    const char* names[] = {"bvc", "evc"};
    for (int i = 0; i < 2; ++i) {
        const double elevation = elevationAt(ends[i]);
        // An end where the profile has no elevation is skipped on its own; the other one is still
        // drawn.
        if (!IsDefined(elevation)) continue;
        plg::OpenSegment(names[i]);
        plg::SetColor("lines=grey");
        if (symbol) plg::SetMarkerSymbol(symbol);
        const plg::Point top{float(ends[i]), float(elevation), 0};
        plg::InsertMarker(top);
        plg::InsertLine({float(ends[i]), float(frame_[2]), 0}, top);
        plg::CloseSegment();
    }
}

// The edits are already in the profile, so accepting means checking it and reporting success. On a
// conflict the dialog stays open and the backup is kept, so Cancel still works.
void CProfileEditor::OnOK() {
    if (!profile_) return;
    if (Object* offending = profile_->FindConflictingElement()) {
        CPrompt box(GetTitle(), this, 4);
        box.ShowSingleChoice(
            CLoadStr(kInvalid,
                     L"The profile is not valid: stations must increase and curves may not overlap."),
            CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
        // The conflicting element can be found only in the element layout, whose rows carry
        // addresses. The toggle is cleared as well, so that handlers read the grid in that layout.
        if (highLow_.GetSafeHwnd()) highLow_.SetCheck(0);
        FillElementList();
        selectRowOf(offending);
        return;
    }
    result_ = 1;
    closeEditor();
}

// Finds the row by the address kept in its item data and makes the element current. Without a
// match the selection stays as it is.
void CProfileEditor::selectRowOf(const Object* element) {
    for (int row = 1; row < grid_.GetRowCount(); ++row) {
        if (grid_.GetItemData(row, 0) != LPARAM(element)) continue;
        grid_.SetFocusCell(row, 1);
        grid_.SetSelectedRange(row, 0, row, grid_.GetColumnCount() - 1);
        selected_ = const_cast<Object*>(element);
    }
}

void CProfileEditor::OnCancel() {
    // Copies into the existing profile object, so pointers held by the opener stay good. The
    // selection is dropped because the element it refers to may have been replaced by the copy.
    if (profile_ && backup_) profile_->Copy(backup_.get());
    selected_ = nullptr;
    result_ = 0;
    closeEditor();
}

// Reached from OK and Cancel after result_ is set. The backup is released here, so a restore must
// already have happened. The opener is shown before it refreshes and learns from the result
// whether the edit was accepted.
void CProfileEditor::closeEditor() {
    backup_.reset();
    CloseModeless();
    if (!opener_) return;
    opener_->ShowOwner();
    opener_->Refresh(alignment_, result_);
}

void CProfileEditor::OnLayout(const CRect& body) {
    const int h = CXGDialog::GetButtonHeight();
    const int gap = dlgscale::X(1);
    const int W = body.Width();
    const bool wide = roadedit::IsWideScreen();
    // The i-th of n buttons side by side across the body, one gap apart; the last takes what the
    // rounding leaves, so the row ends at the body's right edge.
    auto span = [&](int n, int i) {
        // With a width of 100, a gap of 1 and three buttons, each is 32 wide at 0, 33 and 66, and
        // the last is widened to 34.
        const int w = (W - (n - 1) * gap) / n;
        const int x = i * (w + gap);
        return std::pair{body.left + x, i == n - 1 ? W - x : w};
    };
    CWnd* side[] = {GetDlgItem(kAddButton), GetDlgItem(kInsertButton), GetDlgItem(kDeleteButton)};
    int gridTop = body.top, gridLeft = body.left, gridHeight = 0;
    // A wide screen stacks the three buttons in the left sixth and makes the grid as tall as the
    // stack. Otherwise they form a half-height row on top, and grid and graph share the space
    // beneath.
    if (wide) {
        const int w = W / 6;
        for (int i = 0; i < 3; ++i)
            if (side[i]) side[i]->MoveWindow(body.left, body.top + i * (h + gap), w, h);
        gridLeft = body.left + w + gap;
        gridHeight = 3 * h + 2;
    } else {
        for (int i = 0; i < 3; ++i)
            if (side[i]) {
                const auto [x, w] = span(3, i);
                side[i]->MoveWindow(x, body.top, w, h / 2);
            }
        gridTop = body.top + h / 2 + gap;
        gridHeight = (body.bottom - gridTop) / 2;
    }
    // Heights are clamped at zero, here and for the graph, because a very small body would make
    // them negative.
    grid_.MoveWindow(gridLeft, gridTop, body.right - gridLeft, std::max(gridHeight, 0));
    const int graphTop = gridTop + std::max(gridHeight, 0) + gap;
    // The bottom row takes the footer's place.
    const int bottomRow = body.bottom;
    const int graphHeight = std::max(bottomRow - gap - graphTop, 0);
    if (graph_.GetSafeHwnd()) graph_.MoveWindow(body.left, graphTop, W, graphHeight);
    CWnd* row[] = {GetFooterButton(IDOK), GetDlgItem(kStationToggle), GetDlgItem(kHighLowToggle),
                   GetFooterButton(IDCANCEL)};
    for (int i = 0; i < 4; ++i)
        if (row[i]) {
            const auto [x, w] = span(4, i);
            row[i]->MoveWindow(x, bottomRow, w, h);
        }
    const int labelWidth = W / 3;
    const int fieldHeight = dlgscale::Y(20);
    const struct {
        UINT label, field;
        // The centres of the two query rows, at one and two thirds of the graph's height: a graph
        // at 200 with height 300 puts them at 300 and 400.
        int at;
    } rows[] = {{kStationLabel, kStationField, graphTop + graphHeight / 3},
                {kElevationLabel, kElevationField, graphTop + 2 * graphHeight / 3}};
    for (const auto& r : rows) {
        if (CWnd* label = GetDlgItem(r.label))
            label->MoveWindow(body.left + 10, r.at - fieldHeight / 2, labelWidth, fieldHeight);
        if (CWnd* field = GetDlgItem(r.field))
            field->MoveWindow(body.left + 10 + labelWidth + 5, r.at - fieldHeight / 2, W - labelWidth - 25,
                              fieldHeight);
    }
}
