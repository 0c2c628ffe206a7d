#pragma once
// The real-time tolerance mode the occupation tests measure against: three observations of a
// fixed solution, five satellites, PDOP 4, 0.05 m horizontal and 0.10 m vertical standard
// deviation, corrections at most 10 s old.
#include "program/gnssdata/CGPSToleranceMode.h"

inline CGPSToleranceMode RealTimeToleranceMode() {
    CGPSToleranceMode mode;
    mode.realTime = 1;
    mode.observations = 3;
    mode.solution = 2048;
    mode.svComputed = 5;
    mode.pdop = 4;
    mode.stdDevHorz = 0.05;
    mode.stdDevVert = 0.10;
    mode.correctionAge = 10;
    return mode;
}
