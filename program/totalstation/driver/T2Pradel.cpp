// Replies of the instruments that use the check-numbered command set (a text, its exclusive-or
// as three digits and ETX) with a carriage return and line feed after each ETX: ACK is "006", a
// measurement is a form character and signed fields. The angle reply is '<' or '\'', the zenith
// field, a sign, the horizontal field, a sign and further characters, with the unit letter ('d'
// sexagesimal, 'g' gon) fourth from the end; the distance reply is '?' or '(', a sign, the
// distance field ended by its unit letter ('m', 'f'), the zenith field, a sign, the horizontal
// field, the angle unit letter and a final sign.
//
// ParsePradelReply answers 1 when the reply answers the command being exchanged, else 0.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"

#include <cmath>

using namespace T2Text;

namespace {

constexpr std::string_view kMeasure = "C067\x03\r\n";
constexpr std::string_view kInformation = "IZZZ\x03\r\n";
constexpr std::string_view kAcknowledged[] = {"Z10091\x03\r\n",
                                              "Z34093\x03\r\n",
                                              "Z32091\x03\r\n",
                                              "I\\00\x03\r\n",
                                              "I\\11\x03\r\n",
                                              "I\\22\x03\r\n",
                                              "J074\x03\r\n",
                                              "\x06"
                                              "006\x03\r\n"};

std::size_t nextSign(std::string_view text, std::size_t from) {
    return from >= text.size() ? std::string_view::npos : text.find_first_of("+-", from);
}

long long tenTo(int power) {
    long long n = 1;
    for (int i = 0; i < power; ++i)
        n *= 10;
    return n;
}

} // namespace

int T2::DecodePradelAngle(std::string_view field, char unit, double& degrees) {
    long long value = 0;
    if ((field.size() != 7 && field.size() != 8) || !ReadDigits(field, value)) return 0;
    if (unit == 'd') {
        const double d = double(field.size() == 7 ? value / 10000 : value / 100000);
        const double m = double(field.size() == 7 ? value / 100 % 100 : value / 1000 % 100);
        const double s = field.size() == 7 ? double(value % 100) : double(value % 1000) / 10.0;
        degrees = Dms(d, m, s);
        return 1;
    }
    if (unit == 'g') {
        degrees = double(value) / double(tenTo(int(field.size()) - 3)) * 0.9;
        return 1;
    }
    return 0;
}

int T2::DecodePradelDistance(std::string_view field, char unit, double& metres) {
    long long value = 0;
    if ((unit != 'm' && unit != 'f') || !ReadDigits(field, value)) return 0;
    metres = double(value) * std::pow(10.0, 5.0 - double(field.size()));
    if (unit == 'f') metres *= 0.3048;
    return 1;
}

int T2::ParsePradelReply(std::string_view message) {
    const std::string_view reply = TrimLineEnds(message);
    const std::string command = GetLastCommand();
    T2Values& v = m_values;

    if (reply == "006") {
        for (std::string_view c : kAcknowledged)
            if (command == c) return 1;
        if (StartsWith(command, "J+")) return 1;
    }
    const char form = reply.empty() ? 0 : reply[0];
    if ((form == '\'' || form == '<') && command == kMeasure) {
        const std::size_t zenithEnd = nextSign(reply, 1);
        if (zenithEnd == std::string_view::npos) return 0;
        const std::size_t hzEnd = nextSign(reply, zenithEnd + 1);
        if (hzEnd == std::string_view::npos || reply.size() < 4) return 0;
        const char unit = reply[reply.size() - 4];
        double vz = 0;
        double hz = 0;
        if ((unit != 'd' && unit != 'g') || !DecodePradelAngle(reply.substr(1, zenithEnd - 1), unit, vz) ||
            !DecodePradelAngle(reply.substr(zenithEnd + 1, hzEnd - zenithEnd - 1), unit, hz))
            return 0;
        v.m_vz = vz;
        v.m_hz = hz;
        v.m_replyStatus = 0;
        publishLive(hz, vz, nullptr, false);
        return 1;
    }
    if ((form == '(' || form == '?') && command == kMeasure) {
        const std::size_t distSign = nextSign(reply, 1);
        const std::size_t distUnit =
            distSign == std::string_view::npos ? distSign : reply.find_first_of("mf", distSign + 1);
        const std::size_t zenithEnd =
            distUnit == std::string_view::npos ? distUnit : nextSign(reply, distUnit + 1);
        const std::size_t last =
            zenithEnd == std::string_view::npos ? zenithEnd : nextSign(reply, zenithEnd + 1);
        if (last == std::string_view::npos || last < zenithEnd + 2) return 0;
        const char angleUnit = reply[last - 1];
        double dist = 0;
        double vz = 0;
        double hz = 0;
        if (!DecodePradelDistance(reply.substr(distSign + 1, distUnit - distSign - 1), reply[distUnit],
                                  dist) ||
            !DecodePradelAngle(reply.substr(distUnit + 1, zenithEnd - distUnit - 1), angleUnit, vz) ||
            !DecodePradelAngle(reply.substr(zenithEnd + 1, last - 1 - zenithEnd - 1), angleUnit, hz))
            return 0;
        v.m_slopeDist = dist;
        v.m_vz = vz;
        v.m_hz = hz;
        v.m_replyStatus = 0;
        publishLive(hz, vz, &dist, true);
        return 1;
    }
    if (command == kInformation) {
        int& step = m_replyState.pradelInfoStep;
        if (StartsWith(reply, "006")) {
            step = 0;
            return 0;
        }
        if (step == 0) {
            v.m_instModel.Format(L"Model: %s", Wide(reply));
            step = 1;
            return 0;
        }
        if (step == 1) {
            v.m_instSerial.Format(L"Serial Number: %s", Wide(reply));
            step = -1;
            return 1;
        }
    }
    return 0;
}
