#pragma once
// The stakeout screens the stake manager opens and the stake bar it reads: the stake list
// screen. Each is made on first use and kept by whoever installs them; until they are
// installed nothing is shown and every answer is 0, except the stake bar's answers, which come
// from the bar itself.
#include "platform/system/Types.h"

class Alignment;
class CXGDialog;
class Pnt;

class StkDialogServices {
public:
    virtual ~StkDialogServices() = default;

    static StkDialogServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(StkDialogServices* dialogs);

    // The stake list screen without an owner or a point.
    virtual void ShowStakeList() {}
    // The stake list screen over the owner (shown again when the list closes) on the point.
    virtual void ShowStakeListFor(CXGDialog* owner, const Pnt* point) { ShowStakeList(); }

    // The stake bar: its current point (the one staked last) and its last observation reduced to
    // the grid; 0 without a bar or a value.
    virtual int GetCurrentPoint(Pnt* out);
    virtual int ReduceLiveShot(Pnt* out);
};
