// Replies of the command set that adds the settings commands "/Dm", "/Dn", "/Do", "/Dp" and the
// requests "Dq" (abilities), "De" (atmosphere), "Ef" (full measurement and its loop record), DC3
// (angles in tenths of a second) and DC2 to the "Ea", "Ee" and "A" requests. Words are separated
// by commas or blanks. The loop record "Ef" of five words carries the distance in tenths of a
// millimetre and both angles in tenths of a second; it is published with the tick count of its
// distance, so that a stopped stream goes stale.
//
// ParseDpDmReply answers 1 when the reply answers the command being exchanged, else 0; NAK never
// answers, so the sender times out.
#include "program/totalstation/driver/T2.h"

#include "program/link/CLinkClock.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>

using namespace T2Text;

namespace {

constexpr UINT kTextBatteryLevel = 35009;
constexpr UINT kTextFirmwareNumber = 35010;

constexpr double kTenthsOfSecond = 36000.0;
constexpr double kTiltLimitDegrees = 0.05;

void removeModes(T2ModelRecord& r, int first, int last) {
    for (int i = first; i <= last; ++i)
        r.edmModes[std::size_t(i)].command.length = 0;
}

} // namespace

int T2::ParseDpDmReply(std::string_view message) {
    // Most records have no blank: they are read in place.
    const std::string_view line = FirstLine(message);
    std::string withCommas;
    if (line.find(' ') != std::string_view::npos) withCommas = BlanksToCommas(line);
    const std::string_view words = withCommas.empty() ? line : std::string_view(withCommas);
    const std::string command = GetLastCommand();
    const int count = CountFields(words, ',');
    T2Values& v = m_values;
    const auto publish = [&](bool markNew) {
        v.m_trackTime = v.m_distTime;
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, markNew);
    };
    const auto now = [&] { return std::uint32_t(Clock().Now()); };

    if (words.size() == 1 && words[0] == kAck) return 1;
    if (words.size() == 1 && words[0] == kNak) return 0;
    if (StartsWith(words, "Ef") && count == 5) {
        double dist = 0;
        double vz = 0;
        double hz = 0;
        if (WordNumber(words, 1, dist) && WordNumber(words, 2, vz) && WordNumber(words, 3, hz)) {
            v.m_slopeDist = dist * 0.0001;
            v.m_vz = vz / kTenthsOfSecond;
            v.m_hz = hz / kTenthsOfSecond;
            v.m_distTime = now();
            v.m_replyStatus = 0;
            publish(true);
            return 1;
        }
    }
    if (StartsWith(words, "Ef") && count == 11) {
        double dist = 0;
        double vz = 0;
        double hz = 0;
        if (!WordNumber(words, 7, dist) || !WordNumber(words, 5, vz) || !WordNumber(words, 6, hz)) return 0;
        v.m_slopeDist = dist;
        v.m_vz = vz;
        v.m_hz = hz;
        v.m_distTime = now();
        v.m_replyStatus = 0;
        publish(true);
        return 1;
    }
    if (count >= 3 && (command.empty() || command[0] == kDc3)) {
        double vz = 0;
        double hz = 0;
        if (command.empty()) {
            // Packed DDDMMSS integers, zenith first.
            if (!WordNumber(words, 1, vz) || !WordNumber(words, 2, hz)) return 0;
            vz = PackedDms(vz * 0.0001);
            hz = PackedDms(hz * 0.0001);
        } else {
            // The angle request: tenths of a second, horizontal first.
            if (!WordNumber(words, 1, vz) || !WordNumber(words, 0, hz)) return 0;
            vz /= kTenthsOfSecond;
            hz /= kTenthsOfSecond;
        }
        v.m_vz = vz;
        v.m_hz = hz;
        v.m_distTime = now();
        v.m_replyStatus = 0;
        publish(false);
        return 1;
    }
    if (command == "Ea\r\n" && StartsWith(words, "Ea") && count >= 8) {
        double dist = 0;
        v.m_replyStatus = kStatusNoDistance;
        if (WordNumber(words, 5, dist)) {
            v.m_slopeDist = dist;
            v.m_distTime = now();
            v.m_replyStatus = 0;
        }
        double vz = 0;
        double hz = 0;
        if (PackedPair(words, 6, 7, vz, hz)) {
            v.m_vz = vz;
            v.m_hz = hz;
        } else {
            v.m_replyStatus = kStatusNoAngles;
        }
        if (m_replyState.tiltExcess) v.m_replyStatus = kStatusNoAngles;
        publish(true);
        return 1;
    }
    if (command == "Ee\r\n" && StartsWith(words, "Ee") && count >= 9) {
        AnglesOrNone(words, 5, 6, v.m_vz, v.m_hz, v.m_replyStatus);
        double tilt = 0;
        if (WordNumber(words, 7, tilt)) v.m_tiltX = Signed180(PackedDms(tilt));
        if (WordNumber(words, 8, tilt)) v.m_tiltY = Signed180(PackedDms(-tilt));
        const bool level = v.m_tiltX != UNDEFINED_VALUE && v.m_tiltY != UNDEFINED_VALUE &&
                           std::hypot(v.m_tiltX, v.m_tiltY) <= kTiltLimitDegrees;
        m_replyState.tiltExcess = level ? 0 : 1;
        return 1;
    }
    if (command == "A\r\n" && StartsWith(words, "A") && count >= 2) {
        std::string serial;
        GetField(words, ',', 1, serial);
        v.m_instSerial.Format(L"Serial Number: %s", Wide(serial));
        return 1;
    }
    return dpDmSettings(words, command);
}

// The answers of the ability, atmosphere and settings requests.
int T2::dpDmSettings(std::string_view words, const std::string& command) {
    T2ModelRecord& r = m_model;
    T2InstrumentSettings& s = m_instrumentSettings;
    if (command == "Dq\r\n" && StartsWith(words, "Dq")) {
        int value = 0;
        if (WordInt(words, 1, value) && value == 0) removeModes(r, 3, 8);
        if (WordInt(words, 2, value) && value == 1) r.cmdLevelStart.length = r.cmdLevelEnd.length = 0;
        if (WordInt(words, 3, value) && value == 1)
            for (T2Command* slot :
                 {&r.cmdGuideLightOff, &r.cmdGuideLightLow, &r.cmdGuideLightMedium, &r.cmdGuideLightHigh})
                slot->length = 0;
        return 1;
    }
    if (command == "De\r\n" && StartsWith(words, "De")) {
        WordNumber(words, 3, s.temperature);
        WordNumber(words, 4, s.pressure);
        WordNumber(words, 5, s.ppm);
        return 1;
    }
    if (StartsWith(command, "/Dm ") && StartsWith(words, "Dm")) {
        int selector = 0;
        int value = 0;
        if (!WordInt(words, 1, selector) || !WordInt(words, 4, value)) return 1;
        if (selector == 0) s.option0 = value;
        if (selector == 1) s.option1 = value;
        if (selector == 3) s.displayIllumination = value;
        if (selector == 4) {
            s.laserPointerSetting = value;
            m_laserPointerOn = value == 0 ? 1 : 0;
        }
        return 1;
    }
    if (StartsWith(command, "/Dp ") && StartsWith(words, "Dp")) {
        int selector = 0;
        double value = 0;
        if (!WordInt(words, 1, selector) || !WordNumber(words, 2, value)) return 1;
        const auto asInt = [](double x) { return IntegerOf<std::int32_t>(x).value_or(0); };
        if (selector == 3) s.option3 = asInt(value);
        if (selector == 4) {
            s.compensator = asInt(value);
            if (T2CodeAmong(r.code, {0x100008, 0x4000020, 0x80040002})) m_settingsQueried = 1;
        }
        if (selector == 6) s.option6 = asInt(value);
        if (selector == 8) {
            m_values.m_batteryLevel = value;
            m_values.m_instBattery.Format(CLoadStr(kTextBatteryLevel).GetString(), value);
        }
        if (selector == 9)
            m_values.m_instFirmware.Format(CLoadStr(kTextFirmwareNumber).GetString(), value * 0.1);
        return 1;
    }
    return 0;
}
