#pragma once
// A total station driven through GSI Online on the far end of a pty, written from the maker's
// published GSI Online command description and the GSI data format, independent of the
// program's parser. Requests end with CR LF; the instrument answers one line ended by CR LF:
//   a, c, PASSWORD, GSI/EXTEND, SET/<n>/<v>, PUT/..., POSIT/...  "?" (done)
//   CONF/<n>                                                   "<nnnn>/<vvvv>"
//   GET/M/WI<n>, GET/I/WI<n>                                   the GSI word n
// and "@W127" to a request it does not know or the test refuses. A word is the index, four
// information characters ending in the unit digit, the sign and 8 data digits (GSI-8), or '*'
// and 16 data digits (GSI-16). Angles go out in unit 4 (DDDMMSSs) or 3 (degrees, 5 decimals);
// the slope distance in unit 0 (mm), 1 (mm of a foot), 6 (1/10 mm) or 8 (1/100 mm).
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>

class GsiSimulator {
public:
    explicit GsiSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    // The prism as the instrument sees it; degrees and metres. Tilts in degrees.
    void SetPrism(double hz, double zenith, double slope) {
        std::lock_guard lock(m_);
        hz_ = hz;
        zenith_ = zenith;
        slope_ = slope;
    }
    void SetTilt(double length, double cross) {
        std::lock_guard lock(m_);
        tiltLength_ = length;
        tiltCross_ = cross;
    }
    // Words of 16 digits, the angle unit digit ('3' or '4') and the distance unit digit.
    void SetFormat(bool sixteen, char angleUnit, char distanceUnit) {
        std::lock_guard lock(m_);
        sixteen_ = sixteen;
        angleUnit_ = angleUnit;
        distanceUnit_ = distanceUnit;
    }
    void SetType(const std::string& type) {
        std::lock_guard lock(m_);
        type_ = type;
    }
    // The request is answered "@W127" (unknown to this instrument).
    void Refuse(const std::string& request) {
        std::lock_guard lock(m_);
        refused_.insert(request);
    }
    // One word as the instrument sends it, for the value of its index.
    std::string Word(int index) {
        std::lock_guard lock(m_);
        return word(index);
    }
    PtyInstrument& Peer() { return peer_; }

private:
    std::string answer(std::string command) {
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        std::lock_guard lock(m_);
        if (refused_.count(command)) return "@W127\r\n";
        if (command == "a" || command == "c" || command == "PASSWORD" || command == "GSI/EXTEND" ||
            command.rfind("SET/", 0) == 0 || command.rfind("PUT/", 0) == 0 || command.rfind("POSIT/", 0) == 0)
            return "?\r\n";
        if (command.rfind("CONF/", 0) == 0) {
            const int n = std::atoi(command.c_str() + 5);
            char text[32];
            std::snprintf(text, sizeof text, "%04d/%04d\r\n", n, n == 90 ? 7 : 1);
            return text;
        }
        if (command.rfind("GET/M/WI", 0) == 0 || command.rfind("GET/I/WI", 0) == 0)
            return word(std::atoi(command.c_str() + 8)) + "\r\n";
        return "@W127\r\n";
    }

    // DDDMMSSs of |degrees|, tenths of a second rounded.
    static long long packedDms(double degrees) {
        long long tenths = std::llround(std::fabs(degrees) * 36000.0);
        const long long d = tenths / 36000;
        tenths %= 36000;
        return d * 100000 + tenths / 600 * 1000 + tenths % 600;
    }
    long long angleData(double degrees) const {
        return angleUnit_ == '4' ? packedDms(degrees) : std::llround(std::fabs(degrees) * 1e5);
    }
    long long distanceData(double metres) const {
        switch (distanceUnit_) {
        case '1':
            return std::llround(metres / 0.3048 * 1000.0);
        case '6':
            return std::llround(metres * 1e4);
        case '8':
            return std::llround(metres * 1e5);
        default:
            return std::llround(metres * 1e3);
        }
    }
    std::string format(int index, const char* info, char unit, bool negative, const std::string& data) const {
        const std::size_t digits = sixteen_ ? 16 : 8;
        std::string padded = data.size() >= digits ? data.substr(data.size() - digits)
                                                   : std::string(digits - data.size(), '0') + data;
        char head[16];
        std::snprintf(head, sizeof head, "%s%02d%s%c%c", sixteen_ ? "*" : "", index, info, unit,
                      negative ? '-' : '+');
        return head + padded;
    }
    std::string word(int index) const {
        switch (index) {
        case 21:
            return format(21, ".10", angleUnit_, false, std::to_string(angleData(hz_)));
        case 22:
            return format(22, ".10", angleUnit_, false, std::to_string(angleData(zenith_)));
        case 31:
            return format(31, "..0", distanceUnit_, false, std::to_string(distanceData(slope_)));
        case 61:
            return format(61, "..0", '4', tiltLength_ < 0, std::to_string(packedDms(tiltLength_)));
        case 62:
            return format(62, "..0", '4', tiltCross_ < 0, std::to_string(packedDms(tiltCross_)));
        case 12:
            return format(12, "...", '.', false, "123456");
        case 13:
            return format(13, "...", '.', false, type_);
        default:
            return "@W127";
        }
    }

    std::mutex m_;
    double hz_ = 0;
    double zenith_ = 90;
    double slope_ = 10;
    double tiltLength_ = 0;
    double tiltCross_ = 0;
    bool sixteen_ = false;
    char angleUnit_ = '4';
    char distanceUnit_ = '0';
    std::string type_ = "TCR1203p";
    std::set<std::string> refused_;
    PtyInstrument peer_;
};
