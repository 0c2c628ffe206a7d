/*
 * Resets a stake-out record to state 1 and zeros; the points get zero coordinates, while the
 * shot's readings become undefined.
 */
#include "shared-library/computation/StakeStat.h"

void StakeStat::InitStakeStat() {
    state = 1;
    for (Pnt* p : {&stakedPnt, &designPnt}) {
        p->InitPnt();
        p->SetCoords(0, 0, 0);
    }
    stakeShot = Shot();
    deltaNorth = deltaEast = deltaElev = station = elev = offset = stationDiff = 0;
    designElev = offsetError = hingeHz = hingeVt = clHz = clVt = designSlope = obsSlope = 0;
    offsetDir = cutFill = 0;
}
