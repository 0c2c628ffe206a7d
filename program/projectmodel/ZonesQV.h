#pragma once
// A road template: the zones of one side of an alignment, evaluated at a station into zone edges,
// drawn as a cross-section polyline and as 3D ribbons along the alignment, and giving the
// template's edge points for a design cross section.
#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/model/ObjectList.h"
#include "shared-library/model/Zones.h"

#include <vector>

class CrossSectSurfQV;
class Pnt;
class Zone;

class ZonesQV : public Zones {
public:
    enum Side { kRight = 1, kLeft = 2 };
    enum : int { kEdgeMarkerBitmap = 3185 };

    explicit ZonesQV(Object* parent = nullptr) : Zones(parent) {}

    void Clear() override;
    void DrawSection(double station, double baseElevation, double verticalScale, int mode) override;
    void SetZoneColours();
    // 1 with the plan position at the station and offset and the profile's elevation there.
    static int GetStationOffsetPoint(AlignmentQV& alignment, double station, double offset, Pnt* point);
    void DrawAlongAlignment(AlignmentQV& alignment, int withElevations, int facesOn);
    void AddSectionPoints(AlignmentQV& alignment, CrossSectSurfQV& surface, double station);
    void SetStationRange(double startStation, double length);

    bool IsLeft() const { return getSide() == kLeft; }
    // The zones from the centreline outward.
    template <class Visit> void ForEachZoneOutward(Visit visit) const {
        for (Zone* zone = getZoneByPriority(0); zone; zone = getZoneByPriority(zonePriority(zone)))
            visit(zone);
    }

private:
    static int zonePriority(const Zone* zone);
    // GetStationOffsetPoint over the alignment's spans, worked out once for a whole sweep.
    static int spanPoint(AlignmentQV& alignment, const std::vector<AlignmentQV::ElementSpan>& spans,
                         double station, double offset, Pnt* point);
    void sweepZone(AlignmentQV& alignment, Zone& zone, int withElevations, double step);
};

class ZonesCollectionQV : public ObjectList<Zones> {
public:
    using ObjectList<Zones>::ObjectList;
    // Makes the templates copies of the source's (without hinges). A template already here keeps
    // its object and takes the values and zones of the source's at its place, so that whoever holds
    // it (an editor's side) still holds the road's; those the source lacks go, and the source's
    // further ones are added as new templates under this collection's parent.
    void CopyFrom(const ZonesCollectionQV& source);
};
