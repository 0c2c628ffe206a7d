#include "program/calibration/CTransScale.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CalibrationResult.h"
#include "program/calibration/CalibrationUnits.h"
#include "program/geodesy/CGPSPosition.h"

#include <cmath>

namespace {
constexpr double kNoFactor = -360.0;
}

void CTransScale::Copy(const CTransScale* source) {
    if (source) *this = *source;
}

int CTransScale::Compute() {
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    if (!engine) return calibration::kBusy;
    double x = 0, y = 0, z = 0;
    if (engine->GeodeticToXyz(Latitude, Longitude, 0.0, &x, &y, &z) == CGPSPosition::kFailed)
        return calibration::kBusy;
    const double inverseScale = engine->GetInverseScaleFactor(Latitude, Longitude);
    const double radius = std::sqrt(x * x + y * y + z * z);
    if (inverseScale == kNoFactor || !std::isfinite(inverseScale) || !(radius > 0)) return calibration::kBusy;
    // The engine's elevation factor, from the geocentric radius just obtained.
    ScaleElev = (radius + Height) / radius;
    ScaleGrid = inverseScale;
    return calibration::kDone;
}

int CTransScale::Apply(double& x, double& y, double& z) {
    const double factor = Combined();
    if (factor == 1.0) return calibration::kDone;
    if (OriginReady == 0) {
        CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
        double north = 0, east = 0, elevation = 0;
        if (!engine || engine->GeodeticToGrid(Latitude, Longitude, Height, &north, &east, &elevation) ==
                           CGPSPosition::kFailed) {
            GridX = GridY = GridZ = 0.0;
            return calibration::kBusy;
        }
        GridX = east;
        GridY = north;
        GridZ = elevation;
        OriginReady = 1;
    }
    const double mx = calibration::ToMetres(x), my = calibration::ToMetres(y);
    x = calibration::FromMetres(GridX + (mx - GridX) * factor);
    y = calibration::FromMetres(GridY + (my - GridY) * factor);
    return calibration::kDone;
}
