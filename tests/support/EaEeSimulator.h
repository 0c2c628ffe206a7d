#pragma once
// An instrument of the "Ea"/"Ee" command set, and the motorised one that adds the "*" commands,
// on the far end of a pty, written from that command and reply grammar, independent of the
// program's parser. Requests end with CR LF; a reply's words are separated by blanks and it ends
// with CR LF; plain confirmations are ACK (6), refusals NAK (21):
//   "Ea"   "Ea 00 0 0 0 <slope m> <zenith DDD.MMSS> <horizontal DDD.MMSS>"
//   "Ee"   "Ee 0 0 0 0 <zenith> <horizontal> <length tilt> <cross tilt>" (DDD.MMSS, 9 words)
//   "A"    "A <model> <serial> <firmware> <software>"
//   "B"    "B" and twelve configuration words (word 1 the distance unit, 5 the angle unit)
//   "C"    "C,1" (the target-type command "/C" is known)
// and ACK to any other command. While tracking ("*ST1" or "*ST3") the robot streams its record
// "*ST <state 5 locked> <battery %> <horizontal> <zenith> <slope>" unasked.
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class EaEeSimulator : public SimulatedPrism {
public:
    explicit EaEeSimulator(PtyPair& pty)
        : peer_(pty, std::string("\n\x12\0", 3), [this](const std::string& c) { return answer(c); }) {}

    // The streamed record of the current prism, locked, with the battery given.
    std::string TrackRecord(int battery) {
        std::lock_guard lock(m_);
        char text[96];
        std::snprintf(text, sizeof text, "*ST 5 %d %s %s %.4f\r\n", battery,
                      simulated::DmsPacked(hz_).c_str(), simulated::DmsPacked(zenith_).c_str(), slope_);
        return text;
    }
    bool Streaming() {
        std::lock_guard lock(m_);
        return streaming_;
    }
    PtyInstrument& Peer() { return peer_; }

private:
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        char text[128];
        if (command == "Ea") {
            std::snprintf(text, sizeof text, "Ea 00 0 0 0 %.4f %s %s\r\n", slope_,
                          simulated::DmsPacked(zenith_).c_str(), simulated::DmsPacked(hz_).c_str());
            return text;
        }
        if (command == "Ee") {
            std::snprintf(text, sizeof text, "Ee 0 0 0 0 %s %s 0.0010 359.5950\r\n",
                          simulated::DmsPacked(zenith_).c_str(), simulated::DmsPacked(hz_).c_str());
            return text;
        }
        if (command == "A") return "A SIM5 445566 1.10 2.20\r\n";
        if (command == "B") return "B 0 0 0 0 0 0 0 0 2 0 0 0\r\n";
        if (command == "C") return "C,1\r\n";
        if (command == "*ST0") streaming_ = false;
        if (command == "*ST1" || command == "*ST3") streaming_ = true;
        return "\x06";
    }

    bool streaming_ = false;
    PtyInstrument peer_;
};
