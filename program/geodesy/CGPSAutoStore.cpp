/*
 * Decides for each incoming fix whether it is stored. CheckAutoStore first puts the fix through
 * meetsTolerances, then tests its spacing from the last stored fix in distance or time, and
 * remembers it as the new reference only when it is to be stored. SetAutoStore replaces the limits
 * and clears that reference, so the next fix within tolerance is stored whatever the interval.
 */
#include "program/geodesy/CGPSAutoStore.h"

#include "program/geodesy/CGPSReferenceCheck.h"
#include "program/geodesy/CGeodesyServices.h"

#include <cmath>

namespace {

constexpr int kFailedGrid = 4;
constexpr int kByDistance = 1;

} // namespace

void CGPSAutoStore::SetAutoStore(unsigned requiredSolution, int minimumSatellites, double maximumPdop,
                                 double maximumHorizontal, double maximumVertical, int mode,
                                 double interval) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
    m_interval = interval;
    m_hasLastPosition = m_hasLastTick = false;
    m_lastNorth = m_lastEast = 0;
    m_lastTick = 0;
    m_tolerance.solution = int(requiredSolution);
    m_tolerance.svComputed = minimumSatellites;
    m_tolerance.pdop = maximumPdop;
    m_tolerance.stdDevHorz = maximumHorizontal;
    m_tolerance.stdDevVert = maximumVertical;
}

// Runs with m_mutex already held by CheckAutoStore; std::mutex is not recursive, so taking the
// lock again here would hang.
bool CGPSAutoStore::meetsTolerances(const G2Data& fix) const {
    const G2DataPosGeod& p = fix.position.geodetic;
    const unsigned solution = unsigned(fix.position.solutionType);
    if (fix.satellites.satellitesUsed < m_tolerance.svComputed) return false;
    if (p.sdNorth > m_tolerance.stdDevHorz || p.sdEast > m_tolerance.stdDevHorz ||
        p.sdVertical > m_tolerance.stdDevVert)
        return false;
    // A fix from another reference station is stored only as an autonomous or differential one.
    const bool exempt = solution == 8 || solution == 64;
    if (!exempt && CGPSReferenceCheck::FromOtherStation(fix, CGeodesyServices::Current().GetGnssProfile()))
        return false;
    if (solution < unsigned(m_tolerance.solution)) return false;
    if (fix.satellites.pdop > m_tolerance.pdop) return false;
    return fix.position.grid.status != kFailedGrid;
}

int CGPSAutoStore::CheckAutoStore(const G2Data& fix, double& north, double& east, double& elevation) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!meetsTolerances(fix)) return kDoNotStore;
    const G2DataPosCart& grid = fix.position.grid;
    // Filled before the spacing test, so the caller's values change even when that test answers
    // kDoNotStore.
    north = grid.northing;
    east = grid.easting;
    elevation = grid.elevation;
    CGeodesyServices& services = CGeodesyServices::Current();
    if (m_mode == kByDistance) {
        const double least = services.MetresToDisplayLength(m_interval);
        // A fix turned down here does not move the reference, so slow movement adds up until it
        // reaches the interval. With a least distance of 5, a shift of 3 north and 4 east is
        // exactly 5 and is stored.
        if (m_hasLastPosition && std::hypot(grid.northing - m_lastNorth, grid.easting - m_lastEast) < least)
            return kDoNotStore;
        m_hasLastPosition = true;
        m_lastNorth = grid.northing;
        m_lastEast = grid.easting;
        return kStore;
    }
    const unsigned now = services.GetTickCount();
    // Unsigned difference: right across the tick's wrap after 49.7 days.
    if (m_hasLastTick && (now - m_lastTick) * 0.001 < m_interval) return kDoNotStore;
    m_hasLastTick = true;
    m_lastTick = now;
    return kStore;
}
