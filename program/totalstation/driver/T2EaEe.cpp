// Replies of the instruments whose command set is built on the measurement requests "Ea"
// (distance and angles) and "Ee" (angles and tilt), the information request "A", the
// configuration request "B", the target-type probe "C", the battery request "Ej", and ACK (6)
// and NAK (21) for plain confirmations. Words are separated by commas or blanks; the "Ea" unit
// word names the distance unit (0 metres, 1 US survey feet, 2 international feet) and the angle
// unit (0 DDD.MMSS, 1 gon, 2 mil, 3 degrees); streamed angles are integers in the unit the "B"
// answer reported.
//
// ParseEaEeReply answers 1 when the reply answers the command being exchanged, else 0; the reply
// status holds its verdict (64 no distance, 4096 no angles or tilt, 2 an unknown unit).
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

using namespace T2Text;

namespace {

constexpr UINT kTextModel = 35517;
constexpr UINT kTextSerialPrefix = 35512;
constexpr UINT kTextFirmwarePrefix = 35519;
constexpr UINT kTextSoftwarePrefix = 35520;
constexpr UINT kTextBatteryPrefix = 16562;

constexpr int kStatusUnknownUnit = 2;
// Length codes of the survey utility.
constexpr int kMetres = 1;
constexpr int kFeet = 2;
constexpr int kUsFeet = 4;
// The target-type command takes six EDM modes of this length.
constexpr int kTargetTypeModeLength = 10;

// Runs of blanks become one comma, as do blanks beside a comma; the ends are trimmed.
std::string commaWords(std::string_view line) {
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty() && out.back() != ',' && c != ',') out += ',';
        blank = false;
        out += c;
    }
    return out;
}

// Degrees of an angle in the "Ea" angle unit; false for an unknown unit.
bool eaAngle(double value, char unit, double& degrees) {
    switch (unit) {
    case '0':
        degrees = PackedDms(value);
        return true;
    case '1':
        degrees = value * 0.9;
        return true;
    case '2':
        degrees = value * 0.05625;
        return true;
    case '3':
        degrees = value;
        return true;
    default:
        return false;
    }
}

// A streamed integer in the instrument's angle unit.
double streamedAngle(double value, int unit) {
    switch (unit) {
    case 0:
        return PackedDms(value * 0.0001);
    case 1:
        return value * 0.00009;
    case 2:
        return value * 0.000005625;
    case 3:
        return value * 0.001;
    default:
        return value;
    }
}

// A tilt word: present, not empty, without the instrument's error mark 'E', read as DDD.MMSS.
bool tiltWord(std::string_view words, int index, double& degrees) {
    const std::string text = Word(words, index);
    double value = 0;
    if (text.empty() || text.find('E') != std::string::npos || !WordNumber(words, index, value)) return false;
    degrees = Signed180(PackedDms(value));
    return true;
}

} // namespace

int T2::ParseEaEeReply(std::string_view message) {
    const std::string words = commaWords(FirstLine(message));
    const std::string command = GetLastCommand();
    const int count = CountFields(words, ',');
    T2Values& v = m_values;

    if (words.size() == 1 && words[0] == kAck) return 1;
    if (words.size() == 1 && words[0] == kNak) {
        if (command == "*GLOFF\r\n") m_model.cmdGuideLightOff.length = m_model.cmdGuideLightHigh.length = 0;
        return 0;
    }
    if ((command.empty() || command[0] == kDc1) && count >= 3) {
        double vz = 0;
        double hz = 0;
        if (!WordNumber(words, 1, vz) || !WordNumber(words, 2, hz)) return 0;
        v.m_vz = streamedAngle(vz, m_instAngleUnit);
        v.m_hz = streamedAngle(hz, m_instAngleUnit);
        v.m_replyStatus = 0;
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, true);
        return 1;
    }
    if (command == "Ea\r\n" && StartsWith(words, "Ea") && count >= 8) {
        const std::string unit = Word(words, 1);
        const char distUnit = unit.size() > 0 ? unit[0] : 0;
        const char angleUnit = unit.size() > 1 ? unit[1] : 0;
        double dist = 0;
        v.m_replyStatus = WordNumber(words, 5, dist) ? 0 : kStatusNoDistance;
        if (v.m_replyStatus == 0) {
            if (distUnit == '0')
                v.m_slopeDist = dist;
            else if (distUnit == '1')
                v.m_slopeDist = toMetres(dist, kUsFeet);
            else if (distUnit == '2')
                v.m_slopeDist = toMetres(dist, kFeet);
            else
                v.m_replyStatus = kStatusUnknownUnit;
        }
        if (v.m_replyStatus == 0) {
            double vz = 0;
            double hz = 0;
            if (!WordNumber(words, 6, vz) || !WordNumber(words, 7, hz))
                v.m_replyStatus = kStatusNoAngles;
            else if (!eaAngle(vz, angleUnit, vz) || !eaAngle(hz, angleUnit, hz))
                v.m_replyStatus = kStatusUnknownUnit;
            else {
                v.m_vz = vz;
                v.m_hz = hz;
            }
        }
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, true);
        return 1;
    }
    if (command == "Ee\r\n" && StartsWith(words, "Ee") && count == 9) {
        double tiltY = 0;
        double tiltX = 0;
        if (!tiltWord(words, 8, tiltY) || !tiltWord(words, 7, tiltX)) {
            v.m_replyStatus = kStatusNoAngles;
            return 1;
        }
        v.m_tiltY = tiltY;
        v.m_tiltX = tiltX;
        v.m_replyStatus = 0;
        return 1;
    }
    if (command == "A\r\n" && StartsWith(words, "A") && count >= 4) {
        v.m_instModel = CString(CLoadStr(kTextModel)) + Wide(Word(words, 1));
        v.m_instSerial = CString(CLoadStr(kTextSerialPrefix)) + Wide(Word(words, 2));
        const std::string firmware = Word(words, 3);
        const std::string software = Word(words, 4);
        if (!firmware.empty()) v.m_instFirmware = CString(CLoadStr(kTextFirmwarePrefix)) + Wide(firmware);
        if (!software.empty()) v.m_instSoftware = CString(CLoadStr(kTextSoftwarePrefix)) + Wide(software);
        return 1;
    }
    if (command == "B\r\n" && StartsWith(words, "B") && count >= 13) {
        if (GetPrismOffsetApply() != 1) return 1;
        const int w[] = {WordInt(words, 1), WordInt(words, 2), WordInt(words, 3),  WordInt(words, 5),
                         WordInt(words, 8), WordInt(words, 9), WordInt(words, 10), WordInt(words, 11)};
        char text[T2Command::kTextSize];
        const char* shape = m_model.code == 0x80000001 ? "/B %d,%d,%d,  0,%d,0,0,%d,%d,%d,%d,0\r\n"
                                                       : "/B %d,%d,%d,0,%d,0,0,%d,%d,%d,%d,0\r\n";
        const int n = std::snprintf(text, sizeof text, shape, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
        if (n > 0 && std::size_t(n) < sizeof text)
            m_model.cmdSendTarget.Set(std::string_view(text, std::size_t(n)));
        m_instAngleUnit = w[3];
        if (w[5] != 2 && !T2CodeAmong(m_model.code, {0x40000001, 0x40000004})) m_model.cmdTilt.Clear();
        return 1;
    }
    if (command == "C\r\n" && StartsWith(words, "C,")) {
        m_model.edmModes[0].command.Set("/C 0\r\nXa\r\n");
        m_model.edmModes[1].command.Set("/C 0\r\nXc\r\n");
        for (int i = 0; i <= 5; ++i)
            m_model.edmModes[std::size_t(i)].command.length = kTargetTypeModeLength;
        return 1;
    }
    if (command == "Ej\r\n" && StartsWith(words, "Ej")) {
        const std::string level = Word(words, 3);
        if (count > 3) v.m_instBattery = CString(CLoadStr(kTextBatteryPrefix)) + Wide(level) + L"%";
        return 1;
    }
    return 0;
}
