// The antenna-height reduction of the current profile.
#include "program/gnss/CGPSConfig.h"

#include "program/raw/CRawWriterServices.h"

#include <cmath>

namespace {

constexpr double kMillimetre = 0.001;

int fail(CGPSConfig::HeightFailure reason, CGPSConfig::HeightFailure* why) {
    if (why) *why = reason;
    return 0;
}

} // namespace

int CGPSConfig::GetAntennaHeight(int kind, double& metres, HeightFailure* why) {
    return ReduceAntennaHeight(kind, m_currentProfile.antenna.height, metres, why);
}

int CGPSConfig::ReduceAntennaHeight(int kind, double measured, double& metres, HeightFailure* why) {
    using enum HeightFailure;
    if (why) *why = None;
    const structAntennaSettings& a = m_currentProfile.antenna;
    if (kind == kHeightMeasured) {
        metres = measured;
        return 1;
    }
    if (kind != kHeightPhaseCentre && kind != kHeightReference) return fail(UnknownKind, why);

    std::lock_guard<std::mutex> lock(m_antennaMutex);
    const Antenna* antenna = m_antennas.SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc,
                                                       a.user0OffsetVert, a.user0OffsetHorz);
    if (!antenna) return fail(UnknownAntenna, why);
    const AntennaOffset* mount = antenna->GetOffset(a.modelOffset);
    if (!mount) return fail(UnknownMountPoint, why);

    const double radius = mount->arpHorizontal * kMillimetre;
    const double d = std::pow(measured, 2.0) - std::pow(radius, 2.0);
    if (d < 0) return fail(SlantShorterThanRadius, why);
    const double sign = measured < 0 ? -1.0 : 1.0;
    const double offset =
        kind == kHeightPhaseCentre ? mount->arpVertical + antenna->ngsL1 : mount->arpVertical;
    metres = sign * (offset * kMillimetre + std::sqrt(d));
    return 1;
}

bool CGPSConfig::GetAntennaInUse(RawAntenna& inUse) {
    const std::shared_ptr<const structProfileG2> profile = DriverProfile();
    std::lock_guard<std::mutex> lock(m_antennaMutex);
    const Antenna* antenna = m_antennas.FindById(profile->antenna.model);
    if (!antenna) return false;
    inUse.displayName = antenna->name;
    inUse.ngsType = antenna->NgsType();
    inUse.l1Offset = antenna->ngsL1;
    inUse.l2Offset = antenna->ngsL2;
    const AntennaOffset* mount = antenna->GetOffset(profile->antenna.modelOffset);
    inUse.hasMeasureUp = mount != nullptr;
    inUse.arpVertical = mount ? mount->arpVertical : 0.0;
    inUse.arpHorizontal = mount ? mount->arpHorizontal : 0.0;
    return true;
}
