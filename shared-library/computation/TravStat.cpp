/*
 * Puts a traverse record back to its empty state, for the constructor and for TscStat::InitStatus
 * alike.
 */
#include "shared-library/computation/TravStat.h"

void TravStat::InitTravStat() {
    for (Pnt* p : {&startPnt, &startBackPnt, &backPnt, &stationPnt, &forePnt, &closePnt, &closeBackPnt})
        p->InitPnt();
    backShot = Shot();
    foreShot = Shot();
    instHgt = backAzimuth = travLength = closeAzimuth = 0;
    legCount = travStartCount = closeMode = 0;
}
