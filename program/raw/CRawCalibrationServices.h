#pragma once
// The active site calibration as the raw data file uses it: the replayed GNSS points are
// calibrated, the calibration records rebuild it, and the writer records its similarity. The
// calibration folder installs its handler when a calibration is made active; until then there is
// no calibration: nothing is changed and the writer records none.
#include "platform/framework/CString.h"

struct RawCalibration;

class CRawCalibrationServices {
public:
    virtual ~CRawCalibrationServices() = default;

    // Calibrates a grid position (project length unit) in place.
    virtual void TransformPoint(double& east, double& north, double& elevation) {}
    // The replay of the calibration records: a control point's use, the reference position, the
    // horizontal similarity and the inclined vertical plane, as the records give them.
    virtual void ReplayControlPoint(const CString& id, int useMode) {}
    virtual void ReplayReferencePosition(const CString& id, double north, double east, double elevation) {}
    virtual void ReplayHorizontalAdjust(double north, double east, double transNorth, double transEast,
                                        double rotation, double scale) {}
    virtual void ReplayVerticalAdjust(double transZ, double slopeNorth, double slopeEast) {}
    // The similarity the writer's HA and VA records take; type 0 without a calibration.
    virtual RawCalibration GetRawCalibration();

    static CRawCalibrationServices& Current();
    // Null puts the default back.
    static void Install(CRawCalibrationServices* services);
};
