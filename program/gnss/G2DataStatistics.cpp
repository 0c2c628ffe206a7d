#include "program/gnss/G2DataStatistics.h"

void G2DataStatistics::Reset() {
    *this = G2DataStatistics();
}

void G2DataStatistics::AddTiltAngle(double angle) {
    if (tiltCount == 0 || angle > largestTilt) largestTilt = angle;
    meanTilt = (meanTilt * tiltCount + angle) / (tiltCount + 1);
    ++tiltCount;
}
