#pragma once
// The far end of a pty for an instrument simulator: a thread cuts the bytes the code under test
// writes into commands at any of its terminator bytes, records them, and writes back what the simulator's
// answer function returns for each (nothing for an empty answer). The simulator may also speak by
// itself (Send), as instruments that stream their values do.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PtyInstrument {
public:
    using Answer = std::function<std::string(const std::string& command)>;

    PtyInstrument(PtyPair& pty, std::string terminators, Answer answer)
        : pty_(pty), terminators_(std::move(terminators)), answer_(std::move(answer)) {
        thread_ = std::thread([this] { run(); });
    }
    ~PtyInstrument() {
        stop_ = true;
        thread_.join();
    }
    PtyInstrument(const PtyInstrument&) = delete;
    PtyInstrument& operator=(const PtyInstrument&) = delete;

    void Send(const std::string& bytes) { pty_.Send(bytes); }
    std::vector<std::string> Commands() const {
        std::lock_guard lock(m_);
        return commands_;
    }
    void ClearCommands() {
        std::lock_guard lock(m_);
        commands_.clear();
    }
    std::size_t Count(const std::string& command) const {
        std::lock_guard lock(m_);
        std::size_t n = 0;
        for (const std::string& c : commands_)
            n += c == command ? 1 : 0;
        return n;
    }
    // Waits until a command equal to the given one came.
    bool WaitFor(const std::string& command, int ms = 10000) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            for (const std::string& c : commands_)
                if (c == command) return true;
            return false;
        });
    }

private:
    void run() {
        std::string pending;
        while (!stop_) {
            pending += pty_.Receive(1, 5);
            for (std::size_t end; (end = pending.find_first_of(terminators_)) != std::string::npos;) {
                const std::string command = pending.substr(0, end + 1);
                pending.erase(0, end + 1);
                {
                    std::lock_guard lock(m_);
                    commands_.push_back(command);
                }
                cv_.notify_all();
                const std::string reply = answer_(command);
                if (!reply.empty()) pty_.Send(reply);
            }
        }
    }

    PtyPair& pty_;
    const std::string terminators_;
    Answer answer_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> commands_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The prism as a simulated instrument sees it: circle reading and zenith angle in degrees, slope
// distance in metres, set from the test's thread while the instrument's thread answers with it.
class SimulatedPrism {
public:
    void SetPrism(double hz, double zenith, double slope) {
        std::lock_guard lock(m_);
        hz_ = hz;
        zenith_ = zenith;
        slope_ = slope;
    }

protected:
    std::mutex m_;
    double hz_ = 0;
    double zenith_ = 90;
    double slope_ = 10;
};

namespace simulated {

// Degrees as DDDMMSS, to the nearest second.
inline std::string DmsDigits(double degrees) {
    const long long seconds = std::llround(std::fabs(degrees) * 3600.0);
    char text[24];
    std::snprintf(text, sizeof text, "%03lld%02lld%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Degrees as DDD.MMSS with its sign, to the nearest second.
inline std::string DmsPacked(double degrees) {
    const long long seconds = std::llround(std::fabs(degrees) * 3600.0);
    char text[24];
    std::snprintf(text, sizeof text, "%s%lld.%02lld%02lld", degrees < 0 ? "-" : "", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace simulated
