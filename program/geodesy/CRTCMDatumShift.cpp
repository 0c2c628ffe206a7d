#include "program/geodesy/CRTCMDatumShift.h"

#include "outside/plmap/ProjPipeline.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

namespace {

constexpr UINT kTextHelmertApproximate = 16637;
constexpr UINT kTextHelmertStrict = 16638;
constexpr UINT kTextBadekasApproximate = 16639;
constexpr UINT kTextBadekasStrict = 16640;

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string ellipsoid(double a, double b) {
    return " +a=" + number(a) + " +b=" + number(b);
}

} // namespace

std::string CRTCMDatumShift::Definition() const {
    const CRTCMDatumValues& v = m_values;
    const int indicator = v.computationIndicator;
    const bool helmert = m_messageNumber == 1021 && (indicator == 0 || indicator == 1);
    const bool badekas = m_messageNumber == 1022 && (indicator == 2 || indicator == 3);
    if (!helmert && !badekas) return {};
    if (v.sourceA <= 0 || v.sourceB <= 0 || v.targetA <= 0 || v.targetB <= 0) return {};
    // The RTCM parameters turn source coordinates into target ones with rotations of the
    // coordinate frame convention (EPSG methods 9607 and 9636).
    std::string step = badekas ? " +step +proj=molobadekas" : " +step +proj=helmert";
    step += " +x=" + number(v.dX) + " +y=" + number(v.dY) + " +z=" + number(v.dZ) + " +rx=" + number(v.r1) +
            " +ry=" + number(v.r2) + " +rz=" + number(v.r3) + " +s=" + number(v.dS) +
            " +convention=coordinate_frame";
    if (badekas) step += " +px=" + number(v.xP) + " +py=" + number(v.yP) + " +pz=" + number(v.zP);
    if (helmert && indicator == 1) step += " +exact";
    return "+proj=pipeline +step +proj=cart" + ellipsoid(v.sourceA, v.sourceB) + step +
           " +step +inv +proj=cart" + ellipsoid(v.targetA, v.targetB);
}

int CRTCMDatumShift::Set(const CRTCMDatumValues& values) {
    if (m_valid && m_values.systemId == values.systemId) return m_valid;
    Clear();
    m_values = values;
    const int indicator = values.computationIndicator;
    if (m_messageNumber == 1021 && (indicator == 0 || indicator == 1))
        m_methodName = CLoadStr(indicator == 0 ? kTextHelmertApproximate : kTextHelmertStrict);
    if (m_messageNumber == 1022 && (indicator == 2 || indicator == 3))
        m_methodName = CLoadStr(indicator == 2 ? kTextBadekasApproximate : kTextBadekasStrict);
    const std::string definition = Definition();
    if (definition.empty()) return m_valid;
    std::string error;
    m_shift = plmap::ProjPipeline::Create(definition, error);
    m_valid = m_shift ? 1 : 0;
    return m_valid;
}

void CRTCMDatumShift::Clear() {
    m_valid = 0;
    m_methodName = CString();
    m_values = CRTCMDatumValues();
    m_shift.reset();
}

int CRTCMDatumShift::Apply(double& latitude, double& longitude, double& height, double& targetA,
                           double& targetB, int& heightIndicator) const {
    if (!m_valid || !m_shift) return 0;
    heightIndicator = m_values.heightIndicator;
    double xyz[3] = {longitude, latitude, height};
    if (!m_shift->Forward(xyz)) return 0;
    longitude = xyz[0];
    latitude = xyz[1];
    height = xyz[2];
    targetA = m_values.targetA;
    targetB = m_values.targetB;
    return 1;
}
