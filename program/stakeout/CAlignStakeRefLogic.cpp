/*
 * Computes the point to stake on a reference line for a station along an alignment, and tells
 * where a measured point lies against it. SetReference comes first: it caches the node stations,
 * sets the station range and puts Station at its low end. findSegment then picks the line segment
 * at Station, computeRefPoint crosses it with the alignment's normal, and applyOffsets shifts the
 * result into the design point. ProjectMeasuredPoint drops a perpendicular from the measured point
 * onto that same segment. The texts, the report and the raw note are built from these two results,
 * so changing Station changes them all.
 */
#include "program/stakeout/CAlignStakeRefLogic.h"

#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CCogo.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"

#include <algorithm>
#include <cmath>

namespace {

// Ids handed to CLoadStr, each beside an English fallback at the call. The numbers are lookup
// keys, so they can't be renumbered here alone.
enum Text : UINT {
    kNoReference = 16380,
    kEmptyStation = 16385,
    kEmptyInterval = 16386,
    kEmptyHorzOffset = 16387,
    kEmptyOffsetStep = 16388,
    kEmptyVertOffset = 16389,
    kOffsetFromLine = 16390,
    kDesignUndefined = 16391,
    kStationLine = 16392,
    kOutsideLine = 16393,
    kOnLine = 24591,
    kRight = 24592,
    kLeft = 24593,
    kMeasuredUndefined = 24638,
    kAlongLine = 24643,
    kAlongOnTarget = 24644,
    kAlongBack = 24645,
    kAlongAhead = 24646,
    kOffsetOnTarget = 24647,
    kOffsetRight = 24648,
    kOffsetLeft = 24649,
};

// Stations and offsets closer than this count as equal, which keeps rounding noise from choosing
// another segment, side or step.
constexpr double kTol = 1e-6;
// Much tighter than kTol: it only guards the division by a segment's plan length.
constexpr double kOverlap = 1e-12;
constexpr wchar_t kLineEnd[] = L"\r\r\n";
constexpr wchar_t kNotePrefix[] = L"RefLineStake,";
constexpr wchar_t kNoSegment[] =
    L"Unable to find intersection point on reference line - two computation points not found";

bool isDefined(double value) {
    return defined(value) != 0;
}

// Elevation is left out on purpose of the test: a point without one can still be staked in plan.
bool hasPlan(const Pnt& p) {
    return isDefined(p.east) && isDefined(p.north);
}

// The error text is optional throughout, so failures are reported through here instead of writing
// to the pointer directly.
void fail(CString* error, const wchar_t* text) {
    if (error) *error = text;
}

// Commas and line breaks would split the note's fields.
CString noteValue(const CString& text) {
    CString clean = text;
    clean.Replace(L',', L' ');
    clean.Replace(L'\r', L' ');
    clean.Replace(L'\n', L' ');
    return clean;
}

// Brings an azimuth that is at most one turn out of range back into it: 30 - 90 = -60 becomes 300,
// and 300 + 90 = 390 becomes 30. Values within 0.001 below zero stay as they are.
double normalize(double azimuth) {
    if (azimuth < -0.001) return azimuth + 360.0;
    if (azimuth > 359.999) return azimuth - 360.0;
    return azimuth;
}

} // namespace

// The utility, alignment and line are borrowed, so the pointers are dropped and nothing is
// deleted.
CAlignStakeRefLogic::~CAlignStakeRefLogic() {
    Util = nullptr;
    Align = nullptr;
    RefLine = nullptr;
}

// Passing the current alignment with no line means "carry on": the line, station and offsets are
// kept, and with AutoAdvance the station moves one step. Any other call starts afresh, with both
// offsets zero and Station at the line's lowest station; a null line then leaves no reference.
int CAlignStakeRefLogic::SetReference(CSurveyUtilityBase* util, AlignmentQV* alignment, FigInfo* line) {
    if (alignment && alignment == Align && !line && RefLine) {
        if (AutoAdvance == 1) Backward == 1 ? StepBackward() : StepForward();
        return 1;
    }
    // Opens the range fully first, so that without a usable line stepping isn't held back by the
    // limits of the previous one.
    StationMax = kNoExtent;
    StationMin = -kNoExtent;
    Util = util;
    Align = alignment;
    RefLine = line;
    Station = 0.0;
    // Has to run after Align and RefLine are set and before computeExtent, which reads only the
    // cached stations.
    cacheNodeStations();
    double highest = 0.0, lowest = 0.0;
    if (Align && RefLine && computeExtent(&highest, &lowest)) {
        StationMax = highest;
        StationMin = lowest;
        Station = StationMin;
    }
    HorzOffset = 0.0;
    VertOffset = 0.0;
    return 1;
}

// The cache goes together with the line it was computed from. Align, Station and the offsets stay.
void CAlignStakeRefLogic::ClearReference() {
    RefLine = nullptr;
    nodeStations_.clear();
}

// Keeps one entry per node in list order, because findSegment pairs nodes and stations by index. A
// node that gets no station from the alignment is stored as kUndefined rather than skipped, or the
// later entries would shift. The cache must be rebuilt when the line or the alignment changes.
void CAlignStakeRefLogic::cacheNodeStations() {
    nodeStations_.clear();
    if (!Align || !RefLine) return;
    for (const SegmentPnt* node = RefLine->firstNode; node; node = node->next) {
        double station = kUndefined, offset = kUndefined;
        if (!stationOffset(node->pnt, &station, &offset)) station = kUndefined;
        nodeStations_.push_back(station);
    }
}

// Succeeds only when both results are defined, so callers needn't test them again. The hint is
// passed straight on to the alignment and may be null.
int CAlignStakeRefLogic::stationOffset(const Pnt& point, double* station, double* offset,
                                       const double* hint) const {
    if (!Align || !hasPlan(point)) return 0;
    if (!Align->PointToStationOffset(point, station, offset, 0, hint)) return 0;
    return isDefined(*station) && isDefined(*offset) ? 1 : 0;
}

CString CAlignStakeRefLogic::GetReferenceText() const {
    if (!Align || !RefLine) return CLoadStr(kNoReference, L"Select a reference line");
    if (RefLine->figType == kDxfLine) return L"DXF: " + RefLine->desc;
    return RefLine->GetDisplayName();
}

// Takes the lowest and highest over all nodes, not the first and last, since a line may run
// against the alignment or turn back on itself. Returns 0 without a line, which callers take as
// "no limits".
int CAlignStakeRefLogic::computeExtent(double* highest, double* lowest) const {
    *highest = -kNoExtent;
    *lowest = kNoExtent;
    if (!Align || !RefLine || !RefLine->firstNode) return 0;
    for (double station : nodeStations_) {
        if (!isDefined(station)) continue;
        *highest = std::max(*highest, station);
        *lowest = std::min(*lowest, station);
    }
    return 1;
}

// Finds the first segment in node order that reaches past Station, and hands it back with a at the
// lower station and b at the higher, whichever way the line was drawn. Right and left, and the
// sign of distances, rely on that order. The nodes still belong to the line. On failure the
// segment may hold the last pair tried.
int CAlignStakeRefLogic::findSegment(Segment* segment, CString* error) const {
    const SegmentPnt* previous = nullptr;
    double previousStation = kUndefined;
    size_t index = 0;
    for (const SegmentPnt* node = RefLine ? RefLine->firstNode : nullptr; node; node = node->next, ++index) {
        const double station = index < nodeStations_.size() ? nodeStations_[index] : kUndefined;
        if (isDefined(station) && previous) {
            bool take = false;
            // The line runs against the alignment here, so the pair is swapped. With nodes at 100,
            // 50 and 0 and Station 50, the first pair fails because 50 is not above 50, and the
            // second is taken with a at 0 and b at 50.
            if (dbl_is_greater(&previousStation, &station, kTol)) {
                *segment = {node, previous};
                take = dbl_is_greater(&Station, &station, kTol) != 0;
            } else {
                *segment = {previous, node};
                take = dbl_is_less(&Station, &station, kTol) != 0;
            }
            // The comparisons above are strict, so an inner node belongs to the segment after it.
            // The last node has none after it and is accepted on equality; otherwise the end of
            // the line could not be staked.
            if (!take && !node->next && dbl_is_equal(&Station, &station, kTol)) take = true;
            if (take) return 1;
        }
        previousStation = station;
        previous = node;
    }
    fail(error, kNoSegment);
    return 0;
}

// Gives the change in elevation from a, not the elevation itself. With a at 10, b at 12 and 50
// between them, a distance of 25 gives 1, and -5 gives -0.2. The result has meaning only when both
// elevations are defined, which the caller checks.
int CAlignStakeRefLogic::interpolateElevation(const Pnt& a, const Pnt& b, double distance, double* difference,
                                              CString* error) const {
    if (!hasPlan(a) || !hasPlan(b)) return 0;
    const double h = CCogo::Inverse2D(a.east, a.north, b.east, b.north);
    if (std::fabs(h) < kOverlap) {
        fail(error, L"Unable to compute elevation because the two points are overlapping");
        return 0;
    }
    *difference = (b.elev - a.elev) / h * distance;
    return 1;
}

// Gives the point on the line at Station, before any offset. The point on the alignment is found
// first, then the alignment's normal through it is crossed with the segment's direction. The
// crossing may lie beyond either node, as the segment is treated as an endless line.
int CAlignStakeRefLogic::computeRefPoint(Pnt* point, Segment* segment, CString* error) const {
    if (!findSegment(segment, error)) return 0;
    const Pnt& a = segment->a->pnt;
    const Pnt& b = segment->b->pnt;
    const double az = azm(&a, &b);
    Pnt q;
    if (!Align->StationOffsetToPoint(Station, 0.0, &q) || !hasPlan(q)) {
        fail(error, L"Failed to calculate point on alignment at selected station");
        return 0;
    }
    const double normal = Align->GetNormalAzimuth(Station);
    Pnt crossing, unused;
    if (!intersect(&a, &q, 1, &crossing, &unused, az, normal, cogo_scaleFactor()) || !hasPlan(crossing)) {
        fail(error, L"Failed to intersect on refline from alignment at selected station");
        return 0;
    }
    double d = CCogo::Inverse2D(a.east, a.north, crossing.east, crossing.north);
    // Before the first node the line is carried on backwards, and its elevation with it.
    if ((crossing.east - a.east) * (b.east - a.east) + (crossing.north - a.north) * (b.north - a.north) < 0.0)
        d = -d;
    double difference = 0.0;
    if (!interpolateElevation(a, b, d, &difference, error)) return 0;
    // Without an elevation on both nodes the point has none.
    crossing.elev = isDefined(a.elev) && isDefined(b.elev) ? a.elev + difference : kUndefined;
    *point = crossing;
    return 1;
}

// Shifts the point square to the segment, not to the alignment. A positive offset goes right and a
// negative one left, seen towards rising stations because findSegment orders the nodes. With
// azimuth 30, an offset of -2 moves the point 2 along azimuth 300.
int CAlignStakeRefLogic::applyOffsets(Pnt* point, const Segment& segment, CString* error) const {
    if (!segment.a || !segment.b) {
        fail(error, L"Unable to apply offsets to intersection point");
        return 0;
    }
    if (HorzOffset != 0.0) {
        const double az = azm(&segment.a->pnt, &segment.b->pnt);
        const double direction = normalize(HorzOffset < -kTol ? az - 90.0 : az + 90.0);
        CCogo::Traverse2D(point->east, point->north, direction, std::fabs(HorzOffset), &point->east,
                          &point->north);
    }
    // An undefined elevation must stay undefined; adding to it would pass it off as a real height.
    if (VertOffset != 0.0 && isDefined(point->elev)) point->elev += VertOffset;
    return 1;
}

// Gives the design point with both offsets applied. Its station is computed afresh, since a shift
// square to the line can change the station where line and alignment aren't parallel. Any output
// pointer may be null, and outputs are written only on success.
int CAlignStakeRefLogic::ComputeDesignPoint(Pnt* design, double* station, double* offset,
                                            CString* error) const {
    if (!Align || !RefLine || !RefLine->firstNode) return 0;
    Pnt point;
    Segment segment;
    if (!computeRefPoint(&point, &segment, error)) return 0;
    if (!applyOffsets(&point, segment, error)) return 0;
    double s = kUndefined, o = kUndefined;
    if (!stationOffset(point, &s, &o)) {
        fail(error, L"Unable to compute station offset at intersection point");
        return 0;
    }
    if (design) *design = point;
    if (station) *station = s;
    if (offset) *offset = o;
    return 1;
}

// Gives the two points at Station without HorzOffset or VertOffset: one on the alignment and one
// on the line. BuildRawNote needs the latter as the base that offsets are measured from.
int CAlignStakeRefLogic::ComputeDesignPointAtStation(Pnt* onAlignment, Pnt* onLine, CString* error) const {
    if (!Align || !RefLine || !RefLine->firstNode) return 0;
    Pnt q;
    if (!Align->StationOffsetToPoint(Station, 0.0, &q) || !hasPlan(q)) {
        fail(error, L"Unable to calculate design point at given station");
        return 0;
    }
    Pnt point;
    Segment segment;
    if (!computeRefPoint(&point, &segment, error)) return 0;
    if (onAlignment) *onAlignment = q;
    if (onLine) *onLine = point;
    return 1;
}

// Projects onto the segment at Station, even if the measured point is nearer to another one, so
// the results describe the way to the current design point. The along distance is measured in plan
// from the line point at Station, without offsets. Outputs may be null and are written only on
// success.
int CAlignStakeRefLogic::ProjectMeasuredPoint(const Pnt& measured, double* along, double* footStation,
                                              double* perpOffset, Pnt* foot, CString* error) const {
    if (!Align || !RefLine || !RefLine->firstNode || !hasPlan(measured)) return 0;
    Segment segment;
    if (!findSegment(&segment, error)) return 0;
    const Pnt& a = segment.a->pnt;
    const Pnt& b = segment.b->pnt;
    const double az = azm(&a, &b);
    double perpendicular = az + 90.0;
    if (perpendicular >= 360.0) perpendicular -= 360.0;
    Pnt f, unused;
    if (!intersect(&a, &measured, 1, &f, &unused, az, perpendicular, cogo_scaleFactor()) || !hasPlan(f)) {
        fail(error, L"Failed to intersect perpendicularly from measured point to refline");
        return 0;
    }
    double fStation = kUndefined, fOffset = kUndefined;
    if (!stationOffset(f, &fStation, &fOffset)) {
        fail(error, L"Failed to compute station of measured point along refline");
        return 0;
    }
    double perp = CCogo::Inverse2D(measured.east, measured.north, f.east, f.north);
    // Left of the line is negative, the same sign rule as HorzOffset, so the two can be subtracted
    // from each other.
    if (CCogo::IsLeft(a.east, a.north, b.east, b.north, measured.east, measured.north)) perp = -perp;
    Pnt d;
    Segment designSegment;
    if (!computeRefPoint(&d, &designSegment, error)) return 0;
    double dStation = kUndefined, dOffset = kUndefined;
    if (!stationOffset(d, &dStation, &dOffset)) {
        fail(error, L"Failed to compute station of design point along refline");
        return 0;
    }
    double distance = CCogo::Inverse2D(f.east, f.north, d.east, d.north);
    // Negative means the foot has a lower station than the design: a foot at station 48 on a
    // straight line parallel to the alignment, with the design at 50, gives -2.
    if (fStation < dStation - kTol) distance = -distance;
    if (along) *along = distance;
    if (footStation) *footStation = fStation;
    if (perpOffset) *perpOffset = perp;
    if (foot) *foot = f;
    return 1;
}

// Carries the measured point over in two moves: square to the line for the foot, then by the
// foot's station to the alignment at offset zero.
int CAlignStakeRefLogic::ComputeMeasuredPoints(const Pnt& measured, Pnt* onAlignment, Pnt* foot,
                                               CString* error) const {
    double along = 0.0, station = 0.0, perp = 0.0;
    Pnt f;
    if (!ProjectMeasuredPoint(measured, &along, &station, &perp, &f, error)) return 0;
    Pnt q;
    if (!Align->StationOffsetToPoint(station, 0.0, &q) || !hasPlan(q)) {
        fail(error, L"Unable to calculate point on alignment at given station");
        return 0;
    }
    if (onAlignment) *onAlignment = q;
    if (foot) *foot = f;
    return 1;
}

// Stepping.

int CAlignStakeRefLogic::StepForward() {
    return step(true);
}

int CAlignStakeRefLogic::StepBackward() {
    return step(false);
}

// Moves Station to the next multiple of Interval, not by a full interval: with 5, a station of
// 12.3 goes to 15 or back to 10, and -12.3 goes to -10 or back to -15. A key station on the way
// stops it earlier. Returns 1 only when the end of the range cut the step short; an exact landing
// on the end gives 0.
int CAlignStakeRefLogic::step(bool forward) {
    const double interval = Interval;
    // A zero, negative or missing interval has no next multiple: the station stays.
    if (!(interval > 0.0) || !std::isfinite(interval) || !std::isfinite(Station)) return 0;
    const double s = Station;
    // The remainder is taken from the absolute value, so the sign decides later whether it is
    // added or subtracted.
    const bool negative = s < -kTol;
    // Rounded to four decimals through 64 bits, so that large stations step too.
    const double f = double(std::llround(std::fabs(s) * 10000.0)) * 0.0001;
    double r = std::fmod(f, interval);
    // The remainder of a multiple can come out as almost zero or almost a full interval. Both
    // count as zero, or the step would be a sliver back onto the same station.
    if (r < 1e-9 || interval - r < 1e-9) r = 0.0;
    double candidate = 0.0;
    if (forward)
        candidate = !negative ? f + (interval - r) : (r == 0.0 ? -f + interval : -f + r);
    else
        candidate =
            !negative ? (r == 0.0 ? f - interval : f - r) : (r == 0.0 ? -f - interval : -f - (interval - r));
    const double low = std::min(s, candidate), high = std::max(s, candidate);
    const double none = forward ? kNoExtent : -kNoExtent;
    // Element ends stop the step only when StopAtKeyStations is 1, while station equations below
    // are looked at in any case.
    const double element = StopAtKeyStations == 1 ? elementKeyStation(low, high, forward) : none;
    const double equation = equationKeyStation(low, high, forward);
    double next = candidate;
    // The absent value is the far extreme of the direction, so min or max picks the nearer key
    // station even if only one exists. From 12.3 with interval 5, an element end at 13.7 gives
    // 13.7, and the following step gives 15.
    if (element != none || equation != none)
        next = forward ? std::min(element, equation) : std::max(element, equation);
    int clamped = 0;
    if (forward && next > StationMax) {
        next = StationMax;
        clamped = 1;
    } else if (!forward && next < StationMin) {
        next = StationMin;
        clamped = 1;
    }
    Station = next;
    return clamped;
}

// Adds up element lengths from the alignment's start, or takes them off from its end, to find the
// nearest element end within the step. The current station is kept out by kTol; otherwise a step
// from a key station would find itself and never leave.
double CAlignStakeRefLogic::elementKeyStation(double low, double high, bool forward) const {
    const double none = forward ? kNoExtent : -kNoExtent;
    if (!Align) return none;
    const int count = Align->GetElementCount();
    auto inside = [&](double t) { return t > low + kTol && t < high - kTol; };
    if (forward) {
        double t = Align->getStaStart();
        if (inside(t)) return t;
        for (int i = 0; i < count; ++i) {
            CoordGeomType* element = Align->GetElement(i);
            t += element ? element->getLength() : 0.0;
            if (t >= low + kTol) return t > high + kTol ? none : t;
        }
        return none;
    }
    double t = Align->getStaStart() + Align->GetLength();
    if (inside(t)) return t;
    for (int i = count - 1; i >= 0; --i) {
        CoordGeomType* element = Align->GetElement(i);
        t -= element ? element->getLength() : 0.0;
        if (t < low - kTol) return none;
        if (t <= high - kTol) return t;
    }
    return none;
}

// The equations are compared by internal station, the same scale as Station. They are sorted first
// because the search takes the first one past the current station and must not depend on the
// collection's order.
double CAlignStakeRefLogic::equationKeyStation(double low, double high, bool forward) const {
    const double none = forward ? kNoExtent : -kNoExtent;
    StaEquationCollection* equations = Align ? Align->staequation() : nullptr;
    if (!equations) return none;
    std::vector<double> stations;
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i)
        if (StaEquation* equation = equations->GetStaEquationByIdx(i))
            stations.push_back(equation->getStaInternal());
    std::sort(stations.begin(), stations.end());
    if (forward) {
        for (double v : stations)
            if (v >= low + kTol) return v > high + kTol ? none : v;
        return none;
    }
    for (auto v = stations.rbegin(); v != stations.rend(); ++v)
        if (*v <= high - kTol) return *v < low - kTol ? none : *v;
    return none;
}

// Texts.

int CAlignStakeRefLogic::parse(const CString& text, double* value, CString* error) const {
    CString message;
    if (!Util) {
        const wchar_t* begin = text.GetString();
        wchar_t* end = nullptr;
        *value = std::wcstod(begin, &end);
        if (end == begin) message = L"Not a number";
    } else {
        *value = Util->ParseUnitLen(text, 0, 0, 0, &message, 0, 0);
    }
    if (message.IsEmpty() && std::isfinite(*value)) return 1;
    if (error) *error = message.IsEmpty() ? CString(L"Not a number") : message;
    return 0;
}

// Changes the field only after a successful parse, so bad input keeps the old value. Zero and
// negative lengths are accepted; step itself refuses to move on such an interval.
int CAlignStakeRefLogic::setLength(const CString& text, UINT emptyText, double* field, CString* error) const {
    if (error) error->Empty();
    if (text.IsEmpty()) {
        if (error) *error = CLoadStr(emptyText, L"Enter a value");
        return 0;
    }
    double value = 0.0;
    if (!parse(text, &value, error)) return 0;
    *field = value;
    return 1;
}

// Typed text is a display station, which the alignment turns into an internal one. It must lie
// within the line's stations, give or take kTol; without a line there is no such limit.
int CAlignStakeRefLogic::SetStationFromText(const CString& text, CString* error) {
    if (error) error->Empty();
    if (text.IsEmpty()) {
        if (error) *error = CLoadStr(kEmptyStation, L"Enter a station");
        return 0;
    }
    double value = 0.0;
    if (Align) {
        CString message;
        if (!Align->GetInternalStation(text, &value, &message)) {
            if (error) *error = message;
            return 0;
        }
    } else if (!parse(text, &value, error)) {
        return 0;
    }
    double highest = 0.0, lowest = 0.0;
    if (computeExtent(&highest, &lowest) && (value < lowest - kTol || value > highest + kTol)) {
        if (error) *error = CLoadStr(kOutsideLine, L"The station lies outside the reference line");
        return 0;
    }
    // With 3 decimals, 12.3456 is shown as 12.346. Entering that again differs by 0.0004, less
    // than 0.001, so Station is left alone and the call still succeeds.
    const int precision = Util ? Util->GetPrecLen(0) : 3;
    // A retyped display value keeps the unrounded station.
    if (std::fabs(value - Station) >= std::pow(10.0, -precision)) Station = value;
    return 1;
}

int CAlignStakeRefLogic::SetIntervalFromText(const CString& text, CString* error) {
    return setLength(text, kEmptyInterval, &Interval, error);
}

int CAlignStakeRefLogic::SetHorzOffsetFromText(const CString& text, CString* error) {
    return setLength(text, kEmptyHorzOffset, &HorzOffset, error);
}

int CAlignStakeRefLogic::SetOffsetStepFromText(const CString& text, CString* error) {
    return setLength(text, kEmptyOffsetStep, &OffsetStep, error);
}

int CAlignStakeRefLogic::SetVertOffsetFromText(const CString& text, CString* error) {
    return setLength(text, kEmptyVertOffset, &VertOffset, error);
}

// Falls back to three decimals when there is no utility or it returns an empty text, so a field
// isn't left blank.
CString CAlignStakeRefLogic::length(double value) const {
    CString text = Util ? Util->FormatUnitLen(value, 0, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", value);
    return text;
}

// Takes an internal station and applies the station equations for display only. Callers must not
// pass a value that has already been converted.
CString CAlignStakeRefLogic::stationText(double internal) const {
    const double display = Align ? Align->ApplyStationEquations(internal, 0, nullptr) : internal;
    CString text = Util ? Util->FormatUnitLen(display, 1, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", display);
    return text;
}

CString CAlignStakeRefLogic::GetStationText() const {
    return stationText(Station);
}

CString CAlignStakeRefLogic::GetIntervalText() const {
    return length(Interval);
}

CString CAlignStakeRefLogic::GetHorzOffsetText() const {
    return length(HorzOffset);
}

CString CAlignStakeRefLogic::GetOffsetStepText() const {
    return length(OffsetStep);
}

CString CAlignStakeRefLogic::GetVertOffsetText() const {
    return length(VertOffset);
}

CString CAlignStakeRefLogic::GetHorzOffsetDisplay(int side) const {
    return side ? FormatSideOffset(HorzOffset) : length(HorzOffset);
}

// The side is told by the word and the number is shown without its sign: -1.5 becomes "Left 1.500"
// with the fallback texts.
CString CAlignStakeRefLogic::FormatSideOffset(double value) const {
    UINT word = kLeft;
    if (std::fabs(value) < kTol)
        word = kOnLine;
    else if (value > kTol)
        word = kRight;
    const wchar_t* fallback = word == kOnLine ? L"On" : (word == kRight ? L"Right" : L"Left");
    CString text;
    text.Format(L"%s %s", CLoadStr(word, fallback).GetString(), length(std::fabs(value)).GetString());
    return text;
}

// Station and offset describe the measured point's foot on the line, and the offset is counted
// from the line, not from HorzOffset. The elevation is design minus measured at Station with
// VertOffset included, so a positive value means the design is higher.
int CAlignStakeRefLogic::GetObservationTexts(const Pnt& measured, CString* station, CString* offset,
                                             CString* elevation, CString* error) const {
    double along = 0.0, footStation = 0.0, perp = 0.0;
    Pnt foot, design;
    if (!ProjectMeasuredPoint(measured, &along, &footStation, &perp, &foot, error)) return 0;
    if (!ComputeDesignPoint(&design, nullptr, nullptr, error)) return 0;
    if (station) *station = stationText(footStation);
    if (offset) *offset = FormatSideOffset(perp) + L" " + CLoadStr(kOffsetFromLine, L"from line");
    if (elevation) *elevation = length(design.elev - measured.elev);
    return 1;
}

// Tells the user where to move, in three lines: station and side, distance along, and distance
// across. The design argument and the hint serve only the checks at the start; the distances come
// from Station and HorzOffset through ProjectMeasuredPoint.
CString CAlignStakeRefLogic::GetStakeReport(const Pnt& measured, const Pnt& design,
                                            double hintStation) const {
    if (!hasPlan(measured) || !hasPlan(design)) return CString();
    if (!Align) return L"RefLine not initialized";
    double s = kUndefined, o = kUndefined;
    if (!stationOffset(design, &s, &o, &hintStation))
        return CLoadStr(kDesignUndefined, L"No station for the design point");
    if (!stationOffset(measured, &s, &o, &hintStation))
        return CLoadStr(kMeasuredUndefined, L"No station for the measured point");
    double along = 0.0, footStation = 0.0, perp = 0.0;
    Pnt foot;
    // Without a foot on the line there is nothing to guide by.
    if (!ProjectMeasuredPoint(measured, &along, &footStation, &perp, &foot, nullptr)) return CString();
    CString text = CLoadStr(kStationLine, L"Sta: ") + stationText(footStation) + L" " +
                   FormatSideOffset(perp) + kLineEnd;
    text += CLoadStr(kAlongLine, L"Along: ");
    // A negative distance means the measured point is short of the design, so the fallback text
    // sends the user ahead by that much.
    if (std::fabs(along) < kTol)
        text += CLoadStr(kAlongOnTarget, L"on station");
    else if (along < -kTol)
        text += CLoadStr(kAlongBack, L"ahead ") + length(std::fabs(along));
    else
        text += CLoadStr(kAlongAhead, L"back ") + length(std::fabs(along));
    text += kLineEnd;
    // Measures how far the point still has to go away from the line on the offset's own side. With
    // HorzOffset 2 and perp 1.5, or -2 and -1.5, it is 0.5 and reads "out"; with -2 and -2.5 it is
    // -0.5 and reads "in". For a zero offset, out means to the right.
    const double e = HorzOffset < -kTol ? perp - HorzOffset : HorzOffset - perp;
    text += L"        ";
    if (std::fabs(e) < kTol)
        text += CLoadStr(kOffsetOnTarget, L"on offset");
    else if (e > kTol)
        text += CLoadStr(kOffsetRight, L"out ") + length(std::fabs(e));
    else
        text += CLoadStr(kOffsetLeft, L"in ") + length(std::fabs(e));
    return text + kLineEnd;
}

// Returns a note in every case: the prefix alone without a reference, the prefix and a reason when
// a computation fails, otherwise the prefix and the fields. The checks run in order and stop at
// the first failure, so the error text belongs to that one.
CString CAlignStakeRefLogic::BuildRawNote(const Pnt& measured) const {
    CString note = kNotePrefix;
    if (!Align || !RefLine || !RefLine->firstNode) return note;
    CString error;
    Segment segment;
    Pnt onAlignment, d0, foot, design;
    double fStation = kUndefined, fOffset = kUndefined, dStation = kUndefined, dOffset = kUndefined;
    if (!findSegment(&segment, &error) || !ComputeDesignPointAtStation(&onAlignment, &d0, &error) ||
        !ComputeMeasuredPoints(measured, &onAlignment, &foot, &error))
        return note + error;
    if (!stationOffset(foot, &fStation, &fOffset))
        return note +
               L"Unable to calculate station/offset of measured intersection point related to alignment";
    if (!stationOffset(d0, &dStation, &dOffset))
        return note + L"Unable to calculate station/offset of design intersection point related to alignment";
    if (!ComputeDesignPoint(&design, nullptr, nullptr, &error)) return note + error;
    // The distance has no sign of its own, so left of the line is made negative to match
    // HorzOffset, written beside it as DH.
    double sh = dist(&measured, &foot, cogo_scaleFactor());
    const Pnt& a = segment.a->pnt;
    const Pnt& b = segment.b->pnt;
    if (CCogo::IsLeft(a.east, a.north, b.east, b.north, measured.east, measured.north)) sh = -sh;
    // S and D pairs set the measured value beside the design one. SV is counted from the line
    // without offsets and CF from the full design: with the line at 10, VertOffset 0.5 and a
    // measured elevation of 10.2, SV is 0.2, DV 0.5 and CF 0.3. The order here is the order in the
    // note.
    const struct {
        const wchar_t* key;
        CString value;
    } fields[] = {{L"SS", stationText(fStation)},
                  {L"DS", stationText(Station)},
                  {L"SO", length(fOffset)},
                  {L"DO", length(dOffset)},
                  {L"SH", length(sh)},
                  {L"DH", length(HorzOffset)},
                  {L"SV", length(measured.elev - d0.elev)},
                  {L"DV", length(VertOffset)},
                  {L"PN", noteValue(measured.GetIdTxt())},
                  {L"SY", length(measured.north)},
                  {L"DY", length(design.north)},
                  {L"SX", length(measured.east)},
                  {L"DX", length(design.east)},
                  {L"SZ", length(measured.elev)},
                  {L"DZ", length(design.elev)},
                  {L"CF", length(design.elev - measured.elev)},
                  {L"DE", noteValue(measured.GetDesc())},
                  {L"NM", noteValue(Align->getName())}};
    for (size_t i = 0; i < std::size(fields); ++i) {
        // The prefix already ends in a comma, so the first field gets none.
        if (i) note += L",";
        note += fields[i].key;
        note += fields[i].value;
    }
    return note;
}
