// The point group's answers to the map's picks and to the search for a point near a position.
#include "program/projectmodel/CgPointsQV.h"

#include "shared-library/model/CgPoint.h"

CgPoint* CgPointsQV::FindPointByKey(long key) const {
    CgPoint* found = nullptr;
    map_.ForEach([&](const CString&, CgPoint* point) {
        if (!found && point->getNDCkey() == key) found = point;
    });
    return found;
}

CgPoint* CgPointsQV::FindNearestPoint(double radius, const CgPoint* probe, int threeD) const {
    if (!probe) return nullptr;
    CgPoint* best = nullptr;
    double bestDistance = 0;
    map_.ForEach([&](const CString& id, CgPoint* point) {
        if (id == probe->getName()) return;
        const double distance = probe->Distance(point, threeD == 1 ? 1 : 0);
        if (best && distance >= bestDistance) return;
        best = point;
        bestDistance = distance;
    });
    return best && bestDistance <= radius ? best : nullptr;
}

CgPoint* CgPointsQV::FindNearestPointAt(double radius, double north, double east, double elevation,
                                        int threeD) {
    CgPoint probe(this);
    probe.setNorthing(north);
    probe.setEasting(east);
    probe.setElevation(elevation);
    return FindNearestPoint(radius, &probe, threeD);
}
