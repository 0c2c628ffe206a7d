#include "program/points/CCoordAv_CollectionManager.h"

#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>

namespace {

constexpr int kPointPicked = 2382;

CString nameOf(const CCoordAverager& averager) {
    CString name;
    averager.GetPointName(&name);
    return name;
}

int sourceOfPoint(const CgPoint& point) {
    if (point.HasGeodetic()) return CCoordAv_Point::kGnss;
    return point.getRole() == 1 ? CCoordAv_Point::kTotalStation : CCoordAv_Point::kUser;
}

// A precision of the record, in project units, back to metres; 0 when absent.
double metresOf(const CString& record, int index, const wchar_t* tag) {
    double value = 0;
    if (!CTDSRaw::GetDoubleField(record, index, tag, value, 1)) return 0;
    CSurveyUtility& u = CStorePointServices::Current().Utility();
    return u.ConvertLength(value, u.GetUnitLen(0), 1);
}

} // namespace

CCoordAv_CollectionManager::~CCoordAv_CollectionManager() {
    Clear();
}

void CCoordAv_CollectionManager::Clear() {
    averagers_.clear();
    pending_.reset();
}

CCoordAverager* CCoordAv_CollectionManager::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? averagers_[size_t(index)].get() : nullptr;
}

// The list is kept in name order, so a name is found, and a new one placed, by halving.
std::vector<std::unique_ptr<CCoordAverager>>::const_iterator
CCoordAv_CollectionManager::lowerBound(const CString& name) const {
    return std::lower_bound(averagers_.begin(), averagers_.end(), name, [](const auto& a, const CString& n) {
        return CPntNames::CompareNames(nameOf(*a), n) < 0;
    });
}

CCoordAverager* CCoordAv_CollectionManager::FindByName(const CString& name) const {
    for (auto at = lowerBound(name);
         at != averagers_.end() && CPntNames::CompareNames(nameOf(**at), name) == 0; ++at)
        if (nameOf(**at) == name) return at->get();
    return nullptr;
}

int CCoordAv_CollectionManager::FindForPoint(const CgPoint* point, CCoordAverager** found) const {
    CCoordAverager* a = point ? FindByName(point->getName()) : nullptr;
    if (found) *found = a;
    return a ? 1 : 0;
}

int CCoordAv_CollectionManager::SetWeightedForPoint(const CgPoint* point, int weighted) {
    CCoordAverager* averager = nullptr;
    if (!FindForPoint(point, &averager) || !averager) return 0;
    averager->SetWeighted(weighted);
    return 1;
}

int CCoordAv_CollectionManager::RemoveForPoint(const CgPoint* point) {
    const auto bound = std::find_if(averagers_.begin(), averagers_.end(),
                                    [point](const auto& a) { return point && a->GetPoint() == point; });
    if (bound == averagers_.end()) return 0;
    averagers_.erase(bound);
    return 1;
}

int CCoordAv_CollectionManager::AddAverager(std::unique_ptr<CCoordAverager>& averager) {
    if (!averager || !averager->GetPoint() || FindByName(nameOf(*averager))) return 0;
    const auto at = lowerBound(nameOf(*averager));
    averagers_.insert(averagers_.begin() + (at - averagers_.begin()), std::move(averager));
    return 1;
}

int CCoordAv_CollectionManager::WriteObservation(const CCoordAverager& averager, int index) {
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    const CCoordAv_Point* o = averager.GetObservation(index);
    if (!raw || !o) return 0;
    const bool gnss = o->GetSourceType() == CCoordAv_Point::kGnss;
    return raw->WriteAveragedPoint(nameOf(averager), FormatText(L"%d", index), o->GetSourceType(),
                                   *o->GetPnt(), o->GetTimeStamp(), gnss ? o->GetPdop() : 0,
                                   gnss ? o->GetSatellites() : 0, o->GetLatStdDev(), o->GetLonStdDev(),
                                   o->GetHgtStdDev(), o->GetSourceText());
}

CCoordAverager* CCoordAv_CollectionManager::GetOrCreateForPoint(CgPoint* point) {
    if (!point) return nullptr;
    if (CCoordAverager* found = FindByName(point->getName())) return found;
    auto created = std::make_unique<CCoordAverager>(point);
    CCoordAverager* averager = created.get();
    const int source = sourceOfPoint(*point);
    Pnt first;
    point->getPnt(first);
    CCoordAv_Point* o = averager->AddObservation(first, 1, source, point->getTimeStamp());
    if (!AddAverager(created)) return nullptr;
    if (source == CCoordAv_Point::kGnss) {
        double pdop = 0;
        int satellites = 0;
        CString solution;
        if (!CStorePointServices::Current().FindGnssRecord(point->getName(), &pdop, &satellites, &solution)) {
            pdop = 0;
            satellites = 0;
            solution.Empty();
        }
        o->SetGnssValues(pdop, satellites, point->GetLatStdDev(), point->GetLonStdDev(),
                         point->GetHgtStdDev(), solution);
    }
    WriteObservation(*averager, 0);
    return averager;
}

CCoordAv_Point* CCoordAv_CollectionManager::CreateWithObservation(CgPoint* point, const Pnt& coordinates, int,
                                                                  int sourceType, const CString&) {
    if (!point) return nullptr;
    auto created = std::make_unique<CCoordAverager>(point);
    CCoordAv_Point* o = created->AddObservation(coordinates, 1, sourceType, point->getTimeStamp());
    return AddAverager(created) ? o : nullptr;
}

// A measurement still pending is not averaged any more: its own records keep it in the raw file.
void CCoordAv_CollectionManager::SetPendingRawHelper(std::unique_ptr<CSaveRawHelper> helper) {
    if (pending_) pending_->WriteUnaveraged();
    pending_ = std::move(helper);
}

void CCoordAv_CollectionManager::AddObservationAndEdit(CgPoint* point, CWnd* parent) {
    if (!point || !pending_) return;
    const std::unique_ptr<CSaveRawHelper> measurement = std::move(pending_);
    Pnt measured = measurement->GetPnt();
    measured.SetIdTxt(point->getName(), nullptr);
    CCoordAverager* averager = GetOrCreateForPoint(point);
    if (!averager) {
        measurement->WriteUnaveraged();
        return;
    }
    CCoordAverager copy(*averager);
    CCoordAv_Point* o =
        copy.AddObservation(measured, 1, measurement->GetSourceType(), measurement->GetTimeStamp());
    if (measurement->GetSourceType() == CCoordAv_Point::kGnss) {
        const CCoordAv_Point& g = measurement->GetGnss();
        o->SetGnssValues(g.GetPdop(), g.GetSatellites(), g.GetLatStdDev(), g.GetLonStdDev(), g.GetHgtStdDev(),
                         g.GetSourceText());
    }
    CCoordAveragerDlg dialog(parent);
    dialog.SetAverager(&copy);
    if (dialog.DoModal() != IDOK) {
        measurement->WriteUnaveraged();
        return;
    }
    *averager = copy;
    WriteObservation(*averager, averager->GetCount() - 1);
    measurement->WriteRecords(measured, measurement->GetWriterValue());
    int weighted = 0;
    if (dialog.GetResult(&weighted) == 1) ApplyAverage(point, weighted, *averager);
}

int CCoordAv_CollectionManager::EditAverage(CgPoint* point, CWnd* parent) {
    CCoordAverager* averager = nullptr;
    if (!FindForPoint(point, &averager)) return 0;
    CCoordAverager copy(*averager);
    CCoordAveragerDlg dialog(parent);
    dialog.SetAverager(&copy);
    if (dialog.DoModal() != IDOK) return 0;
    *averager = copy;
    int weighted = 0;
    if (dialog.GetResult(&weighted) == 1) ApplyAverage(point, weighted, *averager);
    return 1;
}

int CCoordAv_CollectionManager::ApplyAverage(CgPoint* point, int weighted, CCoordAverager& averager) {
    if (!point) return 0;
    Pnt mean;
    const int count = weighted ? averager.ComputeWeightedMean(&mean) : averager.ComputeMean(&mean);
    if (count == 0) return 0;
    Pnt edited;
    point->getPnt(edited);
    edited.cgPoint = point;
    edited.SetCoords(mean.east, mean.north, mean.elev);
    CDlgEditPnts dialog;
    if (dialog.EditPoint(&edited, CDlgEditPnts::kCalculated, nullptr, nullptr, CString()) != 1) return 0;
    averager.SetWeighted(weighted);
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    return raw ? raw->WriteCoordAverage(edited, &averager) : 1;
}

int CCoordAv_CollectionManager::StorePointWithAverage(Pnt* point, int flags, Shot* shot,
                                                      G2DataStatistics* gnssStats, const CString& title,
                                                      std::unique_ptr<CSaveRawHelper> writer, CWnd* parent,
                                                      int* sideshot) {
    CDlgEditPnts dialog(parent);
    const int result = dialog.EditPoint(point, writer ? flags | CDlgEditPnts::kOfferAveraging : flags, shot,
                                        gnssStats, title);
    if (sideshot) *sideshot = dialog.sideshot;
    if (result != 1 || !writer || dialog.GetStoreMode() != CDlgEditPnts::kModeAverage) return result;
    Pnt measured;
    int source = 0;
    dialog.GetPointAndSource(&measured, &source);
    writer->SetMeasurement(measured, source, CStorePointServices::Current().GetTimeStamp(), dialog.sideshot);
    SetPendingRawHelper(std::move(writer));
    CStorePointServices& services = CStorePointServices::Current();
    if (dialog.IsAveragedWithExisting())
        AddObservationAndEdit(services.GetStoredPoint(measured.idTxt), parent);
    else
        services.PickPointToAverage(*this);
    return kAveraged;
}

void CCoordAv_CollectionManager::OnPointPicked(int code, CgPoint* point) {
    CStorePointServices::Current().EndPointPick(code == kPointPicked);
    if (code == kPointPicked && point) return AddObservationAndEdit(point);
    if (pending_) pending_->WriteUnaveraged();
    pending_.reset();
}

int CCoordAv_CollectionManager::ReplayRecord(const CString& record) {
    CString name;
    if (!CTDSRaw::GetTextField(record, 1, L"PN", name, 1) || name.IsEmpty()) return 0;
    return ReplayRecord(record, CStorePointServices::Current().GetStoredPoint(name));
}

int CCoordAv_CollectionManager::ReplayRecord(const CString& record, CgPoint* point) {
    CString code, name, source, date, solution;
    if (!CTDSRaw::GetTextField(record, 0, CString(), code, 0) || code != L"PA") return 0;
    if (!CTDSRaw::GetTextField(record, 1, L"PN", name, 1) || name.IsEmpty()) return 0;
    if (!point) return 0;
    CTDSRaw::GetTextField(record, 3, L"MT", source, 1);
    Pnt observation;
    double n = UNDEFINED_VALUE, e = UNDEFINED_VALUE, z = UNDEFINED_VALUE;
    CTDSRaw::GetDoubleField(record, 4, L"N ", n, 1);
    CTDSRaw::GetDoubleField(record, 5, L"E ", e, 1);
    CTDSRaw::GetDoubleField(record, 6, L"EL", z, 1);
    observation.SetCoords(e, n, z);
    observation.SetIdTxt(name, nullptr);
    CTDSRaw::GetTextField(record, 7, L"DT", date, 1);
    const int sourceType = CCoordAv_Point::ParseSourceTypeText(source);
    CCoordAverager* averager = FindByName(name);
    CCoordAv_Point* o = averager ? averager->AddObservation(observation, 1, sourceType, date)
                                 : CreateWithObservation(point, observation, 1, sourceType, date);
    if (!o) return 0;
    if (sourceType == CCoordAv_Point::kGnss) {
        double pdop = 0;
        int satellites = 0;
        CTDSRaw::GetDoubleField(record, 8, L"PD", pdop, 1);
        CTDSRaw::GetIntField(record, 9, L"SV", satellites, 1);
        CTDSRaw::GetTextField(record, 13, L"ST", solution, 1);
        o->SetGnssValues(pdop, satellites, metresOf(record, 10, L"DN"), metresOf(record, 11, L"DE"),
                         metresOf(record, 12, L"DZ"), solution);
    }
    return 1;
}
