#pragma once
// The clock the message loop runs timers against. It follows the real monotonic clock until a
// test takes it over; then time moves only when the test advances it.
#include "platform/system/Types.h"

class MessageClock {
public:
    // Milliseconds since the clock started.
    static DWORD Now();
    // Stops following real time; from here on only Advance moves the clock.
    static void UseManualTime();
    static void UseRealTime();
    static bool IsManual();
    static void Advance(DWORD ms);
};
