#pragma once
// A GNSS receiver on the far end of a pty pair: it takes each command line the code under test
// writes and, on cue, replies "OK", rejects with "ERR" or stays silent. It may answer at one baud
// rate only (what the code under test set on its end of the line), as a receiver on a real port,
// and then moves to the rate of a "BAUD <rate>" it accepts. Behind the handheld's Bluetooth
// module, it answers the module's dial command ("ATD ...") with "CONNECT".
#include "tests/support/PtyPair.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

class ReceiverStandIn {
public:
    enum class Cue { Reply, Reject, Silent };

    ReceiverStandIn() : thread_([this] { run(); }) {}
    ~ReceiverStandIn() {
        stop_ = true;
        thread_.join();
    }
    ReceiverStandIn(const ReceiverStandIn&) = delete;
    ReceiverStandIn& operator=(const ReceiverStandIn&) = delete;

    const std::string& SlavePath() const { return pty_.SlavePath(); }
    void SetCue(Cue cue) { cue_ = cue; }
    // 0 answers at any rate.
    void AnswerOnlyAt(int baud) { rate_ = baud; }
    // Sends an unasked line (a position message).
    void Send(const std::string& line) { pty_.Send(line + "\r\n"); }
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(lock_);
        return commands_;
    }
    size_t CommandCount() {
        std::lock_guard<std::mutex> lock(lock_);
        return commands_.size();
    }
    // The rates the line was at when each command came.
    std::vector<int> Rates() {
        std::lock_guard<std::mutex> lock(lock_);
        return rates_;
    }

private:
    static int baudOf(speed_t speed) {
        switch (speed) {
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
        }
    }
    int lineRate() {
        termios tio{};
        // The master reads the slave's settings.
        return tcgetattr(pty_.MasterFd(), &tio) == 0 ? baudOf(cfgetospeed(&tio)) : 0;
    }
    void run() {
        std::string line;
        while (!stop_) {
            const std::string got = pty_.Receive(1, 20);
            for (char c : got) {
                if (c != '\n' && c != '\r') {
                    line += c;
                    continue;
                }
                if (line.empty()) continue;
                answer(line);
                line.clear();
            }
        }
    }
    void answer(const std::string& command) {
        const int rate = lineRate();
        {
            std::lock_guard<std::mutex> lock(lock_);
            commands_.push_back(command);
            rates_.push_back(rate);
        }
        if (rate_ != 0 && rate != rate_) return;
        // Reached through the handheld's Bluetooth module: its dial command connects.
        if (cue_ == Cue::Reply && command.rfind("ATD ", 0) == 0) {
            pty_.Send("\r\nCONNECT\r\n");
            return;
        }
        if (cue_ == Cue::Reply) pty_.Send("OK\r\n");
        if (cue_ == Cue::Reject) pty_.Send("ERR\r\n");
        // "BAUD <rate>" accepted: the receiver's port moves to the new rate.
        if (cue_ == Cue::Reply && rate_ != 0 && command.rfind("BAUD ", 0) == 0)
            rate_ = std::atoi(command.c_str() + 5);
    }

    PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::atomic<Cue> cue_{Cue::Reply};
    std::atomic<int> rate_{0};
    std::mutex lock_;
    std::vector<std::string> commands_;
    std::vector<int> rates_;
    std::thread thread_;
};
