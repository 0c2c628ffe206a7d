// Solving the clothoid and the queries along it. Lengths here are plain grid distances: the
// distance and traverse primitives are called unscaled, so the project scale factor is never
// touched.
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/model/Spiral.h"

#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/SpiralSetup.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

#include <cmath>

namespace {
constexpr double kDegToRad = angles::kSurveyPi / 180.0;
// At a deflection of one radian the eighth term of the X series is about 4e-13, so the terms left
// out do not matter at that size.
constexpr int kSeriesTerms = 8;
// A query this far beyond the end still lies on the spiral.
constexpr double kEndSlack = 0.001;
// Degrees by which a point may miss the sector between the normals at the two ends.
constexpr double kSectorSlack = 2.0;
// The search tests about length / 100 candidates first; longer spirals are not real designs and
// would make a query take unbounded time.
constexpr double kLongestSearched = 1.0e6;
constexpr double kSearchSteps[] = {100.0, 10.0, 1.0, 0.1, 0.01, 0.001, 0.0001};
// At distance 0 chordAt gets 0 for both x and y, and their quotient is not a number, so the search
// begins just after the tangent end.
constexpr double kSearchStart = 0.0001;

struct ChordAt {
    double theta; // deflection at the point, degrees
    double delta; // turn of the chord from the tangent, degrees
    double chord;
};

// The chord from the tangent end to the point at distance s of a clothoid of length L that
// reaches radius R at its curve end.
ChordAt chordAt(double s, double L, double R) {
    ChordAt at;
    // The deflection grows with the square of the distance. With R = 500 and L = 100 it is about
    // 5.73 degrees at s = 100 but only a quarter of that, 1.43, at s = 50.
    at.theta = s * 90.0 / (angles::kSurveyPi * R * L / s);
    const double x = Spiral::SpiralStationX(s, at.theta, kSeriesTerms);
    const double y = Spiral::SpiralStationY(s, at.theta, kSeriesTerms);
    at.delta = std::atan(y / x) * 180.0 / angles::kSurveyPi;
    at.chord = std::sqrt(x * x + y * y);
    return at;
}

double planDistance(const Pnt& a, const Pnt& b) {
    return std::hypot(a.east - b.east, a.north - b.north);
}

void setPlan(PointType* point, const Pnt& position) {
    point->setEasting(position.east);
    point->setNorthing(position.north);
}
} // namespace

// Works in double because the Y series needs 15!, about 1.3e12, which a 32-bit integer cannot
// hold. Arguments below 2 give 1, as the first term of both series needs.
double Spiral::Factorial(double x) {
    double product = 1.0;
    for (double i = 2.0; i <= std::floor(x); i += 1.0)
        product *= i;
    return product;
}

double Spiral::SpiralStationX(double s, double theta, int terms) {
    const double t = theta * kDegToRad;
    double sum = 0.0;
    for (int i = 1; i <= terms; ++i) {
        const double sign = (i % 2 == 1) ? 1.0 : -1.0;
        sum += std::pow(t, 2 * i - 2) / ((4 * i - 3) * Factorial(2 * i - 2)) / sign;
    }
    return s * sum;
}

double Spiral::SpiralStationY(double s, double theta, int terms) {
    const double t = theta * kDegToRad;
    double sum = 0.0;
    for (int i = 1; i <= terms; ++i) {
        const double sign = (i % 2 == 1) ? 1.0 : -1.0;
        sum += std::pow(t, 2 * i - 1) / ((4 * i - 1) * Factorial(2 * i - 1)) / sign;
    }
    return s * sum;
}

// Exactly one end must have an infinite radius: that is the tangent end, from which the series
// measure.
bool Spiral::isSolvable() const {
    return radiusStartIsInfinite() != radiusEndIsInfinite() && getSpiType() == EnumSpiralType::kClothoid;
}

// Returns 1 when solved, and only then marks the values as present. ok is written only by
// solveFromStart, as 0 for a radius or length near zero; the other refusals show in the return
// value alone.
int Spiral::CalcSpiral(int* ok) {
    int result = 0;
    if (isSolvable()) {
        if (calcMethod_ == kFromPoints) result = solveFromPoints();
        if (calcMethod_ == kFromStart) result = solveFromStart(ok);
    }
    if (result == 1) {
        hasLength_ = hasRadiusEnd_ = hasRadiusStart_ = hasRot_ = hasSpiType_ = true;
        hasChord_ = hasDirEnd_ = hasDirStart_ = hasTheta_ = hasStaStart_ = true;
    }
    return result;
}

int Spiral::solveFromPoints() {
    const Pnt start = pntOf(getStart());
    const Pnt end = pntOf(getEnd());
    const Pnt pi = pntOf(getPI());
    // Directions from missing points would be stored as if they were real.
    if (!crds_xyDefined(&start) || !crds_xyDefined(&end) || !crds_xyDefined(&pi)) return 0;
    chord_ = dist(&start, &end, kUnscaled);
    dirStart_ = azm(&start, &pi);
    dirEnd_ = azm(&pi, &end);
    // The deflection between the end tangents, as a curve's delta: the rotation gives the turn.
    theta_ = std::fabs(difazm(dirStart_, dirEnd_));
    return 1;
}

int Spiral::solveFromStart(int* ok) {
    const double R = finiteRadius();
    const double L = getLength();
    const double zero = 0.0;
    const double tol = GetLinearTol();
    // A zero radius would be a divisor in theta, and a zero length would make y / x undefined.
    if (dblsWithinTolerance(&R, &zero, tol) || dblsWithinTolerance(&L, &zero, tol)) {
        if (ok) *ok = 0;
        return 0;
    }
    const bool entering = isEntering();
    double theta = L * 90.0 / (angles::kSurveyPi * R);
    const double x = SpiralStationX(L, theta, kSeriesTerms);
    const double y = SpiralStationY(L, theta, kSeriesTerms);
    double delta = std::atan(y / x) * 180.0 / angles::kSurveyPi;
    // The distance from the tangent end to the PI: with x = 99.90, y = 3.33 and theta = 5.73
    // degrees it is about 66.70.
    const double longTangent = x - y / std::tan(theta * kDegToRad);
    theta_ = theta;
    chord_ = std::sqrt(x * x + y * y);
    // The series angle belongs to the tangent end. A leaving spiral starts at its curve end, where
    // chord and tangent enclose the rest of the deflection: 5.73 - 1.91 = 3.82 degrees.
    if (!entering) delta = theta - delta;
    const double dirStart = getDirStart();
    if (getRot() == EnumClockwise::kCw) {
        delta = dirStart + delta;
        dirEnd_ = dirStart + theta;
    } else if (getRot() == EnumClockwise::kCcw) {
        delta = dirStart - delta;
        dirEnd_ = dirStart - theta;
    } else {
        return 0;
    }
    const Pnt start = pntOf(getStart());
    Pnt end;
    dcalc_trav(&start, delta, chord_, &end, kUnscaled);
    setPlan(getEnd(), end);
    if (pi_) {
        Pnt pi;
        if (entering)
            dcalc_trav(&start, dirStart, longTangent, &pi, kUnscaled);
        else
            dcalc_trav(&end, dirEnd_ + 180.0, longTangent, &pi, kUnscaled);
        setPlan(pi_, pi);
    }
    return 1;
}

int Spiral::solveWith(unsigned method, int* ok) {
    const unsigned saved = calcMethod_;
    calcMethod_ = method;
    const int result = CalcSpiral(ok);
    calcMethod_ = saved;
    return result;
}

void Spiral::Validate() {
    solveWith(kFromPoints, nullptr);
}

// A null start keeps the present position, and only a useDirection of exactly 1 takes over
// dirStart. Solving from the start then moves the end and the PI along.
void Spiral::UpdateStart(const PointType* start, double dirStart, int useDirection) {
    if (start) {
        getStart()->setEasting(start->getEasting());
        getStart()->setNorthing(start->getNorthing());
        getStart()->setElevation(start->getElevation());
    }
    if (useDirection == 1) setDirStart(dirStart);
    int ok = 1;
    solveWith(kFromStart, &ok);
}

// result is filled before the last two checks, so it can hold coordinates although 0 is returned:
// with length 100, distance 100.0005 gives 1 and 100.002 gives 0. A failed set-up leaves it
// untouched.
int Spiral::getPntAtDistanceOffset(Pnt* result, double distance, double offset) {
    if (!result) return 0;
    const Pnt start = pntOf(getStart());
    const Pnt pi = pntOf(getPI());
    const Pnt end = pntOf(getEnd());
    // A set-up of its own: the library's current spiral stays what its caller made it.
    SpiralSetup setup;
    if (setup.calcFromLxmlParams(&start, &pi, &end, getLength(), radiusStartIsInfinite(), getRadiusStart(),
                                 radiusEndIsInfinite(), getRadiusEnd(), getRot() == EnumClockwise::kCw,
                                 getSpiType() == EnumSpiralType::kClothoid) <= 0)
        return 0;
    Pnt point;
    setup.xy(distance, offset, &point);
    result->SetCoords(point.east, point.north, point.elev);
    if (!crds_xyDefined(&point) || !std::isfinite(point.east) || !std::isfinite(point.north)) return 0;
    return distance < getLength() + kEndSlack ? 1 : 0;
}

int Spiral::getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
    const double L = getLength();
    const double R = finiteRadius();
    if (radiusStartIsInfinite() == radiusEndIsInfinite() || R == 0.0) return 0;
    if (!(L > 0.0 && L < kLongestSearched)) return 0;
    const bool entering = isEntering();
    const Pnt query(easting, northing, UNDEFINED_VALUE);
    const Pnt pi = pntOf(getPI());
    const Pnt tangentEnd = pntOf(entering ? static_cast<const PointType*>(getStart()) : getEnd());
    const Pnt curveEnd = pntOf(entering ? static_cast<const PointType*>(getEnd()) : getStart());
    // Both azimuths point at the PI, so adding 90 degrees to each gives the normals at the two
    // ends. Their intersection serves as the centre for the sector and side tests below.
    const double azT = azm(&tangentEnd, &pi);
    const double azC = azm(&curveEnd, &pi);
    Pnt centre, unused;
    if (!intersect(&tangentEnd, &curveEnd, 1, &centre, &unused, azT + 90.0, azC + 90.0, cogo_scaleFactor()))
        return 0;
    // Between the normals a2 and a3 add up to a1. Past an end the excess counts in both: with a1 =
    // 6, a query 3 degrees beyond gives 9 + 3, a difference of 6, and is refused.
    const double a1 = std::fabs(shrtang(&tangentEnd, &centre, &curveEnd));
    const double a2 = std::fabs(shrtang(&tangentEnd, &centre, &query));
    const double a3 = std::fabs(shrtang(&curveEnd, &centre, &query));
    if (!(std::fabs(a1 - (a2 + a3)) < kSectorSlack)) return 0;

    double from = kSearchStart;
    double to = L;
    double bestOffset = 0.0;
    double bestDistance = 0.0;
    Pnt best = tangentEnd;
    for (double step : kSearchSteps) {
        Iterate(from, azT, tangentEnd, to, step, R, query, &bestOffset, &bestDistance, &best);
        // The next pass covers one step either side of the best candidate. For L = 250 and a first
        // best of 200.0001 it runs from 100.0001 to 250 in steps of 10.
        from = bestDistance - step > 0.0 ? bestDistance - step : kSearchStart;
        to = bestDistance + step > L ? L : bestDistance + step;
    }
    const bool outside = dist(&centre, &query, kUnscaled) > dist(&centre, &best, kUnscaled);
    double signedOffset = bestOffset;
    // Positive means right of the direction of travel. A clockwise spiral has its centre on the
    // right, so a query farther out than the curve is on the left and negative; counter-clockwise
    // is the mirror image.
    if (getRot() == EnumClockwise::kCw) signedOffset = outside ? -bestOffset : bestOffset;
    if (getRot() == EnumClockwise::kCcw) signedOffset = outside ? bestOffset : -bestOffset;
    if (offset) *offset = signedOffset;
    // The search measures from the tangent end, which is the far end of a leaving spiral: 30 found
    // on a length of 100 becomes 70.
    if (distance) *distance = entering ? bestDistance : L - bestDistance;
    return 1;
}

void Spiral::Iterate(double from, double tangentAzimuth, const Pnt& tangentPoint, double to, double step,
                     double radius, const Pnt& target, double* bestOffset, double* bestDistance,
                     Pnt* bestPoint) {
    const double L = getLength();
    const bool entering = isEntering();
    const bool ccw = getRot() == EnumClockwise::kCcw;
    for (int i = 0;; ++i) {
        const double candidate = from + i * step;
        if (!(candidate < to)) break;
        const ChordAt at = chordAt(candidate, L, radius);
        // Walked from its tangent end, a leaving spiral is run backwards and so turns to the other
        // side.
        const double delta = entering ? at.delta : -at.delta;
        const double azimuth = ccw ? tangentAzimuth - delta : tangentAzimuth + delta;
        Pnt point;
        dcalc_trav(&tangentPoint, azimuth, at.chord, &point, kUnscaled);
        const double d = planDistance(target, point);
        // The first candidate replaces the previous pass's result unconditionally. This matters at
        // the very start, where bestOffset is 0.0 and no distance could beat it.
        if (i == 0 || d < std::fabs(*bestOffset)) {
            *bestOffset = d;
            *bestDistance = candidate;
            *bestPoint = point;
        }
    }
}
