// The antenna-height reduction of the current profile.
#include "program/gnss/CGPSConfig.h"

#include <cmath>

namespace {

constexpr double kMillimetre = 0.001;

int fail(CGPSConfig::HeightFailure reason, CGPSConfig::HeightFailure* why) {
    if (why) *why = reason;
    return 0;
}

} // namespace

int CGPSConfig::GetAntennaHeight(int kind, double& metres, HeightFailure* why) {
    using enum HeightFailure;
    if (why) *why = None;
    const structAntennaSettings& a = m_currentProfile.antenna;
    if (kind == kHeightMeasured) {
        metres = a.height;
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
    const double d = std::pow(a.height, 2.0) - std::pow(radius, 2.0);
    if (d < 0) return fail(SlantShorterThanRadius, why);
    const double sign = a.height < 0 ? -1.0 : 1.0;
    const double offset =
        kind == kHeightPhaseCentre ? mount->arpVertical + antenna->ngsL1 : mount->arpVertical;
    metres = sign * (offset * kMillimetre + std::sqrt(d));
    return 1;
}
