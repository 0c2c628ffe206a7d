// The live read-out: the angle poll while it runs, and the hand-over of each observation with the
// last one that carried a distance, prepared for display, to the program's consumers.
#include "program/totalstation/T2.h"

#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/T2MutexHold.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Shot.h"

namespace {

constexpr UINT kTextAccuracy = 15247;
constexpr std::uint64_t kStaleMs = 2000;
constexpr int kAccuracyWarning = 4096;
constexpr const wchar_t* kStaleMarker = L"!!! ";

} // namespace

void T2::PollAngles() {
    if (m_liveUpdate != 1) return;
    const T2Command& poll = m_model.cmdAnglePoll;
    if (poll.length == 0) return;
    // Only a length of 0 ends the poll early. A negative length skips the send, yet the values at
    // hand are still published.
    if (poll.length > 0 && SendWithRetry(poll.Bytes(), poll.length, m_model.commandSeparator, 0) != 1) return;
    T2MutexHold hold(m_trackMutex);
    if (!hold.Held()) return;
    Shot observation;
    const double target =
        CT2Services::Current().GetSurveyUtility().ConvertLength(GetTargetHeight(m_measureTargetKind), 1, 0);
    observation.InitShot(m_values.m_trackHz, m_values.m_trackVz, m_values.m_trackDist, target);
    const int newDistance = m_values.m_trackNew;
    // Cleared under the same hold that copied it, so one measured distance is handed on as new
    // only once.
    m_values.m_trackNew = 0;
    PublishLiveReadout(observation, newDistance);
}

void T2::PublishLiveReadout(Shot observation, int newDistance) {
    // The first observation is kept even without a distance, so that the copy taken below has
    // something to read.
    if (!m_keptObservation) m_keptObservation = observation;
    CString marker;
    // Only a model that streams its values gets the marker: an age of 2000 ms is still fresh, 2001
    // ms is stale.
    if (T2StreamsLiveValues(m_model.code) && Clock().Now() - m_values.m_trackTime > kStaleMs)
        marker = kStaleMarker;
    if (newDistance == 1) m_keptObservation = observation;
    Shot prepared = *m_keptObservation;
    if (prepared.slopeDist != UNDEFINED_VALUE) {
        // The offset goes in before the unit conversion and only into the copy. Adding it to the
        // kept observation would make the distance grow at each read-out that repeats it.
        if (GetTargetProtocol() == 0) prepared.slopeDist += GetPrismOffset(kOtherTarget);
        prepared.slopeDist =
            CT2Services::Current().GetSurveyUtility().ConvertLength(prepared.slopeDist, 1, 0);
    }
    CString message;
    if (m_values.m_replyStatus == kAccuracyWarning) message = CLoadStr(kTextAccuracy);
    CT2Services::Current().HandLiveReadout(observation, prepared, message, marker);
}
