#include "program/geodesy/CRTCMTransformaitonMessages.h"

#include "program/geodesy/CRTCMBitReader.h"
#include "program/geodesy/CRTCMDecoder.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

constexpr UINT kTextNothingApplies = 26745;
constexpr UINT kTextResidualsApplied = 16645;
constexpr UINT kTextNotUsed = 16646;
constexpr int kMessageNumberBits = 12;

using Set = CRTCMMessageSet;

} // namespace

CRTCMTransformaitonMessages::CRTCMTransformaitonMessages() : m_messages(std::make_shared<const Set>()) {}

std::shared_ptr<const CRTCMMessageSet> CRTCMTransformaitonMessages::Messages() const {
    std::lock_guard<std::mutex> lock(m_publishMutex);
    return m_messages;
}

void CRTCMTransformaitonMessages::publish(std::shared_ptr<const CRTCMMessageSet> messages) {
    const CRTCMDatumShift* datum = messages->Datum();
    const int systemId = datum && datum->IsValid() ? datum->Values().systemId : -1;
    {
        std::lock_guard<std::mutex> lock(m_publishMutex);
        m_messages = std::move(messages);
    }
    if (systemId == m_systemId) return;
    m_systemId = systemId;
    if (systemId >= 0 && m_systemChanged) m_systemChanged(systemId);
}

void CRTCMTransformaitonMessages::SetSystemChangeHandler(std::function<void(int)> handler) {
    m_systemChanged = std::move(handler);
}

void CRTCMTransformaitonMessages::Clear() {
    std::lock_guard<std::mutex> lock(m_writeMutex);
    publish(std::make_shared<const Set>());
}

void CRTCMTransformaitonMessages::Reset() {
    std::lock_guard<std::mutex> lock(m_writeMutex);
    m_framer = CRTCMFramer();
    m_systemId = -1;
    publish(std::make_shared<const Set>());
}

int CRTCMTransformaitonMessages::AddData(const std::uint8_t* bytes, std::size_t n) {
    if (!bytes) return 1;
    return m_framer.AddData(bytes, n,
                            [this](const std::uint8_t* f, std::size_t length) { frame(f, length); });
}

void CRTCMTransformaitonMessages::frame(const std::uint8_t* frame, std::size_t bodyLength) {
    const std::uint8_t* body = frame + CRTCMFramer::kHeaderBytes;
    CRTCMBitReader reader(body, bodyLength, 0);
    const int number = static_cast<int>(reader.ReadBits(kMessageNumberBits));
    if (reader.Overrun()) return;
    DecodeMessage(number, kMessageNumberBits, body, bodyLength);
}

int CRTCMTransformaitonMessages::DecodeMessage(int messageNumber, std::uint64_t bitPosition,
                                               const std::uint8_t* buffer, std::size_t length) {
    if (messageNumber < 1021 || messageNumber > 1027) return 1;
    if (!buffer) return 0;
    std::lock_guard<std::mutex> lock(m_writeMutex);
    auto next = std::make_shared<Set>(*Messages());
    CRTCMBitReader reader(buffer, length, bitPosition);
    const CRTCMDecoder::Result result = CRTCMDecoder::Decode(messageNumber, reader, *next);
    if (result == CRTCMDecoder::Result::Refused) return 0;
    publish(std::move(next));
    return 1;
}

bool CRTCMTransformaitonMessages::IsMessageUtilized(unsigned bits) const {
    const auto m = Messages();
    const CRTCMDatumShift* datum = nullptr;
    if (m->Held(Set::k1021) && m->m1021.IsValid())
        datum = &m->m1021;
    else if (m->Held(Set::k1022) && m->m1022.IsValid())
        datum = &m->m1022;
    if (!datum) return false;
    const unsigned mask = static_cast<unsigned>(datum->Values().utilizedMask);
    return mask != 0 && (mask & bits) == bits;
}

CString CRTCMTransformaitonMessages::GetTargetSystemText() const {
    const auto m = Messages();
    if (m->Held(Set::k1021) && m->m1021.IsValid()) return m->m1021.Values().targetName;
    if (m->Held(Set::k1022) && m->m1022.IsValid()) return m->m1022.Values().targetName;
    return CLoadStr(kTextNothingApplies);
}

CString CRTCMTransformaitonMessages::GetDatumText() const {
    const auto m = Messages();
    if (m->Held(Set::k1021) && m->m1021.IsValid()) return m->m1021.GetMethodName() + L" (1021)";
    if (m->Held(Set::k1022) && m->m1022.IsValid()) return m->m1022.GetMethodName() + L" (1022)";
    return CLoadStr(kTextNothingApplies);
}

CString CRTCMTransformaitonMessages::residualText(bool vertical) const {
    const auto m = Messages();
    const auto line = [vertical](const CRTCMResidualGrid& grid, const wchar_t* number) {
        const int shift = vertical ? grid.Values().verticalShift : grid.Values().horizontalShift;
        return shift == 1 ? CString(CLoadStr(kTextResidualsApplied)) + number
                          : CString(CLoadStr(kTextNotUsed));
    };
    if (m->Held(Set::k1023) && m->m1023.IsValid()) return line(m->m1023, L" (1023)");
    if (m->Held(Set::k1024) && m->m1024.IsValid()) return line(m->m1024, L" (1024)");
    const bool datum =
        (m->Held(Set::k1021) && m->m1021.IsValid()) || (m->Held(Set::k1022) && m->m1022.IsValid());
    if (datum && !IsMessageUtilized(Set::k1023) && !IsMessageUtilized(Set::k1024))
        return CLoadStr(kTextNotUsed);
    return CLoadStr(kTextNothingApplies);
}

CString CRTCMTransformaitonMessages::GetHorizontalResidualText() const {
    return residualText(false);
}

CString CRTCMTransformaitonMessages::GetVerticalResidualText() const {
    return residualText(true);
}

CString CRTCMTransformaitonMessages::GetProjectionText() const {
    const auto m = Messages();
    if (m->Held(Set::k1025) && m->m1025.IsValid()) return m->m1025.GetMethodName() + L" (1025)";
    if (m->Held(Set::k1026) && m->m1026.IsValid()) return m->m1026.GetMethodName() + L" (1026)";
    if (m->Held(Set::k1027) && m->m1027.IsValid()) return m->m1027.GetMethodName() + L" (1027)";
    const bool datum =
        (m->Held(Set::k1021) && m->m1021.IsValid()) || (m->Held(Set::k1022) && m->m1022.IsValid());
    if (datum && !IsMessageUtilized(Set::k1025) && !IsMessageUtilized(Set::k1026) &&
        !IsMessageUtilized(Set::k1027))
        return CLoadStr(kTextNotUsed);
    return CLoadStr(kTextNothingApplies);
}

int CRTCMTransformaitonMessages::ApplyDatumTransformation(double& latitude, double& longitude,
                                                          double& height) const {
    const auto m = Messages();
    const CRTCMDatumShift* datum = m->Datum();
    if (!datum) return 0;
    const double inputHeight = height;
    double a = 0, b = 0;
    int heightIndicator = 0;
    if (datum->Apply(latitude, longitude, height, a, b, heightIndicator) != 1) return 0;
    // Geometric (0) and ellipsoidal-only (2) results keep the receiver's height.
    if (heightIndicator == 0 || heightIndicator == 2) height = inputHeight;
    return 1;
}

int CRTCMTransformaitonMessages::ApplyEllipsoidalResiduals(double& latitude, double& longitude) const {
    const auto m = Messages();
    if (!m->Held(Set::k1023)) return 1;
    double dn = 0, de = 0, dh = 0;
    if (m->m1023.GetResiduals(latitude, longitude, dn, de, dh) != 1) return 0;
    latitude += dn;
    longitude += de;
    return 1;
}

int CRTCMTransformaitonMessages::ApplyProjection(double latitude, double longitude, double& north,
                                                 double& east) const {
    const auto m = Messages();
    const CRTCMDatumShift* datum = m->Datum();
    const CRTCMProjection* projection = m->Projection();
    if (!datum || !projection) return 0;
    return projection->Project(latitude, longitude, datum->Values().targetA, datum->Values().targetB, north,
                               east);
}

int CRTCMTransformaitonMessages::ApplyPlaneResiduals(double& north, double& east) const {
    const auto m = Messages();
    if (!m->Held(Set::k1024)) return 1;
    double dn = 0, de = 0, dh = 0;
    if (m->m1024.GetResiduals(north, east, dn, de, dh) != 1) return 0;
    north += dn;
    east += de;
    return 1;
}

int CRTCMTransformaitonMessages::GetEllipsoidalHeightResidual(double latitude, double longitude,
                                                              double& residual) const {
    const auto m = Messages();
    if (!m->Held(Set::k1023) || m->m1023.Values().verticalShift != 1) return 0;
    double dn = 0, de = 0, dh = 0;
    if (m->m1023.GetResiduals(latitude, longitude, dn, de, dh) != 1) return 0;
    residual = dh;
    return 1;
}

int CRTCMTransformaitonMessages::GetPlaneHeightResidual(double north, double east, double& residual) const {
    const auto m = Messages();
    if (!m->Held(Set::k1024) || m->m1024.Values().verticalShift != 1) return 0;
    double dn = 0, de = 0, dh = 0;
    if (m->m1024.GetResiduals(north, east, dn, de, dh) != 1) return 0;
    residual = dh;
    return 1;
}

double CRTCMTransformaitonMessages::GetEccentricity(double a, double b) {
    const double f = 1 - b / a;
    return std::sqrt(2 * f - f * f);
}
