// The curve solver. It works on a copy of the curve's values and points and changes the curve
// only when the whole solve succeeded. Distances are grid distances: the primitives are called
// unscaled, so the project scale factor is never touched.
#include "shared-library/model/Curve.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/PointUnits.h"
#include "shared-library/model/Start.h"

#include <cmath>
#include <initializer_list>

namespace {
constexpr double kPi = 3.1415926535898;
constexpr double kTwoPi = 6.2831853071796;
constexpr double kDegToRad = 0.017453292519943334;
constexpr double kRadToDeg = 57.295779513082195;
constexpr double kZeroRadius = 1e-12;
constexpr double kSamePoint = 1e-12;
} // namespace

struct Curve::Solution {
    double R, L, C, delta, T, Da, Dc;
    double dirStart, dirEnd, dirChord;
    int rot;
    Pnt start, centre, end, pi;
    bool placeCentre = false;
    bool placeEnd = false;
    bool placePI = false;

    void daFromR() { Da = 36000.0 / (kTwoPi * R); }
    // No chord of 100 fits a radius below 50: that degree of curve is shown as 0.
    void dcFromR() { Dc = std::fabs(50.0 / R) <= 1.0 ? 2.0 * std::asin(50.0 / R) * kRadToDeg : 0.0; }
    void rFromDa() { R = 36000.0 / (kTwoPi * Da); }
    void rFromDc() { R = 50.0 / std::sin(Dc / 2.0 * kDegToRad); }
    void rFromLengthDelta() { R = L * 360.0 / (kTwoPi * delta); }
    void rFromChordDelta() { R = (C / 2.0) / std::sin(delta / 2.0 * kPi / 180.0); }
    void deltaFromL() { delta = 360.0 * L / (kTwoPi * R); }
    void deltaFromC() { delta = 2.0 * std::asin((C / 2.0) / R) * 180.0 / kPi; }
    void lFromDelta() { L = delta / 360.0 * 2.0 * kPi * R; }
    void cFromDelta() { C = 2.0 * R * std::sin(delta / 2.0 * kPi / 180.0); }
    void tFromDelta() { T = R * std::tan(delta / 2.0 * kDegToRad); }
    bool zeroRadius() const { return std::fabs(R) < kZeroRadius; }
    bool chordOverDiameter() const { return C > 2.0 * R; }

    // Chord and end directions from the start direction; false for a rotation other than cw/ccw.
    bool directions(double* centreDirection) {
        double sign = 0.0;
        if (rot == EnumClockwise::kCw) sign = 1.0;
        if (rot == EnumClockwise::kCcw) sign = -1.0;
        if (sign == 0.0) return false;
        dirChord = normang(dirStart + sign * delta / 2.0);
        dirEnd = normang(dirStart + sign * delta);
        *centreDirection = dirStart + sign * 90.0;
        return true;
    }
    // Centre, PI and end from the start, radius, tangent and chord.
    bool placeFromStart(bool withPI) {
        double centreDirection = 0.0;
        if (!directions(&centreDirection)) return false;
        placeCentre = dcalc_trav(&start, centreDirection, R, &centre, 0) != 0;
        return placeTangentAndEnd(withPI) && placeCentre;
    }
    // PI and end when the centre is given and stays.
    bool placeAroundCentre(bool withPI) {
        double centreDirection = 0.0;
        return directions(&centreDirection) && placeTangentAndEnd(withPI);
    }
    bool placeTangentAndEnd(bool withPI) {
        placePI = withPI && dcalc_trav(&start, dirStart, T, &pi, 0) != 0;
        placeEnd = dcalc_trav(&start, dirChord, C, &end, 0) != 0;
        return placeEnd && (placePI || !withPI);
    }
    bool finite() const {
        for (double value : {R, L, C, delta, T, Da, dirStart, dirEnd, dirChord})
            if (!std::isfinite(value)) return false;
        return true;
    }
};

int Curve::CalcCurv() {
    Solution s{radius_,      length_,   chord_,  delta_,    tangent_, degreeArc_,
               degreeChord_, dirStart_, dirEnd_, dirChord_, rot_};
    s.start = pntOf(getStart());
    s.centre = pntOf(center_);
    s.end = pntOf(getEnd());
    const bool withPI = pi_ != nullptr;
    const bool haveStart = crds_xyDefined(&s.start) != 0;
    const bool haveCentre = center_ && crds_xyDefined(&s.centre);
    bool solved = false;
    switch (calcMethod_) {
    case kThreePoints: {
        // Only coordinates of the points' own count, not ones reached through a point reference.
        if (!getStart()->DoubleCollection::hasValue_Northing() ||
            !getEnd()->DoubleCollection::hasValue_Northing() || !center_ ||
            !center_->DoubleCollection::hasValue_Northing())
            break;
        if (s.end.CompareCoords(s.centre, kSamePoint)) break;
        s.C = dist(&s.start, &s.end, 0);
        s.dirChord = azm(&s.start, &s.end);
        s.R = dist(&s.start, &s.centre, 0);
        if (s.rot == EnumClockwise::kCw) {
            s.delta = normang(difazm(azm(&s.centre, &s.start), azm(&s.centre, &s.end)));
            s.dirStart = s.dirChord - s.delta / 2.0;
            s.dirEnd = s.dirStart + s.delta;
        } else if (s.rot == EnumClockwise::kCcw) {
            s.delta = normang(difazm(azm(&s.centre, &s.end), azm(&s.centre, &s.start)));
            s.dirStart = s.dirChord + s.delta / 2.0;
            s.dirEnd = s.dirStart - s.delta;
        } else {
            break;
        }
        s.dirStart = normang(s.dirStart);
        s.dirEnd = normang(s.dirEnd);
        s.daFromR();
        s.dcFromR();
        s.lFromDelta();
        s.tFromDelta();
        s.placePI = withPI && dcalc_trav(&s.start, s.dirStart, s.T, &s.pi, 0) != 0;
        solved = !withPI || s.placePI;
        break;
    }
    case 2091:
        if (!haveStart || !haveCentre) break;
        s.R = dist(&s.start, &s.centre, 0);
        s.deltaFromL();
        s.cFromDelta();
        s.tFromDelta();
        s.daFromR();
        s.dcFromR();
        solved = s.placeAroundCentre(withPI);
        break;
    case 2105:
        if (!haveStart || s.zeroRadius()) break;
        s.daFromR();
        s.dcFromR();
        s.deltaFromL();
        s.cFromDelta();
        s.tFromDelta();
        solved = s.placeFromStart(withPI);
        break;
    case 2123:
        if (!haveStart || !haveCentre) break;
        s.R = dist(&s.start, &s.centre, 0);
        s.deltaFromC();
        s.lFromDelta();
        s.tFromDelta();
        s.daFromR();
        s.dcFromR();
        solved = s.placeAroundCentre(withPI);
        break;
    case 2137:
        if (!haveStart || s.zeroRadius()) break;
        s.daFromR();
        s.dcFromR();
        s.deltaFromC();
        s.lFromDelta();
        s.tFromDelta();
        solved = s.placeFromStart(withPI);
        break;
    case 2345:
        if (!haveStart) break;
        s.rFromDa();
        s.deltaFromL();
        s.cFromDelta();
        s.tFromDelta();
        s.dcFromR();
        solved = s.placeFromStart(withPI);
        break;
    case 2377:
        if (!haveStart) break;
        s.rFromDa();
        s.deltaFromC();
        s.lFromDelta();
        s.tFromDelta();
        s.dcFromR();
        solved = !s.chordOverDiameter() && s.placeFromStart(withPI);
        break;
    case 2601:
        if (!haveStart) break;
        s.rFromDc();
        s.deltaFromL();
        s.cFromDelta();
        s.tFromDelta();
        s.daFromR();
        solved = s.placeFromStart(withPI);
        break;
    case 2633:
        if (!haveStart) break;
        s.rFromDc();
        s.deltaFromC();
        s.lFromDelta();
        s.tFromDelta();
        s.daFromR();
        solved = !s.chordOverDiameter() && s.placeFromStart(withPI);
        break;
    case 3083:
        if (!haveStart || !haveCentre) break;
        s.R = dist(&s.start, &s.centre, 0);
        s.lFromDelta();
        s.cFromDelta();
        s.tFromDelta();
        s.daFromR();
        s.dcFromR();
        solved = s.placeAroundCentre(withPI);
        break;
    case 3097:
        if (!haveStart || s.zeroRadius()) break;
        s.daFromR();
        s.dcFromR();
        s.lFromDelta();
        s.cFromDelta();
        s.tFromDelta();
        solved = s.placeFromStart(withPI);
        break;
    case 3113:
        if (!haveStart) break;
        s.rFromLengthDelta();
        s.cFromDelta();
        s.tFromDelta();
        s.daFromR();
        s.dcFromR();
        solved = s.placeFromStart(withPI);
        break;
    case 3145:
        if (!haveStart) break;
        s.rFromChordDelta();
        s.lFromDelta();
        s.tFromDelta();
        s.daFromR();
        s.dcFromR();
        solved = s.placeFromStart(withPI);
        break;
    case 3337:
        if (!haveStart) break;
        s.rFromDa();
        s.lFromDelta();
        s.cFromDelta();
        s.tFromDelta();
        s.dcFromR();
        solved = s.placeFromStart(withPI);
        break;
    case 3593:
        if (!haveStart) break;
        s.rFromDc();
        s.lFromDelta();
        s.cFromDelta();
        s.tFromDelta();
        s.daFromR();
        solved = s.placeFromStart(withPI);
        break;
    default:
        break;
    }
    // A solve that met an impossible value (a chord longer than the diameter, a zero delta)
    // leaves the curve as it was.
    if (!solved || !s.finite()) return 0;
    commit(s);
    return 1;
}

void Curve::commit(const Solution& s) {
    radius_ = s.R;
    length_ = s.L;
    chord_ = s.C;
    delta_ = s.delta;
    tangent_ = s.T;
    degreeArc_ = s.Da;
    degreeChord_ = s.Dc;
    dirStart_ = s.dirStart;
    dirEnd_ = s.dirEnd;
    dirChord_ = s.dirChord;
    auto place = [](PointType* point, const Pnt& position) {
        point->setEasting(position.east);
        point->setNorthing(position.north);
    };
    if (s.placeCentre && center_) place(center_, s.centre);
    if (s.placePI && pi_) place(pi_, s.pi);
    if (s.placeEnd) place(getEnd(), s.end);
    hasLength_ = hasRot_ = hasChord_ = hasDelta_ = hasDirEnd_ = true;
    hasDirStart_ = hasRadius_ = hasStaStart_ = hasTangent_ = true;
}
