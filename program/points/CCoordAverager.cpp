#include "program/points/CCoordAverager.h"

#include "program/points/CStorePointServices.h"
#include "program/raw/CRawWriterServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-12;

void setUndefined(Pnt* p) {
    p->SetCoords(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE);
}

} // namespace

CCoordAverager::CCoordAverager(const CCoordAverager& other) {
    *this = other;
}

CCoordAverager& CCoordAverager::operator=(const CCoordAverager& other) {
    if (this == &other) return *this;
    point_ = other.point_;
    weighted_ = other.weighted_;
    observations_.clear();
    for (const auto& o : other.observations_)
        observations_.push_back(o ? std::make_unique<CCoordAv_Point>(*o) : nullptr);
    return *this;
}

CCoordAverager::~CCoordAverager() = default;

int CCoordAverager::GetPointName(CString* name) const {
    if (!point_) return 0;
    if (name) *name = point_->getName();
    return 1;
}

CCoordAv_Point* CCoordAverager::GetObservation(int index) const {
    return index >= 0 && index < GetCount() ? observations_[size_t(index)].get() : nullptr;
}

Pnt* CCoordAverager::GetObservationPnt(int index) const {
    const CCoordAv_Point* o = GetObservation(index);
    return o ? o->GetPnt() : nullptr;
}

int CCoordAverager::IsObservationUsed(int index) const {
    const CCoordAv_Point* o = GetObservation(index);
    return o ? o->IsUsed() : 0;
}

void CCoordAverager::SetObservationUsed(int index, int used) {
    if (CCoordAv_Point* o = GetObservation(index)) o->SetUsed(used);
}

CCoordAv_Point* CCoordAverager::AddObservation(const Pnt& point, int used, int sourceType,
                                               const CString& timeStamp) {
    for (const auto& o : observations_)
        if (o && o->GetPnt() && *o->GetPnt() == point) return o.get();
    observations_.push_back(std::make_unique<CCoordAv_Point>());
    observations_.back()->SetObservation(point, used, sourceType, timeStamp);
    return observations_.back().get();
}

bool CCoordAverager::takesPart(int index) const {
    const CCoordAv_Point* o = GetObservation(index);
    return o && o->IsUsed() == 1 && o->GetPnt();
}

// The mean can be stored as a new point under the id the traverse offers next.
void CCoordAverager::finishMean(Pnt* result) const {
    result->cgPoint = nullptr;
    result->SetIdTxt(CStorePointServices::Current().GetNextPointId(), nullptr);
}

int CCoordAverager::ComputeMean(Pnt* result) const {
    if (!result) return 0;
    setUndefined(result);
    double e = 0, n = 0, z = 0;
    int count = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (!takesPart(i)) continue;
        const Pnt& p = *GetObservationPnt(i);
        e += p.east;
        n += p.north;
        z += p.elev;
        ++count;
    }
    if (count > 0) result->SetCoords(e / count, n / count, z / count);
    finishMean(result);
    return count;
}

int CCoordAverager::ComputeWeightedMean(Pnt* result) const {
    if (!result) return 0;
    result->SetCoords(0, 0, 0);
    std::vector<const CCoordAv_Point*> part;
    double sumLat = 0, sumLon = 0, sumHgt = 0;
    for (const auto& o : observations_) {
        if (!o || !o->IsUsed() || !o->GetPnt()) continue;
        if (std::fabs(o->GetLatStdDev()) <= kZero || std::fabs(o->GetLonStdDev()) <= kZero ||
            std::fabs(o->GetHgtStdDev()) <= kZero)
            continue;
        part.push_back(o.get());
        sumLat += 1 / o->GetLatStdDev();
        sumLon += 1 / o->GetLonStdDev();
        sumHgt += 1 / o->GetHgtStdDev();
    }
    if (std::fabs(sumLat) > kZero && std::fabs(sumLon) > kZero && std::fabs(sumHgt) > kZero) {
        for (const CCoordAv_Point* o : part) {
            const Pnt& p = *o->GetPnt();
            result->north += (1 / o->GetLatStdDev()) / sumLat * p.north;
            result->east += (1 / o->GetLonStdDev()) / sumLon * p.east;
            result->elev += (1 / o->GetHgtStdDev()) / sumHgt * p.elev;
        }
    }
    if (part.empty()) setUndefined(result);
    return int(part.size());
}

int CCoordAverager::ComputeStdDev(const Pnt& mean, double* north, double* east, double* elevation) const {
    if (!north || !east || !elevation) return 0;
    *north = *east = *elevation = UNDEFINED_VALUE;
    double sn = 0, se = 0, sz = 0;
    int count = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (!takesPart(i)) continue;
        const Pnt& p = *GetObservationPnt(i);
        sn += (p.north - mean.north) * (p.north - mean.north);
        se += (p.east - mean.east) * (p.east - mean.east);
        sz += (p.elev - mean.elev) * (p.elev - mean.elev);
        ++count;
    }
    if (count == 0) return 0;
    *north = std::sqrt(sn / count);
    *east = std::sqrt(se / count);
    *elevation = std::sqrt(sz / count);
    return count;
}

int CCoordAverager::ComputeResidual(const Pnt& mean, int index, Pnt* result) const {
    if (!result) return 0;
    setUndefined(result);
    if (!mean.IsDefined() || !takesPart(index)) return 0;
    const Pnt& p = *GetObservationPnt(index);
    result->east = dist(&mean, &p, cogo_scaleFactor());
    result->north = CStorePointServices::Current().Utility().ApplyDirectionConvention(azm(&mean, &p));
    result->elev = mean.elev - p.elev;
    return 1;
}

int CCoordAverager::IsComplete() const {
    for (const auto& o : observations_)
        if (o && o->GetSourceType() != CCoordAv_Point::kGnss) return 0;
    return weighted_;
}

void CCoordAverager::Describe(RawAverage* average) const {
    average->weighted = weighted_ != 0;
    average->hasPointName = GetPointName(&average->pointName) != 0;
    average->observations.clear();
    for (const auto& o : observations_)
        if (o && o->GetPnt()) average->observations.push_back({*o->GetPnt(), o->IsUsed() != 0});
}
