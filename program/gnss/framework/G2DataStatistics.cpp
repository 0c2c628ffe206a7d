/*
 * Builds the statistics of a measured point and turns them into the record written as raw data.
 * MakeStatistics starts from a single fix and fills position, baseline, quality and correction
 * values. Tilt and depth are not part of that step and come in through their own setters.
 * ToRawRecord only reads the collected values and flattens them into a RawGnssRecord.
 */
#include "program/gnss/framework/G2DataStatistics.h"

#include "program/gnss/framework/G2Data.h"
#include "program/raw/RawGnssRecord.h"

#include <algorithm>

void G2DataStatistics::Reset() {
    // The correction is set aside because assigning a fresh object wipes every field; position,
    // tilt, depth and times go back to their defaults.
    G2DataCorrection kept = correction;
    *this = G2DataStatistics();
    correction = kept;
}

void G2DataStatistics::AddTiltSample(double tilt) {
    tiltRecorded = 1;
    if (tilt > maximumTilt) maximumTilt = tilt;
    // Running mean without storing the samples: a mean of 2.0 over 3 samples and a new tilt of 4.0
    // give (2.0 * 3 + 4.0) / 4 = 2.5. The count must be raised only afterwards, since the formula
    // needs the number of samples before this one.
    meanTilt = (meanTilt * tiltSamples + tilt) / (tiltSamples + 1);
    ++tiltSamples;
}

void G2DataStatistics::MarkTiltCompensated() {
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
    s.satellitesUsed = satellites.satellitesUsed;
    s.solutionType = position.solutionType;
    s.receiverSolutionCode = position.receiverSolutionCode;
    s.correction.CopyFrom(correction);
    s.postProcessingLogging = 0;
    s.realTimeComplete = 1;
    s.postProcessingComplete = 0;
    // One epoch has no duration, so start and end are the same moment.
    s.startTime = s.endTime = position.GetDateTime();
    return s;
}

RawGnssRecord G2DataStatistics::ToRawRecord() const {
    RawGnssRecord r;
    r.epochs = epochCount;
    r.latitude = meanPosition.latitude;
    r.longitude = meanPosition.longitude;
    r.height = meanPosition.height;
    r.sdNorth = meanPosition.sdNorth;
    r.sdEast = meanPosition.sdEast;
    r.sdVertical = meanPosition.sdVertical;
    std::copy(std::begin(baseline), std::end(baseline), r.baseline);
    // The flat covariance is read row by row: element 5 goes to row 1, column 2.
    for (int i = 0; i < 9; ++i)
        r.covariance[i / 3][i % 3] = baselineCovariance[i];
    r.pdopMax = pdop;
    r.hdopMax = hdop;
    r.vdopMax = vdop;
    r.satellitesMin = satellitesUsed;
    r.solutionType = unsigned(solutionType);
    r.makerSolution = receiverSolutionCode;
    r.referenceId = correction.stationId;
    // Without a reference position the three reference coordinates keep the defaults of the new
    // record.
    if (correction.HasReferencePosition()) {
        r.referenceLatitude = correction.referencePosition.latitude;
        r.referenceLongitude = correction.referencePosition.longitude;
        r.referenceHeight = correction.referencePosition.height;
    }
    r.referenceFormat = correction.format;
    // The condition groups as (logging || complete) ? 1 : 0, so either flag marks the record as
    // post-processed.
    r.postProcessing = postProcessingLogging || postProcessingComplete ? 1 : 0;
    r.postProcessingFile = logFileName;
    r.occupationMs = loggingTime;
    r.postProcessingSatellitesMin = loggingSatellites;
    r.startTime = startTime.GetDate();
    r.stopTime = endTime.GetDate();
    r.realTimeStatistics = epochCount > 0 ? 1 : 0;
    r.tiltActive = tiltRecorded;
    r.tiltCompensated = tiltCompensated;
    // The raw record carries the largest tilt seen; the mean is not passed on.
    r.tiltAngle = maximumTilt;
    r.specialCompensation = receiverCompensation;
    r.depthPresent = depthPresent;
    r.depth = depth;
    r.waterElevationPresent = waterElevationApplied;
    r.waterElevation = waterElevation;
    r.depthStatus = depthStatusText;
    return r;
}
