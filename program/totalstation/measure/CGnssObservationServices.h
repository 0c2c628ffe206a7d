#pragma once
// The GNSS manager's writer of a stored GNSS point's raw records, as the averaging helper of the
// GNSS point measurement reaches it. The GNSS manager installs its own; until then (and in
// tests) the default writes nothing.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"

class G2Data;
class G2DataStatistics;
class Pnt;

// One GNSS observation as its raw records need it. Offsets: angles in decimal degrees, lengths in
// the project unit.
struct GnssObservationRecord {
    const Pnt* point = nullptr;
    const G2DataStatistics* statistics = nullptr;
    int staked = 0;
    const G2Data* snapshot = nullptr;
    COleDateTime start;
    COleDateTime stop;
    int postProcessing = 0;
    double offsetAzimuth = 0;
    double offsetZenith = 0;
    double offsetSlopeDistance = 0;
    double offsetInstrumentHeight = 0;
    double offsetTargetHeight = 0;
    int toleranceOverride = 0;
    // The user-entered horizontal and vertical offset distances.
    double userHorizontal = 0;
    double userVertical = 0;
    CString pointId;
};

class CGnssObservationServices {
public:
    virtual ~CGnssObservationServices() = default;
    static CGnssObservationServices& Current();
    // Null puts the default back. The caller keeps ownership.
    static void Install(CGnssObservationServices* writer);

    // 1 when written; the default writes nothing and gives 0.
    virtual int WriteRawObservation(const GnssObservationRecord& record) { return 0; }
};
