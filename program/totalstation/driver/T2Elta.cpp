// Replies of the Elta R Series (0x800001): the measurement requests "FMS" (angles and distance)
// and "FMW" (angles) are answered by '|'-separated keyword and value words ("SD", "Hz", "V1",
// the distance unit "m" or "ft", the angle unit "DMS", "deg", "grd" or "mil"); the information
// queries "?K00a" (serial number) and "?K00A" (firmware) by "!K00a|..." and "!K00A|...", and the
// settings "!KHz" and "!KA" by a text beginning 'Q'.
//
// ParseEltaReply answers 1 when the reply answers the command being exchanged, else 0.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

using namespace T2Text;

namespace {

constexpr UINT kTextSerial = 35518;
constexpr UINT kTextFirmware = 34905;

std::string barWord(std::string_view text, int index) {
    std::string out;
    T2::GetField(text, '|', index, out);
    return out;
}

// DDD.MMSS by its digits: whole degrees, minutes from the fourth and third characters from the
// end, seconds from the last two.
bool dmsText(std::string_view text, double& degrees) {
    double value = 0;
    long long minutes = 0;
    long long seconds = 0;
    if (text.size() < 5 || !ReadNumber(text, value) ||
        !ReadDigits(text.substr(text.size() - 4, 2), minutes) ||
        !ReadDigits(text.substr(text.size() - 2), seconds))
        return false;
    const double whole = std::trunc(std::fabs(value));
    degrees = Dms(whole, double(minutes), double(seconds));
    if (value < 0) degrees = -degrees;
    return true;
}

bool eltaAngle(std::string_view text, std::string_view unit, double& degrees) {
    if (unit == "DMS") return dmsText(text, degrees);
    if (!ReadNumber(text, degrees)) return false;
    if (unit == "grd") degrees *= 0.9;
    if (unit == "mil") degrees *= 0.05625;
    return true;
}

} // namespace

int T2::ParseEltaReply(std::string_view message) {
    const std::string_view reply = TrimLineEnds(message);
    const std::string command = GetLastCommand();
    T2Values& v = m_values;

    const bool full = StartsWith(command, "FMS");
    if (!full && !StartsWith(command, "FMW")) {
        if (StartsWith(command, "?K00a") && StartsWith(reply, "!K00a")) {
            int serial = 0;
            if (ReadInt(barWord(reply, 1), serial))
                v.m_instSerial.Format(CLoadStr(kTextSerial).GetString(), serial);
        } else if (StartsWith(command, "?K00A") && StartsWith(reply, "!K00A")) {
            std::string firmware = barWord(reply, 1);
            while (!firmware.empty() && firmware.back() == ' ')
                firmware.pop_back();
            v.m_instFirmware.Format(CLoadStr(kTextFirmware).GetString(), Wide(firmware));
        } else if (!(StartsWith(reply, "Q") &&
                     (StartsWith(command, "!KHz") || StartsWith(command, "!KA ")))) {
            return 0;
        }
        return 1;
    }

    std::string text(reply);
    for (char& c : text)
        if (c == '|') c = ' ';
    double dist = UNDEFINED_VALUE;
    std::string hzText;
    std::string vzText;
    std::string lengthUnit;
    std::string angleUnit = "DMS";
    const int count = CountFields(text, ' ');
    for (int i = 0; i < count; ++i) {
        std::string w;
        std::string next;
        GetField(text, ' ', i, w);
        GetField(text, ' ', i + 1, next);
        if (w == "SD" && ReadNumber(next, dist))
            ++i;
        else if (w == "Hz")
            hzText = next, ++i;
        else if (w == "V1")
            vzText = next, ++i;
        else if (w == "m" || w == "ft")
            lengthUnit = w;
        else if (w == "DMS" || w == "deg" || w == "grd" || w == "mil")
            angleUnit = w;
    }
    if (dist != UNDEFINED_VALUE)
        dist = lengthUnit == "m" ? dist : lengthUnit == "ft" ? dist * 0.3048 : fromProjectUnit(dist);
    double hz = 0;
    double vz = 0;
    const bool angles = eltaAngle(hzText, angleUnit, hz) && eltaAngle(vzText, angleUnit, vz);
    if (!angles || (full && dist == UNDEFINED_VALUE)) return 0;
    v.m_hz = hz;
    v.m_vz = vz;
    if (full) v.m_slopeDist = dist;
    v.m_replyStatus = 0;
    publishLive(hz, vz, &v.m_slopeDist, false);
    return 1;
}
