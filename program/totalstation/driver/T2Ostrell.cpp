// Replies of the check-numbered command set of the Ostrell instruments 0x20002 and 0x20004 (and
// of Vinsk 0x4000002 and model 0x8000001): a command is a text, the exclusive-or of its bytes as
// three decimal digits and ETX ("C51" goes as "C51071" ETX); ACK comes back as "006" and NAK as
// "021". The angle replies begin with '<' (DDDMMSS) or '\'' (DDDMMSSs), zenith first, then the
// sign and the horizontal angle; the distance replies with '?' (millimetres) or '(' (tenths of a
// millimetre), then the unit letter 'm' or 'f'. Measured values are acknowledged on the first link.
//
// ParseOstrellReply answers 1 when the reply answers the command being exchanged, else 0; the
// check numbers of replies are not verified, whole texts are compared.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"

using namespace T2Text;

namespace {

constexpr std::string_view kAckText = "006";
constexpr std::string_view kMeasure = "C067\x03";
constexpr std::string_view kAcknowledge = "\x06"
                                          "006\x03";
constexpr int kTurnTimeoutSeconds = 30;

// Degrees of the digits first to last: DDDMMSS, or DDDMMSSs with tenths of a second.
bool sexagesimal(std::string_view reply, std::size_t first, std::size_t last, double& degrees) {
    long long d = 0;
    long long m = 0;
    long long s = 0;
    if (last >= reply.size() || !ReadDigits(reply.substr(first, 3), d) ||
        !ReadDigits(reply.substr(first + 3, 2), m) ||
        !ReadDigits(reply.substr(first + 5, last - first - 4), s))
        return false;
    const double seconds = last - first + 1 == 8 ? double(s) * 0.1 : double(s);
    degrees = Dms(double(d), double(m), seconds);
    return true;
}

// A horizontal angle after its sign: '-' makes it 360 less the angle (0 stays 0).
bool signedHorizontal(char sign, double& degrees) {
    if (sign != '+' && sign != '-') return false;
    if (sign == '-' && degrees != 0) degrees = 360.0 - degrees;
    return true;
}

bool unitMetres(char unit, double& value) {
    if (unit == 'f') value *= 0.3048;
    return unit == 'f' || unit == 'm';
}

} // namespace

int T2::ParseOstrellReply(std::string_view message) {
    const std::string_view reply = TrimLineEnds(message);
    const std::string command = GetLastCommand();
    T2Values& v = m_values;

    if (reply == kAckText && ostrellAck(command) == 1) return 1;
    const char form = reply.empty() ? 0 : reply[0];
    if ((form == '<' || form == '\'') && command == kMeasure) {
        const bool tenths = form == '\'';
        const std::size_t sign = tenths ? 9 : 8;
        double vz = 0;
        double hz = 0;
        if (!sexagesimal(reply, 1, sign - 1, vz) || sign >= reply.size() ||
            !sexagesimal(reply, sign + 1, tenths ? 17 : 15, hz) || !signedHorizontal(reply[sign], hz))
            return 0;
        v.m_vz = vz;
        v.m_hz = hz;
        writeToPort(0, kAcknowledge);
        v.m_replyStatus = 0;
        return 1;
    }
    if ((form == '?' || form == '(') && command == kMeasure) {
        const bool fine = form == '(';
        const std::size_t unit = fine ? 11 : 10;
        long long raw = 0;
        if (unit >= reply.size() || !ReadDigits(reply.substr(1, unit - 1), raw)) return 0;
        double dist = double(raw) * (fine ? 0.0001 : 0.001);
        if (!unitMetres(reply[unit], dist)) return 0;
        double vz = 0;
        double hz = 0;
        const bool withAngles = m_model.cmdMeasureAll.length != 0;
        // The angles follow the millimetre form's unit letter; the finer form's positions are
        // the same digits one further on.
        const std::size_t at = fine ? 12 : 11;
        if (withAngles && (!sexagesimal(reply, at, at + 6, vz) || at + 7 >= reply.size() ||
                           !sexagesimal(reply, at + 8, at + 14, hz) || !signedHorizontal(reply[at + 7], hz)))
            return 0;
        v.m_slopeDist = dist;
        if (withAngles) {
            v.m_vz = vz;
            v.m_hz = hz;
        }
        writeToPort(0, kAcknowledge);
        v.m_replyStatus = 0;
        return 1;
    }
    if ((form == '?' || form == '<') && command.empty()) {
        writeToPort(0, kAcknowledge);
        return 0;
    }
    if (StartsWith(reply, "TMS") && StartsWith(command, "TFA")) {
        writeToPort(0, kAcknowledge);
        return 1;
    }
    return 0;
}

// An ACK to a set-up probe enables what the instrument confirmed: 1, or 0 for any other command.
int T2::ostrellAck(const std::string& command) {
    T2ModelRecord& r = m_model;
    const auto enable = [](T2Command& slot) { slot.length = int(slot.Text().size()); };
    for (std::string_view probe :
         {"<060\x03", "(040\x03", "?063\x03", "Z10091\x03", "Z12089\x03", "ZB0040\x03", "ZA0043\x03"})
        if (command == probe) return 1;
    if (StartsWith(command, "J")) return 1;
    if (StartsWith(command, "TMP")) {
        r.cmdTurnTo.length = T2Command::kRunTime;
        r.turnToTimeout = kTurnTimeoutSeconds;
        return 1;
    }
    if (command == "ZB1041\x03") {
        enable(r.edmModes[2].command);
        enable(r.edmModes[3].command);
        return 1;
    }
    const auto prismMode = [&](T2Command& slot, std::string_view probe) {
        const std::string alone(probe);
        const std::string text = r.edmModes[2].command.length != 0 ? "ZB0040\x03" + alone
                                 : r.code == 0x20004               ? alone + alone
                                                                   : alone;
        slot.Set(text);
    };
    if (command == "Z34093\x03") {
        prismMode(r.edmModes[0].command, "Z34093\x03");
        return 1;
    }
    if (command == "Z32091\x03") {
        prismMode(r.edmModes[1].command, "Z32091\x03");
        return 1;
    }
    if (command == "ZA1042\x03") {
        enable(r.cmdGuideLightOff);
        enable(r.cmdGuideLightHigh);
        return 1;
    }
    return 0;
}
