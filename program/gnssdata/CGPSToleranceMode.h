#pragma once
// What the occupation and the automatic storing read of a GNSS profile. A tolerance mode is one
// of the profile's own tolerance sets; the profile settings are a view of the profile record,
// which must outlive the view, with the receiver state word that the receiver driver keeps.
#include "program/gnssdata/structProfileG2.h"

using CGPSToleranceMode = structToleranceG2;

struct CGPSProfileSettings {
    // A reference profile checks no reference station.
    static constexpr int kModeNoReferenceCheck = structProfileG2::kTypeReference;
    // The receiver state bit that asks for the HP service's reference stations.
    static constexpr unsigned kStateReferenceMask = 0x20;

    const structProfileG2& profile;
    unsigned receiverState = 0;
};
