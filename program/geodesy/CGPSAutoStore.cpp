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

bool CGPSAutoStore::meetsTolerances(const G2Data& fix) const {
    const G2DataPosGeod& p = fix.position;
    if (fix.satellites < m_tolerance.svComputed) return false;
    if (p.sdNorth > m_tolerance.stdDevHorz || p.sdEast > m_tolerance.stdDevHorz ||
        p.sdVertical > m_tolerance.stdDevVert)
        return false;
    // A fix from another reference station is stored only as an autonomous or differential one.
    const bool exempt = fix.solution == 8 || fix.solution == 64;
    if (!exempt && CGPSReferenceCheck::FromOtherStation(fix, CGeodesyServices::Get().GetGnssProfile()))
        return false;
    if (fix.solution < unsigned(m_tolerance.solution)) return false;
    if (fix.pdop > m_tolerance.pdop) return false;
    return fix.gridResult != kFailedGrid;
}

int CGPSAutoStore::CheckAutoStore(const G2Data& fix, double& north, double& east, double& elevation) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!meetsTolerances(fix)) return kDoNotStore;
    north = fix.north;
    east = fix.east;
    elevation = fix.elevation;
    CGeodesyServices& services = CGeodesyServices::Get();
    if (m_mode == kByDistance) {
        const double least = services.MetresToDisplayLength(m_interval);
        if (m_hasLastPosition && std::hypot(fix.north - m_lastNorth, fix.east - m_lastEast) < least)
            return kDoNotStore;
        m_hasLastPosition = true;
        m_lastNorth = fix.north;
        m_lastEast = fix.east;
        return kStore;
    }
    const unsigned now = services.GetTickCount();
    // Unsigned difference: right across the tick's wrap after 49.7 days.
    if (m_hasLastTick && (now - m_lastTick) * 0.001 < m_interval) return kDoNotStore;
    m_hasLastTick = true;
    m_lastTick = now;
    return kStore;
}
