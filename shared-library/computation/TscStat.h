#pragma once
// Total-station status: job header texts, the current measuring mode and its data.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/StakeStat.h"
#include "shared-library/computation/TravStat.h"

class TscStat {
public:
    // Measuring-mode codes whose data this record carries.
    enum Mode {
        ModeReset = 2003,
        ModeRightAngleOffset = 2006,
        ModeVertAngleOffset = 2007,
        ModeDistOffsets = 2008,
        ModeTwoPoint = 2009,
        ModePointStake = 2011,
        ModeAlignmentStake = 2012,
        ModeStationOffsetStake = 2013,
        ModeSlopeStake = 2014,
    };

    TscStat() { InitStatus(); }
    void InitStatus();

    // Job header, group "JOB" of the project settings.
    CString crewMembers, instrumentName, instrumentSN, temperature, pressure, ppm, note1, note2;
    CString stakeDate;
    CString lastStakeDate;
    int state = ModeReset;
    Shot spareShot;
    Shot lastShot;
    // The last observation of the tracked prism (degrees, project unit).
    Shot lastTrackShot;
    int figureNum = 0;
    int spareInt = 0;
    int dayStakeCount = 0;
    int stakeCount = 0;
    TravStat travStat;
    StakeStat stake;
    Shot offsetShot;
    double rightAngleOffset = UNDEFINED_VALUE;
    double vertAngleOffset = UNDEFINED_VALUE;
    double hzDistOffset = UNDEFINED_VALUE;
    double leftRightOffset = UNDEFINED_VALUE;
    double elevOffset = UNDEFINED_VALUE;
    Pnt pntA;
    Pnt pntB;
};
