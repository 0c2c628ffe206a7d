#include "program/stakeout/RoadDesignElevation.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "shared-library/model/VerticalElement.h"

#include <memory>

namespace {

// A station this close outside the profile's ends still lies on it.
constexpr double kProfileSlack = 1e-6;

// The profile answers beyond its ends with its end grades carried on; a stake there has no design.
bool onProfile(ProfAlignQV& profile, double station) {
    const int n = profile.PVIElements().GetCount();
    if (n < 2) return false;
    const auto* first = dynamic_cast<const VerticalElement*>(profile.PVIElements().GetAt(0));
    const auto* last = dynamic_cast<const VerticalElement*>(profile.PVIElements().GetAt(n - 1));
    return first && last && station >= first->getStation() - kProfileSlack &&
           station <= last->getStation() + kProfileSlack;
}

RoadDesignElevation::Missing templateElevation(AlignmentQV& road, double station, double offset,
                                               double* elevation) {
    CrossSectQV* made = nullptr;
    CrossSectSurfQV* section = road.RoadTemplate->BuildCrossSection(station, 0, &made);
    // A section the alignment did not hold before is ours to drop.
    const std::unique_ptr<CrossSectQV> owned(made);
    double z = 0.0;
    if (!section || section->getOffsetElev(offset, &z) != 1) return RoadDesignElevation::kOffTemplate;
    *elevation = z;
    return RoadDesignElevation::kFound;
}

} // namespace

RoadDesignElevation::Missing RoadDesignElevation::At(AlignmentQV& road, double station, double offset,
                                                     double* elevation) {
    ProfAlignQV* profile = road.RoadProfile ? road.RoadProfile : road.GetVerticalProfile();
    if (!profile || profile->PVIElements().GetCount() == 0) return kNoProfile;
    double z = 0.0;
    if (!onProfile(*profile, station) ||
        profile->GetElevationAtStation(&z, road.StationToDistance(station)) != 1)
        return kOffProfile;
    // The template hangs its lanes from the profile's centre line.
    if (road.RoadUseTemplate == 1 && road.RoadTemplate)
        return templateElevation(road, station, offset, elevation);
    *elevation = z;
    return kFound;
}
