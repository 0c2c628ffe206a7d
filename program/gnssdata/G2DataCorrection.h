#pragma once
// The correction and reference-station state of one GNSS epoch as a receiver driver words it.
#include "platform/framework/CString.h"
#include "program/gnssdata/G2DataPosition.h"

#include <cstdint>

class G2DataCorrection {
public:
    G2DataCorrection() = default;
    virtual ~G2DataCorrection() = default;
    G2DataCorrection(const G2DataCorrection&) = default;
    G2DataCorrection& operator=(const G2DataCorrection&) = default;

    void Clear();
    // Every field but the reference length, which the copy leaves at 0; texts only when they
    // differ. Member by member: a new member is added there too.
    void CopyFrom(const G2DataCorrection& source);
    // From the baseline vector in metres.
    void SetBaseline(double dX, double dY, double dZ);
    void ClearBaseline();
    int HasReferencePosition() const;

    CString stationId;               // GGA field 14, or a station number in decimal
    G2DataPosGeod referencePosition; // precisions not used
    CString format;                  // "RTCM3", "CMR", "None"...
    double age = -1.0;               // seconds; -1.0 unknown
    unsigned messagesReceived = 0;
    int linkQuality = 0; // percent
    CString linkStatus;
    CString referenceAntenna;
    double referenceLength = 0;
    double baselineLength = 0; // metres
    int baselineValid = 0;
    CString receiverAddress;
    std::uint16_t receiverPort = 0;
};
