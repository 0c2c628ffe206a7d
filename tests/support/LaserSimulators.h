#pragma once
// Instruments that measure on their own trigger, on the far end of a pty, written from the makers'
// published serial formats, independent of the program's parsers.
//
// Laser rangefinders and the angle encoder (Laser Technology's format): a reading is the sentence
// "$PLTIT,HV," horizontal distance, unit, azimuth, "D", inclination, "D", slope distance, unit,
// then '*' and the exclusive-or of the bytes between '$' and '*' as two hex digits, CR LF. The
// requests "$PLTIT,RQ,ID" and "$PLTIT,RQ,HV" are answered with "$ID,<model>,<firmware>,<date>" and
// the last reading; the encoder measures on "$GO,1" and answers "#ID" with "#ID,<name>,<firmware>,<date>",
// "#ANG" with
// "#ANG,<degrees>", "$ID" with its laser's identity and "$SN" with its laser's serial number.
//
// The three-word readers: on their key, or on DC1, the distance in thousandths, then zenith and
// horizontal angles as DDD.MMSS times 10000, blank-separated, CR LF.
//
// The 2D distance meter's online words: "31..0u+dddddddd" a distance (u its unit digit, eight data
// digits) and "50..00+dddddddd" a direction key, each CR LF; the meter waits for "cfm" CR LF after
// each word, and answers a confirmation it did not wait for with "?".
#include "tests/support/PtyInstrument.h"

#include <cstdio>
#include <string>

namespace simulated {

// The sentence with its check digits and line end.
inline std::string WithChecksum(const std::string& body) {
    unsigned x = 0;
    for (char c : body.substr(1))
        x ^= static_cast<unsigned char>(c);
    char digits[8];
    std::snprintf(digits, sizeof digits, "*%02X\r\n", x);
    return body + digits;
}

} // namespace simulated

class LaserTechSimulator {
public:
    explicit LaserTechSimulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }
    // The trigger: the reading sent unasked.
    void Fire(const std::string& body) {
        {
            std::lock_guard lock(m_);
            last_ = body;
        }
        peer_.Send(simulated::WithChecksum(body));
    }
    void SetAngle(double degrees) {
        std::lock_guard lock(m_);
        angle_ = degrees;
    }

private:
    std::string answer(const std::string& command) {
        std::lock_guard lock(m_);
        if (command == "$PLTIT,RQ,ID\r\n") return simulated::WithChecksum("$ID,TP360B,2.30,06-05-2019");
        if (command == "$PLTIT,RQ,HV\r\n") return simulated::WithChecksum(last_);
        if (command == "#ID\r\n") return simulated::WithChecksum("#ID,TRUANGLE,1.05,03-11-2018");
        if (command == " $ID\r\n" || command == "$ID\r\n")
            return simulated::WithChecksum("$ID,TP360B,2.30,06-05-2019");
        if (command == " $SN\r\n" || command == "$SN\r\n") return simulated::WithChecksum("$SN,01234");
        if (command == "$GO,1\r\n") return simulated::WithChecksum(last_);
        if (command == "#ANG\r\n") {
            char body[40];
            std::snprintf(body, sizeof body, "#ANG,%.4f", angle_);
            return simulated::WithChecksum(body);
        }
        return {};
    }

    std::mutex m_;
    std::string last_ = "$PLTIT,HV,10.0,M,0.0,D,0.0,D,10.0,M";
    double angle_ = 0;
    PtyInstrument peer_;
};

class ThreeWordSimulator {
public:
    explicit ThreeWordSimulator(PtyPair& pty)
        : peer_(pty, std::string("\x11\x12\0", 3), [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }
    void SetReading(const std::string& words) {
        std::lock_guard lock(m_);
        words_ = words;
    }
    // The key on the instrument.
    void Press() { peer_.Send(reading()); }

private:
    std::string reading() {
        std::lock_guard lock(m_);
        return words_ + "\r\n";
    }
    // DC1 asks for the reading; the simulator answers the program's wake byte NUL the same way.
    std::string answer(const std::string& command) {
        return command == "\x11" || command == std::string(1, '\0') ? reading() : std::string();
    }

    std::mutex m_;
    std::string words_ = "10000 900000 0";
    PtyInstrument peer_;
};

class DistoA6Simulator {
public:
    explicit DistoA6Simulator(PtyPair& pty)
        : peer_(pty, "\n", [this](const std::string& c) { return answer(c); }) {}

    PtyInstrument& Peer() { return peer_; }
    // A distance word: the unit digit and the eight data digits.
    void SendDistance(char unit, const std::string& digits) {
        send(std::string("31..0") + unit + "+" + digits);
    }
    void SendDirection(int code) {
        char data[16];
        std::snprintf(data, sizeof data, "%08d", code);
        send(std::string("50..00+") + data);
    }
    int Confirmations() const { return confirmed_; }

private:
    void send(const std::string& word) {
        waiting_ = true;
        peer_.Send(word + "\r\n");
    }
    std::string answer(const std::string& command) {
        if (command != "cfm\r\n") return {};
        if (!waiting_.exchange(false)) return "?\r\n";
        ++confirmed_;
        return {};
    }

    std::atomic<bool> waiting_{false};
    std::atomic<int> confirmed_{0};
    PtyInstrument peer_;
};
