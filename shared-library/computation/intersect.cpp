/*
 * Finds plan points from two known points by solving triangles on the base line between them.
 * intersect clears both outputs, works out the base azimuth and length and hands them to one
 * solver per kind; kinds 2 and 4 share lineCircle with the points swapped. A solver returns its
 * number of points or 0, after which intersect rejects non-finite coordinates and labels the
 * results. The circle solvers work in grid units, while the azimuth and tangent solvers travel by
 * ground distances. intersect_offx shifts two lines sideways and reuses kind 1.
 */
#include "shared-library/computation/intersect.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

namespace {

double degrees(double radians) {
    return r2d(&radians);
}

// A normalised angle folded into [0, 180].
double folded(double angle) {
    angle = normang(angle);
    return angle > 180.0 ? 360.0 - angle : angle;
}

// p + t (grid) along azimuth a.
void along(const Pnt* p, double t, double azimuth, Pnt* out) {
    out->east = p->east + t * std::sin(azimuth * angles::kCogoRadiansPerDegree);
    out->north = p->north + t * std::cos(azimuth * angles::kCogoRadiansPerDegree);
}

bool finitePlan(const Pnt* p) {
    return std::isfinite(p->east) && std::isfinite(p->north);
}

void setUndefined(Pnt* p) {
    p->east = p->north = p->elev = UNDEFINED_VALUE;
}

// The grid distance of p from the line through `through` with the azimuth.
double offLine(const Pnt& p, const Pnt* through, double azimuth) {
    const double a = azimuth * angles::kCogoRadiansPerDegree;
    // Projects the offset from the line's known point onto the line's normal; for azimuth 0 this
    // is just the difference in eastings.
    return std::fabs((p.east - through->east) * std::cos(a) - (p.north - through->north) * std::sin(a));
}

// The triangle p1, p2, X solved for each way round the two lines may run. Lines within 5e-5
// degrees of parallel let a wrong pair of directions pass the angle sum, and that pair puts X on
// the far side of p1: of the pairs that pass, the one whose X lies on the second line is taken.
int twoAzimuths(const Pnt* p1, const Pnt* p2, double az, double D, Pnt* res, double val1, double val2,
                double scale) {
    const double t = std::fabs(normang(val1 - val2));
    if (t < 0.0000001 || std::fabs(t - 180.0) < 0.0000001) return 0;
    const double back = rvrs_azm(&az);
    const int flags[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    bool found = false;
    double nearest = 0.0;
    for (const auto& f : flags) {
        const double a1 = f[0] ? val1 - 180.0 : val1;
        const double a2 = f[1] ? val2 - 180.0 : val2;
        // A, B and C are the angles at p1, p2 and X; directions that do not meet fail the 180
        // degree sum. With p2 100 east of p1 and azimuths 45 and 315, they are 45, 45 and 90, and
        // the sine rule gives d1 = 70.71 at scale 1.
        const double A = folded(az - a1);
        const double B = folded(a2 - back);
        const double C = folded(a1 - a2);
        if (std::fabs(A + B + C - 180.0) > 0.0001) continue;
        const double d1 = (D / scale) / std::sin(C * angles::kCogoRadiansPerDegree) *
                          std::sin(B * angles::kCogoRadiansPerDegree);
        Pnt x;
        // trav refuses a distance of 1e8 or more: the lines meet too far away.
        if (dcalc_trav(p1, f[0] ? normang(val1 - 180.0) : val1, d1, &x, scale) != 1) continue;
        const double off = offLine(x, p2, val2);
        if (found && !(off < nearest)) continue;
        found = true;
        nearest = off;
        res->east = x.east;
        res->north = x.north;
    }
    return found ? 1 : 0;
}

// A line through `from` with azimuth lineAz and a circle of grid radius r around `centre`.
int lineCircle(const Pnt* from, double lineAz, double towardsCentre, double D, double r, Pnt* res,
               Pnt* res2) {
    const double theta =
        degrees(std::acos(std::cos((lineAz - towardsCentre) * angles::kCogoRadiansPerDegree)));
    // The centre lies `off` to the side of the line, its foot `foot` along it, and the crossings
    // half a chord either way. With D 10, theta 30 and r 13, off is 5, h is 12 and foot 8.66, so
    // the points lie at 20.66 and -3.34, the second behind `from`.
    const double off = D * std::sin(theta * angles::kCogoRadiansPerDegree);
    const double q = r * r - off * off;
    if (!(q >= 0.0)) return 0;
    const double h = std::sqrt(q);
    const double foot = D * std::cos(theta * angles::kCogoRadiansPerDegree);
    along(from, foot + h, lineAz, res);
    along(from, foot - h, lineAz, res2);
    return 2;
}

int twoCircles(const Pnt* p1, const Pnt* p2, double az, double D, Pnt* res, Pnt* res2, double val1,
               double val2, double scale) {
    if (cogoCalc_samePnts(p1, p2) != 0) return 0;
    const double r1 = val1 * scale;
    const double r2 = val2 * scale;
    // Cosine rule for the angle at p1: D 10, r1 6 and r2 8 give 0.6, so alpha is 53.13 degrees.
    // Circles that do not meet give a value beyond 1, and the negated test below also catches NaN.
    // res lies clockwise of the base line, res2 counter-clockwise.
    const double c = (D * D + r1 * r1 - r2 * r2) / (2.0 * D * r1);
    if (!(std::fabs(c) <= 1.0)) return 0;
    const double alpha = degrees(std::acos(c));
    along(p1, r1, az + alpha, res);
    along(p1, r1, az - alpha, res2);
    return 2;
}

int tangents(const Pnt* p1, const Pnt* p2, Pnt* res, Pnt* res2, double radius, double scale) {
    const double Dg = dist(p2, p1, scale);
    if (!(Dg > 0.0) || radius > Dg) return 0;
    // The radius meets the tangent at a right angle, so p2, the centre and the tangent point form
    // a right triangle with Dg as hypotenuse: radius 6 and Dg 10 give 36.87 degrees and a tangent
    // length of 8.
    const double ang = std::asin(radius / Dg);
    const double L = std::cos(ang) * Dg;
    const double back = azm(p2, p1);
    const double angDeg = degrees(ang);
    const double az2 = normang(back - angDeg);
    const double az1 = normang(back + angDeg);
    trav(p2, &az2, &L, res2);
    trav(p2, &az1, &L, res);
    return 2;
}

} // namespace

int intersect(const Pnt* p1, const Pnt* p2, int type, Pnt* res, Pnt* res2, double val1, double val2,
              double scaleFactor) {
    if (!res || !res2) return 0;
    // Both outputs are cleared before the inputs are read, so neither may be the same object as p1
    // or p2.
    setUndefined(res);
    setUndefined(res2);
    if (!p1 || !p2) return 0;

    const double az = azm(p1, p2);
    const double scale = cogo_usableScale(scaleFactor);
    const double D = dist(p1, p2, scale) * scale;
    int result = 0;
    switch (type) {
    case 1:
        // Coinciding points are themselves the crossing, whatever the azimuths. This early return
        // keeps p1's elevation and description and leaves res2 undefined.
        if (cogoCalc_samePnts(p1, p2) != 0) {
            *res = *p1;
            return 1;
        }
        result = twoAzimuths(p1, p2, az, D, res, val1, val2, scale);
        break;
    case 2:
        result = lineCircle(p1, val1, az, D, val2 * scale, res, res2);
        break;
    case 3:
        result = twoCircles(p1, p2, az, D, res, res2, val1, val2, scale);
        break;
    case 4:
        result = lineCircle(p2, val2, normang(az + 180.0), D, val1 * scale, res, res2);
        break;
    case 5:
        result = tangents(p1, p2, res, res2, val1, scale);
        break;
    default:
        return 0;
    }
    if (result == 0) return 0;
    // res2 counts only when two points were found; kind 1 never sets its coordinates.
    if (!finitePlan(res) || (result == 2 && !finitePlan(res2))) {
        setUndefined(res);
        setUndefined(res2);
        return 0;
    }
    res->elev = 0.0;
    res2->elev = 0.0;
    res->desc = L"Inter Pt";
    res2->desc = L"Inter Pt";
    return result;
}

int intersect_offx(Pnt* res, const Pnt* pA, double azA, double offA, const Pnt* pB, double azB, double offB) {
    if (!res || !crds_xyDefined(pA) || !crds_xyDefined(pB) || !defined(azA) || !defined(azB)) return 0;
    if (!defined(offA)) offA = 0.0;
    if (!defined(offB)) offB = 0.0;
    Pnt shiftedA(pA->east, pA->north, pA->elev);
    Pnt shiftedB(pB->east, pB->north, pB->elev);
    // Adding 90 degrees turns to the right of the line, so on azimuth 0 an offset of 5 moves the
    // point 5 east and a negative one moves it west.
    dcalc_trav(pA, azA + 90.0, offA, &shiftedA, cogo_scaleFactor());
    dcalc_trav(pB, azB + 90.0, offB, &shiftedB, cogo_scaleFactor());
    // Saved first because intersect overwrites the description on success; it is put back whatever
    // the result.
    const CString description = res->desc;
    Pnt scratch;
    const int result = intersect(&shiftedA, &shiftedB, 1, res, &scratch, azA, azB, cogo_scaleFactor());
    if (!description.IsEmpty()) res->desc = description;
    return result;
}
