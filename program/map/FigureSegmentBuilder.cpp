/*
 * Builds a figure's chain of segments, gives each one its station and keeps the last point error
 * for display. The module works on shared state: the current figure set by fig_SetCurrentFigure,
 * the running station, the point store and one temporary figure. Additions by point id go through
 * fig_InsertSegment, which sends kinds 5 and 6 to the curve path and the rest to the path that
 * joins neighbours end to start. Stations come afterwards from fig_ComputeStations, which adds up
 * the lengths fig_SegmentLength reads from the points' coordinates.
 */
#include "program/map/FigureSegmentBuilder.h"

#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/spiral.h"
#include "shared-library/model/Figure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int kStartSlot = 0;
constexpr int kEndSlot = align_figseg::kPointCount - 1;
// Below this a curve segment has no radius of its own; the marks it is given instead keep the side.
constexpr double kNoRadius = 0.0001;
// Smaller than kNoRadius, so a marked segment still counts as having no radius, but its sign
// survives: fig_CurveOffset and the insertion test look for a radius above 0.
constexpr double kRadiusMark = 0.00001;
constexpr short kTemplateCurve = 5;

// Not owned here. The caller keeps the figure alive while it is current, except that
// fig_FreeTempFigure clears this pointer when it frees that very figure.
Figure* current = nullptr;
double running = kFigStationUndefined;
FigPointStore projectStore;
FigPointStore* store = &projectStore;
FigFigureLoader figureLoader;
std::unique_ptr<Figure> tempFigure;

// Texts of the last failed lookup, kept until fig_ShowPointError shows them. One non-empty text is
// enough to count as pending.
struct PointError {
    CString title, message, detail;
    bool Pending() const { return !title.IsEmpty() || !message.IsEmpty() || !detail.IsEmpty(); }
};
PointError lastError;

// Null while no project is open, which makes the project store's lookups answer 0 or null instead
// of failing.
CProjectPointStore* ProjectPoints() {
    CProjectAppServices& project = CProjectAppServices::Current();
    return project.IsProjectOpen() ? project.GetPoints() : nullptr;
}

// The number and its text must change together: joints are compared and coordinates read by the
// text alone.
void SetPoint(FigSeg& s, int slot, int id) {
    s.align.pointId[slot] = id;
    s.align.pointIdText[slot].Format(L"%d", id);
}

void CopyPoint(FigSeg& to, int toSlot, const FigSeg& from, int fromSlot) {
    to.align.pointId[toSlot] = from.align.pointId[fromSlot];
    to.align.pointIdText[toSlot] = from.align.pointIdText[fromSlot];
}

bool IsLine(const FigSeg& s) {
    return s.align.elementKind == 0;
}

// A segment that starts and ends on the same id stands for a single point, the form in which a
// figure's first point is held until a second one arrives. Two empty texts also compare equal.
bool IsPoint(const FigSeg& s) {
    return s.align.pointIdText[kStartSlot] == s.align.pointIdText[kEndSlot];
}

double Plan(const Pnt& a, const Pnt& b) {
    return std::hypot(b.east - a.east, b.north - a.north);
}

// Measured from north, clockwise, in radians: due east gives pi / 2. Hence the east difference
// comes first in atan2.
double Bearing(const Pnt& from, const Pnt& to) {
    return std::atan2(to.east - from.east, to.north - from.north);
}

// The sweep from a to b turning one way (1 clockwise, -1 counter-clockwise), in 0 to 2 pi.
double Sweep(double a, double b, int turn) {
    // From bearing 0 to pi / 2 the sweep is pi / 2 clockwise and 3 pi / 2 counter-clockwise. Equal
    // bearings give 0, not a full circle.
    double d = turn > 0 ? b - a : a - b;
    while (d < 0)
        d += 2 * angles::kPi;
    while (d >= 2 * angles::kPi)
        d -= 2 * angles::kPi;
    return d;
}

// Needs a current figure; an index out of range gives null, so callers can probe for a neighbour
// at either end.
FigSeg* SegmentAt(int index) {
    return index >= 0 && index < int(current->GetSegCount()) ? current->GetSegment(unsigned(index)) : nullptr;
}

// A new default segment at index (appended at the end); null when none could be made.
FigSeg* NewSegmentAt(int index) {
    if (index < int(current->GetSegCount())) {
        if (!current->InsertNewSegment(unsigned(index))) return nullptr;
        return current->GetSegment(unsigned(index));
    }
    auto* s = new FigSeg;
    current->AppendSegment(s);
    return s;
}

} // namespace

// The id goes in through the same object that receives the coordinates, so it has to be set before
// the read.
int FigPointStore::ReadPoint(const CString& id, Pnt& out) {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (!app) return 0;
    out.SetIdTxt(id, nullptr);
    return app->crds_readPnt(&out);
}

int FigPointStore::ValidatePointId(const CString& id) {
    CProjectPointStore* points = ProjectPoints();
    return points ? points->ValidatePointId(id.GetString()) : 0;
}

CgPoint* FigPointStore::GetPoint(const CString& id) {
    CProjectPointStore* points = ProjectPoints();
    return points ? points->GetPoint(id) : nullptr;
}

int FigPointStore::GetLastError(CString& title, CString& message, CString& detail) {
    CProjectPointStore* points = ProjectPoints();
    return points ? points->GetLastError(&title, &message, &detail, nullptr) : 0;
}

int FigPointStore::ShowError(const CString& title, const CString& message, const CString& detail) {
    return err_box(title, message, detail);
}

// Only the pointer is kept, so a store passed in must outlive its use. Null brings back the
// project store.
void fig_SetPointStore(FigPointStore* pointStore) {
    store = pointStore ? pointStore : &projectStore;
}

Figure* fig_SetCurrentFigure(Figure* figure) {
    current = figure;
    return figure;
}

// A figure type of 4 is what makes fig_CurveOffset give non-zero offsets.
void fig_SetHeader(short kind, const CString& name, const CString& code, double startStation,
                   int figureType) {
    if (!current) return;
    current->grpNum = kind;
    current->desc = name;
    current->code = code;
    current->staStart = startStation;
    current->figType = figureType;
}

// Spreads the ids over the slots the element type uses, the end always going in the last one. For
// type 1 the ids 10, 11, 12 become start 10, centre 11 in slot 2 and end 12. A zero ends the list,
// and ids not given stay 0.
int fig_AddSegmentAt(int index, int type, int direction, std::initializer_list<int> ids) {
    if (!current || ids.size() == 0) return 0;
    // Five ids at most: the five-point element has them all.
    int given[align_figseg::kPointCount] = {0, 0, 0, 0, 0};
    int count = 0;
    for (int id : ids) {
        if (id == 0 || count == align_figseg::kPointCount) break;
        given[count++] = id;
    }
    if (count == 0) return 0;
    FigSeg s;
    s.align.elementKind = short(type);
    SetPoint(s, kStartSlot, given[0]);
    switch (type) {
    case 0:
        SetPoint(s, kEndSlot, given[1]);
        break;
    case 1:
    case 4:
        SetPoint(s, 2, given[1]);
        SetPoint(s, kEndSlot, given[2]);
        s.align.arcSetting = direction;
        break;
    case 2:
        SetPoint(s, 2, given[1]);
        SetPoint(s, kEndSlot, given[2]);
        break;
    case 3:
        SetPoint(s, 1, given[1]);
        SetPoint(s, 2, given[2]);
        SetPoint(s, 3, given[3]);
        SetPoint(s, kEndSlot, given[4]);
        break;
    default:
        break;
    }
    return fig_InsertSegment(index, &s);
}

int fig_AppendSegment(int type, int direction, std::initializer_list<int> ids) {
    return current ? fig_AddSegmentAt(int(current->GetSegCount()), type, direction, ids) : 0;
}

// Index -1 means append. The curve path answers with an index or -1, which is turned here into the
// 1 or 0 that the other path returns.
int fig_InsertSegment(int index, const FigSeg* segment) {
    if (!current || !segment || index < -1 || index > int(current->GetSegCount())) return 0;
    const int at = index < 0 ? int(current->GetSegCount()) : index;
    if (segment->align.elementKind == 5 || segment->align.elementKind == 6)
        return fig_InsertCurveSegment(at, *segment) >= 0 ? 1 : 0;
    return fig_InsertLinkedSegment(at, *segment);
}

// Keeps the chain closed: each neighbour's touching end is set to the new segment's end. The index
// must already lie between 0 and the segment count, as fig_InsertSegment ensures.
int fig_InsertLinkedSegment(int index, const FigSeg& segment) {
    if (!current) return 0;
    const int count = int(current->GetSegCount());
    FigSeg* prev = index > 0 ? current->GetSegment(unsigned(index - 1)) : nullptr;
    FigSeg* next = index < count ? current->GetSegment(unsigned(index)) : nullptr;
    FigSeg s = segment;
    // The point is already the joint between both neighbours, so there is nothing to add and the
    // call succeeds.
    if (prev && next && IsPoint(s) && s.align.pointIdText[kStartSlot] == prev->align.pointIdText[kEndSlot] &&
        s.align.pointIdText[kStartSlot] == next->align.pointIdText[kStartSlot])
        return 1;
    // The figure ends in a lone point, so the new point turns it into a line: 5 followed by 8
    // gives one segment 5-8, not two.
    if (prev && !next && IsLine(*prev) && IsPoint(*prev) && IsLine(s) && IsPoint(s)) {
        CopyPoint(*prev, kEndSlot, s, kStartSlot);
        return 1;
    }
    // A lone point becomes a line from the previous end, or at the head a line to the next start.
    // Point 3 put between 1-2 and 2-4 becomes 2-3, and the joining below turns the follower into
    // 3-4.
    if (IsLine(s) && IsPoint(s)) {
        if (prev)
            CopyPoint(s, kStartSlot, *prev, kEndSlot);
        else if (next)
            CopyPoint(s, kEndSlot, *next, kStartSlot);
    }
    FigSeg* inserted = NewSegmentAt(index);
    if (!inserted) return 0;
    *inserted = s;
    if (prev) CopyPoint(*prev, kEndSlot, *inserted, kStartSlot);
    // The insertion moved the follower up by one, so it is fetched at index + 1.
    if (next) CopyPoint(*current->GetSegment(unsigned(index + 1)), kStartSlot, *inserted, kEndSlot);
    return 1;
}

// Returns the index where the segment really went, which can be one above the index asked for, or
// -1 on failure.
int fig_InsertCurveSegment(int index, const FigSeg& segment) {
    if (!current || index < 0 || index > int(current->GetSegCount())) return -1;
    // The template's two default segments come first; the curve then goes in among them.
    if (current->GetSegCount() == 0) fig_AddDefaultSegments();
    FigSeg s = segment;
    const bool noRadius = std::fabs(s.align.radius) < kNoRadius;
    bool after = false;
    if (noRadius) {
        const FigSeg* at = SegmentAt(index);
        // Without a radius the segment goes behind the one at the index, unless that one is a
        // template curve or has a positive radius. At index 0 it always goes behind, so it does
        // not become the first.
        if (index == 0 || !at || (at->templ.kind != kTemplateCurve && !(at->align.radius > 0))) {
            index = std::min(index + 1, int(current->GetSegCount()));
            after = true;
        }
    }
    FigSeg* inserted = NewSegmentAt(index);
    if (!inserted) return -1;
    if (noRadius) {
        // The offset is taken after the insertion, so it counts the new segment. Placed behind and
        // more than one before the first positive radius, it copies the next radius; otherwise
        // placed behind it gets the negative mark. Not placed behind, it gets the positive mark
        // for offsets below 2 and the previous radius from 2 on.
        const int d = fig_CurveOffset(index, current);
        const FigSeg* prev = SegmentAt(index - 1);
        const FigSeg* next = SegmentAt(index + 1);
        if (next && after && d < -1)
            s.align.radius = next->align.radius;
        else if (!prev)
            s.align.radius = after ? -kRadiusMark : kRadiusMark;
        else if (after)
            s.align.radius = -kRadiusMark;
        else if (d < 2)
            s.align.radius = kRadiusMark;
        else
            s.align.radius = prev->align.radius;
    }
    *inserted = s;
    return index;
}

// Adds two segments to an empty figure only; otherwise it changes nothing and returns the present
// count.
int fig_AddDefaultSegments() {
    if (!current) return 0;
    if (current->GetSegCount() > 0) return int(current->GetSegCount());
    for (int i = 0; i < 2; ++i) {
        auto* s = new FigSeg;
        fig_InitCutFillDefaults(*s);
        current->AppendSegment(s);
    }
    return int(current->GetSegCount());
}

void fig_InitCutFillDefaults(FigSeg& segment) {
    segment.templ.kind = kTemplateCurve;
    segment.templ.values[0] = 0.5;
    // Written with doubles, since -1 / 3 in integers would be 0.
    segment.templ.values[1] = -1.0 / 3.0;
    segment.templ.name = CLoadStr(kTextCutFillDefault);
}

// Counts from the first inner segment with a positive radius, or from the last segment if there is
// none, and skips 0, which is kept for figures it does not apply to. With five segments and the
// first such radius at 2, index 1 gives -1, index 2 gives 1 and index 3 gives 2.
int fig_CurveOffset(int index, const Figure* figure) {
    constexpr int kRadiusFigure = 4;
    if (!figure || figure->figType != kRadiusFigure || figure->GetSegCount() < 2) return 0;
    const int last = int(figure->GetSegCount()) - 1;
    int first = last;
    for (int i = 1; i < last; ++i)
        if (figure->GetSegment(unsigned(i))->align.radius > 0) {
            first = i;
            break;
        }
    const int r = index - first;
    return r < 0 ? r : r + 1;
}

// Relies on the segment's start station being set already. On failure it returns 0 and leaves
// endStation untouched.
int fig_SegmentLength(const FigSeg& segment, double& endStation) {
    const align_figseg& a = segment.align;
    const int kind = a.elementKind;
    // The ids each kind is made of: ends, the centre or middle, and the spiral's inner points.
    const bool middle = kind >= 1 && kind <= 4;
    const bool spiral = kind == 3;
    Pnt p[align_figseg::kPointCount];
    for (int slot = 0; slot < align_figseg::kPointCount; ++slot) {
        const bool used = slot == kStartSlot || slot == kEndSlot || (slot == 2 && middle) || spiral;
        if (used && !store->ReadPoint(a.pointIdText[slot], p[slot])) {
            fig_ShowPointError(0);
            return 0;
        }
    }
    const Pnt &start = p[kStartSlot], &centre = p[2], &end = p[kEndSlot];
    double length = 0;
    switch (kind) {
    case 0:
        length = Plan(start, end);
        break;
    case 1:
    case 4: {
        // About the centre, turning the way the direction value says (clockwise unless negative).
        const int turn = a.arcSetting < 0 ? -1 : 1;
        // The radius is the distance from centre to start; the end point gives only its bearing.
        // With radius 10, start due north and end due east, the arc is 15.71 clockwise and 47.12
        // counter-clockwise.
        length = Plan(centre, start) * Sweep(Bearing(centre, start), Bearing(centre, end), turn);
        break;
    }
    case 2: {
        // Through the middle point; points in a line make a straight piece.
        Pnt found;
        if (!tsc3ptc_calc3PntCurve(0, &start, &centre, &end, &found) ||
            !c3ptc_getCurveInfo(nullptr, &length, nullptr, nullptr))
            length = Plan(start, end);
        break;
    }
    case 3:
        // All five points go into the calculation first; the length is then asked for without
        // passing them again.
        if (!spiral_calcFromPnts(&p[0], &p[1], &p[2], &p[3], &p[4])) return 0;
        length = spiral_getLengths(nullptr, nullptr);
        break;
    default:
        break;
    }
    // Kinds without a case above add no length, so the next segment starts at the same station.
    endStation = a.staStart + length;
    return 1;
}

// Each segment starts where the one before ended: from 100 with lengths 25 and 40, the starts are
// 100 and 125 and the running station ends at 165. If a length fails, the loop stops and the
// running station stays at that segment's start.
int fig_ComputeStations(Figure* figure) {
    if (!figure) return 0;
    running = figure->staStart;
    for (unsigned i = 0; i < figure->GetSegCount(); ++i) {
        FigSeg* s = figure->GetSegment(i);
        s->align.staStart = running;
        double end = 0;
        if (!fig_SegmentLength(*s, end)) return 0;
        running = end;
    }
    return 1;
}

double fig_RunningStation() {
    return running;
}

void fig_SetFigureLoader(FigFigureLoader loader) {
    figureLoader = std::move(loader);
}

// The module owns the figure, so the pointer is good only until the next load or
// fig_FreeTempFigure. Null comes back when there is no figure source, no loader set, or the loader
// answers anything but 1.
Figure* fig_LoadTempFigure(int number, CFiguresBase* figures) {
    fig_FreeTempFigure();
    tempFigure = std::make_unique<Figure>();
    tempFigure->figNum = short(number);
    if (!figures || !figureLoader || figureLoader(*figures, number, *tempFigure) != 1) {
        tempFigure.reset();
        return nullptr;
    }
    fig_ComputeStations(tempFigure.get());
    return tempFigure.get();
}

void fig_FreeTempFigure() {
    // Done before the reset, or the current pointer would be left on freed memory.
    if (current == tempFigure.get()) current = nullptr;
    tempFigure.reset();
    running = kFigStationUndefined;
}

// A result of 0 does not prove the point exists: it is also returned with a null out for an id
// that is not valid. 1 means a valid id whose point could not be fetched. Only a non-empty invalid
// id replaces the kept error, so an empty field raises no message.
int fig_LookupPoint(const CString& id, CgPoint*& out) {
    if (store->ValidatePointId(id)) {
        out = store->GetPoint(id);
        return out ? 0 : 1;
    }
    out = nullptr;
    if (!id.IsEmpty()) {
        lastError = PointError();
        store->GetLastError(lastError.title, lastError.message, lastError.detail);
    }
    return 0;
}

// The error is copied and cleared before the box opens, so it is shown once. With nothing pending
// the given value comes straight back, otherwise the box's answer.
int fig_ShowPointError(int value) {
    if (!lastError.Pending()) return value;
    const PointError shown = lastError;
    lastError = PointError();
    return store->ShowError(shown.title, shown.message, shown.detail);
}
