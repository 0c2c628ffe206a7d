#pragma once
// The points "Pnts" of a surface definition by their full 32-bit id, with one walk at a time.
#include "shared-library/model/LXP.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/PCollection.h"

#include <cstdint>

class LXPnts : public Object {
public:
    LXPnts();
    LXPnts(const LXPnts&) = delete;
    LXPnts& operator=(const LXPnts&) = delete;
    ~LXPnts() override = default;

    void toXml(FStream& stream) const override;
    virtual PCollection& getP() { return points_; }
    virtual const PCollection& getP() const { return points_; }

    // Files the point under its id, replacing and deleting a point filed there before. A point
    // without an id is deleted and 0 returned.
    int AddP(LXP* point);

    // The walks are inline: they hand a surface of hundreds of thousands of points and faces to
    // the surface library and the map.

    // Starts a walk in the order of filing; 1 when there is a point.
    int PListStart() { return points_.WalkStart(); }
    // 1 and the next point: its full id, northing and easting, and the elevation only when the
    // point has one. 0 at the end of the walk. Points removed since the start are passed over.
    int GetNextP(int* id, double* northing, double* easting, double* elevation) {
        size_t position = 0;
        const PCollection::Copy* point = points_.WalkNext(position);
        if (!point) return 0;
        if (id) *id = int(point->id);
        report(*point, position, northing, easting, elevation);
        return 1;
    }
    // 1 and the point filed under the id, filled as GetNextP does; 0 with the outs untouched.
    int LookupP(int id, double* northing, double* easting, double* elevation) const {
        size_t position = 0;
        const PCollection::Copy* point = points_.Find(std::uint32_t(id), position);
        if (!point) return 0;
        report(*point, position, northing, easting, elevation);
        return 1;
    }

private:
    void report(const PCollection::Copy& own, size_t position, double* northing, double* easting,
                double* elevation) const {
        // A coordinate the point does not hold comes from the point its reference names.
        if (northing)
            *northing =
                UnsetValue::isSet(own.northing) ? own.northing : points_.PointAt(position).getNorthing();
        if (easting)
            *easting = UnsetValue::isSet(own.easting) ? own.easting : points_.PointAt(position).getEasting();
        if (elevation && UnsetValue::isSet(own.elevation)) *elevation = own.elevation;
    }

    PCollection points_;
};
