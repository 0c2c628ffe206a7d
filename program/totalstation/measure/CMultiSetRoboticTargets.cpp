/*
 * Keeps the target list of a robotic multiple-set measurement, from the readings to the raw file.
 * ResetList starts the list with the backsight, and AddPoint appends foresights under unique
 * names. AddObservation stores each shot reduced to face 1, and ReducePoint turns the used
 * readings into means, spreads and tolerance flags. WriteRawRecords reads those results, so
 * ReducePoint has to run first for the target and the backsight.
 */
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"

#include "program/measure/COrientate.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/CMultiSetTargetList.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextTolerances = 16801;
constexpr UINT kTextMethod = 16800;
constexpr UINT kTextDeviations = 16799;
constexpr UINT kTextOutside = 15040;
constexpr int kTolHz = 7;
constexpr int kTolV = 8;
constexpr int kTolDist = 9;
constexpr double kSecondsPerDegree = 3600.0;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr const wchar_t* kMethodLabels[] = {L"B1-B2/F2-F1", L"B1-B2/F1-F2", L"B1-F1/B2-F2", L"B1-F1/F2-B2"};

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// Only a deviation above the tolerance is marked; an equal one still counts as within.
CString mark(double deviation, double tolerance) {
    return deviation > tolerance ? CString(CLoadStr(kTextOutside)) : CString();
}

} // namespace

CString CMultiSetRoboticTargets::MethodLabel(int method) {
    return method >= 0 && method < kMethods ? CString(kMethodLabels[method]) : CString();
}

// Clearing the list makes record pointers handed out earlier invalid. AddPoint cannot refuse the
// name here, since the list is empty, so its result is used without a test.
structMSRoboticListRec* CMultiSetRoboticTargets::ResetList(const CString& backsightName) {
    m_records.clear();
    structMSRoboticListRec* r =
        AddPoint(backsightName.IsEmpty() ? CMultiSetTargetList::BacksightName() : backsightName);
    r->role = L"BS";
    r->stored = 1;
    return r;
}

structMSRoboticListRec* CMultiSetRoboticTargets::Find(const CString& name) {
    for (structMSRoboticListRec& r : m_records)
        if (r.name == name) return &r;
    return nullptr;
}

structMSRoboticListRec* CMultiSetRoboticTargets::GetAt(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    auto it = m_records.begin();
    std::advance(it, index);
    return &*it;
}

int CMultiSetRoboticTargets::IndexOf(const structMSRoboticListRec* record) const {
    int i = 0;
    for (const structMSRoboticListRec& r : m_records) {
        if (&r == record) return i;
        ++i;
    }
    return -1;
}

// The name is the key of a record: a name already in the list gives null and leaves the existing
// record alone.
structMSRoboticListRec* CMultiSetRoboticTargets::AddPoint(const CString& name) {
    if (Find(name)) return nullptr;
    structMSRoboticListRec& r = m_records.emplace_back();
    r.name = name;
    r.role = L"FS";
    return &r;
}

structMSRoboticListRec* CMultiSetRoboticTargets::AddObservation(const CString& name, const Shot& shot,
                                                                int set) {
    // An empty name stands for the backsight. A name not in the list gives null and the shot is
    // not stored.
    structMSRoboticListRec* r = Find(name.IsEmpty() ? CMultiSetTargetList::BacksightName() : name);
    if (!r) return nullptr;
    structMSRoboticObsRec reading;
    // Sets are counted from 1 by the caller and from 0 in the reading, so set 1 is stored as 0.
    reading.setIndex = set - 1;
    // The first stored reading is the reference for continuity across north. It is used before
    // push_back, which could move the readings.
    const Shot* first = r->readings.empty() ? nullptr : &r->readings.front().reading;
    reading.reading = CMultiSetReadings::ToFaceOne(shot, first, &reading.faceIndex);
    (reading.faceIndex == 0 ? r->face1Count : r->face2Count) += 1;
    r->readings.push_back(reading);
    return r;
}

void CMultiSetRoboticTargets::RemovePoint(const CString& name) {
    if (m_records.empty()) return;
    // The search starts at the second record, so the backsight cannot be removed. The test for an
    // empty list must come first, because std::next needs an element to step over.
    for (auto it = std::next(m_records.begin()); it != m_records.end(); ++it)
        if (it->name == name) {
            m_records.erase(it);
            return;
        }
}

// Starts from an empty mean each time, so a reading whose use flag was changed counts correctly
// after the next call.
void CMultiSetRoboticTargets::ReducePoint(structMSRoboticListRec& record, T2& driver) {
    CMultiSetReadings::Mean mean;
    for (const structMSRoboticObsRec& r : record.readings)
        if (r.use == 1) mean.Add(r.reading);
    mean.Finish(record.mean, record.deviations);
    const Shot& d = record.deviations;
    // An undefined distance spread is passed as 0, so a target measured by angles only is not
    // judged by the undefined value.
    const int ok =
        driver.CheckMultiSetTolerances(&record.hzTolMet, &record.vTolMet, &record.distTolMet, d.hzCircle,
                                       d.zenith, defined(d.slopeDist) ? d.slopeDist : 0.0);
    record.inTolerance = ok == 1 ? 1 : 0;
}

void CMultiSetRoboticTargets::WriteRawRecords(CTDSRaw& raw, T2& driver, const structMSRoboticListRec& target,
                                              const structMSRoboticListRec* backsight, COrientate& setup,
                                              double instrumentHeight, int method, const Pnt& stored) {
    CSurveyUtility& u = utility();
    auto angle = [&u](double value) { return u.FormatUnitAng(value, 0, 0, 0, -1); };
    auto length = [&u](double value) { return u.FormatUnitLen(value, 0, 0, 0, -1); };
    // The angle tolerances are in seconds and the deviations in degrees. A tolerance of 5 becomes
    // about 0.00139 before the two are compared.
    const double tolHz = driver.GetTolerance(kTolHz) / kSecondsPerDegree;
    const double tolV = driver.GetTolerance(kTolV) / kSecondsPerDegree;
    // Converted from metres, because the distance deviation is in the project unit.
    const double tolDist = u.ConvertLength(driver.GetTolerance(kTolDist), kMetres, kProjectUnit);
    CString note;
    note.Format(CLoadStr(kTextTolerances).GetString(), angle(tolHz).GetString(), angle(tolV).GetString(),
                length(tolDist).GetString());
    raw.WriteNote(note);
    note.Format(CLoadStr(kTextMethod).GetString(), MethodLabel(method).GetString());
    raw.WriteNote(note);
    const Shot& d = target.deviations;
    note.Format(CLoadStr(kTextDeviations).GetString(), stored.GetIdTxt().GetString(),
                angle(d.hzCircle).GetString(), mark(d.hzCircle, tolHz).GetString(),
                angle(d.zenith).GetString(), mark(d.zenith, tolV).GetString(),
                length(d.slopeDist).GetString(), mark(d.slopeDist, tolDist).GetString());
    raw.WriteNote(note);
    raw.WriteLineOfSight(instrumentHeight, target.mean.targetHgt, 1);
    Pnt* occupied = setup.GetStationPnt();
    // The station is copied, with a default point if none is occupied, so the shot records below
    // have a point to refer to.
    const Pnt station = occupied ? *occupied : Pnt();
    if (backsight) {
        const Pnt* backsightPnt = setup.GetBacksightPnt();
        raw.WriteSetup(occupied ? &station : nullptr, backsightPnt, setup.m_backsightAzimuth, backsight->mean,
                       0);
        // The setup record carries the backsight mean, while these records carry the single used
        // readings, each put back on the face it was measured on.
        for (const structMSRoboticObsRec& r : backsight->readings)
            if (r.use == 1)
                raw.WriteResectionBacksight(station, backsightPnt,
                                            CMultiSetReadings::RestoreFace(r.reading, r.faceIndex));
    }
    // The target's readings follow those of the backsight, also unaveraged; its mean angles and
    // distance are not written here.
    for (const structMSRoboticObsRec& r : target.readings)
        if (r.use == 1)
            raw.WriteReferenceShot(station, stored, CMultiSetReadings::RestoreFace(r.reading, r.faceIndex));
}
