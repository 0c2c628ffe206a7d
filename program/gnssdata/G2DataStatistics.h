#pragma once
// One stored GNSS observation: the mean position of an occupation's epochs (or one fix), the
// worst quality of those epochs, the baseline and correction state, the occupation's times and
// the progress of its real-time and post-processing parts, the pole's tilt and, on water, the
// echo sounder's depth. Degrees and metres; grid values and depths in the project length unit.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"
#include "program/gnssdata/G2DataCorrection.h"
#include "program/gnssdata/G2DataPosition.h"

class G2DataStatistics {
public:
    static constexpr int kAccuracyValues = 12;

    G2DataStatistics() = default;
    virtual ~G2DataStatistics() = default;
    G2DataStatistics(const G2DataStatistics&) = default;
    G2DataStatistics& operator=(const G2DataStatistics&) = default;

    // Every field to its start value; the correction record keeps its content.
    void Reset();
    // Tilt in degrees: the largest and a running mean.
    void AddTiltSample(double tilt);
    void MarkTiltCompensated();
    void SetDepth(double depth, const CString& statusText, int waterElevationApplied, double waterElevation);

    int epochCount = 0;
    G2DataPosGeod meanPosition;
    G2DataPosCart meanGrid;
    double antennaHeight = 0;
    int antennaHeightKind = 1;
    int baselineCount = 0;
    double baseline[3] = {};
    double baselineCovariance[9] = {};
    double pdop = 0, hdop = 0, vdop = 0;  // the largest of the occupation
    int satellitesUsed = 0;               // the fewest
    int solutionType = G2Solution::kNone; // the lowest
    int receiverSolutionCode = -1;
    G2DataCorrection correction;
    int postProcessingLogging = 0;
    int rejectedEpochs = 0;
    unsigned loggingStartTick = 0; // milliseconds
    unsigned loggingTime = 0;      // milliseconds
    COleDateTime startTime = G2DataPosition::NoTime();
    COleDateTime endTime = G2DataPosition::NoTime();
    int loggingSatellites = 0;
    CString logFileName;
    CString realTimeStatusText;
    CString postProcessingStatusText;
    int realTimeComplete = 0;
    int postProcessingComplete = 0;
    int tiltRecorded = 0;
    int tiltCompensated = 0;
    double maximumTilt = 0;
    double meanTilt = 0;
    int tiltSamples = 0;
    int receiverCompensation = 0;
    int depthPresent = 0;
    double depth = 0;
    int waterElevationApplied = 0;
    double waterElevation = 0;
    CString depthStatusText;

    // The occupation's own bookkeeping beside the record: running means of the receiver's extra
    // accuracy values, the receiver's status text, whether post-processing logging has started,
    // and the shake mode's completion.
    double accuracyMeans[kAccuracyValues] = {};
    int accuracyCount = 0;
    CString receiverStatusText;
    int loggingStarted = 0;
    int shakeComplete = 0;
};
