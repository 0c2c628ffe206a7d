// The live read-out: the angle poll while it runs, and the hand-over of each observation with the
// last one that carried a distance, prepared for display, to the program's consumers; and the
// tracked prism's position, reduced on the station set-up in force, with its speed and heading.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/WindowSystem.h"
#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

namespace {

constexpr UINT kTextAccuracy = 15247;
constexpr std::uint64_t kStaleMs = 2000;
constexpr int kAccuracyWarning = 4096;
constexpr const wchar_t* kStaleMarker = L"!!! ";
// Unit codes for ConvertLength, which takes the value, the unit it is in and the unit wanted.
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr std::uint32_t kModelPollsOnlyInTracking = 0x10008;

bool unset(double value) {
    return value == UNDEFINED_VALUE;
}

} // namespace

// A poll length of 0 means no read-out. A positive length is sent and must succeed; a negative one
// sends nothing, and the values already stored are handed over.
void T2::PollAngles() {
    if (m_liveUpdate != 1) return;
    const T2Command& poll = m_model.cmdAnglePoll;
    if (poll.length == 0) return;
    if (poll.length > 0 && SendWithRetry(poll.Bytes(), poll.length, m_model.commandSeparator, 0) != 1) return;
    // Taken only after the exchange, because publishLive needs the same mutex to store the values
    // of a reply.
    T2MutexHold hold(m_trackMutex);
    if (!hold.Held()) return;
    Shot observation;
    const double target =
        CT2Services::Current().GetSurveyUtility().ConvertLength(GetTargetHeight(m_measureTargetKind), 1, 0);
    observation.InitShot(m_values.m_trackHz, m_values.m_trackVz, m_values.m_trackDist, target);
    // Read and cleared under the lock, so that each new distance is announced once and one stored
    // meanwhile is not lost.
    const int newDistance = m_values.m_trackNew;
    m_values.m_trackNew = 0;
    PublishLiveReadout(observation, newDistance);
}

void T2::PublishLiveReadout(Shot observation, int newDistance) {
    // The first call fills the kept observation even without a distance, so the dereference below
    // has a value.
    if (!m_keptObservation) m_keptObservation = observation;
    CString marker;
    if (T2StreamsLiveValues(m_model.code) && Clock().Now() - m_values.m_trackTime > kStaleMs)
        marker = kStaleMarker;
    // The whole observation is replaced, not just the distance, so the kept angles and distance
    // belong together.
    if (newDistance == 1) m_keptObservation = observation;
    Shot prepared = *m_keptObservation;
    if (prepared.slopeDist != UNDEFINED_VALUE) {
        // The offset is in metres like the distance and is added before the conversion. Both act
        // on the copy; on the kept observation they would add up with every call. An undefined
        // distance is left alone.
        if (GetTargetProtocol() == 0) prepared.slopeDist += GetPrismOffset(kOtherTarget);
        prepared.slopeDist =
            CT2Services::Current().GetSurveyUtility().ConvertLength(prepared.slopeDist, 1, 0);
    }
    CString message;
    if (m_values.m_replyStatus == kAccuracyWarning) message = CLoadStr(kTextAccuracy);
    CT2Services::Current().HandLiveReadout(observation, prepared, message, marker);
}

// Returns 1 only when UpdateTrackPosition produced a new position, and 0 in every other case.
int T2::PollTrackStatus() {
    const T2Command& poll = m_model.cmdTrackPoll;
    if (!poll.IsPresent() || m_measureMode != 1) return IsContinuousEdmMode() ? UpdateTrackPosition() : 0;
    // This model is polled whatever m_tracking says, so the test comes before the one for
    // tracking.
    if (m_model.code == kModelPollsOnlyInTracking) return SendCommand(poll) == 1 ? UpdateTrackPosition() : 0;
    if (m_tracking != 1) {
        // The map belongs to the user-interface thread; this is the status thread.
        WindowSystem::PostTask([] {
            CT2Services& services = CT2Services::Current();
            if (services.ClearMapArrow() == 1) services.RedrawMap();
        });
        T2MutexHold hold(m_trackMutex);
        // With these undefined, UpdateTrackPosition cannot work out a position from values left
        // over from earlier tracking.
        if (hold.Held()) m_values.m_trackHz = m_values.m_trackVz = m_values.m_trackDist = UNDEFINED_VALUE;
        return 0;
    }
    // A length of kRunTime counts as sent although nothing is sent here; the stored values are
    // used as they are.
    const bool sent = poll.length == T2Command::kRunTime || (poll.length > 0 && SendCommand(poll) == 1);
    return sent ? UpdateTrackPosition() : 0;
}

int T2::UpdateTrackPosition() {
    if (IsOriented() != 1) return 0;
    Shot live;
    {
        // The three values are copied under one hold so that they match. The block ends before the
        // reduction and the services run, so the mutex is not held during them.
        T2MutexHold hold(instType() == kInstDemo ? nullptr : m_trackMutex);
        if (!hold.Held()) return 0;
        live.InitShot(m_values.m_trackHz, m_values.m_trackVz, m_values.m_trackDist, 0);
    }
    if (unset(live.hzCircle) || unset(live.zenith) || unset(live.slopeDist)) return 0;
    CT2Services& services = CT2Services::Current();
    CSurveyUtility& utility = services.GetSurveyUtility();
    // The live shot stays as measured, because PublishLiveReadout adds the prism offset and
    // converts the distance itself; given this copy, it would do both twice.
    Shot shot = live;
    if (GetTargetProtocol() == 0) shot.slopeDist += GetPrismOffset(m_targetKind);
    shot.slopeDist = utility.ConvertLength(shot.slopeDist, kMetres, kProjectUnit);
    shot.targetHgt = utility.ConvertLength(GetTargetHeight(m_measureTargetKind), kMetres, kProjectUnit);
    Pnt point;
    if (ReduceObservation(shot, &point, 0, nullptr) != 1) return 0;
    services.KeepTrackingObservation(shot);

    const std::uint32_t now = std::uint32_t(Clock().Now());
    double speed = 0;
    double heading = 0;
    // The first point has no predecessor, and two points on the same tick would divide by zero;
    // speed and heading then stay 0. Moving 3 m in 1500 ms gives 2 m/s.
    if (m_lastTrackPointTick != 0 && now != m_lastTrackPointTick) {
        heading = azm(&m_values.m_lastTrackPoint, &point);
        const double metres = utility.ConvertLength(
            dist(&m_values.m_lastTrackPoint, &point, cogo_scaleFactor()), kProjectUnit, kMetres);
        speed = metres / ((now - m_lastTrackPointTick) * 0.001);
    }
    m_lastTrackPointTick = now;
    m_values.m_lastTrackPoint = point;
    if (m_liveUpdate == 1) PublishLiveReadout(live, 1);
    services.PostTrackUpdate(point.north, point.east, point.elev, speed, heading);
    if (m_recentreMap == 1) services.PostViewRecenter(point);
    return 1;
}
