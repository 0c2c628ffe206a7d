#pragma once
// Automatic storing in continuous topography: whether a fix meets the profile's tolerances and
// lies far enough (or late enough) after the last stored one. SetAutoStore runs on the user-
// interface thread, CheckAutoStore on the receiver driver's; the state has its own lock.
#include "program/gnssdata/CGPSToleranceMode.h"
#include "program/gnssdata/G2Data.h"

#include <mutex>

class CGPSAutoStore {
public:
    static constexpr int kStore = 1;
    static constexpr int kDoNotStore = 4;

    // Mode 1 by distance (metres), other by time (seconds), from the profile; the tolerances of
    // the selected tolerance mode. Forgets the last stored fix.
    void SetAutoStore(unsigned requiredSolution, int minimumSatellites, double maximumPdop,
                      double maximumHorizontal, double maximumVertical, int mode, double interval);
    // 1 with the fix's grid north, east and elevation when it is to be stored, else 4.
    int CheckAutoStore(const G2Data& fix, double& north, double& east, double& elevation);

private:
    bool meetsTolerances(const G2Data& fix) const;

    std::mutex m_mutex;
    CGPSToleranceMode m_tolerance;
    int m_mode = 1;
    double m_interval = 0;
    bool m_hasLastPosition = false;
    double m_lastNorth = 0, m_lastEast = 0;
    bool m_hasLastTick = false;
    unsigned m_lastTick = 0;
};
