#include "program/measure/COrientate.h"

#include "program/measure/COrientateServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr int kDegrees = 6;
// A zenith angle above this is an observation in face two.
constexpr double kFaceTwoZenith = 180.0;

CgPoint* findPoint(const CString& id) {
    return id.IsEmpty() ? nullptr : CSurveyUtilityServices::Current().GetPoint(id);
}

Pnt* refresh(const CgPoint* point, Pnt& copy) {
    if (!point) return nullptr;
    point->getPnt(copy);
    return &copy;
}

int isPointOfInstrument(const CgPoint* point, const CString& id) {
    if (!COrientateServices::Current().IsOpticalInstrument()) return 0;
    return point && point->GetPntId().CompareNoCase(id.GetString()) == 0 ? 1 : 0;
}

} // namespace

void COrientate::Reset() {
    m_station = nullptr;
    m_backsight = nullptr;
    m_orientationSet = 0;
    m_backsightObserved = 0;
    m_heightSet = 0;
}

void COrientate::SetStationPoint(const CString& id) {
    m_station = findPoint(id);
}

void COrientate::SetBacksightPoint(const CString& id) {
    m_backsight = findPoint(id);
}

Pnt* COrientate::GetStationPnt() {
    return refresh(m_station, m_stationPnt);
}

Pnt* COrientate::GetBacksightPnt() {
    return refresh(m_backsight, m_backsightPnt);
}

int COrientate::IsStationPoint(const CString& id) const {
    return isPointOfInstrument(m_station, id);
}

int COrientate::IsBacksightPoint(const CString& id) const {
    return isPointOfInstrument(m_backsight, id);
}

void COrientate::UpdateOrientation() {
    if (!m_station || !m_backsight) return;
    const double direction = m_station->Direction(m_backsight);
    m_backsightAzimuth = COrientateServices::Current().GetSurveyUtility().ApplyDirectionConvention(direction);
}

double COrientate::FaceOneCircle(const Shot& shot) {
    return shot.zenith > kFaceTwoZenith ? shot.hzCircle + 180.0 : shot.hzCircle;
}

double COrientate::GetBacksightCircle() const {
    return CSurveyUtility::NormalizeAngle(FaceOneCircle(m_backsightShot), kDegrees);
}

double COrientate::GetOrientationCorrection() const {
    return CSurveyUtility::NormalizeAngle(m_backsightAzimuth - GetBacksightCircle(), kDegrees);
}

int COrientate::IsComplete(int requireBacksight) {
    if (!m_station || m_orientationSet != 1 || m_heightSet != 1) return 0;
    if (requireBacksight == 1 && m_backsightObserved != 1) return 0;
    UpdateOrientation();
    return 1;
}
