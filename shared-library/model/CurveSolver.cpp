// The curve solver. It works on a copy of the curve's values and points and changes the curve
// only when the whole solve succeeded. Distances are grid distances: the primitives are called
// unscaled, so the project scale factor is never touched.
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/model/Curve.h"

#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

#include <cmath>
#include <initializer_list>

namespace {
constexpr double kTwoPi = 6.2831853071796;
constexpr double kZeroRadius = 1e-12;
constexpr double kSamePoint = 1e-12;

// Where a method's radius and delta come from; every other value follows from those two.
enum class RadiusFrom { kGiven, kCentre, kDegreeArc, kDegreeChord, kLengthAndDelta, kChordAndDelta };
enum class DeltaFrom { kGiven, kLength, kChord };

struct Method {
    unsigned code;
    RadiusFrom radius;
    DeltaFrom delta;
};

constexpr Method kMethods[] = {
    {2091, RadiusFrom::kCentre, DeltaFrom::kLength},
    {2105, RadiusFrom::kGiven, DeltaFrom::kLength},
    {2123, RadiusFrom::kCentre, DeltaFrom::kChord},
    {2137, RadiusFrom::kGiven, DeltaFrom::kChord},
    {2345, RadiusFrom::kDegreeArc, DeltaFrom::kLength},
    {2377, RadiusFrom::kDegreeArc, DeltaFrom::kChord},
    {2601, RadiusFrom::kDegreeChord, DeltaFrom::kLength},
    {2633, RadiusFrom::kDegreeChord, DeltaFrom::kChord},
    {3083, RadiusFrom::kCentre, DeltaFrom::kGiven},
    {3097, RadiusFrom::kGiven, DeltaFrom::kGiven},
    {3113, RadiusFrom::kLengthAndDelta, DeltaFrom::kGiven},
    {3145, RadiusFrom::kChordAndDelta, DeltaFrom::kGiven},
    {3337, RadiusFrom::kDegreeArc, DeltaFrom::kGiven},
    {3593, RadiusFrom::kDegreeChord, DeltaFrom::kGiven},
};

const Method* findMethod(unsigned code) {
    for (const Method& method : kMethods)
        if (method.code == code) return &method;
    return nullptr;
}
} // namespace

struct Curve::Solution {
    double R, L, C, delta, T, Da, Dc;
    double dirStart, dirEnd, dirChord;
    int rot;
    Pnt start, centre, end;
    Pnt pi = {}; // found by the solve
    bool placeCentre = false;
    bool placeEnd = false;
    bool placePI = false;

    void daFromR() { Da = 36000.0 / (kTwoPi * R); }
    // No chord of 100 fits a radius below 50: that degree of curve is shown as 0.
    void dcFromR() {
        Dc = std::fabs(50.0 / R) <= 1.0 ? 2.0 * std::asin(50.0 / R) * angles::kSurveyDegreesPerRadian : 0.0;
    }
    void rFromDa() { R = 36000.0 / (kTwoPi * Da); }
    void rFromDc() { R = 50.0 / std::sin(Dc / 2.0 * angles::kSurveyRadiansPerDegree); }
    void rFromLengthDelta() { R = L * 360.0 / (kTwoPi * delta); }
    void rFromChordDelta() { R = (C / 2.0) / std::sin(delta / 2.0 * angles::kSurveyPi / 180.0); }
    void deltaFromL() { delta = 360.0 * L / (kTwoPi * R); }
    void deltaFromC() { delta = 2.0 * std::asin((C / 2.0) / R) * 180.0 / angles::kSurveyPi; }
    void lFromDelta() { L = delta / 360.0 * 2.0 * angles::kSurveyPi * R; }
    void cFromDelta() { C = 2.0 * R * std::sin(delta / 2.0 * angles::kSurveyPi / 180.0); }
    void tFromDelta() { T = R * std::tan(delta / 2.0 * angles::kSurveyRadiansPerDegree); }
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
        placeCentre = dcalc_trav(&start, centreDirection, R, &centre, kUnscaled) != 0;
        return placeTangentAndEnd(withPI) && placeCentre;
    }
    // PI and end when the centre is given and stays.
    bool placeAroundCentre(bool withPI) {
        double centreDirection = 0.0;
        return directions(&centreDirection) && placeTangentAndEnd(withPI);
    }
    bool placeTangentAndEnd(bool withPI) {
        placePI = withPI && dcalc_trav(&start, dirStart, T, &pi, kUnscaled) != 0;
        placeEnd = dcalc_trav(&start, dirChord, C, &end, kUnscaled) != 0;
        return placeEnd && (placePI || !withPI);
    }
    bool radiusFrom(RadiusFrom source, bool haveCentre);
    bool threePoints(bool withPI);
    bool fromStart(const Method& method, bool haveCentre, bool withPI);
    bool finite() const {
        for (double value : {R, L, C, delta, T, Da, dirStart, dirEnd, dirChord})
            if (!std::isfinite(value)) return false;
        return true;
    }
};

bool Curve::Solution::radiusFrom(RadiusFrom source, bool haveCentre) {
    switch (source) {
    case RadiusFrom::kGiven:
        return !zeroRadius();
    case RadiusFrom::kCentre:
        if (!haveCentre) return false;
        R = dist(&start, &centre, kUnscaled);
        return true;
    case RadiusFrom::kDegreeArc:
        rFromDa();
        return true;
    case RadiusFrom::kDegreeChord:
        rFromDc();
        return true;
    case RadiusFrom::kLengthAndDelta:
        rFromLengthDelta();
        return true;
    case RadiusFrom::kChordAndDelta:
        rFromChordDelta();
        return true;
    }
    return false;
}

bool Curve::Solution::threePoints(bool withPI) {
    C = dist(&start, &end, kUnscaled);
    dirChord = azm(&start, &end);
    R = dist(&start, &centre, kUnscaled);
    if (rot == EnumClockwise::kCw) {
        delta = normang(difazm(azm(&centre, &start), azm(&centre, &end)));
        dirStart = dirChord - delta / 2.0;
        dirEnd = dirStart + delta;
    } else if (rot == EnumClockwise::kCcw) {
        delta = normang(difazm(azm(&centre, &end), azm(&centre, &start)));
        dirStart = dirChord + delta / 2.0;
        dirEnd = dirStart - delta;
    } else {
        return false;
    }
    dirStart = normang(dirStart);
    dirEnd = normang(dirEnd);
    daFromR();
    dcFromR();
    lFromDelta();
    tFromDelta();
    placePI = withPI && dcalc_trav(&start, dirStart, T, &pi, kUnscaled) != 0;
    return !withPI || placePI;
}

bool Curve::Solution::fromStart(const Method& method, bool haveCentre, bool withPI) {
    if (!radiusFrom(method.radius, haveCentre)) return false;
    if (method.delta == DeltaFrom::kLength) deltaFromL();
    if (method.delta == DeltaFrom::kChord) deltaFromC();
    if (method.delta != DeltaFrom::kLength && method.radius != RadiusFrom::kLengthAndDelta) lFromDelta();
    if (method.delta != DeltaFrom::kChord && method.radius != RadiusFrom::kChordAndDelta) cFromDelta();
    tFromDelta();
    if (method.radius != RadiusFrom::kDegreeArc) daFromR();
    if (method.radius != RadiusFrom::kDegreeChord) dcFromR();
    const bool fromDegree =
        method.radius == RadiusFrom::kDegreeArc || method.radius == RadiusFrom::kDegreeChord;
    if (fromDegree && method.delta == DeltaFrom::kChord && chordOverDiameter()) return false;
    if (method.radius == RadiusFrom::kCentre) return placeAroundCentre(withPI);
    return placeFromStart(withPI);
}

int Curve::CalcCurv() {
    Solution s{.R = radius_,
               .L = length_,
               .C = chord_,
               .delta = delta_,
               .T = tangent_,
               .Da = degreeArc_,
               .Dc = degreeChord_,
               .dirStart = dirStart_,
               .dirEnd = dirEnd_,
               .dirChord = dirChord_,
               .rot = rot_,
               .start = pntOf(getStart()),
               .centre = pntOf(center_),
               .end = pntOf(getEnd())};
    const bool withPI = pi_ != nullptr;
    bool solved = false;
    if (calcMethod_ == kThreePoints) {
        // Only coordinates of the points' own count, not ones reached through a point reference.
        const bool ownPoints = getStart()->DoubleCollection::hasValue_Northing() &&
                               getEnd()->DoubleCollection::hasValue_Northing() && center_ &&
                               center_->DoubleCollection::hasValue_Northing();
        solved = ownPoints && !s.end.CompareCoords(s.centre, kSamePoint) && s.threePoints(withPI);
    } else if (const Method* method = findMethod(calcMethod_); method && crds_xyDefined(&s.start)) {
        const bool haveCentre = center_ && crds_xyDefined(&s.centre);
        solved = s.fromStart(*method, haveCentre, withPI);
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
