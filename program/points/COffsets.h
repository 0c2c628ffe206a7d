#pragma once
// The offsets of an observation: the running offsets the application applies to measured points,
// and the own offsets of a group code in the multi-code mode. The running state 1 serves one
// stored point, 2 is off.
#include "platform/framework/CString.h"

class COffsets {
public:
    static constexpr int kTotalStation = 0;
    static constexpr int kGnss = 1;
    static constexpr int kOff = 2;
    enum Value { kForwardBack, kRightLeft, kUpDown, kHorizontal, kVertical, kSpare, kValueCount };

    int IsRunning() const { return runningState == 1 ? 1 : 0; }
    void SetRunningState(int state) { runningState = state; }
    // 0 when off; else 1 when an offset of the kind is not zero.
    int HasOffsets(int kind) const;
    // A short text of the kind's offsets for a button caption.
    void GetShortText(CString& text, int kind) const;

    int runningState = 0;
    int fromInstrument = 1;
    double values[kValueCount] = {0, 0, 0, 0, 0, 0};
};
