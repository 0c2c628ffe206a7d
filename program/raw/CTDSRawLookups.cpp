// What the reading side needs around a replay: storing a replayed point under the pass's rules,
// the replayed geodetic position, the next point id, the statistics lookup, the referenced point
// list and the points one record names.
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/raw/RawFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr int kSurveyControl = 2;
constexpr int kSurveySideshot = 3;

CReplayServices& services() {
    return CReplayServices::Current();
}

} // namespace

// Returns the project's point after the rules below: the stored one, the existing one when it is
// kept or the store fails, or null when nothing is there or the pass does not write to the
// project. The point comes by value, so the changes made here do not reach the caller.
CgPoint* CTDSRaw::StoreReplayedPoint(Pnt point, int fromObservation, int forced, int role) {
    if (!intoProject_) return nullptr;
    point.idTxt.Trim();
    point.cgPoint = nullptr;
    point.note.Empty();
    CgPoint* existing = point.idTxt.IsEmpty() ? nullptr : services().GetPoint(point.idTxt);
    if (existing) {
        // Without overwriting, an existing point is returned untouched, whatever the other
        // arguments say.
        if (!overwrite_) return existing;
        const int survey = existing->getPntSurv();
        // A point this pass computed from a shot, or a control point, keeps its coordinates
        // against a stored-point record; a control point also against a shot.
        if (!fromObservation && !forced && (survey == kSurveySideshot || survey == kSurveyControl))
            return existing;
        // A forced store with fromObservation 0 gets past both tests and so can move even a
        // control point.
        if (fromObservation && survey == kSurveyControl) return existing;
        // The incoming note was emptied above, so an overwritten point carries its old note on.
        point.note = existing->getNote();
    }
    if (services().StorePoint(point, role) != 1) return existing;
    // The pointer was cleared before the store, so a value here can only have come from
    // StorePoint; otherwise the point is looked up by its id.
    CgPoint* stored = point.cgPoint ? point.cgPoint : services().GetPoint(point.idTxt);
    if (stored && fromObservation) stored->setPntSurv(kSurveySideshot);
    // A point an AP record fixed in the first pass keeps its coordinates against the observations
    // of the second, as a control point does, so that the shots from it take its new position.
    if (stored && forced) stored->setPntSurv(kSurveyControl);
    return stored;
}

void CTDSRaw::SetPointGeodetic(const Pnt& point) {
    if (!geodetic_.valid) return;
    // Prefers the pointer the point already carries and falls back to its id; with neither there
    // is nothing to attach the position to.
    CgPoint* project = point.cgPoint           ? point.cgPoint
                       : point.idTxt.IsEmpty() ? nullptr
                                               : services().GetPoint(point.idTxt);
    if (!project) return;
    // The height and the three deviations go through this conversion, while latitude and longitude
    // are passed as they are.
    const auto metres = [](double length) { return utility().ConvertLength(length, 0, 1); };
    project->SetGeodetic(geodetic_.latitude, geodetic_.longitude, metres(geodetic_.height),
                         metres(geodetic_.sdNorth), metres(geodetic_.sdEast), metres(geodetic_.sdVertical));
}

void CTDSRaw::SetNextIdFromReplay(const CString& highest) {
    CString next = highest;
    const CString lowest = services().GetPointIDRangeMin();
    // The range minimum acts as a floor: it replaces the highest replayed id when CompareNames
    // puts it above that id. An empty minimum sets no floor.
    if (!lowest.IsEmpty() && CPntNames::CompareNames(lowest, next) > 0) next = lowest;
    services().SetNextPointId(next);
}

CString CTDSRaw::FormatHeXMLTime(const CString& date, const CString& time) {
    // Expects the month-day-year order that WriteJobHeader writes: 03-27-2020 and 14:05:09 give
    // 2020-03-27T14:05:09.
    return FormatText(L"%s-%s-%sT%s", date.Right(4), date.Left(2), date.Mid(3, 2), time);
}

void CTDSRaw::SetSoughtGnssPoint(const CString& id) {
    // Starting from a fresh SoughtPoint drops the results of an earlier search, so
    // GetSoughtGnssStats cannot report them for the new id.
    sought_ = SoughtPoint();
    sought_.id = id;
}

int CTDSRaw::GetSoughtGnssStats(CString* solution, int* satellites, double* pdop) const {
    if (solution) *solution = sought_.solution;
    if (satellites) *satellites = sought_.satellites;
    if (pdop) *pdop = sought_.pdop;
    return sought_.found;
}

// Keeps the ids as one comma-separated string that GetReferencedPoints splits again. Repeated ids
// are kept, and an id must not contain a comma.
void CTDSRaw::AddSetupPointId(const CString& id) {
    if (!referencedPoints_.IsEmpty()) referencedPoints_ += L',';
    referencedPoints_ += id;
}

std::vector<CString> CTDSRaw::GetReferencedPoints() const {
    std::vector<CString> ids;
    int at = 0;
    // Tokenize sets the position to -1 once no token is left, so the test follows the call; an
    // empty list gives no ids.
    for (CString id = referencedPoints_.Tokenize(L",", at); at >= 0;
         id = referencedPoints_.Tokenize(L",", at))
        ids.push_back(id);
    return ids;
}

// Returns 1 when the record parses and the points it needs are in the project, else 0. The outputs
// are cleared first, but a 0 can still leave some filled: an SS record whose foresight is unknown
// has already set the occupied point.
int CTDSRaw::GetRecordPoints(const CString& record, const CString* setupRecord, Pnt* backsight,
                             double* azimuth, Pnt* occupied, Pnt* foresight, Pnt* traverseForesight) {
    for (Pnt* out : {backsight, occupied, foresight, traverseForesight})
        if (out) *out = Pnt();
    if (azimuth) *azimuth = UNDEFINED_VALUE;
    const RawFields f(record);
    const CString code = f.Code();
    CString first, second;
    bool hasFirst = false, hasSecond = false;
    const auto lookup = [](const CString& id, Pnt* out, bool& found) {
        const Pnt point = projectPoint(id, &found);
        if (found && out) *out = point;
    };
    if (code == L"OC") {
        if (!f.Text(1, L"OP", first)) return 0;
        lookup(first, occupied, hasFirst);
        return hasFirst ? 1 : 0;
    }
    if (code == L"BK") {
        if (!f.Text(1, L"OP", first) || !f.Text(2, L"BP", second)) return 0;
        lookup(first, occupied, hasFirst);
        lookup(second, backsight, hasSecond);
        // A backsight id of 0 is what WriteSetup writes when there is no backsight, so it counts
        // as success without a point.
        return hasFirst && (hasSecond || second == L"0") ? 1 : 0;
    }
    if (code == L"SP" || code == L"GS" || code == L"AP") {
        f.Text(1, L"", first);
        lookup(first, foresight, hasFirst);
        return hasFirst ? 1 : 0;
    }
    if (code != L"SS" && code != L"SK" && code != L"TR") return 0;
    if (!f.Text(1, L"OP", first) || !f.Text(2, L"FP", second)) return 0;
    lookup(first, occupied, hasFirst);
    lookup(second, code == L"TR" ? traverseForesight : foresight, hasSecond);
    if (!hasFirst || !hasSecond) return 0;
    // Without a set-up record the two points are enough; the backsight and azimuth stay at their
    // cleared values.
    if (!setupRecord) return 1;
    const RawFields setup(*setupRecord);
    CString backsightId;
    double bs = 0.0;
    // The set-up record is read in the BK layout, with the backsight id in field 2 and its azimuth
    // in field 3.
    if (!setup.Text(2, L"BP", backsightId) || !setup.Double(3, L"BS", bs)) return 0;
    bool hasBacksight = false;
    lookup(backsightId, backsight, hasBacksight);
    if (azimuth) *azimuth = AngleFromRaw(bs);
    return hasBacksight || backsightId == L"0" ? 1 : 0;
}

// The reading members that CheckRecord puts back after a trial replay. A new member that
// ReplayRecord changes while parsing needs a place here, in the initializer and in the restore.
struct CTDSRaw::ReadingState {
    double instrumentHeight, targetHeight;
    CString highestId, jobDate, jobTime, referencedPoints;
    SoughtPoint sought;
    int pendingAverageMethod;
    GeodeticPosition geodetic;
    Pnt replayedPoint;
};

int CTDSRaw::CheckRecord(const CString& record) {
    std::lock_guard<std::recursive_mutex> hold(GetLock());
    // The values are matched to the struct by position, so their order must follow its
    // declaration.
    const ReadingState kept{lastInstrumentHeight_,
                            lastTargetHeight_,
                            highestId_,
                            jobDate_,
                            jobTime_,
                            referencedPoints_,
                            sought_,
                            pendingAverageMethod_,
                            geodetic_,
                            replayedPoint_};
    // The flag is set for this one replay and cleared straight after it; the lock is held
    // throughout because the flag and the saved members are shared.
    parseOnly_ = 1;
    const int result = ReplayRecord(record, nullptr);
    parseOnly_ = 0;
    lastInstrumentHeight_ = kept.instrumentHeight;
    lastTargetHeight_ = kept.targetHeight;
    highestId_ = kept.highestId;
    jobDate_ = kept.jobDate;
    jobTime_ = kept.jobTime;
    referencedPoints_ = kept.referencedPoints;
    sought_ = kept.sought;
    pendingAverageMethod_ = kept.pendingAverageMethod;
    geodetic_ = kept.geodetic;
    replayedPoint_ = kept.replayedPoint;
    return result;
}
