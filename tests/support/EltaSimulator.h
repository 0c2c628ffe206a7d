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

class EltaSimulator {
public:
    explicit EltaSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    void SetPrism(double hz, double zenith, double slope) {
        std::lock_guard lock(m_);
        hz_ = hz;
        zenith_ = zenith;
        slope_ = slope;
    }
    PtyInstrument& Peer() { return peer_; }

private:
    static std::string dms(double degrees) {
        const long long seconds = std::llround(degrees * 3600.0);
        char text[24];
        std::snprintf(text, sizeof text, "%lld.%02lld%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        return text;
    }
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        char text[128];
        if (command == "FMS") {
            std::snprintf(text, sizeof text, "SD|%.3f|m|Hz|%s|V1|%s|DMS\r\n", slope_, dms(hz_).c_str(),
                          dms(zenith_).c_str());
            return text;
        }
        if (command == "FMW") return "Hz|" + dms(hz_) + "|V1|" + dms(zenith_) + "|DMS\r\n";
        if (command == "?K00a") return "!K00a|102030\r\n";
        if (command == "?K00A") return "!K00A|R55 2.10   \r\n";
        if (command.rfind("!KHz", 0) == 0 || command.rfind("!KA ", 0) == 0) return "Q\r\n";
        return "";
    }

    std::mutex m_;
    double hz_ = 0;
    double zenith_ = 90;
    double slope_ = 10;
    PtyInstrument peer_;
};
