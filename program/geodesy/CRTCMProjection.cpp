#include "program/geodesy/CRTCMProjection.h"

#include "outside/plmap/ProjPipeline.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

namespace {

constexpr UINT kTextTransverseMercator = 16641;
constexpr UINT kTextLambertOneParallel = 16642;
constexpr UINT kTextLambertTwoParallels = 16643;
constexpr UINT kTextObliqueMercator = 16644;

std::string param(const char* name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, " +%s=%.17g", name, value);
    return text;
}

UINT nameOf(int messageNumber, int type) {
    if (messageNumber == 1025) return kTextTransverseMercator;
    if (messageNumber == 1027) return kTextObliqueMercator;
    return type == 3 ? kTextLambertOneParallel : kTextLambertTwoParallels;
}

} // namespace

bool CRTCMProjection::typeIsOurs(int type) const {
    switch (m_messageNumber) {
    case 1025:
        return type == 1;
    case 1026:
        return type == 3 || type == 4;
    case 1027:
        return type == 7;
    default:
        return false;
    }
}

int CRTCMProjection::Set(const CRTCMProjectionValues& values) {
    if (m_valid && m_values.systemId == values.systemId) return m_valid;
    Clear();
    m_values = values;
    if (!typeIsOurs(values.projectionType)) return m_valid;
    m_name = CLoadStr(nameOf(m_messageNumber, values.projectionType));
    m_valid = 1;
    return m_valid;
}

void CRTCMProjection::Clear() {
    m_valid = 0;
    m_name = CString();
    m_values = CRTCMProjectionValues();
}

std::string CRTCMProjection::Definition(double a, double b) const {
    const CRTCMProjectionValues& v = m_values;
    if (!typeIsOurs(v.projectionType) || a <= 0 || b <= 0) return {};
    const std::string common = param("x_0", v.falseEasting) + param("y_0", v.falseNorthing) + param("a", a) +
                               param("b", b) + " +units=m";
    switch (v.projectionType) {
    case 1:
        return "+proj=tmerc" + param("lat_0", v.originLatitude) + param("lon_0", v.originLongitude) +
               param("k_0", v.scale) + common;
    case 3:
        // The one-parallel form: the message carries no scale, so the origin's scale is 1.
        return "+proj=lcc" + param("lat_1", v.originLatitude) + param("lat_0", v.originLatitude) +
               param("lon_0", v.originLongitude) + param("k_0", 1.0) + common;
    case 4:
        return "+proj=lcc" + param("lat_0", v.originLatitude) + param("lon_0", v.originLongitude) +
               param("lat_1", v.firstParallel) + param("lat_2", v.secondParallel) + common;
    case 7: {
        // Centre coordinates carry the false origin (Hotine variant B); a rectified grid turns by
        // the transmitted angle, an unrectified one by the initial line's azimuth.
        const double gamma = v.rectificationFlag == 1 ? v.azimuth + v.skewDifference : v.azimuth;
        return "+proj=omerc" + param("lat_0", v.originLatitude) + param("lonc", v.originLongitude) +
               param("alpha", v.azimuth) + param("gamma", gamma) + param("k_0", v.scale * 0.000001) + common;
    }
    default:
        return {};
    }
}

int CRTCMProjection::Project(double latitude, double longitude, double a, double b, double& north,
                             double& east) const {
    if (!m_valid) return 0;
    const std::string definition = Definition(a, b);
    if (definition.empty()) return 0;
    std::string error;
    const auto projection = plmap::ProjPipeline::Create(definition, error);
    if (!projection) return 0;
    double xyz[3] = {longitude, latitude, 0};
    if (!projection->Forward(xyz)) return 0;
    east = xyz[0];
    north = xyz[1];
    return 1;
}
