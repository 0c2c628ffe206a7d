/*
 * Holds replayed points in memory by id: StorePoint looks each up through GetPoint before adding
 * it, and ReduceObservation computes from the same setup that GetSetup hands out for changing.
 */
#pragma once
// The project a benchmark replays a raw file into: points in the project's own id map, a set-up
// that reduces shots, and no messages.
#include "program/projectmodel/CgPointCollectionQV.h"
#include "program/raw/CReplayServices.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <functional>

class BenchReplayProject : public CReplayServices {
public:
    CgPoint* GetPoint(const CString& id) override {
        CgPoint* point = nullptr;
        return points.Lookup(id, point, CgPointCollectionQV::kExact) ? point : nullptr;
    }
    int StorePoint(Pnt& p, int) override {
        CgPoint* stored = GetPoint(p.idTxt);
        // An id stored twice keeps its one CgPoint and takes the newer coordinates, so pointers to
        // it stay current.
        if (!stored) {
            stored = new CgPoint();
            stored->setName(p.idTxt);
            points.SetAt(p.idTxt, stored);
        }
        stored->setNorthing(p.north);
        stored->setEasting(p.east);
        stored->setElevation(p.elev);
        p.cgPoint = stored;
        return 1;
    }
    void ForEachPoint(const std::function<void(CgPoint&)>& visit) override {
        points.ForEach([&](const CString&, CgPoint* point) { visit(*point); });
    }
    ReplaySetup* GetSetup() override { return &setup; }
    int ReduceObservation(const Shot& shot, Pnt& point) override {
        // Until both flags are set the result is 0 and point is left untouched.
        if (!setup.hasOccupied || !setup.hasAzimuth) return 0;
        // Half a turn is added without wrapping at 360: 30 goes in as 210, 270 as 450.
        return calc_pt(&shot, setup.backsightAzimuth + 180.0, 0.0, &setup.occupied, setup.instrumentHeight,
                       &point);
    }
    void ShowMessage(const CString&, const CString&) override {}

    CgPointCollectionQV points;
    ReplaySetup setup;
};
