#pragma once
// An instrument of the check-numbered command set on the far end of a pty, written from that
// command grammar, independent of the program's parser: a command is a text, the exclusive-or of
// its bytes as three decimal digits, and ETX. A command whose check number is wrong is refused
// with NAK ("021"); the set-up commands are confirmed with ACK ("006"); each reply ends with ETX.
// "<" (sent as "<060") chooses angle output, "(" and "?" (or "Z34" and "Z32") the fine or coarse
// distance; "C" ("C067") then measures:
//   angles    "<" zenith DDDMMSS, the sign of the horizontal angle, horizontal DDDMMSS
//   distance  "(" slope in tenths of a millimetre (10 digits) and 'm', or "?" in millimetres (9)
// The program acknowledges each measured value with ACK, its check number and ETX.
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class OstrellSimulator : public SimulatedPrism {
public:
    explicit OstrellSimulator(PtyPair& pty)
        : peer_(pty, "\x03", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }

    // The text with its check number and ETX.
    static std::string Checked(const std::string& text) {
        int x = 0;
        for (char c : text)
            x ^= static_cast<unsigned char>(c);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", x);
        return text + digits + "\x03";
    }

private:
    std::string answer(const std::string& command) {
        if (command.size() < 5) return "021\x03";
        const std::string text = command.substr(0, command.size() - 4);
        // The program's acknowledgement of a measured value needs no answer.
        if (!text.empty() && text[0] == '\x06') return "";
        if (Checked(text) != command) return "021\x03";
        std::lock_guard lock(m_);
        if (text == "<" || text == "(" || text == "?") {
            output_ = text[0];
            return "006\x03";
        }
        // The distance modes of the instruments with reflectorless measuring.
        if (text == "Z34" || text == "Z32") {
            output_ = text == "Z34" ? '(' : '?';
            return "006\x03";
        }
        if (text != "C") return "006\x03";
        char reply[64];
        if (output_ == '<')
            std::snprintf(reply, sizeof reply, "<%s+%s", simulated::DmsDigits(zenith_).c_str(),
                          simulated::DmsDigits(hz_).c_str());
        else if (output_ == '(')
            std::snprintf(reply, sizeof reply, "(%010lldm", std::llround(slope_ * 1e4));
        else
            std::snprintf(reply, sizeof reply, "?%09lldm", std::llround(slope_ * 1e3));
        return reply + std::string("\x03");
    }

    char output_ = '<';
    PtyInstrument peer_;
};
