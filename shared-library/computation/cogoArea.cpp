#include "shared-library/computation/cogoArea.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.2831853071796;
constexpr double kNoWidth = 0.00001;

// The sums are in grid units; closing turns the area into a ground one.
struct AreaFigure {
    Pnt start;
    Pnt current;
    double areaSum = 0.0;
    double perimeter = 0.0;
    double momentSum = 0.0;
};

// Used from the user-interface thread only.
AreaFigure& figure() {
    static AreaFigure f;
    return f;
}

Pnt planCopy(const Pnt* p) {
    return Pnt(p->east, p->north, p->elev);
}

double trapezoid(const Pnt& from, const Pnt& to) {
    return (to.east - from.east) * (to.north + from.north) / 2.0;
}

// Positive when `p` lies left of the directed chord from `from` to `to`.
double leftOfChord(const Pnt& from, const Pnt& to, const Pnt& p) {
    return (to.east - from.east) * (p.north - from.north) - (to.north - from.north) * (p.east - from.east);
}

// First moment about the northing axis of the triangle between an edge that does not cross the
// easting axis and that axis, less the rectangle part.
double triangleMoment(double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    double t = std::fabs(dy) * dx / 2.0;
    const bool positiveSide = ay > 0.0 || by > 0.0;
    if (!positiveSide) t = -t;
    const bool fartherIsB = positiveSide ? dy > 0.0 : dy < 0.0;
    const double centroid = ax + (fartherIsB ? 2.0 * dx / 3.0 : dx / 3.0);
    return centroid * t;
}

double edgeMoment(const Pnt& c, const Pnt& p) {
    const double x1 = c.east, y1 = c.north, x2 = p.east, y2 = p.north;
    const double dx = x2 - x1;
    if (std::fabs(dx) < kNoWidth) return 0.0;
    const bool crosses = (y1 > 0.0 && y2 < 0.0) || (y1 < 0.0 && y2 > 0.0);
    if (crosses) {
        const double xc = x1 - dx * y1 / (y2 - y1);
        return triangleMoment(x1, y1, xc, 0.0) + triangleMoment(xc, 0.0, x2, y2);
    }
    const double y0 = std::fabs(y2) < std::fabs(y1) ? y2 : y1;
    const double xm = x1 + dx / 2.0;
    return dx * y0 * xm + triangleMoment(x1, y1, x2, y2);
}

// Adds an arc's chord and its segment, bulging left (adds to a clockwise area) or right, and
// moves on to its end.
int addArcEdge(const Pnt& end, double segment, bool bulgesLeft, double arcLength) {
    AreaFigure& f = figure();
    f.areaSum += bulgesLeft ? segment : -segment;
    f.areaSum += trapezoid(f.current, end);
    f.perimeter += std::fabs(arcLength);
    f.current = end;
    return cogoCalc_samePnts(&f.current, &f.start) == 1 ? 1 : 0;
}

double segmentArea(double radius, double angle) {
    return radius * radius * (angle / 2.0 - std::sin(angle) / 2.0);
}

} // namespace

void cogoArea_init(const Pnt* first) {
    AreaFigure& f = figure();
    f = AreaFigure();
    if (!first) return;
    f.start = planCopy(first);
    f.current = f.start;
}

int cogoArea_addLine(const Pnt* next) {
    if (!next) return 0;
    AreaFigure& f = figure();
    const Pnt p = planCopy(next);
    f.areaSum += trapezoid(f.current, p);
    f.perimeter += dist(&p, &f.current, cogo_scaleFactor());
    f.momentSum += edgeMoment(f.current, p);
    f.current = p;
    return cogoCalc_samePnts(&p, &f.start) == 1 ? 1 : 0;
}

int cogoArea_addArc(const Pnt* centrePnt, const Pnt* endPnt, int largeArc) {
    if (!centrePnt || !endPnt) return 0;
    AreaFigure& f = figure();
    const Pnt centre = planCopy(centrePnt);
    const Pnt end = planCopy(endPnt);
    if (cogoCalc_samePnts(&f.current, &centre) == 1 || cogoCalc_samePnts(&centre, &end) == 1) return 0;
    const double r = dist(&f.current, &centre, kUnscaled);
    double t = std::fabs(shrtang(&f.current, &centre, &end)) * angles::kCogoRadiansPerDegree;
    const bool large = largeArc == 1;
    if (large) t = kTwoPi - t;
    // A short arc bulges away from its centre, a long one towards it.
    const double centreLeft = leftOfChord(f.current, end, centre);
    const bool bulgesLeft = large ? centreLeft >= 0.0 : centreLeft <= 0.0;
    const double length = large ? arc_longLen(&f.current, &centre, &end) : arc_len(&f.current, &centre, &end);
    return addArcEdge(end, segmentArea(r, t), bulgesLeft, length);
}

int cogoArea_add3ptArc(const Pnt* onArcPnt, const Pnt* endPnt) {
    if (!onArcPnt || !endPnt) return 0;
    AreaFigure& f = figure();
    const Pnt onArc = planCopy(onArcPnt);
    const Pnt end = planCopy(endPnt);
    Pnt centre;
    if (tsc3ptc_calc3PntCurve(0, &f.current, &onArc, &end, &centre) != 1) {
        // Three distinct points without a curve lie on a line: the side is straight.
        if (cogoCalc_samePnts(&f.current, &onArc) == 1 || cogoCalc_samePnts(&onArc, &end) == 1) return 0;
        return cogoArea_addLine(&end);
    }
    const double r = dist(&f.current, &centre, kUnscaled);
    double t = std::fabs(shrtang(&f.current, &centre, &end)) * angles::kCogoRadiansPerDegree;
    // The arc lies on the side of the point it runs through; it is the long one when the centre
    // lies on that side too.
    const double onArcLeft = leftOfChord(f.current, end, onArc);
    const double centreLeft = leftOfChord(f.current, end, centre);
    const bool large = (onArcLeft > 0.0 && centreLeft > 0.0) || (onArcLeft < 0.0 && centreLeft < 0.0);
    if (large) t = kTwoPi - t;
    const double length = large ? arc_longLen(&f.current, &centre, &end) : arc_len(&f.current, &centre, &end);
    return addArcEdge(end, segmentArea(r, t), onArcLeft > 0.0, length);
}

void area_closeArea(double* area, double* perimeter, double* centroidEast, int* clockwise,
                    double scaleFactor) {
    AreaFigure& f = figure();
    const Pnt start = f.start;
    cogoArea_addLine(&start);
    const double scale = cogo_usableScale(scaleFactor);
    if (clockwise) *clockwise = f.areaSum >= 0.0 ? 1 : 0;
    if (area) *area = std::fabs(f.areaSum) / (scale * scale);
    if (perimeter) *perimeter = f.perimeter;
    if (centroidEast)
        *centroidEast =
            std::fabs(f.areaSum) > kNoWidth ? std::fabs(f.momentSum / f.areaSum) : UNDEFINED_VALUE;
    const Pnt current = f.current;
    cogoArea_init(&current);
}

void cogoArea_closeArea(double* area, double* perimeter, double* centroidEast) {
    area_closeArea(area, perimeter, centroidEast, nullptr, cogo_scaleFactor());
}
