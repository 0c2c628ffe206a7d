#include "program/geodesy/CRTCMResidualGrid.h"

namespace {

constexpr double kArcSecondsPerDegree = 3600.0;

} // namespace

int CRTCMResidualGrid::Set(const CRTCMGridValues& values) {
    if (m_valid && m_values.systemId == values.systemId) return m_valid;
    Clear();
    m_values = values;
    m_grid.SetGrid(values.originEast, values.originNorth, values.spacingEast, values.spacingNorth);
    m_valid = 1;
    return m_valid;
}

void CRTCMResidualGrid::Clear() {
    m_valid = 0;
    m_values = CRTCMGridValues();
}

int CRTCMResidualGrid::GetResiduals(double north, double east, double& northResidual, double& eastResidual,
                                    double& heightResidual) const {
    if (!m_valid) return 0;
    const double unit = m_ellipsoidal ? kArcSecondsPerDegree : 1.0;
    const double n = north * unit;
    const double e = east * unit;
    const CRTCMGridValues& v = m_values;
    if (v.horizontalShift == 1) {
        double dn = 0, de = 0;
        if (!m_grid.Interpolate(v.horizontalMethod, e, n, v.north, dn) ||
            !m_grid.Interpolate(v.horizontalMethod, e, n, v.east, de))
            return 0;
        northResidual = (dn + v.meanNorth) / unit;
        eastResidual = (de + v.meanEast) / unit;
    }
    if (v.verticalShift == 1) {
        double dh = 0;
        if (!m_grid.Interpolate(v.verticalMethod, e, n, v.height, dh)) return 0;
        heightResidual = dh + v.meanHeight;
    }
    return 1;
}
