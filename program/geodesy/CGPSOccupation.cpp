/*
 * Runs the measuring of one point, fix by fix, after StartOccupation() has set the tolerance mode
 * and cleared the statistics and both averages. ProcessEpoch() sends a fix first through the
 * real-time part, which rejects it with a reason or averages it, and then through the static part,
 * which runs a timer and a second average. The two parts share m_statistics: the static part reads
 * the rejection count and the completion flag that the real-time part has just updated. Either
 * part can complete the occupation.
 */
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
// Used from both sides: fewer than five rejections are forgotten at the next accepted fix, and a
// static occupation that is only a fallback starts once the count passes five, that is at the
// sixth rejection.
constexpr int kRejectionsKept = 5;
constexpr int kLeastStaticSatellites = 4;

bool oneOf(unsigned value, std::initializer_list<unsigned> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The loaded text is itself the format string, so it must hold exactly one integer placeholder.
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
    // Without a fix nothing is judged and the answer is kNotComplete, even if the occupation
    // completed earlier; the statistics are still copied out.
    if (fix) {
        CGeodesyServices& services = CGeodesyServices::Current();
        const unsigned now = services.GetTickCount();
        if (!m_started) {
            m_started = true;
            m_start = now;
        }
        // Comes before the static part, which depends on its results for this same fix. Once real
        // time is complete, later fixes no longer change its average.
        if (m_mode.realTime == 1 && !m_statistics.realTimeComplete)
            realTimePart(*fix, services.GetGnssProfile(), shakeMode);
        if (m_mode.postProcess == 1) staticPart(*fix, staticStarted, now);
    }
    if (statistics) *statistics = m_statistics;
    const bool realTimeDone = m_mode.realTime == 1 && m_statistics.realTimeComplete;
    const bool staticDone = m_mode.postProcess == 1 && m_statistics.postProcessingComplete;
    return fix && (realTimeDone || staticDone) ? kComplete : kNotComplete;
}

// The tests run in a fixed order and the first failure supplies the text. The caller takes an
// empty text as a pass, so every reason must load as a non-empty string.
CString CGPSOccupation::rejection(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode,
                                  bool& deviations) const {
    const G2DataPosition::Tilt& tilt = fix.position.tilt;
    const unsigned solution = unsigned(fix.position.solutionType);
    if (fix.satellites.satellitesUsed < m_mode.svComputed) return CLoadStr(kTextTooFewSatellites);
    if (tilt.compensationAvailable && fix.position.HasSensorErrors())
        return fix.position.GetSensorErrorText(1);
    // The exemption looks at the solution the mode asks for, not at the one the fix has.
    if (fix.correction.age > m_mode.correctionAge &&
        !oneOf(m_mode.solution, {8, 64, 256, 512, 1024, 4096, 8192, 16384}))
        return CLoadStr(kTextCorrectionsTooOld);
    if (CGPSReferenceCheck::FromOtherStation(fix, profile) && oneOf(solution, {32, 2048, 32768}))
        return CLoadStr(kTextWrongReference);
    // Solution codes are compared by size: a mode asking for 1024 takes 1024 and 2048 but turns
    // down 512.
    if (solution < unsigned(m_mode.solution)) return CLoadStr(kTextSolutionTooLow);
    if (fix.satellites.pdop > m_mode.pdop) return CLoadStr(kTextPdopTooHigh);
    if (tilt.compensationAvailable && tilt.tiltLimitCheck && tilt.tiltBeyondLimit)
        return CLoadStr(kTextTiltOutOfRange);
    if (fix.position.HasSensorErrors() && CGeodesyServices::Current().GetInstrumentType() == kGnssInstrument)
        return fix.position.GetSensorErrorText(1);
    // In shake mode a fix is held back until the progress reaches 100, which is why acceptEpoch()
    // can complete on a single fix.
    if (shakeMode && fix.extras.shakeProgress < 100) {
        CString text;
        text.Format(L"SMC Progress %d%%", fix.extras.shakeProgress);
        return text;
    }
    // The flag is set only for a fix that passed the tests above, so the caller must start it as
    // false.
    deviations = deviationsTooLarge(fix);
    if (deviations) return CLoadStr(kTextDeviationsTooLarge);
    if (m_mode.solution == kHighPrecisionSolution && solution == kHighPrecisionSolution &&
        (profile.receiverState & CGPSProfileSettings::kStateReferenceMask) &&
        !CGPSReferenceCheck::MaskedStationsPresent(fix, profile))
        return CLoadStr(kTextWrongReference);
    return CString();
}

bool CGPSOccupation::deviationsTooLarge(const G2Data& fix) const {
    return !withinDeviations(fix.position.geodetic);
}

// Deviations of 0.03 and 0.04 count as 0.05 horizontally. A NaN fails the comparison and so counts
// as too large.
bool CGPSOccupation::withinDeviations(const G2DataPosGeod& p) const {
    // The horizontal precision as the screen shows it, both axes together.
    return CGPSPosition::HorizontalPrecision(p.sdNorth, p.sdEast) <= m_mode.stdDevHorz &&
           p.sdVertical <= m_mode.stdDevVert;
}

void CGPSOccupation::realTimePart(const G2Data& fix, const CGPSProfileSettings& profile, int shakeMode) {
    bool deviations = false;
    const CString reason = rejection(fix, profile, shakeMode, deviations);
    if (!reason.IsEmpty()) {
        m_statistics.realTimeStatusText = reason;
        ++m_statistics.rejectedEpochs;
        // Lets the statistics show the deviations that were too large. The mean's position is left
        // alone, and the next averaged epoch replaces the whole mean.
        if (deviations) {
            const G2DataPosGeod& p = fix.position.geodetic;
            m_statistics.meanPosition.sdNorth = p.sdNorth;
            m_statistics.meanPosition.sdEast = p.sdEast;
            m_statistics.meanPosition.sdVertical = p.sdVertical;
        }
        return;
    }
    acceptEpoch(fix, shakeMode);
}

void CGPSOccupation::acceptEpoch(const G2Data& fix, int shakeMode) {
    G2DataStatistics& s = m_statistics;
    if (fix.position.tilt.compensationApplied) s.MarkTiltCompensated();
    if (fix.position.tilt.compensationAvailable) s.AddTiltSample(fix.position.GetTiltAngle());
    // Clears a short run of rejections. From five on the count stays, so a fallback static
    // occupation is not called off by one good fix.
    if (s.rejectedEpochs < kRejectionsKept) s.rejectedEpochs = 0;

    G2DataPosGeod mean;
    const unsigned solution = unsigned(fix.position.solutionType);
    // A solution below the least averaged one never reaches Add(), so it leaves no trace in the
    // sums.
    if (solution < kLeastAveragedSolution || !m_realTime.Add(m_engine, fix.position.geodetic, mean)) {
        s.realTimeStatusText = CLoadStr(kTextNoAverage);
        return;
    }
    s.meanPosition = mean;
    ++s.epochCount;
    if (!toGrid(mean)) {
        s.realTimeStatusText = CLoadStr(kTextNoGrid);
        return;
    }
    if (s.epochCount == 1) s.startTime = fix.position.GetDateTime();
    copyQuality(fix, s.epochCount == 1);
    // A running mean with its own count, as lower solutions add nothing to it. A mean of 0.02 over
    // 3 epochs and a new 0.04 give (0.06 + 0.04) / 4 = 0.025.
    if (solution >= kLeastAccuracySolution) {
        const int n = s.accuracyCount;
        for (int i = 0; i < G2DataStatistics::kAccuracyValues; ++i)
            s.accuracyMeans[i] = (s.accuracyMeans[i] * n + fix.extras.accuracy[i]) / (n + 1);
        s.accuracyCount = n + 1;
    }
    s.correction.CopyFrom(fix.correction);

    // With 10 observations asked for, the fourth epoch reports 6 still needed. After the tenth the
    // mean itself has to meet the deviations; until it does, further epochs keep coming in.
    if (shakeMode) {
        s.realTimeStatusText = CLoadStr(kTextComplete);
        s.realTimeComplete = s.shakeComplete = 1;
    } else if (s.epochCount < m_mode.observations) {
        s.realTimeStatusText = format(kTextEpochsNeeded, m_mode.observations - s.epochCount);
    } else if (withinDeviations(mean)) {
        s.realTimeStatusText = CLoadStr(kTextComplete);
        s.realTimeComplete = 1;
    } else {
        s.realTimeStatusText = CLoadStr(kTextDeviationsTooLarge);
    }
}

bool CGPSOccupation::toGrid(const G2DataPosGeod& mean) {
    G2DataPosCart& grid = m_statistics.meanGrid;
    grid.status = m_engine.GeodeticToGrid(mean.latitude, mean.longitude, mean.height, &grid.northing,
                                          &grid.easting, &grid.elevation);
    // A grid position outside the system's range still counts as usable; the status records it.
    return grid.status != CGPSPosition::kFailed;
}

// The first call takes the values as they are and later ones keep the worst seen: lowest solution,
// fewest satellites, largest dilutions. The receiver's solution code stays that of the first. The
// static part passes true each time, so there the latest fix replaces the values.
void CGPSOccupation::copyQuality(const G2Data& fix, bool first) {
    G2DataStatistics& s = m_statistics;
    const G2DataSatelliteList& sv = fix.satellites;
    s.endTime = fix.position.GetDateTime();
    s.antennaHeight = fix.position.antennaHeight;
    s.antennaHeightKind = fix.position.antennaHeightKind;
    if (first) {
        s.solutionType = fix.position.solutionType;
        s.receiverSolutionCode = fix.position.receiverSolutionCode;
        s.satellitesUsed = sv.satellitesUsed;
        s.pdop = sv.pdop;
        s.hdop = sv.hdop;
        s.vdop = sv.vdop;
        return;
    }
    // The lowest solution as the solution bits order them.
    s.solutionType = int(std::min(unsigned(s.solutionType), unsigned(fix.position.solutionType)));
    s.satellitesUsed = std::min(s.satellitesUsed, sv.satellitesUsed);
    s.pdop = std::max(s.pdop, sv.pdop);
    s.hdop = std::max(s.hdop, sv.hdop);
    s.vdop = std::max(s.vdop, sv.vdop);
}

// Minutes, chosen by the lowest satellite count since logging started. Fewer than four use the
// time for four, more than eight the time for eight.
int CGPSOccupation::requiredMinutes() const {
    const int seen = m_statistics.loggingSatellites;
    if (seen <= 4) return m_mode.ppTime4SV;
    if (seen == 5) return m_mode.ppTime5SV;
    if (seen == 6) return m_mode.ppTime6SV;
    if (seen == 7) return m_mode.ppTime7SV;
    return m_mode.ppTime8SV;
}

void CGPSOccupation::staticPart(const G2Data& fix, int staticStarted, unsigned now) {
    G2DataStatistics& s = m_statistics;
    bool runs = true;
    // Usage 1 makes static logging a fallback for real time, and usage 2 waits for the user's
    // start. With other values it simply runs.
    if (m_mode.ppUsage == 1 && m_mode.realTime != 0 && s.rejectedEpochs <= kRejectionsKept) {
        runs = false;
        s.postProcessingStatusText = L"Not Required";
    } else if (m_mode.ppUsage == 2 && !staticStarted) {
        runs = false;
        s.postProcessingStatusText = L"Waiting to start";
    }
    s.postProcessingLogging = runs ? 1 : 0;
    if (!runs) return;

    G2DataPosGeod mean;
    const int used = fix.satellites.satellitesUsed;
    // Once real time is complete its mean stands and static epochs no longer replace it.
    if (!s.realTimeComplete && unsigned(fix.position.solutionType) >= kLeastAveragedSolution &&
        m_static.Add(m_engine, fix.position.geodetic, mean)) {
        s.meanPosition = mean;
        toGrid(mean);
        copyQuality(fix, true);
    }
    if (!s.loggingStarted) {
        s.loggingSatellites = used;
        s.loggingStarted = 1;
        s.loggingStartTick = now;
        s.startTime = fix.position.GetDateTime();
    }
    s.loggingSatellites = std::min(s.loggingSatellites, used);
    s.loggingTime = now - s.loggingStartTick; // unsigned: safe across the tick's wrap
    s.receiverStatusText = CGeodesyServices::Current().GetReceiverStatusText();

    // Too few satellites restart the timer, so the required time must pass without such a gap.
    if (used < kLeastStaticSatellites) {
        s.loggingStartTick = now;
        s.loggingTime = 0;
        s.postProcessingStatusText = CLoadStr(kTextTooFewSatellites);
        return;
    }
    // 15 minutes required and 600000 ms logged leave 900 - 600 = 300 seconds, shown as 5 min. At
    // exactly zero the text still reads 0 sec; completion comes with the next tick beyond it.
    const double remaining = requiredMinutes() * 60.0 - s.loggingTime * 0.001;
    if (remaining < 0) {
        s.postProcessingStatusText = CLoadStr(kTextComplete);
        s.postProcessingComplete = 1;
        return;
    }
    CString amount;
    if (remaining < 60)
        amount.Format(L"%.0f sec", remaining);
    else
        amount.Format(L"%.0f min", remaining / 60);
    s.postProcessingStatusText.Format(L"%s Remain", amount.GetString());
}
