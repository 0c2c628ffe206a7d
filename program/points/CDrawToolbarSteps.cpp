// The drawing tool bar's operations that change the project: storing a step, taking existing
// points, extending the figure, connecting points, undoing and the rangefinder's readings.
#include "program/points/CDlgEditPnts.h"
#include "program/points/CDrawToolbar.h"
#include "program/points/CFigures.h"
#include "program/points/CPointToolServices.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

enum Text : UINT {
    kCentreCaption = 32021,
    kEndCaption = 32022,
    kExistingTitle = 32026,
    kCentreQuestion = 32027,
    kEndQuestion = 32028,
};

constexpr int kEnteredRole = 6;
constexpr int kNoDtm = 0;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
// Two positions this close count as the same point. The value is in metres and is converted to the
// project's unit before it is compared.
constexpr double kSamePointMetres = 0.001;
constexpr int kDialogFlags = CDlgEditPnts::kUserEntered | CDlgEditPnts::kNoExtras |
                             CDlgEditPnts::kCoordsReadOnly | CDlgEditPnts::kFindNear;

CPointToolServices& services() {
    return CPointToolServices::Current();
}

// Tells whether a step has a centre point. kConnect is not among these modes, so the answer
// changes once a step has been switched to it.
bool isCurve(int mode) {
    return mode == CDrawToolbar::kCurveFigure || mode == CDrawToolbar::kCurve;
}

Pnt pntOf(const CgPoint& point) {
    Pnt p;
    point.getPnt(&p);
    p.idTxt = point.getName();
    return p;
}

// The stored point of the name as the figures keep it, else the record itself.
Pnt storedPnt(const CgPoint& record) {
    // Looking the name up again picks up whatever the project holds for that point. The record
    // serves only when the name is not found.
    CgPoint* stored = services().FindPoint(record.getName());
    return pntOf(stored ? *stored : record);
}

// Walks the figure's node list by number. A null figure or a number that is gone gives null, so a
// caller can pass on the result of a failed figure lookup unchecked.
SegmentPnt* vertexOf(const FigInfo* figure, int number) {
    for (SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next)
        if (v->nodeNum == number) return v;
    return nullptr;
}

// Only the name and the three coordinates change hands; whatever else the target holds stays as it
// was.
void copyPosition(const CgPoint& from, CgPoint& to) {
    to.setName(from.getName());
    to.setNorthing(from.getNorthing());
    to.setEasting(from.getEasting());
    to.setElevation(from.getElevation());
}

} // namespace

// The figure is looked up by number at each call, so one deleted elsewhere gives null here and not
// a dangling pointer. AddStepToFigure then begins a new figure.
FigInfo* CDrawToolbar::figure() const {
    CFigures* figures = services().GetFigures();
    return figures && activeFigure ? figures->FindFigure(activeFigure) : nullptr;
}

// Snaps a computed point to a stored one within the tolerance. On 1 the record carries the stored
// point's name and coordinates and nothing new needs storing; on 0 it is untouched and the caller
// has to store it.
int CDrawToolbar::TakeExistingPoint(CgPoint& record, UINT question) {
    // One millimetre in project units: in a project kept in feet the search tolerance is about
    // 0.0033.
    const double tolerance =
        CStorePointServices::Current().Utility().ConvertLength(kSamePointMetres, kMetres, kProjectUnit);
    CgPoint* existing =
        services().FindPointNear(tolerance, record.getNorthing(), record.getEasting(), record.getElevation());
    if (!existing) return 0;
    // A question of 0 skips the prompt and takes the point silently, as StoreStepWithDialog does.
    // Any answer but yes leaves the record as computed.
    if (question && CPrompt(CLoadStr(kExistingTitle), this).AskYesNo(CLoadStr(question)) != 1) return 0;
    copyPosition(*existing, record);
    return 1;
}

int CDrawToolbar::storeNewPoint(CgPoint& record) {
    CPointToolServices& s = services();
    const CString name = s.GetNextPointId();
    if (name.IsEmpty()) return 0;
    record.setName(name);
    Pnt p = pntOf(record);
    if (s.StorePoint(p, kEnteredRole, kNoDtm) != 1) return 0;
    s.SetNextPointId(name);
    return 1;
}

// Appends the step to the active figure, starting one if there is none. The result is taken before
// the end is added, so Undo can find the place where the step began. A turn of -1 means that
// centre is a point on the arc and not its centre.
std::pair<int, int> CDrawToolbar::AddStepToFigure(const CgPoint& start, const CgPoint& end,
                                                  const CgPoint* centre, int turn, int smooth) {
    CFigures* figures = services().GetFigures();
    // These two modes store points without linework. Clearing the number also ends the running
    // figure, so a later figure step does not continue it.
    if (mode == kLine || mode == kCurve || !figures) {
        activeFigure = 0;
        return {0, 0};
    }
    FeatureControl* feature = services().GetCurrentFeature();
    FigInfo* fig = figure();
    if (!fig) {
        fig = figures->AddPoint(storedPnt(start), CFigures::kStraight, feature, nullptr, 0);
        activeFigure = fig ? fig->figNum : 0;
    }
    if (!fig) return {0, 0};
    // Read after a new figure has received its start. For a first step from A to B the recorded
    // vertex is therefore A, and 0 is left for a figure without a last segment.
    SegmentPnt* last = figures->GetLastSegment(fig);
    const std::pair<int, int> before{fig->figNum, last ? last->nodeNum : 0};
    // The arc's defining point goes in between the start and the end, so the vertices run start,
    // arc point, end. Adding it after the end would attach it to the wrong stretch.
    if (centre) {
        const Pnt a = storedPnt(start), c = storedPnt(*centre), b = storedPnt(end);
        if (turn == -1)
            figures->AddPoint(c, CFigures::kPointArc, feature, fig, 0);
        else
            figures->AddPoint(c, CFigures::kCentreArc, feature, fig, CFigures::IsMajorArc(a, c, b, turn));
    }
    figures->AddPoint(storedPnt(end), smooth ? CFigures::kSmooth : CFigures::kStraight, feature, fig, 0);
    return before;
}

void CDrawToolbar::PushUndo(int stepMode, double before, const CString& start, const CString& end,
                            const CString& centre, std::pair<int, int> vertex) {
    undoList_.push_back({stepMode, before, start, end, centre, vertex.first, vertex.second});
}

void CDrawToolbar::writeObservation(const CgPoint& start, const CgPoint& end) {
    CTDSRaw* raw = services().GetRawFile();
    if (!raw) return;
    Shot shot;
    // Direction and distance are measured between the two points and not taken from the typed
    // fields, so an end snapped to an existing point is recorded where it really lies.
    shot.InitShot(start.Direction(&end), 90.0, start.Distance(&end, 0), 0.0);
    raw->WriteObservation(storedPnt(start), storedPnt(end), shot);
}

// Prepares the next step: the end becomes the start and the direction in which the step finished
// becomes the new one. If the end cannot be found the old start stays.
void CDrawToolbar::moveStartTo(const CString& endName) {
    if (services().FindPoint(endName)) startId = endName;
    direction = endDirection;
    restoreModeFromCombo();
    RefreshFields();
}

// Storing may switch mode to kConnect for one step; this brings back the mode selected in the
// combo. A negative value or kConnect in the combo leaves mode alone.
void CDrawToolbar::restoreModeFromCombo() {
    const int chosen = comboValue(kModeCombo);
    if (chosen >= 0 && chosen != kConnect) mode = chosen;
}

void CDrawToolbar::StoreStep() {
    if (!previewValid) return;
    CgPoint* startPoint = services().FindPoint(startId);
    if (!startPoint) return;
    // A copy, so the step does not depend on the pointer while further points are stored.
    const CgPoint start = *startPoint;
    CgPoint end = endPoint, centre = centrePoint;
    // Fixed before the lines below can set mode to kConnect; asked later, isCurve would deny the
    // centre of a curve whose end already exists.
    const bool curveStep = isCurve(mode);
    const double before = direction;
    bool stored = true;
    if (curveStep) {
        // The centre comes before the end, so it is the first to ask for the next point id.
        // Recording the step as kConnect makes Undo leave its points in the project.
        if (TakeExistingPoint(centre, kCentreQuestion))
            mode = kConnect;
        else
            stored = storeNewPoint(centre) == 1;
    }
    if (TakeExistingPoint(end, kEndQuestion))
        mode = kConnect;
    else
        stored = storeNewPoint(end) == 1 && stored;
    if (stored) {
        const auto vertex = AddStepToFigure(start, end, curveStep ? &centre : nullptr, turnDirection, 0);
        PushUndo(mode, before, start.getName(), end.getName(), curveStep ? centre.getName() : CString(),
                 vertex);
        writeObservation(start, end);
    }
    moveStartTo(end.getName());
}

void CDrawToolbar::StoreStepWithDialog() {
    if (!previewValid) return;
    CPointToolServices& s = services();
    CgPoint* startPoint = s.FindPoint(startId);
    if (!startPoint) return;
    const CgPoint start = *startPoint;
    CgPoint end = endPoint;
    const double before = direction;
    const int stepMode = mode;
    if (TakeExistingPoint(end, 0)) mode = kConnect;
    Pnt endPnt = pntOf(end);
    Pnt centrePnt = pntOf(centrePoint);
    const bool withCentre = isCurve(mode);
    // When this dialog runs, mode is still a curve mode and was not switched to kConnect, so
    // leaving here has no mode to restore.
    if (withCentre && s.EditPoint(centrePnt, kDialogFlags, CLoadStr(kCentreCaption)) != 1) return;
    if (s.EditPoint(endPnt, kDialogFlags, CLoadStr(kEndCaption)) != 1) {
        // The centre went in on its own: take it out again, on record.
        if (withCentre) {
            if (CTDSRaw* raw = s.GetRawFile()) raw->WriteDeletePoint(centrePnt.idTxt);
            s.DeletePoint(centrePnt.idTxt);
        }
        mode = stepMode;
        return;
    }
    // The names come from the edited records, since the dialog works on those and not on the
    // computed points.
    end.setName(endPnt.idTxt);
    CgPoint centre = centrePoint;
    centre.setName(centrePnt.idTxt);
    const auto vertex = AddStepToFigure(start, end, withCentre ? &centre : nullptr, turnDirection, 0);
    PushUndo(mode, before, start.getName(), end.getName(), withCentre ? centre.getName() : CString(), vertex);
    writeObservation(start, end);
    moveStartTo(end.getName());
}

int CDrawToolbar::ConnectPoints() {
    CPointToolServices& s = services();
    CgPoint* start = s.FindPoint(startId);
    CgPoint* second = s.FindPoint(secondId);
    CgPoint* third = s.FindPoint(thirdId);
    // Only the three arc kinds need the third point; straight and smooth connections ignore it.
    const bool three = connectKind >= kArcClockwise && connectKind <= kArcThrough;
    if (!start || !second || (three && !third)) {
        UpdatePreview(0);
        return 0;
    }
    std::pair<int, int> vertex;
    switch (connectKind) {
    case kSmooth:
        vertex = AddStepToFigure(*start, *second, nullptr, 0, 1);
        break;
    case kArcClockwise:
    case kArcCounterClockwise:
        // Turn 0 is clockwise and 1 counter-clockwise, with the third point as centre. The kind
        // below passes -1 to mark it as a point on the arc.
        vertex = AddStepToFigure(*start, *second, third, connectKind == kArcClockwise ? 0 : 1, 0);
        break;
    case kArcThrough:
        vertex = AddStepToFigure(*start, *second, third, -1, 0);
        break;
    default:
        vertex = AddStepToFigure(*start, *second, nullptr, 0, 0);
    }
    // No end or centre name is kept, because connecting creates no points and undoing it must
    // delete none.
    PushUndo(kConnect, direction, start->getName(), CString(), CString(), vertex);
    startId = second->getName();
    secondId.Empty();
    thirdId.Empty();
    RefreshFields();
    if (CWnd* next = GetDlgItem(three ? kThirdField : kSecondField)) next->SetFocus();
    pickTarget = 2;
    s.SetPickReceiver(this);
    showPrompt(kSecondField);
    UpdatePreview(0);
    return 1;
}

void CDrawToolbar::Undo() {
    if (undoList_.empty()) return;
    // Copied before pop_back, which would leave a reference to the record dangling.
    const DrawUndoRecord record = undoList_.back();
    undoList_.pop_back();
    CPointToolServices& s = services();
    CFigures* figures = s.GetFigures();
    FigInfo* fig = figures && record.figure ? figures->FindFigure(record.figure) : nullptr;
    // If the figure or vertex has been deleted meanwhile, the linework is skipped and the points,
    // start and direction are still taken back.
    if (SegmentPnt* vertex = vertexOf(fig, record.vertex)) {
        if (CFigures::GetVertexCount(fig) <= 3) activeFigure = 0;
        figures->DeleteSegment(vertex);
    }
    if (record.mode != kConnect) {
        CTDSRaw* raw = s.GetRawFile();
        for (const CString& name : {record.endId, isCurve(record.mode) ? record.centreId : CString()}) {
            // A point already gone is passed over, so no deletion is written to the raw file for
            // it.
            if (!s.FindPoint(name)) continue;
            if (raw) raw->WriteDeletePoint(name);
            s.DeletePoint(name);
        }
    }
    startId = record.startId;
    direction = record.direction;
    restoreModeFromCombo();
    RefreshFields();
}

// Kind 0 sets the distance and tries to store the step at once, which does nothing unless
// previewValid is set. Kind 1 only sets the direction. Other kinds change nothing.
LRESULT CDrawToolbar::OnMeterReading(WPARAM kind) {
    const MeterReading reading = services().GetLastReading();
    if (kind == 0) {
        distance = reading.distance;
        RefreshFields();
        StoreStep();
    } else if (kind == 1) {
        direction = reading.direction;
        RefreshFields();
    }
    return 0;
}
