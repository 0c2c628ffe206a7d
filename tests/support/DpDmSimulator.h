#pragma once
// An instrument of the "/D" command set on the far end of a pty, written from the command and
// reply grammar of that set, independent of the program's parser. Requests end with CR LF, or are
// the single bytes DC2 (0x12) and DC3 (0x13); words of a reply are separated by commas and the
// reply ends with CR LF; plain confirmations are ACK (6), refusals NAK (21):
//   "Ea"   "Ea,00,0,0,0,<slope m>,<zenith DDD.MMSS>,<horizontal DDD.MMSS>"
//   "Ee"   "Ee,0,0,0,0,<zenith>,<horizontal>,<length tilt>,<cross tilt>" (DDD.MMSS)
//   "Ef"   "Ef,0,0,0,0,<zenith deg>,<horizontal deg>,<slope m>,0,0,0"
//   DC3    "<horizontal>,<zenith>,0" in tenths of a second
//   "A"    "A,<serial>"; "Dq" "Dq,<reflectorless>,<no level>,<no guide light>"
//   "De"   "De,0,0,<temperature>,<pressure>,<ppm>"; "/De a,b,t,p" sets them, ACK
//   "/Dm n" "Dm,n,0,0,<v>"; "/Dn n,v" sets it, ACK; "/Dp n" "Dp,n,<v>"; "/Do n,v" sets it, ACK
// In its loop mode it streams "Ef,<slope 1/10 mm>,<zenith 1/10 s>,<horizontal 1/10 s>,0".
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>

class DpDmSimulator : public SimulatedPrism {
public:
    explicit DpDmSimulator(PtyPair& pty)
        : peer_(pty, std::string("\n\x12\x13\0", 4), [this](const std::string& c) { return answer(c); }) {}

    // Tilts as DDD.MMSS words.
    void SetTiltWords(const std::string& length, const std::string& cross) {
        std::lock_guard lock(m_);
        tiltLength_ = length;
        tiltCross_ = cross;
    }
    // The settings the instrument holds: "/Dn" and "/Dm" selectors, and "/Do" and "/Dp" ones.
    void SetSwitch(int selector, int value) {
        std::lock_guard lock(m_);
        switches_[selector] = value;
    }
    int Switch(int selector) {
        std::lock_guard lock(m_);
        return switches_[selector];
    }
    void SetOption(int selector, double value) {
        std::lock_guard lock(m_);
        options_[selector] = value;
    }
    double Option(int selector) {
        std::lock_guard lock(m_);
        return options_[selector];
    }
    void SetAtmosphere(double temperature, double pressure, double ppm) {
        std::lock_guard lock(m_);
        temperature_ = temperature;
        pressure_ = pressure;
        ppm_ = ppm;
    }
    double Temperature() {
        std::lock_guard lock(m_);
        return temperature_;
    }
    // Commands beginning with the prefix are refused with NAK.
    void Refuse(const std::string& prefix) {
        std::lock_guard lock(m_);
        refused_.insert(prefix);
    }
    // One loop record of the current prism.
    std::string LoopRecord() {
        std::lock_guard lock(m_);
        char text[96];
        std::snprintf(text, sizeof text, "Ef,%lld,%lld,%lld,0\r\n", std::llround(slope_ * 1e4),
                      std::llround(zenith_ * 36000), std::llround(hz_ * 36000));
        return text;
    }
    PtyInstrument& Peer() { return peer_; }

private:
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        for (const std::string& prefix : refused_)
            if (command.rfind(prefix, 0) == 0) return "\x15";
        char text[160];
        if (command == "\x12" || command == std::string(1, '\0')) return "\x06";
        if (command == "\x13") {
            std::snprintf(text, sizeof text, "%lld,%lld,0\r\n", std::llround(hz_ * 36000),
                          std::llround(zenith_ * 36000));
            return text;
        }
        if (command == "Ea") {
            std::snprintf(text, sizeof text, "Ea,00,0,0,0,%.4f,%s,%s\r\n", slope_,
                          simulated::DmsPacked(zenith_).c_str(), simulated::DmsPacked(hz_).c_str());
            return text;
        }
        if (command == "Ee") {
            std::snprintf(text, sizeof text, "Ee,0,0,0,0,%s,%s,%s,%s\r\n",
                          simulated::DmsPacked(zenith_).c_str(), simulated::DmsPacked(hz_).c_str(),
                          tiltLength_.c_str(), tiltCross_.c_str());
            return text;
        }
        if (command == "Ef") {
            std::snprintf(text, sizeof text, "Ef,0,0,0,0,%.6f,%.6f,%.4f,0,0,0\r\n", zenith_, hz_, slope_);
            return text;
        }
        if (command == "A") return "A,778899\r\n";
        if (command == "Dq") return "Dq,1,0,0\r\n";
        if (command == "De") {
            std::snprintf(text, sizeof text, "De,0,0,%.0f,%.0f,%.0f\r\n", temperature_, pressure_, ppm_);
            return text;
        }
        int selector = 0;
        double value = 0;
        double a = 0;
        double b = 0;
        if (std::sscanf(command.c_str(), "/De %lf,%lf,%lf,%lf", &a, &b, &temperature_, &pressure_) == 4)
            return "\x06";
        if (std::sscanf(command.c_str(), "/Dn %d,%lf", &selector, &value) == 2) {
            switches_[selector] = int(value);
            return "\x06";
        }
        if (std::sscanf(command.c_str(), "/Do %d,%lf", &selector, &value) == 2) {
            options_[selector] = value;
            return "\x06";
        }
        if (std::sscanf(command.c_str(), "/Dm %d", &selector) == 1) {
            std::snprintf(text, sizeof text, "Dm,%d,0,0,%d\r\n", selector, switches_[selector]);
            return text;
        }
        if (std::sscanf(command.c_str(), "/Dp %d", &selector) == 1) {
            std::snprintf(text, sizeof text, "Dp,%d,%g\r\n", selector, options_[selector]);
            return text;
        }
        return "\x15";
    }

    std::string tiltLength_ = "0.0010";
    std::string tiltCross_ = "0.0010";
    double temperature_ = 20;
    double pressure_ = 1013;
    double ppm_ = 0;
    std::map<int, int> switches_;
    std::map<int, double> options_;
    std::set<std::string> refused_;
    PtyInstrument peer_;
};
