#pragma once
// An Ostrell robot on two ptys, written from the grammar of its command set, independent of the
// program's parser: the instrument on the first (check-numbered texts: a text, the exclusive-or
// of its bytes as three digits, ETX; "006" confirms, "021" refuses) and its radio on the second
// (frames of STX, a text and ETX, confirmed with STX ACK "08" ETX). The instrument answers
//   "C51"  "Q" and the battery step 0 (full) to 3, padded to five characters
//   "C32"  the 39-character angle record: zenith 1-8 and horizontal 10-17 as DDDMMSSs with the
//          horizontal sign at 9, the tilts' signs at 18 and 24 with MMSSs at 19-23 and 25-29,
//          the unit letter 'd' at 30 and '!' (level) at 31
//   "C10"  the 66-character distance record: tenths of a millimetre at 1-10, 'm' at 11
//   "C56"  the 8-character lock record: "Q" '0' '0' (not locked)
//   "C50"  the 7-character search state: "Q" '1' (the prism was found)
//   "T10"  the relative turn: zenith sign and DDDMMSS, then horizontal sign and DDDMMSS, ended by
//          'd'; the telescope turns by them (the zenith the other way round to its sign)
// and "006" to the set-up commands; the radio answers "Y9" with its version "Y/<fw>/<sw>" and
// confirms the others.
#include "tests/support/PtyInstrument.h"

#include <cmath>
#include <cstdio>
#include <string>

class OstrellRoboticSimulator : public SimulatedPrism {
public:
    OstrellRoboticSimulator(PtyPair& instrument, PtyPair& radio)
        : instrument_(instrument, "\x03", [this](const std::string& c) { return answerInstrument(c); }),
          radio_(radio, "\x03", [](const std::string& c) { return answerRadio(c); }) {}

    PtyInstrument& Instrument() { return instrument_; }
    PtyInstrument& Radio() { return radio_; }
    static constexpr const char* kAckFrame = "\x02\x06"
                                             "08\x03";

private:
    static std::string tenthsDms(double degrees) {
        const long long tenths = std::llround(std::fabs(degrees) * 36000.0);
        char text[32]; // room for any long long's parts
        std::snprintf(text, sizeof text, "%03lld%02lld%03lld", tenths / 36000, tenths / 600 % 60,
                      tenths % 600);
        return text;
    }
    // "+DDDMMSS" as degrees.
    static double signedDms(const std::string& field) {
        const double degrees = std::stoi(field.substr(1, 3)) + std::stoi(field.substr(4, 2)) / 60.0 +
                               std::stoi(field.substr(6, 2)) / 3600.0;
        return field[0] == '-' ? -degrees : degrees;
    }
    static bool checked(const std::string& command, std::string& text) {
        if (command.size() < 5) return false;
        text = command.substr(0, command.size() - 4);
        int x = 0;
        for (char c : text)
            x ^= static_cast<unsigned char>(c);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", x);
        return command.compare(command.size() - 4, 3, digits) == 0;
    }
    std::string answerInstrument(const std::string& command) {
        std::string text;
        if (!checked(command, text)) return "021\x03";
        std::lock_guard lock(m_);
        if (text == "C51") return "Q1000\x03";
        if (text == "C56") return "Q0000000\x03";
        // The search state: 1, the prism was found.
        if (text == "C50") return "Q100000\x03";
        if (text == "C32") {
            std::string r = "Q" + tenthsDms(zenith_) + "+" + tenthsDms(hz_) + "-00300+01000d!";
            r.resize(39, '0');
            return r + "\x03";
        }
        if (text.rfind("T10", 0) == 0 && text.size() == 20) {
            zenith_ -= signedDms(text.substr(3, 8));
            hz_ = std::fmod(hz_ + signedDms(text.substr(11, 8)) + 360.0, 360.0);
            return "006\x03";
        }
        if (text == "C10") {
            char head[16];
            std::snprintf(head, sizeof head, "Q%010lldm", std::llround(slope_ * 1e4));
            std::string r = head;
            r.resize(66, '0');
            return r + "\x03";
        }
        return "006\x03";
    }
    static std::string answerRadio(const std::string& command) {
        if (command == kAckFrame) return "";
        if (command == "\x02Y91\x03") return "\x02Y/1.2/3.4\x03";
        return kAckFrame;
    }

    PtyInstrument instrument_;
    PtyInstrument radio_;
};
