#pragma once
// Stake-out status: the last result and the values the raw data file records under short codes.
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

class StakeStat {
public:
    StakeStat() { InitStakeStat(); }
    void InitStakeStat();

    int state = 1; // 1 none; replay sets 8 after "SR", 4 after "SL", 2 after "OE"
    Pnt stakedPnt;
    Pnt designPnt;
    Shot stakeShot;
    double deltaNorth = 0;  // "ND"
    double deltaEast = 0;   // "ED"
    double deltaElev = 0;   // "LD"
    double station = 0;     // "ST"
    double elev = 0;        // "EL"
    int offsetDir = 0;      // "OD": 0 on line, 1 right, 2 left
    double offset = 0;      // "OL"
    double stationDiff = 0; // "AS"
    double designElev = 0;  // "GD"
    double offsetError = 0; // "OE"
    double hingeHz = 0;     // "HH"
    double hingeVt = 0;     // "VH"
    double clHz = 0;        // "HC"
    double clVt = 0;        // "VC"
    int cutFill = 0;        // "CF": 0 cut, 1 fill
    double designSlope = 0; // "DS"
    double obsSlope = 0;    // "OB"
};
