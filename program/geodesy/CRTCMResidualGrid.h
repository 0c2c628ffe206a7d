#pragma once
// The residual grids of RTCM 3 messages 1023 (ellipsoidal: arc-seconds of latitude and
// longitude) and 1024 (plane: metres of northing and easting), 16 nodes each, and their
// interpolation at a position.
#include "program/geodesy/CRTCMInterpolation.h"

#include <vector>

struct CRTCMGridValues {
    int systemId = 0;
    int horizontalShift = 0; // 1: the horizontal residuals apply
    int verticalShift = 0;   // 1: the height residuals apply
    double originNorth = 0, originEast = 0;
    double spacingNorth = 0, spacingEast = 0;
    double meanNorth = 0, meanEast = 0, meanHeight = 0;
    std::vector<double> north, east, height; // 16 each, in grid order
    int horizontalMethod = 0, verticalMethod = 0;
    int horizontalQuality = 0, verticalQuality = 0;
    int finalField = 0;
};

class CRTCMResidualGrid {
public:
    // 1023 works in degrees at its interface and arc-seconds inside; 1024 in metres throughout.
    explicit CRTCMResidualGrid(bool ellipsoidal) : m_ellipsoidal(ellipsoidal) {}
    virtual ~CRTCMResidualGrid() = default;

    int Set(const CRTCMGridValues& values);
    void Clear();
    // At (latitude, longitude) in degrees for 1023, (north, east) in metres for 1024: 1 with the
    // residuals asked for by the shift indicators (degrees or metres), else 0.
    int GetResiduals(double north, double east, double& northResidual, double& eastResidual,
                     double& heightResidual) const;

    int IsValid() const { return m_valid; }
    const CRTCMGridValues& Values() const { return m_values; }
    const CRTCMInterpolation& Grid() const { return m_grid; }

private:
    bool m_ellipsoidal;
    int m_valid = 0;
    CRTCMGridValues m_values;
    CRTCMInterpolation m_grid;
};

class CRTCM1023 : public CRTCMResidualGrid {
public:
    CRTCM1023() : CRTCMResidualGrid(true) {}
};

class CRTCM1024 : public CRTCMResidualGrid {
public:
    CRTCM1024() : CRTCMResidualGrid(false) {}
};
