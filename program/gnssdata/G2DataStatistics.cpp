/*
 * Turns the current position, satellites and correction into a one-epoch statistics record, to
 * which tilt samples and depth results are added by separate calls.
 */
#include "program/gnssdata/G2DataStatistics.h"

#include "program/gnssdata/G2Data.h"

#include <algorithm>

void G2DataStatistics::Reset() {
    // Saved first because assigning a fresh object overwrites every member, the correction
    // included.
    G2DataCorrection kept = correction;
    *this = G2DataStatistics();
    correction = kept;
}

void G2DataStatistics::AddTiltSample(double tilt) {
    tiltRecorded = 1;
    if (tilt > maximumTilt) maximumTilt = tilt;
    // Running mean without stored samples: after 2.0, a tilt of 4.0 gives (2.0 * 1 + 4.0) / 2 =
    // 3.0. The count must rise only afterwards, as it weights the old mean.
    meanTilt = (meanTilt * tiltSamples + tilt) / (tiltSamples + 1);
    ++tiltSamples;
}

void G2DataStatistics::MarkTiltCompensated() {
    // Set without adding a sample, so tiltRecorded can be 1 while tiltSamples is still 0.
    tiltRecorded = 1;
    tiltCompensated = 1;
}

void G2DataStatistics::SetDepth(double depthValue, const CString& statusText, int applied, double elevation) {
    depthPresent = 1;
    depth = depthValue;
    depthStatusText = statusText;
    waterElevationApplied = applied;
    waterElevation = elevation;
}

G2DataStatistics G2Data::MakeStatistics() const {
    G2DataStatistics s;
    s.epochCount = 1;
    s.meanPosition = position.geodetic;
    s.antennaHeight = position.antennaHeight;
    s.antennaHeightKind = position.antennaHeightKind;
    s.baselineCount = 1;
    std::copy(std::begin(position.baseline), std::end(position.baseline), s.baseline);
    std::copy(std::begin(position.baselineCovariance), std::end(position.baselineCovariance),
              s.baselineCovariance);
    s.pdop = satellites.pdop;
    s.hdop = satellites.hdop;
    s.vdop = satellites.vdop;
    // Copied as stored, not counted from the used flags here.
    s.satellitesUsed = satellites.satellitesUsed;
    s.solutionType = position.solutionType;
    s.receiverSolutionCode = position.receiverSolutionCode;
    s.correction.CopyFrom(correction);
    s.postProcessingLogging = 0;
    s.realTimeComplete = 1;
    s.postProcessingComplete = 0;
    // One epoch spans no time, so both ends are equal.
    s.startTime = s.endTime = position.GetDateTime();
    return s;
}
