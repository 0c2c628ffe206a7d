#pragma once
// The broadcast map projections of RTCM 3 messages 1025 (transverse Mercator, projection type
// 1), 1026 (Lambert conformal conic, types 3 and 4) and 1027 (oblique Mercator, type 7). Angles
// in degrees, lengths in metres. Each projects on the target ellipsoid of the datum message.
#include "platform/framework/CString.h"

#include <string>

struct CRTCMProjectionValues {
    int systemId = 0;
    int projectionType = 0;
    int rectificationFlag = 0; // 1027
    double originLatitude = 0; // natural origin (1025), false origin (1026), centre (1027)
    double originLongitude = 0;
    double firstParallel = 0;  // 1026
    double secondParallel = 0; // 1026
    double azimuth = 0;        // 1027: of the initial line
    double skewDifference = 0; // 1027: rectified to skew grid, minus the azimuth
    double scale = 0;          // ratio (1025); ppm (1027)
    double falseNorthing = 0, falseEasting = 0;
};

class CRTCMProjection {
public:
    explicit CRTCMProjection(int messageNumber) : m_messageNumber(messageNumber) {}
    virtual ~CRTCMProjection() = default;

    int Set(const CRTCMProjectionValues& values);
    void Clear();
    // 1 with north and east, else 0. The ellipsoid is given by its semi-axes.
    int Project(double latitude, double longitude, double a, double b, double& north, double& east) const;
    // The PROJ definition on that ellipsoid; empty when the type is not one of the message's.
    std::string Definition(double a, double b) const;

    int IsValid() const { return m_valid; }
    int MessageNumber() const { return m_messageNumber; }
    CString GetMethodName() const { return m_name; }
    const CRTCMProjectionValues& Values() const { return m_values; }

private:
    bool typeIsOurs(int type) const;

    int m_messageNumber;
    int m_valid = 0;
    CString m_name;
    CRTCMProjectionValues m_values;
};

class CRTCM1025 : public CRTCMProjection {
public:
    CRTCM1025() : CRTCMProjection(1025) {}
};

class CRTCM1026 : public CRTCMProjection {
public:
    CRTCM1026() : CRTCMProjection(1026) {}
};

class CRTCM1027 : public CRTCMProjection {
public:
    CRTCM1027() : CRTCMProjection(1027) {}
};
