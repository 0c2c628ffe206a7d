#pragma once
// The stakeout screens the stake manager opens and the stake bar it reads: the stake points, stake
// line and stake list screens. Each
// is made on first use and kept by whoever installs them; until they are installed nothing is
// shown and every answer is 0.
#include "platform/system/Types.h"

class Alignment;
class Pnt;

class StkDialogs {
public:
    virtual ~StkDialogs() = default;

    static StkDialogs& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(StkDialogs* dialogs);

    // The stake points screen, shown modeless with the point (or none); 0 when there is none.
    virtual int ShowStakePoints(const Pnt* point) { return 0; }
    // 1 when the stake points screen holds an offset (direction or distance).
    virtual int HasPointOffset() { return 0; }
    // The stake line screen started on a line of the line tools in a line-staking mode.
    virtual int StakeLine(void* line, int mode) { return 0; }
    // The stake list screen without an owner or a point.
    virtual void ShowStakeList() {}

    // The stake bar: its current point and its last observation reduced to the grid.
    virtual int GetCurrentPoint(Pnt* out) { return 0; }
    virtual int ReduceLiveShot(Pnt* out) { return 0; }
};
