#pragma once
// Whether a fix comes from the reference stations the GNSS profile asks for.
#include "program/gnssdata/CGPSToleranceMode.h"
#include "program/gnssdata/G2Data.h"

class CGPSReferenceCheck {
public:
    // The profile names one station ("Reference" "ID" not -1, "Mode" not 16) and the fix names
    // another in its reference station text.
    static bool FromOtherStation(const G2Data& fix, const CGPSProfileSettings& profile);
    // Every station of the profile's "HPReferenceMask" keys is among the fix's stations.
    static bool MaskedStationsPresent(const G2Data& fix, const CGPSProfileSettings& profile);
    // The number in a reference station text, from its characters "0123456789.-+" only.
    static double StationNumber(const CString& text);
};
