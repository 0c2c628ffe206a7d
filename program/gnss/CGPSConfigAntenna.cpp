// The antenna-height reduction of the current profile and of the copy receiver threads read.
#include "program/gnss/CGPSConfig.h"

#include "program/raw/CRawWriterServices.h"

#include <cmath>

namespace {

constexpr double kMillimetre = 0.001;

int fail(CGPSConfig::HeightFailure reason, CGPSConfig::HeightFailure* why) {
    if (why) *why = reason;
    return 0;
}

// The reduction of a measured height with the catalogue antenna (none: unknown) and the mount
// point that the profile's antenna settings name. An antenna or mount point the catalogue lacks
// fails every kind, the height as measured included.
int reduce(const Antenna* antenna, const structAntennaSettings& a, int kind, double measured, double& metres,
           CGPSConfig::HeightFailure* why) {
    using enum CGPSConfig::HeightFailure;
    if (!antenna) return fail(UnknownAntenna, why);
    const AntennaOffset* mount = antenna->GetOffset(a.modelOffset);
    if (!mount) return fail(UnknownMountPoint, why);
    // The height as measured, once the antenna and its mount point are known.
    if (kind == CGPSConfig::kHeightMeasured) {
        metres = measured;
        return 1;
    }

    const double radius = mount->arpHorizontal * kMillimetre;
    const double d = std::pow(measured, 2.0) - std::pow(radius, 2.0);
    if (d < 0) return fail(SlantShorterThanRadius, why);
    const double sign = measured < 0 ? -1.0 : 1.0;
    const double offset =
        kind == CGPSConfig::kHeightPhaseCentre ? mount->arpVertical + antenna->ngsL1 : mount->arpVertical;
    metres = sign * (offset * kMillimetre + std::sqrt(d));
    return 1;
}

} // namespace

int CGPSConfig::reduceHeight(const structAntennaSettings& a, double measured, int kind, double& metres,
                             HeightFailure* why, bool refreshUserAntenna) {
    using enum HeightFailure;
    if (why) *why = None;
    if (kind != kHeightMeasured && kind != kHeightPhaseCentre && kind != kHeightReference)
        return fail(UnknownKind, why);
    if (!refreshUserAntenna && a.model == Antenna::kUserDefinedId && a.modelOffset == 0) {
        // The user-defined antenna as the profile copy holds it, whatever a page did since.
        Antenna user;
        user.ngsL1 = user.ngsL2 = a.user0APCL1;
        user.AddOffset(a.user0OffsetDesc, a.user0OffsetVert, a.user0OffsetHorz);
        return reduce(&user, a, kind, measured, metres, why);
    }
    std::lock_guard<std::mutex> lock(m_antennaMutex);
    const Antenna* antenna = refreshUserAntenna
                                 ? m_antennas.SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc,
                                                             a.user0OffsetVert, a.user0OffsetHorz)
                                 : m_antennas.FindById(a.model);
    return reduce(antenna, a, kind, measured, metres, why);
}

int CGPSConfig::GetAntennaHeight(int kind, double& metres, HeightFailure* why) {
    return reduceHeight(m_currentProfile.antenna, m_currentProfile.antenna.height, kind, metres, why, true);
}

int CGPSConfig::ReduceAntennaHeight(int kind, double measured, double& metres, HeightFailure* why) {
    return reduceHeight(m_currentProfile.antenna, measured, kind, metres, why, true);
}

int CGPSConfig::GetDriverAntennaHeight(int kind, double& metres, HeightFailure* why) {
    const std::shared_ptr<const structProfileG2> profile = DriverProfile();
    return reduceHeight(profile->antenna, profile->antenna.height, kind, metres, why, false);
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
