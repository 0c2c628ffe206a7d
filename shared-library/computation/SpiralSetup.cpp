/*
 * Builds a symmetric spiral-arc-spiral from design values, from its five points or from a single
 * LandXML spiral, and converts between coordinates and distance with offset on it. The set-ups all
 * end in calcFromDesignPars, which derives the angles, radius and lengths and sets the state that
 * the queries test. The two set-ups from points store them first, since pntAlong starts from the
 * stored TS or ST. pntAlong evaluates the clothoid series directly, and distAlongAndOff inverts it
 * by calling it repeatedly.
 */
#include "shared-library/computation/SpiralSetup.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

// Radius of a degree-of-curve 1 arc (100 units of arc per degree).
constexpr double kRadiusOfDegree = 5729.578;
// Shared by the spiral angle iteration and by the search in distAlongAndOff, which counts from 1
// and so makes at most 99 passes.
constexpr int kMaxPasses = 100;
// The search succeeds at 5 mm; it then refines while passes remain, to this.
constexpr double kRefined = 0.0000001;
// The clothoid series stops at terms below this share of the length, or at this power of the turn.
constexpr double kSeriesTerm = 1e-17;
// The power rises by 2 a pass, so this allows 100 terms in each of the two sums.
constexpr int kMostSeriesPowers = 200;
// The spiral angle from the angle at its arc end: radians.
constexpr double kSameAngle = 1e-15;

// Takes over the coordinates alone; texts, flag and the borrowed project point stay behind. The
// pointer must not be null.
Pnt planCopy(const Pnt* p) {
    return Pnt(p->east, p->north, p->elev);
}

Pnt placed(const Pnt* from, double azimuth, double distance) {
    Pnt out;
    dcalc_trav(from, azimuth, distance, &out, cogo_scaleFactor());
    return out;
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// The turn (radians) from the tangent at the tangent end of a clothoid to its chord, for the spiral
// angle theta (radians): about a third of theta for small angles, less for larger ones.
double chordDeflection(double theta) {
    double x = 0.0, y = 0.0;
    // Both coordinates scale with the length, so a length of 1 gives the same angle as the real
    // one.
    SpiralSetup::seriesXY(1.0, theta, &x, &y);
    return std::atan2(y, x);
}

// The spiral angle (radians) of a clothoid whose chord meets the tangent at its arc end by
// atArcEnd (radians): theta = atArcEnd + chordDeflection(theta), found by iterating, which
// converges as the deflection changes by about a third of theta's change.
double spiralAngleFromArcEnd(double atArcEnd) {
    // With a deflection of about theta / 3, atArcEnd is about two thirds of theta. For 0.2 the
    // start is 0.3, and the first pass already lands just below it.
    double theta = 1.5 * atArcEnd;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double next = atArcEnd + chordDeflection(theta);
        const bool same = std::fabs(next - theta) < kSameAngle;
        theta = next;
        if (same) break;
    }
    return theta;
}

} // namespace

void SpiralSetup::seriesXY(double s, double phi, double* x, double* y) {
    // x / s = sum of (-1)^n phi^2n / ((4n + 1) (2n)!), y / s = sum of (-1)^n phi^(2n+1) / ((4n + 3)
    // (2n + 1)!), k being the power of phi, summed until the terms no longer count.
    double sumX = 0.0, sumY = 0.0;
    double power = 1.0; // phi^k / k!
    double sign = 1.0;
    for (int k = 0; k < kMostSeriesPowers; k += 2, sign = -sign) {
        // For phi = 0.1 the first pass adds 1 and 0.1 / 3, the second -0.01 / 10 and -0.001 / 42,
        // giving about 0.9990 and 0.03331.
        const double termX = sign * power / (2 * k + 1);
        power *= phi / (k + 1);
        const double termY = sign * power / (2 * k + 3);
        power *= phi / (k + 2);
        sumX += termX;
        sumY += termY;
        if (std::fabs(termX) < kSeriesTerm && std::fabs(termY) < kSeriesTerm) break;
    }
    if (x) *x = s * sumX;
    if (y) *y = s * sumY;
}

void SpiralSetup::calcDelta() {
    // backAz_ points from the PI back to the TS, so its reverse is the direction of travel. Back
    // 180 and ahead 30 give a turn of 30 to the right; ahead 330 gives 330, which becomes 30 to
    // the left.
    delta_ = normang(aheadAz_ - rvrs_azm(&backAz_));
    if (delta_ > 180.0) {
        dir_ = -1;
        delta_ = 360.0 - delta_;
    } else {
        dir_ = 1;
    }
}

void SpiralSetup::storePoints(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st) {
    ts_ = planCopy(ts);
    sc_ = planCopy(sc);
    centre_ = planCopy(centre);
    cs_ = planCopy(cs);
    st_ = planCopy(st);
}

int SpiralSetup::calcFromDesignPars(const Pnt* pi, double backAz, double aheadAz, double D, double Ls) {
    // Cleared before the checks, so that each early return leaves the object without a set-up.
    state_ = None;
    // The negated comparison also rejects a NaN, for which D < 0.0001 would be false.
    if (!(D >= 0.0001) || !std::isfinite(D) || !crds_xyDefined(pi)) return 0;
    if (!defined(backAz) || !defined(aheadAz) || !(Ls >= 0.0) || !std::isfinite(Ls)) return 0;
    // Equal azimuths would turn straight back, and opposite ones would not turn at all; neither
    // leaves a curve to fit.
    if (std::fabs(backAz - aheadAz) < 0.0001) return 0;
    if (std::fabs(backAz - rvrs_azm(&aheadAz)) < 0.0001) return 0;

    pi_ = planCopy(pi);
    backAz_ = backAz;
    aheadAz_ = aheadAz;
    D_ = D;
    Ls_ = Ls;
    // The curvature grows evenly from zero to D, so the spiral turns half of what an arc of its
    // length would: Ls 200 and D 4 give 4 degrees. With a delta of 30 the arc keeps 30 - 8 = 22
    // degrees, which makes Lc 550.
    thetaS_ = Ls * D / 200.0;
    calcDelta();
    R_ = kRadiusOfDegree / D;
    Lc_ = (delta_ - 2.0 * thetaS_) * 100.0 / D;
    state_ = Curve;
    return 1;
}

int SpiralSetup::calcFromPnts(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st) {
    state_ = None;
    if (!ts || !sc || !centre || !cs || !st) return 0;
    // dir turns the radius direction into the backward tangent. On a right curve heading north at
    // the SC the centre lies east, the azimuth from centre to SC is 270, and 270 - 90 = 180 points
    // back.
    const int dir = crvdir(sc, centre, cs);
    const double chordAz = azm(sc, ts);
    // The angle at the SC between the backward tangent and the chord to the TS.
    const double atArcEnd =
        std::fabs(difazm(azm(centre, sc) - dir * 90.0, chordAz)) * angles::kCogoRadiansPerDegree;
    const double theta = spiralAngleFromArcEnd(atArcEnd);
    const double deflection = chordDeflection(theta) / angles::kCogoRadiansPerDegree;
    // The chord from SC to TS differs from the tangent at the TS by the deflection. The exit chord
    // differs by the same angle on the other side, because both spirals are taken as equal.
    const double backAz = chordAz - dir * deflection;
    const double aheadAz = azm(cs, st) + dir * deflection;
    Pnt pi;
    intersect(ts, st, 1, &pi, &pi, backAz, aheadAz, cogo_scaleFactor());
    const double R = dist(centre, cs, cogo_scaleFactor());
    if (!(R > 0.0)) return 0;
    storePoints(ts, sc, centre, cs, st);
    const double D = kRadiusOfDegree / R;
    // Follows from theta = Ls / (2 R) in radians: 0.05 at radius 1000 gives 100.
    // calcFromDesignPars then gets the same angle back in degrees from Ls and D.
    const double Ls = 2.0 * theta * R;
    return calcFromDesignPars(&pi, backAz, aheadAz, D, Ls);
}

int SpiralSetup::calcFromLxmlParams(const Pnt* start, const Pnt* spiralPi, const Pnt* end, double length,
                                    int startInfinite, double radiusStart, int endInfinite, double radiusEnd,
                                    int clockwise, int clothoid) {
    state_ = None;
    if (!start || !spiralPi || !end || clothoid != 1) return 0;
    // Exactly one end must have an infinite radius; that end is the tangent end and decides
    // between entry and exit spiral.
    if ((startInfinite != 0) == (endInfinite != 0)) return 0;
    const double c = clockwise ? 90.0 : -90.0;
    const double d = clockwise ? 10.0 : -10.0;
    const bool entry = startInfinite != 0;
    const double R = entry ? radiusEnd : radiusStart;
    if (!(R > 0.0) || !std::isfinite(R)) return 0;

    Pnt ts, sc, centre, cs, st;
    double backAz, aheadAz;
    if (entry) {
        ts = planCopy(start);
        sc = planCopy(end);
        // The line from the spiral PI to the SC is the tangent there, so a quarter turn towards
        // the inside points at the centre. Heading north on a clockwise curve gives 0 + 90 = 90.
        const double a = azm(spiralPi, &sc) + c;
        centre = placed(&sc, a, R);
        // The data describes one spiral, so an arc of 10 degrees past the SC supplies the CS that
        // the full layout needs.
        const double l = a + 180.0 + d;
        cs = placed(&centre, l, R);
        aheadAz = l + c;
        double u = difazm(azm(&centre, &ts), azm(&centre, &sc));
        if (!clockwise) u = -u;
        st = placed(&centre, l + u, dist(&centre, &ts, cogo_scaleFactor()));
        backAz = azm(spiralPi, &ts);
    } else {
        cs = planCopy(start);
        st = planCopy(end);
        // Seen from the spiral PI the CS lies backwards along the tangent, hence the quarter turn
        // is subtracted: 180 - 90 = 90 for the same northward clockwise case.
        const double a = azm(spiralPi, &cs) - c;
        centre = placed(&cs, a, R);
        const double l = a + 180.0 - d;
        sc = placed(&centre, l, R);
        backAz = l - c;
        double u = difazm(azm(&centre, &st), azm(&centre, &cs));
        if (!clockwise) u = -u;
        ts = placed(&centre, l + u, dist(&centre, &st, cogo_scaleFactor()));
        aheadAz = azm(spiralPi, &st);
    }
    storePoints(&ts, &sc, &centre, &cs, &st);
    Pnt pi;
    intersect(&ts_, &st_, 1, &pi, &pi, backAz, aheadAz, cogo_scaleFactor());
    if (!calcFromDesignPars(&pi, backAz, aheadAz, kRadiusOfDegree / R, length)) return 0;
    // calcFromDesignPars has just set Curve; xy needs the narrower state to know which spiral is
    // meant.
    state_ = entry ? EntrySpiral : ExitSpiral;
    return entry ? 2 : 3;
}

double SpiralSetup::getLengths(double* spiralLength, double* arcLength) const {
    if (state_ == None) {
        if (spiralLength) *spiralLength = UNDEFINED_VALUE;
        if (arcLength) *arcLength = UNDEFINED_VALUE;
        return UNDEFINED_VALUE;
    }
    if (spiralLength) *spiralLength = Ls_;
    if (arcLength) *arcLength = Lc_;
    // Covers the whole symmetric layout even after a LandXML set-up, where the single spiral is
    // Ls_ long. Ls 200 and Lc 550 give 950.
    return 2.0 * Ls_ + Lc_;
}

// Rejects the Curve state, in which a distance alone would not tell the entry spiral from the exit
// spiral.
int SpiralSetup::xy(double along, double offset, Pnt* out) const {
    if (!out) return 0;
    if (state_ == EntrySpiral) return pntAlong(1, along, offset, out);
    if (state_ == ExitSpiral) return pntAlong(0, along, offset, out);
    return 0;
}

int SpiralSetup::pntAlong(int entry, double along, double offset, Pnt* out) const {
    if (state_ == None || !out) return 0;
    const Pnt& origin = entry ? ts_ : st_;
    if (!crds_xyDefined(&origin) || !crds_xyDefined(&pi_)) return 0;
    const double refAz = entry ? backAz_ : aheadAz_;
    const int sign = entry ? 1 : -1;
    // The clothoid is measured from its tangent end, so the exit spiral is worked backwards from
    // the ST, and its offset changes sign with the direction.
    const double s = entry ? along : Ls_ - along;
    if (!entry) offset = -offset;

    // The turn grows with the square of the distance: halfway along a spiral of 4 degrees it is 1
    // degree. A zero length would divide by zero and takes no turn instead.
    const double phi = Ls_ > 0.0 ? s * s * thetaS_ * angles::kCogoRadiansPerDegree / (Ls_ * Ls_) : 0.0;
    double x = 0.0, y = 0.0;
    seriesXY(s, phi, &x, &y);
    Pnt work;
    stacalc_lineXYZ(x, sign * dir_ * y, &origin, &pi_, &work);
    if (!finite(work.east, work.north)) return 0;
    if (offset != 0.0) {
        const double azimuth = refAz - 90.0 + r2d(&phi) * dir_ * sign;
        trav(&work, &azimuth, &offset, out);
    } else {
        // Without an offset, out keeps its elevation and texts; its plan coordinates alone change.
        out->east = work.east;
        out->north = work.north;
    }
    return finite(out->east, out->north) ? 1 : 0;
}

int SpiralSetup::distAlongAndOff(int entry, const Pnt* point, double* along, double* offset) const {
    if (state_ == None || !point) {
        if (along) *along = UNDEFINED_VALUE;
        if (offset) *offset = UNDEFINED_VALUE;
        return 0;
    }
    double d = 0.0, o = 0.0;
    stacalc_lineDistOff(entry ? &ts_ : &st_, &pi_, point, &d, &o);
    // A negative distance lies outside the tangent end, where the tangent replaces the spiral. On
    // an exit spiral with Ls 200, d = -5 is reported as 205, with the offset turned back to the
    // direction of travel.
    if (d < 0.0) {
        if (along) *along = entry ? d : Ls_ - d;
        if (offset) *offset = entry ? o : -o;
        return 0;
    }
    // Both chords run in the direction of travel, so the offsets compared in the search need no
    // change of sign.
    const Pnt& chordStart = entry ? ts_ : cs_;
    const Pnt& chordEnd = entry ? sc_ : st_;
    double d0 = 0.0, o0 = 0.0;
    stacalc_lineDistOff(&chordStart, &chordEnd, point, &d0, &o0);
    if (!finite(d0, o0)) return 0;

    double s = d0, t = o0;
    double dCur = d0, oCur = o0;
    bool found = false;
    Pnt work;
    for (int pass = 1; pass < kMaxPasses; ++pass) {
        // Each pass adds what the last trial point missed on the chord: if 100 along lands at 99.9
        // for a target of 100, the next try is 100.1. The first pass has no miss yet and tries the
        // chord values themselves.
        const double sNext = s + d0 - dCur;
        const double tNext = t + o0 - oCur;
        if (!pntAlong(entry, sNext, tNext, &work)) break;
        double dNext = 0.0, oNext = 0.0;
        stacalc_lineDistOff(&chordStart, &chordEnd, &work, &dNext, &oNext);
        if (!finite(dNext, oNext)) break;
        s = sNext;
        t = tNext;
        dCur = dNext;
        oCur = oNext;
        // Once set, found stays set, so a later pass that breaks off still returns the last values
        // accepted into s and t.
        if (prettyClose(dCur, d0) && prettyClose(oCur, o0)) found = true;
        if (found && dblsAreClose(dCur, d0, kRefined) && dblsAreClose(oCur, o0, kRefined)) break;
    }
    if (!found) return 0;
    if (along) *along = s;
    if (offset) *offset = t;
    return 1;
}
