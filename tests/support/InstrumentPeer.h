#pragma once
// A scripted instrument on the far end of a pty: it takes the commands the code under test writes,
// one per terminator byte, records them in order, and answers each that a rule matches (the first
// rule whose prefix begins the command). It can also stay silent or speak by itself.
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class InstrumentPeer {
public:
    explicit InstrumentPeer(PtyPair& pty, char terminator = '\n') : pty_(pty), terminator_(terminator) {
        thread_ = std::thread([this] { run(); });
    }
    ~InstrumentPeer() {
        stop_ = true;
        thread_.join();
    }
    InstrumentPeer(const InstrumentPeer&) = delete;
    InstrumentPeer& operator=(const InstrumentPeer&) = delete;

    // Commands beginning with prefix get reply, the next times commands at most (0: always);
    // rules are tried in the order given.
    void Answer(const std::string& prefix, const std::string& reply, int times = 0) {
        std::lock_guard lock(m_);
        rules_.push_back({prefix, reply, times});
    }
    void ClearAnswers() {
        std::lock_guard lock(m_);
        rules_.clear();
    }
    // While silent, commands are recorded but not answered.
    void SetSilent(bool on) { silent_ = on; }
    void Send(const std::string& bytes) { pty_.Send(bytes); }

    std::vector<std::string> Commands() const {
        std::lock_guard lock(m_);
        return commands_;
    }
    std::size_t Count(const std::string& prefix) const {
        std::lock_guard lock(m_);
        std::size_t n = 0;
        for (const std::string& c : commands_)
            n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    // Waits until count commands with the prefix (any command for an empty one) came.
    bool WaitFor(std::size_t count, const std::string& prefix = {}, int ms = 10000) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            std::size_t n = 0;
            for (const std::string& c : commands_)
                n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
            return n >= count;
        });
    }

private:
    void run() {
        std::string pending;
        while (!stop_) {
            pending += pty_.Receive(1, 5);
            for (std::size_t end; (end = pending.find(terminator_)) != std::string::npos;) {
                take(pending.substr(0, end + 1));
                pending.erase(0, end + 1);
            }
        }
    }
    void take(const std::string& command) {
        std::string reply;
        {
            std::lock_guard lock(m_);
            commands_.push_back(command);
            for (auto rule = rules_.begin(); rule != rules_.end(); ++rule) {
                if (command.compare(0, rule->prefix.size(), rule->prefix) != 0) continue;
                reply = rule->reply;
                if (rule->times > 0 && --rule->times == 0) rules_.erase(rule);
                break;
            }
        }
        cv_.notify_all();
        if (!silent_ && !reply.empty()) pty_.Send(reply);
    }

    PtyPair& pty_;
    const char terminator_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    struct Rule {
        std::string prefix;
        std::string reply;
        int times;
    };
    std::vector<Rule> rules_;
    std::vector<std::string> commands_;
    std::atomic<bool> silent_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
