#pragma once
// A tolerance record of the GNSS profile ("Tolerance%02d" under "Tolerances") and the profile
// settings the occupation and the automatic storing read.
#include "platform/framework/CString.h"

struct CGPSToleranceMode {
    CString description;
    int realTime = 0;     // "RealTime": 1 = real-time tolerances on
    int observations = 0; // "Observations": epochs required
    unsigned solution = 0;
    int svComputed = 0;
    int svElevation = 0;
    double pdop = 0;
    double stdDevHorz = 0;
    double stdDevVert = 0;
    double correctionAge = 0;
    int postProcess = 0; // "PostProcess": 1 = static occupation on
    int ppUsage = 0;     // 0 always, 1 only when real time fails, 2 after the user starts it
    int ppTime4SV = 0, ppTime5SV = 0, ppTime6SV = 0, ppTime7SV = 0, ppTime8SV = 0; // minutes
    int autoStatistics = 0, autoStore = 0, overrideFlag = 0;
};

struct CGPSProfileSettings {
    static constexpr int kReferenceMasks = 12;
    static constexpr int kModeNoReferenceCheck = 16;
    static constexpr unsigned kStateReferenceMask = 0x20;

    int mode = 0;                            // the profile's "Mode"
    int referenceId = -1;                    // "Reference" "ID": -1 any reference station
    int referenceMask[kReferenceMasks] = {}; // "HPReferenceMask01".."12", 0 none
    unsigned receiverState = 0;              // kept by the receiver drivers
    int autoRecordMode = 1;                  // "AutoRecord" "Mode": 1 by distance, other by time
    double autoRecordDistance = 0;           // metres
    int autoRecordTime = 0;                  // seconds
};
