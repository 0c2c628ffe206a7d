/*
 * Computes points and parallel figures at an offset from a line and offers them for storing. Start
 * settles the line, either an alignment handed in or one built from a figure, and ApplyKind
 * arranges the fields for one of three calculations. Edits, side choices and point picks lead to
 * Recalculate, which clears the sketch, runs the calculation of the current kind and sets
 * m_resultReady, on which storing depends. m_writing is raised while the code fills controls
 * itself, so that their notifications do not start another round.
 */
#include "program/cogo/COffsetToolbar.h"

#include "platform/framework/WaitCursor.h"
#include "program/cogo/COffsetPointServices.h"
#include "program/cogo/CTemplateServices.h"
#include "program/drawing/NDCModel.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/SegmentPnt.h"

#include <algorithm>
#include <cmath>

using cogotools::Units;

namespace {

enum Text : UINT {
    kTextStationToPoint = 32103,
    kTextPointToStation = 32104,
    kTextOffsetFigure = 32105,
    kTextPickPoint = 32106,
    kTextArcTitle = 32120,
    kTextArcLimit = 32121,
    kTextArcLimitLeft = 32122,
    kTextArcLimitRight = 32123,
    kTextCornerFailed = 41000,
};
constexpr UINT kStoreIcon = 559, kStoreDisabledIcon = 3219, kCloseIcon = 593;
constexpr const char* kLayer = "offset";
constexpr const char* kDashed = "----";
constexpr const char* kMarker = NDCModel::kRingMarker;
constexpr int kLineColour = 1, kCopyColour = 3, kMarkerColour = 5;
// In the sketch the first rim marks a computed point, the second the point the user gave.
constexpr int kRimOffset = 3, kRimPoint = 1;
constexpr int kPickCode = 2382;
constexpr int kEntered = 6, kDtmNull = 0;
constexpr int kMaxWidth = 400;
// Edit notifications of the framework.
constexpr UINT kTextChanged = EN_CHANGE, kFocusLost = EN_KILLFOCUS, kFocusGained = EN_SETFOCUS;

// Asked for anew on each use, so a newly installed services object takes effect at once.
COffsetPointServices& services() {
    return COffsetPointServices::Current();
}

// Copies of vertices that stand on the line (not on an arc's centre) become new points.
bool isNewPointVertex(int type) {
    return type == SegmentPnt::kStraight || type == SegmentPnt::kPointOnArc;
}

// Both centre arcs give the same command; storeCopy passes the long one's flag to AddPoint
// separately.
int lineCommandFor(int type) {
    switch (type) {
    case SegmentPnt::kStraight:
        return CFigures::kStraight;
    case SegmentPnt::kArcCentreShort:
    case SegmentPnt::kArcCentreLong:
        return CFigures::kCentreArc;
    case SegmentPnt::kPointOnArc:
        return CFigures::kPointArc;
    case SegmentPnt::kSmooth:
        return CFigures::kSmooth;
    default:
        return CFigures::kNoLine;
    }
}

// Moves the plan position alone; the target keeps its id, description and other data.
void setPlace(Pnt& target, const Pnt& place) {
    target.east = place.east;
    target.north = place.north;
}

double planDistance(const Pnt& a, double east, double north) {
    return std::hypot(a.east - east, a.north - north);
}

// The start of the figure's last segment.
SegmentPnt* lastSegmentStart(SegmentPnt* first) {
    SegmentPnt* s = first;
    // In a closed figure this segment is the one before the first corner, which is why copyFigure
    // looks it up.
    while (SegmentPnt* next = CFigures::GetNextSegment(s))
        s = next;
    return s;
}

// For figures made by copyFigure, whose nodes belong to this bar. The project's own m_figure must
// not be passed here.
void deleteCopy(FigInfo* figure) {
    if (!figure) return;
    for (SegmentPnt* v = figure->firstNode; v;) {
        // The link is read before its node is deleted.
        SegmentPnt* next = v->next;
        delete v;
        v = next;
    }
    delete figure;
}

// Each element starts where the ones before it end, from the alignment's start station.
void restation(AlignmentQV& alignment) {
    // From a start of 100, elements of 50 and 30 long begin at 100 and 150. An element that is
    // neither line nor curve gets no station, but its length still counts.
    double station = alignment.getStaStart();
    for (int i = 0; i < alignment.GetElementCount(); ++i) {
        CoordGeomType* element = alignment.GetElement(i);
        if (auto* line = dynamic_cast<Line*>(element)) line->setStaStart(station);
        if (auto* curve = dynamic_cast<Curve*>(element)) curve->setStaStart(station);
        station += element->getLength();
    }
}

} // namespace

// Ties the controls to their handlers. Focus on the point field arms picking from the map, while
// focus on the kind box or the start station disarms it again.
COffsetToolbar::COffsetToolbar() : Object(nullptr) {
    m_offsetPoint.InitPnt();
    m_linePoint.InitPnt();
    MapControl(CBN_SELCHANGE, kKindBox, [this] { ApplyKind(); });
    MapControl(CBN_SETFOCUS, kKindBox, [this] { ClearPickState(); });
    MapControl(kFocusGained, kStartStationField, [this] { ClearPickState(); });
    MapControl(kFocusGained, kPointField, [this] { OnPointFieldFocus(); });
    MapControl(kFocusLost, kPointField, [this] {
        // Focus can be lost before setUp has bound the fields, and there is nothing to resolve
        // then.
        if (GetInitialized()) ResolvePoint(0);
    });
    for (UINT field : {kStartStationField, kStationField, kOffsetField}) {
        MapControl(kTextChanged, field, [this, field] { OnFieldChange(field); });
        MapControl(kFocusLost, field, [this, field] { OnFieldKillFocus(field); });
    }
    MapCommand(kLeft, [this] { OnSide(kSideLeft); });
    MapCommand(kRight, [this] { OnSide(kSideRight); });
    MapCommand(kBoth, [this] { OnSide(kSideBoth); });
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kClose, [this] { OnClose(); });
    MapCommand(kOtherLine, [this] { OnOtherLine(); });
    MapCommand(kReverse, [this] { OnReverse(); });
    MapUpdateCommandUI(kStore, [this](CCmdUI* ui) { ui->Enable(m_resultReady == 1 ? TRUE : FALSE); });
    MapUpdateCommandUI(kClose, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kOtherLine, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kReverse, [this](CCmdUI* ui) { ui->Enable(m_canReverse == 1 ? TRUE : FALSE); });
}

COffsetToolbar::~COffsetToolbar() {
    // The two copies are held by plain pointers, so they have to be deleted explicitly.
    deleteCopies();
}

// Runs once, from the first Start, since the fields can be subclassed just once. Handlers that
// test GetInitialized stay idle until its last line.
void COffsetToolbar::setUp() {
    m_otherLine.Initialize(this, kOtherLine, 0, CString(), 0, 32, 1);
    m_reverse.Initialize(this, kReverse, 0, CString(), 0, 32, 1);
    m_store.Initialize(this, kStore, kStoreIcon, CString(), 0, 16, 1);
    m_store.SetDisabledIcon(kStoreDisabledIcon);
    m_close.Initialize(this, kClose, kCloseIcon, CString(), 0, 16, 1);
    m_kindBox.SubclassDlgItem(kKindBox, this);
    m_startStationField.SubclassDlgItem(kStartStationField, this);
    m_stationField.SubclassDlgItem(kStationField, this);
    m_pointField.SubclassDlgItem(kPointField, this);
    m_offsetField.SubclassDlgItem(kOffsetField, this);
    m_pointField.Init(CEditEx::kKeypad | CEditEx::kStorePoint | CEditEx::kBrowsePoint, this);
    for (CEditEx* field : {&m_startStationField, &m_stationField, &m_offsetField})
        field->Init(CEditEx::kKeypad | CEditEx::kInverse4, this);
    SetInitialized(1);
}

// Takes the line either as a figure or as an alignment; an alignment wins if both are given. A
// point preselects the point-to-station calculation. It may be called again while the bar exists,
// so members left from the start before are replaced or cleared here.
void COffsetToolbar::Start(FigInfo* figure, AlignmentQV* alignment, CgPoint* point) {
    if (!GetInitialized()) setUp();
    // Refilling the box could report a selection change, and ApplyKind must not act on a
    // half-filled list.
    m_writing = 1;
    m_kindBox.ResetContent();
    m_kindBox.AddItem(CString(CLoadStr(kTextStationToPoint)), kStationToPoint);
    m_kindBox.AddItem(CString(CLoadStr(kTextPointToStation)), kPointToStation);
    if (!m_ownAlignment) m_alignment = nullptr;
    // Parallel figures are copied from a figure's vertices, which an alignment handed in does not
    // supply.
    if (!alignment) m_kindBox.AddItem(CString(CLoadStr(kTextOffsetFigure)), kOffsetFigure);
    m_writing = 0;
    m_point = point;
    if (point) {
        m_pointText = CSurveyUtilityServices::Current().GetPointName(point);
        m_kind = kPointToStation;
    } else {
        m_pointText.Empty();
    }
    if (!alignment) {
        // The bar's own alignment is kept over several starts; its geometry is rebuilt below.
        if (!m_ownAlignment) m_ownAlignment.reset(services().NewAlignment());
        m_alignment = m_ownAlignment.get();
        m_figure = figure;
        if (!figure) {
            // Without a figure, values typed for an earlier line would have no meaning.
            m_offset = m_startStation = m_station = 0.0;
            m_pointText.Empty();
        }
        buildAlignmentFromFigure();
        m_canReverse = 1;
    } else {
        // Has to be empty in this branch: Recalculate takes a missing own alignment as the sign
        // that the line came from outside.
        m_ownAlignment.reset();
        m_alignment = alignment;
        m_figure = nullptr;
        services().SetCurrentAlignment(alignment);
        m_canReverse = 0;
        // This kind was not added to the box above, so it cannot stay selected.
        if (m_kind == kOffsetFigure) m_kind = kStationToPoint;
    }
    // ApplyKind reads the kind back from the box, so the selection comes first.
    m_kindBox.SelectExact(m_kind);
    ApplyKind();
    SetLayoutNeeded(1);
    Invalidate();
}

// Replaces the own alignment's geometry by one list built from the figure. It must run again
// whenever the figure's vertices change order, as OnReverse does.
void COffsetToolbar::buildAlignmentFromFigure() {
    if (!m_ownAlignment || !m_figure) return;
    CoordGeomCollectionQV& lists = m_ownAlignment->CoordGeoms();
    lists.RemoveAll();
    auto* list = new CoordGeomQV(&lists);
    lists.Add(list);
    // Set before restation, which counts from this value. Later edits of the start station need no
    // rebuilding, because the calculations work with the difference between the two starts.
    m_ownAlignment->setStaStart(m_startStation);
    list->BuildFromFigure(m_figure->firstNode);
    restation(*m_ownAlignment);
}

// Shows the controls of the selected kind and recalculates through RefreshFields.
void COffsetToolbar::ApplyKind() {
    if (m_writing) return;
    const int kind = m_kindBox.GetSelectedData(m_kind);
    const int previous = m_kind;
    // The kind is taken first: hiding the point field ends its focus, which recalculates.
    m_kind = kind;
    if (kind == kStationToPoint && previous == kPointToStation) {
        // Point-to-station yields a signed offset, station-to-point wants a side and a positive
        // length: -2.5 becomes left and 2.5. Zero goes to the right.
        m_side = m_offset < 0.0 ? kSideLeft : kSideRight;
        m_offset = std::fabs(m_offset);
        UpdateSideButtons();
    }
    const bool stations = kind != kOffsetFigure;
    ShowControl(kLabelStartStation, stations);
    ShowControl(kStartStationField, stations);
    ShowControl(kLabelStation, stations);
    ShowControl(kStationField, stations);
    ShowControl(kLabelPoint, kind == kPointToStation);
    ShowControl(kPointField, kind == kPointToStation);
    ShowControl(kLeft, kind != kPointToStation);
    ShowControl(kRight, kind != kPointToStation);
    ShowControl(kBoth, kind == kOffsetFigure);
    // In point-to-station the station and the offset are results, so the user may not type over
    // them.
    m_stationField.SetReadOnly(kind == kPointToStation ? 1 : 0);
    m_offsetField.SetReadOnly(kind == kPointToStation ? 1 : 0);
    SetLayoutNeeded(1);
    Invalidate();
    UpdateWindow();
    RefreshFields();
    // The focus also arms the map pick through OnPointFieldFocus.
    if (m_kind == kPointToStation) m_pointField.SetFocus();
}

// Writes a result without waking OnFieldChange. Without the flag, a text set during Recalculate
// would be read back and start Recalculate again.
void COffsetToolbar::setFieldText(UINT field, const CString& text) {
    CString shown;
    GetDlgItemText(int(field), shown);
    if (shown == text) return;
    m_writing = 1;
    SetDlgItemText(int(field), text);
    m_writing = 0;
}

// Rewrites the texts from the stored numbers, looks the point up again by its name and
// recalculates. A name that is not found empties the field and drops the point, so text and
// m_point stay in step.
void COffsetToolbar::RefreshFields() {
    m_startStationText = Units().FormatUnitLen(m_startStation, 1, 0, 0, -1);
    m_stationText = Units().FormatUnitLen(m_station, 1, 0, 0, -1);
    m_offsetText = Units().FormatUnitLen(m_offset, 0, 0, 0, -1);
    CgPoint* found = m_point;
    if (Units().RecallPoint(m_pointText, &found, 0))
        m_point = found;
    else {
        m_pointText.Empty();
        m_point = nullptr;
    }
    setFieldText(kStartStationField, m_startStationText);
    setFieldText(kStationField, m_stationText);
    setFieldText(kOffsetField, m_offsetText);
    setFieldText(kPointField, m_pointText);
    UpdateSideButtons();
    Recalculate(0);
}

void COffsetToolbar::UpdateSideButtons() {
    // Both sides at once makes sense for parallel figures; the other kinds need one side and fall
    // back to left.
    if (m_kind != kOffsetFigure && m_side == kSideBoth) m_side = kSideLeft;
    CheckDlgButton(int(kLeft), m_side == kSideLeft ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(int(kRight), m_side == kSideRight ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(int(kBoth), m_side == kSideBoth ? BST_CHECKED : BST_UNCHECKED);
}

void COffsetToolbar::readField(UINT field, int showError) {
    CString text;
    GetDlgItemText(int(field), text);
    const int distance = field == kOffsetField ? 1 : 0;
    double value = Units().ParseUnitLen(text, 0, 0, showError, nullptr, 0, distance);
    // Unreadable text counts as zero, so that the calculations get a finite number.
    if (!std::isfinite(value)) value = 0.0;
    if (field == kStartStationField) {
        m_startStationText = text;
        m_startStation = value;
    } else if (field == kStationField) {
        m_stationText = text;
        m_station = value;
    } else {
        m_offsetText = text;
        m_offset = value;
    }
}

void COffsetToolbar::OnFieldChange(UINT field) {
    // Texts set by the bar itself and changes before set-up are ignored.
    if (m_writing || !GetInitialized()) return;
    // The offset is read while typed without the parser's box; the stations show theirs.
    readField(field, field == kOffsetField ? 0 : 1);
    // The typed text is not reformatted here, which would disturb the typing; that waits for the
    // loss of focus.
    Recalculate(0);
}

// Reads the field once more, this time with error display, and replaces the typed text by the
// formatted value.
void COffsetToolbar::OnFieldKillFocus(UINT field) {
    if (m_writing || !GetInitialized()) return;
    readField(field, 1);
    RefreshFields();
}

// Takes over the point named in the field. An unknown name keeps the focus and is selected for
// retyping; an empty one that finds nothing lets the user leave the field.
void COffsetToolbar::ResolvePoint(int fromMap) {
    GetDlgItemText(int(kPointField), m_pointText);
    CgPoint* found = m_point;
    if (Units().RecallPoint(m_pointText, &found, 1)) {
        m_point = found;
        Recalculate(0);
    } else if (!m_pointText.IsEmpty()) {
        m_pointField.SetFocus();
        m_pointField.SetSel(0, -1);
        m_pointField.SendMessage(EM_SCROLLCARET, 0, 0);
    }
    // After a pick the focus returns to the field, so that the next point can be picked as well.
    if (fromMap) m_pointField.SetFocus();
}

void COffsetToolbar::OnPointFieldFocus() {
    if (!GetInitialized()) return;
    services().SetPrompt(CString(CLoadStr(kTextPickPoint)));
    services().SetPickReceiver(this);
}

// Undoes what OnPointFieldFocus set up: the prompt and the pick receiver.
void COffsetToolbar::ClearPickState() {
    if (!GetInitialized()) return;
    services().SetPrompt(CString());
    services().ClearToolState();
}

void COffsetToolbar::InputCallback(int code, void* data, long, unsigned int) {
    // The cast below holds for this one code, so other codes and a null pointer are turned away
    // first.
    if (code != kPickCode || !data) return;
    auto* point = static_cast<PointType*>(data);
    m_writing = 1;
    SetDlgItemText(int(kPointField), point->getName());
    m_writing = 0;
    // The picked name goes through the field, so picked and typed points are resolved the same
    // way.
    ResolvePoint(1);
}

void COffsetToolbar::OnSide(int side) {
    m_side = side;
    // A new choice of side permits the arc warning again; warnArcLimit withdraws the permission
    // after showing it.
    m_warnPending = 1;
    UpdateSideButtons();
    Recalculate(0);
}

// Redraws the sketch and recomputes the result. A nonzero ending draws nothing and leaves the
// sketch cleared.
void COffsetToolbar::Recalculate(int ending) {
    COffsetPointServices& s = services();
    // Cleared first, so a calculation that gives up early leaves nothing to store.
    m_resultReady = 0;
    s.ClearSketch(kLayer);
    const int arcOk = m_figure ? CheckArcOffset() : 0;
    // An alignment from outside passes without the arc check, which needs a figure's vertices.
    const bool line = arcOk || (m_alignment && !m_ownAlignment);
    // Nothing is drawn while the frame is in another UI mode.
    if (!ending && s.GetUIMode() == kUIMode && line && m_alignment) {
        const long layer = s.OpenSketch(kLayer);
        const long style = s.SetLineStyle(layer, kLineColour, kDashed, 2);
        CFigures* figures = s.GetFigures();
        if (m_figure && figures) figures->DrawFigure(m_figure, style, 1);
        if (m_kind == kStationToPoint) recalculateKind0(style);
        if (m_kind == kPointToStation) recalculateKind1(style);
        if (m_kind == kOffsetFigure) {
            m_resultReady = BuildOffsetFigures(layer);
            s.SetPrompt(m_resultReady ? CString() : CString(CLoadStr(kTextCornerFailed)));
        }
    }
    s.UpdateDisplay();
    // Comes after the display update, so the map is already current behind the message.
    if (m_figure && !arcOk && m_warnPending == 1) warnArcLimit();
    enableButtons();
}

// Finds the point at the typed station and offset, and its foot on the line.
void COffsetToolbar::recalculateKind0(long style) {
    m_offsetPoint.InitPnt();
    m_linePoint.InitPnt();
    // Left offsets are negative, right ones positive.
    const double offset = m_side == kSideLeft ? -m_offset : m_offset;
    // Converts the typed station to the alignment's own count. If the alignment starts at 0 and
    // the user's start is 100, station 125 gives 0 - 100 + 125 = 25.
    const double internal = m_alignment->getStaStart() - m_startStation + m_station;
    if (!m_alignment->StationOffsetToPoint(internal, offset, &m_offsetPoint) ||
        !m_alignment->StationOffsetToPoint(internal, 0.0, &m_linePoint))
        return;
    services().InsertStyledLine(style, m_linePoint, m_offsetPoint, kLineColour, kDashed, 1, 0);
    services().InsertSketchMarker(style, m_offsetPoint, kMarkerColour, kMarker, 4, 1, kRimOffset);
    m_resultReady = 1;
}

// The reverse of recalculateKind0: from the chosen point it finds station, offset and the foot on
// the line.
void COffsetToolbar::recalculateKind1(long style) {
    m_offsetPoint.InitPnt();
    m_linePoint.InitPnt();
    if (!m_point) return;
    m_point->getPnt(&m_offsetPoint);
    // Drawn before the projection, so the chosen point is visible even if it has no foot on the
    // line.
    services().InsertSketchMarker(style, m_offsetPoint, kMarkerColour, kMarker, 4, 1, kRimPoint);
    double internal = 0.0, offset = 0.0;
    if (!m_alignment->PointToStationOffset(m_offsetPoint, &internal, &offset) ||
        !m_alignment->StationOffsetToPoint(internal, 0.0, &m_linePoint))
        return;
    // The sign is kept as the side of the line; ApplyKind splits it when the kind changes.
    m_offset = offset;
    services().InsertStyledLine(style, m_linePoint, m_offsetPoint, kLineColour, kDashed, 1, 0);
    services().InsertSketchMarker(style, m_linePoint, kMarkerColour, kMarker, 4, 1, kRimOffset);
    // Back to the user's count: an inner station of 25 with starts of 0 and 100 shows 25 - (0 -
    // 100) = 125.
    m_station = internal - (m_alignment->getStaStart() - m_startStation);
    m_stationText = Units().FormatUnitLen(m_station, 1, 0, 0, -1);
    m_offsetText = Units().FormatUnitLen(m_offset, 0, 0, 0, -1);
    setFieldText(kStationField, m_stationText);
    setFieldText(kOffsetField, m_offsetText);
    m_resultReady = 1;
}

void COffsetToolbar::warnArcLimit() {
    // Reset before the box opens: a field that loses its focus to the box recalculates and would
    // otherwise warn a second time.
    m_warnPending = 0;
    CString message = CLoadStr(kTextArcLimit);
    // With both sides chosen, the message must add which side the limiting arc turns to.
    if (m_side == kSideBoth)
        message += CString(CLoadStr(m_arcCentreLeft ? kTextArcLimitLeft : kTextArcLimitRight));
    CPrompt prompt(CString(CLoadStr(kTextArcTitle)), nullptr, 4, 0);
    prompt.ShowSingleChoice(message);
}

void COffsetToolbar::enableButtons() {
    if (!m_store.GetSafeHwnd()) return;
    // Enabling a button leaves the focus where it was.
    CWnd* focus = CWnd::GetFocus();
    m_store.EnableWindow(m_resultReady == 1 ? TRUE : FALSE);
    m_reverse.EnableWindow(m_canReverse == 1 ? TRUE : FALSE);
    if (focus && CWnd::GetFocus() != focus) focus->SetFocus();
}

// Stores according to the kind: parallel figures without a dialog, a single point through the edit
// dialog.
void COffsetToolbar::OnStore() {
    if (m_resultReady != 1) return;
    if (m_kind == kOffsetFigure) {
        StoreOffsetFigures();
        return;
    }
    // Station-to-point stores the offset point, point-to-station the foot on the line. A copy is
    // edited, so the calculated point stays as it was.
    Pnt point = m_kind == kStationToPoint ? m_offsetPoint : m_linePoint;
    // Without link and id the record stands for a new point instead of an existing one.
    point.cgPoint = nullptr;
    point.idTxt.Empty();
    services().EditPoint(point, 2);
    Recalculate(0);
}

void COffsetToolbar::OnReverse() {
    ClearPickState();
    CFigures* figures = services().GetFigures();
    if (!m_figure || !figures) return;
    {
        const CWaitCursor wait;
        figures->ReverseFigure(m_figure, nullptr);
        // The alignment still has the old direction until it is rebuilt; stations then run from
        // the other end and left and right change places.
        buildAlignmentFromFigure();
    }
    // Outside the block above, so the wait cursor is gone before a warning box may appear.
    Recalculate(0);
}

// Ends the tool without the program menu, then asks for a new line on behalf of this bar.
void COffsetToolbar::OnOtherLine() {
    ClearPickState();
    services().EndOffsetTool(0);
    services().SelectLineFor(this);
}

void COffsetToolbar::OnClose() {
    ClearPickState();
    services().EndOffsetTool(1);
}

// --- Parallel figures ---------------------------------------------------------------------------

int COffsetToolbar::along(const SegmentPnt* start, double distance, double offset, Pnt& out) {
    // Gives the place at a distance along a segment, moved sideways by the offset. On failure out
    // keeps its values; on success just its plan position changes.
    Pnt place;
    place.InitPnt();
    if (!CFigures::GetPointAtStation(start, distance, offset, place)) return 0;
    out.east = place.east;
    out.north = place.north;
    return 1;
}

// Returns the radius if the chosen side is the one towards the arc's centre, otherwise no limit.
// Straight segments and arcs without an end or a centre set no limit either.
double COffsetToolbar::arcLimit(const SegmentPnt* start, int& centreLeft) const {
    Pnt centre, middle;
    const SegmentPnt* end = CFigures::GetSegmentEnd(start);
    if (!SegmentPnt::IsArcNode(CFigures::GetSegmentType(start)) || !end ||
        !CFigures::GetArcCenter(start, centre))
        return kNoLimit;
    if (!along(start, CFigures::GetSegmentLength(start, 1) / 2.0, 0.0, middle)) return kNoLimit;
    const double radius = planDistance(centre, start->pnt.east, start->pnt.north);
    // The middle of the arc bulges away from the side the arc turns to.
    if (NDCModel::IsRightOfLine(start->pnt, end->pnt, middle)) {
        centreLeft = 1;
        return m_side == kSideLeft || m_side == kSideBoth ? radius : kNoLimit;
    }
    centreLeft = 0;
    return m_side == kSideRight || m_side == kSideBoth ? radius : kNoLimit;
}

int COffsetToolbar::CheckArcOffset() {
    if (!m_figure || !m_figure->firstNode) return 0;
    double limit = kNoLimit;
    // Every arc of the figure limits the offset towards its centre, not only the first.
    if (m_kindBox.GetSafeHwnd() && m_kindBox.GetSelectedData(m_kind) == kOffsetFigure) {
        for (const SegmentPnt* s = m_figure->firstNode; s; s = CFigures::GetNextSegment(s)) {
            int centreLeft = 0;
            const double r = arcLimit(s, centreLeft);
            // Keeps the smallest radius and its side; of equal radii the first one counts.
            if (r >= limit) continue;
            limit = r;
            m_arcCentreLeft = centreLeft;
        }
    }
    CString text;
    GetDlgItemText(int(kOffsetField), text);
    const double distance = Units().ParseUnitLen(text, 0, 0, 0, nullptr, 0, 1);
    // An offset equal to the radius would shrink the arc to a point and is refused: radii of 80
    // and 50 let 49.9 pass but not 50. Written as a negation, the test also refuses a value that
    // is not a number.
    if (!(distance < limit)) {
        services().ClearSketch(kLayer);
        return 0;
    }
    return 1;
}

// Clearing both pointers lets this be called repeatedly, at each rebuild and at the end.
void COffsetToolbar::deleteCopies() {
    deleteCopy(m_leftFigure);
    deleteCopy(m_rightFigure);
    m_leftFigure = m_rightFigure = nullptr;
}

// Rebuilds the copies for the chosen sides and draws them. They stay in m_leftFigure and
// m_rightFigure, where StoreOffsetFigures picks them up.
int COffsetToolbar::BuildOffsetFigures(long layer) {
    if (!m_figure || !m_figure->firstNode) return 0;
    deleteCopies();
    const int closed = CFigures::EndsCoincide(m_figure);
    int result = 1;
    for (int side : {kSideLeft, kSideRight}) {
        if (m_side != side && m_side != kSideBoth) continue;
        int placed = 1;
        // The same sign rule as for single points: a left copy gets the negative offset.
        FigInfo* copy = copyFigure(side == kSideLeft ? -m_offset : m_offset, closed, placed);
        if (!copy) return 0;
        (side == kSideLeft ? m_leftFigure : m_rightFigure) = copy;
        // Any corner that cannot be placed fails the construction, not only the last one.
        if (!placed) result = 0;
    }
    CFigures* figures = services().GetFigures();
    if (!m_leftFigure && !m_rightFigure) return result;
    const long style = services().SetLineStyle(layer, kCopyColour, kDashed, 1);
    for (FigInfo* copy : {m_leftFigure, m_rightFigure})
        if (copy && figures) figures->DrawFigure(copy, style, 0);
    return result;
}

// First clones the vertices at their old places, then moves them segment by segment. A vertex that
// cannot be placed clears placed, but the copy is still returned for drawing; null means it could
// not be created.
FigInfo* COffsetToolbar::copyFigure(double d, int closed, int& placed) {
    FigInfo* copy = CFigures::NewFigInfo();
    if (!copy) return nullptr;
    copy->feature = m_figure->feature;
    SegmentPnt* previous = nullptr;
    for (const SegmentPnt* v = m_figure->firstNode; v; v = v->next) {
        Pnt p = v->pnt;
        // Vertices on the line lose their identity because they will be new points. Arc centres
        // keep theirs, since a parallel arc shares its centre.
        if (isNewPointVertex(v->nodeType)) {
            p.cgPoint = nullptr;
            p.idTxt.Empty();
            p.desc.Empty();
        }
        SegmentPnt* c = CFigures::NewSegmentPnt(copy, p, v->nodeType, previous);
        if (!c) {
            deleteCopy(copy);
            return nullptr;
        }
        if (!previous) copy->firstNode = c;
        previous = c;
    }
    SegmentPnt* s = m_figure->firstNode;
    SegmentPnt* c = copy->firstNode;
    placed = 1;
    // In a closed figure the first vertex is a corner between the last and the first segment; in
    // an open one it moves at right angles to the first segment.
    if (closed)
        placed = OffsetCorner(d, lastSegmentStart(s), s, c);
    else if (!along(s, 0.0, d, c->pnt))
        placed = 0;
    // A point on the arc is moved at its own station along the arc. For a closed figure
    // OffsetCorner has already done this.
    if (CFigures::GetSegmentType(s) == SegmentPnt::kPointOnArc && !closed) {
        double station = 0.0, offset = 0.0;
        if (!CFigures::GetStationOffset(s, s->next->pnt, station, offset, nullptr) ||
            !along(s, station, d, c->next->pnt))
            placed = 0;
    }
    // Source and copy advance together: s is the segment before the corner, p the one after it and
    // c the copied vertex at the corner.
    while (SegmentPnt* p = CFigures::GetNextSegment(s)) {
        c = CFigures::GetNextSegment(c);
        if (!c || !OffsetCorner(d, s, p, c)) placed = 0;
        s = p;
        if (!c) break;
    }
    SegmentPnt* end = c ? CFigures::GetSegmentEnd(c) : nullptr;
    if (end && CFigures::GetSegmentEnd(s)) {
        // The closing vertex takes over the first one's place, so the copy closes exactly; an open
        // end moves at right angles to the last segment.
        if (closed)
            end->pnt = copy->firstNode->pnt;
        else if (!along(s, CFigures::GetSegmentLength(s, 1), d, end->pnt))
            placed = 0;
    }
    return copy;
}

// Places one corner of the copy where the parallels of the two neighbouring segments meet. It
// returns 0 if one of the needed places cannot be found.
int COffsetToolbar::OffsetCorner(double d, SegmentPnt* before, SegmentPnt* after, SegmentPnt* copy) {
    if (!after) return 1;
    // p0 and p1 are the ends of the first segment's parallel, q0 and q1 those of the second's.
    Pnt p0, p1, q0, q1;
    if (!along(before, 0.0, d, p0) || !along(before, CFigures::GetSegmentLength(before, 1), d, p1) ||
        !along(after, 0.0, d, q0) || !along(after, CFigures::GetSegmentLength(after, 1), d, q1))
        return 0;
    const int tp = CFigures::GetSegmentType(before), tn = CFigures::GetSegmentType(after);
    // The intersection of the line with the arc's offset circle nearer to the corner's end.
    auto meet = [](const Pnt& a, const Pnt& b, const SegmentPnt* arc, const Pnt& near, Pnt& out) {
        Pnt centre;
        if (!CFigures::GetArcCenter(arc, centre)) return;
        // Measured to a point already offset, so the radius includes the offset: an arc of 50
        // moved 10 towards its centre gives 40.
        const double radius = planDistance(centre, near.east, near.north);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!CSurveyUtility::IntersectLineCircle(a.east, a.north, b.east, b.north, centre.east, centre.north,
                                                 radius, &x1, &y1, &x2, &y2))
            return;
        const bool first = planDistance(near, x1, y1) < planDistance(near, x2, y2);
        out.east = first ? x1 : x2;
        out.north = first ? y1 : y2;
    };
    // The end of the first parallel is the fallback, used when two arcs follow each other or when
    // no intersection is found.
    Pnt place = p1;
    if (SegmentPnt::IsArcNode(tp)) {
        if (tn == SegmentPnt::kStraight) meet(q0, q1, before, p1, place);
    } else if (SegmentPnt::IsArcNode(tn)) {
        place = q0;
        // Two non-arc segments meet at the intersection of their parallels. From (0, 0) east to
        // (100, 0) and then north, an offset of 10 to the left gives the lines north = 10 and east
        // = 90, so the corner is (90, 10).
        if (tp == SegmentPnt::kStraight) meet(p0, p1, after, q0, place);
    } else if (!CSurveyUtility::LineIntersection(p0.east, p0.north, p1.east, p1.north, q0.east, q0.north,
                                                 q1.east, q1.north, &place.east, &place.north)) {
        // Parallel segments have no single intersection; where the line runs straight on, the
        // first parallel's end is the corner.
        place = p1;
    }
    setPlace(copy->pnt, place);
    // The point on the following arc moves along with the corner, at its unchanged station.
    if (tn == SegmentPnt::kPointOnArc && copy->next) {
        double station = 0.0, offset = 0.0;
        if (!CFigures::GetStationOffset(after, after->next->pnt, station, offset, nullptr) ||
            !along(after, station, d, copy->next->pnt))
            return 0;
    }
    return 1;
}

// Turns the existing copies into project points and figures. It relies on the last
// BuildOffsetFigures, as OnStore checks m_resultReady before calling.
void COffsetToolbar::StoreOffsetFigures() {
    CFigures* figures = services().GetFigures();
    if (!figures || !m_figure) return;
    const CWaitCursor wait;
    // Holds back map redraws while points and segments are added one by one.
    services().SetReady(0);
    const int closed = CFigures::EndsCoincide(m_figure);
    for (FigInfo* copy : {m_leftFigure, m_rightFigure})
        if (copy) storeCopy(copy, closed);
    // Reached after a refused point too, because storeCopy then simply returns.
    services().SetReady(1);
    // The stored figures are drawn once, as the other figure-building tools do.
    figures->DrawAll();
    services().UpdateDisplay();
}

// Stores the vertices in order and lets AddPoint extend the figure it returned for the vertex
// before. Arc centres are passed on without storing a new point.
void COffsetToolbar::storeCopy(FigInfo* copy, int closed) {
    CFigures* figures = services().GetFigures();
    FigInfo* built = nullptr;
    for (const SegmentPnt* v = copy->firstNode; v; v = v->next) {
        Pnt p = v->pnt;
        if (isNewPointVertex(v->nodeType)) {
            // The last vertex of a closed figure reuses the first stored point: four corners are
            // held as five vertices but give four new points.
            if (!v->next && built && closed && built->firstNode) {
                p = built->firstNode->pnt;
            } else {
                p.idTxt = services().GetNextPointId();
                // A refused point ends this copy: the rest would join the wrong points.
                if (services().StoreNewPoint(p, kEntered, kDtmNull) != 1) return;
                // Moves the id proposal on from the stored id, so the next vertex gets its own.
                services().SetNextPointId(p.idTxt);
            }
        }
        // The stored copy keeps the source figure's feature.
        built = figures->AddPoint(p, lineCommandFor(v->nodeType), m_figure->feature, built,
                                  v->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0);
    }
}

// --- Layout -------------------------------------------------------------------------------------

void COffsetToolbar::Layout(const CRect& client) {
    // Sets a fixed block with kind, line buttons, store and close on the left, and the fields of
    // the current kind on the right.
    const int usable = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int bottom = int(client.Height()) - Scaled(1);
    const int h = Scaled(21);
    // At a scale of 1 the four rows start at 1, 23, 45 and 67.
    auto rowY = [&](int row) { return Scaled(1) + row * (h + Scaled(1)); };
    auto label = [&](UINT id, int x, int w, int y, int height) {
        MoveControl(id, x, y + Scaled(3), w, height - Scaled(3));
    };
    const int left = Scaled(1), blockWidth = Scaled(110);
    label(kLabelKind, left, Scaled(30), rowY(0), h);
    // A combo box's height includes its drop-down list, hence several rows.
    MoveControl(kKindBox, left + Scaled(31), rowY(0), Scaled(79), h * 6);
    MoveControl(kOtherLine, left, rowY(1), blockWidth, h);
    MoveControl(kReverse, left, rowY(2), blockWidth, h);
    // The last row takes what height is left: in a client height of 100 it gets 99 - 67 = 32, and
    // on a low bar still a full row.
    MoveControl(kStore, left, rowY(3), Scaled(55), std::max(h, bottom - rowY(3)));
    MoveControl(kClose, left + Scaled(56), rowY(3), Scaled(54), std::max(h, bottom - rowY(3)));
    const int labelX = left + blockWidth + Scaled(1), labelW = Scaled(55);
    const int fieldX = labelX + labelW + Scaled(1);
    // At a scale of 1 the fields start at 168 and get 231 of a usable 400; a narrow bar still
    // leaves them 20.
    const int fieldW = std::max(Scaled(20), usable - Scaled(1) - fieldX);
    const int lastH = std::max(h, bottom - rowY(3));
    if (m_kind == kStationToPoint) {
        label(kLabelStartStation, labelX, labelW, rowY(0), h);
        label(kLabelStation, labelX, labelW, rowY(1), h);
        label(kLabelOffset, labelX, labelW, rowY(2), h);
        // Left and right share the last row, one below the labels and one below the fields.
        MoveControl(kLeft, labelX, rowY(3), labelW, lastH);
        MoveControl(kStartStationField, fieldX, rowY(0), fieldW, h);
        MoveControl(kStationField, fieldX, rowY(1), fieldW, h);
        MoveControl(kOffsetField, fieldX, rowY(2), fieldW, h);
        MoveControl(kRight, fieldX, rowY(3), fieldW, lastH);
    } else if (m_kind == kPointToStation) {
        // The given point comes first here; the stations and the offset move down a row.
        label(kLabelPoint, labelX, labelW, rowY(0), h);
        label(kLabelStartStation, labelX, labelW, rowY(1), h);
        label(kLabelStation, labelX, labelW, rowY(2), h);
        label(kLabelOffset, labelX, labelW, rowY(3), std::min(h, lastH));
        MoveControl(kPointField, fieldX, rowY(0), fieldW, h);
        MoveControl(kStartStationField, fieldX, rowY(1), fieldW, h);
        MoveControl(kStationField, fieldX, rowY(2), fieldW, h);
        MoveControl(kOffsetField, fieldX, rowY(3), fieldW, std::min(h, lastH));
    } else {
        // Without station fields, the three side buttons fit below the offset, one to a row.
        label(kLabelOffset, labelX, labelW, rowY(0), h);
        MoveControl(kOffsetField, fieldX, rowY(0), fieldW, h);
        MoveControl(kLeft, fieldX, rowY(1), fieldW, h);
        MoveControl(kRight, fieldX, rowY(2), fieldW, h);
        MoveControl(kBoth, fieldX, rowY(3), fieldW, std::min(h, lastH));
    }
}
