/*
 * Gathers the readings of each target, reduced to face 1 as they arrive, and turns them into
 * means, a tolerance question and raw records. ResetList has to run first, because GetBacksight
 * takes whatever record is at the front. AddObservation and SetUse touch only the readings and
 * face counts, so the mean and spread stay as they were until ComputeMean runs again.
 * ConfirmTolerance and WriteRawRecords read those kept values without recomputing them.
 */
#include "program/totalstation/measure/CMultiSetTargetList.h"

#include "program/measure/COrientate.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextBacksight = 23214;
constexpr UINT kTextSpreads = 15041;
constexpr UINT kTextOutside = 15040;
constexpr int kTolHz = 4;
constexpr int kTolV = 5;
constexpr int kTolDist = 6;
constexpr double kSecondsPerDegree = 3600.0;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// Undefined spreads take no part in a comparison.
double comparable(double spread) {
    return defined(spread) ? spread : 0.0;
}

CString mark(double spread, double tolerance) {
    return spread > tolerance ? CString(CLoadStr(kTextOutside)) : CString();
}

} // namespace

// WriteRawRecords puts this height into the line of sight record, so it has a value even before a
// mean is computed.
structMultiSetListRec::structMultiSetListRec() {
    mean.targetHgt = 0.0;
}

CString CMultiSetTargetList::BacksightName() {
    return CString(CLoadStr(kTextBacksight));
}

// The list is empty when AddPoint runs, so no name can clash and the result needs no null check.
// AddPoint marks the record as a foresight, hence the kind set again afterwards. Pointers to
// earlier records are invalid after this.
void CMultiSetTargetList::ResetList(const CString& backsightName) {
    m_records.clear();
    structMultiSetListRec* backsight = AddPoint(backsightName.IsEmpty() ? BacksightName() : backsightName);
    backsight->kind = L"BS";
    backsight->complete = 1;
}

structMultiSetListRec* CMultiSetTargetList::Find(const CString& name) {
    for (structMultiSetListRec& r : m_records)
        if (r.name == name) return &r;
    return nullptr;
}

// A std::list does not move its elements, so the pointer returned stays valid while further points
// are added.
structMultiSetListRec* CMultiSetTargetList::AddPoint(const CString& name) {
    if (Find(name)) return nullptr;
    structMultiSetListRec& r = m_records.emplace_back();
    r.name = name;
    r.kind = L"FS";
    return &r;
}

// An empty name gets the same substitute as in ResetList, so a backsight without a point is
// reached either way.
bool CMultiSetTargetList::AddObservation(const CString& name, const Shot& shot) {
    structMultiSetListRec* r = Find(name.IsEmpty() ? BacksightName() : name);
    if (!r) return false;
    structMultiSetObsRec reading;
    // The earliest reading, used or not, is the reference for the reduction; it is null for the
    // first one. The pointer leads into the vector, so it must not be used after push_back, which
    // may reallocate.
    const Shot* first = r->readings.empty() ? nullptr : &r->readings.front().obs;
    reading.obs = CMultiSetReadings::ToFaceOne(shot, first, &reading.face);
    (reading.face == 0 ? r->face1Count : r->face2Count) += 1;
    r->readings.push_back(reading);
    return true;
}

// Any non-zero use counts as 1, and an index past the end is ignored. The early return keeps the
// count from moving twice: with face1Count 2, switching a face 1 reading off gives 1, and
// switching it off again leaves 1.
void CMultiSetTargetList::SetUse(structMultiSetListRec& record, size_t reading, int use) {
    if (reading >= record.readings.size()) return;
    structMultiSetObsRec& r = record.readings[reading];
    const int value = use ? 1 : 0;
    if (r.use == value) return;
    r.use = value;
    (r.face == 0 ? record.face1Count : record.face2Count) += value ? 1 : -1;
}

void CMultiSetTargetList::ComputeMean(structMultiSetListRec& record) {
    CMultiSetReadings::Mean mean;
    for (const structMultiSetObsRec& r : record.readings)
        if (r.use == 1) mean.Add(r.obs);
    mean.Finish(record.mean, record.spread);
}

int CMultiSetTargetList::ConfirmTolerance(T2& driver, const CString& title,
                                          const structMultiSetListRec& record) {
    const Shot& s = record.spread;
    // Angle spreads are kept in degrees but compared in seconds: 0.002 degrees goes in as 7.2.
    return driver.CheckObservationTolerances(title, comparable(s.hzCircle) * kSecondsPerDegree,
                                             comparable(s.zenith) * kSecondsPerDegree,
                                             comparable(s.slopeDist));
}

void CMultiSetTargetList::WriteRawRecords(CTDSRaw& raw, T2& driver, const structMultiSetListRec& foresight,
                                          const structMultiSetListRec& backsight, COrientate& setup,
                                          double instrumentHeight, const Pnt& stored) {
    CSurveyUtility& u = utility();
    const Shot& s = foresight.spread;
    // The profile's distance tolerance is in metres, while the spread it is compared with is in
    // the project unit.
    const double tolDist = u.ConvertLength(driver.GetTolerance(kTolDist), kMetres, kProjectUnit);
    auto angle = [&u](double value) { return u.FormatUnitAng(value, 0, 0, 0, -1); };
    auto length = [&u](double value) { return u.FormatUnitLen(value, 0, 0, 0, -1); };
    CString note;
    // Values and marks alternate in the order horizontal, zenith, distance, which the loaded text
    // must match. Angle tolerances are brought to degrees here, so 9 seconds becomes 0.0025; a
    // spread equal to its tolerance gets no mark.
    note.Format(CLoadStr(kTextSpreads).GetString(), angle(s.hzCircle).GetString(),
                mark(s.hzCircle, driver.GetTolerance(kTolHz) / kSecondsPerDegree).GetString(),
                angle(s.zenith).GetString(),
                mark(s.zenith, driver.GetTolerance(kTolV) / kSecondsPerDegree).GetString(),
                length(s.slopeDist).GetString(), mark(s.slopeDist, tolDist).GetString());
    raw.WriteNote(note);
    raw.WriteLineOfSight(instrumentHeight, foresight.mean.targetHgt, 1);
    Pnt* occupied = setup.GetStationPnt();
    const Pnt station = occupied ? *occupied : Pnt();
    raw.WriteSetup(occupied, setup.GetBacksightPnt(), setup.m_backsightAzimuth, setup.m_backsightShot, 0);
    const Pnt* backsightPnt = setup.GetBacksightPnt();
    // Readings are held as face 1, so each is turned back to its measured face before it is
    // written.
    for (const structMultiSetObsRec& r : backsight.readings)
        if (r.use == 1)
            raw.WriteResectionBacksight(station, backsightPnt, CMultiSetReadings::RestoreFace(r.obs, r.face));
    for (const structMultiSetObsRec& r : foresight.readings)
        if (r.use == 1)
            raw.WriteReferenceShot(station, stored, CMultiSetReadings::RestoreFace(r.obs, r.face));
}
