#pragma once
// A Kelmir instrument on the far end of a pty, written from its keyword reply grammar,
// independent of the program's parser. Its requests are single letters: "e" answers the angles,
// "a" the angles and the slope distance, as keyword and value pairs without separators ("HHD"
// horizontal and "VVD" vertical DDD.MM.SSs, "SLM" metres), ended by CR; any other letter gets
// the instrument's error text "Er:Unsuitable Condition".
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class KelmirSimulator : public SimulatedPrism {
public:
    explicit KelmirSimulator(PtyPair& pty)
        : peer_(pty, "abcdefghijklmnopqrstuvwxyz", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }

private:
    static std::string dotted(double degrees) {
        const long long tenths = std::llround(degrees * 36000.0);
        char text[32]; // room for any long long's parts
        std::snprintf(text, sizeof text, "%lld.%02lld.%02lld%lld", tenths / 36000, tenths / 600 % 60,
                      tenths / 10 % 60, tenths % 10);
        return text;
    }
    std::string answer(const std::string& command) {
        std::lock_guard lock(m_);
        char text[96];
        if (command == "e") {
            std::snprintf(text, sizeof text, "HHD%sVVD%s\r", dotted(hz_).c_str(), dotted(zenith_).c_str());
            return text;
        }
        if (command == "a") {
            std::snprintf(text, sizeof text, "HHD%sVVD%sSLM%.3f\r", dotted(hz_).c_str(),
                          dotted(zenith_).c_str(), slope_);
            return text;
        }
        return "Er:Unsuitable Condition\r";
    }

    PtyInstrument peer_;
};
