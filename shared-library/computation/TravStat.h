/*
 * Holds the points, shots, azimuths and counters of a traverse as plain public data. Construction
 * runs InitTravStat, so a field added here needs its reset there too.
 */
#pragma once
// Traverse status carried between set-ups.
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

class TravStat {
public:
    TravStat() { InitTravStat(); }
    void InitTravStat();

    Pnt startPnt;
    Pnt startBackPnt;
    double instHgt = 0;
    double backAzimuth = 0;
    Shot backShot;
    Pnt backPnt;
    Pnt stationPnt;
    Pnt forePnt;
    Shot foreShot;
    double travLength = 0;
    int legCount = 0;
    int travStartCount = 0;
    Pnt closePnt;
    Pnt closeBackPnt;
    double closeAzimuth = 0;
    int closeMode = 0;
};
