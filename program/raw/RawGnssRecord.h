#pragma once
// The values of a receiver's statistics record that the raw data file writes for one stored GNSS
// point; the GNSS manager fills it from its own record. Lengths are in metres, angles in decimal
// degrees, times as OLE Automation dates.
#include "platform/framework/CString.h"
#include "shared-library/computation/Tolerance.h"

class G2DataStatistics;

struct RawGnssRecord {
    // The values the raw data file writes for a stored point of the receiver's statistics: the
    // real-time notes when epochs were averaged, the post-processing notes when logging ran, the
    // reference station only when the correction names a position, the largest tilt.
    static RawGnssRecord FromStatistics(const G2DataStatistics& statistics);

    int epochs = 0;
    double latitude = UNDEFINED_VALUE;
    double longitude = UNDEFINED_VALUE;
    double height = UNDEFINED_VALUE; // ellipsoidal
    double sdNorth = 0.0;
    double sdEast = 0.0;
    double sdVertical = 0.0;
    double baseline[3] = {0.0, 0.0, 0.0};
    double covariance[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    double pdopMax = 0.0;
    double hdopMax = 0.0;
    double vdopMax = 0.0;
    int satellitesMin = 0;
    unsigned solutionType = 0; // one bit of the GNSS manager's solution set
    int makerSolution = -1;    // -1 when none

    CString referenceId;
    double referenceLatitude = UNDEFINED_VALUE;
    double referenceLongitude = UNDEFINED_VALUE;
    double referenceHeight = UNDEFINED_VALUE;
    CString referenceFormat;

    int postProcessing = 0;
    CString postProcessingFile;
    double occupationMs = 0.0;
    int postProcessingSatellitesMin = 0;
    double startTime = 0.0;
    double stopTime = 0.0;

    int realTimeStatistics = 1;

    int tiltActive = 0;
    int tiltCompensated = 0;
    double tiltAngle = 0.0;
    int specialCompensation = 0;

    int depthPresent = 0;
    double depth = 0.0;
    int waterElevationPresent = 0;
    double waterElevation = 0.0;
    CString depthStatus;
};
