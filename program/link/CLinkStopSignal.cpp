/*
 * Pairs a flag with an eventfd: the flag alone says whether to stop, and the descriptor only ends
 * a poll().
 */
#include "program/link/CLinkStopSignal.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

CLinkStopSignal::CLinkStopSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CLinkStopSignal::~CLinkStopSignal() {
    if (fd_ >= 0) close(fd_);
}

void CLinkStopSignal::Stop() {
    // The flag is set before the write, so a thread woken by it already sees the stop.
    stopped_ = true;
    Wake();
}

void CLinkStopSignal::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &one, sizeof one);
}

void CLinkStopSignal::Reset() {
    Drain();
    stopped_ = false;
}

void CLinkStopSignal::Drain() {
    std::uint64_t value;
    // One read takes the whole count, however many wake-ups were written; with none, the
    // non-blocking read returns at once.
    [[maybe_unused]] ssize_t n = read(fd_, &value, sizeof value);
}

bool CLinkStopSignal::WaitStopped(int ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    while (!stopped_) {
        int left = -1;
        if (ms >= 0) {
            left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0) break;
        }
        pollfd p{fd_, POLLIN, 0};
        // A mere wake-up is emptied and the wait goes on for the time left.
        if (poll(&p, 1, left) > 0 && !stopped_) Drain();
    }
    return stopped_;
}
