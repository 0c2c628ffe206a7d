#pragma once
// An instrument of the framed "TC" command set on the far end of a pty, written from that command
// and reply grammar, independent of the program's parser. A command is SOH, "CT", STX, the
// command word, ETX, one check character, EOT, CR and LF; a reply is a text ended by the
// instrument's confirmation mark ('=' accepted) and CR LF:
//   ?HAN  "TC HA:<DDDDMMSSs>="      ?VAN  "TC VA:<DDDDMMSSs>="
//   ?BAT  "TCBAT:<level 0-5>="      ?SER  "TCSER:<serial>="
//   ?CND  "TCCND:<conditions>="     (the distance unit letter at index 9: 'M' metres)
//   any other command              "OK="
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class TcSimulator {
public:
    explicit TcSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    void SetAngles(double hz, double zenith) {
        std::lock_guard lock(m_);
        hz_ = hz;
        zenith_ = zenith;
    }
    PtyInstrument& Peer() { return peer_; }

private:
    static std::string angle(double degrees) {
        const long long tenths = std::llround(degrees * 36000.0);
        char text[32]; // room for any long long's parts
        std::snprintf(text, sizeof text, "%04lld%02lld%03lld", tenths / 36000, tenths / 600 % 60,
                      tenths % 600);
        return text;
    }
    std::string answer(const std::string& command) {
        const std::size_t stx = command.find('\x02');
        const std::size_t etx = command.find('\x03');
        if (command.rfind("\x01"
                          "CT",
                          0) != 0 ||
            stx == std::string::npos || etx == std::string::npos || etx < stx)
            return "";
        const std::string word = command.substr(stx + 1, etx - stx - 1);
        std::lock_guard lock(m_);
        if (word == "?HAN") return "TC HA:" + angle(hz_) + "=\r\n";
        if (word == "?VAN") return "TC VA:" + angle(zenith_) + "=\r\n";
        if (word == "?BAT") return "TCBAT:4=\r\n";
        if (word == "?SER") return "TCSER:654321=\r\n";
        if (word == "?CND") return "TCCND:000000000M00=\r\n";
        return "OK=\r\n";
    }

    std::mutex m_;
    double hz_ = 0;
    double zenith_ = 90;
    PtyInstrument peer_;
};
