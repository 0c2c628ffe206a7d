#include "program/geodesy/CGPSOccupation.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGPSReferenceCheck.h"
#include "program/geodesy/CGeodesyServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextTiltOutOfRange = 27038;
constexpr UINT kTextTooFewSatellites = 27044;
constexpr UINT kTextCorrectionsTooOld = 27045;
constexpr UINT kTextWrongReference = 27046;
constexpr UINT kTextSolutionTooLow = 27047;
constexpr UINT kTextPdopTooHigh = 27048;
constexpr UINT kTextDeviationsTooLarge = 27049;
constexpr UINT kTextNoGrid = 27051;
constexpr UINT kTextNoAverage = 27052;
constexpr UINT kTextEpochsNeeded = 27054;
constexpr UINT kTextComplete = 27056;

constexpr int kGnssInstrument = 4;
constexpr unsigned kHighPrecisionSolution = 1024;
constexpr unsigned kLeastAveragedSolution = 8;
constexpr unsigned kLeastAccuracySolution = 2048;
constexpr int kRejectionsKept = 5;
constexpr int kLeastStaticSatellites = 4;

bool oneOf(unsigned value, std::initializer_list<unsigned> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

CString format(UINT id, int value) {
    CString text;
    text.Format(CString(CLoadStr(id)).GetString(), value);
    return text;
}

} // namespace

void CGPSOccupation::StartOccupation(const CGPSToleranceMode& mode) {
    m_mode = mode;
    m_started = false;
    m_start = 0;
    m_realTime.Reset();
    m_static.Reset();
    m_statistics.Reset();
}

int CGPSOccupation::ProcessEpoch(const G2Data* fix, G2DataStatistics* statistics, int staticStarted,
                                 int shakeMode) {
    if (fix) {
        CGeodesyServices& services = CGeodesyServices::Get();
        const unsigned now = services.GetTickCount();
        if (!m_started) {
            m_started = true;
            m_start = now;
        }
        if (m_mode.realTime == 1 && !m_statistics.realTimeComplete)
            realTimePart(*fix, services.GetGnssProfile(), shakeMode);
        if (m_mode.postProcess == 1) staticPart(*fix, staticStarted, now);
    }
    if (statistics) *statistics = m_statistics;
    const bool realTimeDone = m_mode.realTime == 1 && m_statistics.realTimeComplete;
    const bool staticDone = m_mode.postProcess == 1 && m_statistics.staticComplete;
    return fix && (realTimeDone || staticDone) ? kComplete : kNotComplete;
}

CString CGPSOccupation::rejection(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode,
                                  bool& deviations) const {
    if (fix.satellites < m_mode.svComputed) return CLoadStr(kTextTooFewSatellites);
    if (fix.hasTilt && fix.tiltError) return fix.tiltStatusText;
    if (fix.correctionAge > m_mode.correctionAge &&
        !oneOf(m_mode.solution, {8, 64, 256, 512, 1024, 4096, 8192, 16384}))
        return CLoadStr(kTextCorrectionsTooOld);
    if (CGPSReferenceCheck::FromOtherStation(fix, profile) && oneOf(fix.solution, {32, 2048, 32768}))
        return CLoadStr(kTextWrongReference);
    if (fix.solution < unsigned(m_mode.solution)) return CLoadStr(kTextSolutionTooLow);
    if (fix.pdop > m_mode.pdop) return CLoadStr(kTextPdopTooHigh);
    if (fix.hasTilt && fix.tiltOutOfRange) return CLoadStr(kTextTiltOutOfRange);
    if (fix.tiltError && CGeodesyServices::Get().GetInstrumentType() == kGnssInstrument)
        return fix.tiltStatusText;
    if (shakeMode && fix.shakeProgress < 100) {
        CString text;
        text.Format(L"SMC Progress %d%%", fix.shakeProgress);
        return text;
    }
    deviations = deviationsTooLarge(fix);
    if (deviations) return CLoadStr(kTextDeviationsTooLarge);
    if (m_mode.solution == kHighPrecisionSolution && fix.solution == kHighPrecisionSolution &&
        (profile.receiverState & CGPSProfileSettings::kStateReferenceMask) &&
        !CGPSReferenceCheck::MaskedStationsPresent(fix, profile))
        return CLoadStr(kTextWrongReference);
    return CString();
}

bool CGPSOccupation::deviationsTooLarge(const G2Data& fix) const {
    const G2DataPosGeod& p = fix.position;
    return p.sdNorth > m_mode.stdDevHorz || p.sdEast > m_mode.stdDevHorz || p.sdVertical > m_mode.stdDevVert;
}

void CGPSOccupation::realTimePart(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode) {
    bool deviations = false;
    const CString reason = rejection(fix, profile, shakeMode, deviations);
    if (!reason.IsEmpty()) {
        m_statistics.reasonText = reason;
        ++m_statistics.rejectedEpochs;
        if (deviations) {
            m_statistics.position.sdNorth = fix.position.sdNorth;
            m_statistics.position.sdEast = fix.position.sdEast;
            m_statistics.position.sdVertical = fix.position.sdVertical;
        }
        return;
    }
    acceptEpoch(fix, shakeMode);
}

void CGPSOccupation::acceptEpoch(const G2Data& fix, int shakeMode) {
    G2DataStatistics& s = m_statistics;
    if (fix.newTiltInitialisation) s.StartTilt();
    if (fix.hasTilt) s.AddTiltAngle(fix.tiltAngle);
    if (s.rejectedEpochs < kRejectionsKept) s.rejectedEpochs = 0;

    G2DataPosGeod mean;
    if (fix.solution < kLeastAveragedSolution || !m_realTime.Add(m_engine, fix.position, mean)) {
        s.reasonText = CLoadStr(kTextNoAverage);
        return;
    }
    s.position = mean;
    ++s.acceptedEpochs;
    if (m_engine.GeodeticToGrid(mean.latitude, mean.longitude, mean.height, &s.north, &s.east,
                                &s.elevation) == CGPSPosition::kFailed) {
        s.reasonText = CLoadStr(kTextNoGrid);
        return;
    }
    copyQuality(fix, s.acceptedEpochs == 1);
    if (fix.solution >= kLeastAccuracySolution) {
        const int n = s.accuracyCount;
        for (int i = 0; i < G2Data::kAccuracyValues; ++i)
            s.accuracyMeans[i] = (s.accuracyMeans[i] * n + fix.accuracy[i]) / (n + 1);
        s.accuracyCount = n + 1;
    }
    s.correction = fix.correction;

    if (shakeMode) {
        s.reasonText = CLoadStr(kTextComplete);
        s.realTimeComplete = s.shakeComplete = true;
    } else if (s.acceptedEpochs < m_mode.observations) {
        s.reasonText = format(kTextEpochsNeeded, m_mode.observations - s.acceptedEpochs);
    } else if (mean.sdNorth <= m_mode.stdDevHorz && mean.sdEast <= m_mode.stdDevHorz &&
               mean.sdVertical <= m_mode.stdDevVert) {
        s.reasonText = CLoadStr(kTextComplete);
        s.realTimeComplete = true;
    } else {
        s.reasonText = CLoadStr(kTextDeviationsTooLarge);
    }
}

void CGPSOccupation::copyQuality(const G2Data& fix, bool first) {
    G2DataStatistics& s = m_statistics;
    s.time = fix.time;
    if (first) {
        s.worstSolution = fix.solution;
        s.solutionMode = fix.solutionMode;
        s.fewestSatellites = fix.satellites;
        s.largestPdop = fix.pdop;
        s.largestHdop = fix.hdop;
        s.largestVdop = fix.vdop;
        return;
    }
    s.worstSolution = std::min(s.worstSolution, fix.solution);
    s.fewestSatellites = std::min(s.fewestSatellites, fix.satellites);
    s.largestPdop = std::max(s.largestPdop, fix.pdop);
    s.largestHdop = std::max(s.largestHdop, fix.hdop);
    s.largestVdop = std::max(s.largestVdop, fix.vdop);
}

int CGPSOccupation::requiredMinutes() const {
    const int seen = m_statistics.fewestSatellitesSeen;
    if (seen <= 4) return m_mode.ppTime4SV;
    if (seen == 5) return m_mode.ppTime5SV;
    if (seen == 6) return m_mode.ppTime6SV;
    if (seen == 7) return m_mode.ppTime7SV;
    return m_mode.ppTime8SV;
}

void CGPSOccupation::staticPart(const G2Data& fix, int staticStarted, unsigned now) {
    G2DataStatistics& s = m_statistics;
    bool runs = true;
    if (m_mode.ppUsage == 1 && m_mode.realTime != 0 && s.rejectedEpochs <= kRejectionsKept) {
        runs = false;
        s.timerText = L"Not Required";
    } else if (m_mode.ppUsage == 2 && !staticStarted) {
        runs = false;
        s.timerText = L"Waiting to start";
    }
    s.timerRunning = runs;
    if (!runs) return;

    G2DataPosGeod mean;
    if (!s.realTimeComplete && fix.solution >= kLeastAveragedSolution &&
        m_static.Add(m_engine, fix.position, mean)) {
        s.position = mean;
        m_engine.GeodeticToGrid(mean.latitude, mean.longitude, mean.height, &s.north, &s.east, &s.elevation);
        s.time = fix.time;
        s.worstSolution = fix.solution;
        s.fewestSatellites = fix.satellites;
        s.largestPdop = fix.pdop;
        s.largestHdop = fix.hdop;
        s.largestVdop = fix.vdop;
    }
    if (!s.timerStarted) {
        s.fewestSatellitesSeen = fix.satellites;
        s.timerStarted = true;
        s.timerStart = now;
    }
    s.fewestSatellitesSeen = std::min(s.fewestSatellitesSeen, fix.satellites);
    s.timerElapsed = now - s.timerStart; // unsigned: safe across the tick's wrap
    s.positionStatusText = CGeodesyServices::Get().GetReceiverStatusText();

    if (fix.satellites < kLeastStaticSatellites) {
        s.timerStart = now;
        s.timerElapsed = 0;
        s.timerText = CLoadStr(kTextTooFewSatellites);
        return;
    }
    const double remaining = requiredMinutes() * 60.0 - s.timerElapsed * 0.001;
    if (remaining < 0) {
        s.timerText = CLoadStr(kTextComplete);
        s.staticComplete = true;
        return;
    }
    CString amount;
    if (remaining < 60)
        amount.Format(L"%.0f sec", remaining);
    else
        amount.Format(L"%.0f min", remaining / 60);
    s.timerText.Format(L"%s Remain", amount.GetString());
}
