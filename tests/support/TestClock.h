#pragma once
// A link clock that tests move: pauses and waits that time out add their milliseconds at once,
// after a short real wait, so that notices, cadences and time-outs run without real waiting while
// a peer's answers still arrive in time.
#include "program/link/CLinkClock.h"
#include "program/link/CLinkStopSignal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

class TestClock : public CLinkClock {
public:
    // The real time a wait on handles gives its objects before its time counts as passed.
    static constexpr DWORD kRealWaitMs = 100;

    std::uint64_t Now() override { return now_.load(); }
    void Pause(unsigned ms) override { now_ += ms; }
    bool WaitStop(CLinkStopSignal& stop, unsigned ms) override {
        now_ += ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return stop.IsStopped();
    }
    DWORD WaitAny(DWORD count, const HANDLE* objects, DWORD ms) override {
        const DWORD real = ms == INFINITE ? INFINITE : std::min(ms, kRealWaitMs);
        const DWORD result = WaitForMultipleObjects(count, objects, FALSE, real);
        if (result == WAIT_TIMEOUT) now_ += ms;
        return result;
    }
    int MaxSleepMs() override { return 5; }
    void Advance(std::uint64_t ms) { now_ += ms; }

private:
    std::atomic<std::uint64_t> now_{1000000};
};
