#pragma once
// The time a link runs on: milliseconds, pauses and waits that a stop request ends. Tests put a
// clock of their own in its place so that notices and replays run without real waiting.
#include "platform/system/Sync.h"

#include <cstdint>

class CLinkStopSignal;

class CLinkClock {
public:
    virtual ~CLinkClock() = default;
    virtual std::uint64_t Now();
    virtual void Pause(unsigned ms);
    // Waits up to ms; true when the stop signal was given.
    virtual bool WaitStop(CLinkStopSignal& stop, unsigned ms);
    // Waits up to ms (INFINITE: no limit) until one of the objects is signalled: WAIT_OBJECT_0
    // plus its index, WAIT_TIMEOUT or WAIT_FAILED, as WaitForMultipleObjects answers.
    virtual DWORD WaitAny(DWORD count, const HANDLE* objects, DWORD ms);
    // The longest a reader may sleep before it looks at the clock again (-1: no limit).
    virtual int MaxSleepMs() { return -1; }

    static CLinkClock& System();
};
