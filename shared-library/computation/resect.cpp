#include "shared-library/computation/resect.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/TextFunctions.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.2831853071796;
constexpr double kTinyTriangle = 0.001;
constexpr double kAngleCheck = 0.0001;

double toDegrees(double radians) {
    return radians / angles::kCogoRadiansPerDegree;
}

Pnt planCopy(const Pnt* p) {
    return Pnt(p->east, p->north, p->elev);
}

struct TwoPointTriangle {
    double angle1 = 0.0; // at known1, degrees
    double angle2 = 0.0; // at known2, degrees
    double observedDistance = 0.0;
};

// The triangle station - known1 - known2 from the two horizontal distances and the angle between
// them at the station; false when a side or the angle is too small.
bool twoPointTriangle(double d1, double gamma, double d2, TwoPointTriangle* t) {
    if (!(d1 >= kTinyTriangle) || !(gamma >= kTinyTriangle) || !(d2 >= kTinyTriangle)) return false;
    const double u = d2 - d1 * std::cos(gamma * angles::kCogoRadiansPerDegree);
    const double w = d1 * std::sin(gamma * angles::kCogoRadiansPerDegree);
    t->angle2 = toDegrees(std::atan(w / u));
    t->angle1 = 180.0 - t->angle2 - gamma;
    t->observedDistance = std::sqrt(u * u + w * w);
    if (t->angle1 < 0.0) {
        t->angle1 += 180.0;
        t->angle2 -= 180.0;
    } else if (t->angle2 < 0.0) {
        t->angle2 += 180.0;
        t->angle1 -= 180.0;
    }
    return true;
}

// The station elevation from a known point, or undefined when that point has none.
double stationElevation(const Pnt& known, const Shot& shot) {
    if (!defined(known.elev)) return UNDEFINED_VALUE;
    const double z = known.elev + shot.targetHgt - vdist(&shot);
    return std::isfinite(z) ? z : UNDEFINED_VALUE;
}

double chooseElevation(double z1, double z2, int elevMode) {
    const int availability = (defined(z1) ? 1 : 0) + (defined(z2) ? 2 : 0);
    if (availability == 2 || elevMode == 2) return z2;
    if (availability == 1 || elevMode == 1) return z1;
    if (availability == 3) return (z1 + z2) / 2.0;
    return UNDEFINED_VALUE;
}

// The direction to a point from its face-1 reading and, when the face-2 shot was taken, the mean
// of both faces. The mean is taken across north so that readings near 0 and 360 agree.
double meanDirection(const Shot& face1, const Shot& face2) {
    if (!(face2.zenith > 180.0) || !defined(face2.hzCircle)) return face1.hzCircle;
    const double reversed = normang(face2.hzCircle - 180.0);
    return normang(face1.hzCircle + difazm(face1.hzCircle, reversed) / 2.0);
}

struct Ordered {
    const Pnt* b;
    const Pnt* c;
    const Pnt* a;
    double db, dc, da;
};

bool orderPoints(const Pnt* p[3], const double r[3], Ordered* o) {
    const double alpha = difazm(r[0], r[1]);
    const double beta = difazm(r[1], r[2]);
    int ib, ic, ia;
    if (alpha > 0.0 && beta > 0.0) {
        ib = 0, ic = 1, ia = 2;
    } else if (alpha < 0.0 && beta < 0.0) {
        ib = 2, ic = 1, ia = 0;
    } else if (alpha < 0.0 && beta > 0.0) {
        if (-alpha > beta)
            ib = 1, ic = 2, ia = 0;
        else
            ib = 1, ic = 0, ia = 2;
    } else if (alpha > 0.0 && beta < 0.0) {
        if (alpha < -beta)
            ib = 2, ic = 0, ia = 1;
        else
            ib = 0, ic = 2, ia = 1;
    } else {
        return false;
    }
    *o = Ordered{p[ib], p[ic], p[ia], r[ib], r[ic], r[ia]};
    return true;
}

double foldedRadians(double degrees) {
    const double a = std::fabs(degrees) * angles::kCogoRadiansPerDegree;
    return a > angles::kSurveyPi ? kTwoPi - a : a;
}

struct Triangles {
    double angle1, angle2, angle3; // at the station towards b and a, and the known angle at c
    double dCA, dCB;
};

struct Trial {
    double distance; // from c to the station
    double angleC;   // at c from a to the station
};

// The triangles for one sum X of the angles at b and a still to be found.
Trial solveTriangles(const Triangles& t, double X, double* otherDistance) {
    const double y = std::atan(
        1.0 / (1.0 / std::tan(X) + t.dCA * std::sin(t.angle1) / (t.dCB * std::sin(t.angle2) * std::sin(X))));
    const double x = X - y;
    *otherDistance = t.dCB * std::sin(x) / std::sin(t.angle1);
    return Trial{t.dCA * std::sin(y) / std::sin(t.angle2), angles::kSurveyPi - y - t.angle2};
}

// One trial as the sequence prescribes it: both triangles give one distance to c, and the angle
// at c agrees with the known one.
bool tryTriangles(const Triangles& t, double X, Trial* trial) {
    double pc2 = 0.0;
    const Trial found = solveTriangles(t, X, &pc2);
    if (!std::isfinite(found.distance) || !std::isfinite(pc2)) return false;
    if (std::fabs(found.distance - pc2) > std::fabs(0.001 * pc2)) return false;
    const double x = X - (angles::kSurveyPi - found.angleC - t.angle2);
    double check = t.angle3 - (angles::kSurveyPi - x - t.angle1);
    if (check < 0.0) check = kTwoPi - t.angle3 - (angles::kSurveyPi - x - t.angle1);
    if (!(std::fabs(found.angleC - check) <= kAngleCheck)) return false;
    *trial = found;
    return true;
}

Pnt stationFrom(const Pnt* c, const Pnt* a, const Trial& trial, double side) {
    Pnt station = *c;
    const double azimuth = normang(azm(c, a) + side * toDegrees(trial.angleC));
    trav(c, &azimuth, &trial.distance, &station);
    return station;
}

// How far the angles between the known points, seen from a station, are from the observed ones,
// in radians; infinite for a station on a known point.
double angleResidual(const Pnt& station, const Pnt* const known[3], const double r[3]) {
    for (int i = 0; i < 3; ++i)
        if (!(dist(&station, known[i], kUnscaled) >= kTinyTriangle)) return HUGE_VAL;
    double worst = 0.0;
    for (int i = 0; i < 2; ++i) {
        const double observed = difazm(r[i], r[i + 1]);
        const double seen = difazm(azm(&station, known[i]), azm(&station, known[i + 1]));
        worst = std::max(worst, std::fabs(difazm(observed, seen)) * angles::kCogoRadiansPerDegree);
    }
    return std::isfinite(worst) ? worst : HUGE_VAL;
}

// The station that reproduces the observed angles best of those tried.
struct BestStation {
    const Pnt* const* known;
    const double* r;
    Pnt station = {};
    double residual = HUGE_VAL;

    void consider(const Pnt& candidate) {
        const double off = angleResidual(candidate, known, r);
        if (off >= residual) return;
        station = candidate;
        residual = off;
    }
};

// The sequence alone can accept a station on the wrong branch, or one of the known points
// itself, so every branch is tried: either sum X, the station on either side of c-a. A negative
// distance is the same line the other way.
void tryEveryBranch(const Triangles& t, const double sums[2], const Ordered& o, BestStation* best) {
    for (const double X : {sums[0], sums[1]}) {
        double unused = 0.0;
        Trial trial = solveTriangles(t, X, &unused);
        if (!std::isfinite(trial.distance) || !std::isfinite(trial.angleC)) continue;
        if (trial.distance < 0.0) {
            trial.distance = -trial.distance;
            trial.angleC -= angles::kSurveyPi;
        }
        for (const double side : {1.0, -1.0})
            best->consider(stationFrom(o.c, o.a, trial, side));
    }
}

int noSolution(const wchar_t* second, const wchar_t* third) {
    err_box(L"No Solution", second, third);
    return 0;
}

} // namespace

int resect_twoPnt(Pnt* station, double* baseAzimuth, double* baseDistance, double* observedDistance,
                  double* halfElevDiff, const Shot* shot1, const Shot* shot2, const Pnt* known1,
                  const Pnt* known2, int posMode, int elevMode) {
    if (!shot1 || !shot2 || !known1 || !known2) return 0;
    const Shot s1 = *shot1, s2 = *shot2;
    if (!defined(s1.hzCircle) || !defined(s2.hzCircle)) return 0;
    const Pnt k1 = planCopy(known1), k2 = planCopy(known2);

    const double d1 = hdist(&s1);
    const double d2 = hdist(&s2);
    const double base = dist(&k2, &k1, cogo_scaleFactor());
    double gamma = normang(s2.hzCircle - s1.hzCircle);
    double sense = 1.0;
    if (gamma > 180.0) {
        sense = -1.0;
        gamma = 360.0 - gamma;
    }
    TwoPointTriangle t;
    if (!twoPointTriangle(d1, gamma, d2, &t)) return 0;

    const double z1 = stationElevation(k1, s1);
    const double z2 = stationElevation(k2, s2);
    const double baseAz = azm(&k1, &k2);
    if (baseAzimuth) *baseAzimuth = baseAz;
    if (baseDistance) *baseDistance = base;
    if (observedDistance) *observedDistance = t.observedDistance;
    if (halfElevDiff) *halfElevDiff = defined(z1) && defined(z2) ? (z1 - z2) / 2.0 : UNDEFINED_VALUE;
    if (!station) return 1;

    Pnt fromFirst = k1, fromSecond = k2;
    const double az1 = baseAz + sense * t.angle1;
    const double az2 = azm(&k2, &k1) - sense * t.angle2;
    trav(&k1, &az1, &d1, &fromFirst);
    trav(&k2, &az2, &d2, &fromSecond);
    if (posMode == 1) {
        station->east = fromFirst.east;
        station->north = fromFirst.north;
    } else if (posMode == 2) {
        station->east = fromSecond.east;
        station->north = fromSecond.north;
    } else {
        station->east = (fromFirst.east + fromSecond.east) / 2.0;
        station->north = (fromFirst.north + fromSecond.north) / 2.0;
    }
    station->elev = chooseElevation(z1, z2, elevMode);
    return 1;
}

int cogoResect_3ptResect2d(const Shot* shots, const Pnt* p1, const Pnt* p2, const Pnt* p3, Pnt* station) {
    if (!shots || !p1 || !p2 || !p3 || !station) return 0;
    const Pnt known[3] = {planCopy(p1), planCopy(p2), planCopy(p3)};
    const Pnt* points[3] = {&known[0], &known[1], &known[2]};
    const double r[3] = {meanDirection(shots[0], shots[5]), meanDirection(shots[1], shots[4]),
                         meanDirection(shots[2], shots[3])};
    Ordered o;
    if (!defined(r[0]) || !defined(r[1]) || !defined(r[2]) || !orderPoints(points, r, &o))
        return noSolution(L"Bad Sequence", L"");

    const double atC = shrtang(o.b, o.c, o.a);
    if (!defined(atC) || cogoCalc_samePnts(o.b, o.a) != 0) return noSolution(L"Bad Geometry", L"");
    Triangles t;
    t.angle1 = foldedRadians(difazm(o.dc, o.db));
    t.angle2 = foldedRadians(difazm(o.dc, o.da));
    t.angle3 = std::fabs(atC) * angles::kCogoRadiansPerDegree;
    if (std::fabs(t.angle3 + t.angle1 + t.angle2 - angles::kSurveyPi) < kAngleCheck)
        return noSolution(L"Points Lie on", L"One Circle");
    t.dCA = dist(o.c, o.a, cogo_scaleFactor());
    t.dCB = dist(o.c, o.b, cogo_scaleFactor());

    const double sums[2] = {kTwoPi - t.angle3 - t.angle1 - t.angle2, t.angle3 - t.angle1 - t.angle2};
    Trial trial{};
    if (!tryTriangles(t, sums[0], &trial) && !tryTriangles(t, sums[1], &trial))
        return noSolution(L"Bad Geometry", L"");
    BestStation best{.known = points, .r = r};
    best.consider(stationFrom(o.c, o.a, trial, 1.0));
    tryEveryBranch(t, sums, o, &best);
    if (!(best.residual <= kAngleCheck)) return noSolution(L"Bad Geometry", L"");
    const Pnt& found = best.station;
    station->east = found.east;
    station->north = found.north;
    if (defined(found.elev)) station->elev = found.elev;
    return 1;
}
