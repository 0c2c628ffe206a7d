#include "program/calibration/CTransSimilarity.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CTransScale.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/SmallMatrix.h"
#include "shared-library/computation/Tolerance.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxIterations = 10;
// Corrections below these end the adjustment.
constexpr double kAngleSettled = 1e-11; // radians
constexpr double kLengthSettled = 1e-7; // metres
constexpr double kScaleSettled = 1e-11;

using Matrix = std::unique_ptr<double*, void (*)(dmatrix)>;
using Vector = std::unique_ptr<double, void (*)(dvector)>;

Matrix matrix(unsigned rows, unsigned columns) {
    return Matrix(dalloc2d(rows, columns), dfree2d);
}

Vector vector(unsigned n) {
    return Vector(dalloc1d(n), dfree1d);
}

} // namespace

// A pair with its source grid position in metres.
struct CTransSimilarity::Source {
    const CCtrlPnt* pair;
    double x, y, z;
};

void CTransSimilarity::Reset(int mode) {
    Calculate = 1;
    CalculateScale = mode == 1 ? 0 : 1;
    CalculateOrigin = mode == 1 ? 0 : 1;
    CalculateSlope = 0;
    ResetParameters();
}

void CTransSimilarity::ResetParameters() {
    OriginX = OriginY = TransX = TransY = Rotation = TransZ = SlopeX = SlopeY = 0.0;
    Scale = 1.0;
}

void CTransSimilarity::Copy(const CTransSimilarity* source) {
    if (source) *this = *source;
}

int CTransSimilarity::Apply(double& x, double& y, double& z, const CTransScale* scale) const {
    const double s = scale ? Scale * scale->Combined() : Scale;
    const double dx = calibration::ToMetres(x) - OriginX;
    const double dy = calibration::ToMetres(y) - OriginY;
    const double theta = -Rotation * angles::kSurveyRadiansPerDegree;
    const double c = std::cos(theta), n = std::sin(theta);
    x = calibration::FromMetres(s * (dx * c - dy * n) + TransX);
    y = calibration::FromMetres(s * (dx * n + dy * c) + TransY);
    if (defined(z))
        z = calibration::FromMetres(calibration::ToMetres(z) + TransZ + SlopeX * dx + SlopeY * dy);
    return calibration::kDone;
}

int CTransSimilarity::Fit(const CTransControl& list) {
    if (Calculate != 1 || list.GetCount() == 0) return calibration::kDone;
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    std::vector<Source> sources;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CCtrlPnt* pair = list.GetAt(i);
        if (!pair || (pair->Use_Horizontal != 1 && pair->Use_Vertical != 1)) continue;
        Source source{pair, pair->Lon, pair->Lat, pair->Ellipsoid_Elv};
        if (pair->SourceIsGrid != 1) {
            double north = 0, east = 0, elevation = 0;
            if (!engine || engine->GeodeticToGrid(pair->Lat, pair->Lon, pair->Ellipsoid_Elv, &north, &east,
                                                  &elevation) == CGPSPosition::kFailed) {
                ResetParameters();
                return calibration::kBusy;
            }
            source = {pair, east, north, elevation};
        }
        sources.push_back(source);
    }

    const CTransSimilarity previous = *this;
    ResetParameters();
    std::vector<Source> horizontal;
    for (const Source& s : sources)
        if (s.pair->Use_Horizontal == 1) horizontal.push_back(s);
    if (CalculateOrigin == 1 && !horizontal.empty()) {
        double sx = 0, sy = 0;
        for (const Source& s : horizontal)
            sx += s.x, sy += s.y;
        OriginX = sx * (1.0 / double(horizontal.size()));
        OriginY = sy * (1.0 / double(horizontal.size()));
    }
    fitVertical(sources.data(), int(sources.size()));
    if (!fitHorizontal(horizontal.data(), int(horizontal.size()))) {
        *this = previous;
        return calibration::kNotFitted;
    }
    return calibration::kDone;
}

void CTransSimilarity::fitVertical(const Source* sources, int count) {
    double n = 0, sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0;
    for (int i = 0; i < count; ++i) {
        if (sources[i].pair->Use_Vertical != 1) continue;
        const double dx = sources[i].x - OriginX, dy = sources[i].y - OriginY;
        const double dz = sources[i].pair->Local_Z - sources[i].z;
        n += 1;
        sx += dx, sy += dy, sz += dz;
        sxx += dx * dx, syy += dy * dy, sxy += dx * dy, sxz += dx * dz, syz += dy * dz;
    }
    TransZ = SlopeX = SlopeY = 0.0;
    if (n == 0) return;
    TransZ = sz / n;
    if (n < 3 || CalculateSlope != 1) return;
    const double a = 1.0 / sxx;
    const double p = syz - sxy * sxz * a;
    const double q = sy - sx * sxy * a;
    const double r = syy - sxy * sxy * a;
    const double t = sz - sx * sxz * a;
    const double transZ = (t - q * p / r) / (n - sx * sx * a - q * q / r);
    const double slopeY = (p - transZ * q) / r;
    const double slopeX = (sxz - slopeY * sxy - transZ * sx) * a;
    // Points on one line leave the plane undetermined: the mean shift stands.
    if (!std::isfinite(transZ) || !std::isfinite(slopeX) || !std::isfinite(slopeY)) return;
    TransZ = transZ;
    SlopeX = slopeX;
    SlopeY = slopeY;
}

bool CTransSimilarity::fitHorizontal(const Source* points, int count) {
    TransX = TransY = Rotation = 0.0;
    Scale = 1.0;
    if (count == 0) return true;
    if (count == 1) {
        TransX = points[0].pair->Local_X - (points[0].x - OriginX);
        TransY = points[0].pair->Local_Y - (points[0].y - OriginY);
        return true;
    }
    // The start angle is the least-squares rotation between the centred point sets, so that
    // local grids turned by any angle converge.
    double mdx = 0, mdy = 0, mlx = 0, mly = 0;
    for (int i = 0; i < count; ++i) {
        mdx += points[i].x - OriginX, mdy += points[i].y - OriginY;
        mlx += points[i].pair->Local_X, mly += points[i].pair->Local_Y;
    }
    mdx /= count, mdy /= count, mlx /= count, mly /= count;
    double dot = 0, cross = 0;
    for (int i = 0; i < count; ++i) {
        const double dx = points[i].x - OriginX - mdx, dy = points[i].y - OriginY - mdy;
        const double lx = points[i].pair->Local_X - mlx, ly = points[i].pair->Local_Y - mly;
        dot += dx * lx + dy * ly;
        cross += dx * ly - dy * lx;
    }
    double theta = std::atan2(cross, dot), tx = 0, ty = 0, s = 1;

    const unsigned rows = 2 * unsigned(count), unknowns = CalculateScale == 1 ? 4 : 3;
    Matrix design = matrix(rows, unknowns), normal = matrix(unknowns, unknowns);
    Matrix solver = matrix(unknowns, rows);
    Vector misclosure = vector(rows), delta = vector(unknowns);
    if (!design || !normal || !solver || !misclosure || !delta) return false;
    bool settled = false;
    for (int iteration = 0; iteration < kMaxIterations && !settled; ++iteration) {
        const double c = std::cos(theta), n = std::sin(theta);
        for (int i = 0; i < count; ++i) {
            const double dx = points[i].x - OriginX, dy = points[i].y - OriginY;
            double* xRow = design.get()[2 * i];
            double* yRow = design.get()[2 * i + 1];
            xRow[0] = (-n * dx - c * dy) * s, xRow[1] = 1, xRow[2] = 0;
            yRow[0] = (c * dx - n * dy) * s, yRow[1] = 0, yRow[2] = 1;
            if (unknowns == 4) xRow[3] = c * dx - n * dy, yRow[3] = n * dx + c * dy;
            misclosure.get()[2 * i] = points[i].pair->Local_X - (s * (c * dx - n * dy) + tx);
            misclosure.get()[2 * i + 1] = points[i].pair->Local_Y - (s * (n * dx + c * dy) + ty);
        }
        if (dmult2d(design.get(), rows, unknowns, design.get(), rows, unknowns, normal.get(), 1) != 0)
            return false;
        // A singular normal matrix: the pairs do not fix the rotation (or the scale).
        if (dinvert2d(normal.get(), unknowns) != 0) return false;
        if (dmult2d(normal.get(), unknowns, unknowns, design.get(), rows, unknowns, solver.get(), 2) != 0)
            return false;
        if (dmult2d1d(solver.get(), unknowns, rows, misclosure.get(), rows, delta.get()) != 0) return false;
        const double* d = delta.get();
        theta += d[0], tx += d[1], ty += d[2];
        if (unknowns == 4) s += d[3];
        settled = std::fabs(d[0]) < kAngleSettled && std::fabs(d[1]) < kLengthSettled &&
                  std::fabs(d[2]) < kLengthSettled && (unknowns == 3 || std::fabs(d[3]) < kScaleSettled);
    }
    if (!settled || !std::isfinite(theta) || !std::isfinite(tx) || !std::isfinite(ty) || !(s > 0))
        return false;
    double rotation = std::fmod(theta * -angles::kSurveyDegreesPerRadian, 360.0);
    if (rotation < 0) rotation += 360.0;
    if (rotation >= 360.0) rotation = 0.0;
    Rotation = rotation;
    TransX = tx;
    TransY = ty;
    Scale = s;
    return true;
}
