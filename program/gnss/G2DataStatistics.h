#pragma once
// What a GNSS point occupation gathers: the averaged position and its grid values, the worst
// quality seen, running means of the receivers' extra accuracy values, the status texts the
// measurement dialog shows and the static timer.
#include "platform/framework/CString.h"
#include "program/gnss/G2Data.h"

class G2DataStatistics {
public:
    void Reset();
    void StartTilt() { tiltStarted = true; }
    // Keeps the largest tilt and a running mean.
    void AddTiltAngle(double angle);

    int acceptedEpochs = 0;
    G2DataPosGeod position;
    double north = 0, east = 0, elevation = 0; // the position on the project grid, metres
    G2DateTime time;
    unsigned worstSolution = 0;
    unsigned solutionMode = 0;
    int fewestSatellites = 0;
    double largestPdop = 0, largestHdop = 0, largestVdop = 0;
    double accuracyMeans[G2Data::kAccuracyValues] = {};
    int accuracyCount = 0;
    G2DataCorrection correction;
    CString positionStatusText;
    CString reasonText;
    CString timerText;
    int rejectedEpochs = 0;
    unsigned timerStart = 0;
    unsigned timerElapsed = 0;
    int fewestSatellitesSeen = 0;
    bool timerStarted = false;
    bool realTimeComplete = false;
    bool staticComplete = false;
    bool timerRunning = false;
    bool shakeComplete = false;
    bool tiltStarted = false;
    double largestTilt = 0;
    double meanTilt = 0;
    int tiltCount = 0;
};
