// Replies of the framed "TC" command set (make 0x400000 and RUIDE 0x80090001): a command is SOH,
// "CT", STX, the command word, ETX, one check character, EOT, CR, LF; a reply is a text such as
// "HA:012345300" or "TCBAT:3" whose last character is the instrument's confirmation mark. Angles
// are DDDDMMSSs (tenths of a second); distances are integers in the unit the conditions reply
// names, or thousandths of the project's unit until it came.
//
// ParseTcReply answers 1 when the reply answers the command being exchanged, else 0.
#include "program/totalstation/driver/T2.h"

#include "program/totalstation/driver/T2ReplyText.h"
#include "shared-library/appbase/CLoadStr.h"

using namespace T2Text;

namespace {

constexpr UINT kTextSerial = 35518;
constexpr UINT kTextBatteryLevel = 35527;

// The whole frames the parser tells apart.
constexpr std::string_view kAckFrame = "\x01"
                                       "CT\x02\x06\x03"
                                       "B\x04\r\n";
// The literal is split after \x01 because C is a hex digit and would be read as part of the
// escape. Frames are compared whole, check character included, so they must match the sent command
// byte for byte.
constexpr std::string_view kMeasure = "\x01"
                                      "CT\x02$MSR\x03R\x04\r\n";
constexpr std::string_view kTrack = "\x01"
                                    "CT\x02$TRK\x03Q\x04\r\n";
// Only the start is compared, since the angle and its check character differ from command to
// command.
constexpr std::string_view kSetHzPrefix = "\x01"
                                          "CT\x02!HAN";
constexpr std::string_view kPrism = "\x01"
                                    "CT\x02!TGTP\x03\\\x04\r\n";
constexpr std::string_view kReflectorlessN = "\x01"
                                             "CT\x02!TGTN\x03Z\x04\r\n";
constexpr std::string_view kReflectorlessR = "\x01"
                                             "CT\x02!TGTR\x03^\x04\r\n";
constexpr std::string_view kConditions = "\x01"
                                         "CT\x02?CND\x03P\x04\r\n";
constexpr std::string_view kHorizontal = "\x01"
                                         "CT\x02?HAN\x03R\x04\r\n";
constexpr std::string_view kVertical = "\x01"
                                       "CT\x02?VAN\x03 \x04\r\n";
constexpr std::string_view kDistance = "\x01"
                                       "CT\x02$DNX\x03J\x04\r\n";
constexpr std::string_view kBattery = "\x01"
                                      "CT\x02?BAT\x03R\x04\r\n";
constexpr std::string_view kSerial = "\x01"
                                     "CT\x02?SER\x03%\x04\r\n";
// This is not a frame but the last-command text under which a four-word distance reply is read.
constexpr std::string_view kOwnDistance = "DISTANCE";

constexpr int kUsFeet = 1;
constexpr int kFeet = 2;
constexpr int kMetres = 3;
constexpr int kBatteryStep = 20;

std::string word(std::string_view text, char separator, int index) {
    std::string out;
    T2::GetField(text, separator, index, out);
    return out;
}

// DDDDMMSSs.
bool tcAngle(std::string_view text, double& degrees) {
    long long d = 0;
    long long m = 0;
    long long s = 0;
    // The length is tested first, so the three substr calls stay in range. "012345300" gives 123
    // degrees, 45 minutes and 300 tenths, or 30.0 seconds: about 123.75833 degrees.
    if (text.size() != 9 || !ReadDigits(text.substr(0, 4), d) || !ReadDigits(text.substr(4, 2), m) ||
        !ReadDigits(text.substr(6, 3), s))
        return false;
    degrees = Dms(double(d), double(m), double(s) * 0.1);
    return true;
}

// Joins the frames into one command and replaces the mode's command with it. Names the model
// already has are kept; only empty ones are filled.
void setMode(T2EdmMode& mode, std::initializer_list<std::string_view> frames, std::wstring_view name,
             std::wstring_view shortName) {
    std::string text;
    for (std::string_view f : frames)
        text += f;
    mode.command.Set(text);
    if (mode.name.empty()) mode.name = name;
    if (mode.shortName.empty()) mode.shortName = shortName;
}

} // namespace

// Strips line ends and the confirmation mark, then reads the rest according to the last command
// sent. A reply that fits no branch, or has a wrong word or number, gives 0.
int T2::ParseTcReply(std::string_view message) {
    std::string_view reply = TrimLineEnds(message);
    // back() and remove_suffix below need at least one character.
    if (reply.empty()) return 0;
    const char mark = reply.back();
    reply.remove_suffix(1);
    const std::string command = GetLastCommand();
    T2Values& v = m_values;
    // A bare "TC" does not complete the commands in the next two tests. Only the distance command
    // further down takes it as its answer.
    const bool answered = reply != "TC";

    if (answered && (command == kAckFrame || command == kMeasure || command == kTrack ||
                     StartsWith(command, kSetHzPrefix) || command == kPrism))
        return 1;
    // After a reflectorless command the '=' mark makes the parser fill modes 0 to 3. Each command
    // selects the target, then asks for distances, then starts fine measuring or tracking.
    if (answered && mark == '=' && (command == kReflectorlessN || command == kReflectorlessR)) {
        T2ModelRecord& r = m_model;
        setMode(r.edmModes[0], {kPrism, kDistance, kMeasure}, L"IR Fine", L"IR Fine");
        setMode(r.edmModes[1], {kPrism, kDistance, kTrack}, L"IR Coarse", L"IR Crs");
        setMode(r.edmModes[2], {kReflectorlessR, kReflectorlessN, kDistance, kMeasure}, L"RL Fine",
                L"RL Fine");
        setMode(r.edmModes[3], {kReflectorlessR, kReflectorlessN, kDistance, kTrack}, L"RL Coarse",
                L"RL Crs");
        return 1;
    }
    if (command == kConditions && StartsWith(reply, "TCCND")) {
        if (word(reply, ':', 0) != "TCCND") return 0;
        const std::string conditions = word(reply, ':', 1);
        // The unit letter is the tenth character, or the eleventh when a digit from 0 to 5 stands
        // in tenth place. If the text is too short, unit is 0 and metres are taken.
        std::size_t at = 9;
        if (conditions.size() > at && conditions[at] >= '0' && conditions[at] <= '5') ++at;
        const char unit = conditions.size() > at ? conditions[at] : 0;
        m_replyState.tcDistUnit = unit == 'F' ? kUsFeet : unit == 'I' || unit == 'N' ? kFeet : kMetres;
        return 1;
    }
    const bool twoWords = CountFields(reply, ' ') == 2;
    if ((command == kHorizontal || command == kVertical) && twoWords) {
        const std::string second = word(reply, ' ', 1);
        const char separator = reply.find(':') != std::string_view::npos ? ':' : '#';
        const std::string name = word(second, separator, 0);
        double degrees = 0;
        // The name must fit the angle asked for, so a late "VA" reply cannot end up in the
        // horizontal value.
        if (name != (command == kHorizontal ? "HA" : "VA") || !tcAngle(word(second, separator, 1), degrees))
            return 0;
        if (command == kHorizontal) {
            v.m_hz = degrees;
        } else {
            v.m_vz = degrees;
            // Only the vertical reply clears the status; the horizontal one leaves it as it was.
            v.m_replyStatus = 0;
        }
        return 1;
    }
    // This only acknowledges the request. The distance itself is read under kOwnDistance.
    if (command == kDistance && reply == "TC") return 1;
    if (command == kOwnDistance && CountFields(reply, ' ') == 4) {
        const std::string second = word(reply, ' ', 1);
        double raw = 0;
        if (!StartsWith(word(second, ':', 0), "SD") || !ReadNumber(word(second, ':', 1), raw)) return 0;
        // The value is turned into metres. Feet come in thousandths, so 10000 is 10 ft or 3.048 m;
        // metres come in ten-thousandths, so 1234567 is 123.4567 m. Before a conditions reply the
        // default branch takes thousandths of the project unit.
        switch (m_replyState.tcDistUnit) {
        case kUsFeet:
            v.m_slopeDist = raw * 0.0003048006096012192;
            break;
        case kFeet:
            v.m_slopeDist = raw * 0.0003048;
            break;
        case kMetres:
            v.m_slopeDist = raw * 0.0001;
            break;
        default:
            v.m_slopeDist = fromProjectUnit(raw * 0.001);
        }
        // The distance is published together with the last angles read, so they should already be
        // stored when it arrives.
        publishLive(v.m_hz, v.m_vz, &v.m_slopeDist, false);
        v.m_replyStatus = 0;
        return 1;
    }
    if (command == kBattery && StartsWith(reply, "TCBAT")) {
        int level = 0;
        if (word(reply, ':', 0) != "TCBAT" || !ReadInt(word(reply, ':', 1), level)) return 0;
        // Each level stands for 20, so "TCBAT:3" shows 60. The value is passed as a double because
        // the format text receives it as a variable argument.
        v.m_instBattery.Format(CLoadStr(kTextBatteryLevel).GetString(), double(level) * kBatteryStep);
        return 1;
    }
    if (command == kSerial && StartsWith(reply, "TCSER")) {
        int serial = 0;
        if (word(reply, ':', 0) != "TCSER" || !ReadInt(word(reply, ':', 1), serial)) return 0;
        v.m_instSerial.Format(CLoadStr(kTextSerial).GetString(), serial);
        return 1;
    }
    return 0;
}
