// The station set-up workflow of the measurement controller, the backsight check and applying a
// set-up with its raw records.
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <cstdint>

namespace {

enum Text : UINT {
    kTextObserveSetsBacksight = 16778,
    kTextReciprocalNote = 15102,
    kTextSetupNote = 15101,
    kTextDistoSuffix = 15763,
    kTextObserveBacksight = 25953,
    kTextSetupTitle = 25954,
    kTextCircleNotSet = 25955,
    kTextTurned = 25956,
    kTextAnglesFailed = 25957,
    kTextBacksightSummary = 25959,
    kTextHorizontal = 25960,
    kTextZenith = 25961,
    kTextSlope = 25962,
    kTextHorizontalDistance = 25963,
    kTextTargetHeight = 25964,
    kTextObservation = 25965,
    kTextBacksightStored = 25966,
    kTextBacksightAzimuth = 25967,
    kTextBacksightPoint = 25968,
    kTextBacksightKind = 25969,
    kTextKnownDistance = 25970,
    kTextDistanceDiff = 25971,
    kTextBacksightElevation = 25972,
    kTextElevationDiff = 25973,
    kTextStoreBacksight = 26009,
    kTextPleaseWait = 27613,
};

constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kRoleMeasured = 1;
constexpr int kFlagsStoreBacksight = 1041;
constexpr int kAnglesOnly = 2;
// Largest turn of the instrument since the backsight that is still accepted, 0.02 degrees or 72
// seconds of arc.
constexpr double kTurnLimitDegrees = 0.02;
constexpr std::uint32_t kInternalRadioRobot = 0x20001;

CSetupScreensServices& setupScreens() {
    return CSetupScreensServices::Current();
}

CMeasuringBarServices& bar() {
    return CMeasuringBarServices::Current();
}

T2* driver() {
    return CT2Services::Current().GetDriver();
}

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

// Finds a point by letting a temporary orientation resolve the id as its station. Callers that
// need the point test the result for null.
CgPoint* projectPoint(const CString& id) {
    COrientate lookUp;
    lookUp.SetStationPoint(id);
    return lookUp.m_station;
}

CString angleText(double degrees) {
    return utility().FormatUnitAng(degrees, 0, 0, 0, -1);
}

CString lengthText(double value) {
    return utility().FormatUnitLen(value, 0, 0, 0, -1);
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

// Map redraws held back for a block, one redraw at its end.
class RedrawHold {
public:
    // The hold lasts as long as the object's scope. Copying is ruled out because each copy would
    // release the hold once more when destroyed.
    RedrawHold() { setupScreens().HoldMapRedraws(); }
    ~RedrawHold() { setupScreens().ReleaseMapRedraws(); }
    RedrawHold(const RedrawHold&) = delete;
    RedrawHold& operator=(const RedrawHold&) = delete;
};

} // namespace

// Returns 1 only with a live connection. The profile dialog gets one chance to connect, and the
// state is read again because closing the dialog does not prove success.
int TraverseCtrl::connectFirst() {
    T2* t2 = driver();
    if (!t2) return 0;
    if (t2->IsConnected() != 1) setupScreens().RunProfileDialog();
    return t2->IsConnected() == 1 ? 1 : 0;
}

// Fills m_setup with the starting values for the dialog. Points given by the caller come first,
// then those of the set-up in force, and last the traverse, which may move both points on by one
// leg.
void TraverseCtrl::prepareSetup(int code, CgPoint* occupied, CgPoint* backsight) {
    COrientate& o = m_setup.m_orientate;
    o.Reset();
    o.m_station = occupied;
    o.m_backsight = backsight;
    o.m_instrumentHeight = 0.0;
    o.m_heightSet = 1;
    o.m_backsightAzimuth = 0.0;
    o.m_orientationSet = 1;
    m_setup.m_fromTraverse = 0;
    const bool withBacksight = code != kSetupDisto;
    if (withBacksight) m_setup.m_backsightByAzimuth = 0;
    const COrientate inForce = CopySetup();
    // Without a given station the set-up in force is repeated with its station and azimuth. The
    // instrument height is read back from the driver, which keeps it in metres, and converted to
    // the project unit.
    if (!occupied && inForce.m_station) {
        o.m_station = inForce.m_station;
        T2* t2 = driver();
        const double metres = t2 ? t2->GetTargetHeight(T2::kInstrumentHeightKind) : 0.0;
        o.m_instrumentHeight = utility().ConvertLength(metres, kMetres, kProjectUnit);
        o.m_backsightAzimuth = inForce.m_backsightAzimuth;
        m_setup.m_backsightByAzimuth = 1;
    }
    if (withBacksight) {
        if (!o.m_backsight && inForce.m_backsight) o.m_backsight = inForce.m_backsight;
        // A known backsight point takes precedence over an azimuth, so the flag set above is
        // cleared again.
        if (o.m_backsight) m_setup.m_backsightByAzimuth = 0;
    }
    // The traverse moves forward: on the last leg's station the set-up goes to its foresight.
    const TravStat& leg = m_status->travStat;
    CgPoint* lastStation = projectPoint(leg.stationPnt.GetIdTxt());
    CgPoint* lastForesight = projectPoint(leg.forePnt.GetIdTxt());
    // If the last leg ran from station 1 to foresight 2 and the chosen station is still 1, the
    // set-up becomes station 2 with backsight 1. This also replaces points given by the caller.
    // Names are compared, not pointers.
    if (lastStation && lastForesight && o.m_station && o.m_station->getName() == lastStation->getName()) {
        o.m_station = lastForesight;
        o.m_backsight = lastStation;
        m_setup.m_backsightByAzimuth = 0;
    }
    setupScreens().ClearMapArrow();
}

void TraverseCtrl::SuspendLock() {
    // Cleared first so that a mark left from an earlier set-up cannot start a prism search in
    // ApplySetup. It becomes 1 only when the lock is really released below.
    m_lockSuspended = 0;
    T2* t2 = driver();
    if (!t2 || t2->IsTracking() == 0) return;
    // The robot's internal radio keeps its lock through the set-up.
    if (t2->GetModelCode() == kInternalRadioRobot && t2->GetTSProfile() &&
        t2->GetRadio().GetLinkType() == CRadio::kInternal)
        return;
    t2->SetLock(0);
    m_lockSuspended = 1;
}

// Entry point for every step of the set-up. The steps that open a dialog need a connection first;
// those that arm the bar return at once, and the shot arrives later in a separate call with an
// observed code. Between the calls the state is kept in m_setup and the two backsight counters.
void TraverseCtrl::SetupStation(int code, const structOrientate* record, const Shot* observation,
                                CgPoint* occupied, CgPoint* backsight) {
    switch (code) {
    case kSetupStart:
    case kSetupForSets:
        if (connectFirst() != 1) return;
        prepareSetup(code, occupied, backsight);
        setupScreens().OpenSetupDialog(m_setup, code == kSetupForSets ? 1 : 0);
        return;
    case kSetupMultiBacksight:
        if (connectFirst() != 1 || setupScreens().OpenMultiBacksight() != 1) return;
        // A count of zero makes nextBacksight read the station and the instrument height afresh
        // before the first backsight.
        m_backsightCount = 0;
        setupScreens().ShowMultiBacksight();
        bar().SetObservationKind(kBarAnglesOnly);
        return;
    case kSetupObserveBacksight:
        observeBacksight();
        return;
    case kSetupNextBacksight:
        nextBacksight();
        return;
    case kSetupBacksightObserved:
        backsightObserved(record, observation);
        return;
    case kSetupMultiBacksightObserved:
        multiBacksightObserved(observation);
        return;
    case kSetupMultiBacksightDone:
        multiBacksightDone(record);
        return;
    case kSetupCancel:
        cancelSetup();
        return;
    case kSetupDisto:
        if (connectFirst() != 1) return;
        prepareSetup(code, occupied, backsight);
        setupScreens().OpenDistoSetupDialog(m_setup);
        return;
    case kSetupDistoDone: {
        structOrientate taken;
        // If no record is handed over, m_setup stands as it is and is still drawn and used.
        if (setupScreens().TakeDistoSetupRecord(taken) == 1) {
            setupScreens().SetMapPrompt(CString());
            m_setup = taken;
            setupScreens().DeleteDistoSetupDialog();
        }
        RedrawHold hold;
        DrawOrientation(&m_setup.m_orientate);
        setupScreens().ClearMapArrow();
        bar().SetMode(kBarPlain);
        return;
    }
    case kSetupDistoObserved: {
        {
            // The block ends the hold before the shot is worked up, so the map is redrawn before
            // ApplySetup can show a message or a question.
            RedrawHold hold;
            setupScreens().DeleteDistoSetupDialog();
            setupScreens().ClearMapArrow();
            bar().ResetMode();
        }
        if (!observation) return;
        if (record) m_setup = *record;
        m_setup.m_orientate.m_backsightShot = *observation;
        m_setup.m_orientate.m_backsightObserved = 1;
        ComputeBacksightCheck(m_setup);
        // This path applies the shot directly, without the result dialog, and with force 0 the
        // turn limit holds.
        ApplySetup(0, 0.0, 0);
        return;
    }
    default:
        return;
    }
}

void TraverseCtrl::observeBacksight() {
    structOrientate taken;
    // The record is copied out before its dialog is deleted. If none is handed over, m_setup is
    // used as it stands.
    if (setupScreens().TakeSetupRecord(taken) == 1) {
        m_setup = taken;
        setupScreens().DeleteSetupDialog();
    }
    // Pending mode 0 means that a start of multiple sets is waiting for this set-up, and the
    // prompt says so.
    const int forSets = bar().GetPendingMode() == 0;
    setupScreens().SetMapPrompt(text(forSets ? kTextObserveSetsBacksight : kTextObserveBacksight));
    RedrawHold hold;
    DrawOrientation(&m_setup.m_orientate);
    setupScreens().ClearMapArrow();
    bar().SetMode(kBarSetupBacksight);
}

// Ends the bar's current mode with its prompt and arrow. The observed steps call this before they
// test the shot, so a missing shot cannot leave the bar armed.
void TraverseCtrl::leaveBarMode() {
    RedrawHold hold;
    setupScreens().SetMapPrompt(CString());
    setupScreens().ClearMapArrow();
    bar().ResetMode();
}

void TraverseCtrl::backsightObserved(const structOrientate* record, const Shot* observation) {
    leaveBarMode();
    if (!observation) return;
    if (record) m_setup = *record;
    m_setup.m_orientate.m_backsightShot = *observation;
    m_setup.m_orientate.m_backsightObserved = 1;
    ComputeBacksightCheck(m_setup);
    // The user judges a copy. It reaches m_setup on a store or a repeated observation; a cancel or
    // a step back drops it.
    structOrientate judged = m_setup;
    switch (setupScreens().RunResultDialog(judged)) {
    case CSetupScreensServices::kResultStore:
        m_setup = judged;
        ApplySetup(0, 0.0, 0);
        setupScreens().DeleteSetupDialog();
        return;
    case CSetupScreensServices::kResultCancel:
        SetupStation(kSetupCancel);
        return;
    case CSetupScreensServices::kResultBack:
        // Going back runs prepareSetup again, so the dialog opens with fresh starting values, not
        // with the rejected observation.
        SetupStation(kSetupStart);
        return;
    default:
        // The judged record is kept here, so settings changed in the result dialog hold for the
        // repeated backsight.
        m_setup = judged;
        SetupStation(kSetupObserveBacksight);
        return;
    }
}

// Clears the screens of every kind of set-up but does not touch m_setup, which the multiple sets
// rely on when they call this after taking the record.
void TraverseCtrl::cancelSetup() {
    m_multiBacksightIndex = 0;
    setupScreens().DeleteSetupDialog();
    setupScreens().DeleteMultiBacksight();
    {
        RedrawHold hold;
        DrawOrientation();
        setupScreens().SetMapPrompt(CString());
        setupScreens().ClearMapArrow();
    }
    // A multiple-sets start that waited for this set-up is withdrawn.
    if (bar().GetPendingMode() == 0) bar().SetPendingMode(-1);
}

void TraverseCtrl::nextBacksight() {
    CSetupScreensServices& s = setupScreens();
    COrientate& o = m_setup.m_orientate;
    // Station and height are read once, before the first backsight. Later calls change only the
    // backsight, so the whole round shares one station.
    if (m_backsightCount == 0) {
        o.Reset();
        o.m_instrumentHeight = s.GetMultiBacksightHeight();
        o.m_heightSet = 1;
        o.m_station = projectPoint(s.GetMultiBacksightStation());
    }
    // Once all the listed backsights have been requested, a further call changes nothing.
    if (m_backsightCount >= s.GetMultiBacksightCount()) return;
    const CString id = s.GetMultiBacksightId(m_backsightCount);
    o.m_backsight = projectPoint(id);
    s.SetMapPrompt(L"Observe BS: " + id);
    ++m_backsightCount;
    RedrawHold hold;
    DrawOrientation(&o);
    s.ClearMapArrow();
    bar().SetMode(kBarMultiBacksight);
}

void TraverseCtrl::multiBacksightObserved(const Shot* observation) {
    leaveBarMode();
    if (!observation) return;
    CSetupScreensServices& s = setupScreens();
    s.AddMultiBacksightObservation(*observation);
    // The index counts observed backsights, while m_backsightCount counts requested ones. With
    // three backsights the shots at index 0 and 1 request the next, and the one at index 2 fails 2
    // + 1 < 3 and shows the results.
    if (m_multiBacksightIndex + 1 < s.GetMultiBacksightCount()) {
        ++m_multiBacksightIndex;
        SetupStation(kSetupNextBacksight);
        return;
    }
    s.ShowMultiBacksight();
}

// Judges a backsight already observed elsewhere. Returns 1 when it was stored, 0 when cancelled
// and 2 for any other choice; with 2 the bar keeps its mode.
int TraverseCtrl::ShowBacksightResult(const structOrientate& record, const Shot& observation) {
    m_setup = record;
    m_setup.m_orientate.m_backsightShot = observation;
    m_setup.m_orientate.m_backsightObserved = 1;
    ComputeBacksightCheck(m_setup);
    structOrientate judged = m_setup;
    const int result = setupScreens().RunResultDialog(judged);
    if (result == CSetupScreensServices::kResultStore) {
        m_setup = judged;
        // Force 1 lets setCircle accept a turn beyond the limit.
        ApplySetup(0, 0.0, 1);
        DrawOrientation();
    }
    if (result != CSetupScreensServices::kResultStore && result != CSetupScreensServices::kResultCancel)
        return 2;
    leaveBarMode();
    return result == CSetupScreensServices::kResultStore ? 1 : 0;
}

void TraverseCtrl::ComputeBacksightCheck(structOrientate& r) {
    // All results start undefined, so an early return leaves no figures from a previous check, and
    // writeSetupNotes skips what was not computed.
    r.m_gridDistance = r.m_distanceDiff = r.m_backsightElevation = r.m_elevationDiff = r.m_verticalDiff =
        UNDEFINED_VALUE;
    const COrientate& o = r.m_orientate;
    const CgPoint* station = o.m_station;
    const CgPoint* backsight = o.m_backsight;
    if (!station || !backsight) return;
    const Shot& shot = o.m_backsightShot;
    const double grid = station->Distance(backsight, 0);
    if (defined(shot.slopeDist)) {
        r.m_gridDistance = grid;
        r.m_distanceDiff = hdist(&shot) - grid;
        // Height difference from station to backsight. With an instrument height of 1.6, a
        // vertical distance of 2.0 and a target height of 1.5 it is 2.1; a station at 100.0 then
        // gives a backsight elevation of 102.1, and a known 102.0 leaves a difference of 0.1.
        r.m_verticalDiff = o.m_instrumentHeight + vdist(&shot) - shot.targetHgt;
    } else {
        // Without a measured distance the known distance between the points stands in for it: 100
        // at a zenith angle of 45 gives a rise of 100. No distance difference is set, as there is
        // nothing to compare.
        r.m_verticalDiff = grid / std::tan(shot.zenith * angles::kSurveyRadiansPerDegree) +
                           o.m_instrumentHeight - shot.targetHgt;
    }
    // Without a station elevation there is no backsight elevation to compute.
    if (defined(station->getElevation())) {
        r.m_backsightElevation = station->getElevation() + r.m_verticalDiff;
        if (defined(backsight->getElevation()))
            r.m_elevationDiff = r.m_backsightElevation - backsight->getElevation();
    }
    const TravStat& leg = m_status->travStat;
    // The reciprocal figures are made only when the set-up stands on the last leg's foresight. An
    // empty foresight name is excluded first.
    if (leg.forePnt.GetIdTxt().IsEmpty() || station->getName().CompareNoCase(leg.forePnt.GetIdTxt()) != 0)
        return;
    r.m_fromTraverse = 1;
    // The rise of the line of sight from the last station to the target on this one, with the
    // mean of the two measured height differences.
    const double meanHalf = defined(r.m_elevationDiff) ? 0.5 * r.m_elevationDiff : 0.0;
    // With 2.1 measured back to the last station, a difference of 0.1, and the last leg's target
    // at 1.5 and instrument at 1.6, the rise is (1.5 - 1.6) - (2.1 - 0.05) = -2.15.
    const double rise = (leg.foreShot.targetHgt - leg.instHgt) - (r.m_verticalDiff - meanHalf);
    // For a downward sight the arctangent is negative and 180 is added: a distance of 100 and a
    // rise of -2.15 give -88.77, that is a zenith angle of 91.23.
    double zenith = std::atan(grid / rise) * angles::kDegreesPerRadian;
    if (zenith < 0) zenith += 180.0;
    r.m_reciprocalShot.InitShot(leg.foreShot.hzCircle, zenith, std::sqrt(grid * grid + rise * rise),
                                leg.foreShot.targetHgt);
}

// Rebuilds the last leg's set-up from the traverse state, reduces the reciprocal shot from it and
// stores the foresight again with the averaged height. If the set-up is incomplete or the
// reduction fails, it returns before anything is stored.
void TraverseCtrl::StoreReciprocalLeg(structOrientate& r) {
    TravStat& leg = m_status->travStat;
    COrientate last;
    last.m_station = projectPoint(leg.stationPnt.GetIdTxt());
    last.m_backsight = projectPoint(leg.backPnt.GetIdTxt());
    last.m_backsightAzimuth = leg.backAzimuth;
    last.m_instrumentHeight = leg.instHgt;
    last.m_backsightShot = leg.backShot;
    last.m_orientationSet = last.m_backsightObserved = last.m_heightSet = 1;
    T2* t2 = driver();
    if (!t2 || last.IsComplete(1) != 1) return;
    Pnt foresight = leg.forePnt;
    if (t2->ReduceObservation(r.m_reciprocalShot, &foresight, 0, &last) != 1) return;
    // The name and description are set again after the reduction, so the point goes back into the
    // project and the leg under its own name.
    foresight.SetIdTxt(leg.forePnt.GetIdTxt(), nullptr);
    foresight.SetDesc(leg.forePnt.GetDesc(), nullptr);
    leg.forePnt = foresight;
    StoreAttributes attributes;
    attributes.role = kRoleMeasured;
    CStorePointServices::Current().StorePoint(foresight, 1, attributes, 0);
    if (CTDSRaw* raw = CStorePointServices::Current().GetRawFile()) {
        raw->WriteNote(text(kTextReciprocalNote));
        raw->WriteLineOfSight(leg.instHgt, r.m_reciprocalShot.targetHgt, 1);
        // The set-up record precedes the traverse record, which is observed from it.
        raw->WriteSetup(&leg.stationPnt, &leg.backPnt, leg.backAzimuth, leg.backShot, 0);
        raw->WriteTraverse(leg.stationPnt, foresight, r.m_reciprocalShot, 0);
    }
    // The stored foresight, now this set-up's station, has taken up half of the difference, so
    // half remains: 0.1 becomes 0.05.
    if (defined(r.m_elevationDiff)) r.m_elevationDiff *= 0.5;
}

// Returns 1 when the circle is set, otherwise 0 with the reason in failure. The driver must not be
// null; ApplySetup tests it before calling.
int TraverseCtrl::setCircle(structOrientate& w, int useValue, double value, int force, CString& failure) {
    T2* t2 = driver();
    Shot& backsight = w.m_orientate.m_backsightShot;
    Shot now;
    int error = 0;
    // The present direction is read first, because the telescope may have moved slightly since the
    // backsight was observed.
    if (t2->Measure(&now, kAnglesOnly, nullptr, &error, 0) != 1) {
        failure = text(kTextAnglesFailed);
        return 0;
    }
    // Here the value is an addition to the present reading, as for the mean of several backsights.
    // The turn limit does not apply, and the backsight shot is left as the caller set it.
    if (useValue == 1) {
        if (t2->SetHorizontalAngle(normang(now.hzCircle + value), nullptr) == 1) return 1;
        failure = text(kTextTurned);
        return 0;
    }
    // The size of the turn counts: turned back by as much fails like turned on.
    const double turned = difazm(backsight.hzCircle, now.hzCircle);
    // A backsight at 45.000 and a present reading of 45.010 pass; 45.030 fails unless forced.
    // Written with the negation, the test also refuses a turn that is not a number.
    if (!(std::fabs(turned) < kTurnLimitDegrees) && force != 1) {
        failure = text(kTextTurned);
        return 0;
    }
    // The small turn is carried over, so the backsight itself gets the exact value. With an
    // azimuth of 120, a backsight at 45.000 and a reading of 45.010 the circle is set to 120.010;
    // with circle to zero it is set to 0.010.
    const double sinceBacksight = now.hzCircle - backsight.hzCircle;
    const double target = normang(w.m_circleMode == structOrientate::kCircleToAzimuth
                                      ? w.m_orientate.m_backsightAzimuth + sinceBacksight
                                      : sinceBacksight);
    if (t2->SetHorizontalAngle(target, nullptr) == 1) {
        if (bar().GetPendingMode() == 0) w.m_circleReading = target;
        // The shot is rewritten to what the backsight reads on the new circle, so later reductions
        // use one circle position throughout.
        backsight.hzCircle =
            w.m_circleMode == structOrientate::kCircleToAzimuth ? w.m_orientate.m_backsightAzimuth : 0.0;
        w.m_orientate.m_backsightObserved = 1;
        return 1;
    }
    // The instrument may have set the circle without saying so: the reading tells.
    Shot again;
    if (t2->Measure(&again, kAnglesOnly, nullptr, &error, 0) == 1 &&
        std::fabs(difazm(target, again.hzCircle)) < kTurnLimitDegrees) {
        backsight.hzCircle = again.hzCircle;
        w.m_orientate.m_backsightObserved = 1;
        return 1;
    }
    failure = text(kTextCircleNotSet);
    return 0;
}

// Offers to store the observed backsight as a new point. That makes sense only when the direction
// came from an azimuth and a distance was measured, as otherwise the point is known already or has
// no position.
void TraverseCtrl::offerBacksightPoint(structOrientate& w, int& storedBacksight) {
    const Shot shot = w.m_orientate.m_backsightShot;
    if (w.m_backsightByAzimuth != 1 || !defined(shot.slopeDist)) return;
    CString title = text(kTextSetupTitle);
    if (CT2Services::Current().GetInstType() == T2::kInstDisto) title += text(kTextDistoSuffix);
    if (CProjectPromptServices::Current().AskYesNo(title, text(kTextStoreBacksight)) != 1) return;
    T2* t2 = driver();
    // The reduction uses the set-up in force, so ApplySetup must have called SetSetup before it
    // comes here.
    COrientate inForce = CopySetup();
    Pnt point;
    if (!t2 || t2->ReduceObservation(shot, &point, 0, &inForce) != 1) return;
    point.SetIdTxt(GetNextPointId(), nullptr);
    point.SetDesc(CStorePointServices::Current().GetTextSetting(L"BsDesc"), nullptr);
    Shot edited = shot;
    int sideshot = 1;
    CgPoint* stored = nullptr;
    if (CTraverseCtrlServices::Current().EditPoint(point, kFlagsStoreBacksight, edited, sideshot, stored) !=
        CTraverseCtrlServices::kStored)
        return;
    // The editor may store the point without returning it; it is then looked up by its id.
    if (!stored) stored = projectPoint(point.GetIdTxt());
    storedBacksight = 1;
    w.m_orientate.m_backsight = stored;
    inForce.m_backsight = stored;
    inForce.m_backsightShot = shot;
    inForce.m_backsightObserved = 1;
    // The new point becomes the backsight of the set-up in force, and the set-up is written to the
    // raw file again after the sideshot that defines the point.
    SetSetup(inForce);
    DrawOrientation(&w.m_orientate);
    if (CTDSRaw* raw = CStorePointServices::Current().GetRawFile()) {
        const Pnt* occupied = inForce.GetStationPnt();
        raw->WriteSideshot(occupied ? *occupied : Pnt(), point, shot, 0);
        raw->WriteCurrentSetup();
    }
}

void TraverseCtrl::writeSetupNotes(const structOrientate& w, int storedBacksight) {
    CTDSRaw* raw = CStorePointServices::Current().GetRawFile();
    if (!raw) return;
    const Shot& shot = w.m_orientate.m_backsightShot;
    raw->WriteNote(text(kTextBacksightSummary));
    CString observation = text(kTextObservation) + text(kTextHorizontal) + angleText(shot.hzCircle) +
                          text(kTextZenith) + angleText(shot.zenith);
    if (defined(shot.slopeDist))
        observation += text(kTextSlope) + lengthText(shot.slopeDist) + text(kTextHorizontalDistance) +
                       lengthText(hdist(&shot));
    raw->WriteNote(observation + text(kTextTargetHeight) + lengthText(shot.targetHgt));
    // The stored case is tested first, because a point stored just now is also set as m_backsight
    // and would otherwise be reported as one known beforehand.
    const UINT kind = storedBacksight             ? kTextBacksightStored
                      : w.m_orientate.m_backsight ? kTextBacksightPoint
                                                  : kTextBacksightAzimuth;
    raw->WriteNote(text(kTextBacksightKind) + text(kind));
    if (defined(w.m_gridDistance)) {
        raw->WriteNote(text(kTextKnownDistance) + lengthText(w.m_gridDistance));
        raw->WriteNote(text(kTextDistanceDiff) + lengthText(w.m_distanceDiff));
    }
    if (defined(w.m_backsightElevation)) {
        raw->WriteNote(text(kTextBacksightElevation) + lengthText(w.m_backsightElevation));
        raw->WriteNote(text(kTextElevationDiff) + lengthText(w.m_elevationDiff));
    }
}

// Puts m_setup in force: circle, instrument height, set-up, raw records and then the next bar
// mode. Returns 1 when applied. On 0 the set-up in force is not replaced, and the user has seen
// the reason.
int TraverseCtrl::ApplySetup(int useValue, double value, int force) {
    structOrientate& w = m_setup;
    // This comes first because it halves the elevation difference, which the notes further down
    // report.
    if (w.m_storeReciprocal == 1) StoreReciprocalLeg(w);
    const int pending = bar().GetPendingMode();
    // The original reading is saved for the waiting sets before setCircle can rewrite the
    // backsight shot.
    if (pending == 0) w.m_circleReading = w.m_orientate.m_backsightShot.hzCircle;
    const int type = CT2Services::Current().GetInstType();
    CString title = text(kTextSetupTitle);
    if (type == T2::kInstDisto) title += text(kTextDistoSuffix);
    T2* t2 = driver();
    // Starts at 1, so an instrument whose circle cannot be set, or is to be left alone, still
    // counts as applied.
    int applied = 1;
    const bool setsCircle = t2 && t2->CanSetHorizontalAngle() == 1 &&
                            w.m_circleMode != structOrientate::kCircleLeft &&
                            (type == T2::kInstTotalStation || type == T2::kInstDisto);
    if (setsCircle) {
        CProgressWnd* progress = t2->ShowProgress(0, 1, text(kTextPleaseWait), text(kTextPleaseWait));
        CString failure;
        applied = setCircle(w, useValue, value, force, failure);
        // The progress window is closed before the message, so it does not stay open while the
        // user reads it.
        if (progress) t2->HideProgress();
        if (applied != 1) CProjectPromptServices::Current().ShowMessage(title, failure);
    }
    if (applied == 1) {
        if (t2)
            t2->SetTargetHeight(
                utility().ConvertLength(w.m_orientate.m_instrumentHeight, kProjectUnit, kMetres),
                T2::kInstrumentHeightKind);
        m_status->lastShot = w.m_orientate.m_backsightShot;
        COrientate inForce = w.m_orientate;
        inForce.m_orientationSet = inForce.m_backsightObserved = inForce.m_heightSet = 1;
        // This must come before the raw records and the backsight offer, since both work from the
        // set-up in force and not from m_setup.
        SetSetup(inForce);
        if (CTDSRaw* raw = CStorePointServices::Current().GetRawFile()) {
            raw->WriteNote(text(kTextSetupNote));
            raw->WriteCurrentSetup();
        }
        int storedBacksight = 0;
        offerBacksightPoint(w, storedBacksight);
        writeSetupNotes(w, storedBacksight);
    }
    // A waiting start of multiple sets takes over here, so the prism search and the default
    // measuring mode below are skipped.
    if (pending == 0) {
        setupScreens().StartMultiSets();
        return applied;
    }
    // The prism is searched again if SuspendLock released it or a relock was asked for, but only
    // after the set-up has been applied.
    if (applied == 1 && t2 && (m_lockSuspended == 1 || m_relockRequested)) {
        m_relockRequested = 0;
        int cancelled = 0;
        t2->SearchPrism(0, nullptr, &cancelled, nullptr, 0);
    }
    // The bar returns to its default mode after a failed set-up too, so it does not stay in the
    // backsight mode.
    bar().SetMode(m_defaultMeasureMode);
    return applied;
}
