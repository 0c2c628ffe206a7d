// Taking one observation: the demo instrument's typed shot, the live tracking values, or the
// model's sequence of angle, distance and full measurements with target recognition and fine
// pointing; then the prism offset, the range check and the project's unit.
#include "program/totalstation/driver/T2.h"
#include "shared-library/computation/AngleConstants.h"

#include "platform/kits/CProgressWnd.h"
#include "program/link/CLinkClock.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2SingleTry.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"
#include "shared-library/computation/Shot.h"

#include <cmath>
#include <random>

namespace {

constexpr UINT kTextSearching = 15777;
constexpr UINT kTextMeasuringAngles = 15779;
constexpr UINT kTextMeasuringDistance = 15780;
constexpr UINT kTextMeasuring = 15781;
constexpr UINT kTextTrackingTitle = 35509;
constexpr UINT kTextSwitchToTracking = 35510;

constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kBarPlainMeasure = 18;
constexpr unsigned kTrackingSettleMs = 1000;
constexpr std::uint64_t kTrackingStaleMs = 2000;
constexpr int kSearchLockFirst = 1;

bool unset(double value) {
    return value == UNDEFINED_VALUE;
}

// The live read-out is paused while a measurement runs, and back as it was at every exit.
class LivePause {
public:
    explicit LivePause(int& flag) : flag_(flag), saved_(flag) { flag_ = 0; }
    ~LivePause() { flag_ = saved_; }
    LivePause(const LivePause&) = delete;
    LivePause& operator=(const LivePause&) = delete;

private:
    int& flag_;
    int saved_;
};

CSurveyUtility& utility() {
    return CT2Services::Current().GetSurveyUtility();
}

double metresToProject(double metres) {
    return utility().ConvertLength(metres, kMetres, kProjectUnit);
}

} // namespace

int T2::Measure(Shot* shot, int kind, CProgressWnd* progress, int* errorOut, int fineAlways) {
    LivePause pause(m_liveUpdate);
    if (!shot) return 0;
    shot->hzCircle = shot->zenith = shot->slopeDist = UNDEFINED_VALUE;
    if (kind == 0) kind = m_defaultMeasureKind;
    int error = 0;
    int result = 0;
    const bool demo = instType() == kInstDemo;
    if (demo)
        result = measureDemo(*shot, kind, progress, error);
    else if (IsTrackingEdmMode(GetEdmModeIndex()) && kind == kFullObservation)
        result = measureTracking(*shot, progress, error);
    else
        result = measureSteps(*shot, kind, progress, fineAlways, error);
    if (errorOut) *errorOut = error;
    if (result == 1 && kind == kFullObservation) result = finishDistance(*shot, demo);
    shot->targetHgt = metresToProject(GetTargetHeight(m_measureTargetKind));
    return result;
}

int T2::measureDemo(Shot& shot, int kind, CProgressWnd* progress, int& error) {
    if (progress) progress->Hide();
    Shot target;
    double tolerance = 0;
    const bool staking = CMeasuringBarServices::Current().GetMeasureMode() == kBarPlainMeasure &&
                         CT2Services::Current().GetStakeTargetShot(target, tolerance) == 1;
    const Shot preset = staking ? withDemoErrors(target, tolerance) : Shot();
    Shot typed;
    const bool confirmed =
        CT2Services::Current().RunManualShot(kind, staking ? &preset : nullptr, typed) == 1;
    shot.InitShot(typed.hzCircle, typed.zenith, typed.slopeDist, shot.targetHgt);
    m_values.m_hz = m_values.m_trackHz = shot.hzCircle;
    m_values.m_vz = m_values.m_trackVz = shot.zenith;
    m_values.m_slopeDist = m_values.m_trackDist = shot.slopeDist;
    m_lastMeasureText.Empty();
    if (progress) progress->Show();
    if (!confirmed) return 0;
    if (kind == kFullObservation && shot.slopeDist == 0) {
        error = kNoDistance;
        return 0;
    }
    return 1;
}

Shot T2::withDemoErrors(const Shot& target, double tolerance) {
    // A fixed seed: the demo's nth stake shot of a run is off by the same amounts in every run, so
    // that a run given the same input shows the same readings.
    constexpr std::mt19937::result_type kDemoErrorSeed = 20260115;
    static std::mt19937 generator{kDemoErrorSeed};
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const auto draw = [&] { return uniform(generator) * 1.44 * tolerance - 1.2 * tolerance; };
    const double hzError = draw();
    const double zenithError = draw();
    const double distanceError = draw();
    Shot preset;
    preset.InitShot(target.hzCircle + std::atan2(hzError, target.slopeDist) * angles::kDegreesPerRadian,
                    target.zenith + std::atan2(zenithError, target.slopeDist) * angles::kDegreesPerRadian,
                    target.slopeDist + distanceError, target.targetHgt);
    return preset;
}

int T2::measureTracking(Shot& shot, CProgressWnd* progress, int& error) {
    const bool locked = m_tracking == 1;
    if (m_measureMode == 1 && !locked) {
        if (!searchFirst(progress, error)) return 0;
    } else if (m_measureMode != 1) {
        if (!locked || !askForTracking()) {
            m_values.m_replyStatus = 2;
            return 0;
        }
        SetMeasureMode(1, nullptr);
        Clock().Pause(kTrackingSettleMs);
    }
    T2MutexHold hold(m_trackMutex);
    if (!hold.Held()) return 1;
    if (T2StreamsLiveValues(m_model.code) && Clock().Now() - m_values.m_trackTime > kTrackingStaleMs) {
        m_values.m_replyStatus = kNoDistance;
        return 0;
    }
    shot.hzCircle = m_values.m_trackHz;
    shot.zenith = m_values.m_trackVz;
    shot.slopeDist = m_values.m_trackDist;
    const bool complete = !unset(shot.hzCircle) && !unset(shot.zenith) && !unset(shot.slopeDist);
    m_values.m_replyStatus = complete ? 0 : 2;
    return complete ? 1 : 0;
}

bool T2::searchFirst(CProgressWnd* progress, int& error) {
    if (progress) {
        progress->ShowCancelButton(TRUE);
        progress->SetText(CLoadStr(kTextSearching).GetString());
    }
    if (SearchPrism(kSearchLockFirst, progress, nullptr, nullptr, 1) == 1) return true;
    error = kSearchFailed;
    return false;
}

bool T2::askForTracking() {
    CPrompt box{CString(CLoadStr(kTextTrackingTitle))};
    return box.AskYesNo(CString(CLoadStr(kTextSwitchToTracking))) == IDYES;
}

int T2::measureSteps(Shot& shot, int kind, CProgressWnd* progress, int fineAlways, int& error) {
    m_values.m_replyStatus = 0;
    m_values.m_hz = m_values.m_vz = m_values.m_slopeDist = UNDEFINED_VALUE;
    if (searchesBeforeMeasuring(kind) && !searchFirst(progress, error)) return 0;
    const bool wasTracking = m_measureMode == 1;
    if (wasTracking) SetMeasureMode(0, nullptr);
    const int result = measureSequence(shot, kind, progress, fineAlways, error);
    if (wasTracking) SetMeasureMode(1, nullptr);
    return result;
}

bool T2::searchesBeforeMeasuring(int kind) {
    return m_tsProfile->settings.search.autoSearch == 1 && m_tracking != 1 && m_atrOn != 1 &&
           IsReflectorlessMode(GetEdmModeIndex()) == 0 && kind == kFullObservation && IsRobotic() == 1;
}

int T2::measureSequence(Shot& shot, int kind, CProgressWnd* progress, int fineAlways, int& error) {
    const bool full = kind == kFullObservation;
    const bool hasDistance = m_model.cmdMeasureDistance.IsPresent();
    const bool atr = m_atrOn == 1;
    if (atr && (fineAlways == 1 || kind != kAnglesForTurning)) {
        if (m_tracking == 1) CT2Services::Current().SetRelockRequested();
        if (FineAdjust(progress) != 1) {
            error = kSearchFailed;
            return 0;
        }
    }
    const bool anglesFirst = !atr && !(full && !hasDistance);
    const bool anglesLast = atr && (!full || hasDistance);
    if (anglesFirst && !anglesStep(shot, progress, error)) return 0;
    if (full && hasDistance && MeasureDistance(&shot, progress) != 1) return failedStep(error);
    if (full && m_model.cmdMeasureAll.IsPresent() && MeasureAll(&shot, progress) != 1)
        return failedStep(error);
    if (anglesLast && !anglesStep(shot, progress, error)) return 0;
    return 1;
}

bool T2::anglesStep(Shot& shot, CProgressWnd* progress, int& error) {
    if (MeasureAngles(&shot, progress) == 1) return true;
    m_measureError = m_values.m_replyStatus;
    m_measureErrorCode = m_values.m_replyError;
    error = m_values.m_replyError;
    return false;
}

int T2::failedStep(int& error) {
    error = m_values.m_replyError;
    return 0;
}

int T2::finishDistance(Shot& shot, bool demo) {
    const int family = GetTargetProtocol();
    if (family == 0 || family == 6) shot.slopeDist += GetPrismOffset(m_targetKind);
    const CProfileT2::Settings& s = m_tsProfile->settings;
    if (shot.slopeDist < s.edmMin || shot.slopeDist > s.edmMax) {
        m_measureError = kOutOfRange;
        m_measureErrorCode = 0;
        m_values.m_replyStatus = kOutOfRange;
        return 0;
    }
    if (!demo) shot.slopeDist = metresToProject(shot.slopeDist);
    return 1;
}

int T2::MeasureAngles(Shot* shot, CProgressWnd* progress) {
    if (T2IsGeoComRobot(m_model.code) && m_tracking != 1) SetLock(0, nullptr);
    const T2Command& command = m_model.cmdMeasureAngles;
    if (!command.IsPresent()) return 1;
    m_values.m_replyStatus = 256;
    const int send = command.length == T2Command::kRunTime ? 0 : 1;
    const int exchanged =
        SendWithRetry(command.Bytes(), command.length, m_model.commandSeparator, m_model.measureAnglesTimeout,
                      progress, CString(CLoadStr(kTextMeasuringAngles)), nullptr, send);
    if (exchanged != 1 || m_values.m_replyStatus != 0 || unset(m_values.m_hz) || unset(m_values.m_vz))
        return 0;
    if (shot) {
        shot->hzCircle = m_values.m_hz;
        shot->zenith = m_values.m_vz;
    }
    return 1;
}

int T2::MeasureDistance(Shot* shot, CProgressWnd* progress) {
    const T2Command& slot = m_model.cmdMeasureDistance;
    const bool awaited =
        slot.length == T2Command::kRunTime && T2CodeAmong(m_model.code, {0x400001, 0x80090001});
    const std::string command = awaited ? std::string("DISTANCE") : std::string(slot.Text().substr(0, 150));
    if (SetTargetAndStartDistance(progress) != 1) return distanceFailed(0, 0);
    const int edmTimeout = m_tsProfile->settings.edmTimeout;
    const int timeout = edmTimeout >= 1 ? edmTimeout : GetMeasureTimeout();
    notePrismConstant();
    m_values.m_replyStatus = kNoDistance;
    if (m_model.distanceDelaySeconds > 0)
        Clock().Pause(ClampedIntegerOf<unsigned>(m_model.distanceDelaySeconds * 1000));
    int cancelled = 0;
    int timedOut = 0;
    int exchanged = 0;
    {
        T2SingleTry once(m_model, m_model.repeatMeasureDistance == 1 && m_model.sendTries > 1);
        exchanged =
            SendWithRetry(command, awaited ? -1 : slot.length, m_model.commandSeparator, timeout, progress,
                          CString(CLoadStr(kTextMeasuringDistance)), &cancelled, awaited ? 0 : 1, &timedOut);
    }
    SendAfterMeasure();
    if (exchanged != 1 || m_values.m_replyStatus != 0) return distanceFailed(cancelled, timedOut);
    if (shot) shot->slopeDist = m_values.m_slopeDist;
    if (unset(m_values.m_slopeDist)) {
        m_measureError = kNoDistance;
        return 0;
    }
    return 1;
}

int T2::MeasureAll(Shot* shot, CProgressWnd* progress) {
    const int streaming = m_stState;
    if (streaming != 0) SendWithRetry("*ST0\r\n", 0, m_model.commandSeparator, 0);
    int result = 0;
    if (SetTargetAndStartDistance(progress) != 1) {
        result = distanceFailed(0, 0);
    } else {
        const int edmTimeout = m_tsProfile->settings.edmTimeout;
        const int timeout = edmTimeout > 0 ? edmTimeout : GetMeasureTimeout();
        notePrismConstant();
        m_values.m_replyStatus = 2;
        int cancelled = 0;
        int timedOut = 0;
        const T2Command& command = m_model.cmdMeasureAll;
        const int exchanged =
            SendWithRetry(command.Bytes(), command.length, m_model.commandSeparator, timeout, progress,
                          CString(CLoadStr(kTextMeasuring)), &cancelled, 1, &timedOut);
        if (!(exchanged == 1 && m_model.code == 0x80000001)) SendAfterMeasure();
        if (exchanged != 1 || m_values.m_replyStatus != 0) {
            result = distanceFailed(cancelled, timedOut);
        } else {
            if (shot) shot->InitShot(m_values.m_hz, m_values.m_vz, m_values.m_slopeDist, shot->targetHgt);
            result = 1;
        }
    }
    if (streaming != 0)
        SendWithRetry(FormatTextA(std::string_view("*ST%d\r\n"), streaming), 0, m_model.commandSeparator, 0);
    return result;
}

int T2::distanceFailed(int cancelled, int timedOut) {
    const int status = m_values.m_replyStatus;
    if (cancelled) {
        m_measureError = kCancelled;
    } else if (timedOut && (status == 0 || status == kNoDistance || status == 2)) {
        m_measureError = kNoAnswer;
    } else {
        m_measureError = status;
    }
    m_measureErrorCode = m_values.m_replyError;
    return 0;
}

void T2::notePrismConstant() {
    if (CTDSRaw* raw = CT2Services::Current().GetRawFile()) raw->WritePrismConstantNote();
}

// Target heights

double T2::GetTargetHeight(int kind) {
    if (IsDistoMode() && kind != kInstrumentHeightKind) {
        const CTH_Data& presets = m_tsProfile->GetTHData();
        return presets.GetHeight(presets.GetMode());
    }
    if (kind == kOtherTarget) return m_tsProfile->settings.targetHeightTemp;
    if (kind == kInstrumentHeightKind) return m_instrumentHeight;
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    CTarget* target =
        targets ? targets->GetCurrentTarget(kind == kBacksight ? kBacksight : kForesight, 0) : nullptr;
    return target ? target->GetHeight() : 0.0;
}

int T2::SetTargetHeight(double metres, int kind) {
    if (IsDistoMode() && kind != kInstrumentHeightKind) {
        CTH_Data& presets = GetCurrentProfile()->GetTHData();
        presets.SetHeight(presets.GetMode(), metres);
        return 1;
    }
    if (kind == kOtherTarget) {
        m_tsProfile->settings.targetHeightTemp = metres;
        return 1;
    }
    if (kind == kInstrumentHeightKind) {
        m_instrumentHeight = metres;
        return 1;
    }
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    CTarget* target =
        targets ? targets->GetCurrentTarget(kind == kBacksight ? kBacksight : kForesight, 0) : nullptr;
    if (!target) return 0;
    target->SetHeight(metres);
    return 1;
}
