#pragma once
// One total-station observation: circle reading and zenith angle in degrees, slope distance,
// target height.
#include "shared-library/computation/Tolerance.h"

class Shot {
public:
    Shot() { InitShot(UNDEFINED_VALUE, UNDEFINED_VALUE, UNDEFINED_VALUE, 0.0); }
    void InitShot(double hz, double zen, double slope, double target) {
        hzCircle = hz;
        zenith = zen;
        slopeDist = slope;
        targetHgt = target;
    }

    double hzCircle;
    double zenith; // more than 180 is face 2
    double slopeDist;
    double targetHgt;
};
