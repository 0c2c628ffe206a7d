#include "program/raw/RawGnssRecord.h"

#include "program/gnssdata/G2DataStatistics.h"

#include <algorithm>
#include <iterator>

RawGnssRecord RawGnssRecord::FromStatistics(const G2DataStatistics& s) {
    RawGnssRecord r;
    r.epochs = s.epochCount;
    r.latitude = s.meanPosition.latitude;
    r.longitude = s.meanPosition.longitude;
    r.height = s.meanPosition.height;
    r.sdNorth = s.meanPosition.sdNorth;
    r.sdEast = s.meanPosition.sdEast;
    r.sdVertical = s.meanPosition.sdVertical;
    std::copy(std::begin(s.baseline), std::end(s.baseline), r.baseline);
    for (int i = 0; i < 9; ++i)
        r.covariance[i / 3][i % 3] = s.baselineCovariance[i];
    r.pdopMax = s.pdop;
    r.hdopMax = s.hdop;
    r.vdopMax = s.vdop;
    r.satellitesMin = s.satellitesUsed;
    r.solutionType = unsigned(s.solutionType);
    r.makerSolution = s.receiverSolutionCode;
    r.referenceId = s.correction.stationId;
    if (s.correction.HasReferencePosition()) {
        r.referenceLatitude = s.correction.referencePosition.latitude;
        r.referenceLongitude = s.correction.referencePosition.longitude;
        r.referenceHeight = s.correction.referencePosition.height;
    }
    r.referenceFormat = s.correction.format;
    r.postProcessing = s.postProcessingLogging || s.postProcessingComplete ? 1 : 0;
    r.postProcessingFile = s.logFileName;
    r.occupationMs = s.loggingTime;
    r.postProcessingSatellitesMin = s.loggingSatellites;
    r.startTime = s.startTime.GetDate();
    r.stopTime = s.endTime.GetDate();
    r.realTimeStatistics = s.epochCount > 0 ? 1 : 0;
    r.tiltActive = s.tiltRecorded;
    r.tiltCompensated = s.tiltCompensated;
    r.tiltAngle = s.maximumTilt;
    r.specialCompensation = s.receiverCompensation;
    r.depthPresent = s.depthPresent;
    r.depth = s.depth;
    r.waterElevationPresent = s.waterElevationApplied;
    r.waterElevation = s.waterElevation;
    r.depthStatus = s.depthStatusText;
    return r;
}
