/*
 * Computes positions, distances and angles with stateless static functions. The forward path runs
 * from Traverse3D, which splits a slope distance into plan and height parts, to Traverse2D, which
 * adds the offset from polarOffset. In the inverse direction ComputeVerticalAngle builds on
 * Inverse2D, and the Pnt overloads hand their coordinates to the raw ones. The quadrant and side
 * tests compare with a small tolerance, so rounding noise does not tip the answer.
 */
#include "shared-library/computation/CCogo.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

constexpr double kTolerance = 1e-12;

bool clearlyLess(double a, double b) {
    return a - b < -kTolerance;
}

bool clearlyGreater(double a, double b) {
    return a - b > kTolerance;
}

} // namespace

double CCogo::ConvertAzimuthToMathAngle(double azimuth) {
    // Reversing the sense of rotation and moving the zero from north to the x axis gives 90 -
    // azimuth; the added full turn keeps azimuths up to 450 from going negative. Azimuth 270 gives
    // 180.
    return NormalizeAngle(450.0 - azimuth);
}

double CCogo::NormalizeAngle(double angle) {
    return std::isfinite(angle) ? foldAngle(angle, 360.0, kTolerance) : angle;
}

unsigned CCogo::DetermineQuadrant(double azimuth) {
    // A limit belongs to the quadrant above it: 90 gives 2, and so does a value that rounding put
    // less than the tolerance below 90.
    const double n = NormalizeAngle(azimuth);
    if (clearlyLess(n, 90.0)) return 1;
    if (clearlyLess(n, 180.0)) return 2;
    if (clearlyLess(n, 270.0)) return 3;
    return 4;
}

void CCogo::ConvertAzimuthToVector(double azimuth, double* x, double* y) {
    if (!x || !y) return;
    Traverse2D(0.0, 0.0, azimuth, 1.0, x, y);
}

void CCogo::ConvertToVASD(double horizontal, double heightDiff, double* verticalAngle, double* slopeDist) {
    if (verticalAngle) *verticalAngle = ComputeVerticalAngle(0.0, 0.0, 0.0, horizontal, 0.0, heightDiff);
    if (slopeDist) *slopeDist = Inverse3D(0.0, 0.0, 0.0, horizontal, 0.0, heightDiff);
}

void CCogo::Traverse2D(double x, double y, double azimuth, double distance, double* xOut, double* yOut) {
    double dE = 0.0;
    double dN = 0.0;
    polarOffset(azimuth, distance, &dE, &dN);
    if (xOut) *xOut = x + dE;
    if (yOut) *yOut = y + dN;
}

void CCogo::Traverse3D(double x, double y, double z, double azimuth, double verticalAngle, double slopeDist,
                       double* xOut, double* yOut, double* zOut) {
    if (std::isfinite(azimuth) && azimuth >= 360.0) azimuth = std::fmod(azimuth, 360.0);
    if (std::isfinite(verticalAngle) && verticalAngle >= 180.0)
        verticalAngle = std::fmod(verticalAngle, 180.0);
    const double zenith = verticalAngle * angles::kSurveyRadiansPerDegree;
    // The angle counts from straight up, so the sine gives the plan part and the cosine the
    // height: 60 degrees and a slope distance of 10 give about 8.66 and 5.
    const double h = std::sin(zenith) * slopeDist;
    const double dz = std::cos(zenith) * slopeDist;
    Traverse2D(x, y, azimuth, h, xOut, yOut);
    if (zOut) *zOut = z + dz;
}

void CCogo::Traverse3D(const Pnt& start, double azimuth, double verticalAngle, double slopeDist, Pnt* end) {
    if (!end) return;
    // The start's coordinates go by value, so end may be the same point as start.
    Traverse3D(start.east, start.north, start.elev, azimuth, verticalAngle, slopeDist, &end->east,
               &end->north, &end->elev);
}

double CCogo::Inverse2D(double x1, double y1, double x2, double y2) {
    return std::sqrt(std::pow(x1 - x2, 2) + std::pow(y1 - y2, 2));
}

double CCogo::Inverse2D(const Pnt& p1, const Pnt& p2) {
    return Inverse2D(p1.east, p1.north, p2.east, p2.north);
}

double CCogo::Inverse3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    return std::sqrt(std::pow(x1 - x2, 2) + std::pow(y1 - y2, 2) + std::pow(z1 - z2, 2));
}

double CCogo::Inverse3D(const Pnt& p1, const Pnt& p2) {
    return Inverse3D(p1.east, p1.north, p1.elev, p2.east, p2.north, p2.elev);
}

double CCogo::ComputeVerticalAngle(double x1, double y1, double z1, double x2, double y2, double z2) {
    // atan2 needs no division by the rise, so a level sight gives 90. A plan distance of 3 with a
    // drop of 4 gives about 143.13.
    const double zenith = std::atan2(Inverse2D(x1, y1, x2, y2), z2 - z1);
    return r2d(&zenith);
}

int CCogo::IsLeft(double x1, double y1, double x2, double y2, double x3, double y3) {
    // The cross product is twice the signed area of the triangle, so the tolerance applies to an
    // area, not to a distance from the line.
    const double cross = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    return clearlyGreater(cross, 0.0) ? 1 : 0;
}
