#pragma once
// An Elta instrument on the far end of a pty, written from its command and reply grammar,
// independent of the program's parser. Requests end with CR LF; replies are '|'-separated words
// ended by CR LF:
//   FMS    "SD|<slope>|m|Hz|<horizontal DDD.MMSS>|V1|<zenith DDD.MMSS>|DMS"
//   FMW    "Hz|<horizontal>|V1|<zenith>|DMS"
//   ?K00a  "!K00a|<serial>"    ?K00A  "!K00A|<firmware text padded with blanks>"
//   !KHz and !KA settings      "Q"
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

class EltaSimulator : public SimulatedPrism {
public:
    explicit EltaSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }

private:
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        char text[128];
        if (command == "FMS") {
            std::snprintf(text, sizeof text, "SD|%.3f|m|Hz|%s|V1|%s|DMS\r\n", slope_,
                          simulated::DmsPacked(hz_).c_str(), simulated::DmsPacked(zenith_).c_str());
            return text;
        }
        if (command == "FMW")
            return "Hz|" + simulated::DmsPacked(hz_) + "|V1|" + simulated::DmsPacked(zenith_) + "|DMS\r\n";
        if (command == "?K00a") return "!K00a|102030\r\n";
        if (command == "?K00A") return "!K00A|R55 2.10   \r\n";
        if (command.rfind("!KHz", 0) == 0 || command.rfind("!KA ", 0) == 0) return "Q\r\n";
        return "";
    }

    PtyInstrument peer_;
};
