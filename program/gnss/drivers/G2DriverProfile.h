#pragma once
// What the drivers of the makes read of the current profile, its model and the application, in
// one place: the antenna height of a kind, the elevation mask of the selected tolerance set, the
// edition number and the instrument type.
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"

namespace G2DriverProfile {

// Metres: kind 1 vertical to the phase centre, 2 to the antenna reference point; 0 without one.
inline double AntennaHeight(CGPSConfig* profiles, int kind = CGPSConfig::kHeightPhaseCentre) {
    double metres = 0;
    return profiles && profiles->GetDriverAntennaHeight(kind, metres) == 1 ? metres : 0;
}

// Degrees.
inline int ElevationMask(const structProfileG2& profile) {
    const structToleranceG2* tolerance = profile.SelectedTolerance();
    return tolerance ? tolerance->svElevation : 10;
}

inline int Edition() {
    return G2DriverServices::Current().GetEditionNumber();
}

// 4 GNSS rover.
inline int InstrumentType() {
    return G2FixServices::Current().GetInstrumentType();
}

inline structModelG2* Model(CGPSConfig* profiles) {
    return profiles ? &profiles->CurrentModel() : nullptr;
}

} // namespace G2DriverProfile
