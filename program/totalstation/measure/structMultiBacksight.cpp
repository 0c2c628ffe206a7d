/*
 * Computes the orientation of a station from sights to several backsights, along with a residual
 * for each sight. Entry i of the points, shots and flag lists belongs to the same sight, and
 * ComputeOrientation refills the orientations and residuals in that order. It takes the direction
 * to a point from Azimuth and its weight from InverseDistance.
 */
#include "program/totalstation/measure/structMultiBacksight.h"

#include "program/measure/COrientate.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>

namespace {

constexpr int kDegrees = 6;

// Into (-180, 180].
double wrapHalfTurn(double angle) {
    return CSurveyUtility::NormalizeAngleSigned(angle, kDegrees);
}

// Into [0, 360).
double intoCircle(double angle) {
    return CSurveyUtility::NormalizeAngle(angle, kDegrees);
}

} // namespace

// East goes first into atan2, which makes the angle run clockwise from north: a point due west
// gives -90 and so 270. Two equal positions give 0.
double structMultiBacksight::Azimuth(double east1, double north1, double east2, double north2) {
    double a = std::atan2(east2 - east1, north2 - north1) * angles::kSurveyDegreesPerRadian;
    if (a < 0) a += 360.0;
    return a;
}

// The plain distance, not its reciprocal. ComputeOrientation uses it as the weight, so longer
// sights count for more.
double structMultiBacksight::InverseDistance(int i) const {
    const Pnt& p = points[size_t(i)];
    return std::hypot(p.east - station.east, p.north - station.north);
}

double structMultiBacksight::MeasuredDistance(int i) const {
    const Shot& s = shots[size_t(i)];
    if (!defined(s.slopeDist)) return UNDEFINED_VALUE;
    // On face two the zenith is over 180 and its sine negative: slope 50 at zenith 300 gives
    // -43.3, returned as 43.3.
    return std::fabs(s.slopeDist * std::sin(s.zenith * angles::kRadiansPerDegree));
}

int structMultiBacksight::BacksightIndex() const {
    for (size_t i = 0; i < backsightFlags.size(); ++i)
        if (backsightFlags[i] == 1) return int(i);
    return -1;
}

bool structMultiBacksight::CountsAgree() const {
    return points.size() == useFlags.size() && points.size() == backsightFlags.size();
}

void structMultiBacksight::Clear() {
    *this = structMultiBacksight();
}

int structMultiBacksight::ComputeOrientation(double* correction, double* standardError) {
    const size_t count = points.size() < shots.size() ? points.size() : shots.size();
    // A point without an entry in the flag list counts as unused.
    auto used = [this](size_t i) { return i < useFlags.size() && useFlags[i] == 1; };
    // A face-two reading is reduced as the set-up reduces its backsight.
    auto single = [this](size_t i) {
        return Azimuth(station.east, station.north, points[i].east, points[i].north) -
               COrientate::FaceOneCircle(shots[i]);
    };
    double sumDist = 0.0;
    int n = 0;
    size_t first = count;
    for (size_t i = 0; i < count; ++i) {
        if (!used(i)) continue;
        sumDist += InverseDistance(int(i));
        if (n++ == 0) first = i;
    }
    // Every used point at the station: there are no weights, and no correction to give.
    const bool weighted = n == 0 || sumDist > 0.0;
    double mean = 0.0;
    if (weighted && n > 0) {
        // Taken about the first single, so that singles either side of a full turn or a half
        // turn average to the direction between them.
        const double reference = single(first);
        // Singles of 359 and 1 at distances 100 and 300 differ from the first by 0 and 2, so the
        // offset is 2 * 300 / 400 = 1.5 and the mean 360.5, brought back to 0.5.
        double offset = 0.0;
        for (size_t i = 0; i < count; ++i)
            if (used(i)) offset += wrapHalfTurn(single(i) - reference) / sumDist * InverseDistance(int(i));
        mean = intoCircle(reference + offset);
    }
    orientations.clear();
    residuals.clear();
    double sumSquares = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double o = intoCircle(single(i));
        orientations.push_back(o);
        const double r = wrapHalfTurn(mean - o);
        residuals.push_back(r);
        if (used(i)) sumSquares += r * r;
    }
    *correction = mean;
    *standardError = 0.0;
    if (!weighted) return -1;
    // With no used point, or with used residuals that are all zero, the result is 0. Otherwise the
    // standard error is the root mean square of the used residuals, without the distance weights.
    if (sumSquares == 0.0) return 0;
    *standardError = std::sqrt(sumSquares / n);
    return 1;
}
