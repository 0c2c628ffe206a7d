// Segment geometry of figures: element set-up, lengths, stations and offsets, arcs, areas.
#include "program/points/CFigures.h"

#include "program/points/CFigureServices.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoArea.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cassert>
#include <cmath>

namespace {

constexpr double kUndefined = -99999999.0;

// The station and area calculators are program-wide states of the user-interface thread.
void assertUiThread() {
    assert(CFigureServices::Current().OnUiThread());
}

// Brings the difference of two azimuths into -180 to 180, so that its sign tells the side. For
// example, 10 - 350 = -340 becomes 20. A single correction is made, which covers inputs from -540
// to 540.
double halfTurn(double degrees) {
    if (degrees < -180.0) return degrees + 360.0;
    if (degrees > 180.0) return degrees - 360.0;
    return degrees;
}

// The centre of the circle through three points; 0 when they are collinear.
int circleCentre(const Pnt& a, const Pnt& b, const Pnt& c, double& east, double& north) {
    const double bx = b.east - a.east, by = b.north - a.north;
    const double cx = c.east - a.east, cy = c.north - a.north;
    // Works relative to the first point, with d as twice the cross product of the two chords. For
    // (0,0), (1,1) and (2,0), d is -4 and the centre comes out at (1,0).
    const double d = 2.0 * (bx * cy - by * cx);
    // Coinciding points also give zero here. The outputs are then left untouched.
    if (std::fabs(d) < 1e-12) return 0;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    east = a.east + (cy * b2 - by * c2) / d;
    north = a.north + (bx * c2 - cx * b2) / d;
    return 1;
}

} // namespace

// Loads one segment into the shared station calculator, where it stays until the next load. Calls
// to the stacalc getters must therefore follow directly, with no other segment calculation in
// between. Returns 0 when there is no segment or an arc lacks its end vertex.
int CFigures::InitSegmentCalc(const SegmentPnt* start) {
    assertUiThread();
    const SegmentPnt* n = start ? start->next : nullptr;
    if (!n) return 0;
    // A smooth segment is calculated as the straight chord between its two vertices, so lengths
    // and stations do not follow the drawn spline.
    if (n->nodeType == SegmentPnt::kStraight || n->nodeType == SegmentPnt::kSmooth)
        return stacalc_initWithPnts(0, 0, 0.0, &start->pnt, nullptr, nullptr, nullptr, &n->pnt);
    const SegmentPnt* m = n->next;
    if (!m || !SegmentPnt::IsArcNode(n->nodeType)) return 0;
    const int type = n->nodeType == SegmentPnt::kPointOnArc ? 2 : 1;
    const int longArc = n->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0;
    return stacalc_initWithPnts(type, longArc, 0.0, &start->pnt, nullptr, &n->pnt, nullptr, &m->pnt);
}

int CFigures::GetSegmentType(const SegmentPnt* start) {
    return start && start->next ? start->next->nodeType : -1;
}

// A smooth run counts here as one segment per pair of vertices, unlike in the drawing, where the
// run is one spline. An arc spans two links and ends behind its arc node.
SegmentPnt* CFigures::GetSegmentEnd(const SegmentPnt* start) {
    SegmentPnt* n = start ? start->next : nullptr;
    if (!n) return nullptr;
    if (n->nodeType == SegmentPnt::kStraight || n->nodeType == SegmentPnt::kSmooth) return n;
    return SegmentPnt::IsArcNode(n->nodeType) ? n->next : nullptr;
}

SegmentPnt* CFigures::GetNextSegment(const SegmentPnt* start) {
    SegmentPnt* end = GetSegmentEnd(start);
    // The end of one segment is the start of the next, but only if another vertex follows. Null
    // thus ends a walk at the last segment.
    return end && end->next ? end : nullptr;
}

double CFigures::GetSegmentLength(const SegmentPnt* start, int horizontalOnly) {
    if (!start || !start->next) return 0.0;
    const SegmentPnt* end = GetSegmentEnd(start);
    double dz = 0.0;
    // A height difference counts only when both ends have an elevation; otherwise the length is
    // horizontal.
    if (!horizontalOnly && end && defined(start->pnt.elev) && defined(end->pnt.elev))
        dz = std::fabs(end->pnt.elev - start->pnt.elev);
    if (!InitSegmentCalc(start)) return dz;
    const short type = start->next->nodeType;
    const double length =
        type == 0 || type == SegmentPnt::kSmooth ? stacalc_getTotallen() : stacalc_getArclen();
    // The slope length treats the rise as even along the segment: 30 horizontal and 40 in height
    // give 50.
    return std::sqrt(length * length + dz * dz);
}

double CFigures::GetFigureLength(const FigInfo* figure, int horizontalOnly) {
    double total = 0.0;
    for (const SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = GetNextSegment(v))
        total += GetSegmentLength(v, horizontalOnly);
    return total;
}

int CFigures::GetPointAtStation(const SegmentPnt* start, double station, double offset, Pnt& result) {
    return InitSegmentCalc(start) && stacalc_xy(station, offset, &result) ? 1 : 0;
}

int CFigures::GetStationOffset(const SegmentPnt* start, const Pnt& point, double& station, double& offset,
                               Pnt* foot) {
    if (!InitSegmentCalc(start) || !stacalc_staoff(&point, &station, &offset)) return 0;
    // Relies on the segment loaded by the test above; offset 0 puts the foot on the line itself.
    if (foot) stacalc_xy(station, 0.0, foot);
    return 1;
}

int CFigures::GetPointAtDistance(const FigInfo* figure, double distance, double offset, Pnt& result) {
    const SegmentPnt* v = figure ? figure->firstNode : nullptr;
    if (!v) return 0;
    double sum = 0.0;
    for (;;) {
        const double length = GetSegmentLength(v, 1);
        const SegmentPnt* next = GetNextSegment(v);
        // Distances are horizontal. With segments of 50 and 30, distance 60 becomes station 10 on
        // the second, and exactly 50 is still the end of the first. The last segment takes any
        // excess, so 100 asks for station 50 on it, beyond its end.
        if (distance <= sum + length || !next) return GetPointAtStation(v, distance - sum, offset, result);
        sum += length;
        v = next;
    }
}

int CFigures::GetArcCenter(const SegmentPnt* start, Pnt& centre) {
    const SegmentPnt* n = start ? start->next : nullptr;
    if (!n) return 0;
    // A centre vertex is the answer as it stands, even when the arc has no end vertex yet.
    if (n->nodeType == SegmentPnt::kArcCentreShort || n->nodeType == SegmentPnt::kArcCentreLong) {
        centre = n->pnt;
        return 1;
    }
    const SegmentPnt* m = n->next;
    if (n->nodeType != SegmentPnt::kPointOnArc || !m) return 0;
    double east = 0.0, north = 0.0;
    if (!circleCentre(start->pnt, n->pnt, m->pnt, east, north)) return 0;
    centre.SetCoords(east, north, (m->pnt.elev + n->pnt.elev + start->pnt.elev) / 3.0);
    return 1;
}

int CFigures::GetArcRadius(const SegmentPnt* start, double& radius) {
    Pnt centre;
    if (!GetArcCenter(start, centre)) return 0;
    radius = std::hypot(start->pnt.east - centre.east, start->pnt.north - centre.north);
    return 1;
}

int CFigures::IsMajorArc(const Pnt& start, const Pnt& centre, const Pnt& end, int direction) {
    const double a = azm(&centre, &start), b = azm(&centre, &end);
    if (direction != 0 && direction != 1) return 0;
    // Azimuths grow clockwise, so direction 0 sweeps from start to end and 1 the other way. From
    // 350 to 80, direction 0 gives -270, hence 90 and a minor arc, while direction 1 gives 270 and
    // a major one.
    double w = direction == 0 ? b - a : a - b;
    if (w < 0.0) w += 360.0;
    // In a half circle neither side is longer, so the direction decides, and rounding around 180
    // cannot flip the result.
    if (std::fabs(w - 180.0) < 0.0000001) return direction == 1 ? 1 : 0;
    return w > 180.0 ? 1 : 0;
}

// Takes the point halfway along the arc and lets GetCurveTurn judge it. This replaces the segment
// held in the station calculator, so a caller must load its own again afterwards. A failed set-up
// returns 0, the same value as clockwise.
int CFigures::GetArcTurn(const Pnt& start, const Pnt& centre, const Pnt& end, int longArc) {
    assertUiThread();
    if (!stacalc_initWithPnts(1, longArc ? 1 : 0, 0.0, &start, nullptr, &centre, nullptr, &end)) return 0;
    Pnt middle;
    stacalc_xy(stacalc_getEndStation() / 2.0, 0.0, &middle);
    middle.elev = (start.elev + end.elev) / 2.0;
    return GetCurveTurn(start, middle, end);
}

int CFigures::GetCurveTurn(const Pnt& start, const Pnt& middle, const Pnt& end) {
    // Seen from the start, the end lies to the right of the middle point on a clockwise arc:
    // middle at 45 and end at 90 give 45, so 0. Three points in line also give 0.
    const double h = halfTurn(azm(&start, &end) - azm(&start, &middle));
    return h < 0.0 ? 1 : 0;
}

double CFigures::GetArrivalAzimuth(const SegmentPnt* vertex) {
    const SegmentPnt* q = vertex ? vertex->prev : nullptr;
    if (!q) return kUndefined;
    // The vertex before this one tells the kind of arrival: if it is an arc node, the segment that
    // ends here is an arc.
    const short type = q->nodeType;
    if (type == SegmentPnt::kStraight || type == SegmentPnt::kSmooth) return azm(&q->pnt, &vertex->pnt);
    if (!SegmentPnt::IsArcNode(type)) return kUndefined;
    const SegmentPnt* s = q->prev;
    if (!s) return azm(&q->pnt, &vertex->pnt);
    // The tangent at the arc's end in the direction of travel: square to the radius.
    Pnt centre;
    // Three points in line have no centre, so the direction from the middle point serves instead.
    if (!GetArcCenter(s, centre)) return azm(&q->pnt, &vertex->pnt);
    const int turn = type == SegmentPnt::kPointOnArc ? GetCurveTurn(s->pnt, q->pnt, vertex->pnt)
                                                     : GetArcTurn(s->pnt, centre, vertex->pnt,
                                                                  type == SegmentPnt::kArcCentreLong ? 1 : 0);
    // With the vertex due north of the centre, the radius points to 0, so clockwise travel arrives
    // heading east and counter-clockwise travel heading west.
    return normang(azm(&centre, &vertex->pnt) + (turn == 0 ? 90.0 : -90.0));
}

// Returns 0 and leaves both results untouched unless the figure is marked closed. The calculator
// keeps the running outline, so the sides must be added in figure order.
int CFigures::GetArea(const FigInfo* figure, double& area, double& perimeter) {
    if (!figure || !figure->closed || !figure->firstNode) return 0;
    assertUiThread();
    cogoArea_init(&figure->firstNode->pnt);
    const SegmentPnt* v = figure->firstNode;
    while (v && v->next) {
        const SegmentPnt* n = v->next;
        const SegmentPnt* m = n->next;
        if (n->nodeType == SegmentPnt::kStraight || n->nodeType == SegmentPnt::kSmooth) {
            cogoArea_addLine(&n->pnt);
        } else if (SegmentPnt::IsArcNode(n->nodeType) && m) {
            if (n->nodeType == SegmentPnt::kPointOnArc)
                cogoArea_add3ptArc(&n->pnt, &m->pnt);
            else
                cogoArea_addArc(&n->pnt, &m->pnt, n->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0);
            // Continues from the arc's end, so that it is not added again as a side of its own.
            v = m;
            continue;
        }
        v = n;
    }
    area_closeArea(&area, &perimeter, nullptr, nullptr, cogo_scaleFactor());
    return 1;
}

int CFigures::EndsCoincide(const FigInfo* figure) {
    if (!figure || !figure->firstNode) return 0;
    const SegmentPnt* a = figure->firstNode;
    const SegmentPnt* z = a;
    while (z->next)
        z = z->next;
    CString idA = a->pnt.idTxt, idZ = z->pnt.idTxt;
    idA.Trim(L' ');
    idZ.Trim(L' ');
    // Once either end has a point number, the numbers alone decide: a numbered and an unnumbered
    // end differ even at the same place. The coordinates, without the elevation, count only when
    // both numbers are blank. A figure of one vertex coincides with itself.
    if (!idA.IsEmpty() || !idZ.IsEmpty()) return idA == idZ ? 1 : 0;
    const double de = a->pnt.east - z->pnt.east, dn = a->pnt.north - z->pnt.north;
    return de > -0.001 && de < 0.001 && dn > -0.001 && dn < 0.001 ? 1 : 0;
}
