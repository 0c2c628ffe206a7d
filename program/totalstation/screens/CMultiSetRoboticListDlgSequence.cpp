// The robotic sets as a sequence driven by readings: the order of the targets set by set and face
// by face for the four face orders, the turn to the next target on the due face, the automatic
// reading where the captured prism is in use, and the end of each set.
#include "program/survey/CSurveyUtilityServices.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetReadings.h"
#include "program/totalstation/measure/CMultiSetScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CMultiSetInstrumentTarget.h"
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTextWrongReading = 16781;
constexpr UINT kTextNotPrism = 16784;

T2* driver() {
    return CT2Services::Current().GetDriver();
}

TraverseCtrl* controller() {
    return TraverseCtrl::Registered();
}

// Counts the list's own calls so that a deletion asked for inside one waits for its return.
class CallScope {
public:
    // The counter is held by reference and nests: AddMeasurement makes it 1, and a StartSet
    // reached through endSet makes it 2. The destructor writes to the list, so the list has to
    // outlive its outermost call.
    explicit CallScope(int& depth) : depth_(depth) { ++depth_; }
    ~CallScope() { --depth_; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    int& depth_;
};

// A zenith below 180 degrees is face 1 and one above is face 2: 92 is on face 1, 268 on face 2.
// Exactly 180 is on neither, so AddMeasurement refuses it.
bool onFace(double zenith, int face) {
    return face == 1 ? zenith < 180.0 : zenith > 180.0;
}

} // namespace

// The driver's count wins over the list's copy, so a count changed during a run is picked up when
// StartSet next refreshes m_numberOfSets.
int CMultiSetRoboticListDlg::setsInUse() const {
    T2* t2 = driver();
    return t2 ? t2->m_multiSetCount : m_numberOfSets;
}

// One-based, with 0 for no current target. advancePaired tests whether this position is odd or
// even, so the base matters.
int CMultiSetRoboticListDlg::GetCurrentIndex() const {
    return m_current ? m_targets.IndexOf(m_current) + 1 : 0;
}

void CMultiSetRoboticListDlg::SetStopped(int stopped) {
    m_stopped = stopped;
    T2* t2 = driver();
    if (t2 && t2->GetAtrState() == 1) t2->SetAtr(0);
}

void CMultiSetRoboticListDlg::SetManualRun(int manual) {
    m_autoRun = manual ? 0 : 1;
    if (T2* t2 = driver()) t2->SetMultiSetAutoRun(m_autoRun);
}

// The run mode is set before StartSet, which ends in a turn that depends on m_autoRun. Auto read
// is switched on for a manual run too, but turnToTarget returns before measuring unless m_autoRun
// is 1.
void CMultiSetRoboticListDlg::StartNextSet(int manual) {
    CallScope scope(m_callDepth);
    SetManualRun(manual);
    if (T2* t2 = driver()) t2->SetMultiSetAutoRead(1);
    m_numberOfSets = setsInUse();
    StartSet(m_currentSet + 1);
}

// Begins at the backsight with the iterator on index 1, the target after it, and ends in the turn
// to the first pointing due. The end and wrap flags are cleared first, since the advance methods
// would otherwise take the new set for one in its last part.
void CMultiSetRoboticListDlg::StartSet(int set) {
    CallScope scope(m_callDepth);
    m_endOfList = 0;
    m_wrapped = 0;
    m_numberOfSets = setsInUse();
    if (T2* t2 = driver()) m_method = t2->m_multiSetMethod;
    m_numberOfTargets = m_targets.GetCount();
    m_currentSet = set;
    if (m_targets.GetCount() == 0) return;
    m_current = m_targets.GetBacksight();
    if (m_targets.GetCount() > 1) m_iterator = 1;
    TurnAngles angles;
    getTurnAngles(*m_current, angles);
    if (m_current->face1Count == 1 && m_current->face2Count <= 0) CaptureTarget();
    applyPointTarget();
    CMeasuringBarServices::Current().RefreshTarget();
    // In the facewise orders a backsight whose face 1 count already equals the set is passed over.
    // In set 1 with the backsight read once (1 == 1) the set starts at index 1. With three targets
    // the iterator then moves to 2; with two, index 1 is also the last and m_endOfList is set.
    if ((m_method == 2 || m_method == 3) && m_current->face1Count == set) {
        if (m_targets.GetCount() > 1) {
            m_current = m_targets.GetAt(1);
            m_expectedFace = 1;
            if (m_targets.GetCount() > 2)
                m_iterator = 2;
            else
                m_endOfList = 1;
        } else {
            m_endOfList = 1;
        }
        // Cleared so that no backsight angles remain if getTurnAngles finds none for the new
        // target.
        angles = TurnAngles();
        getTurnAngles(*m_current, angles);
    }
    m_currentIndex = GetCurrentIndex();
    // m_expectedFace goes in by reference and comes back as the face due, for instance 2 in a
    // paired order when the backsight already has its face 1 reading of set 1.
    turnToTarget(angles, 1, m_expectedFace, *m_current);
}

void CMultiSetRoboticListDlg::AddMeasurement(const Shot& shot) {
    CallScope scope(m_callDepth);
    if (!m_current) return;
    // The tests run left to right, so AddObservation is reached only by a reading with both angles
    // on the expected face. After a refusal the target and face are unchanged and the same
    // pointing stays due.
    const bool accepted = shot.hzCircle != UNDEFINED_VALUE && shot.zenith != UNDEFINED_VALUE &&
                          onFace(shot.zenith, m_expectedFace) && AddObservation(m_current->name, shot) == 1;
    if (!accepted) {
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(CString(CLoadStr(kTextWrongReading)));
        return;
    }
    // Works on m_current, so it has to come before advance moves on to another target.
    CaptureTarget();
    // The completion menu may end the run from inside; the stop flag then says so.
    if (advance() != 1 || m_stopped) return;
    m_currentIndex = GetCurrentIndex();
    turnToNext(m_expectedFace);
}

// m_endOfList goes up on reaching the last target, before that target is read, and the iterator
// then rests on its index. With three targets, a step at iterator 2 selects the last one, leaves 2
// and sets the flag; advanceFacewise relies on that resting index.
void CMultiSetRoboticListDlg::stepForward() {
    structMSRoboticListRec* next = m_targets.GetAt(m_iterator);
    if (!next) {
        m_endOfList = 1;
        return;
    }
    m_current = next;
    if (m_iterator + 1 < m_targets.GetCount())
        ++m_iterator;
    else
        m_endOfList = 1;
}

// Returns 0 on both ways out, which keeps AddMeasurement from turning once more. turnBack matters
// only after the last set.
int CMultiSetRoboticListDlg::endSet(bool turnBack) {
    // The next set has turned to its first target already; after the last one nothing is due.
    if (m_currentSet < m_numberOfSets) {
        m_expectedFace = 1;
        StartSet(m_currentSet + 1);
        return 0;
    }
    if (turnBack) turnToFirstObservation(1);
    if (TraverseCtrl* c = controller()) c->RunMultiSet(TraverseCtrl::kSetsCompletionMenu);
    return 0;
}

// A result of 1 means that m_current and m_expectedFace name a pointing still to be made; 0 means
// that the caller must not turn. Methods 0 and 1 finish both faces of a target before the next
// one, 2 and 3 read face 1 through the whole list first.
int CMultiSetRoboticListDlg::advance() {
    if (m_method == 0 || m_method == 1) return advancePaired();
    if (m_method == 2 || m_method == 3) return advanceFacewise();
    return 0;
}

// Method 1 reads face 1 and then face 2 on each target. Method 0 keeps the face between targets:
// with three of them the order is 1, 2 on the first, 2, 1 on the second and 1, 2 on the third. A
// face count equal to the set number marks that face as done.
int CMultiSetRoboticListDlg::advancePaired() {
    structMSRoboticListRec& r = *m_current;
    const int s = m_currentSet;
    const int c1 = r.face1Count;
    const int c2 = r.face2Count;
    if (&r == m_targets.GetBacksight()) {
        if (m_endOfList) return 1;
        if (m_iterator < 0) {
            if (c1 < s)
                m_expectedFace = 1;
            else if (c2 >= s)
                return 0;
            else
                m_expectedFace = 2;
            return 1;
        }
        if (c1 != s || c2 != s) {
            if (c1 < s)
                m_expectedFace = 1;
            else if (c2 < s)
                m_expectedFace = 2;
            return 1;
        }
        if (m_method == 1) {
            m_expectedFace = 1;
            if (c1 == 1 && !r.busy) turnToFirstObservation(1);
        } else {
            m_expectedFace = 2;
        }
        stepForward();
        return 1;
    }
    const int position = GetCurrentIndex();
    if (m_method == 0) {
        if (position % 2 == 1 && c1 == s && c2 < s) return m_expectedFace = 2, 1;
        if (position % 2 == 0 && c2 == s && c1 < s) return m_expectedFace = 1, 1;
    } else if (c1 == s && c2 < s) {
        return m_expectedFace = 2, 1;
    }
    // In method 0 an even position ends on face 1 already, so only an odd one, ending on face 2,
    // needs the turn back. Method 1 ends each target on face 2.
    if (m_endOfList) return endSet(m_method == 1 || position % 2 == 1);
    if (m_iterator < 0) return 1;
    if (m_method == 1) {
        if (c1 == 1 && !r.busy) turnToFirstObservation(1);
        m_expectedFace = 1;
    }
    stepForward();
    if (m_method == 0) m_expectedFace = GetCurrentIndex() % 2 == 1 ? 1 : 2;
    return 1;
}

// Both orders read face 1 from first to last. Method 2 then reads face 2 in the same order, method
// 3 in reverse: positions 1 2 3 are followed by 1 2 3 or by 3 2 1.
int CMultiSetRoboticListDlg::advanceFacewise() {
    structMSRoboticListRec& r = *m_current;
    const int s = m_currentSet;
    T2* t2 = driver();
    const int method = t2 ? t2->m_multiSetMethod : m_method;
    structMSRoboticListRec* backsight = m_targets.GetBacksight();
    auto setEndTest = [&] { return m_current == backsight && m_current->face2Count == s ? endSet(true) : 1; };
    if (&r == backsight) {
        if (!m_endOfList) {
            if (r.face1Count != s) return 1;
            if (m_iterator >= 0) {
                stepForward();
                m_expectedFace = 1;
                return 1;
            }
            if (r.face2Count >= s) return 0;
            m_expectedFace = 2;
            return 1;
        }
        if (method == 2) {
            if (r.face1Count == s && r.face2Count == s) {
                if (m_iterator < 0) return endSet(true);
                stepForward();
                m_expectedFace = 2;
            }
            return 1;
        }
        return method == 3 ? setEndTest() : 1;
    }
    if (!m_endOfList) {
        stepForward();
        m_expectedFace = 1;
        return 1;
    }
    if (method == 2) {
        // Done once per set: index 0 brings the backsight back for face 2, and the flag keeps
        // later calls from starting over.
        if (!m_wrapped) {
            m_iterator = 0;
            m_wrapped = 1;
        }
        if (structMSRoboticListRec* next = m_targets.GetAt(m_iterator)) {
            m_current = next;
            // The iterator stays on the last index, so the call after the last face 2 reading
            // selects the same target again. Its face 2 count then equals the set, which ends the
            // set.
            if (m_iterator + 1 < m_targets.GetCount()) ++m_iterator;
        }
        m_expectedFace = 2;
        return m_current->face2Count == s ? endSet(true) : 1;
    }
    if (method == 3) {
        if (structMSRoboticListRec* next = m_targets.GetAt(m_iterator)) m_current = next;
        m_expectedFace = 2;
        // With three targets the iterator runs 2, 1, 0, -1, starting with the target just read on
        // face 1. At -1 the backsight has only been selected; its face 2 is still due, so
        // setEndTest returns 1 and the set ends after that reading.
        --m_iterator;
        if (m_iterator >= 0) return 1;
        return setEndTest();
    }
    return 1;
}

void CMultiSetRoboticListDlg::turnToNext(int face) {
    // m_current may have changed, so its own target and height have to be in use before the turn,
    // which can start a measurement.
    applyPointTarget();
    CMeasuringBarServices::Current().RefreshTarget();
    if (!m_current) return;
    const int s = m_currentSet;
    const int c1 = m_current->face1Count;
    const int c2 = m_current->face2Count;
    const bool paired = m_method == 0 || m_method == 1;
    int decided = face;
    if (m_current == m_targets.GetBacksight()) {
        if (paired ? c1 < s || c2 < s : face == 1 && c1 < s)
            turnToPoint(*m_current, 1, decided);
        else if (!paired && face == 2 && c2 < s)
            turnToPoint(*m_current, 0, decided);
        return;
    }
    // For targets other than the backsight, turnToTarget takes direction 1 as face 2 in the paired
    // orders and as face 1 in the facewise ones.
    const int direction = paired ? (face == 2 ? 1 : 0) : (face == 1 ? 1 : 0);
    // A face already observed often enough in this set (more sets added later) is not asked
    // for: the other one is due instead.
    if (turnToPoint(*m_current, direction, decided) == 0 &&
        turnToPoint(*m_current, 1 - direction, decided) == 1)
        m_expectedFace = decided;
}

int CMultiSetRoboticListDlg::turnToPoint(structMSRoboticListRec& record, int direction, int& face) {
    TurnAngles angles;
    getTurnAngles(record, angles);
    face = m_expectedFace;
    return turnToTarget(angles, direction, face, record);
}

int CMultiSetRoboticListDlg::getTurnAngles(structMSRoboticListRec& record, TurnAngles& out) {
    record.busy = 1;
    out.isBacksight = CMultiSetInstrumentTarget::Select(record);
    int result = 1;
    // The first reading serves whichever face it was taken on, since turnToTarget changes the face
    // where needed. Coordinates are used only for a target not read yet.
    if (!record.readings.empty()) {
        out.hz = record.readings.front().reading.hzCircle;
        out.zenith = record.readings.front().reading.zenith;
        out.noAngles = 0;
    } else {
        result = 0;
        CgPoint* point = CSurveyUtilityServices::Current().GetPoint(record.name);
        T2* t2 = driver();
        TraverseCtrl* c = controller();
        if (point && t2 && c) {
            Pnt target;
            point->getPnt(target);
            COrientate setup = c->CopySetup();
            Shot shot;
            const Pnt* station = setup.GetStationPnt();
            if (station && t2->ComputeShotToPoint(target, &shot, &setup) == 1) {
                out.zenith = shot.zenith;
                // The azimuth difference from the backsight is added to the circle reading:
                // azimuth 95, backsight azimuth 20 and circle 10 give 85.
                out.hz = normang(azm(station, &target) - setup.m_backsightAzimuth + c->GetCircleReading());
                out.noAngles = 0;
                out.notComputed = 0;
                result = 1;
            }
        }
    }
    record.busy = 0;
    return result;
}

// Returns 0, with neither display nor instrument touched, when the face asked for has its count
// for this set or the method is outside 0 to 3. A paired backsight takes whichever face is still
// short, whatever the direction.
int CMultiSetRoboticListDlg::turnToTarget(const TurnAngles& a, int direction, int& face,
                                          structMSRoboticListRec& record) {
    const int s = m_currentSet;
    const int c1 = record.face1Count;
    const int c2 = record.face2Count;
    const bool paired = m_method == 0 || m_method == 1;
    if (m_method < 0 || m_method > 3) return 0;
    if (a.isBacksight && paired) {
        if (c1 < s)
            face = 1;
        else if (c2 < s)
            face = 2;
    } else if (a.isBacksight) {
        if (direction == 1 ? c1 >= s : c2 >= s) return 0;
        face = direction == 1 ? 1 : 2;
    } else {
        const bool faceTwoFirst = paired == (direction == 1);
        const int count = faceTwoFirst ? c2 : c1;
        if (count >= s) return 0;
        face = faceTwoFirst ? 2 : 1;
    }
    CMultiSetScreensServices::Current().UpdateMultiSetStatus(m_currentSet, m_numberOfSets, m_currentIndex,
                                                             m_numberOfTargets, face, &record, a.noAngles);
    // Without angles, or in a manual run, the pointing is still due and shown, so the result is 1
    // although the instrument does not move.
    if (a.noAngles) return 1;
    double hz = a.hz;
    double zenith = a.zenith;
    if (!onFace(zenith, face)) CMultiSetReadings::ChangeFace(hz, zenith);
    if (m_autoRun != 1) return 1;
    T2* t2 = driver();
    if (t2 && t2->CanTurnTo() == 1) t2->TurnToAngles(hz, zenith, 1, nullptr, nullptr);
    if (isCapturedPrismCurrent() && t2 && t2->m_multiSetAutoRead == 1) {
        CMeasuringBarServices::Current().Measure();
        return 1;
    }
    if (a.notComputed && !record.target.IsPrism()) {
        CPrompt box(GetTitle(), this);
        box.ShowSingleChoice(CString(CLoadStr(kTextNotPrism)));
    }
    return 1;
}

void CMultiSetRoboticListDlg::turnToFirstObservation(int faceOne) {
    if (!m_current || m_current->readings.empty()) return;
    double hz = m_current->readings.front().reading.hzCircle;
    double zenith = m_current->readings.front().reading.zenith;
    if (!onFace(zenith, faceOne ? 1 : 2)) CMultiSetReadings::ChangeFace(hz, zenith);
    if (T2* t2 = driver()) t2->TurnToAngles(hz, zenith, 1, nullptr, nullptr);
}

// The target is copied into the record once, at the first capture; later calls leave that copy
// alone and only let the ATR follow.
void CMultiSetRoboticListDlg::CaptureTarget() {
    if (!m_current) return;
    CTarget* target = CMultiSetInstrumentTarget::Current(*m_current);
    if (target && !m_current->targetCaptured) {
        m_current->targetCaptured = 1;
        m_current->target = *target;
    }
    CMultiSetInstrumentTarget::FollowWithAtr(*m_current);
}

// Brings the record's captured target and height into use. The result is 1 when the current target
// is a prism equal to the captured one, or when there is no current record. The height is set
// before the comparison, which therefore sees the captured height.
int CMultiSetRoboticListDlg::applyPointTarget() {
    if (!m_current) return 1;
    CMultiSetInstrumentTarget::Select(*m_current);
    CMultiSetInstrumentTarget::MakeCapturedCurrent(*m_current);
    T2* t2 = driver();
    int result = 0;
    if (CTarget* current = CMultiSetInstrumentTarget::Current(*m_current)) {
        if (m_current->targetCaptured) current->SetHeight(m_current->target.GetHeight());
        if (m_current->targetCaptured && current->IsPrism()) {
            if (t2) t2->SetDefaultHeight1(m_current->target.GetHeight());
            result = *current == m_current->target ? 1 : 0;
        } else if (m_current->targetCaptured && t2) {
            t2->SetDefaultHeight2(m_current->target.GetHeight());
        }
    }
    CMultiSetInstrumentTarget::FollowWithAtr(*m_current);
    return result;
}

int CMultiSetRoboticListDlg::isCapturedPrismCurrent() {
    if (!m_current) return 1;
    CTarget* current = CMultiSetInstrumentTarget::Current(*m_current);
    return current && current->IsPrism() && m_current->targetCaptured && *current == m_current->target ? 1
                                                                                                       : 0;
}
