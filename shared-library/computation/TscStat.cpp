/*
 * Resets the whole status record, nested traverse and stake records included. The offsets go to
 * UNDEFINED_VALUE and not to 0, because defined() accepts 0 as a real offset.
 */
#include "shared-library/computation/TscStat.h"

void TscStat::InitStatus() {
    for (CString* t : {&crewMembers, &instrumentName, &instrumentSN, &temperature, &pressure, &ppm, &note1,
                       &note2, &stakeDate, &lastStakeDate})
        t->Empty();
    state = ModeReset;
    figureNum = spareInt = dayStakeCount = stakeCount = 0;
    rightAngleOffset = vertAngleOffset = hzDistOffset = leftRightOffset = elevOffset = UNDEFINED_VALUE;
    spareShot = Shot();
    lastShot = Shot();
    lastTrackShot = Shot();
    offsetShot = Shot();
    travStat.InitTravStat();
    stake.InitStakeStat();
    pntA.InitPnt();
    pntB.InitPnt();
}
