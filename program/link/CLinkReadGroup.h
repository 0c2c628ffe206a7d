#pragma once
// One thread reading several links that were opened to be read by their owner
// (CGPSSerial::SetReadByOwner): it sleeps until bytes, a link's wake-up or the stop come, and
// the messages it frames wait in each link's queue for the same thread to take them.
#include "program/link/CLinkStopSignal.h"

#include <vector>

class CGPSSerial;

class CLinkReadGroup {
public:
    // The links stay alive and in the group while a thread reads them.
    void SetLinks(std::vector<CGPSSerial*> links) { links_ = std::move(links); }
    // Waits for any link and reads what came; false once stopped.
    bool ReadOnce();
    // Ends the reading thread's wait; it reads no more until Reset.
    void Stop() { stop_.Stop(); }
    void Reset() { stop_.Reset(); }
    // Wakes the reading thread without stopping it: a message that a link's own reader delivered.
    void Wake() { stop_.Wake(); }

private:
    CLinkStopSignal stop_;
    std::vector<CGPSSerial*> links_;
};
