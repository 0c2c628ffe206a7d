// Replies of the Marvet robots 0x40001 and 0x40002: the "Ea"/"Ee" set of the plain instruments
// plus the "*" commands of the motorised ones ("*ST" measure and tracking modes, "*SJ", "*TBON",
// "*DHA", "*/PG", "*GLOFF"), the "*ST" tracking record the instrument streams unasked while it
// tracks (state, battery, horizontal and zenith angle as DDD.MMSS, distance), and "*RCA" when a
// key of its remote control is pressed.
//
// ParseMarvetRoboticReply answers 1 when the reply answers the command being exchanged, else 0;
// a tracking record that came unasked answers 0.
#include "program/totalstation/driver/T2.h"

#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "program/link/CLinkClock.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/driver/T2MutexHold.h"
#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cstdio>

using namespace T2Text;

namespace {

constexpr UINT kTextModel = 35517;
constexpr UINT kTextSerial = 35518;
constexpr UINT kTextSerialPrefix = 16560;
constexpr UINT kTextFirmwarePrefix = 35519;
constexpr UINT kTextSoftwarePrefix = 35520;
// The measuring bar's measure button.
constexpr UINT kCmdMeasure = 2587;

constexpr int kLocked = 5;
constexpr int kMetres = 1;
constexpr int kFeet = 2;
constexpr double kMetresPerFoot = 0.3048;

double robotTilt(double packed) {
    return Signed180(-PackedDms(packed));
}

} // namespace

int T2::ParseMarvetRoboticReply(std::string_view message) {
    const std::string words = BlanksToCommas(FirstLine(message));
    const std::string command = GetLastCommand();
    const int count = CountFields(words, ',');
    T2Values& v = m_values;

    if (words.size() == 1 && words[0] == kAck)
        return StartsWithAny(command, {"Ea", "B\r\n", "*DHA", "*SJ", "*TBON"}) ? 0 : 1;
    if (words.size() == 1 && words[0] == kNak) {
        if (command == "*GLOFF\r\n") m_model.cmdGuideLightOff.length = m_model.cmdGuideLightHigh.length = 0;
        if (command == "*ST0\r\n" || command == "*ST1\r\n") return 1;
        if (StartsWith(command, "*/PG ")) {
            v.m_replyStatus = m_measureError = kReflectorRefused;
            m_measureErrorCode = 0;
            return 1;
        }
        return 0;
    }
    if (StartsWithAny(words, {"T1", "T2", "Ts"}) && command.size() >= 3 && command[2] == ' ' &&
        command.compare(0, 2, words, 0, 2) == 0)
        return 1;
    if (StartsWith(command, "Ea") && StartsWith(words, "Ea") && count >= 8) {
        double dist = 0;
        v.m_replyStatus = kStatusNoDistance;
        if (WordNumber(words, 5, dist)) {
            v.m_slopeDist = StartsWith(Word(words, 1), "1") ? dist * kMetresPerFoot : dist;
            v.m_replyStatus = 0;
        }
        double vz = 0;
        double hz = 0;
        if (PackedPair(words, 6, 7, vz, hz)) {
            v.m_vz = vz;
            v.m_hz = hz;
        } else {
            v.m_vz = v.m_hz = UNDEFINED_VALUE;
            v.m_replyStatus = kStatusNoAngles;
        }
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, true);
        return 1;
    }
    if (StartsWith(command, "Ee") && StartsWith(words, "Ee") && count >= 9) {
        AnglesOrNone(words, 5, 6, v.m_vz, v.m_hz, v.m_replyStatus);
        double tilt = 0;
        if (WordNumber(words, 7, tilt)) v.m_tiltX = robotTilt(tilt);
        if (WordNumber(words, 8, tilt)) v.m_tiltY = robotTilt(tilt);
        return 1;
    }
    if (StartsWith(command, "*DHA") && words == "OK") return 1;
    if (StartsWith(command, "*SJ") || StartsWith(command, "*TBON")) {
        if (words == "OK" || words == "E575") {
            v.m_replyStatus = words == "OK" ? 0 : kStatusSearchFailed;
            return 1;
        }
    }
    if ((command == "*ST1\r\n" || command == "*ST3\r\n" || command.empty()) && StartsWith(words, "*ST") &&
        count >= 6)
        return marvetTrackRecord(words, command);
    if (command == "A\r\n" && StartsWith(words, "A") && count >= 5) {
        v.m_instModel = CString(CLoadStr(kTextModel)) + Wide(Word(words, 1));
        if (m_model.code == 0x40001)
            v.m_instSerial = CString(CLoadStr(kTextSerialPrefix)) + Wide(Word(words, 2));
        if (m_model.code == 0x40002)
            v.m_instSerial.Format(CLoadStr(kTextSerial).GetString(), WordInt(words, 2));
        v.m_instFirmware = CString(CLoadStr(kTextFirmwarePrefix)) + Wide(Word(words, 3));
        v.m_instSoftware = CString(CLoadStr(kTextSoftwarePrefix)) + Wide(Word(words, 4));
        v.m_instBattery = m_replyState.trackBattery;
        return 1;
    }
    if (command == "B\r\n" && StartsWith(words, "B")) {
        const std::array<int, 8> w = {WordInt(words, 1),  WordInt(words, 2), WordInt(words, 3),
                                      WordInt(words, 5),  WordInt(words, 8), WordInt(words, 9),
                                      WordInt(words, 10), WordInt(words, 11)};
        if (m_model.code == 0x40002) {
            // The prism constant goes in when the target is sent; the words are kept, never a
            // format built from them.
            m_replyState.robotTargetWords = w;
            m_model.cmdSendTarget.Set(RobotTargetCommand(0));
        }
        m_replyState.trackDistUnit = w[0] == 1 ? kFeet : kMetres;
        return 1;
    }
    if (StartsWith(words, "*RCA")) {
        const HWND bar = CMeasuringBarServices::Current().GetBarWindow();
        if (bar) ::PostMessage(bar, WM_COMMAND, kCmdMeasure, 0);
        return 0;
    }
    return 0;
}

std::string T2::RobotTargetCommand(double prismConstantMm) const {
    const std::array<int, 8>& w = m_replyState.robotTargetWords;
    char text[T2Command::kTextSize];
    const int n = std::snprintf(text, sizeof text, "/B %d,%d,%d,%.0f,%d,0,0,%d,%d,%d,%d,0\r\n", w[0], w[1],
                                w[2], prismConstantMm, w[3], w[4], w[5], w[6], w[7]);
    return n > 0 && std::size_t(n) < sizeof text ? std::string(text, std::size_t(n)) : std::string();
}

// The "*ST" record: lock state, battery, horizontal and zenith angle, distance.
int T2::marvetTrackRecord(std::string_view words, const std::string& command) {
    T2Values& v = m_values;
    m_stTime = std::uint32_t(Clock().Now());
    if (WordInt(words, 1) == kLocked)
        SetTrackingFlag(1);
    else
        m_tracking = 0;
    const int battery = WordInt(words, 2);
    if (battery != m_replyState.trackBatteryPercent || m_replyState.trackBattery.IsEmpty()) {
        m_replyState.trackBatteryPercent = battery;
        m_replyState.trackBattery.Format(L"Battery: %d%%", battery);
    }
    {
        T2MutexHold hold(m_trackMutex);
        if (hold.Held()) {
            AnglesOrNone(words, 4, 3, v.m_trackVz, v.m_trackHz, v.m_replyStatus);
            double dist = 0;
            v.m_trackDist =
                WordNumber(words, 5, dist) ? toMetres(dist, m_replyState.trackDistUnit) : UNDEFINED_VALUE;
            v.m_trackNew = 1;
        }
    }
    return command.empty() ? 0 : 1;
}
