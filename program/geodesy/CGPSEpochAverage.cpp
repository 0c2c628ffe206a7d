/*
 * Turns GNSS positions into east, north and up around a reference point and keeps a running
 * weighted mean of them. Both directions go through geocentric coordinates supplied by the engine.
 * Add() puts an epoch into the frame of the first one, works on candidate sums, converts the new
 * mean back and commits the sums last, so a failure on the way leaves the object as it was.
 * Reset() has to come before a new point, because the frame otherwise stays at the old one.
 */
#include "program/geodesy/CGPSEpochAverage.h"

#include "program/geodesy/CGPSPosition.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>

namespace {

using Matrix = double[3][3];

// Turns the axes rather than the vector: at 90 degrees the vector (0, 0, 1) comes out as (0, 1,
// 0).
void rotationX(double a, Matrix r) {
    const double c = std::cos(a), s = std::sin(a);
    const Matrix m = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j];
}

void rotationZ(double a, Matrix r) {
    const double c = std::cos(a), s = std::sin(a);
    const Matrix m = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][j];
}

// The result must not be the same array as a or b, since it is written while both are still being
// read.
void product(const Matrix a, const Matrix b, Matrix c) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

void apply(const Matrix r, const double v[3], double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
}

} // namespace

int CGPSEpochAverage::GeodeticToLocal(CGPSPosition& engine, double refLatitude, double refLongitude,
                                      double latitude, double longitude, double height, double& east,
                                      double& north, double& up) {
    double x0[3], x[3];
    if (engine.GeodeticToXyz(refLatitude, refLongitude, 0, &x0[0], &x0[1], &x0[2]) !=
            CGPSPosition::kConverted ||
        engine.GeodeticToXyz(latitude, longitude, height, &x[0], &x[1], &x[2]) != CGPSPosition::kConverted)
        return CGPSPosition::kFailed;
    Matrix rx, rz, r;
    // The turn about Z acts first, so rx stands on the left of the product. At reference 0, 0 the
    // two make east = dy, north = dz and up = dx.
    rotationX((90.0 - refLatitude) * angles::kRadiansPerDegree, rx);
    rotationZ((90.0 + refLongitude) * angles::kRadiansPerDegree, rz);
    product(rx, rz, r);
    const double d[3] = {x[0] - x0[0], x[1] - x0[1], x[2] - x0[2]};
    double enu[3];
    apply(r, d, enu);
    east = enu[0];
    north = enu[1];
    up = enu[2];
    return CGPSPosition::kConverted;
}

int CGPSEpochAverage::LocalToGeodetic(CGPSPosition& engine, double refLatitude, double refLongitude,
                                      double east, double north, double up, double& latitude,
                                      double& longitude, double& height) {
    double x0[3];
    if (engine.GeodeticToXyz(refLatitude, refLongitude, 0, &x0[0], &x0[1], &x0[2]) !=
        CGPSPosition::kConverted)
        return CGPSPosition::kFailed;
    Matrix rz, rx, r;
    // The turns of GeodeticToLocal() with opposite signs and in reverse order, which gives the
    // inverse matrix.
    rotationZ((-90.0 - refLongitude) * angles::kRadiansPerDegree, rz);
    rotationX((refLatitude - 90.0) * angles::kRadiansPerDegree, rx);
    product(rz, rx, r);
    const double enu[3] = {east, north, up};
    double d[3];
    apply(r, enu, d);
    if (engine.XyzToGeodetic(x0[0] + d[0], x0[1] + d[1], x0[2] + d[2], &latitude, &longitude, &height) !=
        CGPSPosition::kConverted)
        return CGPSPosition::kFailed;
    return CGPSPosition::kConverted;
}

void CGPSEpochAverage::Reset() {
    *this = CGPSEpochAverage();
}

bool CGPSEpochAverage::Add(CGPSPosition& engine, const G2DataPosGeod& epoch, G2DataPosGeod& mean) {
    const double sd[3] = {epoch.sdNorth, epoch.sdEast, epoch.sdVertical};
    // A zero deviation would mean an infinite weight, and a NaN or infinity would stay in the
    // running sums until Reset().
    for (double s : sd)
        if (s == 0 || !std::isfinite(s)) return false;
    // The first epoch is its own reference. The members take it over only after the epoch is
    // accepted.
    const double refLatitude = m_count == 0 ? epoch.latitude : m_refLatitude;
    const double refLongitude = m_count == 0 ? epoch.longitude : m_refLongitude;
    double east = 0, north = 0, up = 0;
    if (GeodeticToLocal(engine, refLatitude, refLongitude, epoch.latitude, epoch.longitude, epoch.height,
                        east, north, up) != CGPSPosition::kConverted)
        return false;

    // The candidate sums with this epoch; kept only when the mean converts back.
    double sumW[3], sumWl[3], sumWll[3], x[3];
    const double l[3] = {north, east, up};
    double vWv = 0;
    for (int c = 0; c < 3; ++c) {
        // A deviation of 0.01 weighs 10000 and one of 0.02 weighs 2500, so the first pulls four
        // times as hard.
        const double w = 1.0 / (sd[c] * sd[c]);
        sumW[c] = m_sumW[c] + w;
        sumWl[c] = m_sumWl[c] + w * l[c];
        sumWll[c] = m_sumWll[c] + w * l[c] * l[c];
        x[c] = sumWl[c] / sumW[c];
        // The weighted squared residuals, had without storing epochs. Norths of 0 and 0.03 at
        // deviation 0.01 give sums of 20000, 300 and 9, a mean of 0.015 and 9 - 0.015 * 300 = 4.5.
        vWv += sumWll[c] - x[c] * sumWl[c];
    }
    const int n = m_count + 1;
    // Scatter beyond what the deviations predict widens the result, while close agreement never
    // narrows it below what the weights give. A single epoch gets 1, so its own deviations come
    // back.
    double variance = n > 1 ? vWv / (n - 1) : 1.0;
    if (variance < 1.0) variance = 1.0;

    G2DataPosGeod result;
    // The sums run north, east, up but the call takes east first, hence x[1] before x[0].
    if (LocalToGeodetic(engine, refLatitude, refLongitude, x[1], x[0], x[2], result.latitude,
                        result.longitude, result.height) != CGPSPosition::kConverted)
        return false;
    result.sdNorth = std::sqrt(variance / sumW[0]);
    result.sdEast = std::sqrt(variance / sumW[1]);
    result.sdVertical = std::sqrt(variance / sumW[2]);

    for (int c = 0; c < 3; ++c) {
        m_sumW[c] = sumW[c];
        m_sumWl[c] = sumWl[c];
        m_sumWll[c] = sumWll[c];
    }
    m_refLatitude = refLatitude;
    m_refLongitude = refLongitude;
    m_count = n;
    mean = result;
    return true;
}
