/*
 * Converts between coordinates and station and offset on one stored element. stacalc_initWithPnts
 * copies the points, setUp derives radius, direction and lengths for the type, and the element is
 * marked ready last. stacalc_xy and stacalc_staoff then choose their branch by the type that
 * set-up left behind. A spiral-curve-spiral reuses the arc functions for its middle part, with Ls
 * shifting the stations. Set-up must come first, and a new one replaces the element for every
 * user.
 */
#include "shared-library/computation/stacalc.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/SpiralSetup.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/spiral.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

enum ElementType { Line = 0, Arc = 1, ThreePointArc = 2, SpiralCurve = 3 };

struct Element {
    bool ready = false;
    int type = Line;
    int longArc = 0;
    double startStation = 0.0;
    // The roles depend on the type: third is the centre for an arc or spiral-curve, but a point on
    // the curve for a three-point arc. Points that were not given hold undefined coordinates.
    Pnt start, second, third, fourth, end;
    bool hasCurvePnt = false;
    Pnt curvePnt;
    double curvePntStation = 0.0;
    Pnt centre;
    double R = 0.0;
    int dir = 1;
    // Covers the line or circular part alone. Ls is the length of one spiral and is counted twice
    // in the total, so entry and exit are taken as equally long.
    double length = 0.0;
    double Ls = 0.0;
    double endStation = 0.0;
    Pnt previous, next;
    // The element's own spiral, so that later spiral set-ups elsewhere do not change it.
    SpiralSetup spiral;
};

// Used from the user-interface thread only, one element at a time.
Element& current() {
    static Element element;
    return element;
}

void planCopy(const Pnt* from, Pnt& to) {
    if (from) {
        to.SetCoords(from->east, from->north, from->elev);
    } else {
        to.SetCoords(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE);
    }
}

// Elevation at distance a along a stretch of length c. The end tests come first, so an end with a
// known elevation returns it even when the other has none. With a = 25, c = 100, z1 = 10 and z2 =
// 14 the result is 11; beyond the ends the same grade continues.
double interpElev(double a, double c, double z1, double z2) {
    if (std::fabs(a) < 0.0001) return z1;
    if (std::fabs(a - c) < 0.0001) return z2;
    if (!defined(z1) || !defined(z2) || c == 0.0) return UNDEFINED_VALUE;
    return z1 + (z2 - z1) * a / c;
}

// The circular part of a spiral-curve runs from SC to CS, not between the element's outer ends.
const Pnt& arcStart(const Element& e) {
    return e.type == SpiralCurve ? e.second : e.start;
}

const Pnt& arcEnd(const Element& e) {
    return e.type == SpiralCurve ? e.fourth : e.end;
}

// Splits the ray from the start into parts along and across the line. For a line due north and a
// point 10 away at azimuth 30, the station grows by 8.66 and the offset is 5. A point behind the
// start gets a station below startStation.
void lineStaOff(const Element& e, const Pnt* point, double* station, double* offset) {
    const double delta = (azm(&e.start, point) - azm(&e.start, &e.end)) * angles::kCogoRadiansPerDegree;
    const double d = dist(&e.start, point, cogo_scaleFactor());
    if (station) *station = e.startStation + d * std::cos(delta);
    if (offset) *offset = d * std::sin(delta);
}

void arcStaOff(const Element& e, const Pnt* point, double* station, double* offset) {
    double sta, off;
    // The centre has no azimuth from itself, so it is handled before any angle is taken. It gets
    // the start station and a full radius of offset towards the inside.
    if (cogoCalc_samePnts(point, &e.centre) == 1) {
        sta = e.startStation + e.Ls;
        off = e.dir * e.R;
    } else if (cogoCalc_samePnts(point, &arcStart(e)) == 1) {
        sta = e.startStation + e.Ls;
        off = 0.0;
    } else if (cogoCalc_samePnts(point, &arcEnd(e)) == 1) {
        sta = e.startStation + e.Ls + e.length;
        off = 0.0;
    } else {
        // On a left-hand arc with the start at azimuth 90 from the centre and the point at 60,
        // this gives 330, which the next step turns into 30 degrees of travel. A point just before
        // the start therefore comes out almost a full turn ahead.
        double alpha = normang(azm(&e.centre, point) - azm(&e.centre, &arcStart(e)));
        // Measured in the turning direction; a point on the start radius stays at the start.
        if (e.dir < 0 && alpha > 0.0) alpha = 360.0 - alpha;
        sta = e.startStation + e.Ls + alpha * angles::kCogoRadiansPerDegree * e.R;
        // Right of travel is towards the centre on a right-hand arc: with R = 100 and a distance
        // of 95 the offset is 5, and on a left-hand arc -5.
        off = e.dir * (e.R - dist(point, &e.centre, cogo_scaleFactor()));
    }
    if (station) *station = sta;
    if (offset) *offset = off;
}

// Tries the arc first, then the entry spiral, then the exit spiral. Here station must not be null;
// stacalc_staoff checks that.
int spiralCurveStaOff(const Element& e, const Pnt* point, double* station, double* offset) {
    double sta = 0.0, off = 0.0;
    arcStaOff(e, point, &sta, &off);
    const double sc = e.startStation + e.Ls;
    const double cs = sc + e.length;
    if (sta >= sc && sta <= cs) {
        *station = sta;
        if (offset) *offset = off;
        return 1;
    }
    // The arc angle runs within one turn from the SC, so a point before the SC comes out beyond
    // the CS too: the entry spiral's along-distance tells the two apart.
    double along = UNDEFINED_VALUE, across = UNDEFINED_VALUE;
    const int onEntry = e.spiral.distAlongAndOff(1, point, &along, &across);
    // When the entry spiral does not accept the point, only a negative distance still counts as
    // before the SC, which places points ahead of the TS.
    const bool beforeSc = defined(along) && (onEntry ? along < e.Ls : along < 0.0);
    if (sta < sc || beforeSc) {
        if (!defined(along) || !defined(across)) return 0;
        *station = e.startStation + along;
        if (offset) *offset = across;
        return 1;
    }
    // Cleared so that a failed exit query cannot pass off the entry spiral's values as its own.
    along = across = UNDEFINED_VALUE;
    e.spiral.distAlongAndOff(0, point, &along, &across);
    if (!defined(along) || !defined(across)) return 0;
    *station = cs + along;
    if (offset) *offset = across;
    return 1;
}

// With a curve point the grade breaks there: one straight grade from the start to it and another
// from it to the end.
int linePnt(const Element& e, double station, double offset, Pnt* out) {
    const double s = station - e.startStation;
    stacalc_lineXYZ(s, offset, &e.start, &e.end, out);
    if (!e.hasCurvePnt) {
        out->elev = interpElev(s, e.length, e.start.elev, e.end.elev);
        return 1;
    }
    const double sc = e.curvePntStation - e.startStation;
    out->elev = s < sc ? interpElev(s, sc, e.start.elev, e.curvePnt.elev)
                       : interpElev(s - sc, e.length - sc, e.curvePnt.elev, e.end.elev);
    return 1;
}

int arcPnt(const Element& e, double station, double offset, Pnt* out) {
    const Pnt& first = arcStart(e);
    // The azimuth below divides by the radius, so a zero radius returns the arc's first point
    // instead.
    if (e.R == 0.0) {
        out->SetCoords(first.east, first.north, first.elev);
        return 1;
    }
    const double a = station - e.startStation - e.Ls;
    // Arc length becomes an angle at the centre: 50 along a radius of 100 is 28.65 degrees, added
    // when turning right and subtracted when turning left.
    const double azimuth = azm(&e.centre, &first) + e.dir * a / e.R / angles::kCogoRadiansPerDegree;
    const double distance = e.R - e.dir * offset;
    trav(&e.centre, &azimuth, &distance, out);
    if (!e.hasCurvePnt) {
        out->elev = interpElev(a, e.length, first.elev, arcEnd(e).elev);
    } else if (station < e.curvePntStation) {
        out->elev = interpElev(a, e.curvePntStation - e.startStation - e.Ls, e.start.elev, e.curvePnt.elev);
    } else {
        out->elev = interpElev(station - e.curvePntStation, e.endStation - e.curvePntStation - e.Ls,
                               e.curvePnt.elev, e.end.elev);
    }
    return 1;
}

int spiralCurvePnt(const Element& e, double station, double offset, Pnt* out) {
    const double s = station - e.startStation;
    // The small tolerance hands a station at the SC to the arc, so rounding does not send it to
    // the end of the entry spiral.
    if (s < e.Ls - 0.00001) {
        if (!e.spiral.pntAlong(1, s, offset, out)) return 0;
        out->elev = interpElev(s, e.Ls, e.start.elev, e.second.elev);
        return 1;
    }
    if (s >= e.Ls + e.length - 0.0000001) {
        // The exit spiral is measured forwards from the CS, matching the cs + along in
        // spiralCurveStaOff.
        const double along = s - e.Ls - e.length;
        if (!e.spiral.pntAlong(0, along, offset, out)) return 0;
        out->elev = interpElev(along, e.Ls, e.fourth.elev, e.end.elev);
        return 1;
    }
    return arcPnt(e, station, offset, out);
}

bool setUpArc(Element& e) {
    if (!defined(e.third.east)) return false;
    e.centre = e.third;
    e.R = dist(&e.start, &e.centre, cogo_scaleFactor());
    // Both length functions return signed values, with the sign showing the turn, so only the size
    // is kept here.
    e.length = std::fabs(e.longArc ? arc_longLen(&e.start, &e.centre, &e.end)
                                   : arc_len(&e.start, &e.centre, &e.end));
    e.Ls = 0.0;
    e.dir = crvdir(&e.start, &e.centre, &e.end);
    // crvdir judges by the shorter way round, and the long arc between the same points runs the
    // other way. A half circle gives 0, and the next line then chooses right unless longArc is 1.
    if (e.longArc && e.dir != 0) e.dir = -e.dir;
    if (e.dir == 0) e.dir = e.longArc == 1 ? -1 : 1;
    return true;
}

// Replaces type 2 with Arc or Line, so the queries never meet it. The middle point is kept as
// curvePnt to shape the elevations.
void setUpThreePointArc(Element& e) {
    e.hasCurvePnt = true;
    e.curvePnt = e.third;
    e.Ls = 0.0;
    double radius = 0.0, length = 0.0;
    int dir = 1, longArc = 0;
    if (tsc3ptc_calc3PntCurve(0, &e.start, &e.third, &e.end, &e.centre) &&
        c3ptc_getCurveInfo(&radius, &length, &dir, &longArc)) {
        e.type = Arc;
        e.R = radius;
        e.length = length;
        e.dir = dir;
        e.longArc = longArc;
        // Comes after type, R, dir, centre and Ls are set, because arcStaOff reads all of them.
        arcStaOff(e, &e.curvePnt, &e.curvePntStation, nullptr);
        return;
    }
    e.type = Line;
    e.length = dist(&e.start, &e.end, cogo_scaleFactor());
    e.dir = 1;
    e.R = UNDEFINED_VALUE;
    lineStaOff(e, &e.curvePnt, &e.curvePntStation, nullptr);
}

bool setUpSpiralCurve(Element& e, const Pnt* second, const Pnt* third, const Pnt* fourth) {
    if (!second || !third || !fourth) return false;
    if (spiral_calcFromPnts(&e.start, &e.second, &e.third, &e.fourth, &e.end) != 1) return false;
    // Copied straight after the calculation, since the shared spiral may be replaced by any later
    // set-up.
    e.spiral = spiral_current();
    spiral_getLengths(&e.Ls, &e.length);
    e.centre = e.third;
    e.R = dist(&e.second, &e.third, cogo_scaleFactor());
    e.dir = crvdir(&e.second, &e.third, &e.fourth);
    return true;
}

bool setUp(Element& e, const Pnt* second, const Pnt* third, const Pnt* fourth) {
    switch (e.type) {
    case Line:
        e.length = dist(&e.start, &e.end, cogo_scaleFactor());
        e.Ls = 0.0;
        return true;
    case Arc:
        return third && setUpArc(e);
    case ThreePointArc:
        if (!third) return false;
        setUpThreePointArc(e);
        return true;
    case SpiralCurve:
        return setUpSpiralCurve(e, second, third, fourth);
    default:
        return false;
    }
}

} // namespace

int stacalc_initWithPnts(int type, int longArc, double startStation, const Pnt* start, const Pnt* second,
                         const Pnt* third, const Pnt* fourth, const Pnt* end) {
    Element& e = current();
    e.ready = false;
    e.type = type;
    e.longArc = longArc;
    e.startStation = startStation;
    planCopy(start, e.start);
    planCopy(second, e.second);
    planCopy(third, e.third);
    planCopy(fourth, e.fourth);
    planCopy(end, e.end);
    e.hasCurvePnt = false;
    planCopy(nullptr, e.previous);
    planCopy(nullptr, e.next);
    if (!start || !end) return 0;
    if (!setUp(e, second, third, fourth)) return 0;
    // A start at 1000 with spirals of 50 and an arc of 200 ends at 1300; for lines and arcs Ls is
    // 0.
    e.endStation = e.startStation + e.length + 2.0 * e.Ls;
    e.ready = true;
    return 1;
}

void stacalc_initPrevNext(const Pnt* previous, const Pnt* next) {
    planCopy(previous, current().previous);
    planCopy(next, current().next);
}

// This and the getters below return stored values without looking at ready, so use them only after
// stacalc_initWithPnts has returned 1.
double stacalc_getEndStation() {
    return current().endStation;
}

double stacalc_endStation() {
    return current().endStation;
}

double stacalc_getRadius() {
    return current().R;
}

int stacalc_getDir() {
    return current().dir;
}

double stacalc_getArclen() {
    return current().length;
}

double stacalc_getSpirallen() {
    return current().Ls;
}

double stacalc_getTotallen() {
    return 2.0 * current().Ls + current().length;
}

int stacalc_xy(double station, double offset, Pnt* out) {
    const Element& e = current();
    if (!e.ready || !out) return 0;
    switch (e.type) {
    case Line:
        return linePnt(e, station, offset, out);
    case Arc:
        return arcPnt(e, station, offset, out);
    // Only the spiral-curve gets here: setUp refuses unknown types and converts three-point arcs.
    default:
        return spiralCurvePnt(e, station, offset, out);
    }
}

int stacalc_staoff(const Pnt* point, double* station, double* offset) {
    const Element& e = current();
    if (!e.ready || !point) return 0;
    switch (e.type) {
    case Line:
        lineStaOff(e, point, station, offset);
        return 1;
    case Arc:
        arcStaOff(e, point, station, offset);
        return 1;
    default:
        if (!station) return 0;
        return spiralCurveStaOff(e, point, station, offset);
    }
}
