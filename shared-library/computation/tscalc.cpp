/*
 * Converts between slope readings and horizontal and vertical distances, and builds points and arc
 * measures on top. hdist, vdist and calc_pt all go through tscalc_VHfromZS, so they share its
 * treatment of very short shots. The arc functions take their sign from shrtang at the centre,
 * which crvdir reduces to a turning direction. Nothing is stored between calls.
 */
#include "shared-library/computation/tscalc.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.2831853071796;
constexpr int kMaxPasses = 200;

double degrees(double radians) {
    return r2d(&radians);
}

} // namespace

void tscalc_VHfromZS(double* vertical, double* horizontal, double zenith, double slopeDist) {
    if (!vertical && !horizontal) return;
    if (std::fabs(slopeDist) < 0.0001) {
        if (vertical) *vertical = 0.0;
        if (horizontal) *horizontal = 0.0;
        return;
    }
    const double right = std::sin(90.0 * angles::kCogoRadiansPerDegree);
    if (vertical) *vertical = slopeDist * std::sin((90.0 - zenith) * angles::kCogoRadiansPerDegree) / right;
    // A zenith above 180 has a negative sine, so the size is taken here and calc_pt reverses the
    // azimuth to match.
    if (horizontal)
        *horizontal = std::fabs(slopeDist * std::sin(zenith * angles::kCogoRadiansPerDegree) / right);
}

double hdist(const Shot* shot) {
    if (!shot) return 0.0;
    double h = 0.0;
    tscalc_VHfromZS(nullptr, &h, shot->zenith, shot->slopeDist);
    return h;
}

double vdist(const Shot* shot) {
    if (!shot) return 0.0;
    double v = 0.0;
    tscalc_VHfromZS(&v, nullptr, shot->zenith, shot->slopeDist);
    return v;
}

void tscalc_zenithAndSlopeFromHV(double* slopeDist, double* zenith, double horizontal, double heightDiff) {
    if (!slopeDist && !zenith) return;
    double s = 0.0;
    double z = 90.0;
    // A horizontal distance under 0.001 skips the loop, and the results are slope 0 and zenith 90.
    if (std::fabs(horizontal) >= 0.001) {
        z = 90.0 + degrees(std::atan(-heightDiff / horizontal));
        const double right = std::sin(90.0 * angles::kCogoRadiansPerDegree);
        // Repeats until tscalc_VHfromZS reproduces both inputs, and the pass limit ends it if
        // rounding never lets them agree. Horizontal 4 and height 3 give zenith 53.13 and slope 5.
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            s = horizontal * right / std::sin(z * angles::kCogoRadiansPerDegree);
            double v = 0.0;
            double h = 0.0;
            tscalc_VHfromZS(&v, &h, z, s);
            if (std::fabs(v - heightDiff) < 0.000001 && std::fabs(h - horizontal) < 0.0000001) break;
            z += degrees(std::atan((v - heightDiff) / horizontal));
        }
    }
    if (slopeDist) *slopeDist = s;
    if (zenith) *zenith = z;
}

void tscalc_corrShot(Shot* out, const Shot* in) {
    if (!out || !in) return;
    *out = *in;
}

int calc_pt(const Shot* shot, double a, double b, const Pnt* station, double instHgt, Pnt* result) {
    if (!shot || !station || !result) return 0;
    double v = 0.0;
    double h = 0.0;
    tscalc_VHfromZS(&v, &h, shot->zenith, shot->slopeDist);
    // The reverse of a is the direction whose circle reading is b. With a = 30, b = 10 and a
    // reading of 100 the azimuth is 210 - 10 + 100 = 300.
    double azimuth = normang(rvrs_azm(&a) - b + shot->hzCircle);
    if (shot->zenith > 180.0) azimuth = rvrs_azm(&azimuth);
    trav(station, &azimuth, &h, result);
    // A station without elevation gives none, not a value near the undefined mark.
    result->elev = defined(station->elev) ? station->elev + instHgt + v - shot->targetHgt : UNDEFINED_VALUE;
    return 1;
}

int crvdir(const Pnt* p1, const Pnt* p2, const Pnt* p3) {
    const double a = shrtang(p1, p2, p3);
    // At a straight angle neither way round is shorter, so no direction is given and the caller
    // must choose, as setUpArc does.
    if (std::fabs(std::fabs(a) - 180.0) < 0.0000001) return 0;
    if (a > 0.0) return 1;
    if (a < 0.0) return -1;
    return 0;
}

double arc_len(const Pnt* start, const Pnt* centre, const Pnt* end) {
    const double r = dist(start, centre, cogo_scaleFactor());
    const double a = shrtang(start, centre, end);
    if (!defined(a)) return 0.0;
    return a * angles::kCogoRadiansPerDegree * r;
}

double arc_longLen(const Pnt* start, const Pnt* centre, const Pnt* end) {
    const double r = dist(start, centre, cogo_scaleFactor());
    const double a = shrtang(start, centre, end);
    if (!defined(a)) return 0.0;
    double t = a * angles::kCogoRadiansPerDegree;
    // Goes the other way round, so the sign flips: 90 degrees becomes -270, and with a radius of
    // 100 the result is about -471.24.
    t = t < 0.0 ? t + kTwoPi : t - kTwoPi;
    return t * r;
}
