#pragma once
// A link clock that runs a fixed number of times faster than real time: long time-outs and
// pauses pass in a fraction of their length, while peers on real time (a caster stand-in, an
// outside tool) still answer in time, unlike on a clock that only moves when a wait runs out.
#include "program/link/CLinkClock.h"
#include "program/link/CLinkStopSignal.h"

#include <chrono>
#include <thread>

class FastClock : public CLinkClock {
public:
    explicit FastClock(unsigned factor = 50) : kFactor(factor) {}

    std::uint64_t Now() override {
        const auto real = std::chrono::steady_clock::now() - start_;
        return 1000000 +
               std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(real).count()) * kFactor;
    }
    void Pause(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms / kFactor)); }
    bool WaitStop(CLinkStopSignal& stop, unsigned ms) override { return stop.WaitStopped(int(ms / kFactor)); }
    DWORD WaitAny(DWORD count, const HANDLE* objects, DWORD ms) override {
        return WaitForMultipleObjects(count, objects, FALSE, ms == INFINITE ? INFINITE : ms / kFactor);
    }

private:
    const unsigned kFactor;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
