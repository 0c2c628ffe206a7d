#pragma once
// One GNSS fix as the receiver drivers hand it on: the solution, its quality, the position and
// the extras that some receivers add (tilt sensor, shake progress, reference stations).
#include "platform/framework/CString.h"
#include "program/gnss/G2DataPosGeod.h"

struct G2DateTime {
    int year = -1; // -1: the fix has no valid date
    int month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
};

struct G2DataCorrection {
    int stationId = -1;
    double age = 0; // seconds
    CString format;
};

struct G2Data {
    static constexpr int kReferenceStations = 12;
    static constexpr int kAccuracyValues = 12;

    unsigned solution = 0;     // solution-type bit (8 and above: an accuracy worth averaging)
    unsigned solutionMode = 0; // the word that follows it in the receiver's record
    int satellites = 0;
    double pdop = 0, hdop = 0, vdop = 0;
    double correctionAge = 0;
    G2DataCorrection correction;
    CString referenceStation; // empty when the receiver gives none
    int referenceStations[kReferenceStations] = {};
    G2DataPosGeod position;
    G2DateTime time;
    // The driver's grid conversion of the position: 4 when it failed. The grid position is
    // published in the project's length unit, the site calibration applied.
    int gridResult = 4;
    double north = 0, east = 0, elevation = 0;
    double accuracy[kAccuracyValues] = {};

    bool hasTilt = false;
    bool tiltError = false;
    bool tiltOutOfRange = false;
    bool newTiltInitialisation = false;
    double tiltAngle = 0; // degrees
    CString tiltStatusText;
    int shakeProgress = 0; // percent
};
