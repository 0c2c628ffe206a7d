#pragma once
// The progress window of a point table upgrade: titled, counting the records to copy, stepping
// in fives as the copy goes on. The copy cannot be cancelled.
#include "platform/kits/CProgressWnd.h"

class PointTableProgress {
public:
    explicit PointTableProgress(long count);
    ~PointTableProgress();
    PointTableProgress(const PointTableProgress&) = delete;
    PointTableProgress& operator=(const PointTableProgress&) = delete;

    // After each record: steps the bar when the share done has grown by more than four percent
    // since the last step, then lets the screen catch up.
    void Advance(long done);
    const CProgressWnd& Window() const { return window_; }

private:
    CProgressWnd window_;
    long count_;
    int stepped_ = 0;
};
