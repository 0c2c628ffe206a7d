#include "program/calibration/CTransHelmert.h"

#include "program/calibration/CCalibrationServices.h"
#include "program/calibration/CalibrationResult.h"
#include "program/geodesy/CGPSPosition.h"
#include "shared-library/computation/AngleConstants.h"

namespace {}

void CTransHelmert::Copy(const CTransHelmert* source) {
    if (source) *this = *source;
}

int CTransHelmert::Apply(double& latitude, double& longitude, double& height, int inverse) const {
    CGPSPosition* engine = CCalibrationServices::Current().GetEngine();
    double x = 0, y = 0, z = 0;
    if (!engine || engine->GeodeticToXyz(latitude, longitude, height, &x, &y, &z) == CGPSPosition::kFailed)
        return calibration::kConversionFailed;
    const double sign = inverse == 1 ? -1.0 : 1.0;
    const double rx = sign * Rx * angles::kSurveyRadiansPerDegree,
                 ry = sign * Ry * angles::kSurveyRadiansPerDegree,
                 rz = sign * Rz * angles::kSurveyRadiansPerDegree;
    const double m = 1.0 + sign * Scale;
    const double x2 = sign * Tx + m * (x + rz * y - ry * z);
    const double y2 = sign * Ty + m * (-rz * x + y + rx * z);
    const double z2 = sign * Tz + m * (ry * x - rx * y + z);
    return engine->XyzToGeodetic(x2, y2, z2, &latitude, &longitude, &height) == CGPSPosition::kFailed
               ? calibration::kConversionFailed
               : calibration::kDone;
}
