#pragma once
// The broadcast datum transformation of RTCM 3 messages 1021 (Helmert, computation indicators 0
// and 1) and 1022 (Molodensky-Badekas, indicators 2 and 3): the decoded parameters and the PROJ
// operation built from them, from the source system (WGS84 side) to the target system. The
// operation is immutable and shared, so a copy of the message stays usable after the store has
// moved on to a newer one.
#include "platform/framework/CString.h"

#include <memory>

namespace plmap {
class ProjPipeline;
}

struct CRTCMDatumValues {
    CString sourceName;
    CString targetName;
    int systemId = 0;
    int utilizedMask = 0; // in the store's usable-flag bits (0x04 1023 ... 0x40 1027)
    int plateNumber = 0;
    int computationIndicator = 0;
    int heightIndicator = 0;
    double validityLatitude = 0, validityLongitude = 0; // arc-seconds, kept only
    double validityExtentLatitude = 0, validityExtentLongitude = 0;
    double dX = 0, dY = 0, dZ = 0; // metres
    double r1 = 0, r2 = 0, r3 = 0; // arc-seconds
    double dS = 0;                 // ppm
    double xP = 0, yP = 0, zP = 0; // rotation point of 1022, metres
    double sourceA = 0, sourceB = 0, targetA = 0, targetB = 0;
    int horizontalQuality = 0, verticalQuality = 0;
};

class CRTCMDatumShift {
public:
    explicit CRTCMDatumShift(int messageNumber) : m_messageNumber(messageNumber) {}
    virtual ~CRTCMDatumShift() = default;

    // Stores the message when none is held or its system identification differs; returns the
    // valid flag afterwards.
    int Set(const CRTCMDatumValues& values);
    void Clear();
    // Latitude, longitude (degrees) and height in place; 1 with the target ellipsoid's axes and
    // the height indicator, else 0.
    int Apply(double& latitude, double& longitude, double& height, double& targetA, double& targetB,
              int& heightIndicator) const;

    int IsValid() const { return m_valid; }
    CString GetMethodName() const { return m_methodName; }
    const CRTCMDatumValues& Values() const { return m_values; }
    // The PROJ definition of the shift (empty for an indicator the message type does not have).
    std::string Definition() const;

private:
    int m_messageNumber;
    int m_valid = 0;
    CString m_methodName;
    CRTCMDatumValues m_values;
    std::shared_ptr<const plmap::ProjPipeline> m_shift;
};

class CRTCM1021 : public CRTCMDatumShift {
public:
    CRTCM1021() : CRTCMDatumShift(1021) {}
};

class CRTCM1022 : public CRTCMDatumShift {
public:
    CRTCM1022() : CRTCMDatumShift(1022) {}
};
