#pragma once
// The progress window of a table upgrade: a title, the number of records to copy, and a bar that
// steps in fives as the copy goes on. The copy cannot be cancelled. With the application's view
// debugging on, the window's texts also go to its trace.
#include "platform/kits/CProgressWnd.h"

class TableUpgradeProgress {
public:
    // The texts by number; the count text formats the record count.
    TableUpgradeProgress(long count, UINT titleText, UINT countText);
    ~TableUpgradeProgress();
    TableUpgradeProgress(const TableUpgradeProgress&) = delete;
    TableUpgradeProgress& operator=(const TableUpgradeProgress&) = delete;

    // After each record: steps the bar once the share done has grown by more than four percent
    // since the last step, then lets the screen catch up.
    void Advance(long done);
    const CProgressWnd& Window() const { return window_; }

private:
    CProgressWnd window_;
    long count_;
    int stepped_ = 0;
};
