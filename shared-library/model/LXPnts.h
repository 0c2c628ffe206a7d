#pragma once
// The points "Pnts" of a surface definition by their full 32-bit id, with one walk at a time.
#include "shared-library/model/Object.h"
#include "shared-library/model/PCollection.h"

#include <cstdint>
#include <vector>

class LXP;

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

    // Starts a walk in the map's order; 1 when there is a point.
    int PListStart();
    // 1 and the next point: its full id, northing and easting, and the elevation only when the
    // point has one. 0 at the end of the walk. Points removed since the start are passed over.
    int GetNextP(int* id, double* northing, double* easting, double* elevation);
    // 1 and the point filed under the id, filled as GetNextP does; 0 with the outs untouched.
    int LookupP(int id, double* northing, double* easting, double* elevation) const;

private:
    static void report(const LXP& point, double* northing, double* easting, double* elevation);

    PCollection points_;
    // The ids of the walk, taken at its start, and the position in them.
    std::vector<std::uint32_t> walk_;
    size_t next_ = 0;
};
