/*
 * Finds the centre of the circle through three points where the perpendicular bisectors of its two
 * chords meet, and derives the curve data from it. tsc3ptc_calc3PntCurve must succeed first: it
 * stores the points and the centre in one static record, which c3ptc_getCurveInfo reads back. Each
 * new computation clears that record before it checks its input, so a refused one leaves no data
 * of an earlier curve.
 */
#include "shared-library/computation/c3ptc.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

constexpr double kFullCircle = 0.0005;
constexpr double kCollinear = 0.001;
constexpr double kNoCurve = 0.0001;

struct ThreePointCurve {
    bool set = false;
    Pnt pc, poc, pt, centre;
};

// Used from the user-interface thread only.
ThreePointCurve& lastCurve() {
    static ThreePointCurve curve;
    return curve;
}

// Takes over the coordinates alone, so the remembered curve does not depend on the caller's points
// staying alive.
Pnt planCopy(const Pnt* p) {
    return Pnt(p->east, p->north, p->elev);
}

void setUndefined(Pnt* p) {
    p->east = p->north = p->elev = UNDEFINED_VALUE;
}

int refuse(int show, const wchar_t* first, const wchar_t* second, Pnt* centre) {
    if (show) err_box(first, second, L"");
    setUndefined(centre);
    return 0;
}

Pnt chordMiddle(const Pnt* from, const Pnt* to) {
    Pnt middle;
    const double az = azm(from, to);
    // dist divides by the project's scale factor and trav multiplies by it again, so the point
    // falls on the middle of the grid chord.
    const double half = dist(from, to, cogo_scaleFactor()) / 2.0;
    trav(from, &az, &half, &middle);
    return middle;
}

double offsetFromChord(const ThreePointCurve& c) {
    double offset = 0.0;
    stacalc_lineDistOff(&c.pc, &c.pt, &c.poc, nullptr, &offset);
    return offset;
}

// The arc from `from` to `to` around the centre in the curve's direction.
double arcPart(const Pnt* from, const Pnt* centre, const Pnt* to, int direction) {
    const double len = arc_len(from, centre, to);
    // A length whose sign goes against the wanted direction belongs to the arc on the other side,
    // so arc_longLen replaces it.
    if ((len < -kNoCurve && direction == 1) || (len > kNoCurve && direction == -1))
        return arc_longLen(from, centre, to);
    return len;
}

} // namespace

int tsc3ptc_calc3PntCurve(int show, const Pnt* pc, const Pnt* poc, const Pnt* pt, Pnt* centre) {
    ThreePointCurve& curve = lastCurve();
    curve.set = false;
    if (!centre) return 0;
    if (!pc || !poc || !pt) {
        setUndefined(centre);
        return 0;
    }
    if (cogoCalc_samePnts(pc, poc) == 1) return refuse(show, L"PC and POC", L"ARE SAME POINTS", centre);
    if (cogoCalc_samePnts(poc, pt) == 1) return refuse(show, L"POC and PT", L"ARE SAME POINTS", centre);
    const bool fullCircle = dist(pc, pt, cogo_scaleFactor()) < kFullCircle;
    // When PC and PT coincide their chord has no direction to measure an offset from, so the
    // collinear test is left out.
    if (!fullCircle) {
        double offset = 0.0;
        stacalc_lineDistOff(pc, pt, poc, nullptr, &offset);
        if (std::fabs(offset) < kCollinear) return refuse(show, L"3-Pt Arc", L"Pnts are colinear.", centre);
    }

    const Pnt m1 = chordMiddle(pc, poc);
    int result = 1;
    if (fullCircle) {
        // For a full circle PC to POC is taken as the diameter, and its middle is the centre.
        centre->east = m1.east;
        centre->north = m1.north;
        centre->elev = m1.elev;
    } else {
        const Pnt m2 = chordMiddle(poc, pt);
        Pnt x, x2;
        // Adding 90 degrees to a chord's azimuth gives its bisector. For PC (0,0), POC (5,5) and
        // PT (10,0) the lines leave (2.5,2.5) at 135 and (7.5,2.5) at 225 and meet at the centre
        // (5,0).
        result = intersect(&m1, &m2, 1, &x, &x2, normang(azm(pc, poc) + 90.0), normang(azm(poc, pt) + 90.0),
                           cogo_scaleFactor());
        if (result == 0) return 0;
        centre->east = x.east;
        centre->north = x.north;
        centre->elev = x.elev;
    }
    curve.pc = planCopy(pc);
    curve.poc = planCopy(poc);
    curve.pt = planCopy(pt);
    curve.centre = planCopy(centre);
    curve.set = true;
    return result;
}

int c3ptc_getCurveInfo(double* radius, double* length, int* direction, int* longArc) {
    const ThreePointCurve& c = lastCurve();
    if (!c.set) return 0;
    const double r = dist(&c.pc, &c.centre, cogo_scaleFactor());
    const double longLen = std::fabs(arc_longLen(&c.pc, &c.centre, &c.pt));
    // These starting values stand for the full circle, whose direction the points cannot tell.
    int dir = 1;
    double len = longLen;
    int isLong = 1;
    if (dist(&c.pc, &c.pt, cogo_scaleFactor()) >= kFullCircle) {
        const double off = offsetFromChord(c);
        if (std::fabs(off) < kNoCurve) return 0;
        dir = off < -kNoCurve ? 1 : -1;
        // The arc is summed in two parts through POC, so it runs on the side where POC lies.
        len = std::fabs(arcPart(&c.pc, &c.centre, &c.poc, dir) + arcPart(&c.poc, &c.centre, &c.pt, dir));
        const double shortLen = std::fabs(arc_len(&c.pc, &c.centre, &c.pt));
        // The flag goes to whichever candidate is nearer to the summed length.
        isLong = std::fabs(len - longLen) < std::fabs(len - shortLen) ? 1 : 0;
    }
    // Outputs are written only here, so a return of 0 leaves the caller's variables as they were.
    if (radius) *radius = r;
    if (length) *length = len;
    if (direction) *direction = dir;
    if (longArc) *longArc = isLong;
    return 1;
}
