#pragma once
// A ComNav receiver on the far end of a pty pair, from the maker's published OEM command and log
// reference: each command line gets "OK!" (or "Modified Cpu Frequency" for "set cpufreq"),
// "log versiona" a "#VERSIONA" line, "log loglista" and "log comconfiga" their lists, "tst
// setcors" the caster's source table as log 318, the internal radio's "$$00118readpara" its "$$SW"
// settings and "$$0000A" its "$$SR" acknowledgement; "$$" binary records (logging, corrections)
// are kept unanswered. "log bestposb/psrdopb/satmsgb ontime t" starts that binary log every t
// seconds (real time) with its CRC-32; "unlogall thisport" stops them. Given NMEA satellite
// sentences (SetSky) it sends them every second in place of the satellite log while any log
// streams, as a receiver with its NMEA logs on. Like a receiver on a real port it may answer at
// one baud rate only.
#include "tests/support/NovatelLogBytes.h"
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

class ComNavStandIn {
public:
    static constexpr const char* kSerial = "0001234";
    // 450.625 MHz, mode 1, protocol 3 ("Transparent"), power 1 ("1 W").
    static constexpr const char* kRadioSettings = "$$SW4506250131";

    ComNavStandIn() : thread_([this] { run(); }) {}
    ~ComNavStandIn() {
        stop_ = true;
        thread_.join();
    }
    ComNavStandIn(const ComNavStandIn&) = delete;
    ComNavStandIn& operator=(const ComNavStandIn&) = delete;

    const std::string& SlavePath() const { return pty_.SlavePath(); }
    // 0 answers at any rate.
    void AnswerOnlyAt(int baud) { rate_ = baud; }
    // Commands that begin with this text get no answer.
    void SilenceCommand(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(lock_);
        silenced_.insert(prefix);
    }
    // Unasked output (a log the test builds).
    void Send(const std::string& bytes) { pty_.Send(bytes); }
    void SetPosition(const NovatelLogBytes::BestPos& position) {
        std::lock_guard<std::mutex> lock(lock_);
        position_ = position;
    }
    // The GSA and GSV sentences, CR LF after each, sent every second while logs stream; empty: none.
    void SetSky(const std::string& sentences) {
        std::lock_guard<std::mutex> lock(lock_);
        sky_ = sentences;
    }
    void SetSourcetable(const std::string& text) {
        std::lock_guard<std::mutex> lock(lock_);
        sourcetable_ = text;
    }
    // The command lines in order; "$$" binary records as "$$" and their two letters.
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> lock(lock_);
        return commands_;
    }
    // Every byte the receiver was sent, commands and corrections alike.
    std::string Received() {
        std::lock_guard<std::mutex> lock(lock_);
        return received_;
    }
    // The payloads of the binary records with these letters.
    std::vector<std::string> Records(const std::string& letters) {
        std::lock_guard<std::mutex> lock(lock_);
        std::vector<std::string> out;
        for (const auto& [l, payload] : records_)
            if (l == letters) out.push_back(payload);
        return out;
    }
    bool Saw(const std::string& command) {
        std::lock_guard<std::mutex> lock(lock_);
        for (const std::string& c : commands_)
            if (c == command) return true;
        return false;
    }
    int LogsSent() const { return logsSent_; }
    void ClearCommands() {
        std::lock_guard<std::mutex> lock(lock_);
        commands_.clear();
        records_.clear();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Stream {
        double interval = 1.0; // seconds
        Clock::time_point next;
    };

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
        return tcgetattr(pty_.MasterFd(), &tio) == 0 ? baudOf(cfgetospeed(&tio)) : 0;
    }
    static std::string checksummed(const std::string& body) {
        const std::uint32_t crc =
            NovatelLogBytes::crc32(reinterpret_cast<const std::uint8_t*>(body.data() + 1), body.size() - 1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "*%08x\r\n", crc);
        return body + tail;
    }
    void run() {
        while (!stop_) {
            const std::string got = pty_.Receive(1, 10);
            if (!got.empty()) {
                std::lock_guard<std::mutex> lock(lock_);
                received_ += got;
            }
            in_ += got;
            take();
            stream();
        }
    }
    // Cuts the input into binary records and command lines.
    void take() {
        for (;;) {
            if (in_.size() >= 6 && in_.compare(0, 2, "$$") == 0 && std::uint8_t(in_[4]) == 0x18) {
                const std::size_t n = std::uint8_t(in_[5]);
                if (in_.size() < 6 + n + 3) return;
                std::lock_guard<std::mutex> lock(lock_);
                records_.emplace_back(in_.substr(2, 2), in_.substr(6, n));
                commands_.push_back("$$" + in_.substr(2, 2));
                in_.erase(0, 6 + n + 3);
                continue;
            }
            const std::size_t end = in_.find_first_of("\r\n");
            if (end == std::string::npos) return;
            const std::string line = in_.substr(0, end);
            in_.erase(0, end + 1);
            if (!line.empty()) answer(line);
        }
    }
    bool silenced(const std::string& command) {
        for (const std::string& prefix : silenced_)
            if (command.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    void answer(const std::string& command) {
        std::string reply;
        {
            std::lock_guard<std::mutex> lock(lock_);
            commands_.push_back(command);
            if (silenced(command)) return;
        }
        if (rate_ != 0 && lineRate() != rate_) return;
        if (command == "log versiona") {
            reply =
                "OK!\r\n" + checksummed(std::string("#VERSIONA,COM1,0,55.0,FINESTEERING,2100,345600.000,"
                                                    "00000000,3681,14434;1,GPSCARD,\"T300\",\"") +
                                        kSerial + "\",\"HW 1.2\",\"SW 3.4\",\"BOOT 5.6\",\"2026/Dec/01\"");
        } else if (command.compare(0, 12, "log loglista") == 0) {
            reply = "COM1,GPGGA,ASCII,ONTIME,0.200000,0.000000,NOHOLD\r\n"
                    "COM1,GPRMC,ASCII,ONTIME,1.000000,0.000000,NOHOLD\r\n"
                    "COM1,BESTPOSB,BINARY,ONTIME,1.000000\r\nOK!\r\n";
        } else if (command.compare(0, 14, "log comconfiga") == 0) {
            reply = "COM1,115200,N,8,1,N,OFF,ON\r\nCOM2,9600,N,8,1,N,OFF,ON\r\nOK!\r\n";
        } else if (command.compare(0, 12, "set cpufreq ") == 0) {
            reply = "Modified Cpu Frequency\r\n";
        } else if (command.compare(0, 15, "$$00118readpara") == 0) {
            reply = std::string(kRadioSettings) + "\r\n";
        } else if (command.compare(0, 7, "$$0000A") == 0) {
            reply = "$$SR0\r\n";
        } else if (command.compare(0, 12, "tst setcors ") == 0 && command != "tst setcors disconn") {
            std::string table;
            {
                std::lock_guard<std::mutex> lock(lock_);
                table = sourcetable_;
            }
            const auto log = NovatelLogBytes::frame(318, NovatelLogBytes::text(table));
            reply = "OK!\r\n" + NovatelLogBytes::str(log);
        } else {
            reply = "OK!\r\n";
            schedule(command);
        }
        pty_.Send(reply);
    }
    void schedule(const std::string& command) {
        std::lock_guard<std::mutex> lock(lock_);
        if (command == "unlogall thisport") {
            streams_.clear();
            return;
        }
        static const std::map<std::string, int> kLogs = {
            {"bestposb", 42}, {"psrdopb", 174}, {"satmsgb", 911}};
        char name[32] = {};
        double interval = 0;
        if (std::sscanf(command.c_str(), "log %31s ontime %lf", name, &interval) != 2 || interval <= 0)
            return;
        const auto found = kLogs.find(name);
        if (found == kLogs.end()) return;
        streams_[found->second] = {interval, Clock::now()};
    }
    void stream() {
        std::string out;
        {
            std::lock_guard<std::mutex> lock(lock_);
            const auto now = Clock::now();
            // The NMEA logs go on and off with the others: a program that stopped the port's
            // output reads none, and a pty left unread would block the writes.
            if (!sky_.empty() && !streams_.empty() && now >= nextSky_) {
                nextSky_ = now + std::chrono::seconds(1);
                out += sky_;
            }
            for (auto& [id, s] : streams_) {
                if (now < s.next || (id == kSatelliteLog && !sky_.empty())) continue;
                s.next = now + std::chrono::milliseconds(int(s.interval * 1000));
                ms_ += 200;
                out += NovatelLogBytes::str(NovatelLogBytes::frame(id, message(id), 2100, ms_));
                ++logsSent_;
            }
        }
        if (!out.empty()) pty_.Send(out);
    }
    NovatelLogBytes::Bytes message(int id) {
        switch (id) {
        case 42:
            return NovatelLogBytes::bestPos(position_);
        case 174:
            return NovatelLogBytes::psrDop(1.8f, 0.9f);
        default:
            return NovatelLogBytes::satellites({{5, 120, 45, 44}, {141, 200, 30, 40}, {40, 80, 60, 38}},
                                               0xC0 | 50);
        }
    }

    static constexpr int kSatelliteLog = 911;

    PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rate_{0};
    std::atomic<int> logsSent_{0};
    std::mutex lock_;
    std::string in_;
    std::string received_;
    std::set<std::string> silenced_;
    std::vector<std::string> commands_;
    std::vector<std::pair<std::string, std::string>> records_;
    std::map<int, Stream> streams_;
    NovatelLogBytes::BestPos position_;
    std::string sky_;
    Clock::time_point nextSky_;
    std::string sourcetable_ =
        "STR;MOUNT1;Zurich;RTCM 3.2;;2;GPS+GLO;NET;CHE;47.37;8.54;1;0;sNTRIP;none;B;N;2400;\r\n"
        "STR;MOUNT2;Bern;RTCM 3.2;;2;GPS;NET;CHE;46.95;7.45;1;0;sNTRIP;none;B;N;2400;\r\n"
        "ENDSOURCETABLE\r\n";
    std::uint32_t ms_ = 345600000;
    std::thread thread_;
};
