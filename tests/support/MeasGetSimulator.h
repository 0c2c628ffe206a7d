#pragma once
// An instrument of the readable text commands ("meas/", "get/", "set/" paths, each ended by CR LF)
// on the far end of a pty, written from that command grammar, independent of the program's
// parser. Replies are comma-separated values ended by CR LF; "?" confirms a setting; errors are
// "@E<nnn>" and unknown paths "@W127". Angles of "meas/all" and "meas/angle_gon" in gon, of
// "meas/angle_degree" as DDD.MMSS; tilts in radians; the settings are kept by their path.
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

class MeasGetSimulator : public SimulatedPrism {
public:
    explicit MeasGetSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {
        values_ = {{"ppm", "0.000000"},
                   {"refraction_coeff", "0.14000"},
                   {"temp_pressure", "20.0,1013.0"},
                   {"compensator", "1"},
                   {"hz_correction", "1"},
                   {"display_illumination", "3"},
                   {"laser_pl_intensity", "2"},
                   {"SN", "LX-4411"},
                   {"instrument_model", "LX 5"},
                   {"battery_level", "76"}};
    }
    // "meas/all" answers this error ("@E155" and others) until set back to empty.
    void SetMeasureError(const std::string& error) {
        std::lock_guard lock(m_);
        error_ = error;
    }
    std::string Value(const std::string& item) {
        std::lock_guard lock(m_);
        return values_[item];
    }
    PtyInstrument& Peer() { return peer_; }

private:
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        char text[128];
        if (command == "meas/all") {
            if (!error_.empty()) return error_ + "\r\n";
            std::snprintf(text, sizeof text, "%.4f,%.5f,%.5f\r\n", slope_, hz_ / 0.9, zenith_ / 0.9);
            return text;
        }
        if (command == "meas/angle_gon") {
            std::snprintf(text, sizeof text, "%.5f,%.5f\r\n", hz_ / 0.9, zenith_ / 0.9);
            return text;
        }
        if (command == "meas/tilt_all") return "0.000010,-0.000020\r\n";
        if (command.rfind("get/", 0) == 0) {
            const auto it = values_.find(command.substr(4));
            return it == values_.end() ? "@W127\r\n" : it->second + "\r\n";
        }
        if (command.rfind("set/", 0) == 0) {
            const std::size_t slash = command.find('/', 4);
            if (slash == std::string::npos) return "@W127\r\n";
            values_[command.substr(4, slash - 4)] = command.substr(slash + 1);
            return "?\r\n";
        }
        return "@W127\r\n";
    }

    std::string error_;
    std::map<std::string, std::string> values_;
    PtyInstrument peer_;
};
