#pragma once
// A device on the far end of a pty pair that answers what the code under test writes: the
// subclass's Answer takes the bytes held so far, consumes the requests it can read whole (the
// count it returns; 0 waits for more) and says what to send back, in one write each.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PtyPeer {
public:
    PtyPeer() = default;
    virtual ~PtyPeer() { Stop(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& SlavePath() const { return pty_.SlavePath(); }
    // Every request as the peer read it, in order.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(lock_);
        return requests_;
    }
    size_t RequestCount() {
        std::lock_guard<std::mutex> lock(lock_);
        return requests_.size();
    }
    void Send(const std::string& bytes) { pty_.Send(bytes); }

protected:
    // A subclass starts the peer at the end of its constructor and stops it first in its destructor.
    void Start() {
        thread_ = std::thread([this] { run(); });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // One request out of the held bytes: how many bytes it took (0 none yet) and the reply.
    virtual size_t Answer(const std::string& held, std::string& reply) = 0;
    void Record(const std::string& request) {
        std::lock_guard<std::mutex> lock(lock_);
        requests_.push_back(request);
    }
    std::mutex lock_;

private:
    void run() {
        std::string held;
        while (!stop_) {
            held += pty_.Receive(1, 20);
            for (;;) {
                std::string reply;
                const size_t used = held.empty() ? 0 : Answer(held, reply);
                if (used == 0) break;
                held.erase(0, used);
                if (!reply.empty()) pty_.Send(reply);
            }
        }
    }

    PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A text line up to CR or LF (the line end itself is consumed, empty lines skipped); 0 while the
// line is not complete.
inline size_t TakeLine(const std::string& held, std::string& line) {
    const size_t end = held.find_first_of("\r\n");
    if (end == std::string::npos) return 0;
    line = held.substr(0, end);
    return end + 1;
}
