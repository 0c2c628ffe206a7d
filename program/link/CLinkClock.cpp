/*
 * Takes a link's time from the steady clock, which no change of the system time moves, and its
 * pauses from the thread's own sleep. One shared instance, made on first use, serves callers of
 * System().
 */
#include "program/link/CLinkClock.h"

#include "program/link/CLinkStopSignal.h"

#include <chrono>
#include <thread>

std::uint64_t CLinkClock::Now() {
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CLinkClock::Pause(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool CLinkClock::WaitStop(CLinkStopSignal& stop, unsigned ms) {
    return stop.WaitStopped(int(ms));
}

DWORD CLinkClock::WaitAny(DWORD count, const HANDLE* objects, DWORD ms) {
    return WaitForMultipleObjects(count, objects, FALSE, ms);
}

CLinkClock& CLinkClock::System() {
    static CLinkClock clock;
    return clock;
}
