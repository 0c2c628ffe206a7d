/*
 * Gives milliseconds from the steady clock, or from a counter once manual time is on.
 */
#include "platform/framework/MessageClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> manual{false};
std::atomic<DWORD> manualNow{0};

DWORD realNow() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

DWORD MessageClock::Now() {
    return manual ? manualNow.load() : realNow();
}

void MessageClock::UseManualTime() {
    if (manual) return;
    // Stored before the switch, so time carries on from its current value and no reader sees the
    // old counter.
    manualNow = realNow();
    manual = true;
}

void MessageClock::UseRealTime() {
    manual = false;
}

bool MessageClock::IsManual() {
    return manual;
}

void MessageClock::Advance(DWORD ms) {
    manualNow += ms;
}
