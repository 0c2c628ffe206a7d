#pragma once
// A Pradel instrument on the far end of a pty, written from the grammar of its check-numbered
// command set, independent of the program's parser: a command is a text, the exclusive-or of its
// bytes as three decimal digits, ETX, CR and LF; a wrong check number is refused with "021", a
// known set-up command confirmed with "006", each reply ended by CR LF. "Z10" chooses angle output
// and "Z34" the distance; "C" ("C067") then measures:
//   angles     "<" zenith DDDMMSS "+" horizontal DDDMMSS "+d" and three further digits
//   distance   "?+" slope (seven digits, hundredths of a metre) "m" zenith "+" horizontal "d+"
// The program's acknowledgement (ACK, "006", ETX) is confirmed with "006".
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class PradelSimulator : public SimulatedPrism {
public:
    explicit PradelSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }

private:
    static bool checked(const std::string& text, const std::string& digits) {
        int x = 0;
        for (char c : text)
            x ^= static_cast<unsigned char>(c);
        char expected[8];
        std::snprintf(expected, sizeof expected, "%03d", x);
        return digits == expected;
    }
    std::string answer(const std::string& command) {
        const std::size_t etx = command.find('\x03');
        if (etx == std::string::npos || etx < 3) return "021\r\n";
        const std::string text = command.substr(0, etx - 3);
        if (!checked(text, command.substr(etx - 3, 3))) return "021\r\n";
        std::lock_guard lock(m_);
        if (text == "Z10" || text == "Z34") {
            distance_ = text == "Z34";
            return "006\r\n";
        }
        if (text != "C") return "006\r\n";
        char reply[64];
        if (distance_)
            std::snprintf(reply, sizeof reply, "?+%07lldm%s+%sd+\r\n", std::llround(slope_ * 100),
                          simulated::DmsDigits(zenith_).c_str(), simulated::DmsDigits(hz_).c_str());
        else
            std::snprintf(reply, sizeof reply, "<%s+%s+d123\r\n", simulated::DmsDigits(zenith_).c_str(),
                          simulated::DmsDigits(hz_).c_str());
        return reply;
    }

    bool distance_ = false;
    PtyInstrument peer_;
};
