#include "shared-library/computation/slopestk.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"

#include <cmath>

namespace {

constexpr double kSameHinge = 0.1;
constexpr double kLevelGround = 0.01;
// Shots closer than this (metres) to the previous one do not move the ground line.
constexpr double kShotSpacingMetres = 0.25;
constexpr int kMetres = 2;

struct SlopeStaking {
    int active = 0;
    int side = 0;
    Pnt hinge;
    double sectionAz = 0.0;
    double cutSlope = 0.0;
    double fillSlope = 0.0;
    Pnt prevShot;
    Pnt catchPnt;
    int usingCut = 0;
};

// Used from the user-interface thread only.
SlopeStaking& state() {
    static SlopeStaking s;
    return s;
}

Pnt planCopy(const Pnt* p) {
    return Pnt(p->east, p->north, p->elev);
}

bool hasGround(const Pnt& p) {
    return defined(p.east) && defined(p.north) && defined(p.elev);
}

double degrees(double radians) {
    return radians / angles::kCogoRadiansPerDegree;
}

// The catch point on one slope: where the ground line through B with groundAz meets the slope
// through H with slopeAz, outwards of the hinge. x is the signed distance from the hinge, y the
// elevation.
bool catchOnSlope(const Pnt& b, const Pnt& h, double groundAz, double slopeAz, Pnt* where) {
    Pnt second;
    if (intersect(&b, &h, 1, where, &second, groundAz, slopeAz, cogo_scaleFactor()) == 0) return false;
    return defined(where->east) && where->east * state().side > 0.0;
}

// The elevation of the ground line through B with groundAz at the hinge (x = 0). The ground
// azimuth is never north or south: B and C that close in x make it level.
double groundAtHinge(const Pnt& b, double groundAz) {
    const double a = groundAz * angles::kCogoRadiansPerDegree;
    return b.north - b.east * std::cos(a) / std::sin(a);
}

int calcCatch(const Pnt& ground) {
    SlopeStaking& s = state();
    if (!hasGround(s.hinge) || !hasGround(ground)) return 0;
    if (!hasGround(s.prevShot)) s.prevShot = ground;

    const double side = s.side;
    const Pnt h(0.0, s.hinge.elev, 0.0);
    const Pnt b(dist(&s.prevShot, &s.hinge, cogo_scaleFactor()) * side, s.prevShot.elev, 0.0);
    const Pnt c(dist(&ground, &s.hinge, cogo_scaleFactor()) * side, ground.elev, 0.0);
    double groundAz = s.side >= 1 ? 90.0 : 270.0;
    if (std::fabs(b.east - c.east) >= kLevelGround) groundAz = azm(&b, &c);

    const double tc = degrees(std::atan(s.cutSlope));
    const double tf = degrees(std::atan(s.fillSlope));
    const double cutAz = s.side < 0 ? 270.0 + tc : 90.0 - tc;
    const double fillAz = s.side < 0 ? 270.0 - tf : 90.0 + tf;

    // Ground above the hinge at the hinge is cut, below it fill: where both slopes meet the
    // ground outwards that one meets it first, and where it does not the other cannot either,
    // but for ground through the hinge itself.
    int onCut = groundAtHinge(b, groundAz) >= h.north ? 1 : 0;
    Pnt k;
    if (!catchOnSlope(b, h, groundAz, onCut ? cutAz : fillAz, &k)) {
        onCut = 1 - onCut;
        if (!catchOnSlope(b, h, groundAz, onCut ? cutAz : fillAz, &k)) {
            s.catchPnt.InitPnt();
            return 0;
        }
    }
    const double out = std::fabs(k.east);
    Pnt placed;
    trav(&s.hinge, &s.sectionAz, &out, &placed);
    s.catchPnt.InitPnt();
    if (!crds_xyDefined(&placed)) return 0;
    s.catchPnt.SetCoords(placed.east, placed.north, k.north);
    s.usingCut = onCut;
    return 1;
}

bool hasCatch() {
    const SlopeStaking& s = state();
    return s.active && defined(s.catchPnt.east);
}

} // namespace

void slopestk_activate(int side, const Pnt* hinge, double sectionAz, double cutSlope, double fillSlope) {
    if (side == 0 || !hinge) return;
    SlopeStaking& s = state();
    const Pnt newHinge = planCopy(hinge);
    if (!crds_xyDefined(&s.hinge) || dist(&newHinge, &s.hinge, cogo_scaleFactor()) > kSameHinge)
        s.prevShot.InitPnt();
    s.hinge = newHinge;
    s.side = side;
    s.sectionAz = sectionAz;
    s.cutSlope = cutSlope;
    s.fillSlope = fillSlope;
    s.active = 1;
    const Pnt ground = s.catchPnt;
    if (!calcCatch(ground)) s.catchPnt.east = UNDEFINED_VALUE;
}

int slopestk_pnt(const Pnt* measured) {
    if (!measured) return 0;
    SlopeStaking& s = state();
    double spacing = kShotSpacingMetres;
    crds_convDistUnits(kMetres, &spacing);
    const Pnt shot = planCopy(measured);
    // A shot this close keeps the ground line; the answer is whether a catch point stands.
    if (crds_xyDefined(&s.prevShot) && crds_xyDefined(&shot) &&
        dist(&shot, &s.prevShot, cogo_scaleFactor()) < spacing)
        return hasCatch() ? 1 : 0;
    if (!s.active) return 0;
    const int found = calcCatch(shot);
    s.prevShot = shot;
    return found;
}

int slopestk_getCalcdCatchPnt(Pnt* out) {
    if (!hasCatch()) return 0;
    const Pnt& c = state().catchPnt;
    if (out) out->SetCoords(c.east, c.north, c.elev);
    return 1;
}

int slopestk_getUsingCutSlope() {
    return state().usingCut;
}

double slopestk_getCutFillToSlope(const Pnt* point) {
    if (!hasCatch() || !point || !defined(point->east) || !defined(point->elev)) return UNDEFINED_VALUE;
    const SlopeStaking& s = state();
    const double dC = dist(&s.catchPnt, &s.hinge, cogo_scaleFactor());
    if (dC < 0.0001) return 0.0;
    return s.hinge.elev + dist(point, &s.hinge, cogo_scaleFactor()) * (s.catchPnt.elev - s.hinge.elev) / dC -
           point->elev;
}

void slopestk_done() {
    SlopeStaking& s = state();
    s.hinge.InitPnt();
    s.prevShot.InitPnt();
    s.catchPnt.InitPnt();
    s.side = 0;
    s.active = 0;
}
